#include "platform/Download.h"

#include <QEventLoop>
#include <QHostAddress>
#include <QNetworkAccessManager>
#include <QNetworkProxyFactory>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>
#include <QUrl>

#include <memory>

namespace rw {
namespace {

// How often a running download asks whether it should go on.
constexpr int CancelPollMs = 50;

// The system's proxy settings, except for this machine itself.
class SystemProxyUnlessLocal : public QNetworkProxyFactory {
public:
    QList<QNetworkProxy> queryProxy(const QNetworkProxyQuery& query) override
    {
        const QString host = query.peerHostName();
        if (host == QLatin1String("localhost") || QHostAddress(host).isLoopback())
            return {QNetworkProxy(QNetworkProxy::NoProxy)};
        return systemProxyForQuery(query);
    }
};

enum class Stop { None, TimedOut, TooLarge, Cancelled };

QString StopText(Stop stop, const DownloadLimits& limits)
{
    switch (stop) {
    case Stop::TimedOut:
        return QStringLiteral("The server did not answer within %1 seconds.")
            .arg(limits.timeoutMs / 1000.0);
    case Stop::TooLarge:
        return QStringLiteral("The file is larger than %1 bytes.").arg(limits.maxBytes);
    case Stop::Cancelled:
        return QStringLiteral("The download was canceled.");
    case Stop::None:
        break;
    }
    return {};
}

QNetworkRequest MakeRequest(const QUrl& url, const QString& agent, const DownloadLimits& limits)
{
    QNetworkRequest request(url);
    request.setHeader(QNetworkRequest::UserAgentHeader, agent);
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute,
                         QNetworkRequest::AlwaysNetwork);
    request.setAttribute(QNetworkRequest::CacheSaveControlAttribute, false);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         QNetworkRequest::NoLessSafeRedirectPolicy);
    request.setMaximumRedirectsAllowed(limits.maxRedirects);
    request.setTransferTimeout(limits.timeoutMs);
    return request;
}

} // namespace

DownloadResult Download(const QUrl& url, const QString& agent, const DownloadLimits& limits,
                        const KeepDownloading& keepGoing)
{
    DownloadResult result;
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || (scheme != QLatin1String("http") && scheme != QLatin1String("https"))) {
        result.error = QStringLiteral("\"%1\" is not a web address that can be downloaded.")
                           .arg(url.toString());
        return result;
    }

    QNetworkAccessManager manager;
    manager.setProxyFactory(new SystemProxyUnlessLocal);
    std::unique_ptr<QNetworkReply> reply(manager.get(MakeRequest(url, agent, limits)));

    QEventLoop loop;
    Stop stop = Stop::None;
    auto stopWith = [&](Stop why) {
        if (stop == Stop::None)
            stop = why;
        reply->abort();
    };
    QByteArray body;
    QObject::connect(reply.get(), &QNetworkReply::readyRead, &loop, [&] {
        if (body.size() + reply->bytesAvailable() > limits.maxBytes)
            return stopWith(Stop::TooLarge);
        body += reply->readAll();
    });
    QObject::connect(reply.get(), &QNetworkReply::metaDataChanged, &loop, [&] {
        const QVariant length = reply->header(QNetworkRequest::ContentLengthHeader);
        if (length.isValid() && length.toLongLong() > limits.maxBytes)
            stopWith(Stop::TooLarge);
    });
    QObject::connect(reply.get(), &QNetworkReply::finished, &loop, &QEventLoop::quit);

    QTimer deadline;
    deadline.setSingleShot(true);
    QObject::connect(&deadline, &QTimer::timeout, &loop, [&] { stopWith(Stop::TimedOut); });
    deadline.start(limits.timeoutMs);
    QTimer poll;
    if (keepGoing) {
        QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
            if (!keepGoing())
                stopWith(Stop::Cancelled);
        });
        poll.start(CancelPollMs);
    }
    if (!reply->isFinished())
        loop.exec();

    result.httpStatus = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (stop != Stop::None) {
        result.error = StopText(stop, limits);
    } else if (reply->error() == QNetworkReply::OperationCanceledError) {
        result.error = StopText(Stop::TimedOut, limits); // the transfer time-out aborted it
    } else if (result.httpStatus != 0 && (result.httpStatus < 200 || result.httpStatus > 299)) {
        result.error =
            QStringLiteral("The server answered %1 %2 for %3.")
                .arg(result.httpStatus)
                .arg(reply->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toString(),
                     url.toString());
    } else if (reply->error() != QNetworkReply::NoError) {
        result.error =
            QStringLiteral("Could not download %1: %2.").arg(url.toString(), reply->errorString());
    } else {
        body += reply->readAll();
        if (body.size() > limits.maxBytes) {
            result.error = StopText(Stop::TooLarge, limits);
        } else {
            result.ok = true;
            result.bytes = std::move(body);
        }
    }
    return result;
}

} // namespace rw
