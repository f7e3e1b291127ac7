// The record list grid in the main window, driven as a user drives it: heading sorts, clicks,
// navigation keys, type-ahead, the wheel and the switch between individuals and families.
#include "WeaveTestSupport.h"

#include "ui/base/WindowChecks.h"
#include "ui/weave/main/PinnedListView.h"
#include "ui/weave/main/RecordListView.h"
#include "weave/PinnedLists.h"
#include "weave/RecordList.h"

#include <QHeaderView>
#include <QLineEdit>
#include <QToolButton>

namespace rw::testing {
namespace {

const QByteArray ListGedcom =
    "0 HEAD\r\n1 SOUR TEST\r\n1 GEDC\r\n2 VERS 5.5.1\r\n1 CHAR UTF-8\r\n"
    "0 @I1@ INDI\r\n1 NAME Anna /Smith/\r\n1 BIRT\r\n2 DATE 1850\r\n1 FAMS @F1@\r\n"
    "0 @I2@ INDI\r\n1 NAME Lars /Berg/\r\n1 BIRT\r\n2 DATE 950\r\n1 FAMS @F1@\r\n"
    "0 @I3@ INDI\r\n1 NAME Eva /Smart/\r\n1 BIRT\r\n2 DATE 1700\r\n"
    "0 @I4@ INDI\r\n1 NAME Zoe /Ångström/\r\n"
    "0 @I5@ INDI\r\n1 NAME Carl /smith/\r\n1 DEAT\r\n2 DATE 1901\r\n"
    "0 @F1@ FAM\r\n1 HUSB @I2@\r\n1 WIFE @I1@\r\n1 MARR\r\n2 DATE 1875\r\n0 TRLR\r\n";

class RecordListViewTest : public WeaveTest {
protected:
    void openList()
    {
        startEditor({writeFile("List family.ged", ListGedcom)});
        QSignalSpy finished(window.get(), &WeaveMainWindow::loadFinished);
        // Wide enough for the three columns, the record list among them.
        const double s = DesignScale(window->fontMetrics().height());
        showAt(int(1000 * s), int(680 * s));
        window->startUp();
        ASSERT_EQ(waitForLoad(finished), LoadResult::Loaded);
        view = window->recordList();
        grid = view->grid();
    }
    // The first column of every row, top to bottom.
    QStringList column(int c = 0) const
    {
        QStringList texts;
        for (int r = 0; r < grid->model()->rowCount(); ++r)
            texts << grid->model()->index(r, c).data().toString();
        return texts;
    }
    void clickHeading(int section)
    {
        QHeaderView* header = grid->horizontalHeader();
        const int x = header->sectionViewportPosition(section) + header->sectionSize(section) / 2;
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, QPoint(x, header->height() / 2));
    }
    void clickRow(int row)
    {
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
                          grid->visualRect(grid->model()->index(row, 0)).center());
    }
    QString currentId() const
    {
        const Row indi = editor->project.View.CurrentIndi;
        return indi > 0 ? editor->store.active().IndiRecords[indi].Id.toString() : QString();
    }

    RecordListView* view = nullptr;
    RecordListGrid* grid = nullptr;
};

TEST_F(RecordListViewTest, HeadingsSortNamesAndYearsAndASecondClickReverses)
{
    if (UnderThreadSanitizer)
        GTEST_SKIP() << WorkerWaitsUnseen;
    openList();
    // Built by surname without regard to case, Å with the A's.
    EXPECT_EQ(column(), (QStringList{"Ångström", "Berg", "Smart", "Smith", "smith"}));
    EXPECT_EQ(grid->model()->headerData(0, Qt::Horizontal).toString(), "Last Name");
    EXPECT_EQ(ShootWindow(window.get(), "RTWVMain-record-list"), QStringList());

    clickHeading(2); // Birth: no year first, then 950 before 1700 and 1850
    EXPECT_EQ(column(2), (QStringList{"", "", "950", "1700", "1850"}));
    clickHeading(2);
    EXPECT_EQ(column(2), (QStringList{"1850", "1700", "950", "", ""}));
    clickHeading(1);
    EXPECT_EQ(column(1), (QStringList{"Anna", "Carl", "Eva", "Lars", "Zoe"}));
    EXPECT_EQ(editor->recordList.ListSortColumn, 2);

    // A dragged width survives the next sort; switching kinds lays the columns out afresh.
    grid->horizontalHeader()->resizeSection(0, 201);
    clickHeading(1);
    EXPECT_EQ(grid->columnWidth(0), 201);
    view->SwitchIndiGrid();
    EXPECT_EQ(grid->model()->columnCount(), 3);
    EXPECT_NE(grid->columnWidth(0), 201);
    EXPECT_EQ(column(2), (QStringList{"1875"}));
    EXPECT_EQ(view->switchButton()->objectName(), "IndiGridIcon");
    EXPECT_EQ(ShootWindow(window.get(), "RTWVMain-family-list"), QStringList());
}

