// Every export target in every character set, on a fixture project read from
// tests/fixtures/gedcom/export/project.ged: each target's file as kept in target-NN.ged, files
// that our reader and independent parsers read back whole, and round trips that give the
// project's fields back.
//
// After a deliberate change of the export, the kept files are brought up to date with
//   RW_UPDATE_GOLDEN=1 rw_gedcom_tests --gtest_filter='WriterTargets*'
#include "ReaderTestSupport.h"
#include "WriterTestSupport.h"
#include "dates/PrintQString.h"
#include "gedcom/writer/GedcomExport.h"
#include "store/ProjectLayout.h"
#include "support/TestPaths.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <functional>

using namespace rw;
using namespace rw::test;

namespace {

const QString FixtureDir = rw::test::FixturePath("/gedcom/export");

constexpr ExportCharSet AllSets[] = {ExportCharSet::Ascii, ExportCharSet::Ansel,
                                     ExportCharSet::Ansi, ExportCharSet::Utf8,
                                     ExportCharSet::Unicode};

QByteArray ReadAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Keeps the export's warnings about letters a character set cannot hold out of the test log.
class SilentShell : public QuietShell {
public:
    MessageResult messageBox(const QString&, const QString&, MessageButtons, MessageIcon) override
    {
        return MessageResult::Ok;
    }
};

// The fixture project, read as an import, and its exports.
class WriterTargetsTest : public ::testing::Test {
protected:
    ReaderRun project;
    QTemporaryDir dir;
    SilentShell shell;

    void SetUp() override
    {
        project.context.setShell(shell);
        project.load.options.PUNT = 0; // the kept files were written from the lines understood
        ASSERT_TRUE(project.read(FixtureDir + QStringLiteral("/project.ged")))
            << project.refusal.toStdString();
    }

    // The project exported for target in set, as the export menus write it, at a fixed moment.
    QString exportProject(RecordStore& store, int target, ExportCharSet set,
                          const QString& name = QStringLiteral("export.ged"))
    {
        ExportJob job(store);
        job.target = target;
        job.settings.charSet = set;
        job.flags.gedExportActive = true;
        job.now = QDateTime(QDate(2024, 2, 29), QTime(13, 5, 9));
        const QString path = dir.filePath(name);
        EXPECT_EQ(SaveGed(job, path).status, ExportStatus::Written) << target;
        return path;
    }
};

TEST_F(WriterTargetsTest, EachTargetWritesItsKeptFile)
{
    const bool update = qEnvironmentVariableIsSet("RW_UPDATE_GOLDEN");
    for (int target = TargetRootweave; target <= TargetDisgen; ++target) {
        const QByteArray written =
            ReadAll(exportProject(project.store, target, ExportCharSet::Utf8));
        const QString kept =
            FixtureDir + QStringLiteral("/target-%1.ged").arg(target, 2, 10, QChar(u'0'));
        if (update) {
            QFile file(kept);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(written);
            continue;
        }
        const QByteArray expected = ReadAll(kept);
        ASSERT_FALSE(expected.isEmpty()) << kept.toStdString() << " is missing";
        const QStringList got = SplitWritten(QString::fromUtf8(written));
        const QStringList want = SplitWritten(QString::fromUtf8(expected));
        EXPECT_EQ(got.join(u'\n').toStdString(), want.join(u'\n').toStdString())
            << "target " << target;
    }
}

// Individuals, families, names and children as Debian's Gedcom.pm (libgedcom-perl) reads each
// file: "INDI FAM NAME CHIL" a file, followed by every complaint of its reader about that file.
// The place definitions of Legacy and Roots Magic are records without an identifier, which it
// names as unknown top-level tags; that is their form, not a fault.
QStringList GedcomPmReadings(const QStringList& paths)
{
    static const char Script[] = R"(
no warnings 'all';
use Gedcom;
for my $f (@ARGV) {
    my $g = Gedcom->new(gedcom_file => $f, read_only => 1);
    my @i = $g->individuals; my @fa = $g->families;
    my ($names, $chil) = (0, 0);
    for (@i) { my @n = $_->tag_record("NAME"); $names += @n; }
    for (@fa) { my @c = $_->tag_record("CHIL"); $chil += @c; }
    print scalar(@i), " ", scalar(@fa), " ", $names, " ", $chil, "\n";
})";
    QProcess perl;
    perl.start(QStringLiteral("perl"),
               QStringList{QStringLiteral("-e"), QString::fromLatin1(Script)} + paths);
    if (!perl.waitForFinished(120000))
        return {};
    QStringList readings = QString::fromUtf8(perl.readAllStandardOutput()).split(u'\n');
    readings.removeLast();
    static const QRegularExpression placeDefinition(
        QStringLiteral(": _PLAC(_DEFN)? is not a top level tag$"));
    for (const QString& line : QString::fromUtf8(perl.readAllStandardError()).split(u'\n')) {
        if (line.trimmed().isEmpty() || placeDefinition.match(line).hasMatch())
            continue;
        for (qsizetype i = 0; i < paths.size() && i < readings.size(); ++i)
            if (line.startsWith(paths[i] + u':'))
                readings[i] += u'\n' + line;
    }
    return readings;
}

