// MainCommands: the commands of the editor's main window, its menus and tool bar. Each command
// asks its questions on this thread, runs its long work (loads, saves, imports, the rebuild and
// exports) on the worker thread with the progress window, and tells the outcome; the menus
// and tool bar follow the state table (no project, project, changed, busy) after every change.
// The recovery timer makes the recovery save due; the save runs at the end of the next command.
#pragma once

#include "core/UpdateCheck.h"
#include "store/RecoverySave.h"
#include "ui/weave/base/EditorWindows.h"
#include "ui/weave/main/MainMenus.h"
#include "weave/MenuState.h"
#include "weave/ProjectCommands.h"

#include <QObject>
#include <QPointer>

#include <functional>
#include <memory>

class QTimer;

namespace rw {

class BranchCommands;
class DisplayContext;
class LoadRunner;
class WeaveMainWindow;
enum class LoadResult;
struct LoadRequest;

class MainCommands : public QObject {
    Q_OBJECT
public:
    MainCommands(WeaveMainWindow& window, const EditorWindows& windows, LoadRunner& runner);
    ~MainCommands() override;

    const MainMenuBar& menus() const { return menus_; }
    QAction* action(const QString& name) const { return menus_.action(name); }
    QAction* tool(const QString& key) const;
    // The windows of later entries register here; their entries are enabled from then on.
    WindowOpeners& openers() { return openers_; }
    void registerOpener(const QString& entry, WindowOpeners::Opener open);

    bool projectLoaded() const { return loaded_; }
    EditorState state() const;
    // Sets every menu, entry and tool-bar button from the state table.
    void updateState();
    // A load of the window's own (the command line's file, a dropped file) ended.
    void loadEnded(LoadResult result);
    // Whether work of these commands runs on the worker thread (the window's load handler then
    // leaves the worker's end to them).
    bool ownsWork() const { return ownWork_; }

    // The unsaved-changes question before the open project is left (another project, the
    // exit): true to go on. Save writes the project (a failed save answers false, so nothing
    // is lost); Do Not Save and no changes remove the recovery companions of a loaded project.
    bool settle();
    // Takes the lock of the project file to be opened; false, with the user told, when another
    // editor holds it.
    bool takeProject(const QString& projectFile);
    // Makes the folder of a project about to be written (a new project, an import) and takes
    // the project's lock in it. False, with the user told under title, when either fails; the
    // open project then keeps its lock, and a folder made here is gone again.
    bool takeNewProject(const QString& projectFile, const QString& title);

    // The commands, as their entries run them.
    void newProject();
    void openProject();
    void importGedcom();
    bool saveProject();
    void saveProjectAs();
    void exportProject(int target, bool branch);
    void backupProject();
    void restoreProject();
    void rebuildProject();
    void createReport();
    void toolClicked(const QString& key);
    void reassignLibraryNotes();

    // The root of the last branch analysis (positive while current, negative when stale, 0 for
    // none), as the branch analysis sets it; the Branches menu follows it.
    void setAnalysisRoot(qint32 root);
    qint32 analysisRoot() const;
    const BranchesMenuState& branchesMenu() const { return branches_; }

    // The recovery timer: a tick every Interval while the setting is on; the end of a command
    // writes the recovery copy when it is due.
    RecoveryTimer& recoveryTimer() { return timer_; }
    RecoveryState& recovery() { return recovery_; }
    void followRecoverySetting();
    void recoveryTick();
    // Writes the recovery copy when it is due and the worker is free; else it stays due.
    void endOfCommand();

    // Opens the embedded report window over the open project (the editor is disabled while it
    // is open); the program sets it, tests give their own.
    using ReportWindowMaker = std::function<QWidget*(QWidget* owner)>;
    void setReportWindowMaker(ReportWindowMaker make) { makeReport_ = std::move(make); }
    QWidget* reportWindow() const { return report_; }

    // Where Help's update check and forum reach; the program sets them, without them both say
    // that the internet cannot be reached.
    // The support address also goes to the error reporter, whose report offers the e-mail.
    void setOnlineAddresses(OnlineAddresses addresses);

Q_SIGNALS:
    // A command with long work ended (after its outcome was told).
    void commandFinished(const QString& command, bool ok);
    // The menus were set for the editor's state (a project opened or closed, work began or
    // ended, the current individual moved).
    void stateUpdated();

public:
    // For the command groups of the menus (the branches): long work on the worker thread with
    // the progress window, whose progress it reports to, and the dialog stack reset to the
    // level-0 word of a command.
    CommandOutcome runLong(const std::function<CommandOutcome()>& work);
    ProjectProgress& workerProgress();
    void resetFormStack(const char* word);

private:
    void connectCommands();
    LoadResult runLoad(const LoadRequest& request);
    void releaseFailedProject();
    bool takeLock(ProjectLock& lock, const QString& projectFile);
    bool workerIdle() const;
    void tell(const CommandOutcome& outcome, const QString& title);
    void finish(const QString& command, bool ok);
    QString gui(const char* english) const;
    void reportClosed();
    void applyBranchesMenu();
    QString personName(qint32 row);

    WeaveMainWindow& window_;
    const EditorWindows& windows_;
    EditorContext& editor_;
    LoadRunner& runner_;
    MainMenuBar menus_;
    WindowOpeners openers_;
    ProjectLock lock_;
    RecoveryState recovery_;
    RecoveryTimer timer_{recovery_};
    QTimer* tickTimer_ = nullptr;
    ReportWindowMaker makeReport_;
    OnlineAddresses online_;
    QPointer<QWidget> report_;
    std::unique_ptr<DisplayContext> display_;
    BranchesMenuState branches_;
    BranchCommands* branchCommands_ = nullptr;
    bool loaded_ = false;
    bool ownWork_ = false;
    bool toolbarBusy_ = false;
};

} // namespace rw
