// Host mode: the command line in both its forms (words as the system hands them over, and the
// one text of older hosts), the key texts that cannot name a group, and the runs a host sees
// through the exchange values: a PDF written, the start values with an earlier run's Status
// gone, and each failure with its Status and exit status.
#include "press/HostMode.h"

#include "platform/Registry.h"
#include "support/TestPaths.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

namespace rw {
namespace {

// Shared by the runs as their input; a test that aims the report at the GEDCOM file works on a
// copy.
const QString Sample = rw::test::SourceDataPath("/samples/sample.ged");

// The defaults describe an empty command line, so a row spells out its values just up to the last
// one that differs. Rows are filled by position, so the order of the fields must stay. The has
// flags are apart from the texts because a bare "-K" gives a key that is present but empty.
struct Expected {
    bool hostMode = false;
    bool keywords = false;
    bool hasKey = false;
    const char* key = "";
    const char* path = "";
    bool hasSubject = false;
    const char* subject = "";
};

void ExpectParsed(const StartArguments& got, const Expected& want, const QString& what)
{
    // Adds the words of the row to each failure message, since the checks below are shared by all
    // rows.
    SCOPED_TRACE(what.toStdString());
    EXPECT_EQ(got.hostMode, want.hostMode);
    EXPECT_EQ(got.keywordsSwitch, want.keywords);
    EXPECT_EQ(got.hasHostKey, want.hasKey);
    EXPECT_EQ(got.hostKey, QString::fromUtf8(want.key));
    EXPECT_EQ(got.gedcomPath, QString::fromUtf8(want.path));
    EXPECT_EQ(got.hasSubject, want.hasSubject);
    EXPECT_EQ(got.subject, QString::fromUtf8(want.subject));
}

TEST(HostMode, CommandLineWordsTakeOnlyWholeSwitches)
{
    // Words that are not exact switches become part of the path, joined by blanks: "/bnq" differs
    // in case and "/BNQX" has a letter too many, so both stay in it. A subject loses its braces
    // and may stand before the path, while a lone "{" counts as path text.
    struct Row {
        QStringList words;
        Expected want;
    };
    const Row rows[] = {
        {{}, {}},
        {{"/BNQ", "-Kt1", "/home/ann/tree.ged", "{I1}"},
         {true, false, true, "t1", "/home/ann/tree.ged", true, "I1"}},
        {{"/BNQD", "tree.ged"}, {true, true, false, "", "tree.ged"}},
        {{"/bnq", "tree.ged"}, {false, false, false, "", "/bnq tree.ged"}},
        // Switches inside folder names are part of the path.
        {{"/BNQ", "/home/ann/BNQ data/tree.ged"},
         {true, false, false, "", "/home/ann/BNQ data/tree.ged"}},
        {{"/srv/x/BNQ/tree.ged"}, {false, false, false, "", "/srv/x/BNQ/tree.ged"}},
        {{"/home/ann/Smith-Kent/tree.ged", "{I12}"},
         {false, false, false, "", "/home/ann/Smith-Kent/tree.ged", true, "I12"}},
        {{"/BNQX", "a.ged"}, {false, false, false, "", "/BNQX a.ged"}},
        {{"-K", "/BNQ", "a.ged"}, {true, false, true, "", "a.ged"}},
        // A path split at its blanks comes back whole; its quotes go.
        {{"/home/ann/My", "Trees/tree.ged"},
         {false, false, false, "", "/home/ann/My Trees/tree.ged"}},
        {{"\"/home/ann/My Trees/tree.ged\"", "{I3}"},
         {false, false, false, "", "/home/ann/My Trees/tree.ged", true, "I3"}},
        {{"{I3}", "tree.ged"}, {false, false, false, "", "tree.ged", true, "I3"}},
        {{"{", "tree.ged"}, {false, false, false, "", "{ tree.ged"}},
    };
    // The bar keeps the word boundaries visible in a failure, which a blank would hide.
    for (const Row& row : rows)
        ExpectParsed(ParseStartArguments(row.words), row.want, row.words.join(u'|'));
}

TEST(HostMode, KeyTextsThatCannotNameAGroupAreRefused)
{
    // The key becomes the last part of a section name, so slashes, a closing bracket and line
    // breaks are refused. An empty key passes: it means the section without a group.
    for (const char* good : {"", "t1", "Brannoch-7", "a b", "Ünïcode_9"})
        EXPECT_TRUE(HostKeyProblem(QString::fromUtf8(good)).isEmpty()) << good;
    for (const char* bad : {"a/b", "..\\x", "x]", "a\nb"})
        EXPECT_FALSE(HostKeyProblem(QString::fromUtf8(bad)).isEmpty()) << bad;
    StartArguments arguments;
    EXPECT_EQ(HostExchangeSection(arguments), QStringLiteral("RTPS_BNQ"));
    arguments.hostKey = QStringLiteral("t1");
    // The doubled backslash is one character in the text: the key t1 makes a group below RTPS_BNQ.
    EXPECT_EQ(HostExchangeSection(arguments), QStringLiteral("RTPS_BNQ\\t1"));
}

// Plays the host: leaves Result (and an earlier run's values) in a store of its own, runs the
// report program's host mode and reads back what it was told.
class HostSimulator {
public:
    // An empty key stands for a host that gave none. The section is worked out once here, so a
    // test may change the path or the subject later, but a changed key would not reach leave() and
    // value().
    explicit HostSimulator(const QString& key = QStringLiteral("t1"))
        : store(dir.filePath(QStringLiteral("registry.ini")))
    {
        arguments.hostMode = true;
        arguments.hasHostKey = !key.isEmpty();
        arguments.hostKey = key;
        arguments.gedcomPath = Sample;
        arguments.hasSubject = true;
        arguments.subject = QStringLiteral("I1");
        section = HostExchangeSection(arguments);
    }

