// The comparison of a pair line by line: the lines shown, their colours and links, the buttons
// a selection enables, the six line actions and the record the merge keeps.
#include "merge/PairComparison.h"
#include "display/ColourScheme.h"
#include "display/DisplayContext.h"
#include "merge/Equivalence.h"
#include "merge/RecordComparison.h"
#include "support/MergeFixture.h"
#include "support/OutsideFiles.h"
#include "support/TestPaths.h"

#include <gtest/gtest.h>

#include <QFile>

#include <algorithm>
#include <optional>
#include <random>

using namespace rw;
using namespace rw::testing;

namespace {

// Two people, their family and a note: enough for pointers in both directions and for a kind
// without a family link.
const QByteArray Project = "0 HEAD\r\n1 CHAR UTF-8\r\n"
                           "0 @I1@ INDI\r\n1 NAME John /Smith/\r\n1 SEX M\r\n"
                           "1 BIRT\r\n2 DATE 1 JAN 1900\r\n2 PLAC Boston\r\n"
                           "1 DEAT\r\n2 DATE 1970\r\n1 FAMS @F1@\r\n"
                           "0 @I2@ INDI\r\n1 NAME Mary /Jones/\r\n1 SEX F\r\n1 FAMS @F1@\r\n"
                           "0 @F1@ FAM\r\n1 HUSB @I1@\r\n1 WIFE @I2@\r\n"
                           "1 MARR\r\n2 DATE 1925\r\n"
                           "0 @N1@ NOTE A note\r\n"
                           "0 TRLR\r\n";
// The incoming file equals the project, so the records find their matches. The differing texts of
// John are handed to the comparison separately.
const QByteArray Incoming = Project;

// Closes each line with CR LF, the last one included, which is the form MakeNewGedRecord returns.
QString Text(std::initializer_list<const char*> lines)
{
    QString text;
    for (const char* line : lines)
        text += QString::fromUtf8(line) + QStringLiteral("\r\n");
    return text;
}

// Two versions of John: the incoming one has a burial in place of the death.
const QString JohnIncoming =
    Text({"0 @#I1@ INDI", "1 NAME John /Smith/", "1 BIRT", "2 DATE 1 JAN 1900", "2 PLAC Boston",
          "1 BURI", "2 DATE 1971", "1 FAMS @#F1@"});
const QString JohnProject =
    Text({"0 @I1@ INDI", "1 NAME John /Smith/", "1 BIRT", "2 DATE 1 JAN 1900", "2 PLAC Boston",
          "1 DEAT", "2 DATE 1970", "1 FAMS @F1@"});

// Runs a real match before each test, so links and colours have tables to look in. The fixture is
// built anew for each test, and a test may change merge.data freely.
class Comparison : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(merge.run(Project, Incoming)); }
    // A pair with John's true rows on both sides but texts chosen by the test, so the lines can
    // differ although the two files are the same. The last value, false, means no alias mode.
    ComparedPair john(const QString& mergeText = JohnIncoming,
                      const QString& projectText = JohnProject)
    {
        return {MergeKind::Indi,
                merge.incomingRow(MergeKind::Indi, u"I1"),
                merge.projectRow(MergeKind::Indi, u"I1"),
                mergeText,
                projectText,
                false};
    }
    // The two sides of the Show All rows, without their indentation, "-" for an empty side.
    static QStringList Rows(const PairComparison& c)
    {
        QStringList rows;
        for (qsizetype k : ShownLines(c.lines(), false)) {
            // A side holding nothing but blanks counts as empty, so indentation alone never passes
            // for text.
            auto side = [](const QString& s) {
                return s.trimmed().isEmpty() ? QStringLiteral("-") : s.trimmed();
            };
            rows << side(c.line(k).MergeText) + QStringLiteral(" | ") + side(c.line(k).ProjectText);
        }
        return rows;
    }
    // Finds the first row whose merge side is exactly this text; the " |" behind it keeps a
    // shorter text from matching a longer line. "-" finds the first line that stands on the
    // project side only.
    int rowOf(const PairComparison& c, const QString& mergeSide)
    {
        const QStringList rows = Rows(c);
        for (int r = 0; r < rows.size(); ++r)
            if (rows[r].startsWith(mergeSide + QStringLiteral(" |")))
                return r;
        // The function returns a number, so ASSERT cannot be used here. The failure is recorded
        // and -1 returned.
        ADD_FAILURE() << "no row " << mergeSide.toStdString();
        return -1;
    }
    MergeFixture merge;
};

