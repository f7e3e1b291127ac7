/*
 * Keeps one branch analysis and shows it in a modal window, for viewing or for choosing what to
 * export. The three commands meet in analyseAndShow, which runs the analysis only when the kept
 * one does not fit the root, and then opens the window. The project's BranchAnalysisRoot and
 * analysis_ together say whether the kept result can be used. The wording objects are built on
 * first need and dropped before each new run.
 */
#include "ui/weave/main/BranchCommands.h"

#include "branches/BranchAnalysis.h"
#include "branches/BranchWords.h"
#include "core/RunContext.h"
#include "display/DisplayContext.h"
#include "display/RecordLabels.h"
#include "report/language/LanguageLoader.h"
#include "report/language/ReportPhrases.h"
#include "report/options/ReportOptions.h"
#include "ui/weave/base/EditorWindows.h"
#include "ui/weave/branches/BranchAnalysisWindow.h"
#include "ui/weave/main/LoadRunner.h"
#include "ui/weave/main/MainCommands.h"
#include "ui/weave/main/WeaveMainWindow.h"
#include "weave/EditorContext.h"

namespace rw {

// The commands object is the QObject parent and so deletes this one; the openers registered below
// capture this.
BranchCommands::BranchCommands(MainCommands& commands, WeaveMainWindow& window,
                               const EditorWindows& windows)
    : QObject(&commands), commands_(commands), window_(window), windows_(windows)
{
    commands_.registerOpener(QStringLiteral("menunewanalysis"), [this] { analyze(); });
    commands_.registerOpener(QStringLiteral("menushowanalysis"), [this] { show(); });
}

// Defined here because the header only forward-declares the types its unique_ptrs delete. Members
// die in reverse order, so words_ goes before the analysis, display, phrases and options it was
// built over.
BranchCommands::~BranchCommands() = default;

void BranchCommands::analyze()
{
    commands_.resetFormStack("Analysis");
    // Analyses anew only if the current individual is not the root of the kept analysis; otherwise
    // that one is shown again.
    analyseAndShow(windows_.editor.project.View.CurrentIndi, false);
}

void BranchCommands::show()
{
    commands_.resetFormStack("Analysis");
    // The sign carries the state: 12 means an analysis around row 12 that can be shown as it is,
    // -12 one that must be run again around 12, and 0 none. Since -12 differs from 12,
    // analyseAndShow then takes the path that runs it.
    const qint32 root = windows_.editor.project.BranchAnalysisRoot;
    if (root < 0)
        analyseAndShow(-root, false);
    else if (root > 0 && analysis_)
        showWindow(false);
}

std::optional<BranchMembers> BranchCommands::chooseBranch()
{
    commands_.resetFormStack("Export");
    // An earlier choice must not outlive a run that ends before the window opens.
    choice_.reset();
    if (!analyseAndShow(windows_.editor.project.View.CurrentIndi, true) || !choice_)
        return std::nullopt;
    return PrepareExportCollections(*analysis_, windows_.editor.store, *choice_);
}

bool BranchCommands::analyseAndShow(Row root, bool exportSelection)
{
    if (root < 1)
        return false;
    if (windows_.editor.project.BranchAnalysisRoot != root || !analysis_) {
        if (!runAnalysis(root))
            return false;
    }
    showWindow(exportSelection);
    return true;
}

bool BranchCommands::runAnalysis(Row root)
{
    EditorContext& editor = windows_.editor;
    // The root stays 0 until the run has succeeded, so a half-built analysis does not pass for a
    // usable one.
    commands_.setAnalysisRoot(0);
    // The words were built over the analysis and display replaced below; words() makes new ones on
    // the next showing.
    words_.reset();
    display_ = std::make_unique<DisplayContext>(editor.store);
    analysis_ = std::make_unique<BranchAnalysis>(*display_);
    const QString caption = editor.run.GuiStr(QStringLiteral("Analyzing tree for ")) +
                            GetName(*display_, root, IdMode::Never);
    const CommandOutcome outcome = commands_.runLong([this, root, caption, &editor] {
        ProjectProgress& progress = commands_.workerProgress();
        progress.start(caption, QString());
        QString shownLabel;
        BranchAnalysisOptions options;
        options.depth = 3;
        options.progress = [&](const QString& label, qint64 placed, qint64 total) {
            // "Connecting direct relations..." in the interface language, its dots kept.
            if (label != shownLabel) {
                shownLabel = label;
                const bool dots = label.endsWith(QLatin1String("..."));
                progress.setStep(editor.run.GuiStr(dots ? label.chopped(3) : label) +
                                 (dots ? QStringLiteral("...") : QString()));
            }
            // The bar takes whole percents: 50 of 200 gives 25. A total of 0 shows an empty bar
            // instead of dividing by zero.
            progress.setBar(total > 0 ? int(placed * 100 / total) : 0);
        };
        return analysis_->run(root, options) ? CommandOutcome::success()
                                             : CommandOutcome::failure(QString());
    });
    if (!outcome.ok) {
        // Dropping the partial result makes the next analyseAndShow run again, whatever root it is
        // given.
        analysis_.reset();
        commands_.setAnalysisRoot(0);
        return false;
    }
    commands_.setAnalysisRoot(root);
    return true;
}

const BranchWords* BranchCommands::words()
{
    // Needs analysis_ and display_ to be set. The phrases and options are kept as members beside
    // the words built over them, and are replaced only after runAnalysis has dropped those words.
    if (words_)
        return words_.get();
    EditorContext& editor = windows_.editor;
    LanguageLoadServices services;
    services.commonFolder = editor.folders.CommonDataFolder;
    services.notice = [](const QString&) {}; // the report program tells of missing phrases
    LanguageLoader loader(editor.run.errorReporter(), services);
    phrases_ = std::make_unique<ReportPhrases>();
    phrases_->setReportLanguage(editor.start.GuiLanguage);
    loader.LoadLangTexts(*phrases_);
    options_ = std::make_unique<ReportOptions>();
    words_ = std::make_unique<BranchWords>(*analysis_, *display_, *phrases_, *options_);
    return words_.get();
}

void BranchCommands::showWindow(bool exportSelection)
{
    const BranchWindowSetup setup{*analysis_, *display_, words(), exportSelection};
    BranchAnalysisWindow window(windows_, &window_, setup);
    window.showModal();
    if (const std::optional<Row> person = window.goToPerson())
        window_.showRecord(ListKind::Individuals, *person, true);
    choice_ = window.exportChoice();
}

} // namespace rw
