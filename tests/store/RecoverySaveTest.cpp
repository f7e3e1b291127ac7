// The recovery save: the timer that makes it due, the recovery set it writes beside the
// untouched project, the runs it must not overlap, and the copying back of the set.
#include "ProjectTestSupport.h"

#include "store/CompanionFiles.h"
#include "store/RecoverySave.h"

namespace rw::testing {
namespace {

// Keeps every call in order, so that a test can compare the whole sequence: a save that runs gives
// false and then true, and one that holds back leaves the list empty.
class RecordingForms : public FormsEnabler {
public:
    void AllFormsEnable(bool enabled) override { calls.push_back(enabled); }
    std::vector<bool> calls;
};

class RecoverySave : public ProjectTest {
protected:
    // Saves the project once, so that its file and companions exist to be compared and restored.
    // The three flags are raised after that save, so each test starts with changed data and a
    // recovery save that is due, whatever the normal save did to them.
    RecoverySave()
    {
        ConnectCompanionHooks(hooks, ctx, state, lists);
        FillStore(store, 3, 20);
        lists = {{"Anna [I1]"}, {"Anna [I1] - ask"}};
        state.View = ViewState{3, 4, 0, false};
        save(); // the saved project with its companions
        state.DataChanged = true;
        state.RecoverChanged = true;
        recovery.AutoSaveDue = true;
    }
    QStringList normalFiles() const
    {
        return {state.ProjectFile, state.ProjectFolder + "family.init",
                state.ProjectFolder + "bookmark.txt", state.ProjectFolder + "todo.txt"};
    }
    // Gives the bytes in the order of the names, so two snapshots of the same list are equal only
    // if each file is unchanged.
    std::vector<QByteArray> contents(const QStringList& files) const
    {
        std::vector<QByteArray> out;
        for (const QString& file : files)
            out.push_back(fileBytes(file));
        return out;
    }