TEST(ComparisonLines, LevelsAreNumbersAndTheDifferencesKeepTheirParents)
{
    // Blanks before the number are skipped and it may have several digits. Without a number at the
    // front, or without a blank behind it as in "1", the level is -1, which is below any real
    // level.
    EXPECT_EQ(LineLevel(u"     2 DATE 1900"), 2);
    EXPECT_EQ(LineLevel(u"12 CONT x"), 12);
    EXPECT_EQ(LineLevel(u""), -1);
    EXPECT_EQ(LineLevel(u"1"), -1);
    EXPECT_EQ(LineLevel(u"x y"), -1);

    // Makes a line with two texts and no links; ShownLines is given nothing else to go by.
    auto L = [](const char* m, const char* p) {
        return CompareLine{QString::fromUtf8(m), QString::fromUtf8(p), {}, {}};
    };
    const std::vector<CompareLine> lines = {
        L("0 @#I1@ INDI", "0 @I1@ INDI"),  // 0 differs (identifiers)
        L("1 NAME A", "1 NAME A"),         // 1 equal
        L("1 BIRT", "1 BIRT"),             // 2 equal parent
        L("2 DATE 1900", "2 DATE 1901"),   // 3 differs under 2
        L("2 PLAC X", "2 PLAC Y"),         // 4 differs under 2 too
        L("", ""),                         // 5 both empty: never shown
        L("1 DEAT", "1 DEAT"),             // 6 equal parent
        L("", "2 DATE 1970"),              // 7 project only, under 6 on the project side
        L("12 CONT deep", "12 CONT deep"), // 8 equal, level 12 is not level 1
        L("1 NOTE x", ""),                 // 9 merge only
    };
    EXPECT_EQ(ShownLines(lines, false), (std::vector<qsizetype>{0, 1, 2, 3, 4, 6, 7, 8, 9}));
    // The parent BIRT comes once before its two differing lines; the project-only DATE brings
    // DEAT from the project side.
    EXPECT_EQ(ShownLines(lines, true), (std::vector<qsizetype>{0, 2, 3, 4, 6, 7, 9}));
}

TEST_F(Comparison, LinesAreIndentedAndPointersNameTheirRecords)
{
    const PairComparison c(merge.store, merge.data, john());
    const QStringList rows = Rows(c);
    EXPECT_EQ(rows.join('\n').toStdString(), "0 @#I1@ INDI | 0 @I1@ INDI\n"
                                             "1 NAME John /Smith/ | 1 NAME John /Smith/\n"
                                             "1 BIRT | 1 BIRT\n"
                                             "2 DATE 1 JAN 1900 | 2 DATE 1 JAN 1900\n"
                                             "2 PLAC Boston | 2 PLAC Boston\n"
                                             "1 BURI | -\n"
                                             "2 DATE 1971 | -\n"
                                             "- | 1 DEAT\n"
                                             "- | 2 DATE 1970\n"
                                             "1 FAMS @#F1@ | 1 FAMS @F1@");
    // Rows trims the indentation, so it is checked on the line itself: a level-2 line stands
    // behind ten blanks.
    const CompareLine& date = c.line(ShownLines(c.lines(), false)[3]);
    EXPECT_EQ(date.MergeText, QString(10, u' ') + QStringLiteral("2 DATE 1 JAN 1900"));
    const CompareLine& fams = c.line(ShownLines(c.lines(), false)[9]);
    // Slot 1 holds the incoming records and slot 0 the project's. The two sides of one row lead to
    // the same family in different slots.
    EXPECT_EQ(fams.MergeLink.slot, 1);
    EXPECT_EQ(fams.MergeLink.kind, MergeKind::Fam);
    EXPECT_EQ(fams.MergeLink.row, merge.incomingRow(MergeKind::Fam, u"F1"));
    // A family is named by its two partners, with a direction mark before the second name.
    EXPECT_EQ(fams.MergeLink.name,
              QStringLiteral(" = John Smith + ") + LRMark + QStringLiteral("Mary Jones"));
    EXPECT_EQ(fams.ProjectLink.slot, 0);
    EXPECT_EQ(fams.ProjectLink.row, merge.projectRow(MergeKind::Fam, u"F1"));
    EXPECT_EQ(c.mergeIdText(), "[#I1]");
    EXPECT_EQ(c.projectIdText(), "[I1]");

    // An identifier the slot lacks, a lone "@" and a tag that points nowhere give no link.
    const PairComparison odd(
        merge.store, merge.data,
        john(Text({"0 @#I1@ INDI", "1 FAMS @#F9@", "1 NOTE @", "1 _X @#F1@"}), QString()));
    for (const CompareLine& line : odd.lines()) {
        EXPECT_FALSE(line.MergeLink) << line.MergeText.toStdString();
        EXPECT_TRUE(line.ProjectText.isEmpty());
    }
}

