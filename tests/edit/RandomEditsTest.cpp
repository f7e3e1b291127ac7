// Ten thousand random edits on a real family tree: the store stays consistent after every one,
// and a project save and load, and a GEDCOM export read back, hold the same families.
#include "../store/ProjectTestSupport.h"
#include "EditFixture.h"

#include "edit/ChangeRecordEdits.h"
#include "gedcom/writer/GedcomExport.h"
#include "store/FamilyLinks.h"
#include "support/OutsideFiles.h"
#include "support/TestPaths.h"

#include <map>
#include <random>

using namespace rw;
using namespace rw::testing;

namespace {

// Every live family as "husband|wife|children", by identifier.
std::map<QString, QString> Families(RecordStore& store)
{
    // The key is the identifier and not the row, so two stores that number their rows differently
    // can still compare equal. The children keep their list order, so a lost move shows up as a
    // difference.
    std::map<QString, QString> out;
    const RecordTable<FamRecord>& families = store.active().FamRecords;
    for (Row r = 1; r <= families.count(); ++r) {
        const FamRecord& f = families[r];
        if (!f.Deleted)
            out[f.Id.toString()] = f.HusbandId.toString() + u'|' + f.WifeId.toString() + u'|' +
                                   f.ChildIds.toString().replace(ListSep, u',');
    }
    return out;
}

class RandomEdits : public ProjectTest {
protected:
    // The fixed seed makes a run repeatable, so a failure at operation n comes back at n. Adding
    // or removing a single draw anywhere changes all the operations after it.
    std::mt19937 rng{59};

    // Gives 0 to n - 1, and 0 without a draw when n is not positive.
    int below(int n) { return n <= 0 ? 0 : int(rng() % unsigned(n)); }
    template <class R> Row liveRow(const RecordTable<R>& table)
    {
        // Eight tries at random instead of a search: 0 can mean an empty table, but also that
        // every try hit a deleted row. Callers must take 0 as "no row".
        for (int tries = 0; tries < 8 && table.count() > 0; ++tries) {
            const Row r = 1 + below(table.count());
            if (!table[r].Deleted)
                return r;
        }
        return 0;
    }
    // A child of the family: its row and its position in the list (from 1).
    std::pair<Row, int> someChild(Row fam)
    {
        QList<QStringView> ids;
        ForEachListEntry(store.active().FamRecords[fam].ChildIds.view(), [&](QStringView e, int) {
            ids.append(e);
            return true;
        });
        if (ids.isEmpty())
            return {0, 0};
        const int at = below(int(ids.size()));
        // The list holds identifiers, so the row has to be looked up. The position counts from 1,
        // as MoveChild takes it, and {0, 0} stands for a family without children.
        return {store.GetITableInd(ids[at]), at + 1};
    }

