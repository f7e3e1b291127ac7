// Charts on the Word target: the boxes and lines are shapes anchored where the chart writer put
// them; a line printed on a page of boxes stands there too (the heading of a page's second
// tree), while the text of a chart of lines alone flows; the pages begun are counted.
#include "core/RunContext.h"
#include "output/AttPrimitives.h"
#include "output/OutputSettings.h"
#include "output/docx/DocxTarget.h"

#include <gtest/gtest.h>

#include <QProcess>
#include <QTemporaryDir>

namespace rw {
namespace {

QByteArray Body(const QString& docx)
{
    QProcess p;
    p.start(QStringLiteral("unzip"),
            {QStringLiteral("-p"), docx, QStringLiteral("word/document.xml")});
    p.waitForFinished(30000);
    return p.readAllStandardOutput();
}

// Whether the text stands inside a text box of the body.
bool InTextBox(const QByteArray& body, const QByteArray& text)
{
    const qsizetype at = body.indexOf(text);
    EXPECT_GE(at, 0) << text.constData();
    return body.lastIndexOf("<w:txbxContent>", at) > body.lastIndexOf("</w:txbxContent>", at);
}

TEST(DocxChart, ALineOnAPageOfBoxesStandsWhereTheChartPutIt)
{
    QTemporaryDir dir;
    RunContext context;
    OutputSettings settings;
    const QString path = dir.filePath(QStringLiteral("chart.docx"));
    DocxTarget target(path, DocxPageSetupFrom(settings), settings);
    AttPrimitives out{context, settings, target};
    EXPECT_EQ(target.printerPage(), 1);

    // A chart of lines and text alone (the descendants): its text flows from page to page.
    target.printParagraph(QStringLiteral("Descendants heading"), true, false);
    target.drawHorLine(0, 500, 100);
    target.printParagraph(QStringLiteral("A descendant"), false, false);
    target.newPage();
    EXPECT_EQ(target.printerPage(), 2);

    // Two trees on a page: the first heading flows at the top, the second stands half a page
    // down, over the boxes of its tree.
    target.printParagraph(QStringLiteral("1. First tree"), true, false);
    target.drawBox(10, 600, 110, 560);
    target.setCurrentY(380);
    target.printParagraph(QStringLiteral("2. Second tree"), true, false);
    target.drawBox(10, 300, 110, 260);
    target.endDoc(true);

    const QByteArray body = Body(path);
    ASSERT_FALSE(body.isEmpty());
    EXPECT_FALSE(InTextBox(body, "Descendants heading"));
    EXPECT_FALSE(InTextBox(body, "A descendant"));
    EXPECT_FALSE(InTextBox(body, "1. First tree"));
    EXPECT_TRUE(InTextBox(body, "2. Second tree"));
    // Its box is anchored 380 points below the text area's top: the top margin and 380.
    const qint64 top = qint64(std::lround((DocxPageSetupFrom(settings).marginTop + 380) * 12700));
    const qsizetype heading = body.indexOf("2. Second tree");
    const qsizetype anchor = body.lastIndexOf("<wp:anchor", heading);
    EXPECT_TRUE(body.mid(anchor, heading - anchor)
                    .contains("<wp:positionV relativeFrom=\"page\"><wp:posOffset>" +
                              QByteArray::number(top) + "</wp:posOffset>"))
        << body.mid(anchor, 600).constData();
}

} // namespace
} // namespace rw
