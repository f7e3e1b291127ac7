// Files written by other programs: every record that an outside count finds arrives.
#include "ReaderTestSupport.h"
#include "support/OutsideFiles.h"
#include "support/TestPaths.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <map>

namespace rw::test {
namespace {

// Record counts by kind from the outside counter (tools/gedcount.py), one map per file, from
// one run of the interpreter.
std::vector<std::map<QString, int>> OutsideCounts(const QStringList& paths)
{
    const QString script = QStringLiteral("import runpy, sys\n"
                                          "tool, files = sys.argv[1], sys.argv[2:]\n"
                                          "for f in files:\n"
                                          "    sys.argv = ['gedcount', f]\n"
                                          "    runpy.run_path(tool)\n"
                                          "    print('--', flush=True)\n");
    QProcess process;
    process.start(QStringLiteral("python3"),
                  QStringList{QStringLiteral("-c"), script, rw::test::ToolPath("/gedcount.py")} +
                      paths);
    std::vector<std::map<QString, int>> all(1);
    if (!process.waitForFinished(60000))
        return {};
    for (const QByteArray& line : process.readAllStandardOutput().split('\n')) {
        if (line.trimmed() == "--") {
            all.emplace_back();
            continue;
        }
        const QList<QByteArray> words = line.trimmed().split(' ');
        if (words.size() == 2)
            all.back()[QString::fromLatin1(words[0])] = words[1].toInt();
    }
    all.pop_back(); // the empty map after the last separator
    return all;
}

TEST(ReaderFiles, EveryRecordOfOtherProgramsFilesArrives)
{
    RW_NEEDS_TESTDATA();
    RW_NEEDS_TOOLS();
    const QStringList files = TestdataFiles();
    // The counter knows UTF-16 only by its mark: it counts a copy of a file without one.
    QTemporaryDir dir;
    QStringList counted;
    for (const QString& path : files) {
        QFile file(path);
        file.open(QIODevice::ReadOnly);
        const QByteArray bytes = file.readAll();
        if (bytes.size() > 1 && bytes[0] != 0 && bytes[1] == 0) {
            const QString copy = dir.filePath(QFileInfo(path).fileName());
            QFile out(copy);
            out.open(QIODevice::WriteOnly);
            out.write("\xFF\xFE" + bytes);
            counted << copy;
        } else {
            counted << path;
        }
    }
    const auto counts = OutsideCounts(counted);
    ASSERT_EQ(counts.size(), size_t(files.size())) << "gedcount.py did not answer";
    for (qsizetype i = 0; i < files.size(); ++i) {
        SCOPED_TRACE(files[i].toStdString());
        const auto& count = counts[size_t(i)];
        ReaderRun run;
        ASSERT_TRUE(run.read(files[i])) << run.refusal.toStdString();
        EXPECT_EQ(run.slot().IndiRecords.count(), count.at(QStringLiteral("INDI")));
        EXPECT_EQ(run.slot().FamRecords.count(), count.at(QStringLiteral("FAM")));
        EXPECT_GE(run.slot().NoteRecords.count(), count.at(QStringLiteral("NOTE")));
        // Private sources (a citation's own text, ids ending in ListSep) are no records of it.
        Row sharedSources = 0;
        for (Row r = 1; r <= run.slot().SourceRecords.count(); ++r)
            sharedSources += !run.slot().SourceRecords[r].Id.view().endsWith(ListSep);
        EXPECT_EQ(sharedSources, count.at(QStringLiteral("SOUR")));
        EXPECT_EQ(run.slot().RepoRecords.count(), count.at(QStringLiteral("REPO")));
        EXPECT_EQ(run.slot().SubmRecords.count(), count.at(QStringLiteral("SUBM")));
        EXPECT_TRUE(run.load.TrailerSeen);
    }
}

// Individuals, families, their names and children as Debian's Gedcom.pm (libgedcom-perl) counts
// them: one line "INDI FAM NAME CHIL ALIA" per file, or "-" for a file it cannot read.
QStringList GedcomPmCounts(const QStringList& paths)
{
    static const char Script[] = R"(
no warnings 'all';
use Gedcom;
for my $f (@ARGV) {
    my $g = eval { Gedcom->new(gedcom_file => $f, read_only => 1) };
    if (!$g) { print "-\n"; next; }
    my @i = $g->individuals; my @fa = $g->families;
    my ($names, $chil, $alia) = (0, 0, 0);
    for (@i) {
        my @n = $_->tag_record("NAME"); $names += @n;
        my @a = $_->tag_record("ALIA"); $alia += @a;
    }
    for (@fa) { my @c = $_->tag_record("CHIL"); $chil += @c; }
    print scalar(@i), " ", scalar(@fa), " ", $names, " ", $chil, " ", $alia, "\n";
})";
    QProcess process;
    process.start(QStringLiteral("perl"),
                  QStringList{QStringLiteral("-e"), QString::fromLatin1(Script)} + paths);
    if (!process.waitForFinished(120000) || process.exitCode() != 0)
        return {};
    QStringList lines = QString::fromLatin1(process.readAllStandardOutput()).split(u'\n');
    lines.removeLast();
    return lines;
}

qsizetype ListLength(QStringView list)
{
    return list.count(QChar(0x07));
}

// GEDCOM 7's "1 CHIL @VOID@" names no child, which Gedcom.pm (GEDCOM 5.5) counts as one.
qsizetype NullChildren(const QString& path, const SlotTables& s)
{
    if (!s.Head.GedcomVersion.view().startsWith(u"7."))
        return 0;
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll().count("\n1 CHIL @VOID@") : 0;
}

TEST(ReaderFiles, NamesAndChildrenAgreeWithGedcomPm)
{
    QProcess probe;
    probe.start(QStringLiteral("perl"), {QStringLiteral("-MGedcom"), QStringLiteral("-e1")});
    if (!probe.waitForFinished(10000) || probe.exitCode() != 0)
        GTEST_SKIP() << "libgedcom-perl is not installed";
    RW_NEEDS_TESTDATA();
    const QStringList files = TestdataFiles();
    const QStringList counts = GedcomPmCounts(files);
    ASSERT_EQ(counts.size(), files.size());
    int compared = 0;
    for (qsizetype i = 0; i < files.size(); ++i) {
        const QStringList words = counts[i].split(u' ');
        // Gedcom.pm reads neither UTF-16 nor lone-CR line ends; those files have no reference.
        if (words.size() != 5 || (words[0] == u"0" && words[1] == u"0"))
            continue;
        SCOPED_TRACE(files[i].toStdString());
        ReaderRun run;
        ASSERT_TRUE(run.read(files[i]));
        const SlotTables& s = run.slot();
        qsizetype children = 0;
        for (Row f = 1; f <= s.FamRecords.count(); ++f)
            children += ListLength(s.FamRecords[f].ChildIds.view());
        EXPECT_EQ(s.IndiRecords.count(), words[0].toInt());
        EXPECT_EQ(s.FamRecords.count(), words[1].toInt());
        // Family Tree Maker writes further names as ALIA; they are read as names.
        const int aliases = run.load.SourceProgramCode == ProgramFTM ? words[4].toInt() : 0;
        EXPECT_EQ(s.NameRecords.count(), words[2].toInt() + aliases);
        EXPECT_EQ(children + NullChildren(files[i], s), words[3].toInt());
        ++compared;
    }
    EXPECT_GE(compared, 20);
}

} // namespace
} // namespace rw::test
