#include "dates/DatePhrasing.h"

#include "core/Strings.h"
#include "dates/Calendars.h"
#include "dates/Hebrew.h"
#include "dates/MonthNames.h"
#include "dates/PhraseProvider.h"
#include "dates/YearForms.h"

#include <QRegularExpression>
#include <QStringList>

#include <iterator>
#include <type_traits>

#include <algorithm>
#include <optional>

namespace rw {

struct DatePhraseTexts {
    const PhraseProvider* source = nullptr; // the phrases they were read from
    QString language;                       // the language those phrases had then
    bool plainRules = false;                // the language's dates follow no rules of its own
    bool monthMayLead = false;              // the date format may put the month first
    bool qualifierKeepsPreposition = false; // "in about 1850" without its year: "in about"
    QString on;
    QString onSuffix;
    QString inMonth;
    QString inYear;
    QString before;
    QString about;
    QString months[12];      // the Gregorian months as CasedLongMonth writes them
    QString ageWordings[10]; // by AgeWording
};

namespace {

// ---- Small text helpers ---------------------------------------------------------------------

// Every occurrence replaced; an empty search text changes nothing.
void ReplaceAll(QString& text, const QString& find, const QString& with)
{
    if (!find.isEmpty())
        text.replace(find, with);
}

void ReplaceFirst(QString& text, const QString& find, const QString& with)
{
    const qsizetype at = find.isEmpty() ? -1 : text.indexOf(find);
    if (at >= 0)
        text.replace(at, find.size(), with);
}

QString TrimmedRight(QString text)
{
    while (text.endsWith(QLatin1Char(' ')))
        text.chop(1);
    return text;
}

constexpr QChar Blank(' ');

// ---- The request and what the entry steps make of it ------------------------------------------

// The texts are the caller's: a request lives no longer than the call it is made for.
struct Request {
    const QString& code;
    const QString& recorded;
    const QString& altText;
    int calendar = 0;
    int style = 0;
    bool rangeStart = false; // style 7 only
};

Request DecodeMode(const QString& code, const QString& recorded, const QString& altText, int mode)
{
    Request request{code, recorded, altText, 0, mode, false};
    if (mode >= 30)
        request.calendar = CalendarCode::FrenchRepublican;
    else if (mode >= 20)
        request.calendar = CalendarCode::Julian;
    else if (mode >= 10)
        request.calendar = CalendarCode::Hebrew;
    request.style = mode - 10 * request.calendar;
    return request;
}

// The rules of the report language that date phrases follow, and the words they put in.
struct Language {
    explicit Language(const PhraseProvider& phrases) : rules(phrases.dateRules()) {}

    // The Spanish and Catalan "de" between day, month and year.
    QString deConnector() const
    {
        return rules.catalanElision ? QStringLiteral("{\u00ACde/d'} ") : QStringLiteral("de ");
    }
    // The words before a day that is "about" where the language keeps its article for the day
    // after them: "um den 3. September", "omkring den 3 september", "omstreeks 3 september"
    // (never "am um", "den omkring", "op omstreeks"); empty where the general rule holds.
    QString aboutBeforeDay(const QString& about, const QString& on) const
    {
        switch (rules.aboutBeforeDay) {
        case DateRules::AboutBeforeDay::AboutDen:
            return about + QStringLiteral(" den");
        case DateRules::AboutBeforeDay::AboutOn:
            return about + QLatin1Char(' ') + on;
        case DateRules::AboutBeforeDay::AboutAlone:
            return about;
        case DateRules::AboutBeforeDay::General:
            break;
        }
        return {};
    }
    bool frenchArticles() const { return rules.dayArticle == DateRules::DayArticle::Le; }

    DateRules rules;
};

// ---- The phrase of styles 3 and 4 ----------------------------------------------------------

class PhraseWriter {
public:
    PhraseWriter(const Request& request, const DatePhrasingOptions& options,
                 const PhraseProvider& phrases)
        : request_(request), options_(options), phrases_(phrases), language_(phrases)
    {
    }

    QString phrase(const WorkingDate& date, bool quarter, const QString& remainder) const;
    QString alternatePhrase(bool appended) const;

private:
    QString tag(const char16_t* name) const { return phrases_.phrase(QStringView(name)); }
    bool style3() const { return request_.style == int(DateStyle::Phrase); }
    int monthsInYear() const
    {
        return request_.calendar == CalendarCode::Hebrew ||
                       request_.calendar == CalendarCode::FrenchRepublican
                   ? 13
                   : 12;
    }

    QString quarterPhrase(const QString& code) const;
    QString datePhrase(const QString& code, QString& closing) const;
    QString singlePrefix(QChar start, const QString& code, bool& templated) const;
    QString rangePrefix(QChar start, QChar end, const QString& code) const;
    QString rangeConnector(QChar start, QChar end, bool& templated, const QString& code) const;
    QString westSlavicYearNoun(QChar qualifier, bool between = false, bool twoYears = false) const;
    // yearWritten: the year follows the month in the phrase (and takes its "de").
    void appendDayAndMonth(QString& text, int day, int monthField, const QString& yearDigits,
                           bool yearWritten) const;
    QString finnishMonthEnding(const QString& before, int day) const;
    enum class FinnishCase { Bare, Elative, Illative, Partitive, Inessive, Genitive };
    QString finnishDate(const QString& code, int at, FinnishCase grammaticalCase) const;
    std::optional<QString> finnishPostposed(const QString& code) const;
    void appendMonth(QString& text, int day, int month, bool asWord, bool yearFollows,
                     bool deLanguage) const;
    void resolveArticleMarkers(QString& text, int day) const;
    void articleBeforeDay(QString& text) const;
    qsizetype frenchPrepositionWithoutDay(QString& text) const;
    struct YearPart {
        QString year;
        QString era;
    };
    YearPart yearPart(QString& text, const QString& yearDigits, bool beforeChrist) const;
    QString single(const QString& code, QString& closing) const;
    QString range(const QString& code) const;
    QString afterTemplateHead() const;
    QString afterTemplateTail() const;
    QString languageCleanups(QString phrase, const QString& closing) const;
    static void SettleGermanMarker(QString& phrase, const QString& marker, const QString& word);