    // One random operation; its name for the failure message.
    const char* step(RecordEditing& edit)
    {
        SlotTables& t = store.active();
        const Row i = liveRow(t.IndiRecords);
        const Row f = liveRow(t.FamRecords);
        // The bounds below are cumulative: 10 to 13 is a new family, so four draws in a hundred,
        // and 93 to 99 falls through to the last operation.
        const int op = below(100);
        if (op < 10) {
            // The two operations that add records come before the test for row 0, so they also run
            // when no live row was found; f may be 0 here.
            edit.AddIndi(NewIndiRole(below(4)), f);
            return "new individual";
        }
        if (op < 14) {
            edit.AddFam();
            return "new family";
        }
        if (i == 0 || f == 0)
            return "nothing";
        if (op < 30) {
            // Without this test a person could be linked twice to one family, for example as both
            // husband and child.
            if (IndiInFam(store, i, f))
                return "already a member";
            const int role = below(3);
            // The role is drawn without regard to sex or to a partner already in that place, so
            // the attach calls have to cope with both.
            role == 0 ? edit.AttachHusband(i, f)
                      : (role == 1 ? edit.AttachWife(i, f) : edit.AttachChild(i, f));
            return "link";
        }
        if (op < 36) {
            below(2) ? edit.DetachHusband(f) : edit.DetachWife(f);
            return "remove a partner";
        }
        const auto [child, position] = someChild(f);
        if (op < 46) {
            if (child)
                edit.DetachChild(child, f);
            return "remove a child";
        }
        if (op < 54) {
            // Called even when the family has no children, with position 0, and also for moves
            // past either end of the list. The store must stay consistent through these too.
            edit.MoveChild(f, position, below(2) ? 1 : -1);
            return "move a child";
        }
        if (op < 60) {
            // The position is 1 to 3 whatever the person has, so it often points beyond the list.
            below(2) ? edit.MoveSpouseFam(i, 1 + below(3), 1)
                     : edit.MoveParentFam(i, 1 + below(3), -1);
            return "move a family";
        }
        if (op < 70) {
            if (child)
                edit.SetPedigree(child, f, qint16(below(4)), below(2), below(2));
            return "pedigree";
        }
        if (op < 76) {
            // Includes texts that are no valid count: a negative number, 40000, which is above the
            // 32767 a qint16 can hold, and a letter.
            static const char16_t* const counts[] = {u"0", u"3", u"-2", u"40000", u"x", u"12"};
            edit.SetChildCount(f, counts[below(6)]);
            return "number of children";
        }
        if (op < 82) {
            NameParts name;
            name.given = QStringLiteral("Given %1").arg(below(50));
            // GEDCOM sets the surname off with slashes, so slashes inside it test the export and
            // the reading back.
            name.surname = below(2) ? QStringLiteral("Name/With/Slashes") : QString();
            edit.SetNameParts(i, name);
            return "name";
        }
        if (op < 85) {
            // A locked person is not spared by later steps: they go on editing and deleting
            // without looking at the restriction.
            ApplyChangeRecordEdit(edit, {u'I', i},
                                  {{}, true, below(2) ? QStringLiteral("locked") : QString()});
            return "restriction";
        }
        if (op < 91) {
            edit.DeleteIndi(i);
            return "delete an individual";
        }
        if (op < 93) {
            edit.DeleteFam(f);
            return "delete a family";
        }
        if (IndiInFam(store, i, f))
            return "already a member";
        edit.AttachChild(i, f);
        return "link a child";
    }
};

TEST_F(RandomEdits, KeepARealTreeConsistentThroughSaveLoadAndExport)
{
    RW_NEEDS_TESTDATA();
    {
        GedcomLoad load;
        GedcomReader reader(store, load, nullptr, nullptr);
        ASSERT_TRUE(reader.ReadGEDCOMFile(rw::test::TestdataPath("/programs/kennedy.ged")));
    }
    // Checked before the first edit, so that a finding inside the loop can be laid to the
    // operation it names.
    ASSERT_TRUE(CheckStoreInvariants(store).empty()) << Findings(CheckStoreInvariants(store));
    RecordEditing edit(store, state);
    for (int n = 0; n < 10'000; ++n) {
        const char* name = step(edit);
        const std::vector<StoreFinding> findings = CheckStoreInvariants(store);
        ASSERT_TRUE(findings.empty()) << "after operation " << n << " (" << name << ")\n"
                                      << Findings(findings);
    }
    const std::map<QString, QString> families = Families(store);
    // Guards the comparisons below: after so many deletions, two nearly empty maps would be equal
    // and prove little.
    ASSERT_GT(families.size(), 40u);

    save(EncodingUtf8Bom);
    ASSERT_FALSE(state.DataChanged);
    RecordStore loaded(ctx);
    ASSERT_TRUE(loadInto(loaded));
    EXPECT_TRUE(CheckStoreInvariants(loaded).empty()) << Findings(CheckStoreInvariants(loaded));
    EXPECT_EQ(Families(loaded), families);

    ExportJob job(store);
    job.target = TargetRootweave;
    job.settings.charSet = ExportCharSet::Utf8;
    job.flags.gedExportActive = true;
    const QString ged = dir.filePath(QStringLiteral("edited.ged"));
    ASSERT_EQ(SaveGed(job, ged).status, ExportStatus::Written);
    RecordStore reread(ctx);
    GedcomLoad load;
    GedcomReader reader(reread, load, nullptr, nullptr);
    ASSERT_TRUE(reader.ReadGEDCOMFile(ged));
    EXPECT_TRUE(CheckStoreInvariants(reread).empty()) << Findings(CheckStoreInvariants(reread));
    // Compared with the map taken before saving, so the export has to keep the identifiers and the
    // order of children as well as the links.
    EXPECT_EQ(Families(reread), families);
}

} // namespace
