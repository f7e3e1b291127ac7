/*
 * Turns month words and codes into month numbers, and month numbers back into codes, English names
 * or names in the report language. Codes are read and written from one table with a row per month
 * number, so both directions agree. Month words of other languages go through a second table of
 * stems. For report text the name comes from PhraseProvider and takes its casing or its West
 * Slavic case from the provider's date rules. Reading functions answer 0 when nothing matches. The
 * tables are constant, so no call depends on an earlier one.
 */
#include "dates/MonthNames.h"

#include "dates/CharClasses.h"
#include "dates/PhraseProvider.h"

#include <array>

namespace rw {

namespace {

// The calendars share a row by month number only, not by season: row 1 holds January, Tishrei and
// Vendemiaire.
struct CalendarMonth {
    // Serves the Gregorian and the Julian calendar alike. Empty in row 13, as is the civil name,
    // so code that takes its first character must stop at row 12.
    QStringView civilCode;
    QStringView civilName;
    QStringView hebrewCode;
    QStringView hebrewName;
    QStringView frenchCode;
    QStringView frenchName;
};

// Row m-1 holds month m of every calendar.
constexpr std::array<CalendarMonth, 13> Months = {{
    {textLiteral(u"JAN"), textLiteral(u"January"), textLiteral(u"TSH"), textLiteral(u"Tishrei"),
     textLiteral(u"VEND"), textLiteral(u"Vendemiaire")},
    {textLiteral(u"FEB"), textLiteral(u"February"), textLiteral(u"CSH"), textLiteral(u"Heshvan"),
     textLiteral(u"BRUM"), textLiteral(u"Brumaire")},
    {textLiteral(u"MAR"), textLiteral(u"March"), textLiteral(u"KSL"), textLiteral(u"Kislev"),
     textLiteral(u"FRIM"), textLiteral(u"Frimaire")},
    {textLiteral(u"APR"), textLiteral(u"April"), textLiteral(u"TVT"), textLiteral(u"Tevet"),
     textLiteral(u"NIVO"), textLiteral(u"Nivose")},
    {textLiteral(u"MAY"), textLiteral(u"May"), textLiteral(u"SHV"), textLiteral(u"Shevat"),
     textLiteral(u"PLUV"), textLiteral(u"Pluviose")},
    {textLiteral(u"JUN"), textLiteral(u"June"), textLiteral(u"ADR"), textLiteral(u"Adar"),
     textLiteral(u"VENT"), textLiteral(u"Ventose")},
    {textLiteral(u"JUL"), textLiteral(u"July"), textLiteral(u"ADS"), textLiteral(u"Adar Sheni"),
     textLiteral(u"GERM"), textLiteral(u"Germinal")},
    {textLiteral(u"AUG"), textLiteral(u"August"), textLiteral(u"NSN"), textLiteral(u"Nissan"),
     textLiteral(u"FLOR"), textLiteral(u"Floreal")},
    {textLiteral(u"SEP"), textLiteral(u"September"), textLiteral(u"IYR"), textLiteral(u"Iyar"),
     textLiteral(u"PRAI"), textLiteral(u"Prairial")},
    {textLiteral(u"OCT"), textLiteral(u"October"), textLiteral(u"SVN"), textLiteral(u"Sivan"),
     textLiteral(u"MESS"), textLiteral(u"Messidor")},
    {textLiteral(u"NOV"), textLiteral(u"November"), textLiteral(u"TMZ"), textLiteral(u"Tammuz"),
     textLiteral(u"THER"), textLiteral(u"Thermidor")},
    {textLiteral(u"DEC"), textLiteral(u"December"), textLiteral(u"AAV"), textLiteral(u"Av"),
     textLiteral(u"FRUC"), textLiteral(u"Fructidor")},
    {{},
     {},
     textLiteral(u"ELL"),
     textLiteral(u"Elul"),
     textLiteral(u"COMP"),
     textLiteral(u"Jour Complimentairs")},
}};

// Compared with input words in IsAlphaMonth, so the spelling here decides what is recognised.
constexpr std::array<QStringView, 12> EnglishUpper = {
    textLiteral(u"JANUARY"), textLiteral(u"FEBRUARY"), textLiteral(u"MARCH"),
    textLiteral(u"APRIL"),   textLiteral(u"MAY"),      textLiteral(u"JUNE"),
    textLiteral(u"JULY"),    textLiteral(u"AUGUST"),   textLiteral(u"SEPTEMBER"),
    textLiteral(u"OCTOBER"), textLiteral(u"NOVEMBER"), textLiteral(u"DECEMBER")};

// Keys handed to PhraseProvider::phrase() by LongMonth. They equal the English words above but do
// another job: a change here changes which phrase is asked for, not which input is understood.
constexpr std::array<QStringView, 12> PhraseTags = {
    textLiteral(u"JANUARY"), textLiteral(u"FEBRUARY"), textLiteral(u"MARCH"),
    textLiteral(u"APRIL"),   textLiteral(u"MAY"),      textLiteral(u"JUNE"),
    textLiteral(u"JULY"),    textLiteral(u"AUGUST"),   textLiteral(u"SEPTEMBER"),
    textLiteral(u"OCTOBER"), textLiteral(u"NOVEMBER"), textLiteral(u"DECEMBER")};

// The beginnings by which month words of other languages are known, with the whole words of
// each. A word is a month word when it is one of the whole words, or the beginning itself, or a
// four-letter abbreviation of one of the whole words ("SEPT", "JANV", "JUIL"). Anything else
// that merely begins like a month ("SPRING", "WINTER", "MAYO") is no month word.
struct MonthStem {
    int month;
    QStringView stem;
    // Filled from the front, because isKnownForm stops at the first empty entry. With no words at
    // all, as for "MEI", the stem itself is the one accepted form.
    std::array<QStringView, 6> words;
};

// Everything is in capitals and compared exactly, so a new entry must be in capitals too. Accented
// and plain spellings need rows of their own, as the two French February stems show.
constexpr MonthStem Stems[] = {
    {1,
     textLiteral(u"JAN"),
     {textLiteral(u"JANUARY"), textLiteral(u"JANVIER"), textLiteral(u"JANUAR"),
      textLiteral(u"JANUARI"), textLiteral(u"JANEIRO"), textLiteral(u"JANUARIE")}},
    {1, textLiteral(u"GEN"), {textLiteral(u"GENNAIO"), textLiteral(u"GENER")}},
    {1, textLiteral(u"ENE"), {textLiteral(u"ENERO")}},
    {1, textLiteral(u"LOU"), {textLiteral(u"LOUWMAAND")}},
    {2,
     textLiteral(u"FEB"),
     {textLiteral(u"FEBRUARY"), textLiteral(u"FEBRUAR"), textLiteral(u"FEBRUARI"),
      textLiteral(u"FEBBRAIO"), textLiteral(u"FEBRER"), textLiteral(u"FEBRERO")}},
    {2, textLiteral(u"F\u00C9V"), {textLiteral(u"F\u00C9VRIER")}},
    {2, textLiteral(u"SPR"), {textLiteral(u"SPROKKELMAAND")}},
    {2, textLiteral(u"FEV"), {textLiteral(u"FEVEREIRO"), textLiteral(u"FEVRIER")}},
    {3,
     textLiteral(u"MAR"),
     {textLiteral(u"MARCH"), textLiteral(u"MARS"), textLiteral(u"MARZO"),
      textLiteral(u"MAR\u00C7O"), textLiteral(u"MARTS"), textLiteral(u"MAR\u00C7")}},
    {3, textLiteral(u"MAA"), {textLiteral(u"MAART"), textLiteral(u"MAALISKUU")}},
    {4, textLiteral(u"APR"), {textLiteral(u"APRIL"), textLiteral(u"APRILE")}},
    {4, textLiteral(u"AVR"), {textLiteral(u"AVRIL")}},
    {4, textLiteral(u"ABR"), {textLiteral(u"ABRIL")}},
    {4, textLiteral(u"GRA"), {textLiteral(u"GRASMAAND")}},
    {5, textLiteral(u"MAI"), {textLiteral(u"MAIG")}},
    {5, textLiteral(u"MAG"), {textLiteral(u"MAGGIO")}},
    {5, textLiteral(u"DAR"), {}},
    {5, textLiteral(u"KAN"), {}},
    {5, textLiteral(u"MEI"), {}},
    {5, textLiteral(u"M\u00C5"), {}},
    {6,
     textLiteral(u"JUN"),
     {textLiteral(u"JUNE"), textLiteral(u"JUNI"), textLiteral(u"JUNIO"), textLiteral(u"JUNHO")}},
    {6, textLiteral(u"GIU"), {textLiteral(u"GIUGNO")}},
    {6, textLiteral(u"ZOM"), {textLiteral(u"ZOMERMAAND")}},
    {6, textLiteral(u"JUIN"), {}},
    {7,
     textLiteral(u"JUL"),
     {textLiteral(u"JULY"), textLiteral(u"JULI"), textLiteral(u"JULIO"), textLiteral(u"JULHO"),
      textLiteral(u"JULIOL")}},
    {7, textLiteral(u"JUI"), {textLiteral(u"JUILLET")}},
    {7, textLiteral(u"LUG"), {textLiteral(u"LUGLIO")}},
    {8,
     textLiteral(u"AUG"),
     {textLiteral(u"AUGUST"), textLiteral(u"AUGUSTUS"), textLiteral(u"AUGUSTI")}},
    {8, textLiteral(u"AO\u00DB"), {textLiteral(u"AO\u00DBT")}},
    {8, textLiteral(u"AGO"), {textLiteral(u"AGOSTO"), textLiteral(u"AGOST")}},
    {8, textLiteral(u"OOG"), {textLiteral(u"OOGSTMAAND")}},
    {9,
     textLiteral(u"SEP"),
     {textLiteral(u"SEPTEMBER"), textLiteral(u"SEPTEMBRE"), textLiteral(u"SEPTIEMBRE")}},
    {9,
     textLiteral(u"SET"),
     {textLiteral(u"SETTEMBRE"), textLiteral(u"SETEMBRO"), textLiteral(u"SETEMBRE"),
      textLiteral(u"SETIEMBRE")}},
    {10,
     textLiteral(u"OCT"),
     {textLiteral(u"OCTOBER"), textLiteral(u"OCTOBRE"), textLiteral(u"OCTUBRE")}},
    {10, textLiteral(u"OKT"), {textLiteral(u"OKTOBER")}},
    {10, textLiteral(u"OUT"), {textLiteral(u"OUTUBRO")}},
    {10, textLiteral(u"OTT"), {textLiteral(u"OTTOBRE")}},
    {10, textLiteral(u"WIJ"), {textLiteral(u"WIJNMAAND")}},
    {11,
     textLiteral(u"NOV"),
     {textLiteral(u"NOVEMBER"), textLiteral(u"NOVEMBRE"), textLiteral(u"NOVIEMBRE"),
      textLiteral(u"NOVEMBRO")}},
    {11, textLiteral(u"SLA"), {textLiteral(u"SLACHTMAAND")}},
    {12, textLiteral(u"DEC"), {textLiteral(u"DECEMBER"), textLiteral(u"DECEMBRE")}},
    {12, textLiteral(u"D\u00C9C"), {textLiteral(u"D\u00C9CEMBRE")}},
    {12, textLiteral(u"DIC"), {textLiteral(u"DICIEMBRE"), textLiteral(u"DICEMBRE")}},
    {12, textLiteral(u"DEZ"), {textLiteral(u"DEZEMBER"), textLiteral(u"DEZEMBRO")}},
    {12, textLiteral(u"DES"), {textLiteral(u"DESEMBER"), textLiteral(u"DESEMBRE")}},
    {12, textLiteral(u"WIN"), {textLiteral(u"WINTERMAAND")}},
};

// Decides whether a word that already begins with the stem really is a month. Without this second
// test "WINTER" would pass as December through the stem of "WINTERMAAND".
bool isKnownForm(QStringView word, const MonthStem& stem)
{
    if (word == stem.stem)
        return true;
    for (const QStringView w : stem.words) {
        if (w.isEmpty())
            break;
        // The abbreviation must have exactly four letters: "SEPT" is accepted as a beginning of
        // "SEPTEMBER", but "SEPTE" is not.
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

// The one place where a calendar and a month select table columns; the code and name lookups below
// go through it. It takes plain month numbers, without the offset of 50 that LongMonth removes.
MonthEntry monthEntry(int calendar, int month)
{
    if (month < 1 || month > 13)
        return {};
    const CalendarMonth& row = Months[month - 1];
    switch (calendar) {
    case Gregorian:
    case Julian:
        if (month > 12)
            return {};
        return {row.civilCode, row.civilName};
    case Hebrew:
        return {row.hebrewCode, row.hebrewName};
    case FrenchRepublican:
        return {row.frenchCode, row.frenchName};
    default:
        return {};
    }
}

QStringView code(int calendar, int month)
{
    return monthEntry(calendar, month).code;
}

QStringView englishName(int calendar, int month)
{
    return monthEntry(calendar, month).name;
}

// Searches the codes of one calendar by exact, case-sensitive comparison and gives the month
// number, or 0.
int findCode(int calendar, QStringView text)
{
    // The civil calendars must stop at 12: their code for month 13 is empty, and an empty text
    // would match it and come back as month 13.
    const int last = (calendar == Hebrew || calendar == FrenchRepublican) ? 13 : 12;
    for (int m = 1; m <= last; ++m)
        if (text == code(calendar, m))
            return m;
    return 0;
}

// Writes out every code of the calendar standing as a word of its own, in the order the codes
// are tried: capitals, lower case, then first letter only in capitals.
QString expandCodes(const QString& text, int calendar)
{
    // The added spaces let the first and the last word match as well, since a word is recognised
    // by the space on either side of it. A code followed by a comma, as in "TSH,", is therefore
    // left alone.
    QString out = QLatin1Char(' ') + text + QLatin1Char(' ');
    auto replaceWord = [&out](const QString& from, QStringView to) {
        out.replace(QLatin1Char(' ') + from + QLatin1Char(' '),
                    QLatin1Char(' ') + to.toString() + QLatin1Char(' '));
    };
    for (int m = 1; m <= 13; ++m) {
        replaceWord(code(calendar, m).toString(), englishName(calendar, m));
        // The table has room for one code per month, so this second spelling of month 6 is handled
        // apart. GetHebrewMonthNumber accepts it too.
        if (calendar == Hebrew && m == 6)
            replaceWord(QStringLiteral("ADA"), englishName(calendar, m));
    }
    for (int m = 1; m <= 13; ++m)
        replaceWord(code(calendar, m).toString().toLower(), englishName(calendar, m));
    for (int m = 1; m <= 13; ++m) {
        const QString c = code(calendar, m).toString();
        // Builds the mixed form from the code in capitals: "VEND" becomes "Vend", which is then
        // replaced by "Vendemiaire".
        replaceWord(c.left(1) + c.mid(1).toLower(), englishName(calendar, m));
    }
    // Takes off the added spaces, and with them any white space that stood at the ends of the
    // input.
    return out.trimmed();
}

} // namespace

// Gives the number 1 to 12 of a civil month word, or 0. The word must be in capitals, as both
// tables are. English codes and full names are tried first, then the stems of the other languages.
int IsAlphaMonth(QStringView word)
{
    if (word.size() < 2)
        return 0;
    const QChar first = word.front();
    // Row 13 has no civil code, and taking front() of an empty view is not allowed, so the loop
    // ends at 12.
    for (int m = 1; m <= 12; ++m) {
        if (Months[m - 1].civilCode.front() != first)
            continue;
        if (word == Months[m - 1].civilCode || word == EnglishUpper[m - 1])
            return m;
    }
    const QStringView head = word.left(3);
    for (const MonthStem& stem : Stems) {
        const QStringView s = stem.stem;
        if (s.front() != first)
            continue;
        // Stems of three letters are compared with the head cut once above; the others need a
        // prefix test of their own. A failed form does not end the search. "JUIL" has the head
        // "JUI", misses the "JUIN" row, then matches the "JUI" row as a beginning of "JUILLET" and
        // gives 7.
        const bool begins = s.size() == 3 ? head == s : word.startsWith(s) || word == s;
        if (begins && isKnownForm(word, stem))
            return stem.month;
    }
    return 0;
}

// Takes "ADA" beside the table's "ADR" for month 6. Writing that month back through ShortMonth
// gives "ADR", so the spelling of the input is not kept.
int GetHebrewMonthNumber(QStringView c)
{
    if (c == u"ADA")
        return 6;
    return findCode(Hebrew, c);
}

int GetFrenchMonthNumber(QStringView c)
{
    return findCode(FrenchRepublican, c);
}

// Knows codes only, unlike IsAlphaMonth: for a civil calendar "JUN" gives 6 while "JUNE" gives 0.
// An unknown calendar gives 0 for any text.
int StandardMonthNum(int calendar, QStringView c)
{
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

// The view points into the constant table, so it stays valid after the call. It is empty for a
// month the calendar does not have.
QStringView ShortMonthView(int calendar, int month)
{
    return code(calendar, month);
}

QStringView LongMonthEnglishView(int calendar, int month)
{
    return englishName(calendar, month);
}

QString ShortMonth(int calendar, int month)
{
    return code(calendar, month).toString();
}

QString LongMonthEnglish(int calendar, int month)
{
    return englishName(calendar, month).toString();
}

// Gives the name in the report language for civil months and the English name for Hebrew and
// French ones, whatever language is loaded. A month out of range comes back as its number in
// digits, an unknown calendar as an empty text.
QString LongMonth(int calendar, int month, const PhraseProvider& phrases)
{
    // A month may arrive with 50 added, and both forms name the same month: 53 becomes 3, March.
    // The English and short name lookups above do not do this and answer 53 with an empty text.
    const int m = month > 50 ? month - 50 : month;
    switch (calendar) {
    case Gregorian:
    case Julian:
        if (m < 1 || m > 12)
            return QString::number(m);
        // Without a loaded language there is no phrase to ask for, so the built-in English name
        // stands in.
        if (!phrases.languageLoaded())
            return englishName(calendar, m).toString();
        return phrases.phrase(PhraseTags[m - 1]);
    case Hebrew:
    case FrenchRepublican:
        if (m < 1 || m > 13)
            return QString::number(m);
        return englishName(calendar, m).toString();
    default:
        return {};
    }
}

// Applies the language's casing rule to a name meant for running text. Names are lowered through
// the provider's DataLCase unless the date rules say that they keep their capitals, as the English
// rules do.
QString DateNameInText(const QString& name, const PhraseProvider& phrases)
{
    if (phrases.dateRules().namesKeepCapitals)
        return name;
    return phrases.DataLCase(name);
}

QString CasedLongMonth(int calendar, int month, const PhraseProvider& phrases)
{
    return DateNameInText(LongMonth(calendar, month, phrases), phrases);
}

namespace {

// The month in the forms of one West Slavic case, from the table of each language; as
// CasedLongMonth elsewhere.
struct WestSlavicMonths {
    // Each pointer leads to 12 UTF-8 strings, January first. The struct does not own them; the
    // callers keep their tables static.
    const char* const* czech;
    const char* const* slovak;
    const char* const* polish;
};

QString WestSlavicMonth(const WestSlavicMonths& months, int calendar, int month,
                        const PhraseProvider& phrases)
{
    // Stays null for a language without these cases, which sends the call to the general name
    // below.
    const char* const* forms = nullptr;
    switch (phrases.dateRules().slavicCases) {
    case DateRules::SlavicCases::Czech:
        forms = months.czech;
        break;
    case DateRules::SlavicCases::Slovak:
        forms = months.slovak;
        break;
    case DateRules::SlavicCases::Polish:
        forms = months.polish;
        break;
    case DateRules::SlavicCases::None:
        break;
    }
    const int m = month > 50 ? month - 50 : month;
    // The tables cover the 12 civil months only. For the rest the month is passed on unreduced,
    // because LongMonth takes off the 50 itself.
    if (forms == nullptr || (calendar != Gregorian && calendar != Julian) || m < 1 || m > 12)
        return CasedLongMonth(calendar, month, phrases);
    // The forms hold letters outside Latin-1, such as the "ř" of "březnu", so they must be decoded
    // as UTF-8.
    return QString::fromUtf8(forms[m - 1]);
}

} // namespace

// Gives the locative in the West Slavic languages, the form that follows "in": April is "dubnu" in
// Czech, as in "v dubnu". Other languages get the plain name with their usual casing.
QString CasedMonthAlone(int calendar, int month, const PhraseProvider& phrases)
{
    static const char* const Czech[12] = {"lednu",  "únoru",  "březnu",    "dubnu",
                                          "květnu", "červnu", "červenci",  "srpnu",
                                          "září",   "říjnu",  "listopadu", "prosinci"};
    static const char* const Slovak[12] = {"januári",   "februári", "marci",    "apríli",
                                           "máji",      "júni",     "júli",     "auguste",
                                           "septembri", "októbri",  "novembri", "decembri"};
    static const char* const Polish[12] = {"styczniu", "lutym",        "marcu",       "kwietniu",
                                           "maju",     "czerwcu",      "lipcu",       "sierpniu",
                                           "wrześniu", "październiku", "listopadzie", "grudniu"};
    return WestSlavicMonth({Czech, Slovak, Polish}, calendar, month, phrases);
}

// Gives the instrumental in the West Slavic languages, the form that follows "before": March is
// "marcem" in Polish, as in "przed marcem".
QString CasedMonthInstrumental(int calendar, int month, const PhraseProvider& phrases)
{
    static const char* const Czech[12] = {"lednem",  "únorem",  "březnem",    "dubnem",
                                          "květnem", "červnem", "červencem",  "srpnem",
                                          "zářím",   "říjnem",  "listopadem", "prosincem"};
    static const char* const Slovak[12] = {"januárom",   "februárom", "marcom",    "aprílom",
                                           "májom",      "júnom",     "júlom",     "augustom",
                                           "septembrom", "októbrom",  "novembrom", "decembrom"};
    // "lutym" stands in the locative table as well, since the Polish name of February is declined
    // like an adjective and the two cases coincide.
    static const char* const Polish[12] = {"styczniem", "lutym",          "marcem",     "kwietniem",
                                           "majem",     "czerwcem",       "lipcem",     "sierpniem",
                                           "wrześniem", "październikiem", "listopadem", "grudniem"};
    return WestSlavicMonth({Czech, Slovak, Polish}, calendar, month, phrases);
}

// Gives the name for use outside a sentence: the nominative with a capital in the West Slavic
// languages.
QString MonthAsHeading(int calendar, int month, const PhraseProvider& phrases)
{
    static const char* const Czech[12] = {"Leden",  "Únor",   "Březen",   "Duben",
                                          "Květen", "Červen", "Červenec", "Srpen",
                                          "Září",   "Říjen",  "Listopad", "Prosinec"};
    static const char* const Slovak[12] = {"Január",    "Február", "Marec",    "Apríl",
                                           "Máj",       "Jún",     "Júl",      "August",
                                           "September", "Október", "November", "December"};
    static const char* const Polish[12] = {"Styczeń",  "Luty",        "Marzec",   "Kwiecień",
                                           "Maj",      "Czerwiec",    "Lipiec",   "Sierpień",
                                           "Wrzesień", "Październik", "Listopad", "Grudzień"};
    // Other languages go to LongMonth directly. WestSlavicMonth would fall back to CasedLongMonth
    // for them, which could take the capital off the heading.
    return phrases.dateRules().westSlavic()
               ? WestSlavicMonth({Czech, Slovak, Polish}, calendar, month, phrases)
               : LongMonth(calendar, month, phrases);
}

// Replaces codes inside a longer text and leaves its other words as they are: "3 VEND 8" becomes
// "3 Vendemiaire 8".
QString ExpandFrenchMonth(const QString& text)
{
    return expandCodes(text, FrenchRepublican);
}

QString ExpandHebrewMonth(const QString& text)
{
    return expandCodes(text, Hebrew);
}

} // namespace rw
