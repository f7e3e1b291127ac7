// Widths on the Word target: a long list measured at once on helper threads (each text shaped
// there) gives each text the width it has when measured alone on the report's thread (where a
// number is as wide as its digits), in every face and size.
#include "core/RunContext.h"
#include "output/AttPrimitives.h"
#include "output/OutputSettings.h"
#include "output/docx/DocxTarget.h"
#include "output/docx/FigureWidths.h"

#include <gtest/gtest.h>

#include <QFont>
#include <QFontMetricsF>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <vector>

namespace rw {
namespace {

// Lines as a chart holds them: names with accents, ligatures and kerning pairs, right-to-left
// and East Asian names, combining marks, link and bracket marks, numbers, tabs; each one made
// distinct by its number, and some empty.
std::vector<QString> ChartLines(size_t count)
{
    const QString pieces[] = {QStringLiteral("Jean-François Lefèvre"),
                              QStringLiteral("AVA Toffler"),
                              QStringLiteral("Ǿrjan Ødegård"),
                              QStringLiteral("דוד בן־גוריון"),
                              QStringLiteral("محمد الأمين"),
                              QStringLiteral("山田 太郎"),
                              QStringLiteral("Zoë Brontë"),
                              QStringLiteral("Ŵyn Ỳ"),
                              QStringLiteral("ﬁfty ﬄuffy"),
                              QStringLiteral("[\u200E1234]    "),
                              QStringLiteral("(1850-1920) ...(17)"),
                              QStringLiteral("\tWilliam\u00a0Smith ")};
    const size_t kinds = std::size(pieces);
    std::vector<QString> lines;
    lines.reserve(count);
    for (size_t i = 0; i < count; ++i) {
        if (i % 97 == 0) {
            lines.emplace_back();
            continue;
        }
        if (i % 5 == 0) { // figures alone: numbers, years, entry numbers, continuations
            const QString digits = QString::number(i * 7919ull * (i % 13 + 1));
            const QString number = i % 3 == 0 ? QString(qsizetype(i % 14 + 1), digits.back())
                                              : digits.left(qsizetype(i % 14 + 1));
            const QString forms[] = {number, number + QStringLiteral(". "),
                                     number.left(4) + u'-' + digits.right(4),
                                     u'(' + number + QStringLiteral(")... ")};
            lines.push_back(forms[(i / 5) % 4]);
            continue;
        }
        lines.push_back(u'+' + pieces[i % kinds] + u' ' + pieces[(i / kinds) % kinds] + u' ' +
                        QString::number(i));
    }
    return lines;
}

// A Word target to measure on, with the primitives that set its font.
struct MeasuringTarget {
    QTemporaryDir dir;
    RunContext context;
    OutputSettings settings;
    DocxTarget target{dir.filePath(QStringLiteral("widths.docx")), DocxPageSetupFrom(settings),
                      settings};
    AttPrimitives out{context, settings, target};
};

TEST(DocxMeasuring, TextsMeasuredTogetherOnHelpersAreAsWideAsEachMeasuredAlone)
{
    MeasuringTarget measuring;
    AttPrimitives& out = measuring.out;
    const std::vector<QString> lines = ChartLines(9000);

    struct Face {
        const char* font;
        float size;
        bool bold, italic;
    } faces[] = {{"Times New Roman", 10, false, false},
                 {"Arial", 11.5f, true, false},
                 {"Courier New", 9, false, true},
                 {"Times New Roman", 14, true, true}};
    for (const Face& face : faces) {
        SCOPED_TRACE(face.font);
        out.AttSetFont(QString::fromLatin1(face.font));
        out.AttSetFontSize(face.size);
        out.AttSetFontBold(face.bold);
        out.AttSetFontItalic(face.italic);
        const std::vector<float> beside = out.AttGetTextWidths(lines, 4);
        const std::vector<float> inTurn = out.AttGetTextWidths(lines, 1);
        ASSERT_EQ(beside.size(), lines.size());
        ASSERT_EQ(inTurn.size(), lines.size());
        size_t differ = 0;
        for (size_t i = 0; i < lines.size(); ++i) {
            const float alone = out.AttGetTextWidth(lines[i]);
            if (beside[i] != alone || inTurn[i] != alone) {
                if (++differ <= 5)
                    ADD_FAILURE() << i << " \"" << lines[i].toStdString() << "\": beside "
                                  << beside[i] << ", in turn " << inTurn[i] << ", alone " << alone;
            }
        }
        EXPECT_EQ(differ, 0u);
        EXPECT_GT(beside[1], 0);
        EXPECT_EQ(beside[0], 0); // an empty text
    }
}

// A face is known by the text of its font's name: a name of the same length in another font
// measures in that font, and the first font asked for again by a string of its own (as a
// section's settings give it) measures as it did.
TEST(DocxMeasuring, FacesAreFoundByTheTextOfTheirName)
{
    MeasuringTarget measuring;
    AttPrimitives& out = measuring.out;
    const QString text = QStringLiteral("Mmmiii Wwwlll");
    auto widthIn = [&](const QString& font, bool bold) {
        out.AttSetFont(font);
        out.AttSetFontBold(bold);
        return out.AttGetTextWidth(text);
    };
    const QString mono = QStringLiteral("Courier");
    const float first = widthIn(mono, false);
    const float other = widthIn(QStringLiteral("Georgia"), false);
    const float bold = widthIn(QString(mono), true);
    EXPECT_NE(first, other);
    EXPECT_EQ(widthIn(QStringLiteral("Cour") + QStringLiteral("ier"), false), first);
    EXPECT_EQ(widthIn(mono, true), bold);
    EXPECT_EQ(widthIn(QStringLiteral("Georgia"), false), other);
}

// Texts of figures alone add up from their letters and pairs to the advance Qt's shaping gives
// them, to the bit, in every face of the report fonts; other texts are left to shaping.
TEST(FigureWidths, FiguresAddUpAsQtShapesThem)
{
    const QString letters = QStringLiteral("0123456789.-() ");
    QRandomGenerator random(2047);
    std::vector<QString> rows;
    for (int i = 0; i < 4000; ++i) {
        QString row;
        const int length = 1 + int(random.bounded(18));
        for (int k = 0; k < length; ++k)
            row += letters[qsizetype(random.bounded(int(letters.size())))];
        rows.push_back(row);
    }
    for (const char* name : {"Times New Roman", "Arial", "Courier New", "DejaVu Sans"})
        for (const bool bold : {false, true})
            for (const bool italic : {false, true}) {
                SCOPED_TRACE(name);
                QFont font(QString::fromLatin1(name));
                font.setPixelSize(100);
                font.setBold(bold);
                font.setItalic(italic);
                font.setHintingPreference(QFont::PreferNoHinting);
                const QFontMetricsF metrics(font);
                const FigureWidths figures(metrics);
                EXPECT_TRUE(figures.usable()) << bold << italic;
                if (!figures.usable())
                    continue;
                size_t differ = 0;
                for (const QString& row : rows)
                    if (figures.of(row) != metrics.horizontalAdvance(row) && ++differ <= 3)
                        ADD_FAILURE() << "\"" << row.toStdString() << "\" " << *figures.of(row)
                                      << " against " << metrics.horizontalAdvance(row);
                EXPECT_EQ(differ, 0u);
                EXPECT_FALSE(figures.of(u"1883-1951a"));
                EXPECT_FALSE(figures.of(u"Jo 12"));
            }
}

} // namespace
} // namespace rw
