// MenuState: which of the main window's menus, entries and tool-bar buttons can be used, as one
// table over the window's states: no project open, a project open, a project with unsaved
// changes, and long work running (a load, save, import or rebuild on the worker thread, or the
// embedded report window). The window sets every action from this table whenever its state
// changes, so no command can set an entry by hand and forget to set it back.
#pragma once

#include <QString>

#include <span>

namespace rw {

enum class EditorState { NoProject, Project, Changed, Busy };

// Every command of the main window that the table governs, with the menus that hold the
// project's commands.
enum class EditorCommand {
    // File
    NewProject,
    OpenProject,
    ImportGedcom,
    SaveProject,
    SaveProjectAs,
    ExportMenu,
    BranchExportMenu,
    BackupProject,
    RestoreProject,
    Exit,
    // the menus that need a project
    ProjectMenu,
    MergeMenu,
    LibraryMenu,
    ValidateMenu,
    ReportMenu,
    BranchesMenu,
    DatasheetsMenu,
    ViewMenu,
    ToolsMenu,
    // entries of those menus and of the two that stay open
    RebuildProject,
    CreateReport,
    ReportPreferences,
    ImportOptions,
    HelpContents,
    About,
    Count
};

struct CommandRule {
    EditorCommand command;
    const char* name; // the action's object name
    bool noProject, project, changed, busy;
};

// The table, one row per command in EditorCommand order.
std::span<const CommandRule> CommandRules();
bool CommandEnabled(EditorCommand command, EditorState state);
// The state of the window: busy wins; otherwise by the project and its unsaved changes.
EditorState StateOf(bool projectLoaded, bool dataChanged, bool busy);

// The Branches menu for the current individual and the root of the last branch analysis
// (positive while it is current, negative once a change of links made it stale, 0 for none).
struct BranchesMenuState {
    bool menusEnabled = false;   // the Branches and Datasheets menus
    bool analyzeShown = false;   // "Create Analysis for" the current individual
    bool reviewShown = false;    // "Review Analysis for" the analysis root
    bool separatorShown = false; // between the two
    qint32 analyzeFor = 0;       // whose names the captions carry
    qint32 reviewFor = 0;
    bool analyzeTool = false; // tool bar "newanal"
    bool reviewTool = false;  // tool bar "anal"
};
// Without a current individual the menus are off and the entries stay as they were (previous).
BranchesMenuState CheckBranchesMenu(qint32 currentIndi, qint32 analysisRoot,
                                    const BranchesMenuState& previous);

} // namespace rw
