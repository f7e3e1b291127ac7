/*
 * Shows the store's record list lines in a grid and turns clicks, keys and wheel turns on it into
 * a chosen record. The model keeps no rows of its own but reads the store's lines when the view
 * asks. The grid reports what the user did by signals; the view answers them, and chooseRow()
 * turns a line of the list into the record's row in its table. Lines and columns count from 1 in
 * the store and from 0 in Qt, so indexes shift by one between them. ShowIndiGrid() refills the
 * grid in a fixed order: model reset, column widths, then the selection.
 */
#include "ui/weave/main/RecordListView.h"

#include "display/ColourScheme.h"
#include "platform/NaturalOrder.h"
#include "ui/base/Relabelling.h"
#include "weave/EditorContext.h"
#include "weave/GridRoutines.h"

#include <QApplication>
#include <QBoxLayout>
#include <QDateTime>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QScrollBar>
#include <QStyle>
#include <QToolButton>
#include <QWheelEvent>

namespace rw {

namespace {

// The width of the year columns: room for "9999BC " in the grid's font.
int YearWidth(const QWidget& grid)
{
    return grid.fontMetrics().horizontalAdvance(QStringLiteral("9999BC "));
}

} // namespace

// The model holds a reference to the editor, so the editor must outlive it; guiStr is kept to
// translate the headings when the view asks for them.
RecordListModel::RecordListModel(EditorContext& editor,
                                 std::function<QString(const QString&)> guiStr, QObject* parent)
    : QAbstractTableModel(parent), editor_(editor), guiStr_(std::move(guiStr))
{
}

void RecordListModel::showLines(ListKind kind)
{
    // The reset is needed even when kind stays the same, because a sort changes the lines in the
    // store without telling the model. It drops the view's selection, which is why ShowIndiGrid()
    // calls selectCurrent() afterwards.
    beginResetModel();
    kind_ = kind;
    endResetModel();
}

void RecordListModel::cellChanged(Row line, int column)
{
    if (line < 1 || line > rowCount() || column < 1 || column > columnCount())
        return;
    const QModelIndex cell = index(line - 1, column - 1);
    Q_EMIT dataChanged(cell, cell, {Qt::DisplayRole, Qt::ToolTipRole});
}

int RecordListModel::rowCount(const QModelIndex& parent) const
{
    // A valid parent is a cell, and the cells of a table have no children.
    return parent.isValid() ? 0 : int(ListLineCount(editor_.store, kind_));
}

int RecordListModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : ListColumnCount(kind_);
}

QVariant RecordListModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    const int column = index.column() + 1;
    // Entry 0 of the lines is not shown: model row 0 reads entry 1, and the last row reads entry
    // rowCount().
    const IndLisRow& line = ListLines(editor_.store, kind_)[size_t(index.row()) + 1];
    switch (role) {
    case Qt::DisplayRole:
        return ListCell(line, kind_, column).toString();
    // Names cut off by the column width can be read in full; the years need no tip.
    case Qt::ToolTipRole:
        return column <= 2 ? QVariant(ListCell(line, kind_, column).toString()) : QVariant();
    case Qt::TextAlignmentRole:
        return int(Qt::AlignLeft | Qt::AlignVCenter);
    default:
        return {};
    }
}

QVariant RecordListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal)
        return {};
    // The heading is translated at each call and not stored, so after a change of language the
    // view needs only headerDataChanged to fetch the new words.
    if (role == Qt::DisplayRole)
        return guiStr_(ListHeading(kind_, section + 1));
    if (role == Qt::TextAlignmentRole)
        return int(Qt::AlignLeft | Qt::AlignVCenter);
    return {};
}

RecordListGrid::RecordListGrid(QWidget* parent) : QTableView(parent)
{
    setObjectName(QStringLiteral("IndiGrid"));
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setWordWrap(false);
    setShowGrid(false);
    setTabKeyNavigation(false);
    verticalHeader()->hide();
    // One fixed row height: the view then never measures rows, whatever their number.
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 4);
    horizontalHeader()->setSectionsClickable(true);
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setStretchLastSection(false);
    horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    MarkRecordDataColumns(*this, {0, 1}); // the names
}

