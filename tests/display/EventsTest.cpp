/*
 * Checks the text shown for an event and the order in which a list of events is sorted.
 * GridEventDesc turns a tag, and for general events the type text, into words of the interface
 * language. SortRTWVEvents takes a list of event rows as text and returns it in order of date,
 * then of rank by tag. The Events fixture adds every event to one person, while the lists to be
 * sorted are built separately, so their starting order is free.
 */
#include "display/EventDescriptions.h"
#include "display/EventOrder.h"

#include "DisplayFixture.h"

using namespace rw;
using namespace rw::testing;

namespace {

class Words : public TextLookup {
public:
    QString GuiStr(const QString& english) const override
    {
        // Birth alone has a translation, so Death can show that other words stay English.
        return english == u"Birth" ? QStringLiteral("Geburt") : english;
    }
};

class Events : public DisplayTest {
protected:
    Row person = addIndi("I1");
    // The type text is set on the record after the event is added, because the shared builder
    // takes only tag and date.
    Row event(const QString& tag, const QString& date = {}, const QString& type = {})
    {
        const Row r = addIndiEvent(person, tag, date);
        t().EventRecords[r].Rare.edit().EventType = type;
        return r;
    }
    // The list of the rows given, and the rows of a sorted list.
    static QString rows(std::initializer_list<Row> list)
    {
        // Built like a stored event list, with a separator before each number, so the result can
        // be compared with the sorted text directly.
        QString out;
        for (Row r : list)
            out += ListSep + QString::number(r);
        return out;
    }
};

TEST_F(Events, Descriptions)
{
    // Tags match by exact case, so "birt" and the unknown "_MILT" are shown as they are. EVEN and
    // ATTR show their type text with the tag in brackets, and an empty type leaves just the space
    // before the bracket.
    EXPECT_EQ(GridEventDesc(d, event("BIRT")), "Birth");
    EXPECT_EQ(GridEventDesc(d, event("EVEN", "", "Hunting trip")), "Hunting trip (EVEN)");
    EXPECT_EQ(GridEventDesc(d, event("EVEN")), " (EVEN)");
    EXPECT_EQ(GridEventDesc(d, event("ATTR", "", "Height")), "Height (ATTR)");
    EXPECT_EQ(GridEventDesc(d, event("birt")), "birt");
    EXPECT_EQ(GridEventDesc(d, event("_MILT")), "_MILT");
    EXPECT_EQ(GridEventDesc(d, event("CENS")), "Census");
    EXPECT_EQ(GridEventDesc(d, event("SLGS")), "Spouse Sealing - LDS");
    EXPECT_EQ(GridEventDesc(d, event("RELI")), "Religious Affilliation");
}

TEST(EventDescriptionsLanguage, StandardTagsAreTranslated)
{
    Words words;
    RunContext ctx;
    ctx.setTextLookup(words);
    RecordStore store{ctx};
    DisplayContext d{store};
    const Row r = store.active().EventRecords.append();
    store.active().EventRecords[r].Tag = "BIRT";
    EXPECT_EQ(GridEventDesc(d, r), "Geburt");
    store.active().EventRecords[r].Tag = "DEAT";
    EXPECT_EQ(GridEventDesc(d, r), "Death");
}

// The editor builds its display context before it loads the interface language, and a
// language switch changes it later: the descriptions follow the language in force.
TEST(EventDescriptionsLanguage, TheLanguageSetAfterTheContextIsBuiltIsUsed)
{
    RunContext ctx;
    RecordStore store{ctx};
    DisplayContext d{store};
    const Row r = store.active().EventRecords.append();
    store.active().EventRecords[r].Tag = "BIRT";
    // Read once before any language is set, so a description remembered from this call would be
    // caught by the next check.
    EXPECT_EQ(GridEventDesc(d, r), "Birth");
    Words words;
    ctx.setTextLookup(words);
    EXPECT_EQ(GridEventDesc(d, r), "Geburt");
    // The plain base class gives the English word back, which stands for a switch back to English.
    TextLookup english;
    ctx.setTextLookup(english);
    EXPECT_EQ(GridEventDesc(d, r), "Birth");
    ctx.setTextLookup(ctx.textLookup()); // its own forwarder changes nothing
    EXPECT_EQ(ctx.GuiStr(QStringLiteral("Birth")), "Birth");
}

TEST_F(Events, OrderByDateThenRank)
{
    EXPECT_EQ(SortRTWVEvents(d, ""), "");
    const Row one = event("OCCU", "1900");
    EXPECT_EQ(SortRTWVEvents(d, rows({one})), rows({one}));

    // The later event is listed first, so a sort that does nothing fails.
    const Row burial = event("BURI", "12 MAR 1950");
    const Row death = event("DEAT", "10 MAR 1950");
    EXPECT_EQ(SortRTWVEvents(d, rows({burial, death})), rows({death, burial}));

    // On the same day the rank of the tag decides: death comes before burial, and below, birth
    // before christening, though each list starts the other way round.
    const Row sameDayBurial = event("BURI", "10 MAR 1950");
    EXPECT_EQ(SortRTWVEvents(d, rows({sameDayBurial, death})), rows({death, sameDayBurial}));
    const Row chr = event("CHR", "5 JAN 1900");
    const Row birth = event("BIRT", "5 JAN 1900");
    EXPECT_EQ(SortRTWVEvents(d, rows({chr, birth})), rows({birth, chr}));
}

TEST_F(Events, UndatedEventsFollowTheDatedEventBefore)
{
    const Row birth = event("BIRT", "1900");
    const Row occupation = event("OCCU");
    const Row death = event("DEAT", "1950");
    // The undated occupation takes 1900 from the birth before it and so stays ahead of the death
    // in 1950.
    EXPECT_EQ(SortRTWVEvents(d, rows({birth, occupation, death})),
              rows({birth, occupation, death}));
    // The occupation takes the death's key and its rank sorts first.
    EXPECT_EQ(SortRTWVEvents(d, rows({death, occupation})), rows({occupation, death}));
    // Undated at the start: by rank, then by list position; an unreadable date is undated.
    const Row residence = event("RESI", "some time");
    const Row undatedDeath = event("DEAT");
    const Row census = event("CENS");
    // No dated event precedes the first three, so they come before the birth of 1900. Among them
    // residence and census keep their list order, and the death follows by rank.
    EXPECT_EQ(SortRTWVEvents(d, rows({undatedDeath, residence, census, birth})),
              rows({residence, census, undatedDeath, birth}));
    // Equal keys keep their order; a sorted list comes back as it was.
    const Row second = event("OCCU", "1900");
    const QString sorted = rows({birth, second, death});
    EXPECT_EQ(SortRTWVEvents(d, sorted), sorted);
}

TEST_F(Events, AnErrorGivesTheListBack)
{
    const Row birth = event("BIRT", "1900");
    // One entry is no number and the other lies far past the table. The list must come back whole,
    // since a partly sorted one would lose entries.
    const QString damaged = rows({birth}) + ListSep + "x" + ListSep + "99999";
    EXPECT_EQ(SortRTWVEvents(d, damaged), damaged);
}

TEST_F(Events, OrderReadsTheOpenProject)
{
    const Row death = event("DEAT", "1950");
    const Row birth = event("BIRT", "1900");
    // The events were added before the switch to slot 1 and are still found after it, so the sort
    // doesn't follow the active slot.
    store.setActiveSlot(1);
    EXPECT_EQ(SortRTWVEvents(d, rows({death, birth})), rows({birth, death}));
}

} // namespace
