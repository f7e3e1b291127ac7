// The notice an edit's scope tells at its end: the rows that changed and the individuals and
// families they belong to, what a Cancel put back, nested scopes, and what a caller sees of the
// dialogs it opened.
#include "edit/EditNotice.h"
#include "EditFixture.h"
#include "edit/EditScope.h"
#include "store/RecordStore.h"

namespace rw::testing {
namespace {

// Hangs an EditNotices hub on the family project's store and copies the notices it tells into
// told, so a test edits within a scope, ends the scope and then reads told. The member order
// matters: subscription is declared after hub and is therefore destroyed before it.
class EditNoticeTest : public EditFixture {
public:
    void SetUp() override
    {
        EditFixture::SetUp();
        store.setNotices(&hub);
        subscription = hub.subscribe([this](const EditNotice& n) { told.push_back(n); });
    }
    // The store belongs to a base class and outlives hub, a member of this class, so its pointer
    // to the hub is taken back while the hub still exists.
    void TearDown() override { store.setNotices(nullptr); }

    NameParts named(const char* given)
    {
        NameParts parts;
        parts.given = QString::fromLatin1(given);
        parts.surname = QStringLiteral("Smith");
        return parts;
    }
    // Gives the first row in the individual's name list, or 0 when nothing is listed; the test on
    // row keeps later names from replacing the first.
    Row nameRowOf(const char* id)
    {
        Row row = 0;
        ForEachListedRow(person(id).NameRows.view(), t().NameRecords.count(), [&](Row r) {
            if (!row)
                row = r;
        });
        return row;
    }

