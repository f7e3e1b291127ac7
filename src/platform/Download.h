// Downloads over HTTP(S) with Qt Network. A download follows redirects (never from https down to
// http), accepts only a 2xx answer, ends after a bounded time and a bounded size, and never
// keeps a cached answer: each call asks the server afresh. The call waits for the answer while
// the event loop runs, so windows repaint and a Cancel button can stop it.
#pragma once

#include <QByteArray>
#include <QString>

#include <functional>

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
};

// Asked every few milliseconds while the download runs; returning false stops it.
using KeepDownloading = std::function<bool()>;

// Fetches url, naming agent as the user agent.
DownloadResult Download(const QUrl& url, const QString& agent, const DownloadLimits& limits = {},
                        const KeepDownloading& keepGoing = {});

} // namespace rw
