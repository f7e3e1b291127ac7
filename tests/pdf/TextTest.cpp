// Text in the built-in fonts and in embedded TrueType fonts.
#include "PdfTestSupport.h"
#include "pdf/PdfFont.h"
#include "pdf/QuirePDF.h"
#include "pdf/TrueTypeFont.h"
#include "platform/CodePage.h"
#include "support/TestPaths.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>

using namespace rw::pdf;
using namespace rw::pdf::test;

namespace {

// An absolute path of a Linux font package: the tests that load these faces need it installed
// there.
const QString LiberationDir = QStringLiteral("/usr/share/fonts/truetype/liberation2/");

QString Liberation(const QString& name)
{
    return LiberationDir + name + QStringLiteral(".ttf");
}

} // namespace

TEST(PdfText, BuiltInWidthsMatchThePublishedMetrics)
{
    // Widths are in thousandths of the font size, indexed by byte. Style 1 is bold, 2 italic and 3
    // both. The codes include control characters and bytes such as 129, so the table must have a
    // value even where a byte has no usual letter.
    const struct {
        const char* family;
        int style, code, width;
    } cases[] = {
        {"Arial", 0, 32, 278},          {"Arial", 0, 65, 667},
        {"Arial", 0, 77, 833},          {"Arial", 0, 128, 556},
        {"Arial", 0, 151, 1000},        {"Arial", 0, 160, 278},
        {"Arial", 0, 173, 333},         {"Arial", 0, 255, 500},
        {"Arial", 0, 0, 272},           {"Arial", 0, 129, 750},
        {"Arial", 0, 175, 552},         {"Arial", 2, 0, 259},
        {"Arial", 1, 33, 333},          {"Arial", 1, 65, 722},
        {"Arial", 1, 109, 889},         {"Arial", 1, 181, 576},
        {"TimesNewRoman", 0, 32, 250},  {"TimesNewRoman", 0, 109, 778},
        {"TimesNewRoman", 0, 128, 500}, {"TimesNewRoman", 0, 129, 778},
        {"TimesNewRoman", 2, 65, 611},  {"TimesNewRoman", 2, 151, 889},
        {"TimesNewRoman", 3, 33, 389},  {"TimesNewRoman", 1, 0, 333},
        {"CourierNew", 3, 200, 600},    {"Symbol", 0, 34, 713},
        {"Symbol", 0, 161, 620},        {"Symbol", 0, 160, 600},
        {"Symbol", 0, 0, 332},          {"ZapfDingbats", 0, 183, 788},
        {"ZapfDingbats", 0, 212, 894},  {"ZapfDingbats", 0, 240, 0},
    };
    for (const auto& c : cases) {
        FontRecord f;
        ASSERT_TRUE(LoadStandardFont(QString::fromLatin1(c.family), c.style, f));
        EXPECT_EQ(f.widths[size_t(c.code)], c.width) << c.family << " " << c.style << " " << c.code;
    }
    // Style 7 is 3 with the bit 4 added. The extra bit must not reach the key, or one face would
    // be registered under two keys.
    FontRecord f;
    LoadStandardFont(QStringLiteral("TimesNewRoman"), 7, f);
    EXPECT_EQ(f.key, "TIMESNEWROMAN,BOLDITALIC");
}

TEST(PdfText, MeasuresWithSpacingAndScaling)
{
    QuirePDF pdf;
    EXPECT_EQ(pdf.TextLength(QStringLiteral("abc")), 0); // no font yet
    pdf.SetFont(QStringLiteral("Arial"), 10);
    pdf.SetCharSpacing(1);
    pdf.WordSetSpacing(2);
    pdf.SetTextHorizontalScaling(50);
    // The widths give (556 + 278 + 556) * 10 / 1000 = 13.9. Character spacing counts after each of
    // the three characters, the last one too, and word spacing once for the blank: 13.9 + 3 + 2 =
    // 18.9. The scaling of 50 percent applies to the whole sum, spacing included, which leaves
    // 9.45.
    EXPECT_NEAR(pdf.TextLength(QStringLiteral("a b")),
                0.5 * (3 + (556 + 278 + 556) * 10 / 1000.0 + 2), 1e-4);
    EXPECT_EQ(pdf.TextLength(QString()), 0);
    // The height is 1.221 times the size of 10; the horizontal scaling and the spacings set above
    // leave it alone.
    EXPECT_NEAR(pdf.TextHeight(), 12.21, 1e-4);
}

