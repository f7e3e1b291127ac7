// The pair loops of the matching look their candidates up by name, year and family instead of
// scoring every pair. Scoring every pair is the reference: the match tables and the project
// marks must come out the same, on the outside test files and on generated trees made to hold
// the names, years and family shapes where a lookup could miss a pair.
#include "core/RunContext.h"
#include "gedcom/GedcomReadLoop.h"
#include "merge/IncomingFile.h"
#include "merge/IndividualCandidates.h"
#include "merge/MatchPipeline.h"
#include "merge/SlotRecords.h"
#include "merge/TextSimilarity.h"
#include "merge/WordCandidates.h"
#include "store/RecordStore.h"
#include "support/MergeFixture.h"
#include "support/OutsideFiles.h"
#include "support/TestPaths.h"
#include "support/TestdataFiles.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <random>

using namespace rw;

namespace {

// The match rows and the project marks of one matching run.
struct MatchRun {
    std::vector<std::vector<MatchRow>> rows; // by kind index, from row 1
    std::vector<std::vector<Row>> hits;      // the project marks, by kind index
};

// A project read and an incoming file beside it, ready to match.
struct LoadedMerge {
    LoadedMerge(const QString& project, const QString& incoming) : store(context)
    {
        GedcomLoad load;
        SetDefaultImportOpts(load.options);
        GedcomReader reader(store, load);
        EXPECT_TRUE(reader.ReadGEDCOMFile(project));
        EXPECT_TRUE(ReadIncomingFile(store, data, incoming).ok);
        job.threads = 2;
    }
    RunContext context;
    RecordStore store;
    MergeData data;
    MergeJob job;
};

MatchRun RunMatching(const QString& project, const QString& incoming, const MergeOptions& options,
                     bool everyPair)
{
    LoadedMerge loaded(project, incoming);
    RecordStore& store = loaded.store;
    MergeData& data = loaded.data;
    MatchPipeline pipeline(store, data, options, {}, loaded.job);
    pipeline.scoreEveryPair(everyPair);
    EXPECT_TRUE(pipeline.DoMergeMatches());
    MatchRun run;
    for (MergeKind kind : MergeKinds) {
        std::vector<MatchRow>& rows = run.rows.emplace_back();
        for (Row r = 1; r <= data.tables.count(kind); ++r)
            rows.push_back(data.tables.row(kind, r));
        std::vector<Row>& hits = run.hits.emplace_back();
        for (Row p = 1; p <= RecordCount(store.slot(0), kind); ++p)
            hits.push_back(data.marks.hitOf(kind, p));
    }
    return run;
}

// A row's candidates, "row:score" each.
QString CandidatesText(const MatchRow& row)
{
    QStringList items;
    for (const Candidate& c : row.Candidates)
        items << QStringLiteral("%1:%2").arg(c.row).arg(c.score);
    return items.join(u' ');
}

// The match tables and the project marks of one matching run, a line per row.
QStringList MatchOutcome(const QString& project, const QString& incoming,
                         const MergeOptions& options, bool everyPair)
{
    const MatchRun run = RunMatching(project, incoming, options, everyPair);
    QStringList out;
    for (MergeKind kind : MergeKinds) {
        const size_t k = size_t(KindIndex(kind));
        for (size_t r = 0; r < run.rows[k].size(); ++r) {
            const MatchRow& row = run.rows[k][r];
            out << QStringLiteral("%1 %2: %3 %4 %5 %6 %7 [%8] [%9]")
                       .arg(KindTag(kind))
                       .arg(r + 1)
                       .arg(row.ProjectRow)
                       .arg(row.Score)
                       .arg(row.ShownScore)
                       .arg(row.MergeYear)
                       .arg(row.ProjectYear)
                       .arg(CandidatesText(row));
        }
        for (size_t p = 0; p < run.hits[k].size(); ++p)
            if (run.hits[k][p] != 0)
                out << QStringLiteral("%1 hit %2: %3")
                           .arg(KindTag(kind))
                           .arg(p + 1)
                           .arg(run.hits[k][p]);
    }
    return out;
}

// Compares the two runs; answers how many rows hold a match, to show the case is not empty.
int ExpectSameOutcome(const QString& project, const QString& incoming, const MergeOptions& options)
{
    const QStringList reference = MatchOutcome(project, incoming, options, true);
    const QStringList looked = MatchOutcome(project, incoming, options, false);
    EXPECT_EQ(looked.size(), reference.size());
    int differing = 0, matched = 0;
    for (qsizetype k = 0; k < std::min(looked.size(), reference.size()); ++k) {
        if (looked[k] != reference[k] && ++differing <= 5)
            ADD_FAILURE() << "every pair: " << reference[k].toStdString()
                          << "\nlooked up:  " << looked[k].toStdString();
        matched += !reference[k].contains(u"hit") && !reference[k].contains(u": 0 ");
    }
    EXPECT_EQ(differing, 0) << project.toStdString() << " <- " << incoming.toStdString()
                            << " threshold " << options.threshold() << " path filter "
                            << options.pathFilter;
    return matched;
}

QString Written(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size());
    return path;
}

