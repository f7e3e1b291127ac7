#include "report/text/AssociationText.h"

#include "core/ErrorReporter.h"
#include "core/ProgramError.h"
#include "report/population/Membership.h"
#include "report/text/PersonNames.h"
#include "report/text/SentenceContext.h"

namespace rw {

namespace {

QString describe(SentenceContext& context, qint32 person, int mode, bool inIndexOfIndividuals,
                 const std::function<QString(qint32)>& fullName)
{
    const AssociateChoice choice =
        ChooseAssociate(context.model(), context.population(), person, mode);
    if (!choice.notANumber.isEmpty())
        throw ProgramError(TypeMismatchError, QStringLiteral("Type mismatch"));
    if (choice.associate == 0)
        return QString();
    const QString name =
        fullName ? fullName(choice.associate) : FullName(context, false, choice.associate);
    if (mode == 0 && !inIndexOfIndividuals)
        return name;
    QString text = u'(' + context.phrase(Phrase::GENERAL_VIA) + u' ' + name;
    if (!choice.relation.isEmpty())
        text += u' ' + context.phrase(Phrase::ASSOCIATED_AS) + u' ' + choice.relation;
    return text + u')';
}

} // namespace

QString AssocDesc(SentenceContext& context, ReportProgramError& reporter, qint32 person, int mode,
                  bool inIndexOfIndividuals, const std::function<QString(qint32)>& fullName)
{
    return GuardLazily(
        reporter, [&] { return AssociateErrorSite(person, mode); }, QString(),
        [&] { return describe(context, person, mode, inIndexOfIndividuals, fullName); });
}

} // namespace rw
