// rwcli datasheet: a sheet or a set into the named file, the file, sheets and pages on one line;
// the datasheet settings from an editor's settings file; and one clear line for every command
// line or record it cannot use, with no file left behind.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>

#include "support/TestPaths.h"

namespace {

// Runs the datasheet command as a process of its own and judges it by its exit status, its two
// output streams and the files left in a temporary folder. The first test makes requests that
// succeed, writing a settings file before the run that reads it; the second sends a table of bad
// requests through the same helper. Standard output is kept as one string, not split into lines,
// so its tabs and final newline can be checked too.
struct Ran {
    int status;
    QString out;
    QString err;
};

Ran Datasheet(const QStringList& args)
{
    QProcess process;
    process.start(rw::test::CliProgramPath(), QStringList{QStringLiteral("datasheet")} + args);
    process.waitForFinished(120000);
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            QString::fromUtf8(process.readAllStandardOutput()),
            QString::fromUtf8(process.readAllStandardError())};
}

const QString Fixture = rw::test::SourceTreePath("/tests/fixtures/datasheets/family.ged");

// An editor's settings file as the editor writes it: UTF-16LE with its byte-order mark.
void WriteSettings(const QString& path, const QString& lines)
{
    QFile file(path);
    // A failed assertion here leaves this function but not the test that called it, and it needs
    // the function to return void.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    const QString text = QStringLiteral("VERS=1\r\n") + lines;
    file.write("\xFF\xFE");
    // utf16() gives two-byte units, so the byte count is twice size(): the 8 characters of the
    // VERS line take 16 bytes, after the two of the mark.
    file.write(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
}

TEST(RwcliDatasheet, WritesASheetOrASetAndSaysWhat)
{
    QTemporaryDir dir;
    const QString out = dir.filePath(QStringLiteral("john.pdf"));
    const Ran one = Datasheet({Fixture, QStringLiteral("--person"), QStringLiteral("@I1@"),
                               QStringLiteral("--out"), out});
    ASSERT_EQ(one.status, 0) << one.err.toStdString();
    EXPECT_EQ(one.out, QFileInfo(out).absoluteFilePath() + QStringLiteral("\t1\t1\n"));

    const QString settings = dir.filePath(QStringLiteral("rtwv.ini"));
    WriteSettings(settings, QStringLiteral("WkIE=2\r\nWkIL=1\r\n"));
    const Ran set =
        Datasheet({Fixture, QStringLiteral("--person"), QStringLiteral("I1"),
                   QStringLiteral("--set"), QStringLiteral("--settings"), settings,
                   QStringLiteral("--engine"), QStringLiteral("0"), QStringLiteral("--out"), out});
    ASSERT_EQ(set.status, 0) << set.err.toStdString();
    // The tab before the first 10 keeps a count such as 110 from passing. The set is written to
    // the path that already holds the single sheet, so an existing file must not stop the run.
    EXPECT_TRUE(set.out.endsWith(QStringLiteral("\t10\t10\n"))) << set.out.toStdString();

    const Ran blank = Datasheet({Fixture, QStringLiteral("--blank"), QStringLiteral("family"),
                                 QStringLiteral("--out"), out});
    EXPECT_EQ(blank.status, 0) << blank.err.toStdString();
}

TEST(RwcliDatasheet, EveryUnusableRequestEndsInOneLine)
{
    QTemporaryDir dir;
    const QString out = dir.filePath(QStringLiteral("x.pdf"));
    struct Case {
        QStringList args;
        const char* says;
    };
    // Two rows expect "give one of": naming both a person and a family is refused just as naming
    // neither is.
    for (const Case& c : std::vector<Case>{
             {{Fixture, "--person", "I999", "--out", out},
              "no individual with the identifier \"I999\""},
             {{Fixture, "--family", "F999", "--out", out},
              "no family with the identifier \"F999\""},
             {{Fixture, "--person", "I1", "--family", "F1", "--out", out}, "give one of"},
             {{Fixture, "--out", out}, "give one of"},
             {{Fixture, "--person", "I1"}, "--out FILE.pdf is missing"},
             {{Fixture, "--blank", "people", "--out", out}, "--blank takes"},
             {{Fixture, "--blank", "individual", "--set", "--out", out}, "no set of relatives"},
             {{Fixture, "--person", "I1", "--engine", "2", "--out", out}, "--engine takes 0 or 1"},
             {{Fixture, "--person", "I1", "--out", dir.filePath("none/x.pdf")}, "does not exist"},
             {{QStringLiteral("/nonexistent/file.ged"), "--person", "I1", "--out", out},
              "/nonexistent/file.ged"},
         }) {
        const Ran ran = Datasheet(c.args);
        EXPECT_EQ(ran.status, 1) << c.args.join(u' ').toStdString();
        EXPECT_TRUE(ran.out.isEmpty());
        EXPECT_TRUE(ran.err.contains(QString::fromUtf8(c.says))) << ran.err.toStdString();
    }
    // One look after the loop covers the whole table, since the cases share this folder. Hidden
    // files are listed as well, so a temporary file whose name starts with a dot would show.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList());
}

} // namespace