    // The hooks are connected to this object before it is filled and read it when they save: a
    // bookmark added later in a test is in the next file written.
    CompanionLists lists;
    RecoveryState recovery;
    RecordingForms forms;
};

TEST_F(RecoverySave, EveryThirdTickMakesASaveDueWhenSomethingChanged)
{
    // A state of its own, because the fixture's one starts with the save already due and would
    // hide what the timer does.
    RecoveryState timerState;
    RecoveryTimer timer(timerState);
    timer.tick(state);
    EXPECT_EQ(timerState.AutoRecTicks, 0); // not running
    timer.follow(1);
    timer.tick(state);
    timer.tick(state);
    EXPECT_FALSE(timerState.AutoSaveDue);
    // The third counted tick makes the save due and sets the count back from 2 to 0. The tick
    // before follow(1) did not count.
    timer.tick(state);
    EXPECT_TRUE(timerState.AutoSaveDue);
    EXPECT_EQ(timerState.AutoRecTicks, 0);

    // With nothing changed, the third tick still starts the count again but makes no save due.
    timerState.AutoSaveDue = false;
    state.RecoverChanged = false;
    for (int i = 0; i < 3; ++i)
        timer.tick(state);
    EXPECT_FALSE(timerState.AutoSaveDue);
    EXPECT_EQ(timerState.AutoRecTicks, 0);

    timer.tick(state);
    timer.follow(1); // already running: the count goes on
    EXPECT_EQ(timerState.AutoRecTicks, 1);
    timer.follow(0);
    EXPECT_FALSE(timer.running());
}

TEST_F(RecoverySave, WritesTheRecoverySetAndLeavesTheProjectUnsaved)
{
    // Taken before the store, the bookmarks and the view change, so anything written to the normal
    // files would show as a difference.
    const auto before = contents(normalFiles());
    const QString projectFile = state.ProjectFile;
    FillStore(store, 4, 25);
    lists.BookmarkItems << "Lars [I2]";
    state.View.CurrentIndi = 9;
    // The windows may read the project's file name while the copy is written elsewhere.
    QStringList named;
    // The capture copies the old hook before the new one takes its place, so the call inside
    // reaches the old hook and not this lambda again.
    hooks.SaveFavorites = [this, &named, saveFavorites = hooks.SaveFavorites] {
        named << state.ProjectFile;
        saveFavorites();
    };
    DoAutoSave(files, recovery, forms);

    EXPECT_EQ(named, QStringList{projectFile});
    EXPECT_EQ(contents(normalFiles()), before);
    for (const QString& file : RecoverySetFiles(state))
        EXPECT_TRUE(QFile::exists(file)) << qPrintable(file);
    EXPECT_EQ(fileBytes(state.ProjectFolder + "family.initrec"), "9\r\n4\r\n0\r\nIndiList\r\n");
    // The literal is split after the byte order mark because the A of the name is a hex digit and
    // would be read as part of the escape.
    EXPECT_EQ(fileBytes(state.ProjectFolder + "bookmark.txtrec"),
              QByteArray("\xEF\xBB\xBF"
                         "Anna [I1]\r\nLars [I2]\r\n"));
    EXPECT_EQ(state.ProjectFile, projectFile);
    EXPECT_FALSE(state.RecoverySave);
    // The project itself still has unsaved data, so this flag stays up. RecoverChanged goes down,
    // so the timer makes no further save due until something changes again.
    EXPECT_TRUE(state.DataChanged);
    EXPECT_FALSE(state.RecoverChanged);
    EXPECT_FALSE(recovery.AutoSaveDue);
    EXPECT_EQ(forms.calls, (std::vector<bool>{false, true}));
    EXPECT_EQ(progress.statuses.value(0), "Performing recovery data backup...");

    // The recovery copy is the project as it stands.
    RecordStore copy(ctx);
    // The load works on a copy of the state, so the fixture's state still names the real project
    // for the save() below.
    ProjectState copyState = state;
    copyState.ProjectFile = RecoveryCopyFile(state);
    ProjectFiles copyFiles{ctx, copy, copyState, progress, hooks};
    // Raised beforehand to show that a load leaves the flag as it found it when it runs inside a
    // larger process.
    ctx.flags().processActive = true;
    LoadProject(copyFiles);
    EXPECT_TRUE(ctx.flags().processActive);
    EXPECT_EQ(copy.active().IndiRecords.count(), 25);

    // A normal save afterwards removes the whole recovery set.
    save();
    for (const QString& file : RecoverySetFiles(state))
        EXPECT_FALSE(QFile::exists(file)) << qPrintable(file);
}

// A merge in progress is judged and finished by a save of the project only: the recovery copy
// leaves the merge's dataset and state alone, however far the merge has come.
TEST_F(RecoverySave, LeavesAMergeInProgressAlone)
{
    const QString dataset = MergeDatasetFile(state.ProjectFile);
    for (bool finished : {false, true}) {
        SCOPED_TRACE(finished ? "finished" : "going on");
        writeBytes(dataset, "merge dataset");
        QStringList asked;
        // Each hook notes its own name, so an empty list at the end proves that none of the three
        // was called.
        hooks.MergeIsFinished = [&asked, finished] {
            asked << "finished?";
            return finished;
        };
        hooks.SaveMergeData = [&asked](const ProjectProgress&) { asked << "merge data"; };
        hooks.SaveMergeDoneData = [&asked](const ProjectProgress&) { asked << "done data"; };
        // A recovery save lowers both flags, so the second round has to raise them again or it
        // would have nothing to do.
        recovery.AutoSaveDue = true;
        state.RecoverChanged = true;
        shell.messages.clear();

        DoAutoSave(files, recovery, forms);

        EXPECT_TRUE(QFile::exists(RecoveryCopyFile(state)));
        EXPECT_EQ(fileBytes(dataset), "merge dataset");
        EXPECT_TRUE(asked.isEmpty()) << qPrintable(asked.join(", "));
        EXPECT_TRUE(shell.messages.empty());
    }
}

TEST_F(RecoverySave, WaitsWhileASaveALoadOrARebuildRunsAndNeedsAProject)
{
    // Each flag is up for one call only. The save stays due through all three, so it is put off
    // and not dropped.
    for (bool ProjectState::*busy : {&ProjectState::SavingProject, &ProjectState::LoadingProject,
                                     &ProjectState::RebuildActive}) {
        state.*busy = true;
        DoAutoSave(files, recovery, forms);
        state.*busy = false;
        EXPECT_TRUE(recovery.AutoSaveDue);
        EXPECT_FALSE(QFile::exists(RecoveryCopyFile(state)));
    }
    // A recovery name made from an empty project name would be the bare suffix, hence the file
    // looked for below. The empty list of form calls covers this call and the three before it.
    state.ProjectFile.clear(); // no project open
    DoAutoSave(files, recovery, forms);
    EXPECT_TRUE(forms.calls.empty());
    EXPECT_FALSE(QFile::exists(".rtwvrec"));
}

TEST_F(RecoverySave, AFailedLoadLeavesRecoverySavingOn)
{
    // The broken file is read into another store, so the fixture's records remain to be saved. Had
    // the failed load left LoadingProject up, the recovery save would wait, as it does in the test
    // above.
    writeBytes(state.ProjectFile, "0 RTWV_VER 23\r\n-5\r\n");
    RecordStore other(ctx);
    EXPECT_FALSE(loadInto(other));
    EXPECT_FALSE(state.LoadingProject);
    DoAutoSave(files, recovery, forms);
    EXPECT_TRUE(QFile::exists(RecoveryCopyFile(state)));
}

TEST_F(RecoverySave, RestoringCopiesEachRecoveryFileThatExistsOverItsNormalFile)
{
    DoAutoSave(files, recovery, forms);
    // The normal file's bytes are noted and its recovery file is removed, so the restore has to
    // skip this one and leave the normal file as it is.
    const QByteArray todos = fileBytes(state.ProjectFolder + "todo.txt");
    QFile::remove(state.ProjectFolder + "todo.txtrec");
    const QByteArray copy = fileBytes(RecoveryCopyFile(state));
    RestoreRecoverySet(ctx, state);
    EXPECT_EQ(fileBytes(state.ProjectFile), copy);
    EXPECT_EQ(fileBytes(state.ProjectFolder + "family.init"),
              fileBytes(state.ProjectFolder + "family.initrec"));
    EXPECT_EQ(fileBytes(state.ProjectFolder + "todo.txt"), todos);
    // The restore copies and does not clear up, so the set is deleted in a step of its own, which
    // also copes with the file already gone.
    DeleteRecoverySet(ctx, state);
    for (const QString& file : RecoverySetFiles(state))
        EXPECT_FALSE(QFile::exists(file)) << qPrintable(file);
}

} // namespace
} // namespace rw::testing
