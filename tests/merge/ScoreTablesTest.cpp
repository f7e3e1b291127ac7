// The score tables of the matching: Double Metaphone keys, name scores, text similarity, the
// candidate matrix and the duplicate-claim steps.
#include "core/ProgramError.h"
#include "merge/CandidateMatrix.h"
#include "merge/DoubleMetaphone.h"
#include "merge/DuplicateClaims.h"
#include "merge/NameScore.h"
#include "merge/TextSimilarity.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

using namespace rw;

namespace {

// Runs the pieces of merge matching on small fixed inputs and compares their results with
// worked-out values: phonetic keys, name scores, text similarity, the candidate table, rival
// claims to one project row, and the reordering of record blocks. The tests share no state, since
// each builds its own interner, matrix or fixture. Text similarity is tested twice, against a
// fixed table and against a slow second implementation fed with generated texts. In the claim
// tests the order of calls counts: CheckDups settles rival claims first, then CheckNoMatch gives
// free candidates to rows without a match.
struct KeyCase {
    const char16_t* word;
    const char16_t* primary;
    // Equals the primary key where a word has one reading, as TMS for Thomas; a word without
    // letters has two empty keys.
    const char16_t* secondary;
};

// Words of the published description of the algorithm and of its reference implementation's
// comments, with their keys (full length: this version cuts no key to four letters).
const KeyCase KeyCases[] = {
    {u"Smith", u"SM0", u"XMT"},
    {u"Smyth", u"SM0", u"XMT"},
    {u"Schmidt", u"XMT", u"SMT"},
    {u"Michael", u"MKL", u"MXL"},
    {u"Xavier", u"SF", u"SFR"},
    {u"Jose", u"HS", u"HS"},
    {u"Czerny", u"SRN", u"XRN"},
    {u"Jankelowicz", u"JNKLTS", u"ANKLFX"},
    {u"Washington", u"AXNKTN", u"FXNKTN"},
    {u"Thompson", u"TMPSN", u"TMPSN"},
    {u"Thomas", u"TMS", u"TMS"},
    {u"Caesar", u"SSR", u"SSR"},
    {u"Chianti", u"KNT", u"KNT"},
    {u"Chemistry", u"KMSTR", u"KMSTR"},
    {u"Chorus", u"KRS", u"KRS"},
    {u"McHugh", u"MK", u"MK"},
    {u"Focaccia", u"FKX", u"FKX"},
    {u"Accident", u"AKSTNT", u"AKSTNT"},
    {u"Bacchus", u"PKS", u"PKS"},
    {u"Edge", u"AJ", u"AJ"},
    {u"Edgar", u"ATKR", u"ATKR"},
    {u"Ghislane", u"JLN", u"JLN"},
    {u"Laugh", u"LF", u"LF"},
    {u"Cagney", u"KKN", u"KKN"},
    {u"Tagliaro", u"TKLR", u"TLR"},
    {u"Biaggi", u"PJ", u"PK"},
    {u"Rogier", u"RJ", u"RJR"},
    {u"Hochmeier", u"HKMR", u"HKMR"},
    {u"Island", u"ALNT", u"ALNT"},
    {u"Sugar", u"XKR", u"SKR"},
    {u"Resnais", u"RSN", u"RSNS"},
    {u"Artois", u"ART", u"ARTS"},
    {u"Arnow", u"ARN", u"ARNF"},
    {u"Filipowicz", u"FLPTS", u"FLPFX"},
    {u"Breaux", u"PR", u"PR"},
    {u"Zhao", u"J", u"J"},
    {u"Cabrillo", u"KPRL", u"KPR"},
    {u"Gallegos", u"KLKS", u"KKS"},
    {u"Dumb", u"TM", u"TM"},
    {u"Campbell", u"KMPL", u"KMPL"},
    {u"Wasserman", u"ASRMN", u"FSRMN"},
    {u"Knight", u"NT", u"NT"},
    {u"Gnome", u"NM", u"NM"},
    {u"Wright", u"RT", u"RT"},
    {u"Psalm", u"SLM", u"SLM"},
    {u"San Jacinto", u"SNHSNT", u"SNHSNT"},
    {u"Fran\u00e7ois", u"FRNS", u"FRNSS"},
    {u"Pe\u00f1a", u"PN", u"PN"},
    {u"\u00c9mile", u"ML", u"ML"},
    {u"Mary Ann", u"MRN", u"MRN"},
    {u"1234-'", u"", u""},
    {u" Anne", u"N", u"N"},
};

TEST(DoubleMetaphone, KeysOfThePublishedWords)
{
    for (const KeyCase& c : KeyCases) {
        const MetaphoneKeys keys = DoubleMetaphone(QString::fromUtf16(c.word));
        EXPECT_EQ(keys.primary, QString::fromUtf16(c.primary))
            << QString::fromUtf16(c.word).toStdString();
        EXPECT_EQ(keys.secondary, QString::fromUtf16(c.secondary))
            << QString::fromUtf16(c.word).toStdString();
        // The flag must agree with the keys themselves: true for Smith (SM0, XMT), false for
        // Thomas (TMS twice).
        EXPECT_EQ(keys.keysDiffer, keys.primary != keys.secondary);
    }
    EXPECT_TRUE(DoubleMetaphone(QString()).primary.isEmpty());
    // With accents folded first, É counts as a vowel.
    EXPECT_EQ(DoubleMetaphone(RemoveAccents(QStringLiteral("\u00c9mile"), true)).primary,
              QStringLiteral("AML"));
}

// Builds a row as the name comparison expects it. Both texts are stored before prepare is called,
// because prepare gets the name part itself as its input. An omitted surname is prepared too, as
// an empty name. Rows that are compared with each other here come from the same interner.
MergeNameRow Named(NameInterner& names, const QString& given, const QString& surname = {})
{
    MergeNameRow row;
    row.given.text = given;
    row.surname.text = surname;
    names.prepare(row.given);
    names.prepare(row.surname);
    return row;
}

TEST(NameScore, EqualityPrefixSuffixAndSound)
{
    MergeOptions options;
    NameInterner names(options);
    struct Case {
        const char16_t* incoming;
        const char16_t* project;
        // partial admits a prefix or suffix match, phonetic a match by sound; with both off, Ann
        // against Anna scores 0.
        bool partial, phonetic;
        int score;
    };
    // Equal names score 25 whatever their case, and two empty names count as equal. An empty name
    // is not taken as a prefix, so it scores 0 against Ann. A prefix gives 16 and a suffix 14. The
    // full stop keeps "J." from being a prefix of Jane, which leaves 10 by sound. "1" and "2" have
    // no letters, so both keys are empty and the pair scores 20, like Mary and Marie.
    const Case cases[] = {
        {u"", u"", true, false, 25},         {u"", u"Ann", true, false, 0},
        {u"Ann", u"Ann", false, false, 25},  {u"Smith", u"SMITH", true, false, 25},
        {u"Ann", u"Anna", false, false, 0},  {u"Ann", u"Anna", true, false, 16},
        {u"ann", u"ANNA", true, false, 16},  {u"Ann", u"Joann", true, false, 14},
        {u"J", u"Jane", true, false, 16},    {u"J.", u"Jane", true, false, 0},
        {u"J.", u"Jane", true, true, 10},    {u"Mary", u"Marie", true, true, 20},
        {u"Mary", u"Marie", true, false, 0}, {u"Smith", u"Smyth", true, true, 20},
        {u"1", u"2", true, true, 20},        {u"Peter", u"Paul", true, false, 0},
    };
    for (const Case& c : cases) {
        const MergeNameRow a = Named(names, QString::fromUtf16(c.incoming));
        const MergeNameRow b = Named(names, QString::fromUtf16(c.project));
        EXPECT_EQ(MergeCompareNames(NamePart::Given, a, b, c.partial, c.phonetic), c.score)
            << QString::fromUtf16(c.incoming).toStdString() << " / "
            << QString::fromUtf16(c.project).toStdString();
    }
    // Ignore Accents gives Émile and Emile one key; the names as written still differ.
    MergeOptions folding;
    // Set before the interner is built from these options, so that the names it prepares are
    // folded.
    folding.ignoreAccents = true;
    NameInterner folded(folding);
    const MergeNameRow e1 = Named(folded, QStringLiteral("\u00c9mile"));
    const MergeNameRow e2 = Named(folded, QStringLiteral("Emile"));
    EXPECT_EQ(MergeCompareNames(NamePart::Given, e1, e2, true, true), 20);
    const MergeNameRow e3 = Named(names, QStringLiteral("\u00c9mile"));
    const MergeNameRow e4 = Named(names, QStringLiteral("Emile"));
    EXPECT_EQ(MergeCompareNames(NamePart::Given, e3, e4, true, true), 13); // ML against AML
    // Folding also changes to upper case, and it covers letters beyond Latin-1: U+2C6C becomes Z.
    EXPECT_EQ(RemoveAccents(QStringLiteral("\u00e9l\u2c6cze"), true), QStringLiteral("ELZZE"));
    // With the flag off the text comes back unchanged, its case included.
    EXPECT_EQ(RemoveAccents(QStringLiteral("\u00e9"), false), QStringLiteral("\u00e9"));
}

TEST(TextSimilarity, WordsPairedByPosition)
{
    struct Case {
        const char16_t* a;
        const char16_t* b;
        int score;
    };
    // Two words swapped are each one place off: the distances add up to 1/2 + 1/2 = 1, giving 100
    // - 100 * 1/2 = 50, which is damped to 50 * 50 / 120 = 20. One unpaired word of two costs the
    // same. For "c c" against "a a c c" all four words of the longer text cost 2/2, so nothing is
    // left. Words are compared with case, and the trailing line break of "Smith\r\n" lowers the
    // score as an extra word does.
    const Case cases[] = {
        {u"Parish register of Leeds", u"Parish register of Leeds", 100},
        {u"Parish, register. of  Leeds;", u"Parish register of Leeds", 100},
        {u"one two", u"two one", 20},
        {u"one two", u"one three", 20},
        {u"alpha", u"beta", 0},
        {u"c c", u"a a c c", 0},
        {u"a a c c", u"c c", 0},
        {u"Smith", u"SMITH", 0},
        {u"Smith\r\n", u"Smith", 20},
        {u"., ,.", u"x", 0},
        {u"", u"x", 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(StringSimilarity(QString::fromUtf16(c.a), QString::fromUtf16(c.b)), c.score)
            << QString::fromUtf16(c.a).toStdString();
        // The score must not depend on which text comes first, although the pairing walks through
        // one of them.
        EXPECT_EQ(StringSimilarity(QString::fromUtf16(c.b), QString::fromUtf16(c.a)), c.score);
    }
    // The length cut: 31 characters against 63 end early, against 62 words are compared.
    const QString a31 = QString(31, u'a');
    EXPECT_EQ(StringSimilarity(a31, QString(63, u'a')), 0);
    // 62 is exactly twice 31 and the cut needs more than twice, so the words are compared; the
    // full stops drop out and leave one equal word on each side.
    EXPECT_EQ(StringSimilarity(a31, a31 + QString(31, u'.')), 100);
    // One long word against 32 one-letter words: the word counts differ by 31.
    QString letters;
    for (int i = 0; i < 32; ++i)
        letters += QString::fromLatin1(i ? " b" : "b");
    // The lengths are 40 and 63, so the length cut does not apply and the 0 comes from the word
    // counts, 1 against 32.
    EXPECT_EQ(StringSimilarity(QString(40, u'b'), letters), 0);
}

// The pairing as it is told: each word takes the first equal word of the other text not yet
// paired, every pair of positions tried. The slow reference of the pairing the similarity uses.
int SimilarityByEveryPair(const QString& first, const QString& second)
{
    if (first.isEmpty() || second.isEmpty() ||
        (second.size() > 30 && first.size() > 2 * second.size()) ||
        (first.size() > 30 && second.size() > 2 * first.size()))
        return 0;
    // Tested after the empty check and the length cut but before the split, so two equal texts of
    // nothing but punctuation score 100, while two empty texts score 0.
    if (first == second)
        return 100;
    const QStringList A = SimilarityWords(first), B = SimilarityWords(second);
    const qsizetype nA = A.size(), nB = B.size();
    // qsizetype is signed, so the difference may go below zero before abs. A difference of exactly
    // 30 words is still compared.
    if (nA == 0 || nB == 0 || std::abs(nA - nB) > 30)
        return 0;
    // Each word starts with the other text's word count as its distance. Divided by that same
    // count in the sum below, a word that stays unpaired costs a full 1.
    std::vector<qsizetype> distA(size_t(nA), nB), distB(size_t(nB), nA);
    std::vector<char> paired(size_t(nB), 0);
    for (qsizetype i = 0; i < nA; ++i)
        for (qsizetype j = 0; j < nB; ++j)
            if (!paired[size_t(j)] && A[i] == B[j]) {
                // A used word is barred from later pairs, so repeated words need as many partners
                // as they have occurrences.
                paired[size_t(j)] = 1;
                // Kept for both sides, because the sum below reads just the list of the longer
                // text.
                distA[size_t(i)] = distB[size_t(j)] = std::abs(i - j);
                break;
            }
    double sum = 0;
    // With equal counts either list would give the same sum: the pairs share their distances and
    // both sides have equally many unpaired words.
    for (qsizetype d : nA > nB ? distA : distB)
        sum += double(d) / double(nA > nB ? nB : nA);
    // A distance can exceed the shorter count, so the value may fall below zero: "a b c d" against
    // "d" sums to 1 + 1 + 1 + 3 = 6, giving 100 - 150 = -50, which is raised to 0. nearbyint
    // rounds halves to even in the default rounding mode.
    const int score = std::max(0, int(std::nearbyint(100 - 100 * sum / double(std::max(nA, nB)))));
    // Integer division damps everything under 95: 94 becomes 73 and 10 becomes 0, while 95 stays
    // 95.
    return score < 95 ? score * score / 120 : score;
}

// Long texts of repeated words, and the same texts made ready once: the scores of the pairing
// by word order and of every pair tried agree.
TEST(TextSimilarity, PreparedAndLongTextsScoreAsEveryPairTried)
{
    static const char* const Words[] = {"a", "b", "c", "d.", "e,", "Parish", "of", "the"};
    // A fixed seed makes the texts the same on each run, so a failing pair can be reproduced.
    std::mt19937 random(17);
    auto text = [&](int most) {
        QStringList words;
        // Gives 0 to most - 1 words, so empty texts occur as well.
        for (int k = int(random() % unsigned(most)); k > 0; --k)
            words << QString::fromLatin1(Words[random() % std::size(Words)]);
        return words.join(random() % 5 ? u' ' : u'\n');
    };
    // One object prepares the texts of all rounds, so words met earlier must not disturb later
    // scores.
    SimilarityWordNumbers numbers;
    int alike = 0;
    for (int round = 0; round < 3000; ++round) {
        const int most = round % 3 ? 12 : 400;
        const QString a = text(most), b = text(most);
        // Every fourth round compares a with itself plus one word, which gives high scores that
        // unrelated texts would rarely reach. Ten words against eleven give 91, damped to 69; from
        // nineteen words on the result is 95 or more and is not damped.
        const QString c = round % 4 ? b : a + QStringLiteral(" x");
        const int expected = SimilarityByEveryPair(a, c);
        EXPECT_EQ(StringSimilarity(a, c), expected) << a.toStdString() << " | " << c.toStdString();
        EXPECT_EQ(PreparedSimilarity(numbers.prepare(a), numbers.prepare(c)), expected);
        alike += expected > 0;
    }
    // Guards against a run in which nearly all scores are 0 and agreement would prove little; 750
    // of the 3000 rounds use the extended text.
    EXPECT_GT(alike, 500);
}

TEST(CandidateMatrix, CellsOnlyForValuesGiven)
{
    CandidateMatrix m(3);
    m.set(1, 7, 0);
    EXPECT_TRUE(m.cells(1).empty());
    // A cell is made for any value other than 0 as given, before rounding: 0.4 makes one although
    // it reads back as 0.
    m.set(1, 7, 0.4);
    ASSERT_EQ(m.cells(1).size(), 1u);
    EXPECT_EQ(m.get(1, 7), 0);
    // Halves go to the even neighbour: 12.5 is stored as 12, and 13.5 below as 14.
    m.set(1, 7, 12.5);
    EXPECT_EQ(m.get(1, 7), 12);
    m.set(1, 7, 13.5);
    EXPECT_EQ(m.get(1, 7), 14);
    // Writing 0 to a cell that exists does not remove it.
    m.set(1, 7, 0);
    EXPECT_EQ(m.cells(1).size(), 1u);
    // FS is a value of its own beside the default one and FC; setting it leaves both at 0.
    m.set(2, 5, 95, CandidateMatrix::FS);
    EXPECT_EQ(m.get(2, 5, CandidateMatrix::FS), 95);
    EXPECT_EQ(m.get(2, 5), 0);
    EXPECT_EQ(m.get(2, 5, CandidateMatrix::FC), 0);
    // Rows run from 1 to 3 here: row 3 without cells reads as 0, while row 4 throws.
    EXPECT_EQ(m.get(3, 1), 0);
    m.set(1, 3, 50);
    EXPECT_EQ(m.cells(1).front().v, 3); // in project row order
    EXPECT_THROW(m.get(4, 1), ProgramError);
    EXPECT_EQ(RoundEven(75.5), 76);
    EXPECT_EQ(RoundEven(94.05 * 94.05 / 95), 93);
}

// Holds the tables and marks that one claim test works on. The context refers to these two
// members, which is why results can be read from them after a call; a copied fixture would have a
// context that still refers to the original's.
struct ClaimFixture {
    MatchTables tables;
    ProjectMarks marks;
    ClaimContext context{tables, marks, MergeKind::Indi, false, {}, {}};

    explicit ClaimFixture(Row rows)
    {
        tables.resize(MergeKind::Indi, rows);
        // Gives each project row a year of its own, so a test can tell which row a year came from:
        // row 12 gives 1812.
        context.projectYear = [](Row p) { return qint16(1800 + p); };
    }
    // Fills one incoming row, counted from 1. A project row of 0 means no claim yet. Candidates
    // are appended in the order given, and neither the marks nor the year are set, as that is left
    // to the steps under test.
    void claim(Row i, Row p, qint16 score, std::initializer_list<std::pair<int, int>> candidates)
    {
        MatchRow& row = tables.row(MergeKind::Indi, i);
        row.ProjectRow = p;
        row.Score = score;
        for (auto [v, s] : candidates)
            row.Candidates.push_back({v, s});
    }
};

TEST(DuplicateClaims, HighestScoreKeepsTheClaimOthersTakeFreeCandidates)
{
    ClaimFixture f(9);
    f.claim(3, 57, 90, {{57, 90}});
    f.claim(8, 57, 85, {{12, 60}, {57, 85}, {40, 70}});
    f.claim(5, 40, 75, {{40, 75}});
    f.claim(6, 0, 0, {{40, 72}, {12, 61}});
    // Rows 3 and 8 both claim 57; row 3 keeps it with 90 against 85. Row 8 is put back to row 0
    // and score 0, the state row 6 starts in, so the next step treats both as unmatched.
    ASSERT_TRUE(CheckDups(f.context));
    EXPECT_EQ(f.tables.row(MergeKind::Indi, 3).ProjectRow, 57);
    // The marks hold the opposite direction, from project row to incoming row, and must agree with
    // the tables.
    EXPECT_EQ(f.marks.hitOf(MergeKind::Indi, 57), 3);
    EXPECT_EQ(f.tables.row(MergeKind::Indi, 8).ProjectRow, 0);
    EXPECT_EQ(f.tables.row(MergeKind::Indi, 8).Score, 0);
    ASSERT_TRUE(CheckNoMatch(f.context));
    // 40 is taken by row 5; of 12 (60 against 61) row 6 wins; row 8 stays unmatched.
    EXPECT_EQ(f.tables.row(MergeKind::Indi, 6).ProjectRow, 12);
    EXPECT_EQ(f.tables.row(MergeKind::Indi, 6).Score, 61);
    EXPECT_EQ(f.tables.row(MergeKind::Indi, 6).ProjectYear, 1812);
    EXPECT_EQ(f.tables.row(MergeKind::Indi, 8).ProjectRow, 0);
    EXPECT_EQ(f.marks.hitOf(MergeKind::Indi, 12), 6);
}

TEST(DuplicateClaims, KeptRowsAreLeftAloneAndALoneRowIsMarked)
{
    // A table of one row has no rival claim, but its project record knows whose match it is.
    ClaimFixture one(1);
    one.claim(1, 4, 50, {});
    EXPECT_TRUE(CheckDups(one.context));
    EXPECT_EQ(one.marks.hitOf(MergeKind::Indi, 4), 1);

    ClaimFixture f(3);
    f.context.rematchUnaltered = true;
    f.claim(1, 4, 90, {});
    f.claim(2, 4, 60, {{4, 60}});
    f.tables.row(MergeKind::Indi, 1).ChoiceMark = 1; // the user's choice
    f.tables.row(MergeKind::Indi, 3).Done = -1;
    f.claim(3, 4, 99, {});
    // Rows 1 and 3 are kept, by the choice mark and by Done, and do not compete. Row 2 therefore
    // holds project row 4 with 60 despite their 90 and 99, and they hold it too.
    ASSERT_TRUE(CheckDups(f.context));
    EXPECT_EQ(f.tables.row(MergeKind::Indi, 2).ProjectRow, 4);
    EXPECT_EQ(f.tables.row(MergeKind::Indi, 1).ProjectRow, 4);
    EXPECT_EQ(f.tables.row(MergeKind::Indi, 3).ProjectRow, 4);
}

TEST(DuplicateClaims, DescendingQuicksortOrdersLikeTheReference)
{
    std::vector<int> keys = {0, 3, 9, 1, 9, 4, 0, 7};
    // Both bounds are inclusive and counted from 1: the element at index 0 stays in place, and the
    // 7 at the last index is sorted in.
    QuickSortRev(keys, 1, 7, [](int a, int b) { return a > b; });
    EXPECT_EQ(keys, (std::vector<int>{0, 9, 9, 7, 4, 3, 1, 0}));
}

} // namespace

#include "merge/RecordAlignment.h"

namespace {

// Incoming BIRT, DEAT, RESI 1990, RESI 1980 against the project's BIRT, RESI 1980, RESI 1990,
// DEAT: the paired blocks come out in the project's order, each with its lines.
TEST(RecordAlignment, PairedBlocksTakeTheProjectOrder)
{
    const QStringList lines = {u"0 @I1@ INDI"_qs, u"1 NAME A /B/"_qs, u"1 BIRT"_qs,
                               u"2 DATE 1950"_qs, u"1 DEAT"_qs,       u"2 DATE 2000"_qs,
                               u"1 RESI"_qs,      u"2 DATE 1990"_qs,  u"2 PLAC York"_qs,
                               u"1 RESI"_qs,      u"2 DATE 1980"_qs,  u"1 NOTE x"_qs};
    const QStringList out = ReorderBlocks(lines, {{3, 1}, {5, 4}, {7, 3}, {10, 2}});
    EXPECT_EQ(out,
              (QStringList{u"0 @I1@ INDI"_qs, u"1 NAME A /B/"_qs, u"1 BIRT"_qs, u"2 DATE 1950"_qs,
                           u"1 RESI"_qs, u"2 DATE 1980"_qs, u"1 RESI"_qs, u"2 DATE 1990"_qs,
                           u"2 PLAC York"_qs, u"1 DEAT"_qs, u"2 DATE 2000"_qs, u"1 NOTE x"_qs}));
    // An unpaired block stays after the block before it.
    const QStringList two = {u"0 @F1@ FAM"_qs, u"1 CHIL @a@"_qs, u"1 CHIL @x@"_qs,
                             u"1 CHIL @b@"_qs};
    // A place of 0 marks an unpaired block: @x@ follows @a@ when that moves behind @b@.
    EXPECT_EQ(
        ReorderBlocks(two, {{2, 2}, {3, 0}, {4, 1}}),
        (QStringList{u"0 @F1@ FAM"_qs, u"1 CHIL @b@"_qs, u"1 CHIL @a@"_qs, u"1 CHIL @x@"_qs}));
}

} // namespace
