/*
 * Shows the events of one family, or the events and attributes of one individual, in a grid with
 * buttons to add, edit, remove and reorder them. The working list is list_; the grid is a picture
 * of it that loadGrid() fills anew after each change, and highlighted_ is the row number the
 * buttons act on. Handlers therefore change list_ first, then the highlight, then reload. Adding
 * and editing go through child dialogs that get this dialog's scope as their parent scope, and the
 * list itself is applied in saveRecord().
 */
#include "ui/weave/events/EventListDialog.h"

#include "core/RunContext.h"
#include "display/ColourScheme.h"
#include "display/DisplayContext.h"
#include "display/RecordLabels.h"
#include "ui/base/Controls.h"
#include "ui/base/RowsModel.h"
#include "ui/base/WholeHeads.h"
#include "ui/weave/base/EditorWindows.h"
#include "ui/weave/base/ListGridWheel.h"
#include "ui/weave/events/EventPlaceDialogs.h"
#include "ui/weave/events/QuickEventDialog.h"
#include "weave/EditorContext.h"

#include <QFrame>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QTableView>
#include <QVBoxLayout>

namespace rw {

namespace {

constexpr int EventListHelpContext = 21900;

// The principal-event buttons, in the order of their tags.
constexpr int PrincipalButtons[4] = {2, 8, 9, 10};

// One picture button of the column. The index is part of its object name, by which button() finds
// it again to connect and enable it, so the numbers here and in those calls must agree. The tip is
// the English text given to GuiStr for translation.
struct ListButton {
    int index;
    const char* tip;
    QStyle::StandardPixmap picture;
};
constexpr ListButton ActionButtons[] = {{4, "Add", QStyle::SP_FileDialogNewFolder},
                                        {3, "Remove", QStyle::SP_DialogDiscardButton},
                                        {7, "Edit", QStyle::SP_FileDialogContentsView},
                                        {6, "Up", QStyle::SP_ArrowUp},
                                        {5, "Down", QStyle::SP_ArrowDown},
                                        {11, "Add All", QStyle::SP_FileDialogListView}};

// The index i is the position in PrincipalButtons, 0 to 3, and is not checked. Both tables must
// keep the order of the list's principal tags, as button, tag and tip are matched by position
// alone.
const char* PrincipalTip(bool family, int i)
{
    static constexpr const char* Person[] = {"Add Birth", "Add Christening", "Add Death",
                                             "Add Burial"};
    static constexpr const char* Couple[] = {"Add Engagement", "Add Marriage", "Add Divorce",
                                             "Add Annulment"};
    return family ? Couple[i] : Person[i];
}

// The event, its date and place, an individual's value, then a column of marks for each of its
// notes, citations and media.
std::vector<RowsModel<EventGridRow>::Column> GridColumns(bool family)
{
    // The column order is relied on elsewhere: the heading click maps the column number to a sort,
    // loadGrid() stretches column 2, the place, and ShowMarks() expects the three marks at the
    // end.
    std::vector<RowsModel<EventGridRow>::Column> columns{
        {family ? "Event" : "Event/Attribute", &EventGridRow::description},
        {"Date", &EventGridRow::date},
        {"Place", &EventGridRow::place}};
    if (!family)
        columns.push_back({"Description", &EventGridRow::value});
    // The mark columns have neither heading nor text; ShowMarks() gives them their icons.
    for (int mark = 0; mark < 3; ++mark)
        columns.push_back({"", {}});
    return columns;
}

void ShowMarks(RowsModel<EventGridRow>& model, const QStyle& style)
{
    // Counted from the end because the value column is there only for individuals: 7 columns put
    // the marks at 4 to 6, a family's 6 columns at 3 to 5.
    const int first = model.columnCount() - 3;
    const std::pair<QStyle::StandardPixmap, bool EventGridRow::*> marks[] = {
        {QStyle::SP_FileIcon, &EventGridRow::notes},
        {QStyle::SP_DialogOpenButton, &EventGridRow::cites},
        {QStyle::SP_DesktopIcon, &EventGridRow::media}};
    for (int m = 0; m < 3; ++m)
        model.setCellRole(first + m, Qt::DecorationRole,
                          [icon = style.standardIcon(marks[m].first),
                           shown = marks[m].second](const EventGridRow& row) {
                              return row.*shown ? QVariant(icon) : QVariant();
                          });
}

} // namespace

// The order matters here: the buttons must exist before they are connected and before the first
// loadGrid(), because that call and highlightRow() look them up by name and use them unchecked.
EventListDialog::EventListDialog(const EditorWindows& windows, QWidget* mainWindow, bool family,
                                 Row owner, EventLinkDialogs links, QWidget* parent)
    : RecordDialog(QStringLiteral("EventsList"), windows, mainWindow, nullptr,
                   EditorGui(windows, family ? "Event" : "Event/Attribute"), parent),
      links_(std::move(links)), list_(windows.editor.display, family, owner),
      model_(
          new RowsModel<EventGridRow>(windows.editor.run.textLookup(), GridColumns(family), this))
{
    ShowMarks(*model_, *style());
    DisplayContext& d = windows.editor.display;
    auto* outer = new QVBoxLayout(this);
    auto* frame = new QFrame(this);
    nameControl(frame, QStringLiteral("Frame1"));
    frame->setFrameShape(QFrame::StyledPanel);
    auto* inner = new QGridLayout(frame);
    caption_ = new QLabel(captionText(), frame);
    nameControl(caption_, QStringLiteral("Frame1Caption"));
    inner->addWidget(caption_, 0, 0, 1, 2);
    grid_ = new QTableView(frame);
    grid_->setObjectName(QStringLiteral("Grid"));
    grid_->setModel(model_);
    KeepHeadsWhole(*grid_);
    grid_->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid_->setSelectionMode(QAbstractItemView::SingleSelection);
    // A double click is to open the event editor, not an editor inside the cell.
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid_->verticalHeader()->hide();
    grid_->setMinimumSize(520, 260);
    inner->addWidget(grid_, 1, 0);
    auto* buttons = new QVBoxLayout;
    const QStringList tags = list_.principalTags();
    for (int i = 0; i < 4; ++i) {
        auto* b =
            new PictureButton(elementName(QStringLiteral("Command2"), PrincipalButtons[i]), frame);
        b->setText(tags[i]);
        b->setToolTip(d.GuiStr(QString::fromLatin1(PrincipalTip(family, i))));
        connect(b, &QPushButton::clicked, this, [this, tag = tags[i]] { addEvent(tag); });
        buttons->addWidget(b);
    }
    for (const ListButton& spec : ActionButtons) {
        auto* b = new PictureButton(elementName(QStringLiteral("Command2"), spec.index), frame);
        b->setIcon(style()->standardIcon(spec.picture));
        b->setToolTip(d.GuiStr(QString::fromLatin1(spec.tip)));
        buttons->addWidget(b);
    }
    buttons->addStretch();
    inner->addLayout(buttons, 1, 1);
    outer->addWidget(frame);
    auto* foot = new QHBoxLayout;
    addHelpButton(*foot, EventListHelpContext);
    addOkCancel(*foot);
    outer->addLayout(foot);
    paintColours(frame, family ? &ColourScheme::FamColor : &ColourScheme::IndiColor);

    // An empty tag opens the form without a preset event type, unlike the four principal buttons.
    connect(button(4), &QPushButton::clicked, this, [this] { addEvent({}); });
    connect(button(3), &QPushButton::clicked, this, [this] { removeEvent(); });
    connect(button(7), &QPushButton::clicked, this, [this] { editEvent(highlighted_); });
    connect(button(6), &QPushButton::clicked, this, [this] { moveEvent(-1); });
    connect(button(5), &QPushButton::clicked, this, [this] { moveEvent(1); });
    connect(button(11), &QPushButton::clicked, this, [this] { addQuickEvents(); });
    connect(grid_, &QTableView::clicked, this,
            [this](const QModelIndex& at) { highlightRow(at.row()); });
    connect(grid_, &QTableView::doubleClicked, this,
            [this](const QModelIndex& at) { editEvent(at.row()); });
    connect(grid_->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int column) {
        static constexpr EventSort Sorts[] = {EventSort::Description, EventSort::Date,
                                              EventSort::Place, EventSort::Value};
        // The highlight is a row number, not an event, so after sorting it would point at whatever
        // event had moved there. It is dropped first.
        highlightRow(-1);
        if (column < 4)
            list_.sortBy(Sorts[column]);
        loadGrid();
    });
    new ListGridWheel(*grid_, windows.editor.settings, [this](int row) { highlightRow(row); });
    loadGrid();
    // The dialog opens with no row chosen, so Remove, Edit, Up and Down start disabled.
    highlightRow(-1);
}

