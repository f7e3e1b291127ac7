#include "merge/BatchConfirmation.h"

#include "merge/Confirmation.h"
#include "merge/SlotRecords.h"
#include "store/RecordStore.h"
#include "store/RefLists.h"

#include <algorithm>
#include <set>

namespace rw {

namespace {

using RowKey = std::pair<MergeKind, Row>;

// The matches that take part in the apply though nobody confirmed them: a confirmed record
// points to them. A row that comes in as a new record is none: one offered as new only, and
// one offered a new record beside its match, which the confirmation window takes unless the
// user switches it.
std::vector<TakenAlong> UnconfirmedTakenAlong(const MergeData& data)
{
    std::vector<TakenAlong> taken;
    for (MergeKind kind : MergeKinds)
        for (Row r = 1; r <= data.tables.count(kind); ++r) {
            const MatchRow& row = data.tables.row(kind, r);
            if (!row.Done && row.LockFlag && row.ConfirmFlag != 1 && IsMatched(row) &&
                !row.LockRef.contains(CandidateSep))
                taken.push_back({kind, r, row.ProjectRow, row.ShownScore});
        }
    return taken;
}

// What the members of an incoming family say of its match. A spouse vouches for it when
// matched to the project family's spouse of that role; a child when matched to a child of the
// project family. A spouse new to a role the project family leaves empty, and a new child, come
// in with it and say nothing. A child matched without confirmation to someone outside the
// project family is a stray: the match is the child's doubt, not the family's, and the child
// comes in as a new one. Any other member speaks against the match, and so does a spouse left
// apart earlier: a new record in a role the project family fills.
struct MemberVoices {
    std::vector<Row> vouching; // match rows of the members that vouch
    bool against = false;
    std::vector<Row> strays; // match rows of the stray children

