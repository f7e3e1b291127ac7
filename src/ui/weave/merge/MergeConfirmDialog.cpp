/*
 * Shows the pending updates of a merge and closes with an answer for its opener: apply them, go to
 * one record, or the empty answer of a cancel. loadList fills the model from the match data, the
 * family name order and the alternatives chosen so far, and followSelection then derives the
 * buttons and the selection colour from the current row. A click on an alternative's mark changes
 * the row and choices_ together; the match data learns of the choices only when applyUpdates
 * resolves them. Each way out fills answer_ first and calls unload last.
 */
#include "ui/weave/merge/MergeConfirmDialog.h"

#include "core/RunContext.h"
#include "core/Shell.h"
#include "display/ColourScheme.h"
#include "edit/MergeEdits.h"
#include "ui/base/Controls.h"
#include "ui/base/DesktopServices.h"
#include "ui/weave/base/EditorWindows.h"
#include "ui/weave/base/ListGridWheel.h"
#include "ui/weave/base/SmallWindows.h"
#include "ui/weave/merge/MergeLists.h"
#include "weave/EditorContext.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QScrollBar>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>

namespace rw {

namespace {

constexpr int ConfirmHelp = 32900;
constexpr qsizetype LongestTip = 1000;

// Decides the red both for the cells' text and for the selection colour in followSelection, so the
// two agree. Only the alternative's mark counts, not the score.
bool ShownInRed(const PendingUpdate& row)
{
    return row.alternative == AlternativeMark::IndiNew ||
           row.alternative == AlternativeMark::FamNew;
}

// For None the result is an invalid QVariant, which a view takes as no decoration, so the cell
// stays empty.
QVariant AlternativeIcon(AlternativeMark alternative)
{
    switch (alternative) {
    case AlternativeMark::IndiNew:
        return MergeMarkIcon(MergeMark::IndiNew);
    case AlternativeMark::IndiUpdate:
        return MergeMarkIcon(MergeMark::IndiUpdate);
    case AlternativeMark::FamNew:
        return MergeMarkIcon(MergeMark::FamNew);
    case AlternativeMark::None:
        break;
    }
    return {};
}

// The pending updates as the list shows them: the texts with their whole text as the tip (a very
// long one cut short), the confirmation and the alternative as marks, the project side and the
// score in red while the row comes in as new by its alternative.
PendingUpdateRows* NewPendingUpdateModel(const TextLookup& lookup, QObject* parent)
{
    using Dialog = MergeConfirmDialog;
    // The order must match the dialog's column constants, which serve as indexes into this vector
    // and as the model's column numbers. The last two columns have no text function; their marks
    // come from the decoration role set below.
    const std::vector<PendingUpdateRows::Column> columns = {
        {"Tag", [](const PendingUpdate& r) { return KindTag(r.kind); }, Qt::AlignCenter},
        {"Merge Record", [](const PendingUpdate& r) { return r.mergeText; }},
        {"Project Record", [](const PendingUpdate& r) { return r.projectText; }},
        {"%", [](const PendingUpdate& r) { return QString::number(r.score); }},
        {"", {}},
        {"", {}}};
    auto* model = NewMergeListModel<PendingUpdate>(lookup, columns, parent);
    // Stops at the score because the mark columns have no text function to call. Each text
    // function is copied into its lambda, since the vector ends with this function while the model
    // goes on asking for tips.
    for (int column = Dialog::TagColumn; column <= Dialog::ScoreColumn; ++column)
        model->setCellRole(column, Qt::ToolTipRole,
                           [text = columns[size_t(column)].text](const PendingUpdate& r) {
                               // A text of 1200 characters gives a tip of its first 1000 and three
                               // dots; one of exactly 1000 is shown whole.
                               const QString shown = text(r);
                               return QVariant(shown.size() > LongestTip
                                                   ? shown.left(LongestTip) + QStringLiteral("...")
                                                   : shown);
                           });
    model->setCellRole(Dialog::ConfirmColumn, Qt::DecorationRole, [](const PendingUpdate& r) {
        return QVariant(
            MergeMarkIcon(r.confirmed ? MergeMark::Confirmed : MergeMark::NotConfirmed));
    });
    model->setCellRole(Dialog::NewColumn, Qt::DecorationRole,
                       [](const PendingUpdate& r) { return AlternativeIcon(r.alternative); });
    for (int column : {Dialog::ProjectColumn, Dialog::ScoreColumn})
        model->setCellRole(column, Qt::ForegroundRole, [](const PendingUpdate& r) {
            // The invalid QVariant leaves the cell in the view's ordinary text colour.
            return ShownInRed(r) ? QVariant(QColor(Qt::red)) : QVariant();
        });
    return model;
}

} // namespace

// Builds the widgets, connects them and only then loads the list: loadList sets the frame's title,
// column shares, button states and red border, so all of these must exist before it runs.
MergeConfirmDialog::MergeConfirmDialog(const EditorWindows& windows, QWidget* mainWindow,
                                       MergeData& data, const MergeConfirmHooks& hooks)
    : StackedDialog(QStringLiteral("MergeConfirm"), windows, mainWindow,
                    windows.editor.run.GuiStr(QStringLiteral("Pending Updates"))),
      windows_(windows), data_(data), hooks_(hooks)
{
    auto* layout = new QVBoxLayout(this);
    frame_ = new QGroupBox(this);
    frame_->setObjectName(QStringLiteral("Frame1"));
    auto* inFrame = new QVBoxLayout(frame_);
    model_ = NewPendingUpdateModel(windows.editor.run.textLookup(), this);
    grid_ = new QTableView(frame_);
    grid_->setObjectName(QStringLiteral("Grid"));
    SetUpMergeList(*grid_, *model_);
    grid_->setMinimumSize(600, 240);
    // One share for each of the six columns, in the model's order. loadList replaces them at once,
    // depending on whether the alternative column is shown.
    columns_ = new MergeColumnFitter(*grid_, {0.07, 0.41, 0.41, 0.0, 0.03, 0.03}, ScoreColumn,
                                     {QStringLiteral("SUBM"), {}, {}, QStringLiteral("100")});
    inFrame->addWidget(grid_);

    auto* frameButtons = new QHBoxLayout;
    husbandFirst_ = new PictureButton(elementName(QStringLiteral("FamOrder"), 0), frame_);
    husbandFirst_->setText(gui("Husband+Wife"));
    husbandFirst_->setToolTip(gui("Show as Husband+Wife"));
    wifeFirst_ = new PictureButton(elementName(QStringLiteral("FamOrder"), 1), frame_);
    wifeFirst_->setText(gui("Wife+Husband"));
    wifeFirst_->setToolTip(gui("Show as Wife+Husband"));
    compare_ = new PictureButton(elementName(QStringLiteral("Command1"), 1), frame_);
    compare_->setText(gui("Compare..."));
    compare_->setToolTip(gui("View GEDCOM data..."));
    frameButtons->addWidget(husbandFirst_);
    frameButtons->addWidget(wifeFirst_);
    frameButtons->addStretch();
    frameButtons->addWidget(compare_);
    frameButtons->addStretch();
    inFrame->addLayout(frameButtons);
    layout->addWidget(frame_);

    auto* bottom = new QHBoxLayout;
    addHelpButton(*bottom, ConfirmHelp);
    bottom->addStretch();
    shape_ = new QFrame(this);
    shape_->setObjectName(QStringLiteral("Shape1"));
    auto* framed = new QHBoxLayout(shape_);
    framed->setContentsMargins(2, 2, 2, 2);
    apply_ = new PictureButton(elementName(QStringLiteral("Command2"), 3), shape_);
    apply_->setText(gui("Apply Updates"));
    apply_->setToolTip(gui("Apply Updates"));
    framed->addWidget(apply_);
    goTo_ = new PictureButton(elementName(QStringLiteral("Command2"), 0), this);
    goTo_->setText(gui("Go To..."));
    goTo_->setToolTip(gui("Go To..."));
    cancel_ = new PictureButton(elementName(QStringLiteral("Command2"), 1), this);
    cancel_->setText(gui("Cancel"));
    cancel_->setToolTip(gui("Cancel"));
    bottom->addWidget(shape_);
    bottom->addWidget(goTo_);
    bottom->addWidget(cancel_);
    layout->addLayout(bottom);
    // Go To, not Apply Updates, is the window's OK button, and acceptDialog accordingly answers
    // with GoTo. Applying is reached through its own button or through closeEvent.
    setOkButton(goTo_);
    setCancelButton(cancel_);
    paintColours(frame_, &ColourScheme::NeutralColor);
    setPreferredSize(QSize(780, 454)); // 11715 by 6810 twips

    connect(grid_, &QTableView::clicked, this,
            [this](const QModelIndex& index) { cellClicked(index.row(), index.column()); });
    // A double click does not pass through the button, so its enabled state is checked here. The
    // first click of the pair has already made the row current through cellClicked.
    connect(grid_, &QTableView::doubleClicked, this, [this] {
        if (compare_->isEnabled())
            compareCurrent();
    });
    // Must come after the grid has its model: setModel gives a view a new selection model, and a
    // connection to an earlier one would no longer report the selection.
    connect(grid_->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &MergeConfirmDialog::followSelection);
    connect(grid_->horizontalHeader(), &QHeaderView::sectionClicked, this,
            &MergeConfirmDialog::sortBy);
    // Both buttons share one slot that turns the order round; since only one of them is visible at
    // a time, the slot need not know which was pressed.
    connect(husbandFirst_, &QPushButton::clicked, this, &MergeConfirmDialog::switchFamilyOrder);
    connect(wifeFirst_, &QPushButton::clicked, this, &MergeConfirmDialog::switchFamilyOrder);
    connect(compare_, &QPushButton::clicked, this, &MergeConfirmDialog::compareCurrent);
    connect(apply_, &QPushButton::clicked, this, &MergeConfirmDialog::applyUpdates);
    connect(goTo_, &QPushButton::clicked, this, &MergeConfirmDialog::acceptDialog);
    connect(cancel_, &QPushButton::clicked, this, &MergeConfirmDialog::cancelDialog);
    new ListGridWheel(*grid_, windows.editor.settings, [this](int row) { highlightRow(row); });

    husbandFirst_->hide();
    wifeFirst_->hide();
    loadList();
    // Families name the husband first until the user switches: the button offers the other.
    const bool families =
        std::any_of(model_->rows().begin(), model_->rows().end(),
                    [](const PendingUpdate& r) { return r.kind == MergeKind::Fam; });
    wifeFirst_->setVisible(families);
}

MergeConfirmDialog::~MergeConfirmDialog() = default;

// The rows in the order now shown, switched alternatives included. The reference leads into the
// model, so a sort or a reload changes what it shows.
const std::vector<PendingUpdate>& MergeConfirmDialog::rows() const
{
    return model_->rows();
}

// Rebuilds the list from data_, order_ and choices_, and drops the user's sorting, selection and
// scroll position. A caller that wants to keep a position must save it before and restore it
// after, as switchFamilyOrder does.
void MergeConfirmDialog::loadList()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    model_->setRows(LoadPendingUpdates(windows_.editor.display, data_, order_, choices_));
    // Must describe the order just loaded, as sortBy compares against it: the first click on the
    // score heading then finds its own column descending and turns it to lowest first.
    sortedBy_ = ScoreColumn; // the list comes highest score first
    descending_ = true;
    QApplication::restoreOverrideCursor();
    const std::vector<PendingUpdate>& rows = model_->rows();
    frame_->setTitle(PendingUpdatesCaption(windows_.editor.run, qsizetype(rows.size())));
    const bool alternatives = std::any_of(
        rows.begin(), rows.end(), [](const PendingUpdate& r) { return r.hasAlternative(); });
    // Hiding the column also means that cellClicked gets no clicks on it, so nothing can be
    // switched in a list without alternatives.
    grid_->setColumnHidden(NewColumn, !alternatives);
    // The names share what the marks leave when there is no alternative column.
    const double name = alternatives ? 0.41 : 0.422;
    columns_->setShares({0.07, name, name, 0.0, 0.03, alternatives ? 0.03 : 0.0});
    // For an empty list, -1 leaves no current row, and followSelection disables Compare, Go To and
    // Apply Updates.
    highlightRow(rows.empty() ? -1 : 0);
    showAlternativeFrame();
}