void RecordListGrid::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Home:
    case Qt::Key_End:
        if (event->key() == Qt::Key_Home || event->key() == Qt::Key_End) {
            // Home and End go to the first and last row, not the first and last column.
            const int row = event->key() == Qt::Key_Home ? 0 : model()->rowCount() - 1;
            if (row >= 0)
                setCurrentIndex(model()->index(row, 0));
        } else {
            QTableView::keyPressEvent(event);
        }
        // Sent even when the key moved nothing: Up on the first row emits navigated(1) again.
        if (currentIndex().isValid())
            Q_EMIT navigated(currentIndex().row() + 1);
        return;
    case Qt::Key_Left:
    case Qt::Key_Right:
        return; // the grid moves by rows only
    default:
        break;
    }
    const QString text = event->text();
    // One printable character without Ctrl goes to the type-ahead search. A space is printable
    // too, so a name with a space in it can be typed; Ctrl combinations stay with QTableView.
    if (text.size() == 1 && text.front().isPrint() && !(event->modifiers() & Qt::ControlModifier)) {
        Q_EMIT typed(text.front());
        return;
    }
    QTableView::keyPressEvent(event);
}

void RecordListGrid::wheelEvent(QWheelEvent* event)
{
    const int delta = event->angleDelta().y();
    // The slot answers through a reference to this local, so it must be connected directly and
    // finish before the signal returns. With no slot, or a purely sideways turn, it stays false
    // and the grid scrolls as usual.
    bool handled = false;
    if (delta != 0)
        Q_EMIT wheelTurned(delta < 0, event->modifiers() == Qt::ShiftModifier, handled);
    if (handled)
        event->accept();
    else
        QTableView::wheelEvent(event);
}

RecordListView::RecordListView(EditorContext& editor, std::function<QString(const QString&)> guiStr,
                               QWidget* parent)
    : QFrame(parent), editor_(editor), guiStr_(std::move(guiStr))
{
    setObjectName(QStringLiteral("RecordList"));
    model_ = new RecordListModel(editor_, guiStr_, this);
    grid_ = new RecordListGrid(this);
    grid_->setModel(model_);
    caption_ = new QLabel(this);
    caption_->setObjectName(QStringLiteral("RecordListCaption"));
    switch_ = new QToolButton(this);
    switch_->setObjectName(QStringLiteral("IndiGridIcon"));
    switch_->setAutoRaise(true);
    switch_->setIcon(style()->standardIcon(QStyle::SP_BrowserReload));
    auto* top = new QHBoxLayout;
    top->setContentsMargins(4, 0, 0, 0);
    top->addWidget(caption_, 1);
    top->addWidget(switch_);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addLayout(top);
    layout->addWidget(grid_, 1);

    connect(switch_, &QToolButton::clicked, this, &RecordListView::SwitchIndiGrid);
    // A mouse click asks for a history entry; the navigation keys, connected below, pass false.
    connect(grid_, &QTableView::clicked, this,
            [this](const QModelIndex& index) { chooseRow(index.row() + 1, true); });
    connect(grid_, &RecordListGrid::navigated, this, [this](int row) { chooseRow(row, false); });
    connect(grid_, &RecordListGrid::typed, this, &RecordListView::typeAhead);
    connect(grid_->horizontalHeader(), &QHeaderView::sectionClicked, this,
            &RecordListView::sortByHeading);
    connect(grid_->horizontalHeader(), &QHeaderView::sectionResized, this,
            [this](int section, int, int size) { keepDraggedWidth(section, size); });
    // Heads in another language may not fit the widths of the last.
    connect(model_, &QAbstractItemModel::headerDataChanged, this, &RecordListView::widenCutHeads);
    connect(grid_, &RecordListGrid::wheelTurned, this,
            [this](bool towardsUser, bool shiftOnly, bool& handled) {
                // With the preference to step, the wheel moves the selection one row a notch
                // and loads its record; Shift alone always scrolls.
                const int row = grid_->currentIndex().isValid() ? grid_->currentIndex().row() : -1;
                const GridWheelStep step =
                    GridWheelTurn(row, model_->rowCount(), shiftOnly,
                                  editor_.settings.WheelScrollMode, towardsUser);
                // Set before the early return: at the end of the list, where the step stays on the
                // same row, the turn still counts as handled, so the grid does not scroll and the
                // record is not loaded again.
                handled = !step.scrolls;
                if (step.scrolls || step.row == row)
                    return;
                // Setting the current index emits neither clicked nor navigated, so chooseRow()
                // has to be called by hand.
                grid_->setCurrentIndex(model_->index(step.row, 0));
                chooseRow(step.row + 1, true);
            });
    ShowIndiGrid(true);
}

