// ShortWidths: the widths of short texts (words, mostly) in one font, as a layout asks for them
// word by word, millions of times a report, and for a text the plain road shapes, its glyphs, as
// the page draws it. Each entry holds its text beside its width, so a lookup reads none of the
// texts' own memory (a word's entry is one cache line); the glyphs stand apart, read only when
// an entry is drawn first (the drawing keeps what it drew of it, output/pdf/ShapedDrawing.h).
// An entry of a text met again takes the place of one that was not, and nothing is ever
// cleared.
#pragma once

#include <QHashFunctions>
#include <QStringView>

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

namespace rw {

// The glyphs kept with a text: one a letter, each at its pen from the text's start, and the
// text's width, in 1/64 units; count 0 where none were kept.
struct KeptGlyphs {
    const quint16* glyphs = nullptr;
    const qint32* pens = nullptr;
    qsizetype count = 0;
    qint32 width = 0;
};

template <qsizetype MaxLetters, size_t PairCount> class KeptWidths {
    static_assert(MaxLetters < 256);

public:
    static constexpr qsizetype Letters = MaxLetters; // the longest text kept

    // The entry kept for text, or -1; hash: Hash(text).
    qsizetype find(QStringView text, size_t hash) const
    {
        const size_t first = firstOf(hash);
        for (size_t i = first; i < first + 2; ++i)
            if (entries_[i].holds(text, hash))
                return qsizetype(i);
        return -1;
    }
    float width(qsizetype entry) const { return entries_[size_t(entry)].width; }
    // Whether the entry's glyphs have been drawn since it was kept.
    bool drawn(qsizetype entry) const { return entries_[size_t(entry)].drawn != 0; }
    void markDrawn(qsizetype entry) { entries_[size_t(entry)].drawn = 1; }
    KeptGlyphs glyphs(qsizetype entry) const
    {
        if (!glyphs_)
            return {};
        const Glyphs& kept = glyphs_[size_t(entry)];
        return {kept.glyphs, kept.pens, kept.count, kept.width};
    }

    // Keeps the width of text (no longer than Letters), in the place of the entry of its pair
    // not met last, without glyphs; returns the entry.
    qsizetype keep(QStringView text, size_t hash, float width)
    {
        const size_t first = firstOf(hash);
        const size_t at = entries_[first].length == 0       ? first
                          : entries_[first + 1].length == 0 ? first + 1
                                                            : first + size_t(next_ ^= 1);
        Entry& entry = entries_[at];
        entry.hash = hash;
        entry.width = width;
        entry.length = quint8(text.size());
        entry.drawn = 0;
        std::memcpy(entry.text, text.utf16(), size_t(text.size()) * sizeof(char16_t));
        if (glyphs_)
            glyphs_[at].count = 0;
        return qsizetype(at);
    }
    // Keeps the glyphs of the text just kept in entry.
    void keepGlyphs(qsizetype entry, const KeptGlyphs& glyphs)
    {
        if (!glyphs_)
            glyphs_ = std::make_unique<Glyphs[]>(PairCount * 2);
        Glyphs& kept = glyphs_[size_t(entry)];
        kept.count = quint8(glyphs.count);
        kept.width = glyphs.width;
        std::copy_n(glyphs.glyphs, glyphs.count, kept.glyphs);
        std::copy_n(glyphs.pens, glyphs.count, kept.pens);
    }
    static size_t Hash(QStringView text) { return qHash(text, 0); }

private:
    struct Glyphs {
        quint8 count = 0;
        quint16 glyphs[Letters];
        qint32 pens[Letters];
        qint32 width = 0;
    };
    struct Entry {
        size_t hash = 0;
        float width = 0;
        quint8 length = 0; // 0: empty
        quint8 drawn = 0;
        char16_t text[Letters];
        bool holds(QStringView view, size_t h) const
        {
            return hash == h && length == view.size() && length != 0 &&
                   std::memcmp(text, view.utf16(), size_t(length) * sizeof(char16_t)) == 0;
        }
    };
    static_assert(Letters != 25 || sizeof(Entry) == 64);
    static size_t firstOf(size_t hash) { return (hash & (PairCount - 1)) * 2; }
    std::unique_ptr<Entry[]> entries_ = std::make_unique<Entry[]>(PairCount * 2);
    std::unique_ptr<Glyphs[]> glyphs_; // by entry, once glyphs are kept
    int next_ = 0;
};

// Words: an entry a cache line, 1 MB of them.
using ShortWidths = KeptWidths<25, 8192>;

// PhraseWidths: as ShortWidths, for texts longer than a word and no longer than a phrase (names
// with their dates, short lines): fewer, met again further apart, so every one is kept, until a
// long run of new ones starts the table afresh.
class PhraseWidths {
public:
    static constexpr qsizetype Letters = 64;
    static constexpr qsizetype Most = 100000; // kept at once

