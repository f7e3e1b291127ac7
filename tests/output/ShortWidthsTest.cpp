// The widths of short texts kept per font by the shaping PDF back end: a text is found only as
// it was kept, whatever else shares its place; and a target that has measured a great many
// words (its entries taken over again and again) measures each as a target that measures it
// first.
#include "output/pdf/ShortWidths.h"
#include "output/OutputSettings.h"
#include "output/pdf/PdfTarget.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <vector>

namespace rw {
namespace {

TEST(ShortWidths, FindsATextOnlyAsItWasKept)
{
    ShortWidths widths;
    const size_t place = 7; // every text below in one place
    const QString longest(ShortWidths::Letters, u'm');
    const struct {
        const char16_t* keep; // kept next, or null: only looked up
        const char16_t* look;
        float found; // < 0: not found
    } steps[] = {
        {u"born", u"born", 1},   {nullptr, u"bore", -1}, {nullptr, u"bor", -1},
        {nullptr, u"born ", -1}, {u"bore", u"bore", 2},  {nullptr, u"born", 1},
        {u"bone", u"bone", 3},   {u"Born", u"Born", 4},  {nullptr, u"bone", 3},
        {u"", u"", -1},          {nullptr, u"bore", -1},
    };
    // Two texts of a place are kept; each one more ("bone", then "Born") puts one out in turn.
    float next = 1;
    for (const auto& step : steps) {
        SCOPED_TRACE(QString::fromUtf16(step.look).toStdString());
        if (step.keep && *step.keep)
            widths.keep(QStringView(step.keep), place, next++);
        const float* found = widths.find(QStringView(step.look), place);
        if (step.found < 0)
            EXPECT_EQ(found, nullptr);
        else
            EXPECT_TRUE(found && *found == step.found);
    }
    widths.keep(longest, ShortWidths::Hash(longest), 25);
    const float* found = widths.find(longest, ShortWidths::Hash(longest));
    EXPECT_TRUE(found && *found == 25);
}

TEST(ShortWidths, AWordIsMeasuredAsAFreshTargetMeasuresIt)
{
    QTemporaryDir folder;
    const auto settings = [&] {
        return PdfSettingsFrom(OutputSettings{}, folder.filePath(QStringLiteral("a.pdf")), {},
                               false);
    };
    std::vector<QString> words;
    for (int i = 0; i < 40000; ++i) // more than are kept
        words.push_back(QStringLiteral("Wa%1ve").arg(i * 7919 % 100003));
    words.push_back(QString(ShortWidths::Letters, u'W'));
    words.push_back(QString(ShortWidths::Letters + 1, u'W'));
    auto busy = MakePdfTarget(1, settings());
    busy->selectFont(QStringLiteral("Times New Roman"), 10, 0);
    std::vector<float> first;
    for (const QString& word : words)
        first.push_back(busy->measure(word));
    for (size_t i = 0; i < words.size(); i += 97) {
        SCOPED_TRACE(words[i].toStdString());
        EXPECT_EQ(busy->measure(words[i]), first[i]);
        auto fresh = MakePdfTarget(1, settings());
        fresh->selectFont(QStringLiteral("Times New Roman"), 10, 0);
        EXPECT_EQ(fresh->measure(words[i]), first[i]);
        EXPECT_GT(first[i], 0);
    }
}

} // namespace
} // namespace rw
