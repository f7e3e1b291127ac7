// Help > Check For Updates from a window: the server is asked off the window's thread, so the
// window keeps its events; every road (an answer, no answer, Stop in the wait) ends with the
// window usable and tells exactly what the road calls for.
#include "ui/base/OnlineCommands.h"

#include "../platform/LoopbackHttpServer.h"
#include "core/RunContext.h"
#include "core/UpdateCheck.h"
#include "support/RecordingDesktopServices.h"
#include "ui/base/WindowChecks.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QProgressDialog>
#include <QTcpServer>
#include <QTimer>

using namespace rw;

namespace {

struct UpdateCommand : test::Downloading {
    // Runs the command to its end with a short-lived owner window, then checks what each outcome
    // must leave behind: no override cursor and no modal window still up.
    void check()
    {
        QWidget owner;
        CheckForUpdatesCommand(context, desktop, &owner, addresses);
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    }

    RunContext context;
    RecordingDesktopServices desktop;
    test::LoopbackHttpServer server;
    // Must stay declared after server, because members are initialised in declaration order and
    // this initialiser calls server.url.
    OnlineAddresses addresses{server.url("/"), {}, {}};
};

TEST_F(UpdateCommand, AnAnswerIsToldOverTheWindow)
{
    server.answer("/rtwv2012bld.txt", {"200 OK", "999999", {}, false});
    // The reply is keyed by the message's title; Yes is what leads to the second recorded call,
    // the browse.
    desktop.answers[QStringLiteral("Check For Updates...")] = MessageBoxAnswer::Yes;
    check();
    ASSERT_EQ(desktop.calls.size(), 2);
    EXPECT_TRUE(desktop.calls[0].startsWith(
        "message [Check For Updates...] A more recent update is available.  (Build 999999)"));
    EXPECT_EQ(desktop.calls[1], "browse " + server.url("/rlnpdown.htm").toString());
}

TEST_F(UpdateCommand, AServerThatCannotBeReachedIsUnableToAccessInternet)
{
    QTcpServer closed;
    closed.listen(QHostAddress::LocalHost);
    // Listening first makes the system pick a free port, which has to be read before close(), as a
    // closed server reports port 0. Afterwards nothing listens there, so the connection fails.
    addresses.updateServer = QUrl(QStringLiteral("http://127.0.0.1:%1/").arg(closed.serverPort()));
    closed.close();
    check();
    EXPECT_EQ(desktop.calls,
              QStringList{"message [Check For Updates...] Unable to access Internet (0, 16)"});
}

TEST_F(UpdateCommand, StopInTheWaitGivesUpAndTellsNothing)
{
    server.answer("/rtwv2012bld.txt", {"200 OK", {}, {}, true}); // never answers
    QStringList problems;
    QString stopText;
    QTimer poll;
    // check() blocks until the command ends, so the steps on the wait window run from this timer,
    // which must be started beforehand. Ticks before the wait window is up return and try again 10
    // ms later.
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* wait = qobject_cast<QProgressDialog*>(QApplication::activeModalWidget());
        if (!wait || wait->objectName() != QStringLiteral("UpdateCheckWait"))
            return;
        poll.stop();
        problems = ShootWindow(wait, QStringLiteral("update-check-wait"));
        auto* stop = wait->findChild<QAbstractButton*>();
        ASSERT_NE(stop, nullptr);
        // Read before the click, which may end the dialog that owns the button.
        stopText = stop->text();
        stop->click();
    });
    poll.start(10);
    QElapsedTimer clock;
    clock.start();
    check();
    EXPECT_LT(clock.elapsed(), 10000) << "Stop ends the wait, not the server's time-out";
    EXPECT_EQ(stopText, QStringLiteral("Stop"));
    EXPECT_TRUE(problems.isEmpty()) << problems.join(u'\n').toStdString();
    // Neither a message nor a browse may be recorded after Stop.
    EXPECT_EQ(desktop.calls, QStringList{});
}

} // namespace
