/*
 * Shows the source library as a grid, either to manage it or to pick a source. SourceLibrary holds
 * and sorts the lines, SourceLibraryModel presents them, and highlighted_ is the line that the
 * buttons act on. After a change to the lines the model is reloaded and highlightRow called again,
 * because line numbers move and a reset drops the grid's current index. Child editors work in
 * scope_, opened by onLoad inside the caller's scope; OK or a jump to a reference commits it,
 * Cancel rolls it back, and onUnload then releases it.
 */
#include "ui/weave/SourceLibraryDialog.h"

#include "core/RunContext.h"
#include "edit/RecordEditing.h"
#include "editor/EditorContext.h"
#include "store/RefLists.h"
#include "ui/weave/EditorWindows.h"
#include "ui/weave/ListGridWheel.h"
#include "ui/weave/RecordDialogOpeners.h"
#include "ui/weave/RecordDialogParts.h"
#include "ui/weave/SourceEditorDialog.h"

#include <QAbstractTableModel>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHeaderView>
#include <QMouseEvent>
#include <QStyle>
#include <QTableView>
#include <QVBoxLayout>

namespace rw {

// The library's lines as the grid shows them; titles are shortened when a row is drawn, so a
// library of many thousand sources is never measured whole.
class SourceLibraryModel : public QAbstractTableModel {
public:
    SourceLibraryModel(SourceLibrary& library, bool withCited, const QStringList& headings,
                       QObject* parent)
        : QAbstractTableModel(parent), library_(library), withCited_(withCited), headings_(headings)
    {
    }
    void reload()
    {
        // The reset makes the view forget its current index, so callers follow it with
        // highlightRow.
        beginResetModel();
        endResetModel();
    }
    SourceLibrary::Column columnOf(int column) const
    {
        // Library columns run Cited 0, ID 1, Title 2. Without the Cited column the grid starts at
        // ID, so grid column 0 is library column 1. columnFor is the inverse.
        return SourceLibrary::Column(withCited_ ? column : column + 1);
    }
    int columnFor(SourceLibrary::Column column) const
    {
        return withCited_ ? int(column) : int(column) - 1;
    }
    int rowCount(const QModelIndex& parent = {}) const override
    {
        // The table is flat: a valid parent is a cell, and cells have no children.
        return parent.isValid() ? 0 : library_.count();
    }
    int columnCount(const QModelIndex& parent = {}) const override
    {
        return parent.isValid() ? 0 : (withCited_ ? 3 : 2);
    }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (orientation != Qt::Horizontal)
            return {};
        if (role == Qt::DisplayRole)
            return headings_.value(int(columnOf(section)));
        if (role == Qt::TextAlignmentRole && columnOf(section) == SourceLibrary::Cited)
            return int(Qt::AlignRight | Qt::AlignVCenter);
        return {};
    }
    QVariant data(const QModelIndex& index, int role) const override
    {
        const int line = index.row();
        const SourceLibrary::Column column = columnOf(index.column());
        switch (role) {
        case Qt::DisplayRole:
            if (column == SourceLibrary::Cited)
                return library_.cited(line);
            if (column == SourceLibrary::Id)
                return library_.id(line);
            return previewOf(library_.title(line));
        case Qt::ToolTipRole:
            // The tooltip shows the title that the cell may have cut short, limited to 2000
            // characters.
            return column == SourceLibrary::Title ? library_.title(line).left(2000) : QVariant();
        case Qt::ForegroundRole:
            if (column == SourceLibrary::Title && !library_.link(line).isEmpty())
                return ColourToQColor(LinkTextColour);
            return {};
        case Qt::TextAlignmentRole:
            return int((column == SourceLibrary::Cited ? Qt::AlignRight : Qt::AlignLeft) |
                       Qt::AlignVCenter);
        default:
            return {};
        }
    }
    // display and view are set after construction, as the grid is itself built from the model.
    // Until both are there, titles are given in full.
    DisplayContext* display = nullptr;
    const QWidget* view = nullptr;
    int titleWidth = 400;

private:
    QString previewOf(const QString& title) const
    {
        if (!display || !view)
            return title;
        const FontMeasure measure(*view);
        // Leaves 8 pixels of the column free but never measures for less than 20: a width of 400
        // gives 392, a width of 24 gives 20.
        return TruncateText(*display, title, std::max(titleWidth - 8, 20), measure);
    }

