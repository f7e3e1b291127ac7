// The report window's steps: choose a GEDCOM file (or take the editor's project), load the report
// model, choose the subject, analyse, then wait ready for Create. ReportStepDriver holds the
// flags and decides the next step; what a step does (ask for a file, load on a worker thread,
// show the subject dialog) is asked of its ReportSteps, which the window or a test implements.
// Loading and analysis end asynchronously: the window reports their end with loadFinished and
// analysisFinished, and the driver goes on from there.
#pragma once

#include "platform/Colours.h"

#include <QString>
#include <QtGlobal>

#include <array>
#include <functional>

namespace rw {

enum class ReportStep { ChooseFile, Load, WaitForSubject, Analyse, Ready, Busy };

// The three frames of the window, data -> analysis -> content and output. Switching one off
// switches every later one off; switching one on leaves the later ones alone.
struct PanelStates {
    bool load = false;
    bool analysis = false;
    bool create = false;
    friend bool operator==(const PanelStates&, const PanelStates&) = default;
};

// What the menus and the tool bar offer in the state reached.
struct MenuStates {
    bool fileReload = false;        // "Re-import from GEDCOM File"
    bool fileReloadVisible = false; // only with the cache on and stand-alone
    bool fileScrivlet = false;      // and "edsc" on the tool bar
    bool fileWordpad = false;       // and "edwp"
    bool select = false;            // and "sel"
    bool create = false;            // and "create"
    friend bool operator==(const MenuStates&, const MenuStates&) = default;
};

class ReportSteps {
public:
    virtual ~ReportSteps() = default;
    // The open-file dialog; empty when the user cancels.
    virtual QString chooseGedcomFile() = 0;
    virtual bool fileExists(const QString& path) = 0;
    // "You must select an existing GEDCOM (ged) file."
    virtual void reportMissingFile(const QString& path) = 0;
    // A new file was taken: remember it (recent files, settings file).
    virtual void fileTaken(const QString& path) = 0;
    // Starts loading path (the editor's project when embedded) and returns; the window calls
    // ReportStepDriver::loadFinished when it ends, however it ends. With fullLoad the report
    // cache must not be used (the loading options changed since it was written).
    virtual void startLoad(const QString& path, bool embedded, bool fullLoad) = 0;
    // The subject dialog, modal.
    enum class SubjectChoice { Cancelled, Unchanged, Changed };
    virtual SubjectChoice chooseSubject() = 0;
    // Starts the analysis around the chosen subject; the window calls analysisFinished.
    virtual void startAnalysis() = 0;
    // The preferences at the given panel before an analysis or a report; returns what the
    // dialog changed. Until the dialog exists it opens nothing.
    struct PreferencesOutcome {
        bool reloadNeeded = false;
        bool reanalysisNeeded = false;
    };
    virtual PreferencesOutcome showPreferences(int panel) = 0;
    // A frame was switched on or off (0 data, 1 analysis, 2 content and output): the window
    // empties the counters of a frame switched off and runs the enabling pass of the content
    // boxes when the content frame comes on.
    virtual void panelSwitched(int /*panel*/, bool /*on*/) {}
    // The frames, menus and caption may have changed.
    virtual void statesChanged() = 0;
};

class ReportStepDriver {
public:
    struct Flags {
        QString CurrentGedFile;
        bool ReportEmbedded = false;
        bool DataLoaded = false;
        bool EmbeddedDataLoaded = false;
        bool SubjectChosen = false;
        bool AnalysisDone = false;
        bool ProcessActive = false;
        bool FileChoiceCancelled = false;
        bool SubjectFromCommandLine = false; // CommandLineFlags(0): also the editor's subject
        bool FileFromCommandLine = false;    // CommandLineFlags(1): CommandLineFile is taken
        QString CommandLineFile;             // without the dialog at the first file step
        bool SaveAndResume = false;          // SAVR is 1
        bool ShowAnalysisOptions = false;    // SHAO is 1
        bool ShowScopeOptions = false;       // SHRO is 1
    };

    explicit ReportStepDriver(ReportSteps& steps) : steps_(steps) {}

    Flags& flags() { return flags_; }
    const Flags& flags() const { return flags_; }
    const PanelStates& panels() const { return panels_; }
    const MenuStates& menus() const { return menus_; }

    // The step the flags call for; Busy while a load or an analysis runs.
    ReportStep nextStep() const;
    // Performs the due steps until one waits for the user or for work on another thread.
    void CheckNextActions();

    // The end of the work started by startLoad and startAnalysis.
    void loadFinished(bool complete);
    void analysisFinished(bool done);

    // The open-file command: asks for a file, and goes on with it.
    void openFileCommand();
    // A file from the recent list or the command line, known to exist.
    void takeFile(const QString& path);
    // The Select command: the subject dialog again.
    void selectCommand();
    // The Preferences command (panel 0: the one looked at last, as the state allows), or a step
    // that shows the preferences first (panel negative: that panel whatever the state). Sends
    // the window back a step when the dialog asks.
    void preferencesCommand(int requestedPanel);
    // The Create command's check before and after the scope preferences: true when a report may
    // start, the model loaded and analysed; the preferences may have sent the window back.
    bool prepareCreate();

    // What a dialog that changed the loading or analysis options asks for: the data read again
    // (the report cache left aside) or the subject chosen and analysed again.
    void applyPreferencesOutcome(const ReportSteps::PreferencesOutcome& outcome);
    // The re-import command, and Yes to reading an edited file again: the loaded data dropped,
    // the file read again past the report cache and the subject chosen anew.
    void reimport() { applyPreferencesOutcome({true, false}); }

    // The panel the preferences open at for a requested panel (negative: that panel always).
    static int PreferencesPanel(int requested, bool dataLoaded, bool analysisDone);
    int lastPreferencesPanel() const { return optsPanel_; }

private:
    void chooseFileStep();
    void loadStep();
    void analysisStep();
    void setLoadPanel(bool on);
    void setAnalysisPanel(bool on);
    void setCreatePanel(bool on);
    void checkMenus();

    ReportSteps& steps_;
    Flags flags_;
    PanelStates panels_;
    MenuStates menus_;
    int optsPanel_ = 0;
    bool fullLoadDue_ = false;
    int depth_ = 0; // CheckNextActions nesting, so that the menus are brought up to date once
};

// The window caption: "Rootpress 2012", the file (or project) in front once one is chosen, and
// the subject's name in front of that while the analysis frame is on.
QString ReportWindowCaption(const QString& currentGedFile, bool embedded,
                            const QString& projectName, bool analysisPanel,
                            const QString& subjectName);

// The three highlight colours of the frames (data and analysis, content, output) as 0xRRGGBB,
// lightened towards white by the contrast option (0..9 tenths).
std::array<quint32, 3> PanelColors(int interfaceContrast);

// The progress display's arithmetic: the percentage, rounded half to even, and whether a call
// changes anything on the screen (a call without a caption and with the same percentage does
// not).
class ProgressState {
public:
    // True when the display must be redrawn.
    bool update(const QString& caption, qint64 done, qint64 total);
    int percent() const { return percent_; }
    const QString& caption() const { return caption_; }
    static int Percent(qint64 done, qint64 total);

private:
    QString caption_;
    int percent_ = -1;
};

} // namespace rw
