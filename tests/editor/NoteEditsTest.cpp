// The note editor's engine: what OK writes into the note table, and the undo history's steps.
#include "editor/NoteEdits.h"
#include "core/MarkerChars.h"
#include "core/ProgramError.h"
#include "core/RunContext.h"
#include "edit/StoreInvariants.h"
#include "editor/NoteUndo.h"
#include "store/ProjectFiles.h"
#include "store/RecordStore.h"

#include <gtest/gtest.h>

namespace rw {
namespace {

// Tests saving notes and, apart from that, stepping through the undo history. The fixture builds a
// store by hand with a single note, and save() sends each request through SaveNote with a fixed
// time. The tests then compare the returned identifier and changed flag with the note table, the
// change records and the project's marks. The history test needs no store and drives a
// NoteUndoHistory directly.
class NoteEditsTest : public ::testing::Test {
protected:
    NoteEditsTest()
    {
        SlotTables& t = store.active();
        const Row row = t.NoteRecords.append();
        t.NoteRecords[row].Id = QStringLiteral("N4");
        t.NoteRecords[row].Text = QStringLiteral("<b>old</b>");
        // The record alone is not found by its identifier; it must also be entered in the lookup
        // table. The highest numbers are set to match, so the next shared note is N5 and the next
        // private one 10.
        store.AddToNTable(u"N4", row);
        t.HighIds[HighIdNums::Note] = 4;
        t.HighIds[HighIdNums::PrivateNote] = 9;
    }
    NoteSaved save(NoteMode mode, const QString& id, const QString& text,
                   const QString& citations = {}, qint32 changeRow = 0)
    {
        return SaveNote(store, project, {mode, id, text, citations, changeRow, when});
    }
    void expectConsistent()
    {
        for (const StoreFinding& f : CheckStoreInvariants(store))
            ADD_FAILURE() << f.text.toStdString();
    }

