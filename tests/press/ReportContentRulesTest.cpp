/*
 * Drives the rules that decide which report content boxes are enabled, ticked or marked, without
 * any window. A test describes the loaded data as facts, and the family branches as latch rows
 * where they matter, then calls OptionsEnabled to apply them and setValue or selectAll to act as
 * clicks. The outcome is read from three places: the options object the rules write to, the state
 * of each box, and the sign of the root in each latch row. Facts and latches are set before
 * OptionsEnabled(true), since that call works from them.
 */
#include "press/ReportContentRules.h"

#include "report/options/ReportOptions.h"
#include "report/population/Population.h"

#include "dates/PrintQString.h"

#include <gtest/gtest.h>

namespace rw {
namespace {

using B = ContentBox;

// The rules are built on the fixture's own options object, so options must be declared before
// rules; a tick made through the rules can then be read straight from its fields.
struct RulesTest : ::testing::Test {
    ReportOptions options;
    ReportContentRules rules{options};
    std::vector<LatchRow> latches;

    // Loaded and analysed data that can fill every section, with one branch of each class.
    ContentFacts everything()
    {
        ContentFacts f;
        f.dataLoaded = f.analysisDone = true;
        f.mediaCount = 3;
        f.thumbnailPersonCount = 1;
        f.noteCount = 2;
        f.sourcesPresent = true;
        f.indirectRelationCount = 4;
        f.placeEntries = f.occupationEntries = f.deathCauseEntries = f.dateEntries = 5;
        f.subjectHasAncestors = f.subjectHasDescendants = true;
        f.occDescs = f.occPics = f.placeDescs = f.placePics = f.placeMaps = f.yearDescs =
            f.deathDescs = f.namePics = true;
        return f;
    }
    void branches(int indirect, int associated, int unconnected)
    {
        // Rows run in a fixed order: row 0 is left blank, row 1 is the subject's own, then come
        // the indirect, associated and unconnected branches. branches(1, 0, 1) makes four rows,
        // with row 2 indirect and row 3 unconnected.
        latches.assign(size_t(2 + indirect + associated + unconnected), LatchRow{});
        for (size_t row = 1; row < latches.size(); ++row)
            latches[row].RootIndi = qint32(row * 10);
        // The two numbers are the last indirect row and the last associated row. Equal numbers
        // mean no associated branch: branches(1, 0, 1) passes 2 and 2. The function turns root 30
        // into "I30", the form a selection lists.
        rules.setLatches({&latches, 1 + indirect, 1 + indirect + associated,
                          [](qint32 person) { return QStringLiteral("I%1").arg(person); }});
    }
};

TEST_F(RulesTest, EnablingClearsTheBoxesWhoseSectionWouldBeEmpty)
{
    branches(1, 0, 1);
    rules.setFacts(everything());
    rules.OptionsEnabled(true);
    // Ticks what can be ticked first, so that the second pass below has something to clear.
    rules.selectAll(true);
    EXPECT_EQ(options.IncludeMediaSection, 1);
    EXPECT_EQ(options.IncludeAssociated, 0); // no associated branch: disabled, never ticked
    EXPECT_FALSE(rules.box(B::Check6).enabled);

    ContentFacts none = everything();
    none.mediaCount = 0;
    none.placeEntries = 0;
    none.subjectHasAncestors = false;
    // New facts alone are not enough; OptionsEnabled has to run again before the boxes and options
    // are compared with them.
    rules.setFacts(none);
    rules.OptionsEnabled(true);
    EXPECT_FALSE(rules.box(B::Check5).enabled);
    EXPECT_EQ(options.IncludeMediaSection, 0);
    EXPECT_EQ(options.MediaContentsList, 0);
    EXPECT_EQ(options.IncludePlaceIndex, 0);
    EXPECT_EQ(options.PlaceDescriptions, 0);
    EXPECT_EQ(options.PlacePictures, 0);
    // A subject without parents: the box is disabled but keeps its tick.
    EXPECT_FALSE(rules.box(B::Check7).enabled);
    EXPECT_EQ(options.IncludeParentsAncestries, 1);
    EXPECT_EQ(rules.AncestorsPresent, 0);
}

TEST_F(RulesTest, LoadedWithoutAnalysisRunsOnlyTheIndexGroup)
{
    options.PreparePlaceEntries = 0;
    rules.setValue(B::Check33, 1);
    rules.setValue(B::Check4, 1);
    ContentFacts f = everything();
    f.analysisDone = false;
    rules.setFacts(f);
    // Locking first leaves Check4 disabled but still ticked. The enabling call that follows, with
    // no analysis done, must neither unlock it nor lose the tick.
    rules.OptionsEnabled(false);
    rules.OptionsEnabled(true);
    EXPECT_EQ(options.IncludePlaceIndex, 0);
    EXPECT_EQ(rules.box(B::Check33).value, 0);
    EXPECT_FALSE(rules.box(B::Check4).enabled); // left as the lock left it
    EXPECT_EQ(options.IncludeNotes, 1);
}

TEST_F(RulesTest, HostModeOnlyRecordsAncestorsAndDescendants)
{
    ContentFacts f = everything();
    f.hostMode = true;
    rules.setFacts(f);
    rules.OptionsEnabled(true);
    // The subject has ancestors, recorded as -1; the absence of ancestors is recorded as 0. Check5
    // is disabled although the facts count three media items.
    EXPECT_EQ(rules.AncestorsPresent, -1);
    EXPECT_FALSE(rules.box(B::Check5).enabled);
}

TEST_F(RulesTest, SubBoxesFollowTheirParentsThroughNestedClicks)
{
    branches(0, 0, 0);
    rules.setFacts(everything());
    rules.OptionsEnabled(true);
    // Ticked from the top down: the place index, its descriptions, then the boxes under the
    // descriptions. One click on Check33 later has to clear all three levels.
    rules.setValue(B::Check33, 1);
    rules.setValue(B::Check12_1, 1);
    rules.setValue(B::Check12_3, 1);
    rules.setValue(B::Check12_4, 1);
    EXPECT_EQ(options.PlaceDescriptions, 1);
    EXPECT_EQ(options.PlacePictures, 1);
    EXPECT_TRUE(rules.buttonVisible(ContentButton::Command9_0));
    EXPECT_TRUE(rules.box(B::Check12_1).marked);
    // Unticking the parent clears the sub-box, which clears its own sub-boxes in turn.
    rules.setValue(B::Check33, 0);
    EXPECT_EQ(options.PlaceDescriptions, 0);
    EXPECT_EQ(options.PlacePictures, 0);
    EXPECT_EQ(options.PlaceMaps, 0);
    EXPECT_EQ(options.IndexDetailBoxes[3], 0);
    EXPECT_FALSE(rules.buttonVisible(ContentButton::Command9_0));
    EXPECT_FALSE(rules.box(B::Check12_1).marked);

    // Occupations: unticking "...with descriptions" leaves "...and pictures" ticked, disabled.
    rules.setValue(B::Check8, 1);
    rules.setValue(B::Check12_0, 1);
    rules.setValue(B::Check12_7, 1);
    rules.setValue(B::Check12_0, 0);
    EXPECT_EQ(rules.box(B::Check12_7).value, 1);
    EXPECT_FALSE(rules.box(B::Check12_7).enabled);
    EXPECT_EQ(options.OccupationDescriptions, 0);

    // Family tree charts: the direct-line box is cleared whenever its parent is off.
    rules.setValue(B::Check21, 1);
    rules.setValue(B::Check36, 1);
    // The parent is now disabled but still ticked. CheckAllClicks applies the click rules again,
    // and a disabled parent counts as off for its sub-box while its own option stays 1.
    rules.setEnabled(B::Check21, false);
    rules.CheckAllClicks();
    EXPECT_EQ(options.TreeChartsDirectOnly, 0);
    EXPECT_EQ(options.IncludeTreeCharts, 1);
}

TEST_F(RulesTest, BranchBoxesSignTheLatchesFromTheSelection)
{
    branches(3, 0, 0); // rows 2, 3, 4 indirect: roots 20, 30, 40
    rules.setFacts(everything());
    const QChar sep(7);
    // Mode 1 takes only the listed identifiers, each between separator characters; mode 2, used
    // further down, takes every branch and needs no list.
    rules.setSelection(BranchClass::Indirect, {sep + QStringLiteral("I30") + sep, 1});
    rules.OptionsEnabled(true);
    rules.setValue(B::Check1, 1);
    // A negative root leaves the branch out and a positive one takes it in, while the number
    // itself still names the person. Only root 30 is listed as I30, so rows 2 and 4 turn negative.
    EXPECT_EQ(latches[2].RootIndi, -20);
    EXPECT_EQ(latches[3].RootIndi, 30);
    EXPECT_EQ(latches[4].RootIndi, -40);
    EXPECT_TRUE(rules.surroundVisible(BranchClass::Indirect));
    EXPECT_TRUE(rules.buttonVisible(ContentButton::Command3));
    EXPECT_TRUE(rules.box(B::Check1).marked);
    rules.setValue(B::Check1, 0);
    for (int row : {2, 3, 4})
        EXPECT_LT(latches[size_t(row)].RootIndi, 0);
    EXPECT_FALSE(rules.box(B::Check1).marked);
    rules.setSelection(BranchClass::Indirect, {{}, 2});
    rules.setValue(B::Check1, 1);
    for (int row : {2, 3, 4})
        EXPECT_GT(latches[size_t(row)].RootIndi, 0);
    // The surround shows for a partial selection and is hidden once all branches are taken.
    EXPECT_FALSE(rules.surroundVisible(BranchClass::Indirect));
    EXPECT_EQ(latches[1].RootIndi, 10); // the subject's own lines are never touched
}

// More unconnected groups than a 16-bit counter holds.
TEST_F(RulesTest, ManyUnconnectedGroupsAreSignedWithoutOverflow)
{
    branches(0, 0, 40000);
    rules.setFacts(everything());
    rules.OptionsEnabled(true);
    EXPECT_TRUE(rules.box(B::Check29).enabled);
    rules.setValue(B::Check29, 1);
    // The last row is 40001, beyond 32767, the largest signed 16-bit value. Checking it and row 2
    // covers both ends of the signing loop.
    EXPECT_GT(latches.back().RootIndi, 0);
    rules.setValue(B::Check29, 0);
    EXPECT_LT(latches.back().RootIndi, 0);
    EXPECT_LT(latches[2].RootIndi, 0);
}

TEST_F(RulesTest, SelectAllFollowsItsOrderAndDeselectAllClearsEverything)
{
    branches(1, 1, 1);
    ContentFacts f = everything();
    f.occDescs = false; // no occupation descriptions: the sub-box stays unticked
    rules.setFacts(f);
    rules.OptionsEnabled(true);
    // Check3 is the box of the individuals index; disabling it shows that Select All ticks this
    // one regardless, unlike the associated branches box in the first test.
    rules.setEnabled(B::Check3, false);
    rules.selectAll(true);
    EXPECT_EQ(options.IncludeIndividualsIndex, 1); // ticked even while disabled
    EXPECT_EQ(options.TreeChartsDirectOnly, 0);    // never ticked by Select All
    EXPECT_EQ(options.IncludeOccupationIndex, 1);
    EXPECT_EQ(options.IndexDetailBoxes[0], 0);
    // The facts do offer occupation pictures, but their box depends on the descriptions box, which
    // stayed unticked.
    EXPECT_EQ(options.OccupationPictures, 0);
    EXPECT_EQ(options.PlacePictures, 1);
    EXPECT_EQ(options.MediaContentsList, 1);
    EXPECT_TRUE(rules.buttonVisible(ContentButton::Command13));
    rules.selectAll(false);
    for (int i = 0; i < ContentBoxCount; ++i)
        EXPECT_EQ(rules.box(ContentBox(i)).value, 0) << i;
    EXPECT_EQ(options.PlaceDescriptions, 0);
    EXPECT_FALSE(rules.buttonVisible(ContentButton::Command13));
}

TEST(CheckEllipsis, PadsToTheBoxWidthAndKeepsAmpersands)
{
    // Stands in for font metrics at 5 units a character, so "Notes" measures 25 and "Notes..." 40,
    // both within the width of 64.
    const auto width = [](const QString& text) { return int(text.size()) * 5; };
    EXPECT_EQ(AddCheckEllipsis(QStringLiteral("Notes"), 64, width), QStringLiteral("Notes..."));
    const QString once = AddCheckEllipsis(QStringLiteral("Notes"), 64, width);
    // Running the function on its own result must not add more dots.
    EXPECT_EQ(AddCheckEllipsis(once, 64, width), once);
    // At 70 units the text is already wider than 20, so it gets no dots, and its doubled ampersand
    // is not doubled again.
    EXPECT_EQ(AddCheckEllipsis(QStringLiteral("Save && Resume"), 20, width),
              QStringLiteral("Save && Resume"));
    // Qt reads a single ampersand in a button label as a shortcut marker, so a lone one is doubled
    // to be drawn as a character.
    EXPECT_EQ(AddCheckEllipsis(QStringLiteral("A & B"), 20, width), QStringLiteral("A && B"));
}

} // namespace
} // namespace rw
