// FileDescriptor: an open file descriptor of the system, closed when its holder goes. For code
// that works on descriptors itself (the project files' line readers and writers, the copy of a
// file); everything else opens files through Qt.
#pragma once

#include <cstddef>
#include <span>
#include <utility>

#include <sys/uio.h>

namespace rw {

class FileDescriptor {
public:
    FileDescriptor() = default;
    // Takes over fd (-1 holds none).
    explicit FileDescriptor(int fd) : fd_(fd) {}
    ~FileDescriptor() { reset(); }
    FileDescriptor(FileDescriptor&& other) noexcept : fd_(other.release()) {}
    FileDescriptor& operator=(FileDescriptor&& other) noexcept
    {
        if (this != &other) {
            reset();
            fd_ = other.release();
        }
        return *this;
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;

    int get() const { return fd_; }
    bool isOpen() const { return fd_ >= 0; }
    // Hands the descriptor on: this holder holds none any more.
    int release() { return std::exchange(fd_, -1); }
    // Closes the descriptor; false, with errno set, when the system reported an error (on a
    // written file: data that may not have reached it). Holds none afterwards either way.
    bool close();
    // Closes the descriptor, if one is held, where its last errors no longer matter.
    void reset() noexcept;

private:
    int fd_ = -1;
};

// Writes first and then second to fd where it stands, whole: again after an interruption or a
// part written. False, with errno set, when the system would not (nothing written reads as a
// full disk, ENOSPC).
bool WriteAll(int fd, std::span<const char> first, std::span<const char> second = {});
// The same of pieces in turn, as many at once as the system takes; the pieces are moved on
// over what was written.
bool WriteAll(int fd, std::span<iovec> pieces);

} // namespace rw
