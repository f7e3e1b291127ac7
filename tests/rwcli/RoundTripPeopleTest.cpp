// Files of other programs imported, exported and read again by a reader that is not ours: Gramps
// where it is installed, its reading of each export compared person for person with its reading
// of the original (gramps_people.py beside this file); else the independent checker, which holds
// every name and the file's form to the original.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <ostream>

#include "support/OutsideFiles.h"
#include "support/TestPaths.h"

namespace {

struct Export {
    const char* name;
    const char* target;  // empty: the command's own choice (the own dialect)
    const char* charSet; // empty: the export settings' character set
};

// The standard target in both Unicode sets and the command's defaults must give back every
// person as Gramps read the original.
constexpr Export Exports[] = {
    {"gedcom55-utf8", "1", "UTF-8"},
    {"gedcom55-unicode", "1", "UNICODE"},
    {"default", "", ""},
    {"gedcom551-utf8", "4", "UTF-8"},
};

struct Finished {
    int status = -1;
    QString output;
};

Finished Start(const QString& program, const QStringList& args, int timeoutMs)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, args);
    if (!process.waitForFinished(timeoutMs))
        process.kill(), process.waitForFinished();
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            QString::fromUtf8(process.readAll())};
}

// A file of the outside test data, and how many of its people Gramps reads otherwise from an
// export than from the file itself: the differences known and not yet mended.
struct Original {
    const char* file;
    int differing;
};

void PrintTo(const Original& original, std::ostream* out)
{
    *out << original.file;
}

class RoundTripPeople : public testing::TestWithParam<Original> {
protected:
    QTemporaryDir dir;

    QString original() const { return rw::test::TestdataPath("/") + GetParam().file; }

    // The original imported into a project and written as each export.
    QStringList exportAll()
    {
        const QString project = dir.filePath(QStringLiteral("project.rtwv"));
        const Finished imported = Start(rw::test::CliProgramPath(),
                                        {QStringLiteral("import"), original(), project}, 120000);
        EXPECT_EQ(imported.status, 0) << imported.output.toStdString();
        QStringList files;
        for (const Export& e : Exports) {
            const QString file = dir.filePath(QLatin1String(e.name) + QStringLiteral(".ged"));
            QStringList args{QStringLiteral("export"), project, file};
            if (*e.target)
                args << QStringLiteral("--target") << QLatin1String(e.target);
            if (*e.charSet)
                args << QStringLiteral("--charset") << QLatin1String(e.charSet);
            const Finished exported = Start(rw::test::CliProgramPath(), args, 120000);
            EXPECT_EQ(exported.status, 0) << e.name << ": " << exported.output.toStdString();
            files << file;
        }
        return files;
    }
};

TEST_P(RoundTripPeople, AnotherReaderFindsThePeopleOfTheOriginal)
{
    RW_NEEDS_TESTDATA();
    const QStringList exports = exportAll();
    if (!QStandardPaths::findExecutable(QStringLiteral("gramps")).isEmpty()) {
        const Finished compared =
            Start(QStringLiteral("python3"),
                  QStringList{rw::test::SourceTreePath("/tests/rwcli/gramps_people.py"),
                              QStringLiteral("--allow=%1").arg(GetParam().differing), original()} +
                      exports,
                  280000);
        EXPECT_EQ(compared.status, 0) << compared.output.toStdString();
        return;
    }
    RW_NEEDS_TOOLS();
    for (const QString& file : exports) {
        const Finished checked =
            Start(QStringLiteral("python3"), {rw::test::ToolPath("/gedcheck.py"), original(), file},
                  60000);
        EXPECT_EQ(checked.status, 0) << checked.output.toStdString();
    }
}

// The files of other programs among the outside test data (the GEDCOM 7 file aside: a 5.5
// reader degrades it by design, and Gramps does not read it), and the two classic 5.5 sets.
// Known differences: a child adopted by an ADOP event alone, beside a FAMC line without a
// pedigree, is exported with PEDI birth (gramps-sample); a step relation is read as a relation
// of no known kind and ALIA lines that hold a name are read as identifiers (assess); the ANSEL
// notes, the linked object without a file and a source citation of the torture test (TGC551).
INSTANTIATE_TEST_SUITE_P(
    OutsideFiles, RoundTripPeople,
    testing::Values(Original{"programs/kennedy.ged", 0}, Original{"programs/gramps-sample.ged", 2},
                    Original{"programs/Harry_Potter.ged", 0},
                    Original{"programs/EnglishTudorRoyalFamily.ged", 0},
                    Original{"programs/bullinger.ged", 0}, Original{"programs/royal92.ged", 0},
                    Original{"programs/assess.ged", 5}, Original{"programs/cp1252-crlf.ged", 0},
                    Original{"eichmann/ALLGED.GED", 0}, Original{"torture/TGC551.ged", 4}),
    [](const testing::TestParamInfo<Original>& info) {
        QString name = QFileInfo(QString::fromLatin1(info.param.file)).completeBaseName();
        name.replace(QLatin1Char('-'), QLatin1Char('_'));
        return name.toStdString();
    });

} // namespace
