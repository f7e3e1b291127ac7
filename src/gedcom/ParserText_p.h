// Small text routines of the GEDCOM reader's per-line path. Trimming removes blanks only (not
// tabs or line ends), as the values of GEDCOM lines are trimmed everywhere in the reader.
#pragma once

#include "core/FieldSeparators.h"
#include "core/StrayControls.h"
#include "gedcom/GedcomTags_p.h"
#include "platform/UnitCopy.h"

#include <QString>
#include <QStringView>

#include <cstring>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace rw {

inline constexpr int MaxGedLevel = 99;

// Copies src into dst, reusing dst's buffer when it owns one that is large enough. The per-line
// path copies several texts a line, so the copy into an owned buffer stays inline.
inline void AssignText(QString& dst, QStringView src)
{
    const qsizetype n = src.size();
    auto& d = dst.data_ptr();
    if (!d.needsDetach() && d.constAllocatedCapacity() - d.freeSpaceAtBegin() > n) {
        MoveUnits(d.data(), src.utf16(), n);
        d.size = n;
        d.data()[n] = 0;
        return;
    }
    dst.resize(0);
    dst.append(src);
}

// Appends src to dst, in place when dst owns room for it.
inline void AppendText(QString& dst, QStringView src)
{
    const qsizetype n = src.size();
    auto& d = dst.data_ptr();
    if (n > 0 && !d.needsDetach() && d.freeSpaceAtEnd() > n) {
        std::memcpy(d.data() + d.size, src.utf16(), size_t(n) * sizeof(char16_t));
        d.size += n;
        d.data()[d.size] = 0;
        return;
    }
    dst.append(src);
}

inline QStringView TrimmedStart(QStringView s)
{
    qsizetype i = 0;
    while (i < s.size() && s[i] == u' ')
        ++i;
    return s.mid(i);
}

inline QStringView TrimmedEnd(QStringView s)
{
    qsizetype n = s.size();
    while (n > 0 && s[n - 1] == u' ')
        --n;
    return s.first(n);
}

inline QStringView Trimmed(QStringView s)
{
    return TrimmedEnd(TrimmedStart(s));
}

// The value with every "@" removed.
inline QString WithoutAtSigns(QStringView value)
{
    QString out(value.size(), Qt::Uninitialized);
    char16_t* to = reinterpret_cast<char16_t*>(out.data());
    const char16_t* from = value.utf16();
    qsizetype n = 0;
    for (qsizetype i = 0, size = value.size(); i < size; ++i) {
        if (from[i] != u'@')
            to[n++] = from[i];
    }
    out.truncate(n);
    return out;
}

// The value with every "@" removed, as a view. Most values are a pointer with at signs at its two
// ends only: their view is the text between them. The others are copied into buffer, and the
// view shows buffer until it changes.
inline QStringView WithoutAtSigns(QStringView value, QString& buffer)
{
    const qsizetype size = value.size();
    const char16_t* from = value.utf16();
    qsizetype inner = 0; // characters of the pointer form's inside; -1 when value is not one
    if (size >= 2 && from[0] == u'@' && from[size - 1] == u'@') {
        inner = size - 2;
        for (qsizetype i = 1; i + 1 < size; ++i) {
            if (from[i] == u'@') {
                inner = -1;
                break;
            }
        }
        if (inner >= 0)
            return value.mid(1, inner);
    }
    buffer.resize(size);
    char16_t* to = reinterpret_cast<char16_t*>(buffer.data());
    qsizetype n = 0;
    for (qsizetype i = 0; i < size; ++i) {
        if (from[i] != u'@')
            to[n++] = from[i];
    }
    return QStringView(to, n);
}

// One item of an identifier list: ListSep, then the value without its at signs (trimmed of
// blanks when asked). A view of buffer, valid until buffer changes.
inline QStringView IdListItem(QStringView value, bool trimmed, QString& buffer)
{
    const qsizetype size = value.size();
    buffer.resize(size + 1);
    char16_t* out = reinterpret_cast<char16_t*>(buffer.data());
    const char16_t* from = value.utf16();
    qsizetype n = 1;
    for (qsizetype i = 0; i < size; ++i) {
        if (from[i] != u'@')
            out[n++] = from[i];
    }
    qsizetype first = 1;
    if (trimmed) {
        while (first < n && out[first] == u' ')
            ++first;
        while (n > first && out[n - 1] == u' ')
            --n;
    }
    out[first - 1] = ListSep.unicode();
    return QStringView(out + first - 1, n - first + 1);
}

