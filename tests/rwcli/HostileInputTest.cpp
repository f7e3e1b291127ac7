// Bad targets and bad input for every command that reads or writes a project, each a small
// generated file and a process per command: an output that is one of the command's inputs, an
// output that is a folder, identifiers too long to read, a full disk. Each ends with one line
// on standard error and a failure status, and every file the command was given is as it was.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <csignal>
#include <cstring>
#include <functional>
#include <map>
#include <sys/resource.h>

#include "support/TestPaths.h"

namespace {

struct Ran {
    int status = -1;
    QString out;
    QString err;
};

Ran RunProgram(const QString& program, const QStringList& args,
               const std::function<void(QProcess&)>& setUp = {})
{
    QProcess process;
    if (setUp)
        setUp(process);
    process.start(program, args);
    process.waitForFinished(120000);
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            QString::fromUtf8(process.readAllStandardOutput()),
            QString::fromUtf8(process.readAllStandardError())};
}

Ran Cli(const QStringList& args, const std::function<void(QProcess&)>& setUp = {})
{
    return RunProgram(rw::test::CliProgramPath(), args, setUp);
}

QString Scrivlet()
{
    return QFileInfo(rw::test::CliProgramPath()).dir().filePath(QStringLiteral("scrivlet"));
}

// The files a process may write are limited to this many bytes, as if the disk were full.
std::function<void(QProcess&)> DiskFullAfter(rlim_t bytes)
{
    return [bytes](QProcess& process) {
        process.setChildProcessModifier([bytes] {
            std::signal(SIGXFSZ, SIG_IGN);
            const rlimit limit{bytes, bytes};
            setrlimit(RLIMIT_FSIZE, &limit);
        });
    };
}

QByteArray Bytes(const QString& path)
{
    QFile in(path);
    return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray();
}

void Write(const QString& path, const QByteArray& bytes)
{
    QFile out(path);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly)) << path.toStdString();
    out.write(bytes);
}

QByteArray Gedcom(std::initializer_list<QByteArray> lines)
{
    QByteArray out;
    for (const QByteArray& line : lines)
        out += line + "\r\n";
    return out;
}

const QByteArray Family = Gedcom(
    {"0 HEAD", "1 CHAR UTF-8", "0 @I1@ INDI", "1 NAME John /Smith/", "1 FAMS @F1@", "0 @I2@ INDI",
     "1 NAME Mary /Jones/", "1 FAMS @F1@", "0 @I3@ INDI", "1 NAME Tom /Smith/", "1 FAMC @F1@",
     "0 @F1@ FAM", "1 HUSB @I1@", "1 WIFE @I2@", "1 CHIL @I3@", "0 TRLR"});

// A family whose husband has an identifier of `digits` digits.
QByteArray FamilyWithLongId(int digits)
{
    const QByteArray id = "@I" + QByteArray(digits, '7') + '@';
    return Gedcom({"0 HEAD", "1 CHAR UTF-8", "0 " + id + " INDI", "1 NAME John /Smith/",
                   "1 FAMS @F1@", "0 @I2@ INDI", "1 NAME Mary /Jones/", "1 FAMS @F1@", "0 @F1@ FAM",
                   "1 HUSB " + id, "1 WIFE @I2@", "0 TRLR"});
}

// One folder of inputs: a GEDCOM file, the project imported from it, settings files, links.
struct Inputs {
    QTemporaryDir dir;
    QString ged = dir.filePath(QStringLiteral("a.ged"));
    QString project = dir.filePath(QStringLiteral("p.rtwv"));
    QString importOptions = dir.filePath(QStringLiteral("import.ini"));
    QString mergeOptions = dir.filePath(QStringLiteral("merge.ini"));
    QString reportOptions = dir.filePath(QStringLiteral("report.ini"));

