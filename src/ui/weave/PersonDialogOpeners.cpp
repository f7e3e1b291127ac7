/*
 * Opens dialogs over the main window and hands them the RecordEditing of its record panels, so
 * that dialogs and panels edit through one object. The three person openers share a pattern: start
 * an EditsSeen, run the dialog modally, then ask the notice whether it holds the individual. The
 * repository dialogs are instead registered as callbacks, which another dialog calls with itself
 * as parent and with its own EditScope.
 */
#include "ui/weave/PersonDialogOpeners.h"

#include "core/RunContext.h"
#include "edit/EditNotice.h"
#include "ui/weave/AliasDialogs.h"
#include "ui/weave/AssociateDialogs.h"
#include "ui/weave/NameDialogs.h"
#include "ui/weave/RecordDialogOpeners.h"
#include "ui/weave/RecordPanels.h"
#include "ui/weave/RepositoryDialogs.h"
#include "ui/weave/WeaveMainWindow.h"
#include "weave/EditorContext.h"

namespace rw {

namespace {

RecordEditing& EditingOf(WeaveMainWindow& main)
{
    return main.recordPanels()->editing();
}

} // namespace

Row OwnerKeyRow(const QString& ownerKey)
{
    // Drops the one-letter prefix: "F7" gives 7. An empty key, a lone letter or a rest that is no
    // number gives 0.
    return ownerKey.size() > 1 ? ownerKey.mid(1).toInt() : 0;
}

bool OpenNamesDialog(const EditorWindows& windows, WeaveMainWindow& main, Row indi)
{
    // Must be created before the dialog, so that the edits made while it is open fall within what
    // it sees.
    EditsSeen seen(windows.editor.store);
    NamesDialog dialog(windows, &main, EditingOf(main), indi);
    dialog.showModal();
    return seen.notice().holdsIndividual(indi);
}

bool OpenAliasesDialog(const EditorWindows& windows, WeaveMainWindow& main, Row indi)
{
    AliasDialogHooks hooks;
    hooks.goTo = [&main](Row row) { main.recordPanels()->showIndi(row); };
    hooks.status = [&main](const QString& text) {
        main.StatusConfirm(text);
        main.recordPanels()->holdStatusLine();
    };
    EditsSeen seen(windows.editor.store);
    AliasesDialog dialog(windows, &main, EditingOf(main), indi, std::move(hooks));
    dialog.showModal();
    return seen.notice().holdsIndividual(indi);
}

bool OpenAssociatesDialog(const EditorWindows& windows, WeaveMainWindow& main, Row indi)
{
    AssociatesHooks hooks;
    hooks.goToIndi = [&main](Row row) { main.recordPanels()->showIndi(row); };
    hooks.goToFam = [&main](Row row) { main.recordPanels()->showFam(row); };
    EditsSeen seen(windows.editor.store);
    AssociatesDialog dialog(windows, &main, EditingOf(main), indi, std::move(hooks));
    dialog.showModal();
    return seen.notice().holdsIndividual(indi);
}

void OpenRepositoryLibrary(const EditorWindows& windows, WeaveMainWindow& main)
{
    // The form stack is restarted before the library is built, so the library opens as its first
    // level.
    windows.editor.formStack.reset(windows.editor.run.GuiStr(QStringLiteral("Library")));
    RepositoryLibrary library(windows, &main, EditingOf(main), RepositoryLibrary::Role::Library,
                              QString());
    library.showModal();
}

void RegisterRepositoryDialogs(RecordDialogOpeners& openers, const EditorWindows& windows,
                               WeaveMainWindow& main)
{
    // The callbacks outlive this call: windows is captured by copy, main by reference, so main
    // must live as long as the openers.
    openers.repositoryCitation = [windows, &main](StackedDialog& parent, EditScope& scope,
                                                  Row citeRow, Row) {
        RepoCiteDialog dialog(windows, parent.mainWindow(), EditingOf(main), citeRow, {}, &scope,
                              &parent);
        parent.showChild(dialog);
        return dialog.result();
    };
    openers.repository = [windows, &main](StackedDialog& parent, EditScope& scope, Row repoRow,
                                          Row) {
        RecordEditing& edits = EditingOf(main);
        const auto& repos = edits.store().active().RepoRecords;
        // A row that is not in the table opens nothing and is answered with 0.
        if (!repos.holds(repoRow))
            return Row(0);
        RepositoryDialog dialog(windows, parent.mainWindow(), edits, repos[repoRow].Id.toString(),
                                {}, &scope, &parent);
        parent.showChild(dialog);
        // Looked up again because the record may have gone while the dialog was open; the caller
        // then gets 0 instead of a dead row.
        return repos.holds(repoRow) ? repoRow : Row(0);
    };
}

} // namespace rw
