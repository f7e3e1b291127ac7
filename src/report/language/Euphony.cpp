#include "report/language/Euphony.h"

#include "core/ReportMarks.h"
#include "dates/NumberWords.h"
#include "report/language/CatalanElision.h"
#include "report/language/ReportPhrases.h"

#include <algorithm>

namespace rw {

namespace {

// The text from the first character a reader sees: marks are passed over, and so is a link's
// kind and target up to the mark that opens its visible text.
QStringView VisibleFrom(QStringView text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == LinkStartMark) {
            const qsizetype visible = text.indexOf(LinkTextMark, i);
            if (visible < 0)
                return {};
            i = visible;
        } else if (c.unicode() >= 0x20) {
            return text.sliced(i);
        }
    }
    return {};
}

// The first letter a reader sees in text; 0 when the text opens with no letter.
QChar FirstVisibleLetter(QStringView text)
{
    const QStringView visible = VisibleFrom(text);
    return !visible.isEmpty() && visible.front().isLetter() ? visible.front() : QChar();
}

// The visible words of a place up to its first comma, marks left out: "Windsor Castle" of
// "Windsor Castle, Berkshire, England".
QString PlaceHead(QStringView place)
{
    QString head;
    for (const QChar c : VisibleFrom(place)) {
        if (c == u',' || c == LinkEndMark)
            break;
        if (c.unicode() >= 0x20)
            head += c;
    }
    return head.trimmed();
}

// An abbreviation keeps its form after any preposition: "USA", "U.S.A.", "D.C.".
bool IsAbbreviation(const QString& head)
{
    if (head.size() < 2 || head.contains(u' '))
        return false;
    return std::all_of(head.begin(), head.end(),
                       [](QChar c) { return c == u'.' || (c.isLetter() && c.isUpper()); });
}

// A place named by a building or an estate in its own language: the name keeps its form after
// a bare preposition ("w Buckingham Palace", "v Windsor Castle", "z Tower of London"). The
// building word may stand apart in the second part ("Buckingham, Palace, London").
bool NamesABuilding(QStringView place, const QString& head)
{
    static constexpr QStringView words[] = {
        u"Palace",   u"Castle",     u"Abbey",     u"Chapel",    u"Church",      u"Cathedral",
        u"Minster",  u"House",      u"Cottage",   u"Hall",      u"Hospital",    u"Hosp",
        u"College",  u"Tower",      u"Manor",     u"Priory",    u"Lodge",       u"Schloss",
        u"Palais",   u"Palazzo",    u"Kloster",   u"Convent",   u"Monastery",   u"Cemetery",
        u"Cemetary", u"Churchyard", u"Graveyard", u"Mausoleum", u"Crematorium", u"Infirmary",
        u"Ch"}; // "Whippingham Ch.", as files shorten a church
    auto building = [&](QStringView text) {
        for (QStringView w : text.split(u' ', Qt::SkipEmptyParts)) {
            while (!w.isEmpty() && !w.back().isLetter())
                w.chop(1);
            if (std::find(std::begin(words), std::end(words), w) != std::end(words))
                return true;
        }
        return false;
    };
    if (building(head))
        return true;
    const QStringView visible = VisibleFrom(place);
    const qsizetype comma = visible.indexOf(u',');
    if (comma < 0)
        return false;
    const QString second = PlaceHead(visible.mid(comma + 1));
    return !second.contains(u' ') && building(second);
}

// An island by its English name: "Isle of Wight", "Long Island", "Channel Islands".
bool NamesAnIsland(const QString& head)
{
    return head.startsWith(QLatin1String("Isle of ")) || head.endsWith(QLatin1String(" Island")) ||
           head.endsWith(QLatin1String(" Islands")) || head.endsWith(QLatin1String(" Isle")) ||
           head.endsWith(QLatin1String(" Isles"));
}

