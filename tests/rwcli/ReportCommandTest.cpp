// rwcli report and rootpress --report: a whole report written headless, the paths of its files
// printed; bad input refused in one line with nothing left behind; --help and --version of
// every program.
#include <gtest/gtest.h>

#include "support/CliReports.h"
#include "support/OutsideFiles.h"
#include "support/TestPaths.h"

#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QStringList>
#include <QTemporaryDir>

namespace {

// What a run leaves for the tests: its exit status, the lines of standard output without the empty
// ones, and standard error as it came. The report command prints one path a line, so the size of
// out is the number of files it says it wrote.
struct Ran {
    int status;
    QStringList out;
    QString err;
};

// A run with its own home, so that the report program's data folder (its "rtps.sec") is the
// test's.
Ran Start(const QString& program, const QStringList& args, const QString& home)
{
    QProcess process;
    // The system's environment is the base, so that the program still finds what it needs there,
    // and only the entries below differ. Each test passes a temporary folder as home, so runs of
    // different tests share no section list and no cache, while runs within one test do.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("HOME"), home);
    env.insert(QStringLiteral("XDG_DATA_HOME"), home + QStringLiteral("/.local/share"));
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), home + QStringLiteral("/.config"));
    // With no display and no platform named, the programs have to work headless even when the
    // suite runs on a desktop. EveryProgramAnswersHelpAndVersion relies on this for its "no
    // display" message.
    env.remove(QStringLiteral("DISPLAY"));
    env.remove(QStringLiteral("WAYLAND_DISPLAY"));
    env.remove(QStringLiteral("QT_QPA_PLATFORM"));
    process.setProcessEnvironment(env);
    process.start(program, args);
    process.waitForFinished(120000);
    // A crash becomes -1, which matches neither the 0 nor the 1 that the tests expect, so it
    // cannot pass for an orderly refusal.
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            QString::fromUtf8(process.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts),
            QString::fromUtf8(process.readAllStandardError())};
}

// The GEDCOM file that many tests here report on. It lies in the source tree, so a test that edits
// its input or puts it at risk works on a copy in its own home.
const QString Sample = rw::test::SourceTreePath("/data/samples/sample.ged");

QString ProgramPath(const char* name)
{
    // The programs are looked for in the folder of the command line program, so they have to be
    // built side by side.
    return QFileInfo(rw::test::CliProgramPath()).dir().filePath(QLatin1String(name));
}

// Both programs write the same report into the same folder, one after the other, so the second run
// also shows that a folder holding an earlier report is accepted and its file replaced. The PDF
// run then uses that folder a third time.
TEST(RwcliReport, WritesTheReportAndPrintsWhereItIs)
{
    QTemporaryDir home;
    const QString out = home.filePath(QStringLiteral("report"));
    for (const char* program : {"rwcli", "rootpress"}) {
        // The two programs differ only in how a report is asked for: rwcli takes a command word,
        // rootpress an option. The arguments after it are the same.
        const QStringList command = QLatin1String(program) == u"rwcli"
                                        ? QStringList{QStringLiteral("report")}
                                        : QStringList{QStringLiteral("--report")};
        const Ran ran =
            Start(ProgramPath(program),
                  command + QStringList{Sample, QStringLiteral("--subject"), QStringLiteral("I1"),
                                        QStringLiteral("--out"), out},
                  home.path());
        ASSERT_EQ(ran.status, 0) << program << ": " << ran.err.toStdString();
        // One path is expected, and out.front() below needs the list not to be empty, hence the
        // assertion that ends the test.
        ASSERT_EQ(ran.out.size(), 1);
        EXPECT_EQ(ran.out.front(), QDir(out).filePath(QStringLiteral("RTPS.txt")));
        QFile file(ran.out.front());
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        // The text file is UTF-16, low byte first, with a byte-order mark. The assertion also
        // makes sure that the two bytes skipped in the next step are there.
        ASSERT_TRUE(bytes.startsWith("\xFF\xFE"));
        // The length is counted in 16-bit units after the mark: a file of 10 bytes gives (10 - 2)
        // / 2 = 4 units.
        const QString text = QString::fromUtf16(
            reinterpret_cast<const char16_t*>(bytes.constData() + 2), (bytes.size() - 2) / 2);
        EXPECT_TRUE(text.contains(QStringLiteral("JOHANN WEBER"))) << text.left(400).toStdString();
        EXPECT_TRUE(text.contains(QStringLiteral("CONTENTS")));
    }
    // The PDF document, on the suite's own writer.
    const Ran pdf =
        Start(ProgramPath("rwcli"),
              {QStringLiteral("report"), Sample, QStringLiteral("--subject"), QStringLiteral("I1"),
               QStringLiteral("--out"), out, QStringLiteral("--format"), QStringLiteral("pdf")},
              home.path());
    ASSERT_EQ(pdf.status, 0) << pdf.err.toStdString();
    ASSERT_EQ(pdf.out.size(), 1);
    QFile document(pdf.out.front());
    ASSERT_TRUE(document.open(QIODevice::ReadOnly));
    EXPECT_TRUE(document.readAll().startsWith("%PDF-"));
    // The section list was made from the standard set in the program's data folder.
    EXPECT_TRUE(QFile::exists(home.filePath(QStringLiteral(".local/share/Rootpress/rtps.sec"))));
}

