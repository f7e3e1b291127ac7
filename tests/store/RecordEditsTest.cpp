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
    EXPECT_FALSE(StoreSexChoice(store, p, 3));
    EXPECT_FALSE(StoreSexChoice(store, p, -1));
    EXPECT_EQ(t().IndiRecords[p].Sex, "M");
    EXPECT_FALSE(StoreSexChoice(store, 42, ChoiceMale));
}

TEST_F(StoreTest, MarriedChoiceMarksTheFamilyOnce)
{
    const Row f = addFam("F1");
    t().FamRecords[f].Married = 1;
    EXPECT_FALSE(StoreMarriedChoice(store, f, ChoiceMarried));
    EXPECT_FALSE(store.changes().flag(ChangeKind::Families));
    EXPECT_TRUE(StoreMarriedChoice(store, f, ChoiceNotMarried));
    EXPECT_EQ(t().FamRecords[f].Married, -1);
    EXPECT_TRUE(store.changes().flag(ChangeKind::Families));
    EXPECT_TRUE(StoreMarriedChoice(store, f, ChoiceUnspecified));
    EXPECT_EQ(t().FamRecords[f].Married, 0);
    EXPECT_EQ(store.changes().FamChangeList, List({"1"}));
    EXPECT_EQ(t().ChanRecords.count(), 0);
}

class AdoptionTest : public StoreTest {
protected:
    Row event(Row person, const QString& tag, const QString& family)
    {
        Row e = t().EventRecords.append();
        t().EventRecords[e].Tag = tag;
        t().EventRecords[e].FamcId = family;
        t().IndiRecords[person].EventRows.append(ListEntry(e));
        return e;
    }
    const EventRecord& ev(Row e) { return t().EventRecords[e]; }
};

TEST_F(AdoptionTest, AddKeepsOneEventPerAdoptiveFamily)
{
    const Row p = addIndi("I1");
    EXPECT_TRUE(CheckAddEventADOP(store, p, u"@F2@", true, false));
    EXPECT_EQ(t().IndiRecords[p].EventRows, List({"1"}));
    EXPECT_EQ(ev(1).Tag, "ADOP");
    EXPECT_EQ(ev(1).FamcId, "F2");
    EXPECT_EQ(ev(1).AdoptedBy, "HUSB");
    EXPECT_EQ(ev(1).Asserted, FlagTrue);
    EXPECT_FALSE(CheckAddEventADOP(store, p, u"F2", false, false)) << "with or without at signs";
    EXPECT_EQ(ev(1).AdoptedBy, "BOTH");
    EXPECT_FALSE(CheckAddEventADOP(store, p, u"F2", false, true));
    EXPECT_EQ(ev(1).AdoptedBy, "WIFE");
    EXPECT_TRUE(CheckAddEventADOP(store, p, u"F3", true, true)) << "another adoptive family";
    EXPECT_EQ(t().IndiRecords[p].EventRows, List({"1", "2"}));
    EXPECT_EQ(ev(2).AdoptedBy, "BOTH");
}

TEST_F(AdoptionTest, AnAdoptionWithoutFamilyStandsForAny)
{
    const Row p = addIndi("I1");
    const Row birth = event(p, "BIRT", "F2");
    const Row loose = event(p, "ADOP", "");
    t().EventRecords[loose].Date = u"1900";
    EXPECT_FALSE(CheckAddEventADOP(store, p, u"F2", false, true));
    EXPECT_EQ(ev(loose).AdoptedBy, "WIFE");
    EXPECT_TRUE(ev(loose).FamcId.isEmpty());
    EXPECT_EQ(ev(loose).Date, "1900") << "other fields stay";

    EXPECT_FALSE(CheckRemoveEventADOP(store, addIndi("I2"), u"F2"));
    EXPECT_TRUE(CheckRemoveEventADOP(store, p, u"F7"));
    EXPECT_EQ(t().IndiRecords[p].EventRows, List({QString::number(birth)}));
    EXPECT_TRUE(ev(loose).Tag.isEmpty());
    EXPECT_EQ(t().EventRecords.count(), 2) << "the row stays";
    EXPECT_FALSE(CheckRemoveEventADOP(store, p, u"F2")) << "only other events are left";
}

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
