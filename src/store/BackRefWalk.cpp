// The back-reference walk: for every row of a slot, the row's entry goes into the owner field or
// back-reference list of every record the row refers to.
//
// A large slot is walked on several threads at once, split by target: each thread enters only the
// references into its own share of the target tables (the tables whose Owner or BackRefs fields
// take entries), and walks every table that refers into its share in the same order as the single
// walk does. Each target field is therefore written by one thread only, and receives exactly the
// entries, in exactly the order, that the walk on one thread gives it.
//
// What the threads share, and why that is safe:
// - The walked fields (row lists, identifiers, rows) are only read, through views, with one
//   exception: an individual's note list stored without its leading separator is put right as
//   the walk meets it. Only the share that enters notes reads those lists, and that share is the
//   calling thread's.
// - The identifier indexes are only read (IdIndex::find keeps no cache).
// - Texts have a plain reference count, and a pooled text's chunk a plain live count. A worker
//   makes its texts itself (its own Entry per row), from a text pool of its own that ends with
//   it, and frees only texts it made during this walk: every target field of a worker's share is
//   empty when the walk starts. So until the worker is joined, the counts of its texts and of its
//   pool's chunks change on the worker alone; from then on they belong to the calling thread.
//   A GEDCOM read fills none of those fields, and a project load empties all of them before it
//   walks (media objects' lists and counts as their rows are read, the appendix fields before a
//   rebuild). The change records' owners are the exception: a change record names one owner, so
//   the walk replaces what the owner field holds, which may be an owner set before
//   (CreateChangeBackReferences); those stay with the calling thread.
// - Only the calling thread runs the queued events (LongWork, and between waits once its own
//   share is done); a worker looks at a stop flag every few thousand rows, which the calling
//   thread raises on a cancel before it joins them.
// - A GEDCOM read searches for ancestry loops beside the walk; that search reads the family
//   links and identifiers, which no share writes.
#include "store/BackRefs.h"

#include "core/RunControl.h"
#include "platform/Worker.h"
#include "store/LongWork.h"
#include "store/RecordStore.h"
#include "store/RefLists.h"
#include "store/TextPool.h"

#include <array>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <optional>
#include <vector>

namespace rw {

namespace {

// A set of target tables, one bit per table.
using Targets = std::uint32_t;

template <class R> constexpr Targets TargetOf = 0;
template <> constexpr Targets TargetOf<CiteRecord> = 1u << 0;
template <> constexpr Targets TargetOf<CiteTextRecord> = 1u << 1;
template <> constexpr Targets TargetOf<EventRecord> = 1u << 2;
template <> constexpr Targets TargetOf<FamcLinkRecord> = 1u << 3;
template <> constexpr Targets TargetOf<FamsLinkRecord> = 1u << 4;
template <> constexpr Targets TargetOf<AssoRecord> = 1u << 5;
template <> constexpr Targets TargetOf<NameRecord> = 1u << 6;
template <> constexpr Targets TargetOf<PlaceDetailRecord> = 1u << 7;
template <> constexpr Targets TargetOf<SourceDataRecord> = 1u << 8;
template <> constexpr Targets TargetOf<SourceEventRecord> = 1u << 9;
template <> constexpr Targets TargetOf<RepoCiteRecord> = 1u << 10;
template <> constexpr Targets TargetOf<ChanRecord> = 1u << 11;
template <> constexpr Targets TargetOf<SourceRecord> = 1u << 12;
template <> constexpr Targets TargetOf<FamRecord> = 1u << 13;
template <> constexpr Targets TargetOf<RepoRecord> = 1u << 14;
template <> constexpr Targets TargetOf<NoteRecord> = 1u << 15;
template <> constexpr Targets TargetOf<MediaRecord> = 1u << 16;
constexpr Targets AllTargets = (1u << 17) - 1;

// The shares of a walk on threads. What a share costs is mostly the reading of the tables it
// walks, so the targets that one walk of a big table serves go together, and the shares come out
// about even on a large tree: the sources' lists of citations (the citations), the owners of
// the events' citations and place details (mostly the events), the parts of the individuals
// (events, names, child and spouse links: the individuals and families), and the rest, which
// takes the notes and the change records' owners (see above) and stays on the calling thread.
constexpr Targets Shares[] = {
    AllTargets & ~(TargetOf<SourceRecord> | TargetOf<CiteRecord> | TargetOf<PlaceDetailRecord> |
                   TargetOf<EventRecord> | TargetOf<NameRecord> | TargetOf<FamcLinkRecord> |
                   TargetOf<FamsLinkRecord>),
    TargetOf<SourceRecord>,
    TargetOf<CiteRecord> | TargetOf<PlaceDetailRecord>,
    TargetOf<EventRecord> | TargetOf<NameRecord> | TargetOf<FamcLinkRecord> |
        TargetOf<FamsLinkRecord>,
};
// Every target in exactly one share.
constexpr bool SharesPartitionTargets()
{
    Targets seen = 0;
    for (const Targets share : Shares) {
        if (share & seen)
            return false;
        seen |= share;
    }
    return seen == AllTargets;
}
static_assert(SharesPartitionTargets());
static_assert((Shares[0] & TargetOf<NoteRecord>) && (Shares[0] & TargetOf<ChanRecord>));

// Below this many rows in all, the walk stays on the calling thread: starting threads would
// cost more than they save.
constexpr qint64 ThreadedRows = 50'000;

// The entry of one walked row ("\x07I12"), written out when a field first takes it. Most fields it
// goes to are empty owner fields; those all share one block of the entry instead of a copy each.
// A list that holds entries already takes a copy of the characters.
class Entry {
public:
    Entry(char16_t letter, Row row) : letter_(letter), row_(row) {}

