// The editor's start-up, the part that needs no window: the interface language, the report
// program's presence and both folder overrides, where the report program lies, the first run of
// this version, the editor's folders and settings, the locale's decimal comma and the file named
// on the command line. The window side (colours, the interface language's texts, the main
// window) follows in the program's start.
#pragma once

#include <QString>
#include <QStringList>

namespace rw {

class EditorContext;

// The registry's places of the editor's and the report program's values.
inline constexpr char EditorRegistryProgram[] = "Rootweave";
inline constexpr char EditorRegistrySection[] = "RTWV";
inline constexpr char ReportRegistryProgram[] = "Rootpress";
inline constexpr char ReportRegistrySection[] = "RTPS";

// Runs the steps in their order. programFolder is the folder of the running program;
// commandLine the program's arguments (a file name with its blanks may come in pieces).
// Stored values that are missing or damaged take their defaults; an error of the file system
// passes to the caller.
void RunEditorStartUp(EditorContext& editor, const QString& programFolder,
                      const QStringList& commandLine);

// The command line's file: every double quote removed, the arguments joined by blanks; empty
// for an empty command line.
QString CommandLineFileName(const QStringList& commandLine);

// True when the locale writes 23 / 4 with a decimal comma.
bool LocaleUsesDecimalComma(const QString& localeName);

// The projects under the projects root: each folder "name" that holds "name/name.rtwv", in
// name order; every folder while saving a project under a new name (saveAs).
QStringList LoadProjectList(const QString& projectsRoot, bool saveAs);

// What the editor opens when it starts without a file named on its command line.
struct StartProject {
    enum Action { Nothing, Open, Choose };
    Action action = Nothing;
    QString projectFile; // Open: the project file
};

// Several projects and "Reload Previous Project" off: the list to choose from. Otherwise the
// last project (the settings' PROJ=) when its file is there, else the only project there is,
// else nothing.
StartProject ChooseStartProject(const QStringList& projectList, bool reloadPrevious,
                                const QString& lastProjectFile, const QString& projectsRoot);

} // namespace rw