bool GedcomPmInstalled()
{
    QProcess probe;
    probe.start(QStringLiteral("perl"), {QStringLiteral("-MGedcom"), QStringLiteral("-e1")});
    return probe.waitForFinished(10000) && probe.exitStatus() == QProcess::NormalExit &&
           probe.exitCode() == 0;
}

// The independent checker on each file against itself (levels, line lengths, trailer, names),
// in one run: its exit status and report a file.
QStringList CheckerReports(const QString& checker, const QStringList& paths)
{
    static const char Script[] = R"(
import runpy, sys, io, contextlib
checker, files = sys.argv[1], sys.argv[2:]
for f in files:
    sys.argv = [checker, f, f]
    out = io.StringIO()
    code = 0
    with contextlib.redirect_stdout(out):
        try:
            runpy.run_path(checker, run_name='__main__')
        except SystemExit as e:
            code = e.code if isinstance(e.code, int) else (0 if e.code is None else 1)
    print(code, out.getvalue().replace('\n', ' ').strip())
)";
    QProcess python;
    python.start(QStringLiteral("python3"),
                 QStringList{QStringLiteral("-c"), QString::fromLatin1(Script), checker} + paths);
    if (!python.waitForFinished(120000))
        return {};
    QStringList reports = QString::fromUtf8(python.readAllStandardOutput()).split(u'\n');
    reports.removeLast();
    return reports;
}

// Every target in every character set reads back whole: our reader finds every record and name
// it wrote, the independent checker passes it, and Gedcom.pm counts the same (it reads no
// UTF-16).
TEST_F(WriterTargetsTest, EveryTargetInEverySetReadsBack)
{
    const SlotTables& source = project.slot();
    qsizetype names = 0, children = 0;
    for (Row i = 1; i <= source.IndiRecords.count(); ++i)
        names += source.IndiRecords[i].NameRows.view().count(ListSep);
    for (Row f = 1; f <= source.FamRecords.count(); ++f)
        children += source.FamRecords[f].ChildIds.view().count(ListSep);

    QStringList paths, withoutUtf16;
    for (int target = TargetRootweave; target <= TargetDisgen; ++target) {
        for (ExportCharSet set : AllSets) {
            const QString setName = ExportCharSetName(set);
            SCOPED_TRACE(QStringLiteral("target %1 %2").arg(target).arg(setName).toStdString());
            const QString path = exportProject(
                project.store, target, set, QStringLiteral("t%1-%2.ged").arg(target).arg(setName));
            paths << path;
            if (set != ExportCharSet::Unicode)
                withoutUtf16 << path;
            ReaderRun back;
            ASSERT_TRUE(back.read(path)) << back.refusal.toStdString();
            EXPECT_TRUE(back.load.TrailerSeen);
            EXPECT_EQ(back.slot().IndiRecords.count(), source.IndiRecords.count());
            EXPECT_EQ(back.slot().FamRecords.count(), source.FamRecords.count());
            EXPECT_EQ(back.slot().NameRecords.count(), names);
            if (set == ExportCharSet::Utf8 || set == ExportCharSet::Unicode) {
                for (Row n = 1; n <= back.slot().NameRecords.count(); ++n)
                    EXPECT_EQ(NameLineValue(back.slot().NameRecords[n]),
                              NameLineValue(source.NameRecords[n]));
            }
        }
    }

    const QString checker = rw::test::ToolPath("/gedcheck.py");
    if (QFile::exists(checker)) {
        const QStringList reports = CheckerReports(checker, paths);
        ASSERT_EQ(reports.size(), paths.size());
        for (qsizetype i = 0; i < paths.size(); ++i)
            EXPECT_TRUE(reports[i].startsWith(u"0 "))
                << paths[i].toStdString() << ": " << reports[i].toStdString();
    }
    if (GedcomPmInstalled()) {
        const QString expected = QStringLiteral("%1 %2 %3 %4")
                                     .arg(source.IndiRecords.count())
                                     .arg(source.FamRecords.count())
                                     .arg(names)
                                     .arg(children);
        const QStringList readings = GedcomPmReadings(withoutUtf16);
        ASSERT_EQ(readings.size(), withoutUtf16.size());
        for (qsizetype i = 0; i < readings.size(); ++i)
            EXPECT_EQ(readings[i], expected) << withoutUtf16[i].toStdString();
    }
}

