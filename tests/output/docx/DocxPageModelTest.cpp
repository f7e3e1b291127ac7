// The Word document's model of the word processor's pages: lines wrapped as it wraps them, pages
// filled as it fills them, checked against LibreOffice's layout of the same document.
#include "output/docx/DocxPageModel.h"
#include "core/RunContext.h"
#include "output/AttPrimitives.h"
#include "output/OutputSettings.h"
#include "output/docx/DocxTarget.h"

#include "LibreOfficePdf.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <map>

namespace rw {
namespace {

// Every letter and blank one point wide.
float LetterWidths(const QString& text, qint32, float)
{
    return float(text.size());
}

std::vector<DocxModelPiece> Plain(const QString& text)
{
    return {DocxModelPiece{text}};
}

TEST(DocxPageModel, LinesWrapAsTheWordProcessorWrapsThem)
{
    struct Case {
        const char* what;
        std::vector<DocxModelPiece> pieces;
        DocxLineSetting setting;
        qint32 lines;
    };
    DocxLineSetting column10;
    column10.right = 10;
    DocxLineSetting hanging = column10;
    hanging.first = 0;
    hanging.left = 4; // further lines 4 in: 6 letters a line
    DocxLineSetting beside = column10;
    beside.narrowLines = 2;
    beside.narrowLeft = 5; // the first two lines beside a picture 5 wide
    DocxLineSetting stops = column10;
    stops.right = 30;
    stops.stops = {{20, false}, {28, true}};
    const std::vector<Case> cases{
        {"an empty paragraph is a line", Plain(QString()), column10, 1},
        {"a text that fits", Plain(QStringLiteral("aaaa bbbbb")), column10, 1},
        {"the blank at a line's end takes no room", Plain(QStringLiteral("aaaaaaaaaa bb")),
         column10, 2},
        {"words go on to the next line whole", Plain(QStringLiteral("aaaa bbbb cccc dddd")),
         column10, 2},
        {"a word wider than the column is broken",
         Plain(QStringLiteral("a bbbbbbbbbbbbbbbbbbbbbbbb")), column10, 4},
        {"further lines are narrower", Plain(QStringLiteral("aaaa bbbb cccc dddd eeee")), hanging,
         4},
        {"lines beside a picture are narrower", Plain(QStringLiteral("aaaa bbbb cccc dddd")),
         beside, 3},
        {"a line break begins a line", Plain(QStringLiteral("aaaa\r\nbb\ncc dd\ree")), column10, 4},
        {"pieces are set one after the other",
         {DocxModelPiece{QStringLiteral("aaaa ")}, DocxModelPiece{QStringLiteral("bbbb cccc")}},
         column10,
         2},
        {"a tab goes to its stop",
         {DocxModelPiece{QStringLiteral("aaaa")},
          DocxModelPiece{QStringLiteral("bbbbbbbb"), 10, 0, true}},
         stops,
         1},
        {"a text at a right stop ends there",
         {DocxModelPiece{QStringLiteral("aaaa")}, DocxModelPiece{QString(), 10, 0, true},
          DocxModelPiece{QStringLiteral("bbbbbb"), 10, 0, true}},
         stops,
         1},
        {"past the last stop the default stops",
         {DocxModelPiece{QStringLiteral("aaaaaaaaaaaaaaaaaaaaaaaaaaaaa")},
          DocxModelPiece{QStringLiteral("bb"), 10, 0, true}},
         stops,
         2},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DocxWrappedLines(c.pieces, c.setting, LetterWidths), c.lines) << c.what;
}

TEST(DocxPageModel, ParagraphsRunOnToTheNextPage)
{
    DocxPageModel model;
    EXPECT_FALSE(model.known());
    EXPECT_EQ(model.addParagraph(3, 10), 0); // nothing is laid out before the first page
    model.beginPage(100);
    EXPECT_EQ(model.addParagraph(8, 10), 0);
    EXPECT_FLOAT_EQ(model.linesLeft(10), 1); // two lines of room, less one
    EXPECT_EQ(model.addParagraph(5, 10), 1); // two on this page, three on the next
    EXPECT_FLOAT_EQ(model.used(), 30);
    EXPECT_EQ(model.addParagraph(25, 10), 2);
    model.lose();
    EXPECT_FALSE(model.known());
    model.beginPage(100);
    EXPECT_TRUE(model.known());
    EXPECT_FLOAT_EQ(model.used(), 0);
}

// What the report is not told of (a table's rows, pictures, a chart's rows) still fills the pages:
// a block goes whole to the next page where it does not fit, a picture in a paragraph holds the
// text after it below its foot, a table that fills the page ends it.
TEST(DocxPageModel, WhatTheReportIsNotToldOfStillFillsThePages)
{
    DocxPageModel model;
    model.beginPage(100);
    model.lose();
    EXPECT_EQ(model.addParagraph(5, 10), 0);
    EXPECT_EQ(model.addBlock(40), 0);
    EXPECT_FLOAT_EQ(model.used(), 90);
    EXPECT_EQ(model.addBlock(20), 1); // not beside the 10 left: at the next page's top
    EXPECT_FLOAT_EQ(model.used(), 20);
    EXPECT_EQ(model.addParagraph(1, 10), 0);
    EXPECT_EQ(model.holdBelowParagraph(50), 0); // the paragraph at 20 holds a picture to 70
    EXPECT_FLOAT_EQ(model.used(), 70);
    EXPECT_EQ(model.holdBelowParagraph(90), 1); // one to 110 runs past the page's foot
    EXPECT_FLOAT_EQ(model.used(), 10);
    model.addPictureBeside(30, 20, false);
    EXPECT_EQ(model.clearBeside(), 0);
    EXPECT_FLOAT_EQ(model.used(), 40);
    model.fillPage();
    EXPECT_EQ(model.addParagraph(1, 10), 1);
    EXPECT_FALSE(model.known()) << "until the report begins a page";
}

TEST(DocxPageModel, APictureNarrowsTheLinesBesideIt)
{
    DocxPageModel model;
    model.beginPage(500);
    model.addParagraph(2, 10);
    model.addPictureBeside(25, 60, true);
    DocxLineSetting setting;
    setting.right = 300;
    model.narrowing(10, setting);
    EXPECT_EQ(setting.narrowLines, 3); // the lines from 20 to 50 reach down beside it
    EXPECT_FLOAT_EQ(setting.narrowRight, 60);
    model.addParagraph(3, 10);
    model.narrowing(10, setting);
    EXPECT_EQ(setting.narrowLines, 0);
}

// The text of each page of the document as LibreOffice lays it out.
QStringList LibreOfficePages(const QString& docx, const QTemporaryDir& dir)
{
    QStringList pages = test::RunForOutput(QStringLiteral("pdftotext"),
                                           {test::LibreOfficePdf(docx, dir), QStringLiteral("-")})
                            .split(u'\f');
    if (!pages.isEmpty() && pages.last().trimmed().isEmpty())
        pages.removeLast();
    return pages;
}

// An index as the report writes it: a section with page headings and numbers, headings with
// their entries of one to five lines, and a new page wherever fewer than four lines are left.
// The page that the model says each entry begins on is the page LibreOffice puts it on, and
// LibreOffice ends no page of its own before the report does.
TEST(DocxPageModel, PagesAreWhereLibreOfficePutsThem)
{
    for (const float size : {10.0f, 12.0f}) {
        SCOPED_TRACE(size);
        QTemporaryDir dir;
        RunContext context;
        OutputSettings settings;
        settings.fontSize = size;
        const QString path = dir.filePath(QStringLiteral("index.docx"));
        DocxTarget target{path, DocxPageSetupFrom(settings), settings};
        AttPrimitives out{context, settings, target};
        out.AttSetFontSize(size);
        SectionStart start;
        start.heading = QStringLiteral("A. Subject");
        start.title = QStringLiteral("Index of Places");
        start.pageWord = QStringLiteral("Page");
        start.number = 2;
        target.beginSection(start);
        const qint32 firstPage = target.printerPage();
        std::map<QString, qint32> pageOf; // an entry's mark and the page the model gives
        const QString words = QStringLiteral("Birth of a person in the town on a day of a year ");
        qint32 breaks = 0;
        for (int k = 1; k <= 180; ++k) {
            const auto flow = target.flowPosition();
            ASSERT_TRUE(flow.has_value());
            if (flow->linesLeft < 4) {
                target.newPage();
                ++breaks;
            }
            if (k % 9 == 1) {
                out.AttSetFontBold(true);
                target.beginIndexHeading(2);
                target.setParagraphIndents(-10, 10, 0);
                target.printParagraph(QStringLiteral("PLACE HEADING %1").arg(k), false, false);
                out.AttSetFontBold(false);
            }
            const QString mark = QStringLiteral("Q%1Q").arg(k);
            target.setParagraphIndents(-18, 48, 0);
            target.printParagraph(mark + u' ' + words.repeated(1 + (k * 7) % 11), false, false);
            pageOf[mark] = target.printerPage() - firstPage + 1;
        }
        target.endDoc(true);
        ASSERT_GT(breaks, 3);

        // (the document's pages before the section's are its empty first section's)
        QStringList pages = LibreOfficePages(path, dir);
        while (!pages.isEmpty() && !pages.front().contains(QStringLiteral("Q1Q")))
            pages.removeFirst();
        ASSERT_FALSE(pages.isEmpty());
        EXPECT_EQ(pages.size(), target.printerPage() - firstPage + 1);
        for (const auto& [mark, page] : pageOf) {
            qint32 shown = 0;
            for (qsizetype p = 0; p < pages.size() && shown == 0; ++p)
                if (pages[p].contains(mark))
                    shown = qint32(p + 1);
            EXPECT_EQ(shown, page) << mark.toStdString();
        }
    }
}

// The sheet in points, 72 an inch, by the paper-size code; the printer's paper is Letter where
// the document is made without a printer, A4 where the caller says the printer has it.
TEST(DocxPageSetup, ThePaperFollowsThePaperSizeCode)
{
    const struct {
        qint16 code;
        bool landscape;
        bool letterWithoutPrinter;
        double widthMm, heightMm;
    } cases[] = {
        {0, false, true, 215.9, 279.4},  {0, false, false, 210, 297},
        {1, false, false, 215.9, 279.4}, {2, false, true, 210, 297},
        {2, true, true, 297, 210},       {1, true, true, 279.4, 215.9},
    };
    for (const auto& c : cases) {
        OutputSettings settings;
        settings.page.paperSize = c.code;
        settings.page.landscape = c.landscape;
        const DocxPageSetup page = DocxPageSetupFrom(settings, c.letterWithoutPrinter);
        EXPECT_NEAR(page.width, c.widthMm * 72 / 25.4, 0.01) << c.code;
        EXPECT_NEAR(page.height, c.heightMm * 72 / 25.4, 0.01) << c.code;
    }
}

} // namespace
} // namespace rw