void RecordListView::ShowIndiGrid(bool recomputeWidths)
{
    RecordListState& state = editor_.recordList;
    const ListKind kind = state.shown();
    const ColourScheme colours = SetRTWVColors(editor_.settings.InterfaceContrast);
    QPalette palette = grid_->palette();
    const QColor selection =
        ColourToQColor(kind == ListKind::Families ? colours.FamColor : colours.IndiColor);
    palette.setColor(QPalette::Highlight, selection);
    // The selected row keeps the ordinary text colour; only its background takes the colour of the
    // record kind.
    palette.setColor(QPalette::HighlightedText, palette.color(QPalette::Text));
    grid_->setPalette(palette);
    switch_->setToolTip(guiStr_(kind == ListKind::Families ? QStringLiteral("Individuals")
                                                           : QStringLiteral("Families")));
    caption_->setText(guiStr_(kind == ListKind::Families ? QStringLiteral("Families")
                                                         : QStringLiteral("Individuals")));
    // The icon shows the kind a click switches to.
    switch_->setObjectName(kind == ListKind::Families ? QStringLiteral("IndiGridIcon")
                                                      : QStringLiteral("FamGridIcon"));
    // The reset and the width calls below make the header emit sectionResized. While filling_ is
    // set, keepDraggedWidth() ignores it and does not store these widths as dragged ones.
    filling_ = true;
    model_->showLines(kind);
    if (recomputeWidths)
        layoutColumns();
    else
        for (int c = 1; c <= ListColumnCount(kind); ++c)
            grid_->setColumnWidth(c - 1, state.ListColWidths[size_t(c)]);
    filling_ = false;
    // Must come after the reset in showLines(), which loses the selection.
    selectCurrent();
}

void RecordListView::layoutColumns()
{
    RecordListState& state = editor_.recordList;
    const int year = YearWidth(*grid_);
    const int width = grid_->viewport()->width();
    auto& widths = state.ListColWidths;
    // No column narrower than its head: a list too narrow for them all scrolls sideways.
    const auto head = [this](int c) { return grid_->horizontalHeader()->sectionSizeHint(c - 1); };
    // With a viewport of 400 and year columns of 50, the families get 175, 175 and 50; the
    // individuals get 140 for the first column, 50 for each of the two year columns and the
    // remaining 160 for the second. Wider heads raise these numbers, and the sum may then exceed
    // the viewport.
    if (state.GridShowsFamilies) {
        widths[3] = std::max(year, head(3));
        widths[1] = std::max((width - widths[3]) / 2, head(1));
        widths[2] = std::max(width - widths[1] - widths[3], head(2));
    } else {
        widths[1] = std::max(int(width * 0.35), head(1));
        widths[3] = std::max(year, head(3));
        widths[4] = std::max(year, head(4));
        widths[2] = std::max(width - widths[1] - widths[3] - widths[4], head(2));
    }
    for (int c = 1; c <= ListColumnCount(state.shown()); ++c)
        grid_->setColumnWidth(c - 1, std::max(widths[size_t(c)], 16));
}

void RecordListView::widenCutHeads()
{
    const QHeaderView& header = *grid_->horizontalHeader();
    for (int c = 0; c < ListColumnCount(model_->kind()); ++c)
        if (const int need = header.sectionSizeHint(c); grid_->columnWidth(c) < need)
            grid_->setColumnWidth(c, need); // kept as a width of the user's
}

void RecordListView::SwitchIndiGrid()
{
    editor_.recordList.GridShowsFamilies = !editor_.recordList.GridShowsFamilies;
    // The choice is written to the project's view as well as to the list's state; the two must
    // stay equal. The widths are computed afresh because both kinds share ListColWidths but differ
    // in their columns.
    editor_.project.View.ListShowsFamilies = editor_.recordList.GridShowsFamilies;
    ShowIndiGrid(true);
}