// A country by its English name as genealogy files write it.
bool IsCountryName(QStringView name)
{
    static constexpr QStringView countries[] = {
        u"England",        u"Scotland",       u"Wales",       u"Ireland",     u"Britain",
        u"Great Britain",  u"United Kingdom", u"France",      u"Germany",     u"Prussia",
        u"Austria",        u"Hungary",        u"Italy",       u"Spain",       u"Portugal",
        u"Netherlands",    u"Holland",        u"Belgium",     u"Luxembourg",  u"Switzerland",
        u"Denmark",        u"Norway",         u"Sweden",      u"Finland",     u"Iceland",
        u"Russia",         u"Poland",         u"Greece",      u"Romania",     u"Bulgaria",
        u"Serbia",         u"Turkey",         u"Canada",      u"Mexico",      u"Australia",
        u"India",          u"United States",  u"America",     u"Bohemia",     u"Czechoslovakia",
        u"Vietnam",        u"Korea",          u"Japan",       u"China",       u"Brazil",
        u"Argentina",      u"Chile",          u"Peru",        u"Cuba",        u"Jamaica",
        u"Israel",         u"Egypt",          u"Philippines", u"New Zealand", u"South Africa",
        u"Ukraine",        u"Lithuania",      u"Latvia",      u"Estonia",     u"Slovakia",
        u"Czech Republic", u"Croatia",        u"Slovenia",    u"Montenegro",  u"Albania"};
    // The United States as files abbreviate them.
    static constexpr QStringView unitedStates[] = {u"USA", u"U.S.A.", u"United States of America"};
    return std::find(std::begin(countries), std::end(countries), name) != std::end(countries) ||
           std::find(std::begin(unitedStates), std::end(unitedStates), name) !=
               std::end(unitedStates);
}

// A land within a country, by its English name, that genealogy files put before the country
// ("Normandy, France").
bool IsRegionName(QStringView name)
{
    static constexpr QStringView regions[] = {
        u"Normandy",  u"Brittany",     u"Aquitaine", u"Anjou",      u"Burgundy",  u"Flanders",
        u"Lorraine",  u"Alsace",       u"Provence",  u"Gascony",    u"Picardy",   u"Bavaria",
        u"Saxony",    u"Silesia",      u"Pomerania", u"Westphalia", u"Thuringia", u"Tuscany",
        u"Lombardy",  u"Sicily",       u"Sardinia",  u"Castile",    u"Navarre",   u"Catalonia",
        u"Andalusia", u"Transylvania", u"Moravia"};
    return std::find(std::begin(regions), std::end(regions), name) != std::end(regions);
}

// A state of the United States by its name.
bool IsUsStateName(QStringView name)
{
    static constexpr QStringView states[] = {
        u"Alabama",       u"Alaska",      u"Arizona",        u"Arkansas",      u"California",
        u"Colorado",      u"Connecticut", u"Delaware",       u"Florida",       u"Georgia",
        u"Hawaii",        u"Idaho",       u"Illinois",       u"Indiana",       u"Iowa",
        u"Kansas",        u"Kentucky",    u"Louisiana",      u"Maine",         u"Maryland",
        u"Massachusetts", u"Michigan",    u"Minnesota",      u"Mississippi",   u"Missouri",
        u"Montana",       u"Nebraska",    u"Nevada",         u"New Hampshire", u"New Jersey",
        u"New Mexico",    u"New York",    u"North Carolina", u"North Dakota",  u"Ohio",
        u"Oklahoma",      u"Oregon",      u"Pennsylvania",   u"Rhode Island",  u"South Carolina",
        u"South Dakota",  u"Tennessee",   u"Texas",          u"Utah",          u"Vermont",
        u"Virginia",      u"Washington",  u"West Virginia",  u"Wisconsin",     u"Wyoming"};
    return std::find(std::begin(states), std::end(states), name) != std::end(states);
}

// A country standing alone as the place.
bool IsCountryAlone(QStringView place, const QString& head)
{
    return !VisibleFrom(place).contains(u',') && IsCountryName(head);
}

// Whether the first part of a place passes the test and every later part is a country (the
// parts a file leaves empty, ",,,U.S.A.", passed over); false for a place of no part.
template <typename FirstPart>
bool FirstPartWithinCountries(QStringView place, FirstPart&& firstPart)
{
    QStringView visible = VisibleFrom(place);
    visible = visible.left(visible.indexOf(LinkEndMark));
    bool first = true;
    for (const QStringView part : visible.split(u',')) {
        QString name = part.trimmed().toString();
        if (name.isEmpty())
            continue;
        name.replace(NameStopMark, u'.'); // "U.S.A." ending the sentence keeps its stop apart
        if (first ? !firstPart(name) : !IsCountryName(name))
            return false;
        first = false;
    }
    return !first;
}

