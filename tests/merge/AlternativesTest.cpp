// The alternatives of an incoming record: the candidates listed, sorted and marked, and the
// replacement of a match by one of them, with what it undoes.
#include "merge/Alternatives.h"
#include "support/MergeFixture.h"

#include <gtest/gtest.h>

using namespace rw;
using namespace rw::testing;

namespace {

const QByteArray Head = "0 HEAD\r\n1 CHAR UTF-8\r\n";
// Two Johns in the project, one of them a copy of the incoming John; two notes alike.
const QByteArray Project = Head + "0 @I1@ INDI\r\n1 NAME John /Smith/\r\n1 SEX M\r\n"
                                  "1 BIRT\r\n2 DATE 1 JAN 1900\r\n1 FAMC @F1@\r\n"
                                  "0 @I4@ INDI\r\n1 NAME John /Smith/\r\n1 SEX M\r\n"
                                  "1 BIRT\r\n2 DATE 1901\r\n"
                                  "0 @I2@ INDI\r\n1 NAME Adam /Smith/\r\n1 SEX M\r\n1 FAMS @F1@\r\n"
                                  "0 @F1@ FAM\r\n1 HUSB @I2@\r\n1 CHIL @I1@\r\n"
                                  "0 @N1@ NOTE Baptised in the old church\r\n"
                                  "0 @N2@ NOTE Baptised in the old church.\r\n"
                                  "0 TRLR\r\n";
// I1 repeats the facts of the project's I1 but has no parents, and I2 those of the project's I4,
// so each John has a match of his own and the other's as a candidate. The note's text equals N1
// and differs from N2 by a full stop.
const QByteArray Incoming = Head + "0 @I1@ INDI\r\n1 NAME John /Smith/\r\n1 SEX M\r\n"
                                   "1 BIRT\r\n2 DATE 1 JAN 1900\r\n"
                                   "0 @I2@ INDI\r\n1 NAME John /Smith/\r\n1 SEX M\r\n"
                                   "1 BIRT\r\n2 DATE 1901\r\n"
                                   "0 @N1@ NOTE Baptised in the old church\r\n"
                                   "0 TRLR\r\n";

// Runs the whole matching anew before each test, so that a test may change marks and rows freely.
// If the matching fails, the test body is not run. The row helpers take the identifiers as the two
// files write them, and row() gives a reference into the live tables: what a test sets there the
// tested functions see, and what they change shows through references taken earlier.
class Alternatives : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(merge.run(Project, Incoming)); }
    Row p(MergeKind kind, const char16_t* id) { return merge.projectRow(kind, id); }
    Row m(MergeKind kind, const char16_t* id) { return merge.incomingRow(kind, id); }
    MatchRow& row(MergeKind kind, Row r) { return merge.data.tables.row(kind, r); }
    MergeFixture merge;
};

