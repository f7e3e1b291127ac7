// The layer on a page target (the shape of the PDF target), observed through the recording
// target: font changes, the pen, justified lines, links, charts and pictures.
#include "../core/RecordingShell.h"

#include "core/ReportMarks.h"
#include "core/RunContext.h"
#include "output/AttPrimitives.h"
#include "output/KeptWidth.h"
#include "output/OutputSettings.h"
#include "output/recording/RecordingTarget.h"

#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace rw {
namespace {

class PageTargetTest : public ::testing::Test {
protected:
    PageTargetTest()
    {
        context.setShell(shell);
        context.flags().processActive = true;
        settings.pdf.embedFonts = false; // the fonts by the names the layer is given
        out.AttSetFont(QStringLiteral("Times"));
        out.AttSetFontSize(10);
        target.clear();
    }

    // Buffers runs one after the other from x as the text flow does, then ends the line.
    void bufferLine(float x, const QStringList& runs, qint32 rightEdge)
    {
        out.state().LineBufferActive = true;
        out.state().JustifyRightEdge = rightEdge;
        out.AttSetCurrentX(x);
        for (const QString& run : runs)
            out.AttActionPrintOutNoLF(run);
        out.AttActionPrintOut(QString());
    }

    test::RecordingShell shell;
    RunContext context;
    OutputSettings settings;
    RecordingTarget target;
    AttPrimitives out{context, settings, target};
};

TEST_F(PageTargetTest, AFontChangeIsIssuedOnlyWhenAnAttributeChanges)
{
    out.AttSetFontBold(true);
    out.AttSetFontBold(true);
    EXPECT_EQ(target.callsOf(QStringLiteral("selectFont")),
              QStringList{QStringLiteral("selectFont Times 10 1")});
    EXPECT_TRUE(out.AttGetFontBold());

    target.clear();
    out.AttSetFontItalic(true); // bold stays on: style 1 becomes 3
    EXPECT_EQ(target.callsOf(QStringLiteral("selectFont")),
              QStringList{QStringLiteral("selectFont Times 10 3")});

    target.clear();
    out.AttSetFontItalic(false);
    out.AttSetFontItalic(false);
    out.AttSetFontUnderline(false);
    out.AttSetFontBold(false);
    EXPECT_EQ(target.callsOf(QStringLiteral("selectFont")).size(), 2);
    EXPECT_FALSE(out.AttGetFontItalic());
    EXPECT_FALSE(out.state().CurrentFontBold);
}

// Size and style at once leave the layer as the single primitives do, with one font change.
TEST_F(PageTargetTest, SizeAndStyleAtOnceAreOneFontChange)
{
    const struct {
        float size;
        qint32 style;
        int changes;
    } cases[] = {{7, StyleItalic, 1}, {10, StyleBold | StyleUnderline, 1},
                 {0, StyleItalic, 1}, {10, 0, 0},
                 {12, 0, 1},          {7, 7, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 %2").arg(c.size).arg(c.style).toStdString());
        RecordingTarget single;
        AttPrimitives one(context, settings, single);
        one.AttSetFont(QStringLiteral("Times"));
        one.AttSetFontSize(10);
        if (c.size != 0)
            one.AttSetFontSize(c.size);
        one.AttSetFontBold(c.style & StyleBold);
        one.AttSetFontItalic(c.style & StyleItalic);
        one.AttSetFontUnderline(c.style & StyleUnderline);

        out.AttSetFontAttributes(10, 0);
        target.clear();
        out.AttSetFontAttributes(c.size, c.style);
        EXPECT_EQ(target.callsOf(QStringLiteral("selectFont")).size(), c.changes);
        const TextState& a = out.state();
        const TextState& b = one.state();
        EXPECT_EQ(a.RecordedFontSize, b.RecordedFontSize);
        EXPECT_EQ(a.PDFFontSize, b.PDFFontSize);
        EXPECT_EQ(a.PDFFontStyle, b.PDFFontStyle);
        EXPECT_EQ(a.CurrentFontBold, b.CurrentFontBold);
        EXPECT_EQ(a.CurrentFontItalic, b.CurrentFontItalic);
        EXPECT_EQ(a.CurrentFontUnderline, b.CurrentFontUnderline);
        if (c.changes > 0) {
            EXPECT_EQ(target.calls().last(), single.calls().last());
        }
    }
    target.clear();
    out.AttSetFontAttributes(0.5f, 0);
    EXPECT_TRUE(target.calls().isEmpty());
    EXPECT_FALSE(shell.messages.empty()); // refused as AttSetFontSize refuses it
}

// A run buffered in another size and style keeps that font, and the current one is not
// changed for it: it is selected to draw the run, and the current font comes back after.
TEST_F(PageTargetTest, ARunBufferedInAnotherFontIsDrawnInIt)
{
    out.state().LineBufferActive = true;
    out.AttSetCurrentX(72);
    out.AttActionPrintOutNoLF(QStringLiteral("Smith"));
    const float width = out.AttGetTextWidthIn(QStringLiteral("12"), 7, StyleItalic);
    EXPECT_EQ(width, 7.0f);
    out.BufferTextIn(QStringLiteral("12"), 7, StyleItalic, width);
    out.AttActionPrintOutNoLF(QStringLiteral(" was born"));
    EXPECT_EQ(target.callsOf(QStringLiteral("selectFont")), QStringList());
    EXPECT_EQ(out.AttGetCurrentX(), 72 + 25 + 7 + 40);
    out.AttActionPrintOut(QString());
    ASSERT_EQ(target.texts().size(), 3u);
    EXPECT_EQ(target.texts()[1].text, QStringLiteral("12"));
    EXPECT_EQ(target.texts()[1].x, 97);
    EXPECT_EQ(target.texts()[1].size, 7);
    EXPECT_EQ(target.texts()[1].style, StyleItalic);
    EXPECT_EQ(target.texts()[2].x, 104);
    EXPECT_EQ(target.texts()[2].size, 10);
    EXPECT_EQ(target.texts()[2].style, 0);
    EXPECT_EQ(out.state().PDFFontSize, 10);
}

TEST_F(PageTargetTest, EmbeddedFontsGoByTheirAliases)
{
    settings.pdf.embedFonts = true;
    out.AttSetFont(QStringLiteral("Arial"));
    EXPECT_EQ(out.state().PDFFontName, QStringLiteral("MyArialFontNormal"));
    out.AttSetFont(QStringLiteral("Arial")); // compared with the alias: a change again
    out.AttSetFont(QStringLiteral("Georgia"));
    EXPECT_EQ(out.state().PDFFontName, QStringLiteral("MyTimesFontNormal"));
    EXPECT_EQ(target.callsOf(QStringLiteral("selectFont")).size(), 3);
}

// A width kept for a text is measured once for each font and target it is asked in.
TEST(OutputLayer, AKeptWidthIsMeasuredAgainOnlyInAnotherFontOrOnAnotherTarget)
{
    struct Counting : RecordingTarget {
        float measure(const QString& text) override
        {
            ++measured;
            return RecordingTarget::measure(text);
        }
        int measured = 0;
    };
    test::RecordingShell shell;
    RunContext context;
    context.setShell(shell);
    OutputSettings settings;
    Counting first;
    AttPrimitives out(context, settings, first);
    out.AttSetFont(QStringLiteral("Times"));
    out.AttSetFontSize(10);
    KeptWidth kept(QStringLiteral("9999. "));
    const auto measures = [&](float expected) {
        const int before = first.measured;
        EXPECT_EQ(kept.in(out), expected);
        return first.measured - before;
    };
    EXPECT_EQ(measures(27.5f), 1); // at 10 points: five letters of 5, a blank of 2.5
    out.AttSetFontSize(10);        // changes nothing
    out.AttSetFontBold(false);
    EXPECT_EQ(measures(27.5f), 0);
    out.AttSetFontSize(20);
    EXPECT_EQ(measures(55.0f), 1);
    out.AttSetFontBold(true);
    EXPECT_EQ(measures(55.0f), 1); // another style: measured again
    out.AttSetFontBold(false);
    out.AttSetFontSize(10);
    EXPECT_EQ(measures(27.5f), 1);
    out.AttSetFont(QStringLiteral("Arial"));
    EXPECT_EQ(measures(27.5f), 1);
    EXPECT_EQ(measures(27.5f), 0);

    // The next target has had no font selected yet and measures 0: nothing carries over.
    Counting next;
    out.retarget(next);
    EXPECT_EQ(kept.in(out), 0.0f);
    EXPECT_EQ(next.measured, 1);
}

TEST_F(PageTargetTest, PenAndPageAnswers)
{
    out.AttSetCurrentY(100.5f);
    EXPECT_EQ(out.AttGetCurrentY(), 100);
    out.AttSetCurrentY(101.5f);
    EXPECT_EQ(out.AttGetCurrentY(), 102);
    EXPECT_EQ(out.AttGetScaleWidth(), 595);
    EXPECT_EQ(out.AttGetPrinterPage(), 1);
    EXPECT_EQ(out.AttGetTextHeight(QStringLiteral("anything")), 10);
    EXPECT_EQ(out.AttGetTextWidth(QString()), 0);

    out.AttActionPrintOut(QStringLiteral("abc")); // Y advances by the size + 1
    EXPECT_EQ(out.AttGetCurrentY(), 113);

    out.state().PageLeftMargin = 50;
    out.AttActionPrintRJust(QStringLiteral("12"), 200); // 10 wide: ends on 250
    EXPECT_EQ(target.texts().back().x, 240);
    EXPECT_EQ(target.texts().back().endX, 250);
}

TEST_F(PageTargetTest, FontSizesOutsideTheRangeAreRefusedWithAClearError)
{
    size_t reports = 0;
    for (float size : {0.0f, -3.0f, 10000.0f}) {
        target.clear();
        out.AttSetFontSize(size);
        ASSERT_EQ(shell.messages.size(), ++reports) << size;
        EXPECT_EQ(out.state().RecordedFontSize, 10);
        EXPECT_EQ(out.AttGetFontSize(), 10);
        EXPECT_TRUE(target.callsOf(QStringLiteral("selectFont")).isEmpty());
    }
    EXPECT_TRUE(shell.messages[0].text.contains(QStringLiteral("A font size of 0 points")));
}

TEST_F(PageTargetTest, LinkMarksAreNotMeasuredWithHyperlinks)
{
    const QString linked = QStringLiteral("see ") + LinkStartMark + QStringLiteral("I12") +
                           LinkTextMark + QStringLiteral("Anna") + LinkEndMark + u'.';
    const float plain = out.AttGetTextWidth(QStringLiteral("see Anna."));
    EXPECT_NE(out.AttGetTextWidth(linked), plain);
    out.state().PDFHyperlinks = true;
    EXPECT_EQ(out.AttGetTextWidth(linked), plain);
    const QString shortText = QStringLiteral("abc") + LinkEndMark;
    EXPECT_EQ(out.AttGetTextWidth(shortText), 20); // 6 or fewer characters: measured as is
    EXPECT_EQ(out.AttGetTextWidthToLF(QStringLiteral("abc\ndefgh")), 15);
}

TEST_F(PageTargetTest, InternalLinksBecomeLinkedTextOnALine)
{
    out.state().PDFHyperlinks = true;
    settings.bracketRefs = true;
    out.AttSetCurrentX(100);
    out.AttActionPrintOut(QStringLiteral("see ") + LinkStartMark + QStringLiteral("I12") +
                          LinkTextMark + QStringLiteral("Anna") + LinkEndMark +
                          QStringLiteral(" [3]"));
    EXPECT_EQ(
        target.calls(),
        QStringList({QStringLiteral("drawText 100 0 \"see \""), QStringLiteral("setLinkColour on"),
                     QStringLiteral("drawText 117.5 0 \"Anna\""),
                     QStringLiteral("linkLastText ref:I.12"), QStringLiteral("setLinkColour off"),
                     QStringLiteral("drawText 137.5 0 \"[3]\"")}));
}

TEST_F(PageTargetTest, BothKindsOfLinkMarksAreTakenInTheOrderTheyStand)
{
    out.state().PDFHyperlinks = true;
    out.AttSetCurrentX(0);
    out.AttActionPrintOut(QStringLiteral("tree ") + EmbedLinkOpen + QStringLiteral("T5") +
                          EmbedLinkClose + QStringLiteral(", ") + LinkStartMark +
                          QStringLiteral("S3") + LinkTextMark + QStringLiteral("Census") +
                          LinkEndMark);
    EXPECT_EQ(target.callsOf(QStringLiteral("linkLastText")),
              QStringList({QStringLiteral("linkLastText ref:T.5"),
                           QStringLiteral("linkLastText ref:S.3")}));
    QStringList drawn;
    for (const RecordedText& text : target.texts())
        drawn.append(text.text);
    EXPECT_EQ(drawn, QStringList({QStringLiteral("tree "), QStringLiteral("5"),
                                  QStringLiteral(", "), QStringLiteral("Census")}));
}

TEST_F(PageTargetTest, AnExternalLinkWithNoTextOnTheLineMakesNoLink)
{
    out.state().LineBufferActive = true;
    out.AttSetCurrentX(72);
    out.AttActionPrintOutNoLF(QStringLiteral("see "));
    out.BufferExtHyperlink(QStringLiteral("https://example.org"), 0);
    out.BufferExtHyperlink(QStringLiteral("https://example.org"), 1); // the line broke here
    out.AttActionPrintOut(QString());
    EXPECT_TRUE(target.callsOf(QStringLiteral("linkLastText")).isEmpty());

    out.BufferExtHyperlink(QStringLiteral("https://example.org"), 0);
    out.AttActionPrintOutNoLF(QStringLiteral("the site"));
    out.BufferExtHyperlink(QStringLiteral("https://example.org"), 1);
    out.AttActionPrintOut(QString());
    EXPECT_EQ(target.calls().filter(QStringLiteral("example")).size(), 1);
    const qsizetype link =
        target.calls().indexOf(QStringLiteral("linkLastText https://example.org"));
    ASSERT_GT(link, 0);
    EXPECT_TRUE(target.calls()[link - 1].endsWith(QStringLiteral("\"the site\""))); // its text
}

// A measurement that fails answers wider than the page, so the caller breaks the line; the
// failure is not reported.
TEST(OutputLayer, AFailedMeasurementIsWiderThanThePage)
{
    struct FailingMeasure : RecordingTarget {
        float measure(const QString&) override { throw std::runtime_error("no metrics"); }
    };
    test::RecordingShell shell;
    RunContext context;
    context.setShell(shell);
    OutputSettings settings;
    FailingMeasure target;
    AttPrimitives out(context, settings, target);
    EXPECT_EQ(out.AttGetTextWidth(QStringLiteral("word")), 1.5f * 595);
    EXPECT_EQ(out.AttGetTextWidthToLF(QStringLiteral("word")), 1.5f * 595);
    EXPECT_TRUE(shell.messages.empty());
}

// The words of a full line are placed so that the blanks share the slack and the last word
// ends on the right edge, in whatever font; the blank itself is never relied on.
TEST_F(PageTargetTest, AJustifiedLineEndsExactlyAtTheRightEdge)
{
    settings.justify = true;
    // 4 blanks, 3 of them between words once the trailing one is gone; the buffered widths are
    // whole numbers ("gamma delta" is 52.5 wide and counts as 52), so the words end at 174.
    bufferLine(72,
               {QStringLiteral("Alpha "), QStringLiteral("beta "), QStringLiteral("gamma delta ")},
               250);
    const auto& texts = target.texts();
    ASSERT_EQ(texts.size(), 4u);
    EXPECT_EQ(texts[0].text, QStringLiteral("Alpha "));
    EXPECT_EQ(texts[0].x, 72);
    const float step = (250 - 174) / 4.0f; // the slack over the blanks counted
    EXPECT_FLOAT_EQ(texts[1].x, texts[0].endX + step);
    EXPECT_FLOAT_EQ(texts[2].x, texts[1].endX + step);
    EXPECT_EQ(texts[2].text, QStringLiteral("gamma "));
    EXPECT_EQ(texts[3].text, QStringLiteral("delta"));
    EXPECT_FLOAT_EQ(texts[3].endX, 250);

    // The last line of a paragraph is not stretched: each run stands where it was placed.
    target.clear();
    bufferLine(72, {QStringLiteral("Alpha "), QStringLiteral("beta")}, 0);
    ASSERT_EQ(target.texts().size(), 2u);
    EXPECT_EQ(target.texts()[1].x, target.texts()[0].endX);
}

TEST_F(PageTargetTest, JustificationLeavesLinesThatMustNotStretch)
{
    settings.justify = true;
    // More than 25 points a blank: the line stays as it is.
    bufferLine(72, {QStringLiteral("Short "), QStringLiteral("line")}, 500);
    ASSERT_EQ(target.texts().size(), 2u);
    EXPECT_EQ(target.texts()[1].x, target.texts()[0].endX);
    EXPECT_LT(target.texts()[1].endX, 500);

    // A tab after text: a tabulated line is not justified, and the tab is not drawn.
    target.clear();
    bufferLine(72, {QStringLiteral("Name"), QStringLiteral("\t"), QStringLiteral("1850 ")}, 200);
    ASSERT_EQ(target.texts().size(), 2u);
    EXPECT_EQ(target.texts()[1].text, QStringLiteral("1850 "));

    // A single leading tab is the line's indent: the line is still justified.
    target.clear();
    bufferLine(72, {QStringLiteral("\t"), QStringLiteral("one two three ")}, 200);
    ASSERT_EQ(target.texts().size(), 3u);
    EXPECT_FLOAT_EQ(target.texts().back().endX, 200);

    // A bulleted first run keeps its blank; the stretching starts with the second run.
    target.clear();
    const QString bullet = QChar(0x2022) + QStringLiteral(" ");
    bufferLine(72, {bullet, QStringLiteral("one two three ")}, 200);
    const auto& texts = target.texts();
    ASSERT_EQ(texts.size(), 4u);
    EXPECT_EQ(texts[1].x, texts[0].endX);
    EXPECT_GT(texts[2].x, texts[1].endX);
    EXPECT_FLOAT_EQ(texts.back().endX, 200);
}

TEST_F(PageTargetTest, BufferedRunsKeepTheirFontsAndTheFontComesBack)
{
    out.state().LineBufferActive = true;
    out.AttSetCurrentX(72);
    out.AttActionPrintOutNoLF(QStringLiteral("plain "));
    out.AttSetFontBold(true);
    out.AttActionPrintOutNoLF(QStringLiteral("bold"));
    out.AttSetFontBold(false);
    EXPECT_TRUE(target.texts().empty());
    out.AttActionPrintOut(QString());
    ASSERT_EQ(target.texts().size(), 2u);
    EXPECT_EQ(target.texts()[0].style, 0);
    EXPECT_EQ(target.texts()[1].style, StyleBold);
    EXPECT_FALSE(out.AttGetFontBold());
}

TEST_F(PageTargetTest, DashedLinesAndTheirEnds)
{
    struct Case {
        float from, to;
        std::vector<std::pair<float, float>> dashes;
    };
    const Case cases[] = {
        {10, 14, {{10, 11.5f}, {13, 14}}},
        {14, 10, {{14, 12.5f}, {11, 10}}},
        {5, 5, {{5, 5}}},
    };
    for (const Case& c : cases) {
        std::vector<std::pair<float, float>> got;
        for (const Dash& dash : DashesOf(c.from, c.to, 1.5f))
            got.emplace_back(dash.from, dash.to);
        EXPECT_EQ(got, c.dashes) << c.from << " to " << c.to;
    }
    out.state().DashedLineNext = true;
    out.AttActionDrawVertLine(100, 10, 14);
    EXPECT_EQ(target.callsOf(QStringLiteral("drawLine")),
              QStringList({QStringLiteral("drawLine 100 832 100 830.5"),
                           QStringLiteral("drawLine 100 829 100 828")}));
    EXPECT_FALSE(out.state().DashedLineNext);
}

TEST_F(PageTargetTest, TreeReferencesSitBesideTheirConnectors)
{
    settings.fontSize = 12;
    out.AttActionDrawHorRef(300, 500, 200, QStringLiteral("7")); // runs to the left
    ASSERT_EQ(target.texts().size(), 1u);
    EXPECT_EQ(target.texts()[0].text, QStringLiteral("7..."));
    EXPECT_EQ(target.texts()[0].size, 9);
    EXPECT_FLOAT_EQ(target.texts()[0].endX, 298);
    EXPECT_EQ(out.AttGetFontSize(), 10);

    target.clear();
    out.AttActionDrawVertRefUp(300, 500, 0, QStringLiteral("0"));
    EXPECT_TRUE(target.calls().isEmpty());

    out.state().PDFHyperlinks = true;
    out.AttActionDrawMarrRef(300, 500, 400, QStringLiteral("S15"));
    EXPECT_EQ(target.callsOf(QStringLiteral("linkLastText")),
              QStringList{QStringLiteral("linkLastText ref:T.15")});
}

TEST_F(PageTargetTest, PagesAfterACancelAndAnUnfinishedDocument)
{
    out.AttActionNewpage();
    EXPECT_EQ(out.AttGetPrinterPage(), 2);
    context.flags().processActive = false; // cancelled
    out.AttActionNewpage();
    EXPECT_EQ(out.AttGetPrinterPage(), 3);
    EXPECT_EQ(target.callsOf(QStringLiteral("beginPage")).size(), 1);
    out.AttActionEndDoc();
    EXPECT_EQ(target.calls().back(), QStringLiteral("finishDocument incomplete"));
}

// A target whose closing needs the run flag set (as the Word writer does) gets it, and the
// caller's flag is what it was.
TEST(OutputLayer, AbandoningADocumentLeavesTheRunFlagAsItWas)
{
    struct NeedsRunFlag : OutputTarget {
        explicit NeedsRunFlag(RunContext& context) : context(context) {}
        void killDoc() override { context.flags().processActive = true; }
        RunContext& context;
    };
    RunContext context;
    OutputSettings settings;
    NeedsRunFlag target(context);
    AttPrimitives out(context, settings, target);
    context.flags().processActive = false;
    out.AttActionKillDoc();
    EXPECT_FALSE(context.flags().processActive);
}

TEST_F(PageTargetTest, APictureThatIsNoPictureShowsTheNoPictureImage)
{
    QTemporaryDir folder;
    const QString fake = folder.filePath(QStringLiteral("photo.jpg"));
    QFile file(fake);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("this is a letter, not a picture");
    file.close();
    const QString noPicture = folder.filePath(QStringLiteral("nopic.png"));
    QImage grey(8, 8, QImage::Format_RGB32);
    grey.fill(Qt::gray);
    ASSERT_TRUE(grey.save(noPicture));

    out.hooks().NoPicFile = noPicture;
    out.PrintPicture(fake, 10, 20, 100, 50);
    out.PrintPicture(folder.filePath(QStringLiteral("missing.jpg")), 10, 20, 100, 50);
    EXPECT_EQ(target.callsOf(QStringLiteral("drawImage")),
              QStringList(2, QStringLiteral("drawImage ") + noPicture + " 10 20 100 50"));
    EXPECT_TRUE(shell.messages.empty());

    out.hooks().NoPicFile.clear();
    out.PrintPicture(fake, 10, 20, 100, 50);
    EXPECT_EQ(target.callsOf(QStringLiteral("drawImage")).size(), 2);
    ASSERT_EQ(shell.messages.size(), 1u);
    EXPECT_TRUE(shell.messages[0].text.contains(QStringLiteral("cannot be read")));
}

TEST_F(PageTargetTest, ALineEndPlacesThePendingPictureOrGivesTheColumnBack)
{
    QList<qint32> placed;
    out.hooks().placeInlinePicture = [&](qint32 person) { placed.append(person); };
    out.state().PendingInlinePic = 42;
    out.AttActionPrintOut(QStringLiteral("line"));
    EXPECT_EQ(placed, QList<qint32>{42});
    EXPECT_EQ(out.state().PendingInlinePic, 0);

    TextState& s = out.state();
    s.PageLeftMargin = 190;
    s.PictureWrapWidth = 120;
    s.PictureBottomY = 30;
    s.NarrativePicWrapOn = true;
    out.AttSetCurrentY(10);
    out.AttActionPrintOut(QStringLiteral("beside the picture")); // Y 21: not past it yet
    EXPECT_EQ(s.PageLeftMargin, 190);
    out.AttActionPrintOut(QStringLiteral("below it")); // Y 32
    EXPECT_EQ(s.PageLeftMargin, 70);
    EXPECT_EQ(s.PictureWrapWidth, 0);
    EXPECT_EQ(s.PictureBottomY, 0);
}

TEST(OutputLayer, HTMLFontSizes)
{
    const std::pair<float, const char*> cases[] = {{24, "7"}, {21, "6"}, {20, "5"},  {17, "5"},
                                                   {16, "3"}, {8, "3"},  {7.5f, "2"}};
    for (const auto& [points, size] : cases)
        EXPECT_EQ(HTMLFontSizeFor(points, 3), QString::fromLatin1(size)) << points;
    EXPECT_EQ(HTMLFontSizeFor(12, 0), QStringLiteral("3")); // a stored 0 reads as 3
    EXPECT_EQ(HTMLFontSizeFor(12, 4), QStringLiteral("4"));
}

} // namespace
} // namespace rw
