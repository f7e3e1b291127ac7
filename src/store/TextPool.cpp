#include "store/TextPool.h"

#include "platform/LargeMemory.h"
#include "platform/ReadyBlocks.h"

#include <cassert>
#include <utility>

#if RW_TEXT_POOL_CHECKED
#include <sanitizer/asan_interface.h>
#endif

namespace rw {

namespace {

// Chunks a pool fills itself before its worker starts, when it knows nothing of the load.
constexpr int ChunksBeforeWorker = 2;
// Bytes of texts and rows a load keeps for each byte it reads, on the low side (a generated GEDCOM
// file keeps about seven).
constexpr std::int64_t KeptPerInputByte = 4;
// A pool that expects more chunks than this is filled by a thread that reads a large file alone
// (the GEDCOM reader), faster than one worker faults fresh chunks in: two prepare them.
constexpr std::int64_t ChunksForTwoWorkers = 64;

} // namespace

// The head of a chunk; the blocks follow it.
struct TextPool::Chunk {
    std::int64_t live; // blocks in use, plus one while a pool fills the chunk
    std::int64_t spare;
};

TextPool::TextPool() : previous_(std::exchange(current_, this)) {}

TextPool::~TextPool()
{
    [[maybe_unused]] TextPool* self = std::exchange(current_, previous_);
    assert(self == this && "text pools end in the reverse order of their making");
    // Nothing takes room in the chunks being filled after the pool: their unused ends go back
    // to the system, not only when their last blocks die. A load fills many pools side by side
    // and each would otherwise keep up to a chunk of untouched memory per lane.
    for (Fill& fill : texts_)
        endFill(fill);
    for (Fill& fill : rows_)
        endFill(fill);
    supply_.reset();
}

bool TextPool::prefaulting() const
{
    return supply_ && supply_->working();
}

void TextPool::expectInput(std::int64_t inputBytes)
{
    const auto expectedChunks = inputBytes / std::int64_t(ChunkBytes / KeptPerInputByte);
    if (!supply_ && expectedChunks > ChunksBeforeWorker)
        supply_ = std::make_unique<ReadyBlocks>(ChunkBytes, ReadyBlocks::DefaultAhead, 0,
                                                expectedChunks > ChunksForTwoWorkers ? 2 : 1);
}

void* TextPool::takeRowBlock(std::size_t bytes)
{
    static_assert(RowAlignment % Granule == 0 && sizeof(Chunk) % RowAlignment == 0);
    static_assert(MaxRowBytes + RowAlignment + Guard <= ChunkBytes - sizeof(Chunk));
    // Blocks of one size follow each other, so the start of the next one stays aligned when
    // the room after each is rounded up to the alignment.
    const std::size_t room = (bytes + Guard + RowAlignment - 1) & ~(RowAlignment - 1);
    return takeFrom(rows_[lane_], room - Guard, bytes);
}

void TextPool::startChunk(Fill& fill)
{
    static_assert(sizeof(Chunk) % Granule == 0);
    static_assert(MaxPooledBytes + Guard <= ChunkBytes - sizeof(Chunk));
    if (!supply_)
        supply_ = std::make_unique<ReadyBlocks>(ChunkBytes, ReadyBlocks::DefaultAhead,
                                                ChunksBeforeWorker);
    Chunk* fresh = static_cast<Chunk*>(supply_->take());
    fresh->live = 1;
    dropChunk(fill);
    fill.chunk = fresh;
    fill.live = &fresh->live;
    fill.next = reinterpret_cast<char*>(fresh + 1);
    fill.end = reinterpret_cast<char*>(fresh) + ChunkBytes;
    if constexpr (Checked)
        watch(fill.next, std::size_t(fill.end - fill.next), true);
}

void TextPool::endFill(Fill& fill) noexcept
{
    if (fill.chunk && *fill.live > 1)
        ReleasePages(fill.next, std::size_t(fill.end - fill.next));
    dropChunk(fill);
}

void TextPool::dropChunk(Fill& fill) noexcept
{
    if (fill.chunk && --fill.chunk->live == 0)
        unmap(fill.chunk);
    fill = Fill{};
}

void TextPool::giveBack(void* block, std::size_t bytes) noexcept
{
    auto* chunk = reinterpret_cast<Chunk*>(reinterpret_cast<std::uintptr_t>(block) &
                                           ~(std::uintptr_t(ChunkBytes) - 1));
    if constexpr (Checked)
        watch(block, roomFor(bytes), true);
    if (--chunk->live == 0)
        unmap(chunk);
}

void TextPool::unmap(Chunk* chunk) noexcept
{
    // Whatever is mapped here next starts unpoisoned.
    if constexpr (Checked)
        watch(chunk, ChunkBytes, false);
    UnmapLargeBlock(chunk, ChunkBytes);
}

void TextPool::watch([[maybe_unused]] void* at, [[maybe_unused]] std::size_t bytes,
                     [[maybe_unused]] bool poisoned) noexcept
{
#if RW_TEXT_POOL_CHECKED
    if (poisoned)
        ASAN_POISON_MEMORY_REGION(at, bytes);
    else
        ASAN_UNPOISON_MEMORY_REGION(at, bytes);
#endif
}

} // namespace rw
