/*
 * Checks what happens when the GEDCOM file changes while its data is loaded. A fake report window
 * supplies real files and writes the calls it gets to a log, while a RecordingShell answers the
 * question about importing again. CheckEditChange compares the file's time with the loaded one, or
 * asks the window about its cache, and on Yes resets the window's state. DoWordPadEdit runs an
 * editor, waits for it and then makes the same check, so the order of the log entries matters as
 * much as their presence. A last test covers how a desktop entry's command is filled in.
 */
#include "core/ReportReload.h"

#include "RecordingShell.h"
#include "core/RunContext.h"
#include "platform/Process.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

namespace rw {
namespace {

// The report window's side: the GEDCOM file in a temporary folder, its cache file beside it,
// and a log of every call.
class FakeReportWindow : public ReportReloadHost {
public:
    explicit FakeReportWindow(const QTemporaryDir& dir)
        : ged_(dir.filePath(QStringLiteral("family.ged"))),
          cache_(dir.filePath(QStringLiteral("family.rln")))
    {
        write(ged_, "0 HEAD\n0 TRLR\n");
        write(cache_, "cache");
        // The file is dated back to 2001, so a later write is sure to give it another time even on
        // a file system with coarse time stamps. It must be open for the time to be set.
        QFile file(ged_);
        file.open(QIODevice::ReadWrite);
        file.setFileTime(QDateTime::fromSecsSinceEpoch(1'000'000'000),
                         QFileDevice::FileModificationTime);
        // A virtual call in a constructor runs this class's own version, so a derived class that
        // overrides the method to throw can still be built.
        loadedTime = readGedFileTime();
    }
    static void write(const QString& path, const QByteArray& bytes)
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    QString currentGedFile() const override { return ged_; }
    bool keepReportCache() const override { return keepCache; }
    bool canRecover() override
    {
        // Logged before the answer, so a test can tell that the cache was asked even when nothing
        // follows from it.
        log << QStringLiteral("canRecover");
        return cacheMatches;
    }
    qint64 readGedFileTime() override { return QFileInfo(ged_).lastModified().toMSecsSinceEpoch(); }
    qint64 loadedGedFileTime() const override { return loadedTime; }
    QString recoveryFileName() const override { return cache_; }
    void setDataLoaded(bool loaded) override { log << QStringLiteral("dataLoaded=%1").arg(loaded); }
    void setSubjectChosen(bool chosen) override
    {
        log << QStringLiteral("subjectChosen=%1").arg(chosen);
    }
    void enableRTPSLoad(bool enable) override { log << QStringLiteral("load=%1").arg(enable); }
    void enableRTPSAnalyze(bool enable) override
    {
        log << QStringLiteral("analyze=%1").arg(enable);
    }
    void enableRTPSCreate(bool enable) override { log << QStringLiteral("create=%1").arg(enable); }
    void checkNextActions() override { log << QStringLiteral("checkNextActions"); }
    void setReportWindowEnabled(bool enable) override
    {
        log << QStringLiteral("window=%1").arg(enable);
    }
    void showWaitingNotice(const QString& text, const QString& title) override
    {
        log << QStringLiteral("notice: ") + title + QLatin1Char(' ') + text;
    }
    void closeWaitingNotice() override { log << QStringLiteral("notice closed"); }
    QString textEditorSetting() const override { return editor; }
    // Starts a real process. The result tells only whether the program started, not how it ended.
    bool runAndWait(const QString& program, const QStringList& arguments) override
    {
        ProcessOptions wait;
        wait.timeoutMs = -1;
        return RunProcess(program, arguments, wait).started;
    }

    bool cacheExists() const { return QFile::exists(cache_); }

    bool keepCache = false;
    bool cacheMatches = true;
    qint64 loadedTime = 0;
    QString editor;
    QStringList log;

private:
    QString ged_;
    QString cache_;
};

// The calls that drop the loaded data, in the order the window must get them. Several tests
// compare the log with this list or build a longer one around it.
const QStringList Reload{"dataLoaded=0", "subjectChosen=0", "load=0",
                         "analyze=0",    "create=0",        "checkNextActions"};

struct ReloadRun : ::testing::Test {
    ReloadRun() { context.setShell(shell); }
    // Writes the same bytes as the constructor, so only the file's time changes.
    void touchGedcom() { FakeReportWindow::write(window.currentGedFile(), "0 HEAD\n0 TRLR\n"); }
    int questions() const
    {
        int asked = 0;
        // Counts by title, so an error report among the messages is not taken for a question.
        for (const auto& m : shell.messages)
            asked += m.title == QLatin1String("GEDCOM file has changed");
        return asked;
    }

