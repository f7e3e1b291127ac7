/*
 * Runs small system programs through RunProcess and checks what its result tells about start, end,
 * exit code, output and time-out. One more test hands a print job to a printer that does not
 * exist. The programs are printf, sh, sleep and wc, found by name.
 */
#include "platform/Process.h"
#include "platform/PrintJob.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>

namespace rw {
namespace {

TEST(RunProcess, PassesArgumentsLiterallyAndReportsTheExitCode)
{
    // printf repeats its format for each further argument, so every argument shows up ended by a
    // bar. "a b" staying whole rules out splitting, and "$(id)" coming back unexpanded rules out a
    // shell.
    const ProcessResult echo =
        RunProcess(QStringLiteral("printf"), {QStringLiteral("%s|"), QStringLiteral("a b"),
                                              QStringLiteral("$(id)"), QStringLiteral("\"q\"")});
    ASSERT_TRUE(echo.succeeded()) << echo.errorText.toStdString();
    EXPECT_EQ(echo.standardOutput, QByteArray("a b|$(id)|\"q\"|"));

    const ProcessResult failing =
        RunProcess(QStringLiteral("sh"), {QStringLiteral("-c"), QStringLiteral("exit 7")});
    EXPECT_TRUE(failing.finished);
    EXPECT_EQ(failing.exitCode, 7);
    EXPECT_FALSE(failing.succeeded());
}

TEST(RunProcess, AMissingProgramIsToldAndAHangingOneIsStopped)
{
    const ProcessResult missing = RunProcess(QStringLiteral("/no/such/program"), {});
    EXPECT_FALSE(missing.started);
    EXPECT_TRUE(missing.errorText.contains(QStringLiteral("/no/such/program")));

    ProcessOptions options;
    // The limit is 200 ms against a sleep of 30 s; the 20 s bound below leaves room for a slow
    // machine yet stays under the sleep.
    options.timeoutMs = 200;
    QElapsedTimer clock;
    clock.start();
    const ProcessResult hanging =
        RunProcess(QStringLiteral("sleep"), {QStringLiteral("30")}, options);
    EXPECT_TRUE(hanging.timedOut);
    EXPECT_FALSE(hanging.finished);
    EXPECT_LT(clock.elapsed(), 20000) << "the time-out ends the wait, not the program's end";
}

TEST(RunProcess, FeedsStandardInput)
{
    ProcessOptions options;
    options.standardInput = "0 HEAD\n0 TRLR\n";
    // wc reads until its input ends, so the call succeeds only if RunProcess closes the input
    // after writing it.
    const ProcessResult count = RunProcess(QStringLiteral("wc"), {QStringLiteral("-l")}, options);
    ASSERT_TRUE(count.succeeded());
    EXPECT_EQ(count.standardOutput.trimmed(), QByteArray("2"));
}

// A printer the printing system does not have (or no printing system at all) is refused in
// words, and the call comes back.
TEST(SubmitPrintJob, APrinterThatIsNotThereIsRefusedInWords)
{
    const PrintJob job{QStringLiteral("rootweave-test-no-such-printer"), QStringLiteral("Test"),
                       QStringLiteral("/nonexistent/report.pdf")};
    EXPECT_FALSE(SubmitPrintJob(job).isEmpty());
}

} // namespace
} // namespace rw
