/*
 * Shows the place library in a grid and lets the user choose, make, change, merge and map its
 * places. The grid's model reads the active store directly and holds no copy of the entries, so
 * each change goes through an edit function that returns the row to show, and then through
 * reload(), which resets the model and highlights that row. Edited, mapped and dropped values all
 * pass through changePlace(). Library mode adds merging and the list of references; otherwise the
 * window is a picker whose result saveRecord() puts together.
 */
#include "ui/weave/notes/PlacesList.h"

#include "core/FieldSeparators.h"
#include "core/RunContext.h"
#include "display/PlaceLabels.h"
#include "edit/PlaceLibraryEdits.h"
#include "store/BackRefs.h"
#include "store/Coordinates.h"
#include "store/Libraries.h"
#include "ui/base/Controls.h"
#include "ui/base/DesktopServices.h"
#include "ui/weave/base/EditorWindows.h"
#include "ui/weave/base/ListGridWheel.h"
#include "ui/weave/base/RecordDialogOpeners.h"
#include "ui/weave/base/RecordDialogParts.h"
#include "ui/weave/media/MapWindow.h"
#include "ui/weave/notes/PlaceForm.h"
#include "weave/EditorContext.h"
#include "weave/RecordList.h"
#include "weave/ReferenceList.h"
#include "weave/Rounding.h"

#include <QAbstractTableModel>
#include <QApplication>
#include <QDateTime>
#include <QDropEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMimeData>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

namespace rw {

// The library as the grid shows it: Cited, Place and, when any entry has coordinates,
// Coordinates; one row per library row.
class PlaceLibraryModel : public QAbstractTableModel {
public:
    PlaceLibraryModel(EditorContext& editor, QObject* parent)
        : QAbstractTableModel(parent), editor_(editor)
    {
        refresh();
    }
    // Must run after any change to the library, because the view learns of added, removed or
    // altered rows only through this reset. It also decides again whether the Coordinates column
    // exists.
    void refresh()
    {
        beginResetModel();
        const LibraryTable<PlaceLibEntry>& library = editor_.store.active().PlaceLibrary;
        coordinates_ = false;
        // Stops at the first entry with a latitude or a longitude; one such entry is enough to
        // give the whole grid its third column.
        for (Row r = 1; r <= library.count() && !coordinates_; ++r)
            coordinates_ = !library[r].Latitude.isEmpty() || !library[r].Longitude.isEmpty();
        endResetModel();
    }
    int rowCount(const QModelIndex& parent = {}) const override
    {
        return parent.isValid() ? 0 : int(editor_.store.active().PlaceLibrary.count());
    }
    int columnCount(const QModelIndex& parent = {}) const override
    {
        return parent.isValid() ? 0 : (coordinates_ ? 3 : 2);
    }
    QVariant data(const QModelIndex& index, int role) const override
    {
        // Library rows count from 1 and grid rows from 0, so grid row 0 shows library row 1. The
        // same step of one recurs wherever this window goes between the two.
        const PlaceLibEntry& e = editor_.store.active().PlaceLibrary[Row(index.row()) + 1];
        if (role == Qt::TextAlignmentRole && index.column() == 0)
            return int(Qt::AlignRight | Qt::AlignVCenter);
        if (role != Qt::DisplayRole)
            return {};
        switch (index.column()) {
        case 0:
            // Counted afresh each time the cell is drawn, from the entry's referrers, so no stored
            // number can go stale.
            return CountReferences(editor_.store, e.Referrers.view());
        case 1:
            return e.Place.toString();
        default:
            // An entry without coordinates gets an empty cell rather than a lone comma. With only
            // one of the two present, the comma still shows which side is missing.
            if (e.Latitude.isEmpty() && e.Longitude.isEmpty())
                return QString();
            return e.Latitude.toString() + QStringLiteral(", ") + e.Longitude.toString();
        }
    }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
            return {};
        const char* headings[] = {"Cited", "Place", "Coordinates"};
        return editor_.run.GuiStr(QString::fromLatin1(headings[section]));
    }

private:
    EditorContext& editor_;
    bool coordinates_ = false;
};

namespace {

// The order is binding: each value is the index into the captions, into buttons_ and into the
// Command2 element names. A new button needs its caption at the same position, and ButtonCount
// must stay last.
enum Button { Ok, Cancel, References, Edit, MergeUp, MergeDown, New, GoogleMap, ButtonCount };

} // namespace