// A copy of a file with every seventh name misspelt and every fifth date a year off (a file in
// UTF-16 copied as it is).
QString ChangedCopy(const QString& path, const QString& out)
{
    QFile in(path);
    EXPECT_TRUE(in.open(QIODevice::ReadOnly));
    const QByteArray bytes = in.readAll();
    if (bytes.contains('\0')) {
        QFile::remove(out);
        EXPECT_TRUE(QFile::copy(path, out));
        return out;
    }
    QStringList lines = QString::fromUtf8(bytes).split(u'\n');
    int names = 0, dates = 0;
    static const QRegularExpression year(QStringLiteral("(\\d{4})\\s*$"));
    for (QString& line : lines) {
        if (line.startsWith(u"1 NAME ") && ++names % 7 == 0 && line.size() > 9)
            line.insert(9, line[9]);
        if (line.startsWith(u"2 DATE ") && ++dates % 5 == 0) {
            const auto m = year.match(line);
            if (m.hasMatch())
                line.replace(m.capturedStart(1), 4, QString::number(m.captured(1).toInt() + 1));
        }
    }
    return Written(out, lines.join(u'\n').toUtf8());
}

MergeOptions Options(int thresholdIndex, bool pathFilter, bool phonetic = false)
{
    MergeOptions options;
    options.thresholdIndex = qint16(thresholdIndex);
    options.pathFilter = pathFilter;
    options.phonetic = phonetic;
    return options;
}

TEST(CandidateLookup, TestdataFilesMatchAsWhenEveryPairIsScored)
{
    RW_NEEDS_TESTDATA();
    QTemporaryDir dir;
    int files = 0, matched = 0;
    for (const QString& file : rw::test::TestdataGedcomFiles()) {
        if (file.contains(u"maximal70"))
            continue; // a GEDCOM 7 file, refused
        const QString copy =
            ChangedCopy(file, dir.filePath(QStringLiteral("copy%1.ged").arg(files)));
        for (const MergeOptions& options :
             {Options(2, true), Options(0, false), Options(0, true, true)})
            matched += ExpectSameOutcome(file, copy, options);
        ++files;
    }
    EXPECT_GT(matched, 5000);
    // Two different trees: most people are new, families of every shape.
    const QString programs = rw::test::TestdataPath("/programs/");
    for (const MergeOptions& options :
         {Options(2, true), Options(1, false), Options(6, false), Options(2, false, true)}) {
        ExpectSameOutcome(programs + QStringLiteral("royal92.ged"),
                          programs + QStringLiteral("EnglishTudorRoyalFamily.ged"), options);
        ExpectSameOutcome(programs + QStringLiteral("bullinger.ged"),
                          programs + QStringLiteral("kennedy.ged"), options);
    }
}

