// Downloads over HTTP(S) with Qt Network. A download follows redirects (never from https down to
// http), accepts only a 2xx answer, ends after a bounded time and a bounded size, and never
// keeps a cached answer: each call asks the server afresh.
//
// Downloads runs them while the event loop of its thread runs, so a window stays usable and
// can stop them; Download waits for one, for callers on a worker thread (a window's job) or in
// a program without a window. It serves its own thread's events while it waits, as the network
// answers through them: never call it on a window's thread.
#pragma once

#include <QByteArray>
#include <QString>

#include <functional>
#include <memory>
#include <vector>

class QNetworkAccessManager;
class QUrl;

namespace rw {

struct DownloadLimits {
    int timeoutMs = 30000;                // the whole download, connection included
    qint64 maxBytes = 64LL * 1024 * 1024; // a longer answer is refused
    int maxRedirects = 5;
};

struct DownloadResult {
    bool ok = false;
    QByteArray bytes;   // the answer's body; empty unless ok
    int httpStatus = 0; // 0 when no answer came
    QString error;      // why it failed, in words; empty when ok
    bool canceled = false;
};

// The downloads of one owner, run while the event loop of the owner's thread runs. Each one
// ends in one call of its done function, always from the event loop (never from inside start()
// or cancelAll()), unless the owner destroys the Downloads first: what still runs then is
// dropped and nothing more is called.
class Downloads {
public:
    using Done = std::function<void(const DownloadResult&)>;

    Downloads();
    ~Downloads();
    Downloads(const Downloads&) = delete;
    Downloads& operator=(const Downloads&) = delete;

    // Fetches url, naming agent as the user agent.
    void start(const QUrl& url, const QString& agent, const DownloadLimits& limits, Done done);
    // Ends every running download with "The download was canceled."
    void cancelAll();

private:
    struct Running;
    void end(Running& running, int why); // stops it for a reason of our own
    void finish(Running& running);
    void deliver(Done done, DownloadResult result);

    std::unique_ptr<QNetworkAccessManager> manager_;
    std::vector<std::unique_ptr<Running>> running_;
};

// Asked every few milliseconds while Download waits; returning false stops it.
using KeepDownloading = std::function<bool()>;

// Fetches url, naming agent as the user agent, and waits for the answer.
DownloadResult Download(const QUrl& url, const QString& agent, const DownloadLimits& limits = {},
                        const KeepDownloading& keepGoing = {});

} // namespace rw
