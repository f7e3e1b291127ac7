// The small routines of the narrative: repeated text, leader dots and branch page names.
#include "report/sections/NarrativeText.h"
#include "core/Repeats.h"
#include "core/RunContext.h"
#include "report/population/Population.h"
#include "report/sections/BranchPages.h"

#include <gtest/gtest.h>

namespace rw {
namespace {

TEST(Repeats, CopiesOfOneCharacterOrOfALongerText)
{
    RunContext run;
    const struct {
        const char* text;
        double count;
        const char* expected;
    } cases[] = {{"x", 5, "xxxxx"}, {"ab", 3, "ababab"}, {"ab", 0, ""},      {"", 4, ""},
                 {"ab", -2, ""},    {"x", 2.5, "xx"},    {"x", 3.5, "xxxx"}, {"x", -2, ""}};
    for (const auto& c : cases)
        EXPECT_EQ(Repeats(QString::fromLatin1(c.text), c.count, &run.errorReporter()),
                  QString::fromLatin1(c.expected))
            << c.text << " " << c.count;
    EXPECT_EQ(Repeats(QStringLiteral("ab"), 40000, nullptr), QString());
}

TEST(Dots, OneStopShorterThanTheLongestRowThatFits)
{
    auto fiveEach = [](const QString& t) { return float(t.size() * 5); };
    EXPECT_EQ(Dots(fiveEach, 30), QStringLiteral("....."));
    EXPECT_EQ(Dots(fiveEach, 7), QString());
    EXPECT_EQ(Dots(fiveEach, -10), QString());
    // A target that measures every text as 0 ends at once instead of looping for ever.
    EXPECT_EQ(Dots([](const QString&) { return 0.0f; }, 100), QString());
}

TEST(BranchPages, OneNumberingOverTheWholeReportSharedByAssociatedAndUnconnected)
{
    Population pop;
    pop.LatchList.resize(7);
    const qint32 members[] = {0, 5, 3, 2, 1, 1, 4};
    for (qint32 k = 1; k <= 6; ++k) {
        pop.LatchList[size_t(k)].RootIndi = k * 10;
        pop.LatchList[size_t(k)].MemberCount = members[k];
    }
    pop.ConnectedLatchCount = 2;
    pop.LastAssociatedLatch = 5;
    for (qint32 k = 3; k <= 5; ++k)
        pop.LatchList[size_t(k)].Associated = true;
    const auto pages = BranchPageNames(pop, [](qint32) { return true; });
    const QStringList expected{QString(),
                               QStringLiteral("direct.htm"),
                               QStringLiteral("indirect1.htm"),
                               QStringLiteral("unconnected1.htm"),
                               QStringLiteral("unconnected2.htm"),
                               QStringLiteral("unconnected2.htm"),
                               QStringLiteral("unconnected3.htm")};
    ASSERT_EQ(pages.size(), size_t(expected.size()));
    for (size_t k = 0; k < pages.size(); ++k)
        EXPECT_EQ(pages[k], expected[qsizetype(k)]) << k;
    EXPECT_TRUE(LatchHeadingSuppressed(pop, 5, [](qint32) { return true; }));
    EXPECT_FALSE(LatchHeadingSuppressed(pop, 4, [](qint32) { return true; }));
}

} // namespace
} // namespace rw
