// The alternatives window: the candidates of one incoming record, compared and chosen.
#include "ui/weave/MergeCompareWindow.h"

#include "core/RunContext.h"
#include "core/Shell.h"
#include "display/ColourScheme.h"
#include "merge/SlotRecords.h"
#include "ui/base/ColumnHeads.h"
#include "ui/base/Controls.h"
#include "ui/base/DesktopServices.h"
#include "ui/weave/EditorWindows.h"
#include "ui/weave/ListGridWheel.h"
#include "ui/weave/MergeLists.h"
#include "weave/EditorContext.h"

#include <QAbstractTableModel>
#include <QBoxLayout>
#include <QCloseEvent>
#include <QEvent>
#include <QGroupBox>
#include <QHeaderView>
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

// The shares of a kind plus PictureShare must stay below 1, as the score column lives on the rest.
// For individuals 0.32 + 0.07 + 0.48 + 0.03 = 0.90 leaves 0.10; for families 0.83 + 0.085 + 0.03 =
// 0.945 leaves 0.055.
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
            p.save();
            // With the origin at the centre of the 13 pixel picture, each turn of 45 degrees
            // places one ray from radius 3.5 to 6, clear of the disc of radius 2.5. The save and
            // restore keep the turns from adding up.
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

} // namespace

// The headings of a kind's columns: its text columns, the score and the picture.
QStringList HeadingsOf(MergeKind kind)
{
    QStringList headings;
    for (const Column& c : ColumnsOf(kind))
        headings << QString::fromLatin1(c.heading ? c.heading : "ID");
    // The model finds the score and the picture by counting from the end, so these two must stay
    // last and in this order.
    return headings << QStringLiteral("%") << QString();
}

// The columns' shares of the grid's width, the score column (which takes the rest) at none.
std::vector<double> SharesOf(MergeKind kind)
{
    // One entry per heading, in the order of HeadingsOf; for individuals 0.32, 0.07, 0.48, 0,
    // 0.03.
    std::vector<double> shares;
    for (const Column& c : ColumnsOf(kind))
        shares.push_back(c.share);
    shares.push_back(0.0);
    shares.push_back(PictureShare);
    return shares;
}

// The candidates, in the order of the list (by the score shown).
class AlternativesModel : public QAbstractTableModel {
public:
    // The list is held by reference and read directly at each call, so it must outlive the model,
    // and every change to its rows has to be followed by reset().
    AlternativesModel(const AlternativeList& list, ColumnHeads headings)
        : list_(list), headings_(std::move(headings)), held_(CandidatePicture(true)),
          free_(CandidatePicture(false))
    {
    }
    // Nothing stands between begin and end because the caller has already changed the list. The
    // view loses its selection here without a selectionChanged signal, which is why load and
    // sortBy go on to selectProject.
    void reset()
    {
        beginResetModel();
        endResetModel();
    }
    // The score and the picture are the two taken off: five headings for individuals give text
    // columns 0 to 2, the score at 3 and the picture at 4.
    int textColumns() const { return int(headings_.size()) - 2; }
    int scoreColumn() const { return textColumns(); }
    int pictureColumn() const { return textColumns() + 1; }

    int rowCount(const QModelIndex& parent = {}) const override
    {
        return parent.isValid() ? 0 : int(list_.rows.size());
    }
    int columnCount(const QModelIndex& parent = {}) const override
    {
        return parent.isValid() ? 0 : int(headings_.size());
    }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
            return {};
        return headings_.value(section);
    }
    QVariant data(const QModelIndex& index, int role) const override
    {
        if (!index.isValid())
            return {};
        const AlternativeRow& row = list_.rows[size_t(index.row())];
        const int c = index.column();
        // The tooltip keeps the line breaks that the cell folds, so "a\r\nb" reads "a b" in the
        // grid and two lines in the tooltip. A row with fewer cells than columns shows empty text.
        if (role == Qt::DisplayRole || role == Qt::ToolTipRole) {
            if (c < textColumns()) {
                const QString text = row.cells.value(c);
                // A note's line breaks and tabs stay inside its one cell.
                return role == Qt::DisplayRole ? QString(text).replace(u'\n', u' ').remove(u'\r')
                                               : text;
            }
            if (c == scoreColumn())
                return row.shownScore;
        }
        if (role == Qt::DecorationRole && c == pictureColumn())
            return row.held ? held_ : free_;
        return {};
    }

