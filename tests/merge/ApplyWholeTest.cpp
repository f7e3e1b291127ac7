// Applying a merge keeps the project whole. A file merged with itself adds no record and no link
// that one side states and the other does not; a changed copy of a file (people removed, facts
// changed, people added, every record renumbered) pairs its people and families with the
// original's as its truth says, and its apply leaves the store's invariants as they were.
#include "edit/StoreInvariants.h"
#include "gedcom/writer/GedcomExport.h"
#include "merge/ApplyMerge.h"
#include "merge/Confirmation.h"
#include "support/MergeDecisions.h"
#include "support/MergeFixture.h"
#include "support/OutsideFiles.h"
#include "support/TestPaths.h"
#include "support/TestdataFiles.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QProcess>
#include <QTemporaryDir>

#include <map>
#include <set>
#include <string>

using namespace rw;

namespace {

const QString Testdata = rw::test::TestdataPath();

QByteArray Bytes(const QString& path)
{
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    return file.readAll();
}

// The matching of two files; slot 0 holds the project as it was read until the apply.
struct Merge : rw::testing::MergeFixture {
    bool run(const QString& project, const QString& incoming, const MergeOptions& options = {})
    {
        return MergeFixture::run(Bytes(project), Bytes(incoming), options);
    }
    // What `rwcli merge --apply` applies: every match the report's first view confirms.
    ApplyResult apply()
    {
        data.tables.DeriveGridFlags();
        ConfirmMergeDependencies(store, data);
        SettleAlternatives(data, {});
        return ApplyMergeToProject(store, data, {});
    }
    // The live records of every kind, "INDI 5 FAM 2 ...".
    std::string counts()
    {
        SlotTables& t = store.slot(0);
        std::string out;
        for (MergeKind kind : MergeKinds) {
            Row live = 0;
            for (Row r = 1; r <= RecordCount(t, kind); ++r)
                live += IsDeleted(t, kind, r) ? 0 : 1;
            out += KindTag(kind).toStdString() + ' ' + std::to_string(live) + ' ';
        }
        return out + "OBJE " + std::to_string(t.MediaRecords.count());
    }
    // Where the project records' claims and the rows' matches disagree, one a line: each
    // project record names the row matched to it, and no other row holds it.
    std::string claimsAstray()
    {
        std::string out;
        for (MergeKind kind : MergeKinds) {
            std::vector<Row> claims(size_t(RecordCount(store.slot(0), kind)) + 1, 0);
            for (Row r = 1; r <= data.tables.count(kind); ++r)
                if (const Row p = data.tables.row(kind, r).ProjectRow; p > 0) {
                    if (claims[size_t(p)] != 0)
                        out += KindTag(kind).toStdString() + " project row " + std::to_string(p) +
                               " matched twice\n";
                    claims[size_t(p)] = r;
                }
            for (Row p = 1; p < Row(claims.size()); ++p)
                if (data.marks.hitOf(kind, p) != claims[size_t(p)])
                    out += KindTag(kind).toStdString() + " project row " + std::to_string(p) +
                           " names row " + std::to_string(data.marks.hitOf(kind, p)) +
                           ", matched to " + std::to_string(claims[size_t(p)]) + '\n';
        }
        return out;
    }
    // The invariant checker's findings in the project, one a line, sorted.
    std::string faults()
    {
        store.setActiveSlot(0);
        std::multiset<std::string> found;
        for (const StoreFinding& f : CheckStoreInvariants(store))
            found.insert((StoreFaultName(f.fault) + QStringLiteral(": ") + f.text).toStdString());
        std::string out;
        for (const std::string& f : found)
            out += f + '\n';
        return out;
    }
};

// The GEDCOM files of the fixtures and of the outside test data.
QStringList EveryGedcomFile()
{
    return rw::test::GedcomFilesUnder(rw::test::FixturePath()) + rw::test::TestdataGedcomFiles();
}

// Merged with itself, any file adds nothing and states every link on both sides as it did:
// whole-project.ged holds the records that came in again before (a family listing children it
// never defines, empty sources, submitters and a note, a source that only names a picture).
TEST(ApplyWhole, AFileMergedWithItselfAddsNoRecordAndNoOneSidedLink)
{
    const QStringList files = EveryGedcomFile();
    int merged = 0;
    for (const QString& file : files) {
        SCOPED_TRACE(file.toStdString());
        Merge m;
        if (!m.run(file, file))
            continue; // refused by the reader, or without individuals
        ++merged;
        const auto counts = m.counts();
        const auto faults = m.faults();
        const ApplyResult applied = m.apply();
        ASSERT_TRUE(applied.ok) << applied.message.toStdString();
        EXPECT_EQ(applied.created, 0);
        EXPECT_EQ(m.counts(), counts);
        EXPECT_EQ(m.faults(), faults);
    }
    EXPECT_GT(merged, files.size() * 9 / 10);
    if (!QFileInfo(Testdata).isDir())
        GTEST_SKIP() << "fixtures only: no outside test data in " << Testdata.toStdString();
}

// The editor applies a merge while no long operation is marked as running (and a Stop may be
// pressed meanwhile): the back references and libraries the apply rebuilds at its end come back
// whole all the same, as they do in a batch.
TEST(ApplyWhole, AnApplyRebuildsItsBookkeepingWholeWhateverTheStopFlagSays)
{
    for (const char* name : {"every-551-line.ged", "media-embedded.ged"}) {
        SCOPED_TRACE(name);
        const QString file =
            rw::test::FixturePath() + QStringLiteral("/gedcom/") + QLatin1String(name);
        Merge m;
        ASSERT_TRUE(m.run(file, file));
        const SlotTables& project = m.store.slot(0);
        const auto faults = m.faults();
        const Row places = project.PlaceLibrary.count(), media = project.MediaLibrary.count();
        ASSERT_GT(places + media, 0);
        m.context.flags().processActive = false;
        const ApplyResult applied = m.apply();
        ASSERT_TRUE(applied.ok) << applied.message.toStdString();
        EXPECT_EQ(m.faults(), faults);
        EXPECT_EQ(project.PlaceLibrary.count(), places);
        EXPECT_EQ(project.MediaLibrary.count(), media);
    }
}

} // namespace

