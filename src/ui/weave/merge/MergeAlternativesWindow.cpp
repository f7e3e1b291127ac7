// The alternatives window: the candidates of one incoming record, compared and chosen.
#include "ui/weave/merge/MergeCompareWindow.h"

#include "core/RunContext.h"
#include "core/Shell.h"
#include "display/ColourScheme.h"
#include "merge/SlotRecords.h"
#include "ui/base/Controls.h"
#include "ui/base/DesktopServices.h"
#include "ui/base/RowsModel.h"
#include "ui/weave/base/EditorWindows.h"
#include "ui/weave/base/ListGridWheel.h"
#include "ui/weave/merge/MergeLists.h"
#include "weave/EditorContext.h"

#include <QBoxLayout>
#include <QCloseEvent>
#include <QEvent>
#include <QGroupBox>
#include <QHeaderView>
#include <QLocale>
#include <QPainter>
#include <QScrollBar>
#include <QTableView>

namespace rw {

namespace {

// The text columns of a kind: heading and share of the grid's width.
struct Column {
    const char* heading; // null: the identifier heading
    double share;
};

// The shares leave room for the score and the picture. For individuals 0.32 + 0.07 + 0.48 is 0.87,
// the picture takes 0.03 and the score the remaining 0.10; for the other kinds the texts take
// 0.915 and the score 0.055. The order here is also the order of the texts in a row's cells.
std::vector<Column> ColumnsOf(MergeKind kind)
{
    switch (kind) {
    case MergeKind::Indi:
        return {{"Project Individual", 0.32}, {"Birth", 0.07}, {"Parents", 0.48}};
    case MergeKind::Fam:
        return {{"Project Family", 0.83}, {"Marriage", 0.085}};
    case MergeKind::Note:
        return {{nullptr, 0.1}, {"Project Note", 0.815}};
    case MergeKind::Source:
        return {{nullptr, 0.1}, {"Project Source", 0.815}};
    case MergeKind::Repo:
        return {{nullptr, 0.1}, {"Project Repository", 0.815}};
    case MergeKind::Subm:
        return {{"Project Submitter Name", 0.915}};
    }
    return {};
}

constexpr double PictureShare = 0.03;

// The two pictures of a candidate: a green chain link for a record that is some incoming
// record's match, an orange sunburst for one that is nobody's.
QIcon CandidatePicture(bool held)
{
    QPixmap pixmap(13, 13);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    if (held) {
        p.setPen(QPen(QColor(0, 150, 0), 2));
        p.drawRoundedRect(QRectF(1, 4, 6, 5), 2.5, 2.5);
        p.drawRoundedRect(QRectF(6, 4, 6, 5), 2.5, 2.5);
    } else {
        p.setPen(QPen(QColor(240, 140, 0), 1.5));
        for (int i = 0; i < 8; ++i) {
            // Each ray is drawn from the centre of the 13 pixel picture, turned by a further 45
            // degrees, from radius 3.5 to 6. Save and restore keep the turns from adding up.
            p.save();
            p.translate(6.5, 6.5);
            p.rotate(45.0 * i);
            p.drawLine(QPointF(0, 3.5), QPointF(0, 6));
            p.restore();
        }
        p.setBrush(QColor(240, 140, 0));
        p.drawEllipse(QPointF(6.5, 6.5), 2.5, 2.5);
    }
    return QIcon(pixmap);
}

// The columns' shares of the grid's width, the score column (which takes the rest) at none.
std::vector<double> SharesOf(MergeKind kind)
{
    // The order must match the columns NewAlternativesModel builds: the texts, then the score,
    // then the picture.
    std::vector<double> shares;
    for (const Column& c : ColumnsOf(kind))
        shares.push_back(c.share);
    shares.push_back(0.0);
    shares.push_back(PictureShare);
    return shares;
}

// The candidates: the kind's text columns (a note's line breaks and tabs kept inside its one
// cell, its whole text as the tip), the score and the picture of whether the candidate is some
// incoming record's match.
AlternativeRows* NewAlternativesModel(MergeKind kind, const TextLookup& lookup, QObject* parent)
{
    std::vector<AlternativeRows::Column> columns;
    const std::vector<Column> texts = ColumnsOf(kind);
    // The number c is captured by value and serves both as column number and as index into the
    // row's cells.
    for (int c = 0; c < int(texts.size()); ++c)
        columns.push_back({texts[size_t(c)].heading ? texts[size_t(c)].heading : "ID",
                           [c](const AlternativeRow& r) {
                               // A line break becomes one space whether or not a carriage return
                               // goes with it: "a", return, newline, "b" is shown as "a b".
                               return r.cells.value(c).replace(u'\n', u' ').remove(u'\r');
                           }});
    // The score as the view shows a number, in the digits of the locale.
    columns.push_back(
        {"%", [](const AlternativeRow& r) { return QLocale().toString(r.shownScore); }});
    // This column has neither heading nor text; its content is the decoration set below.
    columns.push_back({"", {}});
    auto* model = new AlternativeRows(lookup, std::move(columns), parent);
    // The tip takes the cell's text unchanged, with the line breaks the cell itself leaves out.
    for (int c = 0; c < int(texts.size()); ++c)
        model->setCellRole(c, Qt::ToolTipRole,
                           [c](const AlternativeRow& r) { return QVariant(r.cells.value(c)); });
    const int score = int(texts.size());
    model->setCellRole(score, Qt::ToolTipRole,
                       [](const AlternativeRow& r) { return QVariant(r.shownScore); });
    // Both pictures are drawn once and kept in the function, not painted anew for each cell.
    model->setCellRole(score + 1, Qt::DecorationRole,
                       [held = CandidatePicture(true), nobodys = CandidatePicture(false)](
                           const AlternativeRow& r) { return QVariant(r.held ? held : nobodys); });
    return model;
}

} // namespace

// Builds the window from the model outwards and loads the list last. The store, the merge data and
// the windows are held by reference and must outlive it.
MergeAlternates::MergeAlternates(const EditorWindows& windows, QWidget* mainWindow, MergeData& data,
                                 MergeKind kind, Row incoming, AlternativeImpactCheck impactCheck,
                                 QWidget* parent)
    : StackedDialog(QStringLiteral("MergeAlternates"), windows, mainWindow,
                    windows.editor.run.GuiStr(QStringLiteral("Alternatives")), parent),
      windows_(windows), data_(data), kind_(kind), incoming_(incoming),
      impactCheck_(std::move(impactCheck))
{
    // Slot 1 holds the incoming records. The title is set before relabel runs, because relabel
    // puts it into the frame's caption.
    title_ = MergeRecordTitle(windows.editor.store, 1, kind, incoming);
    frame_ = new QGroupBox(this);
    frame_->setObjectName(QStringLiteral("Frame1"));
    relabel([this](const QString& english) { return windows_.editor.run.GuiStr(english); });
    model_ = NewAlternativesModel(kind, windows.editor.run.textLookup(), this);
    view_ = new QTableView(frame_);
    view_->setObjectName(QStringLiteral("Grid"));
    view_->setModel(model_);
    view_->setSelectionBehavior(QAbstractItemView::SelectRows);
    view_->setSelectionMode(QAbstractItemView::SingleSelection);
    view_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view_->setWordWrap(false);
    view_->verticalHeader()->hide();
    view_->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    view_->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    view_->setMinimumSize(320, 160);
    new ListGridWheel(*view_, windows.editor.settings, [this](int row) { view_->selectRow(row); });
    // Connected after setModel, which gives the view a new selection model; a connection made
    // earlier would stay with the old one.
    connect(view_->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this] { setButtons(); });
    // A double click follows the same condition as the button, so it does nothing while no
    // candidate is selected.
    connect(view_, &QTableView::doubleClicked, this, [this] {
        if (view1_->isEnabled())
            compare();
    });
    view_->horizontalHeader()->setSortIndicatorShown(true);
    view_->horizontalHeader()->setSortIndicator(scoreColumn(), Qt::DescendingOrder);
    // One sample text a column, empty but for the score, which is given three digits.
    QStringList widest(model_->columnCount());
    widest[scoreColumn()] = QStringLiteral("100");
    new MergeColumnFitter(*view_, SharesOf(kind), scoreColumn(), widest);
    connect(view_->horizontalHeader(), &QHeaderView::sectionClicked, this,
            [this](int column) { sortBy(column); });

