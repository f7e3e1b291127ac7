#include "report/language/Euphony.h"

#include "core/ReportMarks.h"
#include "dates/NumberWords.h"
#include "report/language/CatalanElision.h"
#include "report/language/ReportPhrases.h"

#include <QRegularExpression>

#include <algorithm>
#include <initializer_list>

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

// Whether the language's list of names (a phrase, its names separated by ",") holds the name.
bool Listed(const ReportPhrases& phrases, Phrase::Tag list, QStringView name,
            Qt::CaseSensitivity cs = Qt::CaseSensitive)
{
    const QList<QStringView> names = QStringView(phrases.text(list)).split(u',');
    return std::any_of(names.begin(), names.end(),
                       [&](QStringView listed) { return listed.trimmed().compare(name, cs) == 0; });
}

// A place named by a building or an estate in its own language: the name keeps its form after
// a bare preposition ("w Buckingham Palace", "v Windsor Castle", "z Tower of London"). The
// building word may stand apart in the second part ("Buckingham, Palace, London").
bool NamesABuilding(const ReportPhrases& phrases, QStringView place, const QString& head)
{
    // A listed ending ("-kirche", "-hof") names a building as the end of a word written as one,
    // as German writes them: "Friedenskirche", "Friedrichshof".
    const QList<QStringView> listed =
        QStringView(phrases.text(Phrase::PLACE_BUILDINGS)).split(u',', Qt::SkipEmptyParts);
    auto endsCompound = [&](QStringView w) {
        return std::any_of(listed.begin(), listed.end(), [&](QStringView entry) {
            entry = entry.trimmed();
            if (entry.size() < 2 || entry.front() != u'-')
                return false;
            entry = entry.sliced(1);
            return w.size() > entry.size() &&
                   w.last(entry.size()).compare(entry, Qt::CaseInsensitive) == 0;
        });
    };
    auto building = [&](QStringView text) {
        for (QStringView w : text.split(u' ', Qt::SkipEmptyParts)) {
            while (!w.isEmpty() && !w.back().isLetter())
                w.chop(1);
            // A building word joined by a hyphen ends its name as one standing apart would:
            // "Norfolk-House".
            w = w.sliced(w.lastIndexOf(u'-') + 1);
            // A file may write the building word in small letters: "arundel castle".
            if (!w.isEmpty() && (Listed(phrases, Phrase::PLACE_BUILDINGS, w, Qt::CaseInsensitive) ||
                                 endsCompound(w)))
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

// A place by the shapes of its name the language lists: an island ("Isle of Wight", "Long
// Island", "Channel Islands"), a square ("Portman Square").
bool HasListedShape(const ReportPhrases& phrases, Phrase::Tag shapes, const QString& head)
{
    for (const QStringView shape :
         QStringView(phrases.text(shapes)).split(u',', Qt::SkipEmptyParts)) {
        const qsizetype star = shape.indexOf(u'*');
        if (star < 0)
            continue;
        const QStringView before = shape.first(star), after = shape.sliced(star + 1);
        if (head.size() > before.size() + after.size() && head.startsWith(before) &&
            head.endsWith(after))
            return true;
    }
    return false;
}

// The parts of a place a reader sees, the parts a file leaves empty (",,,U.S.A.") passed over.
QStringList PlaceParts(QStringView place)
{
    QStringView visible = VisibleFrom(place);
    visible = visible.left(visible.indexOf(LinkEndMark));
    QStringList parts;
    for (const QStringView part : visible.split(u',')) {
        QString name = part.trimmed().toString();
        name.replace(NameStopMark, u'.'); // "U.S.A." ending the sentence keeps its stop apart
        if (!name.isEmpty())
            parts << name;
    }
    return parts;
}

// Whether the first part of a place is one of the first list and every later part a country;
// false for a place of no part.
bool FirstPartWithinCountries(const ReportPhrases& phrases, QStringView place,
                              std::initializer_list<Phrase::Tag> firstLists)
{
    const QStringList parts = PlaceParts(place);
    if (parts.isEmpty())
        return false;
    const auto listedFirst = [&](Phrase::Tag list) { return Listed(phrases, list, parts.front()); };
    if (std::none_of(firstLists.begin(), firstLists.end(), listedFirst))
        return false;
    return std::all_of(parts.begin() + 1, parts.end(), [&](const QString& name) {
        return Listed(phrases, Phrase::PLACE_COUNTRIES, name);
    });
}

// A country standing as the place, alone or within another ("England, United Kingdom"); never
// a town of the country's name ("Luxembourg, Luxembourg").
bool NamesACountryOnly(const ReportPhrases& phrases, QStringView place)
{
    if (!FirstPartWithinCountries(phrases, place, {Phrase::PLACE_COUNTRIES}))
        return false;
    const QStringList parts = PlaceParts(place);
    return parts.count(parts.front()) == 1;
}

// A place that opens with a house's number is a street address: "27 Welbech St., London".
bool OpensWithHouseNumber(const QString& head)
{
    static const QRegularExpression number(QStringLiteral("^\\d+[A-Za-z]?\\s+\\p{L}"));
    return number.match(head).hasMatch();
}

// A place of countries only: one alone, or one within another ("England, United Kingdom"); the
// first may be a land within the country ("Normandy, France").
bool NamesCountriesOnly(const ReportPhrases& phrases, QStringView place)
{
    return FirstPartWithinCountries(phrases, place,
                                    {Phrase::PLACE_COUNTRIES, Phrase::PLACE_REGIONS});
}

// A state standing as the place, alone or within its country ("North Carolina, USA"); never a
// town of the state's name ("New York, New York").
bool NamesAStateOnly(const ReportPhrases& phrases, QStringView place)
{
    return FirstPartWithinCountries(phrases, place, {Phrase::PLACE_STATES});
}

// The place word of a country or a state in place of the town's word, by the preposition the
// place word opens with, as the language lists them ("v=v zemi/do=do země/z=ze země"); the
// place word as it stands where the list has none for its preposition.
QString CarrierInPlaceOfTown(const ReportPhrases& phrases, Phrase::Tag carriers,
                             const QString& text)
{
    const QStringView preposition = QStringView(text).left(text.indexOf(u' '));
    for (const QStringView entry : QStringView(phrases.text(carriers)).split(u'/')) {
        const qsizetype equals = entry.indexOf(u'=');
        if (equals > 0 && entry.first(equals).trimmed() == preposition)
            return entry.sliced(equals + 1).trimmed().toString();
    }
    return text;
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
// and a square with "na" ("na Isle of Kerkira", "na Portman Square").
// "Místo", "miesto" and "miejscowość" are a town: a country is "země", "krajina", "kraj" ("v
// zemi England", "w kraju England, United Kingdom"), a state "stát", "štát", "stan" ("w stanie
// North Carolina"), a county "hrabství", "grófstvo", "hrabstwo" ("w hrabstwie Surrey"); Polish
// names a land within its country by "region" ("w regionie Bayern, Germany") and a street
// address by "adres" ("pod adresem 27 Welbech St., London").
QString WestSlavicPlaceWord(const ReportPhrases& phrases, const QString& text, QStringView next)
{
    const qsizetype blank = text.indexOf(u' ');
    if (blank < 0)
        return text;
    const QString head = PlaceHead(next);
    if (IsAbbreviation(head) || NamesABuilding(phrases, next, head))
        return VocalisedPreposition(phrases, text.left(blank), next);
    // An island or a square: Polish is "on" it and comes "from" it ("na Isle of Wight", "z
    // Isle of Wight", "na Portman Square").
    if (HasListedShape(phrases, Phrase::PLACE_ISLAND_NAMES, head) ||
        HasListedShape(phrases, Phrase::PLACE_SQUARE_NAMES, head)) {
        if (QString island = CarrierInPlaceOfTown(phrases, Phrase::PLACE_ISLAND_CARRIERS, text);
            island != text)
            return island;
    }
    if (NamesACountryOnly(phrases, next))
        return CarrierInPlaceOfTown(phrases, Phrase::PLACE_COUNTRY_CARRIERS, text);
    if (NamesAStateOnly(phrases, next))
        return CarrierInPlaceOfTown(phrases, Phrase::PLACE_STATE_CARRIERS, text);
    if (FirstPartWithinCountries(phrases, next, {Phrase::PLACE_COUNTIES}))
        return CarrierInPlaceOfTown(phrases, Phrase::PLACE_COUNTY_CARRIERS, text);
    if (FirstPartWithinCountries(phrases, next, {Phrase::PLACE_REGIONS}))
        return CarrierInPlaceOfTown(phrases, Phrase::PLACE_REGION_CARRIERS, text);
    if (OpensWithHouseNumber(head))
        return CarrierInPlaceOfTown(phrases, Phrase::PLACE_ADDRESS_CARRIERS, text);
    return text;
}

// The preposition of a place that is a land, as the language's PLACE_LAND_PREPOSITIONS give
// it: a country, a region or a state, alone or within its countries ("en England", "en
// Normandy, France", "in Victoria, Australia"), unless the land takes one of its own ("au
// Vietnam", "aux USA", "au Colorado"); a county within its countries ("dans le Surrey,
// England"), the country's before a vowel ("en Essex"). Empty for a town, and where the
// language has no such prepositions.
QString LandPreposition(const ReportPhrases& phrases, QStringView place)
{
    const QList<QStringView> forms =
        QStringView(phrases.text(Phrase::PLACE_LAND_PREPOSITIONS)).split(u'/');
    if (forms.size() < 2)
        return {};
    if (NamesCountriesOnly(phrases, place) || NamesAStateOnly(phrases, place)) {
        // The first part with its stop, which ends the sentence apart: "aux U.S.A.".
        QStringView first = VisibleFrom(place);
        first = first.left(first.indexOf(LinkEndMark));
        const QString head =
            first.left(first.indexOf(u',')).trimmed().toString().replace(NameStopMark, u'.');
        for (const QStringView group :
             QStringView(phrases.text(Phrase::PLACE_LANDS_BY_PREPOSITION)).split(u'/')) {
            const qsizetype equals = group.indexOf(u'=');
            if (equals <= 0)
                continue;
            const QList<QStringView> names = group.sliced(equals + 1).split(u',');
            if (std::any_of(names.begin(), names.end(),
                            [&](QStringView name) { return name.trimmed() == head; }))
                return group.first(equals).trimmed().toString();
        }
        return forms.at(0).trimmed().toString();
    }
    if (!FirstPartWithinCountries(phrases, place, {Phrase::PLACE_COUNTIES}))
        return {};
    const QChar first = FirstVisibleLetter(place).toLower();
    return QStringView(u"aeiou").contains(first) ? forms.at(0).trimmed().toString()
                                                 : forms.at(1).trimmed().toString();
}

// The first letters a reader sees in text, in small letters, marks passed over: "isa" of
// "Isabella Stewart".
QString OpeningLetters(QStringView text, qsizetype count)
{
    QString letters;
    for (const QChar c : VisibleFrom(text)) {
        if (letters.size() == count || (c.unicode() >= 0x20 && !c.isLetter()))
            break;
        if (c.isLetter())
            letters += c.toLower();
    }
    return letters;
}

// The form of word before next as the language's EUPHONIC_FORMS give it ("ed Elena", "e
// Isabella", "y Hierro"); the word as it stands where they give none.
QString FormBeforeSound(const ReportPhrases& phrases, const QString& word, QStringView next)
{
    for (const QStringView entry :
         QStringView(phrases.text(Phrase::EUPHONIC_FORMS)).split(u'/', Qt::SkipEmptyParts)) {
        const qsizetype equals = entry.indexOf(u'='), colon = entry.indexOf(u':');
        if (equals <= 0 || colon < equals || entry.first(equals).trimmed() != word)
            continue;
        const QString opening = OpeningLetters(next, 8);
        qsizetype longest = 0;
        bool keeps = true;
        for (QStringView sound : entry.sliced(colon + 1).split(u',', Qt::SkipEmptyParts)) {
            sound = sound.trimmed();
            const bool keeping = sound.startsWith(u'!');
            if (keeping)
                sound = sound.sliced(1);
            if (sound.size() > longest && opening.startsWith(sound)) {
                longest = sound.size();
                keeps = keeping;
            }
        }
        return keeps ? word : entry.sliced(equals + 1, colon - equals - 1).trimmed().toString();
    }
    return word;
}

} // namespace

QString WordBefore(const ReportPhrases& phrases, Phrase::Tag word, QStringView next)
{
    const QString& text = phrases.text(word);
    if (phrases.rules().westSlavic() && PlaceCarrier(word))
        return WestSlavicPlaceWord(phrases, text, next);
    // A land takes its own preposition where the town's is the language's "in" ("à", "a").
    if (PlaceCarrier(word) && text == phrases.text(Phrase::PLACE_IN)) {
        if (QString land = LandPreposition(phrases, next); !land.isEmpty())
            return land;
    }
    return FormBeforeSound(phrases, text, next);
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

QString OfBeforeQuotedName(const ReportPhrases& phrases, const QString& lead, QStringView name)
{
    qsizetype mark = lead.size();
    while (mark > 0 && (lead.at(mark - 1).isSpace() || lead.at(mark - 1).isPunct()))
        --mark;
    if (mark == lead.size())
        return lead;
    const QString before = lead.left(mark);
    const qsizetype blank = lead.indexOf(u' ', mark);
    if (blank != mark)
        return lead;
    const QString elided = OfBeforeName(phrases, before + u' ', name);
    if (elided.size() == before.size() + 1)
        return lead;
    return elided + lead.mid(mark + 1);
}

QString TimesWithNumber(const ReportPhrases& phrases, const QString& number)
{
    QString text = phrases.text(Phrase::N_TIMES);
    const qsizetype at = text.indexOf(QLatin1String("<n>"));
    const bool digits = !number.isEmpty() && std::all_of(number.begin(), number.end(),
                                                         [](QChar c) { return c.isDigit(); });
    if (at >= 0 && digits && at + 3 < text.size() && text.at(at + 3).isLetter()) {
        // "3-mal", Slovak "3-krát"; Czech writes "3krát" as it stands.
        if (phrases.rules().is(Grammar::German) || phrases.rules().is(Grammar::Slovak))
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
