/*
 * Lets equal strings share one Text through an open-addressed hash table, and gives the table up
 * when too few lookups find a repeat. Each lookup counts towards a trial, then probes from its
 * hash. A miss stores the new text while there is room.
 */
#include "store/TextMemo.h"

#include <algorithm>
#include <cstring>

namespace rw {

quint64 HashUnits(QStringView s, quint64 h)
{
    const char16_t* p = s.utf16();
    qsizetype n = s.size();
    // The length goes in first because the last word is padded with zeros: a text and the same
    // text plus a zero character could otherwise hash alike.
    h = (h ^ quint64(n)) * 0x9e3779b97f4a7c15ull;
    for (; n >= 4; p += 4, n -= 4) {
        quint64 w;
        std::memcpy(&w, p, sizeof w);
        h = (h ^ w) * 0xff51afd7ed558ccdull;
        h ^= h >> 29;
    }
    quint64 w = 0;
    if (n > 0) // an empty text may have no characters at all to point at
        std::memcpy(&w, p, size_t(n) * sizeof(char16_t));
    h = (h ^ w) * 0xc4ceb9fe1a85ec53ull;
    return h ^ (h >> 32);
}

Text TextMemo::lookUp(QStringView s)
{
    if (++lookups_ == (firstTrial_ ? FirstTrialLookups : TrialLookups) && !endTrial())
        return Text(s);
    const quint32 hash = quint32(HashUnits(s));
    const qint32 size = qint32(s.size());
    // Keeps the table at most half full, so the probe below always meets a free slot; it also
    // gives an empty table its first 64 slots before the mask is taken.
    if ((held_ + 1) * 2 > slots_.size())
        grow();
    const std::size_t mask = slots_.size() - 1;
    std::size_t i = hash & mask;
    for (; slots_[i].size != 0; i = (i + 1) & mask) {
        const Slot& slot = slots_[i];
        if (slot.hash == hash && slot.size == size && slot.text.view() == s) {
            ++hits_;
            return slot.text;
        }
    }
    Text made(s);
    if (held_ < MaxTexts) {
        slots_[i] = {hash, size, made};
        ++held_;
    }
    return made;
}

// At the end of each trial: a column that repeats too little is left alone from here on, and
// the memo lets its texts go (false).
bool TextMemo::endTrial()
{
    // The first trial needs one hit in 128 lookups, later ones one in four: 10 or 320 hits for
    // 1,280 lookups.
    const bool repeats = firstTrial_ ? hits_ * 128 >= lookups_ : hits_ * 4 >= lookups_;
    firstTrial_ = false;
    lookups_ = 0;
    hits_ = 0;
    if (repeats)
        return true;
    off_ = true;
    slots_ = {};
    held_ = 0;
    return false;
}

void TextMemo::grow()
{
    std::vector<Slot> slots(std::max<std::size_t>(64, slots_.size() * 2));
    const std::size_t mask = slots.size() - 1;
    for (Slot& s : slots_) {
        if (s.size == 0)
            continue;
        // The mask has changed, so each text is placed anew from its stored hash; held texts are
        // distinct and need no comparing.
        std::size_t i = s.hash & mask;
        while (slots[i].size != 0)
            i = (i + 1) & mask;
        slots[i] = std::move(s);
    }
    slots_ = std::move(slots);
}

void EntryMemo::expect(char16_t letter, qint32 rows)
{
    if (letter >= u'A' && letter <= u'Z')
        rows_[std::size_t(letter - u'A')] = rows;
}

} // namespace rw
