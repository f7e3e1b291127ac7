// Widths on the Word target: a long list measured at once on helper threads gives each text the
// width it has when measured alone on the report's thread, in every face and size.
#include "core/RunContext.h"
#include "output/AttPrimitives.h"
#include "output/OutputSettings.h"
#include "output/docx/DocxTarget.h"

#include <gtest/gtest.h>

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
        lines.push_back(u'+' + pieces[i % kinds] + u' ' + pieces[(i / kinds) % kinds] + u' ' +
                        QString::number(i));
    }
    return lines;
}

TEST(DocxMeasuring, TextsMeasuredTogetherOnHelpersAreAsWideAsEachMeasuredAlone)
{
    QTemporaryDir dir;
    RunContext context;
    OutputSettings settings;
    DocxTarget target(dir.filePath(QStringLiteral("widths.docx")), DocxPageSetupFrom(settings),
                      settings);
    AttPrimitives out{context, settings, target};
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

} // namespace
} // namespace rw