namespace {

// Every matched record confirmed and applied: each updated project record keeps its identifier
// and the record number the other program gave it, and a new one brings its own.
TEST(ApplyWhole, UpdatedRecordsKeepTheirIdentifiersAndRecordNumbers)
{
    const QString file = rw::test::FixturePath("/merge/whole-project.ged");
    QByteArray changed = Bytes(file);
    changed.replace("2 PLAC Leeds", "2 PLAC Leeds, Yorkshire");
    changed.replace("1 MARR\n", "1 MARR\n2 PLAC York\n");
    changed.replace("0 @U3@ SUBM", "0 @I30@ INDI\n1 NAME Fenna /Faulkner/\n1 RIN MH:I1030\n"
                                   "0 @U3@ SUBM");
    Merge m;
    ASSERT_TRUE(m.MergeFixture::run(Bytes(file), changed));
    const std::string faults = m.faults();
    std::map<std::pair<int, QString>, QString> numbers;
    SlotTables& project = m.store.slot(0);
    for (MergeKind kind : {MergeKind::Indi, MergeKind::Fam})
        for (Row r = 1; r <= RecordCount(project, kind); ++r)
            numbers[{KindIndex(kind), RecordId(project, kind, r).toString()}] =
                RecordNumber(project, kind, r).toString();
    for (MergeKind kind : MergeKinds)
        for (Row r = 1; r <= m.data.tables.count(kind); ++r) {
            MatchRow& row = m.data.tables.row(kind, r);
            row.MatchFlag = row.ProjectRow > 0 ? 1 : -1;
            row.ConfirmFlag = 1;
        }
    ConfirmMergeDependencies(m.store, m.data);
    SettleAlternatives(m.data, {});
    ApplyOptions options;
    options.noUpdatePerfect = false; // every matched record is written again
    const ApplyResult applied = ApplyMergeToProject(m.store, m.data, options);
    ASSERT_TRUE(applied.ok) << applied.message.toStdString();
    EXPECT_EQ(applied.created, 1);
    EXPECT_GT(applied.merged, 10);
    for (const auto& [key, number] : numbers) {
        const MergeKind kind =
            key.first == KindIndex(MergeKind::Indi) ? MergeKind::Indi : MergeKind::Fam;
        const Row r = FindRecord(project, kind, key.second);
        ASSERT_GT(r, 0) << key.second.toStdString();
        EXPECT_EQ(RecordNumber(project, kind, r).toString(), number) << key.second.toStdString();
    }
    const Row added = FindRecord(
        project, MergeKind::Indi,
        m.data.tables.row(MergeKind::Indi, m.incomingRow(MergeKind::Indi, u"I30")).LockRef);
    ASSERT_GT(added, 0);
    EXPECT_EQ(RecordNumber(project, MergeKind::Indi, added).toString(), QStringLiteral("MH:I1030"));
    EXPECT_EQ(m.faults(), faults);
}

// The records of the project as an export writes them, by identifier, each without its change
// block (the apply stamps what it writes).
std::map<QString, QStringList> ExportedRecords(RecordStore& store)
{
    QTemporaryDir dir;
    ExportRequest request;
    request.path = dir.filePath(QStringLiteral("export.ged"));
    store.setActiveSlot(0);
    const ExportResult result = ExportGedcom(store, request);
    EXPECT_TRUE(result.ok) << result.message.toStdString();
    std::map<QString, QStringList> out;
    QStringList* record = nullptr;
    bool inChange = false;
    for (const QString& line : QString::fromUtf8(Bytes(request.path)).split(u'\n')) {
        const QString trimmed = line.trimmed();
        if (trimmed.startsWith(u"0 ")) {
            record = trimmed.startsWith(u"0 @") ? &out[trimmed.section(u' ', 1, 1)] : nullptr;
            inChange = false;
            continue;
        }
        if (trimmed.startsWith(u"1 "))
            inChange = trimmed == u"1 CHAN";
        if (record && !inChange)
            *record << trimmed;
    }
    return out;
}

// A record new to the project comes in as an import of its file would read it: with the lines
// of the program that wrote it, at the record's end and under its name and events.
TEST(ApplyWhole, ANewRecordBringsTheLinesItsProgramWrote)
{
    const QByteArray project = "0 HEAD\n1 GEDC\n2 VERS 5.5.1\n1 CHAR UTF-8\n"
                               "0 @I1@ INDI\n1 NAME John /Smith/\n1 SEX M\n1 BIRT\n2 DATE 1900\n"
                               "0 TRLR\n";
    const QByteArray incoming = "0 HEAD\n1 SOUR OTHERPROG\n1 GEDC\n2 VERS 5.5.1\n1 CHAR UTF-8\n"
                                "0 @I1@ INDI\n1 NAME John /Smith/\n1 SEX M\n1 BIRT\n2 DATE 1900\n"
                                "0 @I2@ INDI\n1 NAME Mary /Jones/\n2 _AKA Molly\n1 SEX F\n"
                                "1 BIRT\n2 DATE 1902\n2 _PRIM Y\n1 _UID BBBB2222\n"
                                "1 _MYTAG custom value\n2 _SUB sub value\n0 TRLR\n";
    Merge m;
    ASSERT_TRUE(m.MergeFixture::run(project, incoming));
    const ApplyResult applied = m.apply();
    ASSERT_TRUE(applied.ok) << applied.message.toStdString();
    ASSERT_EQ(applied.created, 1);
    const QString added =
        m.data.tables.row(MergeKind::Indi, m.incomingRow(MergeKind::Indi, u"I2")).LockRef;
    rw::testing::MergeFixture imported;
    ASSERT_TRUE(imported.run(incoming, project));
    const QStringList expected = ExportedRecords(imported.store)[QStringLiteral("@I2@")];
    EXPECT_TRUE(expected.contains(QStringLiteral("1 _UID BBBB2222")));
    EXPECT_TRUE(expected.contains(QStringLiteral("2 _PRIM Y")));
    EXPECT_EQ(ExportedRecords(m.store)[u'@' + added + u'@'], expected);
}

// A copy written by this program numbers its records from its own rows ("RIN RTWV_I1"): a record
// of it that comes in as new takes a number of its own, never one a project record carries, and
// one of another program keeps its number.
TEST(ApplyWhole, NewRecordsTakeNoRecordNumberOfTheProject)
{
    const QByteArray project = "0 HEAD\n1 GEDC\n2 VERS 5.5.1\n1 CHAR UTF-8\n"
                               "0 @I1@ INDI\n1 NAME John /Smith/\n1 SEX M\n1 BIRT\n2 DATE 1900\n"
                               "0 @I2@ INDI\n1 NAME Ann /Smith/\n1 SEX F\n1 BIRT\n2 DATE 1902\n"
                               "0 TRLR\n";
    const QByteArray incoming = "0 HEAD\n1 GEDC\n2 VERS 5.5.1\n1 CHAR UTF-8\n"
                                "0 @I1@ INDI\n1 NAME Karl /Berg/\n1 SEX M\n1 BIRT\n2 DATE 1850\n"
                                "1 RIN RTWV_I1\n0 @I2@ INDI\n1 NAME Eva /Lund/\n1 SEX F\n"
                                "1 BIRT\n2 DATE 1852\n1 RIN 4711\n0 TRLR\n";
    Merge m;
    ASSERT_TRUE(m.MergeFixture::run(project, incoming));
    const ApplyResult applied = m.apply();
    ASSERT_TRUE(applied.ok) << applied.message.toStdString();
    ASSERT_EQ(applied.created, 2);
    QStringList numbers;
    for (const auto& [id, lines] : ExportedRecords(m.store))
        if (id.startsWith(u"@I"))
            numbers << lines.filter(QStringLiteral("1 RIN "));
    EXPECT_EQ(numbers.size(), 4);
    EXPECT_EQ(numbers.removeDuplicates(), 0) << numbers.join(u' ').toStdString();
    EXPECT_TRUE(numbers.contains(QStringLiteral("1 RIN 4711")));
}

// A project whose links name records it lacks (I1 a partner in F2, a child of F3, an associate
// of I4): the new records of a merge take other identifiers, so that no such link comes to
// name one of them.
TEST(ApplyWhole, NewRecordsTakeNoIdentifierADanglingLinkNames)
{
    const QByteArray project = "0 HEAD\n1 GEDC\n2 VERS 5.5.1\n1 CHAR UTF-8\n"
                               "0 @I1@ INDI\n1 NAME John /Smith/\n1 SEX M\n1 FAMS @F2@\n"
                               "1 FAMC @F3@\n1 ASSO @I4@\n2 RELA Friend\n"
                               "0 @I2@ INDI\n1 NAME Ann /Smith/\n1 SEX F\n1 FAMS @F1@\n"
                               "0 @F1@ FAM\n1 WIFE @I2@\n0 TRLR\n";
    const QByteArray incoming =
        "0 HEAD\n1 GEDC\n2 VERS 5.5.1\n1 CHAR UTF-8\n"
        "0 @I1@ INDI\n1 NAME Karl /Berg/\n1 SEX M\n1 BIRT\n2 DATE 1850\n"
        "1 FAMS @F1@\n0 @I2@ INDI\n1 NAME Eva /Lund/\n1 SEX F\n"
        "1 BIRT\n2 DATE 1852\n1 FAMS @F1@\n0 @I3@ INDI\n1 NAME Olof /Berg/\n"
        "1 SEX M\n1 BIRT\n2 DATE 1880\n1 FAMC @F1@\n"
        "0 @F1@ FAM\n1 HUSB @I1@\n1 WIFE @I2@\n1 CHIL @I3@\n0 TRLR\n";
    Merge m;
    ASSERT_TRUE(m.MergeFixture::run(project, incoming));
    const ApplyResult applied = m.apply();
    ASSERT_TRUE(applied.ok) << applied.message.toStdString();
    ASSERT_EQ(applied.created, 4);
    QStringList taken;
    for (MergeKind kind : {MergeKind::Indi, MergeKind::Fam})
        for (Row r = 1; r <= m.data.tables.count(kind); ++r)
            taken << m.data.tables.row(kind, r).LockRef;
    for (const char* named : {"F2", "F3", "I4"})
        EXPECT_FALSE(taken.contains(QLatin1String(named)))
            << named << " " << taken.join(u' ').toStdString();
    EXPECT_EQ(m.store.slot(0).FamRecords[m.projectRow(MergeKind::Fam, u"F1")].WifeId, u"I2");
}

// A project record that a merge updates keeps the lines another program wrote in it where they
// stand (under its event, at its end), as the export of a fresh import of the result holds them,
// and no export writes them a second time as a note record of their own.
TEST(ApplyWhole, AnUpdatedRecordKeepsTheLinesItsProgramWroteInPlace)
{
    const QByteArray project = "0 HEAD\n1 SOUR OTHERPROG\n1 GEDC\n2 VERS 5.5.1\n1 CHAR UTF-8\n"
                               "0 @I1@ INDI\n1 NAME John /Smith/\n1 SEX M\n1 BIRT\n2 DATE 1900\n"
                               "2 _PRIM Y\n1 NOTE First inline note\n1 _UID AAAA1111\n0 TRLR\n";
    QByteArray incoming = project;
    incoming.replace("2 DATE 1900", "2 DATE 1900\n2 PLAC Leeds");
    incoming.replace("First inline note", "Changed inline note");
    Merge m;
    ASSERT_TRUE(m.MergeFixture::run(project, incoming));
    for (Row r = 1; r <= m.data.tables.count(MergeKind::Indi); ++r) {
        MatchRow& row = m.data.tables.row(MergeKind::Indi, r);
        row.MatchFlag = 1;
        row.ConfirmFlag = 1;
    }
    ConfirmMergeDependencies(m.store, m.data);
    SettleAlternatives(m.data, {});
    const ApplyResult applied = ApplyMergeToProject(m.store, m.data, {});
    ASSERT_TRUE(applied.ok) << applied.message.toStdString();
    ASSERT_EQ(applied.merged, 1);
    const std::map<QString, QStringList> merged = ExportedRecords(m.store);
    rw::testing::MergeFixture imported;
    ASSERT_TRUE(imported.run(incoming, project));
    std::map<QString, QStringList> expected = ExportedRecords(imported.store);
    EXPECT_TRUE(expected[QStringLiteral("@I1@")].contains(QStringLiteral("2 _PRIM Y")));
    EXPECT_EQ(merged.count(QStringLiteral("@RTWV_UNK_TAG_1@")), 0u);
    EXPECT_EQ(merged.at(QStringLiteral("@I1@")), expected[QStringLiteral("@I1@")]);
}

} // namespace