// In library mode the base class gets no parent scope, even if the caller passed one. value_
// starts equal to entry_, so a window left without a choice gives back what it was opened with.
PlacesList::PlacesList(const EditorWindows& windows, QWidget* mainWindow, bool libraryMode,
                       QString value, QWidget* parent, EditScope* parentScope)
    : RecordDialog(QStringLiteral("PlacesList"), windows, mainWindow,
                   libraryMode ? nullptr : parentScope,
                   EditorGui(windows, libraryMode ? "Place Library" : "Place"), parent),
      libraryMode_(libraryMode), entry_(std::move(value)), value_(entry_),
      typing_(std::make_unique<TypeAhead>())
{
    auto* frame = new QGroupBox(gui("Places..."), this);
    frame->setObjectName(QStringLiteral("Frame1"));
    model_ = new PlaceLibraryModel(windows_.editor, this);
    grid_ = new QTableView(frame);
    grid_->setObjectName(QStringLiteral("Grid"));
    grid_->setModel(model_);
    grid_->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid_->setSelectionMode(QAbstractItemView::SingleSelection);
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid_->setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    grid_->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    grid_->verticalHeader()->hide();
    grid_->horizontalHeader()->setStretchLastSection(true);
    grid_->setWordWrap(false);
    grid_->setMinimumSize(560, 300);
    grid_->viewport()->setAcceptDrops(true);
    // Two filters are needed: drags and drops reach the viewport, while key presses go to the grid
    // itself, which has the focus.
    grid_->viewport()->installEventFilter(this);
    grid_->installEventFilter(this);
    FollowGridWidth(*grid_, [this](int) { sizeColumns(); });
    connect(grid_, &QTableView::clicked, this, [this] { rowClicked(); });
    // A double click means OK only for the picker; in library mode there is nothing to hand over,
    // so it lists the records that use the place.
    connect(grid_, &QTableView::doubleClicked, this, [this] {
        if (libraryMode_)
            references();
        else
            acceptDialog();
    });
    // The wheel reports grid lines from 0, highlight() takes library rows from 1.
    new ListGridWheel(*grid_, windows_.editor.settings, [this](int line) { highlight(line + 1); });

    const char* captions[ButtonCount] = {"OK",       "Cancel",     "References", "Edit",
                                         "Merge Up", "Merge Down", "New",        "Google Map"};
    for (int i = 0; i < ButtonCount; ++i) {
        auto* b = new PictureButton(elementName(QStringLiteral("Command2"), i), this);
        b->setText(gui(captions[i]));
        b->setToolTip(gui(captions[i]));
        buttons_.push_back(b);
    }
    setOkButton(button(Ok));
    setCancelButton(button(Cancel));
    connect(button(Edit), &QPushButton::clicked, this, [this] { editPlace(); });
    connect(button(MergeUp), &QPushButton::clicked, this, [this] { mergeWith(-1); });
    connect(button(MergeDown), &QPushButton::clicked, this, [this] { mergeWith(1); });
    connect(button(New), &QPushButton::clicked, this, [this] { newPlace(); });
    connect(button(GoogleMap), &QPushButton::clicked, this, [this] { openMap(); });
    connect(button(References), &QPushButton::clicked, this, [this] { references(); });
    button(References)->setVisible(libraryMode_);
    button(MergeUp)->setVisible(libraryMode_);
    button(MergeDown)->setVisible(libraryMode_);

    auto* rowButtons = new QHBoxLayout;
    for (int i : {GoogleMap, MergeUp, MergeDown, New, Edit})
        rowButtons->addWidget(button(i));
    rowButtons->addStretch();
    auto* frameLayout = new QVBoxLayout(frame);
    frameLayout->addWidget(grid_);
    frameLayout->addLayout(rowButtons);

    auto* help = new PictureButton(QStringLiteral("HelpCommand"), this);
    help->setText(gui("Help"));
    connect(help, &QPushButton::clicked, this,
            [this] { windows_.desktop.showHelp(libraryMode_ ? 21300 : 22500); });
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(help);
    // In the bottom row, where the longer captions of some languages still leave it room.
    bottom->addWidget(button(References));
    bottom->addStretch();
    bottom->addWidget(button(Ok));
    bottom->addWidget(button(Cancel));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(frame);
    layout->addLayout(bottom);

    // Fills the columns and disables the buttons that need a row. The entry passed in is looked up
    // only afterwards, because the reset would lose a highlight set earlier. If it is not found,
    // no row is highlighted.
    reload(0);
    if (!entry_.isEmpty())
        if (const Row r = FindPlaceEntry(windows_.editor.display, entry_)) {
            highlight(r);
            grid_->scrollTo(model_->index(int(r) - 1, 0), QAbstractItemView::PositionAtTop);
        }
}