    void appendTo(Text& field)
    {
        if (!field.isEmpty()) {
            field.append(text());
            return;
        }
        if (shared_.isEmpty())
            shared_ = Text(text());
        field = shared_;
    }

private:
    QStringView text()
    {
        if (!text_)
            text_.emplace(letter_, row_);
        return text_->view();
    }

    char16_t letter_;
    Row row_;
    std::optional<EntryText> text_;
    Text shared_;
};

// What a walked row refers to is told to a sink, one call per reference:
//   owners(table, rows)      the parts of `table` listed in `rows` belong to the row
//   owner(table, row)        the part at `row` does (0: none)
//   shared(table, id, kind, field)  the record that identifier `id` names in the index of `kind`
//                            lists the row in `field` (row 0 takes an identifier not indexed)
//   notes(rows), media(rows) the shared notes and media objects listed in `rows` list the row
//   change(row)              the change record at `row` belongs to the row
// The appender enters the references into its targets; the prefetcher asks for the lists of a
// row further on, so that the walk does not wait on memory for every list it reads; the reach
// collects the targets a kind of row refers to. Each enters or fetches only what refers into its
// share of the targets.

class Appender {
public:
    static constexpr bool Writes = true;
    Appender(SlotTables& t, const RecordStore& store, Entry& e, Targets mine)
        : t_(t), store_(store), e_(e), mine_(mine)
    {
    }

    template <class R> bool enters() const { return (mine_ & TargetOf<R>) != 0; }