// Both Liberation families in four styles and the base fonts, over several pages of justified
// boxes: the fonts are embedded and the text comes back.
TEST(PdfText, EmbeddedFamiliesAndBaseFontsReadBack)
{
    QTemporaryDir dir;
    const QString file = dir.filePath("fonts.pdf");
    QuirePDF pdf;
    pdf.SetCompression(4, 3);
    pdf.BeginDoc(file);
    const QStringList styles{"Regular", "Bold", "Italic", "BoldItalic"};
    for (const QString& family : {QStringLiteral("Sans"), QStringLiteral("Serif")})
        for (const QString& style : styles)
            EXPECT_EQ(pdf.AddFont(Liberation("Liberation" + family + "-" + style),
                                  "Lib" + family + style),
                      "Lib" + family + style);
    EXPECT_EQ(pdf.ErrNumber(), 0) << pdf.ErrDescription().toStdString();
    QString paragraph;
    // The curly quotes, the dashes and the euro sign lie in the bytes 0x80 to 0x9F of
    // windows-1252, where it departs from Latin-1, so a wrong mapping shows in the text read back.
    for (int i = 0; i < 40; ++i)
        paragraph += QStringLiteral("Abraham “Abe” Lincoln – born 1809 — died 1865 at €%1 ").arg(i);
    QString rest = paragraph;
    int pages = 0;
    // DrawTextBox returns the text that did not fit, which becomes the input of the next page. The
    // limit of ten pages ends the loop if a box ever takes nothing.
    while (!rest.isEmpty() && pages < 10) {
        pdf.BeginPage();
        ++pages;
        pdf.SetFont(pages % 2 ? QStringLiteral("LibSerifRegular") : QStringLiteral("LibSansBold"),
                    11);
        rest = pdf.DrawTextBox(50, 50, 300, 200, rest, 20, 64 + 8);
    }
    // With two pages or more, both the serif face of odd pages and the bold sans face of even
    // pages have been drawn.
    EXPECT_GE(pages, 2);
    EXPECT_TRUE(rest.isEmpty());
    pdf.SetFont(QStringLiteral("Courier"), 10);
    pdf.DrawText(50, 400, QStringLiteral("Courier line"));
    pdf.SetFont(QStringLiteral("Times"), 10, TextBold | TextUnderline);
    pdf.DrawText(50, 420, QStringLiteral("Times bold line"));
    pdf.SetFont(QStringLiteral("LibSansItalic"), 10);
    pdf.DrawText(50, 440, QStringLiteral("Sans italic line"));
    EXPECT_TRUE(pdf.EndDoc());
    EXPECT_TRUE(QpdfChecks(file));

    const QByteArray fonts = RunTool(QStringLiteral("pdffonts"), {file}).out;
    // The blank after a regular name is part of the search: without it "LiberationSans" would also
    // be found in "LiberationSansBold".
    for (const char* name : {"LiberationSans ", "LiberationSansBold,Bold", "LiberationSerif ",
                             "LiberationSansItalic,Italic", "LiberationSerifBoldItalic,BoldItalic"})
        EXPECT_TRUE(fonts.contains(name)) << name << "\n" << fonts.toStdString();
    // Eight is the number of registered faces. Text was drawn in just three of them, so a
    // registered font is listed whether or not it is used.
    EXPECT_EQ(fonts.count("TrueType"), 8);
    // The run of blanks is pdffonts' column padding between the encoding and the embedded flag, so
    // this check depends on the tool's layout.
    EXPECT_EQ(fonts.count("WinAnsi          yes"), 8) << fonts.toStdString(); // embedded
    const QString text = PdfToText(file);
    // "€3" is also the start of €30 to €39, so eleven of the forty sentences can satisfy this; one
    // of them must come out unbroken on a single line.
    EXPECT_TRUE(
        text.contains(QStringLiteral("Abraham “Abe” Lincoln – born 1809 — died 1865 at €3")))
        << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Courier line")));
    EXPECT_TRUE(text.contains(QStringLiteral("Times bold line")));
    EXPECT_TRUE(text.contains(QStringLiteral("Sans italic line")));
}

