// RecordNotesDialog ("Note"): the notes of one record, in the record's order. New Private Note
// writes a note in the note editor and attaches it; Add Note From Library attaches a shared note
// chosen by the opener's library picker; Edit Note edits the selected note in the note editor;
// Edit Note on a shared note opens the library on it, and the note chosen there takes its
// place; Remove, Move Up and Move Down change the list; Transfer and Copy turn a private note into
// a shared one and a shared one into a private copy. OK keeps the list (edit/RecordNoteEdits.h);
// Cancel puts the store back as it was, the notes made meanwhile withdrawn.
#pragma once

#include "store/Records.h"
#include "ui/weave/base/RecordDialog.h"

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QTableView;

namespace rw {

class EditScope;
class PictureButton;
class RecordNotes;
struct EditorWindows;
template <class T> class RowsModel;

// A line of the notes grid: a shared note's library identifier (empty for a private note) and
// the note's title.
struct NoteLine {
    QString libraryId;
    QString title;
};

struct RecordNotesSetup {
    int openerKind = 0; // 15: the notes of a place
    QString list;       // the owner's note rows
    QString ownerKey;   // "I12", "E3", "D7", "W2"...
    EditScope* parentScope = nullptr;
};

class RecordNotesDialog : public RecordDialog {
    Q_OBJECT
public:
    RecordNotesDialog(const EditorWindows& windows, QWidget* mainWindow, RecordNotesSetup setup,
                      QWidget* parent = nullptr);
    ~RecordNotesDialog() override;

    // After OK the list to store and whether the owner's notes changed; after Cancel the list
    // given and false.
    const QString& dialogValue() const { return value_; }
    bool changed() const { return changed_; }

    QTableView& grid() const { return *grid_; }
    int currentRow() const; // from 0, -1 for none

    void newPrivateNote(bool unasked = false);
    void addFromLibrary();
    void editNote();
    void removeNote();
    void moveNote(int delta);
    void transferOrCopy();

protected:
    bool saveRecord() override;
    void restoreValue() override;
    void showEvent(QShowEvent* event) override;

private:
    void reload(int highlighted);
    // A note chosen in a child dialog joins the list (none: the row before stays highlighted).
    void attachChosen(Row note, int before);
    void highlight(int row);
    PictureButton* button(int index) const;

    RecordNotesSetup setup_;
    std::unique_ptr<RecordNotes> notes_;
    QString value_;
    bool changed_ = false;
    bool activated_ = false;
    RowsModel<NoteLine>* model_ = nullptr;
    QTableView* grid_ = nullptr;
    std::vector<PictureButton*> buttons_; // Command2(0) to Command2(7)
    PictureButton* transfer_ = nullptr;   // Command3
    PictureButton* copy_ = nullptr;       // Command4
};

// Opens the notes of the record with the owner key on its note list field; true when the list
// or one of its private notes changed (the list is stored in the record then).
bool OpenRecordNotes(const EditorWindows& windows, QWidget* mainWindow, const QString& ownerKey,
                     EditScope* parentScope = nullptr);

struct RecordDialogOpeners;
// Fills the openers of the notes of a record and of the long-text editor.
void RegisterNoteOpeners(RecordDialogOpeners& openers, const EditorWindows& windows,
                         QWidget* mainWindow);

} // namespace rw
