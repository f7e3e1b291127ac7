// Edits under the level rule with undo, redo and apply: a long random run against a plain list
// of lines, and the cases that show each rule.
#include "TextEditSupport.h"

#include "textedit/GedFileSaver.h"
#include "textedit/LineEditor.h"

#include <gtest/gtest.h>

#include <random>

namespace rw::textedit::test {
namespace {

// The tests below name these sixteen lines by place, counted from 1: 5 is the BIRT line with its
// deeper lines at 6 and 7, 8 is FAMS, 11 is DEAT with its date at 12. Adding or moving a line here
// shifts those numbers and the expected messages with them.
const QByteArray Family =
    Lines({"0 HEAD", "1 CHAR UTF-8", "0 @I1@ INDI", "1 NAME Ann /Lee/", "1 BIRT",
           "2 DATE 1 JAN 1900", "2 PLAC York", "1 FAMS @F1@", "0 @I2@ INDI", "1 NAME Bo /Lee/",
           "1 DEAT", "2 DATE 1950", "0 @F1@ FAM", "1 HUSB @I2@", "1 WIFE @I1@", "0 TRLR"});

// Gives each test its own file on disk and an editor that has read it. The file is declared first,
// so it is created before the editor and destroyed after it.
struct Opened {
    TempGed temp;
    LineEditor editor;
    explicit Opened(const QByteArray& bytes = Family)
    {
        const GedReadResult read = Open(editor, temp.write(bytes));
        EXPECT_TRUE(read) << read.message.join(u'\n').toStdString();
    }
    // Counts from 1 over the whole list, deleted lines included. After a change at place 5 the
    // replacement is at 5 and the deleted old line at 6, so places here and indexes into lines()
    // drift apart once something is deleted.
    LineNo at(int position) { return editor.lineAt(position); }
    QStringList lines() const { return LiveLines(editor.document()); }
};

int LevelOf(const QString& line)
{
    // Takes the text before the first blank; toInt gives 0 when that is not a number.
    return line.section(u' ', 0, 0).toInt();
}

// The level rule over a whole file.
bool Valid(const QStringList& lines)
{
    // A level may rise by one at most but may fall by any amount: 1 then 3 is refused, 2 then 0 is
    // fine. The first line has nothing before it, so its own level is not checked, and a list of
    // no or one line passes.
    for (int i = 1; i < lines.size(); ++i)
        if (LevelOf(lines[i]) > LevelOf(lines[i - 1]) + 1)
            return false;
    return true;
}

// The row of the live line at a place among the live lines, from 0.
LineNo LiveRow(const GedDocument& doc, int index)
{
    // Row 0 marks the end of the list. The index is lowered only on live rows, because && stops at
    // a deleted one, so deleted rows use up no place. An index past the last live line gives 0.
    for (LineNo row = doc.first(); row; row = doc.next(row))
        if (!doc.line(row).Deleted && index-- == 0)
            return row;
    return 0;
}

// Each round works out the expected lines on a plain list and then asks the editor for the same
// edit. The editor must accept a change, insert or paste exactly when that list keeps the level
// rule, and must leave the lines alone when it refuses.
TEST(Edit, RandomEditsUndoRedoAndApplyAgreeWithAPlainListOfLines)
{
    Opened file;
    LineEditor& editor = file.editor;
    editor.setPositionStride(3); // the position index walks between its marks too
    // A fixed seed makes each run take the same path, so a failing round number can be reached
    // again.
    std::mt19937 random(7);
    // Gives 0 to n - 1. n must not be 0, which the count checks in the branches below ensure.
    auto pick = [&](int n) { return int(random() % unsigned(n)); };
    // The tags are in capitals because the editor raises them ("1 bapm" is kept as "1 BAPM"); a
    // lower-case tag here would make the plain list differ from the editor's lines.
    const char* const tags[] = {"NOTE x", "DATE 2000", "PLAC Here", "_X @I1@", "NAME A /B/"};

    // The live lines after each step still open for undo, from the last apply on.
    std::vector<QStringList> steps{file.lines()};
    // Index of the state now shown: the entries before it are open to undo, those after it to
    // redo.
    size_t current = 0;
    for (int round = 0; round < 3000; ++round) {
        const QStringList before = file.lines();
        const int count = int(before.size());
        QStringList expected = before;
        bool made = false;
        // Values 0 and 1 both mean a change, so changes come up twice as often as other edits.
        // Value 8, and an operation whose condition fails, ends the round without an edit.
        const int op = pick(9);
        if (op <= 1 && count > 1) { // change
            // Starts at 1 because the editor refuses to touch the first line.
            const int i = 1 + pick(count - 1);
            const QString text = QStringLiteral("%1 %2").arg(pick(4)).arg(tags[pick(5)]);
            expected[i] = text;
            made = editor.change(LiveRow(editor.document(), i), text);
            EXPECT_EQ(made, Valid(expected)) << text.toStdString() << " at " << i;
        } else if (op == 2 && count > 1) { // insert
            const int i = 1 + pick(count - 1);
            const QString text = QStringLiteral("%1 %2").arg(pick(4)).arg(tags[pick(5)]);
            expected.insert(i, text);
            made = editor.insert(LiveRow(editor.document(), i), text);
            EXPECT_EQ(made, Valid(expected));
        } else if (op == 3 && count > 2) { // delete a run of lines with their deeper lines
            const int i = 1 + pick(count - 1);
            // The run covers one to three lines and is cut off at the last live line.
            int j = qMin(count - 1, i + pick(3));
            editor.selectLine(LiveRow(editor.document(), i));
            editor.SelEnd = LiveRow(editor.document(), j);
            editor.SetSelect(editor.SelStart, true);
            // Plays the group delete on the plain list. k stays put while the lines move up, and j
            // drops with each removal to keep marking the end of the run. With only "1 BIRT" at
            // index 4 chosen, i and j are 4: removing it and its two level-2 lines takes j to 1,
            // and the loop ends with three lines gone. The deeper lines must go even beyond the
            // run, or a level-2 line could be left behind a level-0 one.
            int k = i;
            while (k <= j) {
                const int level = LevelOf(expected[k]);
                expected.removeAt(k);
                --j;
                while (k < expected.size() && LevelOf(expected[k]) > level) {
                    expected.removeAt(k);
                    --j;
                }
            }
            made = editor.deleteSelection();
        } else if (op == 4 && count > 2) { // copy a run, paste it elsewhere
            const int i = 1 + pick(count - 1);
            const int j = qMin(count - 1, i + pick(3));
            // The selection starts at the lower line and ends at the upper one, yet the copy must
            // still come out in file order, with a line break after the last line too.
            editor.selectLine(LiveRow(editor.document(), j));
            editor.SelEnd = LiveRow(editor.document(), i); // selected upwards
            editor.SetSelect(editor.SelStart, true);
            const QString clipboard = editor.copy();
            const QStringList copied = before.mid(i, j - i + 1);
            EXPECT_EQ(clipboard, copied.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"));
            // A fresh place for the paste, which may fall inside the copied run itself.
            const int at = 1 + pick(count - 1);
            editor.selectLine(LiveRow(editor.document(), at));
            for (int c = 0; c < copied.size(); ++c)
                expected.insert(at + c, copied[c]);
            // The paste goes in as one block before the selected line, and one line that breaks
            // the rule refuses all of it.
            made = editor.paste();
            EXPECT_EQ(made, Valid(expected));
        } else if (op == 5 && editor.canUndo()) {
            editor.Undo();
            // Stops the test before the unsigned index below could wrap around from 0.
            ASSERT_GT(current, 0u);
            EXPECT_EQ(file.lines(), steps[--current]) << "undo at round " << round;
            continue;
        } else if (op == 6 && editor.canRedo()) {
            editor.Redo();
            EXPECT_EQ(file.lines(), steps[++current]) << "redo at round " << round;
            // Applying ends undo, so it is kept to about one round in ninety; more often, the undo
            // history would seldom grow long.
            continue;
        } else if (op == 7 && pick(10) == 0) {
            editor.Apply();
            EXPECT_EQ(file.lines(), before);
            EXPECT_FALSE(editor.canUndo());
            // The applied lines become the new bottom of the history, and the step number starts
            // again from 0.
            steps = {before};
            current = 0;
            continue;
        } else {
            continue;
        }
        if (made) {
            EXPECT_EQ(file.lines(), expected) << "round " << round;
            // A new edit after an undo drops the states that redo could have reached. With five
            // states and current at 2, three are kept, the new one becomes the fourth and current
            // moves to 3.
            steps.resize(current + 1);
            steps.push_back(file.lines());
            ++current;
        } else {
            EXPECT_EQ(file.lines(), before) << "a refused edit changes nothing";
        }
        // Fatal, since later rounds compare refusals with the rule and mean nothing once the lines
        // already break it.
        ASSERT_TRUE(Valid(file.lines())) << "round " << round;
        if (round % 50 == 0) {
            // The indexed places agree with a walk along the list.
            qint64 place = 0;
            const GedDocument& doc = editor.document();
            for (LineNo row = doc.first(); row; row = doc.next(row)) {
                ++place;
                ASSERT_EQ(editor.listPosition(row), place) << "round " << round;
                ASSERT_EQ(editor.lineAt(place), row) << "round " << round;
            }
            EXPECT_EQ(editor.listLength(), place);
            // One place past the end gives row 0, not the last row.
            EXPECT_EQ(editor.lineAt(place + 1), 0);
        }
        if (round % 500 == 0) {
            // Every state an edit leaves is a file the suite's reader takes.
            const QString saved = file.temp.dir.filePath(QStringLiteral("round.ged"));
            ASSERT_TRUE(SaveGedFile(editor.document(), saved, editor.document().encoding()));
            QString refusal;
            EXPECT_TRUE(SuiteReaderAccepts(saved, &refusal)) << refusal.toStdString();
        }
        // Holds after refused edits too: the step number moves only when an edit is made.
        EXPECT_EQ(editor.EditSeq, qint32(current));
    }
    // The file the run left reads back as it shows.
    const QString saved = file.temp.dir.filePath(QStringLiteral("saved.ged"));
    ASSERT_TRUE(SaveGedFile(editor.document(), saved, editor.document().encoding()));
    // Only live lines reach the file, so the lines read back are compared with the live lines and
    // not with the full list.
    GedDocument again;
    ASSERT_TRUE(GedFileReader::Read(saved, again));
    EXPECT_EQ(LiveLines(again), file.lines());
    QString refusal;
    EXPECT_TRUE(SuiteReaderAccepts(saved, &refusal)) << refusal.toStdString();
}

TEST(Edit, TheLevelRuleHoldsOnBothSidesOfEveryEdit)
{
    struct Case {
        int position; // of the line changed, from 1
        const char* text;
        const char* message; // empty when the change is made
    };
    // The changed line is checked against the line before and the line after it. "0 NOTE x" at 5
    // may follow NAME but would leave the level-2 DATE below level 0. "3 NOTE x" at 7 passes
    // because it follows a level-2 line and the next level is lower; "1 NOTE x" at 6 passes
    // because level 2 may still follow it.
    const Case cases[] = {
        {5, "3 NOTE deep", "Level 3 cannot follow level 1.\r\n\r\nChange ignored."},
        {5, "0 NOTE x", "Level 0 cannot precede level 2.\r\n\r\nChange ignored."},
        {7, "3 NOTE x", ""},
        {6, "1 NOTE x", ""},
        {5, "NOTE x",
         "\"NOTE x\" is not a GEDCOM line: a line starts with its level number, a "
         "blank and its tag.\r\n\r\nChange ignored."},
        {5, "1 ",
         "\"1 \" is not a GEDCOM line: a line starts with its level number, a blank and "
         "its tag.\r\n\r\nChange ignored."},
        {5, "1 NOTE a\nb", "A line cannot hold a line break.\r\n\r\nChange ignored."},
        {1, "0 HEAD", "Cannot alter the first line."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Opened afresh for each case, so an accepted change does not shift the places of the next
        // one.
        Opened file;
        const QStringList before = file.lines();
        const bool made = file.editor.change(file.at(c.position), QString::fromUtf8(c.text));
        EXPECT_EQ(file.editor.EditMessage, QString::fromUtf8(c.message));
        // An empty text starts with its terminator, so this expects success exactly when no
        // message is given.
        EXPECT_EQ(made, !*c.message);
        if (!made) {
            EXPECT_EQ(file.lines(), before);
        }
    }
}

TEST(Edit, AChangeLeavesTheReplacementBeforeTheDeletedLine)
{
    Opened file;
    const LineNo birt = file.at(5);
    ASSERT_TRUE(file.editor.change(birt, QStringLiteral("1 bapm")));
    const GedDocument& doc = file.editor.document();
    // The old row stays in the list, marked deleted, and the new one is linked in just before it.
    // Both carry step number 1, since a change counts as one step.
    const LineNo made = doc.prev(birt);
    EXPECT_EQ(doc.constructRec(made), u"1 BAPM");
    EXPECT_TRUE(doc.line(made).Inserted && doc.line(made).Changed);
    EXPECT_EQ(doc.line(made).CreatedSeq, 1);
    EXPECT_TRUE(doc.line(birt).Deleted);
    EXPECT_EQ(doc.line(birt).DeletedSeq, 1);

    // Deleting the new line takes the old line's deeper lines too, past the deleted old line.
    file.editor.selectLine(made);
    ASSERT_TRUE(file.editor.deleteSelection());
    EXPECT_EQ(file.lines(),
              (QStringList{"0 HEAD", "1 CHAR UTF-8", "0 @I1@ INDI", "1 NAME Ann /Lee/",
                           "1 FAMS @F1@", "0 @I2@ INDI", "1 NAME Bo /Lee/", "1 DEAT", "2 DATE 1950",
                           "0 @F1@ FAM", "1 HUSB @I2@", "1 WIFE @I1@", "0 TRLR"}));
    // Two steps were made, the change and the delete, so it takes two undos to get the sixteen
    // lines back.
    file.editor.Undo();
    file.editor.Undo();
    EXPECT_EQ(file.lines(), LiveLines(GedDocument(file.editor.document())));
    EXPECT_EQ(file.lines().size(), 16);
    EXPECT_FALSE(file.editor.isModified() && file.editor.canUndo());
}

TEST(Edit, TheFirstLineStaysAndAnEmptyGroupDeleteMakesNoStep)
{
    Opened file;
    file.editor.selectLine(file.at(1));
    EXPECT_FALSE(file.editor.deleteSelection());
    EXPECT_EQ(file.editor.EditMessage, u"Cannot delete the first line.");
    EXPECT_FALSE(file.editor.insert(file.at(1), QStringLiteral("0 @X@ NOTE")));
    EXPECT_FALSE(file.editor.paste());

    file.editor.selectLine(file.at(11));
    // Moving SelEnd turns the one-line selection into the group of DEAT and its date.
    file.editor.SelEnd = file.at(12);
    file.editor.SetSelect(file.editor.SelStart, true);
    ASSERT_TRUE(file.editor.deleteSelection());
    EXPECT_EQ(file.editor.EditSeq, 1);
    // The selection still rests on the deleted lines. Neither the step number nor its limit may
    // move, or undo would have a step with nothing in it.
    EXPECT_FALSE(file.editor.deleteSelection()) << "every line of the group is deleted already";
    EXPECT_EQ(file.editor.EditSeq, 1);
    EXPECT_EQ(file.editor.EditSeqLimit, 1);
}

TEST(Edit, PastedLinesMeetTheirNeighboursUnderTheRule)
{
    Opened file;
    // "2 DATE 1950" cannot go directly before a level-0 record after a level-0 line...
    file.editor.selectLine(file.at(12));
    file.editor.copy();
    // A paste here would land between the level-0 INDI line and NAME.
    file.editor.selectLine(file.at(4));
    EXPECT_FALSE(file.editor.paste());
    EXPECT_EQ(file.editor.EditMessage, u"Level 2 cannot follow level 0.\r\n\r\nInsert ignored.");
    // ...but it can follow a level-1 event.
    file.editor.selectLine(file.at(8));
    // The refused paste did not empty the buffer, so the same line is pasted again without a new
    // copy. It lands after PLAC, which is place 8 or index 7, and pushes FAMS down to index 8.
    ASSERT_TRUE(file.editor.paste());
    EXPECT_EQ(file.lines()[7], u"2 DATE 1950");
    EXPECT_EQ(file.lines()[8], u"1 FAMS @F1@");
}

TEST(Edit, TheLinesCountAsChangedExactlyWhileTheyDifferFromTheSavedOnes)
{
    Opened file;
    LineEditor& editor = file.editor;
    EXPECT_FALSE(editor.isModified());
    ASSERT_TRUE(editor.change(file.at(7), QStringLiteral("2 PLAC Leeds")));
    EXPECT_TRUE(editor.isModified());
    // The saved lines are now those of step 1, so undo moves away from them and redo returns to
    // them.
    editor.markSaved();
    editor.Undo();
    EXPECT_TRUE(editor.isModified()) << "undone past the save";
    editor.Redo();
    EXPECT_FALSE(editor.isModified()) << "redone back to the saved lines";
    editor.Undo();
    // This edit replaces the undone one and takes its number, 1. Comparing step numbers alone
    // would therefore report the lines as saved when PLAC now reads Hull instead of Leeds.
    ASSERT_TRUE(editor.change(file.at(7), QStringLiteral("2 PLAC Hull")));
    EXPECT_EQ(editor.EditSeq, 1) << "the saved step number again";
    EXPECT_TRUE(editor.isModified()) << "but other lines";
    editor.markSaved();
    editor.Apply();
    EXPECT_FALSE(editor.isModified()) << "applying keeps the saved lines";
    // The encoding counts as part of what is saved: changing it marks the file as modified with no
    // line touched, and setting back the one it was read with clears that.
    editor.setEncoding(EncodingUtf16LEBom);
    EXPECT_TRUE(editor.isModified());
    editor.setEncoding(EncodingUtf8Bom);
    editor.setEncoding(editor.document().readEncoding());
    EXPECT_FALSE(editor.isModified()) << "the encoding back as saved";
    // A refused edit leaves no trace.
    EXPECT_FALSE(editor.change(file.at(7), QStringLiteral("4 PLAC Deep")));
    EXPECT_FALSE(editor.isModified());
}

} // namespace
} // namespace rw::textedit::test
