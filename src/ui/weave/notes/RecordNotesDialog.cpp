/*
 * Keeps a working copy of one record's note list in a RecordNotes object and shows it as a grid
 * whose row numbers are indexes into that object. An action changes the list first, then calls
 * reload(), which rebuilds the rows and ends in highlight(), where the buttons are set for the
 * row. Child dialogs get this dialog's edit scope as their parent scope, and their result comes
 * back as a note row. saveRecord() turns the working list into the text that dialogValue()
 * returns; the two functions at the end open the dialog and either store that text or hand it to
 * the caller.
 */
#include "ui/weave/notes/RecordNotesDialog.h"

#include "core/ErrorReporter.h"
#include "core/RunContext.h"
#include "edit/NoteEdits.h"
#include "edit/OwnerLists.h"
#include "edit/RecordNoteEdits.h"
#include "ui/base/Controls.h"
#include "ui/base/DesktopServices.h"
#include "ui/base/RowsModel.h"
#include "ui/base/WholeHeads.h"
#include "ui/weave/base/EditorWindows.h"
#include "ui/weave/base/ListGridWheel.h"
#include "ui/weave/base/RecordDialogOpeners.h"
#include "ui/weave/notes/NoteEditor.h"
#include "weave/EditorContext.h"
#include "weave/SharedLibrary.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

