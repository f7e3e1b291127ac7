/*
 * Checks that Text converts to and from QString, compares case-sensitively, and grows by append
 * without changing a copy taken earlier.
 */
#include "store/Records.h"

#include <gtest/gtest.h>

namespace rw {
namespace {

TEST(Text, EmptyIsNullAndComparesWithStrings)
{
    Text t;
    EXPECT_TRUE(t.isEmpty());
    EXPECT_EQ(t.size(), 0);
    EXPECT_TRUE(t == QString());
    EXPECT_TRUE(Text(QString()).isEmpty());
    Text tag = u"BIRT";
    EXPECT_TRUE(tag == "BIRT");
    EXPECT_TRUE(tag == QStringLiteral("BIRT"));
    EXPECT_FALSE(tag == "birt");
    QString copy = tag;
    EXPECT_EQ(copy, QStringLiteral("BIRT"));
}

TEST(Text, AppendDoesNotDisturbSharedCopies)
{
    // The literal is split because a hex escape takes in every hex digit that follows: written in
    // one piece, \x07B1 would be the single character U+07B1.
    Text a = u"\x07"
             "B1";
    Text b = a;
    a.append(u"\x07"
             "B2");
    EXPECT_EQ(a.toString(), QStringLiteral("\x07"
                                           "B1\x07"
                                           "B2"));
    EXPECT_EQ(b.toString(), QStringLiteral("\x07"
                                           "B1"));
    Text grown;
    for (int i = 0; i < 1000; ++i)
        grown += QStringView(u"x");
    EXPECT_EQ(grown.size(), 1000);
    grown.append(grown.view()); // appending itself must copy before it reallocates
    EXPECT_EQ(grown.size(), 2000);
}

TEST(Text, AppendOfNonAscii)
{
    // Å, · and Ø are one UTF-16 unit each but two bytes in UTF-8, so an append that mixed up the
    // two counts would fail here.
    Text t = QStringLiteral("Åsa");
    t.append(u"·Ødegård");
    EXPECT_EQ(t.toString(), QStringLiteral("Åsa·Ødegård"));
}

} // namespace
} // namespace rw
