// The table model of the windows' grids: a row changed in place is redrawn alone and a heading
// keeps its tail; a heading click sorts by a column's texts or by the column's own order, the
// chosen row staying chosen; a column's heading can change under it (a column that is not there
// changes nothing); an engine's sort reorders the rows it is handed.
#include "ui/base/RowsModel.h"

#include <QItemSelectionModel>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <algorithm>

namespace rw {
namespace {

struct Person {
    QString name;
    int born = 0;
};

// Answers in French once switched.
class SwitchingLookup : public TextLookup {
public:
    QString GuiStr(const QString& english) const override
    {
        return french && english == QStringLiteral("Name") ? QStringLiteral("Nom") : english;
    }
    bool french = false;
};

TEST(RowsModel, AChangedRowIsShownAgainAloneAndAHeadingKeepsItsTailInEveryLanguage)
{
    SwitchingLookup lookup;
    RowsModel<Person> model(lookup,
                            {{"Name", [](const Person& p) { return p.name; }},
                             {"Born", [](const Person& p) { return QString::number(p.born); }}});
    model.setRows({{QStringLiteral("Ann"), 1900}, {QStringLiteral("Bob"), 1901}, {}});

    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    model.changeRow(1, [](Person& p) { p.born = 1911; });
    ASSERT_EQ(changed.size(), 1);
    EXPECT_EQ(changed[0][0].toModelIndex(), model.index(1, 0));
    EXPECT_EQ(changed[0][1].toModelIndex(), model.index(1, 1));
    EXPECT_EQ(model.index(1, 1).data().toString(), "1911");
    EXPECT_EQ(model.index(0, 1).data().toString(), "1900");
    model.changeRow(3, [](Person& p) { p.born = 0; }); // past the last: nothing
    model.changeRow(-1, [](Person& p) { p.born = 0; });
    EXPECT_EQ(changed.size(), 1);

    QSignalSpy heads(&model, &QAbstractItemModel::headerDataChanged);
    model.setHeadingTail(0, QStringLiteral(" [I1]"));
    model.setHeadingTail(0, QStringLiteral(" [I1]")); // the same again tells nothing new
    EXPECT_EQ(heads.size(), 1);
    EXPECT_EQ(model.headerData(0, Qt::Horizontal, Qt::DisplayRole).toString(), "Name [I1]");
    EXPECT_EQ(model.headerData(1, Qt::Horizontal, Qt::DisplayRole).toString(), "Born");
    lookup.french = true;
    EXPECT_EQ(model.headerData(0, Qt::Horizontal, Qt::DisplayRole).toString(), "Nom [I1]");
}

struct Line {
    QString name;
    int count = 0;
};

class RowsModelTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        model.setRows({{"Carr", 10}, {"Abel", 9}, {"Bond", 2}, {"Dorn", 9}});
        model.setColumnOrder(1, [](const Line& a, const Line& b) { return a.count < b.count; });
    }
    QStringList names() const
    {
        QStringList shown;
        for (int r = 0; r < model.rowCount(); ++r)
            shown << model.index(r, 0).data().toString();
        return shown;
    }

    TextLookup english;
    RowsModel<Line> model{english,
                          {{"Name", [](const Line& l) { return l.name; }},
                           {"Count", [](const Line& l) { return QString::number(l.count); }}}};
};

TEST_F(RowsModelTest, AHeadingClickSortsByTheColumnsOrderAndKeepsTheChosenRow)
{
    QItemSelectionModel chosen(&model);
    chosen.setCurrentIndex(model.index(0, 0), QItemSelectionModel::ClearAndSelect); // Carr
    struct Case {
        int column;
        Qt::SortOrder order;
        QStringList names;
    };
    // Counts as numbers (10 after 9, which its text would put first); rows that come alike keep
    // the order they had.
    const Case cases[] = {
        {1, Qt::AscendingOrder, {"Bond", "Abel", "Dorn", "Carr"}},
        {1, Qt::DescendingOrder, {"Carr", "Abel", "Dorn", "Bond"}},
        {0, Qt::DescendingOrder, {"Dorn", "Carr", "Bond", "Abel"}},
        {1, Qt::AscendingOrder, {"Bond", "Dorn", "Abel", "Carr"}},
    };
    for (const Case& c : cases) {
        model.sort(c.column, c.order);
        EXPECT_EQ(names(), c.names) << c.column << ' ' << c.order;
        EXPECT_EQ(chosen.currentIndex().data().toString(), "Carr");
    }
}

TEST_F(RowsModelTest, AHeadingChangesAndAnEngineSortReordersTheRows)
{
    QSignalSpy heads(&model, &QAbstractItemModel::headerDataChanged);
    model.setHeading(1, "Cited");
    EXPECT_EQ(model.headerData(1, Qt::Horizontal, Qt::DisplayRole).toString(), "Cited");
    ASSERT_EQ(heads.count(), 1);
    EXPECT_EQ(heads.front().at(1).toInt(), 1);
    for (const int outside : {-1, 2}) {
        model.setHeading(outside, "Cited"); // no such column: nothing changes, nothing is told
        model.setHeadingTail(outside, QStringLiteral(" [I1]"));
    }
    EXPECT_EQ(heads.count(), 1);
    EXPECT_EQ(model.headerData(0, Qt::Horizontal, Qt::DisplayRole).toString(), "Name");

    model.reorderRows([](std::vector<Line>& lines) { std::reverse(lines.begin(), lines.end()); });
    EXPECT_EQ(names(), (QStringList{"Dorn", "Bond", "Abel", "Carr"}));
}

} // namespace
} // namespace rw
