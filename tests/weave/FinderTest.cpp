// The finder's search: words cut at single blanks, all or any of them, ids as text, nothing of
// the text a pattern, deleted and nameless records never listed; the fast upper-casing checked
// against the data's own; sorting by columns and type-ahead.
#include "weave/Finder.h"

#include "display/DateDisplay.h"
#include "display/DisplayFixture.h"
#include "platform/NaturalOrder.h"
#include "store/RefLists.h"

#include <gtest/gtest.h>

namespace rw {
namespace {

using testing::DisplayTest;

// A whole search at once, as the dialog runs it step by step.
std::vector<FinderHit> FindRecords(DisplayContext& d, bool families, const QString& text,
                                   bool matchAny, unsigned threads = 0)
{
    FinderScan scan(d, families, text, matchAny, threads);
    scan.step(scan.total());
    return scan.takeHits();
}

class FinderTest : public DisplayTest {
protected:
    void SetUp() override
    {
        addPerson("I1", {"", "Anna Maria", "", "Berg", ""});
        addPerson("I12", {"Dr", "Karl", "von", "Linden", "Jr"});
        addPerson("I120", {"", "Eva", "", "Strand", ""});
        addPerson("I1200", {"", "Olof", "", "Berg", ""});
        addPerson("I7", {"", "50%", "", "Star*", ""});
        const Row zoe = addPerson("I8", {"", "", "", "", ""});
        NameRecord& name =
            t().NameRecords[ListEntryRow(t().IndiRecords[zoe].NameRows.view().mid(1))];
        name.Given = QStringLiteral("Zoë");
        name.Surname = QStringLiteral("Åberg");
        const Row gone = addPerson("I9", {"", "Anna", "", "Berg", ""});
        t().IndiRecords[gone].Deleted = FlagTrue;
        addIndi("I10"); // no name at all
        addFam("F1", "I12", "I1");
        addFam("F2", "I1200", "");
        addFam("F3", "", "");
        const Row deleted = addFam("F4", "I12", "I120");
        t().FamRecords[deleted].Deleted = FlagTrue;
    }

    QStringList ids(bool families, const QString& text, bool any)
    {
        QStringList out;
        for (const FinderHit& hit : FindRecords(d, families, text, any))
            out << hit.id;
        return out;
    }
};

TEST_F(FinderTest, WordsFindRecordsByNamePartsAndId)
{
    const struct {
        const char* text;
        bool any;
        QStringList individuals;
    } cases[] = {
        {"", false, {"I1", "I12", "I120", "I1200", "I7", "I8"}}, // one empty word: everyone named
        {"berg", false, {"I1", "I1200", "I8"}},                  // a substring: Åberg too
        {"anna berg", false, {"I1"}},
        {"anna berg", true, {"I1", "I1200", "I8"}},
        {"anna  berg", false, {"I1"}}, // an empty word changes nothing with all
        {"anna ", true, {"I1", "I12", "I120", "I1200", "I7", "I8"}}, // ... and finds all with any
        {"I12", false, {"I12", "I120", "I1200"}},                    // ids are text
        {"dr jr von", false, {"I12"}}, // prefix, suffix and surname prefix count
        {"50%", false, {"I7"}},        // nothing is a pattern
        {"%", false, {"I7"}},
        {"*", false, {"I7"}},
        {"star*", false, {"I7"}},
        {"[a-z]", false, {}},
        {".*", false, {}},
        {"ZOË", false, {"I8"}},
        {"zoë åberg", false, {"I8"}},
        {"I9", false, {}},  // deleted
        {"I10", false, {}}, // without a name: never listed, not even by its id
    };
    for (const auto& c : cases)
        EXPECT_EQ(ids(false, c.text, c.any), c.individuals) << c.text << (c.any ? " any" : " all");
}

TEST_F(FinderTest, FamiliesAreFoundByTheirPartnersAndId)
{
    EXPECT_EQ(ids(true, "karl", false), QStringList({"F1"}));
    EXPECT_EQ(ids(true, "karl anna", false), QStringList({"F1"}));
    EXPECT_EQ(ids(true, "olof", false), QStringList({"F2"}));
    EXPECT_EQ(ids(true, "F3", false), QStringList({"F3"}));
    EXPECT_EQ(ids(true, "", false), QStringList({"F1", "F2", "F3"})); // F4 is deleted
    // Only given names and surname of a partner: the prefix is not part of a family's text.
    EXPECT_TRUE(ids(true, "dr", false).isEmpty());

    for (const FinderHit& hit : FindRecords(d, false, "ZOË", false))
        EXPECT_EQ(hit.row, store.GetITableInd(u"I8"));
    const std::vector<FinderHit> hits = FindRecords(d, true, "F2", false);
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits[0].first, "Olof Berg");
    EXPECT_TRUE(hits[0].second.isEmpty()); // no wife
}

TEST_F(FinderTest, HitsCarryNamesAndYears)
{
    addIndiEvent(store.GetITableInd(u"I12"), "BIRT", "3 MAR 1850");
    addIndiEvent(store.GetITableInd(u"I12"), "DEAT", "1911");
    const std::vector<FinderHit> hits = FindRecords(d, false, "linden", false);
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits[0].first, "Dr Karl");
    EXPECT_EQ(hits[0].second, "von Linden Jr");
    EXPECT_EQ(hits[0].birth, "1850");
    EXPECT_EQ(hits[0].death, "1911");
    EXPECT_EQ(hits[0].row, store.GetITableInd(u"I12"));
}

