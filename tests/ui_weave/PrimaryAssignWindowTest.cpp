// The primary media assignment window offscreen: the first row highlighted and previewed, a
// wide picture fitted, a cut-out, a document without a preview, the wheel moving the highlight
// but not the preview; assignments reselecting rows down to an empty list; Cancel giving every
// stored field back and OK keeping the marks with the individuals recorded changed; the pending
// entry; the Tools menu's entry with and without candidates.
#include "WeaveTestSupport.h"

#include "../ui/ModalDriver.h"
#include "edit/PrimaryAssignment.h"
#include "support/StoreChecks.h"
#include "support/StoreSnapshot.h"
#include "ui/base/WindowChecks.h"
#include "ui/weave/main/MainCommands.h"
#include "ui/weave/main/MediaCommands.h"
#include "ui/weave/main/RecordPanels.h"
#include "ui/weave/media/MediaPreview.h"
#include "ui/weave/media/PrimaryAssignWindow.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QWheelEvent>

namespace rw::testing {
namespace {

// I1 Anna: wide.png (370 x 185), letter.pdf, small.png (60 x 40). I2 Lars: wide.png with a
// cut-out. I3 Eva: a picture that is gone. I4 Olof: a document only.
class PrimaryAssignWindowTest : public WeaveTest {
protected:
    void SetUp() override
    {
        startEditor();
        window->show();
        QImage wide(370, 185, QImage::Format_RGB32);
        wide.fill(Qt::darkCyan);
        ASSERT_TRUE(wide.save(dir.filePath("wide.png")));
        QImage small(60, 40, QImage::Format_RGB32);
        small.fill(Qt::darkYellow);
        ASSERT_TRUE(small.save(dir.filePath("small.png")));
        writeFile("letter.pdf", "%PDF-1.4\n%%EOF\n");
        QByteArray ged = "0 HEAD\n1 GEDC\n2 VERS 5.5.1\n1 CHAR UTF-8\n"
                         "0 @I1@ INDI\n1 NAME Anna /Berg/\n1 OBJE @M1@\n1 OBJE @M2@\n1 OBJE @M3@\n"
                         "0 @I2@ INDI\n1 NAME Lars /Berg/\n1 OBJE @M4@\n"
                         "0 @I3@ INDI\n1 NAME Eva /Berg/\n1 OBJE @M5@\n"
                         "0 @I4@ INDI\n1 NAME Olof /Strand/\n1 OBJE @M6@\n"
                         "0 @M1@ OBJE\n1 FILE DIR/wide.png\n"
                         "0 @M2@ OBJE\n1 FILE DIR/letter.pdf\n"
                         "0 @M3@ OBJE\n1 FILE DIR/small.png\n"
                         "0 @M4@ OBJE\n1 FILE DIR/wide.png\n"
                         "0 @M5@ OBJE\n1 FILE DIR/gone/eva.png\n"
                         "0 @M6@ OBJE\n1 FILE DIR/letter.pdf\n0 TRLR\n";
        ged.replace("DIR", dir.path().toUtf8());
        ASSERT_TRUE(readGedcom(writeFile("media.ged", ged)));
        MediaRecord& cut = media(4);
        cut.CutOut = "Y";
        cut.CropLeft = 10;
        cut.CropTop = 20;
        cut.CropWidth = 100;
        cut.CropHeight = 50;
        media(6).Document = "Y";
        editor->project.View.CurrentIndi = indi("I1");
        window->recordPanels()->showIndi(indi("I1"));
    }
    MediaRecord& media(Row m) { return editor->store.active().MediaRecords[m]; }
    Row indi(const char* id) { return editor->store.GetITableInd(QString::fromLatin1(id)); }
    std::unique_ptr<PrimaryAssignWindow> open()
    {
        editor->formStack.reset("Tools");
        auto w = std::make_unique<PrimaryAssignWindow>(
            *windows, window.get(),
            std::make_unique<PrimaryAssignment>(window->recordPanels()->editing()));
        w->showModeless();
        QCoreApplication::processEvents();
        waitFor(*w);
        return w;
    }
    static void waitFor(PrimaryAssignWindow& w)
    {
        for (int i = 0; i < 200 && w.preview()->loading(); ++i)
            QTest::qWait(10);
    }
    static QPushButton* command(QWidget& w, int index)
    {
        return w.findChild<QPushButton*>(QStringLiteral("Command2(%1)").arg(index));
    }
    static QString cell(PrimaryAssignWindow& w, int row, int column)
    {
        return w.grid()->model()->index(row - 1, column).data().toString();
    }
    // Enabled state of Assign as Primary, Previous and Next: "APN" with "-" for a disabled one.
    static QString buttons(PrimaryAssignWindow& w)
    {
        return QString(command(w, 2)->isEnabled() ? u'A' : u'-') +
               (command(w, 6)->isEnabled() ? u'P' : u'-') +
               (command(w, 5)->isEnabled() ? u'N' : u'-');
    }
    void clickRow(PrimaryAssignWindow& w, int row)
    {
        QTableView* grid = w.grid();
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
                          grid->visualRect(grid->model()->index(row - 1, 1)).center());
        waitFor(w);
    }

