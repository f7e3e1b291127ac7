// The spelling run over every note offscreen: it opens the note editor only on notes with a
// misspelt word, in row order, with the run's place in the frame's caption; Stop Cycle ends it,
// and the closing message tells how far it came (a stop on the last note counts as complete).
#include "WeaveTestSupport.h"

#include "../ui/ModalDriver.h"

#include "ui/weave/base/SmallWindows.h"
#include "ui/weave/main/NoteSpellingRun.h"
#include "ui/weave/notes/NoteEditor.h"

#include <QGroupBox>
#include <QPushButton>
#include <QThread>
#include <QTimer>

namespace rw::testing {
namespace {

class NoteSpellingRunTest : public WeaveTest {
protected:
    void SetUp() override
    {
        startEditor();
        showAt(868, 600);
        editor->settings.SpellDictionary = QStringLiteral("en_us.jsp");
    }
    void addNote(const char* id, const char* text)
    {
        SlotTables& t = editor->store.active();
        const Row row = t.NoteRecords.append();
        t.NoteRecords[row].Id = QString::fromLatin1(id);
        t.NoteRecords[row].Text = QString::fromLatin1(text);
        editor->store.AddToNTable(QString::fromLatin1(id), row);
    }
    // Runs the spelling of all notes, answering each note editor with OK, or with Stop Cycle
    // at the note given; the captions of the notes shown and the closing message.
    QStringList run(const QString& stopAt = {})
    {
        QStringList shown;
        std::function<void(NoteEditor*)> answer = [&](NoteEditor* note) {
            shown << note->findChild<QGroupBox*>()->title();
            whenModalShown<NoteEditor>(answer, window.get());
            if (note->dialogValue() == stopAt)
                note->findChild<QPushButton*>("Command2(2)")->click();
            else
                note->acceptDialog();
        };
        whenModalShown<NoteEditor>(answer, window.get());
        desktop.calls.clear();
        RunAllNotesSpelling(*windows, window.get());
        return shown << desktop.calls.filter(QStringLiteral("message"));
    }
};

TEST_F(NoteSpellingRunTest, OpensOnlyMisspeltNotesAndTellsHowFarItCame)
{
    addNote("N1", "A clean note about the family");
    addNote("N2", "Tehre is a mistake here");
    addNote("N3", "Another clean line");
    addNote("N4", "One more mistaek at the end");
    EXPECT_EQ(run(), QStringList({"Note 2 of 4", "Note 4 of 4",
                                  "message [Spell Check Complete] 4 notes checked. (0, 64)"}));
    EXPECT_EQ(run("N2"),
              QStringList({"Note 2 of 4",
                           "message [Spell Check Teminated] 2 of 4 notes checked. (0, 64)"}));
    // Stopped on the last note, the run checked every note.
    EXPECT_EQ(run("N4"), QStringList({"Note 2 of 4", "Note 4 of 4",
                                      "message [Spell Check Complete] 4 notes checked. (0, 64)"}));
}

// Stop pressed while the search runs ends the run, even when the search has just found its
// note: that note does not open, and the run counts it as not reached.
TEST_F(NoteSpellingRunTest, StopAfterTheSearchFoundItsNoteOpensNothing)
{
    if (UnderThreadSanitizer)
        GTEST_SKIP() << WorkerWaitsUnseen;
    constexpr int CleanNotes = 3000;
    for (int i = 1; i <= CleanNotes; ++i)
        addNote(qPrintable(QStringLiteral("N%1").arg(i)), "A clean note about the family");
    addNote("N0", "One more mistaek at the end");
    // The window's thread is held until the search has returned, with Stop asked before the
    // end is told: the worker's end reaches the window after the Stop.
    bool held = false;
    QTimer::singleShot(0, window.get(), [this, &held] {
        for (ProgressWindow* progress : window->findChildren<ProgressWindow*>()) {
            if (progress->windowTitle() != u"Spell Check")
                continue;
            QMetaObject::invokeMethod(
                progress, [progress] { progress->onStop(); }, Qt::QueuedConnection);
            const JobRunner* search = progress->findChild<JobRunner*>();
            if (!search)
                return;
            while (!search->workReturned())
                QThread::yieldCurrentThread();
            held = true;
        }
    });
    EXPECT_EQ(run(), QStringList({"message [Spell Check Teminated] 3000 of 3001 notes checked. "
                                  "(0, 64)"}));
    EXPECT_TRUE(held);
}

TEST_F(NoteSpellingRunTest, AProjectWithoutNotesAndAMissingDictionary)
{
    EXPECT_EQ(run(), QStringList({"message [Spell Check Complete] 0 notes checked. (0, 64)"}));
    editor->settings.SpellDictionary = QStringLiteral("zz_none.jsp");
    desktop.calls.clear();
    EXPECT_FALSE(RunAllNotesSpelling(*windows, window.get()));
    EXPECT_EQ(desktop.calls.filter(QStringLiteral("message")),
              QStringList({"message [Rootweave] The dictionary zz_none.jsp was not found. Spell "
                           "checking is disabled (0, 0)"}));
}

} // namespace
} // namespace rw::testing
