#include "gedcom/AncestryLoops_p.h"

#include "ReaderTestSupport.h"

#include <gtest/gtest.h>

#include <random>

namespace rw::test {
namespace {

// Individuals with random child and partner links to a few families, so that the families form
// many loops reached by several edges each: which individual names a loop depends on the order
// in which the edges are met. Some links name families the file does not hold.
QString TangledFamilies(int persons, int families, unsigned seed)
{
    std::mt19937 random(seed);
    const auto family = [&] { return int(random() % unsigned(families + 3)) + 1; };
    QString text = QStringLiteral("0 HEAD\r\n1 CHAR UTF-8\r\n");
    for (int i = 1; i <= persons; ++i) {
        text += QStringLiteral("0 @I%1@ INDI\r\n1 NAME P%1 /Tangle/\r\n").arg(i);
        for (unsigned k = random() % 3; k > 0; --k)
            text += QStringLiteral("1 FAMC @F%1@\r\n").arg(family());
        for (unsigned k = random() % 3; k > 0; --k)
            text += QStringLiteral("1 FAMS @F%1@\r\n").arg(family());
    }
    for (int f = 1; f <= families; ++f)
        text += QStringLiteral("0 @F%1@ FAM\r\n").arg(f);
    return text + QStringLiteral("0 TRLR\r\n");
}

TEST(AncestryLoops, TheLoopsFoundAreTheSameHoweverTheLinksAreSplit)
{
    ReaderRun run;
    constexpr int Persons = 600;
    ASSERT_TRUE(run.readText(TangledFamilies(Persons, 180, 7)));
    ASSERT_EQ(run.slot().IndiRecords.count(), Persons);
    for (const int limit : {1000, 20, 1}) {
        bool moreInOne = false;
        const QStringList inOne =
            FindAncestryLoops(run.store, limit, &moreInOne, LoopSearchSplit{Persons, 1});
        ASSERT_GE(inOne.size(), 1);
        EXPECT_EQ(moreInOne, limit < 1000);
        for (const LoopSearchSplit split :
             {LoopSearchSplit{1, 0}, LoopSearchSplit{2, 3}, LoopSearchSplit{7, 4},
              LoopSearchSplit{97, 2}, LoopSearchSplit{Persons + 5, 8}}) {
            SCOPED_TRACE(testing::Message() << "limit " << limit << ", slices of "
                                            << split.personsPerSlice << " on " << split.threads);
            bool more = !moreInOne;
            EXPECT_EQ(FindAncestryLoops(run.store, limit, &more, split).join(u' ').toStdString(),
                      inOne.join(u' ').toStdString());
            EXPECT_EQ(more, moreInOne);
        }
    }
}

TEST(AncestryLoops, AFileWithoutIndividualsOrLinksHasNoLoops)
{
    for (const char* text : {"0 HEAD\r\n0 TRLR\r\n",
                             "0 HEAD\r\n0 @I1@ INDI\r\n1 FAMC @F1@\r\n0 @F1@ FAM\r\n0 TRLR\r\n"}) {
        ReaderRun run;
        ASSERT_TRUE(run.readText(QString::fromUtf8(text)));
        bool more = true;
        EXPECT_TRUE(FindAncestryLoops(run.store, 20, &more, LoopSearchSplit{1, 4}).isEmpty());
        EXPECT_FALSE(more);
    }
}

} // namespace
} // namespace rw::test
