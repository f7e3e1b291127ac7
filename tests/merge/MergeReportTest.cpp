// The merge report without its window: the pages list what is still in the merge under their
// filters, the mouse rules step and copy the flags, and the row actions change exactly the
// match rows they name, saved at once; no rebuild of a page ever changes a flag.
#include "merge/MergeReport.h"
#include "display/DisplayContext.h"
#include "merge/RecordComparison.h"
#include "merge/SlotRecords.h"
#include "support/MergeSessionFixture.h"

#include <gtest/gtest.h>

using namespace rw;
using rw::testing::MergeSessionFixture;

namespace {

// A left release on the match cell: undecided, matched, new, undecided.
qint16 NextFlagForTest(qint16 flag)
{
    // The helper covers -1, 0 and 1: 0 gives 1, 1 gives -1, and anything else, so -1 too, goes
    // back to 0.
    return flag == 0 ? 1 : flag == 1 ? -1 : 0;
}

// Each test starts from a freshly matched merge with the page of every kind built. The helpers
// turn the identifiers of the incoming file into table rows or page lines, so no test has to rely
// on where a record happens to be listed.
class MergeReportTest : public ::testing::Test {
protected:
    // The assertion stops here if the merge cannot start, and gtest then skips the test body, so
    // no test reads pages that were not built.
    void SetUp() override
    {
        const MergeOutcome started = f.start();
        ASSERT_TRUE(started.ok) << started.message.toStdString();
        for (MergeKind kind : MergeKinds)
            report.build(kind);
    }
    // Incoming records live in slot 1 under the merge's own prefix, so "P1" is looked up as prefix
    // plus P1. The result is a table row, which stays the same however a page is filtered or
    // sorted.
    Row incoming(MergeKind kind, const char* id)
    {
        return FindRecord(f.store.slot(1), kind, f.session.data().MergeIdPrefix + id);
    }
    // A record the page does not list gives -1. A line number holds only until the next build, so
    // tests look it up again after one.
    int lineOf(MergeKind kind, const char* id)
    {
        return report.lineOf(kind, incoming(kind, id)).value_or(-1);
    }
    // This is a reference into the session's tables, not a copy. Writing through it bypasses the
    // report's mouse rules, which is how tests set up a state; reading it later shows what the
    // report did.
    MatchRow& row(MergeKind kind, const char* id)
    {
        return f.session.tables().row(kind, incoming(kind, id));
    }
    std::vector<QString> listed(MergeKind kind)
    {
        std::vector<QString> ids;
        for (int i = 0; i < int(report.page(kind).lines.size()); ++i)
            ids.push_back(report.line(kind, i).mergeId);
        return ids;
    }