    EditNotices hub;
    EditNotices::Subscription subscription;
    std::vector<EditNotice> told;
};

TEST_F(EditNoticeTest, ACommitTellsTheRowsThatChangedAndWhoseTheyAre)
{
    // Two empty owner lists mean that no notice is expected at all, and renames and links are then
    // not looked at.
    struct Case {
        const char* what;
        std::function<void(EditNoticeTest&)> edit;
        std::vector<const char*> individuals;
        std::vector<const char*> families;
        bool renames, links;
    };
    const std::vector<Case> cases = {
        {"a rename",
         [](EditNoticeTest& f) { f.edit.SetNameParts(f.indi("I2"), f.named("Maria")); },
         {"I2"},
         {},
         true,
         false},
        {"a child taken out",
         [](EditNoticeTest& f) { f.edit.DetachChild(f.indi("I3"), f.fam("F1")); },
         {"I3"},
         {"F1"},
         false,
         true},
        {"a record only read through a writable row",
         [](EditNoticeTest& f) { (void)f.t().IndiRecords[f.indi("I5")].Sex.size(); },
         {},
         {},
         false,
         false},
        {"an event's date shown, its display form filled on the way",
         [](EditNoticeTest& f) {
             // These writes go through the same writable row as a real edit, yet must not count as
             // one, or merely showing a date would be told as a change.
             EventRecord& shown = f.t().EventRecords[1];
             shown.DisplayDate = QStringLiteral("About 1900");
             shown.DateKey = QStringLiteral("1900");
         },
         {},
         {},
         false,
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The family is read afresh so that a case does not start from the previous one's edits,
        // and told is emptied before the scope whose single notice is counted.
        ASSERT_TRUE(read());
        told.clear();
        EditScope scope(store);
        c.edit(*this);
        scope.commit();
        if (c.individuals.empty() && c.families.empty()) {
            EXPECT_TRUE(told.empty()) << "nothing changed, nothing told";
            continue;
        }
        ASSERT_EQ(told.size(), 1u);
        const EditNotice& n = told.front();
        std::vector<Row> people, families;
        for (const char* id : c.individuals)
            people.push_back(indi(id));
        for (const char* id : c.families)
            families.push_back(fam(id));
        // A detached child's family is told through its child link and the family record.
        EXPECT_EQ(n.individuals, people);
        EXPECT_EQ(n.families, families);
        EXPECT_EQ(n.renamed, c.renames ? people : std::vector<Row>{});
        EXPECT_EQ(n.touches(EditedTable::Families) || n.touches(EditedTable::ChildLinks) ||
                      n.touches(EditedTable::SpouseLinks),
                  c.links);
        EXPECT_FALSE(n.undone);
        EXPECT_EQ(n.depth, 0);
    }
}

// An address names no owner of its own; the event that holds it names its individual.
TEST_F(EditNoticeTest, AnEventsAddressChangedAloneIsAChangeOfTheEventsOwner)
{
    ASSERT_TRUE(read());
    Row event = 0;
    // Rows count from 1, so 0 can stand for "not found". The loop ends at the first event whose
    // OwnerId is found among the individuals, since the test needs an individual to expect.
    for (Row e = 1; e <= t().EventRecords.count() && !event; ++e)
        if (store.GetITableInd(t().EventRecords[e].OwnerId.view()) > 0)
            event = e;
    ASSERT_GT(event, 0);
    // The address is made and linked before the scope opens, leaving Phone1 as the scope's one
    // change. Linked inside it, the event row would change too, and the notice could name the
    // individual without following the address.
    const Row address = t().AddrRecords.append();
    t().EventRecords[event].AddrRow = address;
    told.clear();
    EditScope scope(store);
    t().AddrRecords[address].Phone1 = QStringLiteral("555 0100");
    scope.commit();
    ASSERT_EQ(told.size(), 1u);
    EXPECT_EQ(told.front().individuals,
              std::vector<Row>{store.GetITableInd(t().EventRecords[event].OwnerId.view())});
}

TEST_F(EditNoticeTest, ANewRecordAndItsPartsAreToldAsChanged)
{
    EditScope scope(store);
    const Row child = edit.AddIndi(NewIndiRole::Child, fam("F1"), named("Eve"));
    scope.commit();
    ASSERT_EQ(told.size(), 1u);
    const EditNotice& n = told.front();
    EXPECT_TRUE(n.holds(EditedTable::Individuals, child));
    EXPECT_TRUE(n.holdsIndividual(child));
    EXPECT_TRUE(n.holdsFamily(fam("F1")));
    EXPECT_TRUE(n.holds(EditedTable::Names, t().NameRecords.count()));
    EXPECT_TRUE(n.touches(EditedTable::ChildLinks));
}

TEST_F(EditNoticeTest, ACancelTellsWhatItPutBack)
{
    const Row name = nameRowOf("I2");
    {
        EditScope scope(store);
        edit.SetNameParts(indi("I2"), named("Maria"));
        scope.rollback();
    }
    // One notice is expected although the scope was rolled back and then destroyed: the destructor
    // must not tell the same rollback again.
    ASSERT_EQ(told.size(), 1u);
    EXPECT_TRUE(told[0].undone);
    EXPECT_TRUE(told[0].holds(EditedTable::Names, name));
    EXPECT_EQ(told[0].individuals, std::vector<Row>{indi("I2")});
    // A scope left by an error path rolls back and tells so too.
    told.clear();
    {
        EditScope scope(store);
        edit.SetNameParts(indi("I1"), named("Jack"));
    }
    ASSERT_EQ(told.size(), 1u);
    EXPECT_TRUE(told[0].undone);
}

TEST_F(EditNoticeTest, ANestedScopeTellsAtItsEndAndItsParentCoversIt)
{
    EditScope parent(store);
    edit.SetNameParts(indi("I1"), named("Jack"));
    {
        EditScope child(store, &parent);
        edit.SetNameParts(indi("I2"), named("Maria"));
        child.commit();
    }
    // The parent's own edit of I1 is still pending here, so the child's notice names I2 alone,
    // with depth 1 for the one scope around it.
    ASSERT_EQ(told.size(), 1u);
    EXPECT_EQ(told[0].depth, 1);
    EXPECT_EQ(told[0].individuals, std::vector<Row>{indi("I2")});
    parent.commit();
    ASSERT_EQ(told.size(), 2u);
    EXPECT_EQ(told[1].depth, 0);
    EXPECT_EQ(told[1].individuals, (std::vector<Row>{indi("I1"), indi("I2")}));
    // The parent object is still alive at this point, so it is the commit, not the destructor,
    // that has to end the scope.
    EXPECT_EQ(hub.openScopes(), 0);
}

TEST_F(EditNoticeTest, EditsSeenCountsTheDialogsConfirmedBesideIt)
{
    // The watch opens before both dialogs and must collect their outcome although their scopes are
    // given no parent: the rename of I1 is undone with the cancelled dialog, the rename of I2
    // stays.
    EditsSeen seen(store);
    {
        EditScope cancelled(store);
        {
            EditScope inner(store, &cancelled);
            edit.SetNameParts(indi("I1"), named("Jack"));
            inner.commit();
        }
        cancelled.rollback();
    }
    // A dialog without a scope of its own writes into the watch's.
    edit.SetSexChoice(indi("I5"), 1);
    {
        EditScope confirmed(store);
        {
            EditScope inner(store, &confirmed);
            edit.SetNameParts(indi("I2"), named("Maria"));
            inner.commit();
        }
        confirmed.commit();
    }
    // This first question closes the watch, which is why openScopes can be 0 below while seen
    // still exists.
    EXPECT_TRUE(seen.changed(EditedTable::Names, nameRowOf("I2")));
    EXPECT_FALSE(seen.changed(EditedTable::Names, nameRowOf("I1")))
        << "a cancelled dialog takes its confirmed child with it";
    EXPECT_TRUE(seen.changed(t().IndiRecords, indi("I5")));
    EXPECT_EQ(seen.notice().renamed, std::vector<Row>{indi("I2")});
    EXPECT_EQ(hub.openScopes(), 0);
    // The watch ended at the first question: what follows is not its.
    edit.SetSexChoice(indi("I1"), 1);
    EXPECT_FALSE(seen.changed(t().IndiRecords, indi("I1")));
}

TEST_F(EditNoticeTest, EditsSeenWithoutNoticesStillSeesItsOwnScope)
{
    store.setNotices(nullptr);
    EditScope dialog(store);
    // With no hub to hear from, the watch can know the rename only through scopes: it sits under
    // dialog, and names is opened under the watch's own scope.
    EditsSeen seen(store, &dialog);
    {
        EditScope names(store, seen.scope());
        edit.SetNameParts(indi("I2"), named("Maria"));
        names.commit();
    }
    EXPECT_TRUE(seen.changed(EditedTable::Names, nameRowOf("I2")));
    // The question above has ended the watch, so the old name it kept must have passed to dialog;
    // otherwise this rollback would leave Maria in place.
    dialog.rollback();
    EXPECT_EQ(t().NameRecords[nameRowOf("I2")].Given, u"Mary") << "handed on to the parent";
}

TEST_F(EditNoticeTest, ACommandScopeKeepsItsEditsAndTellsThem)
{
    {
        CommandScope command(store);
        edit.SetNameParts(indi("I1"), named("Jack"));
    }
    EXPECT_EQ(t().NameRecords[nameRowOf("I1")].Given, u"Jack");
    ASSERT_EQ(told.size(), 1u);
    EXPECT_FALSE(told[0].undone);
    EXPECT_EQ(told[0].individuals, std::vector<Row>{indi("I1")});
}

TEST_F(EditNoticeTest, SubscriptionsEndWithTheirObjectEvenWhileANoticeIsTold)
{
    int late = 0;
    EditNotices::Subscription second;
    // The variable second is declared earlier so that this lambda can capture it, but it is
    // subscribed later, so its turn comes after this one. Resetting it here must take it out of
    // the notice already under way, hence late stays 0.
    EditNotices::Subscription first = hub.subscribe([&](const EditNotice&) {
        second = {}; // a window closing in the middle of a notice
    });
    second = hub.subscribe([&](const EditNotice&) { ++late; });
    {
        CommandScope command(store);
        edit.SetNameParts(indi("I1"), named("Jack"));
    }
    EXPECT_EQ(late, 0);
    EXPECT_EQ(told.size(), 1u);
    subscription = {};
    first = {};
    {
        CommandScope command(store);
        edit.SetNameParts(indi("I2"), named("Maria"));
    }
    EXPECT_EQ(told.size(), 1u);
}

TEST_F(EditNoticeTest, WhatIsKeptForGoodGoesOnTheReportsChangedLists)
{
    ChangeTracking changes;
    const EditNotices::Subscription marks =
        hub.subscribe([&](const EditNotice& n) { MarkNoticeForReports(changes, n); });
    EditScope dialog(store);
    {
        EditScope child(store, &dialog);
        edit.DetachChild(indi("I3"), fam("F1"));
        child.commit();
    }
    EXPECT_TRUE(changes.IndiChangeList.isEmpty()) << "the dialog's Cancel may still undo it";
    dialog.commit();
    // The lists hold row numbers, with a separator in front, and not ids such as I3. They are
    // filled from dialog's notice at depth 0, not from the child's at depth 1.
    EXPECT_EQ(changes.IndiChangeList, ListSep + QString::number(indi("I3")));
    EXPECT_EQ(changes.FamChangeList, ListSep + QString::number(fam("F1")));
}

} // namespace
} // namespace rw::testing