// colours() reads the match tables whenever it is called, so the changes to F1 below show without
// building the comparison again.
TEST_F(Comparison, CellsAreColouredByAgreement)
{
    using C = CellColour;
    PairComparison c(merge.store, merge.data, john());
    const std::vector<qsizetype> shown = ShownLines(c.lines(), false);
    // Turns a shown row into the line number that colours() expects; the two part ways as soon as
    // a line with both sides empty is passed over.
    auto at = [&](int row) { return c.colours(shown[size_t(row)]); };
    EXPECT_EQ(at(0), (LineColours{C::Cyan, C::Cyan})) << "level-0 lines with two identifiers";
    EXPECT_EQ(at(1), LineColours{}) << "equal lines";
    // Where one side has no line, the side with the text is green and the empty one white,
    // whichever side it is.
    EXPECT_EQ(at(5), (LineColours{C::Green, C::White}));
    EXPECT_EQ(at(7), (LineColours{C::White, C::Green}));
    // F1 is matched but not yet confirmed: cyan; confirmed, green on both sides.
    const Row f1 = merge.incomingRow(MergeKind::Fam, u"F1");
    merge.data.tables.row(MergeKind::Fam, f1).ConfirmFlag = 0;
    EXPECT_EQ(at(9), (LineColours{C::Cyan, C::Cyan}));
    merge.data.tables.row(MergeKind::Fam, f1).ConfirmFlag = 1;
    EXPECT_EQ(at(9), (LineColours{C::Green, C::Green}));
    // ProjectRow 0 means no match. ConfirmFlag is still 1 at this point, so the missing match
    // outweighs the confirmation.
    merge.data.tables.row(MergeKind::Fam, f1).ProjectRow = 0;
    EXPECT_EQ(at(9), (LineColours{C::Green, C::Red})) << "pointers to records not matched";

    const PairComparison plain(
        merge.store, merge.data,
        john(Text({"0 @#I1@ INDI", "1 SEX M"}), Text({"0 @I1@ INDI", "1 SEX F"})));
    EXPECT_EQ(Rows(plain)[1], "1 SEX M | 1 SEX F");
    // Lines that differ without pointers show which one is kept: the merge side is green and the
    // project side red.
    EXPECT_EQ(plain.colours(ShownLines(plain.lines(), false)[1]), (LineColours{C::Green, C::Red}));
    ComparedPair alias = john(Text({"0 @I2@ INDI", "1 SEX M"}), Text({"0 @I1@ INDI", "1 SEX F"}));
    // In alias mode the colours change sides, because there the project side, the current
    // individual, has precedence.
    alias.alias = true;
    const PairComparison aliased(merge.store, merge.data, alias);
    EXPECT_EQ(aliased.colours(ShownLines(aliased.lines(), false)[1]),
              (LineColours{C::Red, C::Green}));

    const ColourScheme scheme = SetRTWVColors(0);
    // Packs a colour with red in the lowest byte: 255, 217, 217 gives 0xD9D9FF.
    auto rgb = [](int r, int g, int b) { return ColourValue(r | g << 8 | b << 16); };
    EXPECT_EQ(SelectionColour({C::Red, C::Green}, false, scheme), rgb(255, 217, 217));
    EXPECT_EQ(SelectionColour({C::Cyan, C::Cyan}, false, scheme), rgb(217, 255, 255));
    // Green and red the other way round give another shade than red and green above, so the order
    // of the sides counts.
    EXPECT_EQ(SelectionColour({C::Green, C::Red}, false, scheme), rgb(242, 230, 216));
    EXPECT_EQ(SelectionColour({C::White, C::Green}, false, scheme), rgb(236, 255, 236));
    EXPECT_EQ(SelectionColour({}, false, scheme), rgb(242, 242, 242));
    // The flag overrides the cell colours: the same pair gave 255, 217, 217 without it.
    EXPECT_EQ(SelectionColour({C::Red, C::Green}, true, scheme), rgb(255, 255, 192));
}

