// IdIndex: identifier -> row, comparing identifiers without regard to letter case. One per record
// kind and slot. Open addressing over a flat array of 32-byte slots that hold the key itself when
// it is short (as record identifiers are), so that a lookup touches one cache line: it hashes the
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
    // Removes key; nothing happens when it is absent (answer false).
    bool remove(QStringView key);
    void clear();
    qsizetype size() const { return size_; }
    void reserve(qsizetype entries);

private:
    static constexpr int InlineChars = 11;
    static constexpr quint16 LongKey = 0xFFFF; // the key lives in longKeys_
    // Aligned so that no slot straddles two cache lines.
    struct alignas(32) Slot {
        quint32 hash = 0;
        Row row = 0; // 0: the slot is free
        quint16 size = 0;
        char16_t chars[InlineChars] = {};
    };
    static_assert(sizeof(Slot) == 32);

    static quint32 foldedHash(QStringView key);
    QStringView keyOf(const Slot& s) const;
    qsizetype findSlot(QStringView key, quint32 hash) const;
    void rehash(qsizetype capacity);

    std::vector<Slot> slots_; // capacity a power of two, or empty
    std::vector<Text> longKeys_;
    qsizetype size_ = 0;
};

} // namespace rw
