// Relationship paths told step by step: as a chain of possessives, or with the name of every
// person along the path.
#include "core/ErrorReporter.h"
#include "core/ProgramError.h"
#include "core/ReportMarks.h"
#include "report/language/CatalanElision.h"
#include "report/language/GenderAlternatives.h"
#include "report/language/RelativeGrammar.h"
#include "report/language/ReportPhrases.h"
#include "report/options/ReportOptions.h"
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

bool isSiblingStep(QChar c)
{
    return c == u'E' || c == u'F' || c == u'G';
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

QString RelationshipNames::stepPhrase(QChar letter) const
{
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
        return ph.text(P::REL_WIFE);
    case 'J':
    case 'L':
    case 'N':
    case 'P':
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
        return ph.text(P::REL_BROTHER);
    case 'F':
        return ph.text(P::REL_SISTER);
    case 'G':
        return ph.text(P::REL_SIBLING);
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
    QString t;
    if (rules.is(Grammar::Dutch)) {
        QStringList steps;
        for (QChar c : path)
            steps << GenderString(stepPhrase(c), u"M");
        t = DutchChainOfSteps(steps);
        if (ph.text(P::LOWERCASE_RELATION) == u"Y")
            t = t.left(1) + ph.RTPSLCase(t.mid(1));
        return t + u'.';
    }
    if (rules.westSlavic()) {
        // Each step after the first in the genitive: "Otec matky", "Brat matki ojca".
        QStringList steps;
        for (QChar c : path)
            steps << GenderString(stepPhrase(c), u"M");
        const QString chain = steps.join(PossessiveMark);
        t = rules.is(Grammar::Polish) ? PolishPossessiveChain(chain, ph)
                                      : CzechSlovakPossessiveChain(chain, ph);
        if (ph.text(P::LOWERCASE_RELATION) == u"Y")
            t = ph.RTPSLCase(t);
        return ph.RTPSUCase(t.left(1)) + t.mid(1) + u'.';
    }
    for (QChar c : path)
        t += QStringLiteral("'s ") + stepPhrase(c);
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
    // French and Catalan elide "de" before a vowel once the names stand in the text.
    const bool elides = rules.is(Grammar::French) || rules.is(Grammar::Catalan);
    const QString link = elides                       ? CatalanOfForm.chopped(1)
                         : rules.is(Grammar::Swedish) ? QStringLiteral("till")
                                                      : ph.text(P::NAME_POSSESSIVE_SUFF);
    auto fullName = [&](qint32 person) { return fullNameOf(person); };
    // name(i): the person reached by step i.
    QStringList stepNames(path.size() + 1);
    qsizetype j = 0;
    for (qsizetype i = 1; i <= path.size(); ++i) {
        j += isSiblingStep(path[i - 1]) ? 2 : 1;
        if (j >= list.size())
            throw ProgramError(SubscriptOutOfRangeError, QStringLiteral("Subscript out of range"));
        bool ok = false;
        const qint32 person = list[j].toInt(&ok);
        if (!ok)
            throw ProgramError(TypeMismatchError, QStringLiteral("Type mismatch"));
        stepNames[i] = fullName(person);
    }
    // "Son of Thomas Fitzgerald, son of Ellen Wilmouth, daughter of Bridget."
    QString t, pending;
    for (qsizetype i = path.size(); i >= 1; --i) {
        t += pending + GenderString(stepPhrase(path[i - 1]), u"M");
        pending = u' ' + link + u' ' + NulMarker + QString::number(i - 1) + NulMarker;
    }
    if (ph.text(P::LOWERCASE_RELATION) == u"Y")
        t = t.left(1) + ph.RTPSLCase(t.mid(1));
    t += u' ' + link + u' ' + firstNameOf(pop_.ReportSubject);
    t = WithStepNames(t, stepNames);
    return t.endsWith(u'.') ? t : t + u'.';
}

} // namespace rw
