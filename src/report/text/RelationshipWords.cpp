#include "report/text/RelationshipWords.h"

#include "core/ErrorReporter.h"
#include "dates/NumberWords.h"
#include "report/language/CaseRules.h"
#include "report/language/EnglishWords.h"
#include "report/language/Euphony.h"
#include "report/language/GenderAlternatives.h"
#include "report/language/RelativeGrammar.h"
#include "report/language/ReportPhrases.h"
#include "report/options/ReportOptions.h"
#include "report/text/TextRoutines.h"

#include <QRegularExpression>

namespace rw {

namespace {

const QString Module = QStringLiteral("Rtpsformatting");

ErrorSite site(const char* procedure, QStringList arguments)
{
    return ErrorSite(Module, QString::fromLatin1(procedure), std::move(arguments));
}

QString num(int n)
{
    return QString::number(n);
}

// Where a relationship word is a pair of whole words for either sex ("Großonkel/Großtante",
// "Oudoom/Oudtante"), the place of the slash; 0 for any other word: a gender ending
// ("Sobrino/a"), an alternative ("{o/a}"), words of a phrase, or a second word that leaves the
// first's lead to it ("Great-Uncle/Aunt").
qsizetype SlashOfWordPair(const QString& word)
{
    const qsizetype slash = word.indexOf(u'/');
    if (slash <= 0 || slash + 1 >= word.size() || !word.at(slash + 1).isUpper() ||
        word.indexOf(u'/', slash + 1) >= 0 || word.contains(u'{') || word.contains(u' '))
        return 0;
    if (word.first(slash).count(u'-') != word.sliced(slash + 1).count(u'-'))
        return 0;
    return slash;
}

// The two words of a pair, each with its greats; the words they open with alike (a count)
// stand once: " 26x achteroudoom/achteroudtante".
QString PairWithSharedLeadOnce(const QString& male, const QString& female)
{
    qsizetype common = 0;
    while (common < male.size() && common < female.size() && male[common] == female[common])
        ++common;
    qsizetype lead = common;
    while (lead > 0 && male[lead - 1] != u' ')
        --lead;
    return male + u'/' + female.mid(lead);
}

} // namespace

LanguageFlags LanguageFlags::of(const LanguageRules& rules)
{
    LanguageFlags f;
    f.portuguese = rules.is(Grammar::Portuguese);
    f.nonEnglish = !rules.is(Grammar::English);
    f.gendered = f.portuguese || rules.is(Grammar::Spanish) || rules.is(Grammar::Catalan) ||
                 rules.is(Grammar::Italian);
    return f;
}

RelationshipWords::RelationshipWords(const ReportPhrases& phrases, const ReportOptions& options,
                                     ReportProgramError& reporter)
    : phrases_(phrases), options_(options), reporter_(reporter),
      language_(phrases.reportLanguage()), rules_(LanguageRulesFor(language_)),
      flags_(LanguageFlags::of(rules_))
{
}

QString RelationshipWords::AddGreats(const QString& relation, int generations, bool ascending) const
{
    return GuardLazily(
        reporter_,
        [&] {
            return site("AddGreats",
                        {relation, num(generations),
                         ascending ? QStringLiteral("True") : QStringLiteral("False")});
        },
        QString(), [&] { return addGreats(relation, generations, ascending); });
}

QString RelationshipWords::addGreats(const QString& relation, int generations, bool ascending) const
{
    if (rules_.is(Grammar::Spanish))
        return SpanishAddGreats(relation, generations, ascending, phrases_, *this);
    if (rules_.is(Grammar::Catalan))
        return CatalanAddGreats(relation, generations, phrases_, *this);
    if (flags_.portuguese)
        return PortugueseAddGreats(relation, generations, phrases_, *this);
    // Each word of a pair takes the greats: the great-great-aunt is no "great-aunt".
    if (const qsizetype slash = SlashOfWordPair(relation);
        slash > 0 && !rules_.westSlavic() && !rules_.is(Grammar::Norwegian))
        return PairWithSharedLeadOnce(addGreats(relation.left(slash), generations, ascending),
                                      addGreats(relation.mid(slash + 1), generations, ascending));
    if (rules_.is(Grammar::Dutch))
        return DutchAddGreats(relation, generations, ascending, phrases_);
    if (rules_.westSlavic())
        return WestSlavicAddGreats(relation, generations - 1, ascending, phrases_);
    // A French word for a relative of no known sex names both ("Grand-oncle ou grand-tante"):
    // each takes the greats, "arrière-grand-oncle ou arrière-grand-tante".
    if (rules_.is(Grammar::French)) {
        static constexpr QStringView Or = u" ou ";
        if (const qsizetype at = relation.indexOf(Or); at > 0) {
            const QString other = addGreats(relation.mid(at + Or.size()), generations, ascending);
            return addGreats(relation.left(at), generations, ascending) + Or +
                   phrases_.RTPSLCase(other);
        }
    }

    QString text = relation;
    QString great = phrases_.text(ascending ? Phrase::REL_GREAT_UP : Phrase::REL_GREAT_DOWN);
    QString numbered =
        phrases_.text(ascending ? Phrase::N_TIMES_GREAT_UP : Phrase::N_TIMES_GREAT_DOWN);
    if (rules_.is(Grammar::Swedish)) {
        great += u' ';
        numbered += u' ';
    }
    int count = generations - 1;
    int over = 0;
    const bool italianNonno = rules_.is(Grammar::Italian) && ContainsText(relation, u"Nonn");
    // An English word that holds a great already ("Great-Uncle") counts it with the others, as
    // the lineal words do: the great-great-grandfather's brother is the 3x great-uncle, the
    // 3x great-grandfather's the 4x great-uncle.
    if (rules_.is(Grammar::English) && count > 0 && !great.isEmpty() &&
        text.startsWith(great, Qt::CaseInsensitive) && count + 1 > phrases_.greatGreatLimit()) {
        text.remove(0, great.size());
        ++count;
    }
    // So does the Italian great-nephew ("Pronipote"), as the great-grandchild's "4° pronipote"
    // counts: the 5th great-nephew is the "5° pronipote", not the "4° pro-pronipote".
    static constexpr QStringView greatNephew = u"Pronipote";
    if (rules_.is(Grammar::Italian) && !ascending && count > 0 &&
        text.startsWith(greatNephew, Qt::CaseInsensitive)) {
        text = text.mid(3, 1).toUpper() + text.mid(4);
        ++count;
    }
    if (!italianNonno && count > phrases_.greatGreatLimit()) {
        over = count;
        count = 0;
    }
    if (count > 0) {
        const bool hyphenated = great.endsWith(u'-');
        for (int i = 0; i < count; ++i) {
            if (!hyphenated && !text.isEmpty())
                text = phrases_.RTPSLCase(text.left(1)) + text.mid(1);
            text = great + text;
        }
    }
    if (rules_.is(Grammar::Norwegian)) {
        text = NorwegianAdjustGreats(numbered + text, over, phrases_);
    } else if (over > 0) {
        // A count that ends in a letter ("4x iso") joins the word as one compound, as the
        // repeated prefix does: the word's capital goes.
        if (!numbered.isEmpty() && numbered.back().isLower() && !text.isEmpty())
            text = phrases_.RTPSLCase(text.left(1)) + text.mid(1);
        text = numbered + text;
        ReplaceEvery(text, QStringLiteral("<n>"), TextInteger(over, phrases_));
        if (flags_.portuguese && ContainsText(text, GenderOpen))
            ReplaceEvery(text, QString(GenderOpen + QStringLiteral("Dois/Duas}")),
                         QStringLiteral("Dois"));
        ReplaceEvery(text, QStringLiteral("<int>"), num(over));
        if (ContainsText(text, u"<nth>")) {
            const QString ordinal = over + 1 <= 20 ? phrases_.ordinalWord(over + 1) : nth(over + 1);
            ReplaceEvery(text, QStringLiteral("<nth>"), QString(ordinal + u' '));
        }
        if (rules_.is(Grammar::German))
            text = GermanCountedGreat(text);
    }
    if (rules_.is(Grammar::Swedish)) {
        const QString lower = phrases_.RTPSLCase(text);
        return lower.isEmpty() ? lower : phrases_.DataUCase(lower.left(1)) + lower.mid(1);
    }
    return text;
}

QString RelationshipWords::Nth(int number) const
{
    return GuardLazily(
        reporter_, [&] { return site("Nth", {num(number)}); }, QString(),
        [&] { return nth(number); });
}

QString RelationshipWords::nth(int number) const
{
    static constexpr Phrase::Tag ByLastDigit[] = {
        Phrase::Nth10, Phrase::Nth1, Phrase::Nth2, Phrase::Nth3, Phrase::Nth4,
        Phrase::Nth5,  Phrase::Nth6, Phrase::Nth7, Phrase::Nth8, Phrase::Nth9};
    const int m = number % 100;
    Phrase::Tag tag;
    // French and Catalan give their own endings to the first ordinals alone ("1er", "4t"); the
    // others end as the fifth does: "21e", "24è".
    const int ownEndings = rules_.is(Grammar::French) ? 1 : rules_.is(Grammar::Catalan) ? 4 : 0;
    if (ownEndings > 0 && number > ownEndings)
        tag = Phrase::Nth5;
    else if (m == 11)
        tag = Phrase::Nth11;
    else if (m == 12 || (m == 13 && !flags_.nonEnglish))
        tag = Phrase::Nth12;
    else
        tag = ByLastDigit[(number % 10 + 10) % 10];
    QString text = phrases_.text(tag);
    if (ContainsText(text, GenderOpen))
        text = GenderString(text, nthForHeading_ ? QStringLiteral("F") : QStringLiteral("M"));
    return text.replace(QStringLiteral("<num>"), num(number));
}

QString RelationshipWords::numberWordLower(int number) const
{
    return phrases_.RTPSLCase(TextInteger(number, phrases_));
}

QString RelationshipWords::DescribeTimes(int count) const
{
    return GuardLazily(
        reporter_, [&] { return site("DescribeTimes", {num(count)}); }, QString(),
        [&] {
            if (count == 1)
                return phrases_.text(Phrase::ONCE);
            if (count == 2)
                return phrases_.text(Phrase::TWICE);
            QString text = TimesWithNumber(phrases_, numberWordLower(count));
            if (flags_.portuguese && ContainsText(text, GenderOpen))
                ReplaceEvery(text, QString(GenderOpen + QStringLiteral("dois/duas}")),
                             QStringLiteral("dois"));
            return text;
        });
}

QString RelationshipWords::CousinType(int degree) const
{
    return GuardLazily(
        reporter_, [&] { return site("CousinType", {num(degree)}); }, QString(),
        [&] { return cousinType(degree); });
}

QString RelationshipWords::cousinType(int degree) const
{
    if (rules_.is(Grammar::Dutch)) {
        if (degree <= phrases_.greatGreatLimit()) {
            if (degree <= 1)
                return QString();
            return QStringLiteral("Achter-").repeated(degree - 2) + QStringLiteral("Achter");
        }
        // Past the limit the "achter"s are counted, and the counted word keeps one "achter",
        // written solid as the counted greats are: "24x achterneef" beside "18x achteroudoom"
        // and "7x achterkleinzoon".
        QString great = phrases_.text(Phrase::REL_GREAT_DOWN);
        if (great.endsWith(u'-'))
            great.chop(1);
        return QString(phrases_.text(Phrase::N_TIMES_GREAT_DOWN))
                   .replace(QStringLiteral("<n>"), num(degree - 1)) +
               great;
    }
    QString word;
    bool joined = false;
    if (!flags_.nonEnglish) {
        if (options_.CousinNaming == 0 && degree == 1)
            word = QStringLiteral("First");
        else if (options_.CousinNaming == 2)
            word.clear();
        else if (degree <= 20)
            word = phrases_.ordinalWord(degree);
        else if (const QString words = EnglishOrdinalWord(degree, phrases_); !words.isEmpty())
            word = words;
        else
            word = nth(degree);
    } else if (rules_.is(Grammar::Norwegian) && options_.NorwegianCousinWord == 1) {
        joined = true;
        word = degree + 1 <= 99 ? phrases_.numberWord(degree + 1) : num(degree + 1) + u'-';
    } else if (degree <= 20) {
        word = phrases_.ordinalWord(degree);
    } else {
        // Entry 0 stands for every higher degree; its "<nth>" is the degree's ordinal in every
        // language, never a placeholder on the page. A Catalan ordinal follows its noun and
        // takes its gender as the ordinal words do: "avi 24è", "tia 23a".
        word = phrases_.ordinalWord(0);
        const QString ordinal = rules_.is(Grammar::Catalan)
                                    ? num(degree) + GenderOpen + QStringLiteral("\u00E8/a}")
                                    : nth(degree);
        ReplaceEvery(word, QStringLiteral("<nth>"), ordinal);
    }
    if (!word.isEmpty() && !joined)
        word += u' ';
    return word;
}

QString DutchRelationWords(const QString& words, const ReportOptions& options, bool femaleRoot)
{
    QString text = words;
    if (options.DutchCousinWord == 1) {
        if (ContainsText(text, u"Neef"))
            ReplaceEvery(text, QStringLiteral("Neef"), QStringLiteral("Neef (neefzegger)"));
        else if (ContainsText(text, u"Nicht"))
            ReplaceEvery(text, QStringLiteral("Nicht"), QStringLiteral("Nicht (nichtzegger)"));
    }
    text = UpperOneToOne(text);
    if (!ContainsText(text, u"OOMZEG"))
        return text;
    if (femaleRoot)
        ReplaceEvery(text, QStringLiteral("OOMZEG"), QStringLiteral("TANTEZEG"));
    static constexpr std::pair<const char*, const char*> Plain[] = {{"OOMZEGGER", "NEEF"},
                                                                    {"TANTEZEGGER", "NEEF"},
                                                                    {"OOMZEGSTER", "NICHT"},
                                                                    {"TANTEZEGSTER", "NICHT"}};
    for (const auto& [word, plain] : Plain) {
        if (options.DutchNephewWord == 0)
            text.replace(QLatin1String(word), QLatin1String(plain));
        else if (options.DutchNephewWord == 2)
            text.replace(QLatin1String(word),
                         QLatin1String(plain) + QStringLiteral(" (") + QLatin1String(word) + u')');
    }
    if (ContainsText(text, u"ACHTER-NEEF"))
        ReplaceEvery(text, QStringLiteral("ACHTER-NEEF"), QStringLiteral("ACHTERNEEF"));
    else if (ContainsText(text, u"ACHTER-NICHT"))
        ReplaceEvery(text, QStringLiteral("ACHTER-NICHT"), QStringLiteral("ACHTERNICHT"));
    if (options.DutchNephewWord == 1) {
        // The nephew is named by the word he says to his uncle: the great-nephew is the
        // "oudoomzegger" of his "oudoom", and the greats before it count as the uncle's do
        // ("achteroudoomzegger", "7x achteroudoomzegger" beside "achteroudoom", "7x
        // achteroudoom"). The nephew word's own great becomes the uncle's "oud".
        static const QRegularExpression ownGreat(QStringLiteral("-?ACHTER-?(OOM|TANTE)ZEG"));
        text.replace(ownGreat, QStringLiteral("OUD\\1ZEG"));
    }
    return text;
}

} // namespace rw