EventListDialog::~EventListDialog() = default;

// Searches the dialog's children by object name and gives null for an index that no button has.
// The callers don't test for that.
QPushButton* EventListDialog::button(int index) const
{
    return findChild<QPushButton*>(elementName(QStringLiteral("Command2"), index));
}

// The constructor calls this while building the label, so it may use only the base class and
// list_, which are set up by then.
QString EventListDialog::captionText() const
{
    DisplayContext& d = windows_.editor.display;
    const Row owner = list_.owner();
    return list_.family() ? d.GuiStr(QStringLiteral("Family Events for ")) +
                                GetFamName(d, owner, IdMode::Always)
                          : d.GuiStr(QStringLiteral("Events and Attributes for ")) +
                                GetName(d, owner, IdMode::Never);
}

void EventListDialog::relabel(const Translation&)
{
    caption_->setText(captionText());
    loadGrid();
}

// Refills the grid and applies highlighted_ again, so a caller that wants another row chosen sets
// the field before calling. A highlight beyond the end is cleared: row 4 with 4 rows left becomes
// -1.
void EventListDialog::loadGrid()
{
    model_->setRows(list_.grid());
    grid_->resizeColumnsToContents();
    grid_->horizontalHeader()->setStretchLastSection(false);
    grid_->horizontalHeader()->setSectionResizeMode(2, QHeaderView::Stretch);
    highlightRow(highlighted_ < model_->rowCount() ? highlighted_ : -1);
    button(11)->setEnabled(list_.addAllEnabled());
}