TEST_F(Comparison, TheSelectionDecidesTheLineButtons)
{
    const PairComparison c(merge.store, merge.data, john());
    const std::vector<qsizetype> shown = ShownLines(c.lines(), false);
    using B = LineButtons;
    // One selection and the buttons expected for it. The current row is held apart from the
    // selected ones, as the last row clicked may be one of several.
    struct Case {
        int current;
        std::vector<int> selected;
        bool differencesOnly, confirmList;
        B expected;
    };
    // Rows of the default pair, counted from 0: 2 is BIRT on both sides, 5 and 6 the burial with
    // its date, 7 and 8 the project's death, 9 the family pointer. Several rows enable the four
    // middle buttons even if one side is empty throughout, as 5 and 6 show. In the confirm list a
    // single pending pointer loses just those four.
    const Case cases[] = {
        {-1, {}, false, false, B{}}, // no row
        {0, {0}, false, false, B{}}, // the level-0 pair alone
        {2, {2}, true, false, B{}},  // differences only
        {2, {2}, false, false, B{false, true, true, true, true, true, true}},      // BIRT | BIRT
        {5, {5}, false, false, B{false, true, false, false, true, true, true}},    // BURI | -
        {8, {8}, false, false, B{false, false, true, true, false, false, false}},  // - | DATE
        {9, {9}, false, false, B{true, true, true, true, true, true, true}},       // FAMS: view
        {9, {8, 9}, false, false, B{false, true, true, true, true, false, false}}, // several
        {9,
         {9},
         false,
         true,
         B{true, false, false, false, false, true, true}}, // pending: a pointer
        {5, {5, 6}, false, true, B{false, true, true, true, true, false, false}},
    };
    for (const Case& k : cases)
        EXPECT_EQ(c.buttons(shown, k.current, k.selected, k.differencesOnly, k.confirmList),
                  k.expected)
            << "row " << k.current;
}

// A line below a removed parent would fall under the structure before it, so the deeper lines that
// follow go with the parent. The removal empties one side and leaves the other as it was.
TEST_F(Comparison, RemovingALineTakesItsSubLinesAlong)
{
    PairComparison c(merge.store, merge.data, john());
    c.deleteMergeData({rowOf(c, "1 BIRT")});
    EXPECT_EQ(Rows(c).mid(2, 4).join('\n').toStdString(),
              "- | 1 BIRT\n- | 2 DATE 1 JAN 1900\n- | 2 PLAC Boston\n1 BURI | -");
    // The record is made from the merge side, so the birth and death that now stand on the project
    // side alone are not in it.
    EXPECT_EQ(c.MakeNewGedRecord(), Text({"0 @#I1@ INDI", "1 NAME John /Smith/", "1 BURI",
                                          "2 DATE 1971", "1 FAMS @#F1@"}));

    // BIRT and its DATE selected: the cascade then measures against the DATE, so PLAC stays.
    PairComparison both(merge.store, merge.data, john());
    // DATE was removed last and has level 2. PLAC is at level 2 as well, not below it, so the
    // cascade stops there.
    both.deleteMergeData({rowOf(both, "1 BIRT"), rowOf(both, "2 DATE 1 JAN 1900")});
    EXPECT_EQ(Rows(both)[4], "2 PLAC Boston | 2 PLAC Boston");
    EXPECT_EQ(Rows(both)[2], "- | 1 BIRT");

    // A burial with a project-only line among its sub-lines still loses its date.
    PairComparison mixed(
        merge.store, merge.data,
        john(Text({"0 @#I1@ INDI", "1 BIRT", "2 PLAC X", "2 DATE 1900", "1 SEX M"}),
             Text({"0 @I1@ INDI", "1 BIRT", "2 DATE 1900", "1 SEX M"})));
    // Row 1 is BIRT. Its place stands on the merge side alone and its date on both sides; both
    // leave the record, and SEX at level 1 ends the cascade.
    mixed.deleteMergeData({1});
    EXPECT_EQ(mixed.MakeNewGedRecord(), Text({"0 @#I1@ INDI", "1 SEX M"}));

    // Removing the project side is the mirror image; the level-0 pair never changes.
    PairComparison project(merge.store, merge.data, john());
    // The "-" finds the row of DEAT, and its date 1970 goes along. With both sides empty these
    // rows are no longer shown, so the filters below find none. Row 0 in the selection is passed
    // over.
    project.deleteProjectData({0, rowOf(project, "-")});
    EXPECT_EQ(Rows(project)[0], "0 @#I1@ INDI | 0 @I1@ INDI");
    EXPECT_EQ(Rows(project).filter("DEAT").size(), 0);
    EXPECT_EQ(Rows(project).filter("1970").size(), 0);

    PairComparison all(merge.store, merge.data, john());
    std::vector<int> every;
    for (int r = 0; r < int(Rows(all).size()); ++r)
        every.push_back(r);
    // Selecting the whole list, the level-0 line with it, still leaves a record with its
    // identifier.
    all.deleteMergeData(every);
    EXPECT_EQ(all.MakeNewGedRecord(), Text({"0 @#I1@ INDI"})) << "the level-0 line stays";
}

