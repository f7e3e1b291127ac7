// The change history: readable dates only, newest first by date and time (hours of one digit
// sorted as two), at most 2000, and no row for an owner that is gone.
#include "weave/ChangeHistory.h"

#include "display/DisplayFixture.h"
#include "store/RefLists.h"

#include <QDate>

#include <gtest/gtest.h>

namespace rw {
namespace {

using testing::DisplayTest;

class ChangeHistoryTest : public DisplayTest {
protected:
    // Writes straight into the change table and checks nothing, so a test can also store
    // unreadable dates and owners that are deleted or do not exist. The owner is stored as the
    // text of its kind letter and row number.
    Row change(const QString& date, const QString& time, QChar letter, Row owner)
    {
        const Row r = t().ChanRecords.append();
        t().ChanRecords[r].ChangeDate = date;
        t().ChanRecords[r].ChangeTime = time;
        t().ChanRecords[r].Owner = EntryText(letter, owner).view();
        return r;
    }
    // Joins date and time into one text per entry, so a single comparison checks order, content
    // and count.
    QStringList keys(const std::vector<ChangeEntry>& list)
    {
        QStringList out;
        for (const ChangeEntry& e : list)
            out << e.date + u' ' + e.time;
        return out;
    }
};

TEST_F(ChangeHistoryTest, NewestFirstByDateAndTime)
{
    // The key is compared as text: year in four digits, month and day in two, then the time.
    // Without the added zero "9:05:03" would sort after "14:05:03", as '9' is greater than '1'.
    EXPECT_EQ(ChangeSortKey(2009, 3, 5, "9:05:03"), "2009030509:05:03");
    EXPECT_EQ(ChangeSortKey(2009, 3, 5, "14:05:03"), "2009030514:05:03");
    const Row anna = addPerson("I1", {"", "Anna", "", "Berg", ""});
    const Row gone = addPerson("I2", {"", "Lars", "", "Berg", ""});
    t().IndiRecords[gone].Deleted = FlagTrue;
    change("5 MAR 2009", "9:05:03", u'I', anna);
    change("5 MAR 2009", "10:00:00", u'I', anna);
    change("28 FEB 2009", "23:59:59", u'I', anna);
    change("AB", "1:00:00", u'I', anna);         // too short
    change("not a date", "1:00:00", u'I', anna); // unreadable
    change("1 JAN 2020", "1:00:00", u'I', gone); // a deleted owner
    change("1 JAN 2021", "1:00:00", u'I', 99);   // beyond the table
    change("1 JAN 2022", "1:00:00", u'Z', 1);    // no such kind
    // The list drops the two unreadable dates but does not look at owners, so six of the eight
    // changes stay. ChangeRows then drops the three without a usable owner, which leaves three
    // rows.
    const std::vector<ChangeEntry> list = BuildChangeList(d);
    EXPECT_EQ(keys(list),
              QStringList({"1 JAN 2022 1:00:00", "1 JAN 2021 1:00:00", "1 JAN 2020 1:00:00",
                           "5 MAR 2009 10:00:00", "5 MAR 2009 9:05:03", "28 FEB 2009 23:59:59"}));
    const std::vector<ChangeRow> rows = ChangeRows(d, list);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].record, "Individual");
    EXPECT_EQ(rows[0].name, "Anna Berg");
    EXPECT_EQ(rows[0].key, "I" + QString::number(anna));
    EXPECT_EQ(rows[0].time, "10:00:00");
    // The caption counts the rows shown (3), not the entries of the list (6).
    EXPECT_EQ(ChangesCaption(d, list.size(), rows.size()), "Changes (3)");
}

TEST_F(ChangeHistoryTest, OnlyTheNewestTwoThousandAreKept)
{
    const Row anna = addPerson("I1", {"", "Anna", "", "Berg", ""});
    // The days are added oldest first, so keeping the first 2000 records met would fail: the 100
    // oldest must go, and day 2099, 30 SEP 2005, must lead.
    for (int day = 0; day < 2100; ++day) {
        const QDate date = QDate(2000, 1, 1).addDays(day);
        change(date.toString("d") + u' ' + date.toString("MMM").toUpper() + u' ' +
                   date.toString("yyyy"),
               "12:00:00", u'I', anna);
    }
    const std::vector<ChangeEntry> list = BuildChangeList(d);
    ASSERT_EQ(list.size(), 2000u);
    EXPECT_EQ(list.front().date, QDate(2000, 1, 1).addDays(2099).toString("d MMM yyyy").toUpper());
    EXPECT_EQ(ChangesCaption(d, list.size(), 2000), "Most Recent Changes (2000)");
}

} // namespace
} // namespace rw
