/*
 * Turns a choice of analysis sections into the sets of records an export may write, then runs the
 * export with them. PrepareExportCollections marks the chosen section roots, hands each person who
 * passes the member filter to a Gathering, and calls finish() once all are in. Gathering follows
 * the pointers of these persons through a worklist that visit() empties and refills until nothing
 * new turns up. Individuals come in only through addIndividual(), so a family or an association
 * draws in no relatives from outside the choice.
 */
#include "branches/BranchExport.h"

#include "branches/BranchAnalysis.h"
#include "core/FieldSeparators.h"
#include "gedcom/writer/WriteRecords.h"
#include "store/RecordStore.h"
#include "store/RefLists.h"

#include <unordered_set>

namespace rw {

namespace {

// The walk from the chosen individuals along every pointer their records write. Each record
// kind is entered once; structures written in place (events, citations, names, links) are
// walked each time their owner is. A worklist in place of recursion: notes cite sources that
// carry notes, and such chains can be as long as the project.
class Gathering {
public:
    Gathering(const RecordStore& store, BranchMembers& m) : store_(store), t_(store.active()), m_(m)
    {
        // Media objects are marked by row number, not by id, so there is a slot for each row up to
        // count(), and slot 0 stays unused. Five media records need six slots.
        m_.media.assign(size_t(t_.MediaRecords.count()) + 1, 0);
    }

    // The set refuses an id it already holds, so a person offered twice, as a section root and
    // again as a member, is walked once. A person with an empty id is left out.
    void addIndividual(Row row)
    {
        const Text& id = t_.IndiRecords[row].Id;
        if (!id.isEmpty() && m_.individuals.insert(id.view(), row))
            push(Kind::Indi, row);
    }
    void finish();

private:
    enum class Kind { Indi, Fam, Note, Source, Repo, Media, Event, Cite, Name, Asso, Place, Chan };
    struct Item {
        Kind kind;
        Row row;
    };

    // Row 0 stands for no record, so an optional reference such as a ChanRow can be passed without
    // a test. For Place and Chan the upper bound is tested in visit().
    void push(Kind kind, Row row)
    {
        if (row > 0)
            work_.push_back({kind, row});
    }
    template <class Table> void pushRows(Kind kind, const Table& table, const Text& rows)
    {
        ForEachListedRow(rows.view(), table.count(), [&](Row r) { push(kind, r); });
    }
    void notes(const Text& rows) { pushRows(Kind::Note, t_.NoteRecords, rows); }
    void cites(const Text& rows) { pushRows(Kind::Cite, t_.CiteRecords, rows); }
    void media(const Text& rows) { pushRows(Kind::Media, t_.MediaRecords, rows); }
    void events(const Text& rows) { pushRows(Kind::Event, t_.EventRecords, rows); }
    void family(const Text& id)
    {
        const Row fam = id.isEmpty() ? 0 : store_.GetFTableInd(id.view());
        if (fam != 0 && m_.families.insert(id.view(), fam))
            push(Kind::Fam, fam);
    }
    void submitters(const Text& ids)
    {
        ForEachListEntry(ids.view(), [&](QStringView id, int) {
            submitter(id);
            return true;
        });
    }
    // Matching is a linear scan that ignores letter case, and the first matching record wins. The
    // set is keyed by the id as the pointer spells it. Only the media rows lead further, so
    // submitters need no Kind of their own.
    void submitter(QStringView id)
    {
        if (id.isEmpty() || m_.submitters.find(id) != 0)
            return;
        const auto& table = t_.SubmRecords;
        for (Row r = 1; r <= table.count(); ++r) {
            if (table[r].Id.view().compare(id, Qt::CaseInsensitive) == 0) {
                m_.submitters.insert(id, r);
                media(table[r].MediaRows);
                return;
            }
        }
    }
    void source(const Text& id);
    void visit(const Item& item);

