// Small text routines of the GEDCOM reader's per-line path. Trimming removes blanks only (not
// tabs or line ends), as the values of GEDCOM lines are trimmed everywhere in the reader.
#pragma once

#include <QString>
#include <QStringView>

namespace rw {

// Copies src into dst, reusing dst's buffer when it owns one.
inline void AssignText(QString& dst, QStringView src)
{
    if (dst.isDetached()) {
        dst.resize(0);
        dst.append(src);
    } else {
        dst = src.toString();
    }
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
    QString out;
    out.reserve(value.size());
    for (const QChar c : value) {
        if (c != u'@')
            out.append(c);
    }
    return out;
}

// Position of the first c in s, -1 when there is none. A plain loop: the library's search is
// made for longer needles and costs more than the short values of GEDCOM lines.
inline qsizetype IndexOfChar(QStringView s, char16_t c, qsizetype from = 0)
{
    const char16_t* data = s.utf16();
    for (qsizetype i = from, n = s.size(); i < n; ++i) {
        if (data[i] == c)
            return i;
    }
    return -1;
}

inline bool HasChar(QStringView s, char16_t c)
{
    return IndexOfChar(s, c) >= 0;
}

// Appends ListSep and the row number to a list field without a temporary string.
template <class List> void AppendRowEntry(List& list, qint32 row)
{
    char16_t digits[12];
    int n = 12;
    do {
        digits[--n] = char16_t(u'0' + row % 10);
        row /= 10;
    } while (row > 0 && n > 1);
    digits[--n] = 0x07;
    list.append(QStringView(digits + n, 12 - n));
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
