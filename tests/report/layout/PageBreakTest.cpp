// Page breaks on a page target: page numbers, Roman numbers of the contents, headings, the
// continued heading, frames over a break, and the lines-left test.
#include "LayoutFixture.h"

#include "core/ReportMarks.h"

#include <algorithm>

namespace rw {
namespace {

using test::LayoutFixture;

class PageBreakTest : public LayoutFixture {
protected:
    // Fills the rest of the page with lines and breaks it.
    void fillAndBreak()
    {
        while (layout.LinesLeftOnPage() > 0)
            out.AttActionPrintOut(QStringLiteral("line"));
        layout.DoNewpage();
    }

    // Prints a paragraph from where five lines are left, four below its first, and gives
    // that Y.
    float printWithFiveLinesLeft(const QString& text)
    {
        const float start = 842 - 50 - 5 * 11 - 5;
        out.AttSetCurrentY(start);
        EXPECT_EQ(layout.LinesLeftOnPage(), 5);
        layout.PrintWrap(0, 0, text, 0);
        return start;
    }

    bool printed(const QString& text) const
    {
        for (const RecordedText& piece : target.texts()) {
            if (piece.text == text)
                return true;
        }
        return false;
    }
};

TEST_F(PageBreakTest, LinesLeftCountsWholeLinesAboveTheBottomMargin)
{
    out.AttSetCurrentY(700);
    EXPECT_EQ(layout.LinesLeftOnPage(), 8);      // (842 - 50 - 700) / 11
    target.setCapabilities({.plainText = true}); // the text file has no pages
    out.retarget(target);
    EXPECT_EQ(layout.LinesLeftOnPage(), 999);
}

TEST_F(PageBreakTest, NumbersStartAfterTheFirstPageOfTheVolume)
{
    page.SectionNumber = 2;
    fillAndBreak();
    EXPECT_FALSE(printed(QStringLiteral("Page 1")));
    fillAndBreak();
    EXPECT_TRUE(printed(QStringLiteral("Page 2")));
    EXPECT_EQ(out.AttGetPrinterPage(), 3);
}

TEST_F(PageBreakTest, PagesAreNumberedWithinSections)
{
    options.PageNumbersBySection = 1;
    page.SectionNumber = 4;
    page.SectionStartPage = 1;
    fillAndBreak();
    fillAndBreak();
    fillAndBreak();
    EXPECT_TRUE(printed(QStringLiteral("Page 3-3")));
}

TEST_F(PageBreakTest, ContentsPagesCarryRomanNumbers)
{
    page.FrontMatterActive = true;
    page.ContentsActive = true;
    fillAndBreak();
    fillAndBreak();
    EXPECT_TRUE(printed(QStringLiteral("- i -")));
    EXPECT_TRUE(printed(QStringLiteral("- ii -")));
    EXPECT_EQ(page.UnnumberedPages, 2);

    // The contents end: the last contents page gets its number at the next break.
    page.FrontMatterActive = page.ContentsActive = false;
    page.RomanFooterPending = true;
    page.SectionNumber = 1;
    fillAndBreak();
    EXPECT_TRUE(printed(QStringLiteral("- iii -")));
    EXPECT_FALSE(page.RomanFooterPending);
}

TEST_F(PageBreakTest, AnEmptyPageIsNotEnded)
{
    page.FrontMatterActive = true;
    out.AttSetCurrentY(0);
    layout.DoNewpage();
    EXPECT_TRUE(target.callsOf(QStringLiteral("endPage")).isEmpty());
    EXPECT_EQ(page.UnnumberedPages, 1);
}

TEST_F(PageBreakTest, HeadingsShowTheSubjectAndTheSection)
{
    page.SectionNumber = 2;
    page.RunningSectionTitle = QStringLiteral("Descendants");
    page.PageHeadingTemplate = QStringLiteral("<subject> <dates>");
    page.SubjectName = QStringLiteral("John Smith");
    fillAndBreak();
    ASSERT_TRUE(printed(QStringLiteral("John Smith")));
    for (const RecordedText& piece : target.texts()) {
        if (piece.text == u"Descendants") {
            EXPECT_FLOAT_EQ(piece.endX, 545);
            EXPECT_EQ(piece.style, StyleItalic);
        }
    }
    EXPECT_FALSE(out.AttGetFontItalic()); // the caller's font comes back
}

// A name longer than the heading's line is cut to it with "...", on either kind of heading.
TEST_F(PageBreakTest, AHeadingCutsANameTooLongForTheLine)
{
    const QString name = QStringLiteral("Abcdefghij ").repeated(2000).trimmed();
    for (const qint16 alternate : {0, 1}) {
        SCOPED_TRACE(alternate);
        target.clear();
        options.AlternateHeadings = alternate;
        page.SectionNumber = 2;
        page.RunningSectionTitle = QStringLiteral("Descendants");
        page.SubjectName = page.SubjectNameNoNickname = name;
        for (int i = 0; i < 3; ++i)
            fillAndBreak(); // page 4 shows the subject on alternating headings
        float titleStart = 545;
        const RecordedText* heading = nullptr;
        for (const RecordedText& piece : target.texts()) {
            if (piece.text == u"Descendants")
                titleStart = std::min(titleStart, piece.x);
            if (piece.text.startsWith(u"Abcdefghij"))
                heading = &piece;
        }
        ASSERT_NE(heading, nullptr);
        ASSERT_TRUE(heading->text.endsWith(u"...")) << heading->text.toStdString();
        EXPECT_TRUE(name.startsWith(heading->text.chopped(3)));
        EXPECT_GT(heading->text.size(), 20);
        EXPECT_LE(heading->endX, alternate ? 545.01f : titleStart);
    }
}

TEST_F(PageBreakTest, AlternatingHeadingsChangeSidesFromPageFour)
{
    options.AlternateHeadings = 1;
    page.SectionNumber = 2;
    page.RunningSectionTitle = QStringLiteral("Notes");
    page.SubjectNameNoNickname = QStringLiteral("Ann Lee");
    for (int i = 0; i < 3; ++i)
        fillAndBreak(); // pages 2, 3 and 4 begin
    int subject = 0, section = 0;
    for (const RecordedText& piece : target.texts()) {
        subject += piece.text == u"Ann Lee";
        section += piece.text == u"Notes";
    }
    EXPECT_EQ(subject, 1);
    EXPECT_EQ(section, 2);
}

TEST_F(PageBreakTest, AContinuedHeadingStartsEveryNewPageInBold)
{
    page.ContinuedHeading = QStringLiteral("Index of Places (continued)");
    fillAndBreak();
    const RecordedText& first = target.texts().back();
    EXPECT_EQ(first.style & StyleBold, StyleBold);
    EXPECT_FALSE(out.AttGetFontBold());
    EXPECT_TRUE(printed(QStringLiteral("Index of Places (continued)")) ||
                first.text.startsWith(QStringLiteral("Index")));
}

TEST_F(PageBreakTest, AFrameOverABreakIsClosedAndContinued)
{
    page.OpenFrameTop = 100;
    fillAndBreak();
    EXPECT_EQ(target.callsOf(QStringLiteral("drawLine")).size(), 3); // top and both sides
    EXPECT_LT(page.OpenFrameTop, 0);
    target.clear();
    fillAndBreak();
    EXPECT_EQ(target.callsOf(QStringLiteral("drawLine")).size(), 2); // the sides only
}

TEST_F(PageBreakTest, ABlankLeftPageStaysBlankAndUnnumbered)
{
    options.BlankLeftPages = 1;
    page.SectionNumber = 2;
    page.RunningSectionTitle = QStringLiteral("Sources");
    fillAndBreak();
    layout.DoBlankNewpage(); // page 2 ends; page 3 stays blank
    EXPECT_TRUE(page.BlankPageOpen);
    target.clear();
    out.AttActionPrintOut(QString());
    layout.DoNewpage();
    EXPECT_FALSE(printed(QStringLiteral("Page 3")));
    EXPECT_FALSE(page.BlankPageOpen);
}

TEST_F(PageBreakTest, AParagraphOverSeveralPagesBreaksWhereTooFewLinesAreLeft)
{
    QString text;
    for (int i = 0; i < 2000; ++i)
        text += QStringLiteral("word%1 ").arg(i);
    page.SectionNumber = 2;
    layout.PrintWrap(0, 0, text, 0);
    EXPECT_GE(target.callsOf(QStringLiteral("endPage")).size(), 2);
    for (const RecordedText& piece : target.texts())
        EXPECT_LE(piece.y, 842 - 50) << piece.text.toStdString();
    QString all;
    for (const RecordedText& piece : target.texts()) {
        if (piece.text.startsWith(u'w') || piece.text.startsWith(u' '))
            all += u' ' + piece.text;
    }
    EXPECT_EQ(all.simplified(), text.simplified());
}

TEST_F(PageBreakTest, TheTailOfAParagraphMovesToTheNextPage)
{
    // The rest of the paragraph after the first line is about 1.2 page widths long.
    const QString text = QString(98, u'a') + u' ' + QStringLiteral("bbbbbbbbb ").repeated(15);
    printWithFiveLinesLeft(text);
    EXPECT_EQ(target.callsOf(QStringLiteral("endPage")).size(), 1);

    // While a contents number hangs before the text the tail stays.
    target.clear();
    page.HangingNumberActive = true;
    printWithFiveLinesLeft(text);
    EXPECT_TRUE(target.callsOf(QStringLiteral("endPage")).isEmpty());
}

// A link whose hidden target is longer than the part of the rest looked at first is still
// measured as it shows: its short visible text moves to the next page like any short tail.
TEST_F(PageBreakTest, ATailBehindALongLinkTargetMovesToTheNextPage)
{
    const QString text = QString(98, u'a') + u' ' + LinkStartMark + QString(6000, u'x') +
                         LinkTextMark + QStringLiteral("bbbbbbbbb ").repeated(15) + LinkEndMark;
    out.state().PDFHyperlinks = true;
    printWithFiveLinesLeft(text);
    EXPECT_EQ(target.callsOf(QStringLiteral("endPage")).size(), 1);
}

// A rest of the paragraph many columns long does not move: the page is filled to its last
// lines first (the rest is far longer than the part of it that tells).
TEST_F(PageBreakTest, ALongTailFillsThePageFirst)
{
    const float start = printWithFiveLinesLeft(QString(98, u'a') + u' ' +
                                               QStringLiteral("bbbbbbbbb ").repeated(150));
    QList<float> firstPage;
    for (const RecordedText& piece : target.texts()) {
        if (piece.y >= start - 1 && !firstPage.contains(piece.y))
            firstPage.push_back(piece.y);
    }
    EXPECT_EQ(firstPage.size(), 3); // down to where fewer than three lines are left
    EXPECT_GE(target.callsOf(QStringLiteral("endPage")).size(), 1);
}

TEST_F(PageBreakTest, AHeldPageNeverBreaks)
{
    page.PageBreakHold = true; // (a paragraph still begins on a new page with under 3 lines)
    out.AttSetCurrentY(842 - 50 - 3 * 11 - 1);
    layout.PrintWrap(0, 0, QString(98, u'a') + u' ' + QString(98, u'b'), 0);
    EXPECT_TRUE(target.callsOf(QStringLiteral("endPage")).isEmpty());
}

// A page too small for a continued heading of its own must not break forever.
TEST_F(PageBreakTest, ATinyPageNeverLoops)
{
    page.ContinuedHeading = QStringLiteral("Heading (continued) that wraps over lines");
    page.PageTopMargin = 800;
    layout.PrintWrap(0, 0, QStringLiteral("one two three four five six"), 0);
    EXPECT_LT(target.callsOf(QStringLiteral("endPage")).size(), 40);
}

} // namespace
} // namespace rw
