/*
 * Downloads web files into memory, within limits on time, size and redirects. Downloads::start
 * makes a Running record for the request, and the reply's signals and a deadline timer lead it to
 * finish, directly or through end when the download is cut short. finish takes the record out of
 * running_, works out the result and has deliver queue the done function, so a caller is answered
 * from the event loop and not from inside start or cancelAll. Download wraps this for a caller
 * that wants to wait, by running the thread's events until the answer is there.
 */
#include "platform/Download.h"

#include <QEventLoop>
#include <QHostAddress>
#include <QNetworkAccessManager>
#include <QNetworkProxyFactory>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>
#include <QUrl>

#include <algorithm>

namespace rw {
namespace {

// How often a waiting call asks whether it should go on.
constexpr int CancelPollMs = 50;

// The system's proxy settings, except for this machine itself.
class SystemProxyUnlessLocal : public QNetworkProxyFactory {
public:
    QList<QNetworkProxy> queryProxy(const QNetworkProxyQuery& query) override
    {
        const QString host = query.peerHostName();
        // A host name that is not a numeric address makes a null QHostAddress, which is not
        // loopback, so it goes to the system's settings.
        if (host == QLatin1String("localhost") || QHostAddress(host).isLoopback())
            return {QNetworkProxy(QNetworkProxy::NoProxy)};
        return systemProxyForQuery(query);
    }
};

// Why the download was ended from this side; None means that the reply came to its end without
// that.
enum class Stop { None, TimedOut, TooLarge, Canceled };

QString StopText(Stop stop, const DownloadLimits& limits)
{
    switch (stop) {
    case Stop::TimedOut:
        // Divided as a floating-point number, so 2500 ms reads as 2.5 seconds.
        return QStringLiteral("The server did not answer within %1 seconds.")
            .arg(limits.timeoutMs / 1000.0);
    case Stop::TooLarge:
        return QStringLiteral("The file is larger than %1 bytes.").arg(limits.maxBytes);
    case Stop::Canceled:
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
    // Redirects are followed, but not from https down to http.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         QNetworkRequest::NoLessSafeRedirectPolicy);
    request.setMaximumRedirectsAllowed(limits.maxRedirects);
    // This time-out strikes when no data moves for that long; the deadline set in start limits the
    // whole download.
    request.setTransferTimeout(limits.timeoutMs);
    return request;
}

bool Downloadable(const QUrl& url)
{
    const QString scheme = url.scheme().toLower();
    return url.isValid() && (scheme == QLatin1String("http") || scheme == QLatin1String("https"));
}

} // namespace

// The signal handlers in start hold a reference to this record. It lives on the heap so that its
// address stays the same while running_ grows or shrinks.
struct Downloads::Running {
    QUrl url;
    DownloadLimits limits;
    Done done;
    QNetworkReply* reply = nullptr; // the manager's child
    QTimer* deadline = nullptr;     // the reply's child
    QByteArray body;
    Stop stop = Stop::None;

