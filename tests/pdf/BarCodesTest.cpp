// Bar codes: read back by zbarimg from 300 dpi renders, the check digits and code sets seen in
// the symbols' layout, and the texts no symbology can carry.
#include "pdf/BarCodes.h"
#include "PdfTestSupport.h"
#include "pdf/QuirePDF.h"

#include <gtest/gtest.h>

#include <QDir>

#include <functional>

using namespace rw::pdf;
using namespace rw::pdf::test;

namespace {

// Checks bar codes at three levels: finished PDF pages, page content streams, and symbols built in
// memory. The first test draws through DrawBarCode, renders the file with pdftoppm and compares
// what zbarimg reads. The second takes BarCodeSymbol values straight from functions such as
// BarCode128 and compares widths, bars and captions without any PDF. The last two mostly search or
// compare the text of a page's content stream, which PageContent returns. The cases rest on
// DrawBarCode returning the drawn width, or 0 when it refuses the text.
struct Drawing {
    int type;
    QString code;
    bool addCheck = false;
    double zoom = 1;
};

// What zbarimg reads on each page of a 300 dpi render, one "SYMBOLOGY:data" line per symbol.
QStringList DecodePages(const QString& pdf, int pages)
{
    // Holds the page images for this call only; the folder and its files go when the function
    // returns.
    QTemporaryDir dir;
    const QString prefix = dir.filePath(QStringLiteral("page"));
    EXPECT_EQ(RunTool(QStringLiteral("pdftoppm"), {"-r", "300", "-png", pdf, prefix}).exitCode, 0);
    QStringList found;
    // Sorting by name gives page order because pdftoppm pads the page numbers to equal length, so
    // page 2 of 21 is page-02 and comes before page-10. The caller pairs results with its cases by
    // index and depends on this.
    const QStringList images = QDir(dir.path()).entryList({"page*.png"}, QDir::Files, QDir::Name);
    EXPECT_EQ(images.size(), pages);
    for (const QString& image : images) {
        const ToolResult r = RunTool(QStringLiteral("zbarimg"), {"-q", dir.filePath(image)});
        // One entry per page, even when nothing was read. Trimming removes the final newline but
        // keeps a leading space of the data, which stands behind the "CODE-128:" prefix.
        found << QString::fromUtf8(r.out).trimmed();
    }
    return found;
}

// The content stream of a page with one drawing.
QByteArray PageContent(const std::function<void(QuirePDF&)>& draw)
{
    QTemporaryDir dir;
    return FirstPageContent(WriteOnePage(dir, draw));
}

// Flattens each bar to its position and width, so that two symbols compare with a plain ==.
// Captions are left out: texts that differ may still draw the same bars.
std::vector<double> BarEdges(const BarCodeSymbol& s)
{
    std::vector<double> edges;
    for (const BarCodeSymbol::Bar& b : s.bars)
        edges.insert(edges.end(), {b.x, b.width});
    return edges;
}

} // namespace

