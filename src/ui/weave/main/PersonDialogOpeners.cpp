/*
 * Opens the modal dialogs for names, aliases, associates and repositories with the main window's
 * shared record editing. The functions for an individual record the edits made while the dialog is
 * open and report whether that individual was among them. The repository openers run as children
 * of another dialog and work in its edit scope. Without main window services nothing is opened or
 * registered.
 */
#include "ui/weave/main/PersonDialogOpeners.h"

#include "core/RunContext.h"
#include "edit/EditNotice.h"
#include "ui/weave/base/EditorWindows.h"
#include "ui/weave/base/MainWindowServices.h"
#include "ui/weave/base/RecordDialogOpeners.h"
#include "ui/weave/records/AliasDialogs.h"
#include "ui/weave/records/AssociateDialogs.h"
#include "ui/weave/records/NameDialogs.h"
#include "ui/weave/records/RepositoryDialogs.h"
#include "weave/EditorContext.h"

namespace rw {

namespace {

RecordEditing& EditingOf(const EditorWindows& windows)
{
    return windows.mainWindow->editing();
}

} // namespace

// Drops the first character and reads the rest as a number, without checking the letter: "I12"
// gives 12 and "F9" gives 9. An empty key, a lone letter or text that isn't a number gives 0.
Row OwnerKeyRow(const QString& ownerKey)
{
    return ownerKey.size() > 1 ? ownerKey.mid(1).toInt() : 0;
}

bool OpenNamesDialog(const EditorWindows& windows, Row indi)
{
    if (!windows.mainWindow)
        return false;
    // Must be created before the dialog so that it covers the edits made in it; the notice is read
    // after the dialog has closed.
    EditsSeen seen(windows.editor.store);
    NamesDialog dialog(windows, windows.mainWindow->window, EditingOf(windows), indi);
    dialog.showModal();
    return seen.notice().holdsIndividual(indi);
}

bool OpenAliasesDialog(const EditorWindows& windows, Row indi)
{
    MainWindowServices* main = windows.mainWindow;
    if (!main)
        return false;
    AliasDialogHooks hooks;
    // Captures the services pointer itself, so the jump to another individual doesn't depend on
    // the windows reference.
    hooks.goTo = [main](Row row) { main->showInPanels(ListKind::Individuals, row); };
    hooks.status = main->statusConfirm;
    EditsSeen seen(windows.editor.store);
    AliasesDialog dialog(windows, main->window, main->editing(), indi, std::move(hooks));
    dialog.showModal();
    return seen.notice().holdsIndividual(indi);
}

bool OpenAssociatesDialog(const EditorWindows& windows, Row indi)
{
    MainWindowServices* main = windows.mainWindow;
    if (!main)
        return false;
    AssociatesHooks hooks;
    hooks.goToIndi = [main](Row row) { main->showInPanels(ListKind::Individuals, row); };
    hooks.goToFam = [main](Row row) { main->showInPanels(ListKind::Families, row); };
    EditsSeen seen(windows.editor.store);
    AssociatesDialog dialog(windows, main->window, main->editing(), indi, std::move(hooks));
    dialog.showModal();
    return seen.notice().holdsIndividual(indi);
}

void OpenRepositoryLibrary(const EditorWindows& windows)
{
    if (!windows.mainWindow)
        return;
    windows.editor.formStack.reset(windows.editor.run.GuiStr(QStringLiteral("Library")));
    RepositoryLibrary library(windows, windows.mainWindow->window, EditingOf(windows),
                              RepositoryLibrary::Role::Library, QString());
    library.showModal();
}

void RegisterRepositoryDialogs(RecordDialogOpeners& openers, const EditorWindows& windows)
{
    if (!windows.mainWindow)
        return;
    // Both openers keep a copy of windows, so the caller's object need not outlive them. The null
    // test above is made once, at registration, and EditingOf() relies on it later.
    openers.repositoryCitation = [windows](StackedDialog& parent, EditScope& scope, Row citeRow,
                                           Row) {
        RepoCiteDialog dialog(windows, parent.mainWindow(), EditingOf(windows), citeRow, {}, &scope,
                              &parent);
        parent.showChild(dialog);
        return dialog.result();
    };
    openers.repository = [windows](StackedDialog& parent, EditScope& scope, Row repoRow, Row) {
        RecordEditing& edits = EditingOf(windows);
        const auto& repos = edits.store().active().RepoRecords;
        // A row that no longer exists opens nothing and gives 0.
        if (!repos.holds(repoRow))
            return Row(0);
        RepositoryDialog dialog(windows, parent.mainWindow(), edits, repos[repoRow].Id.toString(),
                                {}, &scope, &parent);
        parent.showChild(dialog);
        // Checked again because the repository may have been deleted while the dialog was open;
        // the caller then gets 0 instead of a dead row.
        return repos.holds(repoRow) ? repoRow : Row(0);
    };
}

} // namespace rw