// The one place that brings highlight, grid selection and button states into line. A row past the
// end counts as -1, no selection. With 3 rows, row 0 allows Down but not Up, row 2 Up but not
// Down, and -1 neither.
void EventListDialog::highlightRow(int row)
{
    const int rows = model_->rowCount();
    if (row >= rows)
        row = -1;
    highlighted_ = row;
    if (row >= 0)
        grid_->selectRow(row);
    else
        grid_->clearSelection();
    button(5)->setEnabled(row >= 0 && row < rows - 1);
    button(6)->setEnabled(row > 0);
    button(3)->setEnabled(row >= 0);
    button(7)->setEnabled(row >= 0);
}

// Event row 0 in the opening stands for a new event. links_ is copied into the form, so it stays
// usable for the next one, and pendingBirth_ is shared by the forms opened from here.
void EventListDialog::addEvent(const QString& tag)
{
    EventForm form(windows_, mainWindow(),
                   EventOpening{list_.family(), list_.owner(), 0, tag, &pendingBirth_}, links_,
                   &pendingBirth_, &scope(), this);
    showChild(form);
    // After a Cancel saved() is empty, and the list and highlight stay as they were.
    if (form.saved() && form.saved()->created) {
        list_.add(form.saved()->event);
        highlighted_ = int(list_.rows().size()) - 1;
    }
    loadGrid();
    continueCascade();
}

// The four principal events at once; the first of them is selected.
void EventListDialog::addQuickEvents()
{
    QuickEventDialog dialog(windows_, mainWindow(), list_.family(), list_.owner(), &scope(), this);
    showChild(dialog);
    if (!dialog.made().empty()) {
        // Taken before the loop, the size is the row the first new event will get: with 5 events
        // listed, it is row 5.
        highlighted_ = int(list_.rows().size());
        for (Row event : dialog.made())
            list_.add(event);
    }
    loadGrid();
    continueCascade();
}

void EventListDialog::editEvent(int row)
{
    // Edit passes highlighted_, which may be -1, so the range is checked before the row is used as
    // an index.
    if (row < 0 || row >= int(list_.rows().size()))
        return;
    EventForm form(
        windows_, mainWindow(),
        EventOpening{list_.family(), list_.owner(), list_.rows()[size_t(row)], {}, &pendingBirth_},
        links_, &pendingBirth_, &scope(), this);
    showChild(form);
    loadGrid();
    highlightRow(row);
    continueCascade();
}

// The row is kept in a local because loadGrid() may reset highlighted_. Removing row 4 of 5 leaves
// 4 rows and highlights row 3; removing row 1 of 5 highlights row 1 again. Of two events, removing
// the first highlights row 0, removing the last highlights none.
void EventListDialog::removeEvent()
{
    const int row = highlighted_;
    if (!list_.remove(row))
        return;
    loadGrid();
    const int rows = int(list_.rows().size());
    // The event that took its place, or the new last one; none when one or none is left.
    highlightRow(row < rows ? row : (rows > 1 ? rows - 1 : -1));
}

// A delta of -1 moves the event up, 1 down. The highlight moves along with it, so repeated clicks
// carry the same event further. A refused move changes nothing.
void EventListDialog::moveEvent(int delta)
{
    const int row = highlighted_;
    if (!list_.move(row, delta))
        return;
    highlighted_ = row + delta;
    loadGrid();
}

// The result of apply() goes into changed_ for the opener and is not a sign of success: the method
// returns true either way.
bool EventListDialog::saveRecord()
{
    changed_ = list_.apply();
    return true;
}

void EventListDialog::restoreValue()
{
    changed_ = false;
}

// A key that doesn't start with the family letter is taken as an individual's. The rest is the row
// number, so "I12" gives 12, and toInt() gives 0 if it is no number. The place dialogs must be
// added before links is moved into the dialog.
bool OpenEventList(const EditorWindows& windows, QWidget* mainWindow, const QString& ownerKey)
{
    const bool family = ownerKey.startsWith(FamRecord::Letter);
    EventLinkDialogs links;
    AddPlaceDialogs(links, windows, mainWindow);
    EventListDialog dialog(windows, mainWindow, family, ownerKey.mid(1).toInt(), std::move(links));
    dialog.showModal();
    return dialog.changed();
}

} // namespace rw
