/*
 * Builds and runs the note dialog: a text box with mark and command buttons, a spelling panel,
 * citations and last-change buttons, and the save at OK. Text travels as a stored string: loadNote
 * turns it into marked characters for the box, and saveRecord reads it back from there. Changes of
 * the box arrive in textChanged, which records undo steps unless replaying_ says that the editor
 * itself is writing. Typing, spelling and undo share the flags typingRun_, typingPending_ and
 * spelling_, so most commands first stop spelling and end the typing run before they touch the
 * box.
 */
#include "ui/weave/notes/NoteEditor.h"

#include "core/ErrorReporter.h"
#include "core/RunContext.h"
#include "dates/ChangeStamps.h"
#include "display/ColourScheme.h"
#include "platform/SpellChecker.h"
#include "ui/base/Controls.h"
#include "ui/base/DesktopServices.h"
#include "ui/weave/base/EditorWindows.h"
#include "ui/weave/base/KeyboardSelect.h"
#include "ui/weave/base/RecordDialogOpeners.h"
#include "ui/weave/notes/NoteBox.h"
#include "weave/EditorContext.h"

#include <QApplication>
#include <QClipboard>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QMenu>
#include <QScrollBar>
#include <QTextDocument>
#include <QTimer>
#include <QVBoxLayout>

