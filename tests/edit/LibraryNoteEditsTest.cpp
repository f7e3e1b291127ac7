/*
 * Runs ConvertLibraryNotes, which gives records that list a library note private copies of it,
 * over stores filled by hand. A test appends notes and records, calls convert() and compares the
 * note lists, counts, messages and notices left behind. The run puts its question to a recording
 * shell and reports to a Progress whose hook can clear processActive midway to stop it. Its edits
 * sit in a CommandScope, so what was converted before a stop or an error stays.
 */
#include "edit/LibraryNoteEdits.h"

#include "core/RecordingShell.h"
#include "display/DisplayFixture.h"
#include "edit/EditNotice.h"
#include "edit/EditScope.h"
#include "store/ProjectFiles.h"

using namespace rw;
using namespace rw::testing;

namespace {

// The callbacks set in the constructor capture this, so a copy would carry lambdas that still
// write into the original; hence the deleted copy operations.
class Progress : public ProjectProgress {
public:
    std::function<void(int)> onBar;
    QString caption;
    bool unloaded = false;
    Progress()
    {
        stage = [this](const QString& c, const QString&) { caption = c; };
        progress = [this](const QString&, qint64 done, qint64 total) {
            // The total is tested before it divides, and whole-number division rounds down: 1 of 3
            // gives 33.
            if (total > 0 && onBar)
                onBar(int(done * 100 / total));
        };
        close = [this] { unloaded = true; };
    }
    Progress(const Progress&) = delete;
    Progress& operator=(const Progress&) = delete;
};

class LibraryNotes : public DisplayTest {
protected:
    test::RecordingShell shell;
    ProjectState state;
    Progress progress;
    EditNotices hub;
    EditNotices::Subscription subscription;
    std::vector<EditNotice> told;

