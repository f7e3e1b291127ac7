// StrayControls: the control characters that text from outside may not bring in. The store
// joins the items of lists in one field with characters below U+0020 (core/FieldSeparators.h)
// and the report uses others as marks in its own texts, so a name, place or note that kept one
// would be split or print as something else. The GEDCOM reader takes them out
// of every value, and the project loader out of the fields that hold the user's own text.
#pragma once

#include <QString>
#include <QStringView>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace rw {

// A control character that a text from outside cannot hold: every one below U+0020 but the tab,
// the line feed and the carriage return. The report uses these characters as marks in its own
// texts, so a value that kept one would print as something else.
inline bool IsStrayControl(char16_t c)
{
    return c < 0x20 && c != u'\t' && c != u'\n' && c != u'\r';
}

// True when s holds a stray control character, eight characters at a time. A
// chunk is first tested for any character below U+0020, which most values hold none of; only a
// chunk that has one (the line breaks of a long note, mostly) is told the allowed ones apart.
inline bool HoldsStrayControl(QStringView s)
{
    const char16_t* data = s.utf16();
    const qsizetype size = s.size();
    qsizetype i = 0;
#ifdef __SSE2__
    if (size >= 8) {
        auto holds = [data](qsizetype at) {
            const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + at));
            // A lane at or below 0x1F saturates to zero.
            const __m128i control =
                _mm_cmpeq_epi16(_mm_subs_epu16(chunk, _mm_set1_epi16(0x1F)), _mm_setzero_si128());
            if (_mm_movemask_epi8(control) == 0)
                return false;
            const __m128i allowed =
                _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi16(chunk, _mm_set1_epi16(u'\t')),
                                          _mm_cmpeq_epi16(chunk, _mm_set1_epi16(u'\n'))),
                             _mm_cmpeq_epi16(chunk, _mm_set1_epi16(u'\r')));
            return _mm_movemask_epi8(_mm_andnot_si128(allowed, control)) != 0;
        };
        for (; i + 8 <= size; i += 8) {
            if (holds(i))
                return true;
        }
        return i < size && holds(size - 8);
    }
#endif
    for (; i < size; ++i) {
        if (IsStrayControl(data[i]))
            return true;
    }
    return false;
}

// Takes the stray control characters out of text.
inline void RemoveStrayControls(QString& text)
{
    text.removeIf([](QChar c) { return IsStrayControl(c.unicode()); });
}

// The text without its stray control characters.
inline QString WithoutStrayControls(QStringView text)
{
    QString out = text.toString();
    RemoveStrayControls(out);
    return out;
}

} // namespace rw