// The value of every stored field of every table, one text per field that differs from a fresh
// record ("Table row field=value"), so that two projects compare as two lists.
template <class Table> void DescribeTable(const char* name, const Table& table, QStringList& out)
{
    using Record = std::remove_cvref_t<decltype(table[1])>;
    const Record empty{};
    for (Row r = 1; r <= table.count(); ++r) {
        forEachFieldPair(
            table[r], empty,
            [&](const char* field, const auto& value, const auto& blank, unsigned flags) {
                if ((flags & (NotStored | Bookkeeping)) || value == blank)
                    return;
                QString text;
                if constexpr (std::is_arithmetic_v<std::remove_cvref_t<decltype(value)>>)
                    text = QString::number(value);
                else
                    text = value.toString();
                out << QStringLiteral("%1 %2 %3=%4")
                           .arg(QLatin1String(name))
                           .arg(r)
                           .arg(QLatin1String(field), text);
            });
    }
}

QStringList DescribeProject(SlotTables& t)
{
    QStringList out;
#define RW_DESCRIBE(table) DescribeTable(#table, t.table, out)
    RW_DESCRIBE(SubmRecords), RW_DESCRIBE(IndiRecords), RW_DESCRIBE(NameRecords);
    RW_DESCRIBE(AssoRecords), RW_DESCRIBE(FamRecords), RW_DESCRIBE(FamcLinkRecords);
    RW_DESCRIBE(FamsLinkRecords), RW_DESCRIBE(EventRecords), RW_DESCRIBE(PlaceDetailRecords);
    RW_DESCRIBE(AddrRecords), RW_DESCRIBE(NoteRecords), RW_DESCRIBE(CiteRecords);
    RW_DESCRIBE(CiteTextRecords), RW_DESCRIBE(SourceRecords), RW_DESCRIBE(SourceDataRecords);
    RW_DESCRIBE(SourceEventRecords), RW_DESCRIBE(RepoRecords), RW_DESCRIBE(RepoCiteRecords);
    RW_DESCRIBE(RepoCallRecords), RW_DESCRIBE(MediaRecords), RW_DESCRIBE(ChanRecords);
    RW_DESCRIBE(PlaceLibrary), RW_DESCRIBE(TagRecords);
#undef RW_DESCRIBE
    return out;
}

// The fields one list has and the other lacks, for a readable failure.
QStringList Missing(const QStringList& from, const QStringList& in)
{
    QStringList out;
    for (const QString& entry : from)
        if (!in.contains(entry))
            out << entry;
    return out;
}

// The own dialect is lossless: project -> export -> import gives every stored field back.
TEST_F(WriterTargetsTest, OwnDialectRoundTripGivesEveryStoredFieldBack)
{
    // One export first fills the default record numbers, which the project then keeps.
    exportProject(project.store, TargetRootweave, ExportCharSet::Unicode,
                  QStringLiteral("first.ged"));
    const QStringList before = DescribeProject(project.slot());
    ReaderRun back;
    ASSERT_TRUE(back.read(exportProject(project.store, TargetRootweave, ExportCharSet::Unicode)));
    const QStringList after = DescribeProject(back.slot());
    const QStringList lost = Missing(before, after), gained = Missing(after, before);
    EXPECT_TRUE(lost.isEmpty()) << "lost:\n" << lost.join(u'\n').toStdString();
    EXPECT_TRUE(gained.isEmpty()) << "changed or added:\n" << gained.join(u'\n').toStdString();
}

// The named text fields of every row of a table read back equal: members of the record, or of
// its rare part (InRare).
template <class Table, class... Members>
void ExpectSameFields(const char* name, const Table& before, const Table& after, Members... members)
{
    ASSERT_EQ(after.count(), before.count()) << name;
    for (Row r = 1; r <= before.count(); ++r)
        (
            [&] {
                EXPECT_EQ(std::invoke(members, after[r]).toString(),
                          std::invoke(members, before[r]).toString())
                    << name << " " << r;
            }(),
            ...);
}

template <class P, class T> auto InRare(T P::*member)
{
    return [member](const auto& record) -> const T& { return (*record.Rare).*member; };
}