    void SetUp() override
    {
        store.setNotices(&hub);
        subscription = hub.subscribe([this](const EditNotice& n) { told.push_back(n); });
        ctx.setShell(shell);
        shell.answerYesNo = MessageResult::Yes;
        t().HighIds[HighIdNums::PrivateNote] = 41;
    }
    Row note(const QString& id, const QString& text = "shared text")
    {
        const Row r = t().NoteRecords.append();
        t().NoteRecords[r].Id = id;
        t().NoteRecords[r].Text = text;
        t().NoteRecords[r].CiteRows = List({"4"});
        store.AddToNTable(id, r);
        return r;
    }
    void TearDown() override { store.setNotices(nullptr); }
    // The scope ends on return, after the result is built, and its notice is told at that moment,
    // so told is to be read after this call.
    NoteConversion convert()
    {
        const CommandScope scope(store);
        return ConvertLibraryNotes(d, state, progress);
    }
    const NoteRecord& n(Row r) { return t().NoteRecords[r]; }
};

TEST_F(LibraryNotes, EachReferenceGetsItsOwnPrivateCopy)
{
    const Row library = note("N1");
    // The separator at the end of its id marks this note as private, so the reference to it must
    // survive unchanged. It takes row 2, and the copies therefore begin at row 3.
    const Row priv = note(QStringLiteral("7") + ListSep, "own");
    const Row anna = addIndi("I1");
    t().IndiRecords[anna].NoteRows = List({QString::number(library), QString::number(priv)});
    const Row f1 = addFam("F1");
    const Row f2 = addFam("F2");
    t().FamRecords[f1].NoteRows = List({QString::number(library)});
    t().FamRecords[f2].NoteRows = List({QString::number(library), QString::number(library)});
    // E2 stands twice because F2 lists the note twice, and each copy made takes one entry away. R1
    // belongs to no record converted here, so it remains.
    t().NoteRecords[library].BackRefs = List({"I1", "E1", "E2", "E2", "R1"});

    const NoteConversion r = convert();
    EXPECT_TRUE(r.completed);
    // The total counts the records visited, one individual and two families, while converted
    // counts references: 1 + 1 + 2 = 4.
    EXPECT_EQ(r.total, 1 + 2);
    EXPECT_EQ(r.converted, 4);
    ASSERT_EQ(t().NoteRecords.count(), 6);
    EXPECT_EQ(t().IndiRecords[anna].NoteRows, List({"3", QString::number(priv)}));
    EXPECT_EQ(t().FamRecords[f1].NoteRows, List({"4"}));
    EXPECT_EQ(t().FamRecords[f2].NoteRows, List({"5", "6"}));
    for (Row copy = 3; copy <= 6; ++copy) {
        // SetUp left the counter at 41, so the copy in row 3 gets 42 and the one in row 6 gets 45,
        // where the counter then stands.
        EXPECT_EQ(n(copy).Id, QString::number(39 + copy) + ListSep);
        EXPECT_EQ(n(copy).Text, "shared text");
        EXPECT_EQ(n(copy).CiteRows, List({"4"}));
        EXPECT_EQ(store.GetNTableInd(n(copy).Id.view()), copy);
    }
    EXPECT_EQ(t().HighIds[HighIdNums::PrivateNote], 45);
    // The referrer lists tell the truth: the source data part still lists the library note.
    EXPECT_EQ(n(3).BackRefs, List({"I1"}));
    EXPECT_EQ(n(6).BackRefs, List({"E2"}));
    EXPECT_EQ(n(library).BackRefs, List({"R1"}));
    EXPECT_EQ(n(library).Id, "N1");
    EXPECT_EQ(store.GetNTableInd(u"N1"), library);

    EXPECT_TRUE(state.DataChanged);
    EXPECT_TRUE(state.ReportDataStale);
    EXPECT_FALSE(ctx.flags().processActive);
    EXPECT_TRUE(progress.unloaded);
    EXPECT_EQ(progress.caption, "Converting Notes...");
    ASSERT_EQ(shell.messages.size(), 2u);
    EXPECT_EQ(shell.messages[1].text, "3 notes checked.\r\n\r\n4 notes reassigned.");
    EXPECT_EQ(shell.messages[1].title, "Notes Conversion Complete");
    // The windows hear of the records that now list a private copy, and of the new notes.
    ASSERT_EQ(told.size(), 1u);
    EXPECT_EQ(told[0].individuals, std::vector<Row>{anna});
    EXPECT_EQ(told[0].families, (std::vector<Row>{f1, f2}));
    EXPECT_EQ(told[0].of(EditedTable::Notes), (std::vector<Row>{library, 3, 4, 5, 6}));
}

TEST_F(LibraryNotes, NothingToConvertAndNoMeansNothing)
{
    for (int i = 0; i < 250; ++i)
        t().EventRecords.append();
    const Row item = addIndi("I1");
    t().IndiRecords[item].NoteRows = "12"; // no leading separator: never examined
    shell.answerYesNo = MessageResult::No;
    EXPECT_FALSE(convert().confirmed);
    EXPECT_FALSE(state.ReportDataStale);

    shell.answerYesNo = MessageResult::Yes;
    const NoteConversion r = convert();
    // Events are visited as well: 250 of them and the one individual.
    EXPECT_EQ(r.visited, 251);
    EXPECT_EQ(shell.messages.back().text, "251 notes checked.\r\n\r\n0 notes reassigned.");
    EXPECT_FALSE(state.DataChanged);
    // A confirmed run marks the report data stale even when it converts nothing, whereas
    // DataChanged stays false without a conversion.
    EXPECT_TRUE(state.ReportDataStale);
    EXPECT_EQ(t().IndiRecords[item].NoteRows, "12");
    EXPECT_TRUE(told.empty()); // reading every row is no edit of it
}

TEST_F(LibraryNotes, CancelKeepsWhatWasDone)
{
    const Row library = note("N1");
    for (int i = 1; i <= 10; ++i)
        t().IndiRecords[addIndi("I" + QString::number(i))].NoteRows = List({"1"});
    for (int i = 1; i <= 10; ++i)
        t().FamRecords[addFam("F" + QString::number(i))].NoteRows = List({"1"});
    // Ten individuals and ten families make 20 records, so 75 percent is reached at 15: the
    // individuals and the first five families. F6 keeps its reference to the library note.
    progress.onBar = [&](int percent) {
        if (percent >= 75)
            ctx.flags().processActive = false;
    };
    const NoteConversion r = convert();
    EXPECT_FALSE(r.completed);
    EXPECT_EQ(r.visited, 15);
    EXPECT_EQ(r.converted, 15);
    EXPECT_EQ(t().FamRecords[6].NoteRows, List({"1"}));
    EXPECT_EQ(shell.messages.back().text, "15 of 20 notes checked.\r\n\r\n15 notes converted.");
    EXPECT_EQ(shell.messages.back().title, "Notes Conversion Teminated");
    // What was converted before Stop stays, and is told.
    ASSERT_EQ(told.size(), 1u);
    EXPECT_EQ(told[0].families.size(), 5u);
    (void)library;
}

TEST_F(LibraryNotes, ADamagedListStopsWithWhatWasDone)
{
    note("N1");
    t().IndiRecords[addIndi("I1")].NoteRows = List({"1"});
    // An entry that is no row number ends the run at I2. I1 is already converted and stays so, I3
    // is not reached, and the caller learns of it from completed being false.
    t().IndiRecords[addIndi("I2")].NoteRows = List({"x"});
    t().IndiRecords[addIndi("I3")].NoteRows = List({"1"});
    const NoteConversion r = convert();
    EXPECT_FALSE(r.completed);
    EXPECT_EQ(r.converted, 1);
    EXPECT_EQ(t().IndiRecords[3].NoteRows, List({"1"}));
    // The error path closes the progress window and clears the run flag too.
    EXPECT_TRUE(progress.unloaded);
    EXPECT_FALSE(ctx.flags().processActive);
}

} // namespace
