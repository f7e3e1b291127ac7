/*
 * Picks the text that stands for a person's given names and surname, using the report's own
 * phrases where a name is recorded as unknown. GetTreeFirstNames and TreeCheckUnkLast answer a row
 * outside the model with an empty string, so a caller may pass 0 for an absent person;
 * UnknownGivenNames makes no such check. Unknown given names are settled before the style option
 * is read.
 */
#include "report/charts/TreeNames.h"

#include "dates/CharClasses.h"
#include "report/language/PhraseTags.h"
#include "report/model/ReportModel.h"
#include "report/options/ReportOptions.h"
#include "report/text/PersonNames.h"
#include "report/text/SentenceContext.h"
#include "report/text/TextRoutines.h"

namespace rw {

namespace {

const QString Unknown = QStringLiteral(" Unknown");

} // namespace

QString UnknownGivenNames(const SentenceContext& context, qint32 person)
{
    const QString sex = context.model().ReportIndis[person].Sex.toString();
    return context.phrase(sex == u"M"   ? Phrase::UNK_MR
                          : sex == u"F" ? Phrase::UNK_MS
                                        : Phrase::UNK_MR_MS);
}

QString GetTreeFirstNames(SentenceContext& context, const LetterTest& letters, qint32 person)
{
    if (person <= 0 || person > context.model().ReportIndis.count())
        return {};
    const QString given = context.model().ReportIndis[person].GivenNames.toString();
    if (given == Unknown)
        return UnknownGivenNames(context, person);
    switch (context.options().TreeFirstNamesStyle) {
    case 1:
        return given;
    case 2:
        return InitsOnly(given, letters);
    default:
        return FirstName(context, person, true);
    }
}

// "Jean-Paul Marie" keeps J, the hyphen, P, the blank and M, and becomes "J-P. M."; an empty text
// gives a lone ".".
QString InitsOnly(const QString& text, const LetterTest& letters)
{
    QString out;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (i == 0 || !letters.IsAlpha(c) || !letters.IsAlpha(text.at(i - 1)))
            out += c;
    }
    return out.replace(u' ', QStringLiteral(". ")) + u'.';
}

QString TreeCheckUnkLast(const SentenceContext& context, qint32 person)
{
    if (person <= 0 || person > context.model().ReportIndis.count())
        return {};
    const ReportIndi& p = context.model().ReportIndis[person];
    const QString surname = p.Surname.toString();
    const ReportPhrases& phrases = context.phrases();
    if (phrases.RTPSUCase(surname) == phrases.RTPSUCase(Unknown))
        return UnknownLastName(context, p.Sex.view());
    // A missing surname gets the unknown phrase only when the given names are missing too;
    // otherwise the person goes by given names alone.
    if (surname.isEmpty() || surname.toUpper() == u"<UNKNOWN>")
        return p.GivenNames.isEmpty() ? UnknownLastName(context, p.Sex.view()) : QString();
    return surname;
}

} // namespace rw