    // The order of the tests matters. An abort from this side also leaves an error in the reply,
    // so stop is asked first; an HTTP failure such as 404 sets one too, so the status is asked
    // before the general error to name the server's answer. The body is moved out, so this is to
    // be called once.
    DownloadResult result()
    {
        DownloadResult out;
        out.httpStatus = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        if (stop != Stop::None) {
            out.error = StopText(stop, limits);
            out.canceled = stop == Stop::Canceled;
        } else if (reply->error() == QNetworkReply::OperationCanceledError) {
            out.error = StopText(Stop::TimedOut, limits); // the transfer time-out aborted it
        } else if (out.httpStatus != 0 && (out.httpStatus < 200 || out.httpStatus > 299)) {
            out.error =
                QStringLiteral("The server answered %1 %2 for %3.")
                    .arg(out.httpStatus)
                    .arg(reply->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toString(),
                         url.toString());
        } else if (reply->error() != QNetworkReply::NoError) {
            out.error = QStringLiteral("Could not download %1: %2.")
                            .arg(url.toString(), reply->errorString());
        } else {
            // Bytes may still wait in the reply at its end, so the size is checked again after
            // taking them. Exactly maxBytes is accepted.
            body += reply->readAll();
            if (body.size() > limits.maxBytes) {
                out.error = StopText(Stop::TooLarge, limits);
            } else {
                out.ok = true;
                out.bytes = std::move(body);
            }
        }
        return out;
    }
};

Downloads::Downloads() : manager_(std::make_unique<QNetworkAccessManager>())
{
    // The manager takes ownership of the factory.
    manager_->setProxyFactory(new SystemProxyUnlessLocal);
}

Downloads::~Downloads()
{
    // Nothing that still runs may call back into an owner that is going away.
    for (const std::unique_ptr<Running>& running : running_) {
        // Disconnected before the abort, whose finished signal would otherwise reach finish and
        // erase from running_ in the middle of this loop.
        QObject::disconnect(running->reply, nullptr, nullptr, nullptr);
        running->reply->abort();
        delete running->reply;
    }
    running_.clear();
}

void Downloads::start(const QUrl& url, const QString& agent, const DownloadLimits& limits,
                      Done done)
{
    if (!Downloadable(url)) {
        DownloadResult refused;
        refused.error = QStringLiteral("\"%1\" is not a web address that can be downloaded.")
                            .arg(url.toString());
        // A refused address is answered through the event loop as well, so done does not run
        // before start has returned.
        deliver(std::move(done), std::move(refused));
        return;
    }
    auto owned = std::make_unique<Running>();
    Running& r = *owned;
    r.url = url;
    r.limits = limits;
    r.done = std::move(done);
    r.reply = manager_->get(MakeRequest(url, agent, limits));
    // Stored before the signals are connected, since finish looks the record up in running_.
    running_.push_back(std::move(owned));

    QObject::connect(r.reply, &QNetworkReply::readyRead, r.reply, [this, &r] {
        // Counts the waiting bytes before reading them, so body does not grow past the limit: with
        // maxBytes 1000 and 900 held, 100 more are taken and 101 end the download. After end the
        // record is gone, and r must not be touched.
        if (r.body.size() + r.reply->bytesAvailable() > r.limits.maxBytes)
            return end(r, int(Stop::TooLarge));
        r.body += r.reply->readAll();
    });
    QObject::connect(r.reply, &QNetworkReply::metaDataChanged, r.reply, [this, &r] {
        // Ends a file that is announced as too large before its body is read; where no length is
        // sent, the count above has to catch it.
        const QVariant length = r.reply->header(QNetworkRequest::ContentLengthHeader);
        if (length.isValid() && length.toLongLong() > r.limits.maxBytes)
            end(r, int(Stop::TooLarge));
    });
    QObject::connect(r.reply, &QNetworkReply::finished, r.reply, [this, &r] { finish(r); });
    r.deadline = new QTimer(r.reply);
    r.deadline->setSingleShot(true);
    QObject::connect(r.deadline, &QTimer::timeout, r.reply,
                     [this, &r] { end(r, int(Stop::TimedOut)); });
    // Started once and not renewed as data arrives, so a slow but steady download ends here too.
    r.deadline->start(limits.timeoutMs);
}

void Downloads::end(Running& running, int why)
{
    // Set before finish, which builds the error text from it.
    running.stop = Stop(why);
    // abort can emit finished at once; still connected, that would run finish and destroy the
    // record while it is in use here. The record does not outlive the finish call below.
    QObject::disconnect(running.reply, nullptr, nullptr, nullptr);
    running.reply->abort();
    finish(running);
}

void Downloads::finish(Running& running)
{
    const auto it = std::find_if(running_.begin(), running_.end(),
                                 [&](const auto& held) { return held.get() == &running; });
    if (it == running_.end())
        return;
    // Taken out of the list before anything is reported; the local pointer keeps the record alive
    // to the end of this function.
    std::unique_ptr<Running> done = std::move(*it);
    running_.erase(it);
    DownloadResult result = done->result();
    // The reply and its deadline outlive the record until the event loop deletes them: the
    // deadline must not fire into the record meanwhile.
    QObject::disconnect(done->reply, nullptr, nullptr, nullptr);
    QObject::disconnect(done->deadline, nullptr, nullptr, nullptr);
    done->deadline->stop();
    done->reply->deleteLater(); // not inside its own signal; its deadline goes with it
    deliver(std::move(done->done), std::move(result));
}

void Downloads::deliver(Done done, DownloadResult result)
{
    // The manager is the timer's context: when Downloads is destroyed first, the queued call is
    // dropped with it.
    QTimer::singleShot(0, manager_.get(), [done = std::move(done), result = std::move(result)] {
        if (done)
            done(result);
    });
}

void Downloads::cancelAll()
{
    if (running_.empty())
        return;
    // Each end removes its record from running_, so the front is a new one every round; iterating
    // over the list would break. The done functions run later, with canceled set.
    while (!running_.empty())
        end(*running_.front(), int(Stop::Canceled));
    // An aborted request leaves its connection to the server open: nothing is to be left there.
    manager_->clearConnectionCache();
}

namespace {

// Runs the events of the calling thread until called is true, as the done function of the
// download sets it. keepGoing is asked every few milliseconds; once it says no, stop is called
// (and the wait goes on for the call that stopping makes).
void WaitForCall(const bool& called, const KeepDownloading& keepGoing,
                 const std::function<void()>& stop)
{
    QEventLoop events;
    // Without this timer the wait below could sleep through a silent connection and not ask
    // keepGoing.
    QTimer poll; // wakes the wait to ask keepGoing
    poll.start(CancelPollMs);
    bool stopped = false;
    while (!called) {
        events.processEvents(QEventLoop::WaitForMoreEvents);
        // called is tested again because the events just run may have set it; stopped keeps stop
        // from being called twice.
        if (!called && !stopped && keepGoing && !keepGoing()) {
            stopped = true;
            stop();
        }
    }
}

} // namespace

DownloadResult Download(const QUrl& url, const QString& agent, const DownloadLimits& limits,
                        const KeepDownloading& keepGoing)
{
    Downloads downloads;
    DownloadResult result;
    bool called = false;
    // The references to the locals hold because this function does not return before called is
    // set. Other events of the thread run meanwhile, so the caller must be ready to be entered
    // again.
    downloads.start(url, agent, limits, [&](const DownloadResult& answer) {
        result = answer;
        called = true;
    });
    WaitForCall(called, keepGoing, [&] { downloads.cancelAll(); });
    return result;
}

} // namespace rw