TEST_F(Comparison, TakingALineOverBringsItsMissingParents)
{
    PairComparison c(merge.store, merge.data, john());
    // The date has no DEAT above it on the merge side. Taken alone it would fall under the burial
    // before it, which would then have the dates 1971 and 1970.
    c.useProjectData({rowOf(c, "-") + 1}); // - | 2 DATE 1970
    EXPECT_EQ(Rows(c).mid(7, 2).join('\n').toStdString(),
              "1 DEAT | 1 DEAT\n2 DATE 1970 | 2 DATE 1970");
    // With the parent present only the line itself comes over.
    PairComparison present(merge.store, merge.data,
                           john(Text({"0 @#I1@ INDI", "1 BIRT", "2 PLAC X"}),
                                Text({"0 @I1@ INDI", "1 BIRT", "2 DATE 1900", "2 PLAC X"})));
    // Row 2 is the project's date. BIRT is already on the merge side, and the date comes in
    // between it and the place.
    present.useProjectData({2});
    EXPECT_EQ(present.MakeNewGedRecord(),
              Text({"0 @#I1@ INDI", "1 BIRT", "2 DATE 1900", "2 PLAC X"}));
    // A row whose project side is empty is left alone (Delete Merge Data empties a line).
    PairComparison empty(merge.store, merge.data, john());
    // Row 5 has nothing on its project side; copying that would wipe out the burial.
    empty.useProjectData({rowOf(empty, "1 BURI")});
    EXPECT_EQ(Rows(empty)[5], "1 BURI | -");
    // A pointer line brings its link: the merge side then names the project's family.
    PairComparison pointer(merge.store, merge.data, john());
    // The row is looked up before the action: afterwards the merge side reads @F1@, and a search
    // for @#F1@ would find nothing.
    const int fams = rowOf(pointer, "1 FAMS @#F1@");
    pointer.useProjectData({fams});
    const CompareLine& line = pointer.line(ShownLines(pointer.lines(), false)[size_t(fams)]);
    EXPECT_EQ(line.MergeLink, line.ProjectLink);
    EXPECT_EQ(line.MergeLink.slot, 0);
    // Use Merge Data copies the other way.
    PairComparison back(merge.store, merge.data, john());
    // The burial is missing on the project side, so it is brought along with its date, just as
    // DEAT was in the other direction.
    back.useMergeData({rowOf(back, "2 DATE 1971")});
    EXPECT_EQ(Rows(back)[5], "1 BURI | 1 BURI");
    EXPECT_EQ(Rows(back)[6], "2 DATE 1971 | 2 DATE 1971");
}

// A move exchanges a level-1 structure, sub-lines included, with its neighbour. It returns the row
// where the structure now stands, or -1 if there is no neighbour to change with.
TEST_F(Comparison, MovesSwapLevelOneStructures)
{
    PairComparison c(merge.store, merge.data, john());
    // The level-0 line above NAME is no structure to change places with.
    EXPECT_EQ(c.moveUp(rowOf(c, "1 NAME John /Smith/")), -1) << "the first structure";
    EXPECT_EQ(c.moveDown(rowOf(c, "1 FAMS @#F1@")), -1) << "the last structure";
    // A line is removed first, because a move sets the lines out anew and must not bring back what
    // the user took away.
    c.deleteMergeData({rowOf(c, "2 PLAC Boston")});
    const int moved = c.moveUp(rowOf(c, "1 BURI"));
    ASSERT_GE(moved, 0);
    EXPECT_TRUE(Rows(c)[moved].startsWith("1 BURI"));
    EXPECT_EQ(c.MakeNewGedRecord(),
              Text({"0 @#I1@ INDI", "1 NAME John /Smith/", "1 BURI", "2 DATE 1971", "1 BIRT",
                    "2 DATE 1 JAN 1900", "1 FAMS @#F1@"}))
        << "the removed place stays removed";
    // BURI is looked up again, since the first move shifted the rows. Moving it down past BIRT
    // restores the order from before.
    const int down = c.moveDown(rowOf(c, "1 BURI"));
    EXPECT_TRUE(Rows(c)[down].startsWith("1 BURI"));
    EXPECT_EQ(c.MakeNewGedRecord(),
              Text({"0 @#I1@ INDI", "1 NAME John /Smith/", "1 BIRT", "2 DATE 1 JAN 1900", "1 BURI",
                    "2 DATE 1971", "1 FAMS @#F1@"}));
}

