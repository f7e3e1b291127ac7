/*
 * Sets two records side by side, lets their lines be edited, and answers with the resulting record
 * text and with what was changed. The lines live in a PairComparison; the grid holds a rebuilt
 * selection of them, so its row numbers need not be line numbers. An edit goes from button to
 * comparison to reload, and a change of selection decides the highlight colour and the enabled
 * buttons. OK and the steps build the record and store the pair's outcome, whereas Cancel answers
 * NoChange. Linked records open in a nested window of the same type, and the functions at the end
 * prepare the requests.
 */
#include "ui/weave/merge/MergeCompareWindow.h"

#include "core/RunContext.h"
#include "display/ColourScheme.h"
#include "merge/RecordComparison.h"
#include "merge/RecordRewrite.h"
#include "merge/SlotRecords.h"
#include "ui/base/Controls.h"
#include "ui/base/RowsModel.h"
#include "ui/base/WholeHeads.h"
#include "ui/weave/base/EditorWindows.h"
#include "ui/weave/base/ListGridWheel.h"
#include "ui/weave/merge/MergeLists.h"
#include "weave/EditorContext.h"

#include <QBoxLayout>
#include <QCloseEvent>
#include <QFileInfo>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPainter>
#include <QScrollBar>
#include <QTableView>

#include <algorithm>

namespace rw {

namespace {

// The least width of the grid in pixels, used at the start and again when the headings are
// measured.
constexpr int MinimumGridWidth = 320;

// The pictures of the line buttons beside the grid: what each does to which side (the merge
// side is the left column, the project side the right), drawn in the colour of its kind.
QIcon LinePicture(QStringView glyph, const QColor& colour)
{
    QPixmap pixmap(32, 32);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::TextAntialiasing);
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setBold(true);
    font.setPixelSize(24);
    p.setFont(font);
    p.setPen(colour);
    p.drawText(QRect(0, 0, 32, 32), Qt::AlignCenter, glyph.toString());
    return QIcon(pixmap);
}

// A media line whose file is not there shows its path as "*[path]" (display only).
QString MarkMissingFile(const QString& text)
{
    // A quick way out for the many lines that name no file; what follows splits the text and may
    // ask the file system.
    if (!text.contains(QStringLiteral("FILE")))
        return text;
    // For "1 FILE pics/my cat.jpg" the second word is the tag and the rest, spaces included, is
    // the path. If the file is not there, the line reads "1 FILE *[pics/my cat.jpg]". Fewer than
    // three words means there is no path to look for.
    const QStringList words = text.trimmed().split(u' ', Qt::SkipEmptyParts);
    if (words.size() < 3 || !words[1].contains(QStringLiteral("FILE")))
        return text;
    const QString trimmed = text.trimmed();
    const qsizetype start = trimmed.indexOf(words[1]) + words[1].size();
    const QString path = trimmed.mid(start).trimmed();
    if (path.isEmpty() || QFileInfo::exists(path))
        return text;
    // The replacement is made in the untrimmed text, so the line keeps its indentation.
    QString marked = text;
    return marked.replace(path, QStringLiteral("*[") + path + u']');
}

ColourValue ColourScheme::*PanelColour(MergeKind kind, bool alias)
{
    // An alias is compared with an individual, so the kind does not matter here.
    if (alias)
        return &ColourScheme::IndiColor;
    switch (kind) {
    case MergeKind::Fam:
        return &ColourScheme::FamColor;
    case MergeKind::Note:
        return &ColourScheme::NoteColor;
    case MergeKind::Source:
        return &ColourScheme::SourceColor;
    case MergeKind::Repo:
        return &ColourScheme::RepoColor;
    default:
        return &ColourScheme::IndiColor;
    }
}

// The pair's match row, or null (alias mode, no row).
const MatchRow* PairRow(const MergeData& data, const ComparedPair& pair)
{
    // Match rows count from 1, so 0 means no incoming record. A row past the table's end gives
    // null as well.
    if (pair.alias || pair.mergeRow < 1 || pair.mergeRow > data.tables.count(pair.kind))
        return nullptr;
    return &data.tables.row(pair.kind, pair.mergeRow);
}

} // namespace

// A line of the comparison as the grid shows it: its texts, their colours, and whether it
// names the records its lines point to (the current line does, while alone selected).
struct ShownCompareLine {
    qsizetype line = 0; // in the comparison's lines
    QString merge, project;
    LineColours colours;
    bool expanded = false;
};