TEST(PdfBarCodes, ZbarReadsEverySymbologyAt300Dpi)
{
    // The 95 printable ASCII characters, split into 48 (space to "O") and 47 ("P" to "~") to keep
    // each symbol shorter.
    QString ascii1, ascii2;
    for (int c = 32; c < 127; ++c)
        (c < 80 ? ascii1 : ascii2) += QChar(c);
    const struct {
        Drawing drawing;
        // Null where the data is built at run time; the expected line is then "CODE-128:" followed
        // by the code itself.
        const char* read;
    } cases[] = {
        {{SymbolEan13, "400638133393"}, "EAN-13:4006381333931"},
        {{SymbolEan13, "4006381333930"}, "EAN-13:4006381333931"}, // the check digit is computed
        {{SymbolEan13, "978030640615"}, "EAN-13:9780306406157"},
        {{SymbolEan13, "590123412345", false, 0.5}, "EAN-13:5901234123457"},
        {{SymbolEan8, "9638507"}, "EAN-8:96385074"},
        {{SymbolEan8, "40170720"}, "EAN-8:40170725"},
        {{SymbolCode39, "ROOTWEAVE-1842"}, "CODE-39:ROOTWEAVE-1842"},
        {{SymbolCode39, "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ-. $/+%"},
         "CODE-39:0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ-. $/+%"},
        {{SymbolCode39, "AB", true}, "CODE-39:ABL"},
        {{SymbolCode39, "a#"}, "CODE-39:+A/C"}, // Full ASCII, read without the extension
        {{SymbolCode128, "Rootweave 1842-1901"}, "CODE-128:Rootweave 1842-1901"},
        {{SymbolCode128, "AB123456"}, "CODE-128:AB123456"},
        {{SymbolCode128, "1234"}, "CODE-128:1234"},
        {{SymbolCode128, "12345", false, 0.5}, "CODE-128:12345"},
        {{SymbolCode128, ascii1}, nullptr},
        {{SymbolCode128, ascii2}, nullptr},
        {{SymbolCode128, "0099887766554433221100", false, 2}, "CODE-128:0099887766554433221100"},
        {{SymbolInterleaved2of5, "12345670"}, "I2/5:12345670"},
        {{SymbolInterleaved2of5, "1234567"}, "I2/5:01234567"},
        {{SymbolInterleaved2of5, "1234567", true}, "I2/5:12345670"},
        {{SymbolInterleaved2of5, "9876543210", true}, "I2/5:098765432105"},
    };
    QTemporaryDir dir;
    const QString file = dir.filePath("codes.pdf");
    QuirePDF pdf;
    pdf.BeginDoc(file);
    for (const auto& c : cases) {
        pdf.BeginPage();
        const Drawing& d = c.drawing;
        EXPECT_GT(pdf.DrawBarCode(d.type, d.code, 20, 40, true, d.zoom, 0, d.addCheck), 0)
            << d.code.toStdString();
        pdf.EndPage();
    }
    ASSERT_TRUE(pdf.EndDoc());
    ASSERT_TRUE(QpdfChecks(file));
    const QStringList read = DecodePages(file, int(std::size(cases)));
    // Must stop the test on a mismatch, since the loop below indexes the results by case number.
    ASSERT_EQ(read.size(), int(std::size(cases)));
    for (size_t i = 0; i < std::size(cases); ++i) {
        const QString expected = cases[i].read
                                     ? QString::fromLatin1(cases[i].read)
                                     : QStringLiteral("CODE-128:") + cases[i].drawing.code;
        EXPECT_EQ(read[int(i)], expected) << "page " << i + 1;
    }
}