TEST_F(Comparison, AliasModeTakesTheCurrentIndividualsLinesFirst)
{
    // Both rows are project rows, as both people belong to the project: the alias I2 stands on the
    // merge side and the current individual I1 on the project side.
    ComparedPair pair{
        MergeKind::Indi,
        merge.projectRow(MergeKind::Indi, u"I2"),
        merge.projectRow(MergeKind::Indi, u"I1"),
        Text({"0 @I2@ INDI", "1 NAME Jon /Smith/", "1 OCCU Smith", "1 BIRT", "2 DATE 1900"}),
        Text({"0 @I1@ INDI", "1 NAME John /Smith/", "1 BIRT", "2 DATE 1900", "1 DEAT"}),
        true};
    PairComparison c(merge.store, merge.data, pair);
    // The merge side therefore also looks its records up in slot 0.
    EXPECT_EQ(c.mergeSlot(), 0);
    // The record keeps I1's identifier. Where both have a line, as with NAME, the current
    // individual's is taken; lines that only the alias has, such as OCCU, are added.
    const QString record = c.MakeNewGedRecord();
    EXPECT_TRUE(record.startsWith(QStringLiteral("0 @I1@ INDI\r\n")));
    EXPECT_TRUE(record.contains(QStringLiteral("1 OCCU Smith"))) << "an alias-only line";
    EXPECT_TRUE(record.contains(QStringLiteral("1 NAME John /Smith/")));
    EXPECT_FALSE(record.contains(QStringLiteral("Jon")));
    // A line removed from the current individual stays out after a move.
    c.deleteProjectData({rowOf(c, "-")});
    ASSERT_FALSE(c.MakeNewGedRecord().contains(QStringLiteral("DEAT")));
    ASSERT_GE(c.moveUp(rowOf(c, "1 BIRT")), 0);
    EXPECT_FALSE(c.MakeNewGedRecord().contains(QStringLiteral("DEAT")));
}

// The outcome goes to row 1 of every kind that has rows, which covers a separate handling of any
// one kind.
TEST_F(Comparison, TheOutcomeIsWrittenForEveryKind)
{
    MatchTables& t = merge.data.tables;
    for (MergeKind kind : MergeKinds) {
        if (t.count(kind) < 1)
            continue;
        ComparedPair pair{kind, 1, 0, {}, {}, false};
        t.row(kind, 1).ConfirmFlag = 0;
        EXPECT_TRUE(StorePairOutcome(t, pair, 1, false)) << int(kind);
        EXPECT_EQ(t.row(kind, 1).ConfirmFlag, 1);
        // NoValue means that nothing was decided: the call returns false, and the flag set just
        // before is not to be counted as stored again.
        EXPECT_FALSE(StorePairOutcome(t, pair, NoValue, false));
        // The last argument also closes the row, which shows in Done no longer being 0.
        EXPECT_TRUE(StorePairOutcome(t, pair, 1, true));
        EXPECT_NE(t.row(kind, 1).Done, 0);
        // An alias pair has no outcome to store: its rows number project records, as in the alias
        // test above, and not rows of the match tables.
        pair.alias = true;
        EXPECT_FALSE(StorePairOutcome(t, pair, 0, true));
    }
    // Kinds without rows are skipped above, so this makes sure that the notes at least were really
    // tested.
    EXPECT_GT(t.count(MergeKind::Note), 0);
}

} // namespace

