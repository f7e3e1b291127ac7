// A tiny HTTP server on 127.0.0.1 for tests of downloads: each path answers with a canned
// response, after a while, or not at all. Runs on the test's own event loop.
#pragma once

#include "support/Sanitizers.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QHash>
#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <QUrl>

namespace rw::test {

// Runs this thread's events, as a window's event loop runs them, until the work that sets done
// has called back; false when it had not after timeoutMs.
inline bool RunEventsUntil(const bool& done, int timeoutMs = 20000)
{
    QElapsedTimer clock;
    clock.start();
    QTimer poll; // wakes the wait to look at the clock
    poll.start(50);
    while (!done && clock.elapsed() < timeoutMs)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    return done;
}

struct CannedAnswer {
    QByteArray status = "200 OK";
    QByteArray body;
    QByteArray extraHeaders; // each line ended by CR LF
    bool silent = false;     // accept the connection and never answer
    int delayMs = 0;         // answer this long after the request came
};

// The fixture of a test that downloads. Left out under ThreadSanitizer: Qt Network's thread and
// glib's wake-ups are built without it, so it cannot see how they hand data over and reports
// races inside them.
struct Downloading : ::testing::Test {
    void SetUp() override
    {
        if (rw::testing::UnderThreadSanitizer)
            GTEST_SKIP() << "Qt Network and glib are not built with ThreadSanitizer";
    }
};

class LoopbackHttpServer {
public:
    LoopbackHttpServer()
    {
        server_.listen(QHostAddress::LocalHost);
        QObject::connect(&server_, &QTcpServer::newConnection, &server_, [this] {
            while (QTcpSocket* socket = server_.nextPendingConnection())
                serve(socket);
        });
    }

    void answer(const QByteArray& path, CannedAnswer canned) { routes_[path] = std::move(canned); }
    // The answer to every path not given its own (404 until set).
    void answerOthers(CannedAnswer canned) { others_ = std::move(canned); }
    QUrl url(const QByteArray& path) const
    {
        return QUrl(QStringLiteral("http://127.0.0.1:%1%2")
                        .arg(server_.serverPort())
                        .arg(QString::fromLatin1(path)));
    }
    int requests() const { return requests_; }
    // Connections the client has not closed yet.
    int openConnections() const { return openConnections_; }
    QByteArray lastRequest() const { return lastRequest_; }

private:
    void serve(QTcpSocket* socket)
    {
        ++openConnections_;
        QObject::connect(socket, &QTcpSocket::disconnected, socket, [this, socket] {
            --openConnections_;
            socket->deleteLater();
        });
        QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket] {
            QByteArray& request = pending_[socket];
            request += socket->readAll();
            if (!request.contains("\r\n\r\n"))
                return;
            ++requests_;
            lastRequest_ = request;
            const QByteArray path = request.split(' ').value(1);
            const CannedAnswer canned = routes_.value(path, others_);
            pending_.remove(socket);
            if (canned.silent)
                return;
            if (canned.delayMs > 0)
                QTimer::singleShot(canned.delayMs, socket,
                                   [socket, canned] { send(*socket, canned); });
            else
                send(*socket, canned);
        });
    }
    static void send(QTcpSocket& socket, const CannedAnswer& canned)
    {
        socket.write("HTTP/1.1 " + canned.status +
                     "\r\nContent-Length: " + QByteArray::number(canned.body.size()) +
                     "\r\nConnection: close\r\n" + canned.extraHeaders + "\r\n" + canned.body);
        socket.disconnectFromHost();
    }

    QTcpServer server_;
    QHash<QByteArray, CannedAnswer> routes_;
    CannedAnswer others_{"404 Not Found", "<html>404</html>", {}, false};
    QHash<QTcpSocket*, QByteArray> pending_;
    int requests_ = 0;
    int openConnections_ = 0;
    QByteArray lastRequest_;
};

} // namespace rw::test
