/*
 * Wires the parts of one editor run together: the constructor joins the store to its notices and
 * the project to its hooks, and the small methods hand these parts to the load and save code.
 */
#include "weave/EditorContext.h"

#include "core/RunContext.h"

namespace rw {

EditorContext::EditorContext(RunContext& run, Registry& registry)
    : run(run), registry(registry), store(run)
{
    store.setNotices(&notices);
    // The subscription and the hooks below hold this object's address, which fits a class that
    // cannot be copied.
    reportMarks_ = notices.subscribe(
        [this](const EditNotice& notice) { MarkNoticeForReports(store.changes(), notice); });
    ConnectCompanionHooks(hooks, run, project, lists);
    // A project that stored no record lists, and every import, gets them built from the tables.
    hooks.LoadIndiList = [this] { LoadIndiList(display, recordList); };
    hooks.LoadFamList = [this] { LoadFamList(display, recordList); };
}

QString EditorContext::settingsFile() const
{
    return EditorSettingsFile(folders.AppDataFolder);
}

QString EditorContext::importOptionsFile() const
{
    return ImportOptionsFileBeside(settingsFile());
}

void EditorContext::saveSettings()
{
    SaveRTWVini(run, settings, settingsFile(), start.DevMode);
}

ProjectFiles EditorContext::projectFiles(ProjectProgress& progress)
{
    return ProjectFiles{run, store, project, progress, hooks};
}

void EditorContext::completeFamilyList()
{
    // A list of size 0 or 1 counts as not made.
    if (store.active().FamRecords.count() > 0 && store.FamLisRows.size() <= 1)
        hooks.LoadFamList();
}

} // namespace rw
