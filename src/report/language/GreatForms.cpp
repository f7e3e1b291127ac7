#include "report/language/GreatForms.h"

#include "core/ReportMarks.h"

#include "report/language/CaseRules.h"
#include "report/language/GenderAlternatives.h"
#include "report/language/RelativeGrammar.h"
#include "report/language/ReportPhrases.h"

#include <algorithm>
#include <array>

namespace rw {

namespace {

const QString MasculineOrFeminineO = QStringLiteral("{\u00AC"
                                                    "o/a}");

QString lower(const QString& text, const ReportPhrases& phrases)
{
    return phrases.RTPSLCase(text);
}

QString firstUpper(const QString& text)
{
    return text.isEmpty() ? text : UpperOneToOne(text.first(1)) + text.mid(1);
}

// Moves what stands before key (found from the second character on) into prefix.
void splitBefore(QString& s, QString& prefix, const QString& key, bool caseless,
                 const ReportPhrases& phrases)
{
    const qsizetype p = (caseless ? lower(s, phrases) : s).indexOf(key);
    if (p >= 1) {
        prefix = s.first(p);
        s = s.mid(p);
    }
}

// Moves what stands before the word that opens with key (in any case, after a blank) into
// prefix: "Tía abuela" gives "Tía " and "abuela".
void splitBeforeWord(QString& s, QString& prefix, QStringView key, const ReportPhrases& phrases)
{
    const qsizetype p = lower(s, phrases).indexOf(u' ' + key.toString());
    if (p >= 0) {
        prefix = s.first(p + 1);
        s = s.mid(p + 1);
    }
}

QString italianResolved(QString s, bool female)
{
    s = GenderString(s, female ? u"F" : u"M");
    s.replace(QStringLiteral(" di "), female ? QStringLiteral(" della ") : QStringLiteral(" del "));
    return s;
}

// Remote Italian ancestors past the Quadrisavolo are counted on from the Nonno, as Italian
// genealogists number them: the Quadrisavolo's father is the "5° Nonno", and so on up ("12ª
// Nonna"). The word is in the relative's own gender.
QString italianCountedNonno(int greats, bool female)
{
    return QString::number(greats + 1) + (female ? u'\u00AA' : u'\u00B0') +
           QStringLiteral(" Nonn") + MasculineOrFeminineO;
}

// A word for either sex ("Tío abuelo/Tía abuela", "Avô/Avó", "Besoncle/Bestia": the man's
// word first) takes its greats on each side, each in its own sex: "tío tatarabuelo/tía
// tatarabuela", "oncle 26è/tia 26a". A gender ending ("Sobrino/a", "{o/a}") is one word.
template <class Add> QString onEachSide(const QString& word, Add add)
{
    const qsizetype slash = word.indexOf(u'/');
    if (slash <= 0 || slash + 1 >= word.size() || !word.at(slash + 1).isUpper() ||
        word.contains(u'{'))
        return add(word);
    return GenderString(add(word.left(slash)), u"M") + u'/' +
           GenderString(add(word.mid(slash + 1)), u"F");
}

} // namespace

namespace {

QString spanishGreats(const QString& word, int level, bool up, const ReportPhrases& phrases,
                      const RelationshipOrdinals& ordinals)
{
    QString s = word.startsWith(QLatin1String("Bis")) ? word.mid(3) : word;
    QString prefix;
    splitBeforeWord(s, prefix, u"niet", phrases);
    splitBeforeWord(s, prefix, u"abuel", phrases);
    switch (level) {
    case 2:
        s = QStringLiteral("Bis") + lower(s, phrases);
        break;
    case 3:
        s = QStringLiteral("Tatara") + lower(s, phrases);
        break;
    case 4:
        s = up ? QStringLiteral("Trastatara") + lower(s, phrases)
               : QStringLiteral("Chozn") + MasculineOrFeminineO;
        break;
    default: {
        // The ordinal agrees with the word: "5.º Abuelo", "5.ª Nieta".
        QString ordinal = ordinals.Nth(level);
        if (s.endsWith(u'a'))
            ordinal.replace(u'\u00BA', u'\u00AA');
        s = ordinal + u' ' + firstUpper(s);
    }
    }
    s.replace(QStringLiteral("taraab"), QStringLiteral("tarab"));
    return prefix + s;
}

} // namespace

QString SpanishAddGreats(const QString& word, int level, bool up, const ReportPhrases& phrases,
                         const RelationshipOrdinals& ordinals)
{
    return onEachSide(word, [&](const QString& side) {
        return spanishGreats(side, level, up, phrases, ordinals);
    });
}

namespace {

QString catalanGreats(const QString& word, int level, const ReportPhrases& phrases,
                      const RelationshipOrdinals& ordinals)
{
    QString s = word;
    if (word.startsWith(QLatin1String("Bes"))) {
        s = UpperOneToOne(word.mid(3, 1)) + word.mid(4);
        ++level;
    }
    if (level == 2)
        return QStringLiteral("Bes") + lower(s, phrases);
    if (level == 3)
        return QStringLiteral("Rebes") + lower(s, phrases);
    if (level == 4) {
        // The ancestors keep the s of "besavi" and "rebesavi": "quadrisavi", "quadrisàvia".
        const QString rest = lower(s, phrases);
        const bool ancestor = rest.startsWith(u"av") || rest.startsWith(u"\u00E0v");
        return (ancestor ? QStringLiteral("Quadris") : QStringLiteral("Quadri")) + rest;
    }
    if (level >= 5) {
        // The ordinal comes as a cousin word's lead, with a blank for the noun after it; here it
        // follows the noun and ends the word.
        const QString ordinal = ordinals.CousinType(level).trimmed();
        return ordinal.isEmpty() ? s : s + u' ' + ordinal;
    }
    return s;
}

} // namespace

QString CatalanAddGreats(const QString& word, int level, const ReportPhrases& phrases,
                         const RelationshipOrdinals& ordinals)
{
    return onEachSide(
        word, [&](const QString& side) { return catalanGreats(side, level, phrases, ordinals); });
}

namespace {

QString portugueseGreats(const QString& word, int level, const ReportPhrases& phrases,
                         const RelationshipOrdinals& ordinals)
{
    // The third great is "tetra" ("tetravô"): "tataravô" is the popular word for the trisavô.
    static constexpr const char* Prefixes[] = {"Bis",   "Tris", "Tetra", "Penta", "Hexa",
                                               "Hepta", "Octa", "Nona",  "Deca"};
    QString s = word;
    if (lower(s, phrases).startsWith(QLatin1String("bis")))
        s = s.mid(3);
    QString prefix;
    splitBefore(s, prefix, QStringLiteral("net"), true, phrases);
    splitBefore(s, prefix, QStringLiteral("av"), true, phrases);
    if (level >= 2 && level <= 10)
        s = QLatin1String(Prefixes[level - 2]) + lower(s, phrases);
    else {
        // The ordinal agrees with the ancestor's word: "décima primeira avó", "22.ª neta".
        const QString ordinal = level <= 20 ? ordinals.CousinType(level) : ordinals.Nth(level);
        const QString noun = lower(s, phrases);
        const bool female = noun.endsWith(u'\u00F3') || noun.endsWith(u'a');
        s = OrdinalsAgreeWithRelative(phrases, ordinal, female) + u' ' + firstUpper(s);
    }
    s.replace(QStringLiteral("aa"), QStringLiteral("a"));
    // The hyphen joins "tio" to one word ("tio-avô", "tio-decavô"); before a counted ancestor
    // the words stand apart, as genealogists write them: "tio décimo sétimo avô", "tia 22.ª
    // avó".
    if (level > 10 && prefix.endsWith(u'-'))
        prefix.back() = u' ';
    return prefix + s;
}

} // namespace

QString PortugueseAddGreats(const QString& word, int level, const ReportPhrases& phrases,
                            const RelationshipOrdinals& ordinals)
{
    return onEachSide(word, [&](const QString& side) {
        return portugueseGreats(side, level, phrases, ordinals);
    });
}

QString DutchAddGreats(const QString& word, int level, bool up, const ReportPhrases& phrases)
{
    QString u = UpperOneToOne(word);
    QString w;
    // The direct line's own words, for a parent of either sex and for a generation too
    // ("overgrootouders", "betovergrootouders" beside "overgrootvader"; never
    // "achtergrootouders" over an "overgrootvader").
    if (u.contains(QLatin1String("VADER")) || u.contains(QLatin1String("MOEDER")) ||
        u.startsWith(QLatin1String("GROOTOUDER"))) {
        static constexpr const char* Prefixes[] = {"GROOT", "OVER", "BET",   "OUD",   "STAM",
                                                   "EDEL",  "VOOR", "AARTS", "OPPER", "HOOG"};
        int d = level - 1;
        if (u.startsWith(QLatin1String("GROOT"))) {
            u.remove(0, 5);
            d = level;
        }
        std::array<bool, 11> flag{};
        for (int bit = 10, size = 256; bit >= 4; --bit, size /= 2) {
            if (d > size - 1) {
                flag[bit] = true;
                d -= size;
            }
        }
        if (d >= 1)
            flag[1] = true;
        if (d >= 2)
            flag[2] = true;
        if (d >= 3)
            flag[3] = true;
        QString prefixes;
        for (int bit = 1; bit <= 10; ++bit) {
            if (flag[bit])
                prefixes.prepend(QLatin1String(Prefixes[bit - 1]));
        }
        w = prefixes + u;
    } else {
        const QString great = phrases.text(up ? Phrase::REL_GREAT_UP : Phrase::REL_GREAT_DOWN);
        const bool counted = level > phrases.greatGreatLimit() - 2;
        // Below the limit the word takes the great word once for each step of great, joined as
        // the cousin words are: achterkleinzoon, achter-achterkleinzoon. A level of one step or
        // none adds no great, as in the other languages: a partner who is the niece is the
        // "oomzegster", the grandson the "kleinzoon".
        const int greats = counted ? 1 : level - 1;
        if (greats < 1)
            return word;
        const QString joint = great.endsWith(u'-') ? QString() : QStringLiteral("-");
        u = (great + joint).repeated(greats - 1) + great + u;
        if (!up && u.contains(great + QStringLiteral("KLEIN")))
            u.replace(great + QStringLiteral("KLEIN"),
                      great.chopped(great.isEmpty() ? 0 : 1) + QStringLiteral("KLEIN"));
        QString count;
        if (counted) {
            count =
                QStringLiteral(" ") +
                QString(phrases.text(up ? Phrase::N_TIMES_GREAT_UP : Phrase::N_TIMES_GREAT_DOWN))
                    .replace(QStringLiteral("<n>"), QString::number(level - 1));
        }
        w = count + u;
    }
    return w.isEmpty() ? w : w.first(1) + lower(w.mid(1), phrases);
}

namespace {

// The noun after the last "Grand" of a word for an ancestor's sibling or a sibling's descendant
// ("tante" of "Tipp-Grandtante"); a word for either sex gives both nouns, the second by itself
// ("onkel/-tante" of "Tipp-Grandonkel/Grandtante"). Empty for any other word.
QString norwegianSiblingNoun(const QString& word)
{
    const QStringList nouns{QStringLiteral("onkel"), QStringLiteral("tante"),
                            QStringLiteral("nev\u00F8"), QStringLiteral("niese")};
    QStringList found;
    for (const QString& half : word.split(u'/')) {
        const qsizetype grand = half.lastIndexOf(QLatin1String("grand"), -1, Qt::CaseInsensitive);
        const QString noun = grand < 0 ? QString() : half.mid(grand + 5).toLower();
        if (!nouns.contains(noun))
            return QString();
        found << noun;
    }
    return found.join(QStringLiteral("/-"));
}

QString norwegianGreats(const QString& word, int count, const ReportPhrases& phrases)
{
    // A spouse word after the relative's in its genitive ("Grandnevøs hustru") leaves the
    // relative's word to take the greats alone: "tipp-tippoldenevøs hustru", never
    // "tipp-tippoldegrandnevøs hustru".
    const qsizetype counted = word.startsWith(QStringLiteral("<n>x ")) ? 5 : 0;
    if (const qsizetype blank = word.indexOf(u' ', counted); blank > counted + 1) {
        const qsizetype owner = word.at(blank - 1) == u's' ? blank - 1 : blank;
        return norwegianGreats(word.left(owner), count, phrases) + word.mid(owner);
    }
    QString s = word;
    const QString upper = UpperOneToOne(s);
    const bool collateral =
        upper.endsWith(QStringLiteral("NIESE")) || upper.endsWith(QStringLiteral("NEV\u00D8")) ||
        upper.endsWith(QStringLiteral("ONKEL")) || upper.endsWith(QStringLiteral("TANTE"));
    if (collateral) {
        // The brother or sister of an ancestor past the grandparents is named as the ancestor
        // is: "oldeonkel" beside "oldefar", "tipp-oldetante", "3x tipp-oldeonkel"; so
        // is a sibling's descendant past the grandchildren, as the descendant is: "oldenevø"
        // beside "oldebarn". Either sex keeps both words: "27x tippoldeonkel/-tante".
        const QString base = norwegianSiblingNoun(s);
        const bool sibling = !base.isEmpty();
        const int tipps = int(s.count(QStringLiteral("Tipp-")));
        if (sibling && count > 1)
            return QString::number(count - 1) + QStringLiteral("x Tipp-Olde") + base;
        if (sibling && count == 0 && tipps > 1)
            return QStringLiteral("Tipp-").repeated(tipps - 2) + QStringLiteral("Olde") + base;
        s.replace(QStringLiteral("Tipp-"), QStringLiteral("Grand-"));
        if (count > 0)
            s.replace(QStringLiteral("<n>"), QString::number(count));
        else
            s.remove(QStringLiteral("<n>x Grand-"));
        return s;
    }
    // A lineal word that holds no "Tipp-" was not built with the prefixes: it stays as it is.
    const qsizetype lastTipp = s.lastIndexOf(QStringLiteral("Tipp-"));
    if (lastTipp < 0)
        return s;
    s.replace(lastTipp, 5, QStringLiteral("Olde"));
    s.remove(QStringLiteral("Beste"));
    s.remove(QStringLiteral("Barne"));
    s.replace(QStringLiteral("<n>x Olde"), QStringLiteral("<n>x Tipp-Olde"));
    if (count > 1)
        s.replace(QStringLiteral("<n>"), QString::number(count - 1));
    else
        s.remove(QStringLiteral("<n>x Tipp-"));
    return s;
}

} // namespace

QString NorwegianAdjustGreats(const QString& word, int count, const ReportPhrases& phrases)
{
    // The last "tipp" joins "olde" as the dictionary writes it: "tippoldefar", "tipp-tippoldemor".
    // Past two, genealogists count the "tipp"s, the one joined to "olde" too: "3x tippoldefar" is
    // the tipp-tipp-tippoldefar, "12x tippoldetante" his sister twelve "tipp"s up.
    QString s = norwegianGreats(word, count, phrases);
    s.replace(QStringLiteral("Tipp-Olde"), QStringLiteral("Tippolde"));
    s.replace(QStringLiteral("Tipp-olde"), QStringLiteral("Tippolde"));
    s.replace(QStringLiteral("tipp-olde"), QStringLiteral("tippolde"));
    s.replace(QStringLiteral("x Tippolde"), QStringLiteral("x tippolde"));
    return s;
}

QString NorwegianMenning(const QString& cousinWord, const QString& number,
                         const ReportPhrases& phrases)
{
    QString word = cousinWord;
    for (Phrase::Tag cousin : {Phrase::REL_COUSIN_M, Phrase::REL_COUSIN_F})
        if (const QString text = phrases.text(cousin); !text.isEmpty())
            word.replace(text, QStringLiteral("menning"), Qt::CaseInsensitive);
    word = number + word;
    for (const auto& [from, to] :
         {std::pair{"Firemenning", "Firmenning"}, std::pair{"firemenning", "firmenning"},
          std::pair{"Syvmenning", "Sjumenning"}, std::pair{"syvmenning", "sjumenning"}})
        word.replace(QLatin1String(from), QLatin1String(to));
    return word;
}

QString CousinWithDegree(const QString& cousinWord, const QString& degreeWord,
                         const ReportPhrases& phrases)
{
    const QString distance = phrases.text(Phrase::COUSIN_DISTANCE);
    if (!phrases.rules().cousinDegreeAfterWord() || !distance.contains(QLatin1String("<nth>")))
        return degreeWord + u' ' + cousinWord;
    return cousinWord + u' ' +
           QString(distance).replace(QStringLiteral("<nth>"), lower(degreeWord.trimmed(), phrases));
}

QString CheckItalianGreats(const QString& word, int greats, bool female)
{
    QString s = word;
    if (s.contains(QStringLiteral("Pro-Nonn"))) {
        if (greats == 1) {
            s.replace(QStringLiteral("Pro-Nonn"), QStringLiteral("Bisnonn"));
        } else {
            s.remove(QStringLiteral("Pro-"));
            // The Nonno or Nonna word alone becomes the ancestor's: the words after it stay
            // ("Trisavola acquisita"). A word of one sex keeps its sex: a step-grandmother's
            // relative is the grandfather she married.
            const qsizetype at = s.indexOf(QStringLiteral("Nonn"));
            const qsizetype end = s.indexOf(u' ', at);
            const QString tail = end < 0 ? QString() : s.mid(end);
            const QChar own = at + 4 < s.size() ? s.at(at + 4) : QChar();
            female = own == u'a' ? true : own == u'o' ? false : female;
            QString ancestor;
            if (greats == 2)
                ancestor = QStringLiteral("Trisavol") + MasculineOrFeminineO;
            else if (greats == 3)
                ancestor = QStringLiteral("Quadrisavol") + MasculineOrFeminineO;
            else
                ancestor = italianResolved(italianCountedNonno(greats, female), female);
            s = s.left(at) + ancestor + tail;
        }
    } else if (s.contains(QStringLiteral("Pro-Nipote"))) {
        s.replace(QStringLiteral("Pro-Nipote"), QStringLiteral("Pronipote"));
    }
    if (s.contains(MasculineOrFeminineO))
        s = italianResolved(s, female);
    return s;
}

QString WestSlavicAddGreats(const QString& word, int greats, bool up, const ReportPhrases& phrases)
{
    static const QString Pra = QStringLiteral("pra");
    QString base = word;
    int pras = std::max(greats, 0);
    while (base.size() > Pra.size() && base.startsWith(Pra, Qt::CaseInsensitive)) {
        base.remove(0, Pra.size());
        if (base.startsWith(u'-'))
            base.remove(0, 1);
        ++pras;
    }
    // The "pra" of a grandparent word that a grandfather's word lacks (Czech "prarodič",
    // "prarodičů" beside "dědeček") is no great: it stays in the word and the greats stand in
    // front of it, so the "4x pradědeček" stands among the "4x praprarodičů".
    for (Phrase::Tag tag : {Phrase::REL_GRANDPARENT, Phrase::GEN_GRANDPARENTS}) {
        QString own = lower(phrases.text(tag), phrases);
        int ownPras = 0;
        while (own.size() > Pra.size() && own.startsWith(Pra)) {
            own.remove(0, Pra.size());
            ++ownPras;
        }
        if (ownPras > 0 && ownPras <= pras - std::max(greats, 0) &&
            lower(base, phrases).startsWith(own)) {
            pras -= ownPras;
            base = Pra.repeated(ownPras) + base;
            break;
        }
    }
    if (pras == 0)
        return word;
    base = lower(base.first(1), phrases) + base.mid(1);
    if (pras > phrases.greatGreatLimit()) {
        QString counted = phrases.text(up ? Phrase::N_TIMES_GREAT_UP : Phrase::N_TIMES_GREAT_DOWN);
        return counted.replace(QStringLiteral("<int>"), QString::number(pras)) + base;
    }
    const QString solid = Pra.repeated(pras) + base;
    return word.front().isUpper() ? firstUpper(solid) : solid;
}

QString CheckCzechPra(const QString& text)
{
    const qsizetype marker = text.indexOf(PossessiveMark);
    const QString head = marker < 0 ? text : text.first(marker);
    const QString tail = marker < 0 ? QString() : text.mid(marker);
    if (!head.contains(QStringLiteral("pra")))
        return text;
    QString solid = LowerOneToOne(head);
    solid.replace(QStringLiteral("pra-"), QStringLiteral("pra"));
    return solid + tail;
}

} // namespace rw
