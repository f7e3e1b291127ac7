#include "store/Text.h"

#include "platform/UnitCopy.h"
#include "store/TextPool.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <new>

#include <malloc.h>

namespace rw {

void* TextPool::takeRows(std::size_t bytes)
{
    TextPool* pool = current_;
    return pool && bytes <= MaxRowBytes ? pool->takeRowBlock(bytes) : nullptr;
}

inline Text::Block* Text::allocateExact(qsizetype size)
{
    const size_t bytes = pooledBytes(size);
    TextPool* pool = TextPool::current_;
    if (!pool || bytes > TextPool::MaxPooledBytes)
        return allocate(size);
    return new (pool->take(bytes)) Block{1, Block::Pooled};
}

namespace {

// Texts of up to this many characters are copied without a call (MoveUnits).
constexpr qsizetype ShortText = 16;

} // namespace

Text::Block* Text::copyOf(const char16_t* s, qsizetype n)
{
    // Most texts of a load are short and fit the chunk being filled: that case makes no call.
    if (TextPool* pool = TextPool::current_; pool && n <= ShortText) {
        if (void* at = pool->takeInChunk(pooledBytes(n))) {
            Block* b = new (at) Block{1, Block::Pooled | quint32(n)};
            MoveUnits(b->chars(), s, n);
            return b;
        }
    }
    return copyOfAnyLength(s, n);
}

Text::Block* Text::copyOfAnyLength(const char16_t* s, qsizetype n)
{
    Block* b = allocateExact(n);
    MoveUnits(b->chars(), s, n);
    b->setSize(n);
    return b;
}

Text::Block* Text::allocate(qsizetype room)
{
    if (room > qsizetype(Block::SizeMask))
        throw std::bad_alloc();
    void* raw = std::malloc(sizeof(Block) + size_t(room) * sizeof(char16_t));
    if (!raw)
        throw std::bad_alloc();
    return new (raw) Block{1, 0};
}

qsizetype Text::capacity(const Block* b) noexcept
{
    // The allocator rounds sizes up; the spare room takes later appends without a reallocation.
    const size_t usable =
        (malloc_usable_size(const_cast<Block*>(b)) - sizeof(Block)) / sizeof(char16_t);
    return qsizetype(std::min<size_t>(usable, Block::SizeMask));
}

Text::Text(QLatin1StringView s)
{
    if (s.isEmpty())
        return;
    b_ = allocateExact(s.size());
    char16_t* out = b_->chars();
    for (qsizetype i = 0; i < s.size(); ++i)
        out[i] = char16_t(static_cast<unsigned char>(s.data()[i]));
    b_->setSize(s.size());
}

void Text::release() noexcept
{
    if (b_ && --b_->ref == 0) {
        if (b_->pooled())
            TextPool::giveBack(b_, TextPool::Checked ? pooledBytes(b_->size()) : 0);
        else
            std::free(b_);
    }
    b_ = nullptr;
}

size_t Text::blockBytes() const noexcept
{
    if (!b_)
        return 0;
    if (b_->pooled())
        return ((pooledBytes(b_->size()) + TextPool::Granule - 1) & ~(TextPool::Granule - 1)) +
               TextPool::Guard;
    return malloc_usable_size(b_);
}

void Text::clear() noexcept
{
    release();
}

void Text::append(QStringView s)
{
    if (s.isEmpty())
        return;
    if (!b_) {
        // A field written once gets its exact size (from the pool if one is on). A list grows
        // for as long as its record lives: in a pool it takes the lane of long-lived texts.
        TextPool* pool = TextPool::current_;
        if (!pool || pool->lane_ == TextPool::Lasting ||
            pooledBytes(s.size()) > TextPool::MaxPooledBytes) {
            b_ = copyOf(s.utf16(), s.size());
            return;
        }
        b_ = new (pool->takeLasting(pooledBytes(s.size()))) Block{1, Block::Pooled};
        MoveUnits(b_->chars(), s.utf16(), s.size());
        b_->setSize(s.size());
        return;
    }
    const qsizetype oldSize = b_->size();
    const qsizetype newSize = oldSize + s.size();
    if (b_->ref != 1 || b_->pooled() || newSize > capacity(b_)) {
        // A list that grows gets an ordinary block with room for half again. s may point into
        // our own block, so it is copied before the old block goes.
        Block* grown = allocate(newSize + newSize / 2);
        std::memcpy(grown->chars(), b_->chars(), size_t(oldSize) * sizeof(char16_t));
        MoveUnits(grown->chars() + oldSize, s.utf16(), s.size());
        grown->setSize(newSize);
        release();
        b_ = grown;
        return;
    }
    MoveUnits(b_->chars() + oldSize, s.utf16(), s.size());
    b_->setSize(newSize);
}

} // namespace rw
