// RTPSForm: the report program's main window. It mirrors the engine's step driver and content
// rules: frames, labels, boxes, lists, menus and tool bar follow their states; loading, the
// analysis and the report run go to a worker thread through ReportWork, with progress and
// Cancel, and the window is usable again however the work ends.
#pragma once

#include "core/DataFolders.h"
#include "core/Strings.h"
#include "core/UpdateCheck.h"
#include "press/FileInUse.h"
#include "press/FindIndividual.h"
#include "press/RecentFiles.h"
#include "press/ReportContentRules.h"
#include "press/ReportFileNaming.h"
#include "press/ReportWindowState.h"
#include "press/ReportWork.h"
#include "press/SubjectTable.h"

#include "ui/base/InterfaceLanguageForm.h"
#include "ui/base/JobRunner.h"
#include "ui/base/LanguageSwitch.h"
#include "ui/base/Relabelling.h"

#include <QIcon>
#include <QMainWindow>
#include <QMutex>

#include <array>
#include <atomic>
#include <functional>
#include <map>
#include <memory>
#include <optional>

class QAction;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QMenu;
class QProgressDialog;
class QPushButton;
class QTimer;
class QToolBar;

namespace rw {

class DesktopServices;
struct FileDialogRequest;
class TextLookup;
struct ReportSettingsContext;
struct SectionPanelSetup;

struct ReportWindowSetup {
    bool embedded = false;
    // Embedded: the report program has run in this profile (it leaves its folder in the
    // settings); until it has, the window is in embedded mode.
    bool reportProgramInstalled = false;
    QString projectName; // embedded: the editor's project
    QString gedcomFile;  // stand-alone: the file of the command line or the one reported on last
    bool subjectFromCommandLine = false;
    QString outputFolder; // where reports are written
    // The root of the web reports' folders ("Web Report Folders"); empty: the output folder.
    QString webReportsFolder;
    QString programFolder; // where scrivlet lies
    QStringList reportLanguages;
    // The report languages installed now, asked each time the list is filled, so that it
    // follows language files installed or removed meanwhile; without it the list above stays.
    std::function<QStringList()> installedReportLanguages;
    QString flagsFolder; // the languages' flags ("Languages/Interface/"); empty: none shown
    const TextLookup* text = nullptr; // the interface language; English when null
    // Writes the settings file (the options, the recent files); called after each change of
    // file and before each report.
    std::function<void()> saveSettings;
    // The settings file's context (folders, host mode) for the Preferences' templates.
    ReportSettingsContext* settings = nullptr;
    // The override of the report folders, kept apart from the settings file, and how the
    // Preferences keep a change of it (before the settings file is written): it gives back the
    // folders now in force, which the window takes at once.
    bool folderOverride = false;
    QString folderLocation;
    std::function<DataFolders(bool override, const QString& folder)> keepFolders;
    // Called with a message line the window logs (things not yet available, say).
    std::function<void(const QString&)> log;
    // Stand-alone: the interface language dialog; true when the language was changed (the
    // window's texts then follow). The flag of the interface language for the tool bar.
    std::function<bool()> chooseInterfaceLanguage;
    // Stand-alone: the import options dialog over the window; true when an option changed and
    // the GEDCOM file must be read again.
    std::function<bool(QWidget* window)> importOptions;
    std::function<QIcon()> interfaceLanguageFlag;
    // The section control panel's files: "rtps.sec" and the branch choices in the settings
    // folder, "Custom Sections" and "Configuration Files" in the report folder, descriptor
    // files and the user's introduction templates in the custom-files folder, the installed
    // templates, and the current report language's template name.
    QString settingsFolder;
    QString reportFolder;
    QString customFilesFolder;
    QString templatesFolder;
    std::function<QString()> introFileName;
    // Puts a subject's saved settings back ("Recover Configuration"); none hides the button.
    std::function<bool(const QString& copy)> recoverSubjectConfig;
    // Stand-alone: where Help's update check and discussion forum reach (none: both say that
    // the internet cannot be reached).
    OnlineAddresses online;
    // The About box's e-mail link: the support e-mail window.
    std::function<void()> emailSupport;
};

class ReportMainWindow : public QMainWindow, public Relabelling, private ReportSteps {
    Q_OBJECT
public:
    ReportMainWindow(ReportWork& work, DesktopServices& desktop, ReportWindowSetup setup,
                     QWidget* parent = nullptr);
    ~ReportMainWindow() override;