// A tree of names that begin and end one another, in both cases and with letters whose capitals
// are longer; empty names; unknown, equal and near years; unknown and odd sexes; families
// without a husband, a wife or both, with and without children and marriage years.
// soundNames: names whose keys line up in every part and length (for names compared by sound).
QByteArray GeneratedTree(unsigned seed, int people, bool soundNames = false)
{
    static const char* const Given[] = {
        "Ann", "Anna",      "Hanna", "Johann", "John",      "Johnny", "Jo",    "",
        "jo",  "Elisabeth", "Lisa",  "Beth",   "Gro\u00df", "GROSS",  "Marie", "Mariette"};
    static const char* const Surnames[] = {"Smith",      "Smithson", "Goldsmith",  "smith",
                                           "",           "O'Brien",  "Brien",      "Str\u00f6m",
                                           "STR\u00d6M", "Nowak",    "Nowakowski", "Kowal"};
    static const char* const SoundGiven[] = {"Mary", "Marie",   "Maria", "Mariam", "Amara",
                                             "Ram",  "Rosamar", "J.",    "Jane",   "1"};
    static const char* const SoundSurnames[] = {
        "Smith", "Smyth",   "Schmidt", "Smithers", "Mitts",  "Tims",     "Amsted", "Stamm",
        "Ames",  "Masters", "Tamsin",  "Mistral",  "Thomas", "Smitterz", "",       "2"};
    static const char* const Sexes[] = {"M", "F", "U", "", "M", "F"};
    std::mt19937 random(seed);
    auto pick = [&](const auto& list) {
        return QString::fromUtf8(list[random() % std::size(list)]);
    };
    auto pickGiven = [&] { return soundNames ? pick(SoundGiven) : pick(Given); };
    auto pickSurname = [&] { return soundNames ? pick(SoundSurnames) : pick(Surnames); };
    QString out = QStringLiteral("0 HEAD\n1 GEDC\n2 VERS 5.5.1\n1 CHAR UTF-8\n");
    const int families = people / 3;
    std::vector<QStringList> spouseOf(size_t(people) + 1), childOf(size_t(people) + 1);
    QString familyText;
    for (int f = 1; f <= families; ++f) {
        familyText += QStringLiteral("0 @F%1@ FAM\n").arg(f);
        const int shape = int(random() % 8);
        auto member = [&](const char* tag, std::vector<QStringList>& links) {
            const int person = 1 + int(random() % unsigned(people));
            familyText += QStringLiteral("1 %1 @I%2@\n").arg(QLatin1StringView(tag)).arg(person);
            links[size_t(person)] << QStringLiteral("F%1").arg(f);
        };
        if (shape != 1 && shape != 3)
            member("HUSB", spouseOf);
        if (shape != 2 && shape != 3)
            member("WIFE", spouseOf);
        for (int c = int(random() % 4); c > 0; --c)
            member("CHIL", childOf);
        if (random() % 3 != 0)
            familyText += QStringLiteral("1 MARR\n2 DATE %1\n").arg(1750 + random() % 150);
    }
    for (int i = 1; i <= people; ++i) {
        out +=
            QStringLiteral("0 @I%1@ INDI\n1 NAME %2 /%3/\n").arg(i).arg(pickGiven(), pickSurname());
        const QString sex = pick(Sexes);
        if (!sex.isEmpty())
            out += QStringLiteral("1 SEX %1\n").arg(sex);
        const int birth = 1700 + int(random() % 200);
        if (random() % 4 != 0)
            out += QStringLiteral("1 BIRT\n2 DATE %1\n").arg(birth);
        if (random() % 3 == 0)
            out += QStringLiteral("1 DEAT\n2 DATE ABT %1\n").arg(birth + int(random() % 90));
        for (const QString& f : spouseOf[size_t(i)])
            out += QStringLiteral("1 FAMS @%1@\n").arg(f);
        for (const QString& f : childOf[size_t(i)])
            out += QStringLiteral("1 FAMC @%1@\n").arg(f);
    }
    return (out + familyText + QStringLiteral("0 TRLR\n")).toUtf8();
}

TEST(CandidateLookup, GeneratedTreesMatchAsWhenEveryPairIsScored)
{
    QTemporaryDir dir;
    const QString project = Written(dir.filePath(QStringLiteral("a.ged")), GeneratedTree(7, 900));
    const QString other = Written(dir.filePath(QStringLiteral("b.ged")), GeneratedTree(8, 600));
    const QString copy = ChangedCopy(project, dir.filePath(QStringLiteral("copy.ged")));
    int matched = 0;
    for (int index : {0, 1, 2, 3, 4, 6, 8, 13})
        for (bool pathFilter : {false, true})
            for (bool phonetic : {false, true}) {
                const MergeOptions options = Options(index, pathFilter, phonetic);
                matched += ExpectSameOutcome(project, copy, options);
                matched += ExpectSameOutcome(project, other, options);
            }
    EXPECT_GT(matched, 2000);
}

// Compared by sound, from the threshold where a surname bounds the pairs up, names whose keys
// line up in part, at every length.
TEST(CandidateLookup, NamesBySoundMatchAsWhenEveryPairIsScored)
{
    QTemporaryDir dir;
    const QString project =
        Written(dir.filePath(QStringLiteral("a.ged")), GeneratedTree(11, 900, true));
    const QString other =
        Written(dir.filePath(QStringLiteral("b.ged")), GeneratedTree(12, 600, true));
    const QString copy = ChangedCopy(project, dir.filePath(QStringLiteral("copy.ged")));
    int matched = 0;
    for (int index : {7, 8, 9, 10, 11, 12}) {
        matched += ExpectSameOutcome(project, copy, Options(index, false, true));
        matched += ExpectSameOutcome(project, other, Options(index, true, true));
    }
    EXPECT_GT(matched, 1000);
}

// The head of a file whose first family F1 is the couple I1 and I2 of one surname, and the
// start of that family's record.
std::pair<QString, QString> CoupleOfOneSurname(const QString& surname)
{
    return {QStringLiteral("0 HEAD\n1 GEDC\n2 VERS 5.5.1\n1 CHAR UTF-8\n"
                           "0 @I1@ INDI\n1 NAME Father /%1/\n1 SEX M\n1 FAMS @F1@\n"
                           "0 @I2@ INDI\n1 NAME Mother /%1/\n1 SEX F\n1 FAMS @F1@\n")
                .arg(surname),
            QStringLiteral("0 @F1@ FAM\n1 HUSB @I1@\n1 WIFE @I2@\n")};
}