    const Request& request_;
    const DatePhrasingOptions& options_;
    const PhraseProvider& phrases_;
    Language language_;
};

QString PhraseWriter::phrase(const WorkingDate& date, bool quarter, const QString& remainder) const
{
    QString closing;
    QString text;
    if (quarter)
        text = quarterPhrase(date.code);
    else if (options_.datesAsRecorded && !options_.reportDataLoading)
        text = request_.recorded;
    else
        text = datePhrase(date.code, closing);

    // An estimate's word follows the date, or comes first as an adverb where the language has
    // one for it ("arviolta noin vuonna 1815", "odhadem kolem roku 1901", "uppskattningsvis
    // omkring 1815", never "noin vuonna 1815 arvioitu", "omkring 1815 uppskattat").
    // English sets the word after the date in brackets: "about 30 December 1997 (estimated)".
    const auto estimated = [&](const char16_t* word) {
        QString after = tag(word);
        if (language_.rules.estimateInBrackets && !after.startsWith(u'('))
            after = u'(' + after + u')';
        text = language_.rules.estimateBeforeDate ? tag(word) + Blank + text.trimmed()
                                                  : TrimmedRight(text) + Blank + after;
    };
    // A month without its year ends in a blank ("in about February "): one blank parts it
    // from what follows.
    if (date.wftEstimate)
        estimated(u"DATE_WFT_ESTIMATE");
    else if (!date.interpreted.isEmpty())
        text = TrimmedRight(text) + Blank + date.interpreted;
    else if (date.estimate)
        estimated(u"DATE_ESTIMATED");

    if (!request_.altText.isEmpty())
        text += QStringLiteral(" (") + alternatePhrase(true) + QLatin1Char(')');

    text = languageCleanups(text, closing);
    if (date.interpreted.isEmpty() && !remainder.isEmpty())
        text += Blank + remainder;
    return text;
}

// "in the quarter ending September 1866", "in the 3rd quarter of 1866", "in Q3 1866".
QString PhraseWriter::quarterPhrase(const QString& code) const
{
    const int year = CodeNumber(code, 6, 4);
    const int middleMonth = CodeNumber(code, 4, 2);
    const int quarter = (middleMonth + 1) / 3;
    const QString yearText = style3() ? Blank + QString::number(year) : QString();
    const QString in = tag(u"DATE_IN_M");
    switch (options_.quarterFormat) {
    case 0:
        return in + QStringLiteral(" the quarter ending ") +
               LongMonthEnglish(CalendarCode::Gregorian, middleMonth + 1) + yearText;
    case 1:
        return in + QStringLiteral(" the ") + phrases_.Nth(quarter) +
               (style3() ? QStringLiteral(" quarter of") + yearText : QStringLiteral(" quarter"));
    default:
        return in + QStringLiteral(" Q") + QString::number(quarter) + yearText;
    }
}

QString PhraseWriter::datePhrase(const QString& code, QString& closing) const
{
    if (language_.rules.finnishCases)
        if (std::optional<QString> postposed = finnishPostposed(code))
            return *std::move(postposed);
    return code.at(11) == QLatin1Char('N') ? single(code, closing) : range(code);
}

// The DATE_AFTER phrase may hold " <date> ": the date then stands inside the phrase.
QString PhraseWriter::afterTemplateHead() const
{
    const QString after = tag(u"DATE_AFTER");
    const qsizetype at = after.indexOf(QLatin1String(" <date> "));
    return at < 0 ? after + Blank : after.left(at) + Blank;
}

QString PhraseWriter::afterTemplateTail() const
{
    const QString after = tag(u"DATE_AFTER");
    const qsizetype at = after.indexOf(QLatin1String(" <date> "));
    return at < 0 ? QString() : after.mid(at + 7);
}

// The West Slavic languages name a bare year after a preposition by the noun "rok" in the case
// the preposition governs, as the language's DATE_YEAR_NOUN gives its cases
// ("genitive/instrumental/locative/plural instrumental"): "od roku 1870", "przed rokiem 1896",
// "po roce 1897", "kolem roku 1852", "między rokiem 1893 a 1895", "mezi lety 1979 a 1984".
// Empty where the year needs no noun. twoYears: the range ends in a bare year too.
QString PhraseWriter::westSlavicYearNoun(QChar qualifier, bool between, bool twoYears) const
{
    const QString nouns = tag(u"DATE_YEAR_NOUN");
    if (nouns.isEmpty())
        return {};
    const QStringList cases = nouns.split(u'/');
    const auto inCase = [&](qsizetype at) { return cases.value(at, cases.front()).trimmed(); };
    const QString genitive = inCase(0), instrumental = inCase(1);
    // Between two bare years the years are counted in the plural ("mezi lety 1979 a 1984"),
    // or the singular stays where the language keeps it ("między rokiem 1979 a 1984").
    if (between && twoYears)
        return cases.size() > 3 ? inCase(3) : instrumental;
    if (between)
        return instrumental;
    switch (qualifier.toUpper().unicode()) {
    case 'B':
        return instrumental;
    case 'A':
        return inCase(2);
    case 'C':
    case 'W':
    case 'K':
    case 'I':
    case 'F':
    case 'U':
        return genitive;
    default:
        return {};
    }
}

QString PhraseWriter::singlePrefix(QChar start, const QString& code, bool& templated) const
{
    const bool yearAlone = CodeNumber(code, 2, 2) == 0 && CodeNumber(code, 4, 2) == 0;
    if (const QString noun = yearAlone ? westSlavicYearNoun(start) : QString(); !noun.isEmpty()) {
        const char16_t* word = u"DATE_ABOUT";
        switch (start.toUpper().unicode()) {
        case 'B':
            word = u"DATE_BEFORE";
            break;
        case 'A':
            word = u"DATE_AFTER";
            break;
        case 'F':
            word = u"DATE_FROM";
            break;
        case 'U':
            word = u"DATE_UNTIL";
            break;
        default:
            break;
        }
        return tag(word) + Blank + noun + Blank;
    }
    switch (start.toUpper().unicode()) {
    case 'B':
        return tag(u"DATE_BEFORE") + Blank;
    case 'A':
        templated = true;
        return afterTemplateHead();
    case 'C':
    case 'W':
    case 'K':
    case 'I': {
        const QString about = tag(u"DATE_ABOUT") + Blank;
        const bool day = CodeNumber(code, 2, 2) != 0;
        if (const QString beforeDay = language_.aboutBeforeDay(tag(u"DATE_ABOUT"), tag(u"DATE_ON"));
            day && !beforeDay.isEmpty())
            return beforeDay + Blank;
        if (style3())
            return about;
        int month = CodeNumber(code, 4, 2);
        if (month > 50)
            month -= 50;
        // Only English says "on about 23 April"; elsewhere "about" stands for "on" ("hacia el
        // 23 de abril", never "el hacia").
        if (day)
            return language_.rules.qualifierKeepsPreposition ? tag(u"DATE_ON") + Blank + about
                                                             : about;
        // The West Slavic "about" governs the month's genitive itself: "kolem února",
        // "około lutego", never "kolem v únoru"; only English says "in about May" ("omkring
        // maj", "um Mai").
        if (month != 0)
            return language_.rules.qualifierKeepsPreposition ? tag(u"DATE_IN_M") + Blank + about
                                                             : about;
        // Only English says "in about 1850"; "about" stands alone elsewhere ("um 1850").
        return language_.rules.qualifierKeepsPreposition ? tag(u"DATE_IN_Y") + Blank + about
                                                         : about;
    }
    case 'F':
        if (const QString alone = tag(u"DATE_FROM_ALONE"); !alone.isEmpty())
            return alone + Blank;
        return tag(u"DATE_FROM") + Blank;
    case 'U':
        return tag(u"DATE_UNTIL") + Blank;
    default:
        return {};
    }
}

QString PhraseWriter::rangePrefix(QChar start, QChar end, const QString& code) const
{
    const QString between = tag(u"DATE_BETWEEN");
    QString prefix = between + Blank;
    switch (start.toUpper().unicode()) {
    case 'B':
    case 'U':
        prefix += tag(u"DATE_BEFORE") + Blank;
        break;
    case 'C':
    case 'W':
    case 'K':
    case 'I':
        prefix += tag(u"DATE_ABOUT") + Blank;
        break;
    default:
        break;
    }
    // From one date to another is a period, not a range.
    const QChar s = start.toUpper();
    if ((s == QLatin1Char('A') || s == QLatin1Char('F')) && end.toUpper() == QLatin1Char('U') &&
        !tag(u"DATE_FROM").isEmpty())
        ReplaceAll(prefix, between, tag(u"DATE_FROM"));
    const bool period = prefix.startsWith(tag(u"DATE_FROM") + Blank);
    if (CodeNumber(code, 2, 2) == 0 && CodeNumber(code, 4, 2) == 0 &&
        prefix == (period ? tag(u"DATE_FROM") : between) + Blank)
        if (const QString noun =
                westSlavicYearNoun(QLatin1Char('F'), !period,
                                   CodeNumber(code, 13, 2) == 0 && CodeNumber(code, 15, 2) == 0);
            !noun.isEmpty())
            prefix += noun + Blank;
    return prefix;
}

QString PhraseWriter::rangeConnector(QChar start, QChar end, bool& templated,
                                     const QString& code) const
{
    const QChar s = start.toUpper();
    const QChar e = end.toUpper();
    QString connector;
    if (e == QLatin1Char('A')) {
        templated = true;
        connector = Blank + tag(u"GENERAL_AND") + Blank + afterTemplateHead();
    } else if (e == QLatin1Char('C')) {
        connector = Blank + tag(u"GENERAL_AND") + Blank + tag(u"DATE_ABOUT") + Blank;
    } else if (s == QLatin1Char('F')) {
        connector = Blank + tag(u"DATE_TO") + Blank;
    } else {
        connector = Blank + tag(u"DATE_AND") + Blank;
    }
    if (s == QLatin1Char('A') && e == QLatin1Char('U') && !tag(u"DATE_TO").isEmpty())
        ReplaceAll(connector, tag(u"DATE_AND"), tag(u"DATE_TO"));
    // "od roku 1870 do roku 1880": the end of a period names its year as its start does.
    if ((s == QLatin1Char('A') || s == QLatin1Char('F')) && e == QLatin1Char('U') &&
        CodeNumber(code, 13, 2) == 0 && CodeNumber(code, 15, 2) == 0 &&
        connector == Blank + tag(u"DATE_TO") + Blank)
        if (const QString noun = westSlavicYearNoun(QLatin1Char('U')); !noun.isEmpty())
            connector += noun + Blank;
    // "między 26 marca 1519 a rokiem 1520": a bare year that ends a range opened by a day or a
    // month takes the noun itself; after a bare year it shares the start's ("między rokiem 1511
    // a 1512").
    const bool startYearAlone = CodeNumber(code, 2, 2) == 0 && CodeNumber(code, 4, 2) == 0;
    const bool endYearAlone = CodeNumber(code, 13, 2) == 0 && CodeNumber(code, 15, 2) == 0;
    if (!startYearAlone && endYearAlone && connector == Blank + tag(u"DATE_AND") + Blank)
        if (const QString noun = westSlavicYearNoun(QLatin1Char('F'), true); !noun.isEmpty())
            connector += noun + Blank;
    return connector;
}

// "{¬le}" (French) and "{¬el}" (Spanish, Catalan) stay only before a day number.
void PhraseWriter::resolveArticleMarkers(QString& text, int day) const
{
    if (language_.frenchArticles())
        ReplaceAll(text, QStringLiteral(" {\u00ACle}"),
                   day != 0 ? QStringLiteral(" le") : QString());
    else if (language_.rules.dayArticle != DateRules::DayArticle::None)
        ReplaceAll(text, QStringLiteral(" {\u00ACel}"),
                   day != 0 ? QStringLiteral(" el") : QString());
}

// Spanish and French name a day after a preposition with its article, a year without:
// "antes del 8 de julio" but "antes de 1332", "hacia el 23 de abril", "vers le 23 avril", "entre
// le 1er et le 5 mai". A preposition that brings its own article ("du", "au", "jusqu'au") or a
// marker for it is left alone.
void PhraseWriter::articleBeforeDay(QString& text) const
{
    // Danish, Norwegian and Swedish keep the day's "den" after a preposition: "før den 31.
    // december", "mellem den 5. april og den 6. maj", "från den 5 april" ("omkring den" has
    // it already).
    if (language_.rules.dayArticleAfterPreposition) {
        for (const char16_t* word : {u"DATE_BEFORE", u"DATE_AFTER", u"DATE_BETWEEN", u"DATE_AND",
                                     u"DATE_FROM", u"DATE_TO", u"DATE_UNTIL"}) {
            const QString preposition = tag(word);
            if (!preposition.isEmpty() && text.endsWith(preposition + Blank) &&
                (text.size() == preposition.size() + 1 ||
                 text.at(text.size() - preposition.size() - 2) == Blank)) {
                text += tag(u"DATE_ON") + Blank;
                return;
            }
        }
        return;
    }
    const bool spanish = language_.rules.dayArticle == DateRules::DayArticle::El;
    if (!spanish && !language_.frenchArticles())
        return;
    for (const char16_t* word : {u"DATE_BEFORE", u"DATE_AFTER", u"DATE_ABOUT", u"DATE_BETWEEN",
                                 u"DATE_AND", u"DATE_FROM", u"DATE_TO", u"DATE_UNTIL"}) {
        const QString preposition = tag(word);
        if (preposition.isEmpty() || !text.endsWith(preposition + Blank))
            continue;
        if (preposition.contains(u"{\u00AC"))
            return;
        const QStringView last = QStringView(preposition).mid(preposition.lastIndexOf(u' ') + 1);
        if (spanish) {
            if (last == u"de")
                text.insert(text.size() - 1, QLatin1Char('l'));
            else if (last != u"el" && last != u"del" && last != u"al")
                text += QStringLiteral("el ");
        } else if (last != u"le" && !last.endsWith(u"du") && !last.endsWith(u"au")) {
            text += QStringLiteral("le ");
        }
        return;
    }
}

void PhraseWriter::appendMonth(QString& text, int day, int month, bool asWord, bool yearFollows,
                               bool deLanguage) const
{
    // A month written as a number could be a day in the other order: show it as a number.
    const bool ambiguous = !asWord && options_.bothDateTypes && day >= 1 && day <= monthsInYear() &&
                           month <= monthsInYear();
    if (ambiguous) {
        text += QString::number(month) + Blank;
        return;
    }
    // A month without a day, on its own or after the "in" of its language; the West Slavic
    // "after" governs the same locative ("po marcu"), "before" and "between" the instrumental
    // ("przed marcem", "mezi březnem 1884 a dubnem 1886").
    // Czech and Slovak decline a month after its day as well ("po 13. květnu", "před 13.
    // květnem", "mezi 30. lednem 1727 a 30. lednem 1728"): the word before the day decides.
    const bool czechOrSlovak = language_.rules.monthDeclinedAfterDay;
    QStringView lead(text);
    if (day != 0 && czechOrSlovak) {
        lead = lead.chopped(lead.endsWith(Blank) ? 1 : 0);
        lead = lead.left(lead.lastIndexOf(Blank) + 1);
    }
    const bool governed = language_.rules.westSlavic() && (day == 0 || czechOrSlovak);
    const bool after = governed && lead.endsWith(QString(tag(u"DATE_AFTER") + Blank));
    const bool alone =
        (day == 0 && (text.isEmpty() || text.endsWith(tag(u"DATE_IN_M") + Blank))) || after;
    const bool instrumental = governed && (lead.endsWith(QString(tag(u"DATE_BEFORE") + Blank)) ||
                                           lead.endsWith(QString(tag(u"DATE_BETWEEN") + Blank)) ||
                                           lead.endsWith(QString(tag(u"DATE_AND") + Blank)));
    const QString name = instrumental ? CasedMonthInstrumental(request_.calendar, month, phrases_)
                         : alone      ? CasedMonthAlone(request_.calendar, month, phrases_)
                                      : CasedLongMonth(request_.calendar, month, phrases_);
    if (deLanguage) {
        text += (day != 0 ? language_.deConnector() : QString()) + name + Blank;
        if (yearFollows)
            text += language_.deConnector();
    } else if (language_.rules.finnishCases) {
        text += name + finnishMonthEnding(text, day) + Blank;
    } else {
        text += name + Blank;
    }
}

// Finnish puts the month in the case its date asks for: after a day the partitive
// ("15. toukokuuta"), on its own the inessive ("toukokuussa 1876"), after "ennen" the
// partitive.
QString PhraseWriter::finnishMonthEnding(const QString& before, int day) const
{
    if (day != 0)
        return QStringLiteral("ta");
    const QString lead = before.trimmed();
    if (lead.isEmpty() || lead == tag(u"DATE_ABOUT") || lead == tag(u"DATE_AFTER"))
        return QStringLiteral("ssa");
    if (lead == tag(u"DATE_BEFORE"))
        return QStringLiteral("ta");
    return {};
}

// One date of a code (at 0 the start, at 11 the end) in a Finnish case: a day keeps its
// partitive month ("3. kesäkuuta 1899"), a month takes the case's ending ("tammikuusta 1891",
// "helmikuuhun 1892", "kesäkuun 1899") and a year alone the case of "vuosi" ("vuodesta 1887",
// "vuoteen 1890", "vuotta 1896", "vuoden 1850"); the bare case writes a year as its number, as a
// period's dash wants it.
QString PhraseWriter::finnishDate(const QString& code, int at, FinnishCase grammaticalCase) const
{
    static constexpr const char16_t* monthEndings[] = {u"", u"sta", u"hun", u"ta", u"ssa", u"n"};
    static constexpr const char16_t* yearWords[] = {u"",        u"vuodesta ", u"vuoteen ",
                                                    u"vuotta ", u"",          u"vuoden "};
    const int day = CodeNumber(code, at + 2, 2);
    const int monthField = CodeNumber(code, at + 4, 2);
    const int month = monthField > 50 ? monthField - 50 : monthField;
    const QString yearDigits = code.mid(at + 5, 4);
    const auto index = std::size_t(grammaticalCase);

    QString text;
    if (day != 0)
        appendDayAndMonth(text, day, monthField, yearDigits, style3());
    else if (month != 0)
        text = CasedMonthAlone(request_.calendar, month, phrases_) +
               QStringView(monthEndings[index]).toString() + Blank;
    else if (grammaticalCase == FinnishCase::Inessive)
        text = tag(u"DATE_IN_Y") + Blank;
    else
        text = QStringView(yearWords[index]).toString();
    YearPart year = yearPart(text, yearDigits, code.at(at).isLower());
    year.era = DualYearSuffix(QStringView(code).sliced(at)) + year.era;
    if (!style3() && month != 0)
        return TrimmedRight(text);
    return text + year.year + year.era;
}

// Finnish "from" and "until" are postpositions that put the date before them in the case they
// govern: "vuodesta 1887 alkaen", "3. kesäkuuta 1899 alkaen", "helmikuuhun 1892 asti". A period
// runs from the elative to the illative ("maaliskuusta 1884 huhtikuuhun 1886") or, once a day
// is known, across a dash ("20. tammikuuta 1881 – 22. marraskuuta 1883"); "before" and "about"
// take a year with its word ("ennen vuotta 1896", "noin vuonna 1762"), and "after" is a
// postposition as well, after the genitive ("vuoden 1897 jälkeen", "kesäkuun 1899 jälkeen",
// "3. kesäkuuta 1899 jälkeen"). Nothing for the dates whose words stand before them as
// elsewhere.
std::optional<QString> PhraseWriter::finnishPostposed(const QString& code) const
{
    const QChar start = code.at(0).toUpper();
    const QChar end = code.at(11).toUpper();
    const QString after = tag(u"DATE_AFTER");
    if (end == QLatin1Char('N')) {
        switch (start.unicode()) {
        case 'F':
            return finnishDate(code, 0, FinnishCase::Elative) + Blank + tag(u"DATE_FROM");
        case 'U':
            return finnishDate(code, 0, FinnishCase::Illative) + Blank + tag(u"DATE_UNTIL");
        case 'B':
            return tag(u"DATE_BEFORE") + Blank + finnishDate(code, 0, FinnishCase::Partitive);
        case 'A':
            if (after.contains(QLatin1String("<date>")))
                return std::nullopt;
            return finnishDate(code, 0, FinnishCase::Genitive) + Blank + after;
        case 'E':
            // A month without its year needs no word for "in" beside its own inessive.
            if (style3() || CodeNumber(code, 2, 2) != 0 || CodeNumber(code, 4, 2) == 0)
                return std::nullopt;
            return finnishDate(code, 0, FinnishCase::Inessive);
        case 'C':
        case 'W':
        case 'K':
        case 'I':
            if (CodeNumber(code, 2, 2) != 0 || CodeNumber(code, 4, 2) != 0)
                return std::nullopt;
            return tag(u"DATE_ABOUT") + Blank + finnishDate(code, 0, FinnishCase::Inessive);
        default:
            return std::nullopt;
        }
    }
    if ((start != QLatin1Char('F') && start != QLatin1Char('A')) || end != QLatin1Char('U'))
        return std::nullopt;
    if (CodeNumber(code, 2, 2) != 0 || CodeNumber(code, 13, 2) != 0)
        return finnishDate(code, 0, FinnishCase::Bare) + Blank + tag(u"DATE_TO") + Blank +
               finnishDate(code, 11, FinnishCase::Bare);
    return finnishDate(code, 0, FinnishCase::Elative) + Blank +
           finnishDate(code, 11, FinnishCase::Illative);
}

void PhraseWriter::appendDayAndMonth(QString& text, int day, int monthField,
                                     const QString& yearDigits, bool yearWritten) const
{
    const bool yearFollows = yearWritten && yearDigits != QLatin1String("0000");
    const bool asWord = monthField > 50;
    const int month = asWord ? monthField - 50 : monthField;
    const QString dayText = QString::number(day) + tag(u"DATE_ON_SUFF");
    // Only English writes the month first; every other language keeps its day first
    // ("am 29. Mai 1917", never "am Mai 29., 1917").
    if ((options_.dateFormat == 1 || options_.dateFormat == 2) && language_.rules.monthMayLead) {
        if (month != 0)
            appendMonth(text, day, month, asWord, yearFollows, language_.rules.deBetweenParts);
        // The comma parts the day from a year that follows: "October 3, 1675", "October 3".
        if (day != 0)
            text += dayText + (yearFollows ? QStringLiteral(", ") : QString(Blank));
        return;
    }
    if (day != 0) {
        articleBeforeDay(text);
        text += dayText + Blank;
    }
    resolveArticleMarkers(text, day);
    const qsizetype frenchDe = day == 0 ? frenchPrepositionWithoutDay(text) : -1;
    if (month != 0)
        appendMonth(text, day, month, asWord, yearFollows, language_.rules.deBetweenParts);
    // "d'avril 1997", "d'octobre".
    if (frenchDe >= 0 && frenchDe + 3 < text.size() &&
        QStringView(u"a\u00E0\u00E2e\u00E9i\u00EEo\u00F4uAEIOU").contains(text.at(frenchDe + 3)))
        text.replace(frenchDe, 3, QStringLiteral("d'"));
}

// The French words of a period take their article only before a day ("du 3 mai 1997 au 5 juin
// 1998", "jusqu'au 3 mai"): before a month or a year they are "de", "à" and "jusqu'en" ("de
// 1997 à 1998", "jusqu'en mars 1998", "à partir de 1997"). The place of a "de" put in, for its
// elision before a vowel; -1 where there is none.
qsizetype PhraseWriter::frenchPrepositionWithoutDay(QString& text) const
{
    if (!language_.frenchArticles())
        return -1;
    static const std::pair<QStringView, QStringView> Forms[] = {
        {u"jusqu'au ", u"jusqu'en "}, {u"du ", u"de "}, {u"au ", u"\u00E0 "}};
    for (const auto& [withArticle, without] : Forms) {
        if (!text.endsWith(withArticle))
            continue;
        const qsizetype at = text.size() - withArticle.size();
        if (at > 0 && !text.at(at - 1).isSpace() && text.at(at - 1) != u'\'')
            continue;
        text.replace(at, withArticle.size(), without.toString());
        return without == u"de " ? at : -1;
    }
    return -1;
}

PhraseWriter::YearPart PhraseWriter::yearPart(QString& text, const QString& yearDigits,
                                              bool beforeChrist) const
{
    if (yearDigits == QLatin1String("0000") || yearDigits.isEmpty()) {
        text = TrimmedRight(text);
        return {QStringLiteral(" (") + tag(u"DATE_YEAR_UNKNOWN") + QLatin1Char(')'), {}};
    }
    const int year = yearDigits.toInt();
    YearPart part{QString::number(year), {}};
    if (request_.calendar == CalendarCode::Hebrew) {
        if (Hebrew_LeapYear(year) && !text.contains(QLatin1String(" Adar Sheni")))
            text.replace(QLatin1String(" Adar"), QLatin1String(" Adar Rishon"));
    } else if (request_.calendar == CalendarCode::FrenchRepublican) {
        part.year = ConvertToRoman(year, true);
    } else if (beforeChrist) {
        part.era = options_.eraTexts.bc;
    } else if (year <= 99) {
        part.era = options_.eraTexts.ad;
    }
    return part;
}

QString PhraseWriter::single(const QString& code, QString& closing) const
{
    const QChar start = code.at(0);
    bool templated = false;
    const QString prefix = singlePrefix(start, code, templated);
    const bool hasPrefix = QStringLiteral("BACWKIFU").contains(start.toUpper());
    const int day = CodeNumber(code, 2, 2);
    int month = CodeNumber(code, 4, 2);
    if (month > 50)
        month -= 50;
    const QString yearDigits = code.mid(5, 4);

    QString head = prefix;
    appendDayAndMonth(head, day, CodeNumber(code, 4, 2), yearDigits, style3());
    YearPart year = yearPart(head, yearDigits, start.isLower());
    year.era = DualYearSuffix(code) + year.era;
    const QString yearWithEra = year.year + year.era;

    QString text;
    if (hasPrefix) {
        text = !style3() && month != 0 ? head : head + yearWithEra;
    } else if (day != 0) {
        QString lead = tag(u"DATE_ON") + Blank + head;
        const bool weekday = options_.weekdayInForce &&
                             request_.calendar == CalendarCode::Gregorian &&
                             yearDigits != QLatin1String("0000") && year.era.isEmpty() &&
                             month > 0 && yearDigits.toInt() > 0;
        if (weekday) {
            const QString name = GetWeekday(day, month, yearDigits.toInt(), phrases_);
            if (language_.rules.weekday == DateRules::WeekdayPlace::BeforeDayWithComma) {
                lead = tag(u"DATE_ON") + Blank + name + QStringLiteral(", ") + head;
                closing = QStringLiteral(",");
            } else if (language_.rules.weekday == DateRules::WeekdayPlace::BeforeDay) {
                lead = tag(u"DATE_ON") + Blank + name + Blank + head;
                closing = QStringLiteral(",");
            } else {
                closing = QStringLiteral(" (") + name + QLatin1Char(')');
            }
        }
        text = style3() ? lead + yearWithEra : TrimmedRight(lead);
    } else if (month != 0) {
        // A month takes its own "in" with or without its year ("im April", "v dubnu").
        text = tag(u"DATE_IN_M") + Blank + head + (style3() ? yearWithEra : QString());
    } else if (style3()) {
        // A date reduced to its year has no "in" where no year is known: "born (in an unknown
        // year)", never "born in (in an unknown year)".
        const bool noYear = yearDigits == QLatin1String("0000") || yearDigits.isEmpty();
        text = noYear && head.trimmed().isEmpty() ? yearWithEra.trimmed()
                                                  : tag(u"DATE_IN_Y") + Blank + head + yearWithEra;
    }
    // In a sentence, English month first sets a day's year off by commas on both sides: "on
    // June 6, 1968, in Arlington".
    if (closing.isEmpty() && options_.inSentences && language_.rules.monthMayLead &&
        options_.dateFormat == 1 && day != 0 && month != 0 && style3() &&
        yearDigits != QLatin1String("0000") && !yearDigits.isEmpty())
        closing = QStringLiteral(",");
    if (templated)
        text += afterTemplateTail();
    return text;
}

QString PhraseWriter::range(const QString& code) const
{
    const QChar start = code.at(0);
    const QChar end = code.at(11);
    const int day = CodeNumber(code, 2, 2);

    QString head = rangePrefix(start, end, code);
    appendDayAndMonth(head, day, CodeNumber(code, 4, 2), code.mid(5, 4), true);
    resolveArticleMarkers(head, day);
    YearPart startYear = yearPart(head, code.mid(5, 4), start.isLower());
    QString first = head + startYear.year + startYear.era;
    const int startDual = CodeNumber(code, 10, 2);
    if (startDual != 0)
        first += QLatin1Char('/') + QString::number(startDual);

    bool templated = false;
    QString tail = rangeConnector(start, end, templated, code);
    const QString endYearDigits = code.mid(16, 4);
    appendDayAndMonth(tail, CodeNumber(code, 13, 2), CodeNumber(code, 15, 2), endYearDigits, true);
    const int endDual = CodeNumber(code, 21, 2);
    QString endEra = endDual != 0 ? QLatin1Char('/') + QString::number(endDual) : QString();
    const YearPart endYear = yearPart(tail, endYearDigits, end.isLower());
    endEra += endYear.era;

    QString text = first + tail + endYear.year + endEra;
    if (templated)
        text += afterTemplateTail();
    return text;
}

// The words of the other calendars: the date phrased in its own calendar, with the name.
QString PhraseWriter::alternatePhrase(bool appended) const
{
    struct Label {
        const char* label;
        int codeAt;
        int calendar;
        const char16_t* name;
    };
    static constexpr Label labels[] = {
        {"Hebrew:", 9, CalendarCode::Hebrew, u"CAL_HEBREW"},
        {"Hebrew/y:", 11, CalendarCode::Hebrew, u"CAL_HEBREW"},
        {"Hebrew/yn:", 12, CalendarCode::Hebrew, u"CAL_HEBREW"},
        {"Hebrew/ny:", 12, CalendarCode::Hebrew, u"CAL_HEBREW"},
        {"French Republican:", 20, CalendarCode::FrenchRepublican, u"CAL_FRENCH"},
        {"Julian:", 9, CalendarCode::Julian, u"CAL_JULIAN"},
    };
    const QString& alt = request_.altText;
    const Label* found = nullptr;
    for (const Label& label : labels) {
        if (alt.contains(QLatin1String(label.label))) {
            found = &label;
            break;
        }
    }
    if (!found)
        return alt;

    // Day first and in full (by its year alone where the year-only format reduces the date),
    // with no recorded text and no calendar text of its own.
    DatePhrasingOptions nestedOptions = options_;
    const bool reduced = options_.dateFormat == 2 && (request_.style == int(DateStyle::Phrase) ||
                                                      request_.style == int(DateStyle::AgeKey));
    if (!reduced)
        nestedOptions.dateFormat = 0;
    const QString nested =
        ExtractDate(alt.mid(found->codeAt - 1, 99), QString(), QString(),
                    10 * found->calendar + request_.style, nestedOptions, phrases_);
    const QString name = tag(found->name);
    if (!appended)
        return nested + QStringLiteral(" (") + name + QLatin1Char(')');

    const QString colon = phrases_.separator(LangSeparator::ColonSpace);
    QString text = name + colon + nested;
    if (text.endsWith(QLatin1String(": ")))
        text.chop(2);
    // No preposition after the calendar's name.
    for (const char16_t* preposition : {u"DATE_ON", u"DATE_IN_M", u"DATE_IN_Y"})
        ReplaceAll(text, colon + tag(preposition) + Blank, colon);
    return text;
}

namespace {

// Italian writes the first of a month as an ordinal ("il 1° gennaio") and elides the article
// before a number or a month spoken with a vowel first: "l'8 aprile", "dell'11 maggio",
// "nell'879", "nell'aprile 1541", "dall'agosto".
QString ItalianDateArticles(QString phrase)
{
    static const QRegularExpression firstDay(QStringLiteral("(^|\\s)1 (?=\\p{L})"));
    phrase.replace(firstDay, QStringLiteral("\\11\u00B0 "));
    static const QRegularExpression vowelNumber(
        QStringLiteral("(^|\\s)(il|del|dal|al|nel|sul) (?=(8\\d{0,3}|11)(?!\\d)|"
                       "(aprile|agosto|ottobre)\\b)"));
    return ReplaceMatches(phrase, vowelNumber, [](const QRegularExpressionMatch& m) {
        const QString article = m.captured(2);
        return m.captured(1) +
               (article == u"il" ? QStringLiteral("l'") : article + QStringLiteral("l'"));
    });
}

} // namespace

void PhraseWriter::SettleGermanMarker(QString& phrase, const QString& marker, const QString& word)
{
    // "<dem> " stays as "dem " only before a day number in ordinal form ("5."), else it goes.
    const QString spaced = marker + Blank;
    for (qsizetype at = phrase.indexOf(spaced); at >= 0 && at + spaced.size() < phrase.size();
         at = phrase.indexOf(spaced)) {
        const qsizetype next = at + spaced.size();
        const qsizetype blank = phrase.indexOf(Blank, next);
        const bool ordinalDay =
            phrase.at(next).isDigit() && blank > 0 && phrase.at(blank - 1) == QLatin1Char('.');
        phrase.replace(at, spaced.size(), ordinalDay ? word + Blank : QString());
    }
    ReplaceFirst(phrase, marker, QString());
}

QString PhraseWriter::languageCleanups(QString phrase, const QString& closing) const
{
    if (language_.frenchArticles())
        ReplaceAll(phrase, QStringLiteral("le vers le"), QStringLiteral("vers le"));
    if (language_.rules.catalanElision) {
        ReplaceAll(phrase, QStringLiteral(" de de "), QStringLiteral(" de "));
        phrase.prepend(Blank);
        static constexpr const char* elisions[][2] = {
            {" el A", " l'A"},
            {" el Octubre", " l'Octubre"},
            {" de A", " d'A"},
            {" de Octubre", " d'Octubre"},
            {" el 1 ", " l'1 "},
            {" el 1,", " l'1,"},
            {" el 1.", " l'1."},
            {" el 11 ", " l'11 "},
            {" el 11,", " l'11,"},
            {" el 11.", " l'11."},
            {" de 1 ", " d'1 "},
            {" de 1,", " d'1,"},
            {" de 1.", " d'1."},
            {" de 11 ", " d'11 "},
            {" de 11,", " d'11,"},
            {" de 11.", " d'11."},
            // The month names in their small letters, and the article inside "del" and "al":
            // "l'abril", "abans de l'agost", "fins a l'octubre", "després de l'1 de maig".
            {" el abril", " l'abril"},
            {" el agost", " l'agost"},
            {" el octubre", " l'octubre"},
            {" del abril", " de l'abril"},
            {" del agost", " de l'agost"},
            {" del octubre", " de l'octubre"},
            {" al abril", " a l'abril"},
            {" al agost", " a l'agost"},
            {" al octubre", " a l'octubre"},
            {" del 1 ", " de l'1 "},
            {" del 11 ", " de l'11 "},
            {" al 1 ", " a l'1 "},
            {" al 11 ", " a l'11 "}};
        for (const auto& pair : elisions)
            ReplaceAll(phrase, QLatin1String(pair[0]), QLatin1String(pair[1]));
        phrase = phrases_.CheckCatalanOf(phrase.mid(1));
    }
    phrase += closing;
    if (language_.rules.catalanElision)
        phrase = phrases_.CheckCatalanOf(phrase);
    // Polish "w" takes its vowel before a month that opens with a w: "we wrześniu".
    if (language_.rules.vowelAfterPrepositionW)
        ReplaceAll(phrase, QStringLiteral("w wrze\u015Bniu"), QStringLiteral("we wrze\u015Bniu"));
    if (language_.rules.germanMarkers) {
        SettleGermanMarker(phrase, QStringLiteral("<dem>"), QStringLiteral("dem"));
        SettleGermanMarker(phrase, QStringLiteral("<zum>"), QStringLiteral("zum"));
        ReplaceFirst(phrase, QStringLiteral("von dem"), QStringLiteral("vom"));
    }
    // The first of a month is "1er" after the day's article or the weekday that follows it:
    // "le 1er mai", "du 1er au 5 mai", "jusqu'au 1er mai", "le vendredi 1er septembre".
    if (language_.frenchArticles() && phrase.contains(QLatin1String("1 "))) {
        static const QRegularExpression first(QStringLiteral(
            "(^|[\\s'])(le|du|au|lundi|mardi|mercredi|jeudi|vendredi|samedi|dimanche) 1 "));
        phrase.replace(first, QStringLiteral("\\1\\2 1er "));
    }
    if (language_.rules.italianArticles)
        phrase = ItalianDateArticles(phrase);
    // Brazil writes the first of a month as an ordinal: "1º de janeiro".
    if (language_.rules.firstDayOrdinal) {
        static const QRegularExpression firstDay(QStringLiteral("(^|\\s)1 de "));
        phrase.replace(firstDay, QStringLiteral("\\11\u00BA de "));
    }
    return phrase;
}

// ---- Entry steps shared by every style -------------------------------------------------------

QString Unreadable(const Request& request)
{
    const QString& recorded = request.recorded;
    if (request.style == int(DateStyle::SortKey))
        return QStringLiteral("0");
    if (request.style != int(DateStyle::Phrase) &&
        request.style != int(DateStyle::PhraseWithoutYear))
        return QStringLiteral("0");
    if (recorded.startsWith(QLatin1Char('(')) && recorded.endsWith(QLatin1Char(')')) &&
        recorded.size() >= 2)
        return recorded.mid(1, recorded.size() - 2);
    QString quoted = QLatin1Char('\'') + recorded + QLatin1Char('\'');
    return quoted.replace(QLatin1String("''"), QLatin1String("'"));
}

// A bracketed comment after the date, shown when such comments are not ignored.
QString BracketedRemainder(const Request& request, const DatePhrasingOptions& options)
{
    if (request.style != int(DateStyle::Phrase) || options.ignoreDateParenthetics)
        return {};
    const qsizetype open = request.recorded.indexOf(QLatin1Char('('));
    if (open < 1 || !request.recorded.endsWith(QLatin1Char(')')))
        return {};
    return request.recorded.mid(open).trimmed();
}

// In the year-only format styles 3 and 7 see no day and month.
QString WorkingCode(const Request& request, const DatePhrasingOptions& options)
{
    const bool reduce = options.dateFormat == 2 && (request.style == int(DateStyle::Phrase) ||
                                                    request.style == int(DateStyle::AgeKey));
    if (!reduce)
        return request.code;
    const QString& code = request.code;
    return SubStr(code, 1, 1) + QStringLiteral("0000") + SubStr(code, 6, 7) +
           QStringLiteral("0000") + code.right(6);
}

// ---- The common dates of a sentence, straight from the code ----------------------------------

// A text put together from a few pieces and copied once into a text of the whole length. The
// pieces are views: what they show must outlive the text() call.
class PieceText {
public:
    void add(QStringView piece) { pieces_[count_++] = piece; }
    // The digits of a number from 0 to 9999.
    void addNumber(int number)
    {
        char16_t* const end = digits_ + 4 * numbers_++ + 4;
        char16_t* at = end;
        do {
            *--at = char16_t(u'0' + number % 10);
            number /= 10;
        } while (number > 0 && at > end - 4);
        add(QStringView(at, end));
    }
    // The blanks at the end left out.
    void chopBlanks()
    {
        while (count_ > 0) {
            QStringView& last = pieces_[count_ - 1];
            while (last.endsWith(Blank))
                last.chop(1);
            if (!last.isEmpty())
                return;
            --count_;
        }
    }
    QString text() const
    {
        qsizetype size = 0;
        for (int i = 0; i < count_; ++i)
            size += pieces_[i].size();
        QString text(size, Qt::Uninitialized);
        QChar* out = text.data();
        for (int i = 0; i < count_; ++i)
            out = std::copy(pieces_[i].begin(), pieces_[i].end(), out);
        return text;
    }

private:
    QStringView pieces_[16];
    int count_ = 0;
    char16_t digits_[12] = {};
    int numbers_ = 0; // up to 3: day, year and second year
};

// The ASCII digits of code[at, at + width) as a number; -1 when one is no digit.
int CodeDigits(const QString& code, int at, int width)
{
    int number = 0;
    for (int i = at; i < at + width; ++i) {
        const char16_t c = code.at(i).unicode();
        if (c < u'0' || c > u'9')
            return -1;
        number = number * 10 + (c - u'0');
    }
    return number;
}

// The phrase of a single exact, before or about Gregorian date of a known year after Christ
// ("on 1 May 1888", "in May 1888", "before 1888", "on about 1 May"), with no text of another
// calendar and none of the options that add to a phrase, in a language whose dates follow no
// rules of their own: the commonest dates of every report, written here in one go as the
// PhraseWriter steps would write them. Nothing when the date is none of these.
std::optional<QString> CommonDatePhrase(const Request& request, const DatePhrasingOptions& options,
                                        const PhraseProvider& phrases)
{
    const DatePhraseTexts* texts = options.phraseTexts.get();
    const bool style3 = request.style == int(DateStyle::Phrase);
    if (!texts || texts->source != &phrases || !texts->plainRules ||
        request.calendar != CalendarCode::Gregorian ||
        (!style3 && request.style != int(DateStyle::PhraseWithoutYear)) ||
        !request.altText.isEmpty() || options.weekdayInForce || options.dateFormat > 1 ||
        options.dateFormat < 0 || (options.datesAsRecorded && !options.reportDataLoading))
        return std::nullopt;
    const QString& code = request.code;
    if (code.size() != 22 || code.at(11) != QLatin1Char('N'))
        return std::nullopt;
    const char16_t qualifier = code.at(0).unicode();
    if (qualifier != u'E' && qualifier != u'B' && qualifier != u'C')
        return std::nullopt;
    const int day = CodeDigits(code, 1, 2);
    const int monthField = CodeDigits(code, 3, 2);
    const int year = CodeDigits(code, 5, 4);
    const int dual = CodeDigits(code, 9, 2);
    const bool asWord = monthField > 50;
    const int month = asWord ? monthField - 50 : monthField;
    if (day < 0 || dual < 0 || year <= 0 || month < 0 || month > 12 ||
        (options.bothDateTypes && !asWord && month != 0))
        return std::nullopt;
    if (texts->language != phrases.reportLanguage())
        return std::nullopt;
    if (options.inSentences && options.dateFormat == 1 && texts->monthMayLead && day != 0 &&
        month != 0 && style3)
        return std::nullopt; // the full steps give it its closing comma

    static constexpr QStringView blank = u" ";
    PieceText text;
    const auto word = [&text](const QString& w) {
        text.add(w);
        text.add(blank);
    };
    if (qualifier == u'B') {
        word(texts->before);
        if (day != 0 && phrases.dateRules().dayArticleAfterPreposition)
            word(texts->on);
    } else if (qualifier == u'C') {
        const QString beforeDay = Language(phrases).aboutBeforeDay(texts->about, texts->on);
        if (day != 0 && !beforeDay.isEmpty()) {
            word(beforeDay);
        } else {
            // "on about 1 May" and "in about May" are English only.
            if (!style3 && texts->qualifierKeepsPreposition)
                word(day != 0 ? texts->on : month != 0 ? texts->inMonth : texts->inYear);
            word(texts->about);
        }
    } else if (day != 0) {
        word(texts->on);
    } else if (month != 0) {
        word(texts->inMonth);
    } else if (!style3) {
        return QString(); // a year alone is no phrase without its year
    } else {
        word(texts->inYear);
    }
    const auto addDay = [&] {
        text.addNumber(day);
        text.add(texts->onSuffix);
    };
    if (options.dateFormat == 1 && texts->monthMayLead) { // month first
        if (month != 0)
            word(texts->months[month - 1]);
        if (day != 0) {
            addDay();
            text.add(style3 ? u", " : blank); // the year is known (above) and follows in style 3
        }
    } else {
        if (day != 0) {
            addDay();
            text.add(blank);
        }
        if (month != 0)
            word(texts->months[month - 1]);
    }

    // Without the year, a qualified date keeps its year when it has no month.
    if (style3 || (qualifier != u'E' && month == 0)) {
        text.addNumber(year);
        if (dual != 0) {
            text.add(u"/");
            text.addNumber(dual);
        }
        if (year <= 99)
            text.add(options.eraTexts.ad);
    } else if (qualifier == u'E' && day != 0) {
        text.chopBlanks();
    }
    const QString remainder = BracketedRemainder(request, options);
    if (!remainder.isEmpty()) {
        text.add(blank);
        text.add(remainder);
    }
    return text.text();
}

QString ExtractDateFor(const Request& request, const DatePhrasingOptions& options,
                       const PhraseProvider& phrases)
{
    if (std::optional<QString> common = CommonDatePhrase(request, options, phrases))
        return *std::move(common);
    const int style = request.style;
    if (request.code == QLatin1String("PARSEFAIL"))
        return Unreadable(request);
    const QString remainder = BracketedRemainder(request, options);

    WorkingDate date;
    date.calendar = request.calendar;
    date.code = WorkingCode(request, options);

    // A quarter reads as a single about-date of its middle month, or as a quarter phrase in
    // English reports; a quarter that has lost its month to the year-only format reads as a year.
    bool quarter = false;
    if (date.code.size() > 11 && date.code.at(11) == QLatin1Char('Q')) {
        quarter = options.quarterFormat < 3 && phrases.dateRules().quarterPhrases &&
                  CodeNumber(date.code, 4, 2) != 0;
        date.code[11] = QLatin1Char('N');
    }

    if (request.code == QLatin1String("N0000000000N0000000000")) {
        const bool phrase =
            style == int(DateStyle::Phrase) || style == int(DateStyle::PhraseWithoutYear);
        return phrase ? QString() : QStringLiteral("0");
    }

    const QChar letter = date.code.isEmpty() ? QChar() : date.code.at(0).toUpper();
    date.wftEstimate = letter == QLatin1Char('W');
    date.estimate = letter == QLatin1Char('K');
    if (letter == QLatin1Char('I')) {
        const qsizetype open = request.recorded.lastIndexOf(QLatin1Char('('));
        const qsizetype close = request.recorded.lastIndexOf(QLatin1Char(')'));
        if (open >= 0 && open < close)
            date.interpreted = request.recorded.mid(open, close - open + 1);
    }

    // A date known only in another calendar, converted when the start year is known, and
    // then seen as the year-only format sees every date.
    bool converted = false;
    if (options.convertAltCalendars && !request.altText.isEmpty() && request.code.isEmpty()) {
        const qsizetype colon = request.altText.indexOf(QLatin1Char(':'));
        if (colon >= 0 && request.altText.mid(colon + 7, 4) != QLatin1String("0000")) {
            const QString code = ConvertToGregorian(request.altText);
            converted = !code.isEmpty();
            if (converted)
                date.code = WorkingCode({code, request.recorded, request.altText, request.calendar,
                                         request.style, request.rangeStart},
                                        options);
        }
    }

    const PhraseWriter writer(request, options, phrases);
    if (request.code.isEmpty() && !converted) {
        if (style == int(DateStyle::SortKey))
            return QStringLiteral("0");
        if (style == int(DateStyle::Phrase) && !request.altText.isEmpty())
            return writer.alternatePhrase(false);
        return {};
    }

    switch (DateStyle(style)) {
    case DateStyle::QualifiedYear:
        return QualifiedYear(date, false, options, phrases);
    case DateStyle::CompactQualifiedYear:
        return QualifiedYear(date, true, options, phrases);
    case DateStyle::YearNumber:
        return YearNumber(date);
    case DateStyle::SortKey:
        return SortKey(date);
    case DateStyle::AgeKey:
        return AgeKey(date, request.rangeStart);
    case DateStyle::Phrase:
    case DateStyle::PhraseWithoutYear:
        if (date.code.size() < 22)
            return {}; // no code of a date to phrase
        return writer.phrase(date, quarter, remainder);
    }
    return {};
}

} // namespace

namespace {

// The tags of the AgeWording values, in their order.
constexpr const char16_t* AgeWordingTags[] = {u"AGE_YEARS_ONLY",
                                              u"AGED_FROM_INFANCY",
                                              u"AGE_AS_AN_INFANT",
                                              u"AGED_FROM_AGE",
                                              u"AGED",
                                              u"AGED_FROM_AGE_ABOUT",
                                              u"AGED_ABOUT",
                                              u"AGED_WHEN_OLDER_THAN",
                                              u"AGED_WHEN_YOUNGER_THAN",
                                              u"AGE_YEAR_ONLY"};
static_assert(std::size(AgeWordingTags) == std::extent_v<decltype(DatePhraseTexts::ageWordings)>);

} // namespace

QString AgeWordingText(AgeWording wording, const DatePhrasingOptions& options,
                       const PhraseProvider& phrases)
{
    const auto index = std::size_t(wording);
    const DatePhraseTexts* texts = options.phraseTexts.get();
    if (texts && texts->source == &phrases && texts->language == phrases.reportLanguage())
        return texts->ageWordings[index];
    return phrases.phrase(QStringView(AgeWordingTags[index]));
}

std::shared_ptr<const DatePhraseTexts> MakeDatePhraseTexts(const PhraseProvider& phrases)
{
    auto texts = std::make_shared<DatePhraseTexts>();
    texts->source = &phrases;
    texts->language = phrases.reportLanguage();
    texts->plainRules = phrases.dateRules().plainDates();
    texts->monthMayLead = phrases.dateRules().monthMayLead;
    texts->qualifierKeepsPreposition = phrases.dateRules().qualifierKeepsPreposition;
    texts->on = phrases.phrase(u"DATE_ON");
    texts->onSuffix = phrases.phrase(u"DATE_ON_SUFF");
    texts->inMonth = phrases.phrase(u"DATE_IN_M");
    texts->inYear = phrases.phrase(u"DATE_IN_Y");
    texts->before = phrases.phrase(u"DATE_BEFORE");
    texts->about = phrases.phrase(u"DATE_ABOUT");
    for (int month = 1; month <= 12; ++month)
        texts->months[month - 1] = CasedLongMonth(CalendarCode::Gregorian, month, phrases);
    for (std::size_t i = 0; i < std::size(AgeWordingTags); ++i)
        texts->ageWordings[i] = phrases.phrase(QStringView(AgeWordingTags[i]));
    return texts;
}

void ReadDatesFrom(DatePhrasingOptions& options, const PhraseProvider& from,
                   const PhraseProvider& to)
{
    EraTexts& era = options.eraTexts;
    for (QString* text : {&era.bc, &era.ad, &era.compactBc, &era.compactAd})
        *text = UnsharedCopy(*text);
    if (!options.phraseTexts)
        return;
    auto over = std::make_shared<DatePhraseTexts>(*options.phraseTexts);
    if (over->source == &from)
        over->source = &to;
    for (QString* text : {&over->language, &over->on, &over->onSuffix, &over->inMonth,
                          &over->inYear, &over->before, &over->about})
        *text = UnsharedCopy(*text);
    for (QString& text : over->months)
        text = UnsharedCopy(text);
    for (QString& text : over->ageWordings)
        text = UnsharedCopy(text);
    options.phraseTexts = std::move(over);
}

EraTexts MakeEraTexts(int eraFormat, const PhraseProvider& phrases)
{
    EraTexts texts;
    texts.bc = Blank + phrases.phrase(eraFormat == 1 ? u"ERA_BCE" : u"ERA_BC");
    texts.ad = Blank + phrases.phrase(eraFormat == 1 ? u"ERA_CE" : u"ERA_AD");
    texts.compactBc = QString(texts.bc).remove(QLatin1Char('.'));
    texts.compactAd = QString(texts.ad).remove(QLatin1Char('.'));
    return texts;
}

QString ExtractDate(const QString& dateCode, const QString& recordedText,
                    const QString& altCalendarText, int mode, const DatePhrasingOptions& options,
                    const PhraseProvider& phrases)
{
    return ExtractDateFor(DecodeMode(dateCode, recordedText, altCalendarText, mode), options,
                          phrases);
}

double SortKeyValue(QStringView digits)
{
    // Fifteen digits or fewer are a whole number a double holds exactly.
    if (const std::optional<qint64> value = PlainDigitsValue(digits, 15))
        return double(*value);
    return digits.toDouble();
}

qint64 ExtractSortNumber(QStringView dateCode, QStringView altCalendarText,
                         const DatePhrasingOptions& options, const PhraseProvider& phrases)
{
    if (dateCode.isEmpty())
        return ExtractDate(QString(), QString(), altCalendarText.toString(),
                           int(DateStyle::SortKey), options, phrases)
            .toLongLong();
    if (dateCode == QLatin1String("PARSEFAIL") ||
        dateCode == QLatin1String("N0000000000N0000000000"))
        return 0;
    // The sort key reads the qualifier, day, month and start year, which the entry steps leave
    // as they are in the Gregorian style.
    return SortKeyNumber(dateCode);
}

QString ExtractAgeKey(const QString& dateCode, bool rangeStart, const QString& altCalendarText,
                      const DatePhrasingOptions& options, const PhraseProvider& phrases)
{
    const QString noRecordedText;
    Request request = DecodeMode(dateCode, noRecordedText, altCalendarText, int(DateStyle::AgeKey));
    request.rangeStart = rangeStart;
    return ExtractDateFor(request, options, phrases);
}

AgeKeyText::AgeKeyText(const QString& dateCode, bool rangeStart, const QString& altCalendarText,
                       const DatePhrasingOptions& options, const PhraseProvider& phrases)
{
    // The entry steps change nothing of such a code that the key reads: its other-calendar
    // text is read only for a date without a code, and a quarter keeps its digits.
    direct_ = dateCode.size() == 22 && options.dateFormat != 2 &&
              dateCode != QLatin1String("N0000000000N0000000000");
    if (direct_)
        WriteAgeKey(dateCode, rangeStart, key_);
    else
        general_ = ExtractAgeKey(dateCode, rangeStart, altCalendarText, options, phrases);
}

QString GetWeekday(int day, int month, int year, const PhraseProvider& phrases)
{
    static constexpr const char16_t* names[] = {u"SUNDAY",   u"MONDAY", u"TUESDAY", u"WEDNESDAY",
                                                u"THURSDAY", u"FRIDAY", u"SATURDAY"};
    const qint64 julianDay = ConvertGregorianToBaseDay(year, month, day);
    return DateNameInText(phrases.phrase(QStringView(names[FloorMod(julianDay + 1, 7)])), phrases);
}

QString QualifierBeforeYear(QString phrase)
{
    for (const QString& marker : {QStringLiteral("<dem>"), QStringLiteral("<zum>")}) {
        const qsizetype at = phrase.indexOf(marker);
        if (at < 0)
            continue;
        const bool blankBefore = at > 0 && phrase.at(at - 1) == Blank;
        phrase.remove(blankBefore ? at - 1 : at, marker.size() + (blankBefore ? 1 : 0));
    }
    return phrase;
}

} // namespace rw