PlacesList::~PlacesList() = default;

PictureButton* PlacesList::button(int index) const
{
    return buttons_[size_t(index)];
}

// Gives the library row of the grid's current line, counted from 1, or 0 when there is none.
// Callers test for a row below 1 before they read the library.
Row PlacesList::currentRow() const
{
    const QModelIndex current = grid_->currentIndex();
    return current.isValid() ? Row(current.row()) + 1 : 0;
}

// Makes a library row current and sets the buttons to suit it. A row out of range, such as the 0
// from reload(0), changes nothing, so the buttons stay as the caller left them.
void PlacesList::highlight(Row row)
{
    if (row < 1 || row > model_->rowCount())
        return;
    grid_->selectRow(int(row) - 1);
    // currentRow() reads the current index, not the selection, so this must be set along with it.
    grid_->setCurrentIndex(model_->index(int(row) - 1, 1));
    for (int b : {Ok, Edit, GoogleMap})
        button(b)->setEnabled(true);
    // A merge needs a neighbour on that side. With five places, row 1 allows only Merge Down, row
    // 5 only Merge Up and row 3 both.
    button(MergeUp)->setEnabled(libraryMode_ && row > 1);
    button(MergeDown)->setEnabled(libraryMode_ && row < model_->rowCount());
    button(References)
        ->setEnabled(libraryMode_ && windows_.dialogs && windows_.dialogs->references);
}

// Brings the grid in line with the store and highlights the given row. The order matters: the
// reset drops the current line, the column widths depend on whether coordinates now have a column,
// and the buttons are disabled first so that they come back only if highlight() accepts the row.
void PlacesList::reload(Row highlighted)
{
    model_->refresh();
    sizeColumns();
    for (int b : {Ok, Edit, MergeUp, MergeDown, References})
        button(b)->setEnabled(false);
    button(GoogleMap)->setEnabled(false);
    highlight(highlighted);
}

// "Cited" as wide as its heading and six spaces, or 7 % of the grid when that is more; the place
// the rest, three quarters of it when the coordinates have a column. The columns never add up
// to more than the grid shows, so that it never opens scrolled sideways.
void PlacesList::sizeColumns()
{
    const double width = grid_->viewport()->width();
    const QString heading =
        model_->headerData(0, Qt::Horizontal, Qt::DisplayRole).toString() + QString(6, u' ');
    const int cited = std::max(grid_->horizontalHeader()->fontMetrics().horizontalAdvance(heading),
                               RoundEven(width * 0.07));
    grid_->setColumnWidth(0, cited);
    const double place = width - cited;
    // Example: in a grid 600 wide with Cited at 80, the place has 520 to itself. With coordinates
    // it gets 390, and the stretched last column takes the other 130.
    grid_->setColumnWidth(1, model_->columnCount() > 2 ? RoundEven(place * 0.75) : int(place));
}

void PlacesList::rowClicked()
{
    highlight(currentRow());
}

void PlacesList::showEvent(QShowEvent* event)
{
    StackedDialog::showEvent(event);
    // A window can be shown more than once; focus and the question for a first place belong to the
    // first time only.
    if (activated_)
        return;
    activated_ = true;
    grid_->setFocus();
    // A place button with nothing to choose from asks for a new place at once.
    if (!libraryMode_ && model_->rowCount() == 0)
        QTimer::singleShot(0, this, [this] { newPlace(); });
}

// Asks for a place in an empty form and adds it. Cancel gives back the empty string, which splits
// into one part instead of three and ends here with nothing added.
void PlacesList::newPlace()
{
    PlaceForm form(windows_, mainWindow(), QString(), true, this);
    openChild(form);
    const QStringList parts = form.dialogValue().split(ListSep);
    if (parts.size() != 3)
        return;
    const Row row = AddLibraryPlace(windows_.editor.store, windows_.editor.project, parts[0],
                                    parts[1], parts[2]);
    if (row == 0)
        return; // a place with no name and no coordinates is no place
    reload(row);
}

