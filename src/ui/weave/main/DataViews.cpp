/*
 * Fills the hook points of the main window with code that opens dialogs: menu openers on its
 * commands, the references hook of the shared dialogs and the two finder hooks of the family tree.
 * Nothing opens while connecting; each lambda reads the editor's state when it is called. A dialog
 * here lives on the stack of its lambda, and the record chosen in it is read after it has been
 * shown and before it goes out of scope. The lambdas hold references, so windows and its editor
 * must last as long as the hooks.
 */
#include "ui/weave/main/DataViews.h"

#include "core/RunContext.h"
#include "store/Libraries.h"
#include "ui/weave/base/EditorWindows.h"
#include "ui/weave/base/FinderDialog.h"
#include "ui/weave/base/GedcomViewDialog.h"
#include "ui/weave/base/PreservedTagsDialog.h"
#include "ui/weave/base/RecordDialogOpeners.h"
#include "ui/weave/main/MainCommands.h"
#include "ui/weave/main/MainTreeFrame.h"
#include "ui/weave/main/PinnedListView.h"
#include "ui/weave/main/WeaveMainWindow.h"
#include "ui/weave/records/ChangeHistoryDialog.h"
#include "ui/weave/records/ReferencesDialog.h"
#include "ui/weave/tree/TreeWindow.h"
#include "weave/EditorContext.h"

namespace rw {

void ConnectDataViews(WeaveMainWindow& window, const EditorWindows& windows)
{
    EditorContext& editor = windows.editor;
    MainCommands& commands = window.commands();
    // CurrentIndi is looked up through the editor reference at the moment the entry is chosen, so
    // the view follows the person then current and not the one current at connection.
    commands.registerOpener(QStringLiteral("menuGEDIndi"), [&window, &windows, &editor] {
        GedcomViewDialog::Open(windows, &window, ExtractKind::Individual,
                               editor.project.View.CurrentIndi);
    });
    commands.registerOpener(QStringLiteral("menuGEDFam"), [&window, &windows, &editor] {
        GedcomViewDialog::Open(windows, &window, ExtractKind::Family,
                               editor.project.View.CurrentFam);
    });
    commands.registerOpener(QStringLiteral("menurecentchanges"), [&window, &windows, &editor] {
        editor.formStack.reset(editor.run.GuiStr(QStringLiteral("View")));
        ChangeHistoryDialog dialog(windows, &window);
        // Set before showModal, so that a to-do added while the dialog is open refreshes the main
        // window's list at once.
        dialog.onToDoAdded = [&window] { window.toDos()->refresh(); };
        dialog.showModal();
        // An empty goTo means that no record was chosen, and the main window stays where it is.
        if (dialog.goTo())
            window.showRecord(dialog.goTo()->kind, dialog.goTo()->row, true);
    });
    commands.registerOpener(QStringLiteral("menutagnotes"), [&window, &windows, &editor] {
        editor.formStack.reset(editor.run.GuiStr(QStringLiteral("View")));
        PreservedTagsDialog dialog(windows, &window);
        dialog.showModal();
    });
    // Without a dialogs object there is nowhere to put the hook, and only this step is skipped.
    if (windows.dialogs)
        windows.dialogs->references =
            [&window, &windows, &editor](StackedDialog& parent, EditScope* scope, qint16 kind,
                                         const QString& title, const QString& id) {
                // No value ends the call with false before any dialog is built. The id passed on
                // here is the full key, even where shownId below is left empty.
                const std::optional<QString> backRefs = TargetBackRefs(editor.store, kind, id);
                if (!backRefs)
                    return false;
                // A library entry's key names a file or a place, which has no identifier to
                // show.
                const QString shownId =
                    kind == ReferenceTarget::Place || IsMediaLibraryKey(id) ? QString() : id;
                ReferencesDialog dialog(windows, &window, {kind, title, shownId, *backRefs},
                                        &parent, scope);
                dialog.onToDoAdded = [&window] { window.toDos()->refresh(); };
                parent.showChild(dialog);
                if (!dialog.goTo())
                    return false;
                // True is returned only on this path, after the main window was told to show the
                // chosen record; closing the dialog without a choice gives false.
                window.showRecord(dialog.goTo()->kind, dialog.goTo()->row, true);
                return true;
            };
    TreeRecordEditing& tree = window.familyTree()->records();
    // Turns a finder that was left without a choice into row 0. The hooks below each hold a copy
    // of this lambda, because the local one ends with this function.
    const auto find = [&window, &windows](qint16 mode) {
        const std::optional<FinderChoice> choice = FinderDialog::Ask(windows, &window, mode);
        return choice ? choice->row : Row(0);
    };
    tree.findPerson = [find] { return find(FinderMode::TreeIndividual); };
    tree.findFamilyRecord = [find] { return find(FinderMode::TreeFamily); };
}

} // namespace rw
