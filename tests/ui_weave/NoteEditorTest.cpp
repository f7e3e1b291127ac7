// The note editor offscreen: stored mark-up through the box and back, typing, the tool bar's
// marks and undo steps, the clipboard in every form, spelling, and OK and Cancel in each mode,
// with the saved note carried through a GEDCOM export and read again, and a report's text
// leaving the private and sensitive passages out.
#include "WeaveTestSupport.h"

#include "ui/weave/base/RecordDialogOpeners.h"

#include "dates/ChangeStamps.h"

#include "../ui/ModalDriver.h"

#include "core/FieldSeparators.h"
#include "edit/StoreInvariants.h"
#include "gedcom/GedcomLoad.h"
#include "gedcom/GedcomReadLoop.h"
#include "gedcom/writer/GedcomExport.h"
#include "platform/SpellChecker.h"
#include "report/layout/PrivateText.h"
#include "report/options/ReportOptions.h"
#include "ui/base/WindowChecks.h"
#include "ui/weave/notes/NoteBox.h"
#include "ui/weave/notes/NoteEditor.h"
#include "ui/weave/notes/RecordNotesDialog.h"

#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QTableView>
#include <QTextBlock>
#include <QTextDocument>

namespace rw::testing {
namespace {

// Every mark the note mark-up knows, across lines and in a list.
const char* const EveryMark =
    "Plain <b>bold</b> <i>italic</i> <u>under</u> <s>struck</s> x<sup>2</sup> H<sub>2</sub>O\r\n"
    "<li>first item</li>\r\n<li><b>second</b> item</li>\r\n"
    "<priv>private words</priv> and <sens>sensitive words</sens>, <b>bold\r\nover a line</b>";

// Every test starts from one stored note, N1 in row 1, with the note counter at 1, so the first
// note a test saves becomes N2 in row 2. The helpers open the real editor without blocking, work
// it through its widgets by object name, and leave the checks to the box's stored mark-up and the
// store's tables.
class NoteEditorTest : public WeaveTest {
protected:
    void SetUp() override
    {
        startEditor();
        showAt(868, 600);
        SlotTables& t = editor->store.active();
        const Row row = t.NoteRecords.append();
        t.NoteRecords[row].Id = QStringLiteral("N1");
        t.NoteRecords[row].Text = QString::fromUtf8(EveryMark);
        // The record alone is not enough: the identifier has to be entered in the note table too,
        // or a lookup of N1 would not lead to this row.
        editor->store.AddToNTable(u"N1", row);
        // The counter has to agree with the note added by hand, because new notes are numbered
        // from it: with 1 here the next one is N2.
        t.HighIds[HighIdNums::Note] = 1;
    }
    // The kind decides how the value is read. With 6 and 7 it is a note's identifier, and 7 with
    // an empty value starts a new note; with 33 it is the text itself. The caller owns the dialog,
    // and a checker passed in must outlive it, since only its pointer is handed over.
    std::unique_ptr<NoteEditor> open(int kind, const QString& value,
                                     SpellChecker* speller = nullptr)
    {
        NoteEditorSetup setup;
        setup.openerKind = kind;
        setup.dialogValue = value;
        setup.speller = speller;
        auto dialog = std::make_unique<NoteEditor>(*windows, window.get(), std::move(setup));
        // Shown modeless, the dialog lets the test go on and drive it; the pending events are then
        // worked off so that the window is up before the first key or click.
        dialog->showModeless();
        QCoreApplication::processEvents();
        return dialog;
    }
    static void press(QWidget& d, const char* name)
    {
        auto* button = d.findChild<QPushButton*>(QString::fromLatin1(name));
        // An assertion in a helper leaves only the helper, so after a missing button the test
        // itself carries on, with the failure recorded under the button's name.
        ASSERT_TRUE(button) << name;
        button->click();
        QCoreApplication::processEvents();
    }
    static bool enabled(NoteEditor& d, const char* name)
    {
        return d.findChild<QPushButton*>(QString::fromLatin1(name))->isEnabled();
    }
    // Positions lie between characters and the end is exclusive: 0 to 3 in "one two" selects
    // "one". The cursor is built on the document, so nothing changes in the box until it is set
    // there.
    static void select(NoteBox& box, int from, int to)
    {
        QTextCursor cursor(box.document());
        cursor.setPosition(from);
        cursor.setPosition(to, QTextCursor::KeepAnchor);
        box.setTextCursor(cursor);
    }
};

TEST_F(NoteEditorTest, StoredMarkupShowsAsFormatsAndComesBackUnchanged)
{
    auto dialog = open(6, "N1");
    NoteBox& box = dialog->box();
    const QTextDocument& doc = *box.document();
    EXPECT_TRUE(doc.toPlainText().startsWith("Plain bold italic under struck x2 H2O\nfirst item"));
    EXPECT_FALSE(doc.toPlainText().contains(u'<'));
    auto formatAt = [&](const QString& word) {
        QTextCursor c(box.document());
        // A cursor reports the format of the character before it, so the position one past the
        // start of the word gives the format of its first letter. For "x2" that is the plain x,
        // not the raised 2.
        c.setPosition(int(doc.toPlainText().indexOf(word)) + 1);
        return c.charFormat();
    };
    EXPECT_EQ(formatAt("bold").fontWeight(), QFont::Bold);
    EXPECT_TRUE(formatAt("italic").fontItalic());
    EXPECT_TRUE(formatAt("under").fontUnderline());
    EXPECT_TRUE(formatAt("struck").fontStrikeOut());
    // Ordinary text has no background at all, so a background colour can tell the private and
    // sensitive passages apart from it and, as checked below, from each other.
    EXPECT_EQ(formatAt("first").background().style(), Qt::NoBrush);
    EXPECT_EQ(formatAt("x2").verticalAlignment(), QTextCharFormat::AlignNormal);
    EXPECT_NE(formatAt("private").background().color(), formatAt("sensitive").background().color());
    // Each stored line is one block: block 0 is the line of plain marks, 1 and 2 are the list
    // items, and 3, with the private words, must be outside the list again.
    EXPECT_TRUE(doc.findBlockByNumber(1).textList());
    EXPECT_TRUE(doc.findBlockByNumber(2).textList());
    EXPECT_FALSE(doc.findBlockByNumber(3).textList());
    // The comparison is exact, so line ends, the order of tags and the bold run that crosses a
    // line must all come back as they were stored.
    EXPECT_EQ(box.storedText(), QString::fromUtf8(EveryMark));
    // The lines returned are joined and compared with an empty string, so a failure prints them
    // instead of only a count.
    EXPECT_EQ(ShootWindow(dialog.get(), "AddNote").join("\n").toStdString(), "");

    // OK without a change writes nothing.
    press(*dialog, "Command2(0)");
    EXPECT_EQ(dialog->dialogValue(), "N1");
    EXPECT_FALSE(editor->project.DataChanged);
    EXPECT_EQ(editor->store.active().ChanRecords.count(), 0);
}

TEST_F(NoteEditorTest, SavedNoteSurvivesExportAndReadingAndReportsLeaveItsPassagesOut)
{
    auto dialog = open(7, QString());
    NoteBox& box = dialog->box();
    QTextCursor cursor = box.textCursor();
    // The stored text is first read into characters with their marks and then inserted. Typing the
    // same string would give literal tags, as the key clicks further down show.
    box.insertChars(cursor, NoteSpelling::ReadStored(QString::fromUtf8(EveryMark)));
    box.setTextCursor(cursor);
    // Typed at the end: text that spells a private tag stays text.
    box.moveCursor(QTextCursor::End);
    QTest::keyClicks(&box, " <priv>typed</priv>");
    press(*dialog, "Command2(0)");
    EXPECT_EQ(dialog->dialogValue(), "N2");
    // Row 2 follows from the fixture, whose N1 takes row 1.
    const NoteRecord& note = editor->store.active().NoteRecords[2];
    const QString saved = note.Text.toString();
    EXPECT_TRUE(saved.startsWith(QString::fromUtf8(EveryMark)));
    // A typed tag is kept apart from a real one by the guard right behind its "<", in the opening
    // and the closing tag alike. The check on the start of the text shows that the real marks get
    // no guard.
    EXPECT_TRUE(saved.endsWith(QStringLiteral("<") + LiteralTagGuard + "priv>typed<" +
                               LiteralTagGuard + "/priv>"));
    // OK has stamped the new note: it points to a change record, and row 0 would mean none.
    EXPECT_GT(note.ChanRow, 0);
    EXPECT_TRUE(editor->project.DataChanged);

    ExportRequest request;
    request.path = dir.filePath("notes.ged");
    request.charSet = QStringLiteral("UTF-8");
    ASSERT_TRUE(ExportGedcom(editor->store, request).ok);
    RunContext otherRun;
    // The file is read into a second store with a run context of its own, so a note found there
    // can only have come from the export.
    RecordStore reread(otherRun);
    GedcomLoad load;
    GedcomReader reader(reread, load, nullptr, nullptr);
    ASSERT_TRUE(reader.ReadGEDCOMFile(request.path));
    const Row back = reread.GetNTableInd(u"N2");
    ASSERT_GT(back, 0);
    EXPECT_EQ(reread.active().NoteRecords[back].Text.toString(), saved);

    // A report with private and sensitive texts off keeps neither passage, and the typed tag
    // text is not taken for a passage.
    ReportOptions options;
    // The options are left at their defaults, which leave both kinds of passage out. "typed" must
    // survive because its tags are guarded, and "second" because it is ordinary text under another
    // mark.
    const QString printed = ProcessPrivSens(saved, options);
    EXPECT_FALSE(printed.contains("private words"));
    EXPECT_FALSE(printed.contains("sensitive words"));
    EXPECT_TRUE(printed.contains("typed"));
    EXPECT_TRUE(printed.contains("second"));
}

// The text is built in five undo steps: the typed words, bold, sensitive, private, and the "!".
// The second half walks back through them to the empty box and forward again, comparing the stored
// mark-up on the way.
TEST_F(NoteEditorTest, MarksTypingAndUndoStepsFollowTheToolBar)
{
    auto dialog = open(7, QString());
    NoteBox& box = dialog->box();
    EXPECT_FALSE(enabled(*dialog, "butUndo"));
    EXPECT_FALSE(enabled(*dialog, "butRedo"));
    EXPECT_FALSE(enabled(*dialog, "butSmallerFont"));
    QTest::keyClicks(&box, "one two");
    EXPECT_TRUE(enabled(*dialog, "butUndo"));
    QTest::keyClick(&box, Qt::Key_Left); // ends the typing run: one step
    select(box, 0, 3);
    press(*dialog, "butBold");
    select(box, 4, 7);
    press(*dialog, "butSensitive");
    press(*dialog, "butPrivate"); // private replaces sensitive on the same words
    EXPECT_FALSE(dialog->findChild<QPushButton*>("butSensitive")->isChecked());
    EXPECT_EQ(box.storedText(), "<b>one</b> <priv>two</priv>");
    // At the end of the text every toggle shows released; bold pressed with nothing selected
    // applies to what is typed next.
    box.moveCursor(QTextCursor::End);
    EXPECT_FALSE(dialog->findChild<QPushButton*>("butPrivate")->isChecked());
    press(*dialog, "butBold");
    QTest::keyClicks(&box, "!");
    // Marks may overlap instead of nesting: where private ends and bold begins, the bold tag is
    // written before the private one is closed. The "!" is bold but not private, although it
    // follows a private word directly.
    EXPECT_EQ(box.storedText().toStdString(), "<b>one</b> <priv>two<b></priv>!</b>");

    // One undo takes the "!" away together with its bold: pressing bold with nothing selected
    // added no step of its own.
    press(*dialog, "butUndo");
    EXPECT_EQ(box.storedText(), "<b>one</b> <priv>two</priv>");
    press(*dialog, "butUndo");
    EXPECT_EQ(box.storedText(), "<b>one</b> <sens>two</sens>");
    // These two undo the sensitive mark and then the bold, which leaves the typed words; the next
    // undo removes them as one step.
    press(*dialog, "butUndo");
    press(*dialog, "butUndo");
    EXPECT_EQ(box.storedText(), "one two");
    press(*dialog, "butUndo");
    EXPECT_EQ(box.storedText(), "");
    EXPECT_FALSE(enabled(*dialog, "butUndo"));
    EXPECT_TRUE(enabled(*dialog, "butRedo"));
    press(*dialog, "butRedo");
    EXPECT_EQ(box.storedText(), "one two");
    // One redo has already restored the words, so four more bring back bold, sensitive, private
    // and the "!", and nothing is left to redo.
    for (int i = 0; i < 4; ++i)
        press(*dialog, "butRedo");
    EXPECT_EQ(box.storedText().toStdString(), "<b>one</b> <priv>two<b></priv>!</b>");
    EXPECT_FALSE(enabled(*dialog, "butRedo"));

    // The context menu mirrors the tool bar.
    select(box, 0, 3);
    dialog->checkButtons();
    QContextMenuEvent menuEvent(QContextMenuEvent::Mouse, QPoint(5, 5),
                                box.mapToGlobal(QPoint(5, 5)));
    // The event goes to the viewport, where a real right click in the box would arrive. Sending it
    // is synchronous, and the menu opens without blocking, so it can be examined straight
    // afterwards.
    QApplication::sendEvent(box.viewport(), &menuEvent);
    QMenu* menu = dialog->contextMenu();
    ASSERT_TRUE(menu->isVisible());
    auto item = [&](const char* name) {
        return menu->findChild<QAction*>(QString::fromLatin1(name));
    };
    EXPECT_TRUE(item("menuCopy")->isEnabled());
    EXPECT_FALSE(item("menuSelectAll")->isEnabled()); // the selection starts at the first letter
    EXPECT_TRUE(item("menuSelectNone")->isEnabled());
    EXPECT_FALSE(item("menuRedo")->isEnabled());
    // Triggering an action from code does not close its menu as a click would, so the menu is
    // hidden by hand.
    item("menuCut")->trigger();
    menu->hide();
    EXPECT_EQ(box.storedText(), " <priv>two<b></priv>!</b>");
    // Cut leaves two forms on the clipboard: the mark-up under the editor's own type, so that a
    // paste can restore the marks, and bare text for other programs.
    EXPECT_EQ(QString::fromUtf8(QApplication::clipboard()->mimeData()->data(NoteMarkupMime)),
              "<b>one</b>");
    EXPECT_EQ(QApplication::clipboard()->text(), "one");
}

TEST_F(NoteEditorTest, PastedTextComesInAsMarksOnly)
{
    auto dialog = open(7, QString());
    NoteBox& box = dialog->box();
    // One clipboard form and the mark-up that must be stored after pasting it into an empty box.
    struct Case {
        const char* mime;
        QByteArray data;
        const char* stored;
    };
    // Plain text never turns into marks: each "<" that would start a tag gets a zero width space
    // (U+200B) behind it. The editor's own form is taken as marks. In rich text the font is
    // dropped, bold and strike become tags, and a paragraph end becomes a stored line end.
    const Case cases[] = {
        {"text/plain", "a <b>b</b>\r\nc", "a <\u200Bb>b<\u200B/b>\r\nc"},
        {NoteMarkupMime, "<priv>p</priv> <i>i</i>", "<priv>p</priv> <i>i</i>"},
        {"text/rtf",
         R"({\rtf1\ansi{\fonttbl{\f0 Arial;}}\f0 plain {\b bold} {\strike gone}\par line})",
         "plain <b>bold</b> <s>gone</s>\r\nline"},
        // A word processor's HTML: its table cells become lines, its picture and its colours go.
        {"text/html",
         "<p>Before <b>bold</b> <span style='background:red'>red</span><img src='x.png'></p>"
         "<table><tr><td>c1</td><td>c2</td></tr></table>",
         "Before <b>bold</b> red\r\nc1\r\nc2"},
    };
    for (const Case& c : cases) {
        box.clear();
        QMimeData data;
        data.setData(QString::fromLatin1(c.mime), c.data);
        if (QByteArray(c.mime) == "text/html")
            data.setHtml(QString::fromUtf8(c.data));
        // An empty object first clears the clipboard, so that no form from an earlier case or test
        // can be pasted instead.
        QApplication::clipboard()->setMimeData(new QMimeData);
        // The clipboard takes ownership of what it is given, so the local object cannot be handed
        // over; its forms are copied into one on the heap.
        auto* copy = new QMimeData;
        for (const QString& f : data.formats())
            copy->setData(f, data.data(f));
        QApplication::clipboard()->setMimeData(copy);
        press(*dialog, "butPaste");
        EXPECT_EQ(box.storedText(), QString::fromUtf8(c.stored)) << c.mime;
    }
    // Deeply nested rich text pastes in bounded time.
    QByteArray deep = "{\\rtf1 ";
    // A hundred thousand groups, one inside the other, would exhaust the call stack of a reader
    // that calls itself for each group. Only the time and getting through it are checked here, not
    // the pasted text.
    deep += QByteArray(100000, '{') + "deep" + QByteArray(100000, '}') + "}";
    auto* nested = new QMimeData;
    nested->setData("text/rtf", deep);
    QApplication::clipboard()->setMimeData(nested);
    box.clear();
    QElapsedTimer timer;
    timer.start();
    press(*dialog, "butPaste");
    EXPECT_LT(timer.elapsed(), 5000);
}

TEST_F(NoteEditorTest, TextModeReturnsTheTextAndCancelGivesBackWhatItWasGiven)
{
    // In this mode the value is the text and not an identifier, and OK hands the edited text back
    // to the opener instead of writing a note record.
    auto text = open(33, "line one\r\nline <u>two</u>");
    // The button for citations is hidden because a bare text has no note record that could own
    // any.
    EXPECT_FALSE(text->findChild<QPushButton*>("Command1(0)")->isVisible());
    EXPECT_FALSE(text->findChild<QWidget*>("Frame2")->isVisible());
    text->box().moveCursor(QTextCursor::End);
    QTest::keyClick(&text->box(), Qt::Key_Return);
    QTest::keyClicks(&text->box(), "three");
    press(*text, "Command2(0)");
    // The Return key is stored as carriage return and line feed, the same line end the given text
    // already had.
    EXPECT_EQ(text->dialogValue(), "line one\r\nline <u>two</u>\r\nthree");
    EXPECT_EQ(editor->store.active().NoteRecords.count(), 1);

    auto cancelled = open(7, QString());
    QTest::keyClicks(&cancelled->box(), "thrown away");
    press(*cancelled, "Command2(1)");
    EXPECT_EQ(cancelled->dialogValue(), "");
    EXPECT_EQ(editor->store.active().NoteRecords.count(), 1);
    // The flag is read after both dialogs, so it covers the OK in text mode as well as the
    // cancelled note.
    EXPECT_FALSE(editor->project.DataChanged);
}

// A change record made through Last Change belongs to the note after OK, and is gone again
// after Cancel, with everything else the editor's child dialogs wrote.
TEST_F(NoteEditorTest, ChildDialogRecordsAreLinkedAtOkAndTakenBackByCancel)
{
    // Cancel has to come first: it must leave the store as the fixture made it, and the OK round
    // then counts on exactly one note and no change record.
    for (const bool ok : {false, true}) {
        NoteEditorSetup setup;
        setup.openerKind = 7;
        // Stands in for the last-change dialog: it appends a change record and returns its row,
        // which the editor must link to the note at OK or remove at Cancel.
        setup.editLastChange = [this](QWidget*, qint32) {
            RecordTable<ChanRecord>& changes = editor->store.active().ChanRecords;
            const Row row = changes.append();
            changes[row].ChangeDate = QStringLiteral("1 JAN 2020");
            return row;
        };
        NoteEditor dialog(*windows, window.get(), std::move(setup));
        dialog.showModeless();
        press(dialog, "ChaNotes");
        EXPECT_EQ(dialog.findChild<QLabel*>("ChaDate")->text(), "1 JAN 2020");
        press(dialog, ok ? "Command2(0)" : "Command2(1)");
        const SlotTables& t = editor->store.active();
        if (!ok) {
            EXPECT_EQ(t.ChanRecords.count(), 0);
            EXPECT_EQ(t.NoteRecords.count(), 1);
            continue;
        }
        ASSERT_EQ(t.NoteRecords.count(), 2);
        // Row 1 is also a check on the round before: the record made there is gone, so the new one
        // takes the first row again.
        EXPECT_EQ(t.NoteRecords[2].ChanRow, 1);
        EXPECT_EQ(t.ChanRecords.count(), 1) << "the linked record is stamped, no second one made";
        // The owner is known only at OK, when the new note gets its number. Stored lists carry a
        // separator in front of each entry, hence the one before N2.
        EXPECT_EQ(t.ChanRecords[1].Owner.toString(), ListSep + QStringLiteral("N2"));
    }
}

// Whatever road opened it, the editor reaches the registered citations and last-change dialogs:
// the citations name the note as their owner and come back with OK; a note without a change
// record shows when it would be stamped.
TEST_F(NoteEditorTest, CitationsAndLastChangeOpenTheRegisteredDialogs)
{
    RecordDialogOpeners openers;
    QStringList asked;
    // Notes what the editor asked for and answers with a list holding row 4, which has to turn up
    // in the note after OK.
    openers.citations = [&](StackedDialog&, EditScope&, int kind, const QString& list,
                            const QString& owner) -> std::optional<QString> {
        asked << QStringLiteral("citations %1 [%2] %3").arg(kind).arg(list, owner);
        return ListSep + QStringLiteral("4");
    };
    // Row 0 tells the editor that no change record was made, so the note stays without one.
    openers.lastChange = [&](StackedDialog&, EditScope&, char16_t letter, Row owner) {
        asked << QStringLiteral("last change %1%2").arg(QChar(letter)).arg(owner);
        return Row(0);
    };
    windows->dialogs = &openers;
    {
        auto fresh = open(7, QString());
        EXPECT_TRUE(enabled(*fresh, "Command1(0)"));
        EXPECT_FALSE(enabled(*fresh, "ChaNotes")) << "a new note is stamped at OK";
        press(*fresh, "Command2(1)");
    }
    auto dialog = open(7, QStringLiteral("N1"));
    ASSERT_TRUE(enabled(*dialog, "Command1(0)"));
    ASSERT_TRUE(enabled(*dialog, "ChaNotes"));
    // Without a change record the label starts empty; once the dialog has returned 0, it shows
    // today's date as the one the note would be stamped with.
    EXPECT_TRUE(dialog->findChild<QLabel*>("ChaDate")->text().isEmpty());
    press(*dialog, "ChaNotes");
    EXPECT_EQ(dialog->findChild<QLabel*>("ChaDate")->text(), DateOfChange(QDate::currentDate()));
    press(*dialog, "Command1(0)");
    // The recorded calls show that the owner is passed on in both: as letter and row to the
    // last-change dialog, as identifier N1 to the citations, with the note's list still empty.
    EXPECT_EQ(asked, (QStringList{"last change N1", "citations 7 [] N1"}));
    press(*dialog, "Command2(0)");
    EXPECT_EQ(editor->store.active().NoteRecords[1].CiteRows.toString(),
              ListSep + QStringLiteral("4"));
    // The openers are a local of this test and the registration is a bare pointer, so it must be
    // taken back before they go out of scope.
    windows->dialogs = nullptr;
}

// A note opened without a checker of its own spells with the preferences' dictionary; with a
// dictionary that is not installed it offers no spelling.
TEST_F(NoteEditorTest, ANoteSpellsWithThePreferencesDictionary)
{
    // The dictionary is chosen before the editor opens, because the spelling button is shown or
    // hidden according to it.
    editor->settings.SpellDictionary = QStringLiteral("en_us.jsp");
    auto dialog = open(6, "N1");
    EXPECT_FALSE(dialog->findChild<QPushButton*>("butSpell")->isHidden());
    EXPECT_NE(editor->speller.checker(*editor), nullptr);
    dialog->unload();
    editor->settings.SpellDictionary = QStringLiteral("zz_none.jsp");
    auto without = open(6, "N1");
    // Asks whether the button itself was hidden; a visibility check would also fail for a button
    // whose window is not on the screen.
    EXPECT_TRUE(without->findChild<QPushButton*>("butSpell")->isHidden());
    without->unload();
}

TEST_F(NoteEditorTest, SpellingMarksWordsAndReplaceKeepsTheWordsMarks)
{
    SpellChecker checker;
    // Looks the dictionary up by name among those installed. If en_US is missing the loop loads
    // nothing, and the assertion after it stops the test.
    for (const SpellDictionary& d : InstalledSpellDictionaries()) {
        if (d.name == u"en_US") {
            ASSERT_TRUE(checker.load(d, dir.filePath("words.txt")));
        }
    }
    ASSERT_TRUE(checker.loaded());
    editor->store.active().NoteRecords[1].Text =
        QStringLiteral("I <b>recieve</b> it from my neice");
    auto dialog = open(6, "N1", &checker);
    // Starting the check selects the first unknown word and puts a suggestion into the replace
    // field.
    press(*dialog, "butSpell");
    EXPECT_TRUE(dialog->findChild<QWidget*>("SpellFrame")->isVisible());
    EXPECT_EQ(dialog->box().textCursor().selectedText(), "recieve");
    EXPECT_EQ(dialog->findChild<QLineEdit*>("txtReplace")->text(), "receive");
    EXPECT_EQ(ShootWindow(dialog.get(), "AddNote-spelling").join("\n").toStdString(), "");
    // Accepting replaces the selected word and moves on to the next unknown one.
    press(*dialog, "butAccept");
    EXPECT_EQ(dialog->box().textCursor().selectedText(), "neice");
    press(*dialog, "butSkip"); // nothing further: the spell check ends
    EXPECT_FALSE(dialog->findChild<QWidget*>("SpellFrame")->isVisible());
    // The replacement keeps the bold of the word it took the place of, and the skipped "neice"
    // stays as it was.
    EXPECT_EQ(dialog->box().storedText(), "I <b>receive</b> it from my neice");
}

// The notes of an individual: a new private note written and attached, a note moved and turned
// into a library note, and Cancel withdrawing the notes made meanwhile.
TEST_F(NoteEditorTest, RecordNotesAttachAtOkAndCancelWithdrawsNewNotes)
{
    SlotTables& t = editor->store.active();
    const Row indi = t.IndiRecords.append();
    t.IndiRecords[indi].Id = QStringLiteral("I1");
    editor->store.AddToITable(u"I1", indi);
    t.HighIds[HighIdNums::Individual] = 1;
    // The link is kept on both sides: the individual lists the note's row, and the note names the
    // individual in its back references. Setting one alone would trip the store check at the end.
    t.IndiRecords[indi].NoteRows = ListSep + QStringLiteral("1");
    t.NoteRecords[1].BackRefs = ListSep + QStringLiteral("I1");
    const auto snapshotCount = t.NoteRecords.count();

    // Cancel runs first here too, since it must restore the very state the OK round starts from,
    // with N2 still free.
    for (const bool ok : {false, true}) {
        RecordNotesDialog dialog(*windows, window.get(),
                                 {0, t.IndiRecords[indi].NoteRows.toString(), "I1", nullptr});
        dialog.showModeless();
        QCoreApplication::processEvents();
        // The handler has to be set up before the call that opens the editor, because that call
        // returns only after the editor has been closed.
        whenModalShown<NoteEditor>(
            [](NoteEditor* note) {
                QTest::keyClicks(&note->box(), "A private word");
                note->acceptDialog();
            },
            &dialog);
        dialog.newPrivateNote();
        ASSERT_EQ(dialog.grid().model()->rowCount(), 2);
        EXPECT_EQ(dialog.grid().model()->index(1, 1).data().toString(), "A private word");
        EXPECT_EQ(dialog.grid().model()->index(1, 0).data().toString(), "") << "private";
        press(dialog, "Command2(6)"); // move the new note up
        EXPECT_EQ(dialog.currentRow(), 0);
        // Moving it into the library gives the private note an identifier: its first column was
        // empty and now shows N2.
        press(dialog, "Command3"); // into the library
        EXPECT_EQ(dialog.grid().model()->index(0, 0).data().toString(), "N2");
        EXPECT_EQ(ShootWindow(&dialog, "Note").join("\n").toStdString(), "");
        press(dialog, ok ? "Command2(0)" : "Command2(1)");
        if (!ok) {
            EXPECT_EQ(t.NoteRecords.count(), snapshotCount);
            // Both counters must fall back with the notes, or a cancelled dialog would use up
            // numbers and the next round would not get N2.
            EXPECT_EQ(t.HighIds[HighIdNums::Note], 1);
            EXPECT_EQ(t.HighIds[HighIdNums::PrivateNote], 0);
            EXPECT_EQ(editor->store.GetNTableInd(u"N2"), 0);
            EXPECT_EQ(dialog.dialogValue(), ListSep + QStringLiteral("1"));
            continue;
        }
        EXPECT_TRUE(dialog.changed());
        const Row library = editor->store.GetNTableInd(u"N2");
        ASSERT_GT(library, 0);
        // The order of the list is the order in the grid: the new note was moved up, so its row
        // stands before row 1.
        EXPECT_EQ(dialog.dialogValue(), ListSep + QString::number(library) + ListSep + "1");
        EXPECT_EQ(t.NoteRecords[library].BackRefs.toString(), ListSep + QStringLiteral("I1"));
        // The dialog has written the note's back reference itself, but only returns the
        // individual's list. The test stores it as the opener would; until then the link is
        // one-sided.
        t.IndiRecords[indi].NoteRows = dialog.dialogValue();
        // Each finding is added as a failure of its own, so that one run reports them all.
        for (const StoreFinding& f : CheckStoreInvariants(editor->store))
            ADD_FAILURE() << f.text.toStdString();
    }
}

TEST_F(NoteEditorTest, ALargeNoteOpensAndTakesTyping)
{
    QString big;
    // Each line has 63 characters, so the loop stops after 15,874 lines at 1,000,062 characters,
    // with two marks in every line.
    while (big.size() < 1'000'000)
        big += QStringLiteral("A line of a <b>long</b> family story, <priv>kept</priv> here.\r\n");
    editor->store.active().NoteRecords[1].Text = big;
    auto dialog = open(6, "N1");
    for (int i = 0; i < 20; ++i)
        QTest::keyClick(&dialog->box(), Qt::Key_A);
    // Growth by exactly the 20 typed letters shows that neither loading nor typing added, lost or
    // split a tag anywhere in the text.
    EXPECT_EQ(dialog->box().storedText().size(), big.size() + 20);
}

} // namespace
} // namespace rw::testing