// A text column sorts by its text, the score column by the score; the same heading again turns
// the order round. The current row stays current.
void MergeConfirmDialog::sortBy(int column)
{
    // The two mark columns stand after the score and have nothing to sort by.
    if (column > ScoreColumn)
        return;
    // The current row is remembered by its kind and incoming row, because its position changes
    // with the sort. Both are copied beforehand: the pointer leads into the rows being reordered
    // and may afterwards show another record.
    const int kept = currentRow();
    const PendingUpdate* current = kept >= 0 ? &model_->row(kept) : nullptr;
    const MergeKind kind = current ? current->kind : MergeKind::Indi;
    const Row incoming = current ? current->incoming : 0;
    // A newly chosen score column starts with the highest, a text column with the first in the
    // alphabet. Clicking Tag, Tag, then % gives ascending, descending, descending.
    const bool descending = column == sortedBy_ ? !descending_ : column == ScoreColumn;
    auto key = [column](const PendingUpdate& r) -> QString {
        return column == TagColumn     ? KindTag(r.kind)
               : column == MergeColumn ? r.mergeText
                                       : r.projectText;
    };
    // Equal rows must compare false in both directions, as sorting demands; hence a reversed
    // comparison for descending and not a negated one.
    model_->sortRows([&](const PendingUpdate& a, const PendingUpdate& b) {
        if (column == ScoreColumn)
            return descending ? a.score > b.score : a.score < b.score;
        const int c = key(a).localeAwareCompare(key(b));
        return descending ? c > 0 : c < 0;
    });
    sortedBy_ = column;
    descending_ = descending;
    const std::vector<PendingUpdate>& rows = model_->rows();
    // With no current row before the sort, incoming is 0 and nothing is searched for.
    for (size_t k = 0; k < rows.size() && incoming > 0; ++k)
        if (rows[k].kind == kind && rows[k].incoming == incoming)
            highlightRow(int(k));
}

