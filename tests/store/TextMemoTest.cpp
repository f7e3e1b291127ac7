#include "store/TextMemo.h"

#include <gtest/gtest.h>

#include <vector>

namespace rw {
namespace {

// A column read through a memo gives back every value as it came; equal values share a block
// while the column repeats enough, and a column of distinct values ends the look-ups after its
// first trial without changing what it gives.
TEST(TextMemo, RepeatedValuesShareABlockAndEveryValueComesBackEqual)
{
    TextMemo tags;
    const QStringView values[] = {u"BIRT", u"DEAT", u"MARR", u"BIRT", u"OCCU", u"DEAT"};
    std::vector<Text> taken;
    for (int round = 0; round < 3 * TextMemo::TrialLookups; ++round)
        taken.push_back(tags.take(values[round % std::size(values)]));
    for (size_t i = 0; i < taken.size(); ++i)
        ASSERT_EQ(taken[i].view(), values[i % std::size(values)]) << i;
    EXPECT_TRUE(tags.looksUp());
    EXPECT_EQ(tags.size(), 4u);
    EXPECT_EQ(taken[0].block(), taken[3].block());
    EXPECT_EQ(taken[1].block(), taken[5].block());
    EXPECT_EQ(taken[3].block(), taken[taken.size() - 3].block());
    EXPECT_NE(taken[0].block(), taken[1].block());

    TextMemo ids;
    std::vector<Text> distinct;
    for (int i = 1; i <= 2 * TextMemo::FirstTrialLookups; ++i)
        distinct.push_back(ids.take(QStringLiteral("I%1").arg(i)));
    EXPECT_FALSE(ids.looksUp());
    EXPECT_EQ(ids.size(), 0u);
    for (int i = 1; i <= int(distinct.size()); ++i)
        ASSERT_EQ(distinct[size_t(i - 1)].view(), QStringLiteral("I%1").arg(i));
}

// The value given last is shared without a look-up: runs (a person's events naming their owner)
// share one block even in a column whose look-ups have ended. Empty values stay empty and long
// values are copies of their own.
TEST(TextMemo, RunsShareTheLastValueAndEmptyOrLongValuesAreNotHeld)
{
    TextMemo owners;
    for (int i = 1; i <= 2 * TextMemo::FirstTrialLookups; ++i)
        owners.take(QStringLiteral("I%1").arg(i));
    ASSERT_FALSE(owners.looksUp());
    const Text first = owners.take(u"I77777");
    const Text second = owners.take(u"I77777");
    EXPECT_EQ(first.block(), second.block());
    EXPECT_TRUE(owners.take(QStringView()).isEmpty());

    TextMemo notes;
    const QString longText(TextMemo::MaxLength + 1, u'x');
    const Text a = notes.take(longText);
    notes.take(u"other");
    const Text b = notes.take(longText);
    EXPECT_EQ(a.view(), b.view());
    EXPECT_NE(a.block(), b.block());
    EXPECT_EQ(notes.size(), 1u);
}

// A column that repeats at first and then turns to distinct values stops its look-ups at the
// end of the trial that sees too few repeats, and lets go of the texts it held.
TEST(TextMemo, AColumnThatStopsRepeatingEndsItsLookUps)
{
    TextMemo memo;
    for (int i = 0; i < TextMemo::FirstTrialLookups; ++i)
        memo.take(i % 2 ? u"M" : u"F");
    ASSERT_TRUE(memo.looksUp());
    for (int i = 0; memo.looksUp() && i < 4 * TextMemo::TrialLookups; ++i)
        ASSERT_EQ(memo.take(QString::number(i)).view(), QString::number(i));
    EXPECT_FALSE(memo.looksUp());
    EXPECT_EQ(memo.size(), 0u);
}

// The owner columns: every part that names one owner shares one block, whichever column it is
// read in; what is not one entry of a row the tables hold comes back as it was, in a block of
// its own.
TEST(EntryMemo, ThePartsOfOneOwnerShareOneBlockAndOtherTextsAreCopies)
{
    EntryMemo owners;
    owners.expect(u'I', 1000);
    owners.expect(u'D', 50);
    const Text name = owners.take(u"\x07I12");
    const Text birth = owners.take(u"\x07I12");
    const Text family = owners.take(u"\x07"
                                    u"D7");
    const Text link = owners.take(u"\x07I12");
    EXPECT_EQ(name.block(), birth.block());
    EXPECT_EQ(name.block(), link.block());
    EXPECT_EQ(family.view(), u"\x07"
                             u"D7");
    EXPECT_EQ(owners
                  .take(u"\x07"
                        u"D7")
                  .block(),
              family.block());

    const QStringView copied[] = {
        u"\x07I12\x07I13", // a list of two
        u"\x07I1001",      // past the table
        u"\x07I0",         // no row
        u"\x07"
        u"F3",              // a table that expects no rows
        u"\x07i12",         // no table's letter
        u"\x07I1x",         // not a number
        u"I12",             // no separator
        u"\x07I",           // no row at all
        u"\x07I1234567890", // too long a number
    };
    for (const QStringView text : copied) {
        const Text a = owners.take(text);
        const Text b = owners.take(text);
        EXPECT_EQ(a.view(), text);
        EXPECT_NE(a.block(), b.block()) << text.toString().toStdString();
    }
    // Another form of a row's number is kept as it came; the row's block is the last form seen.
    const Text zeros = owners.take(u"\x07I012");
    EXPECT_EQ(zeros.view(), u"\x07I012");
    EXPECT_EQ(owners.take(u"\x07I12").view(), u"\x07I12");
    EXPECT_EQ(name.view(), u"\x07I12");
}

} // namespace
} // namespace rw