namespace {

// A changed copy of a file as another researcher might have it, made by
// scripts/merge-perturb.py, and its truth: the original's identifier of every copied record.
struct ChangedCopy {
    QString path;
    QHash<QString, QString> truth; // "INDI X12" -> "I7"
};

ChangedCopy MakeChangedCopy(const QString& original, const QString& folder, int seed)
{
    ChangedCopy copy{folder + QStringLiteral("/copy.ged"), {}};
    const QString truthPath = folder + QStringLiteral("/truth.tsv");
    QProcess run;
    run.start(QStringLiteral("python3"),
              {rw::test::ScriptPath("/merge-perturb.py"), original, copy.path, truthPath,
               QStringLiteral("--seed"), QString::number(seed)});
    EXPECT_TRUE(run.waitForFinished(120000) && run.exitCode() == 0)
        << run.readAllStandardError().toStdString();
    for (const QString& line : QString::fromUtf8(Bytes(truthPath)).split(u'\n')) {
        const QStringList parts = line.split(u'\t');
        if (parts.size() == 3)
            copy.truth.insert(parts[0] + u' ' + parts[1], parts[2]);
    }
    return copy;
}

struct Measure {
    int pairs = 0, found = 0, right = 0;
    double precision() const { return found ? double(right) / found : 1; }
    double recall() const { return pairs ? double(right) / pairs : 1; }
};

// The merge's own pairing of individuals or families against the truth. A family of the copy
// that kept none of its members is no pair to find: nothing in it tells which it was.
Measure Measured(Merge& m, MergeKind kind, const ChangedCopy& copy)
{
    Measure out;
    const SlotTables& incoming = m.store.slot(1);
    for (Row r = 1; r <= m.data.tables.count(kind); ++r) {
        const QString id = WithoutPrefix(RecordId(incoming, kind, r), m.data.MergeIdPrefix);
        const QString expected = copy.truth.value(KindTag(kind) + u' ' + id);
        const Row p = m.data.tables.row(kind, r).ProjectRow;
        const bool right = p > 0 && RecordId(m.store.slot(0), kind, p) == expected;
        const FamRecord* fam = kind == MergeKind::Fam ? &incoming.FamRecords[r] : nullptr;
        const bool memberless =
            fam && fam->HusbandId.isEmpty() && fam->WifeId.isEmpty() && fam->ChildIds.isEmpty();
        out.pairs += !expected.isEmpty() && !memberless;
        out.found += p > 0;
        out.right += right && !memberless;
    }
    return out;
}

// With the default options (the relationship path filter on) four changed copies of each file
// of 40 to 3,000 people pair their people and families as their truth says, and applying each
// leaves no link that one side states and the other does not.
TEST(ApplyWhole, ChangedCopiesPairAsTheirTruthAndApplyWhole)
{
    RW_NEEDS_TESTDATA();
    QStringList files = {rw::test::FixturePath("/report/lineage.ged")};
    for (const char* name : {"gramps-sample", "Harry_Potter", "kennedy", "assess",
                             "EnglishTudorRoyalFamily", "bullinger", "royal92"})
        files << Testdata + QStringLiteral("/programs/%1.ged").arg(QLatin1StringView(name));
    for (const QString& original : files)
        for (const int seed : {1, 2, 3, 4}) {
            SCOPED_TRACE(original.toStdString() + " seed " + std::to_string(seed));
            QTemporaryDir dir;
            const ChangedCopy copy = MakeChangedCopy(original, dir.path(), seed);
            Merge m;
            ASSERT_TRUE(m.run(original, copy.path));
            EXPECT_EQ(m.claimsAstray(), "");
            for (MergeKind kind : {MergeKind::Indi, MergeKind::Fam}) {
                const Measure measured = Measured(m, kind, copy);
                EXPECT_GE(measured.precision(), 0.98) << KindTag(kind).toStdString();
                EXPECT_GE(measured.recall(), 0.98) << KindTag(kind).toStdString();
            }
            const std::string faults = m.faults();
            const ApplyResult applied = m.apply();
            ASSERT_TRUE(applied.ok) << applied.message.toStdString();
            EXPECT_EQ(m.faults(), faults);
        }
}

} // namespace

