// A file merged with itself: every record matches itself at 95, and 100 once the impact step
// has seen that the two render alike.
#include "core/RunContext.h"
#include "gedcom/GedcomReadLoop.h"
#include "merge/CandidateMatrix.h"
#include "merge/IncomingFile.h"
#include "merge/MatchPipeline.h"
#include "merge/ProjectImpact.h"
#include "merge/SlotRecords.h"
#include "store/RecordStore.h"
#include "support/OutsideFiles.h"
#include "support/TestPaths.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

using namespace rw;

namespace {

const QString Testdata = rw::test::TestdataPath();

// Members are built in the order they stand, so context exists before store takes it. Slot 0 of
// the store holds the project and slot 1 the incoming file; rows in both count from 1.
struct Merge {
    RunContext context;
    RecordStore store{context};
    MergeData data;
    MergeJob job;

    bool readProject(const QString& path)
    {
        GedcomLoad load;
        SetDefaultImportOpts(load.options);
        GedcomReader reader(store, load);
        return reader.ReadGEDCOMFile(path);
    }
    // Reads the project, then the incoming file, then matches, and gives up with false at the
    // first step that fails, so a test that asserts the result never looks at half-filled tables.
    bool run(const QString& project, const QString& incoming, MergeOptions options = {})
    {
        if (!readProject(project))
            return false;
        if (!ReadIncomingFile(store, data, incoming).ok)
            return false;
        MatchPipeline pipeline(store, data, options, {}, job);
        return pipeline.DoMergeMatches();
    }
    QString incomingId(MergeKind kind, Row r)
    {
        return WithoutPrefix(RecordId(store.slot(1), kind, r), data.MergeIdPrefix);
    }
};

// Every record is matched at 95 to itself, or to an exact duplicate of itself, and shown at 100.
TEST(SelfMerge, EveryRecordMatchesItselfAndRendersAlike)
{
    RW_NEEDS_TESTDATA();
    Merge m;
    const QString file = Testdata + QStringLiteral("/programs/royal92.ged");
    ASSERT_TRUE(m.run(file, file));
    ImpactAssessor impact(m.store, m.data);
    MergeRenderer renderer(m.store);
    for (MergeKind kind : MergeKinds)
        for (Row r = 1; r <= m.data.tables.count(kind); ++r) {
            const MatchRow& row = m.data.tables.row(kind, r);
            // Private records are passed over before the match is asserted, so the test says
            // nothing about them.
            if (IsPrivate(RecordId(m.store.slot(1), kind, r)))
                continue;
            // A fatal assertion, since row 0 means no match and the lines below render ProjectRow
            // as a record.
            ASSERT_GT(row.ProjectRow, 0) << KindTag(kind).toStdString() << ' ' << r;
            // A match on another row is accepted if both project records render the same from the
            // second line on; section drops the first line from the comparison.
            if (row.ProjectRow != r) {
                EXPECT_EQ(renderer.render(0, kind, row.ProjectRow).section(u'\n', 1),
                          renderer.render(0, kind, r).section(u'\n', 1));
            }
            EXPECT_EQ(row.Score, 95);
            EXPECT_EQ(row.ShownScore, 100)
                << renderer.render(1, kind, r).toStdString() << "----\n"
                << renderer.render(0, kind, row.ProjectRow).toStdString();
        }
}

} // namespace

