// The invariant checker finds each kind of fault in a hand-broken copy of the small family, and
// leaves the store as it found it.
#include "EditFixture.h"

#include "store/RefLists.h"

#include <functional>

using namespace rw;
using namespace rw::testing;

namespace {

// Checks the invariant checker against a table of single faults. Each case reads a fresh family,
// breaks it in one way and collects the findings, which must all be of the expected kind, so a
// fault that also sets off another kind fails. A note's back references are compared before and
// after the check to see that it did not alter them.
TEST(StoreInvariants, FindEachKindOfFaultInAHandBrokenFamily)
{
    const struct {
        const char* name;
        std::function<void(FamilyProject&)> breakIt;
        StoreFault fault;
    } cases[] = {
        {"a husband without his spouse link", [](auto& f) { f.family("F1").HusbandId = u"I5"; },
         StoreFault::OneSidedLink},
        {"a child link the family does not list",
         [](auto& f) { f.family("F1").ChildIds = ListSep + QStringLiteral("I4"); },
         StoreFault::OneSidedLink},
        {"a stated number of children below zero", [](auto& f) { f.family("F2").ChildCount = -1; },
         StoreFault::NegativeChildCount},
        {"an adopted child link without its ADOP event",
         [](auto& f) {
             const Row link = ListEntryRow(f.person("I3").FamcRows.view().mid(1));
             f.t().FamcLinkRecords[link].PediCode = 0;
         },
         StoreFault::AdoptionOutOfStep},
        {"a family naming a deleted individual",
         [](auto& f) {
             // Flag and identifier table are changed together, as for a properly deleted
             // individual. What remains wrong is only the family that still names I6.
             f.person("I6").Deleted = FlagTrue;
             f.store.RemoveFromITable(u"I6");
         },
         StoreFault::DeletedReference},
        {"an identifier held twice", [](auto& f) { f.person("I5").Id = u"I1"; },
         StoreFault::ReusedIdentifier},
        {"an identifier above the highest number",
         [](auto& f) { f.t().HighIds[HighIdNums::Individual] = 3; }, StoreFault::ReusedIdentifier},
        {"a name that has lost its owner",
         [](auto& f) {
             f.t().NameRecords[ListEntryRow(f.person("I1").NameRows.view().mid(1))].Owner.clear();
         },
         StoreFault::MissingBackReference},
        {"a note listing an individual that no longer refers to it",
         [](auto& f) { f.t().NoteRecords[1].BackRefs.append(ListSep + QStringLiteral("I1")); },
         StoreFault::StaleBackReference},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FamilyProject f;
        ASSERT_TRUE(f.read());
        c.breakIt(f);
        // Copied after the break, because the last case alters this very list. Comparing with the
        // list as read would blame the checker for that.
        const Text noteRefs = f.t().NoteRecords[1].BackRefs;
        const std::vector<StoreFinding> findings = CheckStoreInvariants(f.store);
        // std::all_of is true for an empty range, so without this line a checker that found
        // nothing would pass every case.
        ASSERT_FALSE(findings.empty());
        EXPECT_TRUE(std::all_of(findings.begin(), findings.end(), [&](const StoreFinding& x) {
            return x.fault == c.fault;
        })) << Findings(findings);
        EXPECT_EQ(f.t().NoteRecords[1].BackRefs, noteRefs);
    }
}

} // namespace