namespace {

// Edwin and Frida with their parents Carl and Dora; Carl's parents Adam and Bertha.
const char* const AckroydFamily =
    "0 @I1@ INDI\n1 NAME Adam /Ackroyd/\n1 SEX M\n1 BIRT\n2 DATE 1801\n1 FAMS @F1@\n"
    "0 @I2@ INDI\n1 NAME Bertha /Brannigan/\n1 SEX F\n1 BIRT\n2 DATE 1803\n1 FAMS @F1@\n"
    "0 @I3@ INDI\n1 NAME Carl /Ackroyd/\n1 SEX M\n1 BIRT\n2 DATE 1830\n1 FAMC @F1@\n"
    "1 FAMS @F2@\n"
    "0 @I4@ INDI\n1 NAME Dora /Cuthbertson/\n1 SEX F\n1 BIRT\n2 DATE 1832\n1 FAMS @F2@\n"
    "0 @I5@ INDI\n1 NAME Edwin /Ackroyd/\n1 SEX M\n1 BIRT\n2 DATE 1855\n1 DEAT\n"
    "2 DATE 1920\n1 FAMC @F2@\n"
    "0 @I6@ INDI\n1 NAME Frida /Ackroyd/\n1 SEX F\n1 BIRT\n2 DATE 1857\n1 FAMC @F2@\n"
    "0 @F1@ FAM\n1 HUSB @I1@\n1 WIFE @I2@\n1 CHIL @I3@\n"
    "0 @F2@ FAM\n1 HUSB @I3@\n1 WIFE @I4@\n1 CHIL @I5@\n1 CHIL @I6@\n";

// A copy without Carl: from Edwin, the anchor of both trees, Frida is reached through her mother
// ("BV") where the project reaches her through her father ("AV"). The missing father is
// unknown, not a disagreement: Frida is paired with herself, whether her facts agree with the
// project's wholly or not.
TEST(ApplyWhole, ARelativeMissingFromTheCopyLeavesThePathFilterUnknowing)
{
    for (const char* frida : {"2 DATE 1857\n", "2 DATE 1859\n"}) {
        SCOPED_TRACE(frida);
        QByteArray copy(AckroydFamily);
        copy.replace("0 @I3@ INDI\n1 NAME Carl /Ackroyd/\n1 SEX M\n1 BIRT\n2 DATE 1830\n"
                     "1 FAMC @F1@\n1 FAMS @F2@\n",
                     "");
        copy.replace("1 CHIL @I3@\n", "");
        copy.replace("1 HUSB @I3@\n", "");
        copy.replace("1 NAME Frida /Ackroyd/\n1 SEX F\n1 BIRT\n2 DATE 1857\n",
                     QByteArray("1 NAME Frida /Ackroyd/\n1 SEX F\n1 BIRT\n") + frida);
        Merge m;
        ASSERT_TRUE(m.MergeFixture::run(rw::testing::GedcomFile(AckroydFamily),
                                        rw::testing::GedcomFile(copy.constData())));
        for (const char* id : {"I1", "I2", "I4", "I5", "I6"}) {
            const MatchRow& row = m.data.tables.row(
                MergeKind::Indi, m.incomingRow(MergeKind::Indi, QString::fromLatin1(id)));
            ASSERT_GT(row.ProjectRow, 0) << id;
            EXPECT_EQ(RecordId(m.store.slot(0), MergeKind::Indi, row.ProjectRow),
                      QString::fromLatin1(id));
        }
        const MatchRow& family =
            m.data.tables.row(MergeKind::Fam, m.incomingRow(MergeKind::Fam, u"F2"));
        ASSERT_GT(family.ProjectRow, 0);
        EXPECT_EQ(RecordId(m.store.slot(0), MergeKind::Fam, family.ProjectRow),
                  QStringLiteral("F2"));
    }
}

} // namespace

