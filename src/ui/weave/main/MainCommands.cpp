#include "ui/weave/main/MainCommands.h"

#include "core/ErrorReporter.h"
#include "core/RunContext.h"
#include "display/DisplayContext.h"
#include "display/RecordLabels.h"
#include "edit/EditScope.h"
#include "edit/LibraryNoteEdits.h"
#include "gedcom/writer/GedcomExport.h"
#include "store/CompanionFiles.h"
#include "ui/base/CommonDialogs.h"
#include "ui/base/DesktopServices.h"
#include "ui/base/EmailerWindow.h"
#include "ui/base/OnlineCommands.h"
#include "ui/weave/base/Drawing.h"
#include "ui/weave/base/SmallWindows.h"
#include "ui/weave/main/BranchCommands.h"
#include "ui/weave/main/DatasheetCommands.h"
#include "ui/weave/main/LoadRunner.h"
#include "ui/weave/main/MergeCommands.h"
#include "ui/weave/main/NoteSpellingRun.h"
#include "ui/weave/main/ProjectDialogs.h"
#include "ui/weave/main/RecordPanels.h"
#include "ui/weave/main/WeaveMainWindow.h"
#include "ui/weave/notes/PlacesList.h"
#include "weave/EditorContext.h"
#include "weave/ExitCheck.h"
#include "weave/LoadDriver.h"
#include "weave/StartUp.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QScopeGuard>
#include <QTimer>
#include <QToolBar>