// The widths read from the font agree with fontTools for characters of every byte range.
TEST(PdfText, TrueTypeWidthsAgreeWithFontTools)
{
    const QString chars = QStringLiteral("Aa1 €“”–—‘’…™éß");
    // The mono subset keeps one long metric only: later glyphs take its advance.
    for (const QString& path :
         {Liberation("LiberationSans-Regular"), Liberation("LiberationSerif-BoldItalic"),
          rw::test::FixturePath("/pdf/mono-short-hmtx.ttf")}) {
        const std::string name = QFileInfo(path).fileName().toStdString();
        // The script is an independent reader of the same font file. It gets the path and the
        // characters, and prints one line for each character with the width as the second field.
        const ToolResult r = RunTool(QStringLiteral("/usr/bin/python3"),
                                     {rw::test::FixturePath("/pdf/ttwidths.py"), path, chars});
        ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
        const TrueTypeMetrics m = ReadTrueTypeMetrics(ReadAll(path), 0);
        EXPECT_TRUE(m.problem.isEmpty()) << m.problem.toStdString();
        const QList<QByteArray> lines = r.out.trimmed().split('\n');
        // This must hold before the loop, which takes lines[i] for chars[i]; output of another
        // length would be read past its end or against the wrong character.
        ASSERT_EQ(lines.size(), chars.size());
        // Widths are stored by byte and not by character. Each of these characters is one byte in
        // windows-1252, so bytes[i] belongs to chars[i]. The cast to uchar matters where char is
        // signed: the euro sign, 0x80, would be a negative index.
        const QByteArray bytes = rw::CodePage(QStringLiteral("windows-1252")).fromUnicode(chars);
        for (qsizetype i = 0; i < chars.size(); ++i)
            EXPECT_EQ(m.widths[uchar(bytes[i])], lines[i].split(' ')[1].toInt())
                << name << " U+" << std::hex << int(chars[i].unicode());
    }
}

TEST(PdfText, DamagedFontsAreRegisteredWithTheirProblem)
{
    QTemporaryDir dir;
    const QByteArray good = ReadAll(Liberation("LiberationSans-Regular"));
    QuirePDF pdf;
    pdf.BeginDoc(dir.filePath("damaged.pdf"));
    // A missing file is not registered: the returned name is empty and the error is 53. A damaged
    // file, further down, is treated differently.
    EXPECT_TRUE(pdf.AddFont(dir.filePath("nothing.ttf"), QStringLiteral("X")).isEmpty());
    EXPECT_EQ(pdf.ErrNumber(), 53);
    // Three kinds of damage: a font cut inside its tables, one shorter than the 12-byte header
    // that opens a TrueType file, and bytes that are no font at all. Each must come back with a
    // problem text instead of a read beyond the data.
    for (const QByteArray& data : {good.left(5000), good.left(11), QByteArray(64, '\xFF')}) {
        const TrueTypeMetrics m = ReadTrueTypeMetrics(data, 0);
        EXPECT_FALSE(m.problem.isEmpty());
    }
    QFile cut(dir.filePath("cut.ttf"));
    ASSERT_TRUE(cut.open(QIODevice::WriteOnly));
    cut.write(good.left(3000));
    // Closing flushes the buffered bytes, so AddFont finds the 3000 bytes on disk.
    cut.close();
    // The cut font keeps its name, so later SetFont calls can still refer to it; the failure is
    // told through error 9 and the source.
    EXPECT_EQ(pdf.AddFont(cut.fileName(), QStringLiteral("Cut")), "Cut");
    EXPECT_EQ(pdf.ErrNumber(), 9);
    EXPECT_EQ(pdf.ErrSource(), "QuirePDF.AddFont");
    // An open document survives both failed fonts and can still be finished.
    EXPECT_TRUE(pdf.EndDoc());
}

