/*
 * Runs the merge commands, from choosing an incoming file to writing the confirmed matches into
 * the project. The constructor binds five menu entries to methods that share one MergeSession.
 * Starting, resuming and rematching hand their work to run(), which executes it on the worker and
 * reports failure; on success runReport() shows the merge report. The report's dialogs, built in
 * defaultDialogs(), work on the same session data and can call apply() through the confirmation.
 * When the report has closed, afterReport() saves whatever the session flags as due.
 */
#include "ui/weave/main/MergeCommands.h"

#include "core/RunContext.h"
#include "edit/MergeEdits.h"
#include "ui/base/DesktopServices.h"
#include "ui/weave/base/EditorWindows.h"
#include "ui/weave/base/FilePickers.h"
#include "ui/weave/main/MainCommands.h"
#include "ui/weave/main/PreferencesCommands.h"
#include "ui/weave/main/WeaveMainWindow.h"
#include "ui/weave/merge/MergeCompareWindow.h"
#include "weave/EditorContext.h"

#include <algorithm>

namespace rw {

namespace {

constexpr int MessageOk = 0, MessageYesNo = 4;
constexpr int IconQuestion = 32, IconExclamation = 48;

} // namespace

// Takes a snapshot of the settings: the integer switches become bools (any nonzero value is true)
// and the two numeric values are forced into range. The callers copy the result into the worker's
// closure, so a running merge doesn't read the settings for these options.
MergeOptions MergeOptionsOf(const EditorSettings& settings)
{
    MergeOptions options;
    options.phonetic = settings.MergeUseSonorill != 0;
    options.ignoreAccents = settings.MergeIgnoreAccents != 0;
    options.pathFilter = settings.MergeRelPathFilter != 0;
    // The clamp happens on an int, before the value is narrowed to qint16, so a large stored
    // number can't wrap into a valid index. A stored 20 becomes 13 and -1 becomes 0.
    options.thresholdIndex = qint16(std::clamp<int>(settings.MergeThresholdIndex, 0, 13));
    options.privateAsRecords = settings.MergePrivateAsRecords != 0;
    options.noUpdatePerfect = settings.MergeKeepIdentical != 0;
    options.xrefAssist = settings.MergeUseXref != 0;
    options.rinAssist = settings.MergeUseRin != 0;
    // A negative thread count is raised to 0; positive counts pass through without an upper limit
    // here.
    options.threads = std::max<int>(0, settings.MergeThreads);
    return options;
}

MergeCommands::MergeCommands(MainCommands& commands, WeaveMainWindow& window,
                             const EditorWindows& windows)
    : QObject(&commands), commands_(commands), window_(window), windows_(windows),
      session_(windows.editor.run, windows.editor.store, windows.editor.project)
{
    // Assigned in the body because defaultDialogs() takes references to session_ and its data,
    // which must be constructed by then. setReportDialogs() can replace the set later.
    dialogs_ = defaultDialogs();
    session_.installHooks(windows.editor.hooks);
    commands_.registerOpener(QStringLiteral("menumergenew"), [this] { startNew(); });
    commands_.registerOpener(QStringLiteral("menumergeresume"), [this] { resume(); });
    commands_.registerOpener(QStringLiteral("menumergereanalyze"), [this] { rematch(false); });
    commands_.registerOpener(QStringLiteral("menumergelinkupd"), [this] { rematch(true); });
    commands_.registerOpener(QStringLiteral("menumergecancel"), [this] { cancelMerge(); });
}

MergeCommands::~MergeCommands() = default;

QString MergeCommands::gui(const char* english) const
{
    return EditorGui(windows_, english);
}

// Builds the callbacks that the report uses to open further dialogs. They refer to the session,
// its data and the window without owning them, so they must not be called after this object is
// gone.
MergeReportDialogs MergeCommands::defaultDialogs()
{
    const EditorWindows& windows = windows_;
    MergeSession& session = session_;
    MergeData& data = session_.data();
    QWidget* main = &window_;
    MergeReportDialogs dialogs;
    dialogs.compare = [&windows, &session, &data, main](StackedDialog& owner,
                                                        const ReportCompareRequest& r) {
        // The row pair from the report is turned into a comparison request against the session's
        // store, and the answer is cut down to the value and navigation the report needs.
        const ComparisonRequest request =
            MergePairRequest(session.store(), MergePair{r.kind, r.incoming, r.project, r.score});
        const ComparisonAnswer answer = OpenComparison(windows, main, &owner, data, request);
        // Changed flags and changed records are separate kinds of change and are marked separately
        // on the session. Without these marks the session would not learn that the dialog altered
        // its data.
        if (answer.flagsChanged)
            session.markDataChanged();
        if (answer.recordsChanged)
            session.markDatasetChanged();
        return ReportComparison{answer.value, answer.navigation};
    };
    dialogs.alternatives = [&windows, &session, &data, main](StackedDialog& owner, MergeKind kind,
                                                             Row incoming) {
        const ComparePair compare = CompareMergePair(windows, data);
        // The alternatives dialog gets its own way to open the impact window, in Alternative mode
        // with the candidate's score. The compare callback is captured by value there, since the
        // local variable may be gone when the nested callback runs.
        const AlternativesAnswer answer =
            OpenAlternatives(windows, main, &owner, data, kind, incoming,
                             [&windows, &data, compare](StackedDialog& parent,
                                                        const ImpactTable& effects, qint16 score) {
                                 return OpenMergeImpact(windows, parent, data, effects,
                                                        ImpactMode::Alternative, score, compare);
                             });
        if (answer.flagsChanged)
            session.markDataChanged();
        if (answer.recordsChanged)
            session.markDatasetChanged();
        return ReportAlternative{answer.chosen > 0, answer.displaced};
    };
    dialogs.impact = [&windows, &data](StackedDialog& owner, const ImpactTable& effects) {
        return OpenMergeImpact(windows, owner, data, effects, ImpactMode::Removal, 0,
                               CompareMergePair(windows, data));
    };
    dialogs.confirm = [this, &windows, &data](StackedDialog& owner) {
        MergeConfirmHooks hooks;
        hooks.compare = CompareMergePair(windows, data);
        // The confirmation writes the merge through this hook, so apply() runs while the report
        // and the confirmation are still open. The widget argument is not used.
        hooks.apply = [this](QWidget*) { return apply(); };
        return OpenMergeConfirmation(windows, owner, data, hooks);
    };
    return dialogs;
}

// Runs ApplyMerge on the worker and returns its result to the confirmation dialog. The result sits
// in a shared_ptr so that the worker's closure and this method see the same object; it is read as
// soon as runLong returns, which relies on the work being finished by then.
ApplyResult MergeCommands::apply()
{
    EditorContext& editor = windows_.editor;
    const ApplyOptions options = MergeApplyOptions(editor.settings);
    auto result = std::make_shared<ApplyResult>();
    commands_.runLong([this, &editor, options, result] {
        ProjectProgress& progress = commands_.workerProgress();
        progress.start(gui("Merging") + QStringLiteral("..."),
                       gui("Applying merge updates") + QStringLiteral("..."));
        *result = ApplyMerge(editor.store, editor.project, session_.data(), options);
        return result->ok ? CommandOutcome::success() : CommandOutcome::failure(result->message);
    });
    // The session is told of the merge before the window is redrawn, so the project view is built
    // on the state after applying. On failure neither happens, and the caller gets the result with
    // its message.
    if (result->ok) {
        session_.applied();
        window_.showNewProject();
        window_.showProjectState();
    }
    commands_.updateState();
    return *result;
}

// Common path for session work: executes the given function on the worker with the progress window
// and returns whether it succeeded. As in apply(), the outcome is shared with the closure and read
// after runLong returns.
bool MergeCommands::run(const std::function<MergeOutcome(ProjectProgress&)>& work)
{
    EditorContext& editor = windows_.editor;
    auto outcome = std::make_shared<MergeOutcome>();
    const QString caption = gui("Merging") + QStringLiteral("...");
    commands_.runLong([this, &editor, work, outcome, caption] {
        ProjectProgress& progress = commands_.workerProgress();
        progress.start(caption, QString());
        editor.run.flags().processActive = true;
        *outcome = work(progress);
        editor.run.flags().processActive = false;
        // The failure is passed on with an empty text; the outcome's own message is shown further
        // down, with the merge caption.
        return outcome->ok ? CommandOutcome::success() : CommandOutcome::failure(QString());
    });
    commands_.updateState();
    // A cancelled run stays silent, since the user asked for it, and so does a failure without a
    // message. Both still return false, so no report opens.
    if (!outcome->ok && !outcome->cancelled && !outcome->message.isEmpty())
        windows_.desktop.message(&window_, outcome->message, gui("Merge"), MessageOk,
                                 IconExclamation);
    return outcome->ok;
}

void MergeCommands::startNew()
{
    // The question is asked just when a merge is in progress; any answer but Yes leaves that merge
    // as it is.
    if (session_.inProgress() &&
        windows_.desktop.message(&window_,
                                 gui("You have a merge in progress for this project.") +
                                     QStringLiteral("\n\n") + gui("Do you wish to start again?"),
                                 gui("Are you sure?"), MessageYesNo,
                                 IconQuestion) != MessageBoxAnswer::Yes)
        return;
    // A merge does not change the file an import remembers.
    QString incoming = windows_.editor.settings.LastImportFile;
    if (!GetRTWVFileName(windows_, &window_, true, incoming))
        return;
    if (windows_.editor.settings.ShowMergePrefs != 0) {
        commands_.resetFormStack("Preferences");
        commands_.openers().open(QString::fromLatin1(MergePreferencesEntry));
    }
    // Read after the preferences step, so the merge uses what the settings hold by then. Moving
    // this line up would ignore changes made on that page.
    const MergeOptions options = MergeOptionsOf(windows_.editor.settings);
    RunContext& context = windows_.editor.run;
    // The file name and options are captured by value, so the worker has its own copies.
    const bool started = run([this, &context, incoming, options](ProjectProgress& progress) {
        MergeJob job(progress, &context);
        return session_.startNew(incoming, options, job, progress);
    });
    if (started)
        runReport();
}

// Needs neither options nor a MergeJob, because it goes on from the stored merge instead of
// matching again.
void MergeCommands::resume()
{
    if (run([this](ProjectProgress& progress) { return session_.resume(progress); }))
        runReport();
}

// Serves two menu entries: false comes from menumergereanalyze and true from menumergelinkupd. The
// flag goes to the session unchanged, together with the current preferences.
void MergeCommands::rematch(bool unaltered)
{
    const MergeOptions options = MergeOptionsOf(windows_.editor.settings);
    RunContext& context = windows_.editor.run;
    if (run([this, &context, unaltered, options](ProjectProgress& progress) {
            MergeJob job(progress, &context);
            return session_.rematch(unaltered, options, job, progress);
        }))
        runReport();
}

void MergeCommands::cancelMerge()
{
    if (session_.inProgress() &&
        windows_.desktop.message(
            &window_,
            gui("This action will delete the merge in progress for this project.") +
                QStringLiteral("\n\n") + gui("Proceed?"),
            gui("Are you sure?"), MessageYesNo, IconQuestion) != MessageBoxAnswer::Yes)
        return;
    session_.cancelMerge();
    commands_.updateState();
}

void MergeCommands::runReport()
{
    // The inner block destroys the report window before afterReport() runs, so the save starts
    // with the report gone. When shown_ is set, it takes the place of showModal().
    commands_.resetFormStack("Merge");
    {
        MergeReportWindow report(windows_, &window_, session_, dialogs_);
        if (shown_)
            shown_(report);
        else
            report.showModal();
    }
    afterReport();
}

void MergeCommands::afterReport()
{
    // One saveDue() call serves both flags. If neither is set, no worker run is started, and the
    // updateState() below is then the one that refreshes the commands.
    const MergeFlags& flags = session_.flags();
    if (flags.MergeDataSaveDue || flags.MergeDatasetSaveDue)
        run([this](ProjectProgress& progress) { return session_.saveDue(progress); });
    commands_.updateState();
}

} // namespace rw
