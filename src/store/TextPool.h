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
// The pool of a thread is found through a thread-local pointer private to the pool and to Text. A
// pool makes itself that pointer when it is made and puts back the one it replaced when it ends, so
// pools nest (the inner one serves while it lives); they must end in the reverse order of their
// making, on the thread that made them. Texts created on other threads never use it. Like the
// reference count of a text, the count of a chunk is a plain integer: the texts of one pool
// belong to one thread at a time.
//
// The row chunks of the record tables filled on the pool's thread come from chunks of the pool
// too (takeRows), kept apart from the texts' chunks; they are counted and given back like texts.
//
// A chunk goes back only with the last of its blocks, so texts and rows that die early are worth
// keeping apart from those that live long. A pool fills each of its lanes in chunks of their own:
// the loader puts what it knows will be let go early (a record kind that a later step gives back
// as it goes) in the Passing lane while it makes it, everything else stays in the Lasting lane:
//
//     const TextPool::InLane passing(TextPool::Passing); // until the end of the scope
//
// A lane only places blocks; it changes nothing else of them. A text that grows by append() and
// a shared text made once for many fields live long: they always take the Lasting lane.
//
// A pool that fills more than a couple of chunks gets them from a worker thread that maps and
// faults them in a few ahead (ReadyBlocks), so the loading thread does not stop for the kernel to
// zero fresh pages; the pool's end stops the worker and gives back the chunks it had ready. A
// loader that knows the size of its input says so (expectInput), and a big load then has the
// worker from its first chunk on:
//
//     TextPool pool;
//     pool.expectInput(QFileInfo(path).size());
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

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

class ReadyBlocks;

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

    // Rows of a record table: `bytes` (at most MaxRowBytes) aligned to RowAlignment from the
    // pool of this thread, or nullptr when no pool lives on it (the table then takes ordinary
    // memory). A block so taken goes back through giveBackRows, from the thread that owns it.
    static constexpr std::size_t MaxRowBytes = 512 * 1024;
    static constexpr std::size_t RowAlignment = 16;
    static void* takeRows(std::size_t bytes);
    static void giveBackRows(void* block, std::size_t bytes) noexcept { giveBack(block, bytes); }

    // The load about to fill this pool reads `inputBytes` (the size of its file). A load keeps
    // several times what it reads (UTF-16 texts, their headers, the rows), so one that will fill
    // more than a couple of chunks starts the worker now; a small one still starts no thread.
    // Only a hint: a wrong one costs a thread or a few page faults, never a text.
    void expectInput(std::int64_t inputBytes);

    // For tests: whether this pool gets its chunks from a worker thread.
    bool prefaulting() const;

    // Where the blocks a pool hands out go (see above).
    enum Lane : unsigned char { Lasting, Passing, Lanes };
    // Makes `lane` the lane of this thread's pool (if one lives on it) and returns the lane it
    // replaced. A loader switches lanes at every line: inline, and only an index changes.
    static Lane useLane(Lane lane) noexcept
    {
        TextPool* pool = current_;
        if (!pool)
            return Lasting;
        const Lane previous = pool->lane_;
        pool->lane_ = lane;
        return previous;
    }
    // The lane of this thread's pool for the time of a scope.
    class InLane {
    public:
        explicit InLane(Lane lane) noexcept : previous_(useLane(lane)) {}
        ~InLane() { useLane(previous_); }
        InLane(const InLane&) = delete;
        InLane& operator=(const InLane&) = delete;

    private:
        Lane previous_;
    };

private:
    friend class Text;
    struct Chunk;
    // The chunk a pool is filling, from next to end.
    struct Fill {
        Chunk* chunk = nullptr;
        std::int64_t* live = nullptr; // the live count of chunk
        char* next = nullptr;
        char* end = nullptr;
    };

    static constexpr std::size_t roomFor(std::size_t bytes)
    {
        return (bytes + Granule - 1) & ~(Granule - 1);
    }
    // The pool of this thread, if one lives on it.
    static inline constinit thread_local TextPool* current_ = nullptr;

    // Room for `bytes` (at most MaxPooledBytes) in the current chunk, or in a new one.
    void* take(std::size_t bytes) { return takeFrom(texts_[lane_], roomFor(bytes), bytes); }
    // Room for `bytes` in the current chunk, or nullptr when it has too little left; the
    // commonest case of take(), which makes no call.
    void* takeInChunk(std::size_t bytes) noexcept
    {
        return takeInFill(texts_[lane_], roomFor(bytes), bytes);
    }
    void* takeFrom(Fill& fill, std::size_t room, std::size_t bytes)
    {
        if (void* block = takeInFill(fill, room, bytes))
            return block;
        startChunk(fill);
        return takeInFill(fill, room, bytes);
    }
    void* takeInFill(Fill& fill, std::size_t room, std::size_t bytes) noexcept
    {
        room += Guard;
        if (std::size_t(fill.end - fill.next) < room)
            return nullptr;
        void* block = fill.next;
        fill.next += room;
        ++*fill.live;
        if constexpr (Checked)
            watch(block, bytes, false);
        return block;
    }
    void* takeRowBlock(std::size_t bytes);
    // Room for a text in the Lasting lane whatever the current one.
    void* takeLasting(std::size_t bytes)
    {
        return takeFrom(texts_[Lasting], roomFor(bytes), bytes);
    }
    // The block of `bytes` at `block`, taken from some pool, is no longer used.
    static void giveBack(void* block, std::size_t bytes) noexcept;
    // Under the sanitizer: poisons (or unpoisons) the bytes at `at`.
    static void watch(void* at, std::size_t bytes, bool poisoned) noexcept;

    void startChunk(Fill& fill);
    static void dropChunk(Fill& fill) noexcept;
    static void endFill(Fill& fill) noexcept;
    static void unmap(Chunk* chunk) noexcept;

    TextPool* previous_;
    std::unique_ptr<ReadyBlocks> supply_; // made with the first chunk, or by expectInput
    // The chunks each lane fills; lane_ picks the ones in use.
    Fill texts_[Lanes];
    Fill rows_[Lanes];
    Lane lane_ = Lasting;
};

} // namespace rw
