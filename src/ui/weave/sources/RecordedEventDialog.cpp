/*
 * Edits one recorded event: its tags, date, address and place, held by the boxes and the address
 * line until saveRecord gathers them. Notes and citations belong to the place detail instead,
 * whose row is placeRow_. They are stored there as soon as their dialogs answer, and saveRecord
 * then passes that row on with the event. Child dialogs for date and place start from the text in
 * a box and put their answer back into it.
 */
#include "ui/weave/sources/RecordedEventDialog.h"

#include "core/RunContext.h"
#include "edit/OwnerLists.h"
#include "edit/RecordEdits.h"
#include "edit/SourceEdits.h"
#include "store/RefLists.h"
#include "ui/weave/base/AddressLine.h"
#include "ui/weave/base/DateAgeDialogs.h"
#include "ui/weave/base/EditorWindows.h"
#include "ui/weave/base/PlaceCompleter.h"
#include "ui/weave/base/RecordDialogOpeners.h"
#include "ui/weave/base/RecordDialogParts.h"
#include "ui/weave/notes/PlacesList.h"
#include "ui/weave/sources/CitationListDialog.h"
#include "weave/EditorContext.h"

#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>
#include <QVBoxLayout>

namespace rw {

namespace {

// The owner key of a place detail's notes and citations.
QString PlaceKeyOf(Row placeRow)
{
    // For row 7 this gives "W7". Notes and citations must use the same key, as both belong to the
    // same place detail.
    return QStringLiteral("W") + QString::number(placeRow);
}

} // namespace

RecordedEventDialog::RecordedEventDialog(const EditorWindows& windows, QWidget* mainWindow,
                                         EditScope* parentScope, Row row, QWidget* parent)
    : RecordDialog(QStringLiteral("EventsRecorded"), windows, mainWindow, parentScope,
                   EditorGui(windows, row > 0 ? "Edit" : "New"), parent),
      entryRow_(row), value_(row)
{
    build();
}

RecordedEventDialog::~RecordedEventDialog() = default;

void RecordedEventDialog::build()
{
    auto* frame = new QGroupBox(gui("Source Event Data"), this);
    frame->setObjectName(QStringLiteral("Frame1"));
    auto* fields = new QGridLayout(frame);
    // Each label above its box, the box's button at its right end.
    auto box = [&](int index, const char* label, int row) {
        // Each field takes two grid rows, the label on the even one and the box with its button on
        // the odd one. The Place field in row 3 thus has its label in grid row 6 and its box in 7.
        // The index is the control's number, not its position: Address is number 3 but stands
        // above Place, number 2.
        auto* l = new QLabel(gui(label), frame);
        nameControl(l, QStringLiteral("Label1"), index);
        auto* edit = new QLineEdit(frame);
        nameControl(edit, QStringLiteral("Text1"), index);
        fields->addWidget(l, 2 * row, 0);
        fields->addWidget(edit, 2 * row + 1, 0);
        return edit;
    };
    auto button = [&](const QString& name, int index, const char* tip, int row) {
        auto* b = RecordButton(frame, name, index, gui(tip),
                               style()->standardIcon(QStyle::SP_FileDialogContentsView));
        fields->addWidget(b, 2 * row + 1, 1);
        return b;
    };
    types_ = box(0, "Events Recorded:", 0);
    types_->setToolTip(gui("Event tags, such as BIRT, MARR, DEAT"));
    date_ = box(1, "Date:", 1);
    connect(button(QStringLiteral("Command1"), 0, "Format Date", 1), &QPushButton::clicked, this,
            [this] { formatDate(); });
    address_ = box(3, "Address:", 2);
    // place_ is still null here. The two callbacks capture the dialog and look place_ up when
    // called, so they must not be called before the box is made below.
    addressLine_ = new AddressLine(
        windows_, *this, *address_, [this] { return place_->text(); },
        [this](const QString& place) { place_->setText(place); });
    connect(button(QStringLiteral("Command3"), -1, "Format Address", 2), &QPushButton::clicked,
            this, [this] { addressLine_->edit(); });
    place_ = box(2, "Place:", 3);
    new PlaceCompleter(*place_, windows_.editor.display);
    connect(button(QStringLiteral("Command4"), -1, "Format Place", 3), &QPushButton::clicked, this,
            [this] { pickPlace(); });
    // The filter tells the boxes apart by their pointers, so it is installed once both are set.
    date_->installEventFilter(this);
    place_->installEventFilter(this);
    fields->setColumnStretch(0, 1);
    // The four fields fill grid rows 0 to 7; the empty row 8 takes up the spare height and keeps
    // them together at the top.
    fields->setRowStretch(8, 1);

    auto* side = new QVBoxLayout;
    const SideButton notes = AddSideButton(*side, this, 4, 3, gui("Notes for Place"),
                                           style()->standardIcon(QStyle::SP_FileIcon),
                                           windows_.dialogs && windows_.dialogs->notes);
    const SideButton citations =
        AddSideButton(*side, this, 3, 4, gui("Source Citations for Place"),
                      style()->standardIcon(QStyle::SP_FileDialogContentsView), true);
    notesMarker_ = notes.marker;
    citationsMarker_ = citations.marker;
    connect(notes.button, &QPushButton::clicked, this, [this] { openPlaceNotes(); });
    connect(citations.button, &QPushButton::clicked, this, [this] { openPlaceCitations(); });

    LayOutRecordDialog(*this, frame, side, HelpContext, &ColourScheme::SourceColor);
    // Without an event type there is nothing to record: OK waits for one.
    connect(types_, &QLineEdit::textChanged, this,
            [this](const QString& text) { okButton()->setEnabled(!text.trimmed().isEmpty()); });
    setPreferredSize({520, 300});
}

// A double-click on the date or the place box opens its dialog, as the box's button does.
bool RecordedEventDialog::eventFilter(QObject* watched, QEvent* event)
{
    // Answering true ends the event here, so the box does not also select the word under the
    // pointer. Other events go on to the base class.
    if (event->type() == QEvent::MouseButtonDblClick && (watched == date_ || watched == place_)) {
        watched == date_ ? formatDate() : pickPlace();
        return true;
    }
    return StackedDialog::eventFilter(watched, event);
}

// Only the text of the box is replaced. placeRow_ stays, so notes and citations remain with the
// same place detail.
void RecordedEventDialog::pickPlace()
{
    PlacesList places(windows_, mainWindow(), false, place_->text(), this, &scope());
    showChild(places);
    place_->setText(places.dialogValue());
    continueCascade();
}

void RecordedEventDialog::loadRecord()
{
    RecordStore& store = windows_.editor.store;
    // When the table does not hold entryRow_, as for a new event, the fields keep their defaults
    // and the boxes are filled from those.
    RecordedEventFields fields;
    if (store.active().SourceEventRecords.holds(entryRow_))
        fields = RecordedEventFieldsOf(windows_.editor.display,
                                       store.active().SourceEventRecords[entryRow_]);
    // Set before showMarkers, which looks at this row.
    placeRow_ = fields.placeRow;
    showMarkers();
    types_->setText(fields.eventTypes);
    date_->setText(fields.date);
    place_->setText(fields.placeLine);
    addressLine_->load(fields.addrRow, fields.placeLine);
    // Set by hand because textChanged is not sent when the text stays the same: an empty box given
    // an empty text would leave OK as it was.
    okButton()->setEnabled(!fields.eventTypes.trimmed().isEmpty());
}

void RecordedEventDialog::formatDate()
{
    DateDialog dates(windows_, date_->text(), this);
    showChild(dates);
    date_->setText(dates.value());
    continueCascade();
}

// The row answered is kept in placeRow_, so later calls, the markers and the save all speak of the
// same place detail. Call this when a row is really needed; code that only looks uses placeRow_.
Row RecordedEventDialog::placeRow()
{
    placeRow_ = PlaceDetailRow(windows_.editor.store, placeRow_);
    return placeRow_;
}

void RecordedEventDialog::openPlaceNotes()
{
    if (!windows_.dialogs || !windows_.dialogs->notes)
        return;
    const Row row = placeRow();
    RecordStore& store = windows_.editor.store;
    // The notes list is copied out and the record is later addressed by its row again, so no
    // reference into the table is held while the dialog is open.
    const QString notes = std::as_const(store).active().PlaceDetailRecords[row].NoteRows.toString();
    // Stored at once, without waiting for this dialog's OK. The notes dialog gets this dialog's
    // scope for that reason as well as the owner key.
    StorePlaceDetailNotes(store, row,
                          windows_.dialogs->notes(*this, scope(), notes, PlaceKeyOf(row)));
    showMarkers();
    continueCascade();
}

void RecordedEventDialog::openPlaceCitations()
{
    const Row row = placeRow();
    CitationListDialog citations(
        windows_, mainWindow(), &scope(), CitationListDialog::PlaceCitations,
        std::as_const(windows_.editor.store).active().PlaceDetailRecords[row].CiteRows.toString(),
        PlaceKeyOf(row), this);
    showChild(citations);
    // After Cancel the place detail's list is left alone. After OK it is stored even if unchanged,
    // as changed() is not asked.
    if (citations.accepted())
        StorePlaceDetailCitations(windows_.editor.store, row, citations.dialogValue());
    showMarkers();
    continueCascade();
}

void RecordedEventDialog::showMarkers()
{
    const RecordTable<PlaceDetailRecord>& places =
        windows_.editor.store.active().PlaceDetailRecords;
    // Without a place detail both markers are hidden; has is tested first so that a row the table
    // lacks is never read.
    const bool has = places.holds(placeRow_);
    notesMarker_->setVisible(has && !places[placeRow_].NoteRows.isEmpty());
    citationsMarker_->setVisible(has && !places[placeRow_].CiteRows.isEmpty());
}

bool RecordedEventDialog::saveRecord()
{
    // Tags of blanks alone count as none, by the same trimmed test that enables OK. Nothing is
    // written in that case.
    if (types_->text().trimmed().isEmpty())
        return false;
    RecordEditing edits(windows_.editor.store, windows_.editor.project);
    RecordedEventFields fields;
    fields.eventTypes = types_->text().trimmed();
    fields.date = date_->text().trimmed();
    fields.placeLine = place_->text().trimmed();
    // Takes the field, not placeRow(), so saving does not itself ask for a place detail row when
    // neither notes nor citations were opened.
    fields.placeRow = placeRow_;
    fields.addrRow = addressLine_->row();
    fields.address = addressLine_->typed();
    // An entry row the table does not hold is passed as 0, the value for a new event. The row that
    // comes back becomes the dialog's answer, so a new event's row is known to the opener only
    // after this.
    value_ = SaveRecordedEvent(
                 edits, windows_.editor.display,
                 windows_.editor.store.active().SourceEventRecords.holds(entryRow_) ? entryRow_ : 0,
                 fields)
                 .row;
    return true;
}

void RecordedEventDialog::restoreValue()
{
    value_ = entryRow_;
}

} // namespace rw