namespace {

// The comparison grid: one row per shown line, the merge side left and the project side right,
// each cell in the colour of its side's agreement with its whole text as its tip.
CompareRows* NewCompareGridModel(const PairComparison& comparison, const ColourScheme& colours,
                                 const TextLookup& lookup, bool alias, QObject* parent)
{
    // Makes the text function of one side. It looks up the line's link when the cell is read, so
    // opening a row out needs only its expanded flag and no new text.
    auto side = [&comparison](bool merge) {
        return [&comparison, merge](const ShownCompareLine& r) {
            const CompareLine& line = comparison.line(r.line);
            const LineLink& link = merge ? line.MergeLink : line.ProjectLink;
            const QString& text = merge ? r.merge : r.project;
            return r.expanded && link ? text + link.name : text;
        };
    };
    auto* model =
        new CompareRows(lookup,
                        std::vector<CompareRows::Column>{
                            {alias ? "Alias Data" : "Merge Data", side(true)},
                            {alias ? "Current Individual Data" : "Project Data", side(false)}},
                        parent);
    for (const bool merge : {true, false}) {
        const int column = merge ? 0 : 1;
        model->setCellRole(column, Qt::ToolTipRole, [merge](const ShownCompareLine& r) {
            // Record texts are outside input: never read as rich text.
            const QString text = (merge ? r.merge : r.project).trimmed();
            // The text is escaped and set in a pre-wrap paragraph, which keeps its line breaks and
            // spacing. An empty side gets no tip.
            return text.isEmpty() ? QVariant()
                                  : QVariant(QStringLiteral("<p style='white-space:pre-wrap'>") +
                                             text.toHtmlEscaped() + QStringLiteral("</p>"));
        });
        model->setCellRole(column, Qt::BackgroundRole,
                           [merge, &colours](const ShownCompareLine& r) {
                               const CellColour c = merge ? r.colours.merge : r.colours.project;
                               // An empty value leaves the cell to the view's own background.
                               return c == CellColour::None
                                          ? QVariant()
                                          : QVariant(ColourToQColor(CellColourValue(c, colours)));
                           });
        // The text is black whatever the desktop's palette, because the backgrounds come from the
        // colour scheme and not from that palette.
        model->setCellRole(column, Qt::ForegroundRole,
                           [](const ShownCompareLine&) { return QVariant(QColor(Qt::black)); });
    }
    return model;
}

} // namespace

