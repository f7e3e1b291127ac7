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
// An idle writer is woken once this many pieces or bytes wait for it.
constexpr size_t WakePieces = 8;
constexpr qsizetype WakeBytes = qsizetype(1) << 20;

QString LastSystemError()
{
    return QString::fromLocal8Bit(std::strerror(errno));
}

// Writes all of bytes to fd; false with errno set when that fails.
bool WriteAll(int fd, const char* data, qsizetype left)
{
    while (left > 0) {
        const ssize_t n = ::write(fd, data, size_t(left));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            if (n == 0)
                errno = ENOSPC;
            return false;
        }
        data += n;
        left -= n;
    }
    return true;
}

} // namespace

PageFiles::PageFiles(const QString& list, const QString& folder) : list_(list), folder_(folder) {}

PageFiles::~PageFiles()
{
    abandon();
}

void PageFiles::write(const QString& path, QByteArray bytes, bool first, bool last,
                      QByteArray listed)
{
    if (!tried_) {
        tried_ = true;
        threaded_ = worker_.start([this] { run(); });
    }
    Piece piece{path, std::move(bytes), std::move(listed), first, last};
    if (!threaded_) {
        if (failure_.isEmpty())
            failure_ = put(piece);
        throwIfFailed();
        return;
    }
    std::unique_lock lock(worker_.mutex());
    worker_.wait(lock, [this] { return queuedBytes_ < QueueLimit || !failure_.isEmpty(); });
    throwIfFailed();
    queuedBytes_ += piece.bytes.size();
    queue_.push_back(std::move(piece));
    const bool wake = waiting_ && ready();
    lock.unlock();
    if (wake)
        worker_.notify();
}

void PageFiles::listNow(const QByteArray& lines)
{
    std::unique_lock lock(worker_.mutex());
    drain(lock);
    throwIfFailed();
    failure_ = addToList(lines); // the writer is idle: the list is this thread's for now
    throwIfFailed();
}

void PageFiles::finish()
{
    std::unique_lock lock(worker_.mutex());
    drain(lock);
    throwIfFailed();
    if (listFd_ >= 0 && ::close(std::exchange(listFd_, -1)) != 0)
        failure_ = QStringLiteral("Cannot write the list of the web folder's files in %1: %2")
                       .arg(folder_, LastSystemError());
    throwIfFailed();
}

void PageFiles::drain(std::unique_lock<std::mutex>& lock)
{
    if (!threaded_)
        return;
    hurry_ = true;
    worker_.notify();
    worker_.wait(lock, [this] { return (queue_.empty() && !busy_) || !failure_.isEmpty(); });
    hurry_ = false;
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
    if (listFd_ >= 0)
        ::close(std::exchange(listFd_, -1));
}

bool PageFiles::ready() const
{
    return queue_.size() >= WakePieces || queuedBytes_ >= WakeBytes || (hurry_ && !queue_.empty());
}

void PageFiles::run()
{
    for (;;) {
        Piece piece;
        bool skip = false;
        {
            std::unique_lock lock(worker_.mutex());
            waiting_ = true;
            worker_.wait(lock, [this] { return ready() || worker_.stopRequested(); });
            waiting_ = false;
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

QString PageFiles::addToList(const QByteArray& lines)
{
    if (lines.isEmpty())
        return QString();
    if (listFd_ < 0)
        listFd_ = ::open(QFile::encodeName(list_).constData(),
                         O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0666);
    if (listFd_ < 0 || !WriteAll(listFd_, lines.constData(), lines.size()))
        return QStringLiteral("Cannot write the list of the web folder's files in %1: %2")
            .arg(folder_, LastSystemError());
    return QString();
}

QString PageFiles::put(const Piece& piece)
{
    if (QString error = addToList(piece.listed); !error.isEmpty())
        return error;
    if (piece.first) {
        closeOpen();
        fd_ = ::open(QFile::encodeName(piece.path).constData(),
                     O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
        if (fd_ < 0)
            return QStringLiteral("Cannot create the page %1: %2")
                .arg(piece.path, LastSystemError());
    }
    if (!WriteAll(fd_, piece.bytes.constData(), piece.bytes.size())) {
        const QString reason = LastSystemError();
        closeOpen();
        return QStringLiteral("Cannot write the page %1: %2").arg(piece.path, reason);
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

void PageFiles::throwIfFailed()
{
    if (!failure_.isEmpty())
        throw OutputLost(PathFileAccessError, failure_);
}

} // namespace rw
