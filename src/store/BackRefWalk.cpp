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
//   the walk replaces what the owner field holds, which may be an owner set before;
//   those stay with the calling thread.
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
#include "store/References.h"
#include "store/TextPool.h"

#include <array>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <optional>
#include <vector>

namespace rw {

namespace {

// A set of target tables, one bit per table letter.
using Targets = std::uint32_t;

template <class R> constexpr Targets TargetOf = Targets(1) << (LetterOf<R>() - u'A');
constexpr Targets AllTargets = (Targets(1) << 26) - 1;

// The targets of R's references that its targets list back, one per field.
template <class R, size_t... I>
constexpr std::array<Targets, sizeof...(I)> LinkedTargets(std::index_sequence<I...>)
{
    return {[] {
        if constexpr (RefAt<R, I>::linked)
            return TargetOf<typename RefAt<R, I>::target>;
        else
            return Targets(0);
    }()...};
}
template <class R> constexpr auto LinkedTargets()
{
    return LinkedTargets<R>(std::make_index_sequence<FieldCount<R>()>());
}

// The targets a row of R refers to, whatever its fields hold.
template <class R> constexpr Targets ReachOf()
{
    Targets found = 0;
    for (const Targets target : LinkedTargets<R>())
        found |= target;
    return found;
}

// True when R refers into each target table through one field at most: then each list takes a
// row's entry from one field, and the walk's lists do not depend on the order of the fields.
template <class R> constexpr bool OneFieldPerTarget()
{
    Targets found = 0;
    for (const Targets target : LinkedTargets<R>()) {
        if (found & target)
            return false;
        found |= target;
    }
    return true;
}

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
static_assert((Shares[0] & TargetOf<NoteRecord>) != 0 && (Shares[0] & TargetOf<ChanRecord>) != 0);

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

// The references of a walked row are told, one call per field that its target lists back, to
// the appender, which enters the row's entry into the targets, or to a prefetcher, which asks
// for the memory of a row further on so that the walk does not wait on memory for every list it
// reads. Each enters or fetches only what refers into its share of the targets.

class Appender {
public:
    Appender(SlotTables& t, const RecordStore& store, Entry& e, Targets mine)
        : t_(t), store_(store), e_(e), mine_(mine)
    {
    }

    template <class Ref, class V> void operator()(Ref, const V& value)
    {
        using T = typename Ref::target;
        if (!(mine_ & TargetOf<T>))
            return;
        RecordTable<T>& table = TableOf<T>(t_);
        if constexpr (Ref::form == RefForm::Rows) {
            ForEachListedRow(value.view(), table.count(), [&](Row row) { enter(table[row]); });
        } else if constexpr (Ref::form == RefForm::Row) {
            if (value > 0 && value <= table.count())
                enter(table[value]);
        } else {
            static_assert(Ref::form == RefForm::Id);
            if (value.isEmpty())
                return;
            // Row 0, the work row, takes an identifier that is not indexed.
            const Row row = store_.GetIndexRow(IndexOf<T>(), value.view());
            if (row >= 0 && row <= table.count())
                enter(table[row]);
        }
    }

private:
    // The entry goes into the target's owner or referrers field, and counts as one use.
    template <class T> void enter(T& target)
    {
        constexpr int back = BackFieldOf<T>();
        static_assert(back >= 0, "a linked reference needs a back field in its target");
        Text& field = target.*(FieldAt<T, back>().member);
        if constexpr (RefAt<T, back>::form == RefForm::SoleOwner)
            field.clear();
        e_.appendTo(field);
        if constexpr (CountFieldOf<T>() >= 0)
            ++(target.*(FieldAt<T, CountFieldOf<T>()>().member));
    }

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
    explicit Prefetcher(Targets mine) : mine_(mine) {}