// The comparison is built from request_, not from the parameter, which has been moved from by
// then. The model in turn refers to the comparison and to colours_, and both are members of this
// window.
MergeCompare::MergeCompare(const EditorWindows& windows, QWidget* mainWindow, MergeData& data,
                           ComparisonRequest request, QWidget* parent)
    : StackedDialog(QStringLiteral("MergeCompare"), windows, mainWindow,
                    windows.editor.run.GuiStr(QStringLiteral("Compare")), parent),
      windows_(windows), data_(data), request_(std::move(request)),
      comparison_(std::make_unique<PairComparison>(windows.editor.store, data, request_.pair))
{
    const bool alias = request_.pair.alias;
    // An alias or a pair without a match row keeps the flag's initial value.
    if (const MatchRow* row = PairRow(data_, request_.pair))
        confirmFlag_ = row->ConfirmFlag;
    // Until something is finished the answer is NoChange, so a caller can tell an untouched record
    // from one whose lines were all removed, which is an empty text.
    answer_.value = NoChange;

    const Translation inForce = [this](const QString& english) {
        return windows_.editor.run.GuiStr(english);
    };
    frame_ = new QGroupBox(frameCaption(inForce), this);
    frame_->setObjectName(QStringLiteral("Frame1"));
    colours_ = SetRTWVColors(windows.editor.settings.InterfaceContrast);
    model_ =
        NewCompareGridModel(*comparison_, colours_, windows.editor.run.textLookup(), alias, this);
    view_ = new QTableView(frame_);
    view_->setObjectName(QStringLiteral("Grid"));
    view_->setModel(model_);
    view_->setSelectionBehavior(QAbstractItemView::SelectRows);
    // Several lines may be selected, since the delete and use buttons work on a whole selection.
    view_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    view_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view_->setWordWrap(false);
    view_->setTextElideMode(Qt::ElideRight);
    view_->verticalHeader()->hide();
    view_->verticalHeader()->setDefaultSectionSize(view_->fontMetrics().height() + 4);
    view_->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    view_->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    view_->setMinimumSize(MinimumGridWidth, 180);
    KeepHeadsWhole(*view_);
    // Key events reach the view itself, unlike mouse events, which go to its viewport.
    view_->installEventFilter(this);
    new ListGridWheel(*view_, windows.editor.settings, [this](int row) {
        view_->selectionModel()->setCurrentIndex(
            model_->index(row, 0), QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    });
    // Both signals are needed: the buttons depend on the current row and on the selection, and
    // with an extended selection one can change without the other.
    connect(view_->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this] { selectionChanged(); });
    connect(view_->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this] { selectionChanged(); });
    connect(view_, &QTableView::doubleClicked, this, [this] {
        if (view1_->isEnabled())
            viewLinked();
    });

    auto* side = new QVBoxLayout;
    const QColor moves(30, 90, 220), removals(210, 20, 20), views(60, 60, 60);
    view1_ = button(elementName(QStringLiteral("Command1"), 1), "View GEDCOM data...", frame_,
                    LinePicture(u"\u2197", views));
    connect(view1_, &QPushButton::clicked, this, [this] { viewLinked(); });
    side->addWidget(view1_);
    struct LineButton {
        const char* tip;
        const char16_t* glyph;
        QColor colour;
    };
    // The position in this table is cast to Action and indexes actions_, and selectionChanged
    // lists its states in the same order. The three must be changed together.
    const LineButton actionButtons[] = {{"Delete Merge Data", u"\u232B", removals},
                                        {"Use Project Data", u"\u2190", moves},
                                        {"Delete Project Data", u"\u2326", removals},
                                        {"Use Merge Data", u"\u2192", moves},
                                        {"Move up", u"\u2191", moves},
                                        {"Move down", u"\u2193", moves}};
    for (int i = 0; i < 6; ++i) {
        const LineButton& b = actionButtons[i];
        actions_[size_t(i)] = button(elementName(QStringLiteral("cmdAction"), i), b.tip, frame_,
                                     LinePicture(b.glyph, b.colour));
        connect(actions_[size_t(i)], &QPushButton::clicked, this,
                [this, i] { runAction(Action(i)); });
        side->addWidget(actions_[size_t(i)]);
    }
    side->addSpacing(12);
    showDiff_ = button(elementName(QStringLiteral("Command3"), 1), "Show Differences Only", frame_,
                       LinePicture(u"\u2260", views));
    showAll_ = button(elementName(QStringLiteral("Command3"), 0), "Show All", frame_,
                      LinePicture(u"\u2261", views));
    connect(showDiff_, &QPushButton::clicked, this, [this] { showDifferences(true); });
    connect(showAll_, &QPushButton::clicked, this, [this] { showDifferences(false); });
    side->addWidget(showDiff_);
    side->addWidget(showAll_);
    side->addStretch();
    confirm_ = button(elementName(QStringLiteral("Command2"), 0), "Confirm as \"Ready to merge\"",
                      frame_, MergeMarkIcon(MergeMark::Confirmed));
    unconfirm_ = button(elementName(QStringLiteral("Command2"), 2), "Flag as \"Unconfirmed\"",
                        frame_, MergeMarkIcon(MergeMark::NotConfirmed));
    connect(confirm_, &QPushButton::clicked, this, [this] { confirm(1); });
    connect(unconfirm_, &QPushButton::clicked, this, [this] { confirm(0); });
    side->addWidget(confirm_);
    side->addWidget(unconfirm_);
    auto* inFrame = new QHBoxLayout(frame_);
    inFrame->addWidget(view_, 1);
    inFrame->addLayout(side);

    auto* bottom = new QHBoxLayout;
    addHelpButton(*bottom, 32700);
    previous_ = button(elementName(QStringLiteral("CommandAdv"), 0), "Previous", this);
    next_ = button(elementName(QStringLiteral("CommandAdv"), 1), "Next", this);
    // The window is unloaded only if finish allows the step; with no merge line left it returns
    // false and the window stays open.
    connect(previous_, &QPushButton::clicked, this, [this] {
        if (finish(-1))
            unload();
    });
    connect(next_, &QPushButton::clicked, this, [this] {
        if (finish(1))
            unload();
    });
    bottom->addWidget(previous_);
    bottom->addWidget(next_);
    bottom->addStretch();
    auto* ok = button(elementName(QStringLiteral("Command2"), 3), "OK", this);
    auto* cancel = button(elementName(QStringLiteral("Command2"), 1), "Cancel", this);
    bottom->addWidget(ok);
    bottom->addWidget(cancel);
    setOkButton(ok);
    setCancelButton(cancel);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(frame_, 1);
    layout->addLayout(bottom);
    paintColours(frame_, PanelColour(request_.pair.kind, alias));
    setPreferredSize({960, 600});

    // Which buttons the opener offers.
    const bool readOnly = request_.readOnly;
    actions_[UseProject]->setVisible(!alias && !readOnly);
    actions_[DeleteProject]->setVisible(alias && !readOnly);
    actions_[UseMerge]->setVisible(alias && !readOnly);
    for (Action a : {DeleteMerge, MoveUp, MoveDown})
        actions_[a]->setVisible(!readOnly);
    // Confirming needs a match row to carry the flag, so it is not offered for an alias, nor where
    // the confirm list is already open.
    const bool confirmable =
        !alias && !request_.confirmListOpen && !readOnly && PairRow(data_, request_.pair);
    confirm_->setVisible(confirmable);
    unconfirm_->setVisible(confirmable);
    const bool steps = !alias && !request_.confirmListOpen && !request_.noNavigation;
    previous_->setVisible(steps);
    next_->setVisible(steps);
    showDiff_->setVisible(!alias);
    showAll_->hide();
    // Only the change is offered: flag 1 disables Confirm and flag 0 disables Unconfirmed.
    confirm_->setEnabled(confirmFlag_ != 1);
    unconfirm_->setEnabled(confirmFlag_ != 0);
    // Fills the grid with no current line. It comes last because it ends in selectionChanged,
    // which sets the line buttons made above.
    reload(-1);
}

