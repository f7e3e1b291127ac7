/*
 * Turns a set of flags into the next due step of the report window, carries it out, and derives
 * the frames and menus from the same flags. A command changes flags and calls CheckNextActions,
 * which asks nextStep and starts the work; ProcessActive then holds the driver at Busy until
 * loadFinished or analysisFinished clears it. Preference changes come back through
 * applyPreferencesOutcome, which can return the window to an earlier step. depth_ is raised around
 * nested passes and dialogs, so a nested pass leaves the menu refresh to the outermost one.
 */
#include "press/ReportWindowState.h"

#include <QChar>

#include <cmath>

namespace rw {

// The tests run from the earliest need to the latest, so a cleared early flag outweighs later ones
// still set: with DataLoaded false the answer is Load even if AnalysisDone is still true.
ReportStep ReportStepDriver::nextStep() const
{
    if (flags_.ProcessActive)
        return ReportStep::Busy;
    if (flags_.CurrentGedFile.isEmpty() && !flags_.ReportEmbedded)
        return ReportStep::ChooseFile;
    if (!flags_.DataLoaded)
        return ReportStep::Load;
    if (!flags_.SubjectChosen)
        return ReportStep::WaitForSubject;
    if (!flags_.AnalysisDone)
        return ReportStep::Analyse;
    return ReportStep::Ready;
}

void ReportStepDriver::CheckNextActions()
{
    ++depth_;
    bool menusDue = true;
    for (bool again = true; again;) {
        again = false;
        switch (nextStep()) {
        case ReportStep::ChooseFile:
            chooseFileStep();
            if (flags_.FileChoiceCancelled) {
                menusDue = false; // the file choice brought the menus up to date itself
                // Leaves just the switch; again is still false, so the loop ends too.
                break;
            }
            // Either a file was taken and Load comes next, or it was missing and the choice is due
            // again.
            again = true;
            break;
        case ReportStep::Load:
            loadStep();
            break;
        case ReportStep::Analyse:
            analysisStep();
            break;
        case ReportStep::WaitForSubject:
        case ReportStep::Ready:
        case ReportStep::Busy:
            break;
        }
    }
    --depth_;
    // While a load or an analysis runs the menus wait for its end, which brings them up to date.
    if (depth_ == 0 && menusDue && !flags_.ProcessActive &&
        (!flags_.ReportEmbedded || flags_.EmbeddedDataLoaded))
        checkMenus();
    if (depth_ == 0)
        steps_.statesChanged();
}

void ReportStepDriver::chooseFileStep()
{
    flags_.DataLoaded = false;
    flags_.SubjectChosen = false;
    setLoadPanel(false);
    flags_.FileChoiceCancelled = false;
    QString name;
    if (flags_.FileFromCommandLine) {
        name = flags_.CommandLineFile;
        // Used up at once, so if this file is missing the next pass opens the dialog instead of
        // trying the same name again.
        flags_.FileFromCommandLine = false;
    } else {
        name = steps_.chooseGedcomFile();
    }
    if (name.isEmpty()) {
        flags_.FileChoiceCancelled = true;
        checkMenus();
        steps_.statesChanged();
        return;
    }
    if (!steps_.fileExists(name)) {
        steps_.reportMissingFile(name);
        // Without a file the step asks again; the user leaves the loop by cancelling.
        if (flags_.CurrentGedFile == name)
            flags_.CurrentGedFile.clear();
        return;
    }
    takeFile(name);
}

// Sets state only and starts nothing; the load begins with the caller's next CheckNextActions.
void ReportStepDriver::takeFile(const QString& path)
{
    flags_.CurrentGedFile = path;
    steps_.fileTaken(path);
    flags_.DataLoaded = false;
    flags_.AnalysisDone = false;
    flags_.EmbeddedDataLoaded = false;
    flags_.SubjectChosen = false;
}

// Flags change only once an existing file is chosen, so a cancel or a missing file keeps the
// present data and analysis, unlike chooseFileStep, which drops the loaded state first.
void ReportStepDriver::openFileCommand()
{
    if (flags_.ProcessActive)
        return;
    const QString name = steps_.chooseGedcomFile();
    if (name.isEmpty()) {
        steps_.statesChanged();
        return;
    }
    if (!steps_.fileExists(name)) {
        steps_.reportMissingFile(name);
        steps_.statesChanged();
        return;
    }
    takeFile(name);
    CheckNextActions();
}

void ReportStepDriver::loadStep()
{
    flags_.SubjectChosen = false;
    setAnalysisPanel(false);
    // Set before startLoad, so that an end reported from within that call is not overwritten by a
    // late true.
    flags_.ProcessActive = true;
    flags_.DataLoaded = false;
    flags_.AnalysisDone = false;
    flags_.EmbeddedDataLoaded = flags_.ReportEmbedded;
    setLoadPanel(true);
    const bool fullLoad = fullLoadDue_;
    fullLoadDue_ = false;
    steps_.startLoad(flags_.CurrentGedFile, flags_.ReportEmbedded, fullLoad);
}

void ReportStepDriver::loadFinished(bool complete)
{
    flags_.ProcessActive = false;
    flags_.DataLoaded = complete;
    // Set for a stand-alone file too: applyPreferencesOutcome reads it to tell whether there is
    // data to analyse again.
    flags_.EmbeddedDataLoaded = complete;
    if (!complete) {
        // The loader told the user why; the data frame stays empty.
        if (!flags_.ReportEmbedded)
            setLoadPanel(false);
        // No CheckNextActions here: with DataLoaded false the due step is Load, and the failed
        // load would start again at once.
        checkMenus();
        steps_.statesChanged();
        return;
    }
    ++depth_;
    if (!flags_.ReportEmbedded && !flags_.SubjectFromCommandLine) {
        flags_.SubjectChosen = steps_.chooseSubject() != ReportSteps::SubjectChoice::Cancelled;
    } else {
        flags_.SubjectChosen = true;
        flags_.SubjectFromCommandLine = false;
    }
    --depth_;
    CheckNextActions();
}

// With ShowAnalysisOptions set, the preferences can run a nested pass that itself starts the
// analysis. nextStep is then Busy, and the check after the dialog keeps this outer call from
// starting a second one.
void ReportStepDriver::analysisStep()
{
    if (flags_.ShowAnalysisOptions) {
        ++depth_;
        preferencesCommand(-5);
        --depth_;
        // The preferences may have sent the window back to the load or the subject: go on only
        // from the state they left.
        if (nextStep() != ReportStep::Analyse)
            return;
    }
    flags_.ProcessActive = true;
    setCreatePanel(false);
    setAnalysisPanel(true);
    steps_.startAnalysis();
}

void ReportStepDriver::analysisFinished(bool done)
{
    flags_.ProcessActive = false;
    flags_.AnalysisDone = done;
    if (done) {
        CheckNextActions();
        return;
    }
    // Cancelled: the window waits with its subject until the next pass.
    checkMenus();
    steps_.statesChanged();
}

// Cancelling clears SubjectChosen but keeps AnalysisDone, so choosing the same person again leads
// straight to Ready. Only a changed subject calls for a new analysis.
void ReportStepDriver::selectCommand()
{
    if (flags_.ProcessActive || !flags_.DataLoaded)
        return;
    const ReportSteps::SubjectChoice choice = steps_.chooseSubject();
    flags_.SubjectChosen = choice != ReportSteps::SubjectChoice::Cancelled;
    if (choice == ReportSteps::SubjectChoice::Changed)
        flags_.AnalysisDone = false;
    CheckNextActions();
}

// A request that is not negative counts only before data is loaded: 3 gives 3 then, but 5 once
// loaded and 6 once analysed. A negative one bypasses the state, so -11 gives 11.
int ReportStepDriver::PreferencesPanel(int requested, bool dataLoaded, bool analysisDone)
{
    if (requested < 0)
        return -requested;
    const int first = !dataLoaded ? 1 : (!analysisDone ? 5 : 6);
    if (requested < first || requested == 0 || requested > 5)
        return first;
    return requested;
}

void ReportStepDriver::preferencesCommand(int requestedPanel)
{
    if (flags_.ProcessActive)
        return;
    // 0: the panel the user looked at last, as the state allows.
    optsPanel_ = PreferencesPanel(requestedPanel != 0 ? requestedPanel : optsPanel_,
                                  flags_.DataLoaded, flags_.AnalysisDone);
    applyPreferencesOutcome(steps_.showPreferences(optsPanel_));
}

void ReportStepDriver::applyPreferencesOutcome(const ReportSteps::PreferencesOutcome& outcome)
{
    if (!outcome.reloadNeeded && !outcome.reanalysisNeeded)
        return;
    // Without loaded data a request for a new analysis also goes back to the load, but then
    // without forcing a full one.
    if (outcome.reloadNeeded || !flags_.EmbeddedDataLoaded) {
        flags_.DataLoaded = false;
        flags_.SubjectChosen = false;
        setLoadPanel(false);
        if (outcome.reloadNeeded)
            fullLoadDue_ = true;
    } else {
        flags_.AnalysisDone = false;
        flags_.SubjectChosen = false;
        setAnalysisPanel(false);
        ++depth_;
        flags_.SubjectChosen = steps_.chooseSubject() != ReportSteps::SubjectChoice::Cancelled;
        --depth_;
    }
    CheckNextActions();
}

bool ReportStepDriver::prepareCreate()
{
    const auto ready = [this] {
        return flags_.DataLoaded && flags_.AnalysisDone && !flags_.ProcessActive;
    };
    if (!ready())
        return false;
    if (flags_.ShowScopeOptions)
        preferencesCommand(-11);
    // The scope panel may have forced a reload or a new analysis, or the user cancelled the
    // one it started: a report is made only on a model that is loaded and analysed.
    return ready();
}

// Switching off runs the cascade even when this frame is already off, so no later frame stays on.
// The later frames are reported to panelSwitched before this one.
void ReportStepDriver::setLoadPanel(bool on)
{
    if (panels_.load == on && on)
        return;
    const bool changed = panels_.load != on;
    panels_.load = on;
    if (!on)
        setAnalysisPanel(false);
    if (changed)
        steps_.panelSwitched(0, on);
}

void ReportStepDriver::setAnalysisPanel(bool on)
{
    if (panels_.analysis == on && on)
        return;
    const bool changed = panels_.analysis != on;
    panels_.analysis = on;
    if (!on)
        setCreatePanel(false);
    if (changed)
        steps_.panelSwitched(1, on);
}

void ReportStepDriver::setCreatePanel(bool on)
{
    if (panels_.create == on)
        return;
    panels_.create = on;
    menus_.create = on;
    steps_.panelSwitched(2, on);
}

void ReportStepDriver::checkMenus()
{
    const bool embedded = flags_.ReportEmbedded;
    if (!flags_.CurrentGedFile.isEmpty() || embedded) {
        setLoadPanel(flags_.DataLoaded);
        if (!embedded)
            menus_.fileReload = menus_.fileScrivlet = menus_.fileWordpad = true;
    } else {
        setLoadPanel(false);
        if (!embedded)
            menus_.fileReload = menus_.fileScrivlet = menus_.fileWordpad = false;
    }
    if (flags_.DataLoaded) {
        // Without a subject the analysis frame keeps its state, so cancelling the Select dialog
        // does not close it.
        if (flags_.SubjectChosen)
            setAnalysisPanel(true);
        menus_.select = true;
    } else {
        setAnalysisPanel(false);
        menus_.select = menus_.fileScrivlet = menus_.fileWordpad = false;
    }
    setCreatePanel(flags_.AnalysisDone);
    menus_.create = panels_.create;
    menus_.fileReloadVisible = flags_.SaveAndResume && !embedded;
    // Replaces the value set above: re-import needs SaveAndResume, a stand-alone window and a
    // file.
    menus_.fileReload = menus_.fileReloadVisible && !flags_.CurrentGedFile.isEmpty();
}

QString ReportWindowCaption(const QString& currentGedFile, bool embedded,
                            const QString& projectName, bool analysisPanel,
                            const QString& subjectName)
{
    const QString product = QStringLiteral("Rootpress 2012");
    // The later of the two separators counts; with neither, -1 + 1 = 0 keeps the whole name.
    const QString filePart =
        embedded
            ? projectName
            : currentGedFile.mid(
                  qMax(currentGedFile.lastIndexOf(u'/'), currentGedFile.lastIndexOf(u'\\')) + 1);
    if (analysisPanel) {
        QString name = subjectName;
        name.replace(QChar(16), u'.');
        return name + QStringLiteral(" - ") + filePart + QStringLiteral(" - ") + product;
    }
    if (!currentGedFile.isEmpty() || embedded)
        return filePart + QStringLiteral(" - ") + product;
    return product;
}

std::array<quint32, 3> PanelColors(int interfaceContrast)
{
    const quint32 white = 0xFFFFFF;
    std::array<quint32, 3> colors{BlendColors(0xFFFFE5, white, 30),
                                  BlendColors(0xDBFFFE, white, 60), 0xE6FFE5};
    // Works on the colours already blended above, so both lightenings add up; 0 leaves them as
    // they are.
    if (interfaceContrast > 0)
        for (quint32& color : colors)
            color = BlendColors(color, white, interfaceContrast * 10);
    return colors;
}

// A zero total gives 0 instead of a division by zero, and results are held to 0..100. Halves go to
// the even number: 1 of 8 is 12.5 and gives 12, 3 of 8 is 37.5 and gives 38.
int ProgressState::Percent(qint64 done, qint64 total)
{
    if (total == 0)
        return 0;
    return qBound(0, int(std::nearbyint(100.0 * double(done) / double(total))), 100);
}

// percent_ starts at -1, so the first call reports a change even at 0 percent. An empty caption
// keeps the previous one; a given caption asks for a redraw even when nothing differs.
bool ProgressState::update(const QString& caption, qint64 done, qint64 total)
{
    const int p = Percent(done, total);
    if (caption.isEmpty()) {
        if (p == percent_)
            return false;
    } else {
        caption_ = caption;
    }
    percent_ = p;
    return true;
}

} // namespace rw