    // The first activation: the lists, then the step driver's first pass.
    void start();
    // After the interface language changed: the language button's flag (the buttons' tips are
    // their menu entries' captions and follow them).
    void updateToolBar();
    // What the interface-language switch re-labels of the window: its caption, the output-format
    // list, the tool bar and the recent files.
    ReportSwitchHooks languageHooks();
    // The texts the window took from the interface language as it was built: menus, frames,
    // boxes, labels and buttons.
    void relabel(const Translation& now) override;
    // Panels that widened (another language's captions, laid over the controls after the window
    // relabelled itself, or its font) make the window grow with them.
    void growToPanels();
    QSize sizeForPanels(QSize panels) const;
    int barsHeight() const;

    ReportStepDriver& driver() { return driver_; }
    ReportContentRules& rules() { return rules_; }
    RecentFiles& recentFiles() { return recent_; }
    bool busy() const { return working_; }
    // The last report's files.
    const QStringList& reportFiles() const { return reportFiles_; }

    // Commands, as the menus and the tool bar run them.
    void openFileCommand();
    void openRecentFile(int n);
    void selectCommand();
    void createCommand();
    void estimateSizeCommand();
    void scrivletCommand();
    void textEditorCommand();
    void helpCommand();
    void checkForUpdatesCommand();
    void resetSettingsCommand();
    void resetSectionsCommand();
    void importOptionsCommand();
    void imageStoreCommand(ImageStoreCommand command);
    void sectionsCommand();
    void branchSelectCommand(BranchClass kind);
    void retrieveSectionSetCommand();

Q_SIGNALS:
    // Work on the worker thread ended and the window took its result.
    void workFinished();

protected:
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Inside the editor before the report program has ever run here ("Embedded Mode"): the
    // report's own Preferences and Sections are left out.
    bool embeddedMode() const { return setup_.embedded && !setup_.reportProgramInstalled; }
    FileDialogRequest reportSaveRequest(const QString& folder, const QString& defaultFile) const;

    // ReportSteps
    QString chooseGedcomFile() override;
    bool fileExists(const QString& path) override;
    void reportMissingFile(const QString& path) override;
    void fileTaken(const QString& path) override;
    void startLoad(const QString& path, bool embedded, bool fullLoad) override;
    SubjectChoice chooseSubject() override;
    void startAnalysis() override;
    PreferencesOutcome showPreferences(int panel) override;
    void panelSwitched(int panel, bool on) override;
    void statesChanged() override;

    QString GuiStr(const QString& english) const;
    void buildMenus();
    void buildToolBar();
    void fillOutputFormats(int selected);
    void runCreate(const QString& folder, const QString& baseName);
    void keepSubjectSettings();
    bool askFileInUse(const QString& unopenedFile);
    bool askRetryNamedFile();
    std::optional<ReportFilePlace> reportFilePlace();
    QString webReportFolder();
    void openWrittenFile(const QString& path, const char* writtenTo);
    void tellNotices(const QStringList& notices);
    void fillReportLanguages();
    void forgetFailedFile();
    QWidget* buildDataFrame();
    QWidget* buildAnalysisFrame();
    QWidget* buildContentFrame();
    QWidget* buildOutputFrame();
    QCheckBox* addBox(ContentBox box, const QString& name, const QString& caption);
    QPushButton* addButton(ContentButton button, const QString& name, const QString& tip);

    // Runs work on a worker thread with the progress window up; then runs done on this thread.
    void runWork(std::function<void(const WorkProgress&)> work, std::function<void()> done);
    void workEnded(JobEnd end);
    void endWork();
    void showProgress();
    QString boxCaption(ContentBox box) const;
    void showPagesCreated(qint32 pages);
    void showPagesCaption();

