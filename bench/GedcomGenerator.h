// A generator of realistic synthetic GEDCOM: N individuals in families over generations, with
// names, dated events with places, sources and citations, and notes, written in any of the
// character sets a GEDCOM file comes in. The same seed gives the same file.
#pragma once

#include "gedcom/charset/Ansel.h"
#include "platform/CodePage.h"

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <map>
#include <optional>
#include <random>

namespace rw::bench {

enum class GedcomCharset { Utf8, Ansel, Ansi, Ascii, Utf16LE, Utf16BE };

inline std::optional<GedcomCharset> GedcomCharsetNamed(QStringView name)
{
    static constexpr struct {
        const char16_t* name;
        GedcomCharset charset;
    } Names[] = {{u"utf8", GedcomCharset::Utf8},       {u"ansel", GedcomCharset::Ansel},
                 {u"ansi", GedcomCharset::Ansi},       {u"ascii", GedcomCharset::Ascii},
                 {u"utf16le", GedcomCharset::Utf16LE}, {u"utf16be", GedcomCharset::Utf16BE}};
    for (const auto& entry : Names)
        if (name.compare(QStringView(entry.name), Qt::CaseInsensitive) == 0)
            return entry.charset;
    return std::nullopt;
}

// The header's CHAR value of a character set.
inline QString CharValue(GedcomCharset charset)
{
    switch (charset) {
    case GedcomCharset::Utf8:
        return QStringLiteral("UTF-8");
    case GedcomCharset::Ansel:
        return QStringLiteral("ANSEL");
    case GedcomCharset::Ansi:
        return QStringLiteral("ANSI");
    case GedcomCharset::Ascii:
        return QStringLiteral("ASCII");
    case GedcomCharset::Utf16LE:
    case GedcomCharset::Utf16BE:
        return QStringLiteral("UNICODE");
    }
    return {};
}

// The text of a generated file: about 250 bytes per individual. Couples of one generation have
// the children of the next, so every individual but the first two has a FAMC and most a FAMS.
// ASCII files get names and places without accents.
inline QString GenerateGedcomText(int individuals, GedcomCharset charset)
{
    static const char* const Given[] = {"John",          "Mary",   "William",     "Elizabeth",
                                        "James",         "Anna",   "J\u00fcrgen", "Zo\u00eb",
                                        "Fran\u00e7ois", "Ingrid", "\u0141ukasz", "Siobh\u00e1n"};
    static const char* const Surnames[] = {
        "Smith",   "M\u00fcller", "Lef\u00e8vre", "\u00d8deg\u00e5rd", "Nowak",
        "O'Brien", "Garc\u00eda", "Johansson",    "Kowalski",          "Brown"};
    static const char* const Places[] = {
        "Springfield, Sangamon, Illinois, USA",  "K\u00f6ln, Nordrhein-Westfalen, Deutschland",
        "Besan\u00e7on, Doubs, France",          "Trondheim, S\u00f8r-Tr\u00f8ndelag, Norge",
        "Krak\u00f3w, Ma\u0142opolskie, Polska", "Cork, Munster, Ireland"};
    static const char* const Months[] = {"JAN", "FEB", "MAR", "APR", "MAY", "JUN",
                                         "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};
    const bool ascii = charset == GedcomCharset::Ascii;
    auto text = [&](const char* utf8) {
        QString s = QString::fromUtf8(utf8);
        if (ascii) {
            // Letters without a decomposition first, then accents dropped.
            s.replace(u'\u0141', u'L').replace(u'\u0142', u'l');
            s.replace(u'\u00d8', u'O').replace(u'\u00f8', u'o');
            s = s.normalized(QString::NormalizationForm_D);
            s.removeIf([](QChar c) { return c.unicode() > 0x7F; });
        }
        return s;
    };
    std::mt19937 random(42);
    auto pick = [&](auto& list) { return text(list[random() % std::size(list)]); };

    QString out;
    out.reserve(qsizetype(individuals) * 260);
    out += QStringLiteral("0 HEAD\n1 SOUR BENCH\n1 GEDC\n2 VERS 5.5.1\n2 FORM LINEAGE-LINKED\n"
                          "1 CHAR %1\n")
               .arg(CharValue(charset));
    const int sources = qMax(1, individuals / 200);
    for (int s = 1; s <= sources; ++s)
        out += QStringLiteral("0 @S%1@ SOUR\n1 TITL Parish register of %2\n1 AUTH Clerk %1\n")
                   .arg(s)
                   .arg(pick(Places));
    const int families = qMax(1, individuals / 3);
    for (int i = 1; i <= individuals; ++i) {
        const int year = 1700 + int(qint64(i) * 300 / individuals);
        out +=
            QStringLiteral("0 @I%1@ INDI\n1 NAME %2 /%3/\n1 SEX %4\n1 BIRT\n2 DATE %5 %6 %7\n"
                           "2 PLAC %8\n2 SOUR @S%9@\n3 PAGE p. %10\n")
                .arg(i)
                .arg(pick(Given), pick(Surnames), i % 2 ? QStringLiteral("M") : QStringLiteral("F"))
                .arg(1 + random() % 28)
                .arg(QString::fromLatin1(Months[random() % 12]))
                .arg(year)
                .arg(pick(Places))
                .arg(1 + random() % sources)
                .arg(random() % 500);
        if (i % 3 == 0)
            out += QStringLiteral("1 DEAT\n2 DATE ABT %1\n2 PLAC %2\n")
                       .arg(year + 60)
                       .arg(pick(Places));
        if (i % 10 == 0)
            out += QStringLiteral("1 NOTE Remembered as a kind neighbour; the family Bible\n"
                                  "2 CONT records the names of all the children.\n");
        if (i > 2)
            out += QStringLiteral("1 FAMC @F%1@\n").arg(1 + (i - 3) / 2 % families);
        if (i <= 2 * families)
            out += QStringLiteral("1 FAMS @F%1@\n").arg((i + 1) / 2);
    }
    for (int f = 1; f <= families; ++f)
        out += QStringLiteral("0 @F%1@ FAM\n1 HUSB @I%2@\n1 WIFE @I%3@\n1 MARR\n2 DATE %4\n")
                   .arg(f)
                   .arg(2 * f - 1)
                   .arg(2 * f)
                   .arg(1720 + int(qint64(f) * 280 / families));
    out += QStringLiteral("0 TRLR\n");
    return out;
}

// The bytes of a generated file in its character set (UTF-16 with its byte-order mark).
inline QByteArray GenerateGedcom(int individuals, GedcomCharset charset)
{
    const QString text = GenerateGedcomText(individuals, charset);
    switch (charset) {
    case GedcomCharset::Utf8:
    case GedcomCharset::Ascii:
        return text.toUtf8();
    case GedcomCharset::Ansel:
        return EncodeAnsel(text);
    case GedcomCharset::Ansi:
        return CodePage(QStringLiteral("windows-1252")).fromUnicode(text);
    case GedcomCharset::Utf16LE:
    case GedcomCharset::Utf16BE: {
        const bool little = charset == GedcomCharset::Utf16LE;
        QByteArray bytes(little ? "\xFF\xFE" : "\xFE\xFF", 2);
        bytes.reserve(2 + text.size() * 2);
        for (const QChar c : text) {
            const char16_t u = c.unicode();
            const char low = char(u & 0xFF), high = char(u >> 8);
            bytes.append(little ? low : high);
            bytes.append(little ? high : low);
        }
        return bytes;
    }
    }
    return {};
}

// A generated UTF-8 file of that many individuals, written once per run into a temporary folder.
inline QString GeneratedGedcomFile(int individuals)
{
    static QTemporaryDir dir;
    static std::map<int, QString> files;
    QString& path = files[individuals];
    if (path.isEmpty()) {
        path = dir.filePath(QStringLiteral("generated-%1.ged").arg(individuals));
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        file.write(GenerateGedcom(individuals, GedcomCharset::Utf8));
    }
    return path;
}

} // namespace rw::bench
