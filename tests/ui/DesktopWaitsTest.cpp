// The desktop services that wait for another program (a program run to its end, the mail
// program handed a message): the window's thread keeps serving its events meanwhile, and each
// road (the program's end, a program that cannot start) comes back with what it came to.
#include "ui/base/DesktopServices.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <QTimer>

using namespace rw;

namespace {

// Counts the ticks of a timer of the window's thread while a wait runs.
struct Ticks {
    Ticks()
    {
        QObject::connect(&timer, &QTimer::timeout, [this] { ++count; });
        timer.start(20);
    }
    QTimer timer;
    int count = 0;
};

TEST(DesktopWaits, AProgramRunToItsEndKeepsTheWindowServed)
{
    SystemDesktopServices desktop{QString()};
    Ticks ticks;
    EXPECT_EQ(desktop.runAndWait(QStringLiteral("sh"),
                                 {QStringLiteral("-c"), QStringLiteral("sleep 0.3; exit 3")}),
              3);
    EXPECT_GE(ticks.count, 3) << "the window's events ran while the program ran";
    EXPECT_EQ(desktop.runAndWait(QStringLiteral("/no/such/program"), {}), -1);
}

TEST(DesktopWaits, TheMailProgramIsWaitedForOffTheWindowsThread)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString mailer = dir.filePath(QStringLiteral("mailer"));
    QFile script(mailer);
    ASSERT_TRUE(script.open(QIODevice::WriteOnly));
    script.write("#!/bin/sh\nsleep 0.3\n");
    script.close();
    script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

    SystemDesktopServices desktop{QString()};
    const EmailMessage message{QStringLiteral("help@example.org"),
                               {},
                               QStringLiteral("Report"),
                               QStringLiteral("Text"),
                               {}};
    EmailHandOffOptions options;
    options.mailProgram = mailer;
    options.saveFolder = dir.path();
    Ticks ticks;
    EXPECT_EQ(desktop.composeEmail(message, options).outcome, EmailHandOff::MailProgram);
    EXPECT_GE(ticks.count, 3) << "the window's events ran while the mail program ran";

    // A mail program that cannot start: the message is saved instead.
    options.mailProgram = dir.filePath(QStringLiteral("missing"));
    const EmailHandOff saved = desktop.composeEmail(message, options);
    EXPECT_EQ(saved.outcome, EmailHandOff::SavedFile);
    EXPECT_TRUE(QFile::exists(saved.savedPath));
}

} // namespace
