#include "dates/Ages.h"

#include "core/Strings.h"
#include "dates/Calendars.h"
#include "dates/DatePhrasing.h"
#include "dates/PhraseProvider.h"
#include "dates/YearForms.h"

#include <QRegularExpression>
#include <QStringBuilder>

#include <algorithm>
#include <cmath>

namespace rw {

namespace {

constexpr QChar Blank(' ');

QString TrimmedRight(QString text)
{
    while (text.endsWith(Blank))
        text.chop(1);
    return text;
}

// One age key read as a date: qualifier " " (plain), "c" (about), "b" (before), "a" (after) or
// another letter, with the missing parts of a year or month filled in by what it stands for.
struct KeyDate {
    QChar qualifier;
    int day = 0;
    int month = 0;
    int year = 0;
};

// A key's qualifier letter, lower case, and whether it was written lower case (a year before
// Christ). The codes write ASCII letters, answered without the Unicode tables.
struct KeyLetter {
    QChar lower;
    bool wasLower = false;
};

KeyLetter ReadKeyLetter(QChar letter)
{
    const char16_t c = letter.unicode();
    if (c >= u'a' && c <= u'z')
        return {letter, true};
    if (c >= u'A' && c <= u'Z')
        return {QChar(char16_t(c - u'A' + u'a')), false};
    if (c < 0x80)
        return {letter, false};
    return {letter.toLower(), letter.isLetter() && letter.isLower()};
}

KeyDate ReadKey(QStringView key)
{
    const KeyLetter letter = ReadKeyLetter(key.at(0));
    KeyDate date{letter.lower, CodeNumber(key, 2, 2), CodeNumber(key, 4, 2), CodeNumber(key, 6, 4)};
    if (date.qualifier == QLatin1Char('e'))
        date.qualifier = Blank;
    if (letter.wasLower)
        date.year = -date.year;
    if (date.month != 0) {
        if (date.day == 0)
            date.day = 15;
    } else if (date.qualifier == Blank || date.qualifier == QLatin1Char('c')) {
        date = {QLatin1Char('c'), 30, 6, date.year}; // a year alone: about its middle
    } else if (date.qualifier == QLatin1Char('b')) {
        date.day = date.month = 1;
    } else if (date.qualifier == QLatin1Char('a')) {
        date.day = 31;
        date.month = 12;
    }
    return date;
}

bool IsBound(QChar q)
{
    return q == QLatin1Char('a') || q == QLatin1Char('b') || q == QLatin1Char('c');
}

// The age in whole years between two dates, with what the phrase choice needs to know of them.
struct Age {
    int years = 0;
    QChar birth;
    QChar event;
    bool sameYear = false;
    bool monthsDiffer = false;
    bool dayUncertain = false; // both in one month, one of them without its day
};

// What QString::mid answers, on a view: the keys of unusual codes can be shorter than nine.
QStringView KeyPart(QStringView key, qsizetype position, qsizetype length)
{
    if (position >= key.size())
        return {};
    return key.mid(position, qMin(length, key.size() - position));
}

std::optional<Age> ReadAge(bool rangeStart, const QString& birthCode,
                           const QString& birthCalendarText, const QString& eventCode,
                           const QString& eventCalendarText, const AgeContext& context)
{
    const AgeKeyText birthKey(birthCode, rangeStart, birthCalendarText, context.dates,
                              context.phrases);
    const AgeKeyText eventKey(eventCode, rangeStart, eventCalendarText, context.dates,
                              context.phrases);
    const QStringView key1 = birthKey.view();
    const QStringView key2 = eventKey.view();
    if (key1.isEmpty() || key1 == u"0" || key2.isEmpty() || key2 == u"0")
        return std::nullopt;

    const QStringView month1 = KeyPart(key1, 3, 2);
    const QStringView month2 = KeyPart(key2, 3, 2);
    Age age;
    const auto unknown = [](QStringView month) {
        return month.size() == 2 && month[0] == u'0' && month[1] == u'0';
    };
    age.monthsDiffer = !unknown(month1) && !unknown(month2) && month1 != month2;
    // "August 2013" for a birthday of 4 August: the birthday may or may not have come.
    age.dayUncertain = !unknown(month1) && month1 == month2 &&
                       (unknown(KeyPart(key1, 1, 2)) || unknown(KeyPart(key2, 1, 2)));
    const KeyDate birth = ReadKey(key1);
    const KeyDate event = ReadKey(key2);
    age.birth = birth.qualifier;
    age.event = event.qualifier;
    if (age.monthsDiffer && (IsBound(birth.qualifier) || IsBound(event.qualifier)))
        age.monthsDiffer = false;
    if (birth.year == 0 || event.year == 0)
        return std::nullopt;

    // Years before Christ have no year zero.
    int years = event.year - birth.year;
    if (birth.year < 0 && event.year >= 1)
        --years;
    else if (event.year < 0 && birth.year > 0)
        ++years;
    if (event.month < birth.month || (event.month == birth.month && event.day < birth.day))
        --years;
    const bool sameYearField = KeyPart(key1, 5, 4) == KeyPart(key2, 5, 4);
    // A period that opens earlier in the year of birth runs from the birth.
    if (years < 0 && rangeStart && sameYearField)
        years = 0;
    if (years < 0)
        return std::nullopt; // the event before the birth: the data is at fault, not the age
    age.years = years;
    age.sameYear = sameYearField || years == 0;
    return age;
}

// The event's date code in the Gregorian calendar: its own, or its other calendar's converted.
QString GregorianCodeOf(const QString& eventCode, const QString& eventCalendarText)
{
    return eventCode.isEmpty() ? ConvertToGregorian(eventCalendarText) : eventCode;
}

// The year that ends the event's period, 0 when it is no period.
int EndYearOf(const QString& eventCode, const QString& eventCalendarText)
{
    return CodeNumber(GregorianCodeOf(eventCode, eventCalendarText), 17, 4);
}

// A period or range that opens in or before the year of birth and closes past the first year of
// life: its middle says nothing of the age, since the event may have come at the birth itself
// ("between 1491 and 1534" of a man born in 1491 is no age of about 21). One that closes within
// the first year tells the infant's age all through.
bool SpanOpensByBirth(const QString& birthCode, const QString& birthCalendarText,
                      const QString& eventCode, const QString& eventCalendarText,
                      const AgeContext& context)
{
    const QString code = GregorianCodeOf(eventCode, eventCalendarText);
    if (code.size() < 22 || CodeNumber(code, 17, 4) == 0)
        return false;
    const AgeKeyText birthKey(birthCode, false, birthCalendarText, context.dates, context.phrases);
    const AgeKeyText startKey(code, true, QString(), context.dates, context.phrases);
    if (birthKey.view().size() < 9 || startKey.view().size() < 9 ||
        ReadKey(startKey.view()).year > ReadKey(birthKey.view()).year)
        return false;
    const QString end = code.mid(11, 11) + QStringLiteral("N0000000000");
    const std::optional<Age> atEnd =
        ReadAge(false, birthCode, birthCalendarText, end, QString(), context);
    return !atEnd || atEnd->years > 0;
}

// The age a person can have reached: none where the years pass any human life, as a mistyped
// year ("187" for 1870) gives, so that no sentence and no average tells 1716 years; none either
// for the middle of a span that opens by the birth.
std::optional<Age> ReadLivedAge(bool rangeStart, const QString& birthCode,
                                const QString& birthCalendarText, const QString& eventCode,
                                const QString& eventCalendarText, const AgeContext& context)
{
    std::optional<Age> age =
        ReadAge(rangeStart, birthCode, birthCalendarText, eventCode, eventCalendarText, context);
    if (age && age->years > OldestAgeYears)
        return std::nullopt;
    if (age && !rangeStart &&
        SpanOpensByBirth(birthCode, birthCalendarText, eventCode, eventCalendarText, context))
        return std::nullopt;
    return age;
}

enum class AgeForm { Plain, Danish, German };

struct AgePhraseChoice {
    std::optional<AgeWording> wording; // none: no phrase
    AgeForm form = AgeForm::Plain;
};

// The number of years a phrase tells. An age known only from above is at most the years
// counted, so "younger than" takes the next year: someone born in November 1862 who died
// before 23 July 1930 may have been 67, and died younger than 68.
int YearsTold(const Age& age, const AgePhraseChoice& choice)
{
    return choice.wording == AgeWording::YoungerThan ? age.years + 1 : age.years;
}

AgePhraseChoice ChoosePhrase(const Age& age, bool startRows, const AgeContext& context)
{
    const QChar b = age.birth;
    const QChar e = age.event;
    const QChar before('b'), after('a'), about('c');
    if ((b == before && e == before) || (b == after && e == after))
        return {};
    if (age.sameYear) {
        if (startRows)
            return {AgeWording::FromInfancy};
        return context.phrasingChristening ? AgePhraseChoice{}
                                           : AgePhraseChoice{AgeWording::AsAnInfant};
    }
    if (age.dayUncertain && b == Blank && e == Blank)
        return startRows ? AgePhraseChoice{AgeWording::FromAgeAbout, AgeForm::Danish}
                         : AgePhraseChoice{AgeWording::AgedAbout};
    if (age.monthsDiffer || (b == Blank && e == Blank))
        return {startRows ? AgeWording::FromAge : AgeWording::Aged};
    if ((b == about && (e == about || e == Blank)) || (e == about && b == Blank))
        return startRows ? AgePhraseChoice{AgeWording::FromAgeAbout, AgeForm::Danish}
                         : AgePhraseChoice{AgeWording::AgedAbout};
    const AgeForm bounded = startRows ? AgeForm::Plain : AgeForm::German;
    if (b == before || e == after)
        return {AgeWording::OlderThan, bounded};
    if (b == after || e == before)
        return {AgeWording::YoungerThan, bounded};
    return {};
}

// The number of an age that is one of its units alone: its word where the language says it so
// ("un an"), else the digit.
QString OneOfAUnit(const PhraseProvider& phrases)
{
    const QString word = phrases.dateRules().oneAgeInWords ? phrases.numberText(1) : QString();
    return word.isEmpty() ? QStringLiteral("1") : word;
}

// The unit after a number of years: the singular after 1 where the language file has one.
QString YearsWithUnit(int years, QStringView separator, const AgeContext& context)
{
    QString unit;
    if (years == 1)
        unit = AgeWordingText(AgeWording::YearOnly, context.dates, context.phrases);
    if (unit.isEmpty())
        unit = AgeWordingText(AgeWording::YearsOnly, context.dates, context.phrases);
    const QString number =
        years == 1 ? OneOfAUnit(context.phrases) : DecimalText(years).view().toString();
    return TrimmedRight(number % separator % unit);
}

// The German phrases carry "<war1>"/"<war2>" for the verb, placed by whether the age has
// months or days, and plural endings that the number in front makes singular.
void SettleGermanAge(QString& text)
{
    if (!text.contains(QLatin1String("Monaten")) && !text.contains(QLatin1String("Tagen"))) {
        text.remove(QStringLiteral(" <war1>"));
        text.replace(QLatin1String("<war2>"), QLatin1String("war"));
    } else {
        text.replace(QLatin1String("<war1>"), QLatin1String("war"));
        text.remove(QStringLiteral(" <war2>"));
        text.replace(QLatin1String("Tagen"), QLatin1String("Tage"));
        text.replace(QLatin1String("Monaten"), QLatin1String("Monate"));
    }
    text.replace(QLatin1String("Jahren"), QLatin1String("Jahre"));
}

} // namespace

QString FinnishAgeWords(QString text)
{
    static const QRegularExpression coupleRespectively(QStringLiteral(
        "(\\d+) (?:vuotta|vuoden) ja ((?:\\S+ )?)(\\d+) (?:vuotta|vuoden) vanhoina"));
    // The adjective's case: "vanha" (nominative), "vanhana" (essive), "vanhasta" (elative),
    // "vanhoina" (the essive plural of both partners: "molemmat 42-vuotiaina").
    static const QRegularExpression run(
        QStringLiteral("((?:\\d+ (?:vuotta|vuoden|kuukautta|kuukauden|p\u00E4iv\u00E4\u00E4|"
                       "p\u00E4iv\u00E4n)(?:, | ja )?)+) vanh(a|ana|asta|oina)(?![a-z\u00E4])"));
    static const QRegularExpression years(QStringLiteral("^(\\d+) (?:vuotta|vuoden)$"));
    // An age said in words is the predicate itself: "kun Mary oli lapsi", never "lapsena vanha".
    static const QRegularExpression child(QStringLiteral("\\blapsena vanha(?![a-z\u00E4])"));
    static const QRegularExpression infant(QStringLiteral("\\bvauvana vanha(?![a-z\u00E4])"));
    static const QRegularExpression stillborn(
        QStringLiteral("\\bsyntyneen\u00E4 vanha(?![a-z\u00E4])"));
    text.replace(coupleRespectively, QStringLiteral("\\1- ja \\2\\3-vuotiaina"));
    text.replace(child, QStringLiteral("lapsi"));
    text.replace(infant, QStringLiteral("vauva"));
    text.replace(stillborn, QStringLiteral("syntynyt"));
    QString out;
    qsizetype from = 0;
    for (auto it = run.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        out += QStringView(text).mid(from, m.capturedStart() - from);
        const QString ages = m.captured(1);
        const QString ending = m.captured(2);
        if (const QRegularExpressionMatch y = years.match(ages); y.hasMatch()) {
            out += y.captured(1) + QStringLiteral("-vuotia") +
                   (ending == u"a"      ? QStringLiteral("s")
                    : ending == u"oina" ? QStringLiteral("ina")
                                        : u'a' + ending.mid(1));
        } else {
            QString genitives = ages;
            genitives.replace(QStringLiteral("vuotta"), QStringLiteral("vuoden"))
                .replace(QStringLiteral("kuukautta"), QStringLiteral("kuukauden"))
                .replace(QStringLiteral("p\u00E4iv\u00E4\u00E4"),
                         QStringLiteral("p\u00E4iv\u00E4n"));
            out += genitives + QStringLiteral(" ik\u00E4i") +
                   (ending == u"a"      ? QStringLiteral("nen")
                    : ending == u"ana"  ? QStringLiteral("sen\u00E4")
                    : ending == u"oina" ? QStringLiteral("sin\u00E4")
                                        : QStringLiteral("sest\u00E4"));
        }
        from = m.capturedEnd();
    }
    out += QStringView(text).mid(from);
    return out;
}

namespace {

constexpr QStringView AgeSlot = u"<age>";

// A character of a word as the patterns of the phrases count them: ASCII letters, digits, "_".
bool WordChar(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z') || (u >= u'0' && u <= u'9') ||
           u == u'_';
}

// head ends with the word (a whole word: nothing of a word stands before it).
bool EndsWithWord(QStringView head, QStringView word)
{
    return head.endsWith(word) &&
           (head.size() == word.size() || !WordChar(head.at(head.size() - word.size() - 1)));
}

// The age opens with the number 1 or 11, which Catalan says with a vowel ("un", "onze").
bool OpensWithOneOrEleven(QStringView age)
{
    qsizetype digits = 0;
    while (digits < age.size() && age.at(digits).isDigit())
        ++digits;
    const QStringView number = age.left(digits);
    return number == u"1" || number == u"11";
}

// The words before an age and the age, joined as the language joins them. Catalan elides the
// "de" before a number said with a vowel ("a l'edat d'1 any", "menys d'11 anys"), and its
// plural "d'uns" (about) takes no single year: "d'1 any aproximadament".
QString JoinAge(QStringView head, QStringView age, const DateRules& rules)
{
    if (rules.catalanElision) {
        constexpr QStringView OneYear = u"1 any";
        if ((EndsWithWord(head, u"de ") || EndsWithWord(head, u"De ")) && OpensWithOneOrEleven(age))
            return head.chopped(2) % u'\'' % age;
        if ((EndsWithWord(head, u"d'uns ") || EndsWithWord(head, u"D'uns ")) &&
            age.startsWith(OneYear) &&
            (age.size() == OneYear.size() || !WordChar(age.at(OneYear.size()))))
            return head.chopped(4) % OneYear % u" aproximadament" % age.mid(OneYear.size());
    }
    // The word of one opens with a vowel: "âgé d'un an".
    if (rules.oneAgeInWords && (EndsWithWord(head, u"de ") || EndsWithWord(head, u"De ")) &&
        !age.isEmpty() && QStringView(u"aeiouyAEIOUY").contains(age.front()))
        return head.chopped(2) % u'\'' % age;
    return head % age;
}

// The phrase with the age in each of its "<age>" slots.
QString PutAge(QStringView phrase, QStringView age, const DateRules& rules)
{
    QString out;
    qsizetype from = 0;
    for (qsizetype at = phrase.indexOf(AgeSlot); at >= 0; at = phrase.indexOf(AgeSlot, from)) {
        out = JoinAge(QString(out % phrase.mid(from, at - from)), age, rules);
        from = at + AgeSlot.size();
    }
    return out % phrase.mid(from);
}

// The words before an age without the empty slots that mark where a phrase of their own would
// hold it ("menys de <age>" before the age it leads).
QString WithoutSlots(QString head)
{
    head.remove(QStringLiteral("<age> "));
    return head;
}

// The Finnish cases of a finished age phrase, and its years said as a count where a word
// before them asks for one.
QString LanguageAgeWords(QString text, const PhraseProvider& phrases)
{
    if (phrases.dateRules().finnishCases)
        return FinnishAgeWords(std::move(text));
    return YearsAsCount(std::move(text), phrases);
}

} // namespace

QString YearsAsCount(QString text, const PhraseProvider& phrases)
{
    const QStringList leads = phrases.phrase(u"AGE_COUNT_LEADS").split(u',', Qt::SkipEmptyParts);
    const QStringList forms = phrases.phrase(u"AGE_YEARS_COUNTED").split(u'/');
    if (forms.size() < 3 || std::none_of(leads.begin(), leads.end(), [&](const QString& lead) {
            return text.contains(lead.trimmed());
        }))
        return text;
    QStringList alternatives;
    for (const QString& lead : leads)
        alternatives << QRegularExpression::escape(lead.trimmed());
    QStringList units;
    for (const char16_t* unit : {u"AGE_YEARS_ONLY", u"AGE_YEAR_ONLY"})
        if (const QString word = phrases.phrase(QStringView(unit)); !word.isEmpty())
            units << QRegularExpression::escape(word);
    if (units.isEmpty())
        return text;
    // The expression is made once for the language's words, not for every age.
    thread_local QString pattern;
    thread_local QRegularExpression counted;
    if (const QString wanted = QStringLiteral("(?<!\\w)((?:%1) )(\\d+) (?:%2)(?!\\w)")
                                   .arg(alternatives.join(u'|'), units.join(u'|'));
        wanted != pattern) {
        pattern = wanted;
        counted = QRegularExpression(pattern, QRegularExpression::UseUnicodePropertiesOption);
    }
    QString out;
    qsizetype from = 0;
    for (auto it = counted.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        // One, two to four (22 to 24 ... beyond the teens) and five and more.
        const int number = m.captured(2).toInt();
        const int units10 = number % 10, tens = number % 100;
        const qsizetype form = number == 1                                                ? 0
                               : units10 >= 2 && units10 <= 4 && (tens < 12 || tens > 14) ? 1
                                                                                          : 2;
        out += QStringView(text).mid(from, m.capturedStart() - from) % m.captured(1) %
               m.captured(2) % Blank % forms.at(form).trimmed();
        from = m.capturedEnd();
    }
    return out % QStringView(text).mid(from);
}

QString DescribeAge(bool numberOnly, double recordedAge, const PhraseProvider& phrases)
{
    const qint64 value = std::llround(recordedAge);
    const DateRules& rules = phrases.dateRules();
    QString text;
    if (value == 0)
        return {};
    if (value == -1)
        text = phrases.phrase(u"AGE_AS_A_CHILD");
    else if (value == -2)
        text = phrases.phrase(u"AGE_AS_AN_INFANT");
    else if (value == -3)
        text = phrases.phrase(u"AGE_STILLBORN");
    else if (value < 1000000000 || value > 3999999999)
        return {}; // no age code
    if (value > 0) {
        const QString digits = QString::number(value);
        QString qualifier;
        const char16_t* qualifiedAged = nullptr;
        if (digits.at(0) == QLatin1Char('1')) {
            qualifier = phrases.phrase(u"AGE_LESS_THAN") + Blank;
            qualifiedAged = u"AGED_WHEN_YOUNGER_THAN";
        } else if (digits.at(0) == QLatin1Char('3')) {
            qualifier = phrases.phrase(u"AGE_MORE_THAN") + Blank;
            qualifiedAged = u"AGED_WHEN_OLDER_THAN";
        }
        QStringList parts;
        const char16_t* units[] = {u"AGE_YEARS", u"AGE_MONTHS", u"AGE_DAYS"};
        const char16_t* singulars[] = {u"AGE_YEAR", u"AGE_MONTH", u"AGE_DAY"};
        for (int i = 0; i < 3; ++i) {
            const int number = digits.mid(1 + 3 * i, 3).toInt();
            if (number == 0)
                continue;
            QString unit;
            if (number == 1)
                unit = phrases.phrase(QStringView(singulars[i]));
            if (unit.isEmpty())
                unit = phrases.phrase(QStringView(units[i]));
            parts << WithoutSlots(QString::number(number) + Blank + unit);
        }
        // One unit of one alone: "un an", where the language says it in words.
        if (parts.size() == 1 && parts.front().startsWith(QLatin1String("1 ")))
            parts.front() = OneOfAUnit(phrases) + parts.front().mid(1);
        const QString joiner = Blank + phrases.phrase(u"GENERAL_AND") + Blank;
        QString age;
        if (parts.size() == 1)
            age = parts.at(0);
        else if (parts.size() == 2)
            age = parts.at(0) + joiner + parts.at(1);
        else if (parts.size() == 3)
            age = parts.at(0) + QStringLiteral(", ") + parts.at(1) + joiner + parts.at(2);
        text = JoinAge(WithoutSlots(qualifier), age, rules);
        if (!numberOnly) {
            QString aged = phrases.phrase(u"AGED");
            // Danish puts its word after the age too ("23 år gammel"), like its neighbours;
            // these languages word a bound as their dated ages do ("yngre än 60 år", never
            // "under 60 år gammal").
            if (rules.recordedAgeInsideAged) {
                const QString bound =
                    qualifiedAged ? phrases.phrase(QStringView(qualifiedAged)) : QString();
                text =
                    bound.contains(AgeSlot) ? PutAge(bound, age, rules) : PutAge(aged, text, rules);
            } else {
                text = JoinAge(WithoutSlots(aged + Blank), text, rules);
            }
        }
    }
    text.remove(QStringLiteral("<age> "));
    return LanguageAgeWords(text, phrases);
}

QString DateAge(bool numberOnly, bool rangeStart, const QString& birthCode,
                const QString& birthCalendarText, const QString& eventCode,
                const QString& eventCalendarText, double recordedAge, const AgeContext& context)
{
    const PhraseProvider& phrases = context.phrases;
    if (recordedAge != 0) {
        const QString described = DescribeAge(numberOnly, recordedAge, phrases);
        return numberOnly || described.isEmpty() ? described : QStringLiteral(", ") + described;
    }
    const std::optional<Age> age = ReadLivedAge(rangeStart, birthCode, birthCalendarText, eventCode,
                                                eventCalendarText, context);
    if (!age)
        return {};
    if (numberOnly)
        return YearsWithUnit(age->years, u" ", context);

    const bool period = EndYearOf(eventCode, eventCalendarText) != 0;
    const AgePhraseChoice choice = ChoosePhrase(*age, rangeStart && period, context);
    if (!choice.wording)
        return {};
    QString text =
        QStringLiteral(", ") + AgeWordingText(*choice.wording, context.dates, context.phrases);
    ReplaceEvery(text, u"  ", u" ");

    // Only the Danish and German forms depend on the language.
    const DateRules& rules = phrases.dateRules();
    const bool hyphenated = choice.form == AgeForm::Danish && rules.hyphenatedStartAge;
    text = PutAge(text, YearsWithUnit(YearsTold(*age, choice), hyphenated ? u"-" : u" ", context),
                  rules);
    if (choice.form == AgeForm::German && rules.germanMarkers)
        SettleGermanAge(text);
    return LanguageAgeWords(text, phrases);
}

QString QualifiedDateAge(const QString& birthCode, const QString& birthCalendarText,
                         const QString& eventCode, const QString& eventCalendarText,
                         double recordedAge, const AgeContext& context)
{
    QString bare = DateAge(true, false, birthCode, birthCalendarText, eventCode, eventCalendarText,
                           recordedAge, context);
    if (recordedAge != 0 || bare.isEmpty())
        return bare;
    const std::optional<Age> age =
        ReadLivedAge(false, birthCode, birthCalendarText, eventCode, eventCalendarText, context);
    const AgePhraseChoice choice = ChoosePhrase(*age, false, context);
    if (choice.wording != AgeWording::AgedAbout && choice.wording != AgeWording::OlderThan &&
        choice.wording != AgeWording::YoungerThan)
        return bare;
    bare = YearsWithUnit(YearsTold(*age, choice), u" ", context);
    const QString plain = AgeWordingText(AgeWording::Aged, context.dates, context.phrases);
    const QString qualified = AgeWordingText(*choice.wording, context.dates, context.phrases);
    // A bound that the qualified phrase does not add to the plain one ("con menos de <age>"
    // beside "a la edad de <age>", "jünger als <age>" beside "im Alter von <age>") is said by
    // the words of a recorded age's bound: "menos de 11 años", "unter 11 Jahren", "menys d'11
    // anys".
    auto bound = [&]() -> QString {
        if (choice.wording == AgeWording::AgedAbout)
            return bare;
        const QString words = context.phrases.phrase(
            choice.wording == AgeWording::OlderThan ? u"AGE_MORE_THAN" : u"AGE_LESS_THAN");
        if (words.isEmpty())
            return bare;
        const DateRules& rules = context.phrases.dateRules();
        return words.contains(AgeSlot) ? PutAge(words, bare, rules)
                                       : JoinAge(QString(words + Blank), bare, rules);
    };
    // The qualifier is what the qualified phrase adds around the age: "about 45 years" of "aged
    // about <age>", "omkring 45 år" of "omkring <age> gammal", "yngre än 45 år" of "yngre än
    // <age>" (a qualified phrase that leaves out the plain one's closing word).
    constexpr QStringView Placeholder = u"<age>";
    const qsizetype at = plain.indexOf(Placeholder), q = qualified.indexOf(Placeholder);
    if (at < 0 || q < 0)
        return bound();
    const QStringView before = QStringView(plain).left(at);
    const QStringView after = QStringView(plain).mid(at + Placeholder.size());
    const QStringView qualifiedBefore = QStringView(qualified).left(q);
    const QStringView qualifiedAfter = QStringView(qualified).mid(q + Placeholder.size());
    // The qualified phrase may elide the plain one's closing "de" before its qualifier: "uns"
    // of "a l'edat d'uns <age>" beside "a l'edat de <age>".
    qsizetype common = before.size();
    if (!qualifiedBefore.startsWith(before)) {
        const QStringView elided = before.chopped(std::min<qsizetype>(before.size(), 2));
        if (!before.endsWith(u"de ") || !qualifiedBefore.startsWith(elided) ||
            !qualifiedBefore.mid(elided.size()).startsWith(u'\''))
            return bound();
        common = elided.size() + 1;
    }
    const QStringView trailing =
        qualifiedAfter.endsWith(after) ? qualifiedAfter.chopped(after.size()) : qualifiedAfter;
    return qualifiedBefore.mid(common).toString() + bare + trailing.toString();
}

std::optional<int> DateAgeNumber(const QString& birthCode, const QString& birthCalendarText,
                                 const QString& eventCode, const QString& eventCalendarText,
                                 const AgeContext& context)
{
    const std::optional<Age> age =
        ReadLivedAge(false, birthCode, birthCalendarText, eventCode, eventCalendarText, context);
    return age ? std::optional<int>(age->years) : std::nullopt;
}

bool PastLifetimeEvent(const EventDates& birth, const EventDates& death, const EventDates& event,
                       const AgeContext& context)
{
    if (ExtractSortNumber(death.dateCode, death.calendarText, context.dates, context.phrases) > 0)
        return AfterDeath(death.dateCode, death.calendarText, event.dateCode, event.calendarText,
                          context);
    const std::optional<Age> age = ReadAge(false, birth.dateCode, birth.calendarText,
                                           event.dateCode, event.calendarText, context);
    return age && age->years > LongestLifeYears;
}

bool AfterDeath(QStringView deathCode, QStringView deathCalendarText, QStringView eventCode,
                QStringView eventCalendarText, const AgeContext& context)
{
    const qint64 deathKey =
        ExtractSortNumber(deathCode, deathCalendarText, context.dates, context.phrases);
    const qint64 eventKey =
        ExtractSortNumber(eventCode, eventCalendarText, context.dates, context.phrases);
    return deathKey > 0 && eventKey > deathKey;
}

QString DescribeDateAge(const EventDates& birth, const EventDates& death, const EventDates& event,
                        bool detailsExcluded, bool includeAges, const AgeContext& context)
{
    if (detailsExcluded)
        return {};
    const QString date = ExtractDate(event.dateCode, event.recordedDate, event.calendarText,
                                     int(DateStyle::Phrase), context.dates, context.phrases);
    QString age;
    if (includeAges && !PastLifetimeEvent(birth, death, event, context))
        age = DateAge(false, false, birth.dateCode, birth.calendarText, event.dateCode,
                      event.calendarText, event.recordedAge, context);
    return date + age;
}

} // namespace rw
