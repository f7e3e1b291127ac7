// The note library offscreen over a small project (three shared notes, one of them used twice
// and one by nobody, and a private note): the library lists only the shared notes with their
// users, its New and Edit go through the note editor and its Cancel gives back every stored
// field and the note numbers; the picker of an association only chooses; the notes of a record
// attach a library note and exchange a shared one through it.
#include "WeaveTestSupport.h"

#include "../ui/ModalDriver.h"
#include "support/StoreChecks.h"
#include "support/StoreSnapshot.h"
#include "support/TestPaths.h"

#include "gedcom/GedcomReadLoop.h"
#include "ui/base/WindowChecks.h"
#include "ui/weave/base/RecordDialogOpeners.h"
#include "ui/weave/main/MainCommands.h"
#include "ui/weave/notes/NoteBox.h"
#include "ui/weave/notes/NoteEditor.h"
#include "ui/weave/notes/NoteLibraryDialog.h"
#include "ui/weave/notes/RecordNotesDialog.h"
#include "weave/ReferenceList.h"

#include <QPushButton>
#include <QTableView>

namespace rw::testing {
namespace {

class NoteLibraryTest : public WeaveTest {
protected:
    void SetUp() override
    {
        startEditor();
        showAt(868, 600);
        GedcomLoad load;
        GedcomReader reader(editor->store, load);
        ASSERT_TRUE(reader.ReadGEDCOMFile(rw::test::FixturePath("/edit/notes.ged")));
        windows->dialogs = &openers;
        RegisterNoteLibrary(window->commands().openers(), *windows, window.get());
        openers.references = [this](StackedDialog&, EditScope*, qint16 kind, const QString& title,
                                    const QString& id) {
            asked << QStringLiteral("%1 %2 %3").arg(kind).arg(id, title);
            return false;
        };
        editor->formStack.reset(QStringLiteral("Library"));
    }
    SlotTables& t() { return editor->store.active(); }
    Row note(const char* id) { return editor->store.GetNTableInd(QString::fromLatin1(id)); }
    template <class W> static W* child(QWidget* dialog, const char* name)
    {
        W* found = dialog->findChild<W*>(QString::fromLatin1(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    static QPushButton* button(QWidget* dialog, const char* name)
    {
        return child<QPushButton>(dialog, name);
    }
    static QString cell(QWidget* dialog, int row, int column)
    {
        return child<QTableView>(dialog, "Grid")->model()->index(row, column).data().toString();
    }
    static int rows(QWidget* dialog)
    {
        return child<QTableView>(dialog, "Grid")->model()->rowCount();
    }
    // Writes a new note in the note editor that opens next.
    void writeNextNote(const QString& text)
    {
        whenModalShown<NoteEditor>(
            [text](NoteEditor* note) {
                QTest::keyClicks(&note->box(), text);
                note->acceptDialog();
            },
            window.get());
    }

    RecordDialogOpeners openers;
    QStringList asked;
};

TEST_F(NoteLibraryTest, LibraryListsTheSharedNotesAndCancelWithdrawsWhatItsEditorMade)
{
    const StoreSnapshot before(editor->store);
    NoteLibraryDialog library(*windows, window.get(), nullptr, NotePick::Library, QString());
    library.showModeless();
    QCoreApplication::processEvents();
    EXPECT_EQ(library.windowTitle(), u"Library•Notes");
    // The private note is not listed; titles in order, without mark-up, lines joined; the users.
    ASSERT_EQ(rows(&library), 3);
    EXPECT_EQ(cell(&library, 0, 2), "An unused note");
    EXPECT_EQ(cell(&library, 0, 0), "0");
    EXPECT_EQ(cell(&library, 1, 1), "N1");
    EXPECT_EQ(cell(&library, 2, 2), "Census of 1881 | with a second line");
    EXPECT_EQ(cell(&library, 2, 0), "2");
    EXPECT_EQ(library.highlighted(), -1);
    EXPECT_FALSE(button(&library, "Command2(7)")->isEnabled());
    EXPECT_FALSE(button(&library, "Command2(2)")->isEnabled());
    EXPECT_EQ(ShootWindow(&library, QStringLiteral("NoteLibrary")).join("\n").toStdString(), "");

    // References hands the note over by kind and identifier.
    library.highlightRow(2);
    button(&library, "Command2(2)")->click();
    EXPECT_EQ(asked, QStringList({QStringLiteral("%1 N2 Census of 1881 | with a second line")
                                      .arg(ReferenceTarget::Note)}));

    // New: the note editor's OK adds the note with the next number, highlighted.
    writeNextNote(QStringLiteral("A fresh note"));
    button(&library, "Command2(4)")->click();
    ASSERT_EQ(rows(&library), 4);
    ASSERT_GE(library.highlighted(), 0);
    EXPECT_EQ(cell(&library, library.highlighted(), 1), "N4");
    EXPECT_EQ(cell(&library, library.highlighted(), 2), "A fresh note");

    // Edit of N1, confirmed: the new text shows at once.
    library.highlightRow(library.library().find(u"N1"));
    whenModalShown<NoteEditor>(
        [](NoteEditor* note) {
            note->box().moveCursor(QTextCursor::End);
            QTest::keyClicks(&note->box(), ", copied");
            note->acceptDialog();
        },
        window.get());
    button(&library, "Command2(7)")->click();
    EXPECT_EQ(t().NoteRecords[note("N1")].Text, "Baptism register of St Mary, copied");
    EXPECT_EQ(cell(&library, library.highlighted(), 2), "Baptism register of St Mary, copied");
    EXPECT_TRUE(StoreConsistent(editor->store));

    // Cancel gives every field back; the next new note takes N4 again.
    button(&library, "Command2(1)")->click();
    EXPECT_TRUE(before.unchanged());
    EXPECT_EQ(note("N4"), 0);
    EXPECT_EQ(editor->formStack.FormStackCount(), 0);
    EXPECT_EQ(t().HighIds[HighIdNums::Note], 3);
}

TEST_F(NoteLibraryTest, TheAssociationsPickerOnlyChoosesAndADoubleClickMarksNothing)
{
    NoteLibraryDialog picker(*windows, window.get(), nullptr, NotePick::Selection, QString());
    picker.showModeless();
    QCoreApplication::processEvents();
    EXPECT_FALSE(button(&picker, "Command2(4)")->isVisible());
    EXPECT_FALSE(button(&picker, "Command2(7)")->isVisible());
    EXPECT_FALSE(button(&picker, "Command2(2)")->isVisible());
    EXPECT_FALSE(picker.okButton()->isEnabled());
    // Without a count column the identifier comes first.
    EXPECT_EQ(cell(&picker, 0, 0), "N3");
    EXPECT_EQ(ShootWindow(&picker, QStringLiteral("NoteLibrary-select")).join("\n").toStdString(),
              "");
    auto* grid = child<QTableView>(&picker, "Grid");
    const QRect second = grid->visualRect(grid->model()->index(1, 1));
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, second.center());
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, second.center());
    EXPECT_TRUE(picker.accepted());
    EXPECT_EQ(picker.dialogValue(), "N1");
    EXPECT_FALSE(editor->project.DataChanged);

    // OK on a changed choice marks the notes changed.
    NoteLibraryDialog again(*windows, window.get(), nullptr, NotePick::Selection, "N1");
    again.showModeless();
    QCoreApplication::processEvents();
    EXPECT_TRUE(again.okButton()->isEnabled());
    again.highlightRow(again.library().find(u"N2"));
    again.acceptDialog();
    EXPECT_EQ(again.dialogValue(), "N2");
    EXPECT_TRUE(editor->project.DataChanged);
}

TEST_F(NoteLibraryTest, NotesOfARecordAttachAndExchangeSharedNotesThroughTheLibrary)
{
    const Row indi = editor->store.GetITableInd(u"I1");
    const auto notesOfJohn = [&] {
        QStringList ids;
        for (const QString& row :
             t().IndiRecords[indi].NoteRows.toString().split(ListSep, Qt::SkipEmptyParts))
            ids << t().NoteRecords[row.toInt()].Id.toString();
        return ids;
    };
    ASSERT_EQ(notesOfJohn(), QStringList({"N2", "N1"}));

    RecordNotesDialog notes(*windows, window.get(),
                            {0, t().IndiRecords[indi].NoteRows.toString(), "I1", nullptr});
    notes.showModeless();
    QCoreApplication::processEvents();
    ASSERT_TRUE(button(&notes, "Command2(4)")->isEnabled());

    // Add Note From Library: a note written in the library on the way is attached.
    whenModalShown<NoteLibraryDialog>(
        [this](NoteLibraryDialog* library) {
            EXPECT_EQ(rows(library), 3);
            writeNextNote(QStringLiteral("Written in the library"));
            button(library, "Command2(4)")->click();
            library->acceptDialog();
        },
        window.get());
    button(&notes, "Command2(4)")->click();
    ASSERT_EQ(rows(&notes), 3);

    // Edit Note on the shared N2 opens the library on it; N3 chosen there takes its place.
    notes.grid().setCurrentIndex(notes.grid().model()->index(0, 0));
    whenModalShown<NoteLibraryDialog>(
        [](NoteLibraryDialog* library) {
            EXPECT_EQ(library->library().id(library->highlighted()), "N2");
            library->highlightRow(library->library().find(u"N3"));
            library->acceptDialog();
        },
        window.get());
    button(&notes, "Command2(7)")->click();
    notes.acceptDialog();
    ASSERT_TRUE(notes.changed());
    t().IndiRecords[indi].NoteRows = notes.dialogValue();
    EXPECT_EQ(notesOfJohn(), QStringList({"N3", "N1", "N4"}));
    EXPECT_TRUE(t().NoteRecords[note("N3")].BackRefs.view().contains(u"I1"));
    EXPECT_FALSE(t().NoteRecords[note("N2")].BackRefs.view().contains(u"I1"));
    EXPECT_TRUE(StoreConsistent(editor->store));
}

TEST_F(NoteLibraryTest, TheLibraryMenuOpensTheLibrary)
{
    whenModalShown<NoteLibraryDialog>(
        [](NoteLibraryDialog* library) {
            EXPECT_EQ(library->windowTitle(), u"Library•Notes");
            library->cancelDialog();
        },
        window.get());
    ASSERT_TRUE(window->commands().openers().open(QStringLiteral("menuLibrariesNotes")));
}

} // namespace
} // namespace rw::testing
