// Small helpers of the character-set tests: byte strings written as hex, texts written as code
// points, ICU normalisation as the outside reference, and readable dumps for failure messages.
#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QStringList>

#include <unicode/unorm2.h>

#include <initializer_list>
#include <string>

namespace rw::test {

// "E2 65" -> the two bytes 0xE2 0x65.
inline QByteArray hexBytes(const char* hex)
{
    return QByteArray::fromHex(QByteArray(hex).replace(' ', ""));
}

inline QString units(std::initializer_list<char16_t> list)
{
    QString s;
    for (char16_t u : list)
        s.append(QChar(u));
    return s;
}

// Code units as "U+0065 U+0301", bytes as "65 E2": what a failing comparison prints.
inline std::string dumpUnits(const QString& text)
{
    QStringList parts;
    for (QChar c : text)
        parts << QStringLiteral("U+%1").arg(c.unicode(), 4, 16, QLatin1Char('0')).toUpper();
    return parts.join(u' ').toStdString();
}

inline std::string dumpBytes(const QByteArray& bytes)
{
    return bytes.toHex(' ').toUpper().toStdString();
}

inline QString normalized(const QString& text, bool compose)
{
    UErrorCode status = U_ZERO_ERROR;
    const UNormalizer2* n =
        compose ? unorm2_getNFCInstance(&status) : unorm2_getNFDInstance(&status);
    QString out(text.size() * 4 + 4, Qt::Uninitialized);
    const int32_t len =
        unorm2_normalize(n, reinterpret_cast<const UChar*>(text.utf16()), int32_t(text.size()),
                         reinterpret_cast<UChar*>(out.data()), int32_t(out.size()), &status);
    out.truncate(U_SUCCESS(status) ? len : 0);
    return out;
}
inline QString nfd(const QString& text)
{
    return normalized(text, false);
}
inline QString nfc(const QString& text)
{
    return normalized(text, true);
}

inline QByteArray readAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The lines of a GEDCOM file, whatever its line ends (CR, LF, CR LF).
inline QList<QByteArray> gedcomLines(const QByteArray& file)
{
    QByteArray text = file;
    text.replace("\r\n", "\n").replace('\r', '\n');
    QList<QByteArray> lines = text.split('\n');
    if (!lines.isEmpty() && lines.back().isEmpty())
        lines.removeLast();
    return lines;
}

// The value of a GEDCOM line "level [@xref@] tag value", empty when it has none.
inline QByteArray gedcomValue(const QByteArray& line)
{
    QList<QByteArray> parts = line.split(' ');
    int tagIndex = parts.size() > 1 && parts[1].startsWith('@') ? 2 : 1;
    if (parts.size() <= tagIndex + 1)
        return {};
    qsizetype offset = 0;
    for (int i = 0; i <= tagIndex; ++i)
        offset += parts[i].size() + 1;
    return line.mid(offset);
}

} // namespace rw::test
