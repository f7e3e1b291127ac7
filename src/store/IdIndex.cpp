#include "store/IdIndex.h"

#include "platform/LargeMemory.h"

#include <algorithm>
#include <cstring>

namespace rw {

namespace {

char16_t foldChar(char16_t c)
{
    if (c < 0x80) // ASCII letters fold without a branch
        return char16_t(c | (char16_t(c - u'A') < 26u ? 0x20 : 0));
    return QChar::toCaseFolded(c);
}

bool equalFolded(QStringView a, QStringView b)
{
    if (a.size() != b.size())
        return false;
    const char16_t* x = a.utf16();
    const char16_t* y = b.utf16();
    for (qsizetype i = 0; i < a.size(); ++i) {
        if (x[i] == y[i])
            continue;
        if ((x[i] | y[i]) >= 0x80) // leave the rest to the full case folding
            return a.mid(i).compare(b.mid(i), Qt::CaseInsensitive) == 0;
        if (foldChar(x[i]) != foldChar(y[i]))
            return false;
    }
    return true;
}

} // namespace

quint32 IdIndex::foldedHash(QStringView key)
{
    // FNV-1a over the folded UTF-16 units; never 0, so a stored hash tells a used slot.
    quint32 h = 2166136261u;
    const char16_t* chars = key.utf16();
    for (qsizetype i = 0; i < key.size(); ++i) {
        h ^= foldChar(chars[i]);
        h *= 16777619u;
    }
    // Mix the high bits down: the table takes the low bits, and identifiers differ in their last
    // digits only.
    h ^= h >> 16;
    h *= 0x85ebca6bu;
    h ^= h >> 13;
    h *= 0xc2b2ae35u;
    h ^= h >> 16;
    return h ? h : 1u;
}

qsizetype IdIndex::numberOf(QStringView key) const
{
    const qsizetype end = key.size() - suffixSize_; // where the number ends
    const qsizetype digits = end - prefixSize_;
    if (prefixSize_ < 0 || digits < 1 || digits > 9)
        return NotNumbered;
    const char16_t* chars = key.utf16();
    for (int i = 0; i < prefixSize_; ++i)
        if (foldChar(chars[i]) != prefix_[i])
            return NotNumbered;
    for (int i = 0; i < suffixSize_; ++i)
        if (foldChar(chars[end + i]) != suffix_[i])
            return NotNumbered;
    if (chars[prefixSize_] == u'0') // "I05" is another identifier than "I5"
        return NotNumbered;
    qsizetype number = 0;
    for (qsizetype i = prefixSize_; i < end; ++i) {
        const char16_t c = chars[i];
        if (c < u'0' || c > u'9')
            return NotNumbered;
        number = number * 10 + (c - u'0');
    }
    return number;
}

// The first identifier that holds a number names the text before and after the numbered ones'
// numbers; the number is the key's last run of digits.
qsizetype IdIndex::adoptNumbering(QStringView key)
{
    auto isDigit = [](QChar c) { return c >= u'0' && c <= u'9'; };
    qsizetype end = key.size();
    while (end > 0 && !isDigit(key[end - 1]))
        --end;
    qsizetype start = end;
    while (start > 0 && isDigit(key[start - 1]))
        --start;
    const qsizetype digits = end - start;
    if (start > MaxPrefix || key.size() - end > MaxSuffix || digits < 1 || digits > 9 ||
        key[start] == u'0')
        return NotNumbered;
    for (qsizetype i = 0; i < start; ++i)
        prefix_[i] = foldChar(key[i].unicode());
    for (qsizetype i = end; i < key.size(); ++i)
        suffix_[i - end] = foldChar(key[i].unicode());
    prefixSize_ = qint8(start);
    suffixSize_ = qint8(key.size() - end);
    return numberOf(key);
}

// The array takes a number while it stays at least about half full, so that a stray large
// number costs no memory.
bool IdIndex::fitsNumbers(qsizetype number) const
{
    return number < qsizetype(byNumber_.size()) ||
           number < 2 * std::max(numbered_, expected_) + 1024;
}

Row IdIndex::find(QStringView key) const
{
    const qsizetype n = numberOf(key);
    if (n != NotNumbered && n < qsizetype(byNumber_.size()) && byNumber_[size_t(n)] != 0)
        return byNumber_[size_t(n)];
    return hashed_ == 0 ? 0 : findHashed(key);
}

bool IdIndex::insert(QStringView key, Row row)
{
    if (row == 0)
        return false; // a row of 0 names no record and could not be told from a free entry
    const qsizetype n = prefixSize_ < 0 ? adoptNumbering(key) : numberOf(key);
    if (n == NotNumbered || !fitsNumbers(n))
        return insertHashed(key, row);
    if (n < qsizetype(byNumber_.size()) && byNumber_[size_t(n)] != 0)
        return false;
    if (hashed_ != 0 && findHashed(key) != 0)
        return false;
    if (n >= qsizetype(byNumber_.size())) {
        if (byNumber_.capacity() == 0 && expected_ > n)
            byNumber_.reserve(size_t(expected_) + 1);
        byNumber_.resize(size_t(n) + 1);
    }
    byNumber_[size_t(n)] = row;
    ++numbered_;
    return true;
}

bool IdIndex::remove(QStringView key)
{
    const qsizetype n = numberOf(key);
    if (n != NotNumbered && n < qsizetype(byNumber_.size()) && byNumber_[size_t(n)] != 0) {
        byNumber_[size_t(n)] = 0;
        --numbered_;
        return true;
    }
    return hashed_ != 0 && removeHashed(key);
}

void IdIndex::clear()
{
    byNumber_ = {};
    prefixSize_ = -1;
    suffixSize_ = 0;
    numbered_ = 0;
    expected_ = 0;
    slots_ = {};
    longKeys_.clear();
    hashed_ = 0;
}

namespace {

// The table size that holds `entries` at a load of at most three quarters.
qsizetype CapacityFor(qsizetype entries)
{
    qsizetype capacity = 16;
    while (capacity * 3 < entries * 4)
        capacity *= 2;
    return capacity;
}

} // namespace

void IdIndex::reserve(qsizetype entries)
{
    expected_ = std::max(expected_, entries);
    // The table is made when the first identifier that is not numbered arrives; one that
    // holds some already grows now.
    if (hashed_ != 0 && CapacityFor(entries - numbered_) > qsizetype(slots_.size()))
        rehash(CapacityFor(entries - numbered_));
}

QStringView IdIndex::keyOf(const Slot& s) const
{
    if (s.size != LongKey)
        return QStringView(s.chars, s.size);
    quint32 index = 0;
    std::memcpy(&index, s.chars, sizeof index);
    return longKeys_[index].view();
}

qsizetype IdIndex::findSlot(QStringView key, quint32 hash) const
{
    const qsizetype mask = qsizetype(slots_.size()) - 1;
    for (qsizetype i = qsizetype(hash) & mask;; i = (i + 1) & mask) {
        const Slot& s = slots_[size_t(i)];
        if (s.row == 0 || (s.hash == hash && equalFolded(keyOf(s), key)))
            return i;
    }
}

Row IdIndex::findHashed(QStringView key) const
{
    return slots_[size_t(findSlot(key, foldedHash(key)))].row;
}

bool IdIndex::insertHashed(QStringView key, Row row)
{
    if (slots_.empty())
        rehash(CapacityFor(std::max<qsizetype>(expected_ - numbered_, 1)));
    else if ((hashed_ + 1) * 4 > qsizetype(slots_.size()) * 3)
        rehash(qsizetype(slots_.size()) * 2);
    const quint32 hash = foldedHash(key);
    Slot& s = slots_[size_t(findSlot(key, hash))];
    if (s.row != 0)
        return false;
    s.hash = hash;
    s.row = row;
    if (key.size() <= InlineChars) {
        s.size = quint16(key.size());
        if (!key.isEmpty()) // an empty key may have no characters at all to point at
            std::memcpy(s.chars, key.utf16(), size_t(key.size()) * sizeof(char16_t));
    } else {
        const quint32 index = quint32(longKeys_.size());
        longKeys_.emplace_back(key);
        s.size = LongKey;
        std::memcpy(s.chars, &index, sizeof index);
    }
    ++hashed_;
    return true;
}

bool IdIndex::removeHashed(QStringView key)
{
    const qsizetype mask = qsizetype(slots_.size()) - 1;
    qsizetype hole = findSlot(key, foldedHash(key));
    Slot& gone = slots_[size_t(hole)];
    if (gone.row == 0)
        return false;
    if (gone.size == LongKey) {
        quint32 index = 0;
        std::memcpy(&index, gone.chars, sizeof index);
        longKeys_[index].clear(); // the place stays, so other slots keep their indexes
    }
    gone = Slot{};
    --hashed_;
    // Backward-shift deletion: move later members of the probe run into the hole.
    for (qsizetype i = (hole + 1) & mask; slots_[size_t(i)].row != 0; i = (i + 1) & mask) {
        const qsizetype home = qsizetype(slots_[size_t(i)].hash) & mask;
        const bool between = hole <= i ? (home > hole && home <= i) : (home > hole || home <= i);
        if (!between) {
            slots_[size_t(hole)] = slots_[size_t(i)];
            slots_[size_t(i)] = Slot{};
            hole = i;
        }
    }
    return true;
}

void IdIndex::rehash(qsizetype capacity)
{
    std::vector<Slot> old = std::move(slots_);
    slots_.clear();
    slots_.reserve(size_t(capacity));
    // A large index is read at random: on huge pages a lookup costs one cache miss and no page
    // walk.
    AskForHugePages(slots_.data(), size_t(capacity) * sizeof(Slot));
    slots_.resize(size_t(capacity));
    const qsizetype mask = capacity - 1;
    for (const Slot& s : old) {
        if (s.row == 0)
            continue;
        qsizetype i = qsizetype(s.hash) & mask;
        while (slots_[size_t(i)].row != 0)
            i = (i + 1) & mask;
        slots_[size_t(i)] = s;
    }
}

} // namespace rw
