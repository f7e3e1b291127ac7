// Page-level memory for large blocks that a program fills in one go and gives back whole: memory
// straight from the kernel, aligned to its own size, with transparent huge pages asked for where
// the kernel grants them without stalling, so a block of many megabytes costs one page fault per
// huge page instead of one per small page.
#pragma once

#include <cstddef>
#include <string_view>

namespace rw {

// The size of a huge page on x86-64 and AArch64 (4 KiB base pages).
inline constexpr std::size_t HugePageBytes = std::size_t(2) << 20;

// `bytes` of zeroed memory aligned to `alignment` (a power of two, at least the page size; bytes
// a multiple of the page size). Throws std::bad_alloc when the system has none.
void* MapLargeBlock(std::size_t bytes, std::size_t alignment);
// Gives back a block of MapLargeBlock with the same size.
void UnmapLargeBlock(void* block, std::size_t bytes) noexcept;

// Asks for huge pages for the whole huge pages inside an allocated block that is yet to be
// filled (a large array): filling it then costs one page fault per huge page. Only a hint, and
// none for a block of less than a few huge pages, nor where asking would stall (below).
void AskForHugePages(void* data, std::size_t bytes) noexcept;

// Whether the kernel's defrag setting (the text of
// /sys/kernel/mm/transparent_hugepage/defrag, the chosen mode in brackets) grants asked-for huge
// pages without compacting memory inside the page fault. Under "always", "madvise" and
// "defer+madvise" a fault on an asked-for region waits until the kernel has made a huge page
// free, which on a machine whose memory is fragmented costs seconds over a large load: there the
// program asks for none and takes small pages (or the huge pages the kernel gives unasked).
bool HugePagesAskedWithoutStall(std::string_view defragSetting) noexcept;

// Faults in the whole pages inside an allocated block that is yet to be filled, writable, so
// that the kernel zeroes them now, on the calling thread: several threads populating parts of
// a large array side by side spare the thread that fills it those faults. Writes nothing the
// program sees; only a hint, which a kernel without the request ignores.
void PopulatePages(void* data, std::size_t bytes) noexcept;

// Gives the system back the whole pages inside an allocated block that nothing will write or
// read again (the unused end of a block a filler is done with); the block stays mapped, and
// those pages would read as zero. Only a hint, like PopulatePages.
void ReleasePages(void* data, std::size_t bytes) noexcept;

} // namespace rw