MergeCompare::~MergeCompare()
{
    // The grid's cells read the comparison, which goes before the grid and its model do.
    view_->setModel(nullptr);
}

// The frame names the pair's score, but for an alias, which has none.
QString MergeCompare::frameCaption(const Translation& words) const
{
    QString caption = words(QStringLiteral("GEDCOM Comparison..."));
    // With a score of 87, "GEDCOM Comparison..." becomes "GEDCOM Comparison (87%)...". The score
    // takes the place of the dots, so a translation has to keep them for it to appear.
    if (!request_.pair.alias)
        caption.replace(QStringLiteral("..."), QStringLiteral(" (") +
                                                   QString::number(request_.score) +
                                                   QStringLiteral("%)..."));
    return caption;
}

void MergeCompare::relabel(const Translation& now)
{
    frame_->setTitle(frameCaption(now));
    // Other words may need other widths, so the least width is measured again.
    holdBothHeads();
}

void MergeCompare::holdBothHeads()
{
    const QHeaderView* header = view_->horizontalHeader();
    // The columns stretch to equal widths, so both need the room of the wider heading. Headings of
    // 150 and 210 with 20 for frame and scroll bar give 2 * 210 + 20 = 440; short headings fall
    // back to the fixed minimum.
    const int widest = std::max(header->sectionSizeHint(0), header->sectionSizeHint(1));
    const int around = 2 * view_->frameWidth() + view_->verticalScrollBar()->sizeHint().width();
    view_->setMinimumWidth(std::max(MinimumGridWidth, 2 * widest + around));
}

PictureButton* MergeCompare::button(const QString& name, const char* tip, QWidget* parent,
                                    const QIcon& picture)
{
    auto* b = new PictureButton(name, parent);
    // A button with a picture says what it does in its tip alone.
    if (picture.isNull())
        b->setText(gui(tip));
    else
        b->setPicture(picture);
    b->setToolTip(gui(tip));
    return b;
}