    SourceLibrary& library_;
    bool withCited_;
    QStringList headings_;
};

// value_ starts from entryId_, not from chosenId, which has been moved from by then; entryId_ must
// therefore be declared before value_. Starting with the entry id also means that a caller reads
// back its own choice if nothing new is accepted.
SourceLibraryDialog::SourceLibraryDialog(const EditorWindows& windows, QWidget* mainWindow,
                                         EditScope* parentScope, SourcePick mode, QString chosenId,
                                         QWidget* parent)
    : StackedDialog(QStringLiteral("AllSource"), windows, mainWindow,
                    windows.editor.run.GuiStr(mode == SourcePick::Library
                                                  ? QStringLiteral("Source")
                                                  : QStringLiteral("Select Source")),
                    parent),
      windows_(windows), parentScope_(parentScope), mode_(mode), entryId_(std::move(chosenId)),
      value_(entryId_), library_(windows.editor.display)
{
    build();
}

SourceLibraryDialog::~SourceLibraryDialog() = default;

QString SourceLibraryDialog::gui(const char* english) const
{
    return windows_.editor.run.GuiStr(QString::fromLatin1(english));
}

void SourceLibraryDialog::build()
{
    const bool libraryMode = mode_ == SourcePick::Library;
    auto* frame =
        new QGroupBox(libraryMode ? gui("Source Library") : gui("Select Source..."), this);
    frame->setObjectName(QStringLiteral("Frame1"));
    model_ = new SourceLibraryModel(library_, libraryMode, {gui("Cited"), gui("ID"), gui("Title")},
                                    this);
    model_->display = &windows_.editor.display;
    grid_ = ListGrid(frame, model_);
    model_->view = grid_;
    // The grid must not sort by itself: the lines are sorted in library_, by the header click
    // handled below, so that grid rows and library lines keep the same numbers.
    grid_->setSortingEnabled(false);
    grid_->horizontalHeader()->setSectionsClickable(true);
    grid_->horizontalHeader()->setSortIndicatorShown(true);
    grid_->viewport()->installEventFilter(this);
    new ListGridWheel(*grid_, windows_.editor.settings, [this](int line) { highlightRow(line); });
    connect(grid_, &QTableView::clicked, this, [this](const QModelIndex& at) {
        highlightRow(at.row());
        // Shift with the click opens the title's web address.
        if (QGuiApplication::keyboardModifiers() == Qt::ShiftModifier)
            OpenRecordLink(windows_, this, library_.link(at.row()));
    });
    // A double click does the main thing of each mode: it shows the references in the library and
    // accepts the source when picking.
    connect(grid_, &QTableView::doubleClicked, this, [this, libraryMode] {
        if (libraryMode)
            references();
        else
            acceptDialog();
    });
    connect(grid_->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int section) {
        const SourceLibrary::Column column = model_->columnOf(section);
        // A new column starts ascending; the current one flips. From Title ascending, a click on
        // Title gives descending, and a click on ID gives ID ascending.
        const bool ascending = library_.sortColumn() != column || !library_.sortAscending();
        // The highlighted source is remembered by id, because its line number changes with the
        // sorting.
        const QString current = highlighted_ >= 0 ? library_.id(highlighted_) : QString();
        library_.sort(column, ascending);
        model_->reload();
        grid_->horizontalHeader()->setSortIndicator(section, ascending ? Qt::AscendingOrder
                                                                       : Qt::DescendingOrder);
        highlightRow(current.isEmpty() ? -1 : library_.find(current));
    });
    connect(grid_->horizontalHeader(), &QHeaderView::sectionResized, this,
            [this](int section, int, int size) {
                if (model_->columnOf(section) == SourceLibrary::Title) {
                    // The titles are shortened when drawn: the new width shows at once.
                    model_->titleWidth = size;
                    grid_->viewport()->update();
                }
            });

    auto* row = new QHBoxLayout;
    references_ = RecordButton(frame, QStringLiteral("Command2"), 2, gui("References"),
                               style()->standardIcon(QStyle::SP_FileDialogInfoView));
    auto* add = RecordButton(frame, QStringLiteral("Command2"), 4, gui("New"),
                             style()->standardIcon(QStyle::SP_FileDialogNewFolder));
    edit_ = RecordButton(frame, QStringLiteral("Command2"), 7, gui("Edit"),
                         style()->standardIcon(QStyle::SP_FileDialogDetailedView));
    web_ = new QPushButton(gui("WWW"), frame);
    web_->setObjectName(QStringLiteral("cmdWeb"));
    web_->setIcon(style()->standardIcon(QStyle::SP_DriveNetIcon));
    web_->setVisible(false);
    row->addWidget(references_);
    row->addWidget(add);
    row->addWidget(edit_);
    row->addStretch();
    row->addWidget(web_);
    references_->setVisible(libraryMode);
    // In Association mode a source can be picked but neither made nor edited here.
    const bool canChoose = mode_ != SourcePick::Association;
    add->setVisible(canChoose);
    edit_->setVisible(canChoose);
    connect(references_, &QPushButton::clicked, this, [this] { references(); });
    connect(add, &QPushButton::clicked, this, [this] { newSource(); });
    connect(edit_, &QPushButton::clicked, this, [this] { editSource(); });
    connect(web_, &QPushButton::clicked, this, [this] {
        if (highlighted_ >= 0)
            OpenRecordLink(windows_, this, library_.link(highlighted_));
    });
    auto* inside = new QVBoxLayout(frame);
    inside->addWidget(grid_, 1);
    inside->addLayout(row);

    LayOutRecordDialog(*this, frame, nullptr, HelpContext, &ColourScheme::SourceColor);
    setPreferredSize({720, 480});
}

