/*
 * Shows a list of entry strings as a table with buttons to remove, add, move and edit them.
 * entries_ holds the data and the grid is only its picture, rebuilt by reload() after a change.
 * highlighted_ counts rows from 1, with 0 for none, and tells the buttons which entry they work
 * on. The callbacks in behaviour_ turn an entry into cells, ask for new or edited entries and hear
 * of changes.
 */
#include "ui/weave/EntryListPanel.h"

#include "core/TextLookup.h"
#include "ui/base/Controls.h"
#include "ui/base/Form.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QVBoxLayout>

namespace rw {

EntryListPanel::EntryListPanel(const QString& caption, const QStringList& headings,
                               const QString& buttonArray,
                               const std::array<int, ActionCount>& indexes, const TextLookup& text,
                               Behaviour behaviour, QWidget* parent)
    : QGroupBox(caption, parent), behaviour_(std::move(behaviour))
{
    setObjectName(QStringLiteral("Frame1"));
    auto* grid = new Grid(QStringLiteral("Grid"), this);
    grid->setColumnCount(int(headings.size()));
    grid->setHorizontalHeaderLabels(headings);
    grid->horizontalHeader()->setStretchLastSection(true);
    grid->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    grid->verticalHeader()->hide();
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setMinimumSize(360, 160);
    grid_ = grid;
    // Without a current row currentRow() is -1, which gives 0 here, and the highlight stays where
    // it was.
    connect(grid, &QTableWidget::cellClicked, this, [this] {
        const int row = grid_->currentRow() + 1;
        highlightRow(row >= 1 ? row : highlighted_);
    });
    connect(grid, &QTableWidget::cellDoubleClicked, this, [this] { run(Edit); });
    // Follows the keyboard too. The comparison spares a second highlightRow() for a row that is
    // already highlighted.
    connect(grid, &QTableWidget::currentCellChanged, this, [this](int row) {
        if (row >= 0 && row + 1 != highlighted_)
            highlightRow(row + 1);
    });

    // Picked by the Action value, so the order must be the enum's; indexes is read in the same
    // order.
    static constexpr const char* Tips[ActionCount] = {"Remove", "New", "Down", "Up", "Edit"};
    column_ = new QVBoxLayout;
    for (int a = 0; a < ActionCount; ++a) {
        auto* b = new PictureButton(elementName(buttonArray, indexes[size_t(a)]), this);
        b->setText(text.GuiStr(QString::fromLatin1(Tips[a])));
        b->setToolTip(b->text());
        connect(b, &QPushButton::clicked, this, [this, a] { run(Action(a)); });
        buttons_[size_t(a)] = b;
        column_->addWidget(b);
    }
    auto* row = new QHBoxLayout(this);
    row->addWidget(grid, 1);
    row->addLayout(column_);
    column_->addStretch();
}

void EntryListPanel::setEntries(QStringList entries)
{
    entries_ = std::move(entries);
    highlighted_ = 0;
    reload();
    highlightRow(entries_.isEmpty() ? 0 : 1);
}

void EntryListPanel::reload()
{
    // Keeps the grid's signals from moving the highlight while the rows are rebuilt.
    const QSignalBlocker quiet(grid_);
    grid_->clearContents();
    grid_->setRowCount(int(entries_.size()));
    for (int i = 0; i < entries_.size(); ++i) {
        const QStringList cells = behaviour_.cells(entries_[i]);
        for (int c = 0; c < cells.size() && c < grid_->columnCount(); ++c)
            grid_->setItem(i, c, new QTableWidgetItem(cells[c]));
    }
    grid_->resizeColumnsToContents();
    highlightRow(highlighted_);
}

// A row outside 1 to the entry count becomes 0, so callers may pass a stale one. The grid's
// signals are blocked because setCurrentCell() would otherwise come back here through
// currentCellChanged; for 0 it gets row -1, which leaves no current cell.
void EntryListPanel::highlightRow(int row)
{
    highlighted_ = row >= 1 && row <= entries_.size() ? row : 0;
    {
        const QSignalBlocker quiet(grid_);
        if (highlighted_)
            grid_->selectRow(highlighted_ - 1);
        else
            grid_->clearSelection();
        grid_->setCurrentCell(highlighted_ - 1, 0);
    }
    setRowButtons();
    if (behaviour_.highlightChanged)
        behaviour_.highlightChanged();
}

void EntryListPanel::setRowButtons()
{
    const int r = highlighted_;
    // Of three entries, row 1 can only go down, row 3 only up, and row 2 both ways.
    buttons_[Down]->setEnabled(r != 0 && r != entries_.size());
    buttons_[Up]->setEnabled(r > 1);
    buttons_[Remove]->setEnabled(r != 0 && (!behaviour_.mayRemove || behaviour_.mayRemove()));
    buttons_[Edit]->setEnabled(r != 0);
}

void EntryListPanel::run(Action action)
{
    switch (action) {
    case Remove:
        removeRow();
        break;
    case New:
        addRow();
        break;
    case Down:
        move(1);
        break;
    case Up:
        move(-1);
        break;
    case Edit:
        editRow();
        break;
    case ActionCount:
        break;
    }
    // Called even when the action changed nothing, such as a New that was cancelled.
    if (behaviour_.afterAction)
        behaviour_.afterAction();
}

void EntryListPanel::removeRow()
{
    const int i = highlighted_;
    if (i < 1 || i > entries_.size() || (behaviour_.mayRemove && !behaviour_.mayRemove()))
        return;
    const QString entry = entries_.takeAt(i - 1);
    if (behaviour_.removed)
        behaviour_.removed(entry);
    // Cleared first, so that reload() does not highlight the old number on the shortened list.
    highlighted_ = 0;
    reload();
    // The entry that moved into the place, else the new last row while two or more remain.
    if (i <= entries_.size())
        highlightRow(i);
    else if (entries_.size() > 1)
        highlightRow(i - 1);
}

void EntryListPanel::addRow()
{
    const int before = highlighted_;
    // No row is highlighted while the new entry is asked for; an empty answer means none was made
    // and brings the old highlight back.
    highlightRow(0);
    const QString entry = behaviour_.newEntry();
    if (entry.isEmpty()) {
        highlightRow(before);
        return;
    }
    entries_.append(entry);
    reload();
    highlightRow(int(entries_.size()));
}

void EntryListPanel::move(int delta)
{
    const int i = highlighted_, j = i + delta;
    if (i < 1 || j < 1 || j > entries_.size())
        return;
    entries_.swapItemsAt(i - 1, j - 1);
    // reload() highlights the old row number again, so the highlight has to follow the entry to j
    // afterwards.
    reload();
    highlightRow(j);
}

void EntryListPanel::editRow()
{
    const int i = highlighted_;
    if (i < 1 || i > entries_.size())
        return;
    const QString edited = behaviour_.editEntry(entries_[i - 1]);
    // An empty answer keeps the entry, but its cells are still built anew below.
    if (!edited.isEmpty())
        entries_[i - 1] = edited;
    reload();
    highlightRow(i);
}

} // namespace rw
