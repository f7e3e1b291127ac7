/*
 * Keeps bytes in a file that has no directory entry and can give it a name later. create() sets
 * the descriptor and puts the end at 0; append() writes at end_ and read() at any offset, both by
 * position, so that neither depends on a shared file offset. PlaceUnnamedFile() first tries to
 * link the descriptor to the path, and otherwise copies the bytes from the start.
 */
#include "platform/UnnamedFile.h"

#include <QFile>

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <unistd.h>

namespace rw {

bool UnnamedFile::create(const QString& folder, unsigned mode)
{
    const QByteArray where = QFile::encodeName(folder.isEmpty() ? QStringLiteral(".") : folder);
    int fd = ::open(where.constData(), O_TMPFILE | O_RDWR | O_CLOEXEC, mode_t(mode));
    canTakeName_ = fd >= 0;
    if (fd < 0) {
        // A file system without unnamed files: a name of our own, removed at once.
        QByteArray name = where + "/.rw-unnamed-XXXXXX";
        fd = ::mkostemp(name.data(), O_CLOEXEC);
        if (fd >= 0)
            ::unlink(name.constData());
    }
    if (fd < 0) {
        error_ = errno;
        return false;
    }
    file_ = FileDescriptor(fd);
    end_ = 0;
    return true;
}

qint64 UnnamedFile::append(const QByteArray& bytes)
{
    const qint64 at = end_;
    qint64 done = 0;
    // A write may be cut short, so the loop goes on after what is done: of 10 bytes at 100, with 4
    // written, the next call writes 6 at 104.
    while (done < bytes.size()) {
        const ssize_t n = ::pwrite(file_.get(), bytes.constData() + done,
                                   size_t(bytes.size() - done), off_t(at + done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            error_ = n == 0 ? ENOSPC : errno;
            return -1;
        }
        done += n;
    }
    // end_ moves only when all the bytes are written; after a failure the next append() begins at
    // the same place and overwrites the partial ones.
    end_ += done;
    return at;
}

bool UnnamedFile::read(qint64 offset, qsizetype size, QByteArray& bytes) const
{
    bytes.resize(size);
    qsizetype done = 0;
    while (done < size) {
        const ssize_t n =
            ::pread(file_.get(), bytes.data() + done, size_t(size - done), off_t(offset + done));
        if (n < 0 && errno == EINTR)
            continue;
        // A count of 0 means the range runs past the file's end; errno is not set then, so EIO is
        // reported.
        if (n <= 0) {
            error_ = n == 0 ? EIO : errno;
            return false;
        }
        done += n;
    }
    return true;
}

bool PlaceUnnamedFile(const UnnamedFile& file, const QString& path)
{
    const int fd = file.handle();
    const QByteArray name = QFile::encodeName(path);
    // Linking through the /proc entry, with the symbolic link followed, needs no special
    // privilege.
    const QByteArray open = "/proc/self/fd/" + QByteArray::number(fd);
    for (int tries = 0; tries < 2; ++tries) {
        if (::linkat(AT_FDCWD, open.constData(), AT_FDCWD, name.constData(), AT_SYMLINK_FOLLOW) ==
            0)
            return true;
        // An existing file of that name is removed and the link tried once more; any other error
        // leads to the copy below.
        if (errno != EEXIST || ::unlink(name.constData()) != 0)
            break;
    }
    const int out = ::open(name.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (out < 0)
        return false;
    char buffer[1 << 16];
    bool ok = true;
    for (off_t at = 0;;) {
        const ssize_t n = ::pread(fd, buffer, sizeof buffer, at);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            ok = n == 0;
            break;
        }
        ok = WriteAll(out, {buffer, size_t(n)});
        if (!ok)
            break;
        at += n;
    }
    // close() may change errno, so the copy's own error is kept across it. If only close() fails,
    // its errno is the one the caller sees.
    const int systemError = errno;
    if (::close(out) != 0 && ok)
        return false;
    errno = systemError;
    return ok;
}

} // namespace rw