namespace {

// A copy of a file with every seventh name misspelt and every fifth date a year off.
QString ChangedCopy(const QString& path, const QString& folder)
{
    QFile in(path);
    EXPECT_TRUE(in.open(QIODevice::ReadOnly));
    QStringList lines = QString::fromUtf8(in.readAll()).split(QStringLiteral("\n"));
    int names = 0, dates = 0;
    for (QString& line : lines) {
        // The counter rises on name lines alone, and before the length test, so a name too short
        // to change still counts. The tag and its blanks take places 0 to 6, so place 9 is the
        // third letter of the name: "1 NAME John" becomes "1 NAME Johhn".
        if (line.startsWith(u"1 NAME ") && ++names % 7 == 0 && line.size() > 9)
            line.insert(9, line[9]);
        if (line.startsWith(u"2 DATE ") && ++dates % 5 == 0) {
            // Takes four digits at the end of the line, allowing trailing white space such as the
            // carriage return that splitting on the line feed leaves. "2 DATE 29 MAY 1917" becomes
            // 1918; a date that ends otherwise is counted but left alone.
            static const QRegularExpression year(QStringLiteral("(\\d{4})\\s*$"));
            const auto m = year.match(line);
            if (m.hasMatch())
                line.replace(m.capturedStart(1), 4, QString::number(m.captured(1).toInt() + 1));
        }
    }
    const QString out = folder + QStringLiteral("/copy.ged");
    QFile file(out);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    // Joining puts back the line feeds that split took out. The file is closed when the function
    // returns, so the caller reads a complete copy.
    file.write(lines.join(u'\n').toUtf8());
    return out;
}

// The cross-check visits only the pairs that reach the threshold or have family evidence that
// can lift them there; scoring every pair gives the same candidates. An individual with more
// candidates than it keeps lists some of them, each with its score.
TEST(MatchPipeline, CrossCheckKeepsEveryCandidateOfTheExhaustiveWalk)
{
    RW_NEEDS_TESTDATA();
    QTemporaryDir dir;
    const QString original = Testdata + QStringLiteral("/programs/kennedy.ged");
    Merge m;
    ASSERT_TRUE(m.readProject(original));
    ASSERT_TRUE(ReadIncomingFile(m.store, m.data, ChangedCopy(original, dir.path())).ok);
    MergeOptions options;
    options.thresholdIndex = 0;
    options.pathFilter = false; // every pair takes part
    MatchPipeline p(m.store, m.data, options, {}, m.job);
    // The steps are called singly so that the expected lists can be worked out between
    // matchFamilies and crossCheck, from the family matches that stand before the cross-check
    // runs.
    p.prepare();
    ASSERT_TRUE(p.loadNameRows());
    for (MergeKind kind : {MergeKind::Repo, MergeKind::Source, MergeKind::Note, MergeKind::Subm})
        ASSERT_TRUE(p.matchRecords(kind));
    ASSERT_TRUE(p.matchIndividuals());
    ASSERT_TRUE(p.matchFamilies());
    const MatchTables& t = m.data.tables;
    const auto& in = p.incomingNames();
    const auto& proj = p.projectNames();
    // A family already matched to this very project family counts 95; any other pair counts what
    // familyScore gives it.
    auto evidence = [&](Row fi, Row fv) {
        return t.row(MergeKind::Fam, fi).ProjectRow == fv ? 95 : p.familyScore(fi, fv);
    };
    std::vector<std::vector<Candidate>> expected(in.size());
    std::vector<char> kept(in.size(), 0); // more candidates than an individual keeps
    for (Row i = 1; i < Row(in.size()); ++i) {
        if (in[size_t(i)].excluded)
            continue;
        MatchRow scratch;
        size_t reached = 0;
        for (Row v = 1; v < Row(proj.size()); ++v) {
            if (proj[size_t(v)].excluded)
                continue;
            const MergeNameRow& a = in[size_t(i)];
            const MergeNameRow& b = proj[size_t(v)];
            qint32 base = p.individualScore(i, v);
            // Counts pairs that reach the threshold by their own score, before family evidence.
            // This count decides below whether the individual's list may be cut.
            reached += base >= options.threshold();
            // A weighted mean: own score 1, spouse family 1.3, parent family 1.6. A base of 60
            // with a matched spouse family gives (60 + 123.5) / 2.3 = 79.8, so 80; a matched
            // parent family as well gives 335.5 / 3.9, so 86. Weak evidence lowers a score too: 90
            // with evidence 0 falls to 39.
            float sum = float(base), weight = 1;
            if (a.spouseFamily > 0 && b.spouseFamily > 0) {
                sum += 1.3f * float(evidence(a.spouseFamily, b.spouseFamily));
                weight += 1.3f;
            }
            if (a.parentFamily > 0 && b.parentFamily > 0) {
                sum += 1.6f * float(evidence(a.parentFamily, b.parentFamily));
                weight += 1.6f;
            }
            // With no family on both sides the weight stays 1 and the base stands. The division is
            // done in float and widened afterwards; dividing in double could round a value near a
            // half the other way.
            if (weight > 1 && double(sum / weight) != double(base))
                base = RoundEven(double(sum / weight));
            if (base >= options.threshold())
                scratch.Candidates.push_back({v, base});
        }
        expected[size_t(i)] = scratch.Candidates;
        kept[size_t(i)] = reached > MostKeptCandidates;
    }
    ASSERT_TRUE(p.crossCheck());
    int compared = 0, cut = 0;
    for (Row i = 1; i < Row(in.size()); ++i) {
        if (in[size_t(i)].excluded)
            continue;
        const MatchRow& row = t.row(MergeKind::Indi, i);
        if (!kept[size_t(i)]) {
            // Whole lists are compared, order included, so the cross-check must list candidates by
            // rising project row, as the loop above collects them.
            EXPECT_EQ(row.Candidates, expected[size_t(i)]) << i;
            ++compared;
            continue;
        }
        const std::vector<Candidate>& every = expected[size_t(i)];
        for (const Candidate& c : row.Candidates)
            EXPECT_NE(std::find(every.begin(), every.end(), c), every.end()) << i << " " << c.row;
        ++cut;
    }
    // Lower bounds that keep the test from passing when hardly any individual took one of the two
    // branches.
    EXPECT_GT(compared, 100);
    EXPECT_GT(cut, 10);
}

} // namespace
