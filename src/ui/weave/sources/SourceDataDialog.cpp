/*
 * Shows a DATA part in working copies: the agency box, events_ as an ordered list of event rows,
 * and notes_ as a list string. loadRecord fills them from the stored record, the button handlers
 * change the copies, and saveRecord writes them back in one go. The grid is a mere picture of
 * events_, so a handler that changes the list calls loadGrid and then highlightRow, in that order.
 * Child dialogs run within this dialog's edit scope, and continueCascade is the last step after
 * one closes.
 */
#include "ui/weave/sources/SourceDataDialog.h"

#include "core/RunContext.h"
#include "edit/RecordEdits.h"
#include "edit/SourceEdits.h"
#include "store/RefLists.h"
#include "ui/base/RowsModel.h"
#include "ui/weave/base/EditorWindows.h"
#include "ui/weave/base/ListGridWheel.h"
#include "ui/weave/base/RecordDialogOpeners.h"
#include "ui/weave/sources/RecordedEventDialog.h"
#include "weave/EditorContext.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>
#include <QVBoxLayout>

namespace rw {

// An event the source records as its line shows it: the types, the date and the place.
struct SourceDataDialog::EventLine {
    QString types;
    QString date;
    QString place;
};

SourceDataDialog::SourceDataDialog(const EditorWindows& windows, QWidget* mainWindow,
                                   EditScope* parentScope, Row source, Row dataRow, QWidget* parent)
    : RecordDialog(QStringLiteral("SourceData"), windows, mainWindow, parentScope,
                   EditorGui(windows, "Data"), parent),
      source_(source), entryRow_(dataRow), value_(dataRow)
{
    // Only the controls are made here; the record's values come with loadRecord.
    build();
}

SourceDataDialog::~SourceDataDialog() = default;

// Builds the frame with the agency, the grid and its row of buttons, and the side column with
// Notes. The grid's columns are bound to the members of EventLine, so a new column needs a member
// there and a value in loadGrid.
void SourceDataDialog::build()
{
    auto* frame = new QGroupBox(gui("Source Data"), this);
    frame->setObjectName(QStringLiteral("Frame1"));
    auto* label = new QLabel(gui("Agency:"), frame);
    nameControl(label, QStringLiteral("Label1"), 0);
    agency_ = new QLineEdit(frame);
    nameControl(agency_, QStringLiteral("Text1"), 0);
    model_ = new RowsModel<EventLine>(
        windows_.editor.run.textLookup(),
        {{"Events", &EventLine::types}, {"Date", &EventLine::date}, {"Place", &EventLine::place}},
        this);
    grid_ = ListGrid(frame, model_);
    new ListGridWheel(*grid_, windows_.editor.settings, [this](int row) { highlightRow(row); });
    connect(grid_, &QTableView::clicked, this,
            [this](const QModelIndex& at) { highlightRow(at.row()); });
    // A double click needs no row of its own: Qt sends clicked for the first press and release, so
    // highlighted_ is already set when editEvent reads it.
    connect(grid_, &QTableView::doubleClicked, this, [this] { editEvent(false); });

    const struct {
        const char* tip;
        QStyle::StandardPixmap icon;
    } buttons[] = {{"New", QStyle::SP_FileDialogNewFolder},
                   {"Edit", QStyle::SP_FileDialogDetailedView},
                   {"Move Up", QStyle::SP_ArrowUp},
                   {"Move Down", QStyle::SP_ArrowDown},
                   {"Remove", QStyle::SP_TrashIcon}};
    auto* row = new QHBoxLayout;
    std::array<PictureButton*, 5> list{};
    for (int i = 0; i < 5; ++i) {
        list[size_t(i)] = RecordButton(frame, QStringLiteral("Command4"), i, gui(buttons[i].tip),
                                       style()->standardIcon(buttons[i].icon));
        row->addWidget(list[size_t(i)]);
    }
    row->addStretch();
    // "New" (list[0]) is left out because it needs no highlighted row; the other four follow the
    // highlight through highlightRow.
    rowButtons_ = {list[1], list[2], list[3], list[4]};
    connect(list[0], &QPushButton::clicked, this, [this] { editEvent(true); });
    connect(list[1], &QPushButton::clicked, this, [this] { editEvent(false); });
    connect(list[2], &QPushButton::clicked, this, [this] { moveEvent(-1); });
    connect(list[3], &QPushButton::clicked, this, [this] { moveEvent(1); });
    connect(list[4], &QPushButton::clicked, this, [this] { removeEvent(); });

    auto* fields = new QGridLayout(frame);
    fields->addWidget(label, 0, 0);
    fields->addWidget(agency_, 0, 1);
    fields->addWidget(grid_, 1, 0, 1, 2);
    fields->addLayout(row, 2, 0, 1, 2);

    auto* side = new QVBoxLayout;
    const SideButton notes =
        AddSideButton(*side, this, 0, 0, gui("Notes"), style()->standardIcon(QStyle::SP_FileIcon),
                      windows_.dialogs && windows_.dialogs->notes);
    connect(notes.button, &QPushButton::clicked, this, [this] { openNotes(); });
    notesMarker_ = notes.marker;

    LayOutRecordDialog(*this, frame, side, HelpContext, &ColourScheme::SourceColor);
    setPreferredSize({640, 420});
}

// With entryRow_ 0, or a row the table does not hold, the lists stay empty and the dialog opens as
// a blank DATA part. Both lists are cleared first, so nothing is added to what an earlier load
// left.
void SourceDataDialog::loadRecord()
{
    RecordStore& store = windows_.editor.store;
    const RecordTable<SourceDataRecord>& table = store.active().SourceDataRecords;
    events_.clear();
    notes_.clear();
    if (table.holds(entryRow_)) {
        const SourceDataFields fields = SourceDataFieldsOf(table[entryRow_]);
        agency_->setText(fields.agency);
        notes_ = fields.noteRows;
        ForEachListedRow(fields.eventRows, store.active().SourceEventRecords.count(),
                         [&](Row row) { events_.push_back(row); });
    }
    notesMarker_->setVisible(!notes_.isEmpty());
    loadGrid();
    highlightRow(-1);
}

// Rebuilds the grid's lines from events_, reading the records afresh so that an event just edited
// shows its new text. The event rows are used as indexes untested, so events_ must hold only rows
// of SourceEventRecords; an event's place row is tested, and a missing one gives an empty cell.
void SourceDataDialog::loadGrid()
{
    const SlotTables& t = windows_.editor.store.active();
    std::vector<EventLine> lines;
    lines.reserve(events_.size());
    for (const Row row : events_) {
        const SourceEventRecord& event = t.SourceEventRecords[row];
        const QString place = t.PlaceDetailRecords.holds(event.PlaceRow)
                                  ? t.PlaceDetailRecords[event.PlaceRow].Place.toString()
                                  : QString();
        lines.push_back({event.EventTypes.toString(), event.Date.toString(), place});
    }
    model_->setRows(std::move(lines));
    // Types take a fifth of the width and dates 35 percent: a 400 pixel viewport gives columns of
    // 80 and 140.
    const int width = grid_->viewport()->width();
    grid_->setColumnWidth(0, int(width * 0.2));
    grid_->setColumnWidth(1, int(width * 0.35));
}

// Keeps highlighted_ either -1 or a valid index into events_, whatever is passed in: with three
// events, 3 and -5 both become -1. The handlers rely on this when they index events_. The model
// must already show the current list, as the index is asked of it.
void SourceDataDialog::highlightRow(int row)
{
    highlighted_ = row >= 0 && row < int(events_.size()) ? row : -1;
    if (highlighted_ < 0)
        grid_->clearSelection();
    else
        grid_->setCurrentIndex(model_->index(highlighted_, 0));
    rowButtons_.follow(highlighted_, int(events_.size()));
}

// Opens the recorded-event dialog on a new event (row 0) or on the highlighted one. A cancelled
// new event answers 0 and is not listed; an edited one keeps its row number, so events_ needs no
// change and just the grid is redrawn.
void SourceDataDialog::editEvent(bool add)
{
    // Without this, editing with nothing highlighted would index events_ with -1.
    if (!add && highlighted_ < 0)
        return;
    const int at = highlighted_;
    RecordedEventDialog event(windows_, mainWindow(), &scope(), add ? 0 : events_[size_t(at)],
                              this);
    showChild(event);
    if (add && event.dialogValue() > 0)
        events_.push_back(event.dialogValue());
    loadGrid();
    // A new event is highlighted at the end: with three events before, the list holds four and row
    // 3 is chosen. After a cancelled one the earlier highlight comes back, which may be -1.
    highlightRow(add ? (event.dialogValue() > 0 ? int(events_.size()) - 1 : at) : at);
    continueCascade();
}

// delta is -1 for up and 1 for down. When MoveEntry answers false nothing is redrawn. Otherwise
// the highlight goes with the event: moving row 2 up leaves row 1 highlighted.
void SourceDataDialog::moveEvent(int delta)
{
    if (!MoveEntry(events_, highlighted_, delta))
        return;
    loadGrid();
    highlightRow(highlighted_ + delta);
}

void SourceDataDialog::removeEvent()
{
    const int at = highlighted_;
    if (at < 0)
        return;
    // The event leaves this DATA part only; its record stays.
    events_.erase(events_.begin() + at);
    loadGrid();
    // RowAfterRemoval gets the old position and the count after the removal, so the erase has to
    // come first.
    highlightRow(RowAfterRemoval(at, int(events_.size())));
}

void SourceDataDialog::openNotes()
{
    if (!windows_.dialogs || !windows_.dialogs->notes)
        return;
    // The notes need an owner key even for a DATA part not stored yet. It then takes the number
    // after the last row: with seven records held, the key is "R8".
    const Row row = windows_.editor.store.active().SourceDataRecords.holds(entryRow_)
                        ? entryRow_
                        : windows_.editor.store.active().SourceDataRecords.count() + 1;
    notes_ =
        windows_.dialogs->notes(*this, scope(), notes_, QStringLiteral("R") + QString::number(row));
    notesMarker_->setVisible(!notes_.isEmpty());
    continueCascade();
}

// Event order, removals and notes reach the stored DATA part only here. The event list is built
// anew by appending the rows in the order of events_, and value_ takes the row that SaveSourceData
// answers, which may differ from entryRow_ for a new part.
bool SourceDataDialog::saveRecord()
{
    SourceDataFields fields{agency_->text(), {}, notes_};
    for (const Row row : events_)
        AppendListEntry(fields.eventRows, row);
    RecordEditing edits(windows_.editor.store, windows_.editor.project);
    value_ = SaveSourceData(edits, source_, entryRow_, fields).row;
    return true;
}

void SourceDataDialog::restoreValue()
{
    value_ = entryRow_;
}

} // namespace rw