    void fitBoxes();
    void showRules();  // the boxes, buttons and surrounds from the rules
    void showStates(); // frames, menus, caption from the driver
    void clearLoadCounters();
    void clearAnalysisCounters();
    void updateRecentMenu();
    void checkEditedFile();
    void reimportIfChanged(const QString& file);
    // Asks the question of a reset command; true on Yes.
    bool confirmReset(const QString& question);
    void loadBranchSelections();
    SectionPanelSetup sectionPanelSetup();

    ReportWork& work_;
    DesktopServices& desktop_;
    ReportWindowSetup setup_;
    ReportStepDriver driver_;
    ReportContentRules rules_;
    RecentFiles recent_;
    FlagPictures flags_;                          // beside the report languages
    std::optional<RecentFiles> recentBeforeLoad_; // while a newly taken file loads
    LanguageCaptions texts_;
    TextOrder order_;
    SelectionTable subjectTable_;
    FindMemory find_;
    QString subjectName_;
    QStringList reportFiles_;
    std::unique_ptr<FileInUseFlow> fileInUse_; // while the report file cannot be opened
    bool namedByUser_ = false;                 // the report's file is the one the save dialog gave
    qint64 loadedFileTime_ = -1;               // the file's time when its data were loaded
    bool editPending_ = false;                 // the desktop's editor was opened on the file

    bool working_ = false;
    bool closing_ = false; // asked to close while work ran: the work's end closes it
    JobRunner* jobs_ = nullptr;
    JobViewCalls workView_;          // the progress window, as the running work shows it
    std::function<void()> workDone_; // what follows the running work on this thread
    bool showingRules_ = false;
    QSize panelsShown_; // the panels' size the window last grew for
    bool growing_ = false;
    QMutex progressLock_;
    QString progressCaption_;
    qint64 progressDone_ = 0, progressTotal_ = 0;
    double progressLargeMegaPix_ = 0; // a large picture being read; 0: none
    qint32 progressPages_ = -1;       // the pages a report being created has come to; -1: none
    bool webPagesCounted_ = false;    // the report being created, or the last, is a web site
    bool progressPending_ = false;
    // The rows of each index list (by IndexList) while a load collects them; -1: none told.
    std::array<qint32, 4> progressListRows_{-1, -1, -1, -1};
    ProgressState progressShown_;
    QString progressLine_; // the text line shown
    QProgressDialog* progress_ = nullptr;

    QGroupBox* dataFrame_ = nullptr;
    QGroupBox* analysisFrame_ = nullptr;
    QGroupBox* contentFrame_ = nullptr;
    QGroupBox* outputFrame_ = nullptr;
    std::vector<QLabel*> loadLabels_;     // Label2, Label3, ... in the order of the frame
    std::vector<QLabel*> analysisLabels_; // Label4, Label9, ...
    // The data frame's counters of the index lists, by IndexList.
    std::array<QLabel*, 4> listCounters_{};
    std::array<QCheckBox*, ContentBoxCount> boxes_{};
    std::array<QString, ContentBoxCount> captions_; // in English
    std::array<QPushButton*, ContentButtonCount> buttons_{};
    std::array<QWidget*, 3> surrounds_{};
    QPushButton* estimateButton_ = nullptr;
    std::array<QPushButton*, 2> selectAllButtons_{};
    QComboBox* reportType_ = nullptr;
    QComboBox* printers_ = nullptr;
    QComboBox* language_ = nullptr;
    QPushButton* createButton_ = nullptr;
    QLabel* pagesCaption_ = nullptr;
    QLabel* pages_ = nullptr;

    std::map<QString, QAction*> actions_; // by menu name ("menuFileOpen" ...)
    std::array<QAction*, RecentFiles::Size> recentActions_{};
    QToolBar* toolBar_ = nullptr;
};

} // namespace rw
