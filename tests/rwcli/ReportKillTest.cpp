// Reports killed at random points: on every target the output folder holds the earlier report,
// whole, or the new one, whole, after every kill, and the next run leaves nothing of the killed
// ones behind. Two web reports into one folder at once: the second waits its turn or is refused
// in words, and the site stays whole.
#include <gtest/gtest.h>

#include "support/CliReports.h"
#include "support/TestPaths.h"

#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QThread>

#include <functional>
#include <map>

namespace {

constexpr int Kills = 20;

// The descendants of I1, persons of them, three children to a couple, each parent married; every
// person born at a date and a place.
QByteArray DescendantsFile(int persons)
{
    QByteArray out = "0 HEAD\n1 CHAR UTF-8\n1 GEDC\n2 VERS 5.5.1\n";
    QByteArray families;
    const auto person = [&](int id, const QByteArray& name, char sex, int famc, int fams,
                            int year) {
        out += "0 @I" + QByteArray::number(id) + "@ INDI\n1 NAME " + name + "\n1 SEX " + sex +
               "\n1 BIRT\n2 DATE " + QByteArray::number(year) + "\n2 PLAC Bergstadt, Sachsen\n";
        if (famc > 0)
            out += "1 FAMC @F" + QByteArray::number(famc) + "@\n";
        if (fams > 0)
            out += "1 FAMS @F" + QByteArray::number(fams) + "@\n";
    };
    for (int p = 1; p <= persons; ++p) {
        int generation = 0;
        for (int q = p; q > 1; q = (q - 2) / 3 + 1)
            ++generation;
        const int year = 1700 + 25 * generation;
        const int firstChild = 3 * (p - 1) + 2;
        const bool parent = firstChild <= persons;
        person(p, "Johann" + QByteArray::number(p) + " /Weber/", 'M', p > 1 ? (p - 2) / 3 + 1 : 0,
               parent ? p : 0, year);
        if (!parent)
            continue;
        person(persons + p, "Anna" + QByteArray::number(p) + " /Schmidt/", 'F', 0, p, year + 2);
        families += "0 @F" + QByteArray::number(p) + "@ FAM\n1 HUSB @I" + QByteArray::number(p) +
                    "@\n1 WIFE @I" + QByteArray::number(persons + p) + "@\n1 MARR\n2 DATE " +
                    QByteArray::number(year + 25) + "\n";
        for (int c = firstChild; c < firstChild + 3 && c <= persons; ++c)
            families += "1 CHIL @I" + QByteArray::number(c) + "@\n";
    }
    return out + families + "0 TRLR\n";
}

QByteArray ReadFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Every file under folder by its path below it, with its bytes.
std::map<QString, QByteArray> Snapshot(const QString& folder)
{
    std::map<QString, QByteArray> files;
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        files[QDir(folder).relativeFilePath(path)] = ReadFile(path);
    }
    return files;
}

bool Checks(const QString& program, const QStringList& args)
{
    QProcess check;
    check.start(program, args);
    return check.waitForFinished(60000) && check.exitStatus() == QProcess::NormalExit &&
           check.exitCode() == 0;
}

