// ShortWidths: the widths of short texts (words, mostly) in one font, as a layout asks for them
// word by word, millions of times a report. Each entry holds its text in one cache line of its
// own, so a lookup reads one line and none of the texts' own memory; an entry of a text met
// again takes the place of one that was not, and nothing is ever cleared.
#pragma once

#include <QHashFunctions>
#include <QStringView>

#include <array>
#include <cstring>
#include <memory>

namespace rw {

class ShortWidths {
public:
    static constexpr qsizetype Letters = 25; // the longest text kept

    // The width kept for text, or nullptr; hash: Hash(text).
    const float* find(QStringView text, size_t hash) const
    {
        const Entry* pair = pairOf(hash);
        for (int i = 0; i < 2; ++i)
            if (pair[i].holds(text, hash))
                return &pair[i].width;
        return nullptr;
    }
    // Keeps the width of text (no longer than Letters), in the place of the entry of its pair
    // not met last.
    void keep(QStringView text, size_t hash, float width)
    {
        Entry* pair = pairOf(hash);
        Entry& entry = pair[pair[0].length == 0 ? 0 : pair[1].length == 0 ? 1 : next_ ^= 1];
        entry.hash = hash;
        entry.width = width;
        entry.length = quint16(text.size());
        std::memcpy(entry.text, text.utf16(), size_t(text.size()) * sizeof(char16_t));
    }
    static size_t Hash(QStringView text) { return qHash(text, 0); }

private:
    struct Entry {
        size_t hash = 0;
        float width = 0;
        quint16 length = 0; // 0: empty
        char16_t text[Letters];
        bool holds(QStringView view, size_t h) const
        {
            return hash == h && length == view.size() && length != 0 &&
                   std::memcmp(text, view.utf16(), size_t(length) * sizeof(char16_t)) == 0;
        }
    };
    static_assert(sizeof(Entry) == 64);
    static constexpr size_t Pairs = 8192; // 1 MB
    Entry* pairOf(size_t hash) const { return &entries_[(hash & (Pairs - 1)) * 2]; }
    std::unique_ptr<Entry[]> entries_ = std::make_unique<Entry[]>(Pairs * 2);
    int next_ = 0;
};

} // namespace rw
