// EditorContext: the state of one run of the editor, made once by main() (and fresh by each test)
// and passed by reference to the windows and services that need it: the values the start-up
// settles, the folders and settings, the open project with its record store and the display
// context the windows show it through, the main window's lists and histories and the stack of
// open dialogs.
#pragma once

#include "core/DataFolders.h"
#include "display/DisplayContext.h"
#include "edit/EditNotice.h"
#include "gedcom/ImportOptions.h"
#include "store/CompanionFiles.h"
#include "store/EditorSettings.h"
#include "store/ProjectFiles.h"
#include "store/RecordStore.h"
#include "weave/Finder.h"
#include "weave/FormStack.h"
#include "weave/NoteSpeller.h"
#include "weave/RecordList.h"
#include "weave/StatusLine.h"
#include "weave/VisitHistory.h"

#include <QString>
#include <QStringList>

namespace rw {

class Registry;
class RunContext;

// What the start-up settles for the whole run.
struct StartupValues {
    QString GuiLanguage = QStringLiteral("English (US)");
    bool DevMode = false;
    bool DecimalComma = false; // the user's locale writes 5.75 with a comma
    QString NoPicFile;         // the picture shown for a missing image
    bool RTPSInstalled = false;
    EditorFolderSettings RTWVFolders; // the editor's folder override
    DataFolderSettings RTPSFolders;   // the report side's, the editor's when not installed
    QString RTPSInstallFolder;        // where the report program lies
    bool FirstRunOfVersion = false;   // the stored program version was older than this one
    QString CommandLineFile;          // the file named on the command line, when it exists
    QString MissingCommandLineFile;   // the file named there that does not exist
    QString SystemFontName;
    QString GuiFontName;
};

class EditorContext {
public:
    EditorContext(RunContext& run, Registry& registry);
    EditorContext(const EditorContext&) = delete;
    EditorContext& operator=(const EditorContext&) = delete;

    RunContext& run;
    Registry& registry;
    StartupValues start;
    EditorFolders folders;
    EditorSettings settings;
    RecordStore store;
    // What each edit of the store changed: the windows that show the project refresh from it,
    // and the report model kept between report windows rebuilds what it names.
    EditNotices notices;
    DisplayContext display{store}; // the windows' names, dates and events (this thread's)
    ProjectState project;
    CompanionLists lists;
    ProjectHooks hooks;
    FormStack formStack;
    StatusLine status;
    QStringList ProjectList;     // the projects under the projects root, by name
    RecordListState recordList;  // the main window's list of individuals or families
    VisitHistories histories;    // the individuals and families shown, for Previous and Next
    ImportOptions importOptions; // how GEDCOM files are read ("rtwvimp.ini")
    QString LastChosenSourceId;  // the source last chosen in the source library, this run
    FinderMemory finder;         // the finder's last search, shown again at its next opening
    NoteSpeller speller;         // the spell checker every note editor uses

    // AppDataFolder + "/rtwv.ini".
    QString settingsFile() const;
    // The import options beside it, "rtwvimp.ini".
    QString importOptionsFile() const;
    // Writes the settings file; a failed write is reported and keeps the old file.
    void saveSettings();
    // The files a load or save of the open project works with, reporting to progress.
    ProjectFiles projectFiles(ProjectProgress& progress);
    // The family list, which the project file does not hold, made when the project has
    // families and no list: after the load of a project, once its first person is shown.
    void completeFamilyList();

private:
    EditNotices::Subscription reportMarks_;
};

} // namespace rw