    RunContext context;
    test::RecordingShell shell;
    QTemporaryDir dir;
    // Built from the folder, which must therefore be declared before it.
    FakeReportWindow window{dir};
};

// The log is empty too: an unchanged file must not touch the window's state.
TEST_F(ReloadRun, AnUnchangedFileAsksNothing)
{
    CheckEditChange(context, window);
    EXPECT_TRUE(shell.messages.empty());
    EXPECT_TRUE(window.log.isEmpty());
}

TEST_F(ReloadRun, ASavedFileAsksUntilTheUserReimports)
{
    touchGedcom(); // saved without a change of content still counts
    CheckEditChange(context, window);
    CheckEditChange(context, window);
    ASSERT_EQ(questions(), 2) << "No keeps the loaded data and the next check asks again";
    const auto& question = shell.messages[0];
    EXPECT_EQ(question.text, QStringLiteral("Re-import GEDCOM data?"));
    EXPECT_EQ(question.buttons, MessageButtons::YesNo);
    EXPECT_EQ(question.icon, MessageIcon::Question);
    EXPECT_TRUE(window.log.isEmpty());
    EXPECT_TRUE(window.cacheExists());

    // Only with Yes is the state reset, and the cache file is deleted with it, since it belongs to
    // the old data.
    shell.answerYesNo = MessageResult::Yes;
    CheckEditChange(context, window);
    EXPECT_EQ(window.log, Reload);
    EXPECT_FALSE(window.cacheExists());
}

TEST_F(ReloadRun, WithTheReportCacheKeptTheCacheDecides)
{
    // With this setting the window's answer about its cache replaces the comparison of file times:
    // the file has changed, but no question comes until the cache no longer matches. The second
    // question is answered No, so the log holds just the two calls.
    window.keepCache = true;
    touchGedcom();
    CheckEditChange(context, window);
    EXPECT_EQ(questions(), 0) << "a cache that still matches wins over the file time";
    window.cacheMatches = false;
    CheckEditChange(context, window);
    EXPECT_EQ(questions(), 1);
    EXPECT_EQ(window.log, (QStringList{"canRecover", "canRecover"}));
}

TEST_F(ReloadRun, EditingWaitsForTheEditorThenChecksTheFile)
{
    const QString fakeEditor = dir.filePath(QStringLiteral("editor"));
    // The script appends a line to its second argument. The setting below passes "--wait" first
    // and the file second, so the added line proves that the arguments arrived in that order.
    FakeReportWindow::write(fakeEditor, "#!/bin/sh\nprintf '1 NOTE edited\\n' >> \"$2\"\n");
    QFile::setPermissions(fakeEditor, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    // The quotes keep the program's path in one piece even if the temporary folder's name holds a
    // blank.
    window.editor = QLatin1Char('"') + fakeEditor + QStringLiteral("\" --wait %f");
    shell.answerYesNo = MessageResult::Yes;

    DoWordPadEdit(context, window);

    QFile ged(window.currentGedFile());
    ASSERT_TRUE(ged.open(QIODevice::ReadOnly));
    EXPECT_TRUE(ged.readAll().endsWith("1 NOTE edited\n")) << "the editor had the file";
    // The notice must be closed before the check asks its question, and the window is enabled
    // again only after the reload, so the user cannot work in it while the data is being dropped.
    const QStringList expected =
        QStringList{"notice: Waiting... Waiting for the text editor to exit.", "window=0",
                    "notice closed"} +
        Reload + QStringList{"window=1"};
    EXPECT_EQ(window.log, expected);
    EXPECT_GE(shell.eventRuns, 1);
}

TEST_F(ReloadRun, AnEditorThatCannotStartEndsTheWaitAtOnce)
{
    // No process starts, the file keeps its time and so no question follows. The notice and the
    // disabled window must still be undone.
    window.editor = QStringLiteral("/no/such/editor %f");
    DoWordPadEdit(context, window);
    EXPECT_EQ(window.log, (QStringList{"notice: Waiting... Waiting for the text editor to exit.",
                                       "window=0", "notice closed", "window=1"}));
    EXPECT_TRUE(shell.messages.empty());
}

TEST_F(ReloadRun, AnErrorWhileEditingLeavesTheWindowUsable)
{
    // The error comes from the check that follows the edit. It must be reported once and not
    // escape, and the window must be enabled again as the last step, or the user would be locked
    // out.
    struct FailingCheck : FakeReportWindow {
        using FakeReportWindow::FakeReportWindow;
        qint64 readGedFileTime() override { throw std::runtime_error("cannot read the time"); }
    } failing{dir};
    // This command exits at once and leaves the file alone, so the failing check is all that is
    // tested.
    failing.editor = QStringLiteral("true");
    DoWordPadEdit(context, failing);
    EXPECT_EQ(failing.log.last(), QStringLiteral("window=1"));
    ASSERT_EQ(shell.messages.size(), 1u);
    EXPECT_TRUE(
        shell.clipboard.contains(QStringLiteral("Location: Rtpsroutinelib:CheckEditChange")));
}

TEST(DesktopExecCommand, FillsTheFileIntoTheFieldCodes)
{
    const QString file = QStringLiteral("/home/a b/family.ged");
    struct Case {
        const char* exec;
        QStringList expected;
    };
    // The file replaces %f, %F, %u or %U and is added at the end when there is no such code. Other
    // codes are dropped: "--name=%c" becomes "--name=", and a lone %i leaves no empty argument.
    // "100%%" becomes "100%", and quotes hold a path with blanks together. The file's own blank
    // never splits it into two arguments.
    for (const Case& c :
         {Case{"gedit %U", {"gedit", file}}, Case{"kate -b %u", {"kate", "-b", file}},
          Case{"mousepad", {"mousepad", file}},
          Case{"featherpad --name=%c %i %f", {"featherpad", "--name=", file}},
          Case{"\"/opt/My Editor/edit\" --line 100%% %F",
               {"/opt/My Editor/edit", "--line", "100%", file}}}) {
        const EditorCommand command = DesktopExecCommand(QString::fromUtf8(c.exec), file);
        EXPECT_EQ(QStringList{command.program} + command.arguments, c.expected) << c.exec;
    }
}

} // namespace
} // namespace rw
