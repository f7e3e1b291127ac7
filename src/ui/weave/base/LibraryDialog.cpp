/*
 * Shows the records of one shared library in a sortable grid, from which a record is picked, made,
 * edited or looked up by its references. library_ owns the records and their order, while the
 * grid's model holds only line numbers into it, so each sort, load, addition or refresh is
 * followed by showLines(). Line numbers change their meaning at those moments, so the highlight is
 * then set again through highlightRow(), which also keeps the buttons in step. The dialog ends
 * through saveRecord(), handBack() or a jump from references(); restoreValue() puts the given
 * identifier back.
 */
#include "ui/weave/base/LibraryDialog.h"

#include "core/RunContext.h"
#include "edit/RecordEdits.h"
#include "ui/base/RowsModel.h"
#include "ui/weave/base/EditorWindows.h"
#include "ui/weave/base/ListGridWheel.h"
#include "ui/weave/base/RecordDialogOpeners.h"
#include "ui/weave/base/RecordDialogParts.h"
#include "weave/EditorContext.h"

#include <QGroupBox>
#include <QHeaderView>
#include <QLocale>
#include <QStyle>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>
#include <numeric>

namespace rw {

LibraryDialog::LibraryDialog(const EditorWindows& windows, QWidget* mainWindow,
                             EditScope* parentScope, LibraryKind table, LibraryLook look,
                             QString chosenId, QWidget* parent)
    : RecordDialog(look.name, windows, mainWindow, parentScope, look.stackWord, parent),
      look_(std::move(look)), entryId_(std::move(chosenId)), value_(entryId_),
      library_(windows.editor.display, table)
{
    build();
}

LibraryDialog::~LibraryDialog() = default;

void LibraryDialog::build()
{
    frame_ = new QGroupBox(look_.frameTitle, this);
    frame_->setObjectName(QStringLiteral("Frame1"));
    model_ = newGridModel();
    grid_ = ListGrid(frame_, model_);
    // The view must not sort the model itself: the order belongs to library_, and sortByHeading()
    // changes it there. The clickable headings and the arrow are therefore switched on by hand.
    grid_->setSortingEnabled(false);
    grid_->horizontalHeader()->setSectionsClickable(true);
    grid_->horizontalHeader()->setSortIndicatorShown(true);
    grid_->viewport()->installEventFilter(this);
    FollowGridWidth(*grid_, [this](int width) { sizeColumns(width); });
    new ListGridWheel(*grid_, windows_.editor.settings, [this](int line) { highlightRow(line); });
    connect(grid_, &QTableView::clicked, this,
            [this](const QModelIndex& at) { highlightRow(at.row()); });
    // In the library mode there is nothing to pick, so a double click opens the references; in a
    // picker it goes to the hook, which by default accepts the dialog.
    connect(grid_, &QTableView::doubleClicked, this, [this] {
        if (look_.libraryMode)
            references();
        else
            doubleClicked();
    });
    connect(grid_->horizontalHeader(), &QHeaderView::sectionClicked, this,
            [this](int section) { sortByHeading(section); });
    connect(grid_->horizontalHeader(), &QHeaderView::sectionResized, this,
            [this](int section, int, int size) {
                if (columnOf(section) == SharedLibrary::Title) {
                    // The titles are shortened when drawn: the new width shows at once.
                    titleWidth_ = size;
                    grid_->viewport()->update();
                }
            });

    buttonRow_ = new QHBoxLayout;
    references_ = RecordButton(frame_, QStringLiteral("Command2"), 2, gui("References"),
                               style()->standardIcon(QStyle::SP_FileDialogInfoView));
    new_ = RecordButton(frame_, QStringLiteral("Command2"), 4, gui("New"),
                        style()->standardIcon(QStyle::SP_FileDialogNewFolder));
    edit_ = RecordButton(frame_, QStringLiteral("Command2"), 7, gui("Edit"),
                         style()->standardIcon(QStyle::SP_FileDialogDetailedView));
    buttonRow_->addWidget(references_);
    buttonRow_->addWidget(new_);
    buttonRow_->addWidget(edit_);
    buttonRow_->addStretch();
    // The buttons exist in each mode and are only hidden, so highlightRow() can enable or disable
    // them without testing for null.
    references_->setVisible(look_.libraryMode);
    new_->setVisible(look_.canCreate);
    edit_->setVisible(look_.canCreate);
    connect(references_, &QPushButton::clicked, this, [this] { references(); });
    connect(new_, &QPushButton::clicked, this, [this] { newRecord(); });
    connect(edit_, &QPushButton::clicked, this, [this] { editRecord(); });
    auto* inside = new QVBoxLayout(frame_);
    inside->addWidget(grid_, 1);
    inside->addLayout(buttonRow_);

    LayOutRecordDialog(*this, frame_, nullptr, look_.helpContext, look_.colour);
    setPreferredSize({720, 480});
}

// The library's lines as the grid shows them, by their place in the library's order; titles
// are shortened when a row is drawn, so a library of many thousand records is never measured
// whole.
LibraryDialog::LineRows* LibraryDialog::newGridModel()
{
    constexpr Qt::Alignment Right = Qt::AlignRight | Qt::AlignVCenter;
    std::vector<LineRows::Column> columns;
    if (look_.libraryMode)
        columns.push_back({look_.usedHeading,
                           [this](int line) { return QLocale().toString(library_.used(line)); },
                           Right, Right});
    // The order of the columns here must match the numbering columnOf() and columnFor() assume:
    // the count first when shown, then identifier, then title.
    columns.push_back({"ID", [this](int line) { return library_.id(line); }});
    columns.push_back({"Title", [this](int line) {
                           // build() makes the model before the grid, so a cell asked for in
                           // between has no font to measure with and gets the full title.
                           if (!grid_)
                               return library_.title(line);
                           // Eight pixels are kept back from the column's width, and the text gets
                           // at least 20: a title column of 400 leaves 392, one of 25 still leaves
                           // 20.
                           const FontMeasure measure(*grid_);
                           return TruncateText(windows_.editor.display, library_.title(line),
                                               std::max(titleWidth_ - 8, 20), measure);
                       }});
    // The title is the last column pushed: 2 with the count column, 1 without it.
    const int title = int(columns.size()) - 1;
    auto* model = new LineRows(windows_.editor.run.textLookup(), std::move(columns), this);
    // The tooltip gives the title the cell may have cut, itself limited to 2000 characters.
    model->setCellRole(title, Qt::ToolTipRole,
                       [this](int line) { return QVariant(library_.title(line).left(2000)); });
    model->setCellRole(title, Qt::ForegroundRole, [this](int line) {
        return library_.link(line).isEmpty() ? QVariant()
                                             : QVariant(ColourToQColor(LinkTextColour));
    });
    return model;
}

// The grid shows the library's lines anew, in the library's order.
void LibraryDialog::showLines()
{
    std::vector<int> lines(size_t(library_.count()));
    std::iota(lines.begin(), lines.end(), 0);
    model_->setRows(std::move(lines));
}

// Without the count column the grid starts one column later than the library: section 1 is the
// title in a picker, but the identifier in the library mode.
SharedLibrary::Column LibraryDialog::columnOf(int section) const
{
    return SharedLibrary::Column(look_.libraryMode ? section : section + 1);
}

// The inverse of columnOf(). In a picker the count column would give -1, so callers ask only for
// columns that are shown in both modes.
int LibraryDialog::columnFor(SharedLibrary::Column column) const
{
    return look_.libraryMode ? int(column) : int(column) - 1;
}

// A second click on the same heading turns the direction round; a click on another heading starts
// ascending.
void LibraryDialog::sortByHeading(int section)
{
    const SharedLibrary::Column column = columnOf(section);
    const bool ascending = library_.sortColumn() != column || !library_.sortAscending();
    // The highlight is carried over by identifier, since after the sort the same line number may
    // stand for another record.
    const QString current = highlighted_ >= 0 ? library_.id(highlighted_) : QString();
    library_.sort(column, ascending);
    showLines();
    grid_->horizontalHeader()->setSortIndicator(section, ascending ? Qt::AscendingOrder
                                                                   : Qt::DescendingOrder);
    highlightRow(current.isEmpty() ? -1 : library_.find(current));
}

// Reads the library anew and sorts it by title, ascending. highlighted_ is left as it was and may
// point at another record, so the caller has to call highlightRow() afterwards, as loadRecord()
// does.
void LibraryDialog::reload()
{
    library_.load(look_.libraryMode);
    library_.sort(SharedLibrary::Title, true);
    showLines();
    grid_->horizontalHeader()->setSortIndicator(columnFor(SharedLibrary::Title),
                                                Qt::AscendingOrder);
}

// "Cited" as wide as its heading and six spaces (at least 7 % of the grid), the identifier an
// eighth of the grid, the title the rest.
void LibraryDialog::sizeColumns(int viewportWidth)
{
    // With a viewport of 798 in the library mode the width is 800: the count column gets 56, or
    // more if its heading needs it, the identifier 100, and 644 remain as the width titles are cut
    // to.
    const int width = viewportWidth + (look_.libraryMode ? 2 : 1);
    int used = 0;
    if (look_.libraryMode) {
        const int counts =
            std::max(grid_->fontMetrics().horizontalAdvance(
                         windows_.editor.run.GuiStr(QString::fromLatin1(look_.usedHeading)) +
                         QStringLiteral("      ")),
                     int(width * 0.07));
        grid_->setColumnWidth(0, counts);
        used += counts;
    }
    grid_->setColumnWidth(columnFor(SharedLibrary::Id), int(width * 0.125));
    used += int(width * 0.125);
    titleWidth_ = width - used;
}

void LibraryDialog::onLoad()
{
    RecordDialog::onLoad();
    // Set after the base class's step, so this caption replaces whatever title that step left,
    // including the blank one of loadRecord().
    setWindowTitle(windows_.editor.formStack.FormStackCaption() + look_.captionTitle);
}

void LibraryDialog::loadRecord()
{
    accepted_ = jumped_ = false;
    setWindowTitle(QString());
    reload();
    // The identifier given by the opener wins; defaultChoice() is asked only when it is empty.
    const QString wanted = !entryId_.isEmpty() ? entryId_ : defaultChoice();
    highlightRow(wanted.isEmpty() ? -1 : library_.find(wanted));
}

// The one place that changes highlighted_. A line outside the library becomes -1, so callers may
// pass a failed search straight in. It ends with the highlightChanged() hook, which runs even when
// the line is the same as before.
void LibraryDialog::highlightRow(int line)
{
    highlighted_ = line >= 0 && line < library_.count() ? line : -1;
    if (highlighted_ < 0) {
        grid_->clearSelection();
        grid_->setCurrentIndex({});
    } else {
        grid_->setCurrentIndex(model_->index(highlighted_, 0));
        grid_->scrollTo(model_->index(highlighted_, 0));
    }
    const bool any = highlighted_ >= 0;
    edit_->setEnabled(any);
    // A picker needs a highlighted record for OK; the library mode hands nothing back, so OK stays
    // available there.
    okButton()->setEnabled(any || look_.libraryMode);
    references_->setEnabled(any && windows_.dialogs && windows_.dialogs->references);
    highlightChanged(highlighted_);
}

// When createRecord() returns 0 nothing is added and the old line number still holds, so the
// former highlight returns. Otherwise the new record is highlighted at the line where
// library_.add() put it.
void LibraryDialog::newRecord()
{
    const int before = highlighted_;
    const Row made = createRecord();
    const int line = made > 0 ? library_.add(made) : -1;
    showLines();
    highlightRow(line >= 0 ? line : before);
    continueCascade();
}

void LibraryDialog::editRecord()
{
    if (highlighted_ < 0)
        return;
    // The store row is remembered because the refreshed record may stand at another line, and the
    // row identifies it whatever was edited in its texts.
    const Row record = library_.record(highlighted_);
    changeRecord(library_.id(highlighted_));
    library_.refresh(record);
    showLines();
    // If the record is no longer in the library, line stays -1 and the highlight is cleared.
    int line = -1;
    for (int i = 0; i < library_.count() && line < 0; ++i)
        if (library_.record(i) == record)
            line = i;
    highlightRow(line);
    continueCascade();
}

void LibraryDialog::references()
{
    if (highlighted_ < 0 || !windows_.dialogs || !windows_.dialogs->references)
        return;
    // The position is recorded before the References window opens, while this dialog still stands
    // where the user left it.
    windows_.editor.formStack.recordPosition(frameGeometry().left(), frameGeometry().top());
    if (windows_.dialogs->references(*this, &scope(), look_.referenceKind,
                                     library_.title(highlighted_), library_.id(highlighted_))) {
        // A record became current in the main window: the library closes, keeping its work.
        jumped_ = true;
        // The changes are kept before unloading, so that closing without OK does not undo them.
        // accepted_ stays false, and the opener tells this ending by jumped().
        keepChanges();
        unload();
        return;
    }
    afterReferences();
    continueCascade();
}

// Closes with an identifier that need not be the highlighted one. Value and flag are set before
// unload(), so they are ready when the opener reads them. The chosen() hook is not called on this
// way out.
void LibraryDialog::handBack(const QString& id)
{
    value_ = id;
    accepted_ = true;
    keepChanges();
    unload();
}

bool LibraryDialog::saveRecord()
{
    const QString id = highlighted_ >= 0 ? library_.id(highlighted_) : QString();
    // The library menu hands nothing to anyone: only a picker's changed choice is a change.
    if (!look_.libraryMode && id != entryId_) {
        RecordEditing edits(windows_.editor.store, windows_.editor.project);
        edits.MarkChanged(look_.changeKind);
    }
    // The hook runs before value_ is set, so an override must use its argument: dialogValue()
    // still gives the earlier value here.
    chosen(id);
    value_ = id;
    accepted_ = true;
    return true;
}

// Resets only the dialog's own result; nothing in the store is touched here.
void LibraryDialog::restoreValue()
{
    value_ = entryId_;
    accepted_ = false;
}

} // namespace rw