// Each case is a run that has to fail with status 1, print no path, say why in one line, and
// remove the output folder again. All cases share one home, and since none of them succeeds, the
// folder's absence can be checked after each one anew.
TEST(RwcliReport, BadInputEndsInOneLineAndLeavesNothing)
{
    QTemporaryDir home;
    // Two levels the run would make, and remove again when it fails.
    const QString out = home.filePath(QStringLiteral("report/2026"));
    // Both values are words where the settings expect numbers, so the file is refused while it is
    // read, before a range comes into question.
    const QString badOptions = home.filePath(QStringLiteral("bad.ini"));
    {
        QFile f(badOptions);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("RFSZ=large\r\ndoIN=yes\r\n");
    }
    // An ordinary empty file. One case asks for an output folder below it, which no file system
    // can make, whoever runs the test.
    const QString blocked = home.filePath(QStringLiteral("file"));
    {
        QFile f(blocked);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    // Writes a settings file into the home and returns its path. The QFile closes when the lambda
    // ends, so the bytes are on disk before a run reads them.
    const auto options = [&](const char* name, const QByteArray& lines) {
        const QString path = home.filePath(QLatin1String(name));
        QFile f(path);
        f.open(QIODevice::WriteOnly);
        f.write(lines);
        return path;
    };
    const QString negativeMargin = options("margin.ini", "SPGL=-5\r\n");
    const QString hugeFont = options("font.ini", "RFSZ=500\r\n");
    // A folder with the name of a GEDCOM file. It stands in for the input file in one case and for
    // the options file in another, and each has to say which of the two it could not read.
    const QString aFolder = home.filePath(QStringLiteral("folder.ged"));
    QDir().mkpath(aFolder);
    const QString base = QStringLiteral("--subject");
    // The arguments after "report", and a piece of the message expected. The piece is matched
    // anywhere in the line, so it leaves out the program's prefix, and it is kept as UTF-8 bytes
    // because one case holds an accented letter.
    const struct {
        QStringList args;
        QByteArray says;
    } cases[] = {
        {{Sample, base, QStringLiteral("I404"), QStringLiteral("--out"), out},
         "No individual has the identifier I404"},
        {{Sample, base, QStringLiteral("I1"), QStringLiteral("--out"), out,
          QStringLiteral("--options"), badOptions},
         "does not read"},
        {{Sample, base, QStringLiteral("I1"), QStringLiteral("--out"),
          blocked + QStringLiteral("/x")},
         "output folder"},
        {{Sample, base, QStringLiteral("I1"), QStringLiteral("--out"), out,
          QStringLiteral("--format"), QStringLiteral("odt")},
         "Unknown report format"},
        {{Sample, base, QStringLiteral("I1"), QStringLiteral("--out"), out,
          QStringLiteral("--language"), QStringLiteral("Klingon")},
         "No report language is called \"Klingon\"; the report languages are Danish or Dansk, "
         "Catalan or Catal\xC3\xA0, "},
        {{home.filePath(QStringLiteral("none.ged")), base, QStringLiteral("I1"),
          QStringLiteral("--out"), out},
         "none.ged: no such file"},
        {{aFolder, base, QStringLiteral("I1"), QStringLiteral("--out"), out},
         "folder.ged: it is a folder"},
        {{QStringLiteral("/dev/zero"), base, QStringLiteral("I1"), QStringLiteral("--out"), out},
         "/dev/zero: it is not a regular file"},
        {{Sample, base, QStringLiteral("I1"), QStringLiteral("--out"), out,
          QStringLiteral("--options"), aFolder},
         "options file " + QFile::encodeName(aFolder) + ": it is a folder"},
        {{Sample, base, QStringLiteral("I1"), QStringLiteral("--out"), out,
          QStringLiteral("--language"), QString()},
         "No report language given"},
        {{Sample, base, QStringLiteral("I1"), QStringLiteral("--out"), out,
          QStringLiteral("--options"), negativeMargin},
         "SPGL=-5 cannot make a report: SPGL goes from 0 to 3 inches"},
        {{Sample, base, QStringLiteral("I1"), QStringLiteral("--out"), out,
          QStringLiteral("--options"), hugeFont},
         "RFSZ=500 cannot make a report: RFSZ goes from 8 to 16 points"},
    };
    for (const auto& c : cases) {
        // The home is the same for every case, so the data folder made by an earlier run is there
        // for the next one.
        const Ran ran = Start(rw::test::CliProgramPath(),
                              QStringList{QStringLiteral("report")} + c.args, home.path());
        EXPECT_EQ(ran.status, 1) << c.says.constData();
        EXPECT_TRUE(ran.out.isEmpty());
        EXPECT_TRUE(ran.err.contains(QString::fromUtf8(c.says))) << ran.err.toStdString();
        // Trimming takes off the line end that closes the message; a line end left inside it would
        // mean a second line.
        EXPECT_EQ(ran.err.trimmed().count(u'\n'), 0) << ran.err.toStdString();
        // The upper of the two levels is checked. A run that removed only "2026" and left "report"
        // standing would fail here.
        EXPECT_FALSE(QFileInfo::exists(home.filePath(QStringLiteral("report"))))
            << c.says.constData() << ": the output folder was left behind";
    }
    // Only the languages installed are offered: no Custom and no Development without their files.
    const Ran unknown = Start(rw::test::CliProgramPath(),
                              {QStringLiteral("report"), Sample, base, QStringLiteral("I1"),
                               QStringLiteral("--out"), out, QStringLiteral("--language"),
                               QStringLiteral("Klingon")},
                              home.path());
    // Swedish is looked for first so that the list of languages is known to be in the message;
    // without that, the two names that must not be there would prove nothing.
    EXPECT_TRUE(unknown.err.contains(QStringLiteral("Swedish")));
    EXPECT_FALSE(unknown.err.contains(QStringLiteral("Development")) ||
                 unknown.err.contains(QStringLiteral("Custom")))
        << unknown.err.toStdString();
    // A section file with a section of no known kind.
    QDir().mkpath(home.filePath(QStringLiteral(".local/share/Rootpress")));
    // The runs before may have left a section list here already. Opening for writing empties it,
    // so the next run reads these lines alone.
    QFile sections(home.filePath(QStringLiteral(".local/share/Rootpress/rtps.sec")));
    ASSERT_TRUE(sections.open(QIODevice::WriteOnly));
    // Section 100 is a kind the program knows and 150 is not, so the message has to name the
    // second one.
    sections.write("LOGICVER:3\r\nSECT:100\r\nDEFAULT:100\r\nSECT:150\r\nDEFAULT:150\r\n");
    // Closed by hand, because the object lives on to the end of the test and the run below needs
    // the whole file on disk.
    sections.close();
    const Ran ran = Start(rw::test::CliProgramPath(),
                          {QStringLiteral("report"), Sample, base, QStringLiteral("I1"),
                           QStringLiteral("--out"), out},
                          home.path());
    EXPECT_EQ(ran.status, 1);
    EXPECT_TRUE(ran.err.contains(QStringLiteral("unknown section 150"))) << ran.err.toStdString();
    EXPECT_FALSE(QFile::exists(QDir(out).filePath(QStringLiteral("RTPS.txt"))));
}

// model and population load the model as the report does: under the import options file beside
// the options (IGNT=BIRT leaves the births out), and with the values a report refuses refused
// in the same line, whether the file cannot read them or their key's range has no place for them.
TEST(RwcliReport, ModelAndPopulationLoadAndRefuseAsTheReportDoes)
{
    // The test has two halves. The first counts the events that the model command sees with and
    // without an import options file; the second gives three bad settings to three commands and
    // compares what they say.
    QTemporaryDir home;
    const auto options = [&](const char* name, const QByteArray& lines) {
        return rw::test::WriteOptionsFile(home.path(), QLatin1String(name), lines);
    };
    const QString plain = options("plain.ini", "doIN=1\r\n");
    // The two options files hold the same line, so any difference between the counts comes from
    // the import options alone. Their file is found by name: births.ini goes with birthsimp.ini,
    // while plain.ini has no such companion.
    const QString births = options("births.ini", "doIN=1\r\n");
    options("birthsimp.ini", "IGNT=BIRT\r\n");
    const auto events = [&](const QString& file) {
        const Ran ran = Start(ProgramPath("rwcli"),
                              {QStringLiteral("model"), Sample, QStringLiteral("--options"), file},
                              home.path());
        EXPECT_EQ(ran.status, 0) << ran.err.toStdString();
        // The first line that holds "EVENTS ", or an empty string when there is none, so that a
        // changed output fails the comparison instead of stopping the test program.
        return ran.out.filter(QStringLiteral("EVENTS ")).value(0);
    };
    EXPECT_EQ(events(plain), QStringLiteral("EVENTS 22"));
    // Leaving the births out takes away 22 - 15 = 7 events; both numbers have to follow when the
    // sample file gains or loses an event.
    EXPECT_EQ(events(births), QStringLiteral("EVENTS 15"));

    const QString subject = QStringLiteral("--subject");
    const QString out = home.filePath(QStringLiteral("out"));
    for (const QByteArray& line :
         {QByteArray("NoAB=2147483647"), QByteArray("NoAB=2"), QByteArray("MTFS=1")}) {
        SCOPED_TRACE(line.constData());
        // The same file name is written again for each setting, so the path in the arguments stays
        // the same and only the content changes.
        const QString bad = options("bad.ini", line + "\r\n");
        // Only the report needs an output folder, and model needs no subject either. Report stands
        // first because its message is the one the others are measured against.
        const struct {
            const char* command;
            QStringList args;
        } commands[] = {
            {"report", {subject, QStringLiteral("I1"), QStringLiteral("--out"), out}},
            {"model", {}},
            {"population", {subject, QStringLiteral("I1")}},
        };
        QString reportSays;
        for (const auto& c : commands) {
            const Ran ran = Start(ProgramPath("rwcli"),
                                  QStringList{QLatin1String(c.command), Sample} + c.args +
                                      QStringList{QStringLiteral("--options"), bad},
                                  home.path());
            EXPECT_EQ(ran.status, 1) << c.command;
            EXPECT_TRUE(ran.out.isEmpty()) << c.command;
            // Cuts off the program and command name up to the first ": ", which differs from
            // command to command. Any later ": " stays, so from "rwcli report: The report option"
            // the part beginning with "The" is left.
            const QString says = ran.err.trimmed().section(QStringLiteral(": "), 1);
            EXPECT_TRUE(says.contains(QString::fromLatin1(line))) << ran.err.toStdString();
            EXPECT_EQ(ran.err.trimmed().count(u'\n'), 0) << ran.err.toStdString();
            // Set by the first command of the table and kept for the other two, then begun anew
            // for the next setting.
            if (reportSays.isEmpty())
                reportSays = says;
            EXPECT_EQ(says, reportSays) << c.command;
        }
    }
}

// A printed report, which rwcli hands to the report program, is refused under the name of the
// program the user ran: "rwcli report:" from rwcli, "rootpress --report:" from rootpress.
TEST(RwcliReport, APrintedReportIsRefusedUnderTheNameOfTheProgramRun)
{
    // The setting is one that ModelAndPopulationLoadAndRefuseAsTheReportDoes shows to be refused,
    // here with the printer format, where two programs take part when rwcli is the one started.
    QTemporaryDir home;
    const QString bad =
        rw::test::WriteOptionsFile(home.path(), QStringLiteral("bad.ini"), "MTFS=1\r\n");
    const QStringList args{Sample,
                           QStringLiteral("--subject"),
                           QStringLiteral("I1"),
                           QStringLiteral("--out"),
                           home.filePath(QStringLiteral("out")),
                           QStringLiteral("--format"),
                           QStringLiteral("printer"),
                           QStringLiteral("--options"),
                           bad};
    // The arguments are the same for both runs; only the program, its way of asking for a report
    // and the name expected in front of the message change.
    const struct {
        const char* program;
        QStringList command;
        const char* prefix;
    } runs[] = {
        {"rwcli", {QStringLiteral("report")}, "rwcli report: The report option MTFS=1 "},
        {"rootpress",
         {QStringLiteral("--report")},
         "rootpress --report: The report option MTFS=1 "},
    };
    for (const auto& r : runs) {
        const Ran ran = Start(ProgramPath(r.program), r.command + args, home.path());
        EXPECT_EQ(ran.status, 1) << r.program;
        // Only lines that begin with one of the two program names are counted, so a notice from a
        // library does not disturb the test. Exactly one is wanted: were both programs to report
        // the refusal, there would be two.
        const QStringList lines =
            ran.err.split(u'\n', Qt::SkipEmptyParts)
                .filter(QRegularExpression(QStringLiteral("^(rwcli|rootpress)")));
        ASSERT_EQ(lines.size(), 1) << ran.err.toStdString();
        EXPECT_TRUE(lines[0].startsWith(QLatin1String(r.prefix))) << lines[0].toStdString();
    }
}

// A report whose file would have the name of a file it is made from refuses in one line and
// leaves that file as it was, on every format that names its file so, from both programs.
TEST(RwcliReport, NoReportWritesOverTheFilesItIsMadeFrom)
{
    // Each case puts an input file at the very path the report would be written to, runs the
    // program, and compares the file with the bytes put there. The table covers both roles an
    // input can have, the GEDCOM file and the options file.
    QTemporaryDir home;
    const QString out = home.filePath(QStringLiteral("report"));
    // The folder has to exist beforehand, because the input files are laid inside it.
    QDir().mkpath(out);
    QFile sample(Sample);
    ASSERT_TRUE(sample.open(QIODevice::ReadOnly));
    // Kept in memory for the whole test: it is the content written for each GEDCOM case and the
    // content expected afterwards.
    const QByteArray gedcom = sample.readAll();
    const QByteArray settings = "RFSZ=11\r\n";
    // The printer format writes its pages as RTPS.pdf too, so it can meet the same file as the pdf
    // format does.
    const struct {
        const char* format;
        const char* name;
        bool isOptions; // the file is the --options file, not the GEDCOM file
    } cases[] = {{"text", "RTPS.txt", false},  {"pdf", "RTPS.pdf", false},
                 {"docx", "RTPS.docx", false}, {"printer", "RTPS.pdf", false},
                 {"text", "RTPS.txt", true},   {"pdf", "RTPS.pdf", true}};
    for (const char* program : {"rwcli", "rootpress"}) {
        for (const auto& c : cases) {
            if (QLatin1String(c.format) == u"printer" && QLatin1String(program) == u"rwcli")
                continue; // rwcli hands a printed report to rootpress
            SCOPED_TRACE(std::string(program) + " " + c.format + " " + c.name);
            // The same path the program builds from the output folder and its own file name. It is
            // also the path that the message has to give.
            const QString input = QDir(out).filePath(QLatin1String(c.name));
            const QByteArray bytes = c.isOptions ? settings : gedcom;
            {
                // The block closes the file before the run, so that the program reads all of it.
                QFile f(input);
                ASSERT_TRUE(f.open(QIODevice::WriteOnly));
                f.write(bytes);
            }
            QStringList args{QLatin1String(program) == u"rwcli" ? QStringLiteral("report")
                                                                : QStringLiteral("--report"),
                             c.isOptions ? Sample : input,
                             QStringLiteral("--subject"),
                             QStringLiteral("I1"),
                             QStringLiteral("--out"),
                             out,
                             QStringLiteral("--format"),
                             QLatin1String(c.format)};
            // In these cases the GEDCOM file is the untouched sample, and the file in danger is
            // the one named here. The settings in it are valid, so the refusal can only come from
            // the clash of names.
            if (c.isOptions)
                args << QStringLiteral("--options") << input;
            const Ran ran = Start(ProgramPath(program), args, home.path());
            EXPECT_EQ(ran.status, 1) << ran.err.toStdString();
            EXPECT_TRUE(ran.out.isEmpty());
            // The words for the two roles differ, so the message has to tell which input was about
            // to be lost.
            const QString says = QStringLiteral("Cannot write %1: it is the %2 being read")
                                     .arg(input, c.isOptions ? QStringLiteral("report options file")
                                                             : QStringLiteral("GEDCOM file"));
            EXPECT_TRUE(ran.err.contains(says)) << ran.err.toStdString();
            EXPECT_EQ(ran.err.trimmed().count(u'\n'), 0) << ran.err.toStdString();
            QFile kept(input);
            ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
            EXPECT_EQ(kept.readAll(), bytes);
            // The input is the only file left: no half-written report and no temporary file beside
            // it.
            EXPECT_EQ(QDir(out).entryList(QDir::Files | QDir::NoDotAndDotDot),
                      QStringList{QLatin1String(c.name)});
            // Taken away so that the next case finds an empty folder. Otherwise an RTPS.txt of
            // this case would still be listed when the next one expects RTPS.pdf alone.
            QFile::remove(input);
        }
    }
}

// Counts are exact past the 16-bit range: a couple with 40,000 children has them all in the
// report, counted right, and none of them among the unconnected.
TEST(RwcliReport, FortyThousandChildrenAreCountedAndListed)
{
    // Builds a file with one couple and their children in memory, then reads the counts back from
    // the text report. As a signed 16-bit number, 40000 would turn into 40000 - 65536 = -25536.
    QTemporaryDir home;
    QByteArray gedcom = "0 HEAD\n1 CHAR UTF-8\n0 @I1@ INDI\n1 NAME Johann /Weber/\n1 SEX M\n"
                        "1 FAMS @F1@\n0 @I2@ INDI\n1 NAME Anna /Schmidt/\n1 SEX F\n1 FAMS @F1@\n";
    // The family record grows beside the individuals in one pass and is joined on after them, so
    // that each child gets its own record and its CHIL line from the same identifier.
    QByteArray family = "0 @F1@ FAM\n1 HUSB @I1@\n1 WIFE @I2@\n";
    // The parents have 1 and 2, so the children run from 3 to 40002, which makes 40000. All are
    // male, because the report is expected to speak of sons.
    for (int c = 3; c < 40003; ++c) {
        const QByteArray id = "@I" + QByteArray::number(c) + '@';
        gedcom += "0 " + id + " INDI\n1 NAME Kind" + QByteArray::number(c) +
                  " /Weber/\n1 SEX M\n1 FAMC @F1@\n";
        family += "1 CHIL " + id + '\n';
    }
    const QString path = home.filePath(QStringLiteral("children.ged"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(gedcom + family + "0 TRLR\n");
    file.close();
    const QString out = home.filePath(QStringLiteral("report"));
    const Ran ran = Start(rw::test::CliProgramPath(),
                          {QStringLiteral("report"), path, QStringLiteral("--subject"),
                           QStringLiteral("I1"), QStringLiteral("--out"), out},
                          home.path());
    ASSERT_EQ(ran.status, 0) << ran.err.toStdString();
    // The path is built from the folder instead of taken from the output, as a text report has one
    // fixed name.
    QFile report(QDir(out).filePath(QStringLiteral("RTPS.txt")));
    ASSERT_TRUE(report.open(QIODevice::ReadOnly));
    const QByteArray bytes = report.readAll();
    const QString text = QString::fromUtf16(
        reinterpret_cast<const char16_t*>(bytes.constData() + 2), (bytes.size() - 2) / 2);
    EXPECT_TRUE(text.contains(QStringLiteral("They had 40000 sons")));
    // The last child carries identifier 40002 and number 40000, two less, because the parents took
    // the first two. The line end before the number makes sure that it is not the tail of a longer
    // one.
    EXPECT_TRUE(text.contains(QStringLiteral("\r\n40000. KIND40002 WEBER")));
    // Had any child lost its tie to the family, it would be listed as unconnected, so the word may
    // not occur in any spelling of capitals.
    EXPECT_FALSE(text.contains(QStringLiteral("UNCONNECTED"), Qt::CaseInsensitive));
}

// A PDF file that cannot be begun (a folder nobody may write in, root included) stops the run
// at once on both engines: one line that names the file and the reason, and nothing after it.
TEST(RwcliReport, APdfThatCannotBeBegunStopsTheRunAtOnce)
{
    // The output folder of this test is /proc itself, which exists only on some systems; elsewhere
    // there is nothing to test.
    if (!QFileInfo(QStringLiteral("/proc/self")).isDir())
        GTEST_SKIP() << "no /proc";
    QTemporaryDir home;
    for (int engine : {0, 1}) {
        // One settings file for each engine, pdf0.ini and pdf1.ini, the engine being chosen by
        // PDEN.
        const QString options = home.filePath(QStringLiteral("pdf%1.ini").arg(engine));
        {
            QFile ini(options);
            ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
            ini.write(QStringLiteral("PDEN=%1\r\nPDFE=1\r\n").arg(engine).toLatin1());
        }
        const Ran ran = Start(rw::test::CliProgramPath(),
                              {QStringLiteral("report"), Sample, QStringLiteral("--subject"),
                               QStringLiteral("I1"), QStringLiteral("--out"),
                               QStringLiteral("/proc"), QStringLiteral("--format"),
                               QStringLiteral("pdf"), QStringLiteral("--options"), options},
                              home.path());
        EXPECT_EQ(ran.status, 1) << "engine " << engine;
        EXPECT_TRUE(ran.out.isEmpty()) << ran.out.join(u'\n').toStdString();
        // Only the program's own lines are counted, those that start with its name, so notices
        // from a library may stand beside them. A run that went on after the failure would add
        // further lines and break the count of one.
        const QStringList lines = ran.err.split(u'\n', Qt::SkipEmptyParts)
                                      .filter(QRegularExpression(QStringLiteral("^rwcli")));
        ASSERT_EQ(lines.size(), 1) << ran.err.toStdString();
        EXPECT_TRUE(lines[0].contains(QStringLiteral("\"/proc/RTPS.pdf\" could not be created")))
            << lines[0].toStdString();
    }
}

// A home whose section list has the front page, contents and narrative, a break to "The
// Sources" with the notes and sources, and a break at the end that no content follows; and an
// options file that applies the breaks, each volume in a file of its own.
struct VolumeHome {
    // Declared before the two paths, which are made from it: members are set up in the order they
    // are declared, so moving it down would use it before it exists. The folder and all in it go
    // away with the object.
    QTemporaryDir home;
    QString options = home.filePath(QStringLiteral("volumes.ini"));
    QString out = home.filePath(QStringLiteral("out"));

    VolumeHome()
    {
        // The section list has to be in place before the first run, since a run without one makes
        // the standard set, as WritesTheReportAndPrintsWhereItIs shows.
        QDir().mkpath(home.filePath(QStringLiteral(".local/share/Rootpress")));
        QFile sections(home.filePath(QStringLiteral(".local/share/Rootpress/rtps.sec")));
        sections.open(QIODevice::WriteOnly);
        // The order of the SECT entries is the order of the report. Break 1001 stands between the
        // narrative and sections 1100 and 1200, which therefore fall into the second volume; break
        // 2101 comes last with nothing behind it.
        sections.write("LOGICVER:3\r\nSECT:100\r\nDEFAULT:100\r\nSECT:200\r\nDEFAULT:200\r\n"
                       "SECT:600\r\nDEFAULT:600\r\nSECT:1001\r\nFILE:\x07\r\nNAME:The Sources\r\n"
                       "SECT:1100\r\nDEFAULT:1100\r\nSECT:1200\r\nDEFAULT:1200\r\n"
                       "SECT:2101\r\nFILE:\x07\r\nNAME:Nothing\r\n");
        QFile ini(options);
        ini.open(QIODevice::WriteOnly);
        ini.write("doNO=1\r\ndoSR=1\r\nAPPV=1\r\nSEPF=1\r\n");
    }

    // The format is the only thing that varies between runs, so differences in the files written
    // come from it alone.
    Ran report(const QString& format)
    {
        return Start(rw::test::CliProgramPath(),
                     {QStringLiteral("report"), Sample, QStringLiteral("--subject"),
                      QStringLiteral("I1"), QStringLiteral("--out"), out,
                      QStringLiteral("--format"), format, QStringLiteral("--options"), options},
                     home.path());
    }
};

// The text of a report file as its reader shows it: pdftotext for a PDF, the UTF-16 text else.
QString ReadBack(const QString& path)
{
    if (path.endsWith(QStringLiteral(".txt"))) {
        QFile file(path);
        file.open(QIODevice::ReadOnly);
        const QByteArray bytes = file.readAll().mid(2); // after the byte-order mark
        // The carriage returns are taken out so that a test can look for text across a line end
        // with a plain \n, whether it came from the text file or from a PDF.
        return QString::fromUtf16(reinterpret_cast<const char16_t*>(bytes.constData()),
                                  bytes.size() / 2)
            .remove(u'\r');
    }
    QProcess text;
    // The dash sends the text to standard output. The tool is looked for in the path, so it has to
    // be installed on the machine that runs the tests.
    text.start(QStringLiteral("pdftotext"), {path, QStringLiteral("-")});
    text.waitForFinished(60000);
    return QString::fromUtf8(text.readAllStandardOutput());
}

// The suite's own PDF writer ("ANSI Only") writes single bytes of one code page: it shows
// Turkish, Polish, Greek and Cyrillic places from its embedded fonts, every font embedded and
// every letter read back, with no notice. A letter its fonts lack too (Georgian) has the report
// written by the multilingual engine instead, with one notice naming it; the run never ends for
// it.
TEST(RwcliReport, EveryLetterOfTheAnsiOnlyEnginesFontsIsShownAndOthersGoToTheMultilingualOne)
{
    // Two reports are made with the same settings. The first holds four places that the chosen
    // engine can show, the second the same four and one it cannot, so only the added place can be
    // the reason for the change of engine.
    QTemporaryDir home;
    const QString out = home.filePath(QStringLiteral("report"));
    const QString options = home.filePath(QStringLiteral("pdf0.ini"));
    {
        QFile ini(options);
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        ini.write("PDEN=0\r\n");
    }
    const QStringList places = {
        QStringLiteral("Karataş, Adana, Türkiye"), QStringLiteral("Łódź, Polska"),
        QStringLiteral("Θεσσαλονίκη, Ελλάδα"), QStringLiteral("Новгород, Россия")};
    // Writes a small family around John Smith, with one residence for each place given, and makes
    // its PDF report. The GEDCOM file and the output are replaced at each call.
    const auto report = [&](const QStringList& placesHeld) {
        QByteArray text("0 HEAD\n1 CHAR UTF-8\n1 GEDC\n2 VERS 5.5.1\n0 @I1@ INDI\n"
                        "1 NAME John /Smith/\n1 SEX M\n1 FAMS @F1@\n");
        // Each residence gets a day of its own, 1 May for the first place, 2 May for the second
        // and so on, so the events are distinct and have a fixed order.
        int day = 1;
        for (const QString& place : placesHeld)
            text += "1 RESI\n2 DATE " + QByteArray::number(day++) + " MAY 1900\n2 PLAC " +
                    place.toUtf8() + "\n";
        text += "0 @I2@ INDI\n1 NAME Ann /Smith/\n1 SEX F\n1 FAMC @F1@\n0 @F1@ FAM\n"
                "1 HUSB @I1@\n1 CHIL @I2@\n0 TRLR\n";
        const QString gedcom = home.filePath(QStringLiteral("places.ged"));
        QFile f(gedcom);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(text);
        // Closed before the run, since the program started next reads the file from disk.
        f.close();
        return Start(rw::test::CliProgramPath(),
                     {QStringLiteral("report"), gedcom, QStringLiteral("--subject"),
                      QStringLiteral("I1"), QStringLiteral("--out"), out,
                      QStringLiteral("--format"), QStringLiteral("pdf"),
                      QStringLiteral("--options"), options},
                     home.path());
    };
    // Runs one of the PDF tools and returns what it prints. Its messages on standard error are
    // left out.
    const auto tool = [](const QString& program, const QStringList& arguments) {
        QProcess process;
        process.start(program, arguments);
        process.waitForFinished(60000);
        return QString::fromUtf8(process.readAllStandardOutput());
    };
    const Ran ran = report(places);
    ASSERT_EQ(ran.status, 0) << ran.err.toStdString();
    ASSERT_EQ(ran.out.size(), 1);
    EXPECT_FALSE(ran.err.contains(QStringLiteral("\"Multilingual\""))) << ran.err.toStdString();
    const QString pdf = ran.out.front();
    // The name of the writer stands in the document's information, which shows that this PDF comes
    // from the suite's own engine and not from the other one.
    EXPECT_TRUE(tool(QStringLiteral("pdfinfo"), {pdf}).contains(QStringLiteral("QuirePDF")));
    QProcess check;
    // Run by hand and not through the lambda above, because here the exit code is what counts: it
    // is 0 when the structure of the file holds no error or warning.
    check.start(QStringLiteral("qpdf"), {QStringLiteral("--check"), pdf});
    check.waitForFinished(60000);
    EXPECT_EQ(check.exitCode(), 0) << check.readAllStandardOutput().toStdString();
    // The table of pdffonts begins with two heading lines, which are skipped, so that each line
    // left stands for one font.
    const QStringList fonts =
        tool(QStringLiteral("pdffonts"), {pdf}).split(u'\n', Qt::SkipEmptyParts).mid(2);
    EXPECT_GT(fonts.size(), 1);
    for (const QString& font : fonts)
        EXPECT_TRUE(font.contains(QLatin1String(" yes "))) << font.toStdString();
    // Runs of blanks and line ends become one blank, so a name that was broken between two words
    // can still be found.
    const QString shown = ReadBack(pdf).simplified();
    // Only the part before the first comma is looked for, such as "Łódź" from "Łódź, Polska", so a
    // line break later in the place does no harm.
    for (const QString& place : places)
        EXPECT_TRUE(shown.contains(place.section(u',', 0, 0))) << place.toStdString() << "\n"
                                                               << shown.toStdString();

    const QString georgian = QStringLiteral("თბილისი, საქართველო");
    const Ran other = report(places + QStringList{georgian});
    ASSERT_EQ(other.status, 0) << other.err.toStdString();
    ASSERT_EQ(other.out.size(), 1);
    // One notice for the whole document is wanted, not one for each letter or each place.
    const QStringList notices = other.err.split(u'\n').filter(QStringLiteral("\"Multilingual\""));
    ASSERT_EQ(notices.size(), 1) << other.err.toStdString();
    // The letters stand in the order they first occur, each one once. In the place name the
    // letters ი, ს, ა, თ and ლ come again and are not repeated, and the comma and the blank are
    // not listed. Letters of the other four places do not appear, because the engine could show
    // them.
    EXPECT_TRUE(notices[0].contains(QStringLiteral("(თ ბ ი ლ ს ა ქ რ ვ ე ო)")))
        << notices[0].toStdString();
    // The engine that takes over has to show the four earlier places as well, not only the one
    // that called for it.
    const QString all = ReadBack(other.out.front()).simplified();
    for (const QString& place : places + QStringList{georgian})
        EXPECT_TRUE(all.contains(place.section(u',', 0, 0))) << place.toStdString();
}

// Volumes are books of pages: the PDF is split at the breaks, the text file and the printer
// are written whole, as one report without volumes.
// The English possessive form ("ECLS") and the great-great limit ("GGlm") of the Preferences
// reach an English report's text: the generation headings and the relationships of a line of
// eight fathers. Another language keeps its own forms.
TEST(RwcliReport, TheEnglishPossessiveAndGreatLimitOptionsReachTheText)
{
    QTemporaryDir home;
    QByteArray gedcom = "0 HEAD\r\n1 GEDC\r\n2 VERS 5.5.1\r\n1 CHAR UTF-8\r\n";
    // Person 1 is Thomas, whose name ends in s and so shows the possessive form. Each one after
    // him is the father of the one before: person 2 is husband in family F2 and child in F3.
    // Person 1 heads no family, and person 8 has no parents.
    for (int i = 1; i <= 8; ++i) {
        gedcom += "0 @I" + QByteArray::number(i) + "@ INDI\r\n1 NAME " +
                  (i == 1 ? "Thomas" : "James") + " /Evans/\r\n1 SEX M\r\n";
        if (i > 1)
            gedcom += "1 FAMS @F" + QByteArray::number(i) + "@\r\n";
        if (i < 8)
            gedcom += "1 FAMC @F" + QByteArray::number(i + 1) + "@\r\n";
    }
    // Seven families, F2 to F8, each with the father of its own number and the child one below: F3
    // has husband I3 and child I2.
    for (int i = 2; i <= 8; ++i)
        gedcom += "0 @F" + QByteArray::number(i) + "@ FAM\r\n1 HUSB @I" + QByteArray::number(i) +
                  "@\r\n1 CHIL @I" + QByteArray::number(i - 1) + "@\r\n";
    const QString file =
        rw::test::WriteOptionsFile(home.path(), QStringLiteral("evans.ged"), gedcom + "0 TRLR\r\n");
    // Settings and language of one report, with the phrases that must and must not be in its text.
    struct Case {
        const char* options;
        const char* language;
        QStringList shown;
        QStringList notShown;
    };
    // Person 8 is seven generations above Thomas, which is a grandfather with five greats. A limit
    // of five thus spells out the whole line and no counted form remains, while a limit of three
    // turns the fourth and fifth great into "4x" and "5x" and leaves three written out.
    const Case cases[] = {
        // The installation's limit of three, the language's "Thomas'".
        {"",
         "English (US)",
         {"(Thomas' great-great-great-grandfather)", "Generation of 4x Great-Grandparents"},
         {"3x great", "Thomas's"}},
        {"GGlm=5\r\nECLS=2\r\n",
         "English (UK)",
         {"(Thomas's great-great-great-great-great-grandfather)",
          "Generation of Great-Great-Great-Great-Great-Grandparents"},
         {"x great", "Thomas' "}},
        {"GGlm=3\r\nECLS=1\r\n", "English (US)", {"(Thomas' 4x great-grandfather)"}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.options) + c.language);
        // The same file is written again for each case. An empty one leaves the program to its
        // defaults, which the first case is about.
        const QString options = rw::test::WriteOptionsFile(
            home.path(), QStringLiteral("options.ini"), QByteArray(c.options));
        const QString out = home.filePath(QStringLiteral("report"));
        const Ran ran =
            Start(ProgramPath("rwcli"),
                  {QStringLiteral("report"), file, QStringLiteral("--subject"),
                   QStringLiteral("I1"), QStringLiteral("--out"), out, QStringLiteral("--language"),
                   QLatin1String(c.language), QStringLiteral("--options"), options},
                  home.path());
        ASSERT_EQ(ran.status, 0) << ran.err.toStdString();
        const QString text = ReadBack(ran.out.value(0));
        for (const QString& shown : c.shown)
            EXPECT_TRUE(text.contains(shown)) << shown.toStdString() << "\n" << text.toStdString();
        for (const QString& hidden : c.notShown)
            EXPECT_FALSE(text.contains(hidden)) << hidden.toStdString();
    }
    // German keeps its own possessive and limit whatever the English options say.
    QStringList german;
    // The second settings are ones that change an English report, as the table above shows, so
    // equal German texts mean that they were passed over.
    for (const char* options : {"", "GGlm=9\r\nECLS=2\r\n"}) {
        const QString path =
            rw::test::WriteOptionsFile(home.path(), QStringLiteral("de.ini"), QByteArray(options));
        const QString out = home.filePath(QStringLiteral("de"));
        const Ran ran =
            Start(ProgramPath("rwcli"),
                  {QStringLiteral("report"), file, QStringLiteral("--subject"),
                   QStringLiteral("I1"), QStringLiteral("--out"), out, QStringLiteral("--language"),
                   QStringLiteral("German"), QStringLiteral("--options"), path},
                  home.path());
        ASSERT_EQ(ran.status, 0) << ran.err.toStdString();
        // The two runs may fall on either side of a full minute or of midnight. Their dates and
        // times are cut out, or a report made at 12:59 would differ from one made at 13:00.
        german << ReadBack(ran.out.value(0))
                      .remove(QRegularExpression(QStringLiteral(
                          "\\d{1,2}\\. \\w+ \\d{4}|\\d\\d?:\\d\\d"))); // the dates of the run
    }
    EXPECT_EQ(german[0], german[1]);
}

// Four options of the Preferences reach the document: "...and indent" begins each narrative
// paragraph with five blanks (never the indent's marks in the text file), "Add blank booklet
// endpages" gives a report ending on a right-hand page a blank page after it, without "Display
// in color" a PDF link's text stays black, and "Highlight when mouse down with:" is the way
// each link's area shows while pressed.
TEST(RwcliReport, IndentEndpageAndLinkColourOptionsReachTheDocument)
{
    // One small family serves all four options. Each part makes the report with the option off and
    // on, or with each of its values, and compares the texts, the page counts or the bytes of the
    // PDF.
    QTemporaryDir home;
    QByteArray gedcom = "0 HEAD\r\n1 GEDC\r\n2 VERS 5.5.1\r\n1 CHAR UTF-8\r\n"
                        "0 @I1@ INDI\r\n1 NAME Anna /Berg/\r\n1 SEX F\r\n1 BIRT\r\n"
                        "2 DATE 1900\r\n1 FAMC @F1@\r\n";
    // Twelve dated events from 1920 to 1931, residences at even and occupations at odd positions,
    // so that neighbours differ in kind. Position 3 is the occupation of 1923, and Anna, born in
    // 1900, is then about 23, which gives the sentence looked for below.
    for (int i = 0; i < 12; ++i)
        gedcom += (i % 2 ? "1 OCCU Weaver\r\n" : "1 RESI\r\n") + QByteArray("2 DATE ") +
                  QByteArray::number(1920 + i) + "\r\n2 PLAC Town" + QByteArray::number(i) + "\r\n";
    gedcom += "0 @I2@ INDI\r\n1 NAME Lars /Berg/\r\n1 SEX M\r\n1 FAMS @F1@\r\n"
              "0 @F1@ FAM\r\n1 HUSB @I2@\r\n1 CHIL @I1@\r\n0 TRLR\r\n";
    const QString file =
        rw::test::WriteOptionsFile(home.path(), QStringLiteral("berg.ged"), gedcom);
    // Makes one report and returns the path of its first file, or an empty path when none was
    // printed.
    const auto report = [&](const char* format, const QByteArray& options) {
        const QString path =
            rw::test::WriteOptionsFile(home.path(), QStringLiteral("options.ini"), options);
        const QString out = home.filePath(QStringLiteral("report"));
        // The folder is emptied first, so the file read afterwards can only come from this run.
        QDir(out).removeRecursively();
        const Ran ran =
            Start(ProgramPath("rwcli"),
                  {QStringLiteral("report"), file, QStringLiteral("--subject"),
                   QStringLiteral("I1"), QStringLiteral("--out"), out, QStringLiteral("--format"),
                   QLatin1String(format), QStringLiteral("--options"), path},
                  home.path());
        EXPECT_EQ(ran.status, 0) << ran.err.toStdString();
        return ran.out.value(0);
    };
    const QString paragraph = QStringLiteral("In 1923, aged about 23 years, Anna");
    for (const char* indent : {"0", "1"}) {
        SCOPED_TRACE(indent);
        const QString text =
            ReadBack(report("text", "PARE=1\r\nPARI=" + QByteArray(indent) + "\r\n"));
        // The program marks an indent with this control character inside; none of these marks may
        // reach the file.
        EXPECT_FALSE(text.contains(u'\x07'));
        // The line end is part of the pattern. With the indent, six characters are taken, the line
        // end and five blanks; without it only the line end, so the paragraph has to begin at the
        // very start of its line.
        const QString line = QStringLiteral("\n     ").left(*indent == '1' ? 6 : 1) + paragraph;
        EXPECT_TRUE(text.contains(line)) << text.toStdString();
    }

    // The tool prints the number of pages alone. Anything that is not a number becomes 0, which
    // the check for an odd count below does not let through.
    const auto pages = [](const QString& pdf) {
        const rw::test::Ran counted =
            rw::test::Run(QStringLiteral("qpdf"), {QStringLiteral("--show-npages"), pdf});
        return QString::fromUtf8(counted.out).trimmed().toInt();
    };
    const int plain = pages(report("pdf", "BBEP=0\r\n"));
    const int booklet = pages(report("pdf", "BBEP=1\r\n"));
    // The blank page is added only after a right-hand page, and those have odd numbers. Should the
    // text grow to an even number of pages, this stops the test with the reason instead of a
    // puzzling comparison. A report of 3 pages becomes one of 4.
    ASSERT_EQ(plain % 2, 1) << plain << " pages: the report must end on a right-hand page";
    EXPECT_EQ(booklet, plain + 1);

    // A PDF with hyperlinks, its streams expanded.
    const auto linkedPdf = [&](const QByteArray& options) {
        // OUTP=1 asks for the links and comes first; the option under test follows it in the same
        // file.
        const QString pdf = report("pdf", "OUTP=1\r\n" + options);
        const QString expanded = home.filePath(QStringLiteral("expanded.pdf"));
        // Page contents in a PDF are normally compressed. The tool writes them out as plain text
        // and takes objects out of their packed streams, so both the colours and the links can be
        // found by a search for bytes. It also sets names and values one blank apart, whichever
        // engine wrote the file.
        rw::test::Run(
            QStringLiteral("qpdf"),
            {QStringLiteral("--qdf"), QStringLiteral("--object-streams=disable"), pdf, expanded});
        QFile read(expanded);
        EXPECT_TRUE(read.open(QIODevice::ReadOnly));
        return read.readAll();
    };
    // The link colour (#000080 by default) in the page streams.
    EXPECT_TRUE(linkedPdf("").contains("0 0 0.502 rg"));
    // The blue part of #000080 is 128, and 128 / 255 is 0.502, the form in which the colour stands
    // in the page. Without colour it must not occur at all.
    EXPECT_FALSE(linkedPdf("PDHC=0\r\n").contains("0 0 0.502 rg"));
    // "Highlight when mouse down with:" nothing, a frame (outline) or an inversion, on every
    // link of both engines.
    const std::pair<const char*, const char*> highlights[] = {
        {"0", "/H /N"}, {"1", "/H /O"}, {"2", "/H /I"}};
    for (const char* engine : {"0", "1"})
        for (const auto& [option, mode] : highlights) {
            SCOPED_TRACE(std::string("PDEN=") + engine + " PDFM=" + option);
            const QByteArray pdf =
                linkedPdf("PDEN=" + QByteArray(engine) + "\r\nPDFM=" + QByteArray(option) + "\r\n");
            // With as many marks of the wanted kind as there are links, no link can have another
            // kind. The check for more than zero is needed because a PDF without links would give
            // 0 = 0 and pass.
            const qsizetype links = pdf.count("/Subtype /Link");
            EXPECT_GT(links, 0);
            EXPECT_EQ(pdf.count(mode), links);
        }
}

// The same section list and settings are used for all three formats. The PDF has to come as two
// files with the content divided between them, while the text file and the printer's pages come as
// one file with everything in it.
TEST(RwcliReport, VolumeBreaksWriteOneFilePerVolumeOfAPdf)
{
    {
        // The block gives this run a home of its own, which is gone before the other formats
        // begin.
        VolumeHome home;
        const Ran ran = home.report(QStringLiteral("pdf"));
        ASSERT_EQ(ran.status, 0) << ran.err.toStdString();
        const QStringList names{QStringLiteral("RTPS_v1.pdf"), QStringLiteral("RTPS_v2.pdf")};
        // The folder is compared as a whole, so a third file or an undivided RTPS.pdf beside the
        // two would fail.
        EXPECT_EQ(QDir(home.out).entryList(QDir::Files, QDir::Name), names);
        ASSERT_EQ(ran.out.size(), 2);
        // The paths have to be printed in the order of the volumes, since the first is read as
        // volume 1 below.
        EXPECT_TRUE(ran.out[0].endsWith(names[0]));
        EXPECT_TRUE(ran.out[1].endsWith(names[1]));
        const QString first = ReadBack(ran.out[0]);
        const QString second = ReadBack(ran.out[1]);
        // Both texts are added to any failure message that follows in this block, as a search for
        // a phrase says little without them.
        SCOPED_TRACE((first + QStringLiteral("\n=====\n") + second).toStdString());
        // The contents of the first volume lists both volumes; the note and the source stand
        // in the second, after its own front page.
        const QString note = QStringLiteral("worked as a seamstress");
        EXPECT_TRUE(first.contains(QStringLiteral("Volume 1")));
        EXPECT_TRUE(first.contains(QStringLiteral("VOLUME 2: The Sources\n2. NOTES")));
        EXPECT_TRUE(first.contains(QStringLiteral("Johann Weber")));
        // The note belongs to the notes section behind the break, so in the first volume only its
        // heading may show, in the contents.
        EXPECT_FALSE(first.contains(note));
        // The text tool may or may not put an empty line between the two lines of the front page,
        // depending on their distance, so both readings are accepted.
        EXPECT_TRUE(second.contains(QStringLiteral("Volume 2\n\nThe Sources")) ||
                    second.contains(QStringLiteral("Volume 2\nThe Sources")));
        EXPECT_TRUE(second.contains(note));
        EXPECT_TRUE(second.contains(QStringLiteral("Kirchenbuch St. Lamberti")));
        // The break at the end of the section list has no section behind it and must not open a
        // volume.
        EXPECT_FALSE((first + second).contains(QStringLiteral("Volume 3")));
    }
    struct Case {
        const char* format;
        const char* file;
    };
    // Here the breaks are in force as before, but the format does not divide its output. The
    // printer's single file is a PDF, yet it goes by the printer's rule.
    for (const Case c : {Case{"text", "RTPS.txt"}, Case{"printer", "RTPS.pdf"}}) {
        SCOPED_TRACE(c.format);
        VolumeHome home;
        const Ran ran = home.report(QLatin1String(c.format));
        ASSERT_EQ(ran.status, 0) << ran.err.toStdString();
        EXPECT_EQ(QDir(home.out).entryList(QDir::Files), QStringList{QLatin1String(c.file)});
        ASSERT_EQ(ran.out.size(), 1);
        const QString whole = ReadBack(ran.out[0]);
        EXPECT_TRUE(whole.contains(QStringLiteral("Johann Weber")));
        EXPECT_TRUE(whole.contains(QStringLiteral("worked as a seamstress")));
        // The notes are there, but the break before them has left no trace, neither on a page of
        // its own nor in the contents.
        EXPECT_FALSE(whole.contains(QStringLiteral("Volume 2"))) << whole.toStdString();
    }
}

// The second volume is the one that cannot be written, so the run has to leave no file of the
// first volume behind either. This is tried on two formats that divide their output into volumes.
TEST(RwcliReport, AVolumeFileThatCannotBeWrittenEndsTheRunWithNothingLeft)
{
    for (const char* format : {"pdf", "docx"}) {
        SCOPED_TRACE(format);
        VolumeHome home;
        const QString blocked = QDir(home.out).filePath(
            QLatin1String(format) == u"pdf" ? "RTPS_v2.pdf" : "RTPS_v2.docx");
        // A folder cannot be opened as a file, so this blocks the name even for a user who may
        // write anywhere.
        ASSERT_TRUE(QDir().mkpath(blocked)); // a folder stands where the file would go
        const Ran ran = home.report(QLatin1String(format));
        EXPECT_EQ(ran.status, 1);
        EXPECT_TRUE(ran.out.isEmpty());
        EXPECT_TRUE(ran.err.contains(QStringLiteral("RTPS_v2"))) << ran.err.toStdString();
        EXPECT_EQ(ran.err.trimmed().count(u'\n'), 0) << ran.err.toStdString();
        // Only files are listed, so the blocking folder, which is still there, does not count.
        EXPECT_TRUE(QDir(home.out).entryList(QDir::Files).isEmpty())
            << QDir(home.out).entryList(QDir::Files).join(u' ').toStdString();
    }
}

// The front page on the page targets: the picture the options name, shown one point (PDF) or
// one screen pixel (printer) a pixel, between the subject's name and the subtitle.
TEST(RwcliReport, TheFrontPageShowsThePictureAndSubtitleOnThePageTargets)
{
    RW_NEEDS_TESTDATA();
    QTemporaryDir home;
    QDir().mkpath(home.filePath(QStringLiteral(".local/share/Rootpress")));
    QFile sections(home.filePath(QStringLiteral(".local/share/Rootpress/rtps.sec")));
    ASSERT_TRUE(sections.open(QIODevice::WriteOnly));
    // Only the front page and the narrative, so that the first page of the document is the front
    // page and the picture on it is the only one in the whole file.
    sections.write("LOGICVER:3\r\nSECT:100\r\nDEFAULT:100\r\nPLACE:<subject> <dates>\r\n"
                   "SECT:600\r\nDEFAULT:600\r\n");
    sections.close();
    const QString options = home.filePath(QStringLiteral("front.ini"));
    QFile ini(options);
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    ini.write("RSUB=1\r\nRST1=Prepared by\r\nRST2=Anna Weber\r\nRST3=\r\nFPIM=1\r\nFPIF=" +
              rw::test::TestdataPath("/torture/ImgFile.JPG\r\n").toUtf8());
    // Closed before the runs, as both of them read this file.
    ini.close();
    for (const char* format : {"printer", "pdf"}) {
        SCOPED_TRACE(format);
        const QString out = home.filePath(QLatin1String(format));
        const Ran ran =
            Start(rw::test::CliProgramPath(),
                  {QStringLiteral("report"), Sample, QStringLiteral("--subject"),
                   QStringLiteral("I1"), QStringLiteral("--out"), out, QStringLiteral("--format"),
                   QLatin1String(format), QStringLiteral("--options"), options},
                  home.path());
        ASSERT_EQ(ran.status, 0) << ran.err.toStdString();
        QProcess text;
        // From page 1 to page 1: the narrative that follows is not wanted in the lines compared
        // below.
        text.start(QStringLiteral("pdftotext"),
                   {QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-l"),
                    QStringLiteral("1"), ran.out.value(0), QStringLiteral("-")});
        ASSERT_TRUE(text.waitForFinished(60000));
        QStringList lines = QString::fromUtf8(text.readAllStandardOutput()).split(u'\n');
        // Empty lines depend on the spacing of the page, and the tool ends a page with a form
        // feed. Without both, the positions below count printed lines only.
        lines.removeAll(QString());
        lines.removeAll(QStringLiteral("\f"));
        // Seven lines are needed because positions 5 and 6 are read directly below.
        ASSERT_GE(lines.size(), 7) << lines.join(u'|').toStdString();
        EXPECT_EQ(lines.mid(0, 5),
                  (QStringList{QStringLiteral("Family History Report"),
                               QStringLiteral("JOHANN WEBER"), QStringLiteral("1821 - 1880"),
                               QStringLiteral("Prepared by"), QStringLiteral("Anna Weber")}));
        // The date changes from day to day, so only the words before it are compared. The second
        // half catches a doubled "on", which could arise if the date brought the word with it.
        EXPECT_TRUE(lines[5].startsWith(QStringLiteral("Created on ")) &&
                    !lines[5].contains(QStringLiteral("on on")))
            << lines[5].toStdString();
        EXPECT_EQ(lines[6], QStringLiteral("\"Rootpress\""));
        QProcess images;
        images.start(QStringLiteral("pdfimages"), {QStringLiteral("-list"), ran.out.value(0)});
        ASSERT_TRUE(images.waitForFinished(60000));
        const QStringList rows =
            QString::fromUtf8(images.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
        // Two lines of heading and one picture: a picture placed twice would make four rows.
        ASSERT_EQ(rows.size(), 3) << rows.join(u'\n').toStdString(); // two heading lines
        // The columns of the tool's table are counted from 0: the page is column 0, the width in
        // pixels column 3, and the horizontal resolution in pixels an inch column 12.
        const QStringList cells = rows[2].simplified().split(u' ');
        EXPECT_EQ(cells.value(0), QStringLiteral("1"));   // on the front page
        EXPECT_EQ(cells.value(3), QStringLiteral("100")); // the picture's own pixels
        // One point a pixel means 72 pixels to an inch, and one screen pixel a pixel means 96. The
        // resolution so tells the size at which the picture is shown: 100 pixels take 100 / 72,
        // about 1.4 inches, in the PDF.
        EXPECT_EQ(cells.value(12),
                  QLatin1String(format) == u"pdf" ? QStringLiteral("72") : QStringLiteral("96"));
    }
}

// All programs are run with no display. Help and version have to work even for those that open
// windows, and those must still refuse in one line when started to do their work.
TEST(RwcliReport, EveryProgramAnswersHelpAndVersion)
{
    QTemporaryDir home;
    for (const char* program : {"rwcli", "rootpress", "rootweave", "scrivlet"}) {
        const Ran help = Start(ProgramPath(program), {QStringLiteral("--help")}, home.path());
        EXPECT_EQ(help.status, 0) << program;
        // The lines are joined again because the usage line may stand anywhere in the help.
        EXPECT_TRUE(help.out.join(u'\n').contains(QStringLiteral("usage:"))) << program;
        const Ran version = Start(ProgramPath(program), {QStringLiteral("--version")}, home.path());
        EXPECT_EQ(version.status, 0) << program;
        // The version is one line and nothing more, so a script can read it; front() below also
        // relies on it.
        ASSERT_EQ(version.out.size(), 1) << program;
        EXPECT_TRUE(version.out.front().contains(QStringLiteral("2012"))) << program;
    }
    // Without arguments these two would open their window, and Start has taken the display away.
    // The other two programs work from the command line and are left out.
    for (const char* program : {"rootweave", "scrivlet"}) {
        const Ran ran = Start(ProgramPath(program), {}, home.path());
        EXPECT_EQ(ran.status, 1) << program;
        EXPECT_TRUE(ran.err.contains(QStringLiteral("no display"))) << ran.err.toStdString();
        EXPECT_EQ(ran.err.trimmed().count(u'\n'), 0);
    }
}

// The media section of the torture test's pictures on the page targets: as many pictures in the
// PDF as the text report has plates, and none shown larger than one point (PDF) or one screen
// pixel (printer) a pixel.
TEST(RwcliReport, TheMediaSectionPlacesEachPlateOnceOnThePageTargets)
{
    // The text report is made first and gives the number of plates. The two page formats are then
    // measured against it, so the test needs no fixed number of pictures.
    RW_NEEDS_TESTDATA();
    QTemporaryDir home;
    const QString options = home.filePath(QStringLiteral("media.ini"));
    QFile ini(options);
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    ini.write("doMS=1\r\nPDEN=1\r\n");
    ini.close();
    const QString torture = rw::test::TestdataPath("/torture/TGC551LF.ged");
    // Each format writes into a folder named after it, so the text report is not touched by the
    // later runs.
    const auto report = [&](const char* format) {
        return Start(rw::test::CliProgramPath(),
                     {QStringLiteral("report"), torture, QStringLiteral("--subject"),
                      QStringLiteral("PERSON1"), QStringLiteral("--out"),
                      home.filePath(QLatin1String(format)), QStringLiteral("--format"),
                      QLatin1String(format), QStringLiteral("--options"), options},
                     home.path());
    };
    const Ran text = report("text");
    ASSERT_EQ(text.status, 0) << text.err.toStdString();
    QFile file(text.out.value(0));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll().mid(2);
    const QString written =
        QString::fromUtf16(reinterpret_cast<const char16_t*>(bytes.constData()), bytes.size() / 2);
    // Each plate in the text has a line that begins with "File: ". The line end in the pattern
    // keeps the same word inside a sentence from being counted.
    const qsizetype plates = written.count(QStringLiteral("\nFile: "));
    // A lower bound, so that a report without its media section cannot agree with a PDF without
    // pictures.
    ASSERT_GE(plates, 8);
    for (const char* format : {"printer", "pdf"}) {
        SCOPED_TRACE(format);
        const Ran ran = report(format);
        ASSERT_EQ(ran.status, 0) << ran.err.toStdString();
        QProcess images;
        images.start(QStringLiteral("pdfimages"), {QStringLiteral("-list"), ran.out.value(0)});
        ASSERT_TRUE(images.waitForFinished(60000));
        const QStringList rows =
            QString::fromUtf8(images.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
        // The tool adds two heading lines: 8 plates would make 10 rows. A plate drawn twice, or
        // left out, changes the number.
        ASSERT_EQ(rows.size(), plates + 2) << rows.join(u'\n').toStdString();
        // Resolution and size run against each other: 144 pixels at 72 to the inch are 2 inches
        // wide, at 144 only 1. A resolution of at least this unit so means that the picture is not
        // enlarged, while a large one may be scaled down.
        const int unit = QLatin1String(format) == u"pdf" ? 72 : 96;
        for (const QString& row : rows.mid(2)) {
            const QStringList cells = row.simplified().split(u' ');
            // Width and height are checked each for itself, columns 12 and 13, so a picture
            // stretched in one direction only is noticed too.
            EXPECT_GE(cells.value(12).toInt(), unit) << row.toStdString();
            EXPECT_GE(cells.value(13).toInt(), unit) << row.toStdString();
        }
    }
}

// The cache file a run left in the home's report data folder; empty when there is none or more.
QString CacheFileIn(const QString& home)
{
    QStringList found;
    // The data folder lies below ".local", which is hidden, so the search has to be told to enter
    // hidden folders.
    QDirIterator files(home, {QStringLiteral("*.rln")}, QDir::Files | QDir::Hidden,
                       QDirIterator::Subdirectories);
    while (files.hasNext())
        found << files.next();
    // Two files would leave it open which one the run used, so they count as none and the caller's
    // assertion fails.
    return found.size() == 1 ? found.front() : QString();
}

QByteArray ReadAll(const QString& path)
{
    // A file that does not open gives no bytes, just as an empty one does, so callers that need
    // content check for it.
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A second report on an unchanged file comes from the cache file, writes the same report and
// leaves the cache as it was; an edited file, or other loading options, load anew.
TEST(RwcliReport, ASecondRunRestoresTheCacheUntilTheFileChanges)
{
    // The steps build on each other through the one cache file in the home: made by the first
    // report, restored by the second, replaced under other options, and replaced again after an
    // edit. Their order cannot be changed without changing what the cache holds at each step.
    QTemporaryDir home;
    const QString gedcom = home.filePath(QStringLiteral("tree/sample.ged"));
    ASSERT_TRUE(QDir().mkpath(QFileInfo(gedcom).path()));
    // A copy, because the file is edited further down.
    ASSERT_TRUE(QFile::copy(Sample, gedcom));
    int runs = 0;
    const auto report = [&](const QStringList& extra = {}) {
        // Each report goes into a folder of its own, report1, report2 and so on, so the bytes
        // returned always come from the run just made.
        const QString out = home.filePath(QStringLiteral("report%1").arg(++runs));
        const Ran ran =
            Start(ProgramPath("rwcli"),
                  QStringList{QStringLiteral("report"), gedcom, QStringLiteral("--subject"),
                              QStringLiteral("I1"), QStringLiteral("--out"), out} +
                      extra,
                  home.path());
        EXPECT_EQ(ran.status, 0) << ran.err.toStdString();
        return ReadAll(ran.out.value(0));
    };
    // Asks the model command for its log, which says whether the model came from the cache. The
    // report's own output does not show this, so equal reports alone would not prove that the
    // cache was used.
    const auto restoredLine = [&](const QStringList& extra = {}) {
        const Ran ran = Start(ProgramPath("rwcli"),
                              QStringList{QStringLiteral("model"), gedcom} + extra +
                                  QStringList{QStringLiteral("--log")},
                              home.path());
        EXPECT_EQ(ran.status, 0) << ran.err.toStdString();
        return ran.err.contains(QStringLiteral("restored from the cache file"));
    };
    // A time far in the past, used as a mark: any later writing of the cache gives it the present
    // time and so shows.
    const QDateTime long_ago(QDate(2001, 1, 1), QTime(0, 0), Qt::UTC);
    const auto setBack = [&](const QString& file) {
        QFile cache(file);
        ASSERT_TRUE(cache.open(QIODevice::ReadWrite));
        ASSERT_TRUE(cache.setFileTime(long_ago, QFileDevice::FileModificationTime));
    };

    const QByteArray fresh = report();
    ASSERT_FALSE(fresh.isEmpty());
    const QString cache = CacheFileIn(home.path());
    ASSERT_FALSE(cache.isEmpty());
    // From here to the check of the time, nothing may write the cache: neither the second report
    // nor the model command.
    setBack(cache);
    EXPECT_EQ(report(), fresh);
    EXPECT_TRUE(restoredLine());
    EXPECT_EQ(QFileInfo(cache).lastModified(), long_ago) << "the cache was rewritten";

    // Other loading options: loaded anew under them, and the cache then holds that model.
    const QString upper =
        rw::test::WriteOptionsFile(home.path(), QStringLiteral("upper.ini"), "UCLN=1\r\n");
    const QStringList withUpper{QStringLiteral("--options"), upper};
    const QByteArray upperReport = report(withUpper);
    // The option has to change the report visibly; otherwise the comparisons that follow could not
    // tell the two models apart.
    EXPECT_NE(upperReport, fresh);
    EXPECT_TRUE(restoredLine(withUpper));
    EXPECT_EQ(report(withUpper), upperReport);
    // Back to the first options: the cache of the other model must not be used for them.
    EXPECT_NE(report(), upperReport);

    // An edit of the same size and time: the content hash tells it.
    setBack(cache);
    QByteArray text = ReadAll(gedcom);
    const QDateTime written = QFileInfo(gedcom).lastModified();
    ASSERT_TRUE(text.contains("Johann"));
    // Both names have six letters, so the size of the file does not change, however often the name
    // occurs.
    text.replace("Johann", "Johanx");
    {
        // The content is written and the file closed before its time is set in a second step; a
        // write that reached the disk later would move the time forward again.
        QFile file(gedcom);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ASSERT_EQ(file.write(text), text.size());
    }
    {
        QFile file(gedcom);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(file.setFileTime(written, QFileDevice::FileModificationTime));
    }
    // Size and time are now as before the edit, which is the condition for the next checks: a
    // cache judged by these two alone would be restored and show the old name.
    ASSERT_EQ(QFileInfo(gedcom).lastModified(), written);
    const QByteArray edited = report();
    EXPECT_NE(edited, fresh);
    // The byte-order mark is not cut off here. It stands at the very beginning and does not matter
    // to a search inside the text.
    const QString edits = QString::fromUtf16(reinterpret_cast<const char16_t*>(edited.constData()),
                                             edited.size() / 2);
    EXPECT_TRUE(edits.contains(QStringLiteral("JOHANX WEBER")));
    // A time other than the mark shows that the cache was written anew, and the last check that
    // this new one is then used for the edited file.
    EXPECT_NE(QFileInfo(cache).lastModified(), long_ago);
    EXPECT_TRUE(restoredLine());
}

} // namespace