void PlacesList::editPlace()
{
    const Row row = currentRow();
    if (row < 1)
        return;
    const PlaceLibEntry& e = windows_.editor.store.active().PlaceLibrary[row];
    // Joined in the same order as the form's own result, so the comparison below works: Cancel
    // returns this very string and no change is made.
    const QString old =
        e.Place.toString() + ListSep + e.Latitude.toString() + ListSep + e.Longitude.toString();
    PlaceForm form(windows_, mainWindow(), old, true, this);
    openChild(form);
    if (form.dialogValue() != old)
        changePlace(row, form.dialogValue());
}

// The common end of editing, mapping and dropping: takes the three joined parts and rewrites the
// library entry. A value with any other number of parts is ignored, and one with all three empty
// is refused with a message.
void PlacesList::changePlace(Row row, const QString& value)
{
    const QStringList parts = value.split(ListSep);
    if (parts.size() != 3)
        return;
    if (parts[0].isEmpty() && parts[1].isEmpty() && parts[2].isEmpty()) {
        // Clearing a place would clear it in every record that uses it.
        windows_.desktop.message(this, gui("A place needs a name or coordinates."), gui("Place"), 0,
                                 48);
        return;
    }
    const PlaceEntryChange change = RenameLibraryPlace(
        windows_.editor.store, windows_.editor.project, row, parts[0], parts[1], parts[2]);
    if (change.survivor == 0)
        return;
    // The row returned is highlighted rather than the row passed in, since the entry may stand
    // elsewhere after the change.
    reload(change.survivor);
}

// direction is -1 for the place above and 1 for the one below: from row 3, Merge Up passes rows 3
// and 2. A survivor of 0 means no merge took place, so the grid is left alone.
void PlacesList::mergeWith(int direction)
{
    const Row row = currentRow();
    const PlaceEntryChange change =
        MergeLibraryPlaces(windows_.editor.store, windows_.editor.project, row, row + direction);
    if (change.survivor == 0)
        return;
    reload(change.survivor);
}

void PlacesList::openMap()
{
    const Row row = currentRow();
    if (row < 1)
        return;
    const PlaceLibEntry e = windows_.editor.store.active().PlaceLibrary[row];
    const Registry& settings = windows_.editor.registry;
    MapWindow map(windows_, mainWindow(),
                  MapWindowSetup{MapMode::PlaceMap, e.Place.toString(), e.Latitude.toString(),
                                 e.Longitude.toString(), UserTileServers(settings),
                                 UserGeocodingService(settings), windows_.maps},
                  this);
    openChild(map);
    // Only a saved position is written back. The name is the entry's own, so the map changes
    // coordinates and nothing else.
    if (map.result().saved)
        changePlace(row, e.Place.toString() + ListSep + map.result().latitude + ListSep +
                             map.result().longitude);
}

// Offers dropped coordinates for one place and writes them only after a Yes. Without a row it does
// nothing; text that gives no storable pair beeps.
void PlacesList::dropCoordinates(Row row, const QString& text)
{
    if (row < 1)
        return;
    DmsCoordinate latitude, longitude;
    const bool comma = windows_.editor.start.DecimalComma;
    const QString lat = ReadCoordinateText(text, comma, latitude, longitude)
                            ? MakeCoordinate(latitude, Axis::Latitude, false)
                            : QString();
    // The longitude is made only if the latitude worked, so an empty lat stands for unread text as
    // well as for a bad latitude.
    const QString lon =
        lat.isEmpty() ? QString() : MakeCoordinate(longitude, Axis::Longitude, false);
    // Only coordinates that may be stored are offered.
    if (lat.isEmpty() || lon.isEmpty() || !IsStorableCoordinate(lat, Axis::Latitude, false) ||
        !IsStorableCoordinate(lon, Axis::Longitude, false)) {
        QApplication::beep();
        return;
    }
    const PlaceLibEntry& e = windows_.editor.store.active().PlaceLibrary[row];
    const QString place = e.Place.toString();
    const int answer = windows_.desktop.message(
        this, place + QStringLiteral(": ") + lat + QStringLiteral(", ") + lon + u'\n',
        gui("Are you sure"), 4, 32);
    if (answer == MessageBoxAnswer::Yes)
        changePlace(row, place + ListSep + lat + ListSep + lon);
}