    // The order of these members matters: display is built from the fixture's store and report
    // from its session and from display, and members are constructed in the order they are
    // declared.
    MergeSessionFixture f;
    DisplayContext display{f.store};
    MergeReport report{f.session, display};
};

using Ids = std::vector<QString>;

TEST_F(MergeReportTest, PagesListTheOpenRecordsByScoreWithTheirProjectMatch)
{
    const ReportPage& people = report.page(MergeKind::Indi);
    ASSERT_EQ(people.lines.size(), 4u);
    // Scores must fall or stay equal from line to line among records with a project match. A line
    // without one is compared as 0, so its own score is not held against the line before it.
    for (size_t i = 1; i < people.lines.size(); ++i)
        EXPECT_GE(report.row(MergeKind::Indi, int(i - 1)).ShownScore,
                  report.row(MergeKind::Indi, int(i)).ProjectRow > 0
                      ? report.row(MergeKind::Indi, int(i)).ShownScore
                      : 0);
    const ReportLine& john = report.line(MergeKind::Indi, lineOf(MergeKind::Indi, "P1"));
    EXPECT_EQ(john.mergeName, QStringLiteral("Smith, John"));
    EXPECT_EQ(john.projectName, QStringLiteral("Smith, John"));
    EXPECT_EQ(john.projectId, QStringLiteral("I1"));
    const ReportLine& william = report.line(MergeKind::Indi, lineOf(MergeKind::Indi, "P4"));
    EXPECT_TRUE(william.projectName.isEmpty());
    EXPECT_EQ(report.frameCount(MergeKind::Indi), QStringLiteral("4 individuals"));
    EXPECT_EQ(report.frameCount(MergeKind::Fam), QStringLiteral("1 family"));
    // Families by their partners, husband first or wife first.
    EXPECT_EQ(report.line(MergeKind::Fam, 0).mergeName.left(5), QStringLiteral("Smith"));
    // The partner order goes into the line's text, so the family page is built again before the
    // name is read.
    report.setWifeFirst(true);
    report.build(MergeKind::Fam);
    EXPECT_EQ(report.line(MergeKind::Fam, 0).mergeName.left(5), QStringLiteral("Jones"));
    // A record taken out of the merge is never listed again.
    report.removeMergeRecord(MergeKind::Indi, lineOf(MergeKind::Indi, "P4"));
    // Taking a record out makes the tables due for saving and lowers the frame's count at once,
    // from 4 to 3, before any build.
    EXPECT_TRUE(f.session.flags().MergeDataSaveDue);
    EXPECT_EQ(report.frameCount(MergeKind::Indi), QStringLiteral("3 individuals"));
    // Marking the page as not built makes the next build list from the tables again, which shows
    // that the removal is kept there and not just on the page.
    report.page(MergeKind::Indi).built = false;
    report.build(MergeKind::Indi);
    EXPECT_EQ(lineOf(MergeKind::Indi, "P4"), -1);
}

TEST_F(MergeReportTest, FiltersListByFlagsAndAdditionsAndKeepEveryDecision)
{
    // The user takes back the confirmation of a 100 pair and accepts a new record's match.
    row(MergeKind::Indi, "P1").ConfirmFlag = 0;
    // A case uses one filter only: where show is not All it is set as display filter, otherwise
    // confirm is set as confirm filter.
    struct Case {
        DisplayFilter show;
        ConfirmFilter confirm;
    };
    const Case cases[] = {
        {DisplayFilter::Matched, ConfirmFilter::All},
        {DisplayFilter::Possible, ConfirmFilter::All},
        {DisplayFilter::Unmatched, ConfirmFilter::All},
        {DisplayFilter::All, ConfirmFilter::Confirmed},
        {DisplayFilter::All, ConfirmFilter::Unconfirmed},
        {DisplayFilter::All, ConfirmFilter::Additions},
        {DisplayFilter::All, ConfirmFilter::All},
    };
    // The cases run on one page without a reset between them, so each filter has to replace the
    // one before. After Unmatched, the Unconfirmed case must still list P1, whose match flag is 1
    // and whose confirmation was set to 0 above.
    for (const Case& c : cases) {
        if (c.show != DisplayFilter::All)
            report.setDisplayFilter(MergeKind::Indi, c.show);
        else
            report.setConfirmFilter(MergeKind::Indi, c.confirm);
        report.build(MergeKind::Indi);
        const ReportPage& p = report.page(MergeKind::Indi);
        // A display filter puts the confirm filter back to All; the two do not add up.
        EXPECT_TRUE(c.show == DisplayFilter::All || p.confirm == ConfirmFilter::All);
        std::vector<QString> expected;
        const MatchTables& t = f.session.tables();
        // The expected identifiers come straight from the tables, whose rows start at 1, and not
        // from the page. Additions go by the missing project row, not by a flag.
        for (Row r = 1; r <= t.count(MergeKind::Indi); ++r) {
            const MatchRow& m = t.row(MergeKind::Indi, r);
            const bool in = c.show == DisplayFilter::Matched          ? m.MatchFlag == 1
                            : c.show == DisplayFilter::Possible       ? m.MatchFlag == 0
                            : c.show == DisplayFilter::Unmatched      ? m.MatchFlag == -1
                            : c.confirm == ConfirmFilter::Confirmed   ? m.ConfirmFlag == 1
                            : c.confirm == ConfirmFilter::Unconfirmed ? m.ConfirmFlag == 0
                            : c.confirm == ConfirmFilter::Additions   ? m.ProjectRow < 1
                                                                      : true;
            if (in)
                expected.push_back(WithoutPrefix(RecordId(f.store.slot(1), MergeKind::Indi, r),
                                                 QStringLiteral("#")));
        }
        Ids shown = listed(MergeKind::Indi);
        // Only the membership is compared here, so both lists are sorted by identifier.
        std::sort(shown.begin(), shown.end());
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(shown, expected) << int(c.show) << ' ' << int(c.confirm);
    }
    // No rebuild gave the 100 pair its confirmation back.
    EXPECT_EQ(row(MergeKind::Indi, "P1").ConfirmFlag, 0);
}

TEST_F(MergeReportTest, MatchReleasesStepTheDecisionAndShiftCopiesIt)
{
    const int mary = lineOf(MergeKind::Indi, "P2");
    MatchRow& m = row(MergeKind::Indi, "P2");
    m.MatchFlag = 0;
    std::vector<qint16> left, other;
    for (int i = 0; i < 3; ++i) {
        // The third argument tells a left release from another button, the fourth whether Shift is
        // held. From 0 the left button goes 1, -1, 0 and the other button the opposite way round,
        // -1, 1, 0.
        report.releaseOnMatch(MergeKind::Indi, mary, true, false);
        left.push_back(m.MatchFlag);
    }
    for (int i = 0; i < 3; ++i) {
        report.releaseOnMatch(MergeKind::Indi, mary, false, false);
        other.push_back(m.MatchFlag);
    }
    EXPECT_EQ(left, (std::vector<qint16>{1, -1, 0}));
    EXPECT_EQ(other, (std::vector<qint16>{-1, 1, 0}));
    EXPECT_TRUE(f.session.flags().MergeDataSaveDue);

    // A new record without a project record has nothing to decide.
    const int william = lineOf(MergeKind::Indi, "P4");
    // The empty range reports that no line changed, and the flag stays at -1 instead of stepping
    // on to 0.
    EXPECT_TRUE(report.releaseOnMatch(MergeKind::Indi, william, true, false).empty());
    EXPECT_EQ(row(MergeKind::Indi, "P4").MatchFlag, -1);

    // Shift alone copies the anchor's value over the lines after it, the anchor left alone and
    // the new record passed over.
    for (int i = 0; i < 4; ++i)
        if (report.row(MergeKind::Indi, i).ProjectRow > 0)
            f.session.tables()
                .row(MergeKind::Indi, report.page(MergeKind::Indi).lines[i].incoming)
                .MatchFlag = 0;
    report.releaseOnMatch(MergeKind::Indi, 0, true, false); // line 0 -> 1, the anchor
    const LineRange range = report.releaseOnMatch(MergeKind::Indi, 3, true, true);
    EXPECT_EQ(range.first, 0);
    EXPECT_EQ(range.last, 3);
    for (int i = 0; i < 4; ++i) {
        const MatchRow& r = report.row(MergeKind::Indi, i);
        EXPECT_EQ(r.MatchFlag, r.ProjectRow > 0 ? 1 : -1) << i;
    }
    // The line of the Shift release becomes the next anchor. Match and confirm keep separate
    // anchors, and a release on the match cell leaves the confirm one at -1.
    EXPECT_EQ(report.page(MergeKind::Indi).matchAnchor, 3);
    EXPECT_EQ(report.page(MergeKind::Indi).confirmAnchor, -1);
    // A release elsewhere forgets both anchors: the next Shift release is a single step.
    report.releaseElsewhere(MergeKind::Indi);
    // The expected step is worked out from the value just before the release, for example 1 to -1.
    // It needs a line with a project record, as one without would not step.
    const qint16 before = report.row(MergeKind::Indi, 1).MatchFlag;
    report.releaseOnMatch(MergeKind::Indi, 1, true, true);
    EXPECT_EQ(report.row(MergeKind::Indi, 1).MatchFlag, NextFlagForTest(before));
}

TEST_F(MergeReportTest, ConfirmReleasesToggleAndShiftCopiesTheAnchorsValueExactly)
{
    // All confirmations are cleared directly in the tables, so the toggles below start from 0
    // whatever the matching had confirmed.
    for (int i = 0; i < 4; ++i)
        f.session.tables()
            .row(MergeKind::Indi, report.page(MergeKind::Indi).lines[i].incoming)
            .ConfirmFlag = 0;
    report.releaseOnConfirm(MergeKind::Indi, 1, false);
    EXPECT_EQ(report.row(MergeKind::Indi, 1).ConfirmFlag, 1);
    report.releaseOnConfirm(MergeKind::Indi, 1, false);
    EXPECT_EQ(report.row(MergeKind::Indi, 1).ConfirmFlag, 0);
    // An excluded anchor copies exclusion, not confirmation.
    f.session.tables()
        .row(MergeKind::Indi, report.page(MergeKind::Indi).lines[1].incoming)
        .ConfirmFlag = -1;
    report.releaseOnConfirm(MergeKind::Indi, 1, false); // -1 -> 1: an excluded row confirms
    EXPECT_EQ(report.row(MergeKind::Indi, 1).ConfirmFlag, 1);
    f.session.tables()
        .row(MergeKind::Indi, report.page(MergeKind::Indi).lines[1].incoming)
        .ConfirmFlag = -1;
    const LineRange range = report.releaseOnConfirm(MergeKind::Indi, 3, true);
    EXPECT_EQ(range.first, 1);
    EXPECT_EQ(range.last, 3);
    for (int i = 1; i < 4; ++i)
        EXPECT_EQ(report.row(MergeKind::Indi, i).ConfirmFlag, -1) << i;
    EXPECT_EQ(report.row(MergeKind::Indi, 0).ConfirmFlag, 0);
    EXPECT_EQ(report.page(MergeKind::Indi).confirmAnchor, 3);
    EXPECT_EQ(report.page(MergeKind::Indi).matchAnchor, -1);
    // A rebuild forgets the anchors: their line numbers would name other records.
    report.setDisplayFilter(MergeKind::Indi, DisplayFilter::All);
    report.build(MergeKind::Indi);
    EXPECT_EQ(report.page(MergeKind::Indi).confirmAnchor, -1);
}

TEST_F(MergeReportTest, RemoveMatchKeepsTheProjectRecordOnOffer)
{
    const Row mary = incoming(MergeKind::Indi, "P2");
    MatchRow& m = f.session.tables().row(MergeKind::Indi, mary);
    ASSERT_GT(m.ProjectRow, 0);
    const Row project = m.ProjectRow;
    const qint16 score = m.Score;
    // With the candidates emptied, the single one found afterwards can only have been put there by
    // the removal.
    m.Candidates.clear();
    // The project record's hit mark is pointed at Mary, so that the 0 read later proves the
    // removal released it.
    f.session.data().marks.hit(MergeKind::Indi, project) = mary;
    bool families = false;
    // The last argument is set when the removal also changes families; the call further down
    // leaves it out.
    report.removeMatch(MergeKind::Indi, lineOf(MergeKind::Indi, "P2"), &families);
    EXPECT_EQ(m.ProjectRow, 0);
    EXPECT_EQ(m.Score, -1);
    EXPECT_EQ(m.MatchFlag, -1);
    EXPECT_EQ(m.ShownScore, 0);
    EXPECT_EQ(m.ChoiceMark, 0);
    // The former project record goes back among the candidates with the score it had, so the user
    // can choose it again. That is why alternatives exist afterwards although the list was empty
    // before.
    ASSERT_EQ(m.Candidates.size(), 1u);
    EXPECT_EQ(RecordId(f.store.slot(0), MergeKind::Indi, m.Candidates[0].row),
              QStringLiteral("I2"));
    EXPECT_EQ(m.Candidates[0].score, score);
    EXPECT_EQ(f.session.data().marks.hitOf(MergeKind::Indi, project), 0);
    EXPECT_TRUE(report.line(MergeKind::Indi, lineOf(MergeKind::Indi, "P2")).projectName.isEmpty());
    EXPECT_TRUE(report.AlternativesExist(MergeKind::Indi, lineOf(MergeKind::Indi, "P2")));
    // Mary was the wife of the matched family: it can only come in as new now.
    EXPECT_TRUE(families);
    EXPECT_EQ(f.session.tables().row(MergeKind::Fam, 1).ProjectRow, 0);
    EXPECT_TRUE(report.FamMustBeNew(0));
    EXPECT_TRUE(f.session.flags().MergeDataSaveDue);

    // On a record without a project record nothing of the project is read.
    const std::vector<Candidate> candidates = row(MergeKind::Indi, "P4").Candidates;
    // William's project row is 0, which names no record. The removal must not offer row 0 as a
    // candidate or write a hit mark for it.
    report.removeMatch(MergeKind::Indi, lineOf(MergeKind::Indi, "P4"));
    EXPECT_EQ(row(MergeKind::Indi, "P4").Candidates, candidates);
    EXPECT_EQ(f.session.data().marks.hitOf(MergeKind::Indi, 0), 0);
}

TEST_F(MergeReportTest, AlternativesAreOfferedOnlyWhereAnotherRecordIsFree)
{
    MatchRow& m = row(MergeKind::Indi, "P3");
    const int line = lineOf(MergeKind::Indi, "P3");
    SlotTables& project = f.store.slot(0);
    const Row r3 = FindRecord(project, MergeKind::Indi, u"I3");
    const Row r1 = FindRecord(project, MergeKind::Indi, u"I1");
    ASSERT_EQ(m.ProjectRow, r3);
    // Each case gives the candidate rows of Tom, whose current match stays I3, and the state of
    // I1. The list {I3} alone offers nothing new, but {I1, I3} does even when I1 is taken, because
    // I3 is still free.
    struct Case {
        std::vector<Row> candidates;
        bool i1Merged;
        bool i1Deleted;
        bool expected;
    };
    const Case cases[] = {
        {{}, false, false, false},     // no candidates
        {{r3}, false, false, false},   // only the current match
        {{r1, r3}, true, false, true}, // the current match is still free
        {{r1}, true, false, false},    // every candidate already received merged data
        {{r1}, false, true, false},    // a candidate the project no longer holds
        {{r1, r3}, false, true, true},
    };
    for (const Case& c : cases) {
        m.Candidates.clear();
        for (const Row r : c.candidates)
            m.Candidates.push_back({r, 50});
        // Both the mark and the deletion are written for every case, also when they are false, so
        // nothing carries over from the case before.
        f.session.data().marks.merged(MergeKind::Indi, r1) = c.i1Merged ? 7 : 0;
        SetDeleted(project, MergeKind::Indi, r1, c.i1Deleted);
        EXPECT_EQ(report.AlternativesExist(MergeKind::Indi, line), c.expected)
            << c.candidates.size();
    }
    // The last case leaves I1 deleted. It is restored before the family is asked about, and with
    // its members' matches in place that family need not come in as new.
    SetDeleted(project, MergeKind::Indi, r1, false);
    EXPECT_FALSE(report.FamMustBeNew(0));
}

TEST_F(MergeReportTest, AnAlternativeUnconfirmsBothRecordsListedOrNot)
{
    const Row john = incoming(MergeKind::Indi, "P1");
    const Row tom = incoming(MergeKind::Indi, "P3");
    f.session.tables().row(MergeKind::Indi, john).ConfirmFlag = 1;
    f.session.tables().row(MergeKind::Indi, tom).ConfirmFlag = 1;
    // Tom's line is hidden by the filter.
    report.setDisplayFilter(MergeKind::Indi, DisplayFilter::Matched);
    report.build(MergeKind::Indi);
    f.session.tables().row(MergeKind::Note, 1).ConfirmFlag = 1;
    // The two records are named by table row and not by line, so the one the filter hides is
    // reached as well.
    report.alternativeChosen(MergeKind::Indi, john, tom);
    EXPECT_EQ(f.session.tables().row(MergeKind::Indi, john).ConfirmFlag, 0);
    EXPECT_EQ(f.session.tables().row(MergeKind::Indi, tom).ConfirmFlag, 0);
    // Rows start at 1, so 0 as the second record means there is no other one, and only the note
    // loses its confirmation.
    report.alternativeChosen(MergeKind::Note, 1, 0);
    EXPECT_EQ(f.session.tables().row(MergeKind::Note, 1).ConfirmFlag, 0);
    EXPECT_TRUE(f.session.flags().MergeDataSaveDue);
}

TEST_F(MergeReportTest, AComparisonStoresOnlyAChangedTextAndExcludesRivals)
{
    const Row john = incoming(MergeKind::Indi, "P1");
    const QString text = report.incomingText(MergeKind::Indi, john);
    ASSERT_TRUE(text.contains(QStringLiteral("John /Smith/")));
    // Closing with the very text that was shown, or with the word NOCHANGE, stores nothing and
    // leaves the rewritten flag unset.
    EXPECT_FALSE(report.comparisonClosed(MergeKind::Indi, john, text));
    EXPECT_FALSE(report.comparisonClosed(MergeKind::Indi, john, QStringLiteral("NOCHANGE")));
    EXPECT_FALSE(f.session.flags().MergeRecordRewritten);
    QString changed = text;
    changed.replace(QStringLiteral("1 SEX M"), QStringLiteral("1 SEX U"));
    // The edited text is read back into the same row of slot 1, so john still names the record.
    // Storing it makes the incoming dataset due for saving, and slot 0 must be the active one
    // again afterwards.
    EXPECT_TRUE(report.comparisonClosed(MergeKind::Indi, john, changed));
    EXPECT_EQ(f.store.slot(1).IndiRecords[john].Sex.toString(), QStringLiteral("U"));
    EXPECT_TRUE(f.session.flags().MergeRecordRewritten);
    EXPECT_TRUE(f.session.flags().MergeDatasetSaveDue);
    EXPECT_EQ(f.store.ActiveSlot(), 0);

    // Tom is matched to John's project record too; John confirmed excludes him.
    MatchRow& tom = row(MergeKind::Indi, "P3");
    tom.ProjectRow = f.session.tables().row(MergeKind::Indi, john).ProjectRow;
    tom.ConfirmFlag = 1;
    f.session.tables().row(MergeKind::Indi, john).ConfirmFlag = 1;
    // Rivals are excluded even when the text did not change: Tom shares John's project row, so his
    // 1 becomes -1.
    report.comparisonClosed(MergeKind::Indi, john, QStringLiteral("NOCHANGE"));
    EXPECT_EQ(tom.ConfirmFlag, -1);
    EXPECT_EQ(row(MergeKind::Indi, "P4").ConfirmFlag, 1); // no project record: never a rival
    // A record done meanwhile keeps its text.
    f.session.tables().row(MergeKind::Indi, john).Done = -1;
    // The text passed still says SEX M while the record now says U, so it would count as a change;
    // only the Done mark keeps it from being stored.
    EXPECT_FALSE(report.comparisonClosed(MergeKind::Indi, john, text));
}

} // namespace
