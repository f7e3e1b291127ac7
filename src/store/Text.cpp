#include "store/Text.h"

#include "store/TextPool.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <new>

#include <malloc.h>

namespace rw {

namespace {

// The pool of the bulk load running on this thread, if any (TextPool makes and ends it).
thread_local TextPool* threadPool = nullptr;

} // namespace

TextPool* Text::exchangePool(TextPool* pool) noexcept
{
    TextPool* previous = threadPool;
    threadPool = pool;
    return previous;
}

void* TextPool::takeRows(std::size_t bytes)
{
    TextPool* pool = threadPool;
    return pool && bytes <= MaxRowBytes ? pool->takeRowBlock(bytes) : nullptr;
}

size_t Text::pooledBytes(qsizetype size) noexcept
{
    return sizeof(Block) + size_t(size) * sizeof(char16_t);
}

Text::Block* Text::allocateExact(qsizetype size)
{
    const size_t bytes = pooledBytes(size);
    TextPool* pool = threadPool;
    if (!pool || bytes > TextPool::MaxPooledBytes)
        return allocate(size);
    Block* b = new (pool->take(bytes)) Block;
    b->ref = 1;
    b->size = 0;
    b->capacity = PooledBlock;
    return b;
}

Text::Block* Text::allocate(qsizetype capacity)
{
    if (capacity > std::numeric_limits<qint32>::max())
        throw std::bad_alloc();
    void* raw = std::malloc(sizeof(Block) + size_t(capacity) * sizeof(char16_t));
    if (!raw)
        throw std::bad_alloc();
    Block* b = new (raw) Block;
    b->ref = 1;
    b->size = 0;
    // The allocator rounds sizes up; the spare room takes later appends without a reallocation.
    const size_t usable = (malloc_usable_size(raw) - sizeof(Block)) / sizeof(char16_t);
    b->capacity = qint32(std::min<size_t>(usable, size_t(std::numeric_limits<qint32>::max())));
    return b;
}

Text::Text(QStringView s)
{
    if (s.isEmpty())
        return;
    b_ = allocateExact(s.size());
    std::memcpy(b_->chars(), s.utf16(), size_t(s.size()) * sizeof(char16_t));
    b_->size = qint32(s.size());
}

Text::Text(QLatin1StringView s)
{
    if (s.isEmpty())
        return;
    b_ = allocateExact(s.size());
    char16_t* out = b_->chars();
    for (qsizetype i = 0; i < s.size(); ++i)
        out[i] = char16_t(static_cast<unsigned char>(s.data()[i]));
    b_->size = qint32(s.size());
}

Text& Text::operator=(const Text& other) noexcept
{
    if (b_ != other.b_) {
        Text copy(other);
        std::swap(b_, copy.b_);
    }
    return *this;
}

void Text::release() noexcept
{
    if (b_ && --b_->ref == 0) {
        if (b_->capacity == PooledBlock)
            TextPool::giveBack(b_, TextPool::Checked ? pooledBytes(b_->size) : 0);
        else
            std::free(b_);
    }
    b_ = nullptr;
}

void Text::clear() noexcept
{
    release();
}

void Text::append(QStringView s)
{
    if (s.isEmpty())
        return;
    const qsizetype oldSize = size();
    const qsizetype newSize = oldSize + s.size();
    const bool shared = b_ && b_->ref != 1;
    if (!b_ || shared || newSize > b_->capacity) {
        // s may point into our own block, so copy it before the old block goes.
        // A field written once gets its exact size (from the pool if one is on); a list that
        // grows gets an ordinary block with room for half again.
        Block* grown = b_ ? allocate(newSize + newSize / 2) : allocateExact(newSize);
        if (b_)
            std::memcpy(grown->chars(), b_->chars(), size_t(oldSize) * sizeof(char16_t));
        std::memcpy(grown->chars() + oldSize, s.utf16(), size_t(s.size()) * sizeof(char16_t));
        grown->size = qint32(newSize);
        release();
        b_ = grown;
        return;
    }
    std::memmove(b_->chars() + oldSize, s.utf16(), size_t(s.size()) * sizeof(char16_t));
    b_->size = qint32(newSize);
}

} // namespace rw
