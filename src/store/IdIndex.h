// IdIndex: identifier -> row, comparing identifiers without regard to letter case. One per record
// kind and slot. Open addressing over a flat array of (hash, row, key) slots: a lookup hashes the
// case-folded key on the fly and allocates nothing.
#pragma once

#include "store/Records.h"

#include <vector>

namespace rw {

class IdIndex {
public:
    // The row stored under key, or 0 when the key is absent.
    Row find(QStringView key) const;
    // Enters key with row; false (and the old entry kept) when the key is present already.
    bool insert(QStringView key, Row row);
    // Removes key; nothing happens when it is absent.
    void remove(QStringView key);
    void clear();
    qsizetype size() const { return size_; }
    void reserve(qsizetype entries);

private:
    struct Entry {
        quint32 hash = 0;
        Row row = 0; // 0: the slot is free
        Text key;
    };
    static quint32 foldedHash(QStringView key);
    qsizetype findSlot(QStringView key, quint32 hash) const;
    void rehash(qsizetype capacity);

    std::vector<Entry> entries_; // capacity a power of two, or empty
    qsizetype size_ = 0;
};

} // namespace rw