// GEDCOM 5.5.1 keeps every standard field: names, events with dates and places, family links,
// sources, repositories, notes, submitters and addresses read back the same.
TEST_F(WriterTargetsTest, Gedcom551RoundTripKeepsTheStandardFields)
{
    ReaderRun back;
    ASSERT_TRUE(back.read(exportProject(project.store, TargetGedcom551, ExportCharSet::Utf8)));
    const SlotTables& a = project.slot();
    const SlotTables& b = back.slot();
    using I = IndiRecord;
    ExpectSameFields("INDI", a.IndiRecords, b.IndiRecords, &I::Id, &I::Sex, &I::Restriction,
                     InRare(&IndiRare::AliasIds), &I::Rfn, InRare(&IndiRare::Afn));
    ExpectSameFields("NAME", a.NameRecords, b.NameRecords, &NameRecord::Given, &NameRecord::Surname,
                     InRare(&NameRare::Nickname));
    using E = EventRecord;
    ExpectSameFields("EVEN", a.EventRecords, b.EventRecords, &E::Tag, &E::Date,
                     InRare(&EventRare::Cause), InRare(&EventRare::Descriptor));
    using P = PlaceDetailRecord;
    ExpectSameFields("PLAC", a.PlaceDetailRecords, b.PlaceDetailRecords, &P::Place, &P::Latitude,
                     &P::Longitude);
    ExpectSameFields("FAM", a.FamRecords, b.FamRecords, &FamRecord::ChildIds, &FamRecord::HusbandId,
                     &FamRecord::WifeId);
    ExpectSameFields("SOUR", a.SourceRecords, b.SourceRecords, &SourceRecord::Title,
                     &SourceRecord::Author);
    ExpectSameFields("REPO", a.RepoRecords, b.RepoRecords, &RepoRecord::Name);
    ExpectSameFields("SUBM", a.SubmRecords, b.SubmRecords, &SubmRecord::Name);
    ExpectSameFields("ADDR", a.AddrRecords, b.AddrRecords, &AddrRecord::AddrText, &AddrRecord::City,
                     &AddrRecord::Phone1);
    // Notes come back without the own mark-up, which standard GEDCOM has no form for.
    ASSERT_EQ(b.NoteRecords.count(), a.NoteRecords.count());
    for (Row n = 1; n <= a.NoteRecords.count(); ++n)
        EXPECT_EQ(b.NoteRecords[n].Text.toString(),
                  CheckFontCodes(a.NoteRecords[n].Text.view(), TargetGedcom551, 2));
}

// Gramps 5.1 imports every target's file, and the standard target's in every character set,
// and writes back each individual and family it read (where it is installed). One run of
// Gramps imports them all into one tree.
TEST_F(WriterTargetsTest, GrampsImportsEveryTarget)
{
    const QString gramps = QStandardPaths::findExecutable(QStringLiteral("gramps"));
    if (gramps.isEmpty())
        GTEST_SKIP() << "gramps is not installed";
    QStringList arguments{QStringLiteral("-y")};
    int files = 0;
    auto add = [&](int target, ExportCharSet set) {
        arguments
            << QStringLiteral("-i")
            << exportProject(
                   project.store, target, set,
                   QStringLiteral("gramps-%1-%2.ged").arg(target).arg(ExportCharSetName(set)));
        ++files;
    };
    for (int target = TargetRootweave; target <= TargetDisgen; ++target)
        add(target, ExportCharSet::Utf8);
    for (ExportCharSet set : AllSets)
        if (set != ExportCharSet::Utf8)
            add(TargetGedcom55, set);
    const QString out = dir.filePath(QStringLiteral("gramps-out.ged"));
    arguments << QStringLiteral("-e") << out << QStringLiteral("-f") << QStringLiteral("ged");

    QProcess run;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("HOME"), dir.path()); // a database of its own
    run.setProcessEnvironment(env);
    run.setProcessChannelMode(QProcess::MergedChannels);
    run.start(gramps, arguments);
    ASSERT_TRUE(run.waitForFinished(120000));
    const std::string log = QString::fromUtf8(run.readAll()).toStdString();
    EXPECT_EQ(run.exitCode(), 0) << log;
    const QString written = QString::fromUtf8(ReadAll(out));
    static const QRegularExpression indi(QStringLiteral("\\n0 @[^@]+@ INDI")),
        fam(QStringLiteral("\\n0 @[^@]+@ FAM"));
    EXPECT_EQ(written.count(indi), files * project.slot().IndiRecords.count()) << log;
    EXPECT_EQ(written.count(fam), files * project.slot().FamRecords.count()) << log;
}

} // namespace