TEST_F(RecordListViewTest, ClicksAndKeysMakeRecordsCurrentAndTypingOnlySelects)
{
    if (UnderThreadSanitizer)
        GTEST_SKIP() << WorkerWaitsUnseen;
    openList();
    editor->histories.reset();
    clickRow(1); // Berg
    EXPECT_EQ(currentId(), "I2");
    QTest::keyClick(grid, Qt::Key_Down); // Smart, without a history entry
    EXPECT_EQ(currentId(), "I3");
    EXPECT_EQ(editor->histories.individuals.count(), 1);
    QTest::keyClick(grid, Qt::Key_End);
    EXPECT_EQ(currentId(), "I5");
    QTest::keyClick(grid, Qt::Key_Right); // nothing
    EXPECT_EQ(currentId(), "I5");

    // Typing selects the first surname beginning with the letters, not the record.
    QTest::keyClicks(grid, "sm");
    EXPECT_EQ(grid->currentIndex().row(), 2);
    EXPECT_EQ(editor->recordList.IndiListRow, 3);
    EXPECT_EQ(currentId(), "I5");
    QTest::keyClicks(grid, "i");
    EXPECT_EQ(grid->currentIndex().row(), 3);

    // With the wheel set to step, a notch moves the selection and loads the record.
    editor->settings.WheelScrollMode = 0;
    const QPoint centre = grid->viewport()->rect().center();
    QWheelEvent down(centre, grid->viewport()->mapToGlobal(centre), {}, QPoint(0, -120),
                     Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(grid->viewport(), &down);
    EXPECT_EQ(currentId(), "I5");
    EXPECT_EQ(grid->currentIndex().row(), 4);
}

// A name typed into the person panel reaches every list that shows it: the individual's own line
// (not the line type-ahead moved to), its family's line, its bookmarks and to-dos.
TEST_F(RecordListViewTest, ANewNameReachesTheRecordsLinesBookmarksAndToDos)
{
    if (UnderThreadSanitizer)
        GTEST_SKIP() << WorkerWaitsUnseen;
    openList();
    clickRow(3); // Anna Smith
    ASSERT_EQ(currentId(), "I1");
    const Row anna = editor->project.View.CurrentIndi;
    const Row family = editor->store.GetFTableInd(u"F1");
    const QString oldEntry = IndividualEntry(editor->display, anna);
    editor->lists.BookmarkItems = {oldEntry, FamilyEntry(editor->display, family),
                                   QStringLiteral("Eva Smart  [I3]")};
    editor->lists.ToDoItems = {ToDoEntry(oldEntry, QStringLiteral("find her baptism"))};
    window->bookmarks()->refresh();
    window->toDos()->refresh();
    editor->project.DataChanged = false;
    // Type-ahead selects Smart's line; Anna stays current.
    QTest::keyClicks(grid, "sm");
    ASSERT_EQ(grid->currentIndex().row(), 2);
    ASSERT_EQ(currentId(), "I1");

    auto* given = window->findChild<QLineEdit*>("Text1(6)");
    given->setText(QStringLiteral("Annika"));
    QTest::keyClick(given, Qt::Key_Return);
    EXPECT_EQ(column(1), (QStringList{"Zoe", "Lars", "Eva", "Annika", "Carl"}));
    EXPECT_EQ(editor->recordList.ListSortColumn, 0);
    const QString entry = IndividualEntry(editor->display, anna);
    EXPECT_EQ(entry, "Annika Smith  [I1]");
    EXPECT_EQ(editor->lists.BookmarkItems,
              (QStringList{entry, FamilyEntry(editor->display, family), "Eva Smart  [I3]"}));
    EXPECT_TRUE(editor->lists.BookmarkItems[1].contains(u"Annika"));
    EXPECT_EQ(editor->lists.ToDoItems, QStringList{entry + " - find her baptism"});
    EXPECT_TRUE(editor->project.DataChanged);
    // Anna is F1's wife: the family's line shows her new name too.
    const Row line = ListLineOf(editor->store, ListKind::Families, u"F1");
    EXPECT_TRUE(ListCell(editor->store.FamLisRows[size_t(line)], ListKind::Families, 2)
                    .toString()
                    .contains(u"Annika"));
}

} // namespace
} // namespace rw::testing