    template <class R> void owners(RecordTable<R>& table, const Text& rows)
    {
        if (enters<R>())
            ForEachListedRow(rows.view(), table.count(),
                             [&](Row row) { e_.appendTo(table[row].Owner); });
    }
    template <class R> void owner(RecordTable<R>& table, Row row)
    {
        if (enters<R>() && row > 0 && row <= table.count())
            e_.appendTo(table[row].Owner);
    }
    template <class R>
    void shared(RecordTable<R>& table, const Text& id, IndexKind kind, Text R::*field)
    {
        if (!enters<R>() || id.isEmpty())
            return;
        const Row row = store_.GetIndexRow(kind, id.view());
        if (row >= 0 && row <= table.count())
            e_.appendTo(table[row].*field);
    }
    void notes(const Text& rows)
    {
        if (enters<NoteRecord>())
            ForEachListedRow(rows.view(), t_.NoteRecords.count(),
                             [&](Row row) { e_.appendTo(t_.NoteRecords[row].BackRefs); });
    }
    void media(const Text& rows)
    {
        if (!enters<MediaRecord>())
            return;
        ForEachListedRow(rows.view(), t_.MediaRecords.count(), [&](Row row) {
            MediaRecord& m = t_.MediaRecords[row];
            e_.appendTo(m.BackRefs);
            ++m.RefCount;
        });
    }
    void change(Row row)
    {
        if (enters<ChanRecord>() && t_.ChanRecords.holds(row)) {
            t_.ChanRecords[row].Owner.clear();
            e_.appendTo(t_.ChanRecords[row].Owner);
        }
    }

private:
    SlotTables& t_;
    const RecordStore& store_;
    Entry& e_;
    Targets mine_;
};

// Asks for the memory that the walk needs at a row further on: the fields of the row that name
// its references (Stage::Fields), or, nearer, the characters of the lists and identifiers they
// hold (Stage::Lists), which then read without waiting for memory.
enum class Stage { Fields, Lists };

template <Stage S> class Prefetcher {
public:
    static constexpr bool Writes = false;
    explicit Prefetcher(Targets mine) : mine_(mine) {}

    template <class R> void owners(RecordTable<R>&, const Text& rows) { fetch<R>(rows); }
    template <class R> void owner(RecordTable<R>&, const Row& row) { fetchField<R>(&row); }
    template <class R> void shared(RecordTable<R>&, const Text& id, IndexKind, Text R::*)
    {
        fetch<R>(id);
    }
    void notes(const Text& rows) { fetch<NoteRecord>(rows); }
    void media(const Text& rows) { fetch<MediaRecord>(rows); }
    void change(const Row& row) { fetchField<ChanRecord>(&row); }

private:
    template <class R> void fetch(const Text& field)
    {
        if constexpr (S == Stage::Fields) {
            fetchField<R>(&field);
        } else if ((mine_ & TargetOf<R>) && !field.isEmpty()) {
            __builtin_prefetch(field.view().utf16());
        }
    }
    template <class R> void fetchField(const void* field)
    {
        if (S == Stage::Fields && (mine_ & TargetOf<R>))
            __builtin_prefetch(field);
    }
    Targets mine_;
};

// The targets a kind of row refers to, whatever its fields hold.
class Reach {
public:
    static constexpr bool Writes = false;

    template <class R> void owners(RecordTable<R>&, const Text&) { found |= TargetOf<R>; }
    template <class R> void owner(RecordTable<R>&, Row) { found |= TargetOf<R>; }
    template <class R> void shared(RecordTable<R>&, const Text&, IndexKind, Text R::*)
    {
        found |= TargetOf<R>;
    }
    void notes(const Text&) { found |= TargetOf<NoteRecord>; }
    void media(const Text&) { found |= TargetOf<MediaRecord>; }
    void change(Row) { found |= TargetOf<ChanRecord>; }

    Targets found = 0;
};

// The pace of a worker: every few thousand rows it looks whether the walk was stopped.
class StopCheck {
public:
    explicit StopCheck(const std::atomic<bool>& stop) : stop_(stop) {}
    bool next() { return ++rows_ % CheckRows != 0 || !stop_.load(std::memory_order_relaxed); }

private:
    static constexpr unsigned CheckRows = 4096;
    const std::atomic<bool>& stop_;
    unsigned rows_ = 0;
};

// The walk over one slot: each step appends the walked row's entry to the records it refers to.
// The tables are walked in letter order and each row's references in the order of refer(), which
// is the order of every back-reference list.
class BackRefWalk {
public:
    explicit BackRefWalk(RecordStore& store)
        : store_(store), t_(store.active()), work_(store.context())
    {
    }

    // False when the run was cancelled.
    bool run(WalkThreads threads)
    {
        const bool many = threads == WalkThreads::Many ||
                          (threads == WalkThreads::BySize && rows() >= ThreadedRows);
        return many ? walkOnThreads() : walk(AllTargets, work_);
    }

    // Only the owner keys of the change records.
    void changeOwners()
    {
        auto owners = [&](auto& table, char16_t letter) {
            for (Row row = 1; row <= table.count(); ++row) {
                Entry e(letter, row);
                Appender(t_, store_, e, AllTargets).change(table[row].ChanRow);
            }
        };
        owners(t_.FamRecords, u'E');
        owners(t_.IndiRecords, u'I');
        owners(t_.SubmRecords, u'K');
        owners(t_.NoteRecords, u'N');
        owners(t_.RepoRecords, u'O');
        owners(t_.SourceRecords, u'T');
    }

private:
    // How many rows ahead the lists are fetched: far enough to hide a miss, near enough to find
    // the lines still cached; the fields that hold them are fetched as far again ahead.
    static constexpr Row ListsAhead = 16;
    static constexpr Row FieldsAhead = 2 * ListsAhead;
    // How long the calling thread waits on the workers between two yields.
    static constexpr std::chrono::milliseconds WaitBetweenYields{20};

