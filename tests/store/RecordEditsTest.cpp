/*
 * Runs the edits of sex, married status and adoption events against the tables of a StoreTest
 * fixture, and two text helpers for coded values that need no store. A case appends rows, links
 * events to a person or family through EventRows, calls an edit and then checks both its result
 * and the tables. The results differ in meaning: the choice edits tell whether the value changed,
 * the adoption edits whether an event was added or removed, and the marriage functions return a
 * status. Events are linked by row number, and the order of the list can decide the outcome.
 */
#include "StoreFixture.h"

#include "store/CodedValues.h"
#include "store/RecordEdits.h"
#include "store/RefLists.h"

namespace rw {
namespace {

using testing::List;
using testing::StoreTest;

TEST_F(StoreTest, SexChoiceStoresCodesAndTellsRealChanges)
{
    const Row p = addIndi("I1");
    t().IndiRecords[p].Sex = u"F";
    EXPECT_FALSE(StoreSexChoice(store, p, ChoiceFemale)) << "same sex: no change to mark";
    EXPECT_TRUE(StoreSexChoice(store, p, ChoiceUnknownSex));
    EXPECT_TRUE(t().IndiRecords[p].Sex.isEmpty()) << "Unknown stores empty text, not U";
    EXPECT_TRUE(StoreSexChoice(store, p, ChoiceMale));
    EXPECT_EQ(t().IndiRecords[p].Sex, "M");
    // 3 and -1 are no valid choices; the edit answers false and the stored M stays.
    EXPECT_FALSE(StoreSexChoice(store, p, 3));
    EXPECT_FALSE(StoreSexChoice(store, p, -1));
    EXPECT_EQ(t().IndiRecords[p].Sex, "M");
    // A row that does not exist gives false here, whereas indexing the table directly would throw.
    EXPECT_FALSE(StoreSexChoice(store, 42, ChoiceMale));
}

// The status has three values: 1 for married, -1 for not married and 0 for unspecified.
TEST_F(StoreTest, MarriedChoiceTellsWhetherItChanged)
{
    const Row f = addFam("F1");
    t().FamRecords[f].Married = 1;
    EXPECT_FALSE(StoreMarriedChoice(store, f, ChoiceMarried));
    EXPECT_TRUE(StoreMarriedChoice(store, f, ChoiceNotMarried));
    EXPECT_EQ(t().FamRecords[f].Married, -1);
    EXPECT_TRUE(StoreMarriedChoice(store, f, ChoiceUnspecified));
    EXPECT_EQ(t().FamRecords[f].Married, 0);
    // Neither change added a row to ChanRecords, so recording the change is left to whoever gets
    // the true.
    EXPECT_EQ(t().ChanRecords.count(), 0);
}

// What a family's marriage events say of its married status, and the status following them
// after an edit: the first MARR event decides by whether it happened.
TEST_F(StoreTest, TheMarriedStatusFollowsTheFirstMarriageEvent)
{
    // Appends an event row and links it at the end of the family's list. The order of calls is
    // therefore the order in which the first MARR event is looked for.
    const auto event = [&](Row fam, const char* tag, bool happened) {
        const Row e = t().EventRecords.append();
        t().EventRecords[e].Tag = QString::fromLatin1(tag);
        t().EventRecords[e].Asserted = happened ? FlagTrue : FlagFalse;
        t().FamRecords[fam].EventRows.append(ListEntry(e));
    };
    // Events with other tags are passed over, whatever their Asserted says: ENGA false before MARR
    // true gives 1. Of several MARR events the first one counts, so false then true gives -1.
    const struct {
        std::vector<std::pair<const char*, bool>> events;
        qint16 says;
    } cases[] = {
        {{}, 0},
        {{{"ENGA", true}, {"DIV", false}}, 0},
        {{{"MARR", true}}, 1},
        {{{"MARR", false}}, -1},
        {{{"ENGA", false}, {"MARR", true}}, 1},
        {{{"MARR", false}, {"MARR", true}}, -1},
        {{{"MARR", true}, {"MARR", false}}, 1},
    };
    int n = 0;
    for (const auto& c : cases) {
        // A new family for each case keeps the events of earlier cases out of its list.
        const Row f = addFam(QStringLiteral("F%1").arg(++n));
        for (const auto& [tag, happened] : c.events)
            event(f, tag, happened);
        EXPECT_EQ(CheckFamMarrEvent(store, f), c.says) << "case " << n;
        EXPECT_EQ(FollowMarriageEvents(store, f), c.says) << "case " << n;
        EXPECT_EQ(t().FamRecords[f].Married, c.says) << "case " << n;
    }
    // Without a marriage event the status chosen in the panel stays.
    const Row chosen = addFam("F99");
    t().FamRecords[chosen].Married = -1;
    // The 0 means that no marriage event has a say, not that the status is unspecified, which is
    // why the stored -1 is left alone.
    EXPECT_EQ(FollowMarriageEvents(store, chosen), 0);
    EXPECT_EQ(t().FamRecords[chosen].Married, -1);
    event(chosen, "MARR", true);
    EXPECT_EQ(FollowMarriageEvents(store, chosen), 1);
    // The second call gives 1 again: the result is the status found, not whether something
    // changed.
    EXPECT_EQ(FollowMarriageEvents(store, chosen), 1);
    EXPECT_EQ(t().FamRecords[chosen].Married, 1);
    // Row 0 and a row past the table both answer 0 instead of raising an error.
    EXPECT_EQ(CheckFamMarrEvent(store, 0), 0);
    EXPECT_EQ(CheckFamMarrEvent(store, 1000), 0);
}

// Adds shortcuts for linking an event with a family to a person and for reading an event row.
class AdoptionTest : public StoreTest {
protected:
    // Returns the new row so that a test can look at the event after it has left the person's
    // list. The family goes in through edit(), so the rare part exists even when the family is
    // empty.
    Row event(Row person, const QString& tag, const QString& family)
    {
        Row e = t().EventRecords.append();
        t().EventRecords[e].Tag = tag;
        t().EventRecords[e].Rare.edit().FamcId = family;
        t().IndiRecords[person].EventRows.append(ListEntry(e));
        return e;
    }
    const EventRecord& ev(Row e) { return t().EventRecords[e]; }
};

// The two flags choose AdoptedBy: true, false gives HUSB and false, true gives WIFE, while both
// alike, set or not, give BOTH. An event already there for the family is updated and the call
// answers false; true means that one was added.
TEST_F(AdoptionTest, AddKeepsOneEventPerAdoptiveFamily)
{
    const Row p = addIndi("I1");
    EXPECT_TRUE(CheckAddEventADOP(store, p, u"@F2@", true, false));
    EXPECT_EQ(t().IndiRecords[p].EventRows, List({"1"}));
    EXPECT_EQ(ev(1).Tag, "ADOP");
    EXPECT_EQ(ev(1).Rare->FamcId, "F2");
    EXPECT_EQ(ev(1).Rare->AdoptedBy, "HUSB");
    EXPECT_EQ(ev(1).Asserted, FlagTrue);
    EXPECT_FALSE(CheckAddEventADOP(store, p, u"F2", false, false)) << "with or without at signs";
    EXPECT_EQ(ev(1).Rare->AdoptedBy, "BOTH");
    EXPECT_FALSE(CheckAddEventADOP(store, p, u"F2", false, true));
    EXPECT_EQ(ev(1).Rare->AdoptedBy, "WIFE");
    EXPECT_TRUE(CheckAddEventADOP(store, p, u"F3", true, true)) << "another adoptive family";
    EXPECT_EQ(t().IndiRecords[p].EventRows, List({"1", "2"}));
    EXPECT_EQ(ev(2).Rare->AdoptedBy, "BOTH");
}

TEST_F(AdoptionTest, AnAdoptionWithoutFamilyStandsForAny)
{
    const Row p = addIndi("I1");
    // A birth naming the same family must not be mistaken for the adoption, neither when adding
    // nor when removing.
    const Row birth = event(p, "BIRT", "F2");
    const Row loose = event(p, "ADOP", "");
    t().EventRecords[loose].Date = u"1900";
    EXPECT_FALSE(CheckAddEventADOP(store, p, u"F2", false, true));
    EXPECT_EQ(ev(loose).Rare->AdoptedBy, "WIFE");
    EXPECT_TRUE(ev(loose).Rare->FamcId.isEmpty());
    EXPECT_EQ(ev(loose).Date, "1900") << "other fields stay";

    EXPECT_FALSE(CheckRemoveEventADOP(store, addIndi("I2"), u"F2"));
    // The event names no family, so a request for F7 matches it as well.
    EXPECT_TRUE(CheckRemoveEventADOP(store, p, u"F7"));
    EXPECT_EQ(t().IndiRecords[p].EventRows, List({QString::number(birth)}));
    // Removal takes the entry off the person's list and clears the tag, but keeps the row in the
    // table, so other row numbers still point to their events.
    EXPECT_TRUE(ev(loose).Tag.isEmpty());
    EXPECT_EQ(t().EventRecords.count(), 2) << "the row stays";
    EXPECT_FALSE(CheckRemoveEventADOP(store, p, u"F2")) << "only other events are left";
}

// Old two-letter codes are replaced; anything else, including lower case "sl" and codes already in
// the new form, passes through unchanged.
TEST(CodedValues, TempleCodes)
{
    for (auto [in, out] : {std::pair{"SL", "SLAKE"},
                           {"TG", "NUKUA"},
                           {"LI", "LIMA"},
                           {"WA", "WASHI"},
                           {"AL", "ALBER"},
                           {"sl", "sl"},
                           {"SLAKE", "SLAKE"},
                           {"XX", "XX"},
                           {"", ""}})
        EXPECT_EQ(CheckTemple(QString::fromLatin1(in)), QString::fromLatin1(out)) << in;
}

TEST(CodedValues, CodeInTheLastParentheses)
{
    // The code lies between the last "(" and the last ")", so "A (B) C)" gives "B) C". Empty
    // parentheses give an empty text, but without a pair in the right order the whole text comes
    // back.
    for (auto [in, out] : {std::pair{"Apia, Samoa (APIA)", "APIA"},
                           {"Aba, Nigeria (ABA)", "ABA"},
                           {"Born in the covenant (BIC).", "BIC"},
                           {"Empty ()", ""},
                           {"No code", "No code"},
                           {"Odd ) (", "Odd ) ("},
                           {"A (B) C)", "B) C"}})
        EXPECT_EQ(ExtractGEDCode(QString::fromLatin1(in)), QString::fromLatin1(out)) << in;
}

} // namespace
} // namespace rw
