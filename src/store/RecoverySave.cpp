#include "store/RecoverySave.h"

#include "core/ErrorReporter.h"
#include "core/FileRoutines.h"
#include "core/ProgramError.h"
#include "core/RunContext.h"
#include "store/ProjectLoader.h"
#include "store/ProjectWriter.h"
#include "store/RecordStore.h"

#include <QDir>

namespace rw {

namespace {

// The files of the recovery set beside the files they stand for, in RecoverySetFiles' order.
QStringList normalFiles(const ProjectState& state)
{
    return {state.ProjectFile, ViewStateFile(state.ProjectFile),
            state.ProjectFolder + QStringLiteral("bookmark.txt"),
            state.ProjectFolder + QStringLiteral("todo.txt")};
}

// Marks the save as the recovery copy's (the writer then writes the recovery set) and ends the
// recovery save's state, however the save ended.
class RecoveryRun {
public:
    RecoveryRun(ProjectState& state, RecoveryState& recovery, FormsEnabler& forms)
        : state_(state), recovery_(recovery), forms_(forms)
    {
        forms_.AllFormsEnable(false);
        state_.RecoverySave = true;
    }
    ~RecoveryRun()
    {
        state_.RecoverySave = false;
        recovery_.AutoSaveDue = false;
        recovery_.AutoRecTicks = 0;
        forms_.AllFormsEnable(true);
    }
    RecoveryRun(const RecoveryRun&) = delete;
    RecoveryRun& operator=(const RecoveryRun&) = delete;

private:
    ProjectState& state_;
    RecoveryState& recovery_;
    FormsEnabler& forms_;
};

} // namespace

void RecoveryTimer::follow(qint16 enableRecovery)
{
    if (enableRecovery != 1) {
        running_ = false;
        return;
    }
    if (!running_)
        recovery_.AutoRecTicks = 0;
    running_ = true;
}

void RecoveryTimer::tick(const ProjectState& state)
{
    if (!running_)
        return;
    if (++recovery_.AutoRecTicks <= 2)
        return;
    if (state.RecoverChanged)
        recovery_.AutoSaveDue = true;
    recovery_.AutoRecTicks = 0;
}

void DoAutoSave(ProjectFiles& files, RecoveryState& recovery, FormsEnabler& forms)
{
    ProjectState& state = files.state;
    // A save, load or rebuild that yields must not be overlapped; the merge slot is never the
    // recovery copy, and without an open project there is nothing to recover.
    if (state.SavingProject || state.LoadingProject || state.RebuildActive ||
        files.store.ActiveSlot() != 0 || state.ProjectFile.isEmpty())
        return;
    Guard(files.context.errorReporter(),
          ErrorSite(QStringLiteral("RTWVAppFiles"), QStringLiteral("DoAutoSave")), false, [&] {
              {
                  const RecoveryRun run(state, recovery, forms);
                  SaveProject(files);
              }
              files.progress.statusReady();
              return true;
          });
}

QString RecoveryCopyFile(const ProjectState& state)
{
    return RecoverySetFiles(state).front();
}

void RestoreRecoverySet(RunContext& context, const ProjectState& state)
{
    const QStringList recovery = RecoverySetFiles(state);
    const QStringList normal = normalFiles(state);
    for (qsizetype i = 0; i < recovery.size(); ++i) {
        if (!FileExists(recovery[i]))
            continue;
        Guard(context.errorReporter(),
              ErrorSite(QStringLiteral("RTWVAppFiles"), QStringLiteral("RestoreRecoverySet")),
              false, [&] {
                  if (!CopyReplacing(recovery[i], normal[i]))
                      throw ProgramError(PathFileAccessError,
                                         QStringLiteral("Cannot copy %1 over %2")
                                             .arg(QDir::toNativeSeparators(recovery[i]),
                                                  QDir::toNativeSeparators(normal[i])));
                  return true;
              });
    }
}

void DeleteRecoverySet(RunContext& context, const ProjectState& state)
{
    for (const QString& file : RecoverySetFiles(state))
        KillFile(context, file);
}

} // namespace rw