    auto* side = new QVBoxLayout;
    auto makeButton = [this](const QString& name, const char* tip, QWidget* parent) {
        auto* b = new PictureButton(name, parent);
        b->setText(gui(tip));
        b->setToolTip(gui(tip));
        return b;
    };
    view1_ = makeButton(elementName(QStringLiteral("Command1"), 1), "View GEDCOM data...", frame_);
    connect(view1_, &QPushButton::clicked, this, [this] { compare(); });
    side->addWidget(view1_);
    famOrder_[0] =
        makeButton(elementName(QStringLiteral("FamOrder"), 0), "Show as Husband+Wife", frame_);
    famOrder_[1] =
        makeButton(elementName(QStringLiteral("FamOrder"), 1), "Show as Wife+Husband", frame_);
    // The two buttons share one action, the swap; at most one of them is visible, and only for
    // families.
    for (PictureButton* b : famOrder_) {
        connect(b, &QPushButton::clicked, this, [this] { swapOrder(); });
        side->addWidget(b);
        b->hide();
    }
    side->addStretch();
    auto* inFrame = new QHBoxLayout(frame_);
    inFrame->addWidget(view_, 1);
    inFrame->addLayout(side);

    auto* bottom = new QHBoxLayout;
    addHelpButton(*bottom, 32800);
    bottom->addStretch();
    ok_ = makeButton(elementName(QStringLiteral("Command2"), 3), "OK", this);
    auto* cancel = makeButton(elementName(QStringLiteral("Command2"), 1), "Cancel", this);
    bottom->addWidget(ok_);
    bottom->addWidget(cancel);
    setOkButton(ok_);
    setCancelButton(cancel);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(frame_, 1);
    layout->addLayout(bottom);
    // Pairs each kind with the member of the colour scheme that paints its frame. Submitters share
    // the individuals' colour.
    static constexpr std::pair<MergeKind, ColourValue ColourScheme::*> Panels[] = {
        {MergeKind::Indi, &ColourScheme::IndiColor},
        {MergeKind::Fam, &ColourScheme::FamColor},
        {MergeKind::Note, &ColourScheme::NoteColor},
        {MergeKind::Source, &ColourScheme::SourceColor},
        {MergeKind::Repo, &ColourScheme::RepoColor},
        {MergeKind::Subm, &ColourScheme::IndiColor}};
    for (const auto& [k, colour] : Panels)
        if (k == kind)
            paintColours(frame_, colour);
    setPreferredSize({820, 420});
    if (kind == MergeKind::Fam)
        famOrder_[1]->show(); // the list starts husband first
    // With 0 to keep, the present match is selected. This has to come last, since it fills the
    // model and then sets the View and OK buttons.
    load(0);
}

