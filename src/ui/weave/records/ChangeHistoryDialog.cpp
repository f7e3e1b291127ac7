/*
 * Lists the changed records, newest first, and lets the user go to, edit or put on the pending
 * list the one chosen. Each row carries a key, a record letter followed by the row in that
 * record's table, and the letter decides which buttons show and what they do. Selections pass
 * through chooseRow, which sets the buttons. The entries stay in listed_ newest first while the
 * model holds the order on view, so whatever reorders the rows notes the key first and finds it
 * again afterwards.
 */
#include "ui/weave/records/ChangeHistoryDialog.h"

#include "core/RunContext.h"
#include "platform/NaturalOrder.h"
#include "store/RefLists.h"
#include "ui/base/Controls.h"
#include "ui/base/DesktopServices.h"
#include "ui/base/RowsModel.h"
#include "ui/base/WholeHeads.h"
#include "ui/weave/base/EditorWindows.h"
#include "ui/weave/base/ListGridWheel.h"
#include "ui/weave/base/PendingActionDialog.h"
#include "weave/EditorContext.h"

#include <QApplication>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>

namespace rw {

namespace {

constexpr int ChangeHistoryHelp = 31800;

} // namespace

// Shows the change rows in four columns. Their positions are relied on elsewhere: 0 is the date, 1
// the time, 2 the record and 3 the name, in sorting as well as in the grid's widths.
class ChangeRowModel : public RowsModel<ChangeRow> {
public:
    ChangeRowModel(const TextLookup& lookup, QObject* parent)
        : RowsModel(lookup,
                    {{"Date", &ChangeRow::date},
                     {"Time", &ChangeRow::time},
                     {"Record", &ChangeRow::record},
                     // A note shows as one line.
                     {"Name / Title",
                      [](const ChangeRow& row) {
                          // Works on a copy, so the row keeps its real text: "Born\r\nin May"
                          // shows as "Born in May", while sorting still compares the unchanged
                          // name.
                          return QString(row.name)
                              .replace(QStringLiteral("\r\n"), QStringLiteral(" "))
                              .replace(u'\t', u' ');
                      }}},
                    parent)
    {
    }
    // Sorts the model's own rows, by record for column 2 and by name for any other. The next
    // setRows replaces them, so the sort must then be run again.
    void sortByText(int column)
    {
        const Collator order;
        sortRows([&](const ChangeRow& a, const ChangeRow& b) {
            return order.compareIgnoringCase(column == 2 ? a.record : a.name,
                                             column == 2 ? b.record : b.name) < 0;
        });
    }
};

// Makes the buttons and lays them out, but connects none of them; that is left to the caller. It
// also adds the frame to the outer layout, above the bottom row, so the caller must not add it
// too.
VisitListButtons AddVisitListButtons(QWidget& dialog, QGroupBox& frame, QBoxLayout& inFrame,
                                     QBoxLayout& layout, const RunContext& run)
{
    const auto button = [&run](const QString& name, const char* caption, QWidget* parent) {
        auto* made = new PictureButton(name, parent);
        made->setText(run.GuiStr(QString::fromLatin1(caption)));
        return made;
    };
    const auto element = [](int index) { return elementName(QStringLiteral("Command2"), index); };
    VisitListButtons b;
    // Two buttons share one caption, for a family and for an individual. chooseRow shows at most
    // one of them, so the user sees a single button.
    b.pendingFamily = button(element(4), "Add to Pending List", &frame);
    b.pendingIndividual = button(element(6), "Add to Pending List", &frame);
    b.edit = button(element(3), "Edit", &frame);
    auto* frameButtons = new QHBoxLayout;
    frameButtons->addStretch();
    frameButtons->addWidget(b.edit);
    frameButtons->addWidget(b.pendingFamily);
    frameButtons->addWidget(b.pendingIndividual);
    frameButtons->addStretch();
    inFrame.addLayout(frameButtons);
    layout.addWidget(&frame);

    b.help = button(QStringLiteral("HelpCommand"), "Help", &dialog);
    b.goTo = button(element(0), "Go To...", &dialog);
    b.cancel = button(element(1), "Cancel", &dialog);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(b.help);
    bottom->addStretch();
    bottom->addWidget(b.goTo);
    bottom->addWidget(b.cancel);
    layout.addLayout(bottom);
    return b;
}

ChangeHistoryDialog::ChangeHistoryDialog(const EditorWindows& windows, QWidget* mainWindow)
    : StackedDialog(QStringLiteral("AllChanges"), windows, mainWindow,
                    windows.editor.run.GuiStr(QStringLiteral("Change History"))),
      windows_(windows), mainWindow_(mainWindow)
{
    const RunContext& run = windows.editor.run;
    auto* layout = new QVBoxLayout(this);
    frame_ = new QGroupBox(this);
    frame_->setObjectName(QStringLiteral("Frame1"));
    auto* inFrame = new QVBoxLayout(frame_);
    model_ = new ChangeRowModel(run.textLookup(), this);
    grid_ = NewListGrid(frame_, model_);
    MarkRecordDataColumns(*grid_, {3}); // the records' names and titles
    grid_->verticalHeader()->setDefaultSectionSize(grid_->fontMetrics().height() + 6);
    grid_->horizontalHeader()->setStretchLastSection(true);
    grid_->setMinimumSize(520, 200);
    grid_->setColumnWidth(0, 110);
    grid_->setColumnWidth(1, 70);
    grid_->setColumnWidth(2, 110);
    KeepCellsWhole(*grid_, {0, 1}); // the dates and the times
    inFrame->addWidget(grid_);
    const VisitListButtons buttons = AddVisitListButtons(*this, *frame_, *inFrame, *layout, run);
    pendingFamily_ = buttons.pendingFamily;
    pendingIndividual_ = buttons.pendingIndividual;
    editButton_ = buttons.edit;
    goToButton_ = buttons.goTo;
    auto* help = buttons.help;
    auto* cancel = buttons.cancel;
    // Go To takes the part of OK, and so acceptDialog is where the going to a record is prepared.
    setOkButton(goToButton_);
    setCancelButton(cancel);

    connect(help, &QPushButton::clicked, this,
            [this] { windows_.desktop.showHelp(ChangeHistoryHelp); });
    connect(grid_, &QTableView::clicked, this,
            [this](const QModelIndex& index) { chooseRow(index.row()); });
    // A double click edits a source, note or repository; on an individual or a family it does
    // nothing.
    connect(grid_, &QTableView::doubleClicked, this, [this](const QModelIndex& index) {
        // Choosing the row first sets the Edit button for that row, and its visibility then
        // answers whether the record can be edited.
        chooseRow(index.row());
        if (editButton_->isVisible())
            editChosen();
    });
    connect(editButton_, &QPushButton::clicked, this, &ChangeHistoryDialog::editChosen);
    connect(grid_->horizontalHeader(), &QHeaderView::sectionClicked, this,
            &ChangeHistoryDialog::sortByHeading);
    paintColours(frame_, &ColourScheme::SourceColor);
    new ListGridWheel(*grid_, windows.editor.settings, [this](int row) { chooseRow(row); });
    connect(pendingFamily_, &QPushButton::clicked, this, &ChangeHistoryDialog::addPending);
    connect(pendingIndividual_, &QPushButton::clicked, this, &ChangeHistoryDialog::addPending);

    loadChanges();
    // Nothing is chosen at opening, which hides each button that depends on a record.
    chooseRow(-1);
    resize(700, 460);
}

// Reads the changes anew and resets the order, forgetting any sort by heading. It leaves the
// choice of a row to the caller, which must follow with chooseRow so that the buttons match the
// new rows.
void ChangeHistoryDialog::loadChanges()
{
    // Qt stacks override cursors, so this one needs exactly one restore below.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    DisplayContext& d = windows_.editor.display;
    listed_ = BuildChangeList(d);
    newestFirst_ = true;
    textSort_ = -1;
    model_->setRows(ChangeRows(d, listed_));
    QApplication::restoreOverrideCursor();
    frame_->setTitle(ChangesCaption(d, listed_.size(), model_->rows().size()));
}

ChangeHistoryDialog::~ChangeHistoryDialog() = default;

// The key of the first selected row, or empty when none is selected. The grid's row number indexes
// the model's rows directly.
QString ChangeHistoryDialog::chosenKey() const
{
    const QModelIndexList rows = grid_->selectionModel()->selectedRows();
    return rows.isEmpty() ? QString() : model_->rows()[size_t(rows.front().row())].key;
}

// A row outside the list clears the selection, so -1 means none, and asking for row 0 of an empty
// list is allowed.
void ChangeHistoryDialog::chooseRow(int row)
{
    if (row >= 0 && row < model_->rowCount())
        grid_->selectRow(row);
    else
        grid_->clearSelection();
    const QString key = chosenKey();
    // The null character stands for no choice and matches no record letter, so the buttons below
    // are hidden.
    const QChar letter = key.isEmpty() ? QChar() : key[0];
    const bool individual = letter == IndiRecord::Letter, family = letter == FamRecord::Letter;
    goToButton_->setVisible(individual || family);
    pendingIndividual_->setVisible(individual);
    pendingFamily_->setVisible(family);
    const std::optional<EditableRecord> editable = EditableOfKey(key);
    editButton_->setVisible(editable && CanEditListedRecord(windows_, *editable));
}

// Individuals and families fall to the default as an empty key does, and that is what keeps the
// Edit button off for them.
std::optional<EditableRecord> ChangeHistoryDialog::EditableOfKey(const QString& key)
{
    switch (key.isEmpty() ? 0 : key[0].unicode()) {
    case SourceRecord::Letter:
        return EditableRecord::Source;
    case NoteRecord::Letter:
        return EditableRecord::Note;
    case RepoRecord::Letter:
        return EditableRecord::Repository;
    case SubmRecord::Letter:
        return EditableRecord::Submitter;
    default:
        return std::nullopt;
    }
}

void ChangeHistoryDialog::editChosen()
{
    const QString key = chosenKey();
    const std::optional<EditableRecord> kind = EditableOfKey(key);
    if (!kind || !CanEditListedRecord(windows_, *kind))
        return;
    // The part after the letter holds the row. It is passed as a view into key, which must
    // therefore stay alive during the call.
    EditListedRecord(windows_, *this, nullptr, *kind, ListEntryRow(QStringView(key).mid(1)));
    // The list is made again, newest first, with its first row chosen.
    loadChanges();
    chooseRow(0);
    continueCascade();
}

// A click on Date flips the direction: the first click after loading shows the oldest first, the
// second the newest. Record and Name sort by text, and Time leaves the order alone.
void ChangeHistoryDialog::sortByHeading(int column)
{
    // Taken before the rows move, because the selection is by position and would afterwards point
    // at another record.
    const QString kept = chosenKey();
    if (column == 0) {
        newestFirst_ = !newestFirst_;
        textSort_ = -1;
        // Only a copy is reversed; listed_ stays newest first, as relabel and the next click
        // expect.
        std::vector<ChangeEntry> order = listed_;
        if (!newestFirst_)
            std::reverse(order.begin(), order.end());
        model_->setRows(ChangeRows(windows_.editor.display, order));
    } else if (column >= 2) {
        newestFirst_ = false; // the next click on Date brings the newest first again
        textSort_ = column;
        model_->sortByText(column);
    }
    chooseKey(kept);
}

// Makes the rows again under a new translation, in the order on view.
void ChangeHistoryDialog::relabel(const Translation&)
{
    const QString kept = chosenKey();
    std::vector<ChangeEntry> order = listed_;
    // newestFirst_ is also false after a sort by text, so it means oldest first only while
    // textSort_ is negative.
    if (!newestFirst_ && textSort_ < 0)
        std::reverse(order.begin(), order.end());
    model_->setRows(ChangeRows(windows_.editor.display, order));
    if (textSort_ >= 0)
        model_->sortByText(textSort_);
    frame_->setTitle(
        ChangesCaption(windows_.editor.display, listed_.size(), model_->rows().size()));
    chooseKey(kept);
}

void ChangeHistoryDialog::chooseKey(const QString& kept)
{
    // The record chosen stays chosen.
    int again = -1;
    // Stops at the first match. A key that is empty or no longer listed leaves -1, and chooseRow
    // then clears the selection.
    for (size_t i = 0; i < model_->rows().size() && again < 0; ++i)
        if (!kept.isEmpty() && model_->rows()[i].key == kept)
            again = int(i);
    chooseRow(again);
}

// Records the target in goTo_ before unloading. With no choice, or a record other than an
// individual or a family, it returns and the dialog stays open.
void ChangeHistoryDialog::acceptDialog()
{
    const QString key = chosenKey();
    if (key.isEmpty())
        return;
    const Row row = ListEntryRow(QStringView(key).mid(1));
    if (key[0] == IndiRecord::Letter)
        goTo_ = RecordToShow{ListKind::Individuals, row};
    else if (key[0] == FamRecord::Letter)
        goTo_ = RecordToShow{ListKind::Families, row};
    else
        return;
    unload();
}

void ChangeHistoryDialog::addPending()
{
    const QString key = chosenKey();
    // A key needs its letter and at least one character of the row.
    if (key.size() < 2)
        return;
    const Row row = ListEntryRow(QStringView(key).mid(1));
    // Serves both pending buttons, the letter telling which kind it is. The call stands before the
    // test of the callback, so the action is offered even when nobody listens for it.
    if (PendingActionDialog::AddForRecord(windows_, mainWindow_, this, key[0] == FamRecord::Letter,
                                          row) &&
        onToDoAdded)
        onToDoAdded();
}

} // namespace rw
