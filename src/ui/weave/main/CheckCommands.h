// CheckCommands: the Validate menu's checks and the Tools menu's Add Ages To Events. Each entry
// scans the open project on a worker thread (a progress window with Stop comes up when the scan
// takes a while), shows the check's window over the rows or says "No exceptions found.", and
// ends as every command does (the recovery save when due). All Of The Above runs the sixteen
// checks one after another until a window's Stop Cycle (or a Go To that ends the run) and says
// how many it started ("3 of 16 validations completed.").
#pragma once

#include "checks/CheckScans.h"
#include "ui/weave/checks/CheckWindow.h"

#include <QObject>

#include <functional>

namespace rw {

class MainCommands;
class NewMediaWindow;
class WeaveMainWindow;
struct EditorWindows;

class CheckCommands : public QObject {
    Q_OBJECT
public:
    CheckCommands(WeaveMainWindow& window, const EditorWindows& windows);

    // The menu entries of the checks, registered with the main window's commands.
    void registerEntries(MainCommands& commands);
    // The entry of a check ("menuImprobDates"); the all-checks entry is "menuvalidateall".
    static QString EntryOf(CheckId id);

    // Runs one check as its entry does; false when the all-checks run is to end.
    bool runCheck(CheckId id);
    // All Of The Above; the number of checks started.
    int runAll();
    bool cycleRunning() const { return cycleRunning_; }

    // What the windows ask of the editor; the defaults go to the main window.
    CheckWindowServices& services() { return services_; }
    // Called with each window once it is built, before it is shown (tests drive it from here).
    std::function<void(CheckWindow& window)> onWindowShown;
    // The scan, replaceable by tests; by default RunCheck over a display context of its own.
    std::function<std::vector<CheckRow>(CheckId id)> scan;
    // Runs the file chooser of Browse in place of showing it modally (tests drive it from here).
    std::function<void(NewMediaWindow& chooser)> runChooser;

private:
    // The record editors of the rows: the event editor, the names of a name's individual, the
    // note, source, repository and submitter editors.
    bool canEdit(const CheckRow& row) const;
    bool editRecord(StackedDialog& parent, const CheckRow& row);
    // The records that use a missing file, in the References window over parent.
    bool showReferences(StackedDialog& parent, const CheckRow& row) const;
    // Another file for a missing one, from the media file chooser over parent; empty when none
    // that exists was taken.
    QString pickReplacement(StackedDialog& parent, const CheckRow& row);
    std::vector<CheckRow> scanned(CheckId id, bool& completed);
    std::vector<CheckRow> scanHere(CheckId id);
    void message(const QString& text, const QString& title);

    WeaveMainWindow& window_;
    const EditorWindows& windows_;
    CheckWindowServices services_;
    bool cycleRunning_ = false;
    int running_ = 0; // the place of the running check in the all-checks run
};

} // namespace rw