namespace {

// A real file merged with itself, its records rendered as the merge compares them.
class ComparisonAlignment : public ::testing::Test {
protected:
    void SetUp() override
    {
        RW_NEEDS_TESTDATA();
        QFile file(rw::test::TestdataPath("/programs/royal92.ged"));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray royal = file.readAll();
        ASSERT_TRUE(merge.run(royal, royal));
        // Renderer and display are created after the run, when the store holds both files.
        renderer.emplace(merge.store);
        display.emplace(merge.store);
    }
    // The look-up lines two texts up as testing every pair of lines does.
    static ::testing::AssertionResult SameAlignment(const RecordComparison& comparison,
                                                    const QString& mergeText,
                                                    const QString& projectText, MergeKind kind)
    {
        const ComparedLines fast = comparison.CompareMergeGEDData(mergeText, projectText, kind);
        const ComparedLines slow = comparison.CompareMergeGEDData(mergeText, projectText, kind,
                                                                  AlignmentTables::Exhaustive);
        if (fast.merge == slow.merge && fast.project == slow.project)
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure()
               << "looked up:\n"
               << (fast.merge.join('|') + "\n" + fast.project.join('|')).toStdString()
               << "\nevery pair:\n"
               << (slow.merge.join('|') + "\n" + slow.project.join('|')).toStdString() << "\nof:\n"
               << mergeText.toStdString() << "\n----\n"
               << projectText.toStdString();
    }
    MergeFixture merge;
    // Optional, because both take a store that is filled in SetUp. Declared after merge, they are
    // destroyed before the store they were given.
    std::optional<MergeRenderer> renderer;
    std::optional<DisplayContext> display;
};

// The alignment looks lines up by their keys; testing every pair of lines must pair them alike:
// each record of a real file against its match, against a neighbour, and against itself with
// its events turned round.
TEST_F(ComparisonAlignment, LookedUpTablesPairLikeEveryPairTested)
{
    const MergeEquivalence equivalence(merge.store.slot(1), merge.store.slot(0), merge.data);
    const RecordComparison comparison(equivalence, *display);
    int pairs = 0;
    for (MergeKind kind : MergeKinds) {
        // At most 400 records of a kind, since testing every pair of lines grows with the product
        // of the two lengths.
        const Row count = std::min<Row>(merge.data.tables.count(kind), 400);
        for (Row r = 1; r <= count; ++r) {
            const QString incoming = renderer->render(1, kind, r);
            QStringList turned = incoming.split(QStringLiteral("\r\n"));
            // The first and last pieces stay in place: of 5 pieces the middle three are turned
            // round. Single lines are reversed, so sub-lines come to stand before their parents,
            // an order that a real file would not give.
            if (turned.size() > 4)
                std::reverse(turned.begin() + 1, turned.end() - 1);
            // A row without a match holds 0, which is no record, so row 1 is used in its place.
            const Row match = std::max<Row>(merge.data.tables.row(kind, r).ProjectRow, 1);
            // The next record, starting over after the last: with 5 records, row 2 gives 3 and row
            // 5 gives 1. The lower limit of 1 keeps an empty table from causing a division by
            // zero.
            const Row neighbour = r % std::max<Row>(RecordCount(merge.store.slot(0), kind), 1) + 1;
            for (const QString& project :
                 {renderer->render(0, kind, match), renderer->render(0, kind, neighbour)}) {
                for (const QString& text : {incoming, turned.join(QStringLiteral("\r\n"))}) {
                    ASSERT_TRUE(SameAlignment(comparison, text, project, kind))
                        << KindTag(kind).toStdString() << ' ' << r;
                    ++pairs;
                }
            }
        }
    }
    // Each record gives 4 comparisons, 2 project texts by 2 orders, so at least 251 records must
    // have been compared. Without this a run over empty tables would pass.
    EXPECT_GT(pairs, 1000);
}

// Long records made to differ as a copy does: lines lost, added, moved far or near, pointers
// renumbered to another person, texts and events repeated, level-0 pointers among the lines. The
// look-up must pair them exactly as testing every pair does, in alias mode too.
TEST_F(ComparisonAlignment, LookUpPairsLongChangedRecordsLikeTheWalk)
{
    // Takes the identifier out of the first line: "0 @I1@ INDI" gives "@I1@". The cut at the
    // carriage return matters if nothing follows the identifier on that line.
    auto idOf = [&](int slot, Row row) {
        return renderer->render(slot, MergeKind::Indi, row)
            .section(u' ', 1, 1)
            .section(u'\r', 0, 0);
    };
    const Row people = std::min<Row>(merge.data.tables.count(MergeKind::Indi), 600);
    QStringList incomingIds, projectIds;
    for (Row r = 1; r <= people; ++r) {
        incomingIds << idOf(1, r);
        // Both lists have the same index, so entry n names one person as each side knows them. An
        // unmatched person falls back to project row 1.
        projectIds << idOf(0,
                           std::max<Row>(merge.data.tables.row(MergeKind::Indi, r).ProjectRow, 1));
    }
    // One line of a record as each side has it.
    struct Line {
        QString incoming, project;
    };
    // The seed is fixed, so the same build draws the same records again and a failing round can be
    // repeated.
    std::mt19937 random(118);
    // Gives 0 to n - 1; n has to be above 0.
    auto pick = [&](int n) { return int(random() % unsigned(n)); };
    auto makeLine = [&]() -> Line {
        const int person = pick(int(people));
        // Thirteen draws for eight kinds of line: 7 to 12 fall to the default, so about half the
        // lines are CHIL pointers, as in a family with very many children.
        switch (pick(13)) {
        case 0:
            return {QStringLiteral("1 NOTE The same words"),
                    QStringLiteral("1 NOTE The same words")};
        case 1: {
            // Only four different years, so the same date recurs many times and the look-up has to
            // choose among equal lines as the full test does.
            const QString date = QStringLiteral("2 DATE %1").arg(1800 + pick(4));
            return {date, date};
        }
        case 2: {
            const QString tag = pick(2) ? QStringLiteral("1 MARR") : QStringLiteral("1 RESI");
            return {tag, tag};
        }
        case 3:
            return {QStringLiteral("0 ") + incomingIds[person] + QStringLiteral(" INDI"),
                    QStringLiteral("0 ") + projectIds[person] + QStringLiteral(" INDI")};
        case 4:
            return {QStringLiteral("1 HUSB ") + incomingIds[person],
                    QStringLiteral("1 HUSB ") + projectIds[person]};
        case 5:
            return {QStringLiteral("1 EVEN ") + incomingIds[person],
                    QStringLiteral("1 EVEN ") + projectIds[person]};
        case 6:
            // The two sides draw separately, so these pointers mostly differ: they agree in one
            // case out of five on average.
            return {QStringLiteral("2 NOTE @N%1@").arg(pick(5)),
                    QStringLiteral("2 NOTE @N%1@").arg(pick(5))};
        default:
            return {QStringLiteral("1 CHIL ") + incomingIds[person],
                    QStringLiteral("1 CHIL ") + projectIds[person]};
        }
    };
    int compared = 0;
    for (int round = 0; round < 16; ++round) {
        std::vector<Line> lines;
        // Between 100 and 399 lines.
        const int count = 100 + pick(300);
        for (int n = 0; n < count; ++n)
            lines.push_back(makeLine());
        std::vector<QString> incoming, project;
        for (const Line& line : lines) {
            incoming.push_back(line.incoming);
            // Of 20 draws, 0 loses the line, 1 replaces it, and 2 keeps it and adds another behind
            // it. The other 17 copy it unchanged, so the two sides stay largely alike.
            const int change = pick(20);
            if (change == 0)
                continue; // lost by the project
            if (change == 1)
                project.push_back(makeLine().project); // renumbered or changed
            else
                project.push_back(line.project);
            if (change == 2)
                project.push_back(makeLine().project); // added by the project
        }
        // Up to seven exchanges of two lines in the project.
        for (int moves = pick(8); moves > 0; --moves) {
            const size_t from = size_t(pick(int(project.size())));
            // Half of them go anywhere, the rest at most 3 lines down and not past the end: with
            // 100 lines, from 98 plus 3 is held at 99. Near moves disturb the order locally, far
            // ones make the alignment choose what to give up.
            const size_t to = pick(2) ? size_t(pick(int(project.size())))
                                      : std::min(project.size() - 1, from + size_t(pick(4)));
            std::swap(project[from], project[to]);
        }
        // Up to five lines that only the incoming side has.
        for (int added = pick(6); added > 0; --added)
            incoming.insert(incoming.begin() + pick(int(incoming.size())), makeLine().incoming);
        auto textOf = [](const QString& head, const std::vector<QString>& body) {
            QString text = head + QStringLiteral("\r\n");
            for (const QString& line : body)
                text += line + QStringLiteral("\r\n");
            return text;
        };
        const QString mergeText = textOf(QStringLiteral("0 @F1@ FAM"), incoming);
        const QString projectText = textOf(QStringLiteral("0 @F1@ FAM"), project);
        // Alias mode changes what counts as equal, so the equivalence and the comparison are built
        // anew for it.
        for (const bool alias : {false, true}) {
            const MergeEquivalence equivalence(merge.store.slot(1), merge.store.slot(0), merge.data,
                                               alias);
            const RecordComparison comparison(equivalence, *display);
            // Both directions, because the look-up need not treat its two texts alike; in the
            // second one the project's text stands on the merge side.
            for (const auto& [a, b] :
                 {std::pair{mergeText, projectText}, std::pair{projectText, mergeText}}) {
                ASSERT_TRUE(SameAlignment(comparison, a, b, MergeKind::Fam))
                    << "round " << round << " alias " << alias;
                ++compared;
            }
        }
    }
    // 16 rounds by 2 modes by 2 directions make 64.
    EXPECT_EQ(compared, 64);
}

} // namespace
