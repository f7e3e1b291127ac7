// The widths of short texts kept per font by the shaping PDF back end: a text is found only as
// it was kept, whatever else shares its place, and an entry taken over keeps nothing of the text
// before (not its glyphs, not that they were drawn: the drawing keeps what it drew by entry);
// and a target that has measured a great many words (its entries taken over again and again)
// measures each as a target that measures it first.
#include "output/pdf/ShortWidths.h"
#include "output/OutputSettings.h"
#include "output/pdf/PdfTarget.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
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
    // Each is kept with glyphs and drawn: the one that takes its entry has neither.
    const quint16 glyphs[] = {1, 2, 3, 4};
    const qint32 pens[] = {0, 64, 128, 192};
    float next = 1;
    for (const auto& step : steps) {
        SCOPED_TRACE(QString::fromUtf16(step.look).toStdString());
        if (step.keep && *step.keep) {
            const qsizetype kept = widths.keep(QStringView(step.keep), place, next++);
            EXPECT_EQ(widths.glyphs(kept).count, 0);
            EXPECT_FALSE(widths.drawn(kept));
            widths.keepGlyphs(kept, {glyphs, pens, 4, 256});
            widths.markDrawn(kept);
        }
        const qsizetype found = widths.find(QStringView(step.look), place);
        if (step.found < 0) {
            EXPECT_EQ(found, -1);
        } else {
            ASSERT_GE(found, 0);
            EXPECT_EQ(widths.width(found), step.found);
            EXPECT_TRUE(widths.drawn(found));
            const KeptGlyphs kept = widths.glyphs(found);
            EXPECT_TRUE(kept.count == 4 && kept.width == 256 &&
                        std::equal(glyphs, glyphs + 4, kept.glyphs) &&
                        std::equal(pens, pens + 4, kept.pens));
        }
    }
    const qsizetype kept = widths.keep(longest, ShortWidths::Hash(longest), 25);
    EXPECT_EQ(widths.find(longest, ShortWidths::Hash(longest)), kept);
    EXPECT_EQ(widths.width(kept), 25);
}

// Every phrase is kept, in the order met, until a long run of new ones starts the table afresh:
// then the entries are numbered from the first again, and none was drawn or has glyphs.
TEST(PhraseWidths, KeepsEveryPhraseUntilItStartsAfresh)
{
    PhraseWidths phrases;
    const auto phrase = [](qsizetype i) {
        return QStringLiteral("Margaret Elizabeth of Yew Tree Farm %1").arg(i);
    };
    const quint16 glyphs[] = {7};
    const qint32 pens[] = {0};
    const auto hashOf = [&](qsizetype i) { return PhraseWidths::Hash(phrase(i)); };
    for (qsizetype i = 0; i < PhraseWidths::Most; ++i) {
        const QString text = phrase(i);
        const size_t hash = hashOf(i);
        ASSERT_EQ(phrases.find(text, hash), -1);
        ASSERT_EQ(phrases.keep(text, hash, float(i)), i);
        if (i % 2)
            phrases.keepGlyphs(i, {glyphs, pens, 1, qint32(i)});
        phrases.markDrawn(i);
    }
    for (const qsizetype i : {qsizetype(0), qsizetype(1), PhraseWidths::Most - 1}) {
        const qsizetype found = phrases.find(phrase(i), hashOf(i));
        ASSERT_EQ(found, i);
        EXPECT_EQ(phrases.width(found), float(i));
        EXPECT_EQ(phrases.glyphs(found).count, i % 2);
        EXPECT_TRUE(phrases.drawn(found));
    }
    EXPECT_EQ(phrases.find(phrase(3), hashOf(4)), -1); // the hash is part of what is found
    const QString next = phrase(PhraseWidths::Most);
    EXPECT_EQ(phrases.keep(next, hashOf(PhraseWidths::Most), 5), 0);
    EXPECT_EQ(phrases.find(phrase(0), hashOf(0)), -1);
    EXPECT_EQ(phrases.find(next, hashOf(PhraseWidths::Most)), 0);
    EXPECT_FALSE(phrases.drawn(0));
    EXPECT_EQ(phrases.glyphs(0).count, 0);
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
