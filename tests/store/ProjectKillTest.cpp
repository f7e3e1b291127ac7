// A save killed at any moment leaves the project file as it was before that save or as that save
// wrote it, complete: never a mixture, never a cut-off file. What a killed save leaves beside it
// goes with the next save.
#include "ProjectTestSupport.h"
#include "support/Temporaries.h"

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <random>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace rw::testing {
namespace {

class ProjectKill : public ProjectTest {
protected:
    // The bytes a save of the store filled from seed writes in encoding; the save's duration
    // goes to took.
    QByteArray versionBytes(RecordStore& target, unsigned seed, qint16 encoding,
                            std::chrono::microseconds* took = nullptr)
    {
        FillStore(target, seed, Rows);
        ProjectFiles saving{ctx, target, state, progress, hooks};
        state.ProjectEncoding = encoding;
        const auto start = std::chrono::steady_clock::now();
        SaveProject(saving);
        if (took)
            *took = std::chrono::duration_cast<std::chrono::microseconds>(
                std::chrono::steady_clock::now() - start);
        return fileBytes(state.ProjectFile);
    }

    // Forks a child that saves target over the project again and again, and kills it after
    // delay. The child never returns.
    void saveUntilKilled(RecordStore& target, qint16 encoding, std::chrono::microseconds delay)
    {
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ProjectFiles saving{ctx, target, state, progress, hooks};
            state.ProjectEncoding = encoding;
            for (;;) {
                state.DataChanged = true;
                SaveProject(saving);
            }
        }
        std::this_thread::sleep_for(delay);
        kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the saving child ended before it was killed";
    }

    static constexpr Row Rows = 150;
};

TEST_F(ProjectKill, EveryKilledSaveLeavesTheOldOrTheNewFileWhole)
{
    RecordStore first(ctx);
    RecordStore second(ctx);
    std::chrono::microseconds oneSave{};
    const QByteArray secondBytes = versionBytes(second, 2, EncodingUtf16LEBom, &oneSave);
    const QByteArray firstBytes = versionBytes(first, 1, EncodingAnsiCrLf);
    ASSERT_GT(firstBytes.size(), 32 * 1024);
    ASSERT_NE(firstBytes, secondBytes);
    for (const QByteArray& version : {firstBytes, secondBytes}) {
        writeBytes(state.ProjectFile, version);
        RecordStore loaded(ctx);
        ASSERT_TRUE(loadInto(loaded)) << "a version the test expects does not load";
    }
    // The saving children are forks: no copy of a load may still be on its way then.
    FinishLastGoodCopy(state);
    writeBytes(state.ProjectFile, firstBytes);

    // Kills land anywhere from before the first write to after a whole save. The span follows
    // the machine: a run of kills that all land on one side of the move widens or narrows it,
    // so that a busy machine still sees both sides.
    auto span = oneSave * 3 / 2;
    const auto longest = oneSave * 40;
    std::mt19937 rng(20261219);
    int sawNew = 0;
    int sameSide = 0;
    bool lastWasNew = false;
    for (int i = 0; i < 200; ++i) {
        const bool writeSecond = i % 2 == 0;
        const QByteArray before = fileBytes(state.ProjectFile);
        const QByteArray& written = writeSecond ? secondBytes : firstBytes;
        const auto delay = std::chrono::microseconds(rng() % unsigned(span.count() + 1));
        saveUntilKilled(writeSecond ? second : first,
                        writeSecond ? qint16(EncodingUtf16LEBom) : qint16(EncodingAnsiCrLf), delay);
        const QByteArray after = fileBytes(state.ProjectFile);
        ASSERT_TRUE(after == before || after == written)
            << "kill " << i << " after " << delay.count() << " us left " << after.size()
            << " bytes that are neither version";
        // Each killed save leaves at most its own new file: the one before it went at its start.
        ASSERT_LE(TemporariesOf(state.ProjectFile).size(), 1) << "kill " << i;
        if (before == written)
            continue; // nothing tells the two sides apart
        const bool isNew = after == written;
        sawNew += isNew;
        sameSide = isNew == lastWasNew ? sameSide + 1 : 1;
        lastWasNew = isNew;
        if (sameSide >= 6) {
            span = isNew ? std::max(span / 2, std::chrono::microseconds(200))
                         : std::min(span * 2, longest);
            sameSide = 0;
        }
    }
    state.DataChanged = true;
    ProjectFiles last{ctx, first, state, progress, hooks};
    SaveProject(last);
    EXPECT_TRUE(TemporariesOf(state.ProjectFile).isEmpty());
    // The kills must have hit both sides of the move for the test to mean anything.
    EXPECT_GT(sawNew, 10);
    EXPECT_LT(sawNew, 190);
    std::printf("one save of %lld bytes %lld us, %d of 200 kills after the move\n",
                static_cast<long long>(firstBytes.size()), static_cast<long long>(oneSave.count()),
                sawNew);
}

} // namespace
} // namespace rw::testing
