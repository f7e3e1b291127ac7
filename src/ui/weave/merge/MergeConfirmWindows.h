// The last two windows of a merge, opened by the merge report and the alternatives window:
// the confirmation window ("MergeConfirm"), which lists every pending update and applies them,
// goes back to one of them in the report, or cancels; and the impact window ("MergeImpact"),
// which lists what else a removal or a replacement of a match changes and answers yes or no.
// Neither changes a match before its answer: the confirmation settles the alternatives and
// applies only on Apply Updates, the impact window changes nothing at all.
#pragma once

#include "merge/ApplyMerge.h"
#include "merge/MergeImpact.h"

#include <functional>

class QWidget;

namespace rw {

class StackedDialog;
struct EditorWindows;

// A pair of a merge list, handed to the comparison window.
struct MergePair {
    MergeKind kind = MergeKind::Indi;
    Row incoming = 0; // slot 1
    Row project = 0;  // slot 0, 0 for none
    qint16 score = 0; // as the list shows it
};
// Where a comparison is opened from: the confirmation list (the comparison then hides its
// confirmation and stepping buttons) or the impact list (it hides Previous and Next).
enum class CompareFrom { ConfirmList, ImpactList };
// Opens the comparison window modally over owner, through owner.showChild, so that a chain
// closed from the comparison stands in the editor's form stack when it returns.
using ComparePair =
    std::function<void(StackedDialog& owner, const MergePair& pair, CompareFrom from)>;

struct MergeConfirmHooks {
    ComparePair compare; // none: the compare button stays disabled
    // Writes the locked rows into the project once the alternatives are settled: the merge
    // session's apply (on the worker thread with progress; the state files and the main
    // window's panels follow). Without one the window runs ApplyMergeToProject itself.
    std::function<ApplyResult(QWidget* owner)> apply;
};

struct MergeConfirmAnswer {
    enum class Kind { Cancel, Update, GoTo };
    Kind answer = Kind::Cancel;
    MergeKind goToKind = MergeKind::Indi; // GoTo: the report's page and the incoming row
    Row goToRow = 0;
    ApplyResult applied; // Update: what the apply did
};

// Locks the rows the merge will write (ConfirmMergeDependencies), lists them and answers. Every
// way out, an error included, clears the locks of the rows not applied.
MergeConfirmAnswer OpenMergeConfirmation(const EditorWindows& windows, StackedDialog& opener,
                                         MergeData& data, const MergeConfirmHooks& hooks);

// Asks about the effects of a removal or an alternative (ImpactOfRemoval, ImpactOfAlternative)
// when ImpactNeedsQuestion says they are worth a question; true to go ahead: yes, or nothing to
// ask. chosenScore is the score of the chosen alternative, shown on its own row (0 for a
// removal).
bool OpenMergeImpact(const EditorWindows& windows, StackedDialog& opener, const MergeData& data,
                     const ImpactTable& effects, ImpactMode mode, qint16 chosenScore,
                     const ComparePair& compare);

} // namespace rw
