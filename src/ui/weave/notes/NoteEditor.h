// NoteEditor ("AddNote"): the note editor. It edits a shared or private note of the note table
// (written at OK through edit/NoteEdits.h), a long text of another record (text mode: the text
// is handed back, nothing is written), or a note the all-notes spelling run found a misspelt word
// in. The box is a NoteBox; the tool bar sets the marks, steps the text size, runs the clipboard
// and the editor's own undo history (weave/NoteUndo.h), in which one typing run is one step.
// The spelling panel walks the misspelt words forward through a SpellChecker. Cancel leaves the
// store as it was at opening, records made through the editor's own child dialogs included.
#pragma once

#include "edit/NoteEdits.h"
#include "ui/weave/base/RecordDialog.h"
#include "weave/KeyboardLayouts.h"
#include "weave/NoteSpelling.h"
#include "weave/NoteUndo.h"

#include <QSet>

#include <functional>
#include <map>
#include <memory>
#include <utility>
#include <vector>

class QAction;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;

namespace rw {

class NoteBox;
class PictureButton;
class SpellChecker;
struct EditorWindows;

struct NoteEditorSetup {
    int openerKind = 0;  // 33 text, 18 private note, 29 all-notes spelling, else shared note
    QString dialogValue; // the note's identifier (empty for a new note), or the text
    Row editRecNo = 0;   // the note's row in the all-notes run
    int notesInRun = 0;  // the number of notes of the all-notes run, for its caption
    SpellChecker* speller = nullptr; // null: the preferences' checker, or no spelling without one
    QSet<QString>* skippedWords = nullptr; // Skip All of the run; the editor's own when null
    // The citations dialog (its list in, the list the user left out) and the last-change dialog
    // (the change row in, the row it shows out); the buttons are disabled without them.
    std::function<QString(QWidget* owner, const QString& citations)> editCitations;
    std::function<qint32(QWidget* owner, qint32 changeRow)> editLastChange;
    // The opener's edit scope, when the opener has a Cancel of its own.
    EditScope* parentScope = nullptr;
    // A new note that its opener asked for on its own (a record's notes list that was empty):
    // left empty, OK writes nothing, as Cancel would.
    bool emptyIsNoNote = false;
};

class NoteEditor : public RecordDialog {
    Q_OBJECT
public:
    NoteEditor(const EditorWindows& windows, QWidget* mainWindow, NoteEditorSetup setup,
               QWidget* parent = nullptr);
    ~NoteEditor() override;

    // After OK the saved note's identifier (note modes) or the edited text (text mode); after
    // Cancel the value given.
    const QString& dialogValue() const { return value_; }
    // Stop Cycle of the all-notes run was pressed.
    bool stopCycle() const { return stopCycle_; }

    NoteBox& box() const { return *box_; }
    NoteMode mode() const { return mode_; }

    // Tool bar and menu commands.
    void toggleMark(bool SpellChar::*mark);
    void stepFontSize(int delta);
    void undo();
    void redo();
    void clipboardCommand(const QString& command); // "cut", "copy", "paste", "delete"
    void selectAll(bool all);
    // The spelling panel.
    void checkSpelling();
    void replaceWord();
    void skipWord();
    void skipAllOrAdd(bool add);
    void stopSpelling();
    // The keyboard button: back to the desktop's layout, or the Keyboard Selector.
    void keyboardCommand();
    KeyboardLayouts& keyboards() { return keyboards_; }
    void checkButtons();
    QMenu* contextMenu() const { return menu_; }

protected:
    bool saveRecord() override;
    void restoreValue() override;
    void showEvent(QShowEvent* event) override;

private:
    void buildToolBar(QBoxLayout& marksRow, QBoxLayout& commandsRow);
    void buildSpellFrame();
    void loadKeyboards();
    void showKeyboardButton();
    PictureButton* toolButton(const char* name, const char* tip, const QString& face);
    void loadNote();
    void textChanged();
    void typingKey();
    void endTypingRun();
    void saveForUndo();
    void saveForUndo(QString storedText);
    void showUndoEntry(const NoteUndoEntry& entry);
    void showContextMenu(const QPoint& where);
    void selectNextError(qsizetype from);
    void showSpellFrame(bool shown);
    Row noteRow() const;
    void openCitations();
    void openLastChange();
    void showChange();
    SpellChar toggles() const;

    static constexpr int NoteCitations = 7; // the citations dialog's opener kind for a note
    NoteEditorSetup setup_;
    NoteMode mode_;
    QString value_;
    QString citations_;
    qint32 changeRow_ = 0;
    bool stopCycle_ = false;
    bool activated_ = false;

    NoteBox* box_ = nullptr;
    QGroupBox* noteFrame_ = nullptr;
    QGroupBox* changeFrame_ = nullptr;
    QLabel* changeDate_ = nullptr;
    QLabel* changeTime_ = nullptr;
    PictureButton* citationsButton_ = nullptr;
    QGroupBox* spellFrame_ = nullptr;
    QLineEdit* replaceBox_ = nullptr;
    QListWidget* suggestions_ = nullptr;
    PictureButton* spellButton_ = nullptr;
    PictureButton* keyboardButton_ = nullptr;
    KeyboardLayouts keyboards_;
    QList<DesktopKeyboard> desktopLayouts_; // as last set, while a desktop layout is chosen
    std::map<QString, PictureButton*> buttons_;
    QMenu* menu_ = nullptr;
    std::vector<std::pair<QAction*, PictureButton*>> menuButtons_;

    NoteUndoHistory history_;
    bool typingRun_ = false;
    bool typingPending_ = false; // the typing run changed the box since it was last recorded
    bool replaying_ = false;     // the editor itself is changing the box
    bool spelling_ = false;
    NoteSpelling spellText_;
    QSet<QString> ownSkipped_;
};

} // namespace rw
