// Search with the "{aft}" operator, the date search with its repairs, and replace under the
// search's case rule.
#include "TextEditSupport.h"

#include "support/OutsideFiles.h"
#include "support/TestPaths.h"
#include "textedit/DateChecks.h"
#include "textedit/LineEditor.h"

#include <gtest/gtest.h>

#include <random>

namespace rw::textedit::test {
namespace {

// The tests below name these lines by position, counted from 1: BIRT is on 4 and 11, DEAT on 7,
// DATE on 5, 8 and 12, PLAC on 6, 9 and 13. Adding or moving a line here shifts the numbers they
// expect.
const QByteArray People =
    Lines({"0 HEAD", "0 @I1@ INDI", "1 NAME smith /Smith/", "1 BIRT", "2 DATE c.1850",
           "2 PLAC York", "1 DEAT", "2 DATE 1900", "2 PLAC Leeds", "0 @I2@ INDI", "1 BIRT",
           "2 DATE 1850-1860", "2 PLAC Hull", "0 TRLR"});

// The order of the members matters: the temporary files are made before the editor that opens one
// of them, and are removed after it.
struct Opened {
    TempGed temp;
    LineEditor editor;
    // An ASSERT cannot be used in a constructor, so a file that does not open is noted here and
    // the test goes on.
    Opened() { EXPECT_TRUE(Open(editor, temp.write(People))); }
    // Turns a row into its place in the list. A row number will not do, since a line added by an
    // edit gets a new row wherever it is linked in.
    qint64 position(LineNo row) const { return editor.listPosition(row); }
};

TEST(Search, FindsForwardBackwardAndThroughTheAfterOperator)
{
    struct Case {
        const char* find;
        bool caseSensitive;
        std::vector<qint64> forward; // the positions found by First, Next, Next ...
    };
    // "PLAC{aft1}BIRT" asks for a line holding PLAC whose level-1 line above holds BIRT: 6 and 13
    // fit, while 9 stands under DEAT. With no number, "DATE{aft}BIRT" finds the DATE lines
    // directly under a BIRT. An operator that is not well formed is looked for as plain text and
    // so finds nothing here.
    const Case cases[] = {
        {"PLAC", false, {6, 9, 13}},
        {"plac", false, {6, 9, 13}},
        {"plac", true, {}},
        {"smith", true, {3}},
        {"PLAC{aft1}BIRT", false, {6, 13}},
        {"PLAC{aft1}DEAT", false, {9}},
        {"DATE{aft}BIRT", false, {5, 12}},
        {"PLAC{aft0}@I2@", false, {13}},
        {"PLAC{aft2}BIRT", false, {}},   // no level-2 ancestor above a level-2 line
        {"DATE{aft7x}BIRT", false, {}},  // searched as written
        {"{aft}BIRT", false, {}},        // likewise
        {"DATE{aft123}BIRT", false, {}}, // a level of three characters is no level
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.find);
        Opened file;
        std::vector<qint64> found;
        // The first pass searches from the start with direction 0 and later passes go on with 1.
        // The loop ends when no row comes back.
        for (int direction = 0;; direction = 1) {
            const LineNo row =
                file.editor.findString(direction, true, QString::fromUtf8(c.find), c.caseSensitive);
            if (!row)
                break;
            found.push_back(file.position(row));
            // A find also moves the selection and the current line to the row, and the next search
            // goes on from there.
            EXPECT_EQ(file.editor.SelStart, row);
            EXPECT_EQ(file.editor.CurrentLine, row);
        }
        EXPECT_EQ(found, c.forward);
    }
    // Back from the last PLAC line, and no wrap past either end.
    Opened file;
    // The search starts beyond the selected line, so the PLAC on 13 itself is not found and the
    // one on 9 is.
    file.editor.selectLine(file.editor.lineAt(13));
    EXPECT_EQ(file.position(file.editor.findString(-1, true, QStringLiteral("PLAC"), false)), 9);
    file.editor.selectLine(file.editor.lineAt(1));
    // HEAD stands on the selected line itself and nothing lies before it. A search that went round
    // the end would come back to it.
    EXPECT_EQ(file.editor.findString(-1, true, QStringLiteral("HEAD"), false), 0);
    EXPECT_EQ(file.editor.SelStart, 0);
}

// Every line whose shown text holds the needle, in list order: the slow reference of a search.
std::vector<LineNo> EveryLineHolding(const GedDocument& doc, const QString& needle, bool cs)
{
    std::vector<LineNo> rows;
    QString scratch;
    // Without the case rule both sides are compared in capitals, so this relies on SearchText
    // giving its text in capitals when cs is false.
    const QString wanted = cs ? needle : needle.toUpper();
    for (LineNo row = doc.first(); row; row = doc.next(row))
        if (SearchText(doc, row, cs, scratch).contains(wanted))
            rows.push_back(row);
    return rows;
}

TEST(Search, TheSearchThroughTheFileTextFindsWhatALineByLineSearchFinds)
{
    RW_NEEDS_TESTDATA();
    // Lines in odd forms (lower-case tags, leading zeros, doubled blanks, a dotless i) and
    // lines made by edits, searched forwards and backwards with both case rules.
    TempGed temp;
    QByteArray bytes = TempGed::contents(rw::test::TestdataPath("/torture/TGC551.ged"));
    bytes.replace("0 TRLR", "0 @N9@ NOTE\r\n1 cont  plac with two blanks\r\n01 CONT lead"
                            "\r\n1 CONT K\xc4\xb1rk plac\r\n0 TRLR");
    LineEditor editor;
    ASSERT_TRUE(Open(editor, temp.write(bytes)));
    // The text of this line is not in the file that was read, so a search through the file's text
    // alone would miss it.
    ASSERT_TRUE(editor.change(editor.lineAt(40), QStringLiteral("1 NOTE inserted PLAC")));
    // Some needles reach across parts of a line, such as " CONT " and "1 CONT", which a search of
    // single parts would miss. KIRK has to meet the dotless i without the case rule, and zzz is
    // there to find nothing.
    const char* const needles[] = {"PLAC",   "plac",     "Plac", "KIRK", "@I1@",   " CONT ",
                                   "1 CONT", "with two", "E",    "zzz",  "\u00e9", "cont  plac"};
    for (const char* n : needles) {
        for (const bool cs : {false, true}) {
            const QString needle = QString::fromUtf8(n);
            SCOPED_TRACE(needle.toStdString() + (cs ? " case" : " any case"));
            const std::vector<LineNo> expected = EveryLineHolding(editor.document(), needle, cs);
            std::vector<LineNo> forward, backward;
            for (LineNo row = editor.findString(0, true, needle, cs); row;
                 row = editor.findString(1, true, needle, cs))
                forward.push_back(row);
            EXPECT_EQ(forward, expected);
            // With no hits there is no last line to start from, and back() on an empty vector is
            // undefined.
            if (expected.empty())
                continue;
            // A backward search does not find the line it starts on, so the last hit is selected
            // and entered by hand.
            editor.selectLine(expected.back());
            backward.push_back(expected.back());
            // Hits arrive last to first; putting each at the front restores list order for the
            // comparison.
            while (const LineNo row = editor.findString(-1, true, needle, cs))
                backward.insert(backward.begin(), row);
            EXPECT_EQ(backward, expected);
        }
    }
}

TEST(Search, DeletedLinesAreFoundOnlyWhenAsked)
{
    Opened file;
    file.editor.selectLine(file.editor.lineAt(9));
    ASSERT_TRUE(file.editor.deleteSelection());
    // Clearing the selection and setting the current line to 7 makes the start the same for both
    // searches, ahead of the deleted line.
    file.editor.SelStart = 0;
    file.editor.CurrentLine = file.editor.lineAt(7);
    // The second argument lets deleted lines be found. The line is still at position 9, so
    // deleting it does not shift the list.
    EXPECT_EQ(file.position(file.editor.findString(1, true, QStringLiteral("Leeds"), false)), 9);
    file.editor.SelStart = 0;
    file.editor.CurrentLine = file.editor.lineAt(7);
    EXPECT_EQ(file.editor.findString(1, false, QStringLiteral("Leeds"), false), 0);
}

TEST(Search, TheDateSearchOffersTheRepair)
{
    Opened file;
    QString line, proposal;
    LineNo row = file.editor.findDate(0, &line, &proposal);
    EXPECT_EQ(file.position(row), 5);
    EXPECT_EQ(line, u"2 DATE c.1850");
    EXPECT_EQ(proposal, u"2 DATE ABT 1850");
    row = file.editor.findDate(1, &line, &proposal);
    EXPECT_EQ(file.position(row), 12);
    EXPECT_EQ(proposal, u"2 DATE BET 1850 AND 1860");
    EXPECT_EQ(file.editor.findDate(1, &line, &proposal), 0);
}

TEST(Search, DatesAreCheckedAndRepairedByTheirWords)
{
    const char* const good[] = {"1 JAN 1900", "1 jan 1900",
                                "ABT 1900",   "FROM 1900 TO 1910",
                                "TO 1910",    "BET 1900 AND 1910",
                                "1700/01",    "EST 1900",
                                "1900 B.C.",  "INT 1900 (in the spring)"};
    for (const char* value : good)
        EXPECT_FALSE(DodgyDate(QString::fromUtf8(value))) << value;
    // Some of these differ little from the good ones: "1900 b.c." fails where "1900 B.C." passes,
    // although a month may be in small letters, and a blank at the end is enough to fail.
    const char* const dodgy[] = {
        "",      "1900 AND 1910", "SEPT 1900", "1 JANUARY 1900",      "1900-1910",
        "1900 ", "1900 b.c.",     "(spring)",  "INT 1900 (AND later)"};
    for (const char* value : dodgy)
        EXPECT_TRUE(DodgyDate(QString::fromUtf8(value))) << value;

    // "abt 1850-1860" carries ABT over to both years, whereas "c.1850-1860" gives it to the first
    // year alone. CIRCA is not known to the repair and comes back as it was.
    const char* const repairs[][2] = {
        {"c.1850", "ABT 1850"},
        {"C 1850", "ABT 1850"},
        {"Dec. 1850", "DEC 1850"},
        {"1850-1860", "BET 1850 AND 1860"},
        {"abt 1850-1860", "BET ABT 1850 AND ABT 1860"},
        {"c.1850-1860", "BET ABT 1850 AND 1860"},
        {"between 1850-1860", "BET 1850 AND 1860"},
        {"about 1850", "ABT 1850"},
        {"12 September 1850", "12 SEP 1850"},
        {"1850 bc", "1850 B.C."},
        {"CIRCA 1900", "CIRCA 1900"},
    };
    for (const auto& repair : repairs)
        EXPECT_EQ(FixDate(QString::fromUtf8(repair[0])), QString::fromUtf8(repair[1])) << repair[0];
    // A repair is no promise of a good date, so its result has to be checked again.
    EXPECT_TRUE(DodgyDate(FixDate(QStringLiteral("CIRCA 1900"))));
    // Day, month and year run together would pass as a year: such a date gets no repair.
    for (const char* value : {"8.2.2021", "abt 8.2.2021", "1.12.1850-1860"})
        EXPECT_TRUE(DodgyDate(FixDate(QString::fromUtf8(value)))) << value;
    EXPECT_EQ(FixDate(QStringLiteral("1850.")), "1850");
    // Letters with accents count as letters too, not just A to Z.
    for (const char16_t letter : {u'e', u'E', u'\u00c9', u'\u00c4', u'A', u'Z'})
        EXPECT_TRUE(IsAlpha(QChar(letter)));
    for (const char16_t other : {u'1', u' ', u'-'})
        EXPECT_FALSE(IsAlpha(QChar(other)));
}

TEST(Search, TheQuickDateCheckAgreesWithTheFullRules)
{
    const char* const pieces[] = {"1",    "12",  "1850", "1700/01", "/",        "JAN", "DEC",
                                  "SEPT", "ABT", "FROM", "TO",      "AND",      "BET", "INT",
                                  "B.C.", "x",   "jan",  "JANFEB",  "(spring)", "-",   ""};
    // With a fixed seed, mt19937 gives the same numbers on each run, so a date that fails once can
    // be met again.
    std::mt19937 random(3);
    for (int round = 0; round < 5000; ++round) {
        QString value;
        const int words = 1 + int(random() % 4);
        for (int w = 0; w < words; ++w) {
            // About one gap in eight gets two blanks. The empty piece also makes doubled blanks,
            // and blanks at either end of the value.
            if (w > 0)
                value += random() % 8 ? QStringLiteral(" ") : QStringLiteral("  ");
            value += QString::fromLatin1(pieces[random() % std::size(pieces)]);
        }
        EXPECT_EQ(DodgyDate(value), DodgyDateByRules(value)) << value.toStdString();
    }
}

TEST(Search, ReplaceFollowsTheCaseRuleOfTheSearch)
{
    Opened file;
    file.editor.selectLine(file.editor.lineAt(3));
    // With the case rule the small "smith" is passed over and the surname changes.
    ASSERT_TRUE(file.editor.replace(QStringLiteral("Smith"), QStringLiteral("Jones"), true));
    EXPECT_EQ(file.editor.document().constructRec(file.editor.SelStart), u"1 NAME smith /Jones/");
    file.editor.Undo();
    file.editor.selectLine(file.editor.lineAt(3));
    ASSERT_TRUE(file.editor.replace(QStringLiteral("Smith"), QStringLiteral("Jones"), false));
    // Without it the first match in the line is taken, and that one alone: "/Smith/" stays as it
    // is.
    EXPECT_EQ(file.editor.document().constructRec(file.editor.SelStart), u"1 NAME Jones /Smith/");

    // Replace All: one step, the case rule, FILE lines left alone.
    Opened all;
    // The new text itself matches "plac", so a changed line must not be searched again, or the
    // replacing would go on without end.
    const auto result =
        all.editor.replaceAll(QStringLiteral("plac"), QStringLiteral("PLAC Near"), false);
    EXPECT_EQ(result.changed, 3);
    EXPECT_EQ(result.message, u"3 lines changed.");
    // Three lines make one step, so the single Undo below takes back all three.
    EXPECT_EQ(all.editor.EditSeq, 1);
    EXPECT_TRUE(LiveLines(all.editor.document()).contains(u"2 PLAC Near York"));
    all.editor.Undo();
    EXPECT_EQ(all.editor.replaceAll(QStringLiteral("plac"), QStringLiteral("x"), true).message,
              u"Text not found.  No changes made.");
    // The count is back at 0 after the Undo, and a replace that finds nothing must not add a step.
    EXPECT_EQ(all.editor.EditSeq, 0);
}

TEST(Search, WithoutRegardToCaseLettersWhoseCapitalsAreAsciiAreFound)
{
    // The long s and the dotless i read as S and I once upper-cased; the fast pass over the
    // file's text must not pass over their lines.
    TempGed temp;
    LineEditor editor;
    ASSERT_TRUE(Open(editor, temp.write(Lines({"0 HEAD", "1 CHAR UTF-8", "0 @I1@ INDI",
                                               "1 NOTE \xc5\xbfm\xc4\xb1th", "0 TRLR"}))));
    // In capitals the long s becomes S and the dotless i becomes I, so the line reads SMITH. With
    // the case rule the letters are compared as they are and nothing is found.
    EXPECT_EQ(editor.listPosition(editor.findString(0, true, QStringLiteral("smith"), false)), 4);
    EXPECT_EQ(editor.findString(0, true, QStringLiteral("smith"), true), 0);
    editor.CurrentLine = editor.lineAt(5);
    EXPECT_EQ(editor.listPosition(editor.findString(-1, true, QStringLiteral("SMITH"), false)), 4);
}

TEST(Search, ReplaceAllTakesTheAfterOperatorAndTellsEveryCount)
{
    // Only the PLAC lines under a BIRT are changed, and the part before the operator is replaced.
    Opened file;
    // The new text takes the place of "PLAC" alone; the operator and the part behind it choose the
    // lines and are not written.
    const auto result = file.editor.replaceAll(QStringLiteral("PLAC{aft1}BIRT"),
                                               QStringLiteral("PLAC Near"), false);
    EXPECT_EQ(result.changed, 2);
    const QStringList lines = LiveLines(file.editor.document());
    EXPECT_TRUE(lines.contains(u"2 PLAC Near York"));
    EXPECT_TRUE(lines.contains(u"2 PLAC Leeds")) << "under DEAT";

    struct Case {
        int changed, refused, skipped;
        const char* message;
    };
    const QString hint =
        QStringLiteral("(Use \"Change All\" under \"Missing FILEs\" to change FILE tag data.)");
    // Level errors are worded by whether something else was changed: "no changes made" when
    // nothing was, "changes ignored" when other lines were.
    const Case cases[] = {
        {0, 0, 0, "Text not found.  No changes made."},
        {0, 2, 0, "2 level errors - no changes made."},
        {3, 0, 0, "3 lines changed."},
        {3, 2, 0, "3 lines changed.\r\n\r\n2 level errors - changes ignored."},
        {5, 0, 3, "5 lines changed.\r\n\r\n3 FILE tags were not changed.\r\n\r\n"},
        // One of a kind is worded as one.
        {0, 1, 0, "1 level error - no changes made."},
        {1, 1, 1,
         "1 line changed.\r\n\r\n1 level error - changes ignored.\r\n\r\n1 FILE tag was not "
         "changed.\r\n\r\n"},
    };
    for (const Case& c : cases) {
        QString expected = QString::fromUtf8(c.message);
        // The hint follows only when FILE lines were passed over; the messages for those cases end
        // in a blank line to set it apart.
        if (c.skipped)
            expected += hint;
        EXPECT_EQ(ReplaceAllMessage(c.changed, c.refused, c.skipped), expected) << c.message;
    }
}

TEST(Search, ReplacingAWholeNewLineFoldsIntoItsStep)
{
    Opened file;
    ASSERT_TRUE(file.editor.insert(file.editor.lineAt(7), QStringLiteral("1 NOTE draft")));
    EXPECT_EQ(file.editor.EditSeq, 1);
    // An empty search text stands for the whole line. The line to change is the one just inserted,
    // which the insert leaves current.
    ASSERT_TRUE(file.editor.replace(QString(), QStringLiteral("1 NOTE final"), false));
    EXPECT_EQ(file.editor.EditSeq, 1) << "no step of its own";
    EXPECT_EQ(file.editor.document().constructRec(file.editor.lineAt(7)), u"1 NOTE final");
    // One Undo takes back the insertion together with the change made to it.
    file.editor.Undo();
    EXPECT_FALSE(LiveLines(file.editor.document()).contains(u"1 NOTE final"));
    // A line read from the file gets a step of its own.
    file.editor.selectLine(file.editor.lineAt(6));
    ASSERT_TRUE(file.editor.replace(QString(), QStringLiteral("2 PLAC Ripon"), false));
    // The count was 0 after the Undo, so 1 here means that this replace made a new step.
    EXPECT_EQ(file.editor.EditSeq, 1);
}

} // namespace
} // namespace rw::textedit::test