// One family of many children of one surname, each with a birth year: every child is a
// candidate of every other, and the family's score weighs every pair of them. Some children
// died, every other one married (spouses of three names), and some names begin or end others.
// The other copy lists its children the other way round, every eleventh one left out.
QByteArray LargeFamily(int children, bool otherCopy)
{
    auto [out, family] = CoupleOfOneSurname(QStringLiteral("Many"));
    QString marriages;
    for (int k = 0; k < children; ++k) {
        const int c = otherCopy ? children - 1 - k : k;
        if (otherCopy && c % 11 == 5)
            continue;
        const QString given =
            c % 17 == 3 ? QStringLiteral("Ann%1").arg(c % 4) : QStringLiteral("Child%1").arg(c);
        out += QStringLiteral("0 @I%1@ INDI\n1 NAME %2 /Many/\n1 SEX %3\n1 BIRT\n2 DATE %4\n"
                              "1 FAMC @F1@\n")
                   .arg(c + 3)
                   .arg(given)
                   .arg(QLatin1Char("MF"[c % 2]))
                   .arg(1800 + (c * 37) % 97 + (otherCopy && c % 5 == 0));
        if (c % 7 == 2)
            out += QStringLiteral("1 DEAT\n2 DATE %1\n").arg(1860 + c % 30);
        if (c % 2 == 0) {
            out += QStringLiteral("1 FAMS @M%1@\n0 @S%1@ INDI\n1 NAME Spouse%2 /Other/\n"
                                  "1 SEX %3\n1 FAMS @M%1@\n")
                       .arg(c)
                       .arg(c % 3)
                       .arg(QLatin1Char("FM"[c % 2]));
            marriages += QStringLiteral("0 @M%1@ FAM\n1 %2 @I%3@\n1 %4 @S%1@\n")
                             .arg(c)
                             .arg(c % 2 ? QStringLiteral("WIFE") : QStringLiteral("HUSB"))
                             .arg(c + 3)
                             .arg(c % 2 ? QStringLiteral("HUSB") : QStringLiteral("WIFE"));
        }
        family += QStringLiteral("1 CHIL @I%1@\n").arg(c + 3);
    }
    return (out + family + marriages + QStringLiteral("0 TRLR\n")).toUtf8();
}

// A shape generated as a file and as another copy (shape(true)), each merged into the first at
// some thresholds with the path filter off and on, against scoring every pair; answers how many
// rows hold a match.
template <class Shape>
int ShapeMatchesAsEveryPair(Shape&& shape, std::initializer_list<int> indexes)
{
    QTemporaryDir dir;
    const QString project = Written(dir.filePath(QStringLiteral("a.ged")), shape(false));
    const QString other = Written(dir.filePath(QStringLiteral("b.ged")), shape(true));
    int matched = 0;
    for (int index : indexes)
        for (bool pathFilter : {false, true}) {
            matched += ExpectSameOutcome(project, project, Options(index, pathFilter));
            matched += ExpectSameOutcome(project, other, Options(index, pathFilter));
        }
    return matched;
}

TEST(CandidateLookup, OneLargeFamilyMatchesAsWhenEveryPairIsScored)
{
    EXPECT_GT(
        ShapeMatchesAsEveryPair([](bool other) { return LargeFamily(240, other); }, {0, 2, 8}),
        6 * 400);
}