// The three words of a line without leading blanks (level, second word, rest), read in one pass
// that also gives the level's number and the key of the second word (TagKeyOf). A level-0 line's
// rest loses its trailing blanks.
struct SplitLine {
    QStringView level;
    QStringView tag;
    QStringView value;
    // A whole number from 0 to 99, or -1 for text that is none (a continuation line written
    // without level and tag, or a number above 99).
    int levelNumber = -1;
    TagKey key = 0;
};

namespace detail {

// The tag from `start` up to the next blank or the end: its size and key. Eight characters are
// looked at together when the line holds them, which covers every tag that can have a key.
inline qsizetype ScanTag(const char16_t* chars, qsizetype start, qsizetype size, TagKey& key)
{
    key = 0;
#ifdef __SSE2__
    if (size - start >= 8) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(chars + start));
        const unsigned blanks =
            unsigned(_mm_movemask_epi8(_mm_cmpeq_epi16(v, _mm_set1_epi16(short(u' ')))));
        if (blanks != 0) {
            const qsizetype tagSize = qsizetype(__builtin_ctz(blanks) / 2);
            if (tagSize == 0)
                return 0;
            // Packing saturates as signed numbers: a character from 0x80 to 0x7FFF becomes a byte
            // with its high bit set, one from 0x8000 up a zero byte; either gives no key.
            const __m128i bytes = _mm_packus_epi16(v, v);
            const unsigned inTag = (1u << tagSize) - 1;
            const unsigned high = unsigned(_mm_movemask_epi8(bytes)) & inTag;
            const unsigned nul =
                unsigned(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, _mm_setzero_si128()))) & inTag;
            if (high == 0 && nul == 0) {
                quint64 packed = 0;
                std::memcpy(&packed, &bytes, sizeof packed); // first character lowest
                key = __builtin_bswap64(packed) >> (8 * (8 - tagSize));
            }
            return tagSize;
        }
    }
#endif
    TagKey k = 0;
    char16_t allBits = 0; // above 0x7F when a character is not ASCII
    bool nul = false;
    qsizetype i = start;
    for (; i < size; ++i) {
        const char16_t c = chars[i];
        if (c == u' ')
            break;
        allBits |= c;
        nul |= c == 0;
        k = k << 8 | c;
    }
    const qsizetype tagSize = i - start;
    if (tagSize >= 1 && tagSize <= 8 && allBits <= 0x7F && !nul)
        key = k;
    return tagSize;
}

} // namespace detail

inline SplitLine SplitGedcomLine(QStringView line)
{
    SplitLine out;
    const char16_t* chars = line.utf16();
    const qsizetype size = line.size();
    qsizetype i = 0;
    if (size >= 2 && chars[1] == u' ' && chars[0] >= u'0' && chars[0] <= u'9') {
        out.levelNumber = chars[0] - u'0'; // nearly every line: one digit and a blank
        i = 1;
    } else {
        int number = 0;
        bool digits = true;
        for (; i < size && chars[i] != u' '; ++i) {
            const char16_t c = chars[i];
            digits = digits && c >= u'0' && c <= u'9';
            if (digits && i < 3)
                number = number * 10 + (c - u'0');
        }
        if (digits && i >= 1 && i <= 3 && number <= MaxGedLevel)
            out.levelNumber = number;
    }
    out.level = QStringView(chars, i);
    if (i == size)
        return out;
    const qsizetype tagStart = i + 1;
    const qsizetype tagSize = detail::ScanTag(chars, tagStart, size, out.key);
    out.tag = QStringView(chars + tagStart, tagSize);
    i = tagStart + tagSize;
    if (i == size)
        return out;
    out.value = QStringView(chars + i + 1, size - i - 1);
    if (out.levelNumber == 0 && out.level.size() == 1)
        out.value = TrimmedEnd(out.value);
    return out;
}