TEST(PdfBarCodes, ChecksAndCodeSetsShapeTheSymbols)
{
    // Weights alternate 3, 1, 3 from the last digit leftwards. For 9638507 the sum is
    // 21+0+15+8+9+6+27 = 86, and 4 brings it to 90.
    EXPECT_EQ(EanCheckDigit(QStringLiteral("400638133393")), 1);
    EXPECT_EQ(EanCheckDigit(QStringLiteral("9638507")), 4);

    // Widths in modules (or narrow elements), quiet zones included.
    const struct {
        // A -1 in either number leaves that measure unchecked. In Code 128 a character takes 11
        // modules and the stop 13, so "1234" needs 4 x 11 + 13 = 57, plus 19 of quiet zone, which
        // gives 76. A Postnet digit has 5 bars and the frame 2: five digits and the check make 6 x
        // 5 + 2 = 32.
        BarCodeSymbol symbol;
        double units;
        int bars;
    } shapes[] = {
        {BarCodeEAN13(QStringLiteral("400638133393")), 113, -1},
        {BarCodeEAN8(QStringLiteral("9638507")), 85, -1},
        {BarCode128(QStringLiteral("1234")), 76, -1},      // start C, 12, 34, check, stop
        {BarCode128(QStringLiteral("12")), 76, -1},        // stays in code set B
        {BarCode128(QStringLiteral("AB123456")), 120, -1}, // B, A, B, CODE C, 12, 34, 56
        {BarCode39(QStringLiteral("AB"), false), 83, 20},  // *AB*: 4 characters of 5 bars
        {BarCode39(QStringLiteral("AB"), true), 99, 25},
        {BarCode2of5(QStringLiteral("123"), false), 56, 14},
        {BarCodePostnet(QStringLiteral("12345")), -1, 32},
        {BarCodePostnet(QStringLiteral("12345-6789")), -1, 52},
        {BarCodePostnet(QStringLiteral("123456789")), -1, 32},
    };
    for (size_t i = 0; i < std::size(shapes); ++i) {
        const BarCodeSymbol& s = shapes[i].symbol;
        EXPECT_TRUE(s.error.isEmpty()) << i;
        if (shapes[i].units > 0) {
            // Multiplying by the symbol's own narrow width keeps the table free of physical sizes.
            EXPECT_NEAR(s.width, shapes[i].units * s.narrow, 1e-9) << i;
        }
        if (shapes[i].bars > 0) {
            EXPECT_EQ(int(s.bars.size()), shapes[i].bars) << i;
        }
    }

    // Texts that draw the same bars as another.
    const struct {
        // The pairs cover a wrong EAN check digit being replaced, an odd 2 of 5 text gaining a
        // leading zero, and lower case becoming a Code 39 pair. The 2 of 5 check for 123 is 6, as
        // 9+2+3 = 14. In "A*B" the star adds nothing to the sum: A is 10, B is 11, and 21 stands
        // for L.
        BarCodeSymbol a, b;
    } same[] = {
        {BarCodeEAN13(QStringLiteral("4006381333939")),
         BarCodeEAN13(QStringLiteral("400638133393"))},
        {BarCodeEAN8(QStringLiteral("96385070")), BarCodeEAN8(QStringLiteral("9638507"))},
        {BarCode2of5(QStringLiteral("123"), false), BarCode2of5(QStringLiteral("0123"), false)},
        {BarCode2of5(QStringLiteral("123"), true), BarCode2of5(QStringLiteral("1236"), false)},
        {BarCode39(QStringLiteral("a"), false), BarCode39(QStringLiteral("+A"), false)},
        {BarCode39(QStringLiteral("A*B"), true), BarCode39(QStringLiteral("A*BL"), false)},
    };
    for (size_t i = 0; i < std::size(same); ++i)
        EXPECT_EQ(BarEdges(same[i].a), BarEdges(same[i].b)) << i;

    // The caption is the text as given; EAN shows the computed check digit.
    EXPECT_EQ(BarCode2of5(QStringLiteral("123"), true).captions.at(0).text, "123");
    EXPECT_EQ(BarCodeEAN13(QStringLiteral("4006381333939")).captions.at(2).text, "333931");
}

