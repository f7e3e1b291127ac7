// The family-tree pages: which box each child takes, and pages for 0, 1, 2, 8, 9, 15 and 17
// children read back as a browser builds them (page_structure.py): valid HTML, the children in
// their boxes left to right, the connector cells that join them to the couple, solid for a
// child by birth and dashed for an adopted one, and the note of further children.
#include "output/html/TreePage.h"
#include "SiteScripts.h"
#include "output/html/HtmlMarkup.h"
#include "output/html/HtmlSite.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

namespace rw {
namespace {

TEST(ChildBoxes, TheLayoutTable)
{
    const std::vector<std::vector<int>> expected = {
        {},
        {18},
        {18, 19},
        {17, 18, 19},
        {17, 18, 19, 20},
        {16, 17, 18, 19, 20},
        {16, 17, 18, 19, 20, 21},
        {15, 16, 17, 18, 19, 20, 21},
        {15, 16, 17, 18, 19, 20, 21, 22},
        {15, 16, 17, 18, 26, 19, 20, 21, 22},
        {15, 16, 17, 25, 18, 26, 19, 20, 21, 22},
        {15, 16, 17, 25, 18, 26, 19, 27, 20, 21, 22},
        {15, 16, 24, 17, 25, 18, 26, 19, 27, 20, 21, 22},
        {15, 16, 24, 17, 25, 18, 26, 19, 27, 20, 28, 21, 22},
        {15, 23, 16, 24, 17, 25, 18, 26, 19, 27, 20, 28, 21, 22},
        {15, 23, 16, 24, 17, 25, 18, 26, 19, 27, 20, 28, 21, 29, 22},
        {15, 23, 16, 24, 17, 25, 18, 26, 19, 27, 20, 28, 21, 29},
    };
    for (size_t n = 0; n < expected.size(); ++n)
        EXPECT_EQ(ChildBoxes(qint32(n)), expected[n]) << n;
    EXPECT_EQ(ChildBoxes(40), expected[16]);
}

TreeCell Person(const QString& name, const QString& sex)
{
    auto text = std::make_shared<TreeBoxText>();
    text->Sex = sex;
    text->Lines = {QString(), name, QStringLiteral("Smith &lt;Smyth&gt;"),
                   QStringLiteral("1900-1980")};
    TreeCell cell;
    cell.Filled = -1;
    cell.Text = std::move(text);
    return cell;
}

// A tree of n children; child 2 adopted; grandparents on the husband's side.
TreeCells Tree(int n)
{
    TreeCells cells;
    cells[0].Filled = qint16(n);
    cells[1] = Person(QStringLiteral("GF"), QStringLiteral("M"));
    cells[2] = Person(QStringLiteral("GM"), QStringLiteral("F"));
    cells[9] = Person(QStringLiteral("Father"), QStringLiteral("M"));
    cells[13] = Person(QStringLiteral("Husband"), QStringLiteral("M"));
    cells[14] = Person(QStringLiteral("Wife"), QStringLiteral("F"));
    const std::vector<int> boxes = ChildBoxes(n);
    for (size_t c = 0; c < boxes.size(); ++c) {
        cells[size_t(boxes[c])] = Person(QStringLiteral("C%1").arg(c + 1), QStringLiteral("F"));
        cells[size_t(boxes[c])].NotByBirth = c == 1 ? -1 : 0;
    }
    if (n >= 16) {
        cells[22] = TreeCell{};
        cells[22].Filled = -1;
        cells[22].Note = true;
        auto note = std::make_shared<TreeBoxText>();
        note->Lines = {QString(), QStringLiteral("Further"), QStringLiteral("%1 more").arg(n - 14),
                       QStringLiteral("x")};
        cells[22].Text = std::move(note);
    }
    return cells;
}

struct Page {
    QJsonArray tables;
    // The first words of the boxes of the rows after the couple, row by row.
    std::vector<QStringList> childRows;
    // The border codes of the cells of the connector row, where one is drawn.
    QStringList connectors;
};

Page ReadPage(const QString& path)
{
    Page page;
    page.tables = QJsonDocument::fromJson(test::RunSiteScript("page_structure.py", {path})).array();
    bool afterCouple = false;
    for (const QJsonValue& table : page.tables) {
        for (const QJsonValue& row : table.toArray()) {
            QStringList boxes;
            QStringList codes;
            for (const QJsonValue& cell : row.toArray()) {
                const QJsonObject c = cell.toObject();
                if (c.value(QStringLiteral("box")).toBool())
                    boxes << c.value(QStringLiteral("text")).toString().section(u' ', 0, 0);
                else if (const QString b = c.value(QStringLiteral("borders")).toString();
                         !b.isEmpty() && !b.contains(u'B')) // the couple's bracket is not one
                    codes << b;
            }
            if (boxes.contains(QStringLiteral("Husband"))) {
                afterCouple = true;
                continue;
            }
            if (!afterCouple)
                continue;
            if (!boxes.isEmpty())
                page.childRows.push_back(boxes);
            else if (!codes.isEmpty())
                page.connectors << codes;
        }
    }
    return page;
}

class TreePageTest : public ::testing::Test {
protected:
    QString write(int n, qint16 fontSize = 3)
    {
        HtmlSiteOptions options;
        options.fontSize = fontSize;
        HtmlSite site(dir_.path(), options);
        TreePageStyle style;
        style.fontSize = fontSize;
        style.maleColour = QStringLiteral("#E1F0FF");
        style.femaleColour = QStringLiteral("#FFEAFF");
        TreeCellAttributes attributes;
        HTMLWriteTree(site, n, QStringLiteral("%1. Husband and Wife").arg(n), Tree(n), style,
                      attributes);
        site.finish(true);
        const QString path = QDir(dir_.path()).filePath(QStringLiteral("tree%1.htm").arg(n));
        EXPECT_EQ(test::PageFaults(dir_.path()), QByteArray()) << n;
        return path;
    }
    QTemporaryDir dir_;
};

QStringList Children(int from, int to)
{
    QStringList names;
    for (int c = from; c <= to; ++c)
        names << QStringLiteral("C%1").arg(c);
    return names;
}

TEST_F(TreePageTest, ChildCountsFromNoneToSeventeen)
{
    {
        const Page page = ReadPage(write(0));
        EXPECT_TRUE(page.childRows.empty());
        EXPECT_TRUE(page.connectors.isEmpty());
    }
    {
        // One child: the stem twice, no connector row, the child in the middle box.
        const Page page = ReadPage(write(1));
        ASSERT_EQ(page.childRows.size(), 1u);
        EXPECT_EQ(page.childRows[0], Children(1, 1));
        EXPECT_EQ(page.connectors, (QStringList{QStringLiteral("L"), QStringLiteral("L")}));
    }
    {
        // Two children, the second adopted: one stem and one connector cell, its right side
        // dashed.
        const Page page = ReadPage(write(2));
        ASSERT_EQ(page.childRows.size(), 1u);
        EXPECT_EQ(page.childRows[0], Children(1, 2));
        EXPECT_EQ(page.connectors, (QStringList{QStringLiteral("L"), QStringLiteral("TLr")}));
    }
    {
        const Page page = ReadPage(write(8));
        ASSERT_EQ(page.childRows.size(), 1u);
        EXPECT_EQ(page.childRows[0], Children(1, 8));
        EXPECT_EQ(page.connectors,
                  (QStringList{QStringLiteral("L"), QStringLiteral("TL"), QStringLiteral("Tl"),
                               QStringLiteral("TL"), QStringLiteral("TLR"), QStringLiteral("TR"),
                               QStringLiteral("TR"), QStringLiteral("TR")}));
    }
    {
        // Nine: eight in the first row, the fifth child alone in the middle of the second.
        const Page page = ReadPage(write(9));
        ASSERT_EQ(page.childRows.size(), 2u);
        EXPECT_EQ(page.childRows[0], (QStringList{"C1", "C2", "C3", "C4", "C6", "C7", "C8", "C9"}));
        EXPECT_EQ(page.childRows[1], QStringList{QStringLiteral("C5")});
        // Seven first-row children hang from left borders (the adopted second dashed), the
        // eighth from a right border, the fifth from the thin cell between its neighbours.
        EXPECT_EQ(page.connectors.count(QStringLiteral("TL")), 7);
        EXPECT_EQ(page.connectors.count(QStringLiteral("Tl")), 1);
        EXPECT_EQ(page.connectors.count(QStringLiteral("TR")), 1);
    }
    {
        const Page page = ReadPage(write(15));
        ASSERT_EQ(page.childRows.size(), 2u);
        EXPECT_EQ(page.childRows[0].size(), 8);
        EXPECT_EQ(page.childRows[1].size(), 7);
        EXPECT_EQ(page.childRows[0].back(), QStringLiteral("C15"));
        EXPECT_EQ(page.childRows[1].back(), QStringLiteral("C14"));
    }
    {
        // Seventeen: fourteen children and the note in the last box of the first row.
        const Page page = ReadPage(write(17, 5));
        ASSERT_EQ(page.childRows.size(), 2u);
        EXPECT_EQ(page.childRows[0].back(), QStringLiteral("Further"));
        EXPECT_EQ(page.childRows[0].size() + page.childRows[1].size(), 15);
        const QByteArray html = [&] {
            QFile f(QDir(dir_.path()).filePath(QStringLiteral("tree17.htm")));
            f.open(QIODevice::ReadOnly);
            return f.readAll();
        }();
        const QString text = QString::fromUtf16(
            reinterpret_cast<const char16_t*>(html.constData() + 2), (html.size() - 2) / 2);
        EXPECT_TRUE(text.contains(QStringLiteral("3 more")));
        EXPECT_TRUE(text.contains(QStringLiteral("bgcolor=\"#FFEAFF\"")));
        // Boxes use the capped size 2, the title the site's own 5.
        EXPECT_TRUE(text.contains(QStringLiteral("<font size=\"2\">C1<br>")));
        EXPECT_TRUE(
            text.contains(QStringLiteral("<p align=\"center\"><font size=\"5\"><u><b>17. ")));
    }
}

// The attributes a run keeps per kind of cell are those HTMLCell makes, met first or again,
// for cells that fit a key and for those that do not.
TEST(TreeCellAttributes, SameAsMadeEachTime)
{
    const QString longBorders = QStringLiteral("TBLRtb");
    const struct {
        QStringView alignment, colour, borders;
        int width;
    } cells[] = {
        {u"c", u"", u"", 100},         {u"c", u"#FFE0E0", u"A", 100}, {u"c", u"#E0E0FF", u"A", 100},
        {u"c", u"", u"LB", 104},       {u"c", u"", u"lT", 49},        {u"l", u"", u"", 104},
        {u"", u"", u"Rr", 2},          {u"c", u"", longBorders, 50},  {u"c", u"", u"", 1 << 21},
        {u"r", u"#E0E0FF", u"A", 100},
    };
    for (int round = 0; round < 2; ++round) {
        TreeCellAttributes attributes;
        for (int k = 0; k < 3; ++k) {
            for (const auto& c : cells) {
                QString out = QStringLiteral("<td");
                attributes.append(out, c.alignment, c.colour, c.borders, c.width);
                EXPECT_EQ(out, QStringLiteral("<td") +
                                   HTMLCell(c.alignment, c.colour, c.borders, c.width))
                    << c.borders.toString().toStdString() << ' ' << c.width;
            }
        }
    }
}

} // namespace
} // namespace rw
