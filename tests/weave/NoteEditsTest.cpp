// The note editor's engine: what OK writes into the note table, and the undo history's steps.
#include "edit/NoteEdits.h"
#include "core/FieldSeparators.h"
#include "core/ProgramError.h"
#include "core/RunContext.h"
#include "edit/RecordNoteEdits.h"
#include "edit/StoreInvariants.h"
#include "store/ProjectFiles.h"
#include "store/RecordStore.h"
#include "weave/NoteUndo.h"

#include <gtest/gtest.h>

namespace rw {
namespace {

// Starts each test with a store that holds one shared note, N4 at row 1, saves through one helper
// at a fixed time, and can check afterwards that the store's tables still agree.
class NoteEditsTest : public ::testing::Test {
protected:
    NoteEditsTest()
    {
        SlotTables& t = store.active();
        const Row row = t.NoteRecords.append();
        t.NoteRecords[row].Id = QStringLiteral("N4");
        t.NoteRecords[row].Text = QStringLiteral("<b>old</b>");
        // The append alone does not make the note findable. SaveNote is given an identifier, not a
        // row, so N4 has to be in the lookup table as well.
        store.AddToNTable(u"N4", row);
        // New identifiers count on from these two marks separately: 4 makes the next shared note
        // N5, and 9 makes the next private one 10 with the separator behind it.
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
        // Each finding becomes a failure of its own, so one run shows them all.
        for (const StoreFinding& f : CheckStoreInvariants(store))
            ADD_FAILURE() << f.text.toStdString();
    }

    // Must stay declared before the store, which is built from it and has to be destroyed first.
    RunContext run;
    RecordStore store{run};
    ProjectState project;
    const QDateTime when{QDate(2026, 12, 28), QTime(19, 5, 7)};
};

TEST_F(NoteEditsTest, NewNotesTakeTheNextIdentifierOfTheirKindAndAChangeRecord)
{
    // An empty identifier asks for a new note.
    const NoteSaved shared = save(NoteMode::Shared, {}, QStringLiteral("a <i>b</i>"));
    const NoteSaved priv = save(NoteMode::Private, {}, QString());
    EXPECT_EQ(shared.id, "N5");
    EXPECT_EQ(priv.id, QStringLiteral("10") + ListSep);
    const SlotTables& t = store.active();
    // An assertion that stops the test, since the lines below index rows that exist only if both
    // saves appended one.
    ASSERT_EQ(t.NoteRecords.count(), 3);
    EXPECT_EQ(store.GetNTableInd(priv.id), 3);
    EXPECT_EQ(t.NoteRecords[2].Text.toString(), "a <i>b</i>");
    const ChanRecord& change = t.ChanRecords[t.NoteRecords[2].ChanRow];
    EXPECT_EQ(change.ChangeDate.toString(), "28 DEC 2026");
    EXPECT_EQ(change.ChangeTime.toString(), "19:05:07");
    // The owner key is the letter N with the note's row, not its identifier: note N5 sits at row
    // 2, so the key is N2.
    EXPECT_EQ(change.Owner.toString(), ListSep + QStringLiteral("N2"));
    EXPECT_TRUE(project.DataChanged);
    EXPECT_TRUE(store.changes().flag(ChangeKind::Notes));
    EXPECT_EQ(store.changes().NoteChangeList.toString(),
              ListSep + QStringLiteral("2") + ListSep + "3");
    expectConsistent();
}

TEST_F(NoteEditsTest, AnUnchangedNoteIsNotMarkedAndAChangedOneIs)
{
    // Same text and no citations, so the save reports no change, makes no change record and leaves
    // the project unmarked.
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
    // This append follows the record made by the save above, and the note's link was just cleared,
    // so finding this row in the note proves that the save linked it.
    const Row made = store.active().ChanRecords.append();
    EXPECT_FALSE(save(NoteMode::Shared, "N4", "<b>old</b>", cites, made).changed);
    EXPECT_EQ(store.active().NoteRecords[1].ChanRow, made);
    EXPECT_EQ(store.active().ChanRecords[made].Owner.toString(), ListSep + QStringLiteral("N1"));
}

TEST_F(NoteEditsTest, AnIdentifierOfNoNoteIsRefusedWithoutWriting)
{
    EXPECT_THROW(save(NoteMode::Shared, "N77", "x"), ProgramError);
    EXPECT_EQ(store.active().NoteRecords.count(), 1);
    // Row 0 stands for no record, so text here would mean that the refused save had written
    // through a failed lookup.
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
    NoteUndoHistory h;
    auto at = [](const char* text) { return NoteUndoEntry{QString::fromLatin1(text)}; };
    EXPECT_TRUE(h.record(at("a"), false)); // the opened note
    EXPECT_FALSE(h.canUndo());
    EXPECT_FALSE(h.record(at("a"), false)); // the same state again
    EXPECT_TRUE(h.record(at("ab"), true));  // a typing run
    // Still typing, so this replaces "ab" on top instead of adding a step, and the position stays
    // at 2.
    EXPECT_TRUE(h.record(at("abc"), true));
    EXPECT_EQ(h.pos(), 2);
    h.endTypingRun();
    EXPECT_TRUE(h.record(at("<b>abc</b>"), false));
    // The text equals that of step 2, but a repeat is judged against the current step, the bold
    // one, so this counts as step 4.
    EXPECT_TRUE(h.record(at("abc"), false));
    EXPECT_EQ(h.pos(), 4);
    // The steps are now "a", "abc", "<b>abc</b>" and "abc". Undo returns the step it lands on, not
    // the one it leaves, hence 3, 2, 1.
    EXPECT_EQ(h.undo()->text, "<b>abc</b>");
    EXPECT_EQ(h.undo()->text, "abc");
    EXPECT_EQ(h.undo()->text, "a");
    EXPECT_FALSE(h.canUndo());
    // With nothing left to undo the result is a null pointer, so callers must test it before
    // reading the text.
    EXPECT_EQ(h.undo(), nullptr);
    EXPECT_EQ(h.redo()->text, "abc");
    EXPECT_TRUE(h.canRedo());
    // A new step cuts the steps above off.
    EXPECT_TRUE(h.record(at("abcd"), false));
    // The redo stood at step 2, so the new step becomes 3 in place of the bold one, and the old
    // step 4 goes too.
    EXPECT_EQ(h.pos(), 3);
    EXPECT_FALSE(h.canRedo());
    // The texts alternate so that no entry repeats the one before it and gets dropped. All 60 are
    // added to the 3 steps, giving 63, with none discarded for length.
    for (int i = 0; i < 60; ++i)
        h.record(at(i % 2 ? "x" : "y"), false);
    EXPECT_EQ(h.pos(), 63);
    EXPECT_EQ(h.top(), 63);
}

} // namespace
} // namespace rw

