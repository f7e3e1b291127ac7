#include "output/html/PageFiles.h"

#include "output/OutputTarget.h"
#include "platform/FileDescriptor.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <thread>
#include <unistd.h>
#include <utility>

namespace rw {

namespace {

// The pages handed over and not yet written may hold this much before the owner waits.
constexpr qsizetype QueueLimit = qsizetype(32) << 20;
// An idle writer is woken once this many pieces or bytes wait for it.
constexpr size_t WakePieces = 8;
constexpr qsizetype WakeBytes = qsizetype(1) << 20;
constexpr char ListFailure[] = "Cannot write the list of the web folder's files in %1: %2";
constexpr char PageFailure[] = "Cannot write the page %1: %2";
// No bound on the number of pieces: the bytes bound the queue.
constexpr size_t AnyPieces = size_t(-1);

// The page writers that write whole pages side by side: creating a file holds the folder's
// lock, writing it does not, so two are enough (a third spends its time waiting for the lock);
// none on a single processor.
size_t PageWriterCount()
{
    const unsigned cores = std::thread::hardware_concurrency();
    return std::clamp<size_t>(cores > 1 ? cores - 1 : 0, 0, 2);
}

// Stops the run: what could not be done, with the system's reason for the failure (errno) and
// the reporter's number for it, so that a full disk is told as on every output.
[[noreturn]] void ThrowLost(const char* what, const QString& name)
{
    const int systemError = errno;
    throw FileNotWritten(
        FileErrorNumber(systemError),
        QString::fromLatin1(what).arg(name, QString::fromLocal8Bit(std::strerror(systemError))),
        systemError);
}

} // namespace

PageFiles::PageFiles(const QString& list, const QString& folder)
    : list_(list), folder_(folder), writer_([this](Piece& piece) { put(piece); },
                                            {.pieces = AnyPieces,
                                             .bytes = QueueLimit,
                                             .wakePieces = WakePieces,
                                             .wakeBytes = WakeBytes},
                                            [](const Piece& piece) { return piece.bytes.size(); })
{
    const size_t count = PageWriterCount();
    for (size_t k = 0; k < count; ++k)
        pageWriters_.push_back(std::make_unique<OrderedWriter<Piece>>(
            [this](Piece& piece) { putWhole(piece); },
            OrderedWriter<Piece>::Limits{.pieces = AnyPieces,
                                         .bytes = QueueLimit / qsizetype(count),
                                         .wakePieces = WakePieces,
                                         .wakeBytes = WakeBytes},
            [](const Piece& piece) { return piece.bytes.size(); }));
}

PageFiles::~PageFiles()
{
    abandon();
}

void PageFiles::write(const QString& path, QByteArray bytes, bool first, bool last,
                      QByteArray listed)
{
    writer_.start();
    writer_.hand(Piece{path, std::move(bytes), std::move(listed), first, last, 0, {}});
}

void PageFiles::place(const QString& path, std::shared_ptr<UnnamedFile> file, QByteArray listed)
{
    writer_.start();
    Piece piece{path, QByteArray(), std::move(listed), true, true, 0, std::move(file)};
    writer_.hand(std::move(piece));
}

void PageFiles::listNow(const QByteArray& lines)
{
    // In order with the pages, on the writer's thread as they are.
    writer_.hand(Piece{QString(), QByteArray(), lines, false, false, 0, {}});
    writer_.drain();
    drainWhole();
}

void PageFiles::finish()
{
    writer_.drain();
    drainWhole(); // the writer's thread is idle: its page writers are this thread's for now
    // The writer is idle: the list is this thread's for now.
    if (listFd_ >= 0 && ::close(std::exchange(listFd_, -1)) != 0)
        ThrowLost(ListFailure, folder_);
}

void PageFiles::abandon()
{
    writer_.abandon();
    for (const auto& pageWriter : pageWriters_)
        pageWriter->abandon();
    closeOpen();
    if (listFd_ >= 0)
        ::close(std::exchange(listFd_, -1));
}

void PageFiles::addToList(const QByteArray& lines)
{
    if (lines.isEmpty())
        return;
    if (listFd_ < 0)
        listFd_ = ::open(QFile::encodeName(list_).constData(),
                         O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0666);
    if (listFd_ < 0 || !WriteAll(listFd_, lines))
        ThrowLost(ListFailure, folder_);
}

void PageFiles::put(Piece& piece)
{
    addToList(piece.listed);
    if (piece.path.isEmpty())
        return; // list lines only
    if (piece.first && handedWhole_.contains(piece.path)) {
        // Written before: the earlier page first, whole.
        drainWhole();
        handedWhole_.clear();
    }
    if (piece.file) {
        closeOpen();
        if (!PlaceUnnamedFile(*piece.file, piece.path))
            ThrowLost("Cannot create the page %1: %2", piece.path);
        piece.file.reset();
        return;
    }
    if (piece.first && piece.last && !pageWriters_.empty()) {
        handWhole(piece);
        return;
    }
    if (piece.first) {
        closeOpen();
        fd_ = ::open(QFile::encodeName(piece.path).constData(),
                     O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
        if (fd_ < 0)
            ThrowLost("Cannot create the page %1: %2", piece.path);
    }
    if (!WriteAll(fd_, piece.bytes)) {
        const int systemError = errno;
        closeOpen();
        errno = systemError;
        ThrowLost(PageFailure, piece.path);
    }
    if (piece.last && ::close(std::exchange(fd_, -1)) != 0)
        ThrowLost(PageFailure, piece.path);
}

void PageFiles::handWhole(Piece& piece)
{
    handedWhole_.insert(piece.path);
    piece.order = wholeCount_++;
    OrderedWriter<Piece>& pageWriter = *pageWriters_[size_t(piece.order) % pageWriters_.size()];
    pageWriter.start();
    try {
        pageWriter.hand(std::move(piece));
    } catch (...) {
        drainWhole(); // throws the failure of the earliest page
        throw;
    }
}

void PageFiles::writeWhole(const QString& path, const QByteArray& bytes)
{
    // Written into a file of the folder that has no name yet, and named once whole: creating a
    // file by its name holds the folder's lock while its inode is made, which serialises the
    // page writers of a large site; naming a made file holds it only while the name goes in.
    UnnamedFile unnamed;
    if (unnamed.create(QFileInfo(path).path(), 0666) && unnamed.canTakeName()) {
        if (unnamed.append(bytes) < 0) {
            errno = unnamed.error();
            ThrowLost(PageFailure, path);
        }
        if (!PlaceUnnamedFile(unnamed, path))
            ThrowLost("Cannot create the page %1: %2", path);
        return;
    }
    const int fd =
        ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0)
        ThrowLost("Cannot create the page %1: %2", path);
    if (!WriteAll(fd, bytes)) {
        const int systemError = errno;
        ::close(fd);
        errno = systemError;
        ThrowLost(PageFailure, path);
    }
    if (::close(fd) != 0)
        ThrowLost(PageFailure, path);
}

void PageFiles::putWhole(const Piece& piece)
{
    try {
        writeWhole(piece.path, piece.bytes);
    } catch (...) {
        keepFailure(piece.order, std::current_exception());
        throw;
    }
}

void PageFiles::keepFailure(qint64 order, std::exception_ptr failure)
{
    const std::lock_guard lock(failureMutex_);
    if (!failure_ || order < failedOrder_) {
        failure_ = std::move(failure);
        failedOrder_ = order;
    }
}

void PageFiles::drainWhole()
{
    for (const auto& pageWriter : pageWriters_) {
        try {
            pageWriter->drain();
        } catch (...) {
            // kept by keepFailure, with the others'
        }
    }
    const std::lock_guard lock(failureMutex_);
    if (failure_)
        std::rethrow_exception(failure_);
}

void PageFiles::closeOpen()
{
    if (fd_ >= 0)
        ::close(std::exchange(fd_, -1));
}

} // namespace rw
