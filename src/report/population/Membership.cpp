/*
 * Answers whether persons and families count in a report, from the model's rows, the analysis's
 * result and the run's options. SuppressPerson works an exclusion out from the reached state,
 * marriage steps and relationship path, while the counts and partner tests read the Suppressed
 * mark stored in the model, so that mark must be set before they are asked. ChooseAssociate stands
 * apart from the class: it picks an associate from a person's list, then searches that associate's
 * events for the relation.
 */
#include "report/population/Membership.h"

#include "core/ErrorReporter.h"
#include "core/ProgramError.h"
#include "core/ReportMarks.h"

#include "core/TextLookup.h"
#include "dates/Ages.h"
#include "dates/DatePhrasing.h"
#include "dates/PhraseProvider.h"
#include "report/model/ReportModel.h"
#include "report/options/ReportOptions.h"
#include "report/population/FamilyTests.h"
#include "report/population/Population.h"

#include <QList>

namespace rw {

bool Membership::validPerson(qint32 person) const
{
    return person > 0 && person <= model_.ReportIndis.count();
}

bool Membership::validFamily(qint32 family) const
{
    return family > 0 && family <= model_.ReportFams.count();
}

bool Membership::suppressed(qint32 person) const
{
    // A row outside the table, 0 for an absent partner included, is not suppressed. A caller for
    // which an absent partner must not count tests for 0 itself, as SpouseInReport does.
    return validPerson(person) && model_.ReportIndis[person].Suppressed == -1;
}

bool Membership::SuppressPerson(qint32 person) const
{
    if (!validPerson(person) || model_.ReportIndis[person].Withheld != 0)
        return true;
    if (!pop_.reached(person))
        return true;
    // Neither exclusion can apply here, so the path and the families need no reading.
    // IncludeIndirect of 1 switches the exclusion by marriage off.
    if (options_.ExcludeAdoptionConnected == 0 &&
        (options_.IncludeIndirect == 1 || options_.ExcludeByMarriage == 0))
        return false;
    bool answer = false;
    if (options_.ExcludeByMarriage == 1 && options_.IncludeIndirect == 0 && IsByMarriage(person)) {
        answer = true;
        // One family is enough to keep the person: the walk stops as soon as answer turns false.
        // With KeepWithChildren set, the family needs a child who is a direct descendant; without
        // it, the partner must be one. A person with no spouse family stays excluded.
        if (options_.KeepMarriedToDescendant == 1)
            ForEachSpouseFamily(model_, person, [&](qint32, qint32 f) {
                if (options_.KeepWithChildren != 0)
                    answer = !ForEachChild(model_, f, [&](qint32, const LinkNode& c) {
                        return DirectDescendant(c.Row);
                    });
                else
                    answer = !DirectDescendant(SpouseOf(person, f));
                return !answer;
            });
    }
    // The adoption test stands on its own, so a person just kept for their marriage can still be
    // left out here.
    if (options_.ExcludeAdoptionConnected == 1 && !answer && IsViaAdoption(person))
        answer = true;
    return answer;
}

bool Membership::DirectDescendant(qint32 person) const
{
    if (!pop_.reached(person))
        return false;
    const PopulationPerson& x = pop_[person];
    return x.Generation > 0 && x.RelDistance == 0 && x.MarriageSteps == 0;
}

bool Membership::IsViaAdoption(qint32 person) const
{
    if (!pop_.reached(person))
        return false;
    for (const auto& [c, count] : pop_.RelPathRuns(person))
        switch (c.toUpper().unicode()) {
        case 'C':
        case 'D':
        case 'X':
        case 'Y':
        case 'Z':
            return true;
        default:
            break;
        }
    return false;
}

// The persons reached through a spouse step are by marriage: a spouse other than the subject's
// own, a blood relative of a spouse, an in-law. A half sibling is a blood relative: the path
// to one runs through a parent and a child, never through a marriage, so its marriage steps
// are 0 and it stays.
bool Membership::IsByMarriage(qint32 person) const
{
    if (person == pop_.ReportSubject || !pop_.reached(person))
        return false;
    const PopulationPerson& x = pop_[person];
    const qint32 r = x.ReachedFromRoot;
    if (r == person && x.ReachedInGroup > 0)
        return false;
    // The generation is taken relative to the root the person was reached from: generation 1 under
    // a root at generation 2 gives -1, which is classed as Parent when RelDistance is 0.
    const qint32 d = x.Generation - (r > 0 ? pop_[r].Generation : 0);
    const qint32 c = x.RelDistance;
    const qint32 m = x.MarriageSteps;
    if (m == 0)
        return false;
    enum Class { Spouse, Partner, Sibling, Parent, Child, Other } kind = Other;
    if (d == 0 && (c == 0 || c == 1)) {
        // The sign sorts this group: positive for a family with the subject recorded as married,
        // negative for one that is not, and 0, no family together, falls to Sibling.
        const qint32 married = WasMarried(model_, person, pop_.ReportSubject);
        kind = married > 0 ? Spouse : married < 0 ? Partner : Sibling;
    } else if (d == -1 && c == 0) {
        kind = Parent;
    } else if (d == 1 && c == 0) {
        kind = Child;
    }
    switch (kind) {
    case Parent:
    case Child:
    case Sibling:
        return WasMarried(model_, r, person) == 0;
    case Spouse:
        // Only a spouse exactly one marriage step away is exempt; the sign does not matter, and 2
        // or -3 counts as by marriage.
        return m != 1 && m != -1;
    case Partner:
        return false;
    case Other:
        return true;
    }
    return true;
}

qint32 Membership::SpouseOf(qint32 person, qint32 family) const
{
    if (!validFamily(family))
        return 0;
    const ReportFam& fam = model_.ReportFams[family];
    if (fam.Husband == person)
        return fam.Wife;
    if (fam.Wife == person)
        return fam.Husband;
    return 0;
}

bool Membership::SpouseInReport(qint32 person, qint32 family) const
{
    const qint32 other = SpouseOf(person, family);
    return other != 0 && !suppressed(other);
}

qint32 Membership::SpousesInReport(qint32 person) const
{
    qint32 count = 0;
    ForEachSpouseFamily(model_, person, [&](qint32, qint32 f) {
        // A family whose other partner is absent adds one too, since suppressed answers false for
        // row 0. Returning false keeps the walk going to the end of the list.
        count += !suppressed(SpouseOf(person, f));
        return false;
    });
    return count;
}

bool Membership::FamilyInReport(qint32 a, qint32 b) const
{
    // With one partner absent the other decides alone; two zeros give true.
    if (a == 0)
        return !suppressed(b);
    if (b == 0)
        return !suppressed(a);
    return !suppressed(a) && !suppressed(b);
}

qint32 Membership::ChildrenInReport(qint32 family) const
{
    qint32 count = 0;
    ForEachChild(model_, family, [&](qint32, const LinkNode& c) {
        count += !suppressed(c.Row);
        return false;
    });
    return count;
}

qint32 Membership::NaturalChildrenInReport(qint32 family) const
{
    qint32 count = 0;
    ForEachChild(model_, family, [&](qint32, const LinkNode& c) {
        count += !suppressed(c.Row) && !WasKidAdoptedBy(model_, c.Row, family);
        return false;
    });
    return count;
}

bool Membership::ReportAsLivingPer(qint32 person) const
{
    if (!validPerson(person))
        return false;
    const ReportIndi& x = model_.ReportIndis[person];
    // Each flag takes effect only with its own option set to 1. The subject is not exempt here,
    // unlike in FamilyHasLivingPerson and ExcludeDetails.
    return (options_.LivingAsLiving == 1 && x.LivingFlag != 0) ||
           (options_.ConfidentialAsLiving == 1 && x.ConfidentialFlag != 0) ||
           (options_.PrivateAsLiving == 1 && x.PrivateFlag != 0);
}

bool Membership::FamilyHasLivingPerson(qint32 family) const
{
    if (!validFamily(family))
        return false;
    const ReportFam& fam = model_.ReportFams[family];
    for (qint32 partner : {fam.Husband, fam.Wife})
        if (partner > 0 && partner != pop_.ReportSubject && ReportAsLivingPer(partner))
            return true;
    return false;
}

bool Membership::ExcludeDetails(qint32 person) const
{
    if (person == pop_.ReportSubject || !validPerson(person))
        return false;
    const ReportIndi& x = model_.ReportIndis[person];
    return (options_.ExcludeLivingDetails == 1 && x.LivingFlag != 0) ||
           (options_.ExcludePrivateDetails == 1 && x.PrivateFlag != 0) ||
           (options_.ExcludeConfidentialDetails == 1 && x.ConfidentialFlag != 0);
}

QString Membership::GetAhnentafel(qint32 person, const TextLookup& text) const
{
    if (options_.ShowAhnentafelCodes != 1)
        return {};
    const QString code = pop_.NumberingCode(person);
    if (code.isEmpty())
        return {};
    // A code with a dot, such as 1.2, needs ShowAbovilleCodes as well; one without, such as 12,
    // does not.
    if (options_.ShowAbovilleCodes != 0 || !code.contains(u'.'))
        return text.GuiStr(QStringLiteral("Ahnentafel:")) + code;
    return {};
}

bool Membership::IsDead(qint32 person, int currentYear) const
{
    if (!validPerson(person))
        return false;
    const ReportIndi& x = model_.ReportIndis[person];
    if (x.DeathEvent > 0)
        return true;
    if (x.BirthEvent <= 0 || x.BirthEvent > model_.ReportEvents.count())
        return false;
    const ReportEvent& birth = model_.ReportEvents[x.BirthEvent];
    if (birth.EventDateCode.isEmpty() && birth.AltCalendarText.isEmpty())
        return false;
    const QString year = ExtractDate(birth.EventDateCode, birth.DateText, birth.AltCalendarText, 5,
                                     DatePhrasingOptions{}, PhraseTable::englishUS());
    bool ok = false;
    const int y = year.toInt(&ok);
    // The gap must exceed the limit: with 110 years, a gap of 110 is not yet dead and 111 is. A
    // year that does not parse, or is 0, proves nothing and gives false.
    return ok && y != 0 && currentYear - y > LongestLifeYears;
}

bool Membership::SubjectHasAncestors() const
{
    return FirstParentFamily(model_, pop_.ReportSubject) != 0 && pop_.counts.MinGeneration != 0;
}

bool Membership::SubjectHasDescendants() const
{
    if (pop_.counts.MaxGeneration == 0)
        return false;
    // The stated ChildCount decides; child links are not followed, and suppressed children count
    // as well.
    return ForEachSpouseFamily(model_, pop_.ReportSubject, [&](qint32, qint32 f) {
        return validFamily(f) && model_.ReportFams[f].ChildCount > 0;
    });
}

AssociateChoice ChooseAssociate(const ReportModel& model, const Population& pop, qint32 person,
                                int mode)
{
    AssociateChoice choice;
    if (person <= 0 || person > model.ReportIndis.count())
        return choice;
    // 9999 means nothing chosen, and 9998 a fallback from another root, which an associate under
    // the subject's root can still replace. With one item under another root, then two at distance
    // 3 under the subject's, best goes 9999, 9998, 3, and the second item stays because an equal
    // distance does not replace it.
    qint32 best = 9999;
    const QStringView list = model.ReportIndis[person].AssocRefs.view();
    for (QStringView item : list.split(ListSep, Qt::SkipEmptyParts)) {
        bool ok = false;
        const qint32 a = item.toInt(&ok);
        // A bad item ends the choice at once, even when an earlier item already qualified.
        if (!ok)
            return {0, {}, item.toString()};
        if (a <= 0 || a > model.ReportIndis.count() || size_t(a) >= pop.persons.size())
            continue;
        const ReportIndi& associate = model.ReportIndis[a];
        const PopulationPerson& x = pop[a];
        const bool test1 = mode < 2 || (associate.InReport == -1 && associate.Suppressed != -1);
        const bool test2 = mode != 1 || x.ReachedInGroup == 0;
        if (!test1 || !test2)
            continue;
        if (x.ReachedFromRoot == pop.ReportSubject && x.RelDistance < best) {
            choice.associate = a;
            best = x.RelDistance;
        } else if (x.ReachedFromRoot != 0 && x.ReachedFromRoot != pop.ReportSubject &&
                   best == 9999) {
            choice.associate = a;
            best = 9998;
        }
    }
    if (choice.associate == 0)
        return choice;
    const ReportIndi& c = model.ReportIndis[choice.associate];
    const QString me = QString::number(person);
    // Returns the Cause of the first record with code 90 that the test accepts, even if that Cause
    // is empty. The walk stays within the associate's own run of events and the table.
    auto events = [&](auto test) {
        for (qint32 e = c.FirstEvent;
             e > 0 && e < c.FirstEvent + c.EventCount && e <= model.ReportEvents.count(); ++e) {
            const ReportEvent& ev = model.ReportEvents[e];
            if (ev.EventCode == 90 && test(ev))
                return ev.Cause.toString();
        }
        return QString();
    };
    choice.relation = events(
        [&](const ReportEvent& ev) { return ev.TypeText == u"INDI" && ev.EventText.view() == me; });
    // Family records are tried only when the personal ones gave no text. Once notANumber holds a
    // text the remaining records are refused, so that text is not overwritten; a match found
    // earlier ends the walk before later records are read.
    if (choice.relation.isEmpty())
        choice.relation = events([&](const ReportEvent& ev) {
            if (ev.TypeText != u"FAM" || !choice.notANumber.isEmpty())
                return false;
            bool ok = false;
            const qint32 f = ev.EventText.view().toInt(&ok);
            if (!ok)
                choice.notANumber = ev.EventText.toString();
            return f > 0 && f <= model.ReportFams.count() &&
                   (model.ReportFams[f].Husband == person || model.ReportFams[f].Wife == person);
        });
    if (!choice.notANumber.isEmpty())
        return {0, {}, choice.notANumber};
    return choice;
}

ErrorSite AssociateErrorSite(qint32 person, int mode)
{
    return ErrorSite(QStringLiteral("Rtpsanalysis"), QStringLiteral("AssocDesc"),
                     {QString::number(person), QString::number(mode)});
}

void ReportAssociateFault(ReportProgramError& reporter, qint32 person, int mode)
{
    // The site carries only person and mode, not the text that failed. The error is handed to the
    // reporter rather than thrown from here.
    ReportError(reporter, AssociateErrorSite(person, mode),
                ProgramError(TypeMismatchError, QStringLiteral("Type mismatch")));
}

} // namespace rw
