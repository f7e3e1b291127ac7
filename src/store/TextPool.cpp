#include "store/TextPool.h"

#include "platform/LargeMemory.h"
#include "store/Text.h"

#include <cassert>

#if RW_TEXT_POOL_CHECKED
#include <sanitizer/asan_interface.h>
#endif

namespace rw {

// The head of a chunk; the blocks follow it.
struct TextPool::Chunk {
    std::int64_t live; // blocks in use, plus one while a pool fills the chunk
    std::int64_t spare;
};

TextPool::TextPool() : previous_(Text::exchangePool(this)) {}

TextPool::~TextPool()
{
    [[maybe_unused]] TextPool* self = Text::exchangePool(previous_);
    assert(self == this && "text pools end in the reverse order of their making");
    dropChunk();
}

void TextPool::startChunk()
{
    static_assert(sizeof(Chunk) % Granule == 0);
    static_assert(MaxPooledBytes + Guard <= ChunkBytes - sizeof(Chunk));
    Chunk* fresh = static_cast<Chunk*>(MapLargeBlock(ChunkBytes, ChunkBytes));
    fresh->live = 1;
    dropChunk();
    chunk_ = fresh;
    live_ = &fresh->live;
    next_ = reinterpret_cast<char*>(fresh + 1);
    end_ = reinterpret_cast<char*>(fresh) + ChunkBytes;
    if constexpr (Checked)
        watch(next_, std::size_t(end_ - next_), true);
}

void TextPool::dropChunk() noexcept
{
    if (chunk_ && --chunk_->live == 0)
        unmap(chunk_);
    chunk_ = nullptr;
    live_ = nullptr;
    next_ = end_ = nullptr;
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
