// Small text routines of the GEDCOM reader's per-line path. Trimming removes blanks only (not
// tabs or line ends), as the values of GEDCOM lines are trimmed everywhere in the reader.
#pragma once

#include <QString>
#include <QStringView>

#include <cstring>

namespace rw {

// Copies src into dst, reusing dst's buffer when it owns one that is large enough. The per-line
// path copies several texts a line, so the copy into an owned buffer stays inline.
inline void AssignText(QString& dst, QStringView src)
{
    const qsizetype n = src.size();
    auto& d = dst.data_ptr();
    if (!d.needsDetach() && d.constAllocatedCapacity() - d.freeSpaceAtBegin() > n) {
        if (n > 0)
            std::memmove(d.data(), src.utf16(), size_t(n) * sizeof(char16_t));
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