// A couple with many sons and some daughters, most of them married in a family of their own
// with a child (a husband or a wife alone, some couples): the large family's children pair
// with the small families' across the two files both ways, and each child's family evidence
// weighs its own family against its siblings'. Some children stay single, some died, and some
// given names begin others. The other copy lists the children the other way round, lost every
// thirteenth with the family and the child, and has some names misspelt, some children under
// other names and years a year off.
QByteArray SonsWithFamilies(int children, bool otherCopy)
{
    auto [out, families] = CoupleOfOneSurname(QStringLiteral("Root"));
    QString own;
    for (int k = 0; k < children; ++k) {
        const int c = otherCopy ? children - 1 - k : k;
        if (otherCopy && c % 13 == 6)
            continue;
        const bool daughter = c % 5 == 2;
        const bool married = c % 9 != 4;
        QString given = (daughter ? QStringLiteral("Daughter%1") : QStringLiteral("Son%1")).arg(c);
        if (otherCopy && c % 7 == 3)
            given.insert(2, given[2]);
        if (otherCopy &&
            (c % 29 == 10 || c < 2)) // known by another name: found by the families alone
            given = QStringLiteral("Jack%1").arg(c);
        out += QStringLiteral("0 @C%1@ INDI\n1 NAME %2 /Root/\n1 SEX %3\n1 BIRT\n2 DATE %4\n"
                              "1 FAMC @F1@\n")
                   .arg(c)
                   .arg(given)
                   .arg(QLatin1Char(daughter ? 'F' : 'M'))
                   .arg(1800 + c % 23 + (otherCopy && c % 4 == 0) +
                        9 * (otherCopy && (c % 29 == 10 || c < 2)));
        if (c % 8 == 5)
            out += QStringLiteral("1 DEAT\n2 DATE %1\n").arg(1860 + c % 11);
        families += QStringLiteral("1 CHIL @C%1@\n").arg(c);
        if (!married)
            continue;
        out += QStringLiteral("1 FAMS @O%1@\n0 @G%1@ INDI\n1 NAME Grandchild%2 /Root/\n"
                              "1 SEX %3\n1 BIRT\n2 DATE %4\n1 FAMC @O%1@\n")
                   .arg(c)
                   .arg(c % 40)
                   .arg(QLatin1Char("MF"[c % 2]))
                   .arg(1830 + c % 23);
        own += QStringLiteral("0 @O%1@ FAM\n1 %2 @C%1@\n")
                   .arg(c)
                   .arg(daughter ? QStringLiteral("WIFE") : QStringLiteral("HUSB"));
        if (c % 6 == 1) {
            out += QStringLiteral("0 @S%1@ INDI\n1 NAME Spouse%2 /Other/\n1 SEX %3\n"
                                  "1 FAMS @O%1@\n")
                       .arg(c)
                       .arg(c % 3)
                       .arg(QLatin1Char(daughter ? 'M' : 'F'));
            own += QStringLiteral("1 %1 @S%2@\n")
                       .arg(daughter ? QStringLiteral("HUSB") : QStringLiteral("WIFE"))
                       .arg(c);
        }
        own += QStringLiteral("1 CHIL @G%1@\n").arg(c);
    }
    return (out + families + own + QStringLiteral("0 TRLR\n")).toUtf8();
}

// Also the copy with fewer children as the project: the incoming family is then the larger.
TEST(CandidateLookup, ALargeFamilyOfMarriedChildrenMatchesAsWhenEveryPairIsScored)
{
    EXPECT_GT(
        ShapeMatchesAsEveryPair([](bool other) { return SonsWithFamilies(260, other); }, {0, 2, 8}),
        6 * 600);
    QTemporaryDir dir;
    const QString project =
        Written(dir.filePath(QStringLiteral("a.ged")), SonsWithFamilies(260, true));
    const QString incoming =
        Written(dir.filePath(QStringLiteral("b.ged")), SonsWithFamilies(260, false));
    int matched = 0;
    for (int index : {0, 2, 8})
        for (bool pathFilter : {false, true})
            matched += ExpectSameOutcome(project, incoming, Options(index, pathFilter));
    EXPECT_GT(matched, 6 * 500);
}

// Every family pair of the two files scores as when each child's part walks every project
// child, also where the incoming family is the larger and where a child's match is not among its
// candidates (a child under another name, found by the families alone).
TEST(CandidateLookup, FamilyPairsScoreAsWhenEveryChildIsWalked)
{
    QTemporaryDir dir;
    const QString original =
        Written(dir.filePath(QStringLiteral("a.ged")), SonsWithFamilies(260, false));
    const QString copy =
        Written(dir.filePath(QStringLiteral("b.ged")), SonsWithFamilies(260, true));
    for (const auto& [project, incoming] : {std::pair(original, copy), std::pair(copy, original)}) {
        LoadedMerge loaded(project, incoming);
        MatchPipeline pipeline(loaded.store, loaded.data, Options(2, false), {}, loaded.job);
        ASSERT_TRUE(pipeline.DoMergeMatches());
        std::vector<std::pair<Row, Row>> pairs;
        for (Row i = 1; i <= RecordCount(loaded.store.slot(1), MergeKind::Fam); ++i)
            for (Row j = 1; j <= RecordCount(loaded.store.slot(0), MergeKind::Fam); ++j)
                pairs.emplace_back(i, j);
        pipeline.scoreEveryPair(true);
        const std::vector<qint32> reference = pipeline.familyScores(pairs);
        pipeline.scoreEveryPair(false);
        const std::vector<qint32> walked = pipeline.familyScores(pairs);
        int differing = 0;
        for (size_t k = 0; k < pairs.size(); ++k)
            if (walked[k] != reference[k] && ++differing <= 5)
                ADD_FAILURE() << "families " << pairs[k].first << " and " << pairs[k].second << ": "
                              << walked[k] << ", every child walked " << reference[k];
        EXPECT_EQ(differing, 0) << incoming.toStdString();
        EXPECT_GT(
            std::count_if(reference.begin(), reference.end(), [](qint32 f) { return f > 50; }),
            200);
    }
}