private:
    const AlternativeList& list_;
    ColumnHeads headings_;
    QIcon held_, free_;
};

MergeAlternates::MergeAlternates(const EditorWindows& windows, QWidget* mainWindow, MergeData& data,
                                 MergeKind kind, Row incoming, AlternativeImpactCheck impactCheck,
                                 QWidget* parent)
    : StackedDialog(QStringLiteral("MergeAlternates"), windows, mainWindow,
                    windows.editor.run.GuiStr(QStringLiteral("Alternatives")), parent),
      windows_(windows), data_(data), kind_(kind), incoming_(incoming),
      impactCheck_(std::move(impactCheck))
{
    // Must be set before relabel, which builds the frame's caption from it.
    title_ = MergeRecordTitle(windows.editor.store, 1, kind, incoming);
    frame_ = new QGroupBox(this);
    frame_->setObjectName(QStringLiteral("Frame1"));
    relabel([this](const QString& english) { return windows_.editor.run.GuiStr(english); });
    model_ = std::make_unique<AlternativesModel>(
        list_, ColumnHeads(windows.editor.run.textLookup(), HeadingsOf(kind)));
    view_ = new QTableView(frame_);
    view_->setObjectName(QStringLiteral("Grid"));
    view_->setModel(model_.get());
    view_->setSelectionBehavior(QAbstractItemView::SelectRows);
    view_->setSelectionMode(QAbstractItemView::SingleSelection);
    view_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view_->setWordWrap(false);
    view_->verticalHeader()->hide();
    view_->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    view_->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    view_->setMinimumSize(320, 160);
    new ListGridWheel(*view_, windows.editor.settings, [this](int row) { view_->selectRow(row); });
    connect(view_->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this] { setButtons(); });
    // A double click does not pass through the button, so the button's state is tested here.
    connect(view_, &QTableView::doubleClicked, this, [this] {
        if (view1_->isEnabled())
            compare();
    });
    view_->horizontalHeader()->setSortIndicatorShown(true);
    // The arrow matches the order in which the list arrives, by score; sortRows leaves that order
    // alone until a column is chosen.
    view_->horizontalHeader()->setSortIndicator(model_->scoreColumn(), Qt::DescendingOrder);
    QStringList widest(model_->columnCount());
    widest[model_->scoreColumn()] = QStringLiteral("100");
    new MergeColumnFitter(*view_, SharesOf(kind), model_->scoreColumn(), widest);
    // The window sorts list_ itself; the model has no sort() of its own, so the view's built-in
    // sorting would do nothing.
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
    // Both buttons may share swapOrder because at most one is on show, the one offering the order
    // not in use. They start hidden, and only the family kind shows one further down.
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
    // Each kind is paired with a field of the scheme, not with a colour value, so it is the field
    // that is handed on to paintColours. Submitters share the individuals' colour.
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
    // Comes last: it fills the model, selects a row and ends in setButtons, which needs view1_ and
    // ok_ to exist. With 0 there is no record to keep, so the present match is selected.
    load(0);
}

MergeAlternates::~MergeAlternates()
{
    // model_ is a member and is destroyed before the child widgets, which go in QWidget's
    // destructor. Taking it off first keeps the view from holding a model that is gone.
    view_->setModel(nullptr);
}

QString MergeAlternates::gui(const char* english) const
{
    return windows_.editor.run.GuiStr(QString::fromUtf8(english));
}

