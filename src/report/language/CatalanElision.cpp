#include "report/language/CatalanElision.h"

#include <QString>

#include <algorithm>
#include <iterator>

namespace rw {

namespace {

constexpr char16_t LinkStart = 6;      // opens an internal link: target, then visible text
constexpr char16_t LinkTargetEnd = 11; // ends the link's target

// The position of the first letter after the form: blanks, tabs, link targets and (in HTML)
// tags are skipped. A link or tag that never closes takes the rest of the text with it.
qsizetype firstLetterAfter(QStringView text, qsizetype i, bool outputToHtml)
{
    while (i < text.size()) {
        const QChar c = text.at(i);
        if (c == u' ' || c == u'\t') {
            ++i;
        } else if (c == QChar(LinkStart)) {
            const qsizetype end = text.indexOf(QChar(LinkTargetEnd), i + 1);
            i = end < 0 ? text.size() : end + 1;
        } else if (c == u'<' && outputToHtml) {
            const qsizetype end = text.indexOf(u'>', i + 1);
            i = end < 0 ? text.size() : end + 1;
        } else {
            break;
        }
    }
    return i;
}

} // namespace

bool IsVowel(QChar letter)
{
    // (asked for the first letter of nearly every occupation: a letter of ASCII is its own base)
    if (letter.unicode() < 0x80)
        return QStringView(u"AEIOUaeiou").contains(letter);
    const QString base = QString(letter.toUpper()).normalized(QString::NormalizationForm_D);
    if (base.isEmpty())
        return false;
    const QChar c = base.at(0);
    return QStringView(u"AEIOU\u00C6\u0152\u00D8").contains(c);
}

namespace {

// Whether the h that opens a name is silent to a Catalan reader: in the names Catalan and its
// neighbours spell with a mute h ("Helena", "Hug", "Henri", "Henrique") and the places whose
// name Catalan has adapted ("Holanda", "Hamburg"), also in a name written with a Romance accent
// ("Hèctor", "Hélène", "Hortènsia"). A foreign name keeps the h its language sounds ("de Henry",
// "de Hans", "de Hegel", "de Hollywood").
bool CatalanHearsMuteH(QStringView word)
{
    static constexpr QStringView Mute[] = {
        u"helena",      u"hug",          u"hugo",      u"hugues",    u"hilari",     u"hilario",
        u"hilaria",     u"honor",        u"honorat",   u"honorata",  u"honorato",   u"honori",
        u"honoria",     u"hortensia",    u"hortense",  u"horaci",    u"horacio",    u"humbert",
        u"humberto",    u"hipolit",      u"hipolita",  u"hippolyte", u"heribert",   u"heriberto",
        u"hermenegild", u"hermenegildo", u"herminia",  u"higini",    u"higinio",    u"homer",
        u"homero",      u"henri",        u"henriette", u"henrique",  u"henriqueta", u"heitor",
        u"hercules",    u"hercule",      u"hermes",    u"heura",     u"holanda",    u"hongria",
        u"hamburg",     u"havana",       u"hondures",  u"horta",     u"hospitalet", u"hostalric",
        u"hellin"};
    static constexpr QStringView RomanceAccents = u"\u00E0\u00E1\u00E8\u00E9\u00EA\u00ED"
                                                  u"\u00F2\u00F3\u00F4\u00FA\u00E3\u00F5";
    qsizetype end = 0;
    while (end < word.size() && word.at(end).isLetter())
        ++end;
    const QString name = word.first(end).toString().toLower();
    if (std::any_of(name.cbegin(), name.cend(), [](QChar c) { return RomanceAccents.contains(c); }))
        return true;
    return std::any_of(std::begin(Mute), std::end(Mute),
                       [&](QStringView mute) { return name == mute; });
}

} // namespace

bool CatalanElidesBefore(QStringView word)
{
    // A number said with a vowel: "d'1" (un), "d'11" (onze), "d'1,0".
    if (!word.isEmpty() && word.front() == u'1') {
        const qsizetype ones = word.size() > 1 && word.at(1) == u'1' ? 2 : 1;
        return word.size() == ones || !word.at(ones).isDigit();
    }
    qsizetype i = 0;
    if (i < word.size() && (word.at(i) == u'h' || word.at(i) == u'H')) {
        // A common word's h is mute ("d'hereu"); a name's may be sounded.
        if (word.at(i) == u'H' && !CatalanHearsMuteH(word))
            return false;
        ++i;
    }
    if (i >= word.size() || !IsVowel(word.at(i)))
        return false;
    const bool glide =
        QStringView(u"iuIU").contains(word.at(i)) && i + 1 < word.size() && IsVowel(word.at(i + 1));
    return !glide;
}

bool FrenchElidesBefore(QStringView word)
{
    if (word.isEmpty())
        return false;
    const QChar first = word.front().toLower();
    if (first == u'y')
        return word.size() > 1 && !IsVowel(word.at(1));
    if (first != u'h')
        return IsVowel(first);
    if (word.size() < 2 || !IsVowel(word.at(1)))
        return false;
    // The names of houses and lands whose h is sounded, as French writes them and as the data
    // may ("la maison de Habsbourg", "de Hesse").
    static constexpr QStringView Sounded[] = {
        u"habsbourg",    u"habsburg", u"hainaut",  u"hambourg", u"hamburg",
        u"hanovre",      u"hanover",  u"hannover", u"hesse",    u"hessen",
        u"hohenzollern", u"hollande", u"holland",  u"hongrie",  u"hungary"};
    qsizetype end = 0;
    while (end < word.size() && word.at(end).isLetter())
        ++end;
    const QString name = word.first(end).toString().toLower();
    return std::none_of(std::begin(Sounded), std::end(Sounded),
                        [&](QStringView sounded) { return name == sounded; });
}

bool ElidesBefore(OfElision rule, QStringView word)
{
    switch (rule) {
    case OfElision::Catalan:
        return CatalanElidesBefore(word);
    case OfElision::French:
        return FrenchElidesBefore(word);
    case OfElision::None:
        break;
    }
    return false;
}

namespace {

// Every form of the text settled: full before a consonant, elided before a vowel.
QString settle(QStringView text, QStringView form, QStringView full, QStringView elided,
               bool outputToHtml, OfElision rule)
{
    if (!text.contains(form))
        return text.toString();
    QString out;
    out.reserve(text.size());
    qsizetype start = 0;
    for (;;) {
        const qsizetype at = text.indexOf(form, start);
        if (at < 0) {
            out += text.sliced(start);
            return out;
        }
        out += text.sliced(start, at - start);
        const qsizetype after = at + form.size();
        out += ElidesBefore(rule, text.sliced(firstLetterAfter(text, after, outputToHtml))) ? elided
                                                                                            : full;
        start = after;
    }
}

} // namespace

QString CheckCatalanOf(QStringView text, bool outputToHtml, OfElision rule)
{
    const QString lower = settle(text, CatalanOfForm, u"de ", u"d'", outputToHtml, rule);
    return settle(lower, CatalanCapitalOfForm, u"De ", u"D'", outputToHtml, rule);
}

} // namespace rw
