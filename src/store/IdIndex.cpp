#include "store/IdIndex.h"

namespace rw {

namespace {

char16_t foldChar(char16_t c)
{
    if (c < 0x80)
        return (c >= u'A' && c <= u'Z') ? char16_t(c + 32) : c;
    return QChar::toCaseFolded(c);
}

bool equalFolded(QStringView a, QStringView b)
{
    return a.size() == b.size() && a.compare(b, Qt::CaseInsensitive) == 0;
}

} // namespace

quint32 IdIndex::foldedHash(QStringView key)
{
    // FNV-1a over the folded UTF-16 units; never 0, so a stored hash tells a used slot.
    quint32 h = 2166136261u;
    for (QChar c : key) {
        h ^= foldChar(c.unicode());
        h *= 16777619u;
    }
    return h ? h : 1u;
}

qsizetype IdIndex::findSlot(QStringView key, quint32 hash) const
{
    const qsizetype mask = qsizetype(entries_.size()) - 1;
    for (qsizetype i = qsizetype(hash) & mask;; i = (i + 1) & mask) {
        const Entry& e = entries_[size_t(i)];
        if (e.row == 0 || (e.hash == hash && equalFolded(e.key.view(), key)))
            return i;
    }
}

Row IdIndex::find(QStringView key) const
{
    if (size_ == 0)
        return 0;
    return entries_[size_t(findSlot(key, foldedHash(key)))].row;
}

bool IdIndex::insert(QStringView key, Row row)
{
    if (row == 0)
        return false; // a row of 0 names no record and could not be told from a free slot
    if ((size_ + 1) * 4 > qsizetype(entries_.size()) * 3)
        rehash(std::max<qsizetype>(16, qsizetype(entries_.size()) * 2));
    const quint32 hash = foldedHash(key);
    Entry& e = entries_[size_t(findSlot(key, hash))];
    if (e.row != 0)
        return false;
    e.hash = hash;
    e.row = row;
    e.key = Text(key);
    ++size_;
    return true;
}

void IdIndex::remove(QStringView key)
{
    if (size_ == 0)
        return;
    const qsizetype mask = qsizetype(entries_.size()) - 1;
    qsizetype hole = findSlot(key, foldedHash(key));
    if (entries_[size_t(hole)].row == 0)
        return;
    entries_[size_t(hole)] = Entry{};
    --size_;
    // Backward-shift deletion: move later members of the probe run into the hole.
    for (qsizetype i = (hole + 1) & mask; entries_[size_t(i)].row != 0; i = (i + 1) & mask) {
        const qsizetype home = qsizetype(entries_[size_t(i)].hash) & mask;
        const bool between = hole <= i ? (home > hole && home <= i) : (home > hole || home <= i);
        if (!between) {
            entries_[size_t(hole)] = std::move(entries_[size_t(i)]);
            entries_[size_t(i)] = Entry{};
            hole = i;
        }
    }
}

void IdIndex::clear()
{
    entries_.clear();
    size_ = 0;
}

void IdIndex::reserve(qsizetype entries)
{
    qsizetype capacity = 16;
    while (capacity * 3 < entries * 4)
        capacity *= 2;
    if (capacity > qsizetype(entries_.size()))
        rehash(capacity);
}

void IdIndex::rehash(qsizetype capacity)
{
    std::vector<Entry> old = std::move(entries_);
    entries_.assign(size_t(capacity), Entry{});
    const qsizetype mask = capacity - 1;
    for (Entry& e : old) {
        if (e.row == 0)
            continue;
        qsizetype i = qsizetype(e.hash) & mask;
        while (entries_[size_t(i)].row != 0)
            i = (i + 1) & mask;
        entries_[size_t(i)] = std::move(e);
    }
}

} // namespace rw