    template <class Ref, class V> void operator()(Ref, const V& value)
    {
        if (!(mine_ & TargetOf<typename Ref::target>))
            return;
        if constexpr (S == Stage::Fields)
            __builtin_prefetch(&value);
        else if constexpr (Ref::form != RefForm::Row)
            if (!value.isEmpty())
                __builtin_prefetch(value.view().utf16());
    }

private:
    Targets mine_;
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
// The tables are walked in letter order and each table's rows in row order, which is the order of
// every back-reference list.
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

private:
    // How many rows ahead the lists are fetched: far enough to hide a miss, near enough to find
    // the lines still cached; the fields that hold them are fetched as far again ahead.
    static constexpr Row ListsAhead = 16;
    static constexpr Row FieldsAhead = 2 * ListsAhead;
    // How long the calling thread waits on the workers between two yields.
    static constexpr std::chrono::milliseconds WaitBetweenYields{20};

    // The rows of the tables that refer to any.
    qint64 rows()
    {
        qint64 all = 0;
        forEachLetteredTable(t_, [&](auto& table) {
            using R = typename std::remove_cvref_t<decltype(table)>::Record;
            if constexpr (ReachOf<R>() != 0)
                all += table.count();
            return true;
        });
        return all;
    }

    // Every table that refers into `mine`, entering only those references; false when `pace`
    // stopped the walk.
    template <class Pace> bool walk(Targets mine, Pace& pace)
    {
        return forEachLetteredTable(t_, [&](auto& table) { return walkTable(table, mine, pace); });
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
            CheckStop(context);
            if (!work_.going())
                return false;
        }
        return true;
    }

    // Rows 1 to count, asking `pace` before each.
    template <class R, class Pace> bool walkTable(RecordTable<R>& table, Targets mine, Pace& pace)
    {
        static_assert(OneFieldPerTarget<R>());
        if ((ReachOf<R>() & mine) == 0)
            return true;
        Prefetcher<Stage::Fields> fields(mine);
        Prefetcher<Stage::Lists> lists(mine);
        const Row count = table.count();
        for (Row row = 1; row <= count; ++row) {
            if (!pace.next())
                return false;
            if (row + FieldsAhead <= count)
                forEachLinkedReference(table[row + FieldsAhead], fields);
            if (row + ListsAhead <= count)
                forEachLinkedReference(table[row + ListsAhead], lists);
            R& record = table[row];
            if constexpr (std::is_same_v<R, IndiRecord>)
                repairNoteList(record, mine);
            Entry e(LetterOf<R>(), row);
            forEachLinkedReference(record, Appender(t_, store_, e, mine));
        }
        return true;
    }

    // Older files stored an individual's note list without its leading separator. Only the
    // share that enters notes reads the list.
    static void repairNoteList(IndiRecord& r, Targets mine)
    {
        if ((mine & TargetOf<NoteRecord>)&&!r.NoteRows.isEmpty() &&
            r.NoteRows.view().front() != ListSep)
            r.NoteRows = ListSep + r.NoteRows.toString();
    }

    RecordStore& store_;
    SlotTables& t_;
    LongWork work_;
};

} // namespace

void InsertBackReferences(RecordStore& store, WalkThreads threads)
{
    BackRefWalk(store).run(threads);
}

void ClearBackReferences(RecordStore& store)
{
    forEachLetteredTable(store.active(), [](auto& table) {
        using R = typename std::remove_cvref_t<decltype(table)>::Record;
        if constexpr (BackFieldOf<R>() >= 0) {
            for (Row i = 1; i <= table.count(); ++i) {
                (table[i].*(FieldAt<R, BackFieldOf<R>()>().member)).clear();
                if constexpr (CountFieldOf<R>() >= 0)
                    table[i].*(FieldAt<R, CountFieldOf<R>()>().member) = 0;
            }
        }
        return true;
    });
}

void CountUsesFromBackReferences(RecordStore& store)
{
    forEachLetteredTable(store.active(), [](auto& table) {
        using R = typename std::remove_cvref_t<decltype(table)>::Record;
        if constexpr (CountFieldOf<R>() >= 0) {
            for (Row i = 1; i <= table.count(); ++i) {
                qint32 uses = 0;
                ForEachListEntry((table[i].*(FieldAt<R, BackFieldOf<R>()>().member)).view(),
                                 [&](QStringView, int) { return ++uses, true; });
                table[i].*(FieldAt<R, CountFieldOf<R>()>().member) = uses;
            }
        }
        return true;
    });
}

} // namespace rw
