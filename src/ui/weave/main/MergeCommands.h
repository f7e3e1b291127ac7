// MergeCommands: the Merge menu of the editor. New asks for the GEDCOM file to merge (after
// "Are you sure?" when a merge is in progress), reads and matches it on the worker thread with
// the progress window and opens the merge report; Resume opens the report over the merge
// files; Rematch All and Rematch Unaltered match the incoming data again first; Cancel deletes
// the merge after asking. After the report has closed, what it changed is written to the merge
// files. The merge in progress (MergeSession) lives here, and the project's saves and loads
// reach it through the editor's hooks.
#pragma once

#include "merge/ApplyMerge.h"
#include "merge/MergeSession.h"
#include "ui/weave/merge/MergeReportWindow.h"

#include <QObject>

#include <functional>

namespace rw {

class MainCommands;
class WeaveMainWindow;
struct EditorSettings;
struct EditorWindows;

// The merge preferences of the editor's settings.
MergeOptions MergeOptionsOf(const EditorSettings& settings);

class MergeCommands : public QObject {
    Q_OBJECT
public:
    MergeCommands(MainCommands& commands, WeaveMainWindow& window, const EditorWindows& windows);
    ~MergeCommands() override;

    MergeSession& session() { return session_; }

    // The menu's commands.
    void startNew();
    void resume();
    void rematch(bool unaltered);
    void cancelMerge();

    // The dialogs the report opens; tests give their own.
    void setReportDialogs(MergeReportDialogs dialogs) { dialogs_ = std::move(dialogs); }
    // Called with the report before it is shown (tests look at it and close it).
    void setReportShown(std::function<void(MergeReportWindow&)> shown)
    {
        shown_ = std::move(shown);
    }

private:
    void runReport();
    void afterReport();
    bool run(const std::function<MergeOutcome(ProjectProgress&)>& work);
    QString gui(const char* english) const;
    MergeReportDialogs defaultDialogs();
    // Writes the confirmed rows into the project on the worker thread; the main window then
    // shows the merged project.
    ApplyResult apply();

    MainCommands& commands_;
    WeaveMainWindow& window_;
    const EditorWindows& windows_;
    MergeSession session_;
    MergeReportDialogs dialogs_;
    std::function<void(MergeReportWindow&)> shown_;
};

} // namespace rw
