// ReportSession: the report engine as a program uses it, with no window: the run's context and
// record store, then the report's steps in order: the options and the language, the model loaded
// from a project or a GEDCOM file (through the cache file of the report data folder), the subject
// found and the population analysed around it, and the report written on a target. A step that
// cannot be done throws SessionFailure with one line that says why.
//
// A session is used by one thread at a time; its long steps run inside a ReportJob, which gives
// them progress, cancel and questions through callbacks (see ReportJob.h).
#pragma once

#include "core/DataFolders.h"
#include "core/RunContext.h"
#include "gedcom/ImportOptions.h"
#include "press/FileTargets.h"
#include "press/SessionShell.h"
#include "report/model/ModelLoad.h"
#include "report/options/ReportOptions.h"
#include "report/run/ReportRun.h"
#include "store/ProjectFiles.h"
#include "store/RecordStore.h"

#include <QCoreApplication>
#include <QHash>
#include <QString>

#include <functional>
#include <memory>

namespace rw {

class Population;
class ReportModel;
class ReportPhrases;

// Why a step of a session (or of a command over one) could not be done, in one line.
struct SessionFailure {
    QString message;
};

// The report program's data folders for this user, made where missing; in host mode the host's
// settings folder among them.
DataFolders
ReportDataFolders(bool hostMode = false,
                  const QString& programFolder = QCoreApplication::applicationDirPath());

// Refuses a path that is no readable file in words that name it: missing, a folder, or the
// system's reason. kind names the file's role ("GEDCOM", "project", "report options").
void RequireReadableFile(const QString& path, const char* kind);

// The output folder at path, made when missing, as an absolute path; a failure when it cannot be
// made or written into.
QString MakeOutputFolder(const QString& path);

// The output folders a run makes, removed again when the run ends without a report: a failed
// run leaves no empty folder behind (nor any folder above it that it made).
class MadeOutputFolders {
public:
    // Notes which folders of path are missing, then makes them (MakeOutputFolder).
    explicit MadeOutputFolders(const QString& path);
    // Removes the noted folders that are empty, deepest first, unless the run kept them.
    ~MadeOutputFolders();
    MadeOutputFolders(const MadeOutputFolders&) = delete;
    MadeOutputFolders& operator=(const MadeOutputFolders&) = delete;

    void keep() { made_.clear(); }

private:
    QStringList made_; // deepest last
};

// Where a report goes and on what.
struct ReportOutput {
    ReportFormat format = ReportFormat::Text;
    QString folder; // made when missing
    // The printer's page target, which prints into the PDF file at the path; needed for
    // PrinterPdf, and given by a program that has the printer back end.
    PrinterTargetMaker makePrinterTarget;
    QString baseName; // the report file's name without its extension; empty: "RTPS"
    // The process ends right after the report is written (a command): what the run made in
    // memory is left to the system (ReportRunRequest::endsTheProcess).
    bool endsTheProcess = false;
};

// A report model of the editor's project kept from one report window to the next, so that the
// next window's load brings it up to date with the edits made in between (the individuals and
// families on the store's changed-record lists) instead of building it afresh.
struct KeptReportModel {
    std::unique_ptr<ReportModel> model;
    QString signature; // the loading options it was built under
};

class ReportSession {
public:
    ReportSession();
    ~ReportSession();
    ReportSession(const ReportSession&) = delete;
    ReportSession& operator=(const ReportSession&) = delete;

    // The run's state, which the steps share (and the project commands use directly).
    RunContext context;
    SessionShell shell;
    RecordStore store{context};
    ProjectState project;
    ProjectProgress progress;
    ProjectHooks hooks;
    // Told of a large picture while a step reads one (a cut-out the load makes); a job
    // installs its own for its length.
    LargePictureHooks largePicture;
    // Shows each step of a load as it begins and how far it has come, and the index lists'
    // running counts (the job's progress), and its Cancel (the job's token); none: unseen.
    LoadProgress loadProgress;

    ProjectFiles files() { return ProjectFiles{context, store, project, progress, hooks}; }
    // Points the project state at path (file, folder and base name).
    void setProjectFile(const QString& path);
    // The editor's record store, which a report on the editor's open project is made from, with
    // the edits not yet saved; the project file is then not read. None: a project file is loaded
    // into store. The editor leaves the store alone while the report window is open. With kept,
    // a load takes the model kept there when the store's changes allow it and rebuilds only
    // what changed; keepModel gives the model back.
    void useEditorStore(const RecordStore* editorStore, KeptReportModel* kept = nullptr)
    {
        editorStore_ = editorStore;
        kept_ = kept;
    }
    // Whether the last load rebuilt only the changed records of a kept model.
    bool lastLoadUpdatedKeptModel() const { return lastLoadUpdated_; }
    // Leaves the model of the last load to the kept model of useEditorStore when that load
    // completed; true then. Otherwise the kept model is emptied, and the next load builds afresh.
    bool keepModel();
    // Loads a project file into the store. Without keepLastGoodCopy the load writes nothing (the
    // editor's last good copy beside the project is left alone).
    void loadProject(const QString& path, bool keepLastGoodCopy = true);
    // Loads the records of a project file for a command that reads them and ends: nothing is
    // written, and the person list's lines are not read, so the store is not one to show or save.
    void loadProjectRecords(const QString& path);

    // What a step tells on the side (a value of the options file that does not read, a picture
    // the load left out), one line each; standard error until set.
    void setNotice(std::function<void(const QString& line)> notice) { notice_ = std::move(notice); }
    const std::function<void(const QString& line)>& noticeHandler() const { return notice_; }
    void notice(const QString& line) const;