Row RecordListView::currentLine() const
{
    // Gives -1 when no record is current and 0 when the current row lies beyond its table; neither
    // passes the range test in selectCurrent().
    const RecordListState& state = editor_.recordList;
    const ProjectState& project = editor_.project;
    const SlotTables& t = editor_.store.active();
    if (state.GridShowsFamilies) {
        const Row fam = project.View.CurrentFam;
        return fam >= 1 && fam <= t.FamRecords.count()
                   ? ListLineOf(editor_.store, ListKind::Families, t.FamRecords[fam].Id.view())
                   : (fam < 1 ? -1 : 0);
    }
    const Row indi = project.View.CurrentIndi;
    return indi >= 1 && indi <= t.IndiRecords.count()
               ? ListLineOf(editor_.store, ListKind::Individuals, t.IndiRecords[indi].Id.view())
               : (indi < 1 ? -1 : 0);
}

void RecordListView::selectCurrent()
{
    RecordListState& state = editor_.recordList;
    // The line is stored before the test for a hidden list, so the state names the right line even
    // while nothing is selected on screen.
    const Row line = currentLine();
    (state.GridShowsFamilies ? state.FamListRow : state.IndiListRow) = line;
    if (!state.RecordListShown)
        return;
    if (line >= 1 && line <= model_->rowCount()) {
        const QModelIndex index = model_->index(line - 1, 0);
        grid_->setCurrentIndex(index);
        grid_->scrollTo(index);
    } else {
        grid_->clearSelection();
    }
}

void RecordListView::chooseRow(int row, bool addToHistory)
{
    const ListKind kind = model_->kind();
    if (row < 1 || row > model_->rowCount())
        return;
    const QStringView id = ListLines(editor_.store, kind)[size_t(row)].IndiId.view();
    RecordListState& state = editor_.recordList;
    if (kind == ListKind::Families) {
        state.FamListRow = row;
        Q_EMIT recordChosen(kind, editor_.store.GetFTableInd(id), addToHistory);
    } else {
        state.IndiListRow = row;
        Q_EMIT recordChosen(kind, editor_.store.GetITableInd(id), addToHistory);
    }
}

void RecordListView::sortByHeading(int section)
{
    RecordListState& state = editor_.recordList;
    state.GridSortRequest = SortRequestAfterClick(state.GridSortRequest, section + 1);
    // A request of 0 means there is nothing to sort by. The return stands before the wait cursor
    // is set, so the cursor is not left waiting.
    if (state.GridSortRequest == 0)
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const Collator order;
    SortRecordList(editor_.store, state, state.shown(), state.GridSortRequest, order);
    ShowIndiGrid(false);
    QApplication::restoreOverrideCursor();
}

void RecordListView::keepDraggedWidth(int section, int newSize)
{
    // Widths set by a fill are dropped here; those from the user or from widenCutHeads() are
    // stored, with section 0 going to entry 1.
    if (filling_ || section < 0 || section >= ListColumnCount(model_->kind()))
        return;
    editor_.recordList.ListColWidths[size_t(section) + 1] = newSize;
}

void RecordListView::typeAhead(QChar letter)
{
    RecordListState& state = editor_.recordList;
    const QString& typed =
        typing_.add(letter, QDateTime::currentMSecsSinceEpoch(), editor_.settings.SearchKeyDelay,
                    [this](QStringView s) { return editor_.store.DataUCase(s); });
    // The search runs over the column the list is sorted by, for the text gathered so far and not
    // just the last letter. Without a match the selection stays where it was.
    const Row line = FindTypedLine(editor_.store, model_->kind(), state.ListSortColumn, typed);
    if (line < 1) {
        QApplication::beep();
        return;
    }
    // The found row goes to the top; the current record stays until the user chooses.
    const QModelIndex index = model_->index(line - 1, 0);
    grid_->setCurrentIndex(index);
    grid_->scrollTo(index, QAbstractItemView::PositionAtTop);
    (state.GridShowsFamilies ? state.FamListRow : state.IndiListRow) = line;
}

void RecordListView::cellChanged(ListKind kind, Row line, int column)
{
    // The other kind's list has its own lines, so the same line number there would be a different
    // record.
    if (model_->kind() == kind)
        model_->cellChanged(line, column);
}

} // namespace rw