    const RecordStore& store_;
    const SlotTables& t_;
    BranchMembers& m_;
    std::vector<Item> work_;
    // Private notes and sources have no record of their own but are written in place each
    // time; their references are walked once.
    std::unordered_set<Row> privateNotes_, privateSources_;
};

// A private note or source: its number followed by ListSep, written in place by its owner.
bool IsPrivateId(const Text& id)
{
    return id.view().endsWith(ListSep);
}

void Gathering::source(const Text& id)
{
    if (id.isEmpty())
        return;
    const Row s = store_.GetSTableInd(id.view());
    if (s == 0)
        return;
    if (IsPrivateId(id)) {
        if (privateSources_.insert(s).second)
            push(Kind::Source, s);
        return;
    }
    if (m_.sources.insert(id.view(), s))
        push(Kind::Source, s);
}

void Gathering::finish()
{
    while (!work_.empty()) {
        const Item item = work_.back();
        work_.pop_back();
        visit(item);
    }
    // The header of every export names its submitter.
    submitter(HeaderSubmitter(t_));
    // The submitter may have queued media rows after the first loop ran dry, and those can lead on
    // to notes, citations and sources, so the list is drained a second time.
    while (!work_.empty()) {
        const Item item = work_.back();
        work_.pop_back();
        visit(item);
    }
}

// Cycles end because notes, sources and media are entered once: if note N1 cites source S1 and S1
// lists N1, the second visit to N1 finds its id in the set and queues nothing. The kinds written
// in place carry no mark and rely on this.
void Gathering::visit(const Item& item)
{
    const Row r = item.row;
    switch (item.kind) {
    case Kind::Indi: {
        const IndiRecord& x = t_.IndiRecords[r];
        ForEachListedRow(x.FamcRows.view(), t_.FamcLinkRecords.count(), [&](Row link) {
            family(t_.FamcLinkRecords[link].FamilyId);
            notes(t_.FamcLinkRecords[link].NoteRows);
        });
        ForEachListedRow(x.FamsRows.view(), t_.FamsLinkRecords.count(), [&](Row link) {
            family(t_.FamsLinkRecords[link].FamilyId);
            notes(t_.FamsLinkRecords[link].NoteRows);
        });
        notes(x.NoteRows);
        cites(x.CiteRows);
        media(x.MediaRows);
        events(x.EventRows);
        pushRows(Kind::Name, t_.NameRecords, x.NameRows);
        pushRows(Kind::Asso, t_.AssoRecords, x.Rare->AssoRows);
        submitters(x.SubmIds);
        submitters(x.Rare->AnciIds);
        submitters(x.Rare->DesiIds);
        push(Kind::Chan, x.ChanRow);
        break;
    }
    // Spouses and children are not followed. The family is entered for the member that links to
    // it, and its other persons join only if they were chosen themselves.
    case Kind::Fam: {
        const FamRecord& f = t_.FamRecords[r];
        notes(f.NoteRows);
        cites(f.CiteRows);
        media(f.MediaRows);
        events(f.EventRows);
        submitters(f.SubmIds);
        push(Kind::Chan, f.ChanRow);
        break;
    }
    case Kind::Note: {
        const NoteRecord& n = t_.NoteRecords[r];
        if (n.Id.isEmpty())
            return;
        if (IsPrivateId(n.Id)) {
            if (privateNotes_.insert(r).second)
                cites(n.CiteRows);
            return;
        }
        if (m_.notes.insert(n.Id.view(), r)) {
            cites(n.CiteRows);
            push(Kind::Chan, n.ChanRow);
        }
        break;
    }
    case Kind::Source: {
        const SourceRecord& s = t_.SourceRecords[r];
        notes(s.NoteRows);
        media(s.MediaRows);
        // DataRow and RepoCiteRow are single row numbers, not lists checked against a count, so
        // holds() guards each one before its table is indexed.
        if (t_.SourceDataRecords.holds(s.DataRow))
            notes(t_.SourceDataRecords[s.DataRow].NoteRows);
        if (t_.RepoCiteRecords.holds(s.RepoCiteRow)) {
            const RepoCiteRecord& rc = t_.RepoCiteRecords[s.RepoCiteRow];
            const Row repo = rc.RepoId.isEmpty() ? 0 : store_.GetRTableInd(rc.RepoId.view());
            if (repo != 0 && m_.repositories.insert(rc.RepoId.view(), repo))
                push(Kind::Repo, repo);
            // These notes belong to the citation of the repository, so they are followed whether
            // or not the repository was found or was new.
            notes(rc.NoteRows);
        }
        push(Kind::Chan, s.ChanRow);
        break;
    }
    case Kind::Repo: {
        const RepoRecord& x = t_.RepoRecords[r];
        notes(x.NoteRows);
        push(Kind::Place, x.PlaceRow);
        push(Kind::Chan, x.ChanRow);
        break;
    }
    case Kind::Media: {
        if (m_.media[size_t(r)])
            return;
        m_.media[size_t(r)] = 1;
        const MediaRecord& x = t_.MediaRecords[r];
        notes(x.NoteRows);
        cites(x.CiteRows);
        break;
    }
    case Kind::Event: {
        const EventRecord& e = t_.EventRecords[r];
        notes(e.NoteRows);
        cites(e.CiteRows);
        media(e.MediaRows);
        push(Kind::Place, e.PlaceRow);
        break;
    }
    case Kind::Cite: {
        const CiteRecord& c = t_.CiteRecords[r];
        source(c.SourceId);
        notes(c.NoteRows);
        media(c.MediaRows);
        break;
    }
    case Kind::Name: {
        const NameRecord& n = t_.NameRecords[r];
        notes(n.NoteRows);
        cites(n.CiteRows);
        break;
    }
    case Kind::Asso: {
        const AssoRecord& a = t_.AssoRecords[r];
        notes(a.NoteRows);
        cites(a.CiteRows);
        break;
    }
    case Kind::Place:
        if (t_.PlaceDetailRecords.holds(r)) {
            notes(t_.PlaceDetailRecords[r].NoteRows);
            cites(t_.PlaceDetailRecords[r].CiteRows);
        }
        break;
    case Kind::Chan:
        if (t_.ChanRecords.holds(r))
            notes(t_.ChanRecords[r].NoteRows);
        break;
    }
}

// The direct line is the union of ancestors and descendants, so a person flagged as either passes.
// A value outside the enumeration takes nobody.
bool FilterTakes(ExportMemberFilter filter, const BranchIndi& p)
{
    switch (filter) {
    case ExportMemberFilter::AllMembers:
        return true;
    case ExportMemberFilter::DirectLine:
        return p.IsDirectAncestor || p.IsDirectDescendant;
    case ExportMemberFilter::DirectAncestors:
        return p.IsDirectAncestor;
    case ExportMemberFilter::DirectDescendants:
        return p.IsDirectDescendant;
    }
    return false;
}

} // namespace

BranchMembers PrepareExportCollections(const BranchAnalysis& analysis, const RecordStore& store,
                                       const BranchExportChoice& choice)
{
    BranchMembers members;
    Gathering gathering(store, members);
    if (!analysis.completed())
        return members;
    // Rows index both the analysis and the live table, so the smaller count limits them: with 120
    // analysed persons and 100 records, rows 101 to 120 are passed over.
    const Row count = std::min<Row>(analysis.personCount(), store.active().IndiRecords.count());
    // The chosen section roots, as a mark per person, so that one pass over the persons serves
    // any number of sections.
    std::vector<char> chosenRoot(size_t(count) + 1, 0);
    bool any = false;
    for (const qint32 section : choice.sections) {
        if (section < 1 || section > analysis.latchCount())
            continue;
        const Row root = analysis.latch(section).RootIndi;
        if (root < 1 || root > count)
            continue;
        chosenRoot[size_t(root)] = 1;
        any = true;
        // A root taken here skips the member filter. With includeRoots off it can still come in
        // through the loop below, if it counts as a member of a chosen section and passes the
        // filter.
        if (choice.includeRoots)
            gathering.addIndividual(root);
    }
    // With no usable section the function stops before finish(), so not even the header's
    // submitter is gathered.
    if (!any)
        return members;
    for (Row p = 1; p <= count; ++p) {
        const BranchIndi& x = analysis.person(p);
        const Row root = x.FirstSectionRoot;
        if (root >= 1 && root <= count && chosenRoot[size_t(root)] && FilterTakes(choice.filter, x))
            gathering.addIndividual(p);
    }
    gathering.finish();
    return members;
}

ExportResult ExportBranch(RecordStore& store, const BranchMembers& members, ExportRequest request)
{
    // The request was passed by value, so the caller's own keeps its branch pointer. The sets have
    // to stay alive until ExportGedcom returns.
    request.branch = &members;
    return ExportGedcom(store, request);
}

} // namespace rw