    // The report program's data folders, decided on first use.
    const DataFolders& folders();
    // The folders after the user moved them (the Preferences' folder override); the next load
    // and report use them.
    void moveFolders(const DataFolders& folders);

    // A run for the host program: its own folders and settings file "rtpsbnq.ini" (which is
    // never written), no report cache, no window asked for anything.
    void enterHostMode(const QString& programFolder);
    bool hostMode() const { return context.flags().hostMode; }
    // The settings file that useOptions reads in host mode: the host's settings folder's, else
    // the program folder's.
    QString hostSettingsFile() const;

    // The report options of a settings file (the defaults when path is empty); a missing file is
    // a failure that names it, and so, with refuseProblems, is a value that does not read (else
    // the value keeps its default and a notice says so).
    // importOptions, when given, gets the GEDCOM import options of the file beside it
    // ("rtpsimp.ini" beside "rtps.ini"; the defaults in host mode). olderKeys, when given, gets
    // the options the file set under keys of older files (ReportSettingsRead::olderKeys).
    ReportOptions readOptions(const QString& path, bool refuseProblems = false,
                              ImportOptions* importOptions = nullptr,
                              QHash<QString, QString>* olderKeys = nullptr) const;
    // The options of the report: read, then made to fit the data file and the folders. With
    // refuseProblems (a command's run), a value that does not read and a number outside its
    // key's range (OptionsRefusal) are failures that name them, before anything is loaded.
    void useOptions(const QString& path, bool refuseProblems = false);
    ReportOptions& options() { return options_; }
    const ReportOptions& options() const { return options_; }
    // The GEDCOM import options a GEDCOM file is loaded under.
    ImportOptions& importOptions() { return importOptions_; }
    // Sets the options' output choice to the format (a PDF keeps its choice of links, the HTML
    // site its choice of frames).
    void chooseFormat(ReportFormat format);

    // The report language by its name ("English (US)", "German" ...; empty: the options'
    // choice), loaded from its language file.
    void loadLanguage(const QString& name = {});
    const ReportPhrases& phrases() const { return *phrases_; }

    // The report model of a GEDCOM file or a project, loaded as a report run loads it: a GEDCOM
    // file through the cache file of the report data folder (restored then set when the model
    // came from it), a project from the store. The outcome is the load's own; see requireLoaded.
    LoadOutcome loadModel(const QString& path, const LoaderOptions& loaderOptions,
                          bool* restored = nullptr);
    // The loading options a report run loads the data file at path under: the session's
    // options and import options (and the subject admitted), the file then being the report's.
    LoaderOptions reportLoaderOptions(const QString& path);
    // The same load under reportLoaderOptions, its log told as notices; a failure when the load
    // did not complete.
    void loadModel(const QString& path);
    // The subject named on the command line: the loads under the session's options let its
    // person in whatever its restriction or its deleted mark. Empty: none (a subject chosen in
    // a window gets no such pass).
    void admitSubject(const QString& id) { admittedSubject_ = id; }
    bool hasModel() const { return model_ != nullptr; }
    ReportModel& model() { return *model_; }

    // The row of the person with the identifier (with or without "@"); 0 when none has it.
    qint32 findSubject(const QString& id) const;
    // The population analysed around the subject as a report run analyses it; a subject the
    // model does not hold, or an analysis that ends early, is a failure that says so.
    void analyse(const QString& subject);
    bool hasPopulation() const { return population_ != nullptr; }
    Population& population() { return *population_; }

    // The run's request for the output: the files the report data folders hold (section list,
    // introduction, pictures ...) for the report's language, the output folder made, and the
    // session's targets, which the request uses until the next request.
    ReportRunRequest runRequest(const ReportOutput& output);
    // The report of the analysed population written on the output's target; hooks get its
    // progress. The outcome is the run's own.
    ReportRunOutcome writeReport(const ReportOutput& output, const ReportRunHooks& hooks = {});

    // Leaves the model, the population and the store's records to the end of the process instead
    // of freeing them: a large tree takes a noticeable part of a command's run to free piece by
    // piece, just before its process exits anyway. Under the address sanitizer they are freed as
    // usual.
    void leaveToProcessEnd();

private:
    enum class ProjectLoadKind { Editing, ReadOnly, RecordsOnly };
    void load(const QString& path, ProjectLoadKind kind);
    LoadOutcome loadEditorModel(const LoaderOptions& loaderOptions, BuildRequest& request);

    std::function<void(const QString&)> notice_;
    const RecordStore* editorStore_ = nullptr;
    KeptReportModel* kept_ = nullptr;
    QString builtSignature_; // of the last load of the editor's store that completed
    bool lastLoadUpdated_ = false;
    std::unique_ptr<DataFolders> folders_;
    ReportOptions options_;
    ImportOptions importOptions_;
    std::unique_ptr<ReportPhrases> phrases_;
    std::unique_ptr<ReportModel> model_;
    std::unique_ptr<Population> population_;
    std::unique_ptr<FileTargets> targets_;
    QString dataFile_;    // the file the model came from, as the user named it
    QString optionsFile_; // the report settings file read by useOptions; empty: defaults
    QHash<QString, QString> olderOptionKeys_; // of optionsFile_ (ReportSettingsRead::olderKeys)
    QString admittedSubject_;
    QString programFolder_; // host mode: the second place of the host's settings file
};

// A failure with the load's own message, naming the file, when the load of path did not
// complete.
void RequireLoaded(const QString& path, const LoadOutcome& outcome);

} // namespace rw