// One man with more families than a person's families are listed in full for (wives of names
// of their own, some marriages dated, some with a child); the other copy lost every ninth wife
// and dated some marriages a year off.
QByteArray ManyMarriages(int families, bool otherCopy)
{
    QString out = QStringLiteral("0 HEAD\n1 GEDC\n2 VERS 5.5.1\n1 CHAR UTF-8\n"
                                 "0 @I1@ INDI\n1 NAME Adam /Many/\n1 SEX M\n1 BIRT\n2 DATE 1800\n");
    QString records;
    for (int f = 1; f <= families; ++f) {
        records += QStringLiteral("0 @F%1@ FAM\n1 HUSB @I1@\n").arg(f);
        if (!(otherCopy && f % 9 == 0)) {
            // Names of three letters each, none the start or the end of another.
            const QString code = QString(QChar(u'A' + f % 26)) + QChar(u'A' + f / 26 % 26) +
                                 QChar(u'A' + f / 676 % 26);
            out += QStringLiteral("0 @W%1@ INDI\n1 NAME %2 /%3/\n1 SEX F\n1 BIRT\n2 DATE %4\n")
                       .arg(f)
                       .arg(code, QString(code).replace(u'A', u'Z'))
                       .arg(1780 + f % 40);
            records += QStringLiteral("1 WIFE @W%1@\n").arg(f);
        }
        if (f % 5 == 0) {
            out +=
                QStringLiteral("0 @C%1@ INDI\n1 NAME Child%2 /Many/\n1 SEX M\n").arg(f).arg(f % 30);
            records += QStringLiteral("1 CHIL @C%1@\n").arg(f);
        }
        if (f % 3 == 0)
            records += QStringLiteral("1 MARR\n2 DATE %1\n")
                           .arg(1810 + f % 11 + (otherCopy && f % 4 == 0));
    }
    return (out + records + QStringLiteral("0 TRLR\n")).toUtf8();
}

TEST(CandidateLookup, OneManWithManyFamiliesMatchesAsWhenEveryPairIsScored)
{
    EXPECT_GT(
        ShapeMatchesAsEveryPair([](bool other) { return ManyMarriages(450, other); }, {0, 2, 5}),
        6 * 450);
}

// Families of one spouse each, as a file of many unlinked marriages holds: every one that only
// strangers fill scores alike against each incoming family of its shape (a husband alone against
// a husband alone, 48), less the distance of their marriage years. Husbands of a few names and
// wives of their own, most marriages dated in a few years, some families with a child, some with
// no spouse; the other copy lost every seventh husband and moved some marriages a year.
QByteArray OneSpouseFamilies(int families, bool otherCopy)
{
    static const char* const Given[] = {"John", "Hugh", "Peter"};
    static const char* const Surnames[] = {"Hill", "Moor", "Dale", "Wood"};
    QString out = QStringLiteral("0 HEAD\n1 GEDC\n2 VERS 5.5.1\n1 CHAR UTF-8\n");
    QString records;
    for (int f = 1; f <= families; ++f) {
        records += QStringLiteral("0 @F%1@ FAM\n").arg(f);
        const bool husband = f % 4 != 0 && !(otherCopy && f % 7 == 0);
        if (husband) {
            out += QStringLiteral("0 @H%1@ INDI\n1 NAME %2 /%3/\n1 SEX M\n1 BIRT\n2 DATE %4\n")
                       .arg(f)
                       .arg(QLatin1StringView(Given[f % 3]), QLatin1StringView(Surnames[f % 4]))
                       .arg(1780 + f % 30);
            records += QStringLiteral("1 HUSB @H%1@\n").arg(f);
        } else if (f % 8 == 0) {
            const QString code = QString(QChar(u'A' + f % 26)) + QChar(u'A' + f / 26 % 26);
            out += QStringLiteral("0 @W%1@ INDI\n1 NAME %2 /%2son/\n1 SEX F\n").arg(f).arg(code);
            records += QStringLiteral("1 WIFE @W%1@\n").arg(f);
        }
        if (f % 6 == 0) {
            out += QStringLiteral("0 @C%1@ INDI\n1 NAME Kid%2 /%3/\n")
                       .arg(f)
                       .arg(f % 40)
                       .arg(QLatin1StringView(Surnames[f % 4]));
            records += QStringLiteral("1 CHIL @C%1@\n").arg(f);
        }
        if (f % 5 != 0)
            records +=
                QStringLiteral("1 MARR\n2 DATE %1\n").arg(1805 + f % 9 + (otherCopy && f % 3 == 0));
    }
    return (out + records + QStringLiteral("0 TRLR\n")).toUtf8();
}

TEST(CandidateLookup, OneSpouseFamiliesMatchAsWhenEveryPairIsScored)
{
    EXPECT_GT(ShapeMatchesAsEveryPair([](bool other) { return OneSpouseFamilies(1200, other); },
                                      {0, 2, 5}),
              6 * 1200);
}

