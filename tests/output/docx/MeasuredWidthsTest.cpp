// The table of measured widths a Word document keeps: what it holds for a face and a text is
// what was set for them, across growing, texts alike but for a letter or their face, views of
// longer strings, and a clear.
#include "output/docx/MeasuredWidths.h"

#include <gtest/gtest.h>

#include <map>

namespace {

using namespace rw;

TEST(MeasuredWidths, HoldsWhatWasSetForEachFaceAndText)
{
    MeasuredWidths table;
    std::map<std::pair<qint32, QString>, float> reference;
    const QString longer = QStringLiteral("John Nowak and Mary Lee");
    for (int round = 0; round < 2; ++round) {
        for (int i = 0; i < 20000; ++i) {
            const qint32 face = i % 3;
            // Numbers, names alike but for a letter, and views into a longer string.
            const QString text = i % 4 == 0   ? QString::number(i / 4)
                                 : i % 4 == 1 ? QStringLiteral("Anne Smit") + QChar(u'a' + i % 26)
                                 : i % 4 == 2 ? longer.left(1 + i % longer.size())
                                              : QStringLiteral("[%1]").arg(i);
            bool found = false;
            float& width = table.slot(face, QStringView(text), found);
            const auto key = std::make_pair(face, text);
            const auto known = reference.find(key);
            ASSERT_EQ(found, known != reference.end()) << text.toStdString();
            if (found) {
                EXPECT_EQ(width, known->second) << text.toStdString();
            } else {
                width = float(i) + 0.25f;
                reference.emplace(key, width);
            }
        }
        EXPECT_EQ(table.size(), reference.size());
        if (round == 0) {
            table.clear();
            reference.clear();
            EXPECT_EQ(table.size(), 0u);
        }
    }
}

} // namespace