class ReportKill : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(home.isValid());
        env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("HOME"), home.path());
        env.insert(QStringLiteral("XDG_DATA_HOME"), home.filePath(QStringLiteral(".local/share")));
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), home.filePath(QStringLiteral(".config")));
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        out = home.filePath(QStringLiteral("out"));
    }

    void start(QProcess& process, const QString& format)
    {
        process.setProcessEnvironment(env);
        process.start(rw::test::CliProgramPath(),
                      {QStringLiteral("report"), gedcom, QStringLiteral("--subject"),
                       QStringLiteral("I1"), QStringLiteral("--out"), out,
                       QStringLiteral("--format"), format});
        ASSERT_TRUE(process.waitForStarted());
    }

    // A whole run; its time in milliseconds.
    qint64 runWhole(const QString& format)
    {
        QElapsedTimer timer;
        timer.start();
        QProcess process;
        start(process, format);
        EXPECT_TRUE(process.waitForFinished(120000));
        EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
        return timer.elapsed();
    }

    // Kills runs at random points of a whole run's time (a few after it), each time checking
    // the folder with whole, which says whether the report there is a whole one.
    void killAtRandom(const QString& format, const std::function<void()>& whole)
    {
        const qint64 took = runWhole(format);
        whole();
        for (int k = 0; k < Kills; ++k) {
            QProcess process;
            start(process, format);
            const int at = int(QRandomGenerator::global()->bounded(qint64(took * 11 / 10 + 1)));
            if (!process.waitForFinished(at)) {
                process.kill();
                process.waitForFinished();
            }
            SCOPED_TRACE(::testing::Message()
                         << format.toStdString() << " killed at " << at << " ms of " << took);
            whole();
            if (HasFailure())
                return;
        }
        // The next run clears what the killed ones left beside the report.
        runWhole(format);
        whole();
        for (const QString& name :
             QDir(out).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot))
            EXPECT_TRUE(expected.contains(name)) << "left behind: " << name.toStdString();
    }

    void prepare(int persons)
    {
        gedcom = home.filePath(QStringLiteral("family.ged"));
        QFile file(gedcom);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(DescendantsFile(persons));
    }

    QTemporaryDir home;
    QProcessEnvironment env;
    QString gedcom;
    QString out;
    QStringList expected; // what the output folder holds after a whole run
};

TEST_F(ReportKill, TheTextReportIsTheEarlierOrTheNewOne)
{
    prepare(6000);
    expected = {QStringLiteral("RTPS.txt")};
    QByteArray reference;
    killAtRandom(QStringLiteral("text"), [&] {
        const QByteArray now = ReadFile(QDir(out).filePath(QStringLiteral("RTPS.txt")));
        if (reference.isEmpty())
            reference = now;
        ASSERT_FALSE(now.isEmpty());
        ASSERT_EQ(now, reference) << "a broken text report";
    });
}

// The PDF of both its targets, and the Word document: whole when an outside reader says so.
TEST_F(ReportKill, ThePdfPrintedAndWordFilesAreTheEarlierOrTheNewOne)
{
    const struct {
        const char* format;
        int persons;
        const char* file;
        const char* checker;
        const char* option;
    } targets[] = {
        {"pdf", 3000, "RTPS.pdf", "qpdf", "--check"},
        {"printer", 400, "RTPS.pdf", "qpdf", "--check"},
        {"docx", 6000, "RTPS.docx", "unzip", "-tqq"},
    };
    for (const auto& t : targets) {
        prepare(t.persons);
        QDir(out).removeRecursively();
        expected = {QLatin1String(t.file)};
        const QString path = QDir(out).filePath(QLatin1String(t.file));
        killAtRandom(QLatin1String(t.format), [&] {
            ASSERT_TRUE(Checks(QLatin1String(t.checker), {QLatin1String(t.option), path}))
                << "a broken " << t.file << " of the " << t.format << " target";
        });
    }
}

TEST_F(ReportKill, TheWebSiteIsTheEarlierOrTheNewOneAndTwoRunsAtOnceKeepItWhole)
{
    prepare(6000);
    const QString site = QStringLiteral("Johann1 Weber");
    expected = {site};
    std::map<QString, QByteArray> reference;
    const auto whole = [&] {
        const std::map<QString, QByteArray> now = Snapshot(QDir(out).filePath(site));
        if (reference.empty())
            reference = now;
        ASSERT_FALSE(now.empty());
        ASSERT_TRUE(now == reference)
            << "a broken site: " << now.size() << " files of " << reference.size();
    };
    killAtRandom(QStringLiteral("html"), whole);

    QProcess first;
    QProcess second;
    start(first, QStringLiteral("html"));
    start(second, QStringLiteral("html"));
    ASSERT_TRUE(first.waitForFinished(120000));
    ASSERT_TRUE(second.waitForFinished(120000));
    for (QProcess* run : {&first, &second}) {
        const QString err = QString::fromUtf8(run->readAllStandardError());
        EXPECT_TRUE(run->exitCode() == 0 || err.contains(QStringLiteral("Another report")))
            << err.toStdString();
    }
    EXPECT_TRUE(first.exitCode() == 0 || second.exitCode() == 0);
    whole();
}

} // namespace