TEST_F(Alternatives, CandidatesAreSortedByTheScoreShown)
{
    const Row john = m(MergeKind::Indi, u"I1");
    const MatchRow& match = row(MergeKind::Indi, john);
    // The list is read against this match, so the test stops here if the matching chose otherwise.
    ASSERT_EQ(match.ProjectRow, p(MergeKind::Indi, u"I1"));
    const AlternativeList list =
        LoadAlternatives(merge.store, merge.data, MergeKind::Indi, john, false);
    // The project has just three people, and all are offered, Adam too.
    ASSERT_EQ(list.rows.size(), 3u) << match.Candidates.size();
    const AlternativeRow& first = list.rows[0];
    EXPECT_EQ(first.project, p(MergeKind::Indi, u"I1"));
    EXPECT_EQ(first.score, 95) << "the tag keeps the listed score";
    EXPECT_EQ(first.shownScore, 95) << "the project's John has parents the incoming one lacks";
    // Held covers the row's own match as well: the holder of I1 is this John himself.
    EXPECT_TRUE(first.held);
    // Name with identifier, birth year, and the parents' family. F1 has no wife, so nothing stands
    // between the plus sign and the left-to-right mark before the identifier.
    EXPECT_EQ(first.cells, (QStringList{"Smith, John  [I1]", "1900",
                                        QStringLiteral("Adam Smith + ") + QChar(0x200E) + " [F1]"}))
        << first.cells.join('|').toStdString();
    EXPECT_EQ(list.current, 0);
    // The order of the other two is left open except that the score shown may not rise down the
    // list, which is why I4 is looked up below by its row.
    EXPECT_LT(list.rows[1].shownScore, 100);
    EXPECT_GE(list.rows[1].shownScore, list.rows[2].shownScore);
    for (const AlternativeRow& r : list.rows)
        if (r.project == p(MergeKind::Indi, u"I4")) {
            EXPECT_EQ(r.cells.value(2), "") << "no child link";
        }

    // A record an applied step filled is no longer offered; the current match alone stands
    // for an empty list, applied or not.
    merge.data.marks.merged(MergeKind::Indi, p(MergeKind::Indi, u"I4")) = 2;
    EXPECT_EQ(LoadAlternatives(merge.store, merge.data, MergeKind::Indi, john, false).rows.size(),
              2u);
    // The same row as match above. With its candidates cleared, only its current match can fill
    // the list.
    MatchRow& bare = row(MergeKind::Indi, john);
    bare.Candidates.clear();
    // Marked as merged, I1 would be left out as a mere candidate, as I4 was; as the current match
    // it still appears.
    merge.data.marks.merged(MergeKind::Indi, bare.ProjectRow) = 1;
    const AlternativeList alone =
        LoadAlternatives(merge.store, merge.data, MergeKind::Indi, john, false);
    ASSERT_EQ(alone.rows.size(), 1u);
    EXPECT_EQ(alone.current, 0);
    // Row 0 means no match, as records count from 1; with no candidates either, nothing is left to
    // list.
    bare.ProjectRow = 0;
    EXPECT_TRUE(
        LoadAlternatives(merge.store, merge.data, MergeKind::Indi, john, false).rows.empty());
}

// ReplaceMatch returns the incoming row that lost its match, or 0 if none did. The test follows
// both sides of the exchange: the row that gains, the row that loses, and the marks that lead from
// a project record back to its incoming row.
TEST_F(Alternatives, AHeldCandidateIsTakenFromItsHolder)
{
    const Row john = m(MergeKind::Indi, u"I1"), other = m(MergeKind::Indi, u"I2");
    const Row i4 = p(MergeKind::Indi, u"I4"), i1 = p(MergeKind::Indi, u"I1");
    ASSERT_EQ(row(MergeKind::Indi, other).ProjectRow, i4);
    // Set by hand so that its clearing can be seen below.
    row(MergeKind::Indi, other).ConfirmFlag = 1;
    EXPECT_EQ(ReplaceMatch(merge.store, merge.data, MergeKind::Indi, john, i4, 60), other);
    const MatchRow& now = row(MergeKind::Indi, john);
    EXPECT_EQ(now.ProjectRow, i4);
    EXPECT_EQ(now.Score, 60);
    // A score of 60 is neither perfect nor too low, so the flag is 0.
    EXPECT_EQ(now.MatchFlag, 0);
    EXPECT_EQ(now.ChoiceMark, 1);
    // Taken from the new match: I4 was born in 1901, I1 in 1900.
    EXPECT_EQ(now.ProjectYear, 1901);
    const MatchRow& lost = row(MergeKind::Indi, other);
    // The loser is left as an unmatched row: no record, no scores, no year, flag -1. The choice
    // mark is set on it too, although the choice was made for the other row.
    EXPECT_EQ(lost.ProjectRow, 0);
    EXPECT_EQ(lost.MatchFlag, -1);
    EXPECT_EQ(lost.Score, 0);
    EXPECT_EQ(lost.ShownScore, 0);
    EXPECT_EQ(lost.ProjectYear, 0);
    EXPECT_EQ(lost.ChoiceMark, 1);
    EXPECT_EQ(lost.ConfirmFlag, 0) << "no longer ready to merge";
    // The marks must agree with the rows in both directions; I1, given up by John, has to be
    // released or it would still count as held.
    EXPECT_EQ(merge.data.marks.hitOf(MergeKind::Indi, i4), john);
    EXPECT_EQ(merge.data.marks.hitOf(MergeKind::Indi, i1), 0) << "the old match is free";

    // A free candidate changes at once and displaces nobody.
    EXPECT_EQ(ReplaceMatch(merge.store, merge.data, MergeKind::Indi, other, i1, 100), 0);
    // I1 could be had without displacing anyone only because the first replacement freed it. The
    // score of 100 makes the flag 1.
    EXPECT_EQ(row(MergeKind::Indi, other).MatchFlag, 1);
}