// Reads the candidates anew and shows them in the chosen sort order. keep is a project record to
// select again; 0 asks for the incoming record's present match.
void MergeAlternates::load(Row keep)
{
    list_ = LoadAlternatives(windows_.editor.store, data_, kind_, incoming_, wifeFirst_);
    // list_.current is a position in the order just loaded, so it is turned into a record number
    // before sortRows moves the rows. A negative position means no match and gives 0.
    const Row match = list_.current >= 0 ? list_.rows[size_t(list_.current)].project : 0;
    sortRows();
    model_->reset();
    selectProject(keep > 0 ? keep : match);
}

// Looks for the record number, not a position, so it works after any sort. With 0, or a record
// that is no longer listed, nothing is selected.
void MergeAlternates::selectProject(Row project)
{
    for (size_t r = 0; r < list_.rows.size(); ++r)
        if (project > 0 && list_.rows[r].project == project) {
            view_->selectRow(int(r));
            break;
        }
    // Called outright because a model reset clears the selection without a signal; otherwise the
    // buttons could stay enabled with no row selected.
    setButtons();
}

// Gives 0 when no row is selected, which selectProject and load both read as no record.
Row MergeAlternates::selectedProject() const
{
    const int row = currentRow();
    return row >= 0 ? list_.rows[size_t(row)].project : 0;
}

void MergeAlternates::relabel(const Translation& now)
{
    // title_ is the record's own text and stays as it is; only the phrase before it goes through
    // the translation handed in.
    frame_->setTitle(now(QStringLiteral("Possible matches for ")) + title_ + QStringLiteral("..."));
}

// A click on a heading sorts by that column, the score as a number; a second click turns the
// order round. The selected candidate stays selected.
void MergeAlternates::sortBy(int column)
{
    if (column == model_->pictureColumn())
        return;
    // A new column starts descending if it is the score and ascending if it is text. The first
    // click on "Birth" thus sorts upwards, the second downwards, and a click on "%" after that
    // starts with the highest score again.
    descending_ = sortColumn_ == column ? !descending_ : column == model_->scoreColumn();
    sortColumn_ = column;
    // Must be read before sorting: the selection is a row position, and after sortRows the same
    // position may hold another candidate.
    const Row keep = selectedProject();
    sortRows();
    model_->reset();
    // The header turns its arrow by its own rule on a click, so it is set here to agree with
    // descending_.
    view_->horizontalHeader()->setSortIndicator(column, descending_ ? Qt::DescendingOrder
                                                                    : Qt::AscendingOrder);
    selectProject(keep);
}

void MergeAlternates::sortRows()
{
    if (sortColumn_ < 0)
        return; // the list's own order: by the score shown
    const int column = sortColumn_;
    const bool score = column == model_->scoreColumn();
    // The sort is stable, so candidates with equal keys keep the order they had: sorting by
    // another column after the score leaves the score order within equal texts.
    std::stable_sort(list_.rows.begin(), list_.rows.end(),
                     [&](const AlternativeRow& a, const AlternativeRow& b) {
                         // order is 1, 0 or -1 for scores: 85 against 70 gives 1, which puts 85
                         // first when descending. Equal rows give false in both directions, as the
                         // sort requires. Text columns compare as text in the user's locale, dates
                         // included.
                         const int order =
                             score
                                 ? (a.shownScore > b.shownScore) - (a.shownScore < b.shownScore)
                                 : a.cells.value(column).localeAwareCompare(b.cells.value(column));
                         return descending_ ? order > 0 : order < 0;
                     });
}

// Goes by the selection and not by the view's current cell, which can exist without a selected
// row; -1 means none.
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

// The order of the spouses is part of the loaded cell texts, so the list is read again instead of
// being redrawn.
void MergeAlternates::swapOrder()
{
    const Row keep = selectedProject();
    const int scroll = view_->verticalScrollBar()->value();
    wifeFirst_ = !wifeFirst_;
    // The visible button names the other order: once the wife comes first, button 0, "Show as
    // Husband+Wife", is the one on show.
    famOrder_[0]->setVisible(wifeFirst_);
    famOrder_[1]->setVisible(!wifeFirst_);
    load(keep);
    // Set after load, because the reset and the selecting of a row can both move the scroll
    // position.
    view_->verticalScrollBar()->setValue(scroll);
}

