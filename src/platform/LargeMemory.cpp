/*
 * Maps, advises and frees large memory blocks through mmap and madvise. Requests for huge pages
 * pass through Advise, which drops them unless the system setting, read once per process, says
 * they will not stall. The results of madvise are ignored, so advice can fail unnoticed; a failed
 * mapping throws.
 */
#include "platform/LargeMemory.h"

#include <cstdint>
#include <fstream>
#include <iterator>
#include <new>
#include <string>

#include <sys/mman.h>
#include <unistd.h>

namespace rw {

namespace {

bool AskingIsCheap()
{
    static const bool cheap = [] {
        std::ifstream file("/sys/kernel/mm/transparent_hugepage/defrag");
        const std::string setting{std::istreambuf_iterator<char>(file), {}};
        return HugePagesAskedWithoutStall(setting);
    }();
    return cheap;
}

void Advise(void* data, std::size_t bytes) noexcept
{
    if (AskingIsCheap())
        madvise(data, bytes, MADV_HUGEPAGE);
}

// Gives `advice` for the whole pages inside the bytes at data.
void AdviseWholePages(void* data, std::size_t bytes, int advice) noexcept
{
    const std::uintptr_t page = std::uintptr_t(sysconf(_SC_PAGESIZE));
    const auto at = reinterpret_cast<std::uintptr_t>(data);
    // Rounded inwards, since ReleasePages must not drop a page shared with other data: with
    // 4096-byte pages, 10000 bytes at 5000 leave 8192 to 12288.
    const std::uintptr_t begin = (at + page - 1) & ~(page - 1);
    const std::uintptr_t end = (at + bytes) & ~(page - 1);
    if (end > begin)
        madvise(reinterpret_cast<void*>(begin), end - begin, advice);
}

} // namespace

bool HugePagesAskedWithoutStall(std::string_view defragSetting) noexcept
{
    // The brackets mark the setting in force; [defer+madvise] does not match, as it can stall for
    // memory advised this way.
    return defragSetting.find("[defer]") != std::string_view::npos ||
           defragSetting.find("[never]") != std::string_view::npos;
}

// The alignment must be a power of two and bytes whole pages. With 8 MiB aligned to 2 MiB and a
// mapping at 3 MiB, the block starts at 4 MiB and 1 MiB goes back at each end.
void* MapLargeBlock(std::size_t bytes, std::size_t alignment)
{
    // Map room for the alignment too, then give back the ends before and after the aligned block.
    const std::size_t span = bytes + alignment;
    void* raw = mmap(nullptr, span, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (raw == MAP_FAILED)
        throw std::bad_alloc();
    const auto start = reinterpret_cast<std::uintptr_t>(raw);
    const std::uintptr_t aligned = (start + alignment - 1) & ~(std::uintptr_t(alignment) - 1);
    if (const std::size_t head = aligned - start)
        munmap(raw, head);
    if (const std::size_t tail = span - (aligned - start) - bytes)
        munmap(reinterpret_cast<void*>(aligned + bytes), tail);
    void* block = reinterpret_cast<void*>(aligned);
    // Only a hint: where huge pages are off, the block still works with small pages.
    Advise(block, bytes);
    return block;
}

void AskForHugePages(void* data, std::size_t bytes) noexcept
{
    if (bytes < 4 * HugePageBytes)
        return;
    const auto at = reinterpret_cast<std::uintptr_t>(data);
    const std::uintptr_t begin = (at + HugePageBytes - 1) & ~(HugePageBytes - 1);
    const std::uintptr_t end = (at + bytes) & ~(HugePageBytes - 1);
    if (end > begin)
        Advise(reinterpret_cast<void*>(begin), end - begin);
}

void PopulatePages(void* data, std::size_t bytes) noexcept
{
#ifdef MADV_POPULATE_WRITE
    AdviseWholePages(data, bytes, MADV_POPULATE_WRITE);
#else
    (void)data;
    (void)bytes;
#endif
}

void ReleasePages(void* data, std::size_t bytes) noexcept
{
    // The addresses stay mapped, but private anonymous memory reads as zeros afterwards.
    AdviseWholePages(data, bytes, MADV_DONTNEED);
}

void UnmapLargeBlock(void* block, std::size_t bytes) noexcept
{
    // For a block of MapLargeBlock, bytes must be the size asked for there, as the spare ends are
    // already given back.
    if (block)
        munmap(block, bytes);
}

} // namespace rw
