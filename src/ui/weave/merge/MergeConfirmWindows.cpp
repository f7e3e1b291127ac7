/*
 * Runs the two closing windows of a merge as local dialogs over their opener and returns only
 * their answer. The confirmation lives inside a lock guard, while the impact question opens no
 * window when its effects need none.
 */
#include "ui/weave/merge/MergeConfirmWindows.h"

#include "merge/Confirmation.h"
#include "ui/weave/base/EditorWindows.h"
#include "ui/weave/merge/MergeConfirmDialog.h"
#include "ui/weave/merge/MergeImpactDialog.h"
#include "weave/EditorContext.h"

namespace rw {

namespace {

// The locks of the dependency confirmation last as long as the confirmation window.
class MergeLocks {
public:
    MergeLocks(RecordStore& store, MergeData& data) : data_(data)
    {
        ConfirmMergeDependencies(store, data);
    }
    ~MergeLocks() { data_.tables.ClearMergeLocks(); }
    // A copy would clear the locks a second time, while the first guard still stands.
    MergeLocks(const MergeLocks&) = delete;
    MergeLocks& operator=(const MergeLocks&) = delete;

private:
    MergeData& data_;
};

} // namespace

MergeConfirmAnswer OpenMergeConfirmation(const EditorWindows& windows, StackedDialog& opener,
                                         MergeData& data, const MergeConfirmHooks& hooks)
{
    // Must stay above the dialog: the rows are then locked before the dialog is built, and cleared
    // only after it is destroyed.
    const MergeLocks locks(windows.editor.store, data);
    MergeConfirmDialog dialog(windows, opener.mainWindow(), data, hooks);
    opener.showChild(dialog);
    return dialog.answer();
}

bool OpenMergeImpact(const EditorWindows& windows, StackedDialog& opener, const MergeData& data,
                     const ImpactTable& effects, ImpactMode mode, qint16 chosenScore,
                     const ComparePair& compare)
{
    if (!ImpactNeedsQuestion(effects, mode))
        return true;
    MergeImpactDialog dialog(windows, opener.mainWindow(), data, effects, mode, chosenScore,
                             compare);
    opener.showChild(dialog);
    return dialog.answeredYes();
}

} // namespace rw