// Notes made from templates, as a program writes one per person: a census line, a burial, a
// baptism, each with the person's name, a place and a year; namesakes, so that many notes are
// alike but for a number; a few hundred records of one equal text; and some notes of their
// own. Every note of a template reaches the threshold with thousands of others.
QByteArray TemplateNotesTree(unsigned seed, int people)
{
    static const char* const Given[] = {"John", "Mary", "William", "Anna", "James", "Ellen"};
    static const char* const Surnames[] = {"Smith", "Brown", "Taylor", "Wilson"};
    static const char* const Places[] = {"Oakham", "Ashford", "Millbrook", "Hollins"};
    std::mt19937 random(seed);
    auto pick = [&](const auto& list) {
        return QString::fromUtf8(list[random() % std::size(list)]);
    };
    QString out = QStringLiteral("0 HEAD\n1 GEDC\n2 VERS 5.5.1\n1 CHAR UTF-8\n");
    QString notes;
    for (int i = 1; i <= people; ++i) {
        const QString name = pick(Given) + u' ' + pick(Surnames);
        const int year = 1800 + int(random() % 40);
        out += QStringLiteral("0 @I%1@ INDI\n1 NAME %2\n1 NOTE @N%1@\n").arg(i).arg(name);
        QString text;
        switch (i % 5) {
        case 0:
            text = QStringLiteral("In the census of %1 %2 was living at %3 aged %4.")
                       .arg(year)
                       .arg(name, pick(Places))
                       .arg(20 + random() % 30);
            break;
        case 1:
            text = QStringLiteral("%1 was buried at %2 in %3; the stone was raised by the family.")
                       .arg(name, pick(Places))
                       .arg(year);
            break;
        case 2:
            text =
                QStringLiteral("Baptised at %1 in %2: %3.").arg(pick(Places)).arg(year).arg(name);
            break;
        case 3:
            text = QStringLiteral("Buried in the churchyard.");
            break;
        default:
            text = QStringLiteral("Letter %1 kept by %2 about the mill at %3 and its sale.")
                       .arg(random())
                       .arg(name, pick(Places));
        }
        notes += QStringLiteral("0 @N%1@ NOTE %2\n").arg(i).arg(text);
    }
    return (out + notes + QStringLiteral("0 TRLR\n")).toUtf8();
}

// Alike notes are looked up among a bounded number of project notes each: every note finds the
// match that scoring every pair finds, with its score, and lists candidates that scoring every
// pair lists with the same scores; a note with few candidates lists all of them. Records of one
// equal text find one each, as when every pair is scored.
TEST(CandidateLookup, TemplateNotesFindTheirMatchesAmongABoundedFew)
{
    QTemporaryDir dir;
    const QString project =
        Written(dir.filePath(QStringLiteral("a.ged")), TemplateNotesTree(3, 2000));
    const QString copy = ChangedCopy(project, dir.filePath(QStringLiteral("copy.ged")));
    QFile in(copy);
    ASSERT_TRUE(in.open(QIODevice::ReadOnly));
    QString text = QString::fromUtf8(in.readAll());
    in.close();
    // Every seventh note of the copy loses a word.
    qsizetype at = 0;
    for (int n = 0; (at = text.indexOf(QStringLiteral(" NOTE "), at + 1)) > 0;)
        if (++n % 7 == 0 && text.mid(at - 1, 1) == u"@")
            text.replace(text.indexOf(u' ', text.indexOf(u' ', at + 6) + 1), 1, QString());
    Written(copy, text.toUtf8());
    for (const MergeOptions& options : {Options(2, false), Options(0, false), Options(8, false)}) {
        const MatchRun reference = RunMatching(project, copy, options, true);
        const MatchRun looked = RunMatching(project, copy, options, false);
        const size_t notes = size_t(KindIndex(MergeKind::Note));
        EXPECT_EQ(looked.hits, reference.hits);
        int differing = 0, matched = 0, crowded = 0;
        for (size_t kind = 0; kind < reference.rows.size(); ++kind)
            for (size_t r = 0; r < reference.rows[kind].size(); ++r) {
                const MatchRow& a = reference.rows[kind][r];
                const MatchRow& b = looked.rows[kind][r];
                const std::vector<Candidate>&listedA = a.Candidates, &listedB = b.Candidates;
                bool same = a.ProjectRow == b.ProjectRow && a.Score == b.Score &&
                            a.ShownScore == b.ShownScore;
                if (kind != notes || listedA.size() < 20) {
                    same = same && listedA == listedB;
                } else {
                    ++crowded;
                    same = same && listedB.size() <= size_t(WordCandidates::MostScored);
                    for (const Candidate& c : listedB)
                        same =
                            same && std::find(listedA.begin(), listedA.end(), c) != listedA.end();
                }
                matched += a.ProjectRow > 0;
                if (!same && ++differing <= 5)
                    ADD_FAILURE() << "kind " << kind << " row " << r + 1 << ": every pair "
                                  << a.ProjectRow << " " << a.Score << " (" << listedA.size()
                                  << " listed), looked up " << b.ProjectRow << " " << b.Score
                                  << " (" << listedB.size() << " listed)";
            }
        EXPECT_EQ(differing, 0) << "threshold " << options.threshold();
        EXPECT_GT(matched, 3000);
        if (options.threshold() <= 25) {
            EXPECT_GT(crowded, 1000);
        }
    }
}