namespace rw {

namespace {

// Limits of the text size, both included: stepFontSize clamps to them and disables the button that
// has reached its end.
constexpr int SmallestSize = 8;
constexpr int LargestSize = 16;

// Ties a tool bar button to the character flag it sets through a pointer to member, so one loop
// can read or show the whole set of marks.
struct MarkButton {
    const char* name;
    bool SpellChar::*mark;
    const char* tip;
};
// The order matters: buildToolBar pairs these rows by index with its array of faces. A row added
// here needs a face at the same place there, or the loop reads past the end of that array.
const MarkButton MarkButtons[] = {
    {"butBold", &SpellChar::Bold, "Bold"},
    {"butItalic", &SpellChar::Italic, "Italic"},
    {"butUnderline", &SpellChar::Underline, "Underline"},
    {"butSuperscript", &SpellChar::Superscript, "Superscript"},
    {"butSensitive", &SpellChar::Sensitive, "Sensitive"},
    {"butPrivate", &SpellChar::Private, "Private"},
};

// A button of the tool bar: as wide as its face, not as wide as the style makes dialog buttons.
class ToolBarButton : public PictureButton {
public:
    using PictureButton::PictureButton;
    // Equal to the size hint, so a layout that respects minimum sizes does not squeeze the button
    // until its face is cut off.
    QSize minimumSizeHint() const override { return sizeHint(); }
    QSize sizeHint() const override
    {
        const QSize usual = PictureButton::sizeHint();
        // The text width plus 14 pixels, but at least 28: a face 10 pixels wide would give 24 and
        // gets 28, one of 40 pixels gets 54.
        return {std::max(28, fontMetrics().horizontalAdvance(text()) + 14), usual.height()};
    }
};

// The box's context menu: each item runs a button of the tool bar and is enabled as it is.
struct MenuItem {
    const char* name; // null for a separator
    const char* caption;
    const char* button;
};
// Each button name must be one that buildToolBar registers: the constructor looks it up with at(),
// which throws for an unknown name.
const MenuItem MenuItems[] = {
    {"menuUndo", "Undo", "butUndo"},
    {"menuRedo", "Redo", "butRedo"},
    {nullptr, nullptr, nullptr},
    {"menuCut", "Cut", "butCut"},
    {"menuCopy", "Copy", "butCopy"},
    {"menuPaste", "Paste", "butPaste"},
    {"menuDelete", "Delete", "butDelete"},
    {nullptr, nullptr, nullptr},
    {"menuSelectAll", "Select All", "butSelectall"},
    {"menuSelectNone", "Select None", "butSelectNone"},
};

// The caption word of the editor's use.
QString CaptionWord(const EditorWindows& windows, const NoteEditorSetup& setup)
{
    // For a note this is the identifier and for text mode the text itself, so editing a text that
    // is still empty is captioned as new.
    const bool empty = setup.dialogValue.isEmpty();
    const char* word = NoteModeOf(setup.openerKind) == NoteMode::Text
                           ? (empty ? "New Text" : "Edit Text")
                       : empty ? "New"
                               : "Edit";
    return EditorGui(windows, word);
}

NoteBoxColours BoxColours(const EditorContext& editor)
{
    const ColourScheme scheme = SetRTWVColors(editor.settings.InterfaceContrast);
    return {scheme.SensitiveTextColor, scheme.PrivateTextColor};
}

} // namespace

// The base class takes its scope and caption from the parameter before setup is moved into setup_.
// The mode_ and value_ initialisers then read setup_, which works because the class declares
// setup_ before them; keep that declaration order.
NoteEditor::NoteEditor(const EditorWindows& windows, QWidget* mainWindow, NoteEditorSetup setup,
                       QWidget* parent)
    : RecordDialog(QStringLiteral("AddNote"), windows, mainWindow, setup.parentScope,
                   CaptionWord(windows, setup), parent),
      setup_(std::move(setup)), mode_(NoteModeOf(setup_.openerKind)), value_(setup_.dialogValue)
{
    // Without a checker of its own the note spells with the one the preferences chose.
    if (!setup_.speller)
        setup_.speller = windows.editor.speller.checker(windows.editor);
    noteFrame_ = new QGroupBox(gui(mode_ == NoteMode::Text ? "Text" : "Note"), this);
    noteFrame_->setObjectName(QStringLiteral("Frame1"));
    auto* frameLayout = new QVBoxLayout(noteFrame_);
    auto* marksRow = new QHBoxLayout;
    auto* commandsRow = new QHBoxLayout;
    marksRow->setSpacing(2);
    commandsRow->setSpacing(2);
    // Needs noteFrame_, the parent of the buttons, but not yet box_: the handlers touch the box
    // when a button is clicked, not when they are connected.
    buildToolBar(*marksRow, *commandsRow);
    frameLayout->addLayout(marksRow);
    frameLayout->addLayout(commandsRow);
    box_ =
        new NoteBox(windows_.editor.run.errorReporter(), BoxColours(windows_.editor), noteFrame_);
    box_->setMinimumSize(360, 200);
    frameLayout->addWidget(box_);
    // Has to follow the creation of box_, which the keyboard input is attached to.
    loadKeyboards();
    buildSpellFrame();

    citationsButton_ = new PictureButton(elementName(QStringLiteral("Command1"), 0), this);
    citationsButton_->setText(gui("Source Citations"));
    citationsButton_->setToolTip(gui("Source Citations"));
    // Either source of a citations dialog will do, the opener's own or the registered one;
    // openCitations tries them in that order.
    citationsButton_->setEnabled(bool(setup_.editCitations) ||
                                 (windows_.dialogs && windows_.dialogs->citations));
    connect(citationsButton_, &QPushButton::clicked, this, [this] { openCitations(); });

    changeFrame_ = new QGroupBox(gui("Last Change..."), this);
    changeFrame_->setObjectName(QStringLiteral("Frame2"));
    auto* changeRow = new QHBoxLayout(changeFrame_);
    auto* changeButton = new PictureButton(QStringLiteral("ChaNotes"), changeFrame_);
    changeButton->setText(gui("Last Change"));
    // The last-change dialog edits the change record of a note in the table: a new note gets
    // its own at OK.
    changeButton->setEnabled(bool(setup_.editLastChange) ||
                             (windows_.dialogs && windows_.dialogs->lastChange && noteRow() > 0));
    connect(changeButton, &QPushButton::clicked, this, [this] { openLastChange(); });
    changeDate_ = new Label(QStringLiteral("ChaDate"), changeFrame_);
    changeTime_ = new Label(QStringLiteral("ChaTime"), changeFrame_);
    changeRow->addWidget(changeButton);
    changeRow->addWidget(changeDate_);
    changeRow->addWidget(changeTime_);

    auto* help = new PictureButton(QStringLiteral("HelpCommand"), this);
    help->setText(gui("Help"));
    connect(help, &QPushButton::clicked, this,
            [this] { windows_.desktop.showHelp(mode_ == NoteMode::Text ? 19600 : 19100); });
    auto* stop = new PictureButton(elementName(QStringLiteral("Command2"), 2), this);
    stop->setText(gui("Stop Cycle"));
    // Stopping the cycle has a meaning while a run goes from note to note; the other modes hide
    // the button.
    stop->setVisible(mode_ == NoteMode::Spelling);
    connect(stop, &QPushButton::clicked, this, [this] {
        // Set before the dialog is cancelled, so the opener already finds it when the dialog has
        // closed.
        stopCycle_ = true;
        cancelDialog();
    });

    auto* bottom = new QHBoxLayout;
    bottom->addWidget(citationsButton_);
    bottom->addWidget(help);
    bottom->addWidget(stop);
    addOkCancel(*bottom);
    auto* noteColumn = new QVBoxLayout;
    // The stretch factor gives spare height to the note, while the change frame and the bottom row
    // keep theirs.
    noteColumn->addWidget(noteFrame_, 1);
    noteColumn->addWidget(changeFrame_);
    noteColumn->addLayout(bottom);
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(noteColumn);
    layout->addWidget(spellFrame_);
    resize(680, 480);

    // The box asks for the state of the mark buttons through this callback, which is how a mark
    // chosen without a selection reaches the characters typed next.
    box_->typingMarks = [this] { return toggles(); };
    box_->typingKey = [this] { typingKey(); };
    box_->navigationKey = [this] { endTypingRun(); };
    // A click may move the caret, so what is typed afterwards belongs to a new undo step.
    box_->mousePressed = [this] {
        if (spelling_)
            stopSpelling();
        endTypingRun();
    };
    box_->contextMenuAsked = [this](const QPoint& where) { showContextMenu(where); };
    // The signal also comes for changes the editor makes itself and for format changes;
    // textChanged sorts out the first kind by replaying_.
    connect(box_->document(), &QTextDocument::contentsChanged, this, [this] { textChanged(); });
    connect(box_, &QTextEdit::cursorPositionChanged, this, [this] { checkButtons(); });
    connect(box_, &QTextEdit::selectionChanged, this, [this] { checkButtons(); });
    // Paste follows what the clipboard holds.
    connect(QApplication::clipboard(), &QClipboard::dataChanged, this, [this] { checkButtons(); });

    menu_ = new QMenu(this);
    menu_->setObjectName(QStringLiteral("menuPopup"));
    for (const MenuItem& item : MenuItems) {
        if (!item.name) {
            menu_->addSeparator();
            continue;
        }
        QAction* action = menu_->addAction(gui(item.caption));
        action->setObjectName(QString::fromLatin1(item.name));
        PictureButton* button = buttons_.at(QString::fromLatin1(item.button));
        connect(action, &QAction::triggered, button, &QPushButton::click);
        // Kept as pairs so that showContextMenu can copy the enabled state of each button to its
        // menu item.
        menuButtons_.emplace_back(action, button);
    }

    // Comes last because it uses the box, the tool bar buttons, the citations button and the
    // change frame. The signals are already connected by now, so it raises replaying_ while it
    // fills the box.
    loadNote();
}

// The desktop types with its own layout again once the note is closed.
NoteEditor::~NoteEditor()
{
    // The list is empty when the selector is off, and equal to keyboards_.desktop when no other
    // layout is set; in both cases there is nothing to put back.
    if (!desktopLayouts_.isEmpty() && desktopLayouts_ != keyboards_.desktop)
        SetDesktopKeyboards(keyboards_.desktop);
}

// Creates a button and registers it in buttons_ under its name. The other methods find buttons by
// that name with at(), so a renamed button must be renamed in those calls and in MenuItems too.
PictureButton* NoteEditor::toolButton(const char* name, const char* tip, const QString& face)
{
    auto* button = new ToolBarButton(QString::fromLatin1(name), noteFrame_);
    button->setText(face);
    button->setToolTip(gui(tip));
    // A click leaves the keyboard focus in the note, so the user can set a mark and go on typing.
    button->setFocusPolicy(Qt::NoFocus);
    // In a dialog an auto-default button may be pressed by Enter, which would run a tool bar
    // command by surprise.
    button->setAutoDefault(false);
    buttons_[QString::fromLatin1(name)] = button;
    return button;
}

void NoteEditor::buildToolBar(QBoxLayout& row, QBoxLayout& commandsRow)
{
    const QString language = windows_.editor.start.GuiLanguage;
    const bool german = language.startsWith(u"German");
    const bool catalan = language.startsWith(u"Catalan");
    // One face for each row of MarkButtons, in the same order. German shows F, K, U and Catalan N,
    // I, S for the first three; other languages show B, I, U.
    const QString faces[] = {german    ? QStringLiteral("F")
                             : catalan ? QStringLiteral("N")
                                       : QStringLiteral("B"),
                             german ? QStringLiteral("K") : QStringLiteral("I"),
                             catalan ? QStringLiteral("S") : QStringLiteral("U"),
                             QStringLiteral("x\u00B2"),
                             gui("Sens"),
                             gui("Priv")};
    for (size_t i = 0; i < std::size(MarkButtons); ++i) {
        const MarkButton& m = MarkButtons[i];
        PictureButton* button = toolButton(m.name, m.tip, faces[i]);
        button->setCheckable(true);
        auto mark = m.mark;
        // The clicked signal comes after a checkable button has changed state, so toggleMark reads
        // the new state. Setting a button from code with setChecked does not emit clicked, so
        // checkButtons can update the marks without applying them.
        connect(button, &QPushButton::clicked, this, [this, mark] { toggleMark(mark); });
        row.addWidget(button);
    }
    row.addSpacing(12);
    const std::tuple<const char*, const char*, const char*, std::function<void()>> commands[] = {
        {"butCut", "Cut", "Cut", [this] { clipboardCommand(QStringLiteral("cut")); }},
        {"butCopy", "Copy", "Copy", [this] { clipboardCommand(QStringLiteral("copy")); }},
        {"butPaste", "Paste", "Paste", [this] { clipboardCommand(QStringLiteral("paste")); }},
        {"butDelete", "Delete", "Del", [this] { clipboardCommand(QStringLiteral("delete")); }},
        {"butUndo", "Undo", "Undo", [this] { undo(); }},
        {"butRedo", "Redo", "Redo", [this] { redo(); }},
        {"butSelectall", "Select All", "All", [this] { selectAll(true); }},
        {"butSelectNone", "Select None", "None", [this] { selectAll(false); }},
        {"butSmallerFont", "Smaller", "A-", [this] { stepFontSize(-1); }},
        {"butLargerFont", "Larger", "A+", [this] { stepFontSize(1); }},
    };
    // The connection keeps its own copy of run, so the local array may go at the end of the
    // method. The name also picks the row: the two names ending in "Font" join the marks, the
    // others go to the commands row.
    for (const auto& [name, tip, face, run] : commands) {
        PictureButton* button = toolButton(name, tip, gui(face));
        connect(button, &QPushButton::clicked, this, run);
        (std::string_view(name).ends_with("Font") ? row : commandsRow).addWidget(button);
    }
    commandsRow.addStretch();
    row.addStretch();
    spellButton_ = toolButton("butSpell", "Check Spelling", gui("Spelling"));
    spellButton_->setVisible(setup_.speller != nullptr);
    connect(spellButton_, &QPushButton::clicked, this, [this] { checkSpelling(); });
    row.addWidget(spellButton_);
    keyboardButton_ = toolButton("butkeyboard", "Keyboard", gui("Keyboard"));
    keyboardButton_->setVisible(windows_.editor.settings.NotesKeyboardSelector == 1);
    keyboardButton_->setCheckable(true); // shown pressed while another layout is chosen
    connect(keyboardButton_, &QPushButton::clicked, this, [this] { keyboardCommand(); });
    row.addWidget(keyboardButton_);
}

// With the keyboard selector on, the layouts of the shipped and the user's keyboard files; the
// note is typed with the desktop's own layout until another is chosen.
void NoteEditor::loadKeyboards()
{
    const EditorContext& editor = windows_.editor;
    // Leaves desktopLayouts_ empty, which tells the destructor that no desktop layout was touched.
    if (editor.settings.NotesKeyboardSelector != 1)
        return;
    keyboards_ = LoadKeyboardTable({editor.folders.CommonDataFolder + QStringLiteral("/Keyboards"),
                                    editor.folders.AppDataFolder + QStringLiteral("/Keyboards")},
                                   QLocale::languageToString(QLocale::system().language()),
                                   DesktopKeyboards());
    desktopLayouts_ = keyboards_.desktop;
    new KeyboardInput(*box_, keyboards_);
    if (!keyboards_.problems.isEmpty())
        windows_.desktop.message(parentWidget(),
                                 gui("These lines of the keyboard files were left out:") + u'\n' +
                                     keyboards_.problems.join(u'\n'),
                                 gui("Keyboard Selector"), 0, 48);
}

void NoteEditor::keyboardCommand()
{
    // Acts as a switch: with another layout active it goes straight back to the default one,
    // otherwise it opens the selector.
    if (ActiveLayout(keyboards_)) {
        SwitchKeyboard(keyboards_, keyboards_.DefaultKeyboard);
    } else {
        KeyboardSelect select(windows_.editor, keyboards_, {DesktopOnScreenKeyboard()}, this);
        select.exec();
    }
    // A desktop layout chosen (or left) becomes (or stops being) the desktop's own.
    if (const QList<DesktopKeyboard> wanted = DesktopLayoutsFor(keyboards_);
        wanted != desktopLayouts_ && SetDesktopKeyboards(wanted))
        desktopLayouts_ = wanted;
    // The click has already flipped the checkable button, even if the selector was closed without
    // a choice, so its state is set again from the layout really active.
    showKeyboardButton();
    box_->setFocus();
}

void NoteEditor::showKeyboardButton()
{
    keyboardButton_->setChecked(ActiveLayout(keyboards_) != nullptr);
}

void NoteEditor::buildSpellFrame()
{
    spellFrame_ = new QGroupBox(gui("Spell Check"), this);
    spellFrame_->setObjectName(QStringLiteral("SpellFrame"));
    auto* layout = new QVBoxLayout(spellFrame_);
    replaceBox_ = new TextBox(QStringLiteral("txtReplace"), spellFrame_);
    suggestions_ = new ListBox(QStringLiteral("List1"), spellFrame_);
    // Moving through the list copies the current suggestion into the replacement line; a double
    // click then replaces with it at once.
    connect(suggestions_, &QListWidget::currentTextChanged, replaceBox_, &QLineEdit::setText);
    connect(suggestions_, &QListWidget::itemDoubleClicked, this, [this] { replaceWord(); });
    layout->addWidget(replaceBox_);
    layout->addWidget(suggestions_);
    auto* grid = new QGridLayout;
    const std::tuple<const char*, const char*, std::function<void()>> buttons[] = {
        {"butToDict", "Add To Dictionary", [this] { skipAllOrAdd(true); }},
        {"butAccept", "Replace", [this] { replaceWord(); }},
        {"butSkip", "Next Word", [this] { skipWord(); }},
        {"butSkipAll", "Skip All Instances", [this] { skipAllOrAdd(false); }},
        {"butRespell", "Restart Spell Check", [this] { checkSpelling(); }},
        {"butNoSpell", "Stop Spell Check", [this] { stopSpelling(); }},
    };
    int cell = 0;
    for (const auto& [name, caption, run] : buttons) {
        auto* button = new PictureButton(QString::fromLatin1(name), spellFrame_);
        button->setText(gui(caption));
        button->setToolTip(gui(caption));
        connect(button, &QPushButton::clicked, this, run);
        grid->addWidget(button, cell, 0);
        ++cell;
    }
    layout->addLayout(grid);
    spellFrame_->hide();
}

void NoteEditor::loadNote()
{
    QString text;
    if (mode_ == NoteMode::Text) {
        text = setup_.dialogValue;
        citationsButton_->hide();
        changeFrame_->hide();
    } else {
        RecordStore& store = windows_.editor.store;
        const Row row = NoteRowOf(store, setup_.dialogValue);
        // For a new note no row is found, so the text and the citations stay empty and changeRow_
        // stays 0.
        if (row > 0) {
            const NoteRecord& note = store.active().NoteRecords[row];
            text = note.Text.toString();
            citations_ = note.CiteRows.toString();
            changeRow_ = note.ChanRow;
        }
        changeFrame_->setVisible(mode_ != NoteMode::Private);
        showChange();
        if (mode_ == NoteMode::Spelling)
            noteFrame_->setTitle(gui("Note ") + QString::number(setup_.editRecNo) + u' ' +
                                 gui("of") + u' ' + QString::number(setup_.notesInRun));
    }
    // Without this, filling the box would be recorded as the user's own change, and Undo could go
    // back to the box before the note was in it.
    replaying_ = true;
    const std::vector<SpellChar> chars = NoteSpelling::ReadStored(text);
    box_->setChars(chars, false);
    box_->moveCursor(QTextCursor::Start);
    replaying_ = false;
    // The box holds these characters: the first undo step is their stored form, not a read of
    // the whole box back.
    saveForUndo(NoteSpelling::StoredText(chars));
    buttons_.at(QStringLiteral("butSmallerFont"))->setEnabled(false);
    checkButtons();
}

void NoteEditor::showEvent(QShowEvent* event)
{
    RecordDialog::showEvent(event);
    // A dialog can be shown more than once, for instance after being hidden; the spelling check
    // and the first focus belong to the first time.
    if (activated_)
        return;
    activated_ = true;
    // The check waits for the event loop because it can accept the dialog at once when it finds no
    // error, and that must not happen inside the show event.
    if (mode_ == NoteMode::Spelling)
        QTimer::singleShot(0, this, [this] { checkSpelling(); });
    else
        box_->setFocus();
}

// The marks for text about to be typed, read from the pressed buttons. Flags without a button,
// such as Strike and Subscript, keep their default.
SpellChar NoteEditor::toggles() const
{
    SpellChar marks;
    for (const MarkButton& m : MarkButtons)
        marks.*m.mark = buttons_.at(QString::fromLatin1(m.name))->isChecked();
    return marks;
}

void NoteEditor::typingKey()
{
    if (spelling_)
        stopSpelling();
    // Set before the key changes the box, so textChanged can tell typing from a command.
    typingRun_ = true;
}

void NoteEditor::textChanged()
{
    // The methods that raise replaying_ record the finished change themselves where it should be a
    // step, so nothing is to be done here.
    if (replaying_)
        return;
    if (spelling_)
        stopSpelling();
    if (typingRun_) {
        // The run's step is brought up to date when the run ends: no conversion per key.
        typingPending_ = true;
        // Set by hand, since the history does not know of the typing until saveForUndo runs; from
        // then on the buttons follow the history again.
        buttons_.at(QStringLiteral("butUndo"))->setEnabled(true);
        buttons_.at(QStringLiteral("butRedo"))->setEnabled(false);
        return;
    }
    saveForUndo();
}

void NoteEditor::endTypingRun()
{
    // The pending text is recorded while typingRun_ is still true, so the history receives it as
    // part of the run. Closing the run first would make it a step of its own.
    if (typingPending_)
        saveForUndo();
    history_.endTypingRun();
    typingRun_ = false;
}

void NoteEditor::saveForUndo()
{
    saveForUndo(box_->storedText());
}

void NoteEditor::saveForUndo(QString storedText)
{
    const QTextCursor cursor = box_->textCursor();
    // The selection is kept as start and length: one from 4 to 9 is stored as 4 and 5. With the
    // scroll position it lets showUndoEntry bring back the view along with the text.
    const NoteUndoEntry entry{std::move(storedText), cursor.selectionStart(),
                              cursor.selectionEnd() - cursor.selectionStart(),
                              box_->verticalScrollBar()->value()};
    // The flag tells the history whether this entry belongs to the current typing run or is a step
    // of its own.
    history_.record(entry, typingRun_);
    typingPending_ = false;
    buttons_.at(QStringLiteral("butUndo"))->setEnabled(history_.canUndo());
    buttons_.at(QStringLiteral("butRedo"))->setEnabled(history_.canRedo());
}

void NoteEditor::showUndoEntry(const NoteUndoEntry& entry)
{
    // Putting an old state back must not be recorded as a new change, or undoing would add to the
    // history it is walking through.
    replaying_ = true;
    box_->setChars(NoteSpelling::ReadStored(entry.text), false);
    QTextCursor cursor(box_->document());
    // Qt counts the closing paragraph mark as a character, so the last caret position is one less:
    // an empty document has a count of 1 and the position 0.
    const int last = box_->document()->characterCount() - 1;
    // Positions are cut to the text, because setting a cursor outside the document fails: with
    // last at 10, a start of 12 becomes 10.
    cursor.setPosition(std::min(entry.selStart, last));
    cursor.setPosition(std::min(entry.selStart + entry.selLength, last), QTextCursor::KeepAnchor);
    box_->setTextCursor(cursor);
    box_->verticalScrollBar()->setValue(entry.scrollY);
    replaying_ = false;
    // These two follow the history here because saveForUndo, which sets them otherwise, does not
    // run while replaying_ is up.
    buttons_.at(QStringLiteral("butUndo"))->setEnabled(history_.canUndo());
    buttons_.at(QStringLiteral("butRedo"))->setEnabled(history_.canRedo());
    checkButtons();
    box_->setFocus();
}

void NoteEditor::undo()
{
    if (spelling_)
        stopSpelling();
    // Typing not yet recorded has to enter the history before it steps back; otherwise that text
    // would vanish and Redo could not return it.
    endTypingRun();
    // A null entry means there is no step to go back to, and the box stays as it is.
    if (const NoteUndoEntry* entry = history_.undo())
        showUndoEntry(*entry);
}

void NoteEditor::redo()
{
    if (spelling_)
        stopSpelling();
    endTypingRun();
    if (const NoteUndoEntry* entry = history_.redo())
        showUndoEntry(*entry);
}

void NoteEditor::toggleMark(bool SpellChar::*mark)
{
    // The mark must be one of MarkButtons. For another flag, such as Strike, no name is found and
    // the lookup below throws.
    const char* name = nullptr;
    for (const MarkButton& m : MarkButtons)
        if (m.mark == mark)
            name = m.name;
    PictureButton* button = buttons_.at(QString::fromLatin1(name));
    // The button already shows the wanted state, as after a click. A caller from code has to set
    // the button first, since this method applies its state and does not flip it.
    const bool on = button->isChecked();
    // The two marks exclude each other.
    if (on && (mark == &SpellChar::Private || mark == &SpellChar::Sensitive))
        buttons_
            .at(QString::fromLatin1(mark == &SpellChar::Private ? "butSensitive" : "butPrivate"))
            ->setChecked(false);
    // With nothing selected the text stays unchanged; the pressed buttons alone decide the marks
    // of what is typed next.
    if (!box_->textCursor().hasSelection()) {
        box_->setFocus();
        return;
    }
    // Applying a mark may change the document in several places; the signals are held back so that
    // the whole becomes one undo step, recorded below.
    replaying_ = true;
    box_->applyToSelection(mark, on);
    replaying_ = false;
    saveForUndo();
}

void NoteEditor::stepFontSize(int delta)
{
    endTypingRun();
    // The clamp holds the size at its ends: 16 stepped by 1 stays 16, and 8 stepped by -1 stays 8.
    const int size = std::clamp(box_->noteFontSize() + delta, SmallestSize, LargestSize);
    box_->setNoteFontSize(size);
    buttons_.at(QStringLiteral("butSmallerFont"))->setEnabled(size > SmallestSize);
    buttons_.at(QStringLiteral("butLargerFont"))->setEnabled(size < LargestSize);
}

void NoteEditor::clipboardCommand(const QString& command)
{
    if (spelling_)
        stopSpelling();
    // Closes the typing before the command, so that a cut or paste, which reaches the history
    // through textChanged, is a step apart from it.
    endTypingRun();
    if (command == u"cut")
        box_->cut();
    else if (command == u"copy")
        box_->copy();
    else if (command == u"paste")
        box_->paste();
    else
        box_->textCursor().removeSelectedText();
    checkButtons();
    box_->setFocus();
}

void NoteEditor::selectAll(bool all)
{
    // Setting the cursor scrolls the caret into view, and selecting the whole document puts the
    // caret at its end. The position is saved so that a long note does not jump.
    const int scroll = box_->verticalScrollBar()->value();
    QTextCursor cursor = box_->textCursor();
    if (all)
        cursor.select(QTextCursor::Document);
    else
        cursor.clearSelection();
    box_->setTextCursor(cursor);
    box_->verticalScrollBar()->setValue(scroll);
    checkButtons();
}

void NoteEditor::checkButtons()
{
    const QTextCursor cursor = box_->textCursor();
    const bool selection = cursor.hasSelection();
    for (const char* name : {"butCut", "butCopy", "butDelete"})
        buttons_.at(QString::fromLatin1(name))->setEnabled(selection);
    buttons_.at(QStringLiteral("butPaste"))->setEnabled(box_->canPaste());
    // During a typing run the buttons hold the marks the user chose for the next characters;
    // reading them from the text would undo that choice after each key.
    if (!typingRun_) {
        const int length = box_->document()->characterCount() - 1;
        // With no selection and the caret at the end, the marks are cleared instead of read. For a
        // text of 5 characters, the caret at 3 shows the marks there, the caret at 5 shows none.
        const bool inText = selection || cursor.position() < length;
        const SpellChar marks = inText ? box_->marksAtCursor() : SpellChar{};
        for (const MarkButton& m : MarkButtons)
            buttons_.at(QString::fromLatin1(m.name))->setChecked(marks.*m.mark);
    }
    buttons_.at(QStringLiteral("butSelectall"))
        ->setEnabled(!selection || cursor.selectionStart() > 0);
    buttons_.at(QStringLiteral("butSelectNone"))->setEnabled(selection);
}

void NoteEditor::showContextMenu(const QPoint& where)
{
    if (spelling_)
        stopSpelling();
    endTypingRun();
    // The menu items copy the buttons' state once, at opening, so the buttons are brought up to
    // date first.
    checkButtons();
    for (const auto& [action, button] : menuButtons_)
        action->setEnabled(button->isEnabled());
    menu_->popup(where);
}

void NoteEditor::checkSpelling()
{
    if (!setup_.speller)
        return;
    // Typing so far becomes a finished undo step before the check starts to rewrite the box.
    endTypingRun();
    spellButton_->hide();
    selectNextError(0);
}

void NoteEditor::selectNextError(qsizetype from)
{
    // In an all-notes run the set comes from the opener, so a word skipped in one note can stay
    // skipped in the next; otherwise the editor's own set serves.
    QSet<QString>* skipped = setup_.skippedWords ? setup_.skippedWords : &ownSkipped_;
    // Always from what the box holds now, so nothing typed or formatted is lost.
    spellText_.chars() = box_->chars();
    const bool found = spellText_.SpellCheckText(*setup_.speller, skipped, from);
    // The misspelt marks are put into the box for display and are not a change by the user, so
    // they stay out of the undo history.
    replaying_ = true;
    box_->setChars(spellText_.chars(), true);
    replaying_ = false;
    // No error is left from this position on. In the all-notes run the note is then accepted
    // without a click, after stopSpelling has closed the panel.
    if (!found) {
        QApplication::beep();
        stopSpelling();
        if (mode_ == NoteMode::Spelling)
            acceptDialog();
        return;
    }
    QTextCursor cursor(box_->document());
    cursor.setPosition(int(spellText_.FirstErrorStart));
    // FirstErrorEnd is the last character of the word, while a cursor position lies after it: a
    // word from 4 to 8 is selected from 4 to 9.
    cursor.setPosition(int(spellText_.FirstErrorEnd + 1), QTextCursor::KeepAnchor);
    box_->setTextCursor(cursor);
    suggestions_->clear();
    suggestions_->addItems(spellText_.SpellAlternatives);
    // Set after the list is refilled, because a change of the current suggestion writes into the
    // same line. Without a suggestion the misspelt word is offered for correction by hand.
    replaceBox_->setText(spellText_.AlternativesFound ? spellText_.SpellAlternatives.first()
                                                      : spellText_.LastBadWord);
    showSpellFrame(true);
}

void NoteEditor::showSpellFrame(bool shown)
{
    // The one place where spelling_ changes, so the flag and the visible panel cannot disagree.
    spelling_ = shown;
    spellFrame_->setVisible(shown);
    spellButton_->setVisible(!shown && setup_.speller);
}

void NoteEditor::replaceWord()
{
    // A negative start means that no error is marked; using it as an index below would read
    // outside the characters.
    if (!spelling_ || spellText_.FirstErrorStart < 0)
        return;
    const qsizetype start = spellText_.FirstErrorStart;
    const qsizetype end = spellText_.FirstErrorEnd + 1;
    const std::vector<SpellChar>& chars = spellText_.chars();
    // The replacement keeps the marks the whole word had.
    SpellChar common = chars[size_t(start)];
    for (qsizetype k = start; k < end; ++k)
        for (bool SpellChar::*flag :
             {&SpellChar::Bold, &SpellChar::Italic, &SpellChar::Underline, &SpellChar::Strike,
              &SpellChar::Superscript, &SpellChar::Subscript, &SpellChar::Sensitive,
              &SpellChar::Private})
            common.*flag = common.*flag && chars[size_t(k)].*flag;
    // The copied character comes from a word marked as misspelt, and the replacement must not
    // carry that mark on.
    common.Misspelled = false;
    std::vector<SpellChar> word;
    // An empty replacement line gives no characters, so the word is removed from the note.
    for (const QChar c : replaceBox_->text()) {
        common.Char = c;
        word.push_back(common);
    }
    QTextCursor cursor(box_->document());
    cursor.setPosition(int(start));
    cursor.setPosition(int(end), QTextCursor::KeepAnchor);
    replaying_ = true;
    box_->insertChars(cursor, word);
    replaying_ = false;
    saveForUndo();
    // Goes on behind the new word, which is therefore not checked itself: a word at 4 replaced by
    // six letters continues the check at 10.
    selectNextError(start + qsizetype(word.size()));
}

void NoteEditor::skipWord()
{
    // The end is the last character of the word, so the search resumes one further on.
    if (spelling_)
        selectNextError(spellText_.FirstErrorEnd + 1);
}

void NoteEditor::skipAllOrAdd(bool add)
{
    if (!spelling_)
        return;
    // The misspelt word itself, not a suggestion picked into the replacement box.
    const QString word = spellText_.LastBadWord;
    if (add)
        setup_.speller->addWord(word);
    else
        (setup_.skippedWords ? setup_.skippedWords : &ownSkipped_)->insert(word);
    // Starts again at the same word, which the dictionary or the skipped set should now let pass,
    // and so reaches the next error.
    selectNextError(spellText_.FirstErrorStart);
}

void NoteEditor::stopSpelling()
{
    // Read before showSpellFrame clears the flag. When no error was ever shown, closing the panel
    // and bringing back the spelling button is enough, and the box need not be rewritten.
    const bool wasSpelling = spelling_;
    showSpellFrame(false);
    if (!wasSpelling)
        return;
    std::vector<SpellChar> chars = box_->chars();
    for (SpellChar& c : chars)
        c.Misspelled = false;
    // Rewriting the characters can move the caret, so the cursor is taken before and set again
    // after.
    const QTextCursor kept = box_->textCursor();
    replaying_ = true;
    box_->setChars(chars, true);
    box_->setTextCursor(kept);
    replaying_ = false;
}

Row NoteEditor::noteRow() const
{
    // In text mode dialogValue is the text itself and must not be looked up as an identifier; 0
    // stands for no row.
    return mode_ == NoteMode::Text ? 0 : NoteRowOf(windows_.editor.store, setup_.dialogValue);
}

// The opener's citations dialog, else the registered one, for the note as the owner of the
// citations it makes ("N" and its row, the next row for a new note).
void NoteEditor::openCitations()
{
    if (setup_.editCitations) {
        // The list is taken as returned, even when empty, whereas the registered dialog below can
        // return no value, which leaves the citations as they were.
        citations_ = setup_.editCitations(this, citations_);
        return;
    }
    if (!windows_.dialogs || !windows_.dialogs->citations)
        return;
    const Row row = noteRow();
    // A new note has no row yet, so its citations name the row it is expected to get: with 41
    // notes in the table the owner is "N42".
    const Row owner = row > 0 ? row : windows_.editor.store.active().NoteRecords.count() + 1;
    if (const std::optional<QString> list = windows_.dialogs->citations(
            *this, scope(), NoteCitations, citations_, u'N' + QString::number(owner)))
        citations_ = *list;
}

void NoteEditor::openLastChange()
{
    if (setup_.editLastChange)
        changeRow_ = setup_.editLastChange(this, changeRow_);
    else if (windows_.dialogs && windows_.dialogs->lastChange && noteRow() > 0)
        changeRow_ = windows_.dialogs->lastChange(*this, scope(), u'N', noteRow());
    else
        return;
    showChange();
    // Without a change record the frame tells when the note would be stamped now.
    if (changeRow_ <= 0) {
        // The clock is read once, so the date and time shown belong to the same moment even around
        // midnight. This fills the labels alone: changeRow_ is not changed.
        const QDateTime now = QDateTime::currentDateTime();
        changeDate_->setText(DateOfChange(now.date()));
        changeTime_->setText(TimeOfChange(now.time()));
    }
}

void NoteEditor::showChange()
{
    const RecordTable<ChanRecord>& changes = windows_.editor.store.active().ChanRecords;
    // A row the table does not hold, such as the 0 of a new note, clears both labels instead of
    // being read.
    if (changes.holds(changeRow_)) {
        changeDate_->setText(changes[changeRow_].ChangeDate.toString());
        changeTime_->setText(changes[changeRow_].ChangeTime.toString());
    } else {
        changeDate_->clear();
        changeTime_->clear();
    }
}

bool NoteEditor::saveRecord()
{
    return Guard(windows_.editor.run.errorReporter(),
                 ErrorSite(QStringLiteral("Addnote"), QStringLiteral("Command2_Click"),
                           {QStringLiteral("0")}),
                 false, [&] {
                     endTypingRun();
                     const QString text = box_->storedText();
                     // Text mode hands the text back through value_ and leaves before anything is
                     // written to the store.
                     if (mode_ == NoteMode::Text) {
                         value_ = text;
                         return true;
                     }
                     // All four conditions are needed. A text of blanks counts as empty, but a
                     // single citation is enough to have the note saved, and an existing note that
                     // was emptied still goes to SaveNote.
                     if (setup_.emptyIsNoNote && setup_.dialogValue.isEmpty() &&
                         text.trimmed().isEmpty() && citations_.isEmpty()) {
                         value_.clear();
                         return true;
                     }
                     const NoteEdit edit{mode_,      setup_.dialogValue,          text, citations_,
                                         changeRow_, QDateTime::currentDateTime()};
                     // The identifier comes from the save, since a new note had none when the
                     // editor opened; dialogValue() hands it to the opener.
                     value_ = SaveNote(windows_.editor.store, windows_.editor.project, edit).id;
                     return true;
                 });
}

void NoteEditor::restoreValue()
{
    // Drops whatever a save may have put into value_, so the opener reads the value it passed in.
    value_ = setup_.dialogValue;
}

} // namespace rw
