// Any bytes at all as a project file (or as the merge dataset beside it) through the project
// loader: each input must load or take the errors path, never crash, hang, size a table beyond
// what the file can fill or read out of bounds; a load that succeeds leaves every row reference
// inside its table, and no load leaves the editor believing a load still runs.
//
// The whole input is the file; its last byte also picks the slot, so that the merge dataset's
// reading is reached too, while a project file given as a seed still reads as itself.
#include "core/RunContext.h"
#include "core/Shell.h"
#include "store/ProjectFiles.h"
#include "store/ProjectLoader.h"
#include "store/RecordStore.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include <cstdint>
#include <cstdlib>

namespace {

// Messages are the expected outcome of most inputs: answered with No (the last good copy is
// not restored) and not shown.
class SilentShell : public rw::Shell {
public:
    rw::MessageResult messageBox(const QString&, const QString&, rw::MessageButtons,
                                 rw::MessageIcon) override
    {
        return rw::MessageResult::No;
    }
    void setClipboardText(const QString&) override {}
    void unloadAllForms(const QString&) override {}
    void setScreenMousePointer(rw::MousePointer) override {}
    bool inputWaiting() override { return false; }
    void runPendingEvents() override {}
};

// One folder for the whole run; every input is written to the same project in it.
const QString& ProjectPath()
{
    static QTemporaryDir dir;
    static const QString path = dir.filePath(QStringLiteral("input.rtwv"));
    return path;
}

void WriteInput(const QString& path, const uint8_t* data, size_t size)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        std::abort(); // the run cannot go on without its input file
    file.write(reinterpret_cast<const char*>(data), qint64(size));
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    static QCoreApplication app(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1)
        return 0;
    const bool merge = data[size - 1] & 1;
    rw::ProjectState state;
    state.ProjectFile = ProjectPath();
    state.ProjectBaseName = QStringLiteral("input");
    // Each input stands alone: no last good copy or view state of an earlier one.
    QFile::remove(rw::LastGoodCopyFile(state.ProjectFile));
    QFile::remove(rw::ViewStateFile(state.ProjectFile));
    QFile::remove(rw::MergeDatasetFile(state.ProjectFile));
    WriteInput(merge ? rw::MergeDatasetFile(state.ProjectFile) : state.ProjectFile, data, size);

    SilentShell shell;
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