TEST(PdfText, TextTheEncodingCannotHoldFailsWithAMessage)
{
    QTemporaryDir dir;
    const QString file = dir.filePath("cjk.pdf");
    QuirePDF pdf;
    pdf.BeginDoc(file);
    pdf.BeginPage();
    pdf.SetFont(QStringLiteral("Arial"), 12);
    // Not one of these characters is in the font's encoding. The call reports failure and does not
    // pass off replacement characters as success.
    EXPECT_FALSE(pdf.DrawText(10, 10, QStringLiteral("王小明")));
    EXPECT_EQ(pdf.ErrSource(), "QuirePDF.DrawText");
    // The failure belongs to that one call: the next text on the same page is drawn, and "ü" is
    // within the encoding.
    EXPECT_TRUE(pdf.DrawText(10, 30, QStringLiteral("Müller")));
    EXPECT_TRUE(pdf.EndDoc());
    EXPECT_TRUE(PdfToText(file).contains(QStringLiteral("Müller")));
}

TEST(PdfText, FlowingTextMovesThePosition)
{
    QTemporaryDir dir;
    const QString file = dir.filePath("flow.pdf");
    QuirePDF pdf;
    pdf.BeginDoc(file);
    pdf.BeginPage();
    pdf.SetFont(QStringLiteral("Arial"), 12);
    pdf.SetXY(10, 100);
    EXPECT_TRUE(pdf.WriteText(QStringLiteral("Smith")));
    EXPECT_NEAR(pdf.GetX(), 10 + pdf.TextLength(QStringLiteral("Smith")), 1e-3);
    // The last argument is a percentage of the font size: 50 of 12 gives the size 6 looked for in
    // the content stream below.
    EXPECT_TRUE(pdf.WriteText(QStringLiteral("2"), 2, 50)); // a subscript leaves size and line
    EXPECT_EQ(pdf.GetY(), 100);
    EXPECT_TRUE(pdf.WriteTextLn(QStringLiteral(" family")));
    // The line break sets x to 0 and not back to the 10 where the text began.
    EXPECT_EQ(pdf.GetX(), 0);
    // The step down is 12 * 1.221 = 14.652, taken from the full size of 12. Had the subscript's 6
    // stayed in force, it would be 7.326.
    EXPECT_NEAR(pdf.GetY(), 100 + 12 * 1.221, 1e-3);
    EXPECT_TRUE(pdf.EndDoc());
    EXPECT_TRUE(PdfToText(file).contains(QStringLiteral("Smith")));
    EXPECT_TRUE(QpdfStream(file, 6).contains("/Arial 6 Tf")); // after the font, object 4
}

// A TrueType font registered in one encoding and selected in another is still that font: no
// second font object with a built-in face's widths under the same resource name.
TEST(PdfText, AFontSelectedInAnotherEncodingIsTheRegisteredOne)
{
    QTemporaryDir dir;
    const QString file = dir.filePath("encodings.pdf");
    QuirePDF pdf;
    pdf.BeginDoc(file);
    pdf.AddFont(Liberation("LiberationSerif-Regular"), QStringLiteral("MyTimesFontNormal"), true,
                2);
    pdf.BeginPage();
    double y = 100;
    // The registered encoding and another one alternate, so a switch is tried in both directions.
    // "ř" is missing from windows-1252, the code page that goes with encoding 0, so the drawing
    // succeeds there only if the font keeps encoding 2.
    for (int encoding : {2, 0, 2, 0}) {
        pdf.SetFont(QStringLiteral("MyTimesFontNormal"), 11, 0, encoding);
        EXPECT_TRUE(pdf.DrawText(50, y += 20, QStringLiteral("Dvořák"))) << encoding;
    }
    // A built-in font is the opposite case: selecting Arial in two encodings makes two font
    // objects, the two Type 1 entries counted below, even though no text is drawn in the first.
    pdf.SetFont(QStringLiteral("Arial"), 11, 0, 0);
    pdf.SetFont(QStringLiteral("Arial"), 11, 0, 2);
    EXPECT_TRUE(pdf.DrawText(50, y += 20, QStringLiteral("Šťastná")));
    EXPECT_TRUE(pdf.EndDoc());
    EXPECT_TRUE(QpdfChecks(file));
    const QByteArray fonts = RunTool(QStringLiteral("pdffonts"), {file}).out;
    EXPECT_EQ(fonts.count("TrueType"), 1) << fonts.toStdString();
    EXPECT_EQ(fonts.count("Type 1"), 2) << fonts.toStdString();
    EXPECT_EQ(PdfToText(file).count(QStringLiteral("Dvořák")), 4);
    EXPECT_TRUE(PdfToText(file).contains(QStringLiteral("Šťastná")));
}

