#include "ui/base/WholeHeads.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFontDatabase>
#include <QHeaderView>
#include <QStandardItemModel>
#include <QTableView>
#include <QTreeWidget>

namespace rw {
namespace {

class WholeHeadsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(QFontDatabase::families().contains(QStringLiteral("DejaVu Sans")));
        model.setHorizontalHeaderLabels(
            {QStringLiteral("Ereignis/Merkmal"), QStringLiteral("Datum"), QStringLiteral("Ort")});
        grid.setModel(&model);
        grid.resize(200, 150);
        grid.show();
    }
    QHeaderView& header() { return *grid.horizontalHeader(); }
    bool whole(int section)
    {
        return header().sectionSize(section) >= header().sectionSizeHint(section);
    }

    QStandardItemModel model{0, 3};
    QTableView grid;
};

// A column laid out too narrow for its head, now or after its head changed language, takes the
// head's width; a hidden one stays hidden.
TEST_F(WholeHeadsTest, ANarrowColumnTakesItsHeadsWidth)
{
    header().setStretchLastSection(true);
    KeepHeadsWhole(grid);
    grid.setColumnWidth(0, 20);
    grid.setColumnHidden(1, true);
    EXPECT_TRUE(whole(0));
    EXPECT_TRUE(grid.isColumnHidden(1));
    grid.setColumnHidden(1, false);
    grid.setColumnWidth(1, 10);
    EXPECT_TRUE(whole(1));
    const int before = header().sectionSize(0);
    model.setHorizontalHeaderItem(0, new QStandardItem(QStringLiteral("Tapahtuma/ominaisuus")));
    EXPECT_TRUE(whole(0));
    EXPECT_GT(header().sectionSize(0), before);
    KeepHeadsWhole(grid); // once is enough: a second call changes nothing
    grid.setColumnWidth(0, 20);
    EXPECT_TRUE(whole(0));
}

// Stretching columns fill a wide grid; in a grid too narrow for their heads each takes the
// widest head's room and the grid scrolls; wide again, they stretch again.
TEST_F(WholeHeadsTest, StretchingColumnsKeepTheirHeadsWholeInANarrowGrid)
{
    header().setSectionResizeMode(0, QHeaderView::Stretch);
    header().setSectionResizeMode(2, QHeaderView::Stretch);
    KeepHeadsWhole(grid);
    const struct {
        int width;
        QHeaderView::ResizeMode mode;
    } cases[] = {{120, QHeaderView::Interactive},
                 {900, QHeaderView::Stretch},
                 {150, QHeaderView::Interactive}};
    for (const auto& c : cases) {
        grid.resize(c.width, 150);
        QCoreApplication::processEvents();
        for (int s : {0, 2}) {
            EXPECT_TRUE(whole(s)) << c.width << " column " << s;
            EXPECT_EQ(header().sectionResizeMode(s), c.mode) << c.width << " column " << s;
        }
    }
    EXPECT_EQ(header().sectionSize(0), header().sectionSize(2)) << "both the widest head's room";
}

// A list of columns (the backups of a project) keeps its heads whole the same way.
TEST(WholeHeads, AListOfColumnsKeepsItsHeadsWhole)
{
    QTreeWidget list;
    list.setHeaderLabels({QStringLiteral("Data"), QStringLiteral("Ora"),
                          QStringLiteral("Dimensione (KB)"), QStringLiteral("Metodo")});
    list.header()->setStretchLastSection(true);
    KeepHeadsWhole(list);
    list.resize(460, 220);
    list.show();
    QHeaderView& header = *list.header();
    EXPECT_GE(header.sectionSize(2), header.sectionSizeHint(2));
    list.headerItem()->setText(2, QStringLiteral("Dimensione del file (KB)"));
    EXPECT_GE(header.sectionSize(2), header.sectionSizeHint(2));
}

} // namespace
} // namespace rw