// A place of countries only: one alone, or one within another ("England, United Kingdom"); the
// first may be a land within the country ("Normandy, France").
bool NamesCountriesOnly(QStringView place)
{
    return FirstPartWithinCountries(
        place, [](const QString& name) { return IsCountryName(name) || IsRegionName(name); });
}

// A state standing as the place, alone or within its country ("North Carolina, USA"); never a
// town of the state's name ("New York, New York").
bool NamesAStateOnly(QStringView place)
{
    return FirstPartWithinCountries(place, [](const QString& name) { return IsUsStateName(name); });
}

// The country's word in the case of the town's word it stands for: the locative after "v"
// ("v místě" -> "v zemi", "v mieste" -> "v krajine"), the genitive after "do" and "z" ("do
// místa" -> "do země", "z miesta" -> "z krajiny"); Polish "kraju" serves all three.
QString CountryCarrier(const LanguageRules& rules, const QString& preposition, QStringView town)
{
    if (rules.is(Grammar::Polish))
        return preposition + QStringLiteral(" kraju");
    const bool locative = town.endsWith(u'\u011B') || town.endsWith(u'e'); // "místě", "mieste"
    if (rules.is(Grammar::Czech)) {
        if (locative)
            return preposition + QStringLiteral(" zemi");
        return (preposition == u"z" ? QStringLiteral("ze") : preposition) + QStringLiteral(" země");
    }
    return preposition + (locative ? QStringLiteral(" krajine") : QStringLiteral(" krajiny"));
}

// The state's word in the case of the town's word it stands for ("w miejscowości" -> "w
// stanie", "z místa" -> "ze státu").
QString StateCarrier(const LanguageRules& rules, const QString& preposition)
{
    const bool in = preposition == u"w" || preposition == u"v";
    const bool from = preposition == u"z";
    if (rules.is(Grammar::Polish))
        return in     ? QStringLiteral("w stanie")
               : from ? QStringLiteral("ze stanu")
                      : preposition + QStringLiteral(" stanu");
    if (rules.is(Grammar::Czech))
        return in     ? QStringLiteral("ve státě")
               : from ? QStringLiteral("ze státu")
                      : preposition + QStringLiteral(" státu");
    return in     ? QStringLiteral("v štáte")
           : from ? QStringLiteral("zo štátu")
                  : preposition + QStringLiteral(" štátu");
}

bool PlaceCarrier(Phrase::Tag word)
{
    switch (word) {
    case Phrase::PLACE_IN:
    case Phrase::PLACE_TO:
    case Phrase::PLACE_FROM:
    case Phrase::EVENT_IN_PLACE:
    case Phrase::EMIGRATED_FROM:
    case Phrase::IMMIGRATED_TO:
        return true;
    default:
        return false;
    }
}

// Czech, Slovak and Polish put a word for the place between the preposition and a town's name,
// which then keeps its own form ("v místě London", "w miejscowości London"). A place that keeps
// its form after the bare preposition does without it: an abbreviation ("v USA", "w U.S.A.")
// or a building ("w Buckingham Palace", "w St. Philomena's Cemetery"); Polish names an island
// with "na" ("na Isle of Kerkira").
// "Místo", "miesto" and "miejscowość" are a town: a country standing alone is "země",
// "krajina", "kraj" ("v zemi England", "w kraju England"), a state "stát", "štát", "stan" ("w
// stanie North Carolina").
QString WestSlavicPlaceWord(const ReportPhrases& phrases, const QString& text, QStringView next)
{
    const qsizetype blank = text.indexOf(u' ');
    if (blank < 0)
        return text;
    const QString head = PlaceHead(next);
    if (IsAbbreviation(head) || NamesABuilding(next, head))
        return VocalisedPreposition(phrases, text.left(blank), next);
    // Polish is "on" an island, and comes "from" it: "na Isle of Wight", "z Isle of Wight".
    if (phrases.rules().is(Grammar::Polish) && NamesAnIsland(head))
        return text.startsWith(u'z') ? QStringLiteral("z") : QStringLiteral("na");
    if (IsCountryAlone(next, head))
        return CountryCarrier(phrases.rules(), text.left(blank), QStringView(text).mid(blank + 1));
    if (NamesAStateOnly(next))
        return StateCarrier(phrases.rules(), text.left(blank));
    return text;
}

} // namespace