TEST_F(FinderTest, TheFastUpperCasingAgreesWithTheDataLocale)
{
    // The ASCII fast path is taken only where the data's upper-casing agrees with it; in a
    // Turkish locale, where i becomes İ, every text goes through the data's own rule.
    for (const bool turkish : {false, true}) {
        if (turkish)
            store.setDataUCase([](QStringView s) {
                QString out = s.toString();
                out.replace(u'i', QChar(0x0130));
                return out.toUpper();
            });
        FinderScan scan(d, false, "", false);
        for (Row r = 1; r <= t().IndiRecords.count(); ++r) {
            const QString text = scan.recordText(r);
            if (text.isEmpty())
                continue;
            QString slow;
            const NameRecord& n =
                t().NameRecords[ListEntryRow(t().IndiRecords[r].NameRows.view().mid(1))];
            for (const Text* part :
                 {&n.Rare->Prefix, &n.Given, &n.Rare->SurnamePrefix, &n.Surname, &n.Rare->Suffix})
                slow += part->toString() + u' ';
            slow += t().IndiRecords[r].Id.toString();
            EXPECT_EQ(text, store.DataUCase(slow)) << r;
        }
    }
    EXPECT_EQ(ids(false, "linden", false), QStringList({"I12"}));
}

// The scan matches each part by itself; the reference matches the record's whole text.
TEST_F(FinderTest, MatchingThePartsAgreesWithMatchingTheJoinedText)
{
    QStringList many;
    for (int i = 0; i < 70; ++i)
        many << "a";
    for (const bool families : {false, true})
        for (const QString& text :
             {QString("berg"), QString("a r"), QString("RL V"), QString("I1 berg"), QString(""),
              QString("anna "), QString("zoë"), QString("n l"), QString("lars anna"), QString("F"),
              many.join(u' '), many.join(u' ') + " x"})
            for (const bool any : {false, true}) {
                FinderScan slow(d, families, "", false);
                const QStringList words = FinderWords(store, text);
                QStringList expected;
                const Row count = families ? t().FamRecords.count() : t().IndiRecords.count();
                for (Row r = 1; r <= count; ++r) {
                    const QString whole = slow.recordText(r);
                    if (whole.isEmpty())
                        continue;
                    int found = 0;
                    for (const QString& w : words)
                        found += whole.contains(w) ? 1 : 0;
                    if (any ? found > 0 : found == words.size())
                        expected
                            << (families ? t().FamRecords[r].Id : t().IndiRecords[r].Id).toString();
                }
                EXPECT_EQ(ids(families, text, any), expected)
                    << text.left(20).toStdString() << (any ? " any" : " all")
                    << (families ? " families" : "");
            }
}

