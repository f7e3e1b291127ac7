// A project file loaded for a benchmark, once, into a store of its own: the benchmarks of the
// editor's parts measure what they do on a loaded project, not the load.
#pragma once

#include "core/RunContext.h"
#include "store/ProjectFiles.h"
#include "store/ProjectLoader.h"
#include "store/RecordStore.h"

#include <QFileInfo>
#include <QString>

namespace rw::bench {

struct BenchProject {
    RunContext context;
    RecordStore store{context};
    bool ok = false; // the file was there and loaded with its individuals

    explicit BenchProject(const QString& file)
    {
        if (file.isEmpty() || !QFileInfo::exists(file))
            return;
        ProjectState project;
        project.ProjectFolder = QFileInfo(file).absolutePath() + u'/';
        project.ProjectFile = QFileInfo(file).absoluteFilePath();
        ProjectProgress progress;
        ProjectHooks hooks;
        ProjectFiles loading{context, store, project, progress, hooks};
        context.flags().processActive = true;
        LoadProject(loading);
        ok = context.flags().processActive && store.active().IndiRecords.count() > 0;
        context.flags().processActive = false;
    }
};

// The project the environment variable names, loaded at its first use and kept to the end of
// the process (its frees are no part of any measurement).
inline BenchProject& LoadedBenchProject(const char* variable)
{
    static BenchProject& project = *new BenchProject(qEnvironmentVariable(variable));
    return project;
}

} // namespace rw::bench
