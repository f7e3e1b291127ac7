// The report program started as a host starts it, "rootpress /BNQ -Kt1 FILE.ged {I1}", with no
// display: for each outcome the process ends by itself, its exit status and the exchange values
// the host reads say the same, and only a finished run leaves the PDF at Result.
#include "platform/Registry.h"
#include "support/TestPaths.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QThread>

#include <csignal>
#include <cstring>
#include <functional>

#include <signal.h>

namespace {

const QString Sample = rw::test::SourceTreePath("/data/samples/sample.ged");

QString Rootpress()
{
    return QFileInfo(rw::test::CliProgramPath()).dir().filePath(QStringLiteral("rootpress"));
}

// The host's side: its values in the registry store of a home of its own, the program started
// without any display.
class Host {
public:
    Host() { QDir(home.path()).mkpath(QStringLiteral(".config/rootweave")); }

    QString storeFile() const
    {
        return home.filePath(QStringLiteral(".config/rootweave/registry.ini"));
    }
    void leave(const QString& name, const QString& value)
    {
        ASSERT_TRUE(rw::Registry(storeFile()).setValue(Program, Section, name, value));
    }
    QString value(const QString& name) const
    {
        return rw::Registry(storeFile()).value(Program, Section, name, QStringLiteral("<none>"));
    }

    const QString Program = QStringLiteral("Rootpress");
    const QString Section = QStringLiteral("RTPS_BNQ\\t1");

    // Runs the program on the file; meanwhile, when given, is called once the process has
    // started.
    int start(const QString& gedcom, const std::function<void(QProcess&)>& meanwhile = {})
    {
        QProcess process;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        for (const char* display : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
            env.remove(QLatin1String(display));
        env.insert(QStringLiteral("HOME"), home.path());
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), home.filePath(QStringLiteral(".config")));
        env.insert(QStringLiteral("XDG_DATA_HOME"), home.filePath(QStringLiteral(".local/share")));
        process.setProcessEnvironment(env);
        process.start(Rootpress(), {QStringLiteral("/BNQ"), QStringLiteral("-Kt1"), gedcom,
                                    QStringLiteral("{I1}")});
        if (meanwhile && process.waitForStarted())
            meanwhile(process);
        // The run ends by itself: no process is left behind for the host to wait on.
        if (!process.waitForFinished(60000)) {
            process.kill();
            process.waitForFinished();
            ADD_FAILURE() << "rootpress /BNQ did not end by itself";
            return -1;
        }
        err = QString::fromUtf8(process.readAllStandardError());
        return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    }

    // The report settings of the host's installation.
    void settings(const QByteArray& lines)
    {
        const QString folder = home.filePath(QStringLiteral(".local/share/Rootpress - BNQ"));
        ASSERT_TRUE(QDir().mkpath(folder));
        QFile file(folder + QStringLiteral("/rtpsbnq.ini"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly) && file.write(lines) == lines.size());
    }
    // The size of the PDF file a finished run leaves, -1 for none.
    qint64 finishedSize()
    {
        const QString result = home.filePath(QStringLiteral("measured.pdf"));
        leave(QStringLiteral("Result"), result);
        const qint64 size = start(Sample) == 0 ? QFileInfo(result).size() : -1;
        QFile::remove(result);
        return size;
    }

    QTemporaryDir home;
    QString err;
};

// A small file system of the test's own under the home, where the system lets it mount one
// (empty when it does not); it goes with the object.
class SmallDisk {
public:
    SmallDisk(const QTemporaryDir& home, qint64 bytes)
        : path_(home.filePath(QStringLiteral("small")))
    {
        QDir().mkpath(path_);
        QProcess mount;
        mount.start(QStringLiteral("mount"),
                    {QStringLiteral("-t"), QStringLiteral("tmpfs"), QStringLiteral("-o"),
                     QStringLiteral("size=%1").arg(bytes), QStringLiteral("tmpfs"), path_});
        mounted_ = mount.waitForFinished(10000) && mount.exitStatus() == QProcess::NormalExit &&
                   mount.exitCode() == 0;
    }
    ~SmallDisk()
    {
        if (mounted_)
            QProcess::execute(QStringLiteral("umount"), {path_});
    }
    bool mounted() const { return mounted_; }
    QString path() const { return path_; }
    QStringList files() const { return QDir(path_).entryList(QDir::Files | QDir::Hidden); }

private:
    QString path_;
    bool mounted_ = false;
};

