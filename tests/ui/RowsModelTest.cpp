#include "ui/base/RowsModel.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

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

} // namespace
} // namespace rw
