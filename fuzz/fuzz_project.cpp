// Any bytes at all as a project file (or as the merge dataset beside it) through the project
// loader: each input must load or take the errors path, never crash, hang, size a table beyond
// what the file can fill or read out of bounds; a load that succeeds leaves every row reference
// inside its table, and no load leaves the editor believing a load still runs.
//
// The whole input is the file; its last byte also picks the slot, so that the merge dataset's
// reading is reached too, while a project file given as a seed still reads as itself.
#include "core/RunContext.h"
#include "store/ProjectFiles.h"
#include "store/ProjectLoader.h"
#include "store/RecordStore.h"

#include "support/FuzzSupport.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    rw::fuzz::StartApplication(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1)
        return 0;
    const bool merge = data[size - 1] & 1;
    rw::ProjectState state;
    state.ProjectFile = rw::fuzz::InputPath(QStringLiteral("input.rtwv"));
    state.ProjectBaseName = QStringLiteral("input");
    // Each input stands alone: no last good copy or view state of an earlier one.
    QFile::remove(rw::LastGoodCopyFile(state.ProjectFile));
    QFile::remove(rw::ViewStateFile(state.ProjectFile));
    QFile::remove(rw::MergeDatasetFile(state.ProjectFile));
    rw::fuzz::WriteInput(merge ? rw::MergeDatasetFile(state.ProjectFile) : state.ProjectFile, data,
                         size);

    // Messages answer No: the last good copy is not put back.
    rw::fuzz::SilentShell shell;
    rw::RunContext context;
    context.setShell(shell);
    rw::RecordStore store(context);
    if (merge)
        store.setActiveSlot(1);
    rw::ProjectProgress progress;
    rw::ProjectHooks hooks;
    rw::ProjectFiles files{context, store, state, progress, hooks};
    context.flags().processActive = true;
    rw::LoadProject(files);
    const bool loaded = context.flags().processActive;

    if (state.LoadingProject || store.flags().ProjectLoadActive)
        std::abort(); // recovery saving would stay off for the session
    if (loaded && !rw::ReferencesInRange(store.active(), false))
        std::abort(); // a loaded store with a row reference outside its table
    return 0;
}