// The writer's byte tables against ICU's converters: every character of the BMP is shown by the
// same byte, or by none, in each of the three encodings.
TEST(PdfText, ByteEncodingsAgreeWithTheirCodePages)
{
    for (int encoding : {0, 1, 2}) {
        SCOPED_TRACE(encoding);
        const rw::CodePage reference(EncodingCodePage(encoding));
        const ByteEncoding bytes(EncodingCodePage(encoding));
        int shown = 0;
        for (char32_t c = 0; c < 0x10000; ++c) {
            // Surrogates are halves of a UTF-16 pair and no characters by themselves, so there is
            // nothing to compare for them.
            if (c >= 0xD800 && c < 0xE000)
                continue;
            const QString letter{QChar(char16_t(c))};
            const bool encodable = reference.canEncode(letter);
            // ASSERT ends the test at the first difference; a shifted table would otherwise report
            // thousands of them.
            ASSERT_EQ(bytes.canEncode(letter), encodable) << std::hex << uint32_t(c);
            if (encodable) {
                ASSERT_EQ(bytes.encode(letter), reference.fromUnicode(letter))
                    << std::hex << uint32_t(c);
                ++shown;
            }
        }
        // With one byte a character, 256 hits mean that the whole byte range is in use, control
        // codes and otherwise undefined bytes included.
        EXPECT_EQ(shown, 256) << "every byte shows one letter";
        // A letter beyond the BMP is one character the code page lacks.
        EXPECT_EQ(bytes.encode(QStringLiteral("a\U0001F600b")), QByteArray("a?b"));
        // Not each of the encodings has "ř", so this compares the replacement as well as the plain
        // mapping.
        EXPECT_EQ(bytes.encode(QStringLiteral("Jiří")),
                  reference.fromUnicode(QStringLiteral("Jiří")));
    }
}