TEST(PdfBarCodes, ZoomHeightAndTextFollowTheCall)
{
    QuirePDF pdf;
    QTemporaryDir dir;
    pdf.BeginDoc(dir.filePath("z.pdf"));
    pdf.BeginPage();
    const double one = pdf.DrawBarCode(SymbolCode128, QStringLiteral("X"), 0, 0, false, 1);
    EXPECT_NEAR(one, 0.65 * 72, 1e-4); // start B, X, check, stop and the quiet zones
    // Zoom is held between 0.8 and 2, so 0.5 draws at 0.8 and 5 draws at 2.
    EXPECT_EQ(pdf.DrawBarCode(SymbolCode128, QStringLiteral("X"), 0, 0, false, 0.5), one * 0.8);
    EXPECT_EQ(pdf.DrawBarCode(SymbolCode128, QStringLiteral("X"), 0, 0, false, 5), one * 2);
    pdf.SetScale(2); // millimetres
    // The returned width follows the document's unit: 85 modules of 0.013 inch are 28.067 mm.
    EXPECT_NEAR(pdf.DrawBarCode(SymbolEan8, QStringLiteral("9638507"), 0, 0), 85 * 0.013 * 25.4,
                1e-3);
    EXPECT_TRUE(pdf.EndDoc());

    // Without the text: no font, and the guard bars as long as the others.
    const QByteArray bare = PageContent([](QuirePDF& p) {
        p.DrawBarCode(SymbolEan8, QStringLiteral("9638507"), 10, 20, false, 1, 30);
    });
    const int bars = int(BarCodeEAN8(QStringLiteral("9638507")).bars.size());
    EXPECT_FALSE(bare.contains(" Tf"));
    // This count and the next must agree, which shows that every filled rectangle is a bar of the
    // full height 30.
    EXPECT_EQ(bare.count(" 30 re f*"), bars);
    EXPECT_EQ(bare.count("re f*"), bars);
    // With it: the bars shortened by the gap, the guards reaching into it, the state restored.
    const QByteArray shown = PageContent([](QuirePDF& p) {
        // A fill colour other than the default makes it visible below whether the drawing puts the
        // caller's colour back.
        p.SetColorFill(QStringLiteral("red"));
        p.DrawBarCode(SymbolEan8, QStringLiteral("9638507"), 10, 20, true, 1, 30);
    });
    // The gap is 5 modules of 0.936 points, or 4.68, and 30 - 4.68 = 25.32. The 6 bars left at
    // full height are the guards: two at each end and two in the middle.
    EXPECT_EQ(shown.count(" 25.32 re f*"), bars - 6);
    EXPECT_EQ(shown.count(" 30 re f*"), 6);
    EXPECT_TRUE(shown.contains(" Tf"));
    EXPECT_TRUE(shown.endsWith("1 0 0 rg\r1 w")) << shown.toStdString();

    QTemporaryDir textDir;
    const QString file = textDir.filePath("t.pdf");
    QuirePDF text;
    text.BeginDoc(file);
    text.BeginPage();
    text.DrawBarCode(SymbolEan13, QStringLiteral("4006381333939"), 20, 20);
    // The check digit is 3, so the bars carry 987653 while the caption keeps the five digits
    // given.
    text.DrawBarCode(SymbolInterleaved2of5, QStringLiteral("98765"), 20, 200, true, 1, 0, true);
    ASSERT_TRUE(text.EndDoc());
    const QString shownText = PdfToText(file);
    EXPECT_TRUE(shownText.contains("006381")) << shownText.toStdString();
    EXPECT_TRUE(shownText.contains("333931")) << shownText.toStdString();
    EXPECT_TRUE(shownText.contains("98765")) << shownText.toStdString();
    EXPECT_FALSE(shownText.contains("098765")) << shownText.toStdString();
}

TEST(PdfBarCodes, TextsASymbologyCannotCarryDrawNothing)
{
    // The content of a page with nothing drawn is the yardstick: a refused text must not leave
    // even a colour or line width behind.
    const QByteArray empty = PageContent([](QuirePDF&) {});
    // Covers wrong characters, wrong lengths (7 and 14 digits for EAN-13), empty texts, and the
    // type numbers 6 and -1, which name no symbology.
    const struct {
        int type;
        QString code;
    } refused[] = {
        {SymbolEan13, "40063813339A"},
        {SymbolEan13, "4006381"},
        {SymbolEan13, "40063813339312"},
        {SymbolEan8, "963 507"},
        {SymbolCode39, QStringLiteral("Zo\u00eb")},
        {SymbolCode39, ""},
        {SymbolCode128, "tab\there"},
        {SymbolCode128, QStringLiteral("\u00c6")},
        {SymbolCode128, QStringLiteral("caf\u00e9")},
        {SymbolCode128, ""},
        {SymbolInterleaved2of5, "12-34"},
        {SymbolPostnet, "1234x"},
        {SymbolPostnet, "12345-67a9"},
        {6, "123"},
        {-1, "123"},
    };
    for (const auto& r : refused) {
        // Kept outside the lambda because the document is out of reach once PageContent returns.
        QString error;
        const QByteArray content = PageContent([&](QuirePDF& p) {
            EXPECT_EQ(p.DrawBarCode(r.type, r.code, 10, 10), 0) << r.code.toStdString();
            EXPECT_EQ(p.ErrNumber(), 5);
            EXPECT_EQ(p.ErrSource(), "QuirePDF.DrawBarCode");
            error = p.ErrDescription();
        });
        EXPECT_EQ(content, empty) << r.type << " " << r.code.toStdString();
        EXPECT_FALSE(error.isEmpty());
    }
    // Called directly, the function reports a refusal in the symbol's error field and leaves no
    // bars, not even those for the valid "a" before the tab.
    const BarCodeSymbol s = BarCode128(QStringLiteral("a\tb"));
    EXPECT_EQ(s.error, "Code 128 carries only the printable ASCII characters");
    EXPECT_TRUE(s.bars.empty());
}