namespace rw {

namespace {

// The forms switched off and on on the window's thread, for the recovery copy written on the
// runner's worker.
class FormsOnWindow : public FormsEnabler {
public:
    FormsOnWindow(FormsEnabler& forms, LoadRunner& runner) : forms_(forms), runner_(runner) {}
    void AllFormsEnable(bool enabled) override
    {
        runner_.onWindow([this, enabled] { forms_.AllFormsEnable(enabled); });
    }

private:
    FormsEnabler& forms_;
    LoadRunner& runner_;
};

constexpr int MessageOk = 0, MessageYesNo = 4;
constexpr int IconStop = 16, IconExclamation = 48, IconInformation = 64;

// The entry of a command-table row that the menus name.
EditorCommand CommandOfMenu(const QString& name)
{
    for (const CommandRule& rule : CommandRules())
        if (name == QLatin1String(rule.name))
            return rule.command;
    return EditorCommand::Count;
}

// The top-level menu an entry of the menus is in.
QString MenuOf(const QString& entry)
{
    for (const MenuEntry& e : MainMenuEntries())
        if (entry == QLatin1String(e.name))
            return QString::fromLatin1(e.menu);
    return QString();
}

bool IsMergeEntry(QStringView name)
{
    return name == u"menumergeresume" || name == u"menumergereanalyze" ||
           name == u"menumergelinkupd" || name == u"menumergecancel";
}

} // namespace

MainCommands::MainCommands(WeaveMainWindow& window, const EditorWindows& windows,
                           LoadRunner& runner)
    : QObject(&window), window_(window), windows_(windows), editor_(windows.editor), runner_(runner)
{
    menus_ = BuildMainMenus(
        window, editor_.run.textLookup(), editor_.start.DevMode, editor_.start.RTPSInstalled,
        [this](int target, bool branch) { exportProject(target, branch); },
        [this] { window_.recordPanels()->commitEditing(); },
        [this](const QString& key) { toolClicked(key); });
    connectCommands();
    branchCommands_ = new BranchCommands(*this, window, windows);
    new DatasheetCommands(*this, window, windows);
    new MergeCommands(*this, window, windows);
    registerOpener(QStringLiteral("menuLibrariesPlaces"), [this] {
        resetFormStack("Library");
        PlacesList places(windows_, &window_, true);
        places.showModal();
    });
    registerOpener(QStringLiteral("menuAllNoteSpell"),
                   [this] { RunAllNotesSpelling(windows_, &window_); });
    registerOpener(QStringLiteral("menuLibNoteConvert"), [this] { reassignLibraryNotes(); });
    registerOpener(QStringLiteral("menucheckupdate"), [this] {
        CheckForUpdatesCommand(editor_.run, windows_.desktop, &window_, online_);
    });
    registerOpener(QStringLiteral("menuforum"), [this] {
        OpenDiscussionForum(windows_.desktop, &window_, online_, gui("Unable to access Internet"),
                            gui("No discussion forum is set for this program."));
    });
    tickTimer_ = new QTimer(this);
    tickTimer_->setInterval(RecoveryTimer::Interval);
    connect(tickTimer_, &QTimer::timeout, this, &MainCommands::recoveryTick);
    followRecoverySetting();
    updateState();
}

MainCommands::~MainCommands() = default;

QString MainCommands::gui(const char* english) const
{
    return editor_.run.GuiStr(QString::fromLatin1(english));
}

QAction* MainCommands::tool(const QString& key) const
{
    const auto found = menus_.tools.find(key);
    return found == menus_.tools.end() ? nullptr : found->second;
}

void MainCommands::connectCommands()
{
    const std::pair<const char*, std::function<void()>> commands[] = {
        {"MenuFileNew", [this] { newProject(); }},
        {"menuFileOpen", [this] { openProject(); }},
        {"menuImport2", [this] { importGedcom(); }},
        {"menuFileSave", [this] { saveProject(); }},
        {"menuProjectSaveAs", [this] { saveProjectAs(); }},
        {"menuBackup", [this] { backupProject(); }},
        {"menuBackupRestore", [this] { restoreProject(); }},
        {"menuFileExit", [this] { window_.close(); }},
        {"menurebuild", [this] { rebuildProject(); }},
        {"menuCreateReport", [this] { createReport(); }},
        {"menuRTPSoptions", [this] { openers_.open(QStringLiteral("menuRTPSoptions")); }},
        {"menuHelpContents", [this] { windows_.desktop.showHelp(0); }},
        {"menuHelpAbout",
         [this] {
             AboutDialog dialog(
                 windows_.forms, editor_.run.textLookup(), windows_.desktop, &window_,
                 [this] { clickmenuemail(windows_.forms, editor_.run, windows_.desktop); },
                 online_.supportAddress);
             dialog.showModal();
         }},
    };
    for (const auto& [name, run] : commands)
        if (QAction* a = action(QString::fromLatin1(name)))
            connect(a, &QAction::triggered, this, run);
    for (const MenuEntry& entry : MainMenuEntries())
        if (entry.kind == EntryKind::Opener)
            if (QAction* a = action(QString::fromLatin1(entry.name)))
                connect(a, &QAction::triggered, this, [this, name = a->objectName()] {
                    openers_.open(name);
                    endOfCommand();
                });
}

void MainCommands::setOnlineAddresses(OnlineAddresses addresses)
{
    online_ = std::move(addresses);
    editor_.run.errorReporter().sources().supportEmail.supportAddress = online_.supportAddress;
}

void MainCommands::registerOpener(const QString& entry, WindowOpeners::Opener open)
{
    openers_.add(entry, std::move(open));
    updateState();
}

EditorState MainCommands::state() const
{
    return StateOf(loaded_, editor_.project.DataChanged,
                   ownWork_ || window_.longWorkRuns() || report_ != nullptr);
}

void MainCommands::updateState()
{
    const EditorState now = state();
    for (const auto& [name, a] : menus_.actions) {
        bool enabled;
        const EditorCommand command = CommandOfMenu(name);
        if (command != EditorCommand::Count) {
            enabled = CommandEnabled(command, now);
        } else {
            // An entry without a row of its own follows its menu; one served by a later window
            // waits for that window.
            const EditorCommand menu = CommandOfMenu(MenuOf(name));
            enabled = menu == EditorCommand::Count || CommandEnabled(menu, now);
            if (enabled && !openers_.has(name)) {
                bool opener = false;
                for (const MenuEntry& e : MainMenuEntries())
                    opener =
                        opener || (name == QLatin1String(e.name) && e.kind == EntryKind::Opener);
                enabled = !opener;
            }
        }
        // Resume, Rematch All, Rematch Unaltered and Cancel: while a merge is in progress,
        // which is exactly while its dataset file is there.
        if (enabled && IsMergeEntry(name))
            enabled = loaded_ && QFileInfo::exists(MergeDatasetFile(editor_.project.ProjectFile));
        a->setEnabled(enabled);
    }
    applyBranchesMenu();
    Q_EMIT stateUpdated();
}

QString MainCommands::personName(qint32 row)
{
    if (!display_)
        display_ = std::make_unique<DisplayContext>(editor_.store);
    return editor_.store.active().IndiRecords.holds(row) ? GetName(*display_, row, IdMode::Never)
                                                         : QString();
}

qint32 MainCommands::analysisRoot() const
{
    return editor_.project.BranchAnalysisRoot;
}

ProjectProgress& MainCommands::workerProgress()
{
    return runner_.workerProgress();
}

void MainCommands::setAnalysisRoot(qint32 root)
{
    editor_.project.BranchAnalysisRoot = root;
    updateState();
}

// The Branches and Datasheets menus within what the state table allows them.
void MainCommands::applyBranchesMenu()
{
    branches_ = CheckBranchesMenu(loaded_ ? editor_.project.View.CurrentIndi : 0,
                                  editor_.project.BranchAnalysisRoot, branches_);
    for (const char* menu : {"menuBranches", "menuworksheets"})
        if (QAction* a = action(QString::fromLatin1(menu)))
            a->setEnabled(a->isEnabled() && branches_.menusEnabled);
    QAction* analyze = action(QStringLiteral("menunewanalysis"));
    QAction* review = action(QStringLiteral("menushowanalysis"));
    if (branches_.menusEnabled) {
        analyze->setText(gui("Create Analysis for") + u' ' + personName(branches_.analyzeFor));
        review->setText(gui("Review Analysis for") + u' ' + personName(branches_.reviewFor));
    }
    analyze->setVisible(branches_.analyzeShown);
    review->setVisible(branches_.reviewShown);
    if (auto* separator = window_.findChild<QAction*>(QStringLiteral("adum")))
        separator->setVisible(branches_.separatorShown);
}

void MainCommands::toolClicked(const QString& key)
{
    // A click while a command from the tool bar still runs (it waits for its worker) is dropped;
    // the guard frees the tool bar on every way out of the command.
    if (toolbarBusy_)
        return;
    toolbarBusy_ = true;
    const auto free = qScopeGuard([this] { toolbarBusy_ = false; });
    if (QAction* entry = tool(key); entry && entry->isEnabled() && entry->isVisible())
        entry->trigger();
}

void MainCommands::resetFormStack(const char* word)
{
    editor_.formStack.reset(gui(word));
    editor_.formStack.recordPosition(window_.x(), window_.y());
}

void MainCommands::tell(const CommandOutcome& outcome, const QString& title)
{
    if (outcome.told || outcome.message.isEmpty())
        return;
    windows_.desktop.message(&window_, outcome.message, title, MessageOk,
                             outcome.ok ? IconExclamation : IconStop);
}

void MainCommands::finish(const QString& command, bool ok)
{
    updateState();
    endOfCommand();
    Q_EMIT commandFinished(command, ok);
}

CommandOutcome MainCommands::runLong(const std::function<CommandOutcome()>& work)
{
    // The worker and the progress window stay with the work that has them.
    if (!workerIdle())
        return CommandOutcome::failure(QString());
    auto outcome = std::make_shared<CommandOutcome>(CommandOutcome::failure(QString()));
    ownWork_ = true;
    updateState();
    runner_.runWork([work, outcome] {
        *outcome = work();
        return outcome->ok ? LoadResult::Loaded : LoadResult::Failed;
    });
    ownWork_ = false;
    window_.progressWindow()->unload();
    updateState();
    return *outcome;
}

LoadResult MainCommands::runLoad(const LoadRequest& request)
{
    ownWork_ = true;
    updateState();
    const LoadResult result = runner_.load(request);
    ownWork_ = false;
    window_.progressWindow()->unload();
    loaded_ = result == LoadResult::Loaded;
    editor_.project.BranchAnalysisRoot = 0;
    if (!loaded_)
        releaseFailedProject();
    window_.showProjectState();
    updateState();
    return result;
}

void MainCommands::loadEnded(LoadResult result)
{
    if (ownWork_)
        return;
    loaded_ = result == LoadResult::Loaded;
    editor_.project.BranchAnalysisRoot = 0;
    if (!loaded_)
        releaseFailedProject();
    updateState();
}

// A failed load lets its project go. A failed import has taken out what it made in the new
// project's folder, and the folder goes with the lock file that alone kept it.
void MainCommands::releaseFailedProject()
{
    const QString file = lock_.file();
    lock_.release();
    if (!file.isEmpty() && !QFileInfo::exists(file))
        RemoveEmptyProjectFolder(QFileInfo(file).absolutePath());
}

bool MainCommands::takeProject(const QString& projectFile)
{
    return takeLock(lock_, projectFile);
}

bool MainCommands::takeLock(ProjectLock& lock, const QString& projectFile)
{
    if (lock.acquire(projectFile))
        return true;
    windows_.desktop.message(&window_,
                             gui("The project is open in another Rootweave window:") + u'\n' +
                                 QDir::toNativeSeparators(projectFile),
                             gui("Project In Use"), MessageOk, IconExclamation);
    return false;
}

bool MainCommands::takeNewProject(const QString& projectFile, const QString& title)
{
    // The folder comes first, so that the lock file can be made in it.
    const QString folder = QFileInfo(projectFile).absolutePath() + u'/';
    const bool existed = QFileInfo::exists(folder);
    QString reason;
    if (!MakeProjectFolder(editor_, folder, reason)) {
        tell(CommandOutcome::failure(reason), title);
        return false;
    }
    if (takeProject(projectFile))
        return true;
    if (!existed)
        RemoveEmptyProjectFolder(folder);
    return false;
}

bool MainCommands::settle()
{
    // A close or drop does not pass through a menu entry: the box being edited is kept first.
    window_.recordPanels()->commitEditing();
    ProjectState& state = editor_.project;
    ExitAnswer answer = ExitAnswer::Discard;
    if (state.DataChanged)
        answer = ExitCheckDialog::Ask(windows_.forms, editor_.run.textLookup(), &window_);
    switch (answer) {
    case ExitAnswer::Cancel:
        return false;
    case ExitAnswer::Save:
        return saveProject();
    case ExitAnswer::Discard:
        break;
    }
    if (loaded_ && !state.DataChanged && editor_.hooks.SaveCurs)
        editor_.hooks.SaveCurs(ViewStateFile(state.ProjectFile));
    DeleteRecoveryCompanions(editor_, loaded_);
    return true;
}

bool MainCommands::saveProject()
{
    const CommandOutcome saved =
        runLong([this] { return SaveOpenProject(editor_, runner_.workerProgress()); });
    tell(saved, gui("Save Project"));
    window_.StatusReady();
    finish(QStringLiteral("save"), saved.ok);
    return saved.ok;
}

void MainCommands::newProject()
{
    if (!settle())
        return;
    resetFormStack("Project");
    editor_.ProjectList = LoadProjectList(editor_.folders.ProjectsRoot, false);
    const auto answer =
        ProjectNameDialog::Ask(windows_, &window_, ProjectNameMode::NewProject, QString());
    if (!answer)
        return;
    const QString file = ProjectFileFor(editor_.folders.ProjectsRoot, answer->name);
    if (!takeNewProject(file, gui("New Project")))
        return;
    window_.resetForProject();
    const CommandOutcome made = runLong([this, answer] {
        return CreateNewProject(editor_, runner_.workerProgress(), answer->name, answer->encoding);
    });
    loaded_ = made.ok;
    editor_.project.BranchAnalysisRoot = 0;
    if (!made.ok)
        releaseFailedProject();
    tell(made, gui("New Project"));
    editor_.ProjectList = LoadProjectList(editor_.folders.ProjectsRoot, false);
    if (made.ok)
        window_.showNewProject();
    window_.showProjectState();
    if (made.ok)
        window_.ShowStatus(gui("Create first individual and first family"), 100, 100, 0xFFFF00);
    finish(QStringLiteral("new"), made.ok);
}

void MainCommands::openProject()
{
    if (!settle())
        return;
    resetFormStack("Project");
    const QString name = ProjectListDialog::Ask(windows_, &window_, ProjectListMode::Select);
    ProjectState& state = editor_.project;
    if (name.isEmpty() || (loaded_ && name == state.ProjectBaseName && !state.DataChanged))
        return;
    const QString file = ProjectFileFor(editor_.folders.ProjectsRoot, name);
    if (!QFileInfo::exists(file)) {
        window_.StatusError(gui("Project file not found"));
        return;
    }
    if (!takeProject(file))
        return;
    state.ProjectBaseName = name;
    state.ProjectFolder = QFileInfo(file).absolutePath() + u'/';
    state.ProjectFile = file;
    editor_.settings.ProjectFile = file;
    editor_.saveSettings();
    const LoadResult result = runLoad(LoadRequest{});
    finish(QStringLiteral("open"), result == LoadResult::Loaded);
}

void MainCommands::importGedcom()
{
    if (!settle())
        return;
    FileDialogRequest request;
    request.title = gui("Select GEDCOM File for Import");
    request.filter = WindowsFilter(gui("GED Files (*.ged)"), QStringLiteral("*.ged"));
    request.defaultFile = editor_.settings.LastImportFile;
    const QString gedcom = windows_.desktop.fileDialog(&window_, request);
    if (gedcom.isEmpty())
        return;
    editor_.settings.LastImportFile = gedcom;
    resetFormStack("Project");
    editor_.ProjectList = LoadProjectList(editor_.folders.ProjectsRoot, false);
    const auto answer = ProjectNameDialog::Ask(windows_, &window_, ProjectNameMode::Import, gedcom);
    if (!answer)
        return;
    const QString file = ProjectFileFor(editor_.folders.ProjectsRoot, answer->name);
    if (!takeNewProject(file, gui("Import GEDCOM File")))
        return;
    // The GEDCOM file is read where it is; the project file is written only after the whole
    // file was read, so a project of that name stays as it was when the import fails.
    ProjectState& state = editor_.project;
    state.ProjectFolder = QFileInfo(file).absolutePath() + u'/';
    state.ProjectBaseName = answer->name;
    state.ProjectFile = file;
    state.ProjectEncoding = answer->encoding;
    LoadRequest load;
    load.ReadingGedcom = true;
    load.ImportGedFile = QFileInfo(gedcom).absoluteFilePath();
    const LoadResult result = runLoad(load);
    const bool imported = result == LoadResult::Loaded && !state.DataChanged;
    if (imported) {
        DeleteMergeState(editor_, file);
        editor_.settings.ProjectFile = file;
        editor_.ProjectList = LoadProjectList(editor_.folders.ProjectsRoot, false);
    }
    editor_.saveSettings();
    finish(QStringLiteral("import"), imported);
}

void MainCommands::reassignLibraryNotes()
{
    // The question, the progress and the closing count are carried to this thread; the record
    // list, the panels and the family view hear of the converted records here, when the scope
    // ends, and show them again then. The project stays the one open: only the status line
    // counts anew.
    {
        const CommandScope scope(editor_.store);
        runLong([this] {
            ConvertLibraryNotes(editor_.display, editor_.project, runner_.workerProgress());
            return CommandOutcome::success();
        });
    }
    window_.StatusReady();
    updateState();
}

void MainCommands::saveProjectAs()
{
    resetFormStack("Project");
    const auto copy = ProjectListDialog::AskSaveAs(windows_, &window_);
    if (!copy)
        return;
    // The copy goes over no project that another editor has open, and holds its lock while it
    // is written. The open project itself is refused by the copy.
    ProjectLock target;
    const QString file = ProjectFileFor(editor_.folders.ProjectsRoot, copy->name.trimmed());
    if (QFileInfo(file).absoluteFilePath() != lock_.file() && !takeLock(target, file))
        return;
    const CommandOutcome copied = runLong([this, copy] {
        return SaveProjectCopy(editor_, runner_.workerProgress(), copy->name, copy->encoding);
    });
    tell(copied, gui("Save Project as..."));
    editor_.ProjectList = LoadProjectList(editor_.folders.ProjectsRoot, false);
    finish(QStringLiteral("save as"), copied.ok);
}

void MainCommands::exportProject(int target, bool branch)
{
    std::optional<BranchMembers> members;
    if (branch && !(members = branchCommands_->chooseBranch()))
        return;
    if (target != 0 && editor_.settings.ShowExportPrefs == 1) {
        resetFormStack("Preferences");
        openers_.open(QStringLiteral("exportPreferences"));
    }
    FileDialogRequest request;
    request.save = true;
    request.title = gui("Save GEDCOM File As") + QStringLiteral("...");
    request.filter = WindowsFilter(gui("GED Files (*.ged)"), QStringLiteral("*.ged"));
    request.startFolder = editor_.project.ProjectFolder;
    const QString path = ExportFileName(windows_.desktop.fileDialog(&window_, request));
    if (path.isEmpty())
        return;
    if (QFileInfo::exists(path) &&
        windows_.desktop.message(&window_, gui("Replace existing file?"), gui("File Exists"),
                                 MessageYesNo, IconExclamation) != MessageBoxAnswer::Yes)
        return;
    const CommandOutcome exported = runLong([this, target, path, &members] {
        return ExportOpenProject(editor_, &runner_.workerProgress(), target, path,
                                 members ? &*members : nullptr);
    });
    tell(exported, gui("Export"));
    finish(QStringLiteral("export"), exported.ok);
}

void MainCommands::backupProject()
{
    ProjectState& state = editor_.project;
    if (state.DataChanged && ExitCheckDialog::Ask(windows_.forms, editor_.run.textLookup(),
                                                  &window_) == ExitAnswer::Save)
        saveProject();
    const QDateTime now = QDateTime::currentDateTime();
    const CommandOutcome copied = WriteBackup(state.ProjectFile, BackupLetter::Manual, now);
    if (copied.ok) {
        const QLocale locale;
        windows_.desktop.message(&window_,
                                 gui("Backup created") + QStringLiteral(": ") +
                                     locale.toString(now.date(), QLocale::ShortFormat) + u' ' +
                                     locale.toString(now.time(), QLocale::LongFormat),
                                 QStringLiteral("Rootweave"), MessageOk, IconInformation);
    }
    tell(copied, gui("Backup Project"));
    finish(QStringLiteral("backup"), copied.ok);
}

void MainCommands::restoreProject()
{
    // The restore replaces what is in memory: unsaved edits are settled first.
    if (!settle())
        return;
    resetFormStack("Project");
    const QString backup = ProjectListDialog::Ask(windows_, &window_, ProjectListMode::Restore);
    if (backup.isEmpty())
        return;
    const CommandOutcome restored = RestoreBackup(editor_, backup);
    if (!restored.ok) {
        tell(restored, gui("Restore Project"));
        finish(QStringLiteral("restore"), false);
        return;
    }
    const bool reloaded = runLoad(LoadRequest{}) == LoadResult::Loaded;
    if (reloaded) {
        // The copy named by its date and time as the list showed them.
        BackupCopy copy;
        copy.path = backup;
        windows_.desktop.message(&window_,
                                 gui("Project restored from: ") +
                                     BackupDateText(copy, editor_.run.textLookup()) + u' ' +
                                     BackupTimeText(copy),
                                 QStringLiteral("Rootweave"), MessageOk, IconInformation);
    }
    finish(QStringLiteral("restore"), reloaded);
}

void MainCommands::rebuildProject()
{
    bool readAgain = false;
    const CommandOutcome rebuilt = runLong([this, &readAgain] {
        const RebuildOutcome outcome = RebuildOpenProject(editor_, runner_.workerProgress());
        readAgain = outcome.readAgain;
        return CommandOutcome(outcome);
    });
    tell(rebuilt, gui("Operation Canceled"));
    // The tables were read again, from the rebuilt file or from the saved project; a rebuild
    // that stopped before its read left them, and the window, as they were.
    if (readAgain)
        window_.showNewProject();
    window_.showProjectState();
    finish(QStringLiteral("rebuild"), rebuilt.ok);
}

void MainCommands::createReport()
{
    if (!makeReport_ || report_)
        return;
    QWidget* report = makeReport_(&window_);
    if (!report)
        return;
    report_ = report;
    // The report's population analysis takes the place of the last branch analysis.
    editor_.project.BranchAnalysisRoot = 0;
    // The editor stays disabled for as long as the report window is open, however it closes.
    // Qt disables a window's own windows with it: the report window, owned by the editor's
    // window, is given back its input.
    window_.setEnabled(false);
    report->setEnabled(true);
    report->setAttribute(Qt::WA_DeleteOnClose);
    connect(report, &QObject::destroyed, this, &MainCommands::reportClosed);
    report->show();
    updateState();
    endOfCommand();
}

void MainCommands::reportClosed()
{
    report_ = nullptr;
    window_.setEnabled(true);
    updateState();
}

void MainCommands::followRecoverySetting()
{
    timer_.follow(editor_.settings.EnableRecovery);
    if (timer_.running())
        tickTimer_->start();
    else
        tickTimer_->stop();
}

// The recovery state and the project belong to the work on the worker while it runs (a load, a
// save, the recovery copy itself): the timer and the copy wait for it to end.
bool MainCommands::workerIdle() const
{
    return !runner_.running();
}

void MainCommands::recoveryTick()
{
    if (workerIdle())
        timer_.tick(editor_.project);
}

void MainCommands::endOfCommand()
{
    // A copy that cannot start now stays due: the end of the next command writes it.
    if (!recovery_.AutoSaveDue || !loaded_ || !workerIdle())
        return;
    // The copy is written on the worker, like a save; the windows are switched off and on
    // here, on their own thread.
    WindowsEnabler windows;
    FormsOnWindow forms(windows, runner_);
    runLong([this, &forms] {
        ProjectFiles files = editor_.projectFiles(runner_.workerProgress());
        DoAutoSave(files, recovery_, forms);
        return CommandOutcome::success();
    });
}

} // namespace rw