    qint64 rows()
    {
        qint64 all = 0;
        forEachWalked([&](auto& table, char16_t) {
            all += table.count();
            return true;
        });
        return all;
    }

    // f(table, letter) for every walked table in letter order while f answers true.
    template <class F> bool forEachWalked(F&& f)
    {
        return f(t_.CiteRecords, u'B') && f(t_.EventRecords, u'D') && f(t_.FamRecords, u'E') &&
               f(t_.FamcLinkRecords, u'F') && f(t_.FamsLinkRecords, u'G') &&
               f(t_.AssoRecords, u'H') && f(t_.IndiRecords, u'I') && f(t_.SubmRecords, u'K') &&
               f(t_.NoteRecords, u'N') && f(t_.RepoRecords, u'O') &&
               f(t_.RepoCiteRecords, u'P') && f(t_.SourceDataRecords, u'R') &&
               f(t_.SourceRecords, u'T') && f(t_.MediaRecords, u'U') &&
               f(t_.NameRecords, u'V') && f(t_.PlaceDetailRecords, u'W') &&
               f(t_.ChanRecords, u'X');
    }

    // Every table that refers into `mine`, entering only those references; false when `pace`
    // stopped the walk.
    template <class Pace> bool walk(Targets mine, Pace& pace)
    {
        return forEachWalked([&](auto& table, char16_t letter) {
            return walkTable(table, letter, mine, pace);
        });
    }

    // The shares after the first on workers, the first here; a share whose thread cannot be
    // started is walked here too. A worker that is left (this thread failed) is stopped and
    // joined as it goes.
    bool walkOnThreads()
    {
        std::array<Worker, std::size(Shares) - 1> workers;
        Targets here = Shares[0];
        for (std::size_t i = 0; i < workers.size(); ++i) {
            Worker& worker = workers[i];
            const Targets share = Shares[i + 1];
            const bool started = worker.start([this, share, &worker] {
                const TextPool texts; // its entries, as the calling thread's come from its own
                StopCheck pace(worker.stopFlag());
                walk(share, pace);
            });
            if (!started)
                here |= share; // no thread to be had: walked here, with the same result
        }
        bool going = walk(here, work_);
        for (Worker& worker : workers)
            going = going && waitYielding(worker);
        if (!going) {
            for (Worker& worker : workers)
                worker.requestStop();
        }
        for (Worker& worker : workers)
            worker.join(); // rethrows what failed on the worker
        return going;
    }

    // Waits for a worker, letting the queued events run meanwhile; false when the run was
    // cancelled.
    bool waitYielding(Worker& worker)
    {
        RunContext& context = store_.context();
        while (!worker.waitFor(WaitBetweenYields)) {
            GoDoEvents(context);
            if (!context.flags().processActive)
                return false;
        }
        return true;
    }

    // The targets a row of `R` refers to, whatever its fields hold.
    template <class R> Targets reachOf()
    {
        R probe;
        Reach reach;
        refer(probe, reach);
        return reach.found;
    }

    // Rows 1 to count, asking `pace` before each.
    template <class R, class Pace>
    bool walkTable(RecordTable<R>& table, char16_t letter, Targets mine, Pace& pace)
    {
        if ((reachOf<R>() & mine) == 0)
            return true;
        Prefetcher<Stage::Fields> fields(mine);
        Prefetcher<Stage::Lists> lists(mine);
        const Row count = table.count();
        for (Row row = 1; row <= count; ++row) {
            if (!pace.next())
                return false;
            if (row + FieldsAhead <= count)
                refer(table[row + FieldsAhead], fields);
            if (row + ListsAhead <= count)
                refer(table[row + ListsAhead], lists);
            Entry e(letter, row);
            Appender appender(t_, store_, e, mine);
            refer(table[row], appender);
        }
        return true;
    }