    qsizetype find(QStringView text, size_t hash) const
    {
        if (slots_.empty())
            return -1;
        for (size_t at = hash & mask(); slots_[at] >= 0; at = (at + 1) & mask()) {
            const Phrase& phrase = phrases_[size_t(slots_[at])];
            if (phrase.hash == hash && textOf(phrase) == text)
                return slots_[at];
        }
        return -1;
    }
    float width(qsizetype entry) const { return phrases_[size_t(entry)].width; }
    bool drawn(qsizetype entry) const { return phrases_[size_t(entry)].drawn; }
    void markDrawn(qsizetype entry) { phrases_[size_t(entry)].drawn = true; }
    KeptGlyphs glyphs(qsizetype entry) const
    {
        const Phrase& phrase = phrases_[size_t(entry)];
        if (phrase.glyphsAt < 0)
            return {};
        return {&glyphs_[size_t(phrase.glyphsAt)], &pens_[size_t(phrase.glyphsAt)],
                phrase.glyphCount, phrase.glyphWidth};
    }
    qsizetype keep(QStringView text, size_t hash, float width);
    void keepGlyphs(qsizetype entry, const KeptGlyphs& glyphs);
    static size_t Hash(QStringView text) { return qHash(text, 0); }

private:
    struct Phrase {
        size_t hash = 0;
        qint32 textAt = 0;
        qint32 glyphsAt = -1; // none kept
        qint32 glyphWidth = 0;
        float width = 0;
        quint8 length = 0;
        quint8 glyphCount = 0;
        bool drawn = false;
    };
    size_t mask() const { return slots_.size() - 1; }
    QStringView textOf(const Phrase& phrase) const
    {
        return QStringView(&letters_[size_t(phrase.textAt)], phrase.length);
    }
    void place(qint32 entry);
    std::vector<Phrase> phrases_;
    std::vector<char16_t> letters_; // the phrases' texts, one after another
    std::vector<quint16> glyphs_;   // and their glyphs
    std::vector<qint32> pens_;
    std::vector<qint32> slots_; // by hash, open addressed: an entry, or -1
};

inline qsizetype PhraseWidths::keep(QStringView text, size_t hash, float width)
{
    if (qsizetype(phrases_.size()) >= Most) { // a long run of new texts starts afresh
        phrases_.clear();
        letters_.clear();
        glyphs_.clear();
        pens_.clear();
        std::fill(slots_.begin(), slots_.end(), -1);
    }
    if (phrases_.size() * 2 >= slots_.size()) { // kept at most half full
        slots_.assign(std::max<size_t>(1024, slots_.size() * 2), -1);
        for (size_t i = 0; i < phrases_.size(); ++i)
            place(qint32(i));
    }
    Phrase& phrase = phrases_.emplace_back();
    phrase.hash = hash;
    phrase.width = width;
    phrase.length = quint8(text.size());
    phrase.textAt = qint32(letters_.size());
    letters_.insert(letters_.end(), text.utf16(), text.utf16() + text.size());
    const auto entry = qint32(phrases_.size() - 1);
    place(entry);
    return entry;
}

inline void PhraseWidths::keepGlyphs(qsizetype entry, const KeptGlyphs& glyphs)
{
    Phrase& phrase = phrases_[size_t(entry)];
    phrase.glyphsAt = qint32(glyphs_.size());
    phrase.glyphCount = quint8(glyphs.count);
    phrase.glyphWidth = glyphs.width;
    glyphs_.insert(glyphs_.end(), glyphs.glyphs, glyphs.glyphs + glyphs.count);
    pens_.insert(pens_.end(), glyphs.pens, glyphs.pens + glyphs.count);
}

inline void PhraseWidths::place(qint32 entry)
{
    size_t at = phrases_[size_t(entry)].hash & mask();
    while (slots_[at] >= 0)
        at = (at + 1) & mask();
    slots_[at] = entry;
}

} // namespace rw
