/*
 * Answers which commands can be used by looking them up in one constant table. StateOf() reduces
 * the project, change and busy flags to one state, and CommandEnabled() reads that state's column
 * from the command's row. The row is found by using the enum value as an index, so the table's
 * order is checked at compile time. CheckBranchesMenu() works apart from the table: it derives a
 * new menu state from its arguments and the previous state, and keeps nothing itself.
 */
#include "weave/MenuState.h"

#include <array>

namespace rw {

namespace {

using C = EditorCommand;

// noProject, project, changed, busy. "File", "Preferences" and "Help" stay usable without a
// project; while long work runs only Help is.
constexpr std::array<CommandRule, size_t(C::Count)> Rules{{
    {C::NewProject, "MenuFileNew", true, true, true, false},
    {C::OpenProject, "menuFileOpen", true, true, true, false},
    {C::ImportGedcom, "menuImport2", true, true, true, false},
    {C::SaveProject, "menuFileSave", false, true, true, false},
    {C::SaveProjectAs, "menuProjectSaveAs", false, true, true, false},
    {C::ExportMenu, "menuExport", false, true, true, false},
    {C::BranchExportMenu, "menuExportBranch", false, true, true, false},
    {C::BackupProject, "menuBackup", false, true, true, false},
    {C::RestoreProject, "menuBackupRestore", false, true, true, false},
    {C::Exit, "menuFileExit", true, true, true, false},
    {C::ProjectMenu, "menuDetails", false, true, true, false},
    {C::MergeMenu, "menumergeged", false, true, true, false},
    {C::LibraryMenu, "menuLibrary", false, true, true, false},
    {C::ValidateMenu, "menuvalidate", false, true, true, false},
    {C::ReportMenu, "menuReport", false, true, true, false},
    {C::BranchesMenu, "menuBranches", false, true, true, false},
    {C::DatasheetsMenu, "menuworksheets", false, true, true, false},
    {C::ViewMenu, "menuView", false, true, true, false},
    {C::ToolsMenu, "menuTools", false, true, true, false},
    {C::RebuildProject, "menurebuild", false, true, true, false},
    {C::CreateReport, "menuReportCreate", false, true, true, false},
    {C::ReportPreferences, "menuReportPrefs", true, true, true, false},
    {C::ImportOptions, "menuimport", true, true, true, false},
    {C::HelpContents, "menuHelpContents", true, true, true, true},
    {C::About, "menuHelpAbout", true, true, true, true},
}};

// Row i must hold the command whose value is i. A forgotten last row is caught too: it would be
// zero-filled, carry the value of NewProject and so fail the comparison.
constexpr bool InOrder()
{
    for (size_t i = 0; i < Rules.size(); ++i)
        if (size_t(Rules[i].command) != i)
            return false;
    return true;
}
static_assert(InOrder(), "one row per command, in the order of EditorCommand");

} // namespace

std::span<const CommandRule> CommandRules()
{
    return Rules;
}

bool CommandEnabled(EditorCommand command, EditorState state)
{
    // The index is not range-checked, so Count itself is not a valid argument.
    const CommandRule& rule = Rules[size_t(command)];
    switch (state) {
    case EditorState::NoProject:
        return rule.noProject;
    case EditorState::Project:
        return rule.project;
    case EditorState::Changed:
        return rule.changed;
    case EditorState::Busy:
        return rule.busy;
    }
    // Reached only for a value outside the four states; such a state enables nothing.
    return false;
}

EditorState StateOf(bool projectLoaded, bool dataChanged, bool busy)
{
    if (busy)
        return EditorState::Busy;
    // Without a project dataChanged has no effect on the result.
    if (!projectLoaded)
        return EditorState::NoProject;
    return dataChanged ? EditorState::Changed : EditorState::Project;
}

BranchesMenuState CheckBranchesMenu(qint32 currentIndi, qint32 analysisRoot,
                                    const BranchesMenuState& previous)
{
    // Starting from the copy is what keeps the entries and their caption numbers when there is no
    // current individual.
    BranchesMenuState menu = previous;
    if (currentIndi < 1) {
        menu.menusEnabled = false;
    } else {
        // The sign only tells whether the analysis is stale; the person is the absolute value.
        // With currentIndi 12 and analysisRoot -7, root is 7: analysis is offered for 12, review
        // for 7, and the separator stands between them.
        const qint32 root = analysisRoot < 0 ? -analysisRoot : analysisRoot;
        menu.menusEnabled = true;
        menu.analyzeShown = root != currentIndi;
        if (menu.analyzeShown)
            menu.analyzeFor = currentIndi;
        menu.reviewShown = root != 0;
        if (menu.reviewShown)
            menu.reviewFor = root;
    }
    // Worked out for both branches: the separator follows the entries even when they were kept
    // from before, while the tool buttons also need the menus enabled and so go off without a
    // current individual.
    menu.separatorShown = menu.analyzeShown && menu.reviewShown;
    menu.analyzeTool = menu.menusEnabled && menu.analyzeShown;
    menu.reviewTool = menu.menusEnabled && menu.reviewShown;
    return menu;
}

} // namespace rw
