// The project rebuild: the project written in the own dialect and read back, which sets every
// record up anew the way an import does.
#include "gedcom/writer/GedcomExport.h"

#include "core/RunContext.h"
#include "gedcom/GedcomReadLoop.h"
#include "gedcom/ImportOptions.h"
#include "store/ChangeMarks.h"
#include "store/ProjectFiles.h"
#include "store/ProjectWriter.h"

#include <QDir>
#include <QFileInfo>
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

RebuildEnd RebuildProject(ProjectFiles& files, const DateParserContext* dates)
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
    const bool made = scratch.open();
    const QString gedcom = scratch.fileName();
    scratch.close();
    RebuildEnd end = RebuildEnd::Untouched;
    if (made && SaveGed(job, gedcom).status == ExportStatus::Written && job.flags.rebuildActive) {
        end = RebuildEnd::ReadBack;
        GedcomLoad load;
        SetDefaultImportOpts(load.options);
        load.RebuildActive = true;
        GedcomReader reader(files.store, load, nullptr, nullptr, files.ansi);
        if (reader.ReadGEDCOMFile(gedcom)) {
            // The header names the file it was read from: the project's, not the scratch file.
            files.store.active().Head.FileName = QFileInfo(state.ProjectFile).fileName();
            // The read emptied the record lists with the tables: they are made again from what
            // came back, as after any load.
            if (files.hooks.LoadIndiList)
                files.hooks.LoadIndiList();
            if (files.hooks.LoadFamList)
                files.hooks.LoadFamList();
            // The store was read anew: it is a change until the save writes it, and the marks
            // the save clears tell that it did.
            markChanged(state);
            SaveProject(files);
            if (!state.DataChanged && state.RebuildActive)
                end = RebuildEnd::Rebuilt;
        }
    }
    if (made)
        scratch.remove();
    state.RebuildActive = false;
    if (end != RebuildEnd::Rebuilt) {
        QString prompt = files.context.GuiStr(QStringLiteral("Project was not rebuilt."));
        if (!made)
            prompt +=
                u'\n' +
                QStringLiteral("No file can be written in the folder %1.")
                    .arg(QDir::toNativeSeparators(QFileInfo(state.ProjectFile).absolutePath()));
        files.context.shell().messageBox(prompt,
                                         files.context.GuiStr(QStringLiteral("Operation Canceled")),
                                         MessageButtons::Ok, MessageIcon::Stop);
    }
    return end;
}

} // namespace rw
