// The plain road against Qt's own layout: every text it takes must come out with Qt's glyphs,
// positions and measures to the last bit, in every face and size a report uses.
#include "output/pdf/PlainShaping.h"

#include "support/TestdataFiles.h"

#include <QFile>
#include <QFontDatabase>
#include <QSet>

#include <gtest/gtest.h>

namespace rw {
namespace {

// Shapes the same texts with PlainShaper and with a full Qt text layout, and demands equal numbers
// without any tolerance. Texts gathers the corpus once, ReportFont makes each font, and Compare
// runs every text down both roads and tallies the result for one font. The first test sweeps faces
// and sizes and also limits how many texts may be refused. The second checks the refusals
// themselves, which Compare only counts.
QFont ReportFont(const QString& family, qreal points, bool bold, bool italic)
{
    QFont font;
    font.setHintingPreference(QFont::PreferNoHinting);
    font.setFamily(family);
    font.setPointSizeF(points);
    font.setBold(bold);
    font.setItalic(italic);
    return font;
}

// Texts a report draws: every value of the outside test data (names, places, dates, notes) and
// every pair of the letters a page shows most, kerned or not, with spaces before and after.
QStringList Texts()
{
    // The set only answers whether a text was seen; the list keeps the order of adding, which a
    // QSet would lose.
    QSet<QString> seen;
    QStringList texts;
    const auto add = [&](const QString& text) {
        if (!text.isEmpty() && !seen.contains(text)) {
            seen.insert(text);
            texts << text;
        }
    };
    for (const QString& path : test::TestdataGedcomFiles()) {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            continue;
        for (const QByteArray& line : file.readAll().split('\n')) {
            const QList<QByteArray> parts = line.trimmed().split(' ');
            // The value is all after the second space, inner spaces kept: "2 DATE 1 JAN 1901"
            // splits into five parts and yields "1 JAN 1901". A line with just a level and a tag
            // has nothing to draw.
            if (parts.size() > 2)
                add(QString::fromUtf8(line.trimmed()).section(u' ', 2));
        }
    }
    QString letters;
    // 94 printable ASCII characters without the space, plus the 29 below, make 123 letters and so
    // 15129 pairs. Both orders are needed, since "AV" and "VA" may kern differently.
    for (char16_t c = 0x21; c < 0x7F; ++c)
        letters += QChar(c);
    letters += QStringLiteral("ÀÉÖßàéöüçñŁłŠšŽžČčŘřŒœ–—‘’“”…");
    for (const QChar a : letters)
        for (const QChar b : letters)
            add(QString(a) + b);
    // Trimmed values and letter pairs have no space at either end, so leading, trailing, doubled
    // and no-break spaces come from here.
    for (const QString& spaced :
         {QStringLiteral("Tom "), QStringLiteral(" AVA"), QStringLiteral("  "),
          QStringLiteral("T  o  "), QStringLiteral("born in 1901, at Yew Tree Farm.   "),
          QStringLiteral(" "), QStringLiteral("Wm. T. Foy"), QStringLiteral("Family Tree\u00A012"),
          QStringLiteral("f\u00A0"), QStringLiteral("\u00A0f"), QStringLiteral("Tf \u00A0"),
          QStringLiteral("Tf\u00A0 "), QStringLiteral("\u00A0")})
        add(spaced);
    return texts;
}

// plain and refused add up to the number of texts. differing can name a text twice, once for its
// width and once for its layout.
struct Outcome {
    int plain = 0;
    int refused = 0;
    QStringList differing;
};

Outcome Compare(const QFont& font, const QStringList& texts)
{
    Outcome outcome;
    PlainShaper shaper(font);
    EXPECT_TRUE(shaper.usable()) << font.family().toStdString();
    for (const QString& text : texts) {
        PlainLine plain;
        // No line has a negative width, so a width left unset cannot pass for a match.
        qreal width = -1;
        const bool measured = shaper.width(text, width);
        // width and layOut must accept the same texts: a text measured but then refused counts as
        // differing, while one refused by both is only tallied.
        if (!shaper.layOut(text, plain)) {
            ++outcome.refused;
            if (measured)
                outcome.differing << text;
            continue;
        }
        ++outcome.plain;
        if (!measured || width != plain.width)
            outcome.differing << text;
        // The QTextLine below refers into this layout, which must therefore live until the
        // comparison is done.
        const std::unique_ptr<QTextLayout> layout = LayOutLine(text, font);
        const QTextLine line = layout->lineAt(0);
        const QList<QGlyphRun> runs = line.glyphRuns();
        // The run count is tested before runs[0] is touched; a text that Qt splits over two fonts
        // gives two runs and differs.
        const bool same = line.naturalTextWidth() == plain.width && line.ascent() == plain.ascent &&
                          line.descent() == plain.descent && line.leading() == plain.leading &&
                          runs.size() == 1 && runs[0].rawFont() == plain.run.rawFont() &&
                          runs[0].glyphIndexes() == plain.run.glyphIndexes() &&
                          runs[0].positions() == plain.run.positions();
        if (!same)
            outcome.differing << text;
    }
    return outcome;
}

TEST(PlainShaping, LaysPlainTextOutAsQtDoesInEveryFace)
{
    const QStringList texts = Texts();
    struct Face {
        QString family;
        bool bold, italic;
    };
    const Face faces[] = {{QStringLiteral("Liberation Serif"), false, false},
                          {QStringLiteral("Liberation Serif"), true, false},
                          {QStringLiteral("Liberation Serif"), false, true},
                          {QStringLiteral("Liberation Sans"), false, false},
                          {QStringLiteral("Liberation Sans"), true, true},
                          {QStringLiteral("Liberation Mono"), false, false},
                          {QStringLiteral("DejaVu Sans"), false, false}};
    for (const Face& face : faces) {
        for (const qreal points : {7.5, 11.0}) {
            const QFont font = ReportFont(face.family, points, face.bold, face.italic);
            // A shaper that refused everything would show no differences, hence the second check:
            // 15000 plain against 3750 refused would just fail it.
            const Outcome outcome = Compare(font, texts);
            const std::string name = face.family.toStdString() + (face.bold ? " bold" : "") +
                                     (face.italic ? " italic" : "") + " " + std::to_string(points);
            EXPECT_TRUE(outcome.differing.isEmpty())
                << name << ": " << outcome.differing.size() << " differ, the first \""
                << outcome.differing.value(0).toStdString() << "\"";
            // Most of what a Western report draws takes the plain road.
            EXPECT_GT(outcome.plain, 4 * outcome.refused) << name;
        }
    }
}

// What needs more than one face, right to left, a mark or a control is Qt's.
TEST(PlainShaping, LeavesWhatIsNotPlainToQt)
{
    PlainShaper shaper(ReportFont(QStringLiteral("Liberation Serif"), 10, false, false));
    ASSERT_TRUE(shaper.usable());
    for (const QString& text :
         {QStringLiteral("דוד כהן"), QStringLiteral("Tom سلام"), QStringLiteral("Ñ̀"),
          QStringLiteral("e\u0301"), QStringLiteral("a\u0011b"), QStringLiteral("a\tb"),
          QStringLiteral("soft\u00ADhyphen"), QStringLiteral("中文"), QStringLiteral("\U0001D400"),
          QString()}) {
        PlainLine line;
        EXPECT_FALSE(shaper.layOut(text, line)) << text.toStdString();
    }
    // The same shaper must still accept accented Latin after ten refusals, so a refusal concerns
    // the text and not the shaper.
    PlainLine line;
    EXPECT_TRUE(shaper.layOut(QStringLiteral("Ludmila Nováková, born 1901"), line));
}

} // namespace
} // namespace rw