MergeAlternates::~MergeAlternates() = default;

// The score is the last column but one, before the picture. Individuals have 3 + 2 columns, so it
// is column 3; submitters have 1 + 2, so it is column 1.
int MergeAlternates::scoreColumn() const
{
    return model_->columnCount() - 2;
}

// Gives the rows in the order now shown. The current entry is the position of the incoming
// record's match, not the selected row, and is -1 without a match; it is searched anew because
// sorting moves the rows.
AlternativeList MergeAlternates::list() const
{
    AlternativeList shown{model_->rows(), -1};
    for (size_t r = 0; r < shown.rows.size(); ++r)
        if (match_ > 0 && shown.rows[r].project == match_) {
            shown.current = int(r);
            break;
        }
    return shown;
}

// Reads the candidates again and applies the chosen sorting to them. keep is the project record to
// select afterwards; 0 selects the match.
void MergeAlternates::load(Row keep)
{
    AlternativeList list =
        LoadAlternatives(windows_.editor.store, data_, kind_, incoming_, wifeFirst_);
    // Taken before the rows are moved into the model on the next line, which leaves the list
    // without them.
    match_ = list.current >= 0 ? list.rows[size_t(list.current)].project : 0;
    model_->setRows(std::move(list.rows));
    sortRows();
    selectProject(keep > 0 ? keep : match_);
}