namespace rw {

namespace {

// The values are indexes into buttons_, into the captions in the constructor and into the Command2
// element names, so the three have to keep the same order. ButtonCount stays last because it sizes
// the caption array.
enum Button { Ok, Cancel, NewPrivate, Remove, FromLibrary, MoveDown, MoveUp, Edit, ButtonCount };

constexpr int PlaceNotes = 15;

// A free function, because the caption is needed as an argument of the base class, before any
// member of the dialog exists.
QString CaptionWord(const EditorWindows& windows, const RecordNotesSetup& setup)
{
    return EditorGui(windows, setup.openerKind == PlaceNotes ? "Place Notes" : "Notes");
}

} // namespace

// The base class is initialised first and still reads the parameter setup; after that setup_ takes
// its contents. notes_ and value_ therefore read setup_, and setup_ must stay declared before
// them.
RecordNotesDialog::RecordNotesDialog(const EditorWindows& windows, QWidget* mainWindow,
                                     RecordNotesSetup setup, QWidget* parent)
    : RecordDialog(QStringLiteral("Note"), windows, mainWindow, setup.parentScope,
                   CaptionWord(windows, setup), parent),
      setup_(std::move(setup)),
      notes_(std::make_unique<RecordNotes>(windows.editor.store, setup_.list, setup_.ownerKey)),
      value_(setup_.list)
{
    auto* frame = new QGroupBox(gui("Notes"), this);
    frame->setObjectName(QStringLiteral("Frame1"));
    model_ = new RowsModel<NoteLine>(
        windows_.editor.run.textLookup(),
        {{"Library ID", &NoteLine::libraryId}, {"Note", &NoteLine::title}}, this);
    grid_ = new QTableView(frame);
    grid_->setObjectName(QStringLiteral("Grid"));
    grid_->setModel(model_);
    grid_->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid_->setSelectionMode(QAbstractItemView::SingleSelection);
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid_->setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    grid_->setWordWrap(false);
    grid_->setTextElideMode(Qt::ElideRight);
    grid_->verticalHeader()->hide();
    grid_->horizontalHeader()->setStretchLastSection(true);
    KeepHeadsWhole(*grid_);
    grid_->setMinimumSize(520, 220);
    // Clicks and wheel turns both go through highlight(), so that the buttons follow the new row.
    connect(grid_, &QTableView::clicked, this, [this] { highlight(currentRow()); });
    connect(grid_, &QTableView::doubleClicked, this, [this] { editNote(); });
    new ListGridWheel(*grid_, windows_.editor.settings, [this](int row) { highlight(row); });

    const char* captions[ButtonCount] = {
        "OK",        "Cancel",  "New Private Note", "Remove", "Add Note From Library",
        "Move Down", "Move Up", "Edit Note"};
    for (int i = 0; i < ButtonCount; ++i) {
        auto* b = new PictureButton(elementName(QStringLiteral("Command2"), i), this);
        b->setText(gui(captions[i]));
        b->setToolTip(gui(captions[i]));
        buttons_.push_back(b);
    }
    setOkButton(button(Ok));
    setCancelButton(button(Cancel));
    // Both buttons run transferOrCopy(), which decides by the note of the current row and not by
    // the button pressed.
    transfer_ = new PictureButton(QStringLiteral("Command3"), this);
    transfer_->setText(gui("To Library"));
    transfer_->setToolTip(gui("Transfer Private Note to Library"));
    copy_ = new PictureButton(QStringLiteral("Command4"), this);
    copy_->setText(gui("Private Copy"));
    copy_->setToolTip(gui("Make copy of Library Note as Private Note"));
    connect(button(NewPrivate), &QPushButton::clicked, this, [this] { newPrivateNote(); });
    connect(button(Remove), &QPushButton::clicked, this, [this] { removeNote(); });
    connect(button(FromLibrary), &QPushButton::clicked, this, [this] { addFromLibrary(); });
    connect(button(MoveDown), &QPushButton::clicked, this, [this] { moveNote(1); });
    connect(button(MoveUp), &QPushButton::clicked, this, [this] { moveNote(-1); });
    connect(button(Edit), &QPushButton::clicked, this, [this] { editNote(); });
    connect(transfer_, &QPushButton::clicked, this, [this] { transferOrCopy(); });
    connect(copy_, &QPushButton::clicked, this, [this] { transferOrCopy(); });
    // Without a library picker from the opener there is nothing to choose from; addFromLibrary()
    // makes the same test for callers that don't come through the button.
    button(FromLibrary)->setEnabled(windows_.dialogs && windows_.dialogs->pickNote);

    auto* rowButtons = new QGridLayout;
    int column = 0;
    for (int i : {NewPrivate, FromLibrary, Edit, Remove})
        rowButtons->addWidget(button(i), 0, column++);
    column = 0;
    for (int i : {MoveUp, MoveDown})
        rowButtons->addWidget(button(i), 1, column++);
    // The two share one place: one of them shows at a time.
    rowButtons->addWidget(transfer_, 1, 2, 1, 2);
    rowButtons->addWidget(copy_, 1, 2, 1, 2);
    auto* frameLayout = new QVBoxLayout(frame);
    frameLayout->addWidget(grid_);
    frameLayout->addLayout(rowButtons);
    auto* bottom = new QHBoxLayout;
    addHelpButton(*bottom, 21800);
    bottom->addStretch();
    bottom->addWidget(button(Ok));
    bottom->addWidget(button(Cancel));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(frame);
    layout->addLayout(bottom);
    // The first note is highlighted at the start; an empty list passes -1, which turns the row
    // buttons off.
    reload(notes_->rows().empty() ? -1 : 0);
}

RecordNotesDialog::~RecordNotesDialog() = default;

PictureButton* RecordNotesDialog::button(int index) const
{
    return buttons_[size_t(index)];
}

int RecordNotesDialog::currentRow() const
{
    const QModelIndex current = grid_->currentIndex();
    return current.isValid() ? current.row() : -1;
}

// Rebuilds all the rows from notes_, in its order, so that row i shows note(i). It has to follow
// each change of the list, as the grid holds copies of the titles and identifiers.
void RecordNotesDialog::reload(int highlighted)
{
    std::vector<NoteLine> lines;
    lines.reserve(notes_->rows().size());
    for (size_t i = 0; i < notes_->rows().size(); ++i) {
        const NoteRecord& note = notes_->note(i);
        lines.push_back(
            {IsPrivateNote(note) ? QString() : note.Id.toString(), NoteTitleText(note)});
    }
    model_->setRows(std::move(lines));
    grid_->resizeColumnToContents(0);
    highlight(highlighted);
}

void RecordNotesDialog::highlight(int row)
{
    // A row past the end counts as none. With three rows, row 2 can move up but not down (2 < 2
    // fails), row 0 can move down but not up, and a single row can do neither.
    const int count = model_->rowCount();
    if (row >= count)
        row = -1;
    if (row >= 0) {
        grid_->selectRow(row);
        // currentRow() reads the current index and not the selection, so both are set here and
        // both are cleared below.
        grid_->setCurrentIndex(model_->index(row, 1));
    } else {
        grid_->clearSelection();
        grid_->setCurrentIndex({});
    }
    button(MoveDown)->setEnabled(row >= 0 && row < count - 1);
    button(MoveUp)->setEnabled(row >= 1);
    button(Remove)->setEnabled(row >= 0);
    button(Edit)->setEnabled(row >= 0);
    // The test of row comes first and keeps -1 from being used as an index. With no row the
    // transfer button is the one that shows, disabled.
    const bool shared = row >= 0 && !IsPrivateNote(notes_->note(size_t(row)));
    transfer_->setVisible(!shared);
    transfer_->setEnabled(row >= 0);
    copy_->setVisible(shared);
}

void RecordNotesDialog::showEvent(QShowEvent* event)
{
    RecordDialog::showEvent(event);
    // A dialog can be shown more than once; the flag limits the unasked note editor to the first
    // time.
    if (activated_)
        return;
    activated_ = true;
    // A record without notes goes straight to writing one; left empty, it is none.
    if (setup_.list.isEmpty())
        QTimer::singleShot(0, this, [this] { newPrivateNote(true); });
}

void RecordNotesDialog::newPrivateNote(bool unasked)
{
    // The row is taken before the child dialog opens, so that attachChosen() can highlight it
    // again if no note comes back.
    const int before = currentRow();
    NoteEditorSetup note;
    note.openerKind = 18;
    note.parentScope = &scope();
    note.emptyIsNoNote = unasked;
    NoteEditor editor(windows_, mainWindow(), std::move(note), this);
    showChild(editor);
    attachChosen(NoteRowOf(windows_.editor.store, editor.dialogValue()), before);
}

void RecordNotesDialog::addFromLibrary()
{
    if (!windows_.dialogs || !windows_.dialogs->pickNote)
        return;
    const int before = currentRow();
    const std::optional<QString> id = windows_.dialogs->pickNote(*this, scope(), false, QString());
    // No choice from the picker becomes row 0, which attachChosen() treats as no note.
    attachChosen(id ? NoteRowOf(windows_.editor.store, *id) : 0, before);
}

void RecordNotesDialog::attachChosen(Row note, int before)
{
    if (note > 0) {
        notes_->attach(note);
        // After an attach the last row of the list is highlighted.
        reload(int(notes_->rows().size()) - 1);
    } else {
        highlight(before);
    }
    continueCascade();
}

void RecordNotesDialog::editNote()
{
    const int row = currentRow();
    if (row < 0)
        return;
    // A reference to the record and not a copy: both paths below take what they need from it
    // before the child dialog runs, and neither reads it afterwards.
    const NoteRecord& note = notes_->note(size_t(row));
    if (!IsPrivateNote(note) && windows_.dialogs && windows_.dialogs->pickNote) {
        // A shared note is edited in the library, where another one may be chosen in its place.
        const std::optional<QString> id =
            windows_.dialogs->pickNote(*this, scope(), false, note.Id.toString());
        const Row chosen = id ? NoteRowOf(windows_.editor.store, *id) : 0;
        // Choosing nothing, or the same note again, leaves the list as it is.
        if (chosen > 0 && chosen != notes_->rows()[size_t(row)])
            notes_->replace(size_t(row), chosen);
        // Needed without a replacement too, as the title may have been edited in the library.
        reload(row);
        continueCascade();
        return;
    }
    NoteEditorSetup edit;
    // The value 6 is reached for a shared note when there is no picker to open the library with.
    edit.openerKind = IsPrivateNote(note) ? 18 : 6;
    edit.dialogValue = note.Id.toString();
    edit.parentScope = &scope();
    NoteEditor editor(windows_, mainWindow(), std::move(edit), this);
    showChild(editor);
    reload(row);
    continueCascade();
}

void RecordNotesDialog::removeNote()
{
    const int row = currentRow();
    if (row < 0)
        return;
    notes_->remove(size_t(row));
    // Removing row 2 of three leaves two, so row 1 is highlighted. Removing row 0 of two leaves
    // one, which moved into row 0 and is highlighted; removing row 1 of two highlights none.
    const int left = int(notes_->rows().size());
    // The note that moved into the place, else the new last one when more than one is left.
    reload(row < left ? row : (left >= 2 ? row - 1 : -1));
}

// A move that notes_ turns down returns false and the grid stays untouched; otherwise the
// highlight goes along with the note, to row + delta.
void RecordNotesDialog::moveNote(int delta)
{
    const int row = currentRow();
    if (row >= 0 && notes_->move(size_t(row), delta))
        reload(row + delta);
}

void RecordNotesDialog::transferOrCopy()
{
    const int row = currentRow();
    if (row < 0)
        return;
    if (IsPrivateNote(notes_->note(size_t(row))))
        notes_->transferToLibrary(size_t(row));
    else
        notes_->copyAsPrivate(size_t(row));
    // The note keeps its row but changes its kind, so the identifier column and the choice between
    // the two buttons are worked out again.
    reload(row);
}

bool RecordNotesDialog::saveRecord()
{
    return Guard(
        windows_.editor.run.errorReporter(),
        ErrorSite(QStringLiteral("Note"), QStringLiteral("Command2_Click"), {QStringLiteral("0")}),
        false, [&] {
            // Both results are assigned after finish() has returned; if it throws, value_ and
            // changed_ keep what they had.
            const RecordNotes::Outcome outcome = notes_->finish(windows_.editor.project);
            value_ = outcome.list;
            changed_ = outcome.changed;
            return true;
        });
}

void RecordNotesDialog::restoreValue()
{
    value_ = setup_.list;
    changed_ = false;
}

bool OpenRecordNotes(const EditorWindows& windows, QWidget* mainWindow, const QString& ownerKey,
                     EditScope* parentScope)
{
    const std::optional<QString> list = ReadOwnerNotes(windows.editor.store, ownerKey);
    // No list at all means there is nothing to open. An empty list is different: the dialog opens
    // and goes on to writing a first note.
    if (!list)
        return false;
    RecordNotesDialog dialog(windows, mainWindow,
                             {ownerKey.startsWith(PlaceDetailRecord::Letter) ? PlaceNotes : 0,
                              *list, ownerKey, parentScope});
    dialog.showModal();
    // After Cancel, or OK without a change, the record is not written.
    if (!dialog.changed())
        return false;
    // The dialog's scope has ended: the record's field is written after it.
    StoreOwnerNotes(windows.editor.store, ownerKey, dialog.dialogValue());
    return true;
}

// The openers keep windows by reference and mainWindow as a pointer, so both must outlive them.
// The notes opener returns the list and doesn't store it in the record, unlike OpenRecordNotes();
// after Cancel it returns the list it was given.
void RegisterNoteOpeners(RecordDialogOpeners& openers, const EditorWindows& windows,
                         QWidget* mainWindow)
{
    openers.notes = [&windows, mainWindow](StackedDialog& parent, EditScope& scope,
                                           const QString& list, const QString& ownerKey) {
        RecordNotesDialog dialog(windows, mainWindow,
                                 {ownerKey.startsWith(PlaceDetailRecord::Letter) ? PlaceNotes : 7,
                                  list, ownerKey, &scope},
                                 &parent);
        parent.showChild(dialog);
        return dialog.dialogValue();
    };
    openers.longText = [&windows, mainWindow](StackedDialog& parent, EditScope& scope,
                                              const QString& text) {
        NoteEditorSetup setup;
        setup.openerKind = 33;
        setup.dialogValue = text;
        setup.parentScope = &scope;
        NoteEditor editor(windows, mainWindow, std::move(setup), &parent);
        parent.showChild(editor);
        return editor.dialogValue();
    };
}

} // namespace rw
