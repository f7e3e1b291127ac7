// Text: the string type of record fields. A record table of a million rows holds tens of
// millions of text fields and most of them are empty, so a field is one pointer: null for the
// empty text, otherwise a shared, reference-counted UTF-16 block. Copies share the block;
// append() grows it in place when the block is not shared (back-reference lists are built by
// appending). Reading a field as QString copies it; hot paths read view().
//
// The reference count is a plain integer, not an atomic one: a store and its texts belong to the
// thread that owns the store, and copying fields is the commonest step of a load (an atomic
// increment stalls on every pending write of the rows being filled). A text handed to another
// thread must go as a QString (toString()).
//
// While a TextPool lives on a thread (a bulk load holds one), the texts created there take their
// blocks from the pool (TextPool.h); they behave as every other text.
#pragma once

#include <QString>
#include <QStringView>

namespace rw {

class TextPool;

class Text {
public:
    Text() noexcept = default;
    Text(QStringView s) : b_(s.isEmpty() ? nullptr : copyOf(s.utf16(), s.size())) {}
    Text(const QString& s) : Text(QStringView(s)) {}
    Text(const char16_t* s) : Text(QStringView(s)) {}
    Text(QLatin1StringView s);
    Text(const char* latin1) : Text(QLatin1StringView(latin1)) {}
    Text(const Text& other) noexcept : b_(other.b_) { retain(); }
    Text(Text&& other) noexcept : b_(other.b_) { other.b_ = nullptr; }
    Text& operator=(const Text& other) noexcept
    {
        Block* shared = other.b_;
        if (shared) // counted first: other may be this text
            ++shared->ref;
        if (b_)
            release();
        b_ = shared;
        return *this;
    }
    Text& operator=(Text&& other) noexcept
    {
        Block* taken = other.b_; // read first: other may be this text
        other.b_ = nullptr;
        if (b_) // storing into an empty field, the commonest case, makes no call
            release();
        b_ = taken;
        return *this;
    }
    ~Text()
    {
        if (b_) // most fields of most records are empty: no call for them
            release();
    }

    bool isEmpty() const noexcept { return b_ == nullptr; }
    qsizetype size() const noexcept { return b_ ? b_->size() : 0; }
    QStringView view() const noexcept
    {
        return b_ ? QStringView(b_->chars(), b_->size()) : QStringView();
    }
    QString toString() const { return view().toString(); }
    operator QString() const { return toString(); }

    // The memory of the block the text holds, none for the empty text: a pooled block's room
    // in its chunk, an ordinary block's allocation. Copies share the block: shareCount() texts
    // hold the one at block() (for counting shared blocks once).
    size_t blockBytes() const noexcept;
    int shareCount() const noexcept { return b_ ? b_->ref : 0; }
    const void* block() const noexcept { return b_; }

    void clear() noexcept;
    // Appends s; amortised constant time per character when the block is not shared.
    void append(QStringView s);
    Text& operator+=(QStringView s)
    {
        append(s);
        return *this;
    }

    friend bool operator==(const Text& a, const Text& b) noexcept { return a.view() == b.view(); }
    friend bool operator==(const Text& a, QStringView b) noexcept { return a.view() == b; }
    friend bool operator==(const Text& a, const QString& b) noexcept
    {
        return a.view() == QStringView(b);
    }
    friend bool operator==(const Text& a, const char16_t* b) noexcept
    {
        return a.view() == QStringView(b);
    }
    friend bool operator==(const Text& a, QLatin1StringView b) noexcept { return a.view() == b; }
    friend bool operator==(const Text& a, const char* b) noexcept
    {
        return a.view() == QLatin1StringView(b);
    }

private:
    // Eight bytes before the characters: tens of millions of blocks of a few characters each
    // make every byte of the header count. An ordinary block's room is what the allocator gave
    // it (malloc_usable_size); a pooled block is exactly the size of its characters.
    struct Block {
        static constexpr quint32 Pooled = 0x80000000u; // a block of a TextPool
        static constexpr quint32 SizeMask = ~Pooled;

        int ref;
        quint32 bits; // the size in characters, and Pooled

        qsizetype size() const noexcept { return qsizetype(bits & SizeMask); }
        void setSize(qsizetype n) noexcept { bits = (bits & Pooled) | quint32(n); }
        bool pooled() const noexcept { return bits & Pooled; }
        char16_t* chars() noexcept { return reinterpret_cast<char16_t*>(this + 1); }
    };
    static_assert(sizeof(Block) == 8);
    // The characters an ordinary block has room for.
    static qsizetype capacity(const Block* b) noexcept;
    // A block holding the n (at least one) characters at s, from the thread's pool if one is on.
    static Block* copyOf(const char16_t* s, qsizetype n);
    static Block* copyOfAnyLength(const char16_t* s, qsizetype n);
    // A block for `size` characters, from the thread's pool if one is on.
    static Block* allocateExact(qsizetype size);
    // The bytes of a pooled block of `size` characters.
    static constexpr size_t pooledBytes(qsizetype size) noexcept
    {
        return sizeof(Block) + size_t(size) * sizeof(char16_t);
    }
    static Block* allocate(qsizetype room);
    void retain() noexcept
    {
        if (b_)
            ++b_->ref;
    }
    void release() noexcept;

    Block* b_ = nullptr;
};

} // namespace rw
