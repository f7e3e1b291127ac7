/*
 * Shows the matches between incoming and project records, one page for each kind of record, and
 * lets the user change them. The grid models keep no copy of the lines: they read the report
 * whenever a cell is drawn. Clicks and buttons go to the window, which changes the report and then
 * has the model repaint, drop a line or rebuild the page. A page marked as not built is listed
 * again when it is next shown. Most actions work on the current line of the shown page, and
 * questions to the user go through the callbacks in dialogs_, which may be empty.
 */
#include "ui/weave/merge/MergeReportWindow.h"

#include "core/RunContext.h"
#include "display/DisplayContext.h"
#include "merge/MergeSession.h"
#include "ui/base/Controls.h"
#include "ui/base/WholeHeads.h"
#include "ui/weave/base/EditorWindows.h"
#include "ui/weave/base/ListGridWheel.h"
#include "weave/EditorContext.h"

#include <QAbstractTableModel>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScrollBar>
#include <QStackedLayout>
#include <QTableView>
#include <QTextDocument>
#include <QVBoxLayout>

#include <memory>
#include <optional>

namespace rw {

namespace {

constexpr int HelpTopic = 32600;
constexpr ColourValue ChosenKindColour = 0xC0FFC0;
constexpr ColourValue ChosenFilterColour = 0x00FFFF;

// The columns of a page; notes, sources, repositories and submitters have no years.
enum Column {
    MergeName,
    MergeId,
    MergeYear,
    MatchCell,
    ProjectName,
    ProjectId,
    ProjectYear,
    Score,
    ConfirmCell
};
// The position in these arrays is the section number in the grid, so the same section can mean
// different things: section 3 is MatchCell on a page with years and ProjectName on one without.
// Their lengths, 9 and 7, are repeated in columnCount and must change with it.
constexpr Column YearColumns[] = {MergeName, MergeId,     MergeYear, MatchCell,  ProjectName,
                                  ProjectId, ProjectYear, Score,     ConfirmCell};
constexpr Column PlainColumns[] = {MergeName, MergeId, MatchCell,  ProjectName,
                                   ProjectId, Score,   ConfirmCell};

// What a click on a column's heading sorts by; the flag columns sort nothing.
std::optional<ReportSortKey> SortKeyOf(Column c)
{
    switch (c) {
    case MergeName:
        return ReportSortKey::MergeName;
    case MergeId:
        return ReportSortKey::MergeId;
    case MergeYear:
        return ReportSortKey::MergeYear;
    case ProjectName:
        return ReportSortKey::ProjectName;
    case ProjectId:
        return ReportSortKey::ProjectId;
    case ProjectYear:
        return ReportSortKey::ProjectYear;
    case Score:
        return ReportSortKey::Score;
    case MatchCell:
    case ConfirmCell:
        break;
    }
    // With no key the caller puts the sort arrow back where it was and leaves the lines alone.
    return std::nullopt;
}

// The pictures of the flag cells.
enum class Mark { Matched, Undecided, New, Confirmed, Excluded, FamilyCancelled };

// Each picture is drawn on first use and then kept, since the models ask for it whenever a flag
// cell is painted. The cache is shared by all pages and indexed by Mark, so its size of 6 has to
// grow with the enum.
QIcon MarkIcon(Mark mark)
{
    static std::array<QIcon, 6> icons;
    QIcon& icon = icons[size_t(mark)];
    if (!icon.isNull())
        return icon;
    QPixmap pixmap(32, 32);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor green(0, 150, 0), blue(30, 90, 220), red(210, 20, 20);
    QFont font = p.font();
    font.setBold(true);
    font.setPixelSize(26);
    p.setFont(font);
    const QRect box(0, 0, 32, 32);
    switch (mark) {
    case Mark::Matched:
        p.setPen(green);
        p.drawText(box, Qt::AlignCenter, QStringLiteral("="));
        break;
    case Mark::Undecided:
        p.setPen(blue);
        p.drawText(box, Qt::AlignCenter, QStringLiteral("?"));
        break;
    case Mark::New:
        p.setPen(red);
        p.drawText(box, Qt::AlignCenter, QString(QChar(0x2260)));
        break;
    case Mark::Confirmed: {
        p.setPen(QPen(green, 5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        QPainterPath tick;
        tick.moveTo(6, 17);
        tick.lineTo(13, 25);
        tick.lineTo(26, 7);
        p.drawPath(tick);
        break;
    }
    case Mark::Excluded:
        p.setPen(QPen(red, 4));
        p.drawEllipse(QRectF(4, 4, 24, 24));
        p.drawLine(QPointF(8, 24), QPointF(24, 8));
        break;
    case Mark::FamilyCancelled:
        p.setPen(Qt::NoPen);
        p.setBrush(red);
        p.drawEllipse(QRectF(3, 3, 26, 26));
        p.setPen(QPen(Qt::white, 4, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(11, 11), QPointF(21, 21));
        p.drawLine(QPointF(21, 11), QPointF(11, 21));
        break;
    }
    // Painting ends before the icon takes the pixmap, as Qt makes a full copy of a pixmap that
    // still has an active painter.
    p.end();
    icon = QIcon(pixmap);
    return icon;
}

// Flags are 1 for matched, 0 for undecided and -1 for new; a row with some other value shows an
// empty cell.
QVariant MatchIcon(qint16 flag)
{
    switch (flag) {
    case 1:
        return MarkIcon(Mark::Matched);
    case 0:
        return MarkIcon(Mark::Undecided);
    case -1:
        return MarkIcon(Mark::New);
    default:
        return {};
    }
}

// The value -2 has a picture on the family page alone; for the other kinds the cell stays empty.
QVariant ConfirmIcon(qint16 flag, MergeKind kind)
{
    switch (flag) {
    case 1:
        return MarkIcon(Mark::Confirmed);
    case 0:
        return MarkIcon(Mark::Undecided);
    case -1:
        return MarkIcon(Mark::Excluded);
    case -2:
        return kind == MergeKind::Fam ? QVariant(MarkIcon(Mark::FamilyCancelled)) : QVariant();
    default:
        return {};
    }
}

// Rows follow KindIndex, with the merge side first and the project side second. The texts are the
// English keys that headerData passes to GuiStr, so changing one here also changes the key that is
// looked up.
const char* const Headers[6][2] = {{"Merge Individual", "Project Individual"},
                                   {"Merge Family", "Project Family"},
                                   {"Merge Note", "Project Note"},
                                   {"Merge Source", "Project Source"},
                                   {"Merge Repository", "Project Repository"},
                                   {"Merge Submitter", "Project Submitter"}};

} // namespace

// One page of the report: the lines of MergeReport, every flag and score read from the match
// table when shown.
class MergeGridModel : public QAbstractTableModel {
public:
    // The model holds references to the report and the run context and owns neither. Both must be
    // alive whenever a view asks it for something.
    MergeGridModel(MergeReport& report, MergeKind kind, const RunContext& run, QObject* parent)
        : QAbstractTableModel(parent), report_(report), kind_(kind), run_(run)
    {
    }
    // The section is not checked: it must be 0 to 8 on a page with years and 0 to 6 on one
    // without.
    Column column(int section) const
    {
        return HasYears(kind_) ? YearColumns[section] : PlainColumns[section];
    }
    // Gives -1 for a column the page does not have, such as MergeYear on the page of notes.
    int sectionOf(Column c) const
    {
        const int n = columnCount({});
        for (int i = 0; i < n; ++i)
            if (column(i) == c)
                return i;
        return -1;
    }
    int rowCount(const QModelIndex& parent) const override
    {
        return parent.isValid() ? 0 : int(report_.page(kind_).lines.size());
    }
    int columnCount(const QModelIndex& parent) const override
    {
        return parent.isValid() ? 0 : HasYears(kind_) ? 9 : 7;
    }
    QVariant headerData(int section, Qt::Orientation o, int role) const override
    {
        if (o != Qt::Horizontal || role != Qt::DisplayRole)
            return {};
        const size_t k = size_t(KindIndex(kind_));
        switch (column(section)) {
        case MergeName:
            return gui(Headers[k][0]);
        case ProjectName:
            return gui(Headers[k][1]);
        case MergeId:
        case ProjectId:
            return gui("ID");
        case MergeYear:
        case ProjectYear:
            return gui(kind_ == MergeKind::Indi ? "Birth" : "Marriage");
        case MatchCell:
            return QStringLiteral("=");
        case Score:
            return QStringLiteral("%");
        case ConfirmCell:
            return QString();
        }
        return {};
    }
    // The flags are read from the row on each call, so after a change of flags it is enough to
    // announce dataChanged; no rebuild is needed. The index must be valid, because its column is
    // looked up before anything else.
    QVariant data(const QModelIndex& index, int role) const override
    {
        const Column c = column(index.column());
        const MatchRow& row = report_.row(kind_, index.row());
        switch (role) {
        case Qt::DisplayRole:
            return c == MatchCell || c == ConfirmCell ? QVariant() : QVariant(shownText(index));
        case Qt::DecorationRole:
            return c == MatchCell     ? MatchIcon(row.MatchFlag)
                   : c == ConfirmCell ? ConfirmIcon(row.ConfirmFlag, kind_)
                                      : QVariant();
        case Qt::ToolTipRole: {
            // Texts of the incoming file are shown as they are, never read as markup.
            const QString text = cellText(index);
            return text.isEmpty() ? QVariant() : QVariant(Qt::convertFromPlainText(text));
        }
        case Qt::TextAlignmentRole:
            return QVariant::fromValue(c == Score || c == MatchCell || c == ConfirmCell ||
                                               c == MergeYear || c == ProjectYear
                                           ? Qt::AlignCenter
                                           : Qt::AlignLeft | Qt::AlignVCenter);
        default:
            return {};
        }
    }
    // The whole text of a cell.
    QString cellText(const QModelIndex& index) const
    {
        const int line = index.row();
        const MatchRow& row = report_.row(kind_, line);
        // A row has a partner only when ProjectRow is above 0. Without one the project year stays
        // blank and the score reads 0, whatever values the row still holds.
        const bool paired = row.ProjectRow > 0;
        switch (column(index.column())) {
        case MergeName:
            return report_.line(kind_, line).mergeName;
        case MergeId:
            return report_.line(kind_, line).mergeId;
        case MergeYear:
            return row.MergeYear > 0 ? QString::number(row.MergeYear) : QString();
        case ProjectName:
            return report_.line(kind_, line).projectName;
        case ProjectId:
            return report_.line(kind_, line).projectId;
        case ProjectYear:
            return paired && row.ProjectYear != 0 ? QString::number(row.ProjectYear) : QString();
        case Score:
            return QString::number(paired ? row.ShownScore : 0);
        case MatchCell:
        case ConfirmCell:
            return QString();
        }
        return QString();
    }
    // The lines are replaced between the two reset calls, so that views drop their old indexes
    // first. The reset loses the current line and puts the sort arrow back on the score; callers
    // that want to keep the line must note it beforehand.
    void rebuild()
    {
        beginResetModel();
        report_.build(kind_);
        endResetModel();
    }
    // Both ends of the range are included, and the whole width is announced because a changed
    // match also shows in the name, year and score columns.
    void refresh(LineRange range)
    {
        if (!range.empty())
            Q_EMIT dataChanged(index(range.first, 0), index(range.last, columnCount({}) - 1));
    }
    // On a page without lines the range is 0 to -1, which refresh must see as empty.
    void refreshAll() { refresh({0, rowCount({}) - 1}); }
    // The lines in a new order; the current and selected lines stay on their records.
    void sortBy(ReportSortKey key, bool ascending)
    {
        // This signal has to come before the persistent indexes are collected: the selection model
        // answers it by storing the selection as persistent indexes, and those must be in the list
        // too.
        Q_EMIT layoutAboutToBeChanged();
        const QModelIndexList before = persistentIndexList();
        std::vector<Row> records;
        records.reserve(size_t(before.size()));
        // Line numbers lose their meaning with the sort, so the incoming record behind each index
        // is noted first. Row 0 stands for an index with no record.
        for (const QModelIndex& i : before)
            records.push_back(i.isValid() ? report_.page(kind_).lines[size_t(i.row())].incoming
                                          : Row(0));
        report_.sortLines(kind_, key, ascending);
        QModelIndexList after;
        for (qsizetype n = 0; n < before.size(); ++n) {
            const std::optional<int> line =
                records[size_t(n)] ? report_.lineOf(kind_, records[size_t(n)]) : std::nullopt;
            after.push_back(line ? index(*line, before[n].column()) : QModelIndex());
        }
        changePersistentIndexList(before, after);
        Q_EMIT layoutChanged();
    }
    // Takes a line away; remove does it in the report.
    void removeLine(int line, const std::function<void()>& remove)
    {
        // The callback must take away exactly this one line, and must do it between the two calls:
        // views adjust their current and selected lines from the announced number.
        beginRemoveRows({}, line, line);
        remove();
        endRemoveRows();
    }

private:
    // Notes keep their line breaks in the tooltip; the cell shows one line.
    QString shownText(const QModelIndex& index) const
    {
        QString text = cellText(index);
        // The pair is replaced before the single line feed, so that a line break of two characters
        // becomes one space and leaves no carriage return behind.
        text.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
        text.replace(u'\n', u' ');
        return text;
    }
    QString gui(const char* english) const { return run_.GuiStr(QString::fromLatin1(english)); }

    MergeReport& report_;
    MergeKind kind_;
    const RunContext& run_;
};

namespace {

// A page's grid: a release of any button reaches the window with the cell under the pointer;
// a right press makes the line under the pointer current (none below the last line); a
// double-click compares the pair unless it falls on a flag cell.
class MergeGridView : public QTableView {
public:
    MergeGridView(MergeReportWindow& window, QWidget* parent) : QTableView(parent), window_(window)
    {
    }

protected:
    // Focus alone makes no line current: a page opens with none.
    void focusInEvent(QFocusEvent* event) override
    {
        // This goes past the handler of the item view, which would make the first cell current
        // when there is none. The repaint that handler also does is then asked for here.
        QAbstractScrollArea::focusInEvent(event);
        viewport()->update();
    }
    void mousePressEvent(QMouseEvent* event) override
    {
        pressedOnFlag_ = false;
        if (event->button() == Qt::RightButton) {
            // Below the last line rowAt gives -1, which highlightLine takes as a wish for no
            // current line.
            const int row = rowAt(event->position().toPoint().y());
            window_.highlightLine(row);
            event->accept();
        } else {
            QTableView::mousePressEvent(event);
        }
        pressedOnFlag_ = isFlagCell(indexAt(event->position().toPoint()));
    }
    void mouseReleaseEvent(QMouseEvent* event) override
    {
        // A right release is kept from the base class, as its press was, but still reaches the
        // window.
        if (event->button() != Qt::RightButton)
            QTableView::mouseReleaseEvent(event);
        // The window takes the column from this cell and the line from the current index, so both
        // have to be valid.
        const QModelIndex at = indexAt(event->position().toPoint());
        if (at.isValid() && currentIndex().isValid())
            window_.released(at, event->button(), event->modifiers());
    }
    void mouseDoubleClickEvent(QMouseEvent* event) override
    {
        // The second press of a double-click is a press too.
        mousePressEvent(event);
        // The press just handled has set pressedOnFlag_ for the cell under the pointer. On a flag
        // cell a double-click therefore counts as two clicks, each acting on its release, and
        // opens no comparison.
        if (event->button() == Qt::LeftButton && !pressedOnFlag_ && currentIndex().isValid())
            window_.compare();
    }

private:
    bool isFlagCell(const QModelIndex& index) const
    {
        if (!index.isValid())
            return false;
        // The cast holds because makeGrid gives this view a MergeGridModel; a proxy model in
        // between would break it.
        const auto* model = static_cast<const MergeGridModel*>(index.model());
        const Column c = model->column(index.column());
        return c == MatchCell || c == ConfirmCell;
    }
    MergeReportWindow& window_;
    bool pressedOnFlag_ = false;
};

} // namespace

// The report is built on *display_, so display_ must also be declared before report_ in the class.
// The widgets and models come from build, which has to run before the pages are filled. All pages
// are listed at once here, so showKind finds the first one ready, and the window opens with no
// current line.
MergeReportWindow::MergeReportWindow(const EditorWindows& windows, QWidget* mainWindow,
                                     MergeSession& session, MergeReportDialogs dialogs,
                                     QWidget* parent)
    : StackedDialog(QStringLiteral("MergeList"), windows, mainWindow,
                    windows.editor.run.GuiStr(QStringLiteral("Analysis")), parent),
      windows_(windows), session_(session), dialogs_(std::move(dialogs)),
      display_(std::make_unique<DisplayContext>(windows.editor.store)),
      report_(std::make_unique<MergeReport>(session, *display_))
{
    session_.reportOpened();
    build();
    for (MergeKind kind : MergeKinds)
        models_[size_t(KindIndex(kind))]->rebuild();
    showKind(MergeKind::Indi);
    highlightLine(-1);
}

MergeReportWindow::~MergeReportWindow()
{
    // Hidden while the report lives: hiding lets the grids finish a pending heading update,
    // which reads the report through the models.
    hide();
}

QTableView* MergeReportWindow::grid(MergeKind kind) const
{
    return grids_[size_t(KindIndex(kind))];
}

QTableView* MergeReportWindow::makeGrid(MergeKind kind)
{
    // The frame is the parent of the grid, so build creates frame_ before it calls this.
    auto* view = new MergeGridView(*this, frame_);
    view->setObjectName(elementName(QStringLiteral("Grid"), KindIndex(kind)));
    auto* model = new MergeGridModel(*report_, kind, session_.store().context(), this);
    models_[size_t(KindIndex(kind))] = model;
    // The view gets its selection model here; the connection to currentRowChanged further down
    // depends on it.
    view->setModel(model);
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->setSelectionMode(QAbstractItemView::SingleSelection);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->verticalHeader()->hide();
    view->setWordWrap(false);
    view->setIconSize(QSize(16, 16));
    view->verticalHeader()->setDefaultSectionSize(view->fontMetrics().height() + 6);
    view->setStyleSheet(QStringLiteral("QTableView::item:selected { background: #C0FFC0; "
                                       "color: black; }"));
    QHeaderView* header = view->horizontalHeader();
    for (int s = 0; s < model->columnCount({}); ++s) {
        const Column c = model->column(s);
        header->setSectionResizeMode(s, c == MergeName || c == ProjectName
                                            ? QHeaderView::Stretch
                                            : QHeaderView::ResizeToContents);
    }
    KeepHeadsWhole(*view);
    // A click on a heading sorts the page by that column, a second click the other way; a page
    // listed afresh is in score order again, highest first.
    header->setSectionsClickable(true);
    header->setSortIndicatorShown(true);
    // Holds the section and direction last sorted by. The two handlers share it through their
    // copies of the pointer, which keep it alive after this method returns.
    auto last = std::make_shared<std::pair<int, Qt::SortOrder>>();
    const auto showScoreOrder = [header, model, last] {
        *last = {model->sectionOf(Score), Qt::DescendingOrder};
        // Moving the arrow emits sortIndicatorChanged, which would sort the page. The header is
        // silenced so that the arrow alone changes.
        const QSignalBlocker quiet(header);
        header->setSortIndicator(last->first, last->second);
    };
    showScoreOrder();
    connect(model, &QAbstractItemModel::modelReset, header, showScoreOrder);
    connect(header, &QHeaderView::sortIndicatorChanged, this,
            [this, header, model, last](int section, Qt::SortOrder order) {
                const std::optional<ReportSortKey> key = SortKeyOf(model->column(section));
                // By now the header has already moved its arrow to the flag column. If the page
                // was in descending score order and the match heading is clicked, the arrow goes
                // back to the score and the lines stay as they are.
                if (!key) {
                    const QSignalBlocker quiet(header);
                    header->setSortIndicator(last->first, last->second);
                    return;
                }
                *last = {section, order};
                model->sortBy(*key, order == Qt::AscendingOrder);
                // The current record may now stand on another line without a currentRowChanged, so
                // the buttons are set again by hand.
                selectionChanged();
            });
    new ListGridWheel(*view, windows_.editor.settings, [this](int row) { highlightLine(row); });
    connect(view->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            &MergeReportWindow::selectionChanged);
    // A reset drops the current line without a currentRowChanged, so the buttons have to follow
    // the reset itself. As this is connected after setModel, the view has handled the reset before
    // the window asks for its current line.
    connect(model, &QAbstractItemModel::modelReset, this, &MergeReportWindow::selectionChanged);
    return view;
}

void MergeReportWindow::build()
{
    const RunContext& run = session_.store().context();
    auto gui = [&run](const char* english) { return run.GuiStr(QString::fromLatin1(english)); };
    // An index of 0 or more becomes part of the object name, which lets several buttons share one
    // base name: Command1 is used here with 7, 1 and 0. A negative index would keep the bare name.
    auto button = [&](QWidget* owner, const char* name, int index, const char* text,
                      const char* tip) {
        auto* b = new PictureButton(index < 0 ? QString::fromLatin1(name)
                                              : elementName(QString::fromLatin1(name), index),
                                    owner);
        b->setText(gui(text));
        b->setToolTip(gui(tip));
        return b;
    };
    frame_ = new QGroupBox(this);
    frame_->setObjectName(QStringLiteral("Frame1"));
    pages_ = new QStackedLayout;
    // Pages are added in the order of MergeKinds, while showKind picks them by KindIndex. The two
    // orders must agree, or a button would open the page of another kind.
    for (MergeKind kind : MergeKinds) {
        grids_[size_t(KindIndex(kind))] = makeGrid(kind);
        pages_->addWidget(grids_[size_t(KindIndex(kind))]);
    }

    alternatives_ = button(frame_, "Command1", 7, "Alternatives...", "Show alternative matches...");
    compare_ = button(frame_, "Command2", 4, "Compare...", "Compare GEDCOM data...");
    famOrder_ = button(frame_, "FamOrder", 1, "Wife+Husband", "Show as Wife+Husband");
    removeRecord_ = button(frame_, "Command1", 1, "Remove Record", "Remove Merge Record");
    removeMatch_ = button(frame_, "Command1", 0, "Remove Match", "Remove Match");
    const char* const showTips[] = {"Display Matched", "Display Possibly Matched",
                                    "Display Unmatched"};
    const Mark showMarks[] = {Mark::Matched, Mark::Undecided, Mark::New};
    for (int i = 0; i < 3; ++i) {
        showButtons_[size_t(i)] = button(frame_, "cmdShow", i + 1, "", showTips[i]);
        showButtons_[size_t(i)]->setPicture(MarkIcon(showMarks[i]));
        // The filter's value is the number in the button's name, 1 to 3. colourButtons relies on
        // the same numbering to find the chosen button.
        const auto filter = DisplayFilter(i + 1);
        connect(showButtons_[size_t(i)], &QPushButton::clicked, this,
                [this, filter] { chooseDisplayFilter(filter); });
    }
    // These numbers serve twice, in the object names and as the values of ConfirmFilter. The
    // fourth button, for example, is number 5 and chooses ConfirmFilter(5), although it sits at
    // position 3 in confirmButtons_.
    const int confirmIndexes[] = {0, 1, 2, 5};
    const char* const confirmTexts[] = {"All", "", "", "New"};
    const char* const confirmTips[] = {"Display All", "Display Confirmed \"Ready to merge\"",
                                       "Display Unconfirmed", "Display Additions"};
    for (int i = 0; i < 4; ++i) {
        PictureButton* b =
            button(frame_, "cmdShowconf", confirmIndexes[i], confirmTexts[i], confirmTips[i]);
        if (i == 1)
            b->setPicture(MarkIcon(Mark::Confirmed));
        if (i == 2)
            b->setPicture(MarkIcon(Mark::Undecided));
        confirmButtons_[size_t(i)] = b;
        const auto filter = ConfirmFilter(confirmIndexes[i]);
        connect(b, &QPushButton::clicked, this, [this, filter] { chooseConfirmFilter(filter); });
    }
    connect(alternatives_, &QPushButton::clicked, this, &MergeReportWindow::chooseAlternative);
    connect(compare_, &QPushButton::clicked, this, &MergeReportWindow::compare);
    connect(famOrder_, &QPushButton::clicked, this, &MergeReportWindow::switchFamilyOrder);
    connect(removeRecord_, &QPushButton::clicked, this, &MergeReportWindow::removeMergeRecord);
    connect(removeMatch_, &QPushButton::clicked, this, &MergeReportWindow::removeMatch);

    auto* actions = new QHBoxLayout;
    for (PictureButton* b : {alternatives_, compare_, famOrder_, removeRecord_, removeMatch_})
        actions->addWidget(b);
    actions->addStretch(1);
    auto* filters = new QHBoxLayout;
    for (PictureButton* b : showButtons_)
        filters->addWidget(b);
    filters->addStretch(1);
    for (PictureButton* b : confirmButtons_)
        filters->addWidget(b);
    auto* inFrame = new QVBoxLayout(frame_);
    // The stacked layout was made without a parent; adding it here hands it to the layout of the
    // frame.
    inFrame->addLayout(pages_, 1);
    inFrame->addLayout(actions);
    inFrame->addLayout(filters);

    const char* const kindTexts[] = {"Individuals", "Families",     "Notes",
                                     "Sources",     "Repositories", "Submitters"};
    const char* const kindTips[] = {"Show Individual Matches", "Show Family Matches",
                                    "Show Note Matches",       "Show Source Matches",
                                    "Show Repository Matches", "Show Submitter Matches"};
    auto* kinds = new QHBoxLayout;
    for (MergeKind kind : MergeKinds) {
        const int k = KindIndex(kind);
        kindButtons_[size_t(k)] = button(this, "cmdGrid", k, kindTexts[k], kindTips[k]);
        connect(kindButtons_[size_t(k)], &QPushButton::clicked, this,
                [this, kind] { showKind(kind); });
        kinds->addWidget(kindButtons_[size_t(k)]);
    }
    kinds->addStretch(1);
    auto* foot = new QHBoxLayout;
    addHelpButton(*foot, HelpTopic);
    foot->addStretch(1);
    prepare_ = button(this, "Command2", 2, "Prepare Updates", "Prepare Updates");
    connect(prepare_, &QPushButton::clicked, this, &MergeReportWindow::prepareUpdates);
    foot->addWidget(prepare_);
    addOkCancel(*foot);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(kinds);
    layout->addWidget(frame_, 1);
    layout->addLayout(foot);
    paintColours(frame_, &ColourScheme::NeutralColor);
    setPreferredSize(QSize(900, 560));
}

// Always about the page now shown, with -1 for no current line. The other pages keep a current
// line of their own.
int MergeReportWindow::currentLine() const
{
    const QModelIndex current = shownGrid()->currentIndex();
    return current.isValid() ? current.row() : -1;
}

void MergeReportWindow::showKind(MergeKind kind)
{
    const size_t k = size_t(KindIndex(kind));
    // A page is rebuilt only if it has been marked as not built, for instance the family page
    // after a change to an individual's match. Going back to a built page keeps its lines and
    // their order.
    if (kind != current_ || !report_->page(kind).built) {
        // This must be set before the rebuild, because the reset runs selectionChanged, which
        // looks up the current kind.
        current_ = kind;
        if (!report_->page(kind).built)
            models_[k]->rebuild();
    }
    pages_->setCurrentIndex(int(k));
    famOrder_->setVisible(kind == MergeKind::Fam);
    colourButtons();
    showCount();
    selectionChanged();
}

void MergeReportWindow::colourButtons()
{
    const ReportPage& page = report_->page(current_);
    for (MergeKind kind : MergeKinds) {
        PictureButton* b = kindButtons_[size_t(KindIndex(kind))];
        if (kind == current_)
            b->setBackColor(ChosenKindColour);
        else
            b->restoreFaceColor();
    }
    auto paint = [](PictureButton* b, bool chosen) {
        if (chosen)
            b->setBackColor(ChosenFilterColour);
        else
            b->restoreFaceColor();
    };
    for (int i = 0; i < 3; ++i)
        paint(showButtons_[size_t(i)], int(page.show) == i + 1);
    // The button for all lines is lit only when neither filter narrows the page. With the second
    // display filter chosen and no confirm filter, just that display button is lit.
    paint(confirmButtons_[0],
          page.show == DisplayFilter::All && page.confirm == ConfirmFilter::All);
    paint(confirmButtons_[1], page.confirm == ConfirmFilter::Confirmed);
    paint(confirmButtons_[2], page.confirm == ConfirmFilter::Unconfirmed);
    paint(confirmButtons_[3], page.confirm == ConfirmFilter::Additions);
}

void MergeReportWindow::showCount()
{
    frame_->setTitle(report_->frameCount(current_));
}

void MergeReportWindow::reloadPage(MergeKind kind)
{
    // The line highlighted before is found again by its record, not by its number.
    const int line = kind == current_ ? currentLine() : -1;
    const Row incoming = line >= 0 ? report_->page(kind).lines[size_t(line)].incoming : Row(0);
    report_->page(kind).built = false;
    models_[size_t(KindIndex(kind))]->rebuild();
    if (kind == current_) {
        showCount();
        colourButtons();
        highlightLine(incoming > 0 ? report_->lineOf(kind, incoming).value_or(-1) : -1);
    }
}

void MergeReportWindow::chooseDisplayFilter(DisplayFilter filter)
{
    report_->setDisplayFilter(current_, filter);
    reloadPage(current_);
}

void MergeReportWindow::chooseConfirmFilter(ConfirmFilter filter)
{
    report_->setConfirmFilter(current_, filter);
    reloadPage(current_);
}

// The button is visible on the family page alone, so the grid used here is also the shown one that
// highlightLine works on. The reset drops the current line and may move the list, so both
// positions are noted first and put back by number.
void MergeReportWindow::switchFamilyOrder()
{
    QTableView* view = grid(MergeKind::Fam);
    const int line = view->currentIndex().isValid() ? view->currentIndex().row() : -1;
    const int scroll = view->verticalScrollBar()->value();
    report_->setWifeFirst(!report_->wifeFirst());
    models_[size_t(KindIndex(MergeKind::Fam))]->rebuild();
    const RunContext& run = session_.store().context();
    // The button names the order a click would lead to, not the present one: with the wife first
    // it reads "Husband+Wife". Its tooltip and the number in its object name follow along.
    famOrder_->setText(run.GuiStr(report_->wifeFirst() ? QStringLiteral("Husband+Wife")
                                                       : QStringLiteral("Wife+Husband")));
    famOrder_->setToolTip(run.GuiStr(report_->wifeFirst()
                                         ? QStringLiteral("Show as Husband+Wife")
                                         : QStringLiteral("Show as Wife+Husband")));
    famOrder_->setObjectName(elementName(QStringLiteral("FamOrder"), report_->wifeFirst() ? 0 : 1));
    if (line >= 0)
        highlightLine(line);
    // This comes last because making a line current can scroll the list to it.
    view->verticalScrollBar()->setValue(scroll);
}

// A line outside the page, including -1, clears both the selection and the current index. Callers
// use this to pass on the result of a search that found nothing.
void MergeReportWindow::highlightLine(int line)
{
    QTableView* view = shownGrid();
    if (line < 0 || line >= view->model()->rowCount()) {
        view->selectionModel()->clear();
        view->setCurrentIndex(QModelIndex());
    } else {
        view->setCurrentIndex(view->model()->index(line, 0));
        view->selectionModel()->select(view->currentIndex(), QItemSelectionModel::ClearAndSelect |
                                                                 QItemSelectionModel::Rows);
    }
    // Needed even though currentRowChanged is connected: that signal stays away when the row
    // number is the same, while the record on that line may be another one, as after a removal.
    selectionChanged();
}

void MergeReportWindow::rowButtonsEnabled(bool enabled)
{
    for (PictureButton* b : {compare_, alternatives_, removeMatch_, removeRecord_})
        b->setEnabled(enabled);
}

void MergeReportWindow::selectionChanged()
{
    const int line = currentLine();
    rowButtonsEnabled(line >= 0);
    if (line < 0)
        return;
    // The call before this has enabled the button with the others; here it is narrowed to lines
    // that have alternatives. A family that must come in as new gets none to choose from.
    alternatives_->setEnabled(report_->AlternativesExist(current_, line) &&
                              (current_ != MergeKind::Fam || !report_->FamMustBeNew(line)));
}

// The index supplies only the column. The line acted on is the current one, which the press has
// set.
void MergeReportWindow::released(const QModelIndex& index, Qt::MouseButton button,
                                 Qt::KeyboardModifiers modifiers)
{
    MergeGridModel* model = models_[size_t(KindIndex(current_))];
    const int line = currentLine();
    if (line < 0 || !index.isValid())
        return;
    // Shift has to be the only modifier; Ctrl and Shift together count as a plain click.
    const bool shiftAlone = modifiers == Qt::ShiftModifier;
    switch (model->column(index.column())) {
    case MatchCell:
        // The report answers with the lines it changed, and just those are repainted. The confirm
        // cell below gets no such answer, so there the whole page is repainted.
        model->refresh(
            report_->releaseOnMatch(current_, line, button == Qt::LeftButton, shiftAlone));
        break;
    case ConfirmCell:
        report_->releaseOnConfirm(current_, line, shiftAlone);
        model->refreshAll();
        break;
    default:
        report_->releaseElsewhere(current_);
        break;
    }
}

void MergeReportWindow::removeMatch()
{
    const int line = currentLine();
    if (line < 0)
        return;
    const Row incoming = report_->page(current_).lines[size_t(line)].incoming;
    // The question about effects on other matches comes only for an individual that has a partner,
    // and before anything is changed, so a refusal leaves the report as it was.
    if (current_ == MergeKind::Indi && dialogs_.impact &&
        report_->row(current_, line).ProjectRow > 0) {
        const ImpactTable effects = ImpactOfRemoval(session_.store(), session_.data(), incoming);
        if (ImpactNeedsQuestion(effects, ImpactMode::Removal) && !dialogs_.impact(*this, effects))
            return;
    }
    bool families = false;
    report_->removeMatch(current_, line, &families);
    // The removal can reach the families as well. Their page is only marked here and is listed
    // again when showKind next opens it.
    if (families)
        report_->page(MergeKind::Fam).built = false;
    // The line stays on the page without its match, so a repaint is enough.
    models_[size_t(KindIndex(current_))]->refreshAll();
    selectionChanged();
    shownGrid()->setFocus();
}

void MergeReportWindow::removeMergeRecord()
{
    const int line = currentLine();
    if (line < 0)
        return;
    MergeGridModel* model = models_[size_t(KindIndex(current_))];
    // The line number was fixed beforehand, because announcing the removal can already move the
    // current line while the report still has the old lines.
    model->removeLine(line, [&] { report_->removeMergeRecord(current_, line); });
    showCount();
    highlightLine(std::min(line, model->rowCount({}) - 1));
}

void MergeReportWindow::chooseAlternative()
{
    const int line = currentLine();
    if (line < 0 || !dialogs_.alternatives)
        return;
    // The record is noted before the dialog opens, and both the dialog and the report are given
    // the record and not its line number.
    const Row incoming = report_->page(current_).lines[size_t(line)].incoming;
    const ReportAlternative answer = dialogs_.alternatives(*this, current_, incoming);
    if (!answer.chosen)
        return;
    bool families = false;
    report_->alternativeChosen(current_, incoming, answer.displaced, &families);
    if (families)
        report_->page(MergeKind::Fam).built = false;
    models_[size_t(KindIndex(current_))]->refreshAll();
    selectionChanged();
}

// Each round compares the current line and then stops or moves on, according to the step the
// dialog answers with. The line is read afresh at the top, so a round after a move or a removal
// works on whatever is current by then.
void MergeReportWindow::compare()
{
    if (!dialogs_.compare)
        return;
    while (true) {
        const int line = currentLine();
        if (line < 0)
            return;
        const MergeKind kind = current_;
        const ReportLine& l = report_->line(kind, line);
        const MatchRow& row = report_->row(kind, line);
        ReportCompareRequest request;
        request.kind = kind;
        request.incoming = l.incoming;
        // A ProjectRow of 0 or below means no partner and is passed on as 0, together with a score
        // of 0.
        request.project = std::max<Row>(row.ProjectRow, 0);
        request.incomingText = report_->incomingText(kind, l.incoming);
        request.projectText = report_->projectText(kind, request.project);
        request.score = qint16(row.ProjectRow > 0 ? row.ShownScore : 0);
        // Copied before the dialog runs: l refers into the page, which may change under it, and
        // the record is needed afterwards.
        const Row incoming = l.incoming;
        const ReportComparison answer = dialogs_.compare(*this, request);
        if (report_->tables().row(kind, incoming).Done != 0) {
            // The comparison emptied the record: it leaves the page, and the next line is
            // compared when the user was stepping.
            MergeGridModel* model = models_[size_t(KindIndex(kind))];
            model->removeLine(line, [&] { report_->dropLine(kind, line); });
            showCount();
            highlightLine(std::min(line, model->rowCount({}) - 1));
            // Only a step of 0 ends the stepping here; the direction does not matter. After the
            // last line has gone the new last one is compared, and on an emptied page the next
            // round finds no current line and returns.
            if (answer.step == 0)
                return;
            continue;
        }
        // The texts of the line are read again only if the report says that the comparison calls
        // for it; flags and score come fresh with the repaint in any case.
        if (report_->comparisonClosed(kind, incoming, answer.value))
            report_->refreshIncoming(kind, line);
        models_[size_t(KindIndex(kind))]->refreshAll();
        const int rows = shownGrid()->model()->rowCount();
        if (answer.step < 0 && line > 0)
            highlightLine(line - 1);
        else if (answer.step > 0 && line + 1 < rows)
            highlightLine(line + 1);
        else
            return;
    }
}

void MergeReportWindow::goTo(MergeKind kind, Row incoming)
{
    const ReportPage& page = report_->page(kind);
    // A filter could hide the record that is to be shown, so a narrowed page is set back to all
    // lines first.
    if (page.show != DisplayFilter::All || page.confirm != ConfirmFilter::All)
        report_->setDisplayFilter(kind, DisplayFilter::All);
    showKind(kind);
    // This has to follow showKind, since highlightLine works on the shown page. A record that is
    // not listed leaves the page with no current line.
    highlightLine(report_->lineOf(kind, incoming).value_or(-1));
}

void MergeReportWindow::prepareUpdates()
{
    if (!dialogs_.confirm)
        return;
    const MergeConfirmAnswer answer = dialogs_.confirm(*this);
    switch (answer.answer) {
    case MergeConfirmAnswer::Kind::Update:
        // Only the shown page is listed again at once; a page that is marked as not built waits
        // until showKind opens it.
        report_->invalidateAll();
        reloadPage(current_);
        break;
    case MergeConfirmAnswer::Kind::GoTo:
        goTo(answer.goToKind, answer.goToRow);
        break;
    case MergeConfirmAnswer::Kind::Cancel:
        break;
    }
}

// Changes went into the report while the user worked, so nothing is written here and the window
// just closes.
void MergeReportWindow::acceptDialog()
{
    unload();
}

void MergeReportWindow::cancelDialog()
{
    // The session is told of the cancelling before the window is unloaded; this call is what sets
    // cancelling apart from accepting.
    session_.reportCancelled();
    unload();
}

} // namespace rw