    template <class S> void refer(CiteRecord& r, S& s)
    {
        s.shared(t_.SourceRecords, r.SourceId, IndexKind::Source, &SourceRecord::BackRefs);
        s.notes(r.NoteRows);
        s.media(r.MediaRows);
        s.owners(t_.CiteTextRecords, r.CiteTextRows);
    }
    template <class S> void refer(EventRecord& r, S& s)
    {
        s.owners(t_.CiteRecords, r.CiteRows);
        s.notes(r.NoteRows);
        s.media(r.MediaRows);
        s.owner(t_.PlaceDetailRecords, r.PlaceRow);
        s.shared(t_.FamRecords, r.FamcId, IndexKind::Fam, &FamRecord::BackRefs);
    }
    template <class S> void refer(FamRecord& r, S& s)
    {
        s.owners(t_.EventRecords, r.EventRows);
        s.owners(t_.CiteRecords, r.CiteRows);
        s.media(r.MediaRows);
        s.notes(r.NoteRows);
        s.change(r.ChanRow);
    }
    template <class S> void refer(FamcLinkRecord& r, S& s) { s.notes(r.NoteRows); }
    template <class S> void refer(FamsLinkRecord& r, S& s) { s.notes(r.NoteRows); }
    template <class S> void refer(AssoRecord& r, S& s)
    {
        s.owners(t_.CiteRecords, r.CiteRows);
        s.notes(r.NoteRows);
    }
    template <class S> void refer(IndiRecord& r, S& s)
    {
        s.owners(t_.NameRecords, r.NameRows);
        s.owners(t_.EventRecords, r.EventRows);
        s.owners(t_.FamcLinkRecords, r.FamcRows);
        s.owners(t_.FamsLinkRecords, r.FamsRows);
        s.owners(t_.AssoRecords, r.AssoRows);
        s.owners(t_.CiteRecords, r.CiteRows);
        s.media(r.MediaRows);
        // Older files stored an individual's note list without its leading separator. Only the
        // share that enters notes reads the list.
        if constexpr (S::Writes) {
            if (s.template enters<NoteRecord>() && !r.NoteRows.isEmpty() &&
                r.NoteRows.view().front() != ListSep)
                r.NoteRows = ListSep + r.NoteRows.toString();
        }
        s.notes(r.NoteRows);
        s.change(r.ChanRow);
    }
    template <class S> void refer(SubmRecord& r, S& s)
    {
        s.media(r.MediaRows);
        s.change(r.ChanRow);
    }
    template <class S> void refer(NoteRecord& r, S& s)
    {
        s.owners(t_.CiteRecords, r.CiteRows);
        s.change(r.ChanRow);
    }
    template <class S> void refer(RepoRecord& r, S& s)
    {
        s.notes(r.NoteRows);
        s.change(r.ChanRow);
    }
    template <class S> void refer(RepoCiteRecord& r, S& s)
    {
        s.shared(t_.RepoRecords, r.RepoId, IndexKind::Repo, &RepoRecord::BackRefs);
        s.notes(r.NoteRows);
    }
    template <class S> void refer(SourceDataRecord& r, S& s)
    {
        s.notes(r.NoteRows);
        s.owners(t_.SourceEventRecords, r.SourceEventRows);
    }
    template <class S> void refer(SourceRecord& r, S& s)
    {
        s.owner(t_.SourceDataRecords, r.DataRow);
        s.notes(r.NoteRows);
        s.owner(t_.RepoCiteRecords, r.RepoCiteRow);
        s.media(r.MediaRows);
        s.change(r.ChanRow);
    }
    template <class S> void refer(MediaRecord& r, S& s)
    {
        s.notes(r.NoteRows);
        s.owners(t_.CiteRecords, r.CiteRows);
    }
    template <class S> void refer(NameRecord& r, S& s)
    {
        s.notes(r.NoteRows);
        s.owners(t_.CiteRecords, r.CiteRows);
    }
    template <class S> void refer(PlaceDetailRecord& r, S& s)
    {
        s.notes(r.NoteRows);
        s.owners(t_.CiteRecords, r.CiteRows);
    }
    template <class S> void refer(ChanRecord& r, S& s) { s.notes(r.NoteRows); }

    RecordStore& store_;
    SlotTables& t_;
    LongWork work_;
};

} // namespace

void InsertBackReferences(RecordStore& store, WalkThreads threads)
{
    BackRefWalk(store).run(threads);
}

void CreateChangeBackReferences(RecordStore& store)
{
    BackRefWalk(store).changeOwners();
}

} // namespace rw