namespace {

// Carl's parents are missing from the copy: his family pairs with theirs, not with Egon's, whose
// empty wife's role agrees with the copy's. A misspelt name scores as any other against its
// namesakes: Mray goes to Mary, not to Ann who comes first; and Jonh to John, with his family,
// not to Peter, whose family would then be Jonh's too.
TEST(ApplyWhole, WhatACopyLostCountsAsUnknown)
{
    const char* const project =
        "0 @I1@ INDI\n1 NAME Adam /Ackroyd/\n1 SEX M\n1 BIRT\n2 DATE 1801\n1 FAMS @F1@\n"
        "0 @I2@ INDI\n1 NAME Bertha /Brannigan/\n1 SEX F\n1 BIRT\n2 DATE 1803\n1 FAMS @F1@\n"
        "0 @I3@ INDI\n1 NAME Carl /Ackroyd/\n1 SEX M\n1 BIRT\n2 DATE 1830\n1 FAMC @F1@\n"
        "0 @I4@ INDI\n1 NAME Egon /Ackroyd/\n1 SEX M\n1 BIRT\n2 DATE 1790\n1 FAMS @F2@\n"
        "0 @I5@ INDI\n1 NAME Dora /Ackroyd/\n1 SEX F\n1 BIRT\n2 DATE 1825\n1 FAMC @F2@\n"
        "0 @I6@ INDI\n1 NAME Ann /Smith/\n1 SEX F\n"
        "0 @I7@ INDI\n1 NAME Mary /Smith/\n1 SEX F\n"
        "0 @F1@ FAM\n1 HUSB @I1@\n1 WIFE @I2@\n1 CHIL @I3@\n"
        "0 @I8@ INDI\n1 NAME Peter /Moor/\n1 SEX M\n1 BIRT\n2 DATE 1800\n1 FAMS @F3@\n"
        "0 @I9@ INDI\n1 NAME John /Moor/\n1 SEX M\n1 BIRT\n2 DATE 1800\n1 FAMS @F4@\n"
        "0 @F2@ FAM\n1 HUSB @I4@\n1 CHIL @I5@\n"
        "0 @F3@ FAM\n1 HUSB @I8@\n"
        "0 @F4@ FAM\n1 HUSB @I9@\n";
    const char* const copy =
        "0 @I3@ INDI\n1 NAME Carl /Ackroyd/\n1 SEX M\n1 BIRT\n2 DATE 1830\n1 FAMC @F1@\n"
        "0 @I7@ INDI\n1 NAME Mray /Smith/\n1 SEX F\n"
        "0 @I9@ INDI\n1 NAME Jonh /Moor/\n1 SEX M\n1 BIRT\n2 DATE 1800\n1 FAMS @F4@\n"
        "0 @F1@ FAM\n1 CHIL @I3@\n"
        "0 @F4@ FAM\n1 HUSB @I9@\n";
    Merge m;
    ASSERT_TRUE(
        m.MergeFixture::run(rw::testing::GedcomFile(project), rw::testing::GedcomFile(copy)));
    for (const auto& [kind, id] :
         {std::pair(MergeKind::Fam, "F1"), std::pair(MergeKind::Indi, "I7"),
          std::pair(MergeKind::Indi, "I3"), std::pair(MergeKind::Indi, "I9"),
          std::pair(MergeKind::Fam, "F4")}) {
        const MatchRow& row = m.data.tables.row(kind, m.incomingRow(kind, QString::fromLatin1(id)));
        ASSERT_GT(row.ProjectRow, 0) << id;
        EXPECT_EQ(RecordId(m.store.slot(0), kind, row.ProjectRow), QString::fromLatin1(id));
    }
}

// A family follows its spouse's match. Jaent, misspelt, scores alike against both Janets, and the
// first one's row wins her at first; the parents she shares with the second move her there, and
// her family, which lost its husband, goes along with her to the second Janet's, rather than
// staying unmatched to be added as a second copy. Janet Stewart's two families that lost their
// husbands both choose the family her whole one has taken, and their second choices go to her
// own families, not to her namesake's of a lower row, that score alike.
TEST(ApplyWhole, AFamilyFollowsItsSpousesMatch)
{
    const char* const douglas =
        "0 @I1@ INDI\n1 NAME Janet /Douglas/\n1 SEX F\n1 FAMC @F1@\n"
        "0 @I2@ INDI\n1 NAME Hugh /Douglas/\n1 SEX M\n1 BIRT\n2 DATE 1480\n1 FAMS @F1@\n"
        "0 @I3@ INDI\n1 NAME Janet /Douglas/\n1 SEX F\n1 FAMC @F2@\n1 FAMS @F3@\n"
        "0 @I4@ INDI\n1 NAME William /Douglas/\n1 SEX M\n1 BIRT\n2 DATE 1490\n1 FAMS @F2@\n"
        "0 @I5@ INDI\n1 NAME Agnes /Keith/\n1 SEX F\n1 BIRT\n2 DATE 1495\n1 FAMS @F2@\n"
        "0 @I6@ INDI\n1 NAME Robert /Bruce/\n1 SEX M\n1 BIRT\n2 DATE 1515\n1 FAMS @F3@\n"
        "0 @F1@ FAM\n1 HUSB @I2@\n1 CHIL @I1@\n"
        "0 @F2@ FAM\n1 HUSB @I4@\n1 WIFE @I5@\n1 CHIL @I3@\n"
        "0 @F3@ FAM\n1 HUSB @I6@\n1 WIFE @I3@\n";
    const char* const douglasCopy =
        "0 @I3@ INDI\n1 NAME Jaent /Douglas/\n1 SEX F\n1 FAMC @F2@\n1 FAMS @F3@\n"
        "0 @I4@ INDI\n1 NAME William /Douglas/\n1 SEX M\n1 BIRT\n2 DATE 1490\n1 FAMS @F2@\n"
        "0 @I5@ INDI\n1 NAME Agnes /Keith/\n1 SEX F\n1 BIRT\n2 DATE 1495\n1 FAMS @F2@\n"
        "0 @F2@ FAM\n1 HUSB @I4@\n1 WIFE @I5@\n1 CHIL @I3@\n"
        "0 @F3@ FAM\n1 WIFE @I3@\n";
    const char* const stewart =
        "0 @I1@ INDI\n1 NAME Janet /Stewart/\n1 SEX F\n"
        "1 FAMS @F1@\n1 FAMS @F3@\n1 FAMS @F4@\n"
        "0 @I2@ INDI\n1 NAME Janet /Stewart/\n1 SEX F\n1 FAMS @F2@\n"
        "0 @I3@ INDI\n1 NAME Malcolm /Fleming/\n1 SEX M\n1 BIRT\n2 DATE 1500\n1 FAMS @F2@\n"
        "0 @I4@ INDI\n1 NAME Hugh /Kennedy/\n1 SEX M\n1 BIRT\n2 DATE 1490\n1 FAMS @F1@\n"
        "0 @I5@ INDI\n1 NAME John /Stewart/\n1 SEX M\n1 BIRT\n2 DATE 1495\n1 FAMS @F3@\n"
        "0 @I6@ INDI\n1 NAME Andrew /Stewart/\n1 SEX M\n1 BIRT\n2 DATE 1498\n1 FAMS @F4@\n"
        "0 @F1@ FAM\n1 HUSB @I4@\n1 WIFE @I1@\n"
        "0 @F2@ FAM\n1 HUSB @I3@\n1 WIFE @I2@\n"
        "0 @F3@ FAM\n1 HUSB @I5@\n1 WIFE @I1@\n"
        "0 @F4@ FAM\n1 HUSB @I6@\n1 WIFE @I1@\n";
    const char* const stewartCopy =
        "0 @I1@ INDI\n1 NAME Janet /Stewart/\n1 SEX F\n"
        "1 FAMS @F1@\n1 FAMS @F3@\n1 FAMS @F4@\n"
        "0 @I4@ INDI\n1 NAME Hugh /Kennedy/\n1 SEX M\n1 BIRT\n2 DATE 1490\n1 FAMS @F1@\n"
        "0 @F1@ FAM\n1 HUSB @I4@\n1 WIFE @I1@\n"
        "0 @F3@ FAM\n1 WIFE @I1@\n"
        "0 @F4@ FAM\n1 WIFE @I1@\n";
    for (const auto& [project, copy] :
         {std::pair(douglas, douglasCopy), std::pair(stewart, stewartCopy)}) {
        SCOPED_TRACE(copy);
        Merge m;
        ASSERT_TRUE(
            m.MergeFixture::run(rw::testing::GedcomFile(project), rw::testing::GedcomFile(copy)));
        const SlotTables& incoming = m.store.slot(1);
        const SlotTables& original = m.store.slot(0);
        for (Row r = 1; r <= m.data.tables.count(MergeKind::Fam); ++r) {
            const MatchRow& family = m.data.tables.row(MergeKind::Fam, r);
            ASSERT_GT(family.ProjectRow, 0) << r;
            const Row wife =
                FindRecord(incoming, MergeKind::Indi, incoming.FamRecords[r].WifeId.view());
            const Row wifeMatch = m.data.tables.row(MergeKind::Indi, wife).ProjectRow;
            ASSERT_GT(wifeMatch, 0);
            const QString wifeId =
                WithoutPrefix(RecordId(incoming, MergeKind::Indi, wife), m.data.MergeIdPrefix);
            EXPECT_EQ(RecordId(original, MergeKind::Indi, wifeMatch), wifeId);
            EXPECT_EQ(original.FamRecords[family.ProjectRow].WifeId.toString(), wifeId);
        }
        const std::string faults = m.faults();
        const std::string before = m.counts();
        ASSERT_TRUE(m.apply().ok);
        EXPECT_EQ(m.counts(), before);
        EXPECT_EQ(m.faults(), faults);
    }
}

} // namespace