// The lookups stand on bounds taken from the score's parts.
TEST(CandidateLookup, BoundsOfTheScoreParts)
{
    // Default threshold 25: a total of 50 scores 23.75, 51 scores 24.7 (rounded 25).
    EXPECT_EQ(LowestCandidateTotal(25), 51);
    EXPECT_EQ(LowestCandidateTotal(15), 40);
    EXPECT_EQ(LowestCandidateTotal(80), 92);
    EXPECT_EQ(LowestCandidateTotal(96), 101);
    // 15 - 0.5 x 19 = 5.5, rounded to 6; 20 years apart give 5.
    EXPECT_EQ(YearWindow(6), 19);
    EXPECT_EQ(YearWindow(15), 0);
    EXPECT_EQ(YearWindow(1), 28); // 0.5 rounds to 0
    EXPECT_EQ(NamePoints(25, 25), 50);
    EXPECT_EQ(NamePoints(16, 0), 19);
    EXPECT_EQ(NamePoints(0, 16), 13);
}

// Record texts are looked up by their words: two texts whose similarity reaches a score pair at
// least LeastPairedWords of the words of the longer one. Random texts of few distinct words
// (repeated, moved, with stops and commas) score at every level.
TEST(CandidateLookup, TextsThatReachAScorePairTheWordsTheBoundSays)
{
    static const char* const Words[] = {"a", "b", "c", "d", "e.", "f,", "Parish", "of"};
    std::mt19937 random(5);
    auto text = [&] {
        QStringList words;
        for (int k = int(random() % 9); k > 0; --k)
            words << QString::fromLatin1(Words[random() % std::size(Words)]);
        return words.join(u' ');
    };
    int reached = 0;
    for (int round = 0; round < 20000; ++round) {
        const QString a = text(), b = text();
        const int score = StringSimilarity(a, b);
        const QStringList A = SimilarityWords(a), B = SimilarityWords(b);
        qsizetype paired = 0;
        QStringList rest = B;
        for (const QString& word : A)
            if (rest.removeOne(word))
                ++paired;
        for (int least : {1, 16, 26, 50, 73, 95, 100}) {
            if (score < least)
                continue;
            ++reached;
            ASSERT_GE(paired, LeastPairedWords(std::max(A.size(), B.size()), least))
                << a.toStdString() << " | " << b.toStdString() << " score " << score;
        }
    }
    EXPECT_GT(reached, 5000);
    // A text of 7 words reaches 26 (raw 56) only with 4 of them paired.
    EXPECT_EQ(LeastPairedWords(7, 26), 4);
    EXPECT_GT(LeastPairedWords(3, 101), 3);
}

// A pair below the threshold is no candidate, and so not the provisional match that lifts a
// family: two couples with nothing in common (each spouse the other's nearest only because the
// project holds no one else) are no match, and neither are their members.
TEST(CandidateLookup, APairBelowTheThresholdLiftsNoFamily)
{
    const QByteArray project = "0 HEAD\n1 CHAR UTF-8\n"
                               "0 @I1@ INDI\n1 NAME Zed /Quux/\n1 SEX M\n1 BIRT\n2 DATE 1700\n"
                               "1 FAMS @F1@\n"
                               "0 @I2@ INDI\n1 NAME Yola /Quux/\n1 SEX F\n1 BIRT\n2 DATE 1700\n"
                               "1 FAMS @F1@\n"
                               "0 @F1@ FAM\n1 HUSB @I1@\n1 WIFE @I2@\n0 TRLR\n";
    const QByteArray incoming = "0 HEAD\n1 CHAR UTF-8\n"
                                "0 @I1@ INDI\n1 NAME Abel /Baker/\n1 SEX M\n1 BIRT\n2 DATE 1900\n"
                                "1 FAMS @F1@\n"
                                "0 @I2@ INDI\n1 NAME Cora /Baker/\n1 SEX F\n1 BIRT\n2 DATE 1900\n"
                                "1 FAMS @F1@\n"
                                "0 @F1@ FAM\n1 HUSB @I1@\n1 WIFE @I2@\n0 TRLR\n";
    rw::testing::MergeFixture m;
    ASSERT_TRUE(m.run(project, incoming));
    const MatchTables& t = m.data.tables;
    EXPECT_EQ(t.row(MergeKind::Fam, 1).ProjectRow, 0);
    for (Row r : {1, 2})
        EXPECT_EQ(t.row(MergeKind::Indi, r).ProjectRow, 0) << r;
}

} // namespace
