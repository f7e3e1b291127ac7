// BranchCommands: the Branches menu (Analyze, Show) and the branch export of the File menu. The
// analysis runs on the worker thread with the progress window and Stop; the Analysis window
// then shows its sections, and its Go To makes a person current. A branch export analyses
// around the current individual, lets the user choose the sections in the same window, and
// writes them through the GEDCOM export.
#pragma once

#include "branches/BranchExport.h"

#include <QObject>

#include <memory>
#include <optional>

namespace rw {

class BranchAnalysis;
class BranchWords;
class DisplayContext;
class MainCommands;
class ReportPhrases;
class WeaveMainWindow;
struct EditorWindows;
struct ReportOptions;

class BranchCommands : public QObject {
    Q_OBJECT
public:
    BranchCommands(MainCommands& commands, WeaveMainWindow& window, const EditorWindows& windows);
    ~BranchCommands() override;

    // Analyze: a new analysis around the current individual, then its window.
    void analyze();
    // Show: the window over the last analysis, made again first when it is stale.
    void show();
    // The sections to export, chosen in the Analysis window; none after Cancel or a stopped
    // analysis.
    std::optional<BranchMembers> chooseBranch();

private:
    // Shows the window over the analysis around root, analysing first unless the last analysis
    // is around root and current. False when the analysis was stopped.
    bool analyseAndShow(Row root, bool exportSelection);
    bool runAnalysis(Row root);
    void showWindow(bool exportSelection);
    const BranchWords* words();

    MainCommands& commands_;
    WeaveMainWindow& window_;
    const EditorWindows& windows_;
    std::unique_ptr<DisplayContext> display_;
    std::unique_ptr<BranchAnalysis> analysis_;
    std::unique_ptr<ReportPhrases> phrases_;
    std::unique_ptr<ReportOptions> options_;
    std::unique_ptr<BranchWords> words_;
    std::optional<BranchExportChoice> choice_;
};

} // namespace rw