    Inputs()
    {
        Write(ged, Family);
        const Ran imported = Cli({QStringLiteral("import"), ged, project});
        EXPECT_EQ(imported.status, 0) << imported.err.toStdString();
        Write(importOptions, "PUNT=1\r\n");
        Write(mergeOptions, "MeTO=2\n");
        Write(reportOptions, "OUTP=1\r\n");
    }
    QString path(const char* name) const { return dir.filePath(QString::fromLatin1(name)); }
    std::map<QString, QByteArray> snapshot() const
    {
        std::map<QString, QByteArray> files;
        for (const QFileInfo& entry : QDir(dir.path())
                                          .entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot |
                                                         QDir::System | QDir::Hidden))
            files[entry.fileName()] = entry.isSymLink()
                                          ? "link to " + entry.symLinkTarget().toUtf8()
                                      : entry.isDir() ? QByteArray("folder")
                                                      : Bytes(entry.filePath());
        return files;
    }
};

void ExpectOneLineFailure(const Ran& ran, const QString& args)
{
    EXPECT_NE(ran.status, 0) << args.toStdString();
    EXPECT_FALSE(ran.err.trimmed().isEmpty()) << args.toStdString();
    EXPECT_EQ(ran.err.trimmed().count(u'\n'), 0) << ran.err.toStdString();
    EXPECT_FALSE(ran.err.contains(u"PLEASE EMAIL")) << ran.err.toStdString();
}

} // namespace

// Whatever names the output (the same path, another spelling of it, a link to it), a command
// never writes over a file it reads: it is refused before anything is read or written.
TEST(HostileInput, NoCommandWritesOverItsOwnInput)
{
    Inputs in;
    const QString gedLink = in.path("link.ged");
    const QString projectLink = in.path("link.rtwv");
    ASSERT_TRUE(QFile::link(in.ged, gedLink));
    ASSERT_TRUE(QFile::link(in.project, projectLink));
    const QString gedDotted = in.dir.path() + QStringLiteral("/./a.ged");
    const QString I1 = QStringLiteral("I1");
    const QString utf8 = QStringLiteral("utf8");
    const QStringList cases[] = {
        {"import", in.ged, in.ged},
        {"import", in.ged, gedLink},
        {"import", in.ged, gedDotted},
        {"import", in.ged, in.importOptions, "--options", in.importOptions},
        {"save-as", in.project, in.project, "--encoding", utf8},
        {"save-as", in.project, projectLink, "--encoding", utf8},
        {"export", in.project, in.project},
        {"export", in.project, projectLink},
        {"branches", in.ged, "--root", I1, "--export", in.ged},
        {"branches", in.ged, "--root", I1, "--export", gedLink},
        {"branches", in.project, "--root", I1, "--export", in.project},
        {"merge", in.project, in.ged, "--apply", in.project},
        {"merge", in.project, in.ged, "--apply", gedDotted},
        {"merge", in.project, in.ged, "--options", in.mergeOptions, "--apply", in.mergeOptions},
        {"merge", in.ged, in.ged, "--apply", in.ged},
        {"datasheet", in.ged, "--person", I1, "--out", in.ged},
        {"datasheet", in.project, "--person", I1, "--out", in.reportOptions, "--options",
         in.reportOptions},
        {"options", in.reportOptions, "--write", in.reportOptions},
    };
    const auto before = in.snapshot();
    for (const QStringList& args : cases) {
        SCOPED_TRACE(args.join(u' ').toStdString());
        const Ran ran = Cli(args);
        ExpectOneLineFailure(ran, args.join(u' '));
        EXPECT_TRUE(ran.err.contains(u"being read")) << ran.err.toStdString();
        EXPECT_EQ(in.snapshot(), before);
    }
    EXPECT_EQ(Cli({QStringLiteral("info"), in.project}).status, 0);
}

