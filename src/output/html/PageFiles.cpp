#include "output/html/PageFiles.h"

#include "output/OutputTarget.h"

#include <QFile>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>
#include <utility>

namespace rw {

namespace {

// The pages handed over and not yet written may hold this much before the owner waits.
constexpr qsizetype QueueLimit = qsizetype(32) << 20;

QString LastSystemError()
{
    return QString::fromLocal8Bit(std::strerror(errno));
}

} // namespace

PageFiles::~PageFiles()
{
    abandon();
}

void PageFiles::write(const QString& path, QByteArray bytes, bool first, bool last)
{
    if (!tried_) {
        tried_ = true;
        threaded_ = worker_.start([this] { run(); });
    }
    Piece piece{path, std::move(bytes), first, last};
    if (!threaded_) {
        if (failure_.isEmpty())
            failure_ = put(piece);
        if (!failure_.isEmpty())
            throw OutputLost(PathFileAccessError, failure_);
        return;
    }
    std::unique_lock lock(worker_.mutex());
    worker_.wait(lock, [this] { return queuedBytes_ < QueueLimit || !failure_.isEmpty(); });
    if (!failure_.isEmpty())
        throw OutputLost(PathFileAccessError, failure_);
    queuedBytes_ += piece.bytes.size();
    queue_.push_back(std::move(piece));
    lock.unlock();
    worker_.notify();
}

void PageFiles::finish()
{
    std::unique_lock lock(worker_.mutex());
    if (threaded_)
        worker_.wait(lock, [this] { return (queue_.empty() && !busy_) || !failure_.isEmpty(); });
    if (!failure_.isEmpty())
        throw OutputLost(PathFileAccessError, failure_);
}

void PageFiles::abandon()
{
    if (threaded_) {
        {
            const std::lock_guard lock(worker_.mutex());
            queue_.clear();
            queuedBytes_ = 0;
        }
        worker_.stop();
        threaded_ = false;
    }
    closeOpen();
}

void PageFiles::run()
{
    for (;;) {
        Piece piece;
        bool skip = false;
        {
            std::unique_lock lock(worker_.mutex());
            worker_.wait(lock, [this] { return !queue_.empty() || worker_.stopRequested(); });
            if (queue_.empty())
                return;
            piece = std::move(queue_.front());
            queue_.pop_front();
            queuedBytes_ -= piece.bytes.size();
            skip = !failure_.isEmpty(); // after a failure nothing more is written
            busy_ = !skip;
        }
        worker_.notify(); // room in the queue
        if (skip)
            continue;
        QString error = put(piece);
        {
            const std::lock_guard lock(worker_.mutex());
            busy_ = false;
            if (!error.isEmpty() && failure_.isEmpty())
                failure_ = std::move(error);
        }
        worker_.notify();
    }
}

QString PageFiles::put(const Piece& piece)
{
    if (piece.first) {
        closeOpen();
        fd_ = ::open(QFile::encodeName(piece.path).constData(),
                     O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
        if (fd_ < 0)
            return QStringLiteral("Cannot create the page %1: %2")
                .arg(piece.path, LastSystemError());
    }
    const char* data = piece.bytes.constData();
    qsizetype left = piece.bytes.size();
    while (left > 0) {
        const ssize_t n = ::write(fd_, data, size_t(left));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            const QString reason = n < 0 ? LastSystemError() : QStringLiteral("no space");
            closeOpen();
            return QStringLiteral("Cannot write the page %1: %2").arg(piece.path, reason);
        }
        data += n;
        left -= n;
    }
    if (piece.last && ::close(std::exchange(fd_, -1)) != 0)
        return QStringLiteral("Cannot write the page %1: %2").arg(piece.path, LastSystemError());
    return QString();
}

void PageFiles::closeOpen()
{
    if (fd_ >= 0)
        ::close(std::exchange(fd_, -1));
}

} // namespace rw