TEST(HostModeProcess, TheHostSeesEachOutcomeInStatusAndExitStatus)
{
    struct Row {
        const char* what;
        const char* result; // below the home; "" none
        bool gedcomThere;
        int exit;
        const char* status;
    };
    const Row rows[] = {
        {"the PDF finished", "book.pdf", true, 0, "0"},
        {"a Result folder that does not exist", "no/such/book.pdf", true, 3, "-2"},
        {"no Result left by the host", "", true, 3, "-2"},
        {"a GEDCOM file that does not exist", "book.pdf", false, 1, "-1"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        Host host;
        host.leave(QStringLiteral("Status"), QStringLiteral("0")); // left by an earlier run
        const QString result =
            *row.result ? host.home.filePath(QLatin1String(row.result)) : QString();
        if (!result.isEmpty())
            host.leave(QStringLiteral("Result"), result);
        const QString gedcom =
            row.gedcomThere ? Sample : host.home.filePath(QStringLiteral("gone.ged"));
        EXPECT_EQ(host.start(gedcom), row.exit) << host.err.toStdString();
        EXPECT_EQ(host.value(QStringLiteral("Status")), QLatin1String(row.status));
        EXPECT_EQ(host.value(QStringLiteral("BuildNumber")), QStringLiteral("120929"));
        EXPECT_EQ(QFileInfo(result).isFile(), row.exit == 0);
        if (row.exit == 0) {
            QFile pdf(result);
            ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
            EXPECT_TRUE(pdf.read(5) == "%PDF-");
            EXPECT_EQ(host.value(QStringLiteral("Result")), QStringLiteral("<none>"));
        } else {
            EXPECT_FALSE(host.err.isEmpty());
        }
    }
}

// A family of persons enough for a run of a second or so: each person the father of the two
// after him.
QString LargeFamily(const QTemporaryDir& home, int persons)
{
    QByteArray text = "0 HEAD\n1 CHAR UTF-8\n1 GEDC\n2 VERS 5.5.1\n";
    for (int i = 1; i <= persons; ++i) {
        const QByteArray n = QByteArray::number(i);
        text += "0 @I" + n + "@ INDI\n1 NAME Person" + n + " /Smith/\n1 SEX M\n1 BIRT\n2 DATE " +
                QByteArray::number(1000 + i % 900) + "\n";
        if (i > 1)
            text += "1 FAMC @F" + QByteArray::number(i / 2) + "@\n";
        if (2 * i + 1 <= persons)
            text += "1 FAMS @F" + n + "@\n";
    }
    for (int i = 1; 2 * i + 1 <= persons; ++i)
        text += "0 @F" + QByteArray::number(i) + "@ FAM\n1 HUSB @I" + QByteArray::number(i) +
                "@\n1 CHIL @I" + QByteArray::number(2 * i) + "@\n1 CHIL @I" +
                QByteArray::number(2 * i + 1) + "@\n";
    text += "0 TRLR\n";
    const QString path = home.filePath(QStringLiteral("large.ged"));
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly) && file.write(text) == text.size());
    return path;
}

