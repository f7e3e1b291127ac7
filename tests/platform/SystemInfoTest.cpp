/*
 * Checks how the system's name, word size and worker thread count are worked out, mostly from
 * tables of given text and numbers, so that those results do not depend on the machine. Where the
 * running system is asked, the checks are bounds or agreement with its own release file.
 */
#include "platform/SystemInfo.h"
#include "support/TestPaths.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using namespace rw;

TEST(SystemInfo, OsReleaseNameTakesThePrettyName)
{
    struct Case {
        const char* osRelease;
        const char* name;
    };
    // Quotes of either kind come off, and backslash escapes are undone. With the pretty name
    // missing or empty, NAME is used, followed by VERSION if there is one; with neither, the
    // answer is Linux.
    const Case cases[] = {
        {"NAME=\"Debian GNU/Linux\"\nPRETTY_NAME=\"Debian GNU/Linux 12 (bookworm)\"\nID=debian\n",
         "Debian GNU/Linux 12 (bookworm)"},
        {"# comment\nPRETTY_NAME='Fedora Linux 39'\n", "Fedora Linux 39"},
        {"PRETTY_NAME=\"Say \\\"hi\\\" \\\\ OS\"\n", "Say \"hi\" \\ OS"},
        {"PRETTY_NAME=Arch\n", "Arch"},
        {"NAME=Gentoo\nVERSION=2.14\n", "Gentoo 2.14"},
        {"PRETTY_NAME=\nNAME=\"Alpine Linux\"\n", "Alpine Linux"},
        {"", "Linux"},
        {"garbage without equals\n=value\n", "Linux"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(OsReleaseName(c.osRelease), c.name) << c.osRelease;
}

TEST(SystemInfo, WindowsVersionNamesTheRunningSystem)
{
    const QString name = WindowsVersion();
    EXPECT_FALSE(name.isEmpty());
    QFile osRelease("/etc/os-release");
    if (osRelease.open(QIODevice::ReadOnly)) {
        EXPECT_EQ(name, OsReleaseName(osRelease.readAll()));
    }
}

TEST(SystemInfo, MachineWordSize)
{
    for (const char* machine : {"x86_64", "aarch64", "arm64", "ppc64le", "riscv64", "s390x"})
        EXPECT_TRUE(IsMachine64bit(machine)) << machine;
    for (const char* machine : {"i386", "i686", "armv7l", "s390", ""})
        EXPECT_FALSE(IsMachine64bit(machine)) << machine;
#if defined(__x86_64__) || defined(__aarch64__)
    // A program built for these processors runs on a 64-bit machine, so the answer is known
    // beforehand.
    EXPECT_TRUE(Is64bit());
#endif
}

// Worker threads take the processors this process may use; the machine's other work takes at
// most a quarter of them, and never all; a setting above 0 decides alone.
TEST(SystemInfo, SpareWorkerThreadsLeaveTheMachinesOtherWorkItsProcessors)
{
    struct Case {
        int setting, processors, busy, threads;
    };
    // With 16 processors and 15 busy, the cut stops at 16 / 4 = 4 and leaves 12. With 2 processors
    // the quarter rounds down to 0, so both are used.
    const Case cases[] = {
        {0, 16, 0, 16}, {0, 16, 3, 13}, {0, 16, 15, 12}, {0, 16, 40, 12},
        {0, 1, 0, 1},   {0, 1, 9, 1},   {0, 2, 1, 2},    {0, 8, -3, 8},
        {0, 0, 0, 1},   {3, 16, 0, 3},  {24, 4, 4, 24},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SpareWorkerThreads(c.setting, c.processors, c.busy), c.threads)
            << c.setting << " " << c.processors << " " << c.busy;
    // The first figure counts, rounded: 3.60 gives 4 and 0.20 gives 0.
    EXPECT_EQ(BusyProcessors("3.60 2.10 1.00 4/512 12345\n"), 4);
    EXPECT_EQ(BusyProcessors("0.20 0.10 0.05 1/90 7"), 0);
    EXPECT_EQ(BusyProcessors(""), 0);
    EXPECT_EQ(BusyProcessors("nan 1 1"), 0);
    // The load changes from run to run, so only bounds can be tested.
    const int now = SpareWorkerThreads(0);
    EXPECT_GE(now, 1);
    EXPECT_LE(now, UsableProcessors());
    EXPECT_GE(now, UsableProcessors() - UsableProcessors() / 4);
}
