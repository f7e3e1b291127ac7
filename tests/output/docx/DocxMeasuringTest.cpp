// Widths on the Word target: a long list measured at once on helper threads (each text shaped
// there) gives each text the width it has when measured alone on the report's thread (where a
// number is as wide as its digits), in every face and size.
#include "core/RunContext.h"
#include "output/AttPrimitives.h"
#include "output/OutputSettings.h"
#include "output/docx/DocxTarget.h"
#include "output/docx/LetterWidths.h"

#include <gtest/gtest.h>

#include <QFont>
#include <QFontMetricsF>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <thread>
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

// Latin texts add up from their letters and pairs to the advance Qt's shaping gives them, to
// the bit, in every face of the report fonts (one with ligatures leaving their letters to
// shaping, the charts' left-to-right mark passed over), when threads fill one face's table at
// once, each with metrics of its own; texts with other letters are left to shaping.
TEST(LetterWidths, LatinTextsAddUpAsQtShapesThemOnThreadsSharingATable)
{
    const QString figures = QStringLiteral("0123456789.-() ");
    const QString latin =
        QStringLiteral("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ"
                       "0123456789 .,;:'\"-()&/[]+\u200E\u00E9\u00F6\u00C5\u00E7\u00DF");
    QRandomGenerator random(2047);
    std::vector<QString> rows;
    for (const QString& letters : {figures, latin})
        for (int i = 0; i < 3000; ++i) {
            QString row;
            const int length = 1 + int(random.bounded(40));
            for (int k = 0; k < length; ++k)
                row += letters[qsizetype(random.bounded(int(letters.size())))];
            rows.push_back(row);
        }
    constexpr size_t Threads = 4;
    struct Tally {
        size_t added = 0, differ = 0;
        QString first; // the first row that differs, and its sum against Qt's advance
        qreal sum = 0, shaped = 0;
    };
    for (const char* name : {"Times New Roman", "Arial", "Courier New", "DejaVu Sans"})
        for (const bool bold : {false, true})
            for (const bool italic : {false, true}) {
                SCOPED_TRACE(name);
                const QString family = QString::fromLatin1(name);
                QFont font(family);
                font.setPixelSize(100);
                font.setBold(bold);
                font.setItalic(italic);
                font.setHintingPreference(QFont::PreferNoHinting);
                LetterTables tables;
                LetterWidths& letters = tables.of(family, bold, italic, QFontMetricsF(font));
                EXPECT_TRUE(letters.usable()) << bold << italic;
                if (!letters.usable())
                    continue;
                EXPECT_EQ(&tables.of(family, bold, italic, QFontMetricsF(font)), &letters);
                // Every row of figures is added up, and most Latin rows.
                std::vector<Tally> tallies(Threads);
                std::vector<std::thread> threads;
                for (size_t t = 0; t < Threads; ++t)
                    threads.emplace_back([&, t] {
                        const QFontMetricsF metrics(font);
                        Tally& tally = tallies[t];
                        for (size_t i = t; i < rows.size(); i += Threads) {
                            const std::optional<qreal> sum = letters.of(rows[i], metrics);
                            if (!sum)
                                continue;
                            ++tally.added;
                            const qreal shaped = metrics.horizontalAdvance(rows[i]);
                            if (*sum != shaped && tally.differ++ == 0) {
                                tally.first = rows[i];
                                tally.sum = *sum;
                                tally.shaped = shaped;
                            }
                        }
                    });
                for (std::thread& thread : threads)
                    thread.join();
                size_t added = 0;
                for (const Tally& tally : tallies) {
                    added += tally.added;
                    EXPECT_EQ(tally.differ, 0u) << "\"" << tally.first.toStdString() << "\" "
                                                << tally.sum << " against " << tally.shaped;
                }
                EXPECT_GT(added, rows.size() / 2);
                const QFontMetricsF metrics(font);
                EXPECT_FALSE(letters.of(u"1883\t1951", metrics));
                EXPECT_FALSE(letters.of(u"Jo\u00A012", metrics));
                EXPECT_FALSE(letters.of(u"\u0141\u00F3d\u017A", metrics));
            }
}

} // namespace
} // namespace rw