void MergeAlternates::compare()
{
    const int row = currentRow();
    if (row < 0)
        return;
    const AlternativeRow& candidate = list_.rows[size_t(row)];
    ComparisonRequest request = MergePairRequest(
        windows_.editor.store, {kind_, incoming_, candidate.project, qint16(candidate.shownScore)});
    request.noNavigation = true;
    const ComparisonAnswer a = OpenComparison(windows_, mainWindow(), this, data_, request);
    // Gathered with "or", so a change made in one comparison is still reported when a later one
    // changes nothing.
    answer_.flagsChanged |= a.flagsChanged;
    answer_.recordsChanged |= a.recordsChanged;
    // A chain closed with OK stops here; one closed with Cancel closes this window too.
    if (windows_.editor.formStack.CascadeCancel)
        cancelDialog();
}

// Asks only if the choice has consequences. For individuals and families the effects are worked
// out first, and the question goes to impactCheck_ when one was given, else to the effects window.
// The other kinds get a plain question, whose empty text means that there is nothing to ask.
bool MergeAlternates::agreed(const AlternativeRow& candidate)
{
    RecordStore& store = windows_.editor.store;
    if (kind_ == MergeKind::Indi || kind_ == MergeKind::Fam) {
        const ImpactTable effects =
            ImpactOfAlternative(store, data_, kind_, incoming_, candidate.project);
        if (!ImpactNeedsQuestion(effects, ImpactMode::Alternative))
            return true;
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
    // A copy, so that the candidate stays the same while agreed has a window open.
    const AlternativeRow candidate = list_.rows[size_t(row)];
    if (!agreed(candidate))
        return; // the window stays open for another choice
    // The score stored is read from scoreText, not from shownScore, which the comparison and the
    // question use; a text that is no number counts as 0.
    answer_.displaced =
        ReplaceMatch(windows_.editor.store, data_, kind_, incoming_, candidate.project,
                     qint16(candidate.scoreText.trimmed().toInt()));
    answer_.chosen = incoming_;
    answer_.flagsChanged = answer_.recordsChanged = true;
    unload();
}

void MergeAlternates::cancelDialog()
{
    // Only the two rows are cleared. The changed flags stay, since a comparison opened from here
    // may already have altered records that the caller has to save.
    answer_.chosen = answer_.displaced = 0;
    unload();
}

void MergeAlternates::closeEvent(QCloseEvent* event)
{
    // Once the window is unloaded the close goes its normal way. Before that the event is ignored,
    // and the window leaves through acceptDialog or cancelDialog, so that answer_ is settled.
    if (!isLoaded()) {
        StackedDialog::closeEvent(event);
        return;
    }
    // The close box as OK (by the preference) closes whatever its question was answered.
    event->ignore();
    if (windows_.editor.settings.CloseButtonIsOK == 1 && ok_->isEnabled())
        acceptDialog();
    // An accept that the user refused leaves the window loaded, and it is cancelled here. After
    // one that went through, this test keeps cancelDialog from wiping the answer.
    if (isLoaded())
        cancelDialog();
}

AlternativesAnswer OpenAlternatives(const EditorWindows& windows, QWidget* mainWindow,
                                    StackedDialog* parent, MergeData& data, MergeKind kind,
                                    Row incoming, AlternativeImpactCheck impactCheck)
{
    // The window lives on the stack, so the calls below have to return only after it has closed;
    // the answer is then handed back by value.
    MergeAlternates window(windows, mainWindow, data, kind, incoming, std::move(impactCheck),
                           parent);
    if (parent)
        parent->showChild(window);
    else
        window.showModal();
    return window.answer();
}

} // namespace rw
