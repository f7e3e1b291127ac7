// The report program started as a host starts it, "rootpress /BNQ -Kt1 FILE.ged {I1}", with no
// display: for each outcome the process ends by itself, its exit status and the exchange values
// the host reads say the same, and only a finished run leaves the PDF at Result.
#include "platform/Registry.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

namespace {

const QString Sample = QStringLiteral(RW_SOURCE_ROOT "/data/samples/sample.ged");

QString Rootpress()
{
    return QFileInfo(QStringLiteral(RW_CLI_PATH)).dir().filePath(QStringLiteral("rootpress"));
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

    int start(const QString& gedcom)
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

    QTemporaryDir home;
    QString err;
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

// A disk that fills up while the PDF is written (a small file system of the test's own, where
// the system lets it mount one) is told as a PDF that cannot be written, and leaves nothing:
// judged by the write that failed, also where the room freed by the dropped file is ample.
TEST(HostModeProcess, AFullDiskIsToldAsAPdfThatCannotBeWritten)
{
    // The sample's book takes about a megabyte.
    for (const char* size : {"16k", "512k"}) {
        SCOPED_TRACE(size);
        Host host;
        const QString small = host.home.filePath(QStringLiteral("small"));
        ASSERT_TRUE(QDir().mkpath(small));
        QProcess mount;
        mount.start(QStringLiteral("mount"),
                    {QStringLiteral("-t"), QStringLiteral("tmpfs"), QStringLiteral("-o"),
                     QStringLiteral("size=") + QLatin1String(size), QStringLiteral("tmpfs"),
                     small});
        if (!mount.waitForFinished(10000) || mount.exitStatus() != QProcess::NormalExit ||
            mount.exitCode() != 0)
            GTEST_SKIP() << "no small file system can be mounted here";
        const QString result = small + QStringLiteral("/book.pdf");
        host.leave(QStringLiteral("Result"), result);
        const int exit = host.start(Sample);
        const QStringList left = QDir(small).entryList(QDir::Files | QDir::Hidden);
        QProcess::execute(QStringLiteral("umount"), {small});
        EXPECT_EQ(exit, 3) << host.err.toStdString();
        EXPECT_EQ(host.value(QStringLiteral("Status")), QStringLiteral("-2"));
        EXPECT_EQ(host.value(QStringLiteral("Result")), result);
        EXPECT_TRUE(host.err.contains(u"the disk is full")) << host.err.toStdString();
        EXPECT_EQ(left, QStringList{});
    }
}

} // namespace
