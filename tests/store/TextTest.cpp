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
    Text t = QStringLiteral("Åsa");
    t.append(u"·Ødegård");
    EXPECT_EQ(t.toString(), QStringLiteral("Åsa·Ødegård"));
}

TEST(FieldList, RecordsListEveryFieldOnce)
{
    // A record's field list must name every data member: its size is the sum of the members.
    auto bytes = [](auto record) {
        size_t total = 0;
        forEachField(record, [&](const char*, const auto& v, unsigned) { total += sizeof(v); });
        return total;
    };
    EXPECT_EQ(FieldCount<IndiRecord>(), 26);
    EXPECT_EQ(FieldCount<AddrRecord>(), 13);
    EXPECT_LE(bytes(IndiRecord{}), sizeof(IndiRecord));
    EXPECT_GE(bytes(IndiRecord{}) + 8, sizeof(IndiRecord));
    EXPECT_GE(bytes(EventRecord{}) + 8, sizeof(EventRecord));
    EXPECT_GE(bytes(MediaRecord{}) + 8, sizeof(MediaRecord));
    EXPECT_EQ(sizeof(Text), sizeof(void*));
}

} // namespace
} // namespace rw
