/*
 * Words the tie between a person and an associate. AssocDesc runs describe() under a guard that
 * takes the program error thrown for a malformed number, with an empty text as the fallback
 * result. AssociationRolePhrase stands apart and only matches a relation word against a fixed
 * table.
 */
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
    // This test comes before the one for no associate, so that a malformed number is raised as an
    // error and does not pass for a person without an association.
    if (!choice.notANumber.isEmpty())
        throw ProgramError(TypeMismatchError, QStringLiteral("Type mismatch"));
    if (choice.associate == 0)
        return QString();
    const QString name =
        fullName ? fullName(choice.associate) : FullName(context, false, choice.associate);
    // Only mode 0 outside the index gives the bare name. Otherwise a relation "witness" to Ann Lee
    // gives "(GENERAL_VIA Ann Lee ASSOCIATED_AS witness)" with the phrases filled in, and an empty
    // relation ends after the name.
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

// The relation must match a whole table word, with outer blanks and case ignored: " GODP " with
// sex "F" gives ASSOCIATED_AS_GODMOTHER, while "godparents" gives none.
std::optional<Phrase::Tag> AssociationRolePhrase(QStringView relation, QStringView sex)
{
    static constexpr struct {
        QStringView word;
        std::optional<Phrase::Tag> phrase; // none: the godparent's own sex decides
    } roles[] = {
        {u"godfather", Phrase::ASSOCIATED_AS_GODFATHER},
        {u"godmother", Phrase::ASSOCIATED_AS_GODMOTHER},
        {u"godparent", std::nullopt},
        {u"godp", std::nullopt},
        {u"witness", Phrase::ASSOCIATED_AS_WITNESS},
        {u"witn", Phrase::ASSOCIATED_AS_WITNESS},
        {u"friend", Phrase::ASSOCIATED_AS_FRIEND},
    };
    const QStringView word = relation.trimmed();
    for (const auto& role : roles) {
        if (word.compare(role.word, Qt::CaseInsensitive) != 0)
            continue;
        // A word with its own phrase is settled before the sex is looked at, so "godfather" stays
        // godfather whatever sex is passed.
        if (role.phrase)
            return role.phrase;
        if (sex == u"F")
            return Phrase::ASSOCIATED_AS_GODMOTHER;
        if (sex == u"M")
            return Phrase::ASSOCIATED_AS_GODFATHER;
        // The sex is compared exactly, so an empty or lower-case value ends here with no phrase.
        return std::nullopt;
    }
    return std::nullopt;
}

} // namespace rw
