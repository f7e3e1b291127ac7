// RecordTable: the rows of one record kind in one slot. Rows run from 1 to count(); row 0 is the
// work copy (RecordRow0) that an edit dialog fills with the stored row before it writes, so the
// change tests can compare. Rows live in fixed-size chunks: appending never moves a row, so a
// reference to a row stays valid while the table grows, and a table of millions of rows grows
// without a reallocation peak. While a text pool lives on the filling thread, the chunks come
// from its memory (see TextPool::takeRows); each chunk remembers where it came from, so a table
// stays valid after the pool and gives every chunk back the way it was taken.
#pragma once

#include "core/ProgramError.h"
#include "store/Records.h"
#include "store/TextPool.h"

#include <algorithm>
#include <memory>
#include <new>
#include <utility>
#include <vector>

namespace rw {

// One chunk of `Count` rows of a table, default-initialised.
template <class R, std::size_t Count> class RowChunk {
public:
    static constexpr std::size_t Bytes = Count * sizeof(R);
    static_assert(alignof(R) <= TextPool::RowAlignment &&
                  alignof(R) <= __STDCPP_DEFAULT_NEW_ALIGNMENT__);

    RowChunk()
    {
        void* block = TextPool::takeRows(Bytes);
        pooled_ = block != nullptr;
        if (!pooled_)
            block = ::operator new(Bytes);
        // Default-initialised: every member of a record has its own initialiser, so the rows
        // start empty without the block being cleared a second time.
        rows_ = static_cast<R*>(block);
        std::uninitialized_default_construct_n(rows_, Count);
    }
    ~RowChunk() { release(); }
    RowChunk(RowChunk&& other) noexcept
        : rows_(std::exchange(other.rows_, nullptr)), pooled_(other.pooled_)
    {
    }
    RowChunk& operator=(RowChunk&& other) noexcept
    {
        if (this != &other) {
            release();
            rows_ = std::exchange(other.rows_, nullptr);
            pooled_ = other.pooled_;
        }
        return *this;
    }

    R& operator[](std::size_t i) { return rows_[i]; }
    // Destroys the rows and gives their memory back; the chunk holds no rows after it.
    void drop() noexcept { release(); }

private:
    void release() noexcept
    {
        if (!rows_)
            return;
        std::destroy_n(rows_, Count);
        if (pooled_)
            TextPool::giveBackRows(rows_, Bytes);
        else
            ::operator delete(
                static_cast<void*>(rows_)); // unsized: clang builds without sized deallocation
        rows_ = nullptr;
    }

    R* rows_ = nullptr;
    bool pooled_ = false;
};

// Told of every row of a table about to be written while an edit is recorded (edit/EditScope):
// any access to a stored row that may write it, and the rows a resize empties.
template <class R> class RowWatch {
public:
    virtual void beforeChange(Row row, const R& record) = 0;

protected:
    ~RowWatch() = default;
};

template <class R> class RecordTable {
public:
    using Record = R;

    RecordTable() { clear(); }
    RecordTable(const RecordTable&) = delete;
    RecordTable& operator=(const RecordTable&) = delete;
    RecordTable(RecordTable&&) noexcept = default;
    RecordTable& operator=(RecordTable&&) noexcept = default;

    Row count() const { return count_; }
    bool isEmpty() const { return count_ == 0; }
    // True for a stored row (1 to count).
    bool holds(Row row) const { return row >= 1 && row <= count_; }

    // Rows 0 to count; any other row is a subscript error.
    R& operator[](Row row)
    {
        check(row);
        R& record = slot(row);
        if (watch_) [[unlikely]]
            watch_->beforeChange(row, record);
        return record;
    }
    const R& operator[](Row row) const
    {
        check(row);
        return const_cast<RecordTable*>(this)->slot(row);
    }
    R& row0() { return slot(0); }

    // Appends an empty row and returns its number (the new count).
    Row append()
    {
        ensureRows(count_ + 1);
        return ++count_;
    }
    // Sets the count: new rows are empty, rows above a lower count are emptied.
    void resize(Row count)
    {
        if (count < 0)
            throw ProgramError(SubscriptOutOfRangeError, QStringLiteral("Subscript out of range"));
        for (Row r = count + 1; r <= count_; ++r) {
            if (watch_) [[unlikely]]
                watch_->beforeChange(r, slot(r));
            slot(r) = R{};
        }
        ensureRows(count);
        count_ = count;
    }
    // Room for `rows` rows without further allocation (a sizing hint; the count stays).
    void reserve(Row rows) { chunks_.reserve(size_t(rows / ChunkRows + 1)); }
    // The watch told of writes from now on (null for none); the table does not own it.
    RowWatch<R>* watch() const { return watch_; }
    void setWatch(RowWatch<R>* watch) { watch_ = watch; }

    // Back to no rows and an empty work copy.
    void clear()
    {
        chunks_.clear();
        count_ = 0;
        released_ = 0;
        ensureRows(0);
    }

    // For a table read once in row order and let go as it is read: destroys the rows of every
    // whole chunk from the first up to `last` (the work copy with them; every chunk when `last`
    // is the count or more) and gives their memory back. The count stays; a released row must
    // not be read or written again, a table released to its end takes no more rows, and nothing
    // may use the chunks being released meanwhile (other rows may be read on other threads).
    // Returns the first row not released.
    Row releaseThrough(Row last)
    {
        const size_t whole = last >= count_ ? chunks_.size() : size_t((last + 1) >> ChunkShift);
        for (size_t k = size_t(released_); k < whole; ++k)
            chunks_[k].drop();
        released_ = std::max(released_, Row(whole));
        return std::min(released_ * ChunkRows, count_ + 1);
    }

private:
    static constexpr Row ChunkShift = 9;
    static constexpr Row ChunkRows = Row(1) << ChunkShift;

    using Chunk = RowChunk<R, std::size_t(ChunkRows)>;

    R& slot(Row row) { return chunks_[size_t(row >> ChunkShift)][size_t(row & (ChunkRows - 1))]; }
    void check(Row row) const
    {
        if (row < 0 || row > count_)
            throw ProgramError(SubscriptOutOfRangeError, QStringLiteral("Subscript out of range"));
    }
    void ensureRows(Row last)
    {
        while (Row(chunks_.size()) * ChunkRows <= last)
            chunks_.emplace_back();
    }

    std::vector<Chunk> chunks_;
    Row count_ = 0;
    Row released_ = 0; // leading chunks released (releaseThrough)
    RowWatch<R>* watch_ = nullptr;
};

// The records a table holds: a deleted or removed record keeps its row, emptied (and an
// individual or family marked deleted), until the project is rebuilt, and is no longer there.
template <class R> qint64 RecordsHeld(const RecordTable<R>& table)
{
    qint64 held = 0;
    for (Row r = 1; r <= table.count(); ++r) {
        const R& record = table[r];
        bool gone = record.Id.isEmpty();
        if constexpr (requires { record.Deleted; })
            gone = gone || record.Deleted != 0;
        held += gone ? 0 : 1;
    }
    return held;
}

} // namespace rw