TEST_F(Alternatives, TheScoreSetsTheMatchFlagAndTheSameMatchStays)
{
    const Row john = m(MergeKind::Indi, u"I1"), i1 = p(MergeKind::Indi, u"I1");
    // The values stand on both sides of each limit: 100 alone gives 1, 40 to 99 give 0, and below
    // 40 gives -1. The rounds work on the same row one after another, and even at 39 the match
    // itself stays.
    for (const auto& [score, flag] : {std::pair{100, 1}, {99, 0}, {40, 0}, {39, -1}}) {
        EXPECT_EQ(ReplaceMatch(merge.store, merge.data, MergeKind::Indi, john, i1, qint16(score)),
                  0)
            << "the current match chosen again displaces nobody";
        EXPECT_EQ(row(MergeKind::Indi, john).ProjectRow, i1);
        EXPECT_EQ(row(MergeKind::Indi, john).MatchFlag, flag) << score;
        EXPECT_EQ(merge.data.marks.hitOf(MergeKind::Indi, i1), john);
    }
}

TEST_F(Alternatives, ANoteHeldElsewhereIsNamedInTheQuestion)
{
    const Row note = m(MergeKind::Note, u"N1");
    const Row n1 = p(MergeKind::Note, u"N1"), n2 = p(MergeKind::Note, u"N2");
    ASSERT_EQ(row(MergeKind::Note, note).ProjectRow, n1);
    // Hands each text back unchanged, so the question can be compared word for word.
    auto same = [](const QString& s) { return s; };
    // An empty question means there is nothing to ask, as the choice takes the record from no
    // other row.
    EXPECT_EQ(AlternativeQuestion(merge.store, merge.data, MergeKind::Note, note, n2, same), "")
        << "N2 is nobody's match";
    // N1 is held by this very note, so the same pair stands in both halves of the question.
    // Identifiers of the incoming file carry a "#", those of the project none.
    EXPECT_EQ(
        AlternativeQuestion(merge.store, merge.data, MergeKind::Note, note, n1, same).toStdString(),
        "Merge Note:\r\n"
        "     Baptised in the old church [#N1]\r\n"
        "Project Note:\r\n"
        "     Baptised in the old church [N1]\r\n"
        "\r\n"
        "This match will replace the current match between:\r\n"
        "     Merge Note:\r\n"
        "          Baptised in the old church [#N1]\r\n"
        "     Project Note:\r\n"
        "          Baptised in the old church [N1]\r\n"
        "\r\n"
        "Proceed?");
    const AlternativeList notes =
        LoadAlternatives(merge.store, merge.data, MergeKind::Note, note, false);
    ASSERT_FALSE(notes.rows.empty());
    // A note's cells are its identifier and its text, two where a person has three.
    EXPECT_EQ(notes.rows[0].cells, (QStringList{"N1", "Baptised in the old church"}));
    EXPECT_EQ(notes.rows[0].score, 95) << "the tag keeps the listed score";
    // Unlike John's, the two scores differ here: the one shown is worked out from the rendered
    // texts, which are equal, while the listed one stays at 95.
    EXPECT_EQ(notes.rows[0].shownScore, 100) << "the two notes render alike";
    EXPECT_TRUE(notes.rows[0].held);
    // The incoming file has one note and it holds N1, so no other note can be held.
    for (size_t i = 1; i < notes.rows.size(); ++i)
        EXPECT_FALSE(notes.rows[i].held);
}

} // namespace
