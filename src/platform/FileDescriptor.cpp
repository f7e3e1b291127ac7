#include "platform/FileDescriptor.h"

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

} // namespace rw
