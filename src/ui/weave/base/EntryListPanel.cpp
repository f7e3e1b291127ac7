/*
 * Keeps a list of texts and a grid of one row per text in step, and lets the owner's callbacks
 * make, edit and show the entries. The buttons and a double click go through run, which changes
 * the list, reloads the grid, sets the highlight again and then calls the owner. The highlight
 * counts from 1, with 0 for none, while the grid's rows count from 0, so the two are converted
 * wherever they meet. A flag marks the grid changes the panel makes itself, so that they are not
 * taken for the user's.
 */
#include "ui/weave/base/EntryListPanel.h"

#include "core/TextLookup.h"
#include "ui/base/Controls.h"
#include "ui/base/Form.h"
#include "ui/base/RowsModel.h"
#include "ui/weave/base/ListGridWheel.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QTableView>
#include <QVBoxLayout>

namespace rw {

namespace {

// One column per heading; each getter keeps its own column number by value. An entry with fewer
// cells than headings shows empty text in the rest, because value() gives a default past the end.
std::vector<RowsModel<QStringList>::Column> CellColumns(const std::vector<const char*>& headings)
{
    std::vector<RowsModel<QStringList>::Column> columns;
    for (size_t c = 0; c < headings.size(); ++c)
        columns.push_back(
            {headings[c], [c](const QStringList& cells) { return cells.value(qsizetype(c)); }});
    return columns;
}

} // namespace

EntryListPanel::EntryListPanel(const QString& caption, const std::vector<const char*>& headings,
                               const QString& buttonArray,
                               const std::array<int, ActionCount>& indexes, const TextLookup& text,
                               Behaviour behaviour, QWidget* parent)
    : QGroupBox(caption, parent), behaviour_(std::move(behaviour)),
      model_(new RowsModel<QStringList>(text, CellColumns(headings), this))
{
    setObjectName(QStringLiteral("Frame1"));
    auto* grid = NewListGrid(this, model_);
    grid->horizontalHeader()->setStretchLastSection(true);
    grid->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    grid->setMinimumSize(360, 160);
    grid_ = grid;
    connect(grid, &QTableView::clicked, this, [this] {
        // With no current cell the row is -1, so this gives 0 and the last highlight is put back.
        const int row = grid_->currentIndex().row() + 1;
        highlightRow(row >= 1 ? row : highlighted_);
    });
    connect(grid, &QTableView::doubleClicked, this, [this] { run(Edit); });
    connect(grid->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& current) {
                const int row = current.row();
                // Follows the keyboard. Without the showing_ test, highlightRow's own move of the
                // current cell would come back here and call it again.
                if (!showing_ && row >= 0 && row + 1 != highlighted_)
                    highlightRow(row + 1);
            });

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

EntryListPanel::~EntryListPanel() = default;

void EntryListPanel::setEntries(QStringList entries)
{
    entries_ = std::move(entries);
    // Cleared before the reload, which would otherwise highlight the old list's row number in the
    // new list.
    highlighted_ = 0;
    reload();
    highlightRow(entries_.isEmpty() ? 0 : 1);
}

void EntryListPanel::reload()
{
    std::vector<QStringList> rows;
    rows.reserve(size_t(entries_.size()));
    for (const QString& entry : std::as_const(entries_))
        rows.push_back(behaviour_.cells(entry));
    showing_ = true;
    model_->setRows(std::move(rows));
    showing_ = false;
    grid_->resizeColumnsToContents();
    highlightRow(highlighted_);
}

void EntryListPanel::highlightRow(int row)
{
    // A row outside the list, such as 4 of 3, counts as no highlight.
    highlighted_ = row >= 1 && row <= entries_.size() ? row : 0;
    showing_ = true;
    if (highlighted_)
        grid_->selectRow(highlighted_ - 1);
    else
        grid_->clearSelection();
    // NoUpdate moves the current cell, where the arrow keys start from, without changing the
    // selection just made.
    grid_->selectionModel()->setCurrentIndex(model_->index(highlighted_ - 1, 0),
                                             QItemSelectionModel::NoUpdate);
    showing_ = false;
    setRowButtons();
    if (behaviour_.highlightChanged)
        behaviour_.highlightChanged();
}

void EntryListPanel::setRowButtons()
{
    const int r = highlighted_;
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
    if (behaviour_.afterAction)
        behaviour_.afterAction();
}

void EntryListPanel::removeRow()
{
    // Tested here as well as on the button, because run can be called without the button.
    const int i = highlighted_;
    if (i < 1 || i > entries_.size() || (behaviour_.mayRemove && !behaviour_.mayRemove()))
        return;
    const QString entry = entries_.takeAt(i - 1);
    // The owner is told once the entry has left entries_ but before the grid is reloaded.
    if (behaviour_.removed)
        behaviour_.removed(entry);
    // Removing row 3 of 3 then highlights row 2; removing row 2 of 2 leaves one entry and no
    // highlight.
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
    // No row is highlighted while the owner makes the entry; if it makes none, the earlier
    // highlight returns.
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
    reload();
    highlightRow(j);
}

void EntryListPanel::editRow()
{
    const int i = highlighted_;
    if (i < 1 || i > entries_.size())
        return;
    const QString edited = behaviour_.editEntry(entries_[i - 1]);
    if (!edited.isEmpty())
        entries_[i - 1] = edited;
    // Reloaded even when the text is unchanged: an entry may be an identifier whose cells now read
    // differently.
    reload();
    highlightRow(i);
}

} // namespace rw