    static bool holds(const std::vector<Row>& rows, Row indi)
    {
        return std::find(rows.begin(), rows.end(), indi) != rows.end();
    }
};

// The voices of the members of an incoming family on a project family: its match, or one its
// members belong to.
MemberVoices VoicesOn(RecordStore& store, const MergeData& data, Row family, const FamRecord& match,
                      const std::set<RowKey>& leftApart)
{
    const SlotTables& incoming = store.slot(1);
    const SlotTables& project = store.slot(0);
    const FamRecord& fam = incoming.FamRecords[family];
    MemberVoices voices;
    auto member = [&](QStringView id) -> Row {
        const Row m = FindRecord(incoming, MergeKind::Indi, id);
        return m >= 1 && m <= data.tables.count(MergeKind::Indi) ? m : 0;
    };
    auto projectId = [&](Row m) {
        return RecordId(project, MergeKind::Indi, data.tables.row(MergeKind::Indi, m).ProjectRow);
    };
    auto spouse = [&](const Text& incomingId, const Text& matchId) {
        const Row m = incomingId.isEmpty() ? 0 : member(incomingId.view());
        if (m == 0)
            return; // no spouse, or a pointer to nobody: it brings nobody
        if (!IsMatched(data.tables.row(MergeKind::Indi, m)))
            voices.against =
                voices.against || !matchId.isEmpty() || leftApart.count({MergeKind::Indi, m}) != 0;
        else if (projectId(m) == matchId.view())
            voices.vouching.push_back(m);
        else
            voices.against = true;
    };
    spouse(fam.HusbandId, match.HusbandId);
    spouse(fam.WifeId, match.WifeId);
    ForEachListEntry(fam.ChildIds.view(), [&](QStringView id, int) {
        const Row m = member(id);
        if (m == 0 || !IsMatched(data.tables.row(MergeKind::Indi, m)))
            return true;
        if (ChildSeq(match.ChildIds.view(), projectId(m)) != 0)
            voices.vouching.push_back(m);
        else if (data.tables.row(MergeKind::Indi, m).ConfirmFlag == 1)
            voices.against = true;
        else
            voices.strays.push_back(m);
        return true;
    });
    return voices;
}

MemberVoices VoicesOf(RecordStore& store, const MergeData& data, Row family,
                      const std::set<RowKey>& leftApart)
{
    const Row match = data.tables.row(MergeKind::Fam, family).ProjectRow;
    return VoicesOn(store, data, family, store.slot(0).FamRecords[match], leftApart);
}

// A matched family whose members vouch for its match, at least atLeast of them.
bool FamilyVouches(RecordStore& store, const MergeData& data, Row family,
                   const std::set<RowKey>& leftApart, int atLeast)
{
    if (family < 1 || family > data.tables.count(MergeKind::Fam) ||
        !IsMatched(data.tables.row(MergeKind::Fam, family)))
        return false;
    const MemberVoices voices = VoicesOf(store, data, family, leftApart);
    return !voices.against && qsizetype(voices.vouching.size()) >= atLeast;
}

// Whether a new incoming family vouches for the match of its member indi: another member is
// matched to indi's relative in one family of the project, each in the same place as in the
// incoming family (a copy that gives a man another wife still names his son).
bool NewFamilyVouches(RecordStore& store, const MergeData& data, Row family, Row indi,
                      const std::set<RowKey>& leftApart)
{
    const SlotTables& project = store.slot(0);
    const Row match = data.tables.row(MergeKind::Indi, indi).ProjectRow;
    if (match < 1)
        return false;
    const IndiRecord& person = project.IndiRecords[match];
    bool vouched = false;
    auto projectFamily = [&](const Text& id) {
        const Row g = FindRecord(project, MergeKind::Fam, id.view());
        if (vouched || g < 1)
            return;
        const MemberVoices voices = VoicesOn(store, data, family, project.FamRecords[g], leftApart);
        vouched = voices.vouching.size() >= 2 && MemberVoices::holds(voices.vouching, indi);
    };
    ForEachListedRow(person.FamsRows.view(), project.FamsLinkRecords.count(),
                     [&](Row l) { projectFamily(project.FamsLinkRecords[l].FamilyId); });
    ForEachListedRow(person.FamcRows.view(), project.FamcLinkRecords.count(),
                     [&](Row l) { projectFamily(project.FamcLinkRecords[l].FamilyId); });
    return vouched;
}

// Whether a family of an incoming individual vouches for the individual's match: a matched
// family in which the individual and another member are matched to their places, or a new one
// whose members are matched to their places in a family of the project.
bool FamiliesVouch(RecordStore& store, const MergeData& data, Row indi,
                   const std::set<RowKey>& leftApart)
{
    const SlotTables& incoming = store.slot(1);
    const IndiRecord& person = incoming.IndiRecords[indi];
    bool vouched = false;
    auto family = [&](const Text& id) {
        const Row f = FindRecord(incoming, MergeKind::Fam, id.view());
        if (vouched || f < 1 || f > data.tables.count(MergeKind::Fam))
            return;
        if (!IsMatched(data.tables.row(MergeKind::Fam, f))) {
            vouched = NewFamilyVouches(store, data, f, indi, leftApart);
            return;
        }
        if (!FamilyVouches(store, data, f, leftApart, 2))
            return;
        vouched = !MemberVoices::holds(VoicesOf(store, data, f, leftApart).strays, indi);
    };
    ForEachListedRow(person.FamsRows.view(), incoming.FamsLinkRecords.count(),
                     [&](Row l) { family(incoming.FamsLinkRecords[l].FamilyId); });
    ForEachListedRow(person.FamcRows.view(), incoming.FamcLinkRecords.count(),
                     [&](Row l) { family(incoming.FamcLinkRecords[l].FamilyId); });
    return vouched;
}

} // namespace

std::vector<TakenAlong> ConfirmWithoutUser(RecordStore& store, MergeData& data)
{
    std::vector<TakenAlong> declined;
    std::set<RowKey> leftApart;
    for (;;) {
        ConfirmMergeDependencies(store, data);
        std::vector<TakenAlong> apart;
        auto leaveApart = [&](const TakenAlong& t) {
            if (leftApart.insert({t.kind, t.row}).second)
                apart.push_back(t);
        };
        const std::set<RowKey> before = leftApart;
        for (const TakenAlong& t : UnconfirmedTakenAlong(data)) {
            if (t.kind == MergeKind::Fam && FamilyVouches(store, data, t.row, before, 1)) {
                for (Row stray : VoicesOf(store, data, t.row, before).strays) {
                    const MatchRow& row = data.tables.row(MergeKind::Indi, stray);
                    leaveApart({MergeKind::Indi, stray, row.ProjectRow, row.ShownScore});
                }
                continue;
            }
            if (t.kind == MergeKind::Indi && FamiliesVouch(store, data, t.row, before))
                continue;
            leaveApart(t);
        }
        if (apart.empty()) {
            // As the confirmation window applies when nobody switches a row: a family that
            // brings a new spouse into a role its match fills comes in as a new family, with new
            // copies of its matched members, and the project's family stays as it is.
            SettleAlternatives(data, [](MergeKind, Row) { return true; });
            return declined;
        }
        for (const TakenAlong& t : apart)
            data.tables.row(t.kind, t.row).MatchFlag = -1;
        declined.insert(declined.end(), apart.begin(), apart.end());
        data.tables.ClearMergeLocks();
    }
}

} // namespace rw