// An output that names a folder is refused before anything is written, beside it or in it.
TEST(HostileInput, AFolderTargetIsRefusedBeforeAnythingIsWritten)
{
    Inputs in;
    const QString folder = in.path("out");
    const QString projectFolder = in.path("out.rtwv");
    ASSERT_TRUE(QDir().mkpath(folder));
    ASSERT_TRUE(QDir().mkpath(projectFolder));
    const QString I1 = QStringLiteral("I1");
    const QStringList cases[] = {
        {"import", in.ged, folder},
        {"import", in.ged, projectFolder},
        {"save-as", in.project, projectFolder, "--encoding", "utf8"},
        {"export", in.project, folder},
        {"branches", in.ged, "--root", I1, "--export", folder},
        {"merge", in.project, in.ged, "--apply", projectFolder},
        {"datasheet", in.ged, "--person", I1, "--out", folder},
        {"options", in.reportOptions, "--write", folder},
    };
    const auto before = in.snapshot();
    for (const QStringList& args : cases) {
        SCOPED_TRACE(args.join(u' ').toStdString());
        const Ran ran = Cli(args);
        ExpectOneLineFailure(ran, args.join(u' '));
        EXPECT_TRUE(ran.err.contains(u"is a folder")) << ran.err.toStdString();
        EXPECT_EQ(in.snapshot(), before);
        EXPECT_TRUE(QDir(folder).isEmpty());
        EXPECT_TRUE(QDir(projectFolder).isEmpty());
    }
}

// An identifier of a hundred thousand digits, as a record's and as a pointer, refuses the file
// in every command that reads it, with a message that quotes only the start of it; an import
// writes no project.
TEST(HostileInput, AnIdentifierTooLongToReadRefusesTheFileEverywhere)
{
    Inputs in;
    const QString huge = in.path("huge.ged");
    Write(huge, FamilyWithLongId(100000));
    const QString pointer = in.path("pointer.ged");
    Write(pointer, Gedcom({"0 HEAD", "0 @I1@ INDI", "1 NAME Ann /Lee/",
                           "1 FAMS @F" + QByteArray(300, '1') + '@', "0 TRLR"}));
    const QString I2 = QStringLiteral("I2");
    for (const QString& file : {huge, pointer}) {
        const QStringList cases[] = {
            {"info", file},
            {"import", file, in.path("huge.rtwv")},
            {"checks", file},
            {"check", file},
            {"model", file},
            {"population", file, "--subject", I2},
            {"branches", file, "--root", I2},
            {"merge", in.project, file},
            {"merge", file, in.ged},
            {"datasheet", file, "--person", I2, "--out", in.path("sheet.pdf")},
            {"report", file, "--subject", I2, "--out", in.path("report")},
        };
        for (const QStringList& args : cases) {
            SCOPED_TRACE(args.join(u' ').toStdString());
            const Ran ran = Cli(args);
            ExpectOneLineFailure(ran, args.join(u' '));
            EXPECT_TRUE(ran.err.contains(u"identifiers of up to 255 characters"))
                << ran.err.left(500).toStdString();
            EXPECT_TRUE(ran.err.contains(file == huge ? u"@I77777777" : u"@F11111111"))
                << ran.err.left(500).toStdString();
            EXPECT_LT(ran.err.size(), 400);
        }
    }
    EXPECT_FALSE(QFile::exists(in.path("huge.rtwv")));
    EXPECT_FALSE(QFile::exists(in.path("sheet.pdf")));
}

// An identifier with a number too large to count on from (25 digits) is read and kept; the
// identifiers a merge makes after it count on from the others, and the result loads again.
TEST(HostileInput, ALongNumberInAnIdentifierLeavesTheNewIdentifiersValid)
{
    Inputs in;
    const QString wide = in.path("wide.ged");
    Write(wide, FamilyWithLongId(25));
    const QString project = in.path("wide.rtwv");
    const Ran imported = Cli({QStringLiteral("import"), wide, project});
    ASSERT_EQ(imported.status, 0) << imported.err.toStdString();
    ASSERT_EQ(Cli({QStringLiteral("info"), project}).status, 0);
    const QString incoming = in.path("incoming.ged");
    Write(incoming, Gedcom({"0 HEAD", "0 @I1@ INDI", "1 NAME Zed /Zulu/", "0 TRLR"}));
    const QString merged = in.path("merged.rtwv");
    for (const QString& into : {wide, project}) {
        SCOPED_TRACE(into.toStdString());
        const Ran ran =
            Cli({QStringLiteral("merge"), into, incoming, QStringLiteral("--apply"), merged});
        ASSERT_EQ(ran.status, 0) << ran.err.toStdString();
        const Ran exported = Cli({QStringLiteral("export"), merged, in.path("merged.ged")});
        ASSERT_EQ(exported.status, 0) << exported.err.toStdString();
        const QByteArray text = Bytes(in.path("merged.ged"));
        EXPECT_TRUE(text.contains("0 @I3@ INDI")) << text.constData();
        EXPECT_TRUE(text.contains("0 @I" + QByteArray(25, '7') + "@ INDI"));
        EXPECT_FALSE(text.contains("@I-")) << text.constData();
    }
}

