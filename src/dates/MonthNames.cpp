#include "dates/MonthNames.h"

#include "dates/PhraseProvider.h"

#include <array>

namespace rw {

namespace {

struct CalendarMonth {
    const char16_t* civilCode;
    const char16_t* civilName;
    const char16_t* hebrewCode;
    const char16_t* hebrewName;
    const char16_t* frenchCode;
    const char16_t* frenchName;
};

// Row m-1 holds month m of every calendar.
constexpr std::array<CalendarMonth, 13> Months = {{
    {u"JAN", u"January", u"TSH", u"Tishrei", u"VEND", u"Vendemiaire"},
    {u"FEB", u"February", u"CSH", u"Heshvan", u"BRUM", u"Brumaire"},
    {u"MAR", u"March", u"KSL", u"Kislev", u"FRIM", u"Frimaire"},
    {u"APR", u"April", u"TVT", u"Tevet", u"NIVO", u"Nivose"},
    {u"MAY", u"May", u"SHV", u"Shevat", u"PLUV", u"Pluviose"},
    {u"JUN", u"June", u"ADR", u"Adar", u"VENT", u"Ventose"},
    {u"JUL", u"July", u"ADS", u"Adar Sheni", u"GERM", u"Germinal"},
    {u"AUG", u"August", u"NSN", u"Nissan", u"FLOR", u"Floreal"},
    {u"SEP", u"September", u"IYR", u"Iyar", u"PRAI", u"Prairial"},
    {u"OCT", u"October", u"SVN", u"Sivan", u"MESS", u"Messidor"},
    {u"NOV", u"November", u"TMZ", u"Tammuz", u"THER", u"Thermidor"},
    {u"DEC", u"December", u"AAV", u"Av", u"FRUC", u"Fructidor"},
    {nullptr, nullptr, u"ELL", u"Elul", u"COMP", u"Jour Complimentairs"},
}};

constexpr std::array<const char16_t*, 12> EnglishUpper = {
    u"JANUARY", u"FEBRUARY", u"MARCH", u"APRIL", u"MAY", u"JUNE",
    u"JULY", u"AUGUST", u"SEPTEMBER", u"OCTOBER", u"NOVEMBER", u"DECEMBER"};

constexpr std::array<const char16_t*, 12> PhraseTags = {
    u"JANUARY", u"FEBRUARY", u"MARCH", u"APRIL", u"MAY", u"JUNE",
    u"JULY", u"AUGUST", u"SEPTEMBER", u"OCTOBER", u"NOVEMBER", u"DECEMBER"};

// The beginnings by which month words of other languages are known, with the whole words of
// each. A word is a month word when it is one of the whole words, or the beginning itself, or a
// four-letter abbreviation of one of the whole words ("SEPT", "JANV", "JUIL"). Anything else
// that merely begins like a month ("SPRING", "WINTER", "MAYO") is no month word.
struct MonthStem {
    int month;
    const char16_t* stem;
    std::array<const char16_t*, 6> words;
};

constexpr MonthStem Stems[] = {
    {1, u"JAN", {u"JANUARY", u"JANVIER", u"JANUAR", u"JANUARI", u"JANEIRO", u"JANUARIE"}},
    {1, u"GEN", {u"GENNAIO", u"GENER"}},
    {1, u"ENE", {u"ENERO"}},
    {1, u"LOU", {u"LOUWMAAND"}},
    {2, u"FEB", {u"FEBRUARY", u"FEBRUAR", u"FEBRUARI", u"FEBBRAIO", u"FEBRER", u"FEBRERO"}},
    {2, u"F\u00C9V", {u"F\u00C9VRIER"}},
    {2, u"SPR", {u"SPROKKELMAAND"}},
    {2, u"FEV", {u"FEVEREIRO", u"FEVRIER"}},
    {3, u"MAR", {u"MARCH", u"MARS", u"MARZO", u"MAR\u00C7O", u"MARTS", u"MAR\u00C7"}},
    {3, u"MAA", {u"MAART", u"MAALISKUU"}},
    {4, u"APR", {u"APRIL", u"APRILE"}},
    {4, u"AVR", {u"AVRIL"}},
    {4, u"ABR", {u"ABRIL"}},
    {4, u"GRA", {u"GRASMAAND"}},
    {5, u"MAI", {u"MAIG"}},
    {5, u"MAG", {u"MAGGIO"}},
    {5, u"DAR", {}},
    {5, u"KAN", {}},
    {5, u"MEI", {}},
    {5, u"M\u00C5", {}},
    {6, u"JUN", {u"JUNE", u"JUNI", u"JUNIO", u"JUNHO"}},
    {6, u"GIU", {u"GIUGNO"}},
    {6, u"ZOM", {u"ZOMERMAAND"}},
    {6, u"JUIN", {}},
    {7, u"JUL", {u"JULY", u"JULI", u"JULIO", u"JULHO", u"JULIOL"}},
    {7, u"JUI", {u"JUILLET"}},
    {7, u"LUG", {u"LUGLIO"}},
    {8, u"AUG", {u"AUGUST", u"AUGUSTUS", u"AUGUSTI"}},
    {8, u"AO\u00DB", {u"AO\u00DBT"}},
    {8, u"AGO", {u"AGOSTO", u"AGOST"}},
    {8, u"OOG", {u"OOGSTMAAND"}},
    {9, u"SEP", {u"SEPTEMBER", u"SEPTEMBRE", u"SEPTIEMBRE"}},
    {9, u"SET", {u"SETTEMBRE", u"SETEMBRO", u"SETEMBRE", u"SETIEMBRE"}},
    {10, u"OCT", {u"OCTOBER", u"OCTOBRE", u"OCTUBRE"}},
    {10, u"OKT", {u"OKTOBER"}},
    {10, u"OUT", {u"OUTUBRO"}},
    {10, u"OTT", {u"OTTOBRE"}},
    {10, u"WIJ", {u"WIJNMAAND"}},
    {11, u"NOV", {u"NOVEMBER", u"NOVEMBRE", u"NOVIEMBRE", u"NOVEMBRO"}},
    {11, u"SLA", {u"SLACHTMAAND"}},
    {12, u"DEC", {u"DECEMBER", u"DECEMBRE"}},
    {12, u"D\u00C9C", {u"D\u00C9CEMBRE"}},
    {12, u"DIC", {u"DICIEMBRE", u"DICEMBRE"}},
    {12, u"DEZ", {u"DEZEMBER", u"DEZEMBRO"}},
    {12, u"DES", {u"DESEMBER", u"DESEMBRE"}},
    {12, u"WIN", {u"WINTERMAAND"}},
};

bool isKnownForm(QStringView word, const MonthStem& stem) {
    if (word == QStringView(stem.stem))
        return true;
    for (const char16_t* whole : stem.words) {
        if (!whole)
            break;
        const QStringView w(whole);
        if (word == w || (word.size() == 4 && w.startsWith(word)))
            return true;
    }
    return false;
}

// The GEDCOM code and the English name of a month of the calendar; both empty when the
// calendar has no such month.
struct MonthEntry {
    QStringView code;
    QStringView name;
};

MonthEntry monthEntry(int calendar, int month) {
    if (month < 1 || month > 13)
        return {};
    const CalendarMonth& row = Months[month - 1];
    switch (calendar) {
    case Gregorian:
    case Julian:
        if (month > 12)
            return {};
        return {QStringView(row.civilCode), QStringView(row.civilName)};
    case Hebrew:
        return {QStringView(row.hebrewCode), QStringView(row.hebrewName)};
    case FrenchRepublican:
        return {QStringView(row.frenchCode), QStringView(row.frenchName)};
    default:
        return {};
    }
}

QStringView code(int calendar, int month) { return monthEntry(calendar, month).code; }

QStringView englishName(int calendar, int month) { return monthEntry(calendar, month).name; }

int findCode(int calendar, QStringView text) {
    const int last = (calendar == Hebrew || calendar == FrenchRepublican) ? 13 : 12;
    for (int m = 1; m <= last; ++m)
        if (text == code(calendar, m))
            return m;
    return 0;
}

// Writes out every code of the calendar standing as a word of its own, in the order the codes
// are tried: capitals, lower case, then first letter only in capitals.
QString expandCodes(const QString& text, int calendar) {
    QString out = QLatin1Char(' ') + text + QLatin1Char(' ');
    auto replaceWord = [&out](const QString& from, QStringView to) {
        out.replace(QLatin1Char(' ') + from + QLatin1Char(' '),
                    QLatin1Char(' ') + to.toString() + QLatin1Char(' '));
    };
    for (int m = 1; m <= 13; ++m) {
        replaceWord(code(calendar, m).toString(), englishName(calendar, m));
        if (calendar == Hebrew && m == 6)
            replaceWord(QStringLiteral("ADA"), englishName(calendar, m));
    }
    for (int m = 1; m <= 13; ++m)
        replaceWord(code(calendar, m).toString().toLower(), englishName(calendar, m));
    for (int m = 1; m <= 13; ++m) {
        const QString c = code(calendar, m).toString();
        replaceWord(c.left(1) + c.mid(1).toLower(), englishName(calendar, m));
    }
    return out.trimmed();
}

} // namespace

int IsAlphaMonth(QStringView word) {
    for (int m = 1; m <= 12; ++m)
        if (word == code(Gregorian, m) || word == QStringView(EnglishUpper[m - 1]))
            return m;
    if (word.isEmpty())
        return 0;
    const QStringView head = word.left(3);
    for (const MonthStem& stem : Stems) {
        const QStringView s(stem.stem);
        const bool begins = s.size() == 3 ? head == s : word.startsWith(s) || word == s;
        if (begins && isKnownForm(word, stem))
            return stem.month;
    }
    return 0;
}

int GetHebrewMonthNumber(QStringView c) {
    if (c == u"ADA")
        return 6;
    return findCode(Hebrew, c);
}

int GetFrenchMonthNumber(QStringView c) { return findCode(FrenchRepublican, c); }

int StandardMonthNum(int calendar, QStringView c) {
    switch (calendar) {
    case Gregorian:
    case Julian:
        return findCode(calendar, c);
    case Hebrew:
        return GetHebrewMonthNumber(c);
    case FrenchRepublican:
        return GetFrenchMonthNumber(c);
    default:
        return 0;
    }
}

QString ShortMonth(int calendar, int month) { return code(calendar, month).toString(); }

QString LongMonthEnglish(int calendar, int month) { return englishName(calendar, month).toString(); }

QString LongMonth(int calendar, int month, const PhraseProvider& phrases) {
    const int m = month > 50 ? month - 50 : month;
    switch (calendar) {
    case Gregorian:
    case Julian:
        if (m < 1 || m > 12)
            return QString::number(m);
        if (!phrases.languageLoaded())
            return englishName(calendar, m).toString();
        return phrases.phrase(QStringView(PhraseTags[m - 1]));
    case Hebrew:
    case FrenchRepublican:
        if (m < 1 || m > 13)
            return QString::number(m);
        return englishName(calendar, m).toString();
    default:
        return {};
    }
}

QString CasedLongMonth(int calendar, int month, const PhraseProvider& phrases) {
    const QString name = LongMonth(calendar, month, phrases);
    const QString language = phrases.reportLanguage();
    if (language == QLatin1String("English (US)") || language == QLatin1String("English (UK)") ||
        language == QLatin1String("German") || language == QLatin1String("Custom"))
        return name;
    return phrases.DataLCase(name);
}

QString ExpandFrenchMonth(const QString& text) { return expandCodes(text, FrenchRepublican); }

QString ExpandHebrewMonth(const QString& text) { return expandCodes(text, Hebrew); }

} // namespace rw
