// EditNotice: what one edit changed, told when its EditScope ends. The windows that show the
// project (the record list, the panels, the pinned lists, the family view) subscribe to the
// editor's EditNotices and refresh from the notice instead of comparing copies of what they
// showed.
//
// A scope that commits tells the rows that differ from what they were when it opened (a row
// appended since counts as changed); a scope rolled back tells, as an undone notice, the rows it
// put back. A nested scope tells at its own end, so that the windows behind a stack of dialogs
// follow each confirmed dialog at once; its parent tells again at its end, covering the child's
// rows too.
#pragma once

#include "store/RecordTable.h"
#include "store/Records.h"

#include <QtGlobal>

#include <array>
#include <functional>
#include <memory>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

namespace rw {

class CommandScope;
class EditScope;
class RecordStore;
struct ChangeTracking;

// The record tables of a slot, in the order of SlotTables::forEachTable.
enum class EditedTable {
    Individuals,
    Families,
    Names,
    Events,
    PlaceDetails,
    Addresses,
    Associations,
    ChildLinks,
    SpouseLinks,
    Citations,
    CitationTexts,
    ChangeRecords,
    Notes,
    Sources,
    SourceData,
    SourceEvents,
    Repositories,
    RepoCitations,
    RepoCalls,
    Media,
    Spares,
    Tags,
    Submitters,
    Count
};

// The table of a record type.
template <class R> constexpr EditedTable EditedTableOf()
{
    using Order = std::tuple<IndiRecord, FamRecord, NameRecord, EventRecord, PlaceDetailRecord,
                             AddrRecord, AssoRecord, FamcLinkRecord, FamsLinkRecord, CiteRecord,
                             CiteTextRecord, ChanRecord, NoteRecord, SourceRecord, SourceDataRecord,
                             SourceEventRecord, RepoRecord, RepoCiteRecord, RepoCallRecord,
                             MediaRecord, SpareRecord, TagRecord, SubmRecord>;
    static_assert(std::tuple_size_v<Order> == size_t(EditedTable::Count));
    return [&]<size_t... I>(std::index_sequence<I...>)
    {
        int found = -1;
        ((std::is_same_v<R, std::tuple_element_t<I, Order>> ? found = int(I) : 0), ...);
        return EditedTable(found);
    }
    (std::make_index_sequence<size_t(EditedTable::Count)>());
}

struct EditNotice {
    // Per table, the rows written with a different content or appended (or, undone, put back or
    // dropped), ascending.
    std::array<std::vector<Row>, size_t(EditedTable::Count)> rows;
    // The individuals and families whose record or any part of it (names, events and their
    // places and addresses, links, associations, citations, change records) is among the rows,
    // ascending.
    // A child or spouse link counts for its family as well as for its individual.
    std::vector<Row> individuals;
    std::vector<Row> families;
    // The individuals among them whose names changed: a personal name of theirs, or their list
    // of names (another main name).
    std::vector<Row> renamed;
    bool header = false;       // the header or the submission record
    bool placeLibrary = false; // an entry of the place library added, renamed or dropped
    bool mediaLibrary = false;
    bool undone = false; // a Cancel put the rows back as they were
    // The scope that told hands what it kept to a parent scope, whose Cancel can still take it
    // back; the parent tells it again at its end.
    bool handedOn = false;
    int depth = 0; // scopes open around the one that told (0 for an outermost scope)

    const std::vector<Row>& of(EditedTable table) const { return rows[size_t(table)]; }
    bool touches(EditedTable table) const { return !of(table).empty(); }
    bool holds(EditedTable table, Row row) const;
    bool holdsIndividual(Row indi) const;
    bool holdsFamily(Row fam) const;
    bool isRenamed(Row indi) const;
    bool isEmpty() const;
    // Some individual's name changed.
    bool names() const { return !renamed.empty(); }

    // Adds other's rows and records and its flags to this notice's.
    void merge(const EditNotice& other);
};

// The subscribers of the notices of one record store. The store names its hub
// (RecordStore::setNotices); scopes over a store without one tell nothing.
class EditNotices {
public:
    using Subscriber = std::function<void(const EditNotice&)>;

    // Subscribed for as long as the subscription lives.
    class Subscription {
    public:
        Subscription() = default;
        Subscription(Subscription&& other) noexcept;
        Subscription& operator=(Subscription&& other) noexcept;
        ~Subscription();

    private:
        friend class EditNotices;
        Subscription(EditNotices* hub, int id) : hub_(hub), id_(id) {}
        EditNotices* hub_ = nullptr;
        int id_ = 0;
    };

    EditNotices() = default;
    EditNotices(const EditNotices&) = delete;
    EditNotices& operator=(const EditNotices&) = delete;

    [[nodiscard]] Subscription subscribe(Subscriber subscriber);
    // Tells every subscriber, in the order they subscribed; an empty notice tells nobody. A
    // subscriber may subscribe or end a subscription meanwhile.
    void publish(const EditNotice& notice);

    // The scopes open now; a scope counts itself from its opening to its end.
    int openScopes() const { return openScopes_; }
    void scopeOpened() { ++openScopes_; }
    void scopeEnded() { --openScopes_; }

private:
    void unsubscribe(int id);

    struct Entry {
        int id;
        Subscriber subscriber;
    };
    std::vector<Entry> subscribers_;
    int nextId_ = 1;
    int openScopes_ = 0;
    int publishing_ = 0; // notices being told (a subscriber may end an edit of its own)
};

// What the edits made from its making on changed, for a caller that opens a dialog and then asks
// whether the dialog changed a record. It holds a scope of its own, nested in parent, that keeps
// what is written while no other scope is open (a dialog without a scope of its own) and hands it
// on to parent; a dialog's own scope that opens beside it counts when it is confirmed, not when it
// is cancelled, and the scopes nested deeper are covered by theirs.
class EditsSeen {
public:
    explicit EditsSeen(RecordStore& store, EditScope* parent = nullptr);
    ~EditsSeen();
    EditsSeen(const EditsSeen&) = delete;
    EditsSeen& operator=(const EditsSeen&) = delete;

    // The scope for the dialogs opened under it to nest in (null once the watch ended).
    EditScope* scope() const;
    // What changed; the first call ends the watch.
    const EditNotice& notice();
    bool changed(EditedTable table, Row row) { return notice().holds(table, row); }
    template <class R> bool changed(const RecordTable<R>&, Row row)
    {
        return changed(EditedTableOf<R>(), row);
    }

private:
    std::unique_ptr<CommandScope> scope_;
    EditNotice seen_;
    int depth_ = 0;
    EditNotices::Subscription subscription_;
};

// Puts the individuals and families of a notice on the report engine's changed lists, so that
// the report model kept between report windows rebuilds them. Only what is kept for good counts:
// a notice handed on to a parent scope is told again by the parent, and a Cancel put back the
// changed lists with the rows.
void MarkNoticeForReports(ChangeTracking& changes, const EditNotice& notice);

} // namespace rw
