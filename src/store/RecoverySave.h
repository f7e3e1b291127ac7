// RecoverySave: a complete second copy of the open project, with its own view state,
// favourites and to-dos (the recovery set), written a few minutes after the first unsaved
// change so that the work of a run that ends abnormally is not lost. The main window's timer
// drives RecoveryTimer; the handlers of the main window's actions call DoAutoSave at their end
// when a recovery save is due, so one never interrupts an action in progress. When the project
// is opened again and the recovery copy exists, the load offers to use it instead.
#pragma once

#include "store/ProjectFiles.h"

namespace rw {

// Disables and re-enables every loaded window while the recovery save runs.
class FormsEnabler {
public:
    virtual ~FormsEnabler() = default;
    virtual void AllFormsEnable(bool enabled) = 0;
};

struct RecoveryState {
    bool AutoSaveDue = false; // a recovery save is due at the end of the next action
    qint16 AutoRecTicks = 0;  // timer ticks since the last reset
};

// The recovery timer: the main window runs a timer of Interval milliseconds while running()
// and calls tick() at each period. Every third tick makes a recovery save due when something
// changed since the last save of either kind.
class RecoveryTimer {
public:
    static constexpr int Interval = 60000;

    explicit RecoveryTimer(RecoveryState& recovery) : recovery_(recovery) {}

    // Follows the setting EnableRecovery ("AURE="): 1 starts the timer (from a tick count of
    // 0) unless it runs, anything else stops it.
    void follow(qint16 enableRecovery);
    bool running() const { return running_; }
    void tick(const ProjectState& state);

private:
    RecoveryState& recovery_;
    bool running_ = false;
};

// Writes the recovery set of the open project, unless a save, a load or a rebuild is under way
// (the save then stays due for the next action) or no project is open. The project stays
// marked as changed.
void DoAutoSave(ProjectFiles& files, RecoveryState& recovery, FormsEnabler& forms);

// The recovery copy of the open project: its file name followed by "rec".
QString RecoveryCopyFile(const ProjectState& state);
// Copies each file of the recovery set that exists over its normal file.
void RestoreRecoverySet(RunContext& context, const ProjectState& state);
// Deletes the files of the recovery set.
void DeleteRecoverySet(RunContext& context, const ProjectState& state);

} // namespace rw
