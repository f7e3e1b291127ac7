#include "report/language/RelativeGrammar.h"

#include "core/ReportMarks.h"
#include "report/language/CatalanElision.h"
#include "report/language/PhraseTags.h"
#include "report/language/ReportPhrases.h"

#include <QRegularExpression>
#include <QStringList>

namespace rw {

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
    }
    return stem;
}

QString nordicReflexive(const LanguageRules& rules, WordGender gender)
{
    if (gender != WordGender::Neuter)
        return QStringLiteral("sin");
    return rules.is(Grammar::Danish) ? QStringLiteral("sit") : QStringLiteral("sitt");
}

} // namespace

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

QString GermanRelationInCase(const QString& relation, WordGender gender, WordCase wordCase)
{
    QStringList words = relation.split(u' ');
    if (relation.endsWith(Verwandt)) {
        words.back() = germanAdjectivalNoun(gender, wordCase);
        return words.join(u' ');
    }
    const qsizetype at = germanHead(words);
    if (at >= 0)
        words[at] = germanNounInCase(words[at], gender, wordCase);
    return words.join(u' ');
}

QString GermanGenitiveWithArticle(const QString& relation, bool female)
{
    const WordGender gender = female ? WordGender::Feminine : WordGender::Masculine;
    const QStringList words = relation.split(u' ');
    const qsizetype at = germanHead(words);
    const bool neuter = at >= 0 && (words[at].toLower().endsWith(QLatin1String("kind")) ||
                                    words[at].toLower().endsWith(QLatin1String("geschwister")));
    const WordGender g = neuter ? WordGender::Neuter : gender;
    return (g == WordGender::Feminine ? QStringLiteral("der ") : QStringLiteral("des ")) +
           GermanRelationInCase(relation, g, WordCase::Genitive);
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

QString FinnishNameGenitive(const QString& name)
{
    QString bare = name;
    while (!bare.isEmpty() && (bare.back() == LinkEndMark || bare.back().isSpace()))
        bare.chop(1);
    if (bare.isEmpty())
        return name;
    const QChar last = bare.back();
    if (!last.isLetter() || last.isUpper())
        return name + QStringLiteral(":n");
    if (IsVowel(last) || last.toLower() == u'y')
        return name + u'n';
    return name + QStringLiteral("in");
}

QString NameInPossessive(const ReportPhrases& phrases, const QString& name)
{
    const LanguageRules& rules = phrases.rules();
    if (rules.is(Grammar::Finnish))
        return FinnishNameGenitive(name);
    const QString pref = phrases.text(Phrase::NAME_POSSESSIVE_PREF);
    const QString alt = phrases.text(Phrase::NAME_POSSESSIVE_PREF_ALT);
    QString written = name;
    if (rules.is(Grammar::German) && written.startsWith(u"Herr "))
        written.replace(0, 5, QStringLiteral("Herrn "));
    const QString bare = QString(written).remove(LinkEndMark);
    if (!alt.isEmpty() && !bare.isEmpty() && !pref.isEmpty() && bare.back() == pref.back())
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

QString GermanStepFirst(const QString& relation, const QString& step)
{
    QString rest = QString(relation).remove(step);
    if (rest.isEmpty())
        return step;
    if (rest.front().isDigit()) {
        // What followed the step word lost its capital with it: "Ur-großmutter".
        for (qsizetype at = rest.indexOf(u'-'); at >= 0 && at + 1 < rest.size();
             at = rest.indexOf(u'-', at + 1))
            rest[at + 1] = rest[at + 1].toUpper();
        return step + u'-' + rest;
    }
    return step + rest.front().toLower() + rest.mid(1);
}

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
    QString word = relation;
    // Swedish: an adjective after a possessive takes its definite form, "sin indirekta
    // släkting"; the Norwegian and Danish phrases already end in -e.
    if (rules.is(Grammar::Swedish) && relation == phrases.text(Phrase::REL_INDIRECT)) {
        if (const qsizetype blank = word.indexOf(u' '); blank > 0 && word.at(blank - 1) == u't')
            word.insert(blank, u'a');
    }
    if (how.reflexive && nordic(rules))
        return nordicReflexive(rules, gender) + u' ' + word;
    const Phrase::Tag tag = how.relativeFemale
                                ? (how.ownerMale ? Phrase::GENERAL_HIS_F : Phrase::GENERAL_HER_F)
                                : (how.ownerMale ? Phrase::GENERAL_HIS_M : Phrase::GENERAL_HER_M);
    return phrases.text(tag) + u' ' + word;
}

} // namespace rw