// Rebuilds the grid from the comparison, in full or with the differences only, and makes the given
// row current; -1 leaves none. It must follow each edit, since the rows hold copies of the texts
// and colours.
void MergeCompare::reload(int current)
{
    shown_ = ShownLines(comparison_->lines(), differencesOnly_);
    std::vector<ShownCompareLine> rows;
    rows.reserve(shown_.size());
    for (qsizetype k : shown_) {
        const CompareLine& line = comparison_->line(k);
        rows.push_back({k, MarkMissingFile(line.MergeText), MarkMissingFile(line.ProjectText),
                        comparison_->colours(k)});
    }
    model_->setRows(std::move(rows));
    // The new rows start unexpanded, so the number of the old expanded row is forgotten and not
    // used on a different line.
    expanded_ = -1;
    model_->setHeadingTail(0, u' ' + comparison_->mergeIdText());
    model_->setHeadingTail(1, u' ' + comparison_->projectIdText());
    // The record ids have just been added to the headings, which can make them wider.
    holdBothHeads();
    // An edit can shorten the list, so a row kept from before may no longer exist.
    if (current >= 0 && current < model_->rowCount()) {
        view_->selectionModel()->setCurrentIndex(model_->index(current, 0),
                                                 QItemSelectionModel::ClearAndSelect |
                                                     QItemSelectionModel::Rows);
    }
    // Called directly, because replacing the rows may drop a selection without a signal and the
    // buttons would then stay as they were.
    selectionChanged();
}

// The current row counts only while it is selected. A click with Ctrl can deselect a row that
// remains the current one, and -1 is then returned.
int MergeCompare::currentRow() const
{
    const QModelIndex i = view_->currentIndex();
    return i.isValid() && view_->selectionModel()->isRowSelected(i.row()) ? i.row() : -1;
}

std::vector<int> MergeCompare::selectedRows() const
{
    return SelectedRows(*view_);
}

void MergeCompare::selectionChanged()
{
    const int current = currentRow();
    const std::vector<int> selected = selectedRows();
    // A line names its linked records only while it alone is selected; a second selected line
    // folds it back.
    expand(selected.size() == 1 ? current : -1);
    QPalette p = view_->palette();
    const ColourValue colour =
        current < 0 ? 0xC0FFFF
                    : SelectionColour(model_->row(current).colours, selected.size() > 1, colours_);
    // Selected rows are painted in the palette's highlight colour, which would hide the colours of
    // their cells, so the highlight itself is chosen from the current line's colours.
    p.setColor(QPalette::Highlight, ColourToQColor(colour));
    p.setColor(QPalette::HighlightedText, Qt::black);
    view_->setPalette(p);
    const LineButtons b =
        comparison_->buttons(shown_, current, selected, differencesOnly_, request_.confirmListOpen);
    view1_->setEnabled(b.view);
    // In the order of the Action values, not of the fields of LineButtons.
    const bool states[] = {b.deleteMerge, b.useProject, b.deleteProject,
                           b.useMerge,    b.moveUp,     b.moveDown};
    for (size_t i = 0; i < 6; ++i)
        actions_[i]->setEnabled(states[i]);
}

void MergeCompare::expand(int row)
{
    // Nothing is done for an unchanged row, which matters because one click can bring this call
    // twice, through the selection and through the current row. -1 stands for no row.
    if (row == expanded_)
        return;
    model_->changeRow(expanded_, [](ShownCompareLine& r) { r.expanded = false; });
    model_->changeRow(row, [](ShownCompareLine& r) { r.expanded = true; });
    expanded_ = row;
}

// Carries out one line button: the positions are read first, then the comparison is changed, then
// the grid is rebuilt from it.
void MergeCompare::runAction(Action action)
{
    const int current = currentRow();
    const std::vector<int> selected = selectedRows();
    const int scroll = view_->verticalScrollBar()->value();
    int keep = current;
    switch (action) {
    case DeleteMerge:
        comparison_->deleteMergeData(selected);
        break;
    case UseProject:
        comparison_->useProjectData(selected);
        break;
    case DeleteProject:
        comparison_->deleteProjectData(selected);
        break;
    case UseMerge:
        comparison_->useMergeData(selected);
        break;
    case MoveUp:
    case MoveDown:
        // A move returns the line's new row, which becomes the current one; a negative result
        // means it did not move, and the old row is kept.
        if (const int moved =
                action == MoveUp ? comparison_->moveUp(current) : comparison_->moveDown(current);
            moved >= 0)
            keep = moved;
        break;
    }
    answer_.recordsChanged = true;
    reload(keep);
    // After an edit the view returns to its old place, held to the new end: from 40 with a maximum
    // of 35 it goes to 35. A move is left out, so that the view can follow the moved line.
    if (action != MoveUp && action != MoveDown)
        view_->verticalScrollBar()->setValue(
            std::min(scroll, view_->verticalScrollBar()->maximum()));
}

