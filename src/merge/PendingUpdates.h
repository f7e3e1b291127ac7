// The pending updates of a merge: the match rows that the dependency confirmation locked and that
// are not yet applied, one list row each, as the confirmation window lists them before the user
// applies them. A row names the incoming record and its project record (none for a new record)
// by their display texts, with the score shown (a top match of 95 whose records say the same is
// shown as 100), and the list runs from the highest score down.
//
// A row may carry an alternative: an individual that the merge offers as a new record beside its
// matched project record can be switched by the user to update that record instead; a family
// with an alternative always comes in as new. The user's switches are kept by incoming row
// (AlternativeChoices), so rebuilding the list, in another family name order for one, keeps them;
// they reach the match rows only when the alternatives are settled before the apply.
#pragma once

#include "merge/MergeData.h"

#include <QSet>

#include <vector>

namespace rw {

class DisplayContext;
class RunContext;

enum class FamilyNameOrder { HusbandFirst, WifeFirst };

// The alternative of a row: 1 the individual comes in as new, 2 it updates its matched project
// record (the user's switch), -1 the family comes in as new; 0 none.
enum class AlternativeMark : qint8 { None = 0, IndiNew = 1, IndiUpdate = 2, FamNew = -1 };

struct PendingUpdate {
    MergeKind kind = MergeKind::Indi;
    Row incoming = 0; // row of the match table and of slot 1
    Row project = 0;  // the matched project record (slot 0), 0 for a new record
    QString mergeText;
    QString projectText; // empty for a new record
    qint16 score = 0;    // the score shown, 0 for a new record
    bool confirmed = false;
    AlternativeMark alternative = AlternativeMark::None;

    bool hasAlternative() const { return alternative != AlternativeMark::None; }
};

// The individuals the user switched to update their matched project record.
class AlternativeChoices {
public:
    bool updatesMatch(Row indi) const { return updating_.contains(indi); }
    void setUpdatesMatch(Row indi, bool update);
    bool isEmpty() const { return updating_.isEmpty(); }

private:
    QSet<Row> updating_;
};

// The list, from the highest shown score down (rows of one score in kind and row order). Names
// carry their identifiers; a family names its wife first in the wife-first order.
std::vector<PendingUpdate> LoadPendingUpdates(DisplayContext& display, const MergeData& data,
                                              FamilyNameOrder order,
                                              const AlternativeChoices& choices);

// The rows that come in as new by their alternative (marks 1 and -1): while there are any the
// window frames its Apply button in red.
qsizetype CountAlternatives(const std::vector<PendingUpdate>& rows);

// Switches an individual's alternative between new record and update, in the row and in the
// choices; false (nothing changed) for a family's or a row without alternative.
bool SwitchAlternative(PendingUpdate& row, AlternativeChoices& choices);

// Settles every LockRef with alternatives before the apply: an individual the user switched
// keeps its first identifier (it updates the matched record), every other row takes the new one.
void ResolveAlternatives(MergeData& data, const AlternativeChoices& choices);

// "1 update", or the count and "updates" (also "0 updates"), in the interface language.
QString PendingUpdatesCaption(const RunContext& run, qsizetype count);

} // namespace rw