    RunContext run;
    // Members are constructed in the order of their declaration, so run has to stand before the
    // store that takes it.
    RecordStore store{run};
    ProjectState project;
    const QDateTime when{QDate(2026, 12, 28), QTime(19, 5, 7)};
};

TEST_F(NoteEditsTest, NewNotesTakeTheNextIdentifierOfTheirKindAndAChangeRecord)
{
    const NoteSaved shared = save(NoteMode::Shared, {}, QStringLiteral("a <i>b</i>"));
    const NoteSaved priv = save(NoteMode::Private, {}, QString());
    EXPECT_EQ(shared.id, "N5");
    EXPECT_EQ(priv.id, QStringLiteral("10") + ListSep);
    const SlotTables& t = store.active();
    ASSERT_EQ(t.NoteRecords.count(), 3);
    // The private identifier leads to row 3: row 1 is N4 and row 2 the shared note saved just
    // before. An empty text still makes a note.
    EXPECT_EQ(store.GetNTableInd(priv.id), 3);
    EXPECT_EQ(t.NoteRecords[2].Text.toString(), "a <i>b</i>");
    const ChanRecord& change = t.ChanRecords[t.NoteRecords[2].ChanRow];
    EXPECT_EQ(change.ChangeDate.toString(), "28 DEC 2026");
    EXPECT_EQ(change.ChangeTime.toString(), "19:05:07");
    // The owner names the note by its row, so it reads N2 for the note whose identifier is N5.
    EXPECT_EQ(change.Owner.toString(), ListSep + QStringLiteral("N2"));
    EXPECT_TRUE(project.DataChanged);
    EXPECT_TRUE(store.changes().flag(ChangeKind::Notes));
    EXPECT_EQ(store.changes().NoteChangeList.toString(),
              ListSep + QStringLiteral("2") + ListSep + "3");
    expectConsistent();
}

TEST_F(NoteEditsTest, AnUnchangedNoteIsNotMarkedAndAChangedOneIs)
{
    EXPECT_FALSE(save(NoteMode::Shared, "N4", "<b>old</b>").changed);
    EXPECT_EQ(store.active().ChanRecords.count(), 0);
    EXPECT_FALSE(project.DataChanged);
    // Citations alone are a change.
    const QString cites = ListSep + QStringLiteral("1");
    EXPECT_TRUE(save(NoteMode::Shared, "N4", "<b>old</b>", cites).changed);
    EXPECT_EQ(store.active().NoteRecords[1].CiteRows.toString(), cites);
    EXPECT_EQ(store.active().NoteRecords[1].ChanRow, 1);
    // A change record made through the Last Change frame is linked even without a change.
    store.active().NoteRecords[1].ChanRow = 0;
    // The note's link was set back to 0, so this second change record belongs to nobody until the
    // save takes it over. The save still reports no change, as text and citations are the same.
    const Row made = store.active().ChanRecords.append();
    EXPECT_FALSE(save(NoteMode::Shared, "N4", "<b>old</b>", cites, made).changed);
    EXPECT_EQ(store.active().NoteRecords[1].ChanRow, made);
    EXPECT_EQ(store.active().ChanRecords[made].Owner.toString(), ListSep + QStringLiteral("N1"));
}

TEST_F(NoteEditsTest, AnIdentifierOfNoNoteIsRefusedWithoutWriting)
{
    EXPECT_THROW(save(NoteMode::Shared, "N77", "x"), ProgramError);
    EXPECT_EQ(store.active().NoteRecords.count(), 1);
    // Row 0 is looked at as well, so that a failed lookup ending in a write to that row would be
    // noticed.
    EXPECT_EQ(store.active().NoteRecords.row0().Text.toString(), "");
    EXPECT_FALSE(project.DataChanged);
    EXPECT_EQ(NoteModeOf(33), NoteMode::Text);
    EXPECT_EQ(NoteModeOf(18), NoteMode::Private);
    EXPECT_EQ(NoteModeOf(29), NoteMode::Spelling);
    EXPECT_EQ(NoteModeOf(7), NoteMode::Shared);
}

// Scripts of recordings, undos and redos against the positions and the states shown.
TEST(NoteUndoHistory, ATypingRunIsOneStepAndOtherChangesOneEach)
{
    // Positions count from 1 for the opened note. The typing run "ab", "abc" shares position 2,
    // and the two later changes take 3 and 4.
    NoteUndoHistory h;
    auto at = [](const char* text) { return NoteUndoEntry{QString::fromLatin1(text)}; };
    EXPECT_TRUE(h.record(at("a"), false)); // the opened note
    EXPECT_FALSE(h.canUndo());
    // A state equal to the current one is turned down, so it costs no extra undo step.
    EXPECT_FALSE(h.record(at("a"), false)); // the same state again
    EXPECT_TRUE(h.record(at("ab"), true));  // a typing run
    EXPECT_TRUE(h.record(at("abc"), true));
    EXPECT_EQ(h.pos(), 2);
    h.endTypingRun();
    EXPECT_TRUE(h.record(at("<b>abc</b>"), false));
    EXPECT_TRUE(h.record(at("abc"), false));
    EXPECT_EQ(h.pos(), 4);
    EXPECT_EQ(h.undo()->text, "<b>abc</b>");
    EXPECT_EQ(h.undo()->text, "abc");
    // One undo goes from "abc" back to "a": "ab" was replaced within its typing run and is never
    // shown.
    EXPECT_EQ(h.undo()->text, "a");
    EXPECT_FALSE(h.canUndo());
    // At the first state undo() returns null and stays there, so a caller must test canUndo() or
    // the pointer before using it.
    EXPECT_EQ(h.undo(), nullptr);
    EXPECT_EQ(h.redo()->text, "abc");
    EXPECT_TRUE(h.canRedo());
    // A new step cuts the steps above off.
    EXPECT_TRUE(h.record(at("abcd"), false));
    // After the redo the position is 2, so the new step becomes 3 and the old steps 3 and 4 are
    // gone.
    EXPECT_EQ(h.pos(), 3);
    EXPECT_FALSE(h.canRedo());
    // The texts alternate because a repeated state would not be recorded. All 60 count, so
    // position 3 becomes 63, with none of the earlier steps dropped from the numbering.
    for (int i = 0; i < 60; ++i)
        h.record(at(i % 2 ? "x" : "y"), false);
    EXPECT_EQ(h.pos(), 63);
    EXPECT_EQ(h.top(), 63);
}

} // namespace
} // namespace rw
