// The ancestry and descendant pages: valid HTML, the persons in chart order with their
// anchors, the continuation links between the parts of a chart, and the connector cells.
#include "output/html/ChartPages.h"
#include "SiteScripts.h"
#include "output/html/HtmlSite.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

namespace rw {
namespace {

QString Read(const QString& path)
{
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    return QString::fromUtf8(file.readAll().mid(3));
}

// A chart page as the section walk begins it: head, buttons, the numbered heading.
void OpenChartPage(HtmlSite& site, const QString& name, const QString& heading)
{
    site.HTMLOpenFile(name);
    site.HTMLGeneralHeader(heading);
    site.HTMLInsertButtonsFC();
    site.HTMLWrite(QStringLiteral("<p align=\"center\"><u><b>") + heading +
                   QStringLiteral("</b></u></p>"));
}

void CloseChartPage(HtmlSite& site)
{
    site.HTMLGeneralFooter();
    site.HTMLCloseFile();
}

TEST(AncestryPage, PartsAnchorsAndContinuations)
{
    QTemporaryDir dir;
    // The father's line: his parents, their parents on his father's side; the great-grandfather
    // continues in part 1 with his own parents.
    const std::vector<AncestryPageRow> grid = {
        {},
        {-4, 8, 1, 0},
        {-3, 4, 0, 1},
        {-4, 9, 1, 0},
        {-2, 2, 0, 0},
        {-3, 5, 0, 0},
        {-1, 1, 0, 0},
        {-2, 3, 0, 0},
    };
    const ChartPersonOf person = [](qint32 p) {
        ChartPerson c;
        c.sex = p == 1 || p == 2 || p == 4 || p == 8 ? QStringLiteral("M") : QStringLiteral("F");
        c.name = QStringLiteral("P%1 &amp; co").arg(p);
        c.numberRef = QStringLiteral(" [<a href=\"direct.htm#I%1\">%1</a>]").arg(p);
        return c;
    };
    HtmlSiteOptions options;
    options.encoding = 1;
    {
        HtmlSite site(dir.path(), options);
        OpenChartPage(site, QStringLiteral("paternal.htm"), QStringLiteral("3. PATERNAL ANCESTRY"));
        AncestryPage page(site, u'F', grid, person, ChartPageStyle{});
        page.writePart(0, -1);
        page.writePart(1, -3);
        CloseChartPage(site);
        site.finish(true);
    }
    EXPECT_EQ(test::PageFaults(dir.path()), QByteArray());
    const QString html = Read(QDir(dir.path()).filePath(QStringLiteral("paternal.htm")));
    // Part 0 in chart order, fathers above their children.
    QStringList order;
    static const QRegularExpression names(QStringLiteral("P(\\d+) &amp; co"));
    for (auto it = names.globalMatch(html); it.hasNext();)
        order << it.next().captured(1);
    EXPECT_EQ(order, (QStringList{"4", "2", "5", "1", "3", "8", "4", "9"}));
    // Person anchors U1 ... once each; the continuation links both ways.
    for (int k = 1; k <= 7; ++k)
        EXPECT_EQ(html.count(QStringLiteral("id=\"U%1\"").arg(k)), 1) << k;
    EXPECT_FALSE(html.contains(QStringLiteral("id=\"U8\"")));
    EXPECT_TRUE(html.contains(QStringLiteral("<a id=\"T1\"></a>...(<a href=\"#C1\"")));
    EXPECT_TRUE(html.contains(QStringLiteral("<a id=\"C1\"></a>(<a href=\"#T1\"")));
    // The subject's father in bold, full width; a later part indented by the 4% spacer.
    EXPECT_TRUE(
        html.contains(QStringLiteral("<td width=\"100%\" colspan=\"50\" height=\"36\"><font "
                                     "size=\"3\"><b>&nbsp;<a id=\"U4\"></a>P1")));
    EXPECT_TRUE(html.contains(QStringLiteral("<td width=\"4%\">&nbsp;</td>")));
    EXPECT_EQ(html.count(QStringLiteral("<hr>")), 1);
}

TEST(Descendants, BlocksLinesAndTheNote)
{
    QTemporaryDir dir;
    const std::vector<DescendantPageLine> lines = {
        {0, 0, QStringLiteral("Root"), {}},
        {1, 0, QStringLiteral("Child A"), {QStringLiteral("W2"), QStringLiteral("Z1")}},
        {1, 1, QStringLiteral("Spouse of A"), {}},
        {2, 0, QStringLiteral("Grandchild"), {}},
        {1, 0, QStringLiteral("Child B"), {}},
        {1, 2, QStringLiteral("# Spouse of B"), {}},
        {-1, 0, QStringLiteral("<a href=\"#x\">(1)</a>"), {}},
        {0, 0, QStringLiteral("Continued"), {}},
        {1, 0, QStringLiteral("Its child"), {}},
    };
    HtmlSiteOptions options;
    options.encoding = 1;
    {
        HtmlSite site(dir.path(), options);
        OpenChartPage(site, QStringLiteral("descendants.htm"), QStringLiteral("5. DESCENDANTS"));
        HTMLDescendants(site, lines, ChartPageStyle{});
        CloseChartPage(site);
        site.finish(true);
    }
    EXPECT_EQ(test::PageFaults(dir.path()), QByteArray());
    const QString html = Read(QDir(dir.path()).filePath(QStringLiteral("descendants.htm")));
    EXPECT_TRUE(html.contains(QStringLiteral("denotes sibling parental partnership")));
    EXPECT_EQ(html.count(QStringLiteral("<hr>")), 1);
    EXPECT_TRUE(html.contains(QStringLiteral("<td width=\"4%\" align=\"right\"><a href=\"#x\">")));
    // Child A's second row carries the line on to Child B; the root has no connector.
    const qsizetype a = html.indexOf(QStringLiteral("Child A"));
    const qsizetype spouse = html.indexOf(QStringLiteral("Spouse of A"));
    EXPECT_TRUE(html.mid(a, spouse - a).contains(QStringLiteral("border-left: 1px solid")));
    EXPECT_TRUE(html.contains(QStringLiteral("colspan=\"50\"><font size=\"2\">&nbsp;Root")));
    // A line's anchors stand before its text.
    EXPECT_TRUE(html.contains(QStringLiteral("&nbsp;<a id=\"W2\"></a><a id=\"Z1\"></a>Child A")));
}

} // namespace
} // namespace rw
