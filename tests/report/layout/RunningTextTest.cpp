// Running text on a page target: line filling, line feeds, over-long words, references, links,
// style tokens, bullets and tabs.
#include "LayoutFixture.h"

#include "core/ReportMarks.h"
#include "report/layout/PrintPartSum_p.h"

#include <array>
#include <functional>
#include <set>

namespace rw {
namespace {

using test::LayoutFixture;

const QString Words = QStringLiteral(
    "The family came from the hills above the river and settled in the town where the "
    "children were baptised in the old church by the square before the war began, and "
    "there they stayed for three generations, farming the land and keeping the mill");

class RunningTextTest : public LayoutFixture {};

QString Ref(const QString& reference)
{
    return CrossRefOpen + reference + CrossRefClose;
}

QString Link(const QString& target, const QString& visible)
{
    return LinkStartMark + target + LinkTextMark + visible + LinkEndMark;
}

TEST_F(RunningTextTest, LinesBreakAtBlanksWithinTheColumn)
{
    layout.PrintWrap(0, 0, Words, 0);
    const QStringList printed = lines();
    ASSERT_GT(printed.size(), 1);
    EXPECT_EQ(printed.join(u' ').simplified(), Words);
    for (const RecordedText& text : target.texts())
        EXPECT_LE(text.endX, 545.01f) << text.text.toStdString();
    EXPECT_TRUE(shell.messages.empty());
    EXPECT_FALSE(out.state().LineBufferActive);
}

TEST_F(RunningTextTest, FullLinesAreJustifiedButNotTheLast)
{
    options.BlockJustify = 1;
    settle();
    layout.PrintWrap(0, 0, Words, 0);
    float lastY = -1;
    std::map<float, float> ends; // the right end of each line
    for (const RecordedText& text : target.texts())
        ends[text.y] = std::max(ends[text.y], text.endX);
    ASSERT_GT(ends.size(), 2u);
    auto last = std::prev(ends.end());
    for (auto it = ends.begin(); it != last; ++it)
        EXPECT_NEAR(it->second, 545, 0.5) << it->first;
    EXPECT_LT(last->second, 540);
    (void)lastY;
}

TEST_F(RunningTextTest, EveryFormOfLineBreakGivesTheSameLines)
{
    for (const QString& brk :
         {QStringLiteral("\r\n"), QStringLiteral("\n"), QStringLiteral("\r")}) {
        target.clear();
        layout.PrintWrap(0, 0, QStringLiteral("first") + brk + QStringLiteral("second"), 0);
        EXPECT_EQ(lines(), (QStringList{QStringLiteral("first"), QStringLiteral("second")}));
    }
    target.clear();
    const float y = out.AttGetCurrentY();
    layout.PrintWrap(0, 0, QStringLiteral("\nafter an empty line"), 0);
    ASSERT_EQ(target.texts().size() > 0, true);
    EXPECT_EQ(target.texts().back().y, y + 11); // below an empty first line
}

// The paragraph's first look finds a line feed or a style token wherever it stands in it,
// whatever the characters around it.
TEST_F(RunningTextTest, ALineFeedOrStyleTokenIsFoundAtAnyPlace)
{
    options.BlockJustify = 0;
    settle();
    page.StyleTokensInText = true;
    for (int before = 1; before < 40; ++before) {
        SCOPED_TRACE(before);
        const QString head = QString(before, u'a');
        target.clear();
        layout.PrintWrap(0, 0, head + QStringLiteral("\nsecond"), 0);
        EXPECT_EQ(lines(), (QStringList{head, QStringLiteral("second")}));
        target.clear();
        layout.PrintWrap(0, 0, head + QStringLiteral(" «b»bold«/b»"), 0);
        ASSERT_FALSE(target.texts().empty());
        EXPECT_EQ(target.texts().back().text, QStringLiteral("bold"));
        EXPECT_EQ(target.texts().back().style & StyleBold, StyleBold);
    }
}

TEST_F(RunningTextTest, AWordWiderThanTheLineIsBrokenWithATilde)
{
    const QString longWord(250, u'x'); // 1250 points against a 495-point column
    layout.PrintWrap(0, 0, QStringLiteral("short ") + longWord + QStringLiteral(" end"), 0);
    const QStringList printed = lines();
    QString joined;
    for (const QString& line : printed)
        joined += line;
    EXPECT_EQ(joined.count(u'x'), 250);
    EXPECT_GE(joined.count(u'~'), 2);
    for (const RecordedText& text : target.texts())
        EXPECT_LE(text.endX, 545.01f);
    EXPECT_TRUE(printed.last().endsWith(QStringLiteral("end")));
}

// A word of many lines (a name a megabyte long) is cut from its head a line at a time: its
// lines are those a word of a few lines gives, plain or as a name link, to its last letter.
TEST_F(RunningTextTest, AWordOfManyLinesIsCutAsAShortOneIs)
{
    const auto laidOut = [&](const QString& paragraph) {
        target.clear();
        layout.PrintWrap(0, 0, paragraph, 0);
        return lines();
    };
    const QString fullLine = laidOut(QString(250, u'x')).front();
    ASSERT_TRUE(fullLine.endsWith(u'~'));
    const int letters = 20000;
    for (const bool linked : {false, true}) {
        SCOPED_TRACE(linked);
        const QString word(letters, u'x');
        const QStringList printed =
            laidOut(linked ? Link(QStringLiteral("I1"), word) + QStringLiteral(" end")
                           : word + QStringLiteral(" end"));
        ASSERT_GT(printed.size(), 2);
        for (qsizetype i = 0; i + 1 < printed.size(); ++i)
            ASSERT_EQ(printed[i], fullLine) << "line " << i;
        EXPECT_EQ(printed.join(QString()).count(u'x'), letters);
        EXPECT_TRUE(printed.last().endsWith(QStringLiteral("end")));
    }
}

TEST_F(RunningTextTest, AColumnNarrowerThanOneCharacterStillEnds)
{
    out.state().PageLeftMargin = 297;
    out.state().PageRightMargin = 296; // a column of 2 points
    layout.PrintWrap(0, 0, QStringLiteral("abc defgh"), 0);
    EXPECT_FALSE(target.texts().empty());
}

// A cross-reference, one with blanks in it as well, is raised whole, small and in italics.
TEST_F(RunningTextTest, ACrossReferenceIsRaisedSmallAndItalic)
{
    for (const QString& number : {QStringLiteral("12"), QStringLiteral("12 and 13")}) {
        SCOPED_TRACE(number.toStdString());
        target.clear();
        layout.PrintWrap(
            0, 0, QStringLiteral("John Smith") + Ref(number) + QStringLiteral(" was born."), 0);
        const RecordedText* ref = nullptr;
        for (const RecordedText& text : target.texts())
            if (text.text == number)
                ref = &text;
        ASSERT_NE(ref, nullptr);
        EXPECT_FLOAT_EQ(ref->size, 7);
        EXPECT_EQ(ref->style & StyleItalic, StyleItalic);
        EXPECT_LT(ref->y, target.texts().front().y);
        EXPECT_FLOAT_EQ(out.AttGetFontSize(), 10);
        EXPECT_FALSE(out.AttGetFontItalic());
    }
}

// A centred line keeps what follows its raised reference: the closing bracket, or the words
// of a language that names the owner after the relative.
TEST_F(RunningTextTest, ACentredReferenceKeepsTheWordsAfterIt)
{
    for (const QString& after : {QStringLiteral(")"), QStringLiteral(" Anny)")}) {
        target.clear();
        layout.PrintCentreWithRef(QStringLiteral("(mąż[*1]") + after);
        QString drawn;
        for (const RecordedText& text : target.texts())
            drawn += text.text;
        EXPECT_EQ(drawn, QStringLiteral("(mąż1") + after);
    }
}

TEST_F(RunningTextTest, BracketedReferencesStayOnTheLine)
{
    options.BracketRefs = 1;
    settle();
    layout.PrintWrap(0, 0, QStringLiteral("Smith") + Ref(QStringLiteral("12")), 0);
    EXPECT_EQ(lines(), QStringList{QStringLiteral("Smith[\u200E12]")});
}

TEST_F(RunningTextTest, ReferencesOnPDFWithLinksJumpByKind)
{
    options.OutputFormat = 1;
    out.state().PDFHyperlinks = true;
    const QString text = QStringLiteral("a") + Ref(QStringLiteral("S7")) + QStringLiteral(" b") +
                         Ref(QStringLiteral("R3")) + QStringLiteral(" c") +
                         Ref(QStringLiteral("*5")) + QStringLiteral(" d") +
                         Ref(QStringLiteral("9"));
    layout.PrintWrap(0, 0, text, 0);
    EXPECT_EQ(
        target.callsOf(QStringLiteral("linkLastText")),
        (QStringList{QStringLiteral("linkLastText ref:S.7"), QStringLiteral("linkLastText ref:R.3"),
                     QStringLiteral("linkLastText ref:I.9")}));
    QString drawn;
    for (const RecordedText& piece : target.texts())
        drawn += piece.text;
    EXPECT_EQ(drawn.remove(u' '), QStringLiteral("as7b3c5d9"));
}

TEST_F(RunningTextTest, ALinkOverALineBreakIsRecordedOncePerLine)
{
    options.OutputFormat = 1;
    out.state().PDFHyperlinks = true;
    const QString filler(40, u'w'); // 200 points
    const QString text = filler + u' ' + filler + u' ' +
                         Link(QStringLiteral("I42"), QStringLiteral("Mary Ann Elizabeth Smith")) +
                         QStringLiteral(". Then");
    layout.PrintWrap(0, 0, text, 0);
    const QStringList links = target.callsOf(QStringLiteral("linkLastText"));
    EXPECT_EQ(links.size(), 2);
    for (const QString& link : links)
        EXPECT_EQ(link, QStringLiteral("linkLastText ref:I.42"));
    const QString all = lines().join(u'|');
    EXPECT_TRUE(all.contains(QStringLiteral("Smith.")))
        << all.toStdString(); // the full stop stays with the link
}

TEST_F(RunningTextTest, StyleTokensSwitchFontsAndTheEndRestoresThem)
{
    page.StyleTokensInText = true;
    layout.PrintWrap(0, 0, QStringLiteral("plain «b»bold «i»both«/b» italic «x» end"), 0);
    std::map<QString, qint32> styleOf;
    for (const RecordedText& text : target.texts())
        for (const QString& word : text.text.split(u' ', Qt::SkipEmptyParts))
            styleOf[word] = text.style;
    EXPECT_EQ(styleOf["plain"], 0);
    EXPECT_EQ(styleOf["bold"], StyleBold);
    EXPECT_EQ(styleOf["both"], StyleBold | StyleItalic);
    EXPECT_EQ(styleOf["italic"], StyleItalic);
    EXPECT_EQ(styleOf["«x»"], StyleItalic); // an unknown code is text
    EXPECT_FALSE(out.AttGetFontItalic());   // «/i» never came: the end restores
}

TEST_F(RunningTextTest, BoldClosedInsideABoldParagraphStaysBold)
{
    page.StyleTokensInText = true;
    out.AttSetFontBold(true);
    layout.PrintWrap(0, 0, QStringLiteral("«b»x«/b» y"), 0);
    for (const RecordedText& text : target.texts())
        EXPECT_EQ(text.style & StyleBold, StyleBold);
}

TEST_F(RunningTextTest, SuperscriptIsRaisedOnceAtTheNarrativeSize)
{
    page.StyleTokensInText = true;
    layout.PrintWrap(0, 0, QStringLiteral("x«sup»2«/sup» y«s»3«s»4«/s»"), 0);
    std::map<QString, const RecordedText*> byText;
    for (const RecordedText& text : target.texts())
        byText[text.text] = &text;
    ASSERT_TRUE(byText.count("2") && byText.count("34") == 0);
    EXPECT_FLOAT_EQ(byText["2"]->size, 7);
    EXPECT_LT(byText["2"]->y, byText["x"]->y);
    EXPECT_FLOAT_EQ(out.AttGetFontSize(), 10);
}

TEST_F(RunningTextTest, ABulletHangsItsContinuationLines)
{
    const QString item = QString(BulletMarker) + Words;
    layout.PrintWrap(0, 0, item, 0);
    const auto& texts = target.texts();
    ASSERT_GT(texts.size(), 2u);
    EXPECT_TRUE(lines().front().startsWith(QString(3, NoBreakSpace) + QChar(0x2022) + u' '));
    const float hang = 50 + 3 * 2.5f + 5 + 2.5f;
    std::set<float> continuationStarts;
    for (const RecordedText& text : texts) {
        if (text.y > texts.front().y)
            continuationStarts.insert(text.x);
    }
    EXPECT_EQ(continuationStarts, std::set<float>{hang});
}

struct TabStopCase {
    int mode;
    float x, expected;
};

TEST(TabStops, StopsLieStrictlyBeyondTheLimit)
{
    for (const TabStopCase& c :
         {TabStopCase{1, 75, 140}, TabStopCase{1, 60, 140}, TabStopCase{1, 55, 70},
          TabStopCase{2, 55, 140}, TabStopCase{0, 55, 55}})
        EXPECT_FLOAT_EQ(TabStopAfter(c.mode, 0, c.x, 10), c.expected) << c.mode << " " << c.x;
}

TEST_F(RunningTextTest, TabsMoveToStopsOnlyWithStyleTokens)
{
    page.StyleTokensInText = true;
    layout.PrintWrap(0, 0, QStringLiteral("a\tb"), 0);
    ASSERT_EQ(target.texts().size(), 2u);
    EXPECT_FLOAT_EQ(target.texts()[1].x, 50 + 7 * 2.5f);

    target.clear();
    page.StyleTokensInText = false;
    layout.PrintWrap(0, 0, QStringLiteral("a\tb"), 0);
    EXPECT_EQ(lines(), QStringList{QStringLiteral("a\tb")});
}

// A tabbed table of more columns than the page holds: its cells wrap onto further lines, none
// beyond the right margin, and the paragraph ends.
TEST_F(RunningTextTest, ATableWiderThanThePageWraps)
{
    page.StyleTokensInText = true;
    QStringList cells;
    for (int i = 0; i < 60; ++i)
        cells << QStringLiteral("cell%1").arg(i);
    layout.PrintWrap(0, 0, cells.join(u'\t'), 0);
    QString printed;
    for (const RecordedText& text : target.texts()) {
        EXPECT_LE(text.endX, 545.01f) << text.text.toStdString();
        printed += text.text + u' ';
    }
    for (const QString& cell : cells)
        EXPECT_TRUE(printed.contains(cell + u' ') || printed.contains(cell + u'\t'))
            << cell.toStdString();
    EXPECT_GT(lines().size(), 1);
}

TEST_F(RunningTextTest, ACancelledRunStopsBetweenWords)
{
    context.flags().processActive = false;
    layout.PrintWrap(0, 0, Words, 0);
    EXPECT_TRUE(target.texts().empty());
}

// The recording target with a width table of its own measuring rule (a character half the size,
// a blank and a no-break space a quarter), in every style: what the text flow sums in the table
// must come to what measure() and measureIn() give, so that a paragraph is laid out alike
// either way.
class TableRecordingTarget : public RecordingTarget {
public:
    TableRecordingTarget()
    {
        units_.fill(500);
        units_[u' '] = units_[0xA0] = 250;
        for (int c = 0; c < 256; ++c)
            bytes_[c] = static_cast<unsigned char>(c);
        table_ = {units_.data(), bytes_.data(), 1 << 14, false};
        // letters past U+00FF as wide as the others, up to U+1FFF (not the dash below)
        table_.missingUnits = 500;
        table_.missingBelow = 0x2000;
    }
    const WidthTable* widthTable() override { return &table_; }
    float widthOfSum(const WidthSum& sum) override
    {
        ++sums;
        return float(sum.units) * state().PDFFontSize / 1000;
    }
    bool widthTableIn(qint32, WidthTable* table) override
    {
        *table = table_;
        return true;
    }
    float widthOfSumIn(const WidthSum& sum, float size) override
    {
        ++sumsIn;
        return float(sum.units) * size / 1000;
    }
    qint64 sums = 0, sumsIn = 0;

private:
    std::array<int, 256> units_{};
    std::array<unsigned char, 256> bytes_{};
    WidthTable table_;
};

// How LaidOutCalls sets its paragraphs: their indents, and whether one that fits its first line
// goes there whole.
struct Flow {
    float firstIndent = 0, leftIndent = 0;
    bool wholeLines = true;
};

// Every call a target receives for paragraphs laid out on an A4 page, with links, justified or
// ragged.
QStringList
LaidOutCalls(RecordingTarget& target, const QStringList& paragraphs, bool justified = true,
             const std::function<void(test::RecordingShell&, RunContext&)>& prepare = nullptr,
             Flow flow = {}, const std::function<void(PageLayout&)>& setUp = nullptr)
{
    test::RecordingShell shell;
    RunContext context;
    context.setShell(shell);
    context.flags().processActive = true;
    if (prepare)
        prepare(shell, context);
    ReportOptions options;
    options.OutputFormat = 1;
    options.BlockJustify = justified ? 1 : 0;
    const OutputSettings output = OutputSettingsFrom(options);
    AttPrimitives out(context, output, target);
    PageState page;
    page.PageTopMargin = page.PageBottomMargin = 50;
    page.StyleTokensInText = true;
    PageLayout layout(out, page, options);
    layout.hooks().setMargins = [&out] {
        out.state().PageLeftMargin = 50;
        out.state().PageRightMargin = 50;
    };
    layout.hooks().setMargins();
    out.state().HalfBlankWidth = 1.25f;
    out.state().PDFHyperlinks = true;
    out.AttSetFont(QStringLiteral("Times"));
    out.AttSetFontSize(10);
    out.AttSetCurrentY(50);
    layout.setWholeLines(flow.wholeLines);
    if (setUp)
        setUp(layout);
    for (const QString& paragraph : paragraphs)
        layout.PrintWrap(flow.firstIndent, flow.leftIndent, paragraph, 0);
    return target.calls();
}

TEST(RunningTextByTable, AWidthTableLaysTheTextOutAsMeasuringDoes)
{
    const QString filler(30, u'w');
    QStringList paragraphs = {
        Words,
        QStringLiteral("John Smith") + Ref(QStringLiteral("12")) + QStringLiteral(" married ") +
            Link(QStringLiteral("I42"), QStringLiteral("Mary Ann Smith")) +
            Ref(QStringLiteral("13")) + QStringLiteral(" (born 1850) in ") + filler + u' ' + Words,
        QString(BulletMarker) + QStringLiteral("first child\r\n") + BulletMarker +
            QStringLiteral("second child, ") + Words,
        QStringLiteral("«i»Note:«/i» «b»") + Words + QStringLiteral("«/b» end"),
        QStringLiteral("Łukasz Müller of Zoë and Ødegård, ") + Words,
        QStringLiteral("Dvořák \u2013 Łódź, ") + Words + QStringLiteral(" Łukasz ") + Words,
        QStringLiteral("short ") + QString(250, u'x') + QStringLiteral(" end"),
        QStringLiteral("a\tb\tc ") + Words,
        QStringLiteral("broken\r\nSmith") + Ref(QStringLiteral("7 ")) +
            QStringLiteral(" and Jones") + Ref(QStringLiteral("8 ")) + u' ' + Words,
        QStringLiteral("  two  blanks   and three,") + Ref(QStringLiteral("R4")) +
            QStringLiteral("  then ") + Link(QStringLiteral("S2"), QStringLiteral("a source ")) +
            QStringLiteral(" ") + Words + QStringLiteral(" ") + filler + filler + filler,
    };
    // Lines that end on the right edge to the point (a character 5 points, a blank 2.5, the
    // column 495 points): a width off by the least unit moves the break.
    QString fullLine = QStringLiteral("aaaa");
    for (int i = 0; i < 19; ++i)
        fullLine += QStringLiteral(" aaaa");
    paragraphs.append(fullLine + QStringLiteral(" aaaaaaaaa ") + Words);
    paragraphs.append(fullLine + QStringLiteral(" aaaaaaa") + Ref(QStringLiteral("12")) + u' ' +
                      Words);
    paragraphs.append(fullLine + QStringLiteral(" aaaaaaa") + Ref(QStringLiteral("12 ")) + u' ' +
                      Words);
    for (const bool justified : {true, false}) {
        RecordingTarget measuring;
        TableRecordingTarget summing;
        const QStringList expected = LaidOutCalls(measuring, paragraphs, justified);
        EXPECT_EQ(LaidOutCalls(summing, paragraphs, justified), expected) << justified;
        EXPECT_GT(summing.sums, 100);
        EXPECT_GE(summing.sumsIn, 3); // the raised references
    }
}

// The printed part of a text with links, summed in one pass, adds up as its pieces between
// the marks summed one by one do: heads left out to their text mark, embedded links with their
// kind letter, references, trailing blanks across marks, letters past U+00FF, a head without
// its text mark, controls that print, and pieces at the table's exact length.
TEST(RunningTextByTable, APrintedPartSumsInOnePassAsItsPiecesDo)
{
    std::array<int, 256> units{};
    std::array<unsigned char, 256> bytes{};
    for (int c = 0; c < 256; ++c) {
        units[size_t(c)] = 300 + 7 * c; // every character its own width
        bytes[size_t(c)] = static_cast<unsigned char>(c);
    }
    WidthTable table{units.data(), bytes.data(), 64, false};
    table.missingUnits = 611;
    table.missingBelow = 0x2000;
    const QString embedded = EmbedLinkOpen + QStringLiteral("S12") + EmbedLinkClose;
    const QString exact(63, u'x');
    const QStringList texts = {
        QStringLiteral("Birth of ") + Link(QStringLiteral("I93457"), QStringLiteral("Ingrid")) +
            QStringLiteral(" on 10 October 1322."),
        Link(QStringLiteral("I1"), QStringLiteral("John ")) + QStringLiteral("  "),
        Link(QStringLiteral("I1"), QStringLiteral("John")) + Ref(QStringLiteral("12")) +
            QStringLiteral("   ") + Link(QStringLiteral("I2"), QStringLiteral("   ")),
        QStringLiteral("see") + embedded + QStringLiteral(" the source ") + EmbedLinkOpen +
            QStringLiteral("7") + EmbedLinkClose,
        QStringLiteral("Zoë ") + Link(QStringLiteral("I7"), QStringLiteral("Łukasz Dvořák")),
        QStringLiteral("a dash \u2013 ") + Link(QStringLiteral("I7"), QStringLiteral("x")),
        QStringLiteral("a dash ") + QChar(0x2013) + u' ' +
            Link(QStringLiteral("I7"), QStringLiteral("y")),
        QStringLiteral("emoji ") + QChar(0xD83D) + QChar(0xDE00) + LinkEndMark,
        QString(LinkStartMark) + QStringLiteral("I5 a head without its text"),
        QStringLiteral("stray ") + LinkTextMark + QStringLiteral(" mark") + LinkEndMark,
        QStringLiteral("a\tb") + LinkEndMark,
        QStringLiteral("line\nfeed") + LinkEndMark,
        exact + Link(QStringLiteral("I1"), exact),
        exact + u'x' + LinkEndMark,
        exact + QStringLiteral("   ") + LinkEndMark,
        QString(30, u'y') + Link(QStringLiteral("I1"), QString(40, u'z')),
        QStringLiteral("only a reference") + Ref(QStringLiteral("R4")),
        QString(LinkEndMark) + EmbedLinkOpen,
        QString(),
    };
    int summed = 0;
    for (const QString& text : texts) {
        SCOPED_TRACE(text.toStdString());
        WidthSum fast{-1, -1, -1}, piecewise{-1, -1, -1};
        const bool told = layout::PrintPartSum(table, text, &fast);
        const bool toldPiecewise = layout::PiecewisePrintPartSum(table, text, &piecewise);
        const bool links = std::any_of(text.begin(), text.end(), [](QChar c) {
            return c == LinkStartMark || c == LinkEndMark || c == EmbedLinkOpen ||
                   c == EmbedLinkClose;
        });
        if (!links) // (without a link the one pass speaks for itself)
            continue;
        ASSERT_EQ(told, toldPiecewise);
        if (!told)
            continue;
        ++summed;
        EXPECT_EQ(fast.units, piecewise.units);
        EXPECT_EQ(fast.chars, piecewise.chars);
        EXPECT_EQ(fast.blanks, piecewise.blanks);
    }
    EXPECT_EQ(summed, 6); // those without a control that prints, within the exact length
}

// Index entries, chart lines and short notes fit their first line: set there whole they reach
// the target as their words placed one by one would, links, blanks and letters past U+00FF
// alike; a paragraph that only just fits or just does not goes word by word.
TEST(RunningTextByTable, AParagraphOnOneLineIsSetAsItsWordsWouldBe)
{
    // a line of 495 points that ends on the right edge to the point (as above)
    QString fullLine = QStringLiteral("aaaa");
    for (int i = 0; i < 19; ++i)
        fullLine += QStringLiteral(" aaaa");
    fullLine += QStringLiteral(" aaaaaaaaa");
    const QStringList paragraphs = {
        QStringLiteral("Birth of ") +
            Link(QStringLiteral("I93457"), QStringLiteral("Ingrid Brown")) +
            QStringLiteral(" on 10 October 1322."),
        Link(QStringLiteral("I88506"), QStringLiteral("Mary Lee")) + u'.',
        QStringLiteral("Marriage of ") + Link(QStringLiteral("I1"), QStringLiteral("John Nowak")) +
            QStringLiteral(" and ") + Link(QStringLiteral("I2"), QStringLiteral("Sarah O'Brien")) +
            QStringLiteral(" on 4 December 1350."),
        QStringLiteral("see ") + Link(QStringLiteral("T476"), QStringLiteral("Family Tree 476")),
        QStringLiteral("two  blanks, trailing ones   "),
        QStringLiteral("Łukasz Dvořák and ") +
            Link(QStringLiteral("I7"), QStringLiteral("Zoë Ødegård")),
        QString(LinkStartMark) + QStringLiteral("I5 a head without its text"),
        QStringLiteral("one two three four five six seven eight nine ten eleven twelve"),
        QStringLiteral(" a leading blank"),
        QString(),
        fullLine,
        fullLine.left(fullLine.size() - 1),
        fullLine.left(fullLine.size() - 10),
        fullLine + QStringLiteral(" a"),
        fullLine + QStringLiteral("a"),
        QStringLiteral("William Lee ...(") + Link(QStringLiteral("Q537"), QStringLiteral("269")) +
            u')',
    };
    for (const Flow indents : {Flow{0, 0}, Flow{-13.2f, 35.2f}}) {
        for (const bool justified : {true, false}) {
            SCOPED_TRACE(testing::Message() << indents.firstIndent << ' ' << justified);
            TableRecordingTarget whole, byWords;
            Flow wordByWord = indents;
            wordByWord.wholeLines = false;
            const QStringList expected =
                LaidOutCalls(byWords, paragraphs, justified, nullptr, wordByWord);
            EXPECT_EQ(LaidOutCalls(whole, paragraphs, justified, nullptr, indents), expected);
            EXPECT_LT(whole.sums, byWords.sums); // most went whole
        }
    }
}

// A narrative's name links go on the line from where they stand in the paragraph as copies of
// their own would: names of one and several words, at a line's start and end, with the stop
// after them, cut with "~" when wider than the line, with a reference or a line feed beside
// them, on justified and ragged lines.
TEST(RunningTextByTable, ANameLinkPlacedInPlaceIsSetAsItsOwnCopyWouldBe)
{
    const QString filler(30, u'w');
    const auto names = [](int count) {
        QString text;
        for (int i = 0; i < count; ++i)
            text += QStringLiteral("and ") +
                    Link(QStringLiteral("I%1").arg(i + 1),
                         i % 3 == 0 ? QStringLiteral("Mary Ann Elizabeth Smith")
                                    : QStringLiteral("John%1").arg(i)) +
                    (i % 2 ? QStringLiteral(", ") : QStringLiteral(". "));
        return text;
    };
    const QStringList paragraphs = {
        names(40),
        Link(QStringLiteral("I7"), QStringLiteral("Zoë Ødegård")) + QStringLiteral(" first, ") +
            names(12),
        QStringLiteral("wide ") + Link(QStringLiteral("I8"), filler + filler + filler) +
            QStringLiteral(" then ") + names(6),
        names(5) + Link(QStringLiteral("I9"), QStringLiteral("Ann Lee")) +
            Ref(QStringLiteral("12")) + QStringLiteral(" cited, ") + names(5),
        names(4) + QStringLiteral("\r\n") + Link(QStringLiteral("I10"), QStringLiteral("Lee")) +
            QStringLiteral(" after a break ") + names(4),
        QStringLiteral("see ") + Link(QStringLiteral("T476"), QStringLiteral("Family Tree 476")) +
            QStringLiteral(" and ") + Link(QStringLiteral("Q12"), QStringLiteral("13")) + u')',
    };
    for (const Flow indents : {Flow{0, 0}, Flow{-13.2f, 35.2f}}) {
        for (const bool justified : {true, false}) {
            SCOPED_TRACE(testing::Message() << indents.firstIndent << ' ' << justified);
            TableRecordingTarget inPlace, copied;
            const QStringList expected =
                LaidOutCalls(copied, paragraphs, justified, nullptr, indents,
                             [](PageLayout& layout) { layout.setLinkedWordsInPlace(false); });
            const QStringList calls =
                LaidOutCalls(inPlace, paragraphs, justified, nullptr, indents);
            EXPECT_EQ(calls, expected);
            EXPECT_GT(calls.filter(QStringLiteral("linkLastText")).size(), 70);
        }
    }
}

// Stop is looked at before every eighth word of a piece, once each, whether the words go on the
// line one by one or a row at a time, and a Cancel among them stops the paragraph at the same
// word either way.
TEST(RunningTextByTable, ACancelAmongTheWordsStopsAtTheSameWord)
{
    for (const int cancelAt : {1, 2, 3, 5}) {
        SCOPED_TRACE(cancelAt);
        QStringList calls[2];
        int runs[2] = {0, 0};
        RecordingTarget measuring;
        TableRecordingTarget summing;
        RecordingTarget* targets[2] = {&measuring, &summing};
        for (int t = 0; t < 2; ++t) {
            int& checks = runs[t];
            calls[t] = LaidOutCalls(*targets[t], {Words + u' ' + Words}, true,
                                    [&](test::RecordingShell&, RunContext& context) {
                                        // a look after the Cancel would be counted too
                                        context.setStopCheck(
                                            [&checks, cancelAt] { return ++checks == cancelAt; });
                                    });
            EXPECT_EQ(checks, cancelAt) << t;
        }
        EXPECT_EQ(calls[1], calls[0]);
        EXPECT_GT(summing.sums, 0);
    }
}

TEST(RoundingAndCommas, DoubledCommas)
{
    EXPECT_EQ(FixCommaSpace(QStringLiteral("Smith, , John")), QStringLiteral("Smith, John"));
    EXPECT_EQ(FixCommaSpace(QStringLiteral("a, , , b")), QStringLiteral("a, , b"));
}

} // namespace
} // namespace rw
