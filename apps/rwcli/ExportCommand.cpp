// export: a project written as GEDCOM for one of the target programs, with the export settings
// of the editor's settings file; the command's options override them.
#include "Batch.h"

#include "core/DataFolders.h"
#include "gedcom/writer/GedcomExport.h"
#include "platform/Registry.h"
#include "store/EditorSettings.h"

#include <QDir>
#include <QTextStream>

namespace rw::cli {

namespace {

// The editor's own settings, as the editor reads them at its start.
EditorSettings ReadEditorSettings()
{
    const Registry registry;
    EditorFolders folders;
    // Only read: the command creates no folder of the editor's.
    SetRTWVFileLocations(folders, ReadEditorFolderSettings(registry), FolderMaking::NameOnly);
    EditorSettings settings;
    ReadRTWVini(settings, folders.AppDataFolder + QStringLiteral("/rtwv.ini"));
    return settings;
}

int TargetNumber(const QString& text)
{
    bool number = false;
    const int target = text.toInt(&number);
    if (!number)
        throw CommandFailure{
            QStringLiteral("--target needs a number from 0 to 14, not \"%1\"").arg(text)};
    return target;
}

} // namespace

int RunExport(const QStringList& args)
{
    const Arguments parsed =
        ParseArguments(args, {QStringLiteral("target"), QStringLiteral("charset")}, 2,
                       QStringLiteral("export PROJECT.rtwv OUT.ged [--target N] [--charset C]"));
    const QString target = parsed.option(QStringLiteral("target"));
    const QString& project = parsed.positional[0];
    const QString& output = parsed.positional[1];
    RequireReadableFile(project, "project");
    RequireWriteTarget(output, {{project, "project file"}});
    Batch batch;
    batch.loadProject(project);
    const EditorSettings settings = ReadEditorSettings();
    ExportRequest request;
    request.target = target.isEmpty() ? int(TargetRootweave) : TargetNumber(target);
    request.path = output;
    request.charSet = parsed.option(QStringLiteral("charset"));
    request.settings = &settings;
    request.caption = batch.project.ProjectBaseName;
    const ExportResult result = ExportGedcom(batch.store, request);
    if (!result.ok) {
        QString message = result.message;
        if (message.isEmpty())
            message = batch.shell.firstMessage();
        throw CommandFailure{
            message.isEmpty()
                ? QStringLiteral("The GEDCOM file %1 was not written.").arg(request.path)
                : message};
    }
    QTextStream err(stderr);
    for (const QString& notice : result.notices)
        err << "rwcli export: " << notice.simplified() << '\n';
    if (!result.message.isEmpty())
        err << "rwcli export: " << result.message << '\n';
    return 0;
}

} // namespace rw::cli