int MergeConfirmDialog::currentRow() const
{
    return SelectedRow(*grid_);
}

// Calls followSelection itself because selecting the row that is already selected sends no signal,
// although after a sort or reload that row may hold another record.
void MergeConfirmDialog::highlightRow(int row)
{
    SelectRow(*grid_, row);
    followSelection();
}

// Brings the buttons and the selection colour in line with the current row. It has to run whenever
// the selection moves or the selected row's alternative changes.
void MergeConfirmDialog::followSelection()
{
    const int row = currentRow();
    const bool current = row >= 0;
    compare_->setEnabled(current && hooks_.compare);
    goTo_->setEnabled(current);
    // Apply Updates acts on the whole list but needs a current row, so an empty list cannot be
    // applied, neither by the button nor by closing the window.
    apply_->setEnabled(current);
    // The selection shows the light red of the row's alternative while it comes in as new.
    QPalette colours = grid_->palette();
    const bool red = current && ShownInRed(model_->row(row));
    const ColourScheme scheme = SetRTWVColors(windows_.editor.settings.InterfaceContrast);
    colours.setColor(QPalette::Highlight,
                     red ? ColourToQColor(scheme.GridRedColor) : MergeListSelection);
    grid_->setPalette(colours);
}

// Puts a red border round Apply Updates while the list counts at least one alternative. Otherwise
// the border is transparent but just as wide, so the button does not shift. The style rule finds
// the frame by its object name Shape1, so the two must change together.
void MergeConfirmDialog::showAlternativeFrame()
{
    framed_ = CountAlternatives(model_->rows()) > 0;
    shape_->setStyleSheet(framed_ ? QStringLiteral("QFrame#Shape1 { border: 2px solid red; }")
                                  : QStringLiteral("QFrame#Shape1 { border: 2px solid "
                                                   "transparent; }"));
}