    // The person panel's picture: the primary picture of the individual shown.
    // A picture of the person's own, not the blank picture a person without one shows.
    bool panelShowsAPicture() const
    {
        const auto* picture = window->findChild<QLabel*>("Picture2(0)");
        if (!picture || picture->pixmap().isNull())
            return false;
        const QImage shown = picture->pixmap().toImage();
        const QPoint at(shown.width() / 2, shown.height() / 3);
        for (const char* blank : {"/man.gif", "/woman.gif", "/unknown.gif"})
            if (QImage(rw::test::SourceDataPath(blank)).scaled(shown.size()).pixel(at) ==
                shown.pixel(at))
                return false;
        return true;
    }
};

TEST_F(PrimaryAssignWindowTest, RowsArePreviewedFittedCutOutOrNotAtAll)
{
    auto w = open();
    ASSERT_EQ(w->grid()->model()->rowCount(), 5);
    EXPECT_EQ(cell(*w, 1, 0), "Anna Berg  [I1]");
    EXPECT_EQ(cell(*w, 1, 1), "wide.png");
    EXPECT_EQ(cell(*w, 5, 1), "eva.png");
    EXPECT_EQ(w->windowTitle(), "Tools\u2022Primary Media Assignment");
    // Row 1 is highlighted and shown: the wide picture halved to fit the box.
    EXPECT_EQ(w->currentRow(), 1);
    EXPECT_EQ(buttons(*w), "A-N");
    EXPECT_EQ(w->preview()->picture().size(), QSize(185, 92));
    EXPECT_EQ(ShootWindow(w.get(), "PrimaryAssign").join(u"\n").toStdString(), "");

    command(*w, 5)->click(); // Next: the document has no preview
    EXPECT_EQ(w->currentRow(), 2);
    EXPECT_EQ(buttons(*w), "APN");
    EXPECT_TRUE(w->preview()->isHidden());
    command(*w, 5)->click(); // a small picture keeps its size
    waitFor(*w);
    EXPECT_FALSE(w->preview()->isHidden());
    EXPECT_EQ(w->preview()->picture().size(), QSize(60, 40));
    clickRow(*w, 4); // the cut-out alone
    EXPECT_EQ(w->preview()->picture().size(), QSize(100, 50));
    EXPECT_EQ(w->preview()->picture().pixelColor(5, 5), QColor(Qt::darkCyan));
    clickRow(*w, 5); // a missing picture: the placeholder
    EXPECT_FALSE(w->preview()->picture().isNull());
    EXPECT_EQ(buttons(*w), "AP-");

    // The wheel moves the highlight and leaves the preview; a click on the row then shows it.
    editor->settings.WheelScrollMode = 0;
    const QPoint centre = w->grid()->viewport()->rect().center();
    QWheelEvent up(centre, w->grid()->viewport()->mapToGlobal(centre), {}, QPoint(0, 120),
                   Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(w->grid()->viewport(), &up);
    EXPECT_EQ(w->currentRow(), 4);
    EXPECT_EQ(w->shownRow(), 5);
    clickRow(*w, 4);
    EXPECT_EQ(w->shownRow(), 4);
    EXPECT_EQ(w->preview()->picture().size(), QSize(100, 50));
    // A click below the rows keeps the highlight.
    QTest::mouseClick(w->grid()->viewport(), Qt::LeftButton, {},
                      QPoint(10, w->grid()->viewport()->height() - 5));
    QCoreApplication::processEvents();
    EXPECT_EQ(w->currentRow(), 4);
    EXPECT_EQ(w->grid()->selectionModel()->selectedRows().size(), 1);
    w->cancelDialog();
}

TEST_F(PrimaryAssignWindowTest, AssignmentsReselectAndCancelPutsEveryFieldBack)
{
    const StoreSnapshot before(editor->store);
    auto w = open();
    EXPECT_FALSE(panelShowsAPicture()) << "Anna has no primary picture yet";
    command(*w, 5)->click();
    command(*w, 5)->click(); // Anna's small picture
    command(*w, 2)->click();
    EXPECT_EQ(media(3).Primary, u"Y");
    EXPECT_TRUE(panelShowsAPicture()) << "the panel behind follows the mark at once";
    // Anna's three rows went; row 3 was beyond the new last row of 2.
    ASSERT_EQ(w->grid()->model()->rowCount(), 2);
    EXPECT_EQ(cell(*w, 1, 0), "Lars Berg  [I2]");
    EXPECT_EQ(w->currentRow(), 2);
    EXPECT_EQ(w->shownRow(), 2);
    EXPECT_EQ(buttons(*w), "AP-");
    command(*w, 6)->click();
    command(*w, 2)->click(); // Lars, row 1: the new row 1
    EXPECT_EQ(w->currentRow(), 1);
    EXPECT_EQ(cell(*w, 1, 0), "Eva Berg  [I3]");
    EXPECT_EQ(buttons(*w), "A--");
    command(*w, 2)->click(); // the last: nothing left
    EXPECT_EQ(w->grid()->model()->rowCount(), 0);
    EXPECT_EQ(w->currentRow(), 0);
    EXPECT_EQ(buttons(*w), "---");
    EXPECT_TRUE(w->preview()->picture().isNull());
    EXPECT_EQ(ShootWindow(w.get(), "PrimaryAssign-empty").join(u"\n").toStdString(), "");
    w->addPending(); // no row: nothing is asked
    EXPECT_TRUE(editor->lists.ToDoItems.isEmpty());

    command(*w, 1)->click(); // Cancel
    EXPECT_TRUE(before.unchanged());
    EXPECT_FALSE(editor->project.DataChanged);
    EXPECT_FALSE(panelShowsAPicture()) << "and the Cancel";
}

TEST_F(PrimaryAssignWindowTest, OkKeepsTheMarksAndRecordsTheIndividualsServed)
{
    auto w = open();
    command(*w, 2)->click(); // Anna's wide picture
    command(*w, 0)->click(); // OK
    EXPECT_EQ(media(1).Primary, u"Y");
    EXPECT_TRUE(media(4).Primary.isEmpty());
    EXPECT_TRUE(editor->project.DataChanged);
    EXPECT_NE(editor->store.active().IndiRecords[indi("I1")].ChanRow, 0);
    EXPECT_EQ(editor->store.active().IndiRecords[indi("I2")].ChanRow, 0);
    EXPECT_TRUE(StoreConsistent(editor->store));

    // OK with nothing assigned records nothing.
    editor->project.DataChanged = false;
    auto again = open();
    EXPECT_EQ(again->grid()->model()->rowCount(), 2);
    again->acceptDialog();
    EXPECT_FALSE(editor->project.DataChanged);
}

TEST_F(PrimaryAssignWindowTest, TheIndividualGoesOnThePendingListOnce)
{
    auto w = open();
    command(*w, 5)->click(); // still Anna
    for (int time = 0; time < 2; ++time) {
        whenModalShown<QWidget>(
            [](QWidget* pending) {
                EXPECT_EQ(pending->objectName(), "AddToDoAction");
                pending->findChild<QLineEdit*>("Text1")->setText("find the photographer");
                pending->findChild<QPushButton*>("Command1(0)")->click();
            },
            w.get());
        command(*w, 7)->click();
    }
    EXPECT_EQ(editor->lists.ToDoItems, QStringList({"Anna Berg  [I1] - find the photographer"}));
    EXPECT_TRUE(editor->project.DataChanged);
    w->cancelDialog();
    EXPECT_EQ(editor->lists.ToDoItems.size(), 1); // the list is no mark to take back
}

TEST_F(PrimaryAssignWindowTest, TheToolsEntrySaysWhenThereIsNothingToAssign)
{
    RegisterMediaEntries(window->commands(), *windows, window.get());
    ASSERT_NE(window->commands().action("menuassignmedia"), nullptr);
    WindowOpeners& openers = window->commands().openers();
    ASSERT_TRUE(openers.has("menuassignmedia"));
    whenModalShown<PrimaryAssignWindow>(
        [](PrimaryAssignWindow* w) {
            EXPECT_EQ(w->windowTitle(), "Tools\u2022Primary Media Assignment");
            w->assignCurrent();
            w->acceptDialog();
        },
        window.get());
    openers.open("menuassignmedia");
    EXPECT_EQ(media(1).Primary, u"Y");
    EXPECT_TRUE(desktop.calls.isEmpty());

    for (Row m : {4, 5})
        media(m).Primary = "Y"; // everyone served now
    openers.open("menuassignmedia");
    EXPECT_EQ(desktop.calls.value(0),
              "message [Primary Media Assignment] No assignable media. (0, 64)");
}

} // namespace
} // namespace rw::testing
