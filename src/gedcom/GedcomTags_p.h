// Tag keys: a GEDCOM tag of up to eight ASCII characters packed into one 64-bit number, so that
// the parser picks its branch with a switch instead of comparing strings line by line. Longer
// tags, and tags holding other characters, have the key 0 and are compared as text.
#pragma once

#include <QStringView>
#include <QtGlobal>

namespace rw {

using TagKey = quint64;

template <std::size_t N> consteval TagKey Tk(const char (&tag)[N])
{
    static_assert(N >= 2 && N <= 9, "a tag key holds one to eight characters");
    TagKey key = 0;
    for (std::size_t i = 0; i + 1 < N; ++i)
        key = key << 8 | static_cast<unsigned char>(tag[i]);
    return key;
}

inline TagKey TagKeyOf(QStringView tag)
{
    if (tag.isEmpty() || tag.size() > 8)
        return 0;
    TagKey key = 0;
    for (const QChar c : tag) {
        const char16_t u = c.unicode();
        if (u == 0 || u > 0x7F)
            return 0;
        key = key << 8 | u;
    }
    return key;
}

// True when the tag of key (not 0) holds the ASCII character c: one test of all eight bytes
// (a byte equal to c is a zero byte of key XOR c; the unused high bytes of a short tag are zero,
// which no c that can stand in a tag gives).
constexpr bool KeyHoldsChar(TagKey key, char c)
{
    constexpr TagKey Ones = 0x0101010101010101ull;
    const TagKey x = key ^ (Ones * static_cast<unsigned char>(c));
    return ((x - Ones) & ~x & (Ones << 7)) != 0;
}

// The event and attribute tags that open an event row in an individual record (and, as EVEN
// rows with a description, in a family record).
bool IsIndividualEventTag(TagKey key);
// The event tags of family records (a family's residence, RESI, among them, as in GEDCOM 5.5.1).
bool IsFamilyEventTag(TagKey key);
// The tags whose value "Y" says that the event happened and "N" that nothing is known.
bool IsOccurrenceTag(TagKey key);

} // namespace rw