// A click in any column makes the row current; only one in the alternative's column goes on to
// switch it.
void MergeConfirmDialog::cellClicked(int row, int column)
{
    if (row < 0 || row >= model_->rowCount())
        return;
    highlightRow(row);
    if (column != NewColumn)
        return;
    bool switched = false;
    model_->changeRow(row, [&](PendingUpdate& r) { switched = SwitchAlternative(r, choices_); });
    if (switched) {
        showAlternativeFrame();
        // The selection has not moved, so no signal comes; the highlight must be refreshed by hand
        // to follow the row's new mark.
        followSelection();
    }
}

void MergeConfirmDialog::switchFamilyOrder()
{
    const int kept = currentRow();
    // Read before the reload, which selects the first row, and set back as the last step, so that
    // selecting the kept row does not decide what is in view.
    const int scroll = grid_->verticalScrollBar()->value();
    order_ = order_ == FamilyNameOrder::HusbandFirst ? FamilyNameOrder::WifeFirst
                                                     : FamilyNameOrder::HusbandFirst;
    husbandFirst_->setVisible(order_ == FamilyNameOrder::WifeFirst);
    wifeFirst_->setVisible(order_ == FamilyNameOrder::HusbandFirst);
    loadList(); // the choices stay: the reload shows every switched individual as switched
    highlightRow(kept);
    grid_->verticalScrollBar()->setValue(scroll);
}

