// The questions every report section asks about the persons and families it is about to
// mention, once the analysis has run: is this person left out, reported as living, are their
// details excluded, which partners and children are in the report, and the numbering-code label.
// They read the model, the population and the run's options, and change nothing.
#pragma once

#include <QString>
#include <QtGlobal>

namespace rw {

class Population;
class ReportModel;
class ReportProgramError;
struct ErrorSite;
class TextLookup;
struct ReportOptions;

class Membership {
public:
    Membership(const ReportModel& model, const Population& population, const ReportOptions& options)
        : model_(model), pop_(population), options_(options)
    {
    }

    // Leave the person out of the report: withheld, never reached, or excluded by the options
    // on relatives by marriage and by adoption or fostering.
    bool SuppressPerson(qint32 person) const;
    // A blood descendant on a direct line below its latch root.
    bool DirectDescendant(qint32 person) const;
    // The relationship path passes through an adoptive or foster step.
    bool IsViaAdoption(qint32 person) const;
    // Related to the subject only by marriage: a spouse step lies on the path.
    bool IsByMarriage(qint32 person) const;

    qint32 SpouseOf(qint32 person, qint32 family) const;
    bool SpouseInReport(qint32 person, qint32 family) const;
    qint32 SpousesInReport(qint32 person) const;
    bool FamilyInReport(qint32 a, qint32 b) const;
    qint32 ChildrenInReport(qint32 family) const;
    qint32 NaturalChildrenInReport(qint32 family) const;

    // Privacy: reported as a living person; either partner (not the subject) so reported;
    // details excluded (never the subject's).
    bool ReportAsLivingPer(qint32 person) const;
    bool FamilyHasLivingPerson(qint32 family) const;
    bool ExcludeDetails(qint32 person) const;

    // The label printed with a person: "Ahnentafel:" and the numbering code, when the options
    // ask for it; empty otherwise.
    QString GetAhnentafel(qint32 person, const TextLookup& text) const;

    // To be treated as dead: a death is recorded, or the birth year lies more than 110 years
    // before currentYear.
    bool IsDead(qint32 person, int currentYear) const;

    // After an analysis: the subject has ancestors, descendants in it.
    bool SubjectHasAncestors() const;
    bool SubjectHasDescendants() const;

private:
    bool suppressed(qint32 person) const;
    bool validPerson(qint32 person) const;
    bool validFamily(qint32 family) const;

    const ReportModel& model_;
    const Population& pop_;
    const ReportOptions& options_;
};

// The associate through whom a person belongs to the report (the subject's latch, nearest
// first, else the first listed that qualifies) and the relation text of the association;
// mode 1 admits only associates placed in the connected phase, mode 2 only those in the
// report and not suppressed, mode 0 every one. Associate 0 when none qualifies, and when an
// association item, or the family number of the associate's association record, is not a
// number: notANumber then holds that text, and the caller reports it.
struct AssociateChoice {
    qint32 associate = 0;
    QString relation;
    QString notANumber;
};
AssociateChoice ChooseAssociate(const ReportModel& model, const Population& population,
                                qint32 person, int mode);
// Where a choice's error is reported: "Rtpsanalysis:AssocDesc (person, mode)".
ErrorSite AssociateErrorSite(qint32 person, int mode);
// Reports a choice that met a text that is not a number (a type mismatch) under that site.
void ReportAssociateFault(ReportProgramError& reporter, qint32 person, int mode);

} // namespace rw