// Position of the first c in s from `from`, -1 when there is none. The library's search is made
// for longer needles and costs more than the short values of GEDCOM lines: eight characters are
// looked at together, the last eight overlapping the ones before, and shorter rests one by one.
inline qsizetype IndexOfChar(QStringView s, char16_t c, qsizetype from = 0)
{
    const char16_t* data = s.utf16();
    const qsizetype n = s.size();
    qsizetype i = from;
#ifdef __SSE2__
    if (n - from >= 8) {
        const __m128i wanted = _mm_set1_epi16(short(c));
        auto match = [&](qsizetype at) {
            const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + at));
            return unsigned(_mm_movemask_epi8(_mm_cmpeq_epi16(chunk, wanted)));
        };
        for (; i + 8 <= n; i += 8) {
            if (const unsigned m = match(i))
                return i + qsizetype(__builtin_ctz(m) / 2);
        }
        if (i == n)
            return -1;
        // The last eight: the characters before i were looked at already.
        const unsigned m = match(n - 8) & ~((1u << (2 * (i - (n - 8)))) - 1);
        return m ? n - 8 + qsizetype(__builtin_ctz(m) / 2) : -1;
    }
#endif
    for (; i < n; ++i) {
        if (data[i] == c)
            return i;
    }
    return -1;
}

inline bool HasChar(QStringView s, char16_t c)
{
    return IndexOfChar(s, c) >= 0;
}

// True when s holds the text needle (not empty): its first character found by IndexOfChar, the
// rest compared where it stands.
inline bool HoldsText(QStringView s, QStringView needle)
{
    const qsizetype n = needle.size();
    const qsizetype last = s.size() - n; // the last position needle can start at
    const char16_t first = needle.utf16()[0];
    for (qsizetype at = 0; at <= last; ++at) {
        at = IndexOfChar(s.first(last + 1), first, at);
        if (at < 0)
            return false;
        if (std::memcmp(s.utf16() + at + 1, needle.utf16() + 1, size_t(n - 1) * sizeof(char16_t)) ==
            0)
            return true;
    }
    return false;
}

// True when s starts with prefix; an inline loop for the short prefixes of the parser.
inline bool StartsWithText(QStringView s, QStringView prefix)
{
    const qsizetype n = prefix.size();
    if (s.size() < n)
        return false;
    for (qsizetype i = 0; i < n; ++i) {
        if (s.utf16()[i] != prefix.utf16()[i])
            return false;
    }
    return true;
}

// True when s holds a or b. Made for the short values of GEDCOM lines, most of which hold
// neither: eight characters at a time, the last eight overlapping the ones before, and four at a
// time for values of four to seven characters, so no value ends in a loop over its last ones.
inline bool HoldsEither(QStringView s, char16_t a, char16_t b)
{
    const char16_t* data = s.utf16();
    const qsizetype size = s.size();
#ifdef __SSE2__
    if (size >= 8) {
        const __m128i first = _mm_set1_epi16(short(a));
        const __m128i second = _mm_set1_epi16(short(b));
        auto holds = [&](qsizetype at) {
            const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + at));
            return _mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi16(chunk, first),
                                                  _mm_cmpeq_epi16(chunk, second))) != 0;
        };
        for (qsizetype i = 0; i + 8 <= size; i += 8) {
            if (holds(i))
                return true;
        }
        return holds(size - 8);
    }
#endif
    if (size >= 4) {
        // Four characters in a word: a lane equal to c is a zero lane of the word XOR c.
        constexpr quint64 Ones = 0x0001000100010001ull;
        constexpr quint64 Highs = 0x8000800080008000ull;
        auto holds = [&](qsizetype at) {
            quint64 word;
            std::memcpy(&word, data + at, sizeof word);
            const quint64 x = word ^ (Ones * a);
            const quint64 y = word ^ (Ones * b);
            return (((x - Ones) & ~x) | ((y - Ones) & ~y)) & Highs;
        };
        return holds(0) || holds(size - 4);
    }
    for (qsizetype i = 0; i < size; ++i) {
        if (data[i] == a || data[i] == b)
            return true;
    }
    return false;
}

// True when the text is one or more decimal digits.
inline bool AllDigits(QStringView s)
{
    if (s.isEmpty())
        return false;
    for (const QChar c : s) {
        if (c < u'0' || c > u'9')
            return false;
    }
    return true;
}

} // namespace rw
