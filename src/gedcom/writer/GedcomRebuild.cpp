// The project rebuild: the project written in the own dialect and read back, which sets every
// record up anew the way an import does.
#include "gedcom/writer/GedcomExport.h"

#include "core/RunContext.h"
#include "gedcom/GedcomReadLoop.h"
#include "gedcom/ImportOptions.h"
#include "store/ChangeMarks.h"
#include "store/ProjectFiles.h"
#include "store/ProjectWriter.h"

#include <QTemporaryFile>

namespace rw {

namespace {

// The settings of the rebuild's own export: everything stored is written, as stored.
ExportSettings RebuildSettings(const ExportSettings& current)
{
    ExportSettings s = current;
    s.charSet = ExportCharSet::Unicode;
    s.unlinkedNotes = 1;
    s.relativePaths = 0;
    s.datesAsEntered = 1;
    s.unknownTags = 1;
    s.sensitiveText = 2;
    s.confidential = 2;
    s.addrWithPlac = 0;
    return s;
}

} // namespace

bool RebuildProject(ProjectFiles& files, const DateParserContext* dates)
{
    ProjectState& state = files.state;
    ExportJob job(files.store);
    job.target = TargetRootweave;
    job.settings = RebuildSettings(job.settings);
    job.flags.rebuildActive = true;
    job.dates = dates;
    job.ansi = files.ansi;
    job.progress = &files.progress;
    job.caption = state.ProjectBaseName;
    state.RebuildActive = true;
    // The export goes to a file of its own beside the project, made exclusively; it is removed
    // whatever the rebuild came to.
    QTemporaryFile scratch(state.ProjectFile + QStringLiteral(".XXXXXX.ged.tmp"));
    bool rebuilt = scratch.open();
    const QString gedcom = scratch.fileName();
    scratch.close();
    rebuilt =
        rebuilt && SaveGed(job, gedcom).status == ExportStatus::Written && job.flags.rebuildActive;
    if (rebuilt) {
        GedcomLoad load;
        SetDefaultImportOpts(load.options);
        load.RebuildActive = true;
        GedcomReader reader(files.store, load, nullptr, nullptr, files.ansi);
        rebuilt = reader.ReadGEDCOMFile(gedcom);
    }
    // The read emptied the record lists with the tables: they are made again from what came
    // back, as after any load.
    if (rebuilt && files.hooks.LoadIndiList)
        files.hooks.LoadIndiList();
    if (rebuilt && files.hooks.LoadFamList)
        files.hooks.LoadFamList();
    scratch.remove();
    if (rebuilt) {
        // The store was read anew: it is a change until the save writes it, and the marks the
        // save clears tell that it did.
        markChanged(state);
        SaveProject(files);
        rebuilt = !state.DataChanged && state.RebuildActive;
    }
    state.RebuildActive = false;
    if (!rebuilt)
        files.context.shell().messageBox(
            files.context.GuiStr(QStringLiteral("Project was not rebuilt.")),
            files.context.GuiStr(QStringLiteral("Rebuild Project")), MessageButtons::Ok,
            MessageIcon::Stop);
    return rebuilt;
}

} // namespace rw
