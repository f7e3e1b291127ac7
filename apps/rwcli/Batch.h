// What every rwcli command shares: a run with no windows, whose questions take the answer that
// changes no file, and whose messages are kept so that a failure can be told in one line.
#pragma once

#include "core/WriteTarget.h"
#include "gedcom/GedcomLoad.h"
#include "press/CommandArguments.h"
#include "press/ReportSession.h"

#include <QString>
#include <QStringList>

namespace rw::cli {

// One command's run: a report session, whose context, store and project state the project
// commands use too. Its questions take the answer that changes no file unless the command line
// set one, so that nothing a command did not ask for happens to the user's files (a damaged
// project is not replaced by its last good copy, say).
using Batch = ReportSession;

// Thrown by a command to end with a one-line message and a failure status.
using CommandFailure = SessionFailure;

// The commands; each returns the exit status or throws CommandFailure.
int RunImport(const QStringList& args);
int RunSaveAs(const QStringList& args);
int RunInfo(const QStringList& args);
int RunExport(const QStringList& args);
int RunModel(const QStringList& args);
int RunOptions(const QStringList& args);
int RunPopulation(const QStringList& args);
int RunReport(const QStringList& args);
int RunChecks(const QStringList& args);
int RunCheck(const QStringList& args);
int RunDatasheet(const QStringList& args);
int RunMerge(const QStringList& args);
int RunBranches(const QStringList& args);

// Shared steps of the commands.
// A failure when target is a folder or one of the files the command reads; checked before the
// command reads or writes anything.
void RequireWriteTarget(const QString& target, std::initializer_list<ReadFile> inputs);
// Whether the path names a project file (by its extension) rather than a GEDCOM file.
bool IsProjectFile(const QString& path);
// Reads a GEDCOM file into the store as the editor's import does, the project state naming
// the project it goes into. The processing report's notices go to standard error.
void ImportGedcomFile(Batch& batch, const QString& gedcomPath, const QString& optionsPath);
// The one line of standard error on the unrecognised lines an import left out.
QString DroppedLinesLine(const DroppedLines& dropped);
// Reads a GEDCOM file into the store to see what it holds; nothing is written. encodingName
// gets the character set the file was read in. A file without its trailer is told on standard
// error, the line naming the command.
void ReadGedcomFile(Batch& batch, const char* command, const QString& gedcomPath,
                    QString& encodingName);
// Saves the project the state names; a failure with the save's own message when it was not.
void SaveProjectFile(Batch& batch);
// The project encoding of "ansi", "utf8" or "utf16".
qint16 ProjectEncodingNamed(const QString& name);
QString ProjectEncodingName(qint16 encoding);

} // namespace rw::cli