void MergeConfirmDialog::compareCurrent()
{
    const int row = currentRow();
    if (row < 0 || !hooks_.compare)
        return;
    const PendingUpdate& shown = model_->row(row);
    // The pair holds its own values, so the comparison does not depend on this row staying where
    // it is in the model.
    const MergePair pair{shown.kind, shown.incoming, shown.project, shown.score};
    compare_->restoreFaceColor();
    hooks_.compare(*this, pair, CompareFrom::ConfirmList);
    // A chain closed from the comparison: its OK goes to this row, its Cancel cancels.
    continueCascade();
}

// Closes the window even when the apply fails: the answer is Update either way, and the opener has
// to look at applied.ok for the outcome.
void MergeConfirmDialog::applyUpdates()
{
    if (!apply_->isEnabled())
        return;
    FormStack& stack = windows_.editor.formStack;
    stack.CascadeOK = false;
    stack.CascadeCancel = false;
    // Has to come before either way of applying: until here the switched alternatives are known
    // only to choices_ and the shown rows, while ApplyMerge is given data_.
    ResolveAlternatives(data_, choices_);
    answer_ = {};
    answer_.answer = MergeConfirmAnswer::Kind::Update;
    // The result of the opener's apply is passed on without a message from this window; only a
    // failure of the window's own apply is reported here.
    if (hooks_.apply) {
        answer_.applied = hooks_.apply(this);
    } else {
        answer_.applied = applyOffThisThread();
        if (!answer_.applied.ok)
            windows_.desktop.message(this, answer_.applied.message, windowTitle(), 0,
                                     int(MessageIcon::Exclamation));
    }
    unload();
}

// Without an apply of its opener's the window applies as the Merge menu does: with the options
// of the preferences, on a worker thread, the progress window up once it takes a while.
ApplyResult MergeConfirmDialog::applyOffThisThread()
{
    EditorContext& editor = windows_.editor;
    // The preferences are read on this thread before the job starts, so the worker gets a finished
    // set of options and does not touch the settings.
    const ApplyOptions options = MergeApplyOptions(editor.settings);
    ProgressWindow progress(windows_.forms, editor.run.textLookup(), this);
    progress.setWindowTitle(gui("Merging") + QStringLiteral("..."));
    progress.setStep(gui("Applying merge updates") + QStringLiteral("..."));
    // An apply is all or nothing and runs to its end.
    progress.stopButton()->setEnabled(false);
    ModalProgress view(progress);
    JobRunner jobs;
    ApplyResult result;
    // The job writes to locals by reference, so run must not return before the job has ended;
    // result is read straight afterwards.
    const JobEnd end = jobs.run(
        {[&] { result = ApplyMerge(editor.store, editor.project, data_, options); }, &view});
    // An exception on the worker is thrown again on this thread. It differs from a result with ok
    // false, which applyUpdates shows as a message: the exception passes applyUpdates before its
    // unload.
    if (end == JobEnd::Failed)
        std::rethrow_exception(jobs.failure());
    return result;
}

// Answers with the current row's kind and incoming row, for the opener to go to. Without a current
// row the window stays open. Switched alternatives are not resolved into the match data on this
// way out.
void MergeConfirmDialog::acceptDialog()
{
    const int row = currentRow();
    if (row < 0)
        return;
    answer_ = {};
    answer_.answer = MergeConfirmAnswer::Kind::GoTo;
    answer_.goToKind = model_->row(row).kind;
    answer_.goToRow = model_->row(row).incoming;
    unload();
}

// The default answer stands for a cancel. Resetting it also clears anything an earlier attempt
// left in answer_, and choices_ is left unresolved.
void MergeConfirmDialog::cancelDialog()
{
    answer_ = {};
    unload();
}

void MergeConfirmDialog::closeEvent(QCloseEvent* event)
{
    // Once the window is unloaded the close is simply let through; asking for an answer again
    // would overwrite the one already given.
    if (!isLoaded()) {
        event->accept();
        return;
    }
    // Closed from the title bar: Apply Updates when the preference says so and it is enabled.
    event->ignore();
    // With an empty list Apply Updates is disabled, so the title bar cancels whatever the
    // preference says.
    if (windows_.editor.settings.CloseButtonIsOK == 1 && apply_->isEnabled())
        applyUpdates();
    else
        cancelDialog();
}

} // namespace rw
