/*
 * Wraps each registered opener in a function of one list, asking for the edit scope and the owner
 * key only when called. The functions hold the openers by pointer and the dialog by reference, so
 * both must outlive them.
 */
#include "ui/weave/base/RegisteredListDialogs.h"

#include "ui/weave/base/EditorWindows.h"
#include "ui/weave/base/RecordDialog.h"
#include "ui/weave/base/RecordDialogOpeners.h"

namespace rw {

ListDialogs RegisteredListDialogs(const EditorWindows& windows, RecordDialog& dialog,
                                  std::function<QString()> ownerKey, int citationKind)
{
    ListDialogs out;
    const RecordDialogOpeners* dialogs = windows.dialogs;
    if (!dialogs)
        return out;
    if (dialogs->notes)
        out.notes = [dialogs, &dialog, ownerKey](const QString& list) {
            return dialogs->notes(dialog, dialog.scope(), list, ownerKey());
        };
    // A citations opener that returns no value gives the caller its own list back.
    if (dialogs->citations)
        out.citations = [dialogs, &dialog, ownerKey, citationKind](const QString& list) {
            return dialogs->citations(dialog, dialog.scope(), citationKind, list, ownerKey())
                .value_or(list);
        };
    return out;
}

} // namespace rw
