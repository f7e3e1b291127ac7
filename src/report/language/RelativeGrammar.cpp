#include "report/language/RelativeGrammar.h"

#include "core/ReportMarks.h"
#include "core/Strings.h"
#include "dates/NumberWords.h"
#include "report/language/AgeWords.h"
#include "report/language/CatalanElision.h"
#include "report/language/Euphony.h"
#include "report/language/GenderAlternatives.h"
#include "report/language/PhraseTags.h"
#include "report/language/ReportPhrases.h"

#include <QRegularExpression>
#include <QStringList>

#include <algorithm>
#include <span>
#include <utility>

namespace rw {

using namespace Qt::StringLiterals;

namespace {

bool nordic(const LanguageRules& rules)
{
    return rules.is(Grammar::Swedish) || rules.is(Grammar::Norwegian) || rules.is(Grammar::Danish);
}

// The German word that the case falls on: the first capitalised word that is no count ("18x
// Ur-Großonkel 3. Grades" -> 1); -1 when there is none ("indirekt verwandt").
qsizetype germanHead(const QStringList& words)
{
    for (qsizetype i = 0; i < words.size(); ++i) {
        const QString& w = words[i];
        if (!w.isEmpty() && w.front().isUpper())
            return i;
    }
    return -1;
}

// The Nordic word a possessive agrees with: the first of a chain of genitives ("kusins
// barnbarn" -> kusin), else the last word before a by-marriage or via phrase.
QString nordicHead(const ReportPhrases& phrases, QStringView relation)
{
    QString text = relation.toString();
    const QString byMarriage = phrases.text(Phrase::REL_BY_MARRIAGE);
    if (!byMarriage.isEmpty()) {
        if (const qsizetype at = text.indexOf(byMarriage, 0, Qt::CaseInsensitive); at > 0)
            text.truncate(at);
    }
    const QStringList words = phrases.RTPSLCase(text).split(u' ', Qt::SkipEmptyParts);
    for (const QString& w : words) {
        if (w.size() > 2 && w.endsWith(u's'))
            return w.chopped(1);
    }
    return words.isEmpty() ? QString() : words.back();
}

const QString Verwandt = QStringLiteral("verwandt");

QString germanAdjectivalNoun(WordGender gender, WordCase wordCase)
{
    QString noun = QStringLiteral("Verwandte");
    if (wordCase == WordCase::Nominative)
        return gender == WordGender::Masculine ? noun + u'r'
               : gender == WordGender::Neuter  ? noun + u's'
                                               : noun;
    if (wordCase == WordCase::Accusative && gender != WordGender::Masculine)
        return gender == WordGender::Neuter ? noun + u's' : noun;
    return noun + u'n';
}

QString germanNounInCase(const QString& noun, WordGender gender, WordCase wordCase)
{
    if (gender == WordGender::Feminine || wordCase == WordCase::Nominative || noun.contains(u'/'))
        return noun;
    const bool weak = gender == WordGender::Masculine && noun.endsWith(u'e');
    if (weak)
        return noun + u'n';
    if (wordCase != WordCase::Genitive)
        return noun;
    const QString lower = noun.toLower();
    if (lower.endsWith(u's') || lower.endsWith(u'\u00DF') || lower.endsWith(u'x') ||
        lower.endsWith(u'z') || lower.endsWith(QLatin1String("kind")))
        return noun + QStringLiteral("es");
    return noun + u's';
}

// "sein"/"ihr" with the ending of the mixed declension.
QString germanPossessive(const QString& stem, WordGender gender, WordCase wordCase)
{
    switch (wordCase) {
    case WordCase::Nominative:
        return stem + (gender == WordGender::Feminine ? QStringLiteral("e") : QString());
    case WordCase::Accusative:
        return stem + (gender == WordGender::Masculine  ? QStringLiteral("en")
                       : gender == WordGender::Feminine ? QStringLiteral("e")
                                                        : QString());
    case WordCase::Dative:
        return stem +
               (gender == WordGender::Feminine ? QStringLiteral("er") : QStringLiteral("em"));
    case WordCase::Genitive:
        return stem +
               (gender == WordGender::Feminine ? QStringLiteral("er") : QStringLiteral("es"));
    case WordCase::Instrumental:
        break;
    }
    return stem;
}

QString nordicReflexive(const LanguageRules& rules, WordGender gender)
{
    if (gender != WordGender::Neuter)
        return QStringLiteral("sin");
    return rules.is(Grammar::Danish) ? QStringLiteral("sit") : QStringLiteral("sitt");
}

// The West Slavic ordinals of the language file in both forms, lower-cased: the words that
// stand as adjectives before the relationship's noun.
QStringList slavicOrdinals(const ReportPhrases& phrases)
{
    QStringList words;
    for (int n = 1; n <= 20; ++n) {
        const QString ordinal = phrases.ordinalWord(n).toLower();
        for (const char16_t* sex : {u"M", u"F"})
            words << GenderString(ordinal, sex).split(u' ', Qt::SkipEmptyParts);
    }
    return words;
}

bool endsWithAny(const QString& word, QStringView endings)
{
    return std::any_of(endings.begin(), endings.end(), [&](QChar c) { return word.endsWith(c); });
}

// Czech and Slovak instrumental, Polish accusative of one word: an adjective (an ordinal or a
// word with an adjective's ending) or the noun after the adjectives.
QString czechInstrumental(const QString& w, bool female, bool adjective)
{
    if (female) {
        if (w.endsWith(u'\u00E1') || w.endsWith(u'\u00FD') || (!adjective && w.endsWith(u'a')))
            return w.chopped(1) + QStringLiteral("ou"); // "druhou", "tetou", "nepřímou"
        if (adjective)
            return w; // "první", "třetí"
        if (w.endsWith(u'e'))
            return w.chopped(1) + u'\u00ED'; // "sestřenicí"
        return w + u'\u00ED';                // "neteří"
    }
    if (adjective)
        return w + u'm'; // "prvním", "druhým", "příbuzným"
    if (w.endsWith(QLatin1String("ec")))
        return w.chopped(2) + QStringLiteral("cem"); // "bratrancem"
    if (w.endsWith(u'a'))
        return w.chopped(1) + QStringLiteral("ou");
    return w + QStringLiteral("em"); // "strýcem", "bratrem"
}

QString slovakInstrumental(const QString& w, bool female, bool adjective)
{
    if (female) {
        if (w.endsWith(QLatin1String("tia")))
            return w.chopped(3) + QStringLiteral("\u0165ou"); // "treťou"
        if (w.endsWith(u'\u00E1') || w.endsWith(u'a') || w.endsWith(u'y') || w.endsWith(u'\u00FD'))
            return w.chopped(1) + QStringLiteral("ou"); // "prvou", "sesternicou"
        return w + QStringLiteral("ou");                // "neterou"
    }
    if (adjective)
        return w + u'm'; // "prvým", "tretím", "príbuzným"
    if (w.endsWith(QLatin1String("ec")))
        return w.chopped(2) + QStringLiteral("com"); // "bratrancom"
    if (w.endsWith(u'o') || w.endsWith(u'a'))
        return w.chopped(1) + QStringLiteral("om"); // "strýkom"
    return w + QStringLiteral("om");
}

// The stem a Polish masculine noun declines from, its fleeting e left out: "siostrzeńc",
// "bratank", "dziadk", "ojc".
QString polishMasculineStem(const QString& w)
{
    if (w.endsWith(QLatin1String("ojciec")))
        return w.chopped(4) + u'c';
    if (w.endsWith(QLatin1String("niec")))
        return w.chopped(4) + QStringLiteral("\u0144c");
    if (w.endsWith(QLatin1String("ek")) || w.endsWith(QLatin1String("ec")))
        return w.chopped(2) + w.back();
    return w;
}

QString polishAccusative(const QString& w, bool female, bool adjective)
{
    if (female) {
        if (!w.endsWith(u'a'))
            return w;
        return w.chopped(1) + (adjective ? u'\u0105' : u'\u0119'); // "pierwszą kuzynkę"
    }
    if (adjective)
        return w.endsWith(u'i') ? w + QStringLiteral("ego")
                                : w.chopped(1) + QStringLiteral("ego"); // "drugiego", "pierwszego"
    if (w.endsWith(u'o'))
        return w;                         // "dziecko"
    return polishMasculineStem(w) + u'a'; // "kuzyna", "brata", "siostrzeńca", "bratanka"
}

// The Polish instrumental of one word: "kuzynką", "pierwszą", "kuzynem", "drugim", "wnukiem",
// "siostrzeńcem", "bratankiem", "dzieckiem".
QString polishInstrumental(const QString& w, bool female, bool adjective)
{
    if (female)
        return w.endsWith(u'a') ? w.chopped(1) + u'\u0105' : w; // "kuzynką", "pierwszą"
    if (adjective)
        return w + u'm'; // "drugim", "pierwszym", "przyrodnim"
    const QString stem = w.endsWith(u'o') ? w.chopped(1) : polishMasculineStem(w);
    const bool velar = stem.endsWith(u'k') || stem.endsWith(u'g');
    return stem + (velar ? QStringLiteral("iem") : QStringLiteral("em"));
}

// One form of a phrase that gives a form for each case with '|' between, in the person's gender.
QString caseFormOf(const ReportPhrases& phrases, Phrase::Tag tag, qsizetype slot, bool female)
{
    const QString form = phrases.text(tag).split(u'|').value(slot);
    return GenderString(form, female ? QStringView(u"F") : QStringView(u"M"));
}

// The West Slavic relative as the object of marrying: Czech "se svým prvním bratrancem",
// Slovak "so svojou prvou sesternicou" (after a verb without its "s osobou"), Polish "swojego
// pierwszego kuzyna", or after "z" in the instrumental, "swoim pierwszym kuzynem". The words up
// to the noun change; Polish declines the adjectives after it too ("brata przyrodniego"); what
// follows ("2. stupně", a count) stays.
QString westSlavicMarried(const ReportPhrases& phrases, const QString& relation, bool female,
                          WordCase wordCase)
{
    const LanguageRules& rules = phrases.rules();
    const bool polish = rules.is(Grammar::Polish), slovak = rules.is(Grammar::Slovak);
    const bool instrumental = polish && wordCase == WordCase::Instrumental;
    const QStringList ordinals = slavicOrdinals(phrases);
    const QStringView adjectiveEndings =
        female ? (polish ? QStringView(u"") : QStringView(u"\u00E1\u00FD\u00EDy"))
               : QStringView(u"\u00FD\u00EDyi");
    QStringList words = relation.split(u' ');
    bool nounSeen = false;
    for (QString& word : words) {
        // A count or a closing comma is passed over as it stands; after the noun it opens what
        // follows the word ("kuzynkę 3. stopnia"), which keeps its case.
        if (word.isEmpty() || !word.front().isLetter()) {
            if (nounSeen)
                break;
            continue;
        }
        QString tail;
        while (!word.back().isLetter()) {
            tail.prepend(word.back());
            word.chop(1);
        }
        const QString lower = word.toLower();
        const bool adjective = ordinals.contains(lower) || endsWithAny(lower, adjectiveEndings) ||
                               (polish && female && nounSeen && lower.endsWith(u'a'));
        if (nounSeen && (!polish || !adjective)) {
            word += tail;
            break;
        }
        word = (polish   ? (instrumental ? polishInstrumental(word, female, adjective)
                                         : polishAccusative(word, female, adjective))
                : slovak ? slovakInstrumental(word, female, adjective)
                         : czechInstrumental(word, female, adjective)) +
               tail;
        nounSeen = nounSeen || !adjective;
        if (!tail.isEmpty())
            break;
    }
    return WestSlavicOwnPossessive(
               phrases, instrumental ? WordCase::Instrumental : WordCase::Accusative, female) +
           u' ' + words.join(u' ');
}

// "jeho", "její" (Czech), "jego", "jej" (Polish): the owner of a relative named in the
// nominative.
QString westSlavicOwner(const ReportPhrases& phrases, const PossessedRelative& how)
{
    return GenderString(phrases.text(Phrase::REL_OWNER_PRONOUN),
                        how.ownerMale ? QStringView(u"M") : QStringView(u"F"));
}

} // namespace

QString WestSlavicOwnPossessive(const ReportPhrases& phrases, WordCase wordCase, bool female)
{
    const qsizetype slot = wordCase == WordCase::Genitive       ? 0
                           : wordCase == WordCase::Instrumental ? 2
                                                                : 1;
    return caseFormOf(phrases, Phrase::REL_OWN_POSSESSIVE, slot, female);
}

QString WestSlavicDistantRelative(const ReportPhrases& phrases, WordCase wordCase, bool female)
{
    const qsizetype slot = wordCase == WordCase::Genitive       ? 1
                           : wordCase == WordCase::Accusative   ? 2
                           : wordCase == WordCase::Instrumental ? 3
                                                                : 0;
    return caseFormOf(phrases, Phrase::REL_DISTANT_RELATIVE, slot, female);
}

// The relative word in the nominative; Polish names a relative of no kinship word a distant
// relative ("daleki krewny", "daleka krewna"), Czech and Slovak give theirs the feminine
// endings of its adjectives ("nepřímá příbuzná", "nepriama príbuzná").
QString WestSlavicRelativeWord(const ReportPhrases& phrases, const QString& relation, bool female)
{
    if (relation != phrases.text(Phrase::REL_INDIRECT))
        return relation;
    if (QString distant = WestSlavicDistantRelative(phrases, WordCase::Nominative, female);
        !distant.isEmpty())
        return distant;
    if (!female)
        return relation;
    QStringList words = relation.split(u' ');
    for (QString& word : words) {
        if (word.endsWith(u'\u00FD'))
            word.back() = u'\u00E1';
        else if (word.endsWith(u'y'))
            word.back() = u'a';
    }
    return words.join(u' ');
}

WordGender RelativeWordGender(const ReportPhrases& phrases, QStringView relation, bool female)
{
    const LanguageRules& rules = phrases.rules();
    QString head;
    if (rules.is(Grammar::German)) {
        const QStringList words = relation.toString().split(u' ', Qt::SkipEmptyParts);
        const qsizetype at = germanHead(words);
        head = at < 0 ? QString() : words[at].toLower();
        if (head.endsWith(QLatin1String("kind")) || head.endsWith(QLatin1String("geschwister")))
            return WordGender::Neuter;
    } else if (nordic(rules)) {
        head = nordicHead(phrases, relation);
        for (const char* neuter : {"barn", "syskon", "s\u00F8sken", "s\u00F8skende"})
            if (head.endsWith(QString::fromUtf8(neuter)))
                return WordGender::Neuter;
    }
    return female ? WordGender::Feminine : WordGender::Masculine;
}

namespace {

// An adjective of a German relationship word that takes the ending of its case: a count
// ("3-facher") or the by-marriage word ("angeheirateter"); the stem before the ending.
QString germanAdjectiveStem(const QString& word)
{
    static const QRegularExpression adjective(
        QStringLiteral("^(\\d+-fach|angeheiratet)(e[nrs]?)?$"));
    const QRegularExpressionMatch m = adjective.match(word);
    return m.hasMatch() ? m.captured(1) : QString();
}

// The ending after a possessive ("sein", "ihren") or an article of the genitive or dative.
QString germanMixedEnding(WordGender gender, WordCase wordCase)
{
    if (wordCase == WordCase::Dative || wordCase == WordCase::Genitive)
        return QStringLiteral("en");
    if (gender == WordGender::Feminine)
        return QStringLiteral("e");
    if (gender == WordGender::Neuter)
        return QStringLiteral("es");
    return wordCase == WordCase::Nominative ? QStringLiteral("er") : QStringLiteral("en");
}

// The strong ending of a noun's gender, its plural taking "e": "Urgroßvater" -> "er".
QString germanStrongEnding(const QString& noun)
{
    const QString lower = noun.toLower();
    if (lower.endsWith(QLatin1String("eltern")))
        return QStringLiteral("e");
    if (lower.endsWith(QLatin1String("kind")) || lower.endsWith(QLatin1String("geschwister")))
        return QStringLiteral("es");
    for (const char* feminine :
         {"in", "mutter", "tante", "nichte", "tochter", "schwester", "cousine", "frau", "gattin"})
        if (lower.endsWith(QLatin1String(feminine)))
            return QStringLiteral("e");
    return QStringLiteral("er");
}

} // namespace

QString GermanRelationInCase(const QString& relation, WordGender gender, WordCase wordCase)
{
    QStringList words = relation.split(u' ');
    if (relation.endsWith(Verwandt)) {
        // The adverb of "indirekt verwandt" becomes the adjective of the noun: "ihren
        // indirekten Verwandten", "seine indirekte Verwandte".
        words.back() = germanAdjectivalNoun(gender, wordCase);
        for (qsizetype i = 0; i + 1 < words.size(); ++i)
            if (!words[i].isEmpty() && words[i].front().isLower() &&
                std::all_of(words[i].begin(), words[i].end(), [](QChar c) { return c.isLetter(); }))
                words[i] += germanMixedEnding(gender, wordCase);
        return words.join(u' ');
    }
    const qsizetype at = germanHead(words);
    for (qsizetype i = 0; i < at; ++i) {
        if (const QString stem = germanAdjectiveStem(words[i]); !stem.isEmpty())
            words[i] = stem + germanMixedEnding(gender, wordCase);
    }
    if (at >= 0)
        words[at] = germanNounInCase(words[at], gender, wordCase);
    return words.join(u' ');
}

QString GermanCountedGreat(const QString& relation)
{
    QStringList words = relation.split(u' ');
    const qsizetype at = germanHead(words);
    for (qsizetype i = 0; i < at; ++i) {
        if (const QString stem = germanAdjectiveStem(words[i]); stem.endsWith(u'h'))
            words[i] = stem + germanStrongEnding(words[at]);
    }
    return words.join(u' ');
}

QString GermanPluralGenitive(const QString& words)
{
    QStringList list = words.split(u' ');
    const qsizetype at = germanHead(list);
    for (qsizetype i = 0; i < at; ++i) {
        if (const QString stem = germanAdjectiveStem(list[i]); !stem.isEmpty())
            list[i] = stem + QStringLiteral("en");
    }
    return list.join(u' ');
}

namespace {

// The two texts, the words that end both standing once: "des Urgroßonkels/der Urgroßtante 2.
// Grades".
QString PairSharingItsEnd(const QString& male, const QString& female)
{
    QStringList m = male.split(u' '), f = female.split(u' ');
    QStringList end;
    while (m.size() > 1 && f.size() > 1 && m.back() == f.back()) {
        end.prepend(m.takeLast());
        f.removeLast();
    }
    QString both = m.join(u' ') + u'/' + f.join(u' ');
    if (!end.isEmpty())
        both += u' ' + end.join(u' ');
    return both;
}

} // namespace

QString GermanGenitiveWithArticle(const QString& relation, bool female)
{
    const WordGender gender = female ? WordGender::Feminine : WordGender::Masculine;
    const QStringList words = relation.split(u' ');
    const qsizetype at = germanHead(words);
    // A relative of either sex, named by both nouns: each takes its own article and case.
    if (const qsizetype slash = at < 0 ? -1 : words[at].indexOf(u'/');
        slash > 0 && slash + 1 < words[at].size() && words[at][slash + 1].isUpper()) {
        QStringList man = words, woman = words;
        man[at] = words[at].first(slash);
        woman[at] = words[at].mid(slash + 1);
        return PairSharingItsEnd(GermanGenitiveWithArticle(man.join(u' '), false),
                                 GermanGenitiveWithArticle(woman.join(u' '), true));
    }
    const bool neuter = at >= 0 && (words[at].toLower().endsWith(QLatin1String("kind")) ||
                                    words[at].toLower().endsWith(QLatin1String("geschwister")));
    const WordGender g = neuter ? WordGender::Neuter : gender;
    return (g == WordGender::Feminine ? QStringLiteral("der ") : QStringLiteral("des ")) +
           GermanRelationInCase(relation, g, WordCase::Genitive);
}

QString GermanChainOfGenitives(const QString& chain, const QString& of)
{
    const QString joint = u' ' + of + u' ';
    const QStringList steps = chain.split(joint);
    QString text = steps.front();
    for (qsizetype i = 1; i < steps.size(); ++i) {
        const QStringList words = steps[i].split(u' ');
        const qsizetype at = germanHead(words);
        const QString head = at < 0 ? steps[i] : words[at];
        const QString lower = head.toLower();
        const bool female = germanStrongEnding(head) == u"e" &&
                            !lower.endsWith(QLatin1String("eltern")) &&
                            !lower.endsWith(QLatin1String("cousin"));
        text += u' ' + GermanGenitiveWithArticle(steps[i], female);
    }
    return text;
}

QString OfRelative(const ReportPhrases& phrases, QStringView relative)
{
    const QString neuter = phrases.text(Phrase::REL_OF_NEUTER_RELATIVE);
    const QString child = GenderString(phrases.text(Phrase::REL_CHILD), u"M");
    const qsizetype blank = relative.indexOf(u' ');
    const QStringView head = blank < 0 ? relative : relative.first(blank);
    if (!neuter.isEmpty() && !child.isEmpty() && head.endsWith(child, Qt::CaseInsensitive))
        return neuter;
    return phrases.text(Phrase::REL_OF_RELATIVE);
}

QString DutchChainOfSteps(const ReportPhrases& phrases, const QStringList& steps)
{
    QString text;
    for (qsizetype i = steps.size() - 1; i >= 0; --i) {
        if (!text.isEmpty())
            text += u' ' + OfRelative(phrases, steps[i]) + u' ';
        text += steps[i];
    }
    return text;
}

QString GermanByMarriage(const QString& relation, const QString& byMarriage, bool female)
{
    const QStringList words = relation.split(u' ');
    const qsizetype at = germanHead(words);
    const bool neuter = at >= 0 && words[at].toLower().endsWith(QLatin1String("kind"));
    const QString ending = female   ? QStringLiteral("e")
                           : neuter ? QStringLiteral("es")
                                    : QStringLiteral("er");
    return byMarriage + ending + u' ' + relation;
}

namespace {

// The end of the name proper in a partner's text: before a closing cross-reference, a link's
// end, a bracketed addition ("Louisa (tuntematon)") and blanks.
qsizetype nameProperEnd(const QString& text)
{
    qsizetype end = text.size();
    for (;;) {
        while (end > 0 && (text[end - 1].isSpace() || text[end - 1] == LinkEndMark ||
                           text[end - 1] == NameStopMark))
            --end;
        if (end > 0 && text[end - 1] == CrossRefClose) {
            const qsizetype open = text.lastIndexOf(CrossRefOpen, end - 1);
            if (open < 0)
                break;
            end = open;
            continue;
        }
        if (end > 0 && text[end - 1] == u')') {
            const qsizetype open = text.lastIndexOf(QLatin1String(" ("), end - 1);
            if (open <= 0)
                break;
            end = open;
            continue;
        }
        break;
    }
    return end;
}

// A name in Latin "-us" said as it is written, which Finnish declines as "Markus, Markuksen":
// "-ius" and "-eus" always ("Pius", "Morpheus"), a consonant before "-us" after a vowel
// ("Augustus", "Remus"). A diphthong before the "s" ("Claus", said "Klaus") and a single
// syllable ("Gus") take "-in" as other names do.
bool latinUsName(QStringView word)
{
    if (word.size() < 3 || !word.endsWith(u"us", Qt::CaseInsensitive))
        return false;
    const auto vowel = [](QChar c) { return IsVowel(c) || c.toLower() == u'y'; };
    const QChar before = word[word.size() - 3].toLower();
    if (before == u'i' || before == u'e')
        return true;
    const QStringView stem = word.first(word.size() - 3);
    return before.isLetter() && !vowel(before) && std::any_of(stem.begin(), stem.end(), vowel);
}

// The genitive ending after the last letters of a name.
QString finnishWordGenitive(const QString& name)
{
    QString bare = name;
    while (!bare.isEmpty() && (bare.back() == LinkEndMark || bare.back().isSpace()))
        bare.chop(1);
    if (bare.isEmpty())
        return name;
    const QChar last = bare.back();
    // A name in capitals, as a heading writes it, takes its ending in capitals ("WEASLEYN",
    // "SMITH SR:N"); an initial or a regnal number takes a colon ("John F:n", "Henry VIII:n").
    const bool capitals = bare.size() > 1 && std::none_of(bare.begin(), bare.end(),
                                                          [](QChar c) { return c.isLower(); });
    const QString word = bare.sliced(std::max(bare.lastIndexOf(u' '), bare.lastIndexOf(u'_')) + 1);
    static const QRegularExpression numeral(QStringLiteral("^X{0,3}(IX|IV|V?I{0,3})$"));
    const bool initialOrNumeral =
        (word.size() == 1 || numeral.match(word).hasMatch()) && last.isUpper();
    if (last.isLetter() && !initialOrNumeral && (!last.isUpper() || capitals) &&
        latinUsName(word)) {
        const QString ending = QStringLiteral("ksen");
        return bare.chopped(1) + name.mid(bare.size()) + (capitals ? ending.toUpper() : ending);
    }
    QString ending;
    if (!last.isLetter() || initialOrNumeral || (last.isUpper() && !capitals))
        ending = QStringLiteral(":n");
    else
        ending =
            IsVowel(last) || last.toLower() == u'y' ? QStringLiteral("n") : QStringLiteral("in");
    // An abbreviation's full stop falls before the colon: "Joh:n", "Jr:n".
    if (last == u'.')
        return bare.chopped(1) + name.mid(bare.size()) + (capitals ? ending.toUpper() : ending);
    return name + (capitals ? ending.toUpper() : ending);
}

} // namespace

QString FinnishNameGenitive(const QString& name)
{
    const qsizetype end = nameProperEnd(name);
    if (end == 0)
        return name;
    // A name's own closing full stop ("Jr.") is held as a mark that a sentence's stop can take
    // over; inside the sentence it is the name's last letter, which the ending drops: "Jr:n".
    QString named = name;
    qsizetype nameEnd = end;
    if (nameEnd < named.size() && named[nameEnd] == NameStopMark)
        named[nameEnd++] = u'.';
    // A link's end mark stays with the name; the ending follows it.
    while (nameEnd < named.size() && named[nameEnd] == LinkEndMark)
        ++nameEnd;
    return finnishWordGenitive(named.left(nameEnd)) + named.mid(nameEnd);
}

namespace {

// Finnish vowel harmony: the last of a, o, u, ä, ö, y decides; e and i alone take the front
// vowel ("isoisänsä", "veljenpoikansa", "veljensä").
bool finnishBackVowels(QStringView word)
{
    for (qsizetype i = word.size() - 1; i >= 0; --i) {
        const QChar c = word[i].toLower();
        if (c == u'a' || c == u'o' || c == u'u')
            return true;
        if (c == u'\u00E4' || c == u'\u00F6' || c == u'y')
            return false;
    }
    return false;
}

// A Finnish kinship noun (or the end of a compound: "isoisä", "veljenpoika") in its nominative,
// its genitive and the stem it takes before a possessive suffix.
struct FinnishKinNoun {
    const char* nominative;
    const char* genitive;
    const char* suffixStem;
};

constexpr FinnishKinNoun FinnishKinNouns[] = {
    {"is\u00E4", "is\u00E4n", "is\u00E4"},
    {"\u00E4iti", "\u00E4idin", "\u00E4iti"},
    {"poika", "pojan", "poika"},
    {"tyt\u00E4r", "tytt\u00E4ren", "tytt\u00E4re"},
    {"lapsi", "lapsen", "lapse"},
    {"sisarus", "sisaruksen", "sisarukse"},
    {"veli", "veljen", "velje"},
    {"sisar", "sisaren", "sisare"},
    {"set\u00E4", "sed\u00E4n", "set\u00E4"},
    {"serkku", "serkun", "serkku"},
    {"puoli", "puolen", "puole"},
    {"lanko", "langon", "lanko"},
    {"t\u00E4ti", "t\u00E4din", "t\u00E4ti"},
    {"mies", "miehen", "miehe"},
    {"vaimo", "vaimon", "vaimo"},
    {"eno", "enon", "eno"},
    {"puoliso", "puolison", "puoliso"},
    {"vanhempi", "vanhemman", "vanhempa"},
    {"k\u00E4ly", "k\u00E4lyn", "k\u00E4ly"},
    {"anoppi", "anopin", "anoppi"},
    {"appi", "apen", "appe"},
    {"v\u00E4vy", "v\u00E4vyn", "v\u00E4vy"},
    {"mini\u00E4", "mini\u00E4n", "mini\u00E4"},
    {"sukulainen", "sukulaisen", "sukulaise"},
};

// The noun the word ends in, in the form asked for; empty when the word ends in none.
enum class KinForm { Nominative, Genitive };
const FinnishKinNoun* finnishKinNoun(const QString& word, KinForm form)
{
    const QString lower = word.toLower();
    const FinnishKinNoun* best = nullptr;
    qsizetype bestSize = 0;
    for (const FinnishKinNoun& n : FinnishKinNouns) {
        const QString e =
            QString::fromUtf8(form == KinForm::Nominative ? n.nominative : n.genitive);
        if (e.size() > bestSize && lower.endsWith(e)) {
            best = &n;
            bestSize = e.size();
        }
    }
    return best;
}

QString finnishReform(const QString& word, const FinnishKinNoun& noun, KinForm from, const char* to)
{
    const qsizetype size =
        QString::fromUtf8(from == KinForm::Nominative ? noun.nominative : noun.genitive).size();
    QString stem = word.chopped(size) + QString::fromUtf8(to);
    if (word.front().isUpper() && stem.size() == QString::fromUtf8(to).size())
        stem.front() = stem.front().toUpper();
    return stem;
}

QString withSuffix(const QString& stem)
{
    return stem + QStringLiteral("ns") + (finnishBackVowels(stem) ? u'a' : u'\u00E4');
}

// "noin 30-vuotiaana" -> "noin 30-vuotiaan": the age adjective before the partner's name.
QString finnishAgeAttribute(QString age)
{
    while (!age.isEmpty() && (age.front() == u',' || age.front().isSpace()))
        age.remove(0, 1);
    if (age.endsWith(QLatin1String("vuotiaana")) ||
        age.endsWith(QStringLiteral("ik\u00E4isen\u00E4")))
        return age.chopped(1); // the essive "-na"/"-nä" less its vowel: the genitive
    return {};
}

} // namespace

QString FinnishWithPossessiveSuffix(const QString& relation, bool genitive)
{
    // "serkku avioliiton kautta": the words before the by-marriage phrase.
    static const QString byMarriage = QStringLiteral(" avioliiton kautta");
    const qsizetype cut = relation.indexOf(byMarriage);
    QStringList words = (cut < 0 ? relation : relation.left(cut)).split(u' ');
    const QString rest = cut < 0 ? QString() : relation.mid(cut);
    const qsizetype last = words.size() - 1;
    // The suffix goes on the first relative of a chain, the one the subject owns: "isänsä
    // serkku", "serkkunsa tytär"; the genitives of a degree ("kolmannen polven") are no relatives.
    for (qsizetype i = 0; i < last; ++i) {
        if (words[i + 1] == u"polven" || words[i] == u"polven")
            continue;
        const FinnishKinNoun* owner = finnishKinNoun(words[i], KinForm::Genitive);
        if (!owner)
            continue;
        words[i] =
            withSuffix(finnishReform(words[i], *owner, KinForm::Genitive, owner->suffixStem));
        if (genitive) {
            if (const FinnishKinNoun* head = finnishKinNoun(words[last], KinForm::Nominative))
                words[last] =
                    finnishReform(words[last], *head, KinForm::Nominative, head->genitive);
        }
        return words.join(u' ') + rest;
    }
    QString& noun = words[last];
    if (noun.isEmpty() || !noun.back().isLetter())
        return relation;
    const FinnishKinNoun* head = finnishKinNoun(noun, KinForm::Nominative);
    noun =
        withSuffix(head ? finnishReform(noun, *head, KinForm::Nominative, head->suffixStem) : noun);
    // In the genitive the adjectives before the noun agree ("epäsuoran sukulaisensa").
    if (genitive) {
        for (qsizetype i = 0; i < last; ++i) {
            QString& w = words[i];
            if (w.isEmpty() || !w.back().isLetter() || w.endsWith(u'n') ||
                words[i + 1] == u"polven")
                continue;
            w += u'n';
        }
        for (qsizetype i = 0; i < last; ++i) {
            if (words[i].endsWith(QLatin1String("nen")) && words[i + 1] != u"polven")
                words[i] = words[i].chopped(3) + QStringLiteral("sen"); // "entisen"
        }
    }
    return words.join(u' ') + rest;
}

QString PartnerAsObject(const ReportPhrases& phrases, const QString& partner, const QString& age,
                        QStringView sex)
{
    if (phrases.rules().is(Grammar::Polish) && (sex == u"M" || sex == u"F")) {
        const QString object =
            PolishNameInCase(phrases, partner, sex == u"F", PolishCase::Accusative);
        if (age.isEmpty())
            return object;
        // An age after the object reads as the subject's: "poślubił liczącą 20 lat Annę".
        if (const QString before = PartnerAgeBeforeName(phrases, age, sex); !before.isEmpty())
            return before + u' ' + object;
        return object + age + u',';
    }
    if (!phrases.rules().is(Grammar::Finnish))
        return age.isEmpty() ? partner : partner + age + u',';
    const QString kanssa = QStringLiteral(" kanssa");
    if (age.isEmpty())
        return FinnishNameGenitive(partner) + kanssa;
    const QString attribute = finnishAgeAttribute(age);
    if (attribute.isEmpty())
        return FinnishNameGenitive(partner) + kanssa + age + u',';
    return attribute + u' ' + FinnishNameGenitive(partner) + kanssa;
}

QString OneNamedPartnerLead(const ReportPhrases& phrases, PartnerCount count, bool partnersFemale)
{
    // The lead after "married twice", after "had two partnerships" (the unions) and after "had
    // two partners" (the persons); Finnish "kerran" leaves its "kanssa" to follow the name.
    const QStringList leads = phrases.text(Phrase::PARTNER_COUNT_LEADS).split(u'|');
    const qsizetype field = count == PartnerCount::Marriages      ? 0
                            : count == PartnerCount::Partnerships ? 1
                            : partnersFemale                      ? 3
                                                                  : 2;
    return leads.value(field).trimmed();
}

QString RelativeThenPartner(const ReportPhrases& phrases, const QString& possessedRelative,
                            const QString& partner)
{
    if (phrases.rules().is(Grammar::Finnish))
        return possessedRelative + u' ' + PartnerAsObject(phrases, partner);
    return possessedRelative + QStringLiteral(", ") + partner;
}

namespace {

// A name whose surname is unknown owns a relative without its mark: "Alfonso_XIIIs farmor", never
// "Alfonso_XIII (okänd)s farmor". A link's closing mark after the name stays.
QString WithoutUnknownMark(const ReportPhrases& phrases, const QString& name)
{
    qsizetype end = name.size();
    while (end > 0 && name.at(end - 1) == LinkEndMark)
        --end;
    // The mark in either form the person's sex gives it.
    for (const QStringView sex : {u"M", u"F"}) {
        const QString mark = u' ' + GenderString(phrases.text(Phrase::UNK_UNKNOWN), sex);
        if (mark.size() >= 2 && end > mark.size() && QStringView(name).first(end).endsWith(mark))
            return name.first(end - mark.size()) + name.mid(end);
    }
    return name;
}

// Swedish and Danish set off the genitive of a name that ends in a numeral, Roman or written
// in digits, and Swedish that of an abbreviation: "Karl XII:s", "Christian IV's", "Sr:s". The
// name as written, its possessive added; nothing for a name these rules leave alone.
QString MarkedNumeralPossessive(const LanguageRules& rules, const QString& written,
                                const QString& bare, const QString& pref)
{
    const bool swedish = rules.is(Grammar::Swedish);
    if ((!swedish && !rules.is(Grammar::Danish)) || bare.isEmpty() || pref != u"s")
        return {};
    const qsizetype start = std::max(bare.lastIndexOf(u' '), bare.lastIndexOf(u'_')) + 1;
    const QStringView last = QStringView(bare).sliced(start);
    static const QRegularExpression roman(
        QStringLiteral("^M{0,3}(CM|CD|D?C{0,3})(XC|XL|L?X{0,3})(IX|IV|V?I{0,3})$"));
    const bool numeral = !last.isEmpty() && (last.back().isDigit() || roman.match(last).hasMatch());
    if (numeral)
        return written + (swedish ? u':' : u'\'') + pref;
    qsizetype stop = written.size();
    while (stop > 0 && written.at(stop - 1) == LinkEndMark)
        --stop;
    // The abbreviation's full stop, as written or as the mark of a name's stop in a sentence.
    const auto stopChar = [](QChar c) { return c == u'.' || c == NameStopMark; };
    if (swedish && last.size() > 1 && stopChar(last.back()) && stop > 0 &&
        stopChar(written.at(stop - 1)))
        return written.first(stop - 1) + u':' + pref + written.mid(stop);
    return {};
}

} // namespace

QString NameInPossessive(const ReportPhrases& phrases, const QString& name)
{
    const LanguageRules& rules = phrases.rules();
    if (rules.is(Grammar::Finnish))
        return FinnishNameGenitive(name);
    const QString pref = phrases.text(Phrase::NAME_POSSESSIVE_PREF);
    const QString alt = phrases.text(Phrase::NAME_POSSESSIVE_PREF_ALT);
    QString written = WithoutUnknownMark(phrases, name);
    if (rules.is(Grammar::German) && written.startsWith(u"Herr "))
        written.replace(0, 5, QStringLiteral("Herrn "));
    const QString bare = QString(written).remove(LinkEndMark);
    // Swedish, Danish and Norwegian treat a name in x or z as one in s: "Franz'", "Beatrix'".
    const QChar last = bare.isEmpty() ? QChar() : bare.back().toLower();
    const bool sibilant = !pref.isEmpty() && (bare.endsWith(pref.back()) ||
                                              (rules.nordic() && (last == u'x' || last == u'z')));
    if (const QString marked = MarkedNumeralPossessive(rules, written, bare, pref);
        !marked.isEmpty())
        return marked;
    if (!alt.isEmpty() && sibilant)
        return QString(written + alt).remove(QStringLiteral("<null>"));
    if (rules.is(Grammar::German)) {
        const QString lower = phrases.DataLCase(bare);
        const bool sibilant = lower.endsWith(u"ce") || lower.endsWith(u's') ||
                              lower.endsWith(u'\u00DF') || lower.endsWith(u'z') ||
                              lower.endsWith(u'x');
        return written + (sibilant ? QStringLiteral("'") : pref);
    }
    return written + pref;
}

QString AdoptedByOnePartner(const ReportPhrases& phrases, const QString& adopter,
                            const QString& adopterSex, const QString& childSex)
{
    // Polish "przez" governs the accusative: "adoptowana przez Mary Jones" takes "Mary Jones".
    const QString name =
        phrases.rules().is(Grammar::Polish)
            ? PolishNameInCase(phrases, adopter, adopterSex == u"F", PolishCase::Accusative)
            : adopter;
    return WithNameInPhrase(phrases,
                            GenderString(phrases.text(Phrase::ADOPTED_BY_PARTNER), childSex), name);
}

QString WithNameInPhrase(const ReportPhrases& phrases, QString phrase, const QString& name)
{
    if (phrase.contains(QLatin1String("<name's>")))
        phrase.replace(QStringLiteral("<name's>"), NameInPossessive(phrases, name));
    return phrase.replace(QStringLiteral("<name>"), name);
}

namespace {

// A word in capitals as a heading writes it ("SR", "KING") in the form the lists below hold.
QString polishListForm(QStringView word)
{
    if (word.size() < 2 || word.toString() != word.toString().toUpper())
        return word.toString();
    return word.first(1).toString() + word.sliced(1).toString().toLower();
}

// The titles and words of rank that lead a name and keep their form in a Polish sentence.
// "Earl" is none: before a name it is a given name ("Earl Winfield Spencer"), and the title
// follows the names ("Matthew Stuart Earl of Lennox").
bool polishKeepsWord(QStringView word)
{
    static constexpr QStringView kept[] = {
        u"Sir",    u"Lord",     u"Lady",    u"Dame",     u"King",     u"Queen",
        u"Prince", u"Princess", u"Duke",    u"Count",    u"Baron",    u"Baroness",
        u"Dr",     u"Mr",       u"Mrs",     u"Miss",     u"Ms",       u"St",
        u"Rev",    u"Hon",      u"Jr",      u"Sr",       u"Jun",      u"Sen",
        u"Esq",    u"Herr",     u"Frau",    u"Don",      u"Dona",     u"Dom",
        u"Mac",    u"Marquess", u"Marquis", u"Viscount", u"Monsieur", u"Madame"};
    const QString listed = polishListForm(word);
    if (word.size() < 2 ||
        std::find(std::begin(kept), std::end(kept), QStringView(listed)) != std::end(kept))
        return true;
    // A roman numeral of a ruler: "Edward VII".
    static const QRegularExpression roman(QStringLiteral("^[IVXLC]+$"));
    return roman.match(word).hasMatch();
}

// A title that follows a name ("Henry Stuart Lord Darnley", "Matthew Stuart Earl of Lennox"),
// or the English words that open an epithet or a style ("James Stewart The Black Knight of
// Lorn", "George Douglas Styled Master of Angus"): what comes after it keeps its form.
bool polishTitleAfterName(QStringView word)
{
    static constexpr QStringView titles[] = {
        u"Lord",      u"Lady",   u"King",   u"Queen",    u"Prince",   u"Princess", u"Duke",
        u"Earl",      u"Count",  u"Baron",  u"Baroness", u"Marquess", u"Marquis",  u"Viscount",
        u"Protector", u"Knight", u"Master", u"The",      u"Styled"};
    const QString listed = polishListForm(word);
    return std::find(std::begin(titles), std::end(titles), QStringView(listed)) != std::end(titles);
}

// A particle of a foreign name ("de", "la", "von", "of"), which a heading writes in capitals as
// it writes the names around it ("JOHN DE LA POLE").
bool polishNameParticle(QStringView word)
{
    static constexpr QStringView particles[] = {
        u"de",  u"del", u"della", u"di",  u"da",  u"das", u"dos", u"du", u"des",
        u"la",  u"le",  u"les",   u"lo",  u"van", u"von", u"vom", u"zu", u"zur",
        u"der", u"den", u"ten",   u"ter", u"of",  u"af",  u"av"};
    return std::any_of(std::begin(particles), std::end(particles), [&](QStringView particle) {
        return word.compare(particle, Qt::CaseInsensitive) == 0;
    });
}

// One name in a Polish case, in the letters of the name ("Ernest" -> "Ernesta", "Ernestem").
// A given name is a noun whatever its ending: "Fredericka" declines as "Monika" does, never as
// the surname "Zawadzka".
QString polishWordInCase(const QString& word, bool female, bool givenName,
                         PolishCase grammaticalCase, const QString& unknownWoman,
                         const QStringList& unknownWomanCases)
{
    const QString lower = word.toLower();
    const bool capitals = word.size() > 1 && word == word.toUpper();
    const qsizetype n = word.size();
    auto ending = [&](qsizetype keep, const char* added) {
        const QString tail = QString::fromUtf8(added);
        return word.left(keep) + (capitals ? tail.toUpper() : tail);
    };
    const bool genitive = grammaticalCase == PolishCase::Genitive;
    const bool instrumental = grammaticalCase == PolishCase::Instrumental;
    // The adjectival surnames: "Kowalska", "Kowalski", "Nowakowa".
    if (!givenName &&
        (lower.endsWith(QLatin1String("ska")) || lower.endsWith(QLatin1String("cka")) ||
         lower.endsWith(QLatin1String("dzka")) || lower.endsWith(QLatin1String("owa"))))
        return genitive ? ending(n - 1, lower.endsWith(QLatin1String("owa")) ? "ej" : "iej")
                        : ending(n - 1, "ą");
    if (!female && !givenName &&
        (lower.endsWith(QLatin1String("ski")) || lower.endsWith(QLatin1String("cki")) ||
         lower.endsWith(QLatin1String("dzki"))))
        return instrumental ? ending(n, "m") : ending(n, "ego");
    // The word standing for a woman's unknown given name in the case the language gives it
    // ("Pani", "Panią").
    if (!unknownWomanCases.isEmpty() && lower == unknownWoman.toLower()) {
        const QString declined = unknownWomanCases.value(qsizetype(grammaticalCase)).trimmed();
        return declined.isEmpty() ? word : capitals ? declined.toUpper() : declined;
    }
    // An English -ca is said as a -ka and declines as one, its c written k before the -i of the
    // genitive, where a c would be said ts: "Rebeccę", "Angelicą", "Angeliki", "Rebekki".
    if (lower.endsWith(QLatin1String("ca"))) {
        if (instrumental)
            return ending(n - 1, "ą");
        if (!genitive)
            return ending(n - 1, "ę");
        const bool doubled = lower.endsWith(QLatin1String("cca"));
        return ending(n - (doubled ? 3 : 2), doubled ? "kki" : "ki");
    }
    // A Russian -ya reads in Polish by its sound: it keeps its form.
    if (lower.endsWith(QLatin1String("ya")))
        return word;
    if (lower.endsWith(u'a')) {
        if (instrumental)
            return ending(n - 1, "ą");
        if (!genitive)
            return ending(n - 1, "ę");
        // After a vowel the genitive's -i stands alone, as in "Korea" -> "Korei": "Dorei".
        if (lower.endsWith(QLatin1String("ea")))
            return ending(n - 1, "i");
        // A j takes the -i, written alone after a vowel: "Sonji", "Mai" of "Maja".
        if (lower.endsWith(QLatin1String("ja")))
            return n >= 3 && QStringLiteral("aeiouy").contains(lower.at(n - 3))
                       ? ending(n - 2, "i")
                       : ending(n - 1, "i");
        if (lower.endsWith(QLatin1String("ia")) || lower.endsWith(QLatin1String("ka")) ||
            lower.endsWith(QLatin1String("ga")) || lower.endsWith(QLatin1String("la")))
            return ending(n - 1, "i");
        return ending(n - 1, "y");
    }
    if (female)
        return word;
    // A -y after a vowel ends a diphthong and declines as a consonant: "Greya", "Stanleya",
    // "Murrayem", "Roya".
    if (lower.endsWith(u'y') && n >= 2 && QStringLiteral("aeou").contains(lower.at(n - 2)))
        return ending(n, instrumental ? "em" : "a");
    if (lower.endsWith(u'y')) {
        if (instrumental)
            return ending(n, "m"); // "Henrym", "Jerzym"
        // Polish names drop their -y ("Jerzego", "Walerego"); others keep it behind an
        // apostrophe ("Henry'ego", "Anthony'ego").
        const bool polish = lower.endsWith(QLatin1String("rzy")) ||
                            lower.endsWith(QLatin1String("cy")) ||
                            lower.endsWith(QLatin1String("ery"));
        return polish ? ending(n - 1, "ego") : ending(n, "'ego");
    }
    // An -ie after a consonant is said as an i and declines as one: "Charliego", "Archiem".
    if (lower.endsWith(QLatin1String("ie")) && n >= 3 &&
        !QStringLiteral("aeiouy").contains(lower.at(n - 3)))
        return ending(n, instrumental ? "m" : "go");
    // A man's -i after a consonant declines as an adjective, its letter kept: "Luigiego",
    // "Giovanniego", "Rossim", "Verdiego".
    if (lower.endsWith(u'i') && n >= 3 && !QStringLiteral("aeiouy").contains(lower.at(n - 2)))
        return ending(n, instrumental ? "m" : "ego");
    // An -ee is said as an i and declines as an adjective behind an apostrophe: "Lee'ego",
    // "Lee'em".
    if (lower.endsWith(QLatin1String("ee")))
        return ending(n, instrumental ? "'em" : "'ego");
    // A German -e after letters that end no English word is said, and the name declines as
    // an adjective: "Lampego", "Frankem", "Schulzego".
    static constexpr QStringView spokenE[] = {u"mpe", u"nke", u"tze", u"lze", u"nze", u"sche"};
    if (std::any_of(std::begin(spokenE), std::end(spokenE),
                    [&](QStringView e) { return lower.endsWith(e); }))
        return ending(n - 1, instrumental ? "em" : "ego");
    // A silent -e keeps its letter behind an apostrophe: "George'a", "George'em".
    if (lower.endsWith(u'e'))
        return ending(n, instrumental ? "'em" : "'a");
    // A man's -o: the Latin names keep their stem's -n ("Ottona", "Hugonem"), the others drop
    // it ("Alfonsa", "Pedrem", "Mieszkiem", "Diegiem", "Antoniem").
    if (lower.endsWith(u'o') && n >= 3 && !QStringLiteral("aou").contains(lower.at(n - 2))) {
        static constexpr QStringView latin[] = {u"otto", u"hugo", u"bruno", u"leo"};
        if (std::find(std::begin(latin), std::end(latin), QStringView(lower)) != std::end(latin))
            return ending(n, instrumental ? "nem" : "na");
        const QChar stem = lower.at(n - 2);
        if (!instrumental)
            return ending(n - 1, "a");
        return ending(n - 1, stem == u'k' || stem == u'g' ? "iem" : "em");
    }
    // An English -ew is said as a vowel and keeps its letters behind an apostrophe
    // ("Matthew'a", "Andrew'em"); the Russian -iew is said "-jef" and declines ("Lebiediewa").
    if (lower.endsWith(QLatin1String("ew")) && n >= 3)
        return lower.at(n - 3) == u'i' ? ending(n, instrumental ? "em" : "a")
                                       : ending(n, instrumental ? "'em" : "'a");
    if (lower.endsWith(QLatin1String("ander")))
        return ending(n - 2, instrumental ? "rem" : "ra");
    const QChar last = lower.back();
    if (!last.isLetter() || QStringLiteral("aeiouwyąęó").contains(last))
        return word;
    if (!instrumental)
        return ending(n, "a");
    return ending(n, last == u'k' || last == u'g' ? "iem" : "em");
}

} // namespace

QString PolishNameInCase(const ReportPhrases& phrases, const QString& name, bool female,
                         PolishCase grammaticalCase)
{
    const QString& unknownWoman = phrases.text(Phrase::UNK_MS);
    const QString& cases = phrases.text(Phrase::UNK_MS_CASES);
    const QStringList unknownWomanCases = cases.isEmpty() ? QStringList() : cases.split(u'/');
    // The spans of the visible letters, outside link targets, cross-references and brackets.
    struct Span {
        qsizetype at;
        qsizetype size;
    };
    QList<Span> words;
    bool target = false;
    bool crossRef = false;
    bool quoted = false;
    int brackets = 0;
    for (qsizetype i = 0; i < name.size();) {
        const QChar c = name[i];
        if (c == LinkStartMark)
            target = true;
        else if (c == LinkTextMark)
            target = false;
        else if (c == CrossRefOpen)
            crossRef = true;
        else if (c == CrossRefClose)
            crossRef = false;
        else if (c == u'(' || c == u'[')
            ++brackets;
        else if ((c == u')' || c == u']') && brackets > 0)
            --brackets;
        else if (c == u'"')
            quoted = !quoted;
        else if (c == u'\u201E' || c == u'\u201C')
            quoted = true;
        else if (c == u'\u201D')
            quoted = false;
        if (target || crossRef || quoted || brackets > 0 || !c.isLetter()) {
            ++i;
            continue;
        }
        qsizetype end = i;
        while (end < name.size() &&
               (name[end].isLetter() || name[end] == u'\'' || name[end] == u'-'))
            ++end;
        words.append({i, end - i});
        i = end;
    }
    // After the person's own names, a particle standing as a word of its own ("Francis of
    // Valois King Francis II of France") or a title ("Henry Grey Duke of Suffolk") begins what
    // keeps its form: "z Francisem of Valois King Francis II of France", "Henry'ego Greya Duke
    // of Suffolk". A particle joined to its place ("of_Hesse") is part of one name.
    qsizetype declined = words.size();
    for (qsizetype k = 1; k < words.size(); ++k) {
        const auto [at, size] = words[k];
        const QStringView word = QStringView(name).mid(at, size);
        const QChar before = name[at - 1];
        const QChar after = at + size < name.size() ? name[at + size] : QChar(u' ');
        const bool particle =
            (word.front().isLower() || polishNameParticle(word)) && before == u' ' && after == u' ';
        if (particle || polishTitleAfterName(word)) {
            declined = k;
            break;
        }
    }
    // Two feminine nouns joined by "_" in a woman's name are names of one ("Dona_Maria"), each
    // declining ("Dony_Marii da_Gloria"); a particle and its place ("OF_PRUSSIA") are none.
    auto feminineNoun = [&](qsizetype k) {
        const QStringView word = QStringView(name).mid(words[k].at, words[k].size);
        return word.front().isUpper() && word.back().toLower() == u'a';
    };
    auto joinedName = [&](qsizetype k, qsizetype other) {
        if (!female || other < 0 || other >= words.size())
            return false;
        const auto [first, second] = std::minmax(k, other);
        const qsizetype gap = words[first].at + words[first].size;
        return gap + 1 == words[second].at && name[gap] == u'_' && feminineNoun(k) &&
               feminineNoun(other);
    };
    auto keepsForm = [&](qsizetype k) {
        const auto [at, size] = words[k];
        const QChar before = at > 0 ? name[at - 1] : QChar(u' ');
        const QChar after = at + size < name.size() ? name[at + size] : QChar(u' ');
        const QStringView word = QStringView(name).mid(at, size);
        // A ruler's numeral joined to the name ("Frederick_III", "Alexander_II") leaves the name
        // to decline: "Fredericka_III".
        static const QRegularExpression numeralJoined(QStringLiteral("^_[IVXLC]+(?![\\w])"));
        const bool numeralAfter =
            after == u'_' && numeralJoined.match(QStringView(name).sliced(at + size)).hasMatch();
        if (joinedName(k, k - 1) || joinedName(k, k + 1))
            return after == u'.';
        // A particle's place ("of_Hesse- Darmstadt"), an initial and an ordinal's letters
        // ("2ND") keep their form.
        return before == u'_' || before == u'-' || before.isDigit() ||
               (after == u'_' && !numeralAfter) || after == u'.' || !word.front().isUpper() ||
               polishKeepsWord(word) || (at > 1 && before == u' ' && name[at - 2] == u'-');
    };
    // The first of the person's own names is a given name; the word of an unknown given name
    // ("Pani") stands in its place before a surname.
    std::vector<bool> keeps(static_cast<size_t>(declined));
    for (qsizetype k = 0; k < declined; ++k)
        keeps[size_t(k)] = keepsForm(k);
    qsizetype given = 0;
    while (given < declined && keeps[size_t(given)])
        ++given;
    if (given < declined && QStringView(name)
                                    .mid(words[given].at, words[given].size)
                                    .compare(unknownWoman, Qt::CaseInsensitive) == 0)
        given = -1;
    QString out = name;
    for (qsizetype k = declined - 1; k >= 0; --k) {
        if (keeps[size_t(k)])
            continue;
        const auto [at, size] = words[k];
        const QString word = name.mid(at, size);
        // Each part of a double name declines: "Marią-Anną", "Medfortha-Millsa".
        QStringList parts = word.split(u'-');
        for (QString& part : parts)
            if (!part.isEmpty())
                part = polishWordInCase(part, female, k == given, grammaticalCase, unknownWoman,
                                        unknownWomanCases);
        const QString declined = parts.join(u'-');
        out.replace(at, size, declined);
    }
    return out;
}

namespace {

enum class ItalianGender { Unknown, Masculine, Feminine };

// The letters of a word without marks or brackets around them, in small letters.
QString italianLetters(const QString& word)
{
    qsizetype from = 0, to = word.size();
    while (from < to && !word[from].isLetterOrNumber())
        ++from;
    qsizetype end = from;
    while (end < to && (word[end].isLetterOrNumber() || word[end] == u'-' ||
                        word[end] == u'\u00B0' || word[end] == u'\u00BA' || word[end] == u'\u00AA'))
        ++end;
    return word.mid(from, end - from).toLower();
}

// The gender a kinship noun's ending or the word itself tells ("cugina", "prozio", "madre").
ItalianGender italianNounGender(const QString& word)
{
    QString noun = italianLetters(word);
    noun = noun.mid(noun.lastIndexOf(u'-') + 1);
    static const QStringList masculine = {u"padre"_s, u"marito"_s, u"genero"_s};
    static const QStringList feminine = {u"madre"_s, u"moglie"_s, u"nuora"_s};
    if (masculine.contains(noun))
        return ItalianGender::Masculine;
    if (feminine.contains(noun) || noun.endsWith(u'a'))
        return noun.size() > 1 ? ItalianGender::Feminine : ItalianGender::Unknown;
    if (noun.endsWith(u'o') && noun.size() > 1)
        return ItalianGender::Masculine;
    return ItalianGender::Unknown;
}

bool italianOrdinal(const QString& word)
{
    static const QRegularExpression ordinal(
        QStringLiteral("^(prim|second|terz|quart|quint|sest|settim|ottav|non|decim|\\w+esim)[oa]$|^"
                       "\\d+[\u00B0\u00BA\u00AA]$"));
    return ordinal.match(italianLetters(word)).hasMatch();
}

// Whether a word is spoken with a vowel first, so that an article before it elides: "ottavo",
// "undicesima", and the figures read so: "8°" (ottavo), "11ª" (undicesima), "80°" to "89°".
bool italianOpensWithVowel(QStringView word)
{
    if (word.isEmpty())
        return false;
    if (!word.front().isDigit())
        return IsVowel(word.front());
    qsizetype digits = 0;
    while (digits < word.size() && word.at(digits).isDigit())
        ++digits;
    const int number = word.first(digits).toInt();
    return number == 8 || number == 11 || (number >= 80 && number <= 89) ||
           (number >= 800 && number <= 899);
}

// The word with its gender's ending: the last letter of an ordinal or an article ("del",
// "della"), the sign of a numbered ordinal ("9°", "9ª").
QString italianInGender(const QString& word, ItalianGender gender)
{
    const bool feminine = gender == ItalianGender::Feminine;
    QString out = word;
    for (qsizetype i = out.size() - 1; i >= 0; --i) {
        const QChar c = out[i];
        if (c == u'\u00B0' || c == u'\u00BA' || c == u'\u00AA') {
            out[i] = feminine ? u'\u00AA' : u'\u00B0';
            return out;
        }
        if (c == u'o' || c == u'a' || c == u'O' || c == u'A') {
            const bool upper = c.isUpper();
            out[i] = feminine ? (upper ? u'A' : u'a') : (upper ? u'O' : u'o');
            return out;
        }
        if (c.isLetter())
            return out;
    }
    return out;
}

} // namespace

QString ItalianArticlesAgree(const QString& text)
{
    if (!text.contains(QLatin1String("del"), Qt::CaseInsensitive) &&
        !text.contains(QChar(u'\u00B0')) && !text.contains(QChar(u'\u00AA')))
        return text;
    QStringList words = text.split(u' ');
    for (qsizetype i = 0; i < words.size(); ++i) {
        const QString lower = words[i].toLower();
        const bool article = lower == u"del" || lower == u"della";
        if (!article && !italianOrdinal(words[i]))
            continue;
        qsizetype noun = i + 1;
        while (noun < words.size() && italianOrdinal(words[noun]))
            ++noun;
        if (noun >= words.size())
            continue;
        ItalianGender gender = italianNounGender(words[noun]);
        // A noun whose ending tells no gender ("pronipote") takes its ordinals in the gender
        // the article before them gives: "della 6ª pronipote".
        if (gender == ItalianGender::Unknown && article && noun > i + 1) {
            gender = lower == u"della" ? ItalianGender::Feminine : ItalianGender::Masculine;
            for (qsizetype k = i + 1; k < noun; ++k)
                words[k] = italianInGender(words[k], gender);
            i = noun - 1;
            continue;
        }
        if (gender == ItalianGender::Unknown)
            continue;
        if (article) {
            const QString form = gender == ItalianGender::Feminine ? u"della"_s : u"del"_s;
            words[i] = words[i].front().isUpper() ? form.left(1).toUpper() + form.mid(1) : form;
        } else {
            words[i] = italianInGender(words[i], gender);
        }
        for (qsizetype k = i + 1; k < noun; ++k)
            words[k] = italianInGender(words[k], gender);
        i = noun - 1;
    }
    // "del", "della" elide before a vowel: "dell'ottavo cugino", "dell'8ª nonna".
    for (qsizetype i = 0; i + 1 < words.size(); ++i) {
        const QString lower = words[i].toLower();
        if ((lower == u"del" || lower == u"della") && italianOpensWithVowel(words[i + 1])) {
            words[i] = words[i].first(3) + u"l'"_s + words[i + 1];
            words.removeAt(i + 1);
        }
    }
    return words.join(u' ');
}

namespace {

// The kinship nouns of a Romance language's step words by gender, and how "of" joins each.
struct RomanceOf {
    Grammar grammar;
    const char* of;                           // the bare word: "di", "de"
    const char* masculine;                    // "del", "do", "du"
    const char* feminine;                     // "della", "de la", "da"
    const char* beforeVowel;                  // "de l'" (Catalan, French), or null
    std::initializer_list<const char*> men;   // the masculine nouns
    std::initializer_list<const char*> women; // the feminine nouns
};

const RomanceOf* romanceOf(Grammar grammar)
{
    static const RomanceOf table[] = {
        {Grammar::Italian,
         "di",
         "del",
         "della",
         nullptr,
         {"padre", "figlio", "fratello", "marito", "fratellastro", "figliastro"},
         {"madre", "figlia", "sorella", "moglie", "sorellastra", "figliastra"}},
        {Grammar::Spanish,
         "de",
         "del",
         "de la",
         nullptr,
         {"padre", "hijo", "hermano", "esposo", "marido", "hermanastro", "hijastro"},
         {"madre", "hija", "hermana", "esposa", "mujer", "hermanastra", "hijastra"}},
        {Grammar::Portuguese,
         "de",
         "do",
         "da",
         nullptr,
         {"pai", "filho", "irm\u00E3o", "marido", "esposo", "meio-irm\u00E3o", "enteado"},
         {"m\u00E3e", "filha", "irm\u00E3", "mulher", "esposa", "meia-irm\u00E3", "enteada"}},
        {Grammar::Catalan,
         "de",
         "del",
         "de la",
         "de l'",
         {"pare", "fill", "germ\u00E0", "marit", "esp\u00F2s", "fillastre", "germanastre"},
         {"mare", "filla", "germana", "muller", "esposa", "fillastra", "germanastra"}},
        {Grammar::French,
         "de",
         "du",
         "de la",
         "de l'",
         {"p\u00E8re", "fils", "fr\u00E8re", "mari", "\u00E9poux", "demi-fr\u00E8re"},
         {"m\u00E8re", "fille", "s\u0153ur", "femme", "\u00E9pouse", "demi-s\u0153ur"}},
    };
    for (const RomanceOf& r : table)
        if (r.grammar == grammar)
            return &r;
    return nullptr;
}

} // namespace

QString RomanceChainArticles(const ReportPhrases& phrases, const QString& chain)
{
    const RomanceOf* romance = romanceOf(phrases.rules().grammar);
    if (!romance)
        return chain;
    const QString of = QString::fromUtf8(romance->of);
    QStringList words = chain.split(u' ');
    QStringList out;
    for (qsizetype i = 0; i < words.size(); ++i) {
        if (words[i] != of || i + 1 >= words.size()) {
            out << words[i];
            continue;
        }
        const QString noun = italianLetters(words[i + 1]);
        const auto among = [&noun](std::initializer_list<const char*> list) {
            return std::any_of(list.begin(), list.end(),
                               [&noun](const char* w) { return noun == QString::fromUtf8(w); });
        };
        const bool man = among(romance->men);
        if (!man && !among(romance->women)) {
            out << words[i];
            continue;
        }
        const QChar first = noun.front();
        if (romance->beforeVowel &&
            QStringLiteral("aeiou\u00E0\u00E8\u00E9\u00ED\u00F2\u00F3\u00FA").contains(first)) {
            words[i + 1] = QString::fromUtf8(romance->beforeVowel) + words[i + 1];
            continue; // joined to the noun: "de l'épouse"
        }
        out << QString::fromUtf8(man ? romance->masculine : romance->feminine);
    }
    return out.join(u' ');
}

namespace {

bool romanceOrdinals(const LanguageRules& rules)
{
    return rules.is(Grammar::Italian) || rules.is(Grammar::Portuguese) ||
           rules.is(Grammar::Spanish) || rules.is(Grammar::French);
}

// The feminine of one word of an ordinal; empty when the word is none.
QString feminineOrdinalWord(const QString& word, const QStringList& ordinalWords, bool french)
{
    // An ordinal joined to the word before it: Portuguese "tia-vigésima avó".
    if (const qsizetype hyphen = word.lastIndexOf(u'-'); hyphen > 0) {
        const QString tail = feminineOrdinalWord(word.mid(hyphen + 1), ordinalWords, french);
        return tail.isEmpty() ? QString() : word.first(hyphen + 1) + tail;
    }
    static const QRegularExpression numbered(QStringLiteral("^\\d+(\\.?)[\u00BA\u00B0]$"));
    if (numbered.match(word).hasMatch())
        return word.chopped(1) + u'\u00AA';
    if (french && word.size() > 2 && word.front().isDigit() && word.endsWith(QLatin1String("er")))
        return word.chopped(2) + QStringLiteral("re");
    const QString lower = word.toLower();
    if (!ordinalWords.contains(lower))
        return {};
    if (french) {
        if (lower == u"premier")
            return word.chopped(2) + QStringLiteral("\u00E8re");
        return lower == u"second" ? word + u'e' : word;
    }
    return lower.endsWith(u'o') ? word.chopped(1) + u'a' : word;
}

} // namespace

QString OrdinalsAgreeWithRelative(const ReportPhrases& phrases, const QString& text, bool female)
{
    const LanguageRules& rules = phrases.rules();
    if (!female || !romanceOrdinals(rules))
        return text;
    QStringList ordinalWords;
    for (int n = 1; n <= 20; ++n)
        ordinalWords << phrases.ordinalWord(n).toLower().split(u' ', Qt::SkipEmptyParts);
    QStringList words = text.split(u' ');
    for (QString& word : words) {
        const QString feminine = feminineOrdinalWord(word, ordinalWords, rules.is(Grammar::French));
        if (feminine.isEmpty())
            break;
        word = feminine;
    }
    return words.join(u' ');
}

QString OrdinalsInPlural(const ReportPhrases& phrases, const QString& text)
{
    const LanguageRules& rules = phrases.rules();
    QString out = text;
    if (rules.is(Grammar::Spanish) || rules.is(Grammar::Portuguese)) {
        static const QRegularExpression numbered(QStringLiteral("(\\d+)\\.\u00BA(?=\\s|$)"));
        out.replace(numbered, QStringLiteral("\\1.os"));
        QStringList ordinalWords;
        for (int n = 1; n <= 20; ++n)
            ordinalWords << phrases.ordinalWord(n).toLower().split(u' ', Qt::SkipEmptyParts);
        QStringList words = out.split(u' ');
        for (QString& word : words)
            if (word.endsWith(u'o') && ordinalWords.contains(word.toLower()))
                word += u's';
        return words.join(u' ');
    }
    if (rules.is(Grammar::French)) {
        static const QRegularExpression numbered(QStringLiteral("\\b(\\d+)(e|er)(?=\\s)"));
        return out.replace(numbered, QStringLiteral("\\1\\2s"));
    }
    if (rules.is(Grammar::Catalan)) {
        // 1rs, 2ns, 3rs, 4ts, 5ns ...; cinquè makes cinquens, quart quarts.
        static const QRegularExpression numbered(
            QStringLiteral("\\b(\\d+)(r|n|t|\u00E8)(?=\\s|$)"));
        out = ReplaceMatches(out, numbered, [](const QRegularExpressionMatch& m) {
            return m.captured(1) +
                   (m.captured(2) == u"\u00E8" ? QStringLiteral("ns") : m.captured(2) + u's');
        });
        QStringList words = out.split(u' ');
        for (QString& word : words) {
            if (word.endsWith(u'\u00E8') && word.size() > 3 && word.front().isLetter())
                word = word.chopped(1) + QStringLiteral("ens");
            else if (word == u"quart" || word == u"tercer" || word == u"segon" || word == u"primer")
                word += u's';
        }
        return words.join(u' ');
    }
    return out;
}

namespace {

// The Italian ordinal of a count in the masculine plural: "quinti", "ventesimi", "ventunesimi",
// "ventitreesimi", "ventiseiesimi"; the count in figures past the number words.
QString italianOrdinalPlural(const ReportPhrases& phrases, int count)
{
    QString word;
    if (count >= 1 && count <= 20) {
        word = phrases.ordinalWord(count).toLower();
    } else if (count > 20 && count <= 99) {
        // Past the ordinal words the cardinal takes "-esimo" for its last vowel; a stressed
        // "tré" and a "sei" keep theirs.
        word = phrases.numberWord(count).toLower();
        if (word.endsWith(u'\u00E9'))
            word.back() = u'e';
        else if (!word.endsWith(QLatin1String("sei")))
            word.chop(1);
        word += QStringLiteral("esimo");
    }
    if (!word.endsWith(u'o'))
        return QString::number(count) + u'\u00B0';
    word.back() = u'i';
    return word;
}

} // namespace

QString ItalianGenerationPlural(const ReportPhrases& phrases, const QString& text)
{
    QStringList words = text.split(u' ');
    for (qsizetype i = 0; i < words.size(); ++i) {
        QString& word = words[i];
        const QString lower = word.toLower();
        if (word.size() >= 2 && word.back() == u'\u00B0' && word.front().isDigit()) {
            bool whole = false;
            const int count = word.chopped(1).toInt(&whole);
            if (whole)
                word = italianOrdinalPlural(phrases, count);
        } else if (lower == u"del")
            word = QStringLiteral("dei");
        else if (lower == u"padre" && i == 0)
            word = word.front().isUpper() ? QStringLiteral("Genitori") : QStringLiteral("genitori");
        else if (lower.endsWith(u'o') &&
                 (lower.endsWith(QLatin1String("nonno")) || lower.endsWith(QLatin1String("avolo"))))
            word.back() = u'i';
    }
    QString out = words.join(u' ');
    out.replace(QStringLiteral("Pro-Nipoti"), QStringLiteral("Pronipoti"), Qt::CaseSensitive);
    out.replace(QStringLiteral("pro-nipoti"), QStringLiteral("pronipoti"), Qt::CaseSensitive);
    return out;
}

QString MarriageVerbBeforeRelative(const ReportPhrases& phrases, const QString& verb)
{
    const LanguageRules& rules = phrases.rules();
    if (!rules.is(Grammar::Czech) && !rules.is(Grammar::Slovak))
        return verb;
    // "uzavřel sňatek s osobou": the carrier goes, and its preposition with it.
    const QString carrier = NameCarrier(phrases, CarrierCase::Instrumental);
    if (carrier.isEmpty() || !verb.endsWith(u' ' + carrier))
        return verb;
    const QString lead = verb.chopped(carrier.size() + 1);
    const qsizetype preposition = lead.lastIndexOf(u' ');
    return preposition < 0 ? verb : lead.left(preposition);
}

QString GermanStepFirst(const QString& relation, const QString& step)
{
    QString rest = QString(relation).remove(step, Qt::CaseInsensitive);
    if (rest.isEmpty())
        return step;
    // After a count the step word leads the noun: "19-fache Stiefurgroßmutter".
    if (const qsizetype blank = rest.indexOf(u' ');
        blank > 0 && !germanAdjectiveStem(rest.left(blank)).isEmpty()) {
        const QString noun = rest.mid(blank + 1);
        return rest.left(blank + 1) + step +
               (noun.isEmpty() ? noun : noun.front().toLower() + noun.mid(1));
    }
    if (rest.front().isDigit()) {
        // What followed the step word lost its capital with it: "Ur-großmutter".
        for (qsizetype at = rest.indexOf(u'-'); at >= 0 && at + 1 < rest.size();
             at = rest.indexOf(u'-', at + 1))
            rest[at + 1] = rest[at + 1].toUpper();
        return step + u'-' + rest;
    }
    return step + rest.front().toLower() + rest.mid(1);
}

namespace {

// The Italian article before a word: "il figlio", "lo zio", "l'ex marito", "la figlia".
QString italianArticle(QStringView word, bool female)
{
    const QChar first = word.isEmpty() ? QChar() : word.front().toLower();
    if (italianOpensWithVowel(word))
        return QStringLiteral("l'");
    if (female)
        return QStringLiteral("la ");
    const QChar second = word.size() > 1 ? word.at(1).toLower() : QChar();
    const bool impure = (first == u's' && second.isLetter() && !IsVowel(second)) || first == u'z' ||
                        first == u'x' || first == u'y' || (first == u'g' && second == u'n') ||
                        (first == u'p' && second == u's');
    return impure ? QStringLiteral("lo ") : QStringLiteral("il ");
}

// Italian puts the possessive on the kin it belongs to, without an article before a lone
// kinship noun ("sua cugina") and with one where a word qualifies it ("il suo terzo cugino");
// in a chain it is the owner's kin after "del" that is owned: "la figlia di sua cugina", "il
// cugino di suo padre", "il figlio del suo secondo cugino".
// Spanish and Portuguese name a relative through another kin ("prima tercera del padre",
// "hija de un primo segundo", "neta de uma prima em terceiro grau"): the owner's possessive
// goes with that kin, and the relative takes the indefinite article ("una prima tercera de su
// padre", "una hija de un primo segundo suyo", "uma neta de uma prima em terceiro grau sua");
// in brackets the phrase stands without the article. Empty for a relative of one word.
QString iberianKinOfKin(const ReportPhrases& phrases, const QString& relation,
                        const PossessedRelative& how)
{
    const bool spanish = phrases.rules().is(Grammar::Spanish);
    const QString of = phrases.text(Phrase::GENERAL_OF_POSSESS);
    const QString one[] = {phrases.RTPSLCase(phrases.text(Phrase::ONE_M)),
                           phrases.RTPSLCase(phrases.text(Phrase::ONE_F))};
    const QString article =
        how.wordCase == WordCase::Nominative ? QString() : one[how.relativeFemale ? 1 : 0] + u' ';
    // Through a kin named with its article: "... de un abuelo" takes "suyo" after it.
    for (const int female : {1, 0}) {
        if (relation.contains(u' ' + of + u' ' + one[female] + u' ')) {
            const QString own = spanish ? (female ? QStringLiteral("suya") : QStringLiteral("suyo"))
                                        : (female ? QStringLiteral("sua") : QStringLiteral("seu"));
            return article + relation + u' ' + own;
        }
    }
    // Through a parent, "del padre", "da mãe": the possessive takes the article's place.
    static const std::pair<QStringView, QStringView> Spanish[] = {{u" del ", u" de su "},
                                                                  {u" de la ", u" de su "}};
    static const std::pair<QStringView, QStringView> Portuguese[] = {{u" do ", u" do seu "},
                                                                     {u" da ", u" da sua "}};
    for (const auto& [definite, owned] : spanish ? std::span(Spanish) : std::span(Portuguese)) {
        const qsizetype at = relation.lastIndexOf(definite);
        if (at > 0 && !relation.sliced(at + definite.size()).contains(u' '))
            return article + relation.first(at) + owned.toString() +
                   relation.sliced(at + definite.size());
    }
    return {};
}

// Dutch names a relative through another kin with "van de" ("dochter van de neef", "neef van
// de vader"): the owner's possessive takes the place of that kin's article and the relative
// takes the definite one, "de dochter van zijn neef", "de neef van haar vader", "het kind van
// zijn nicht". Empty for a relative of one word.
QString dutchKinOfKin(const ReportPhrases& phrases, const QString& relation,
                      const PossessedRelative& how)
{
    const QString ofKin = phrases.text(Phrase::REL_OF_RELATIVE); // "van de"
    const QString of = u' ' + ofKin + u' ';
    const qsizetype at = relation.lastIndexOf(of);
    const qsizetype blank = ofKin.lastIndexOf(u' ');
    if (at <= 0 || blank <= 0)
        return {};
    const QString head = relation.first(at);
    const QString ofHead = OfRelative(phrases, head); // "van het" before "kind"
    return ofHead.mid(ofHead.lastIndexOf(u' ') + 1) + u' ' + head + u' ' + ofKin.first(blank) +
           u' ' + phrases.text(how.ownerMale ? Phrase::GENERAL_HIS_M : Phrase::GENERAL_HER_M) +
           u' ' + relation.sliced(at + of.size());
}

QString italianPossessive(const ReportPhrases& phrases, const QString& words,
                          const PossessedRelative& how)
{
    const QString relation = ItalianArticlesAgree(words); // "della quarta cugina"
    const auto owned = [&](const QString& kin, bool female, bool afterOf) -> QString {
        const QString possessive =
            phrases.text(female ? (how.ownerMale ? Phrase::GENERAL_HIS_F : Phrase::GENERAL_HER_F)
                                : (how.ownerMale ? Phrase::GENERAL_HIS_M : Phrase::GENERAL_HER_M));
        if (!kin.contains(u' '))
            return (afterOf ? QStringLiteral("di ") : QString()) + possessive + u' ' + kin;
        if (afterOf)
            return (female ? QStringLiteral("della ") : QStringLiteral("del ")) + possessive +
                   u' ' + kin;
        return (female ? QStringLiteral("la ") : QStringLiteral("il ")) + possessive + u' ' + kin;
    };
    for (const QLatin1String of : {QLatin1String(" della "), QLatin1String(" del ")}) {
        const qsizetype at = relation.indexOf(of);
        if (at <= 0)
            continue;
        const QString head = relation.left(at);
        return italianArticle(head, how.relativeFemale) + head + u' ' +
               owned(relation.mid(at + of.size()), of.size() == 7, true);
    }
    return owned(relation, how.relativeFemale, false);
}

} // namespace

QString PossessiveWithRelative(const ReportPhrases& phrases, const QString& relation,
                               const PossessedRelative& how)
{
    const LanguageRules& rules = phrases.rules();
    const WordGender gender = RelativeWordGender(phrases, relation, how.relativeFemale);
    if (rules.is(Grammar::German)) {
        const QString stem =
            phrases.text(how.ownerMale ? Phrase::GENERAL_HIS_M : Phrase::GENERAL_HER_M);
        return germanPossessive(stem, gender, how.wordCase) + u' ' +
               GermanRelationInCase(relation, gender, how.wordCase);
    }
    if (rules.is(Grammar::Finnish)) {
        // The suffix alone where the subject owns the relative, as the object of marrying
        // ("serkkunsa", a genitive before "kanssa") and in brackets after the partner ("Hän oli
        // avioliitossa Annan kanssa (serkkunsa)"): "hänen" there would name another owner.
        const QString suffixed =
            FinnishWithPossessiveSuffix(relation, how.wordCase != WordCase::Nominative);
        if (how.reflexive)
            return suffixed;
        return phrases.text(how.ownerMale ? Phrase::GENERAL_HIS_M : Phrase::GENERAL_HER_M) + u' ' +
               suffixed;
    }
    QString word = relation;
    // Swedish: an adjective after a possessive takes its definite form, "sin indirekta
    // släkting"; the Norwegian and Danish phrases already end in -e.
    if (rules.is(Grammar::Swedish) && relation == phrases.text(Phrase::REL_INDIRECT)) {
        if (const qsizetype blank = word.indexOf(u' '); blank > 0 && word.at(blank - 1) == u't')
            word.insert(blank, u'a');
    }
    // In brackets after the partner the West Slavic relative is named in the nominative with
    // the owner's pronoun: a reflexive there would have to take the partner's case.
    if (rules.westSlavic() && how.wordCase == WordCase::Nominative)
        return westSlavicOwner(phrases, how) + u' ' +
               WestSlavicRelativeWord(phrases, relation, how.relativeFemale);
    // Polish names a relative of no kinship word a distant relative ("daleki krewny"): the
    // object of marrying in the accusative, after "z" in the instrumental.
    if (rules.westSlavic() && relation == phrases.text(Phrase::REL_INDIRECT)) {
        const WordCase married =
            how.wordCase == WordCase::Accusative ? WordCase::Accusative : WordCase::Instrumental;
        if (QString distant = WestSlavicDistantRelative(phrases, married, how.relativeFemale);
            !distant.isEmpty())
            return WestSlavicOwnPossessive(phrases, married, how.relativeFemale) + u' ' + distant;
    }
    if (rules.westSlavic() &&
        (how.wordCase == WordCase::Accusative ||
         (rules.is(Grammar::Polish) && how.wordCase == WordCase::Instrumental)))
        return westSlavicMarried(phrases, relation, how.relativeFemale, how.wordCase);
    if (how.reflexive && nordic(rules))
        return nordicReflexive(rules, gender) + u' ' + word;
    if (rules.is(Grammar::Italian))
        return italianPossessive(phrases, relation, how);
    if (rules.is(Grammar::Spanish) || rules.is(Grammar::Portuguese))
        if (QString owned = iberianKinOfKin(phrases, relation, how); !owned.isEmpty())
            return owned;
    if (rules.is(Grammar::Dutch))
        if (QString owned = dutchKinOfKin(phrases, relation, how); !owned.isEmpty())
            return owned;
    const Phrase::Tag tag = how.relativeFemale
                                ? (how.ownerMale ? Phrase::GENERAL_HIS_F : Phrase::GENERAL_HER_F)
                                : (how.ownerMale ? Phrase::GENERAL_HIS_M : Phrase::GENERAL_HER_M);
    return phrases.text(tag) + u' ' + word;
}

QString StepWordFirst(const ReportPhrases& phrases, const QString& relation, const QString& step)
{
    if (phrases.rules().is(Grammar::German))
        return GermanStepFirst(relation, step);
    const QString rest = QString(relation).remove(step);
    // A Norwegian count stays first and the step word joins the word it counts: "8x
    // stetippoldefar".
    static const QRegularExpression norwegianCount(QStringLiteral("^\\d+x "));
    if (phrases.rules().is(Grammar::Norwegian))
        if (const auto count = norwegianCount.match(rest); count.hasMatch())
            return count.captured() + phrases.RTPSLCase(step) + rest.mid(count.capturedEnd());
    // A French count stays first and the step word joins the word it counts: "20e
    // belle-arrière-grand-mère" (not "belle-20e arrière-grand-mère").
    if (const qsizetype blank = rest.indexOf(u' ');
        phrases.rules().is(Grammar::French) && blank > 0 && rest.front().isDigit())
        return rest.left(blank + 1) + step + phrases.RTPSLCase(rest.mid(blank + 1, 1)) +
               rest.mid(blank + 2);
    return step + rest;
}

QString RelativeByMarriage(const ReportPhrases& phrases, const QString& relation,
                           bool partnerFemale)
{
    const QString byMarriage = phrases.text(Phrase::REL_BY_MARRIAGE);
    if (phrases.rules().is(Grammar::German))
        return GermanByMarriage(relation, byMarriage, partnerFemale);
    // The adjective before its word, the word's capital taken over.
    const auto before = [&](const QString& adjective) {
        return relation.front().isUpper() ? adjective.front().toUpper() + adjective.mid(1) + u' ' +
                                                relation.front().toLower() + relation.mid(1)
                                          : adjective + u' ' + relation;
    };
    const QString sex = partnerFemale ? QStringLiteral("F") : QStringLiteral("M");
    if (phrases.rules().is(Grammar::Dutch) && !relation.isEmpty()) {
        // Inflected before a de-word: "aangetrouwde tante", "aangetrouwde 13x achteroudoom",
        // "aangetrouwd kleinkind".
        const bool neuter =
            relation.section(u',', 0, 0).trimmed().toLower().endsWith(QLatin1String("kind"));
        return before(byMarriage + (neuter ? QString() : u"e"_s));
    }
    // Czech and Slovak name the one who married in by an adjective before the word, in its
    // gender: "přivdaná teta", "priženený prastrýko".
    if ((phrases.rules().is(Grammar::Czech) || phrases.rules().is(Grammar::Slovak)) &&
        !relation.isEmpty())
        return before(GenderString(byMarriage, sex));
    return relation + u' ' + GenderString(byMarriage, sex);
}

QString SpouseOfRelative(const ReportPhrases& phrases, const QString& relation,
                         const QString& spouseWord, bool relativeFemale, bool nameFirst)
{
    if (phrases.rules().is(Grammar::Dutch)) {
        // "van het" before a word of the neuter gender: "echtgenote van het kleinkind".
        return spouseWord + u' ' + OfRelative(phrases, relation) + u' ' + relation;
    }
    return spouseWord + u' ' +
           (nameFirst ? phrases.text(Phrase::NAME_POSSESSIVE_SUFF) + u' ' + relation
                      : GermanGenitiveWithArticle(relation, relativeFemale));
}

QString SpouseOfRemovedCousin(const ReportPhrases& phrases, const QString& text,
                              const QString& spouseWord)
{
    if (!phrases.rules().is(Grammar::English) || spouseWord.isEmpty())
        return text;
    const QString owned = QStringLiteral("'s ") + spouseWord + QStringLiteral(", ");
    const qsizetype at = text.indexOf(owned, 0, Qt::CaseInsensitive);
    if (at < 0 ||
        !text.mid(at + owned.size()).contains(QLatin1String("removed"), Qt::CaseInsensitive))
        return text;
    const QString spouse = text.mid(at + 3, spouseWord.size()); // in the text's own case
    QString cousin = text;
    cousin.remove(at, 3 + spouseWord.size());
    return spouse + QStringLiteral(" of ") + cousin;
}

QString NameAfterPreposition(const ReportPhrases& phrases, QString named)
{
    if (!phrases.rules().titlesTakeDative())
        return named;
    const QString inLink = LinkTextMark + QStringLiteral("Herr ");
    const qsizetype at = named.indexOf(inLink);
    if (at >= 0)
        named.insert(at + 5, u'n');
    else if (named.startsWith(QStringLiteral("Herr ")))
        named.insert(4, u'n');
    return named;
}

QString GenerationConnector(const ReportPhrases& phrases, bool nameFirst, const QString& words)
{
    const LanguageRules& rules = phrases.rules();
    switch (rules.grammar) {
    case Grammar::French:
        return phrases.text(Phrase::GENERAL_OF_POSSESS) + QStringLiteral("s ");
    case Grammar::Italian:
        return italianArticle(words, false) == u"il " ? QStringLiteral("dei ")
                                                      : QStringLiteral("degli ");
    // The generation of the parents: "de los padres", "dos pais", "dels pares", "van de ouders".
    case Grammar::Spanish:
        return QStringLiteral("de los ");
    case Grammar::Portuguese:
        return QStringLiteral("dos ");
    case Grammar::Catalan:
        return QStringLiteral("dels ");
    case Grammar::Dutch:
        return QStringLiteral("van de ");
    case Grammar::German:
        if (!nameFirst)
            return QStringLiteral("der ");
        break;
    default:
        break;
    }
    if (rules.westSlavic())
        return {};
    return phrases.text(Phrase::GENERAL_OF_POSSESS) + u' ';
}

namespace {

enum class NounGender { Masculine, Feminine, Neuter };

struct NounEnding {
    const char16_t* nominative; // the ending of the nominative, in lower case
    const char16_t* genitive;   // what replaces it
    NounGender gender;
};

// The relationship nouns of the two languages by their endings, the longest first where one
// ending holds another.
constexpr NounEnding CzechNouns[] = {
    {u"dítě", u"dítěte", NounGender::Neuter},
    {u"vnouče", u"vnoučete", NounGender::Neuter},
    {u"ec", u"ce", NounGender::Masculine},
    {u"ek", u"ka", NounGender::Masculine},
    {u"ýc", u"ýce", NounGender::Masculine},
    {u"ič", u"iče", NounGender::Masculine},
    {u"zeť", u"zetě", NounGender::Masculine},
    {u"příbuzný", u"příbuzného", NounGender::Masculine},
    {u"příbuzná", u"příbuzné", NounGender::Feminine},
    {u"ová", u"ové", NounGender::Feminine},
    {u"ice", u"ice", NounGender::Feminine},
    {u"eř", u"eře", NounGender::Feminine},
    {u"ka", u"ky", NounGender::Feminine},
    {u"ra", u"ry", NounGender::Feminine},
    {u"ta", u"ty", NounGender::Feminine},
    {u"cha", u"chy", NounGender::Feminine},
    {u"n", u"na", NounGender::Masculine},
    {u"r", u"ra", NounGender::Masculine},
    {u"l", u"la", NounGender::Masculine},
    {u"k", u"ka", NounGender::Masculine},
    {u"m", u"ma", NounGender::Masculine},
};
constexpr NounEnding SlovakNouns[] = {
    {u"dieťa", u"dieťaťa", NounGender::Neuter},
    {u"vnúča", u"vnúčaťa", NounGender::Neuter},
    {u"ec", u"ca", NounGender::Masculine},
    {u"ko", u"ka", NounGender::Masculine},
    {u"švagor", u"švagra", NounGender::Masculine},
    {u"zať", u"zaťa", NounGender::Masculine},
    {u"príbuzný", u"príbuzného", NounGender::Masculine},
    {u"príbuzná", u"príbuznej", NounGender::Feminine},
    {u"iná", u"inej", NounGender::Feminine},
    {u"ica", u"ice", NounGender::Feminine},
    {u"partner", u"partnera", NounGender::Masculine},
    {u"er", u"ere", NounGender::Feminine},
    {u"ka", u"ky", NounGender::Feminine},
    {u"ra", u"ry", NounGender::Feminine},
    {u"ta", u"ty", NounGender::Feminine},
    {u"cha", u"chy", NounGender::Feminine},
    {u"n", u"na", NounGender::Masculine},
    {u"t", u"ta", NounGender::Masculine},
    {u"r", u"ra", NounGender::Masculine},
    {u"l", u"la", NounGender::Masculine},
    {u"k", u"ka", NounGender::Masculine},
    {u"m", u"ma", NounGender::Masculine},
    {u"č", u"ča", NounGender::Masculine},
};

// The adjective endings before a noun, by the noun's gender.
struct AdjectiveEnding {
    const char16_t* nominative;
    const char16_t* genitive;
};
constexpr AdjectiveEnding CzechMasculine[] = {{u"ý", u"ého"}, {u"í", u"ího"}, {u"é", u"ého"}};
constexpr AdjectiveEnding CzechFeminine[] = {{u"á", u"é"}, {u"í", u"í"}};
constexpr AdjectiveEnding SlovakMasculine[] = {
    {u"ý", u"ého"}, {u"y", u"eho"}, {u"í", u"ieho"}, {u"é", u"ého"}};
constexpr AdjectiveEnding SlovakFeminine[] = {{u"á", u"ej"}, {u"ia", u"ej"}, {u"a", u"ej"}};

// The word's letters without a leading count ("8x") or trailing marks.
bool IsWordOfLetters(const QString& word)
{
    return !word.isEmpty() &&
           std::all_of(word.begin(), word.end(), [](QChar c) { return c.isLetter() || c == u'-'; });
}

const NounEnding* NounOf(const QString& word, bool slovak)
{
    if (!IsWordOfLetters(word) || word.size() < 3)
        return nullptr;
    const QString lower = word.toLower();
    const auto find = [&](const auto& table) -> const NounEnding* {
        for (const NounEnding& e : table)
            if (lower.endsWith(QStringView(e.nominative)))
                return &e;
        return nullptr;
    };
    return slovak ? find(SlovakNouns) : find(CzechNouns);
}

// The index of the phrase's noun: the first word the rules know as one that no adjective ending
// makes an adjective of ("druhý", "adoptivní" come before it).
qsizetype NounIndex(const QStringList& words, bool slovak)
{
    for (qsizetype i = 0; i < words.size(); ++i) {
        const NounEnding* noun = NounOf(words[i], slovak);
        if (!noun)
            continue;
        // An adjectival noun ("příbuzný", "švagriná") is a noun where the table says so; any
        // other word ending as an adjective does stands before the noun.
        const QString lower = words[i].toLower();
        const bool adjectival = QStringView(noun->nominative).size() > 2;
        const bool adjectiveEnding = lower.endsWith(u'\u00FD') || lower.endsWith(u'\u00ED') ||
                                     lower.endsWith(u'\u00E1') || lower.endsWith(u'\u00E9');
        if (adjectiveEnding && !adjectival && i + 1 < words.size())
            continue;
        return i;
    }
    return -1;
}

QString Replaced(const QString& word, qsizetype endingSize, QStringView ending)
{
    QString stem = word.left(word.size() - endingSize);
    // The case of the word's last letter carries over ("OTEC" stays in capitals).
    const bool upper = !word.isEmpty() && word.back().isUpper() && word.size() > 1 &&
                       word.at(word.size() - 2).isUpper();
    QString end = upper ? ending.toString().toUpper() : ending.toString();
    if (stem.isEmpty() && !word.isEmpty() && word.front().isUpper())
        end = end.left(1).toUpper() + end.mid(1);
    return stem + end;
}

} // namespace

namespace {

// Both forms of a relative of unknown sex ("bratranec/sestřenice 2. stupně") each in the
// genitive: "bratrance/sestřenice 2. stupně"; both phrases whole where more than the word
// differs.
QString czechSlovakGenitiveOfBoth(const QStringList& words, qsizetype both, bool slovak)
{
    const qsizetype slash = words[both].indexOf(u'/');
    QStringList male = words, female = words;
    male[both] = words[both].left(slash);
    female[both] = words[both].mid(slash + 1);
    QStringList m = CzechSlovakGenitive(male.join(u' '), slovak, false).split(u' ');
    const QStringList f = CzechSlovakGenitive(female.join(u' '), slovak, true).split(u' ');
    for (qsizetype i = 0; i < m.size() && m.size() == f.size(); ++i)
        if (i != both && m[i] != f[i])
            return m.join(u' ') + u'/' + f.join(u' ');
    if (m.size() != f.size())
        return m.join(u' ') + u'/' + f.join(u' ');
    m[both] += u'/' + f[both];
    return m.join(u' ');
}

} // namespace

QString CzechSlovakGenitive(const QString& phrase, bool slovak, bool female)
{
    QStringList words = phrase.split(u' ');
    for (qsizetype i = 0; i < words.size(); ++i) {
        const qsizetype slash = words[i].indexOf(u'/');
        if (slash > 0 && slash + 1 < words[i].size() && words[i][slash + 1].isLetter())
            return czechSlovakGenitiveOfBoth(words, i, slovak);
    }
    const qsizetype at = NounIndex(words, slovak);
    NounGender gender = female ? NounGender::Feminine : NounGender::Masculine;
    if (at >= 0) {
        const NounEnding* noun = NounOf(words[at], slovak);
        gender = noun->gender;
        words[at] = Replaced(words[at], QStringView(noun->nominative).size(), noun->genitive);
    }
    const qsizetype adjectivesEnd = at >= 0 ? at : words.size();
    const bool feminine = gender == NounGender::Feminine;
    const auto decline = [&](QString& word, const auto& table) {
        const QString lower = word.toLower();
        for (const AdjectiveEnding& e : table)
            if (lower.endsWith(QStringView(e.nominative)) && lower.size() > 2) {
                word = Replaced(word, QStringView(e.nominative).size(), e.genitive);
                return;
            }
    };
    for (qsizetype i = 0; i < adjectivesEnd; ++i) {
        if (!IsWordOfLetters(words[i]))
            continue;
        if (slovak)
            feminine ? decline(words[i], SlovakFeminine) : decline(words[i], SlovakMasculine);
        else
            feminine ? decline(words[i], CzechFeminine) : decline(words[i], CzechMasculine);
    }
    return words.join(u' ');
}

bool CzechSlovakPhraseIsFeminine(const QString& phrase, bool slovak)
{
    const QStringList words = phrase.split(u' ');
    const qsizetype at = NounIndex(words, slovak);
    return at >= 0 && NounOf(words[at], slovak)->gender == NounGender::Feminine;
}

bool CzechSlovakPhraseIsNeuter(const QString& phrase, bool slovak)
{
    // The words up to a mark that follows them (a path reference "*74").
    const auto end = std::find_if(phrase.begin(), phrase.end(),
                                  [](QChar c) { return !c.isLetterOrNumber() && c != u' '; });
    const QStringList words = phrase.first(end - phrase.begin()).split(u' ');
    const qsizetype at = NounIndex(words, slovak);
    return at >= 0 && NounOf(words[at], slovak)->gender == NounGender::Neuter;
}

QString ChildOfOneParent(const ReportPhrases& phrases, const QString& lead, const QString& name,
                         bool parentFemale)
{
    const LanguageRules& rules = phrases.rules();
    if (rules.is(Grammar::Finnish))
        return FinnishNameGenitive(name) + u' ' + lead;
    const qsizetype blank = lead.trimmed().lastIndexOf(u' ');
    if (!(rules.is(Grammar::Czech) || rules.is(Grammar::Slovak)) || blank < 0)
        return lead + u' ' + name;
    QString words = lead.trimmed().left(blank) + u' ';
    if (!WestSlavicNameStandsUndeclined(name, parentFemale))
        words += phrases.text(Phrase::NAME_POSSESSIVE_SUFF) + u' ';
    return words + name;
}

QString ChildOfParents(const ReportPhrases& phrases, const QString& lead, const QString& father,
                       const QString& mother)
{
    const QString joint = phrases.text(Phrase::BORN_TO_AND);
    if (phrases.rules().is(Grammar::Finnish))
        return FinnishNameGenitive(father) + u' ' + joint + u' ' + FinnishNameGenitive(mother) +
               u' ' + lead;
    return lead + u' ' + father + u' ' + joint + u' ' + mother;
}

QString CountAgreesWithNoun(const ReportPhrases& phrases, const QString& number, bool feminine)
{
    const QString settled = GenderString(number, feminine ? u"F" : u"M");
    if (!feminine)
        return settled;
    // French counts ending in one take the noun's gender: "vingt et une filles", "septante et
    // une unions", "quatre-vingt-une images".
    if (phrases.rules().is(Grammar::French)) {
        const bool endsInOne =
            settled == u"un" || settled.endsWith(u" un") || settled.endsWith(u"-un");
        return endsInOne ? settled + u'e' : settled;
    }
    if (!phrases.rules().is(Grammar::Catalan))
        return settled;
    if (settled.endsWith(u"dos"))
        return settled.chopped(3) + QStringLiteral("dues");
    if (settled.endsWith(u"un"))
        return settled + u'a';
    return settled;
}

QString EventAgencyWord(const ReportPhrases& phrases, Phrase::Tag tag)
{
    // Where a source's "by" names its author ("autor", "autorstwa", "tekijä"), an event's
    // agent has a word of its own.
    if (tag == Phrase::GENERAL_BY)
        if (const QString& agency = phrases.text(Phrase::EVENT_AGENCY_BY); !agency.isEmpty())
            return agency;
    return phrases.text(tag);
}

QString AgencyWithWord(const ReportPhrases& phrases, const QString& word, const QString& agency)
{
    // Only the postpositions follow ("paikasta Harvard College" keeps its order).
    if (phrases.rules().is(Grammar::Finnish) && (word == phrases.text(Phrase::EVENT_AGENCY_BY) ||
                                                 word == phrases.text(Phrase::GENERAL_VIA)))
        return FinnishNameGenitive(agency) + u' ' + word;
    return word + u' ' + agency;
}

namespace {

// The form of a word that the phrase holds; the word itself where the phrase is empty.
QString DeclinedOr(const ReportPhrases& phrases, Phrase::Tag form, const QString& word)
{
    const QString& text = phrases.text(form);
    return text.isEmpty() ? word : text;
}

} // namespace

QString FinnishPicturesRelate(const ReportPhrases& phrases, int total, const QString& oneWord,
                              const QString& othersWord, const QString& owner)
{
    if (!phrases.rules().is(Grammar::Finnish))
        return {};
    // The partitives of the words, where the file has them; the words themselves otherwise.
    QString whose;
    if (owner == phrases.text(Phrase::THIS_SOURCE)) {
        whose = DeclinedOr(phrases, Phrase::THIS_SOURCE_GENITIVE, owner);
    } else {
        const QStringList carriers = phrases.text(Phrase::RELATES_TO_CARRIERS).split(u'/');
        const bool several = owner.contains(u' ' + phrases.text(Phrase::GENERAL_AND) + u' ');
        const QString carrier = carriers.value(several ? 1 : 0).trimmed();
        whose = carrier.isEmpty() ? owner : carrier + u' ' + owner;
    }
    const QString verb = phrases.text(Phrase::RELATES_TO); // "koskee"
    if (total == 1)
        return oneWord + u' ' + verb + u' ' + whose;
    // A count takes the partitive of its noun and of "other", and the verb of one.
    const QString others =
        othersWord.trimmed().isEmpty()
            ? QString()
            : DeclinedOr(phrases, Phrase::IMAGE_OTHER_GENITIVE, othersWord.trimmed()) + u' ';
    const QString count = phrases.RTPSLCase(TextInteger(total, phrases));
    return phrases.DataUCase(count.left(1)) + count.mid(1) + u' ' + others +
           DeclinedOr(phrases, Phrase::IMAGES_GENITIVE, phrases.text(Phrase::IMAGES)) + u' ' +
           verb + u' ' + whose;
}

QString WestSlavicPicturesRelate(const ReportPhrases& phrases, int total, const QString& oneWord,
                                 const QString& othersWord, const QString& owner)
{
    const LanguageRules& rules = phrases.rules();
    if (!rules.westSlavic())
        return {};
    const bool polish = rules.is(Grammar::Polish);
    // The genitives of the words, where the file has them; the words themselves otherwise.
    QString whose;
    if (owner == phrases.text(Phrase::THIS_SOURCE))
        whose = DeclinedOr(phrases, Phrase::THIS_SOURCE_GENITIVE, owner);
    else if (owner.contains(u' ' + phrases.text(Phrase::GENERAL_AND) + u' '))
        whose = NameCarrier(phrases, CarrierCase::GenitivePlural) + u' ' + owner;
    else
        whose = NameCarrier(phrases, CarrierCase::Genitive) + u' ' + owner;
    if (total == 1)
        return oneWord + u' ' + phrases.text(Phrase::RELATES_TO) + u' ' + whose;
    // Two to four take the nominative plural and a plural verb (Polish also 22-24, 32-34 ...);
    // five and more the genitive plural and the verb of one.
    const int units = total % 10, tens = total % 100;
    const bool nominative =
        polish ? units >= 2 && units <= 4 && (tens < 12 || tens > 14) : total >= 2 && total <= 4;
    QString count = CountAgreesWithNoun(phrases, TextInteger(total, phrases), false);
    // The number list counts in the feminine "dvě", "dve"; the noun is masculine.
    for (const QStringView two : {u"dvě", u"dve"})
        if (!polish && count.endsWith(two))
            count = count.chopped(two.size()) + QStringLiteral("dva");
    QString others = othersWord.trimmed();
    if (!others.isEmpty())
        others = (nominative ? others : DeclinedOr(phrases, Phrase::IMAGE_OTHER_GENITIVE, others)) +
                 u' ';
    const QString& images = phrases.text(Phrase::IMAGES);
    const QString noun = nominative ? images : DeclinedOr(phrases, Phrase::IMAGES_GENITIVE, images);
    const QString verb = phrases.text(nominative ? Phrase::RELATE_TO : Phrase::RELATES_TO);
    return phrases.RTPSLCase(count) + u' ' + others + noun + u' ' + verb + u' ' + whose;
}

namespace {

// Whether the first word a name shows ends in "e" or "ě" ("Marie", "Beatrice").
bool GivenNameEndsInE(const QString& name)
{
    QStringView shown(name);
    if (const qsizetype start = shown.indexOf(LinkTextMark); start >= 0)
        shown = shown.mid(start + 1);
    qsizetype end = 0;
    while (end < shown.size() && shown.at(end).isLetter())
        ++end;
    return end > 1 && (shown.at(end - 1) == u'e' || shown.at(end - 1) == u'\u011B');
}

} // namespace

QString LeadBeforeName(const ReportPhrases& phrases, const QString& lead, const QString& name,
                       bool female)
{
    const LanguageRules& rules = phrases.rules();
    // Polish declines the name itself; its "z", "w" take their vowel before it: "ze Steve'em".
    if (rules.is(Grammar::Polish)) {
        const qsizetype blank = lead.lastIndexOf(u' ');
        return lead.left(blank + 1) + VocalisedPreposition(phrases, lead.mid(blank + 1), name);
    }
    if (!(rules.is(Grammar::Czech) || rules.is(Grammar::Slovak)) ||
        !WestSlavicNameStandsUndeclined(name, female))
        return lead;
    for (const CarrierCase carrierCase : {CarrierCase::Instrumental, CarrierCase::Genitive,
                                          CarrierCase::Accusative, CarrierCase::Dative}) {
        const QString carrier = NameCarrier(phrases, carrierCase);
        if (carrier.isEmpty() || (lead != carrier && !lead.endsWith(u' ' + carrier)))
            continue;
        // A given name in -e declines as "růže" does ("s Marií"), which the name cannot show:
        // it keeps the carrier ("s osobou Marie Hanover").
        if ((carrierCase == CarrierCase::Instrumental || carrierCase == CarrierCase::Dative) &&
            GivenNameEndsInE(name))
            return lead;
        // The preposition before the carrier now stands before the name: "se Sarah Bloom".
        QString bare = lead.chopped(std::min(lead.size(), carrier.size() + 1));
        const qsizetype blank = bare.lastIndexOf(u' ');
        return bare.left(blank + 1) + VocalisedPreposition(phrases, bare.mid(blank + 1), name);
    }
    return lead;
}

QString SingularCarrier(const ReportPhrases& phrases, const QString& carrier)
{
    static constexpr std::pair<CarrierCase, CarrierCase> plurals[] = {
        {CarrierCase::InstrumentalPlural, CarrierCase::Instrumental},
        {CarrierCase::DativePlural, CarrierCase::Dative},
    };
    for (const auto& [plural, singular] : plurals) {
        const QString word = NameCarrier(phrases, plural);
        if (!word.isEmpty() && carrier == word)
            return NameCarrier(phrases, singular);
    }
    return carrier;
}

QString NameCarrier(const ReportPhrases& phrases, CarrierCase carrierCase)
{
    const QStringList carriers = phrases.text(Phrase::NAME_CARRIERS).split(u'/');
    const auto at = qsizetype(carrierCase);
    return at < carriers.size() ? carriers[at].trimmed() : QString();
}

QString ViaPerson(const ReportPhrases& phrases, const QString& via, const QString& name,
                  QStringView sex)
{
    auto withName = [&phrases](const QString& phrase, const QString& person) {
        if (phrase.contains(QLatin1String("<name>")))
            return QString(phrase).replace(QLatin1String("<name>"), person);
        return OfBeforeName(phrases, phrase + u' ', person) + person; // "per part d'Eva"
    };
    const LanguageRules& rules = phrases.rules();
    const bool female = sex == u"F";
    if (rules.is(Grammar::Polish) && (female || sex == u"M"))
        return withName(via, PolishNameInCase(phrases, name, female, PolishCase::Accusative));
    if (rules.is(Grammar::Finnish)) // "Ginevra Weasleyn kautta"
        return withName(via, FinnishNameGenitive(name));
    if (!rules.is(Grammar::Czech) && !rules.is(Grammar::Slovak))
        return withName(via, name);
    const QString carrier = NameCarrier(phrases, CarrierCase::Accusative);
    const QString lead = carrier.isEmpty() ? via : via + u' ' + carrier;
    return LeadBeforeName(phrases, lead, name, female) + u' ' + name;
}

bool WestSlavicNameStandsUndeclined(const QString& name, bool female)
{
    if (!female)
        return false;
    QStringView shown(name);
    if (const qsizetype start = shown.indexOf(LinkTextMark); start >= 0) {
        shown = shown.mid(start + 1);
        shown = shown.left(shown.indexOf(LinkEndMark));
    }
    bool inReference = false, anyWord = false;
    QChar last; // the last letter of the word read
    const auto declines = [&] { return last == u'a' || last == u'\u00E1'; };
    for (const QChar c : shown) {
        if (c == CrossRefOpen || c == CrossRefClose) {
            inReference = c == CrossRefOpen;
        } else if (inReference) {
        } else if (c.isSpace()) {
            if (declines())
                return false;
            last = QChar();
        } else if (c.isLetter()) {
            last = c.toLower();
            anyWord = true;
        }
    }
    return anyWord && !declines();
}

} // namespace rw
