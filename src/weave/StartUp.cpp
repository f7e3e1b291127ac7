/*
 * Fills an EditorContext before a window exists, in one fixed pass from RunEditorStartUp. Registry
 * values come first: the editor's folder settings are read before the report program's, which may
 * copy them, and before the folders are set from them. The settings file follows and can replace
 * the registry's language, then the command line can replace the project file the settings named.
 * The project list comes last because it looks below the projects root. ChooseStartProject is
 * separate: it decides from values handed to it and the files on disk, and changes nothing.
 */
#include "weave/StartUp.h"

#include "core/RunContext.h"
#include "i18n/LanguageTable.h"
#include "platform/Registry.h"
#include "weave/EditorContext.h"

#include <QDir>
#include <QFileInfo>
#include <QLocale>

namespace rw {

namespace {

const QString Editor = QLatin1String(EditorRegistryProgram);
const QString EditorSection = QLatin1String(EditorRegistrySection);
const QString Report = QLatin1String(ReportRegistryProgram);
const QString ReportSection = QLatin1String(ReportRegistrySection);

// The version whose first run shows the family view.
constexpr qint64 ThisProgVer = 2012;

QString withoutNulls(QString text)
{
    // Removes NULs at any place, so a stored value made of nothing but NULs counts as empty.
    return text.remove(QChar(0));
}

// Needs start.RTWVFolders filled already: without the report program, its folder override is
// copied from the editor's.
void readReportProgram(StartupValues& start, const Registry& registry, const QString& folder)
{
    start.RTPSInstalled = !withoutNulls(registry.value(Report, ReportSection, "RunPath")).isEmpty();
    start.RTPSFolders = ReadDataFolderSettings(registry, folder, false);
    if (!start.RTPSInstalled) {
        start.RTPSFolders.RTPSFolderOverride = start.RTWVFolders.FolderOverrideOn;
        start.RTPSFolders.RTPSFolderLocation = start.RTWVFolders.FolderLocationPath;
    }
    // The class key's default value of the report program's install path, cut at its NUL.
    const QString installPath = registry.value("Classes", "Rootpress/InstallPath", "Default");
    // Without a NUL indexOf gives -1, and left(-1) returns the whole text. A NUL in front gives an
    // empty text, which the next test replaces by the program's own folder.
    start.RTPSInstallFolder = installPath.left(installPath.indexOf(QChar(0)));
    if (start.RTPSInstallFolder.isEmpty())
        start.RTPSInstallFolder = folder;
}

// Every start writes this version; an older or missing one marks the first run of it.
void checkProgramVersion(StartupValues& start, Registry& registry)
{
    // Read before the write below, or the version would be compared with itself. A missing value
    // reads as 0, and 0 < 2012 marks a first run.
    const qint64 stored = registry.number(Editor, EditorSection, "ProgVer", 0);
    start.FirstRunOfVersion = stored < ThisProgVer;
    registry.setValue(Editor, EditorSection, "ProgVer", QString::number(ThisProgVer));
}

} // namespace

QString CommandLineFileName(const QStringList& commandLine)
{
    return commandLine.join(u' ').remove(u'"');
}

bool LocaleUsesDecimalComma(const QString& localeName)
{
    // 23 / 4 is 5.75, exact in binary and below 1000, so no thousands separator can be mistaken
    // for the decimal comma.
    return QLocale(localeName).toString(23.0 / 4).contains(u',');
}

QStringList LoadProjectList(const QString& projectsRoot, bool saveAs)
{
    QStringList names;
    const QDir root(projectsRoot);
    for (const QString& name : root.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name)) {
        if (saveAs || QFileInfo(root.filePath(name + u'/' + name + ".rtwv")).isFile())
            names << name;
    }
    return names;
}

StartProject ChooseStartProject(const QStringList& projectList, bool reloadPrevious,
                                const QString& lastProjectFile, const QString& projectsRoot)
{
    // With reloadPrevious set, two or more projects go on to the last file; if that fails, the
    // result is Nothing.
    if (projectList.size() >= 2 && !reloadPrevious)
        return {StartProject::Choose, {}};
    // Only a project file: a GEDCOM file kept there by an earlier run would be imported again,
    // into a new project beside the one made of it before.
    const QFileInfo last(lastProjectFile);
    if (!lastProjectFile.isEmpty() && last.isFile() &&
        last.suffix().compare(u"rtwv", Qt::CaseInsensitive) == 0)
        return {StartProject::Open, last.absoluteFilePath()};
    // The file is tested again because a list made with saveAs also holds folders without one.
    if (projectList.size() == 1 && !projectList.front().isEmpty()) {
        const QString& name = projectList.front();
        const QString only = QDir(projectsRoot).filePath(name + u'/' + name + ".rtwv");
        if (QFileInfo(only).isFile())
            return {StartProject::Open, only};
    }
    return {};
}

void RunEditorStartUp(EditorContext& editor, const QString& programFolder,
                      const QStringList& commandLine)
{
    StartupValues& start = editor.start;
    Registry& registry = editor.registry;
    start.GuiLanguage =
        ValidGuiLang(registry.value(Editor, EditorSection, "InstallLanguage", DefaultGuiLanguage));
    start.NoPicFile = programFolder + "/nopic.jpg";
    start.DecimalComma = LocaleUsesDecimalComma(QLocale::system().name());
    editor.run.flags().decimalComma = start.DecimalComma;
    start.RTWVFolders = ReadEditorFolderSettings(registry);
    readReportProgram(start, registry, programFolder);
    SetRTWVFileLocations(editor.folders, start.RTWVFolders);
    checkProgramVersion(start, registry);

    // The settings file, when there is one, keeps the language chosen last in the editor.
    const QString settingsFile = editor.settingsFile();
    ReadRTWVini(editor.settings, settingsFile);
    editor.importOptions = LoadImportOptions(editor.importOptionsFile());
    if (QFileInfo::exists(settingsFile))
        start.GuiLanguage = editor.settings.GuiLanguage;
    // From here both places hold the same language, whether or not a settings file exists.
    editor.settings.GuiLanguage = start.GuiLanguage;
    editor.formStack.WinCascadeMode = editor.settings.WinCascadeMode;

    const QString named = CommandLineFileName(commandLine);
    if (!named.isEmpty()) {
        const QFileInfo file(named);
        if (file.isFile()) {
            start.CommandLineFile = file.absoluteFilePath();
            // A missing file leaves the settings' project file as it was.
            editor.settings.ProjectFile = start.CommandLineFile;
        } else {
            start.MissingCommandLineFile = named;
        }
    }
    editor.ProjectList = LoadProjectList(editor.folders.ProjectsRoot, false);
}

} // namespace rw