// Prepares each showing: a nested scope, freshly loaded lines sorted by title, column widths and
// the first highlighted line.
void SourceLibraryDialog::onLoad()
{
    scope_ = std::make_unique<EditScope>(windows_.editor.store, parentScope_);
    accepted_ = jumped_ = false;
    const bool libraryMode = mode_ == SourcePick::Library;
    setWindowTitle(QString());
    library_.load(libraryMode);
    library_.sort(SourceLibrary::Title, true);
    model_->reload();
    // With a width of 800, ID gets 100, Cited at least 56 or the room its heading needs, and
    // titles are shortened to what is left, 644 at most. Without Cited that is 700.
    const int width = grid_->viewport()->width() + 2;
    int used = 0;
    if (libraryMode) {
        const int cited = std::max(grid_->fontMetrics().horizontalAdvance(gui("Cited") + "      "),
                                   int(width * 0.07));
        grid_->setColumnWidth(0, cited);
        used += cited;
    }
    const int idColumn = model_->columnFor(SourceLibrary::Id);
    grid_->setColumnWidth(idColumn, int(width * 0.125));
    used += int(width * 0.125);
    model_->titleWidth = width - used;
    grid_->horizontalHeader()->setSortIndicator(model_->columnFor(SourceLibrary::Title),
                                                Qt::AscendingOrder);
    const QString& last = windows_.editor.LastChosenSourceId;
    // The caller's source comes first, then the one last chosen in the editor. With neither, or
    // with an id that is not found, no line is highlighted.
    const QString wanted = !entryId_.isEmpty() ? entryId_ : last;
    highlightRow(wanted.isEmpty() ? -1 : library_.find(wanted));
    StackedDialog::onLoad();
    if (!libraryMode)
        setWindowTitle(windows_.editor.formStack.FormStackCaption() + gui("Select Source"));
    else
        setWindowTitle(windows_.editor.formStack.FormStackCaption() + gui("Sources"));
}

