// Text drawn by glyph number in a caller's font: the font embedded as a cut-down CID font whose
// glyphs keep their numbers, placed where the caller put each glyph, read back as its letters.
#include "PdfTestSupport.h"
#include "pdf/QuirePDF.h"

#include <gtest/gtest.h>
#include <hb.h>

#include <QRegularExpression>

using namespace rw::pdf;
using namespace rw::pdf::test;

namespace {

const QString SerifFile =
    QStringLiteral("/usr/share/fonts/truetype/liberation2/LiberationSerif-Regular.ttf");

// The tables of a font file by tag, read from its directory.
FontTables TablesOf(const QByteArray& file)
{
    return [file](quint32 tag) {
        const auto u32 = [&file](qsizetype at) {
            return quint32(quint8(file[at])) << 24 | quint32(quint8(file[at + 1])) << 16 |
                   quint32(quint8(file[at + 2])) << 8 | quint32(quint8(file[at + 3]));
        };
        const int count = int(u32(4) >> 16);
        for (int i = 0; i < count; ++i) {
            const qsizetype entry = 12 + 16 * qsizetype(i);
            if (u32(entry) == tag)
                return file.mid(qsizetype(u32(entry + 8)), qsizetype(u32(entry + 12)));
        }
        return QByteArray();
    };
}

// The glyphs the font's own character map gives a text, through harfbuzz.
std::vector<quint32> NominalGlyphs(const QByteArray& file, const QString& text)
{
    hb_blob_t* blob = hb_blob_create(file.constData(), unsigned(file.size()),
                                     HB_MEMORY_MODE_READONLY, nullptr, nullptr);
    hb_face_t* face = hb_face_create(blob, 0);
    hb_font_t* font = hb_font_create(face);
    std::vector<quint32> glyphs;
    for (const QChar c : text) {
        hb_codepoint_t g = 0;
        hb_font_get_nominal_glyph(font, c.unicode(), &g);
        glyphs.push_back(g);
    }
    hb_font_destroy(font);
    hb_face_destroy(face);
    hb_blob_destroy(blob);
    return glyphs;
}

// The words pdftotext finds, with their left and right edges (points).
struct Word {
    QString text;
    double left = 0, right = 0;
};

std::vector<Word> WordsOf(const QString& pdf)
{
    const QString boxes = PdfToText(pdf, {QStringLiteral("-bbox")});
    const QRegularExpression word(QStringLiteral(
        "<word xMin=\"([0-9.]+)\" yMin=\"[0-9.]+\" xMax=\"([0-9.]+)\" yMax=\"[0-9.]+\">([^<]*)<"));
    std::vector<Word> words;
    for (auto m = word.globalMatch(boxes); m.hasNext();) {
        const auto found = m.next();
        words.push_back(
            {found.captured(3), found.captured(1).toDouble(), found.captured(2).toDouble()});
    }
    return words;
}

} // namespace

// Glyphs drawn at their advances read back as one word of their letters; a glyph placed
// further on starts where it was put; the font is embedded once, cut down to what was drawn.
TEST(PdfGlyphs, GlyphsLandWhereTheyWerePutAndReadBackAsTheirLetters)
{
    const QByteArray file = ReadAll(SerifFile);
    ASSERT_FALSE(file.isEmpty()) << "fonts-liberation2 is not installed";
    QTemporaryDir dir;
    const QString text = QStringLiteral("Hello");
    const std::vector<quint32> glyphs = NominalGlyphs(file, text);
    std::vector<double> offsets;
    const QString pdf = WriteOnePage(dir, [&](QuirePDF& writer) {
        const int font = writer.AddGlyphFont(TablesOf(file));
        ASSERT_GE(font, 0);
        const GlyphFont& face = writer.GlyphFontAt(font);
        double pen = 0;
        for (const quint32 g : glyphs) {
            offsets.push_back(pen);
            pen += face.width(g) * 20 / 1000;
        }
        writer.DrawGlyphs(font, 20, 100, 100, glyphs, offsets, text);
        // "lo" pushed 100 points to the right of where the pen would be
        std::vector<double> pushed = offsets;
        pushed[3] += 100;
        pushed[4] += 100;
        writer.DrawGlyphs(font, 20, 100, 200, glyphs, pushed, text);
    });
    const std::vector<Word> words = WordsOf(pdf);
    ASSERT_EQ(words.size(), 3u) << PdfToText(pdf).toStdString();
    EXPECT_EQ(words[0].text, text);
    EXPECT_NEAR(words[0].left, 100, 1.5);
    EXPECT_EQ(words[1].text, QStringLiteral("Hel"));
    EXPECT_EQ(words[2].text, QStringLiteral("lo"));
    EXPECT_NEAR(words[2].left, 100 + offsets[3] + 100, 1.5);
    EXPECT_NEAR(words[2].right, words[0].right + 100, 0.1);

    const QString fonts = QString::fromUtf8(RunTool(QStringLiteral("pdffonts"), {pdf}).out);
    EXPECT_EQ(fonts.count(QStringLiteral("CID TrueType")), 1) << fonts.toStdString();
    EXPECT_TRUE(fonts.contains(QRegularExpression(
        QStringLiteral("[A-Z]{6}\\+LiberationSerif +CID TrueType +Identity-H +yes +yes +yes"))))
        << fonts.toStdString();
    EXPECT_LT(QFileInfo(pdf).size(), file.size() / 4); // the glyphs drawn, not the whole font
}

