// AssociationText: how a person who belongs to the report through an association is tied to it.
//
// AssocDesc names the associate that ChooseAssociate (report/population/Membership.h) picks for
// a person: a person on the subject's own branch, nearest first, else the first listed who
// qualifies. The mode is the caller's:
//   0  the relationship words of the index of individuals and the person selection's list of
//      groups: every listed associate; the bare full name, or the bracketed phrase while the
//      index of individuals is written;
//   1  the report order: only associates placed in the connected phase; a text that is not
//      empty marks the group as associated;
//   2  the heading of an associated branch: only associates in the report and not suppressed.
// The bracketed phrase is "(" GENERAL_VIA, the name, ASSOCIATED_AS and the relation text of the
// association record when it has one, ")". Names are FullName of the sentence context, with the
// link marks its switches ask for.
#pragma once

#include "report/language/PhraseTags.h"

#include <QString>
#include <QtGlobal>

#include <functional>
#include <optional>

namespace rw {

class ReportProgramError;
class SentenceContext;

// The associate of person as the text of the mode; empty when none qualifies. An association
// item or a family number of an association record that is not a number is reported under
// "Rtpsanalysis:AssocDesc (person, mode)" and gives the empty text. fullName, when given,
// names the associate in place of the context's FullName (relationship naming passes its own).
QString AssocDesc(SentenceContext& context, ReportProgramError& reporter, qint32 person, int mode,
                  bool inIndexOfIndividuals,
                  const std::function<QString(qint32 person)>& fullName = {});

// The phrase that tells the role an association records as what the person was to its holder
// ("was godfather to"), for the roles the language files word, by the relation text of GEDCOM
// 5.5 ("Godfather", "witness") or the role of GEDCOM 7 ("GODP", "WITN", "FRIEND"); a godparent
// takes the person's sex (none when it is not recorded). None for any other relation text.
std::optional<Phrase::Tag> AssociationRolePhrase(QStringView relation, QStringView sex);

} // namespace rw
