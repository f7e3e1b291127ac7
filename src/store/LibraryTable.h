// LibraryTable: the sorted rows of the place or the media library of one slot. Rows run from 1
// to count() in key order; inserting or removing a row moves the rows after it by one.
#pragma once

#include "core/ProgramError.h"
#include "store/Records.h"

#include <vector>

namespace rw {

template <class E> class LibraryTable {
public:
    Row count() const { return Row(rows_.size()) - 1; }
    bool isEmpty() const { return count() == 0; }
    E& operator[](Row row)
    {
        check(row);
        return rows_[size_t(row)];
    }
    const E& operator[](Row row) const
    {
        check(row);
        return rows_[size_t(row)];
    }
    // Puts entry at row (1 to count + 1); the rows from there on move one row up.
    void insert(Row row, E entry)
    {
        if (row < 1 || row > count() + 1)
            throw ProgramError(SubscriptOutOfRangeError, QStringLiteral("Subscript out of range"));
        rows_.insert(rows_.begin() + row, std::move(entry));
    }
    // Takes out row; the rows after it move one row down.
    void remove(Row row)
    {
        check(row);
        if (row == 0)
            return;
        rows_.erase(rows_.begin() + row);
    }
    void append(E entry) { rows_.push_back(std::move(entry)); }
    void clear() { rows_.assign(1, E{}); }
    void reserve(Row rows) { rows_.reserve(size_t(rows) + 1); }

private:
    void check(Row row) const
    {
        if (row < 0 || row > count())
            throw ProgramError(SubscriptOutOfRangeError, QStringLiteral("Subscript out of range"));
    }

    std::vector<E> rows_ = std::vector<E>(1); // row 0 stays empty
};

} // namespace rw
