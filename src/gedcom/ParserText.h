// Small text routines of the GEDCOM reader's per-line path. Trimming removes blanks only (not
// tabs or line ends), as the values of GEDCOM lines are trimmed everywhere in the reader.
#pragma once

#include "core/ListSep.h"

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
