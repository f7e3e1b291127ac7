/*
 * Closes descriptors once and writes buffers whole. Both closing methods empty the holder through
 * release() before the system call; the two-span WriteAll wraps its spans as iovecs for the
 * general one, which loops over writev.
 */
#include "platform/FileDescriptor.h"

#include <algorithm>
#include <cerrno>
#include <climits>

#include <sys/uio.h>
#include <unistd.h>

namespace rw {

bool FileDescriptor::close()
{
    // Linux frees the descriptor even when close fails, so it is never closed twice.
    return fd_ < 0 || ::close(release()) == 0;
}

void FileDescriptor::reset() noexcept
{
    if (fd_ >= 0)
        ::close(release());
}

bool WriteAll(int fd, std::span<const char> first, std::span<const char> second)
{
    iovec pieces[2] = {{const_cast<char*>(first.data()), first.size()},
                       {const_cast<char*>(second.data()), second.size()}};
    return WriteAll(fd, pieces);
}

bool WriteAll(int fd, std::span<iovec> pieces)
{
    iovec* next = pieces.data();
    size_t left = pieces.size();
    const auto skipWritten = [&] {
        for (; left > 0 && next->iov_len == 0; --left)
            ++next;
    };
    // Empty pieces must go first: writev given nothing but empty ones returns 0, which below reads
    // as a full disk.
    skipWritten();
    while (left > 0) {
        ssize_t n = ::writev(fd, next, int(std::min<size_t>(left, IOV_MAX)));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            if (n == 0)
                errno = ENOSPC;
            return false;
        }
        // Of pieces of 10 and 20 bytes with 15 written, the first is passed and the second starts
        // 5 bytes on.
        for (; left > 0 && size_t(n) >= next->iov_len; --left, ++next)
            n -= ssize_t(next->iov_len);
        if (left > 0) { // written in part
            next->iov_base = static_cast<char*>(next->iov_base) + n;
            next->iov_len -= size_t(n);
        }
        skipWritten();
    }
    return true;
}

} // namespace rw