QString WordBefore(const ReportPhrases& phrases, Phrase::Tag word, QStringView next)
{
    const QString& text = phrases.text(word);
    if (phrases.rules().westSlavic() && PlaceCarrier(word))
        return WestSlavicPlaceWord(phrases, text, next);
    if (!phrases.rules().is(Grammar::Italian) || (text != u"a" && text != u"e"))
        return text;
    // Italian puts a town after "a" and a country or a region after "in": "a Londra", "in
    // England", "in Normandy, France".
    if (text == u"a" && PlaceCarrier(word) && NamesCountriesOnly(next))
        return QStringLiteral("in");
    const QChar first = FirstVisibleLetter(next);
    return first.toLower() == text.front() ? text + u'd' : text;
}

QString VocalisedPreposition(const ReportPhrases& phrases, const QString& preposition,
                             QStringView next)
{
    const LanguageRules& rules = phrases.rules();
    const bool slovak = rules.is(Grammar::Slovak);
    const QChar p = preposition.size() == 1 ? preposition.front() : QChar();
    // Polish takes the vowel before a like sound and a consonant: "ze Steve'em", "ze Szwecji",
    // "we Framlingham Castle", "we Wrocławiu"; never before a vowel ("z Sarą", "z Szymonem",
    // "z Shane'em", "w Westminster") nor before an English "wh" ("w Whitehall").
    if (rules.is(Grammar::Polish) && (p == u'z' || p == u'w')) {
        const QString visible = VisibleFrom(next).toString().toLower();
        qsizetype sound = 1; // the letters of the first sound
        if (p == u'z' && visible.startsWith(u"sch"))
            sound = 3;
        else if (p == u'z' && (visible.startsWith(u"sz") || visible.startsWith(u"sh")))
            sound = 2;
        const bool like =
            p == u'z' ? QStringView(u"sz\u015B\u017A\u017C").contains(visible.front())
                      : QStringView(u"wf").contains(visible.front()) && !visible.startsWith(u"wh");
        const bool consonantFollows =
            visible.size() > sound && visible.at(sound).isLetter() &&
            !QStringView(u"aeiouy\u0105\u0119\u00F3\u00E4\u00F6\u00FC\u00E9")
                 .contains(visible.at(sound));
        return like && consonantFollows ? preposition + u'e' : preposition;
    }
    if ((!slovak && !rules.is(Grammar::Czech)) || preposition.size() != 1)
        return preposition;
    const QChar first = FirstVisibleLetter(next).toLower();
    const bool sibilant = QStringView(u"sz\u0161\u017E").contains(first);
    const bool labial = QStringView(u"vfw").contains(first);
    if (((p == u's' || p == u'z') && sibilant) || (p == u'v' && labial))
        return preposition + (slovak ? u'o' : u'e');
    return preposition;
}

QString JoinedWithAnd(const ReportPhrases& phrases, const QString& left, const QString& right)
{
    return left + u' ' + WordBefore(phrases, Phrase::GENERAL_AND, right) + u' ' + right;
}

QString OfBeforeName(const ReportPhrases& phrases, const QString& lead, QStringView name)
{
    if (!lead.endsWith(QLatin1String(" de ")) ||
        !ElidesBefore(phrases.rules().ofElision(), VisibleFrom(name)))
        return lead;
    return lead.left(lead.size() - 3) + QStringLiteral("d'");
}

QString TimesWithNumber(const ReportPhrases& phrases, const QString& number)
{
    QString text = phrases.text(Phrase::N_TIMES);
    const qsizetype at = text.indexOf(QLatin1String("<n>"));
    const bool digits = !number.isEmpty() && std::all_of(number.begin(), number.end(),
                                                         [](QChar c) { return c.isDigit(); });
    if (at >= 0 && digits && at + 3 < text.size() && text.at(at + 3).isLetter()) {
        if (phrases.rules().is(Grammar::German))
            text.insert(at + 3, u'-');
        else if (phrases.rules().is(Grammar::Dutch))
            text.insert(at + 3, u' ');
    }
    return text.replace(QLatin1String("<n>"), number);
}

QString CountOfTimes(const ReportPhrases& phrases, int count)
{
    const QString twice = phrases.text(Phrase::TWICE);
    if (count == 2 &&
        TimesWithNumber(phrases, TextInteger(2, phrases)).compare(twice, Qt::CaseInsensitive) != 0)
        return twice;
    return TimesWithNumber(phrases, QString::number(count));
}

} // namespace rw
