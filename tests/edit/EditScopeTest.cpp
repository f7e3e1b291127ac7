#include "edit/EditScope.h"
#include "EditFixture.h"
#include "support/StoreSnapshot.h"

namespace rw::testing {
namespace {

using EditScopeTest = EditFixture;

// What a source dialog does: a new source record with its identifier, and a change of an
// existing individual.
Row AddSource(FamilyProject& p, const QString& title)
{
    const Row row = p.t().SourceRecords.append();
    SourceRecord& source = p.t().SourceRecords[row];
    source.Id = p.store.NewRecordId(HighIdNums::Source);
    source.Title = title;
    p.store.AddToSTable(source.Id.view(), row);
    p.person("I1").Rare.edit().Reserved1 = QStringLiteral("touched");
    return row;
}

TEST_F(EditScopeTest, RollbackPutsBackTouchedRowsAndDropsAppendedOnes)
{
    const StoreSnapshot before(store);
    const Row sourcesBefore = t().SourceRecords.count();
    {
        EditScope scope(store);
        const Row row = AddSource(*this, QStringLiteral("Parish register"));
        const QString id = t().SourceRecords[row].Id.toString();
        // What routines that know nothing of the scope write goes too: a new child with its
        // links, names, list line and change records.
        const Row child = edit.AddIndi(NewIndiRole::Child, fam("F1"), NameParts{});
        edit.SetIndiChange(child);
        NameParts maria;
        maria.given = QStringLiteral("Maria");
        edit.SetNameParts(indi("I2"), maria);
        EXPECT_FALSE(before.unchanged());
        scope.rollback();
        EXPECT_EQ(store.GetSTableInd(id), 0) << "the new source's index entry stays behind";
    }
    EXPECT_TRUE(before.unchanged());
    EXPECT_EQ(t().SourceRecords.count(), sourcesBefore);
    EXPECT_TRUE(consistent());
    // The counter was put back too: the next source gets the identifier the dropped one had.
    EditScope again(store);
    const Row row = AddSource(*this, QStringLiteral("Census"));
    again.commit();
    EXPECT_EQ(t().SourceRecords[row].Title, u"Census");
}

TEST_F(EditScopeTest, TheProjectsChangeMarksGoBackWithTheStore)
{
    // A dialog's child saved an address (which marks the project) and the dialog was cancelled:
    // nothing is left to save. A commit keeps the marks, and a cancelled child keeps its
    // parent's.
    project.DataChanged = project.RecoverChanged = false;
    {
        EditScope scope(store);
        scope.holdMarks(project);
        edit.SetIndiChange(indi("I1"));
        ASSERT_TRUE(project.DataChanged && project.RecoverChanged);
        scope.rollback();
    }
    EXPECT_FALSE(project.DataChanged || project.RecoverChanged);

    EditScope parent(store);
    parent.holdMarks(project);
    edit.SetIndiChange(indi("I1"));
    {
        EditScope child(store, &parent);
        child.holdMarks(project);
        edit.SetIndiChange(indi("I2"));
        child.rollback();
    }
    EXPECT_TRUE(project.DataChanged && project.RecoverChanged);
    parent.commit();
    EXPECT_TRUE(project.DataChanged);
}

TEST_F(EditScopeTest, ACommittedChildIsUndoneByItsParentsCancel)
{
    const StoreSnapshot before(store);
    EditScope parent(store);
    person("I2").Rare.edit().Reserved2 = QStringLiteral("parent");
    {
        EditScope child(store, &parent);
        AddSource(*this, QStringLiteral("Will"));
        // The child's copy of I1 is older than any the parent could take now.
        person("I1").Rare.edit().Reserved2 = QStringLiteral("child");
        child.commit();
    }
    person("I1").Rare.edit().Reserved2 = QStringLiteral("parent again");
    parent.rollback();
    EXPECT_TRUE(before.unchanged());
}

TEST_F(EditScopeTest, ACancelledChildLeavesWhatItsParentDid)
{
    EditScope parent(store);
    person("I2").Rare.edit().Reserved2 = QStringLiteral("parent");
    const Row kept = AddSource(*this, QStringLiteral("Kept"));
    const StoreSnapshot afterParent(store);
    {
        EditScope child(store, &parent);
        AddSource(*this, QStringLiteral("Dropped"));
        t().SourceRecords[kept].Title = QStringLiteral("Renamed");
        person("I2").Rare.edit().Reserved2 = QStringLiteral("child");
    } // not committed: rolled back
    EXPECT_TRUE(afterParent.unchanged());
    parent.commit();
    EXPECT_EQ(t().SourceRecords[kept].Title, u"Kept");
    EXPECT_EQ(person("I2").Rare->Reserved2, u"parent");
}

TEST_F(EditScopeTest, RemovedIndexEntriesComeBack)
{
    const Row n1 = store.GetNTableInd(u"N1");
    ASSERT_GT(n1, 0);
    const StoreSnapshot before(store);
    {
        EditScope scope(store);
        t().NoteRecords[n1].Text = QString();
        store.RemoveFromNTable(u"N1");
        EXPECT_EQ(store.GetNTableInd(u"N1"), 0);
    }
    EXPECT_EQ(store.GetNTableInd(u"N1"), n1);
    EXPECT_TRUE(before.unchanged());
}

} // namespace
} // namespace rw::testing
