#include "store/TextPool.h"

#include "platform/LargeMemory.h"
#include "store/Text.h"

#include <cassert>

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
    static_assert(MaxPooledBytes <= ChunkBytes - sizeof(Chunk));
    Chunk* fresh = static_cast<Chunk*>(MapLargeBlock(ChunkBytes, ChunkBytes));
    fresh->live = 1;
    dropChunk();
    chunk_ = fresh;
    live_ = &fresh->live;
    next_ = reinterpret_cast<char*>(fresh + 1);
    end_ = reinterpret_cast<char*>(fresh) + ChunkBytes;
}

void TextPool::dropChunk() noexcept
{
    if (chunk_ && --chunk_->live == 0)
        UnmapLargeBlock(chunk_, ChunkBytes);
    chunk_ = nullptr;
    live_ = nullptr;
    next_ = end_ = nullptr;
}

void TextPool::giveBack(void* block) noexcept
{
    auto* chunk = reinterpret_cast<Chunk*>(reinterpret_cast<std::uintptr_t>(block) &
                                           ~(std::uintptr_t(ChunkBytes) - 1));
    if (--chunk->live == 0)
        UnmapLargeBlock(chunk, ChunkBytes);
}

} // namespace rw