namespace rw {
namespace {

// The notes of a record while its dialog is open: the list, the back references at OK and the
// change test.
class RecordNotesTest : public ::testing::Test {
protected:
    // Rows 1 and 3 hold the shared notes N1 and N2, and row 2 the private note 5. Only rows 1 and
    // 2 carry the key of I1, matching the list the tests open with.
    RecordNotesTest()
    {
        SlotTables& t = store.active();
        for (const char* id : {"N1", "5\a", "N2"}) {
            const Row r = t.NoteRecords.append();
            t.NoteRecords[r].Id = QString::fromLatin1(id);
            t.NoteRecords[r].Text = QStringLiteral("note %1").arg(r);
            store.AddToNTable(QString::fromLatin1(id), r);
        }
        t.NoteRecords[1].BackRefs = ListSep + QStringLiteral("I1");
        t.NoteRecords[2].BackRefs = ListSep + QStringLiteral("I1");
        t.HighIds[HighIdNums::Note] = 2;
        t.HighIds[HighIdNums::PrivateNote] = 5;
    }
    QString refs(Row r) { return store.active().NoteRecords[r].BackRefs.toString(); }
    static QString list(std::initializer_list<int> rows)
    {
        // The separator leads every entry instead of standing between them, so no rows give an
        // empty string.
        QString out;
        for (int r : rows)
            out += ListSep + QString::number(r);
        return out;
    }

    RunContext run;
    RecordStore store{run};
    ProjectState project;
};

TEST_F(RecordNotesTest, OkEntersAndReleasesTheOwnersKeyAndTellsAChange)
{
    RecordNotes notes(store, list({1, 2}), QStringLiteral("I1"));
    // Attached and removed again: as it began.
    notes.attach(3);
    // Positions count from 0: after the attach the list is 1, 2, 3, and position 2 is the note
    // just added.
    notes.remove(2);
    RecordNotes::Outcome same = notes.finish(project);
    EXPECT_EQ(same.list, list({1, 2}));
    EXPECT_FALSE(same.changed);
    EXPECT_FALSE(project.DataChanged || project.RecoverChanged);
    EXPECT_EQ(refs(3), "");

    RecordNotes edited(store, list({1, 2}), QStringLiteral("I1"));
    edited.attach(3);
    edited.attach(3); // listed twice, keyed twice
    // The second argument is a step, not a target: 1, 2, 3, 3 becomes 2, 1, 3, 3. The last entry
    // cannot go further down, so the next call is refused.
    EXPECT_TRUE(edited.move(0, 1));
    EXPECT_FALSE(edited.move(3, 1));
    // Position 0 holds row 2 after the move. The transfer makes a new note at row 4, numbered N3
    // after the high mark of 2, and puts it in the same place in the list.
    const Row shared = edited.transferToLibrary(0); // the private note 5 into the library
    const RecordNotes::Outcome out = edited.finish(project);
    EXPECT_EQ(shared, 4);
    EXPECT_EQ(store.active().NoteRecords[4].Id.toString(), "N3");
    EXPECT_EQ(store.GetNTableInd(u"N3"), 4);
    EXPECT_EQ(out.list, list({4, 1, 3, 3}));
    EXPECT_TRUE(out.changed);
    EXPECT_TRUE(project.DataChanged && project.RecoverChanged);
    // Back references follow the list entry by entry, so a note listed twice holds its owner's key
    // twice.
    EXPECT_EQ(refs(3), ListSep + QStringLiteral("I1") + ListSep + "I1");
    EXPECT_EQ(refs(4), ListSep + QStringLiteral("I1"));
    EXPECT_EQ(refs(2), "") << "the transferred private note belongs to no record now";

    // A private note whose text changed is a change of its owner.
    RecordNotes privateText(store, list({2}), QStringLiteral("I1"));
    // The edit must come after the object is built, because the change test compares with the text
    // as it was at opening.
    store.active().NoteRecords[2].Text = QStringLiteral("changed");
    EXPECT_TRUE(privateText.finish(project).changed);
    RecordNotes sharedText(store, list({1}), QStringLiteral("I1"));
    store.active().NoteRecords[1].Text = QStringLiteral("changed");
    // A shared note's text is not counted as part of the record that lists it, and the list itself
    // is as it was, so the owner is unchanged.
    EXPECT_FALSE(sharedText.finish(project).changed);
}

} // namespace
} // namespace rw