// Text of characters below U+0100 is measured from one table a font: the same sums and blanks
// as adding the widths of its bytes one by one, in every encoding, for built-in, symbolic and
// TrueType fonts, and drawn through the bytes of the same pass; any other text is left to the
// byte loop.
TEST(PdfText, Latin1WidthSumsAgreeWithTheByteLoop)
{
    QFile file(Liberation("LiberationSans-Bold"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray trueType = file.readAll();
    // The string holds all 256 characters from U+0000 on. It is built by appending because a
    // literal would end at the first null character.
    QString all;
    for (char16_t c = 0; c < 256; ++c)
        all.append(QChar(c));
    const QString texts[] = {all, QStringLiteral("Jan  de Vries (1802) ? ~"), QString(),
                             QStringLiteral("\u00a0\u00e9\u00ff\u0080\u009f")};
    for (int encoding : {0, 1, 2}) {
        const ByteEncoding bytes(EncodingCodePage(encoding));
        // The three fonts stand for the three ways to get widths: a built-in table, a symbolic
        // font and a TrueType file. The last record gets nothing but its widths, which is enough
        // for measuring.
        std::vector<FontRecord> fonts(3);
        LoadStandardFont(QStringLiteral("TimesNewRoman"), 3, fonts[0]);
        LoadStandardFont(QStringLiteral("Symbol"), 0, fonts[1]);
        fonts[2].widths = ReadTrueTypeMetrics(trueType, encoding).widths;
        for (size_t f = 0; f < fonts.size(); ++f) {
            SCOPED_TRACE(testing::Message() << "encoding " << encoding << ", font " << f);
            FontRecord& font = fonts[f];
            // SumLatin1Widths and EncodeLatin1 get no encoding, so the font has to be prepared
            // with it first, after its widths are filled in. Another encoding needs a freshly
            // prepared record, which is why the fonts are made anew in each round.
            PrepareMeasuring(font, bytes);
            for (const QString& text : texts) {
                float expected = 0;
                int expectedSpaces = 0;
                const auto add = [&](unsigned char byte) {
                    expected += float(font.widths[byte]);
                    // Only byte 32 counts as a blank for word spacing; the no-break space U+00A0
                    // in the last text does not.
                    expectedSpaces += byte == 32;
                };
                // A symbolic font takes the character's value as its byte and bypasses the
                // encoding.
                if (font.symbolic)
                    for (QChar c : text)
                        add(static_cast<unsigned char>(c.unicode()));
                else
                    bytes.forEachByte(text, add);
                // Starting at -1 shows whether the results were written: the empty text must give
                // 0 for both.
                float sum = -1;
                int spaces = -1;
                ASSERT_TRUE(SumLatin1Widths(font, text, &sum, &spaces));
                EXPECT_EQ(sum, expected);
                EXPECT_EQ(spaces, expectedSpaces);
                // Drawing's one pass: the bytes, the width at plain and at spaced text, and
                // whether the font shows it all, as the byte loop and the code page tell.
                QByteArray expectedBytes;
                if (font.symbolic)
                    for (QChar c : text)
                        expectedBytes += char(c.unicode());
                else
                    bytes.forEachByte(text, [&](unsigned char b) { expectedBytes += char(b); });
                for (const TextSpacing& spacing :
                     {TextSpacing{10, 0, 0, 100, 1}, TextSpacing{9.5, 0.25, 1.5, 90, 2}}) {
                    // One byte for each character is enough here, as these texts stay below
                    // U+0100. EncodeLatin1 gets a bare pointer, so the caller must provide the
                    // room.
                    QByteArray out(text.size(), '\0');
                    double width = -1;
                    bool shown = false;
                    ASSERT_TRUE(EncodeLatin1(font, text, spacing, out.data(), &width, &shown));
                    EXPECT_EQ(out, expectedBytes);
                    // The widths are compared exactly, so drawing and measuring have to do the
                    // same arithmetic in the same order; a rearranged formula may fail in the last
                    // digit.
                    EXPECT_EQ(width, MeasureBytes(font, expectedBytes, spacing));
                    EXPECT_EQ(width, MeasureText(font, bytes, text, spacing));
                    EXPECT_EQ(shown, FontShows(font, bytes, text));
                }
            }
            // Beyond U+00FF the one pass gives what the byte loop gives.
            for (const QString& text :
                 {QStringLiteral("Antonín Dvořák"), QStringLiteral("Łukasz\u200e — ?"),
                  QString::fromUtf16(u"\U0001D538 x\xd800 \xdc00y"), QString(20000, u'W') + u'ř',
                  all + u'Ž'}) {
                float loop = 0;
                int loopSpaces = 0;
                // The number of bytes can be smaller than text.size(): an encoded font shows a
                // surrogate pair as one "?". Character spacing goes by this count.
                qsizetype count = 0;
                ForEachFontByte(font, bytes, text, [&](unsigned char byte) {
                    // The sum is kept in float on purpose of comparison. If a W is 889 wide, 20000
                    // of them make 17,780,000, beyond 2^24, where float no longer holds each whole
                    // number, so adding in another order or type can give another result.
                    loop += float(font.widths[byte]);
                    loopSpaces += byte == 32;
                    ++count;
                });
                for (const TextSpacing& spacing :
                     {TextSpacing{10, 0, 0, 100, 1}, TextSpacing{9.5, 0.25, 1.5, 90, 2}}) {
                    EXPECT_EQ(MeasureBeyondLatin1(font, bytes, text, spacing),
                              WidthOfSum(spacing, loop, count, loopSpaces));
                    EXPECT_EQ(MeasureText(font, bytes, text, spacing),
                              WidthOfSum(spacing, loop, count, loopSpaces));
                }
            }
            float sum = 0;
            int spaces = 0;
            // A single character above U+00FF, here "ř", makes the function refuse the whole text;
            // the caller must then measure by the byte loop.
            EXPECT_FALSE(SumLatin1Widths(font, QStringLiteral("Dvořák"), &sum, &spaces));
        }
    }
}
