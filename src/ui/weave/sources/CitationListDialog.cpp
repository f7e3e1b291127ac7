/*
 * Edits one owner's citations on a working list, citations_, which loadRecord builds from the list
 * given and onUnload drops. A citation has the same index in citations_ and in the grid, so
 * highlighted_ serves both. An action changes the working list or shows a child dialog, loadGrid
 * then reads the lines afresh from the store, and highlightRow sets the selection with the buttons
 * that depend on it. saveRecord commits the working list and keeps the outcome in plain members,
 * which the opener can still read once the working list is gone.
 */
#include "ui/weave/sources/CitationListDialog.h"

#include "core/RunContext.h"
#include "display/TextPreviews.h"
#include "display/WebLinks.h"
#include "store/RefLists.h"
#include "ui/base/RowsModel.h"
#include "ui/weave/base/EditorWindows.h"
#include "ui/weave/base/ListGridWheel.h"
#include "ui/weave/sources/CitationDialog.h"
#include "ui/weave/sources/PrivateSourceDialog.h"
#include "weave/EditorContext.h"

#include <QBrush>
#include <QGroupBox>
#include <QHeaderView>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>

namespace rw {

// value_ is copied from list_, not from the parameter, which has been moved from by then. This
// relies on list_ being declared before value_ in the class, since members are built in order of
// declaration.
CitationListDialog::CitationListDialog(const EditorWindows& windows, QWidget* mainWindow,
                                       EditScope* parentScope, int kind, QString list,
                                       QString ownerKey, QWidget* parent)
    : RecordDialog(QStringLiteral("Source"), windows, mainWindow, parentScope,
                   EditorGui(windows, kind == PlaceCitations ? "Place Citation" : "Citation"),
                   parent),
      kind_(kind), list_(std::move(list)), ownerKey_(std::move(ownerKey)), value_(list_)
{
    build();
}

CitationListDialog::~CitationListDialog() = default;

// Runs from the constructor, before citations_ exists. The handlers connected here therefore go
// through highlightRow, which copes with a missing list, or through methods that need a loaded
// dialog.
void CitationListDialog::build()
{
    auto* frame = new QGroupBox(gui("Citations"), this);
    frame->setObjectName(QStringLiteral("Frame1"));
    // The second column shows Line::shown, not Line::title, so the whole title stays at hand to be
    // shortened again for another width.
    model_ = new RowsModel<Line>(windows_.editor.run.textLookup(),
                                 {{"Library ID", &Line::id}, {"Title / Description", &Line::shown}},
                                 this);
    // An empty QVariant leaves a title without a link in the grid's usual text colour.
    model_->setCellRole(1, Qt::ForegroundRole, [](const Line& line) {
        return line.link ? QVariant(QBrush(ColourToQColor(LinkTextColour))) : QVariant();
    });
    grid_ = ListGrid(frame, model_);
    FollowGridWidth(*grid_, [this](int width) { fitColumns(width); });
    new ListGridWheel(*grid_, windows_.editor.settings, [this](int row) { highlightRow(row); });
    connect(grid_, &QTableView::clicked, this,
            [this](const QModelIndex& at) { highlightRow(at.row()); });
    // The index of the double-click is not used: Qt sends clicked for the first click, and that
    // has already set highlighted_.
    connect(grid_, &QTableView::doubleClicked, this, [this] {
        if (highlighted_ < 0)
            return;
        if (citations_->citesPrivateSource(highlighted_))
            editPrivateSource();
        else
            editLibraryCitation();
    });

    // The array's order is the order on screen; index is the number a button is known by. They
    // differ, so the buttons are found again through byIndex: the third one shown, for example, is
    // byIndex[4].
    const struct {
        int index;
        const char* tip;
        QStyle::StandardPixmap icon;
    } buttons[] = {{2, "New Private Source", QStyle::SP_FileDialogNewFolder},
                   {7, "Edit Private Source", QStyle::SP_FileDialogDetailedView},
                   {4, "New Citation From Library", QStyle::SP_DirOpenIcon},
                   {6, "Move Up", QStyle::SP_ArrowUp},
                   {5, "Move Down", QStyle::SP_ArrowDown},
                   {8, "Edit Library Citation", QStyle::SP_FileDialogContentsView},
                   {3, "Remove", QStyle::SP_TrashIcon}};
    auto* row = new QHBoxLayout;
    std::map<int, PictureButton*> byIndex;
    for (const auto& b : buttons) {
        byIndex[b.index] = RecordButton(frame, QStringLiteral("Command2"), b.index, gui(b.tip),
                                        style()->standardIcon(b.icon));
        row->addWidget(byIndex[b.index]);
        // The web button is no part of the array and is slipped in right after button 7. It starts
        // hidden, and showLink shows it for a row with a link.
        if (b.index == 7) {
            web_ = new QPushButton(gui("WWW"), frame);
            web_->setObjectName(QStringLiteral("cmdWeb"));
            web_->setIcon(style()->standardIcon(QStyle::SP_DriveNetIcon));
            web_->setVisible(false);
            row->addWidget(web_);
        }
    }
    row->addStretch();
    editPrivate_ = byIndex[7];
    editLibrary_ = byIndex[8];
    rowButtons_ = {nullptr, byIndex[6], byIndex[5], byIndex[3]};
    connect(byIndex[2], &QPushButton::clicked, this, [this] { newPrivateSource(); });
    connect(byIndex[7], &QPushButton::clicked, this, [this] { editPrivateSource(); });
    connect(byIndex[4], &QPushButton::clicked, this, [this] { newLibraryCitation(); });
    connect(byIndex[6], &QPushButton::clicked, this, [this] { moveCitation(-1); });
    connect(byIndex[5], &QPushButton::clicked, this, [this] { moveCitation(1); });
    connect(byIndex[8], &QPushButton::clicked, this, [this] { editLibraryCitation(); });
    connect(byIndex[3], &QPushButton::clicked, this, [this] { removeCitation(); });
    connect(web_, &QPushButton::clicked, this, [this] {
        if (highlighted_ >= 0)
            OpenRecordLink(windows_, this, linkOf(highlighted_));
    });
    auto* inside = new QVBoxLayout(frame);
    inside->addWidget(grid_, 1);
    inside->addLayout(row);

    LayOutRecordDialog(*this, frame, nullptr, HelpContext, &ColourScheme::SourceColor);
    setPreferredSize({740, 460});
}

void CitationListDialog::onLoad()
{
    RecordDialog::onLoad();
    setWindowTitle(windows_.editor.formStack.FormStackCaption() +
                   gui(kind_ == PlaceCitations ? "Place Citations" : "Citations"));
}

void CitationListDialog::loadRecord()
{
    // A new load starts as if nothing had been answered yet; only saveRecord sets accepted_ and
    // changed_ again.
    accepted_ = changed_ = activated_ = false;
    citations_.emplace(windows_.editor.store, list_, ownerKey_);
    loadGrid();
    highlightRow(citations_->count() > 0 ? 0 : -1);
}

bool CitationListDialog::onUnload()
{
    // From here on highlightRow counts no rows. The other methods use citations_ without a test
    // and must not run until the next load.
    citations_.reset();
    return RecordDialog::onUnload();
}

void CitationListDialog::showEvent(QShowEvent* event)
{
    StackedDialog::showEvent(event);
    // A dialog can be shown more than once per load, but only the first time may open the citation
    // editor by itself.
    if (activated_)
        return;
    activated_ = true;
    // An owner without citations goes straight to a new one.
    if (list_.isEmpty())
        QTimer::singleShot(0, this, [this] {
            // The zero timer fires once control is back in the event loop, so the editor opens
            // over a dialog already shown. The dialog may have been unloaded in between, leaving
            // no working list to add to.
            if (isLoaded())
                newLibraryCitation();
        });
}

// Follows the citation to its source by the source's identifier and looks for a link in the title.
// The answer is empty when the source is not in the table. The row must be a valid index; the
// callers see to that.
QString CitationListDialog::linkOf(int row) const
{
    const RecordStore& store = windows_.editor.store;
    const SlotTables& t = store.active();
    const Row source = store.GetSTableInd(t.CiteRecords[citations_->at(row)].SourceId.view());
    return t.SourceRecords.holds(source)
               ? WebLinkInString(windows_.editor.display, t.SourceRecords[source].Title.toString())
               : QString();
}

// Leaves highlighted_ as it was, so callers follow it with highlightRow.
void CitationListDialog::loadGrid()
{
    const RecordStore& store = windows_.editor.store;
    const SlotTables& t = store.active();
    std::vector<Line> lines;
    for (int i = 0; i < citations_->count(); ++i) {
        const CiteRecord& cite = t.CiteRecords[citations_->at(i)];
        const Row source = store.GetSTableInd(cite.SourceId.view());
        const bool known = t.SourceRecords.holds(source);
        // A citation whose source is not found still gets a line, though a blank one. Leaving it
        // out would shift the rows below against citations_.
        Line& line = lines.emplace_back();
        if (known && !citations_->citesPrivateSource(i))
            line.id = t.SourceRecords[source].Id.toString();
        if (known)
            line.title = t.SourceRecords[source].Title.toString();
        line.link = !linkOf(i).isEmpty();
    }
    model_->setRows(std::move(lines));
    // The new lines have no shown text yet; this fills it in.
    fitColumns(grid_->viewport()->width());
}

// The identifier column a tenth of the grid (room for its heading at least), the titles
// shortened to the rest; again at every width the grid takes.
void CitationListDialog::fitColumns(int viewportWidth)
{
    // With a viewport of 699 the width is 700 and a tenth is 70. If the heading measures 60, it
    // needs 76 with its margin, so the column gets 76 and the titles 700 - 76 - 8 = 616. In a very
    // narrow grid the titles are still cut to 60, not to nothing or less.
    const int width = viewportWidth + 1;
    const int idWidth = std::max(
        int(width * 0.1),
        grid_->horizontalHeader()->fontMetrics().horizontalAdvance(gui("Library ID")) + 16);
    grid_->setColumnWidth(0, idWidth);
    const int titleWidth = std::max(width - idWidth - 8, 60);
    const FontMeasure measure(*grid_);
    // Shortens from the whole title each time, so a wider grid brings back text cut earlier.
    model_->changeRows([&](Line& line) {
        line.shown = TruncateText(windows_.editor.display, line.title, titleWidth, measure);
    });
}

// A row out of range means no selection: with 3 citations, rows 0 to 2 are taken and 3 or -1
// becomes -1. Callers may thus pass on a row without checking it.
void CitationListDialog::highlightRow(int row)
{
    const int count = citations_ ? citations_->count() : 0;
    highlighted_ = row >= 0 && row < count ? row : -1;
    if (highlighted_ < 0)
        grid_->clearSelection();
    else
        grid_->setCurrentIndex(model_->index(highlighted_, 0));
    rowButtons_.follow(highlighted_, count);
    // With a row highlighted exactly one of the two edit buttons is enabled, without one neither
    // is.
    const bool privateSource = highlighted_ >= 0 && citations_->citesPrivateSource(highlighted_);
    editPrivate_->setEnabled(highlighted_ >= 0 && privateSource);
    editLibrary_->setEnabled(highlighted_ >= 0 && !privateSource);
    showLink();
}

// Qt normally draws a selected cell in the palette's highlight colours, not in the model's text
// colour, so the selection's own colour has to tell whether the row holds a link.
void CitationListDialog::showLink()
{
    const bool link = highlighted_ >= 0 && !linkOf(highlighted_).isEmpty();
    web_->setVisible(link);
    QPalette colours = grid_->palette();
    colours.setColor(QPalette::Highlight, LinkSelectionColour(link));
    colours.setColor(QPalette::HighlightedText, colours.color(QPalette::Text));
    grid_->setPalette(colours);
}

// Row 0 asks the editor for a new citation. It answers 0 again after Cancel, and then the former
// row is highlighted and the list stays as it is.
void CitationListDialog::newLibraryCitation()
{
    const int before = highlighted_;
    CitationDialog editor(windows_, mainWindow(), &scope(), 0, this);
    showChild(editor);
    if (editor.dialogValue() > 0) {
        // The row the editor stored, whatever rows its own children appended.
        citations_->add(editor.dialogValue());
        loadGrid();
        highlightRow(citations_->count() - 1);
    } else {
        highlightRow(before);
    }
    continueCascade();
}

// The editor's answer is not needed, as the citation keeps its row and its place in the list. Only
// the grid is read again, since the cited source may be another one now.
void CitationListDialog::editLibraryCitation()
{
    if (highlighted_ < 0)
        return;
    const int at = highlighted_;
    CitationDialog editor(windows_, mainWindow(), &scope(), citations_->at(at), this);
    showChild(editor);
    loadGrid();
    highlightRow(at);
    continueCascade();
}

void CitationListDialog::newPrivateSource()
{
    const int before = highlighted_;
    PrivateSourceDialog source(windows_, mainWindow(), &scope(), QString(), this);
    showChild(source);
    if (source.dialogValue().isEmpty()) {
        highlightRow(before);
    } else {
        // The private source dialog stores a source only, so the citation of it is made here; the
        // library editor stores its citation itself.
        citations_->addPrivateSourceCitation(source.dialogValue());
        loadGrid();
        highlightRow(citations_->count() - 1);
    }
    continueCascade();
}

void CitationListDialog::editPrivateSource()
{
    if (highlighted_ < 0)
        return;
    const int at = highlighted_;
    // The private source dialog works on the source, so it is given the identifier the citation
    // holds, not the citation's row.
    const QString id =
        windows_.editor.store.active().CiteRecords[citations_->at(at)].SourceId.toString();
    PrivateSourceDialog source(windows_, mainWindow(), &scope(), id, this);
    showChild(source);
    loadGrid();
    highlightRow(at);
    continueCascade();
}

void CitationListDialog::removeCitation()
{
    const int at = highlighted_;
    if (at < 0)
        return;
    citations_->remove(at);
    loadGrid();
    // The count is taken after the removal, so the row chosen fits the shortened list.
    highlightRow(RowAfterRemoval(at, citations_->count()));
}

void CitationListDialog::moveCitation(int delta)
{
    const int at = highlighted_;
    // When nothing moved, grid and highlight stay. Otherwise the highlight goes with the citation:
    // row 2 moved by -1 is highlighted as row 1.
    if (!citations_->move(at, delta))
        return;
    loadGrid();
    highlightRow(at + delta);
}

// accepted_ is set even when the commit changed nothing, so an opener can tell OK from Cancel
// apart from whether there was an edit.
bool CitationListDialog::saveRecord()
{
    const CitationList::Outcome outcome = citations_->commit();
    value_ = outcome.list;
    changed_ = outcome.changed;
    accepted_ = true;
    return true;
}

void CitationListDialog::restoreValue()
{
    value_ = list_;
}

} // namespace rw