// Selects by record and not by row number, since a reload or a sort may have put the candidate on
// another row. Record 0 selects nothing.
void MergeAlternates::selectProject(Row project)
{
    const std::vector<AlternativeRow>& rows = model_->rows();
    for (size_t r = 0; r < rows.size(); ++r)
        if (project > 0 && rows[r].project == project) {
            view_->selectRow(int(r));
            break;
        }
    // Called whether or not a row was selected, because the buttons must also be right when
    // refilling the grid has dropped the selection.
    setButtons();
}

// The project record of the selected row, or 0 when none is selected, which selectProject in turn
// takes as nothing to select.
Row MergeAlternates::selectedProject() const
{
    const int row = currentRow();
    return row >= 0 ? model_->row(row).project : 0;
}

void MergeAlternates::relabel(const Translation& now)
{
    // Only the words before the title are translated; the title comes from the record.
    frame_->setTitle(now(QStringLiteral("Possible matches for ")) + title_ + QStringLiteral("..."));
}

// A click on a heading sorts by that column, the score as a number; a second click turns the
// order round. The selected candidate stays selected.
void MergeAlternates::sortBy(int column)
{
    // The picture column has no order to sort by.
    if (column == scoreColumn() + 1)
        return;
    // A newly chosen text column starts ascending and the score starts with the highest; the same
    // column again reverses. Two clicks on "Birth" give ascending, then descending.
    descending_ = sortColumn_ == column ? !descending_ : column == scoreColumn();
    sortColumn_ = column;
    // Read before the rows move, as the view remembers a row and not a candidate.
    const Row keep = selectedProject();
    sortRows();
    view_->horizontalHeader()->setSortIndicator(column, descending_ ? Qt::DescendingOrder
                                                                    : Qt::AscendingOrder);
    selectProject(keep);
}

void MergeAlternates::sortRows()
{
    if (sortColumn_ < 0)
        return; // the list's own order: by the score shown
    const int column = sortColumn_;
    const bool score = column == scoreColumn();
    // The comparison yields 1, 0 or -1: scores 90 and 75 give 1, so 90 comes first when
    // descending. Equal rows answer false in both directions, as a sort's ordering requires.
    model_->sortRows([&](const AlternativeRow& a, const AlternativeRow& b) {
        const int order = score ? (a.shownScore > b.shownScore) - (a.shownScore < b.shownScore)
                                : a.cells.value(column).localeAwareCompare(b.cells.value(column));
        return descending_ ? order > 0 : order < 0;
    });
}

int MergeAlternates::currentRow() const
{
    const QModelIndexList rows = view_->selectionModel()->selectedRows();
    return rows.isEmpty() ? -1 : rows.first().row();
}

void MergeAlternates::setButtons()
{
    const bool row = currentRow() >= 0;
    view1_->setEnabled(row);
    ok_->setEnabled(row);
}

void MergeAlternates::swapOrder()
{
    // The candidate and the scroll position are read before load replaces the rows. The scroll
    // value is put back last, because selecting a row may scroll the view.
    const Row keep = selectedProject();
    const int scroll = view_->verticalScrollBar()->value();
    wifeFirst_ = !wifeFirst_;
    // The visible button names the order it switches to, not the one in force.
    famOrder_[0]->setVisible(wifeFirst_);
    famOrder_[1]->setVisible(!wifeFirst_);
    load(keep);
    view_->verticalScrollBar()->setValue(scroll);
}