bool SourceLibraryDialog::onUnload()
{
    // acceptDialog, cancelDialog and the jump in references() have each committed or rolled back
    // before they unload; here the scope is only released.
    scope_.reset();
    return StackedDialog::onUnload();
}

void SourceLibraryDialog::highlightRow(int line)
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
    // The library can be closed with OK without a source; a picking dialog needs one.
    okButton()->setEnabled(any || mode_ == SourcePick::Library);
    references_->setEnabled(any && windows_.dialogs && windows_.dialogs->references);
    showLink();
}

void SourceLibraryDialog::showLink()
{
    const bool link = highlighted_ >= 0 && !library_.link(highlighted_).isEmpty();
    web_->setVisible(link);
    // The selection colour tells whether the highlighted title has a link, while the selected text
    // keeps the normal text colour.
    QPalette colours = grid_->palette();
    colours.setColor(QPalette::Highlight, LinkSelectionColour(link));
    colours.setColor(QPalette::HighlightedText, colours.color(QPalette::Text));
    grid_->setPalette(colours);
}

void SourceLibraryDialog::newSource()
{
    const int before = highlighted_;
    SourceEditorDialog editor(windows_, mainWindow(), scope_.get(), QString(), this);
    showChild(editor);
    // No id came back, so no source was made; the lines are unchanged and the old line number
    // still fits.
    if (editor.dialogValue().isEmpty()) {
        highlightRow(before);
    } else {
        const int line = library_.add(editor.sourceRow());
        model_->reload();
        highlightRow(line);
    }
    continueCascade();
}

void SourceLibraryDialog::editSource()
{
    if (highlighted_ < 0)
        return;
    // The row is kept because it identifies the source across the edit, while its line and its id
    // may both change; the line is found again below by the id the record has now.
    const Row source = library_.source(highlighted_);
    SourceEditorDialog editor(windows_, mainWindow(), scope_.get(), library_.id(highlighted_),
                              this);
    showChild(editor);
    library_.refresh(source);
    model_->reload();
    highlightRow(library_.find(windows_.editor.store.active().SourceRecords[source].Id.view()));
    continueCascade();
}

void SourceLibraryDialog::references()
{
    // Repeats the test of the button state, since a double click in the library gets here without
    // the button.
    if (highlighted_ < 0 || !windows_.dialogs || !windows_.dialogs->references)
        return;
    windows_.editor.formStack.recordPosition(frameGeometry().left(), frameGeometry().top());
    if (windows_.dialogs->references(*this, library_.title(highlighted_),
                                     library_.id(highlighted_))) {
        // A record became current in the main window: the library closes, keeping its work.
        jumped_ = true;
        // Committed before unload, because onUnload releases the scope. value_ and accepted_ stay
        // as they were, as nothing was chosen.
        scope_->commit();
        unload();
        return;
    }
    continueCascade();
}

void SourceLibraryDialog::acceptDialog()
{
    value_ = highlighted_ >= 0 ? library_.id(highlighted_) : QString();
    // Kept for the next opening without a source of its own. Leaving the library with no line
    // highlighted does not erase it.
    if (!value_.isEmpty())
        windows_.editor.LastChosenSourceId = value_;
    // Picking counts as a change only if the choice differs: entering with S3 and accepting S3
    // marks nothing, accepting S7 does. In library mode nothing is being assigned, so no mark is
    // set here.
    if (mode_ != SourcePick::Library && value_ != entryId_) {
        RecordEditing edits(windows_.editor.store, windows_.editor.project);
        edits.MarkChanged(ChangeKind::Sources);
    }
    accepted_ = true;
    scope_->commit();
    unload();
}

void SourceLibraryDialog::cancelDialog()
{
    // Takes back what the child editors did within this scope, including sources added with New,
    // and the caller gets its original id again.
    scope_->rollback();
    value_ = entryId_;
    unload();
}

} // namespace rw
