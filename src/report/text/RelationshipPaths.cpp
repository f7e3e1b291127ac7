// Relationship paths told step by step: as a chain of possessives, or with the name of every
// person along the path.
#include "core/ErrorReporter.h"
#include "core/ProgramError.h"
#include "core/ReportMarks.h"
#include "report/language/CatalanElision.h"
#include "report/language/GenderAlternatives.h"
#include "report/language/NordicRelations.h"
#include "report/language/RelativeGrammar.h"
#include "report/language/ReportPhrases.h"
#include "report/options/ReportOptions.h"
#include "report/population/FamilyTests.h"
#include "report/population/Population.h"
#include "report/text/Possessives.h"
#include "report/text/RelationshipNames.h"
#include "report/text/RelationshipWords.h"
#include "report/text/TextRoutines.h"

#include <QStringList>

namespace rw {

namespace {

using P = Phrase::Tag;

ErrorSite site(const char* procedure, QStringList arguments)
{
    return ErrorSite(QStringLiteral("Rtpsformatting"), QString::fromLatin1(procedure),
                     std::move(arguments));
}

} // namespace

QString RelationshipNames::RelPathOpt(const QString& path)
{
    QString p = path;
    static constexpr std::pair<const char*, const char*> Merges[] = {
        {"AV", "F"}, {"BV", "F"}, {"AT", "E"}, {"BT", "E"}, {"AW", "G"}, {"BW", "G"}};
    for (const auto& [from, to] : Merges)
        p.replace(QLatin1String(from), QLatin1String(to));
    return p;
}

QString RelationshipNames::stepPhrase(QChar letter, StepForm form) const
{
    const QString word = stepWord(letter, form);
    // A step to a child or sibling of unknown sex names both where the language has no word
    // for either: "Hijo/a del hermano".
    const LanguageRules& rules = words_.rules();
    if (!rules.kinWordTakesBothForms() || !word.contains(GenderOpen) ||
        !(letter == u'W' || letter == u'G' || letter == u'Z' || letter == u'z'))
        return word;
    return BothForms(rules, GenderString(word, u"M"), GenderString(word, u"F"));
}

QString RelationshipNames::stepWord(QChar letter, StepForm form) const
{
    const bool half = form.half;
    const ReportPhrases& ph = words_.phrases();
    switch (letter.unicode()) {
    case 'A':
        return ph.text(P::REL_FATHER);
    case 'B':
        return ph.text(P::REL_MOTHER);
    case 'C':
        return ph.text(P::ADOPTIVE_FATHER);
    case 'D':
        return ph.text(P::ADOPTIVE_MOTHER);
    case 'c':
        return ph.text(P::FOSTER_FATHER);
    case 'd':
        return ph.text(P::FOSTER_MOTHER);
    case 'I':
    case 'K':
    case 'M':
    case 'O':
        return ph.text(form.sexUnknown ? P::REL_SPOUSE : P::REL_WIFE);
    case 'J':
    case 'L':
    case 'N':
    case 'P':
        if (form.sexUnknown)
            return ph.text(P::REL_SPOUSE);
        if (const QString& alone = ph.text(P::REL_HUSBAND_ALONE); form.alone && !alone.isEmpty())
            return alone;
        return ph.text(P::REL_HUSBAND);
    case 'Q':
        return GenderString(ph.text(P::REL_PARTNER), u"M");
    case 'R':
        return GenderString(ph.text(P::REL_PARTNER), u"F");
    case 'T':
        return ph.text(P::REL_SON);
    case 'V':
        return ph.text(P::REL_DAUGHTER);
    case 'W':
        return ph.text(P::REL_CHILD);
    case 'X':
        return ph.text(P::ADOPTED_SON);
    case 'Y':
        return ph.text(P::ADOPTED_DAUGHTER);
    case 'Z':
        return ph.text(P::ADOPTED_CHILD);
    case 'x':
        return ph.text(P::FOSTER_SON);
    case 'y':
        return ph.text(P::FOSTER_DAUGHTER);
    case 'z':
        return ph.text(P::FOSTER_CHILD);
    case 'E':
        return ph.text(half ? P::REL_HALF_BROTHER : P::REL_BROTHER);
    case 'F':
        return ph.text(half ? P::REL_HALF_SISTER : P::REL_SISTER);
    case 'G':
        return ph.text(half ? P::REL_HALF_SIBLING : P::REL_SIBLING);
    default:
        return ph.text(P::QX_REL_UNKNOWN);
    }
}

namespace {

// The text with each mark of a step (NulMarker, the step's number, NulMarker) replaced by the
// name of the person the step reaches (names[number]) and a comma, in one pass: a long path
// has dozens of marks. A mark of no step stays as it is.
QString WithStepNames(QStringView text, const QStringList& names)
{
    QString out;
    out.reserve(text.size() + text.size() / 2);
    qsizetype from = 0;
    for (qsizetype at = text.indexOf(NulMarker); at >= 0; at = text.indexOf(NulMarker, from)) {
        const qsizetype end = text.indexOf(NulMarker, at + 1);
        if (end < 0)
            break;
        const QStringView digits = text.mid(at + 1, end - at - 1);
        bool ok = false;
        const qsizetype k = digits.toInt(&ok);
        if (!ok || k < 1 || k >= names.size() || digits != QString::number(k)) {
            out += text.mid(from, at + 1 - from);
            from = at + 1;
            continue;
        }
        out += text.mid(from, at - from);
        out += names[k];
        out += QLatin1String(", ");
        from = end + 1;
    }
    out += text.mid(from);
    return out;
}

} // namespace

// The persons along a path (names: rows joined by Chr(7), the root's place first and empty)
// tell which of its sibling steps join two who share only one parent, and which step reaches a
// spouse whose sex is not recorded: step i's form.
std::vector<RelationshipNames::StepForm> RelationshipNames::stepForms(const QString& path,
                                                                      const QString& names) const
{
    std::vector<StepForm> forms(size_t(path.size()));
    if (names.isEmpty())
        return forms;
    const QStringList list = names.split(ListSep);
    // A chain cut short (a spouse missing) names other persons than the steps'.
    qsizetype entries = 1;
    for (QChar step : path)
        entries += StepLetter::sibling(step) ? 2 : 1;
    if (list.size() != entries)
        return forms;
    auto row = [&](qsizetype at) -> qint32 {
        if (at == 0)
            return pop_.ReportSubject;
        bool ok = false;
        const qint32 person = at < list.size() ? list[at].toInt(&ok) : 0;
        return ok && person > 0 && person <= model_.ReportIndis.count() ? person : 0;
    };
    qsizetype j = 0;
    for (qsizetype i = 0; i < path.size(); ++i) {
        const bool sibling = StepLetter::sibling(path[i]);
        const qint32 before = row(j);
        j += sibling ? 2 : 1;
        const qint32 reached = row(j);
        if (sibling)
            forms[size_t(i)].half =
                before > 0 && reached > 0 && HalfRelated(model_, before, reached);
        if (reached > 0) {
            const QStringView sex = model_.ReportIndis[reached].Sex.view();
            forms[size_t(i)].sexUnknown = sex != u"M" && sex != u"F";
        }
    }
    return forms;
}

QString RelationshipNames::DescribeRelPath(const QString& path, const QString& names) const
{
    return GuardLazily(
        words_.reporter(),
        [&] {
            return site("DescribeRelPath", {path, names});
        },
        QString(), [&] { return describeRelPath(path, names); });
}

QString RelationshipNames::describeRelPath(const QString& path, const QString& names) const
{
    const ReportPhrases& ph = words_.phrases();
    const LanguageRules& rules = words_.rules();
    if (!names.isEmpty() && words_.options().IndexDetailBoxes[8] == 1) {
        QString t = namedRelPath(path, names);
        if (rules.is(Grammar::Catalan) || rules.is(Grammar::French))
            t = ph.CheckCatalanOf(t);
        return t;
    }
    std::vector<StepForm> forms = stepForms(path, names);
    if (forms.size() == 1)
        forms.front().alone = true;
    return chainOfSteps(path, forms);
}

QString RelationshipNames::chainOfSteps(const QString& path,
                                        const std::vector<StepForm>& forms) const
{
    const ReportPhrases& ph = words_.phrases();
    const LanguageRules& rules = words_.rules();
    auto step = [&](qsizetype i) { return stepPhrase(path[i], forms[size_t(i)]); };
    QString t;
    if (rules.is(Grammar::Dutch)) {
        QStringList steps;
        for (qsizetype i = 0; i < path.size(); ++i)
            steps << GenderString(step(i), u"M");
        t = DutchChainOfSteps(ph, steps);
        if (ph.text(P::LOWERCASE_RELATION) == u"Y")
            t = t.left(1) + ph.RTPSLCase(t.mid(1));
        return t + u'.';
    }
    if (rules.westSlavic()) {
        // Each step after the first in the genitive: "Otec matky", "Brat matki ojca".
        QStringList steps;
        for (qsizetype i = 0; i < path.size(); ++i)
            steps << GenderString(step(i), u"M");
        const QString chain = steps.join(PossessiveMark);
        t = rules.is(Grammar::Polish) ? PolishPossessiveChain(chain, ph)
                                      : CzechSlovakPossessiveChain(chain, ph);
        if (ph.text(P::LOWERCASE_RELATION) == u"Y")
            t = ph.RTPSLCase(t);
        return ph.RTPSUCase(t.left(1)) + t.mid(1) + u'.';
    }
    for (qsizetype i = 0; i < path.size(); ++i)
        t += QStringLiteral("'s ") + step(i);
    if (ph.text(P::REVERSE_POSSESSIVE) != u"Y") {
        t = ph.RTPSUCase(t.mid(3, 1)) + t.mid(4) + u'.';
    } else {
        t = ReversePossessive(t.mid(3), *context_);
        t = ph.RTPSUCase(t.left(1)) + t.mid(1) + u'.';
    }
    t = GenderString(t, u"M");
    if (rules.is(Grammar::German))
        t = GermanChainOfGenitives(t.chopped(1), ph.text(P::REVERSE_POSSESSIVE_DEFAULT)) + u'.';
    if (rules.is(Grammar::Swedish) || rules.is(Grammar::Norwegian) || rules.is(Grammar::Danish))
        ReplaceEvery(t, QStringLiteral("'s "), QStringLiteral("s "));
    else if (rules.is(Grammar::Finnish))
        ReplaceEvery(t, QStringLiteral("'s "), QStringLiteral("n "));
    if (ph.text(P::LOWERCASE_RELATION) == u"Y")
        t = t.left(1) + ph.RTPSLCase(t.mid(1));
    return RomanceChainArticles(ph, t);
}

QString RelationshipNames::namedRelPath(const QString& path, const QString& names) const
{
    const ReportPhrases& ph = words_.phrases();
    const LanguageRules& rules = words_.rules();
    const QStringList list = names.split(ListSep);
    // persons[i]: the person reached by step i, the subject at 0.
    std::vector<qint32> persons(size_t(path.size()) + 1, pop_.ReportSubject);
    QStringList stepNames(path.size() + 1);
    qsizetype j = 0;
    for (qsizetype i = 1; i <= path.size(); ++i) {
        j += StepLetter::sibling(path[i - 1]) ? 2 : 1;
        if (j >= list.size())
            throw ProgramError(SubscriptOutOfRangeError, QStringLiteral("Subscript out of range"));
        bool ok = false;
        persons[size_t(i)] = list[j].toInt(&ok);
        if (!ok)
            throw ProgramError(TypeMismatchError, QStringLiteral("Type mismatch"));
        stepNames[i] = fullNameOf(persons[size_t(i)]);
    }
    stepNames[0] = firstNameOf(pop_.ReportSubject);
    const std::vector<StepForm> forms = stepForms(path, names);
    const bool lowered = ph.text(P::LOWERCASE_RELATION) == u"Y";
    // The word of step i (from 1), in small letters where the language writes them so.
    auto phrase = [&](qsizetype i) {
        const QString word = GenderString(stepPhrase(path[i - 1], forms[size_t(i - 1)]), u"M");
        return lowered ? ph.RTPSLCase(word) : word;
    };
    if (rules.is(Grammar::Finnish) || rules.westSlavic()) {
        QStringList words;
        for (qsizetype i = 1; i <= path.size(); ++i)
            words << phrase(i);
        return inflectedNamedPath(path, words, persons, stepNames);
    }

    // French and Catalan elide "de" before a vowel once the names stand in the text.
    const bool elides = rules.is(Grammar::French) || rules.is(Grammar::Catalan);
    const QString link = elides                       ? CatalanOfForm.chopped(1)
                         : rules.is(Grammar::Swedish) ? QStringLiteral("till")
                                                      : ph.text(P::NAME_POSSESSIVE_SUFF);
    // "Son of Thomas Fitzgerald, son of Ellen Wilmouth, daughter of Bridget.": the words after
    // the first letter in small letters where the language writes them so, the names as they
    // are.
    const QString between = lowered ? ph.RTPSLCase(link) : link;
    QString t, pending;
    for (qsizetype i = path.size(); i >= 1; --i) {
        t += pending + phrase(i);
        pending = u' ' + between + u' ' + NulMarker + QString::number(i - 1) + NulMarker;
    }
    if (!t.isEmpty())
        t = GenderString(stepPhrase(path.back(), forms.back()), u"M").left(1) + t.mid(1);
    t += u' ' + link + u' ' + stepNames[0];
    t = WithStepNames(t, stepNames);
    return t.endsWith(u'.') ? t : t + u'.';
}

// A path with names in a language whose chain declines: each step after the one of the person
// described belongs to the next as its genitive, and so does each name. Finnish puts the
// genitives first ("Julian veljen Robert Tylerin vaimo."), as its relationship words do; Czech,
// Slovak and Polish after their words ("Manželka osoby Robert Tyler, bratra osoby Julia.",
// "Żona Roberta Tylera, brata Julii."), the Czech and Slovak carrier "osoby" left out before a
// name that stands undeclined. words[i - 1] is the word of step i, persons[i] the person it
// reaches and names[i] that person's name (the subject's first name at 0).
QString RelationshipNames::inflectedNamedPath(const QString& path, const QStringList& words,
                                              const std::vector<qint32>& persons,
                                              const QStringList& names) const
{
    const ReportPhrases& ph = words_.phrases();
    const LanguageRules& rules = words_.rules();
    const qsizetype last = words.size();
    auto female = [&](qsizetype i) {
        const qint32 person = persons[size_t(i)];
        return person > 0 && person <= model_.ReportIndis.count() &&
               model_.ReportIndis[person].Sex == u"F";
    };
    QString t;
    if (rules.is(Grammar::Finnish)) {
        for (qsizetype i = 0; i < last; ++i) {
            t += NameInPossessive(ph, names[i]) + u' ';
            // The regular genitive of the step word made the real one: "veljen", "tyttären".
            t += i + 1 < last ? FinnishStepGenitives(words[i] + u'n') : words[i];
            if (i + 1 < last)
                t += u' ';
        }
        return t + u'.';
    }
    // The name as it follows the word it belongs to.
    auto nameAfter = [&](qsizetype i) -> QString {
        if (rules.is(Grammar::Polish))
            return PolishNameInCase(ph, names[i], female(i), PolishCase::Genitive);
        if (WestSlavicNameStandsUndeclined(names[i], female(i)))
            return names[i];
        return ph.text(P::NAME_POSSESSIVE_SUFF) + u' ' + names[i];
    };
    auto genitive = [&](qsizetype i) -> QString {
        if (rules.is(Grammar::Polish))
            return PolishGenitive(words[i - 1], ph);
        return CzechSlovakGenitive(words[i - 1], rules.is(Grammar::Slovak),
                                   StepLetter::toWoman(path[i - 1]));
    };
    t = words.isEmpty() ? QString() : ph.RTPSUCase(words.last().left(1)) + words.last().mid(1);
    for (qsizetype i = last - 1; i >= 1; --i)
        t += u' ' + nameAfter(i) + QStringLiteral(", ") + genitive(i);
    return t + u' ' + nameAfter(0) + u'.';
}

} // namespace rw
