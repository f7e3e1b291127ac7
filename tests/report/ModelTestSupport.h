// Shared by the report model tests: both roads of a load over one GEDCOM file, and a
// field-by-field comparison of two models that names every difference.
#pragma once

#include "core/RunContext.h"
#include "gedcom/GedcomLoad.h"
#include "gedcom/GedcomReadLoop.h"
#include "gedcom/ImportOptions.h"
#include "report/model/ModelLoad.h"
#include "report/model/ReportModel.h"
#include "store/ProjectFiles.h"
#include "store/ProjectLoader.h"
#include "store/ProjectWriter.h"
#include "store/RecordStore.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <string>
#include <vector>

namespace rw::testing {

inline std::string Str(const QString& s)
{
    return s.toStdString();
}

template <class T> QString ValueText(const T& v)
{
    if constexpr (std::is_same_v<T, Text>)
        return QStringLiteral("\"") + v.toString() + u'"';
    else
        return QString::number(v);
}

// Every difference of two tables of one record type: "Table[row].Field: a | b".
template <class R>
void CompareTables(const char* name, const ReportTable<R>& a, const ReportTable<R>& b,
                   std::vector<std::string>& out, unsigned skip)
{
    if (a.count() != b.count()) {
        out.push_back(std::string(name) + " count " + std::to_string(a.count()) + " | " +
                      std::to_string(b.count()));
        return;
    }
    for (qint32 row = 0; row <= a.count(); ++row)
        forEachFieldPair(
            a[row], b[row], [&](const char* field, const auto& x, const auto& y, unsigned flags) {
                if (!(flags & skip) && !(x == y))
                    out.push_back(std::string(name) + "[" + std::to_string(row) + "]." + field +
                                  ": " + Str(ValueText(x)) + " | " + Str(ValueText(y)));
            });
}

// skip: the field flags to leave out (NotStored after a restore from the cache file).
inline std::vector<std::string> CompareModels(const ReportModel& a, const ReportModel& b,
                                              unsigned skip = 0)
{
    std::vector<std::string> out;
    CompareTables("ReportIndis", a.ReportIndis, b.ReportIndis, out, skip);
    CompareTables("ReportFams", a.ReportFams, b.ReportFams, out, skip);
    CompareTables("ReportEvents", a.ReportEvents, b.ReportEvents, out, skip);
    CompareTables("ReportMediaItems", a.ReportMediaItems, b.ReportMediaItems, out, skip);
    CompareTables("ReportNoteItems", a.ReportNoteItems, b.ReportNoteItems, out, skip);
    CompareTables("ReportSourceItems", a.ReportSourceItems, b.ReportSourceItems, out, skip);
    CompareTables("ReportRepoItems", a.ReportRepoItems, b.ReportRepoItems, out, skip);
    CompareTables("ChildLinks", a.ChildLinks, b.ChildLinks, out, skip);
    CompareTables("ParentLinks", a.ParentLinks, b.ParentLinks, out, skip);
    CompareTables("SpouseLinks", a.SpouseLinks, b.SpouseLinks, out, skip);
    CompareTables("SubjectNameList", a.SubjectNameList, b.SubjectNameList, out, skip);
    CompareTables("DateIndex", a.DateIndex, b.DateIndex, out, skip);
    CompareTables("PlaceIndex", a.PlaceIndex, b.PlaceIndex, out, skip);
    CompareTables("OccupationIndex", a.OccupationIndex, b.OccupationIndex, out, skip);
    CompareTables("DeathCauseIndex", a.DeathCauseIndex, b.DeathCauseIndex, out, skip);
    if (!(a.totals == b.totals))
        out.push_back("totals differ");
    return out;
}

// A GEDCOM 5.5 file of the given records (header and trailer added) in dir; its path.
inline QString WriteTestGedcom(const QTemporaryDir& dir, const QString& name,
                               const QByteArray& records)
{
    const QString path = dir.filePath(name);
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write("0 HEAD\n1 GEDC\n2 VERS 5.5\n1 CHAR UTF-8\n" + records + "0 TRLR\n");
    return path;
}

// A run with the project state a save and a load work with.
struct StoreRun {
    RunContext context;
    RecordStore store{context};
    ProjectState project;
    ProjectProgress progress;
    ProjectHooks hooks;
    ProjectFiles files() { return ProjectFiles{context, store, project, progress, hooks}; }
    void setProjectFile(const QString& path)
    {
        const QFileInfo info(path);
        project.ProjectFile = info.absoluteFilePath();
        project.ProjectFolder = info.absolutePath() + u'/';
        project.ProjectBaseName = info.completeBaseName();
    }
};

// The store road as the editor takes it: the GEDCOM file imported and saved as a project, the
// project opened in a fresh run, the model built from its record store. False when the file
// cannot be imported (the GEDCOM road refuses it too).
inline bool ModelByStoreRoad(const QString& gedcom, const QString& folder,
                             const LoaderOptions& options, ReportModel& model,
                             ProcessLog* log = nullptr)
{
    const QString project = folder + QStringLiteral("/road.rtwv");
    {
        StoreRun importing;
        importing.setProjectFile(project);
        importing.project.ProjectEncoding = 3;
        GedcomLoad load;
        // Read as the GEDCOM road reads it, so that the roads are compared and not the options:
        // an unknown record kept whole gives the model none of the notes inside it.
        SetDefaultImportOpts(load.options, ImportOptionsOwner::ReportProgram);
        GedcomReader reader(importing.store, load);
        if (!reader.ReadGEDCOMFile(gedcom))
            return false;
        importing.project.DataChanged = true;
        ProjectFiles files = importing.files();
        SaveProject(files);
        if (importing.project.DataChanged)
            return false;
    }
    StoreRun opening;
    opening.setProjectFile(project);
    opening.context.flags().processActive = true;
    ProjectFiles files = opening.files();
    LoadProject(files);
    if (!opening.context.flags().processActive)
        return false;
    BuildRequest request;
    request.mediaFolders.gedcomFile = QFileInfo(gedcom).absoluteFilePath();
    LoadOutcome outcome =
        LoadModelFromStore(opening.store, model, options, request, opening.context);
    if (log)
        *log = outcome.log;
    return outcome.loaded;
}

} // namespace rw::testing