void MergeCompare::showDifferences(bool only)
{
    differencesOnly_ = only;
    showDiff_->setVisible(!only);
    showAll_->setVisible(only);
    // No row is kept, because the same number stands for another line in the other list.
    reload(-1);
}

void MergeCompare::confirm(qint16 flag)
{
    answer_.flagsChanged = true;
    const QString record = comparison_->MakeNewGedRecord();
    // With no merge line left there is nothing to confirm. finish stores the pair as done, and the
    // window closes although finish returns false.
    if (record.isEmpty()) {
        finish(0); // marks the pair done
        unload();
        return;
    }
    answer_.value = record;
    // The flag is only remembered here; finish writes it to the tables, so Cancel leaves the
    // stored flag alone.
    confirmFlag_ = flag;
    confirm_->setEnabled(confirmFlag_ != 1);
    unconfirm_->setEnabled(confirmFlag_ != 0);
}

// Builds the record from the lines as they stand, stores the pair's outcome and notes the step,
// -1, 0 or 1, for the opener. It does not close the window; the result says whether a step may go
// ahead.
bool MergeCompare::finish(int navigation)
{
    const QString record = comparison_->MakeNewGedRecord();
    answer_.value = record;
    // An alias has no row in the match tables, so there is no outcome to store and nowhere to
    // step.
    if (request_.pair.alias) {
        answer_.navigation = 0;
        return true;
    }
    if (record.isEmpty()) {
        // Every merge line removed: the incoming record stays out of the merge.
        answer_.flagsChanged |= StorePairOutcome(data_.tables, request_.pair, 0, true);
        answer_.navigation = 0;
        return false;
    }
    answer_.flagsChanged |= StorePairOutcome(data_.tables, request_.pair, confirmFlag_, false);
    answer_.navigation = navigation;
    return true;
}

void MergeCompare::acceptDialog()
{
    // The result is not needed: OK closes the window even when no merge line is left, and the
    // outcome is stored by then.
    finish(0);
    unload();
}

void MergeCompare::cancelDialog()
{
    // Withdraws the record text, including one set by confirm. The change flags remain, since a
    // nested window may already have changed records.
    answer_.value = NoChange;
    answer_.navigation = 0;
    unload();
}

void MergeCompare::closeEvent(QCloseEvent* event)
{
    // The title bar's close always cancels a comparison.
    if (isLoaded()) {
        // The event is refused because cancelDialog closes the window itself; once it is unloaded,
        // a further close event goes to the base class.
        event->ignore();
        cancelDialog();
        return;
    }
    StackedDialog::closeEvent(event);
}

bool MergeCompare::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == view_ && event->type() == QEvent::KeyRelease) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // A key held down sends repeated releases marked as auto-repeat; they are skipped, so one
        // press acts once.
        if (!key->isAutoRepeat()) {
            if (key->key() == Qt::Key_X && actions_[MoveDown]->isEnabled())
                runAction(UseMerge);
            else if (key->key() == Qt::Key_V && actions_[MoveUp]->isEnabled())
                runAction(DeleteProject);
        }
    }
    // The key is not swallowed; the event goes on to the view in each case.
    return StackedDialog::eventFilter(watched, event);
}