void MergeAlternates::compare()
{
    const int row = currentRow();
    if (row < 0)
        return;
    const AlternativeRow& candidate = model_->row(row);
    ComparisonRequest request = MergePairRequest(
        windows_.editor.store, {kind_, incoming_, candidate.project, qint16(candidate.shownScore)});
    // The comparison was opened for one candidate, so it offers no steps to other pairs.
    request.noNavigation = true;
    const ComparisonAnswer a = OpenComparison(windows_, mainWindow(), this, data_, request);
    // Added to what earlier comparisons reported, so that a later one without changes does not
    // erase it.
    answer_.flagsChanged |= a.flagsChanged;
    answer_.recordsChanged |= a.recordsChanged;
    // A chain closed with OK stops here; one closed with Cancel closes this window too.
    if (windows_.editor.formStack.CascadeCancel)
        cancelDialog();
}

// True when the choice may go ahead. Individuals and families are judged by their effects on other
// matches, the remaining kinds by a question text; either way, nothing to ask counts as agreement.
bool MergeAlternates::agreed(const AlternativeRow& candidate)
{
    RecordStore& store = windows_.editor.store;
    if (kind_ == MergeKind::Indi || kind_ == MergeKind::Fam) {
        const ImpactTable effects =
            ImpactOfAlternative(store, data_, kind_, incoming_, candidate.project);
        if (!ImpactNeedsQuestion(effects, ImpactMode::Alternative))
            return true;
        // A check given by the opener takes the place of the impact window, and its answer is
        // final.
        if (impactCheck_)
            return impactCheck_(*this, effects, qint16(candidate.shownScore));
        return OpenMergeImpact(windows_, *this, data_, effects, ImpactMode::Alternative,
                               qint16(candidate.shownScore), CompareMergePair(windows_, data_));
    }
    const QString question = AlternativeQuestion(
        store, data_, kind_, incoming_, candidate.project,
        [this](const QString& english) { return windows_.editor.run.GuiStr(english); });
    if (question.isEmpty())
        return true;
    return windows_.desktop.message(this, question, gui("Are you sure?"),
                                    int(MessageButtons::YesNo),
                                    int(MessageIcon::Question)) == MessageBoxAnswer::Yes;
}

void MergeAlternates::acceptDialog()
{
    const int row = currentRow();
    if (row < 0)
        return;
    // A copy, so the candidate does not depend on the model's rows while questions are open. The
    // questions are given the shown score; the match is stored with the candidate's own score.
    const AlternativeRow candidate = model_->row(row);
    if (!agreed(candidate))
        return; // the window stays open for another choice
    // The tables change only here, after agreement, and the result names the record displaced by
    // the new match.
    answer_.displaced = ReplaceMatch(windows_.editor.store, data_, kind_, incoming_,
                                     candidate.project, qint16(candidate.score));
    answer_.chosen = incoming_;
    answer_.flagsChanged = answer_.recordsChanged = true;
    unload();
}

void MergeAlternates::cancelDialog()
{
    // Only the choice is withdrawn. The two change flags stay, because a comparison opened from
    // this window may already have changed data.
    answer_.chosen = answer_.displaced = 0;
    unload();
}

void MergeAlternates::closeEvent(QCloseEvent* event)
{
    // Once the window is unloaded, the close event is left to the base class; before that, the
    // code below decides how it ends.
    if (!isLoaded()) {
        StackedDialog::closeEvent(event);
        return;
    }
    // The close box as OK (by the preference) closes whatever its question was answered.
    event->ignore();
    // If the choice is refused, acceptDialog returns with the window still loaded, and the cancel
    // below then closes it.
    if (windows_.editor.settings.CloseButtonIsOK == 1 && ok_->isEnabled())
        acceptDialog();
    if (isLoaded())
        cancelDialog();
}

// Returns after the window has closed, with the answer copied out before the window is destroyed.
// Under a parent it runs as the parent's child, otherwise as a modal window.
AlternativesAnswer OpenAlternatives(const EditorWindows& windows, QWidget* mainWindow,
                                    StackedDialog* parent, MergeData& data, MergeKind kind,
                                    Row incoming, AlternativeImpactCheck impactCheck)
{
    MergeAlternates window(windows, mainWindow, data, kind, incoming, std::move(impactCheck),
                           parent);
    if (parent)
        parent->showChild(window);
    else
        window.showModal();
    return window.answer();
}

} // namespace rw
