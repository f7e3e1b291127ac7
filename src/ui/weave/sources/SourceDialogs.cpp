/*
 * Opens the source library and the citation list, either directly over the main window or from
 * another record dialog. The direct ways reset the form stack and pass no parent scope; the
 * registered openers pass the caller's scope and run through its showChild. Answers travel back as
 * strings, with nullopt standing for a cancelled dialog.
 */
#include "ui/weave/sources/SourceDialogs.h"

#include "core/RunContext.h"
#include "edit/OwnerLists.h"
#include "edit/RecordEdits.h"
#include "store/RefLists.h"
#include "ui/weave/base/EditorWindows.h"
#include "ui/weave/base/RecordDialogOpeners.h"
#include "ui/weave/base/WindowOpeners.h"
#include "ui/weave/sources/CitationListDialog.h"
#include "ui/weave/sources/SourceLibraryDialog.h"
#include "weave/EditorContext.h"

namespace rw {

void OpenSourceLibrary(const EditorWindows& windows, QWidget* mainWindow)
{
    windows.editor.formStack.reset(windows.editor.run.GuiStr(QStringLiteral("Library")));
    SourceLibraryDialog library(windows, mainWindow, nullptr, SourcePick::Library, QString());
    library.showModal();
}

// Reads the owner's citation list, lets the dialog edit it and stores the answer after OK. False
// covers an owner whose list cannot be read, a cancelled dialog and an OK without changes.
bool EditOwnerCitations(const EditorWindows& windows, QWidget* mainWindow, const QString& ownerKey)
{
    const std::optional<QString> list =
        ReadOwnerList(windows.editor.store, ownerKey, OwnerList::Citations);
    if (!list)
        return false;
    // The key's first letter picks both the heading and the dialog's kind: 1 for a family, 0 for
    // an individual.
    const bool family = ownerKey.startsWith(FamRecord::Letter);
    windows.editor.formStack.reset(windows.editor.run.GuiStr(
        family ? QStringLiteral("Family") : QStringLiteral("Individual")));
    CitationListDialog dialog(windows, mainWindow, nullptr, family ? 1 : 0, *list, ownerKey);
    dialog.showModal();
    if (!dialog.accepted())
        return false;
    RecordEditing edits(windows.editor.store, windows.editor.project);
    StoreOwnerCitations(edits, ownerKey, dialog.dialogValue(), dialog.changed());
    return dialog.changed();
}

// The lambdas hold windows by reference, so it must outlive the openers.
void RegisterSourceOpeners(RecordDialogOpeners& openers, const EditorWindows& windows)
{
    openers.pickSource = [&windows](StackedDialog& parent, EditScope& scope,
                                    const QString& chosenId) -> std::optional<QString> {
        SourceLibraryDialog library(windows, parent.mainWindow(), &scope, SourcePick::Association,
                                    chosenId, &parent);
        parent.showChild(library);
        if (!library.accepted())
            return std::nullopt;
        return library.dialogValue();
    };
    openers.citations = [&windows](StackedDialog& parent, EditScope& scope, int kind,
                                   const QString& list,
                                   const QString& ownerKey) -> std::optional<QString> {
        CitationListDialog dialog(windows, parent.mainWindow(), &scope, kind, list, ownerKey,
                                  &parent);
        parent.showChild(dialog);
        // nullopt keeps Cancel apart from an accepted list that happens to be empty.
        if (!dialog.accepted())
            return std::nullopt;
        return dialog.dialogValue();
    };
}

void RegisterSourceDialogs(WindowOpeners& openers, const EditorWindows& windows,
                           QWidget* mainWindow)
{
    openers.add(QStringLiteral("menuLibrariesSources"),
                [&windows, mainWindow] { OpenSourceLibrary(windows, mainWindow); });
    // The shared openers are optional; without them the menu entry still works.
    if (windows.dialogs)
        RegisterSourceOpeners(*windows.dialogs, windows);
}

} // namespace rw