// A line's glyphs shown once and drawn at several places write what drawing them there one by
// one writes, and count as drawn: the font holds them, readers read them.
TEST(PdfGlyphs, GlyphsShownOnceDrawAsGlyphsDrawnAtEachPlace)
{
    const QByteArray file = ReadAll(SerifFile);
    ASSERT_FALSE(file.isEmpty());
    const QString text = QStringLiteral("AVAST, Tom");
    const std::vector<quint32> glyphs = NominalGlyphs(file, text);
    std::vector<double> offsets;
    const auto draw = [&](bool shownOnce) {
        return [&, shownOnce](QuirePDF& writer) {
            const int font = writer.AddGlyphFont(TablesOf(file));
            ASSERT_GE(font, 0);
            offsets.clear();
            double pen = 0;
            for (const quint32 g : glyphs) {
                offsets.push_back(pen);
                pen += writer.GlyphFontAt(font).width(g) * 12 / 1000 - 0.3; // kerned tighter
            }
            const QByteArray shown =
                shownOnce ? writer.ShowGlyphs(font, 12, glyphs, offsets, text) : QByteArray();
            for (const double y : {100.0, 300.5, 512.25}) {
                if (shownOnce)
                    writer.DrawShownGlyphs(font, 12, 72.125, y, shown);
                else
                    writer.DrawGlyphs(font, 12, 72.125, y, glyphs, offsets, text);
            }
        };
    };
    QTemporaryDir one, each;
    const QString shownOnce = WriteOnePage(one, draw(true));
    const QString drawnEach = WriteOnePage(each, draw(false));
    const auto steady = [](const QString& pdf) {
        QByteArray bytes = ReadAll(pdf);
        for (const char* varying : {"/(CreationDate|ModDate) ?\\([^)]*\\)", "/ID ?\\[[^\\]]*\\]",
                                    "<(\\w+:\\w*Date)>[^<]*</\\1>"})
            bytes = QString::fromLatin1(bytes)
                        .remove(QRegularExpression(QString::fromLatin1(varying)))
                        .toLatin1();
        return bytes;
    };
    EXPECT_EQ(steady(shownOnce), steady(drawnEach));
    EXPECT_EQ(PdfToText(shownOnce).count(text), 3) << PdfToText(shownOnce).toStdString();
}

// Tables that make no font are refused in words; tables cut short are read as far as they go.
TEST(PdfGlyphs, DamagedFontTablesAreRefusedOrReadAsFarAsTheyGo)
{
    const QByteArray file = ReadAll(SerifFile);
    ASSERT_FALSE(file.isEmpty());
    const FontTables whole = TablesOf(file);
    const struct {
        const char* name;
        FontTables tables;
        bool embeds;
    } cases[] = {
        {"no tables", [](quint32) { return QByteArray(); }, false},
        {"no outlines",
         [&](quint32 tag) { return tag == TableTag("glyf") ? QByteArray() : whole(tag); }, false},
        {"head cut short",
         [&](quint32 tag) { return tag == TableTag("head") ? whole(tag).left(20) : whole(tag); },
         false},
        {"metrics cut short",
         [&](quint32 tag) { return tag == TableTag("hmtx") ? whole(tag).left(9) : whole(tag); },
         true},
        {"names of nothing",
         [&](quint32 tag) { return tag == TableTag("name") ? QByteArray(40, '\xFF') : whole(tag); },
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QuirePDF writer;
        const int font = writer.AddGlyphFont(c.tables);
        EXPECT_EQ(font >= 0, c.embeds);
        EXPECT_EQ(writer.ErrNumber() != 0, !c.embeds);
        if (font >= 0) {
            const GlyphFont& face = writer.GlyphFontAt(font);
            EXPECT_GT(face.glyphCount(), 100u);
            EXPECT_EQ(face.width(face.glyphCount() + 5), 0);
        }
    }
}