// Every signal that asks the process to end stops the run as the host's SIGTERM does: Status
// "-3", exit status 4, "The report was stopped." and no PDF. The signal comes once the run has
// written its start values, the process held still meanwhile so that it cannot finish first.
TEST(HostModeProcess, EverySignalToEndLeavesTheStoppedStatus)
{
    for (const int signal : {SIGTERM, SIGINT, SIGHUP, SIGQUIT, SIGUSR1, SIGUSR2, SIGALRM}) {
        SCOPED_TRACE(strsignal(signal));
        Host host;
        const QString result = host.home.filePath(QStringLiteral("book.pdf"));
        host.leave(QStringLiteral("Result"), result);
        const QString gedcom = LargeFamily(host.home, 32767);
        const int exit = host.start(gedcom, [&](QProcess& process) {
            QElapsedTimer waited;
            waited.start();
            while (host.value(QStringLiteral("RunPath")) == QLatin1String("<none>") &&
                   process.state() == QProcess::Running && waited.elapsed() < 30000)
                QThread::msleep(2);
            const pid_t pid = pid_t(process.processId());
            ::kill(pid, SIGSTOP);
            ::kill(pid, signal);
            ::kill(pid, SIGCONT);
        });
        EXPECT_EQ(exit, 4) << host.err.toStdString();
        EXPECT_EQ(host.value(QStringLiteral("Status")), QStringLiteral("-3"));
        EXPECT_TRUE(host.err.contains(QStringLiteral("The report was stopped.")))
            << host.err.toStdString();
        EXPECT_FALSE(QFileInfo::exists(result));
    }
}

// A disk that fills up while the PDF is written (a small file system of the test's own, where
// the system lets it mount one) is told as a PDF that cannot be written, and leaves nothing:
// judged by the write that failed, also where the room freed by the dropped file is ample.
TEST(HostModeProcess, AFullDiskIsToldAsAPdfThatCannotBeWritten)
{
    // The sample's book takes about a megabyte.
    for (qint64 size : {16 * 1024, 512 * 1024}) {
        SCOPED_TRACE(size);
        Host host;
        const SmallDisk small(host.home, size);
        if (!small.mounted())
            GTEST_SKIP() << "no small file system can be mounted here";
        const QString result = small.path() + QStringLiteral("/book.pdf");
        host.leave(QStringLiteral("Result"), result);
        const int exit = host.start(Sample);
        const QStringList left = small.files();
        EXPECT_EQ(exit, 3) << host.err.toStdString();
        EXPECT_EQ(host.value(QStringLiteral("Status")), QStringLiteral("-2"));
        EXPECT_EQ(host.value(QStringLiteral("Result")), result);
        EXPECT_TRUE(host.err.contains(u"the disk is full")) << host.err.toStdString();
        EXPECT_EQ(left, QStringList{});
    }
}

// A protected book (the shaped engine's, encrypted anew once drawn) is drawn into a first file
// beside the result and then written encrypted: a disk with room for the drawing but not for the
// encrypted copy is told as full too, not as a failed report.
TEST(HostModeProcess, AFullDiskIsToldSoWhenTheProtectedCopyIsWritten)
{
    Host host;
    host.settings("PDEN=1\r\n");
    const qint64 drawn = host.finishedSize();
    host.settings("PDEN=1\r\nPDFX=1\r\n");
    const qint64 encrypted = host.finishedSize();
    ASSERT_GT(drawn, 0) << host.err.toStdString();
    ASSERT_GT(encrypted, 32 * 1024) << host.err.toStdString();
    const SmallDisk small(host.home, drawn + encrypted / 2);
    if (!small.mounted())
        GTEST_SKIP() << "no small file system can be mounted here";
    const QString result = small.path() + QStringLiteral("/book.pdf");
    host.leave(QStringLiteral("Result"), result);
    EXPECT_EQ(host.start(Sample), 3) << host.err.toStdString();
    EXPECT_EQ(host.value(QStringLiteral("Status")), QStringLiteral("-2"));
    EXPECT_TRUE(host.err.contains(u"the disk is full")) << host.err.toStdString();
    EXPECT_EQ(small.files(), QStringList{});
}

} // namespace
