// TextPool: the blocks of the texts that a bulk load creates, taken from large chunks instead of
// one malloc each. A load of a million records creates tens of millions of texts that all live
// about as long as the store: from a pool each costs a pointer bump, their memory comes in huge
// pages (one page fault per 2 MiB), and freeing the store gives back whole chunks instead of
// freeing every block singly.
//
// The loader holds a pool for the duration of the load:
//
//     TextPool pool; // the texts this thread creates from here on come from the pool
//     ... read the file into the store ...
//
// A pooled text is an ordinary Text: copies share its block and it lives as long as any copy of
// it, also after the pool and after the store are gone. Its block is exactly the size of its
// characters; append() moves it to an ordinary block. A chunk counts the live blocks in it and
// goes back to the system with the last of them; the pool itself holds the chunk it is filling.
// Texts longer than a chunk can sensibly hold (MaxPooledBytes) get ordinary blocks.
//
// The pool of a thread is found through a thread-local pointer private to Text.cpp. A pool
// makes itself that pointer when it is made and puts back the one it replaced when it ends, so
// pools nest (the inner one serves while it lives); they must end in the reverse order of their
// making, on the thread that made them. Texts created on other threads never use it. Like the
// reference count of a text, the count of a chunk is a plain integer: the texts of one pool
// belong to one thread at a time.
#pragma once

#include <cstddef>
#include <cstdint>

#if defined(__SANITIZE_ADDRESS__)
#define RW_TEXT_POOL_CHECKED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define RW_TEXT_POOL_CHECKED 1
#endif
#endif
#ifndef RW_TEXT_POOL_CHECKED
#define RW_TEXT_POOL_CHECKED 0
#endif

namespace rw {

class TextPool {
public:
    TextPool();
    ~TextPool();
    TextPool(const TextPool&) = delete;
    TextPool& operator=(const TextPool&) = delete;

    // Bytes of one chunk, which is also its alignment: a block finds its chunk by its address.
    static constexpr std::size_t ChunkBytes = std::size_t(2) << 20;
    // The largest block a pool hands out; a longer text gets an ordinary block.
    static constexpr std::size_t MaxPooledBytes = 16 * 1024;
    // Under AddressSanitizer a pool keeps the sanitizer's watch: the room between blocks, the
    // unused end of a chunk and every block given back are poisoned, so that overruns and uses
    // after the last copy are caught as they are with ordinary blocks.
    static constexpr bool Checked = RW_TEXT_POOL_CHECKED;
    // Blocks are handed out at multiples of this (the alignment of a text's block header, or the
    // sanitizer's granule), each followed by Guard poisoned bytes.
    static constexpr std::size_t Granule = Checked ? 8 : 4;
    static constexpr std::size_t Guard = Checked ? 8 : 0;

private:
    friend class Text;
    struct Chunk;

    static constexpr std::size_t roomFor(std::size_t bytes)
    {
        return (bytes + Granule - 1) & ~(Granule - 1);
    }
    // Room for `bytes` (at most MaxPooledBytes) in the current chunk.
    void* take(std::size_t bytes)
    {
        const std::size_t room = roomFor(bytes) + Guard;
        if (std::size_t(end_ - next_) < room)
            startChunk();
        void* block = next_;
        next_ += room;
        ++*live_;
        if constexpr (Checked)
            watch(block, bytes, false);
        return block;
    }
    // The block of `bytes` at `block`, taken from some pool, is no longer used.
    static void giveBack(void* block, std::size_t bytes) noexcept;
    // Under the sanitizer: poisons (or unpoisons) the bytes at `at`.
    static void watch(void* at, std::size_t bytes, bool poisoned) noexcept;

    void startChunk();
    void dropChunk() noexcept;
    static void unmap(Chunk* chunk) noexcept;

    TextPool* previous_;
    Chunk* chunk_ = nullptr;
    std::int64_t* live_ = nullptr; // the live count of chunk_
    char* next_ = nullptr;
    char* end_ = nullptr;
};

} // namespace rw