// Each key extends the text typed so far, with the time and the key delay setting passed along,
// and the place found for the whole text is highlighted. When none fits, a beep sounds and the
// highlight stays where it was.
void PlacesList::typed(QChar c)
{
    RecordStore& store = windows_.editor.store;
    const QString& text = typing_->add(c, QDateTime::currentMSecsSinceEpoch(),
                                       windows_.editor.settings.SearchKeyDelay,
                                       [&](QStringView s) { return store.DataUCase(s); });
    if (const Row r = FindTypedPlace(store, text)) {
        highlight(r);
        grid_->scrollTo(model_->index(int(r) - 1, 0), QAbstractItemView::PositionAtTop);
    } else {
        QApplication::beep();
    }
}

bool PlacesList::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == grid_->viewport()) {
        // Text is accepted on entering and on every move, so the grid's own handling does not turn
        // the drag away. An enter event is a kind of move event in Qt, which allows the one cast.
        if (event->type() == QEvent::DragEnter || event->type() == QEvent::DragMove) {
            auto* drag = static_cast<QDragMoveEvent*>(event);
            if (drag->mimeData()->hasText()) {
                drag->acceptProposedAction();
                return true;
            }
        }
        if (event->type() == QEvent::Drop) {
            auto* drop = static_cast<QDropEvent*>(event);
            // The position is relative to the viewport, as indexAt() expects. A drop below the
            // last line goes to the highlighted place instead.
            const QModelIndex at = grid_->indexAt(drop->position().toPoint());
            dropCoordinates(at.isValid() ? Row(at.row()) + 1 : currentRow(),
                            drop->mimeData()->text());
            drop->acceptProposedAction();
            return true;
        }
    }
    if (watched == grid_ && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // Single printable characters without Ctrl or Alt are the type-ahead and stop here, so the
        // view's own key search does not run too. Arrows, Enter and shortcuts go on to the usual
        // handling.
        if (key->text().size() == 1 && key->text()[0].isPrint() &&
            !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
            typed(key->text()[0]);
            return true;
        }
    }
    return StackedDialog::eventFilter(watched, event);
}

void PlacesList::references()
{
    const Row row = currentRow();
    if (row < 1 || !libraryMode_ || !windows_.dialogs || !windows_.dialogs->references)
        return;
    const PlaceLibEntry& e = windows_.editor.store.active().PlaceLibrary[row];
    // Copied as text before the list opens, to compare with afterwards. Only if the referrers
    // differ is the grid made again, to bring the Cited count up to date.
    const QString referrers = e.Referrers.toString();
    if (windows_.dialogs->references(*this, &scope(), ReferenceTarget::Place, e.Place.toString(),
                                     e.PlaceKey.toString())) {
        // A referring record became current in the main window: the window closes at once,
        // keeping its work.
        keepChanges();
        unload();
        return;
    }
    if (windows_.editor.store.active().PlaceLibrary[row].Referrers.toString() != referrers)
        reload(row);
    continueCascade();
}

// Builds the result from the highlighted row: the place with its coordinates, and in value2_ a Y
// if it has a latitude or a longitude, otherwise N. With no row both values stay as they are, and
// the answer is still true.
bool PlacesList::saveRecord()
{
    const Row row = currentRow();
    if (row >= 1) {
        const PlaceLibEntry& e = windows_.editor.store.active().PlaceLibrary[row];
        value_ = PlaceLibWithCoords(windows_.editor.display, row);
        value2_ = e.Latitude.isEmpty() && e.Longitude.isEmpty() ? QStringLiteral("N")
                                                                : QStringLiteral("Y");
    }
    return true;
}

void PlacesList::cancelDialog()
{
    // Choosing no place takes back no place made or changed: the opener's Cancel does that.
    if (!libraryMode_)
        keepChanges();
    RecordDialog::cancelDialog();
}

// Puts back the value from opening, in place of any that saveRecord() has set.
void PlacesList::restoreValue()
{
    value_ = entry_;
}

} // namespace rw
