// IdIndex: identifier -> row, comparing identifiers without regard to letter case. One per record
// kind and slot.
//
// Most files number their records: "I1", "I2", ... with one prefix per kind (private notes are
// numbered with a mark after the number: "1\x07", "2\x07"). Such identifiers are kept in a plain
// array by their number, so a load that enters them in order writes memory in order and a lookup
// reads one word. Every other identifier (another prefix or mark, leading zeros, a number far
// beyond the ones entered) goes to an open-addressing table of 32-byte slots that hold the key
// itself when it is short, so that a lookup touches one cache line: it hashes the case-folded key
// on the fly and allocates nothing.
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
    qsizetype size() const { return numbered_ + hashed_; }
    // Makes room for about `entries` identifiers in all.
    void reserve(qsizetype entries);

private:
    static constexpr int InlineChars = 11;
    static constexpr quint16 LongKey = 0xFFFF; // the key lives in longKeys_
    static constexpr int MaxPrefix = 8;
    static constexpr int MaxSuffix = 4;
    static constexpr qsizetype NotNumbered = -1;
    // Aligned so that no slot straddles two cache lines.
    struct alignas(32) Slot {
        quint32 hash = 0;
        Row row = 0; // 0: the slot is free
        quint16 size = 0;
        char16_t chars[InlineChars] = {};
    };
    static_assert(sizeof(Slot) == 32);

    // The number of key when it is the numbering prefix, a decimal number without leading zeros
    // and the numbering suffix, else NotNumbered. Inserting may adopt the text around the key's
    // number as the numbering one.
    qsizetype numberOf(QStringView key) const;
    qsizetype adoptNumbering(QStringView key);
    bool fitsNumbers(qsizetype number) const;

    static quint32 foldedHash(QStringView key);
    QStringView keyOf(const Slot& s) const;
    qsizetype findSlot(QStringView key, quint32 hash) const;
    Row findHashed(QStringView key) const;
    bool insertHashed(QStringView key, Row row);
    bool removeHashed(QStringView key);
    void rehash(qsizetype capacity);

    // Numbered identifiers: byNumber_[n] is the row of prefix + n + suffix, 0 when absent.
    std::vector<Row> byNumber_;
    char16_t prefix_[MaxPrefix] = {}; // case-folded
    char16_t suffix_[MaxSuffix] = {};
    qint8 prefixSize_ = -1; // -1 until the first numbered identifier
    qint8 suffixSize_ = 0;
    qsizetype numbered_ = 0;
    qsizetype expected_ = 0; // from reserve()

    // Every other identifier.
    std::vector<Slot> slots_; // capacity a power of two, or empty
    std::vector<Text> longKeys_;
    qsizetype hashed_ = 0;
};

} // namespace rw