    void leave(const QString& name, const QString& value)
    {
        ASSERT_TRUE(store.setValue(QStringLiteral("Rootpress"), section, name, value));
    }
    QString value(const char* name) const
    {
        return Registry(store.filePath())
            .value(QStringLiteral("Rootpress"), section, QLatin1String(name),
                   QStringLiteral("<none>"));
    }
    // Takes the arguments as they stand at the call, so changes made after construction count. The
    // store and the stop token are handed over by address and belong to this object.
    HostExit run()
    {
        HostRunSetup setup;
        setup.arguments = arguments;
        setup.programFolder = QStringLiteral("/opt/rootweave/bin");
        setup.store = &store;
        setup.stop = &stop;
        setup.log = [this](const QString& line) { log << line; };
        return RunHostMode(setup);
    }

    // Must stay declared before the store: members are built in this order, and the store's path
    // lies in this folder.
    QTemporaryDir dir;
    Registry store;
    StartArguments arguments;
    QString section;
    QStringList log;
    // Can be cancelled before run() is called, which is how the test of a stopped run uses it.
    CancelToken stop;
};

TEST(HostMode, AFinishedPdfIsReportedWithTheStartValuesAndNoStaleValues)
{
    HostSimulator host;
    const QString pdf = host.dir.filePath(QStringLiteral("book.pdf"));
    host.leave(QStringLiteral("Result"), pdf);
    // Leaves values as an earlier run would. Of these, Status has to be written anew and the other
    // three have to be gone at the end.
    for (const char* stale : {"Status", "ErrorDesc", "ProcessText", "ErrorLine"})
        host.leave(QLatin1String(stale), QStringLiteral("0"));

    EXPECT_EQ(host.run(), HostExit::Done) << host.log.join(u'\n').toStdString();
    EXPECT_EQ(host.value("Status"), QStringLiteral("0"));
    EXPECT_EQ(host.value("BuildNumber"), QStringLiteral("120929"));
    EXPECT_EQ(host.value("VersionNumber"), QStringLiteral("2012"));
    EXPECT_EQ(host.value("RunPath"), QStringLiteral("/opt/rootweave/bin"));
    EXPECT_EQ(host.value("ProcessSeq"), QStringLiteral("0"));
    // Result is among the values removed: a finished run takes away the path it was given.
    for (const char* gone : {"Result", "ErrorDesc", "ProcessText", "ErrorLine"})
        EXPECT_EQ(host.value(gone), QStringLiteral("<none>")) << gone;
    QFile file(pdf);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    EXPECT_TRUE(bytes.startsWith("%PDF-"));
    // Only the report: no other file of the run was left in the Result folder.
    EXPECT_EQ(QDir(host.dir.path()).entryList({QStringLiteral("*.pdf*")}, QDir::Files),
              QStringList{QStringLiteral("book.pdf")});
}

TEST(HostMode, AResultWithoutThePdfEndingGetsTheFileAtThatPath)
{
    // Without a key the exchange uses the bare section, so this run covers that form as well.
    HostSimulator host(QString{});
    const QString result = host.dir.filePath(QStringLiteral("book.out"));
    host.leave(QStringLiteral("Result"), result);
    EXPECT_EQ(host.run(), HostExit::Done) << host.log.join(u'\n').toStdString();
    EXPECT_EQ(host.section, QStringLiteral("RTPS_BNQ"));
    EXPECT_TRUE(QFileInfo(result).isFile());
    // The path in Result is used as it stands; a host that asked for "book.out" would not look for
    // "book.out.pdf".
    EXPECT_FALSE(QFileInfo::exists(result + QStringLiteral(".pdf")));
}

// Each failure: the Status a host reads, the exit status, and no report behind.
TEST(HostMode, EachFailureTellsTheHostItsOwnStatus)
{
    // The arrange step runs on a new host just before the run and sets up one cause of failure.
    // The statuses fall into three kinds: -2 when the run cannot start, -1 when the report fails
    // and -3 when it is stopped.
    struct Row {
        const char* what;
        std::function<void(HostSimulator&)> arrange;
        HostExit exit;
        const char* status;
    };
    // The rows hold this helper by reference, so it must be declared before them and outlive them.
    const auto result = [](HostSimulator& host, const QString& name) {
        host.leave(QStringLiteral("Result"), host.dir.filePath(name));
    };
    const Row rows[] = {
        {"no Result left", [](HostSimulator&) {}, HostExit::CannotStart, "-2"},
        {"a Result in a folder that does not exist",
         [&](HostSimulator& host) { result(host, QStringLiteral("no/such/book.pdf")); },
         HostExit::CannotStart, "-2"},
        {"a Result that is a folder",
         [&](HostSimulator& host) {
             // The folder takes the very name the report would need. The check for a leftover
             // report asks for a file, so this folder does not count as one.
             QDir(host.dir.path()).mkdir(QStringLiteral("book.pdf"));
             result(host, QStringLiteral("book.pdf"));
         },
         HostExit::CannotStart, "-2"},
        {"a Result that is the GEDCOM file itself",
         [&](HostSimulator& host) {
             // The run is pointed at a copy, so a failing test cannot overwrite the shared sample.
             const QString copy = host.dir.filePath(QStringLiteral("tree.ged"));
             QFile::copy(Sample, copy);
             host.arguments.gedcomPath = copy;
             result(host, QStringLiteral("tree.ged"));
         },
         HostExit::CannotStart, "-2"},
        {"a GEDCOM file that does not exist",
         [&](HostSimulator& host) {
             result(host, QStringLiteral("book.pdf"));
             host.arguments.gedcomPath = host.dir.filePath(QStringLiteral("gone.ged"));
         },
         HostExit::Failed, "-1"},
        {"no GEDCOM file named",
         [&](HostSimulator& host) {
             result(host, QStringLiteral("book.pdf"));
             host.arguments.gedcomPath.clear();
         },
         HostExit::Failed, "-1"},
        {"a subject the file does not hold",
         [&](HostSimulator& host) {
             result(host, QStringLiteral("book.pdf"));
             host.arguments.subject = QStringLiteral("I999999");
         },
         HostExit::Failed, "-1"},
        {"stopped by the host",
         [&](HostSimulator& host) {
             result(host, QStringLiteral("book.pdf"));
             // Cancelled before the run begins, with a usable Result and GEDCOM file, so the stop
             // is the one reason for the status.
             host.stop.cancel();
         },
         HostExit::Stopped, "-3"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        // A new host for each row brings its own folder, store, log and stop token; a cancelled
        // token or an old Status cannot carry over.
        HostSimulator host;
        // "0" is also what success reports, so a run that failed without writing Status would look
        // finished to the host.
        host.leave(QStringLiteral("Status"), QStringLiteral("0")); // an earlier run's
        row.arrange(host);
        EXPECT_EQ(host.run(), row.exit);
        EXPECT_EQ(host.value("Status"), QLatin1String(row.status));
        EXPECT_FALSE(host.log.isEmpty());
        EXPECT_FALSE(QFileInfo(host.dir.filePath(QStringLiteral("book.pdf"))).isFile());
        // True just for the row whose Result is the GEDCOM file itself: the copy must still match
        // the sample byte for byte.
        if (QFile::exists(host.dir.filePath(QStringLiteral("tree.ged")))) {
            QFile copy(host.dir.filePath(QStringLiteral("tree.ged")));
            QFile sample(Sample);
            ASSERT_TRUE(copy.open(QIODevice::ReadOnly) && sample.open(QIODevice::ReadOnly));
            EXPECT_EQ(copy.readAll(), sample.readAll());
        }
        // For these failures the host gets as ErrorDesc the same text that opens the log.
        if (row.exit == HostExit::Failed) {
            EXPECT_EQ(host.value("ErrorDesc"), host.log.front());
        }
    }
}

TEST(HostMode, AResultThatCannotBeStartedIsWrittenBack)
{
    HostSimulator host;
    // The folder "missing" is never made, so the run is refused before a report can be written.
    const QString pdf = host.dir.filePath(QStringLiteral("missing/book.pdf"));
    host.leave(QStringLiteral("Result"), pdf);
    EXPECT_EQ(host.run(), HostExit::CannotStart);
    // Unlike after a finished run, the host finds its Result again with the same path.
    EXPECT_EQ(host.value("Result"), pdf);
}

TEST(HostMode, AKeyTextThatCannotNameAGroupWritesNothing)
{
    // The key holds both a slash and a closing bracket, each of which is refused in a group name.
    HostSimulator host(QStringLiteral("../x]"));
    EXPECT_EQ(host.run(), HostExit::BadCommand);
    // Not even a Status is stored, as there is no valid section to put it in. The host learns of
    // the refusal from the exit status, and the log gets one line.
    EXPECT_FALSE(QFileInfo::exists(host.store.filePath()));
    EXPECT_EQ(host.log.size(), 1);
}

} // namespace
} // namespace rw
