/*
 * Runs downloads against a loopback server whose answers are set per path, so no outside network
 * is needed. Download() is tested as a call that blocks until it has a result; Downloads is tested
 * as an owner of several running downloads that report through callbacks from the event loop. The
 * callback tests therefore have to keep the event loop turning, and they use the server's request
 * and connection counts to know how far a download has come.
 */
#include "platform/Download.h"

#include "LoopbackHttpServer.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QUrl>
#include <QtCore/qtestsupport_core.h>

namespace rw {
namespace {

using test::CannedAnswer;
using test::LoopbackHttpServer;
struct DownloadRun : test::Downloading {};

// Half a second keeps the tests of a silent server short, and 1000 bytes lets a small body of 5000
// go over the limit.
DownloadLimits Quick()
{
    DownloadLimits limits;
    limits.timeoutMs = 500;
    limits.maxBytes = 1000;
    return limits;
}

TEST_F(DownloadRun, ReturnsTheBodyOfA2xxAnswerAndNamesTheAgent)
{
    LoopbackHttpServer server;
    // The length is given because the body holds a NUL byte, at which a plain C string would end.
    server.answer("/a.jpg", {"200 OK", QByteArray("\xFF\xD8 jpeg \0 bytes", 14), {}, false});
    const DownloadResult result =
        Download(server.url("/a.jpg"), QStringLiteral("rootpress"), Quick());
    EXPECT_TRUE(result.ok) << result.error.toStdString();
    EXPECT_EQ(result.bytes, QByteArray("\xFF\xD8 jpeg \0 bytes", 14));
    EXPECT_EQ(result.httpStatus, 200);
    EXPECT_TRUE(server.lastRequest().contains("User-Agent: rootpress"));
}

TEST_F(DownloadRun, FollowsRedirects)
{
    LoopbackHttpServer server;
    server.answer("/old", {"302 Found", {}, "Location: /new\r\n", false});
    server.answer("/new", {"200 OK", "moved here", {}, false});
    const DownloadResult result = Download(server.url("/old"), QStringLiteral("t"), Quick());
    EXPECT_TRUE(result.ok) << result.error.toStdString();
    EXPECT_EQ(result.bytes, QByteArray("moved here"));
}

TEST_F(DownloadRun, FailuresAreToldInWordsAndNeverHang)
{
    LoopbackHttpServer server;
    server.answer("/gone", {"404 Not Found", "<html>404</html>", {}, false});
    server.answer("/broken", {"500 Internal Server Error", "oops", {}, false});
    // The last field set to true makes the server take the request and stay silent, so only the
    // time-out can end the download.
    server.answer("/silent", {"200 OK", {}, {}, true});
    server.answer("/big", {"200 OK", QByteArray(5000, 'x'), {}, false});
    server.answer("/loop", {"302 Found", {}, "Location: /loop\r\n", false});
    QTcpServer closed;
    // Listening without a port number lets the system pick a free one. The port is read before
    // close(), which forgets it; afterwards nothing listens there, so the connection fails.
    closed.listen(QHostAddress::LocalHost);
    const QUrl down(QStringLiteral("http://127.0.0.1:%1/x").arg(closed.serverPort()));
    closed.close();

    struct Case {
        QUrl url;
        const char* errorPart;
    };
    // The redirect from /loop to itself has to end in an error that names the 302 instead of going
    // round for ever. The file: and ftp: addresses are refused for their scheme.
    for (const Case& c : {Case{server.url("/gone"), "404"}, Case{server.url("/broken"), "500"},
                          Case{server.url("/silent"), "did not answer"},
                          Case{server.url("/big"), "larger than 1000 bytes"},
                          Case{server.url("/loop"), "302"}, Case{down, "Could not download"},
                          Case{QUrl(QStringLiteral("file:///etc/passwd")), "not a web address"},
                          Case{QUrl(QStringLiteral("ftp://127.0.0.1/a")), "not a web address"}}) {
        QElapsedTimer clock;
        clock.start();
        const DownloadResult result = Download(c.url, QStringLiteral("t"), Quick());
        EXPECT_FALSE(result.ok) << c.url.toString().toStdString();
        // A failure hands over no bytes, neither the server's error page nor the part of a body
        // read before the limit.
        EXPECT_TRUE(result.bytes.isEmpty());
        EXPECT_TRUE(result.error.contains(QLatin1String(c.errorPart)))
            << c.url.toString().toStdString() << ": " << result.error.toStdString();
        EXPECT_LT(clock.elapsed(), 30000) << "the time-out ends the wait";
    }
}

TEST_F(DownloadRun, AFailureIsNotRememberedForTheNextTry)
{
    LoopbackHttpServer server;
    server.answer("/build.txt", {"503 Service Unavailable", "busy", {}, false});
    EXPECT_FALSE(Download(server.url("/build.txt"), QStringLiteral("t"), Quick()).ok);
    // Replaces the answer for the same path. The count of two requests below shows that the second
    // try really went to the server.
    server.answer("/build.txt", {"200 OK", "120930", {}, false});
    const DownloadResult again = Download(server.url("/build.txt"), QStringLiteral("t"), Quick());
    EXPECT_TRUE(again.ok);
    EXPECT_EQ(again.bytes, QByteArray("120930"));
    EXPECT_EQ(server.requests(), 2);
}

TEST_F(DownloadRun, StopsWhenAskedTo)
{
    LoopbackHttpServer server;
    server.answer("/slow", {"200 OK", {}, {}, true});
    int asked = 0;
    const DownloadResult result =
        Download(server.url("/slow"), QStringLiteral("t"), Quick(), [&] { return ++asked < 3; });
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.error, QStringLiteral("The download was canceled."));
}

// Downloads run while the event loop runs and each ends in one call from it: never from inside
// start() or cancelAll(), and never once their owner is gone, however far they had come.
TEST_F(DownloadRun, DownloadsCallBackFromTheEventLoopAndNeverAfterTheirOwnerIsGone)
{
    LoopbackHttpServer server;
    server.answer("/fast", {"200 OK", "fast", {}, false});
    server.answer("/never", {"200 OK", {}, {}, true});
    // Declared outside the inner block, so that the callbacks, which hold it by reference, could
    // still write to it after the downloads are destroyed. That is how a late call would show.
    QStringList calls;
    auto note = [&calls](const char* name) {
        return [&calls, name](const DownloadResult& r) {
            calls << QString::fromLatin1(name) + (r.ok ? " ok" : " " + r.error);
        };
    };
    {
        Downloads downloads;
        downloads.start(QUrl("file:///etc/passwd"), "t", Quick(), note("file"));
        downloads.start(server.url("/fast"), "t", Quick(), note("fast"));
        downloads.start(server.url("/never"), "t", Quick(), note("never"));
        // Even the file: address, which needs no network to be refused, must wait for the event
        // loop to report.
        EXPECT_TRUE(calls.isEmpty());
        ASSERT_TRUE(QTest::qWaitFor([&] { return calls.size() == 2; }, 2000));
        EXPECT_EQ(calls.value(0), "file \"file:///etc/passwd\" is not a web address that can be "
                                  "downloaded.");
        EXPECT_EQ(calls.value(1), "fast ok");
        // One open connection means that "fast" has let go of its own and "never" has reached the
        // server, so cancelAll() meets a download that is truly under way.
        ASSERT_TRUE(QTest::qWaitFor([&] { return server.openConnections() == 1; }, 1000));
        downloads.cancelAll();
        EXPECT_EQ(calls.size(), 2);
        ASSERT_TRUE(QTest::qWaitFor([&] { return calls.size() == 3; }, 1000));
        EXPECT_EQ(calls.value(2), "never The download was canceled.");

        // One whose call is already queued and one still running: neither reaches a call.
        downloads.start(server.url("/never"), "t", Quick(), note("dropped"));
        // The third request, after those of "fast" and "never", shows that this download has
        // reached the server before it is canceled.
        ASSERT_TRUE(QTest::qWaitFor([&] { return server.requests() == 3; }, 1000));
        downloads.cancelAll();
        downloads.start(server.url("/never"), "t", Quick(), note("dropped"));
    }
    // Gives a stray callback time to arrive before the count is checked. The connections falling
    // to zero then show that the running download was dropped along with its owner.
    QTest::qWait(100);
    EXPECT_EQ(calls.size(), 3);
    EXPECT_TRUE(QTest::qWaitFor([&] { return server.openConnections() == 0; }, 1000));
}

// A download that ended leaves its reply to the event loop to delete; its deadline passing
// meanwhile reaches nothing (a sanitizer or valgrind sees the freed record it once reached).
TEST_F(DownloadRun, ADeadlinePassingAfterTheEndReachesNothing)
{
    LoopbackHttpServer server;
    server.answer("/never", {"200 OK", {}, {}, true});
    QStringList calls;
    Downloads downloads;
    DownloadLimits soon = Quick();
    // Runs out during the wait for the second download, long after this one has been canceled.
    soon.timeoutMs = 20;
    downloads.start(server.url("/never"), "t", soon,
                    [&](const DownloadResult& r) { calls << r.error; });
    downloads.cancelAll();
    // A later download's time-out, waited for without deleting what was left for later.
    DownloadLimits later = Quick();
    // Must be longer than the 20 ms above, so that the loop is still turning when the first
    // deadline passes.
    later.timeoutMs = 200;
    downloads.start(server.url("/never"), "t", later,
                    [&](const DownloadResult& r) { calls << r.error; });
    // QTest::qWaitFor() would not do here: it also carries out deferred deletions, so the canceled
    // reply would be gone before its deadline.
    while (calls.size() < 2)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    EXPECT_EQ(calls, QStringList({"The download was canceled.",
                                  "The server did not answer within 0.2 seconds."}));
}

} // namespace
} // namespace rw