// A search shared out among threads finds the hits of the scan on one thread, in its order and
// with its texts: the years read without the events' display caches, filled or not, the
// families' partners, records left out (deleted, nameless) on the borders of the stretches, and a
// damaged event list, whose stretch is done again on this thread and reported as it is there.
TEST_F(FinderTest, ThreadsFindWhatOneThreadFinds)
{
    const char* const given[] = {"Anna", "Karl", "Zoë", "Olof", "Ingrid"};
    const char* const surnames[] = {"Berg", "Linden", "Åberg", "Strand"};
    for (int i = 0; i < 300; ++i) {
        const Row indi =
            addPerson(QStringLiteral("X%1").arg(i),
                      {i % 7 ? "" : "Dr", given[i % 5], "", surnames[i % 4], i % 11 ? "" : "Jr"});
        addIndiEvent(indi, QStringLiteral("BIRT"),
                     i % 3 ? QStringLiteral("%1 MAR %2").arg(1 + i % 28).arg(1700 + i)
                           : QStringLiteral("ABT %1").arg(1650 + i));
        if (i % 2)
            addIndiEvent(indi, QStringLiteral("DEAT"),
                         i % 10 ? QStringLiteral("%1").arg(1780 + i) : QStringLiteral("nonsense"));
        if (i % 13 == 0)
            t().IndiRecords[indi].Deleted = FlagTrue;
        if (i % 17 == 0)
            addFam(QStringLiteral("FX%1").arg(i), QStringLiteral("X%1").arg(i),
                   i % 2 ? QStringLiteral("X%1").arg(i + 1) : QString());
    }
    // Some years are shown already, the others not yet.
    for (Row e = 1; e <= t().EventRecords.count(); e += 4)
        CachedEventYear(d, t().EventRecords[e]);
    const auto same = [](const std::vector<FinderHit>& a, const std::vector<FinderHit>& b) {
        if (a.size() != b.size())
            return false;
        for (size_t i = 0; i < a.size(); ++i)
            if (a[i].row != b[i].row || a[i].first != b[i].first || a[i].second != b[i].second ||
                a[i].birth != b[i].birth || a[i].death != b[i].death || a[i].id != b[i].id)
                return false;
        return true;
    };
    for (const bool families : {false, true})
        for (const char* text : {"", "berg", "anna berg", "x1", "dr jr", "zoë"})
            for (const bool any : {false, true}) {
                const std::vector<FinderHit> one = FindRecords(d, families, text, any, 1);
                for (const unsigned threads : {2u, 3u, 7u})
                    EXPECT_TRUE(same(FindRecords(d, families, text, any, threads), one))
                        << text << (any ? " any" : " all") << (families ? " families" : "")
                        << " threads " << threads;
            }
    const std::vector<FinderHit> before = FindRecords(d, false, "anna", false, 1);
    ASSERT_GT(before.size(), 40u);
    EXPECT_FALSE(before[5].birth.isEmpty());
    t().IndiRecords[before[20].row].EventRows = QString(ListSep) + QStringLiteral("x");
    const std::vector<FinderHit> one = FindRecords(d, false, "anna", false, 1);
    const quint64 reported = ctx.errorReporter().errorsSeen();
    EXPECT_EQ(reported, 1u);
    EXPECT_TRUE(same(FindRecords(d, false, "anna", false, 4), one));
    EXPECT_EQ(ctx.errorReporter().errorsSeen(), 2 * reported);
}

TEST_F(FinderTest, ScanStepsCanStopBetweenRecords)
{
    FinderScan scan(d, false, "berg", false);
    EXPECT_FALSE(scan.step(2));
    EXPECT_EQ(scan.scanned(), 2);
    EXPECT_EQ(scan.hits().size(), 1u);
    EXPECT_TRUE(scan.step(100));
    EXPECT_EQ(scan.hits().size(), 3u);
}

TEST_F(FinderTest, ColumnsSortAndTypeAheadFindsAPrefix)
{
    Collator order("en_US");
    std::vector<FinderHit> hits = FindRecords(d, false, "", false);
    const auto order_of = [&] {
        QStringList out;
        for (const FinderHit& h : hits)
            out << h.id;
        return out;
    };
    SortFinderHits(hits, false, 2, order);
    EXPECT_EQ(order_of(), QStringList({"I8", "I1", "I1200", "I7", "I120", "I12"})); // Å with A
    SortFinderHits(hits, false, -2, order);
    EXPECT_EQ(order_of(), QStringList({"I12", "I120", "I7", "I1200", "I1", "I8"}));
    SortFinderHits(hits, false, 1, order);
    EXPECT_EQ(order_of().front(), "I7"); // "50%" before letters
    // 50%, Anna Maria, Dr Karl, Eva, Olof, Zoë: the first name text begins with the prefix.
    EXPECT_EQ(TypeAheadHit(store, hits, 1, "dr k"), 2);
    EXPECT_EQ(TypeAheadHit(store, hits, 1, "E"), 3);
    EXPECT_EQ(TypeAheadHit(store, hits, 1, "ka"), -1);
    EXPECT_EQ(TypeAheadHit(store, hits, 1, "x"), -1);
    EXPECT_EQ(TypeAheadHit(store, hits, 0, "a"), -1); // no sort column: nothing
    // A family grid has three columns; column 4 sorts nothing.
    std::vector<FinderHit> families = FindRecords(d, true, "", false);
    SortFinderHits(families, true, -3, order);
    EXPECT_EQ(families.front().id, "F3");
    SortFinderHits(families, true, 4, order);
    EXPECT_EQ(families.front().id, "F3");
}

TEST(FinderModes, CaptionsKindsAndResults)
{
    for (qint16 mode : {1, 16, 26, 32, 42})
        EXPECT_TRUE(FinderSearchesFamilies(mode)) << mode;
    for (qint16 mode : {0, 2, 3, 4, 5, 10, 41, 99})
        EXPECT_FALSE(FinderSearchesFamilies(mode)) << mode;
    EXPECT_EQ(FinderCaption(2), "Find Husband");
    EXPECT_EQ(FinderCaption(42), "Find Family");
    EXPECT_EQ(FinderCaption(99), "Find Individual");
}

} // namespace
} // namespace rw
