/*
 * Runs the check for a newer build against a local HTTP server and looks at the messages it leads
 * to. check() goes the whole way: OnlineBuildNumber fetches a short text, and TellOnlineBuild
 * turns the result into an offer, a notice that the release is current or a failure message,
 * opening the page through a callback. The server's answer and the shell's reply must be set
 * before check(), and messages pile up in the shell until they are cleared.
 */
#include "core/UpdateCheck.h"

#include "../platform/LoopbackHttpServer.h"
#include "RecordingShell.h"
#include "core/RunContext.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QTcpServer>

namespace rw {
namespace {

using test::CannedAnswer;
using test::LoopbackHttpServer;

TEST(ParseBuildNumber, TakesOneToSixCharactersThatReadAsANumber)
{
    struct Case {
        QByteArray content;
        int build;
    };
    // Zero stands for no number. The length is tested on the raw content: "120930" with a line end
    // has seven characters and fails, while "12 " has three and reads as 12.
    for (const Case& c :
         {Case{"120930", 120930}, Case{"7", 7}, Case{"120929", 120929}, Case{"120930\n", 0},
          Case{"", 0}, Case{"abcdef", 0}, Case{"1209300", 0}, Case{"12 ", 12}, Case{"-5", -5}})
        EXPECT_EQ(ParseBuildNumber(c.content), c.build) << c.content.toStdString();
}

struct UpdateCheckRun : test::Downloading {
    UpdateCheckRun()
    {
        context.setShell(shell);
        servers.buildNumberServer = server.url("/");
        servers.downloadPageServer = server.url("/site/");
        // Short, so that the case of a server that never answers costs half a second and not the
        // usual wait.
        servers.limits.timeoutMs = 500;
    }
    void check()
    {
        TellOnlineBuild(context, servers, OnlineBuildNumber(context.identity(), servers),
                        [this](const QUrl& page) {
                            // The page is noted instead of opened, and pageOpens plays the outcome
                            // of opening it.
                            opened.append(page);
                            return pageOpens;
                        });
    }
    const test::ShownMessage& onlyMessage()
    {
        EXPECT_EQ(shell.messages.size(), 1u);
        return shell.messages.back();
    }

    RunContext context{
        {Program::Rootpress, QStringLiteral("Rootpress"), QStringLiteral("rootpress")}};
    test::RecordingShell shell;
    LoopbackHttpServer server;
    UpdateServers servers;
    QList<QUrl> opened;
    bool pageOpens = true;
};

TEST_F(UpdateCheckRun, ANewerBuildIsOfferedAndTheDownloadPageOpened)
{
    server.answer("/rtps2012bld.txt", {"200 OK", "121015", {}, false});
    shell.answerYesNo = MessageResult::Yes;
    check();
    const auto& offer = onlyMessage();
    EXPECT_EQ(offer.text,
              QStringLiteral("A more recent update is available.  (Build 121015)\r\n\r\n"
                             "Visit website now?"));
    EXPECT_EQ(offer.title, QStringLiteral("Check For Updates..."));
    EXPECT_EQ(offer.buttons, MessageButtons::YesNo);
    EXPECT_EQ(offer.icon, MessageIcon::Question);
    // The page name is joined to downloadPageServer, which is a different address from the one
    // that gave the build number.
    EXPECT_EQ(opened, QList<QUrl>{server.url("/site/rlnpdown.htm")});
    EXPECT_TRUE(server.lastRequest().contains("User-Agent: rootpress"));
}

TEST_F(UpdateCheckRun, DecliningTheOfferOpensNothingAndAFailedOpenIsTold)
{
    server.answer("/rtps2012bld.txt", {"200 OK", "121015", {}, false});
    check();
    EXPECT_TRUE(opened.isEmpty());
    // The first offer is cleared away, so the two messages counted below are the second offer and
    // the failure that follows it.
    shell.messages.clear();
    shell.answerYesNo = MessageResult::Yes;
    pageOpens = false;
    check();
    ASSERT_EQ(shell.messages.size(), 2u);
    EXPECT_EQ(shell.messages[1].text, QStringLiteral("Unable to access Internet"));
}

TEST_F(UpdateCheckRun, TheSameOrAnOlderBuildIsTheLatestRelease)
{
    // The first equals the program's own build. "99" is lower as a number but would be higher if
    // the two were compared as text.
    for (const QByteArray build : {"120929", "99"}) {
        shell.messages.clear();
        server.answer("/rtps2012bld.txt", {"200 OK", build, {}, false});
        check();
        EXPECT_EQ(onlyMessage().text, QStringLiteral("You are using the latest release."));
        EXPECT_EQ(onlyMessage().icon, MessageIcon::Information);
    }
}

TEST_F(UpdateCheckRun, NoUsableAnswerIsUnableToAccessInternetWithoutHanging)
{
    // Listening and closing again yields a port that was free a moment ago, so a connection to it
    // is refused.
    QTcpServer closed;
    closed.listen(QHostAddress::LocalHost);
    const QUrl down(QStringLiteral("http://127.0.0.1:%1/").arg(closed.serverPort()));
    closed.close();
    struct Case {
        const char* name;
        CannedAnswer answer;
        bool serverDown;
    };
    for (const Case& c :
         {Case{"error page", {"404 Not Found", "<html>404</html>", {}, false}, false},
          Case{"garbage", {"200 OK", "\x01\x02garbage", {}, false}, false},
          Case{"line end", {"200 OK", "121015\r\n", {}, false}, false},
          Case{"long page", {"200 OK", QByteArray(5000, '1'), {}, false}, false},
          Case{"no answer", {"200 OK", {}, {}, true}, false}, Case{"server down", {}, true}}) {
        // The rounds share one shell, and onlyMessage() expects a single message.
        shell.messages.clear();
        server.answer("/rtps2012bld.txt", c.answer);
        servers.buildNumberServer = c.serverDown ? down : server.url("/");
        QElapsedTimer clock;
        clock.start();
        check();
        EXPECT_EQ(onlyMessage().text, QStringLiteral("Unable to access Internet")) << c.name;
        EXPECT_EQ(onlyMessage().icon, MessageIcon::Stop) << c.name;
        // The limit is wide against the 500 ms time-out, so a slow machine passes but a wait
        // without end does not.
        EXPECT_LT(clock.elapsed(), 30000) << c.name << ": the time-out ends the wait";
        EXPECT_FALSE(OnlineBuildNumber(context.identity(), servers).error.isEmpty()) << c.name;
    }
    EXPECT_TRUE(opened.isEmpty());
}

TEST_F(UpdateCheckRun, TheEditorAsksForItsOwnBuildFile)
{
    // A context made without an identity is the editor's, and the identity decides which file is
    // asked for.
    RunContext editor;
    server.answer("/rtwv2012bld.txt", {"200 OK", "130101", {}, false});
    EXPECT_EQ(OnlineBuildNumber(editor.identity(), servers).build, 130101);
}

} // namespace
} // namespace rw
