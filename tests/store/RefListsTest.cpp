/*
 * Checks the lists that records keep as text, where each entry follows a \x07 separator, and the
 * family look-ups built on them. Tables of cases run the text helpers without a store. The fixture
 * tests then build the path the look-ups follow: a person's list holds row numbers of link
 * records, each link names a family by its id, and the store's index turns that id into a row. Row
 * 0 stands for nothing found throughout.
 */
#include "StoreFixture.h"

#include "store/FamilyLinks.h"
#include "store/RefLists.h"

namespace rw {
namespace {

using testing::List;
using testing::StoreTest;

// Makes texts that List cannot, such as one with a piece before the first separator.
QString S(const char16_t* s)
{
    return QStringView(s).toString();
}

// A new entry goes to the end, and only whole entries are compared, so "5" is added beside "15".
// An empty entry changes nothing.
TEST(RefLists, AddIfAbsent)
{
    struct Case {
        QString list, entry, expected;
    } cases[] = {
        {"", "5", List({"5"})},
        {List({"5"}), "5", List({"5"})},
        {List({"5"}), "15", List({"5", "15"})},
        {List({"15"}), "5", List({"15", "5"})}, // no partial match
        {List({"I5"}), "i5", List({"I5"})},     // letter case ignored
        {List({"5"}), "", List({"5"})},
    };
    for (const Case& c : cases)
        EXPECT_EQ(AddIfAbsent(c.list, c.entry), c.expected) << c.list.toStdString();
}

// Removes one copy at a time, so two "5" entries leave one, and removing the last entry leaves an
// empty text and no lone separator. Letter case counts here, unlike in AddIfAbsent. A leading "5"
// with no separator before it is not removed, but the result gains the separator it lacked.
TEST(RefLists, RemoveFromList)
{
    struct Case {
        QString list, entry, expected;
    } cases[] = {
        {List({"15", "5"}), "5", List({"15"})},
        {List({"5", "5"}), "5", List({"5"})},
        {List({"5"}), "5", ""},
        {"", "9", ""},
        {List({"I5"}), "i5", List({"I5"})}, // exact comparison
        {S(u"5\x07"
           "7"),
         "5", List({"5", "7"})},
        {List({"3", "5", "7"}), "5", List({"3", "7"})},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RemoveFromList(c.list, c.entry), c.expected) << c.list.toStdString();
}

TEST(RefLists, ChildSeqAndRowEntries)
{
    EXPECT_EQ(ChildSeq(List({"I3", "I7"}), u"I7"), 2);
    EXPECT_EQ(ChildSeq(List({"I3", "I7"}), u"I9"), 0);
    EXPECT_EQ(ChildSeq(u"", u"I7"), 0);
    // Past what 16 bits count, a listed entry is still found.
    QString many;
    // Positions count from 1 and 0 means absent, so a position must not wrap: 65536 cut to 16 bits
    // would be 0. Instead, entries past 32767 all report 32767.
    for (int k = 1; k <= 65'536; ++k)
        many += ListSep + QStringLiteral("I%1").arg(k);
    EXPECT_EQ(ChildSeq(many, u"I32767"), 32'767);
    EXPECT_EQ(ChildSeq(many, u"I32768"), 32'767);
    EXPECT_EQ(ChildSeq(many, u"I65536"), 32'767);
    EXPECT_EQ(ChildSeq(many, u"I65537"), 0);
    EXPECT_EQ(ChildSeq(S(u"I7\x07"
                         "I3"),
                       u"I7"),
              0)
        << "the piece before the first separator is no entry";
    // The whole entry must be a number that fits a row. Trailing letters, a minus sign or too many
    // digits all give 0, the same as an empty entry.
    for (auto [entry, row] :
         {std::pair{u"12", 12}, {u"0", 0}, {u"", 0}, {u"1x", 0}, {u"-3", 0}, {u"99999999999", 0}})
        EXPECT_EQ(ListEntryRow(entry), row);
}

TEST(RefLists, EntriesSplitAndAppend)
{
    // Every entry after a separator, the empty ones too; nothing before the first separator.
    auto entries = [](QStringView list) {
        QStringList out;
        ForEachListEntry(list, [&](QStringView e, int position) {
            out << QStringLiteral("%1:%2").arg(position).arg(e);
            return true;
        });
        return out.join(u' ');
    };
    // A text without a separator has no entries, while a lone separator has one empty entry at
    // position 1. A separator at the end likewise adds an empty entry.
    EXPECT_EQ(entries(u""), "");
    EXPECT_EQ(entries(u"x"), "");
    EXPECT_EQ(entries(u"\x07"), "1:");
    EXPECT_EQ(entries(u"a\x07"
                      "b\x07\x07"
                      "c"),
              "1:b 2: 3:c");
    EXPECT_EQ(entries(u"\x07"
                      "12\x07"),
              "1:12 2:");

    Text list;
    // Zero, negative and the largest 32-bit rows are written out as they are, although
    // ListEntryRow would read -4 back as 0.
    for (Row row : {7, 0, 1234567890, 2147483647, -4})
        AppendListEntry(list, row);
    EXPECT_EQ(list, List({"7", "0", "1234567890", "2147483647", "-4"}));
}

// The builders write only the person's side of a link. The family's own ChildIds stay as they
// were, so a test can let the two sides disagree.
class FamilyLinksTest : public StoreTest {
protected:
    // The family id is stored unchecked, so a link may name a family that was never added.
    Row childLink(Row indi, const QString& famId, qint16 pedi = 1)
    {
        Row l = t().FamcLinkRecords.append();
        t().FamcLinkRecords[l].FamilyId = famId;
        t().FamcLinkRecords[l].PediCode = pedi;
        t().IndiRecords[indi].FamcRows.append(ListEntry(l));
        return l;
    }
    // Links join the end of the person's list, so the order of the calls decides which family
    // comes first.
    Row spouseLink(Row indi, const QString& famId)
    {
        Row l = t().FamsLinkRecords.append();
        t().FamsLinkRecords[l].FamilyId = famId;
        t().IndiRecords[indi].FamsRows.append(ListEntry(l));
        return l;
    }
};

TEST_F(FamilyLinksTest, MembershipReadsTheChildLinksNotTheChildList)
{
    Row husband = addIndi("I1"), child = addIndi("I2"), stranger = addIndi("I3");
    Row fam = addFam("F1");
    t().FamRecords[fam].HusbandId = u"I1";
    childLink(child, "F1");
    EXPECT_TRUE(IndiInFam(store, husband, fam)) << "even with no child links";
    EXPECT_TRUE(IndiInFam(store, child, fam)) << "though the family's child list lacks him";
    EXPECT_FALSE(IndiInFam(store, stranger, fam));
    // No person has row 99; the answer is false and not a failure.
    EXPECT_FALSE(IndiInFam(store, 99, fam));
    EXPECT_EQ(IsLinkedChild(store, u"F1", t().IndiRecords[child].FamcRows.view()), 1);
    EXPECT_EQ(IsLinkedChild(store, u"F1", List({"77"})), 0) << "a row that is no link";
}

TEST_F(FamilyLinksTest, FirstFamilies)
{
    Row p = addIndi("I1");
    EXPECT_EQ(GetFirstParentFam(store, p), 0);
    EXPECT_EQ(GetFirstSpouseFam(store, p, 1), 0);
    // The link exists but its family id leads to no row, so the result stays 0.
    childLink(p, "F9"); // not indexed
    EXPECT_EQ(GetFirstParentFam(store, p), 0);

    Row f1 = addFam("F1"), f2 = addFam("F2");
    spouseLink(p, "F1");
    spouseLink(p, "F2");
    EXPECT_EQ(GetFirstSpouseFam(store, p, 0), f1);
    EXPECT_EQ(GetFirstSpouseFam(store, p, 1), f1) << "no family has children";
    // I5 is no person in the store: a child list that is not empty is enough. With 1 as the last
    // argument the first family with children wins, here F2, falling back to the first family when
    // none has any; with 0 it is F1 either way.
    t().FamRecords[f2].ChildIds = List({"I5"});
    EXPECT_EQ(GetFirstSpouseFam(store, p, 1), f2);
    EXPECT_EQ(GetFirstSpouseFam(store, p, 0), f1);
}

} // namespace
} // namespace rw
