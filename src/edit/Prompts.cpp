/*
 * Builds the text of the confirmation questions from translated pieces. The small line helpers
 * each end their line with CR LF, the heading functions add a blank line after them, and
 * ConfirmPrompt chooses heading and sentence by the action before joining them. Nothing is changed
 * here; the answer is for the caller to act on.
 */
#include "edit/Prompts.h"

#include "display/RecordLabels.h"
#include "store/RecordStore.h"

namespace rw {

namespace {

const QString CrLf = QStringLiteral("\r\n");

QString FamilyLine(DisplayContext& d, Row fam)
{
    return d.GuiStr(QStringLiteral("Family:")) + u' ' + GetFamName(d, fam, IdMode::Never) + CrLf;
}

QString IndividualLine(DisplayContext& d, Row indi)
{
    return d.GuiStr(QStringLiteral("Individual:")) + u' ' + GetName(d, indi, IdMode::Never) + CrLf;
}

} // namespace

QString ConfirmFamIndi(DisplayContext& d, Row fam, Row indi)
{
    return FamilyLine(d, fam) + IndividualLine(d, indi) + CrLf;
}

QString ConfirmIndi(DisplayContext& d, Row indi)
{
    return IndividualLine(d, indi) + CrLf;
}

QString ConfirmFam(DisplayContext& d, Row fam)
{
    return FamilyLine(d, fam) + CrLf;
}

ConfirmQuestion ConfirmPrompt(DisplayContext& d, ConfirmAction action, Row fam, Row indi)
{
    const SlotTables& t = d.store().active();
    // The member pointer lets one lambda serve both roles. A family row that is not held yields
    // row 0, which is then passed on to the heading as the individual.
    const auto partner = [&](Text FamRecord::*role) {
        return t.FamRecords.holds(fam) ? d.store().GetITableInd((t.FamRecords[fam].*role).view())
                                       : Row(0);
    };
    QString heading;
    // Kept in English here and translated once at the end, so every sentence has to be the exact
    // key that GuiStr looks up.
    const char* sentence = "";
    switch (action) {
    case ConfirmAction::RemoveHusband:
        // The indi argument is not read for the two partner actions; the name comes from the
        // family itself.
        heading = ConfirmFamIndi(d, fam, partner(&FamRecord::HusbandId));
        sentence = "This action will remove this husband from the family.";
        break;
    case ConfirmAction::RemoveWife:
        heading = ConfirmFamIndi(d, fam, partner(&FamRecord::WifeId));
        sentence = "This action will remove this wife from the family.";
        break;
    case ConfirmAction::RemoveChild:
        heading = ConfirmFamIndi(d, fam, indi);
        sentence = "This action will remove this child from the family.";
        break;
    case ConfirmAction::DeleteIndividual:
        heading = ConfirmIndi(d, indi);
        sentence = "This action will remove this individual and all connecting references.";
        break;
    case ConfirmAction::DeleteFamily:
        heading = ConfirmFam(d, fam);
        sentence = "This action will remove this family and all connecting references.";
        break;
    }
    // The heading already ends in a blank line, and the two CR LF after the sentence put another
    // one before "Proceed?".
    return {d.GuiStr(QStringLiteral("Are you sure?")),
            heading + d.GuiStr(QString::fromLatin1(sentence)) + CrLf + CrLf +
                d.GuiStr(QStringLiteral("Proceed?"))};
}

} // namespace rw
