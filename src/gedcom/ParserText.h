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