// What went wrong is said, and nothing is claimed that did not happen.
TEST(HostileInput, FailuresSayWhatHappened)
{
    Inputs in;
    const auto before = in.snapshot();
    // A person the project lacks: no sheet.
    const QString sheet = in.path("sheet.pdf");
    const Ran sheetRan = Cli({QStringLiteral("datasheet"), in.project, QStringLiteral("--person"),
                              QStringLiteral("I999"), QStringLiteral("--out"), sheet});
    ExpectOneLineFailure(sheetRan, QStringLiteral("datasheet"));
    EXPECT_TRUE(sheetRan.err.contains(u"I999")) << sheetRan.err.toStdString();
    EXPECT_FALSE(QFile::exists(sheet));

    // A merge whose project could not be saved applied nothing.
    const Ran unsaved = Cli({QStringLiteral("merge"), in.project, in.ged, QStringLiteral("--apply"),
                             in.path("missing/out.rtwv")});
    ExpectOneLineFailure(unsaved, QStringLiteral("merge"));
    EXPECT_TRUE(unsaved.err.contains(u"not saved")) << unsaved.err.toStdString();
    EXPECT_FALSE(unsaved.err.contains(u"rows applied")) << unsaved.err.toStdString();

    // A full disk (here a limit on file sizes) is named, never told as a stopped export; the old
    // files stay whole and no temporary file is left.
    const QString why = QString::fromLocal8Bit(std::strerror(EFBIG));
    const QString existing = in.path("existing.ged");
    Write(existing, "old");
    const QStringList full[] = {
        {"export", in.project, existing},
        {"branches", in.ged, "--root", "I1", "--export", existing},
        {"import", in.ged, in.path("new.rtwv")},
        {"merge", in.project, in.ged, "--apply", in.path("merged.rtwv")},
    };
    for (const QStringList& args : full) {
        SCOPED_TRACE(args.join(u' ').toStdString());
        const Ran ran = Cli(args, DiskFullAfter(200));
        ExpectOneLineFailure(ran, args.join(u' '));
        EXPECT_TRUE(ran.err.contains(why) || ran.err.contains(u"The disk is full."))
            << ran.err.toStdString();
        EXPECT_FALSE(ran.err.contains(u"stopped at an error")) << ran.err.toStdString();
        EXPECT_FALSE(ran.err.contains(u"rows applied")) << ran.err.toStdString();
        EXPECT_EQ(Bytes(existing), "old");
    }
    auto after = in.snapshot();
    after.erase(QStringLiteral("existing.ged"));
    EXPECT_EQ(after, before);

    // The findings of a check that cannot be written: a status of their own, apart from
    // "findings found" (1).
    const QString deadLink = in.path("dead-link.ged");
    Write(deadLink, Gedcom({"0 HEAD", "0 @I1@ INDI", "1 FAMS @F9@", "0 TRLR"}));
    const Ran lost =
        RunProgram(Scrivlet(), {QStringLiteral("--check"), deadLink}, [](QProcess& process) {
            process.setStandardOutputFile(QStringLiteral("/dev/full"));
        });
    EXPECT_EQ(lost.status, 3) << lost.err.toStdString();
    EXPECT_TRUE(lost.err.contains(u"could not be written")) << lost.err.toStdString();
    const Ran written = RunProgram(Scrivlet(), {QStringLiteral("--check"), deadLink});
    EXPECT_EQ(written.status, 1) << written.err.toStdString();
}