// Opens the records that the current line points to in a nested comparison and, for an incoming
// record, writes the edited text back.
void MergeCompare::viewLinked()
{
    const int current = currentRow();
    if (current < 0)
        return;
    const CompareLine& line = comparison_->line(model_->row(current).line);
    // The links are copied, so they stay usable after the nested window has closed, whatever
    // became of the line.
    const LineLink merge = line.MergeLink, project = line.ProjectLink;
    // The merge side's link decides the kind. If the project side links to another kind, that side
    // is left empty, because two kinds cannot be compared.
    const MergeKind kind = merge ? merge.kind : project.kind;
    RecordStore& store = windows_.editor.store;
    MergeRenderer renderer(store);
    ComparisonRequest nested;
    nested.pair.kind = kind;
    nested.pair.alias = request_.pair.alias;
    if (merge && merge.kind == kind) {
        nested.pair.mergeRow = merge.row;
        nested.pair.mergeText = renderer.render(merge.slot, kind, merge.row);
    }
    if (project && project.kind == kind) {
        nested.pair.projectRow = project.row;
        nested.pair.projectText = renderer.render(project.slot, kind, project.row);
    }
    // Only an incoming record takes the nested window's record; other pairs are looked at.
    const bool incoming = merge && merge.kind == kind && merge.slot == 1 && !request_.pair.alias;
    nested.readOnly = !incoming;
    nested.noNavigation = true;
    nested.confirmListOpen = request_.confirmListOpen;
    // Read only for an incoming record, since only those have a row in the match tables; a link
    // into another slot would index the wrong table.
    if (incoming)
        nested.score = data_.tables.row(kind, merge.row).ShownScore;
    MergeCompare child(windows_, mainWindow(), data_, nested, this);
    showChild(child);
    const ComparisonAnswer& a = child.answer();
    answer_.flagsChanged |= a.flagsChanged;
    answer_.recordsChanged |= a.recordsChanged;
    // NoChange means the nested window was cancelled. An empty text means its merge lines were
    // removed, which finish has already stored as the outcome, so there is no text to write.
    if (incoming && !a.value.isEmpty() && a.value != NoChange) {
        RecordRewriter(store, data_).MergeReplaceRecord(1, kind, merge.row, a.value);
        answer_.recordsChanged = true;
    }
    continueCascade();
}

ComparisonAnswer OpenComparison(const EditorWindows& windows, QWidget* mainWindow,
                                StackedDialog* parent, MergeData& data,
                                const ComparisonRequest& request)
{
    MergeCompare window(windows, mainWindow, data, request, parent);
    if (parent)
        parent->showChild(window);
    else
        window.showModal();
    // The answer is copied out before the window, a local object, is destroyed.
    return window.answer();
}

// Renders both records into texts at this moment: slot 1 for the incoming one, slot 0 for the
// project's. A row of 0 leaves its side's text empty, as for an incoming record without a match.
ComparisonRequest MergePairRequest(RecordStore& store, const MergePair& pair)
{
    MergeRenderer renderer(store);
    ComparisonRequest request;
    request.pair.kind = pair.kind;
    request.pair.mergeRow = pair.incoming;
    request.pair.projectRow = pair.project;
    if (pair.incoming > 0)
        request.pair.mergeText = renderer.render(1, pair.kind, pair.incoming);
    if (pair.project > 0)
        request.pair.projectText = renderer.render(0, pair.kind, pair.project);
    request.score = pair.score;
    return request;
}

ComparePair CompareMergePair(const EditorWindows& windows, MergeData& data)
{
    // The returned function keeps references to windows and data, so both must outlive it. The
    // owner and the pair are supplied at each call.
    return [&windows, &data](StackedDialog& owner, const MergePair& pair, CompareFrom from) {
        ComparisonRequest request = MergePairRequest(windows.editor.store, pair);
        // Opened from the confirm list, the window hides its confirm buttons, as the list is there
        // for that.
        request.confirmListOpen = from == CompareFrom::ConfirmList;
        request.noNavigation = true;
        OpenComparison(windows, owner.mainWindow(), &owner, data, request);
    };
}

QString OpenAliasComparison(const EditorWindows& windows, StackedDialog& parent,
                            const QString& aliasText, const QString& currentText)
{
    RecordStore& store = windows.editor.store;
    auto rowOf = [&](const QString& text) {
        // Only the first line is split, as the id stands there. "@I12@" is looked up as I12; the
        // length test leaves a bare "@@" as it is.
        const LineTokens t = SplitLine(QStringView(text).left(text.indexOf(u'\r')));
        QStringView id = t.tag;
        if (id.size() > 2 && id.front() == u'@' && id.back() == u'@')
            id = id.mid(1, id.size() - 2);
        return FindRecord(store.slot(0), MergeKind::Indi, id);
    };
    // The window requires merge data, but with an alias it looks up no match row and stores no
    // outcome, so an empty one serves. It lives until the window has closed.
    MergeData none;
    ComparisonRequest request;
    request.pair = {MergeKind::Indi, rowOf(aliasText), rowOf(currentText),
                    aliasText,       currentText,      true};
    // The text comes back to the caller, who has to store it; after Cancel it is NoChange and not
    // a record.
    return OpenComparison(windows, parent.mainWindow(), &parent, none, request).value;
}

} // namespace rw
