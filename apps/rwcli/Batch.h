// What every rwcli command shares: a run with no windows, whose questions take the answer that
// changes no file, and whose messages are kept so that a failure can be told in one line.
#pragma once

#include "core/DataFolders.h"
#include "core/RunContext.h"
#include "core/Shell.h"
#include "gedcom/GedcomLoad.h"
#include "report/model/ModelLoad.h"
#include "report/options/ReportOptions.h"
#include "report/population/Population.h"
#include "report/run/ReportRun.h"
#include "store/ProjectFiles.h"
#include "store/RecordStore.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

namespace rw::cli {

// Messages are kept, not shown; a question answers No (or Cancel), so that nothing a command
// did not ask for happens to the user's files (a damaged project is not replaced by its last
// good copy, say).
class BatchShell : public Shell {
public:
    MessageResult messageBox(const QString& text, const QString& title, MessageButtons buttons,
                             MessageIcon icon) override;
    void setClipboardText(const QString&) override {}
    void unloadAllForms(const QString&) override {}
    void setScreenMousePointer(MousePointer) override {}
    bool inputWaiting() override { return false; }
    void runPendingEvents() override {}

    // The command line's answer to the questions titled title ("File Exists" under the report's
    // overwrite switch, say); every other question takes the answer that changes no file.
    void setAnswer(const QString& title, MessageResult answer) { answers_.insert(title, answer); }

    // The first message shown, with its title, on one line; empty when none was.
    QString firstMessage() const;
    // The text alone of the first and of the last message shown, on one line.
    QString firstText() const;
    QString lastText() const;

private:
    struct Shown {
        QString title;
        QString text;
    };
    std::vector<Shown> messages_;
    QHash<QString, MessageResult> answers_;
};

// One command's run: its context, store and the state of the project it works on.
struct Batch {
    Batch();

    RunContext context;
    BatchShell shell;
    RecordStore store{context};
    ProjectState project;
    ProjectProgress progress;
    ProjectHooks hooks;

    ProjectFiles files() { return ProjectFiles{context, store, project, progress, hooks}; }
    // Points the project state at path (file, folder and base name).
    void setProjectFile(const QString& path);
};

// Thrown by a command to end with a one-line message and a failure status.
struct CommandFailure {
    QString message;
};

// A command's words: its positional arguments and its "--name value" options.
struct Arguments {
    QStringList positional;
    QHash<QString, QString> options;

    QString option(const QString& name) const { return options.value(name); }
};
// Splits args; an option that is not in known, or that lacks its value, is a failure, and so is
// a count of positional arguments other than positionalCount. The switches take no value; one
// given is in options with the value "1".
Arguments ParseArguments(const QStringList& args, const QStringList& known, int positionalCount,
                         const QString& usage, const QStringList& switches = {});

// The commands; each returns the exit status or throws CommandFailure.
int RunImport(const QStringList& args);
int RunSaveAs(const QStringList& args);
int RunInfo(const QStringList& args);
int RunExport(const QStringList& args);
int RunModel(const QStringList& args);
int RunOptions(const QStringList& args);
int RunPopulation(const QStringList& args);
int RunReport(const QStringList& args);

// Shared steps of the commands.
// Reads a GEDCOM file into the store as the editor's import does, the project state naming
// the project it goes into. The processing report's notices go to standard error.
void ImportGedcomFile(Batch& batch, const QString& gedcomPath, const QString& optionsPath);
// The one line of standard error on the unrecognised lines an import left out.
QString DroppedLinesLine(const DroppedLines& dropped);
// Reads a GEDCOM file into the store to see what it holds; nothing is written. encodingName
// gets the character set the file was read in.
void ReadGedcomFile(Batch& batch, const QString& gedcomPath, QString& encodingName);
// Refuses a path that is no readable file in words that name it: missing, a folder, or the
// system's reason. kind names the file's role ("GEDCOM", "project", "import options").
void RequireReadableFile(const QString& path, const char* kind);
// Loads a project file. Without keepLastGoodCopy the load writes nothing (the editor's last good
// copy beside the project is left alone).
void LoadProjectFile(Batch& batch, const QString& path, bool keepLastGoodCopy = true);
void SaveProjectFile(Batch& batch);
// The project encoding of "ansi", "utf8" or "utf16".
qint16 ProjectEncodingNamed(const QString& name);
QString ProjectEncodingName(qint16 encoding);
// The report program's data folders for this user, made where missing.
DataFolders ReportDataFolders();
// The report model of a GEDCOM file or a project, loaded as a report run loads it: a GEDCOM
// file through the cache file of the report data folder (restored then set when the model came
// from it), a project from its store.
LoadOutcome LoadReportModel(Batch& batch, const QString& path, const LoaderOptions& options,
                            ReportModel& model, bool* restored = nullptr);
// The report options of a settings file (the defaults when path is empty); a missing file is a
// failure that names it, and so, with refuseProblems, is a value that does not read (else the
// value keeps its default and standard error says so).
ReportOptions ReadReportOptions(const Batch& batch, const QString& path,
                                bool refuseProblems = false);
// The files of a report run that the report data folders hold (section list, introduction,
// pictures ...), for a report in that language; the format, output folder and targets are the
// caller's.
ReportRunRequest ReportRequestFrom(const DataFolders& folders, const QString& reportLanguage);
// The row of the person with the identifier (with or without "@"); 0 when none has it.
qint32 FindSubject(const ReportModel& model, const QString& id);
// The --subject option without its "@"s; a failure when it is missing.
QString SubjectOption(const Arguments& parsed, const QString& usage);
// The population analysed around the subject as a report run analyses it; a subject the model
// does not hold, or an analysis that ends early, is a failure that says so.
void AnalyseAroundSubject(Batch& batch, ReportModel& model, const ReportOptions& options,
                          const QString& file, const QString& subject, Population& population);
// A failure with the load's own message when the load did not complete.
void ThrowUnlessLoaded(const LoadOutcome& outcome);

// Leaves an object that lives until the command's process ends to the operating system instead
// of freeing it: the model and the population of a large tree take a noticeable part of a
// report run to free piece by piece, just before the process exits anyway. Under the address
// sanitizer, whose leak check runs at exit, the object is freed as usual.
template <typename T> void LeaveToProcessEnd(std::unique_ptr<T> object)
{
#if defined(__SANITIZE_ADDRESS__)
    object.reset();
#else
    (void)object.release();
#endif
}

} // namespace rw::cli
