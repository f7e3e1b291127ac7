// The saves of the small record dialogs: what each writes, that an unchanged save marks nothing,
// and that a change marks the project for the next save and the next recovery save.
#include "edit/AddressEdits.h"
#include "edit/AliasEdits.h"
#include "edit/OwnerLists.h"
#include "edit/PlaceLibraryEdits.h"
#include "store/Libraries.h"

#include "EditFixture.h"

#include <gtest/gtest.h>

#include <set>

namespace rw {
namespace {

using DialogSavesTest = testing::EditFixture;

TEST_F(DialogSavesTest, AnAddressIsWrittenOnceAndMarkedOnlyWhenItChanged)
{
    AddrRecord address;
    address.AddrText = QStringLiteral("1 High Street\r\nBath");
    address.Adr1 = QStringLiteral("1 High Street");
    address.City = QStringLiteral("Bath");
    address.Phone2 = QStringLiteral("555 0101");
    const Row before = t().AddrRecords.count();

    // Row 0 stands for an address that has no row yet, so the save appends one and returns its
    // number for the caller to keep.
    const AddressSave added = SaveAddress(store, project, 0, address);
    EXPECT_EQ(added.row, before + 1);
    EXPECT_TRUE(added.changed);
    // Two marks are needed because the normal save and the recovery save each go by their own.
    EXPECT_TRUE(project.DataChanged && project.RecoverChanged);
    EXPECT_TRUE(store.changes().flag(ChangeKind::Addresses));
    EXPECT_TRUE(FieldsEqual(t().AddrRecords[added.row], address, 0));

    // OK on the dialog as it opened: nothing to save, nothing marked, no new row.
    project.DataChanged = project.RecoverChanged = false;
    store.changes().flag(ChangeKind::Addresses) = false;
    const AddressSave same = SaveAddress(store, project, added.row, address);
    EXPECT_EQ(same.row, added.row);
    EXPECT_FALSE(same.changed);
    EXPECT_FALSE(project.DataChanged || project.RecoverChanged);
    EXPECT_FALSE(store.changes().flag(ChangeKind::Addresses));
    EXPECT_EQ(t().AddrRecords.count(), before + 1);

    // One element changed: the row takes it, and the row the dialog compared against (the
    // table's spare row 0) is left as it was.
    const AddrRecord spare = t().AddrRecords.row0();
    address.Country = QStringLiteral("England");
    const AddressSave changed = SaveAddress(store, project, added.row, address);
    EXPECT_TRUE(changed.changed);
    EXPECT_EQ(t().AddrRecords[added.row].Country, u"England");
    EXPECT_TRUE(project.DataChanged && project.RecoverChanged);
    EXPECT_TRUE(FieldsEqual(t().AddrRecords.row0(), spare, 0));
    EXPECT_TRUE(consistent());
}

TEST_F(DialogSavesTest, AnEmptyNewAddressWritesNothing)
{
    // OK on the address dialog opened for a record that had none, left empty.
    const Row addresses = t().AddrRecords.count();
    // The returned 0 tells the caller that the record still has no address, and no empty row is
    // left in the table.
    EXPECT_EQ(SaveAddress(store, project, 0, AddrRecord{}).row, 0);
    EXPECT_EQ(t().AddrRecords.count(), addresses);
    EXPECT_FALSE(project.DataChanged || project.RecoverChanged);
}

TEST_F(DialogSavesTest, APlaceRenamedInTheLibraryStampsTheRecordsItsEventsBelongTo)
{
    // An event of I1 and one of F2 at Bath; I5's event is elsewhere.
    const auto addEvent = [&](char16_t letter, Row owner, const char* place) {
        // An event reaches its place through a detail row, and its owner through a separator, a
        // letter and a row number. Both must be set, or the rename could not find its way from the
        // place to the person or family.
        const Row detail = t().PlaceDetailRecords.append();
        t().PlaceDetailRecords[detail].Place = QString::fromLatin1(place);
        const Row event = t().EventRecords.append();
        t().EventRecords[event].PlaceRow = detail;
        t().EventRecords[event].Owner = ListSep + QString(QChar(letter)) + QString::number(owner);
    };
    addEvent(IndiRecord::Letter, indi("I1"), "Bath");
    addEvent(FamRecord::Letter, fam("F2"), "Bath");
    addEvent(IndiRecord::Letter, indi("I5"), "Wells");
    // Must follow the added events, as the library is built anew from the places in the tables.
    RecreatePlaceLibrary(store);
    const Row bath = ChopPlaceLibFor(store, PlaceKey(store, QStringLiteral("Bath"), {}, {}));
    ASSERT_GT(bath, 0);
    // Starting without a change record, a row other than 0 after the rename proves that the rename
    // made it.
    ASSERT_EQ(person("I1").ChanRow, 0);
    ASSERT_EQ(family("F2").ChanRow, 0);

    const PlaceEntryChange change =
        RenameLibraryPlace(store, project, bath, QStringLiteral("Bath, Somerset"), {}, {});
    // Two detail rows hold Bath and one holds Wells, so 2 are changed and I5 gets no stamp.
    EXPECT_EQ(change.detailsChanged, 2);
    EXPECT_NE(person("I1").ChanRow, 0);
    EXPECT_NE(family("F2").ChanRow, 0);
    EXPECT_EQ(person("I5").ChanRow, 0);
    EXPECT_TRUE(project.DataChanged);
}

// What the project's change marks say and whether the individual's change was marked, cleared
// after reading.
struct Marks {
    // True only when the marks for the normal save and the recovery save are both set.
    bool project = false;
    // True when the hook reported the row asked for; a report about another individual does not
    // count.
    bool listed = false;
};

class DialogMarksTest : public testing::EditFixture {
protected:
    void SetUp() override
    {
        // The base set-up comes first, so that the store and the editing object are ready before
        // the hook is put in place.
        EditFixture::SetUp();
        edit.hooks.indiMarked = [this](Row indi) { marked_.insert(indi); };
    }
    // Clears what it reads, so each call tells only what happened since the one before. Tests must
    // therefore call it between two edits they want to tell apart. For a family edit the row is
    // passed as 0, and only the project mark is of use.
    Marks take(Row indi)
    {
        const Marks m{project.DataChanged && project.RecoverChanged, marked_.contains(indi)};
        project.DataChanged = project.RecoverChanged = false;
        marked_.clear();
        return m;
    }

private:
    std::set<Row> marked_;
};

TEST_F(DialogMarksTest, TheAliasListsHeldAtOpeningComeBackOnCancel)
{
    const Row john = indi("I1"), carl = indi("I5"), ann = indi("I3");
    person("I1").Rare.edit().AliasIds = testing::Ids({"I5"});
    person("I5").Rare.edit().AliasIds = testing::Ids({"I1"});
    // Holds John's list and the lists of the people it names at this moment, here I1 and I5. It
    // must be created before the dialog writes anything.
    HeldAliasLists held(store, john);
    EXPECT_EQ(held.currentList(), testing::Ids({"I5"}));
    // What the dialog's list work may have written before Cancel.
    person("I1").Rare.edit().AliasIds = testing::Ids({"I5", "I3"});
    person("I5").Rare.edit().AliasIds = Text();
    // I3 was not named when the lists were taken, so restore leaves this change in place.
    person("I3").Rare.edit().AliasIds = testing::Ids({"I1"});
    held.restore(store);
    EXPECT_EQ(t().IndiRecords[john].Rare->AliasIds.view(), testing::Ids({"I5"}));
    EXPECT_EQ(t().IndiRecords[carl].Rare->AliasIds.view(), testing::Ids({"I1"}));
    EXPECT_EQ(t().IndiRecords[ann].Rare->AliasIds.view(), testing::Ids({"I1"}))
        << "only the lists held";

    // A combined alias is gone: the lists put back do not name it, and it is not revived.
    held.forget(QStringLiteral("I5"));
    ASSERT_TRUE(edit.DeleteIndi(carl).deleted);
    held.restore(store);
    EXPECT_EQ(t().IndiRecords[john].Rare->AliasIds.view(), u"");
    EXPECT_TRUE(t().IndiRecords[carl].Deleted);
}

TEST_F(DialogMarksTest, APedigreeLinkSavesItsNotesAndCode)
{
    const Row tom = indi("I4");
    Row link = 0;
    // Each listed row overwrites the last, so the final link is kept; the check that follows
    // ensures there was one.
    ForEachListedRow(person("I4").FamcRows.view(), t().FamcLinkRecords.count(),
                     [&](Row r) { link = r; });
    ASSERT_GT(link, 0);
    ASSERT_EQ(t().FamcLinkRecords[link].PediCode, 0);
    const QString notes = ListEntry(store.GetNTableInd(u"N1"));

    // Empty notes and code 0 are what the link already holds, so the save reports no change.
    EXPECT_FALSE(edit.SavePedigreeLink(link, QString(), 0)) << "as it was";
    EXPECT_FALSE(take(tom).project);
    // A code of -1 leaves the stored code as it is, so notes can be saved without choosing a
    // pedigree option.
    EXPECT_TRUE(edit.SavePedigreeLink(link, notes, -1)) << "notes only, no option chosen";
    EXPECT_EQ(t().FamcLinkRecords[link].NoteRows.view(), notes);
    EXPECT_EQ(t().FamcLinkRecords[link].PediCode, 0);
    EXPECT_TRUE(take(tom).project);
    EXPECT_TRUE(edit.SavePedigreeLink(link, notes, 1)) << "adopted to birth";
    EXPECT_EQ(t().FamcLinkRecords[link].PediCode, 1);
    // The link and the adoption event describe the same fact, so changing the code must also
    // remove the event.
    EXPECT_EQ(adoptions("I4"), 0) << "the ADOP event goes with the adoption";
    const Marks marked = take(tom);
    EXPECT_TRUE(marked.project && marked.listed);
    // Row 0 is no link, so the call is refused even though notes and a code are given.
    EXPECT_FALSE(edit.SavePedigreeLink(0, notes, 1));
}

TEST_F(DialogMarksTest, ThePanelListsMarkOnlyWhatChanged)
{
    const Row john = indi("I1");
    const struct {
        int choice;
        const char* sex;
        // The rows run in order on one person and each builds on the sex left by the row before.
        // Choice 1 changes it to F once and then has no effect, and choice 7 finds it already
        // blank after choice 2.
        bool changed;
    } sexes[] = {{1, "F", true}, {1, "F", false}, {2, "", true}, {7, "", false}, {0, "M", true}};
    for (const auto& c : sexes) {
        EXPECT_EQ(edit.SetSexChoice(john, c.choice), c.changed) << c.choice;
        EXPECT_EQ(t().IndiRecords[john].Sex.view(), QString::fromLatin1(c.sex)) << c.choice;
        const Marks m = take(john);
        EXPECT_EQ(m.project && m.listed, c.changed) << c.choice;
    }
    EXPECT_TRUE(edit.SetMarriedChoice(fam("F2"), 1));
    EXPECT_TRUE(take(0).project);
    // The same choice again is no change, so neither the result nor the marks show one.
    EXPECT_FALSE(edit.SetMarriedChoice(fam("F2"), 1));
    EXPECT_FALSE(take(0).project);
    // A family row of 0 is refused instead of being written to.
    EXPECT_FALSE(edit.SetMarriedChoice(0, 0));
}

TEST_F(DialogMarksTest, OwnerListsByTheirKeys)
{
    const Row ann = indi("I3");
    // An owner without media gives an empty list, which is different from the missing result that
    // the keys below give.
    EXPECT_EQ(ReadOwnerList(store, QStringLiteral("I3"), OwnerList::Media), QString());
    // The keys that lead nowhere are an empty one, a letter without a number, an unknown letter
    // and rows beyond the individual and family tables. Reading gives no value and storing reports
    // failure.
    for (const char* none : {"", "I", "X3", "I999", "E999"}) {
        EXPECT_FALSE(ReadOwnerList(store, QString::fromLatin1(none), OwnerList::Citations)) << none;
        EXPECT_FALSE(
            StoreOwnerList(store, QString::fromLatin1(none), OwnerList::Media, QStringLiteral("x")))
            << none;
        EXPECT_FALSE(ReadOwnerNotes(store, QString::fromLatin1(none))) << none;
    }
    // A key is the owner's letter followed by its row number, not its id, so the row is looked up
    // first.
    const QString paul = QStringLiteral("E") + QString::number(fam("F2"));
    ASSERT_TRUE(StoreOwnerList(store, paul, OwnerList::Media, ListEntry(4)));
    EXPECT_EQ(family("F2").MediaRows.view(), ListEntry(4));
    EXPECT_EQ(ReadOwnerList(store, paul, OwnerList::Citations), QString());

    // The citations dialog's list is stored as it came back; only a change marks the owner.
    const QString key = QStringLiteral("I3");
    store.changes().flag(ChangeKind::Sources) = false;
    // The last argument decides about marking, not a comparison of the lists: the same empty list
    // marks nothing here and marks the owner in the next call.
    StoreOwnerCitations(edit, key, QString(), false);
    EXPECT_FALSE(take(ann).project);
    EXPECT_FALSE(store.changes().flag(ChangeKind::Sources));
    StoreOwnerCitations(edit, key, QString(), true);
    const Marks m = take(ann);
    EXPECT_TRUE(m.project && m.listed);
    EXPECT_TRUE(store.changes().flag(ChangeKind::Sources));

    const QString carl = QStringLiteral("I") + QString::number(indi("I5"));
    const QString note = ListEntry(store.GetNTableInd(u"N1"));
    EXPECT_EQ(ReadOwnerNotes(store, carl), note);
    EXPECT_TRUE(StoreOwnerNotes(store, carl, QString()));
    EXPECT_EQ(ReadOwnerNotes(store, carl), QString());

    // Row 0 asks for a detail row to be made, and the new one is the last in the table. A row that
    // exists is returned unchanged, so callers can pass either.
    const Row place = PlaceDetailRow(store, 0);
    EXPECT_EQ(place, t().PlaceDetailRecords.count());
    EXPECT_EQ(PlaceDetailRow(store, place), place);
    StorePlaceDetailCitations(store, place, ListEntry(2));
    StorePlaceDetailNotes(store, place, note);
    EXPECT_EQ(t().PlaceDetailRecords[place].CiteRows.view(), ListEntry(2));
    // A place detail's notes are read through the same kind of key as a person's, with the letter
    // of its own record type.
    EXPECT_EQ(ReadOwnerNotes(store, PlaceDetailRecord::Letter + QString::number(place)), note);
}

} // namespace
} // namespace rw
