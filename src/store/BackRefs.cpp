#include "store/BackRefs.h"

#include "store/LongWork.h"
#include "store/RecordStore.h"
#include "store/RefLists.h"

#include <optional>

namespace rw {

namespace {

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
// The appender enters the references; the prefetcher asks for the lists of a row further on, so
// that the walk does not wait on memory for every list it reads.

class Appender {
public:
    static constexpr bool Writes = true;
    Appender(SlotTables& t, const RecordStore& store, Entry& e) : t_(t), store_(store), e_(e) {}

    template <class R> void owners(RecordTable<R>& table, const Text& rows)
    {
        ForEachListedRow(rows.view(), table.count(), [&](Row row) { e_.appendTo(table[row].Owner); });
    }
    template <class R> void owner(RecordTable<R>& table, Row row)
    {
        if (row > 0 && row <= table.count())
            e_.appendTo(table[row].Owner);
    }
    template <class R>
    void shared(RecordTable<R>& table, const Text& id, IndexKind kind, Text R::*field)
    {
        if (id.isEmpty())
            return;
        const Row row = store_.GetIndexRow(kind, id.view());
        if (row >= 0 && row <= table.count())
            e_.appendTo(table[row].*field);
    }
    void notes(const Text& rows)
    {
        ForEachListedRow(rows.view(), t_.NoteRecords.count(),
                         [&](Row row) { e_.appendTo(t_.NoteRecords[row].BackRefs); });
    }
    void media(const Text& rows)
    {
        ForEachListedRow(rows.view(), t_.MediaRecords.count(), [&](Row row) {
            MediaRecord& m = t_.MediaRecords[row];
            e_.appendTo(m.BackRefs);
            ++m.RefCount;
        });
    }
    void change(Row row)
    {
        if (t_.ChanRecords.holds(row)) {
            t_.ChanRecords[row].Owner.clear();
            e_.appendTo(t_.ChanRecords[row].Owner);
        }
    }

private:
    SlotTables& t_;
    const RecordStore& store_;
    Entry& e_;
};

inline void PrefetchText(const Text& text)
{
    if (!text.isEmpty())
        __builtin_prefetch(text.view().utf16());
}

// The characters of the lists and identifiers a row names its references by.
class ListPrefetcher {
public:
    static constexpr bool Writes = false;

    template <class R> void owners(RecordTable<R>&, const Text& rows) { PrefetchText(rows); }
    template <class R> void owner(RecordTable<R>&, Row) {}
    template <class R> void shared(RecordTable<R>&, const Text& id, IndexKind, Text R::*)
    {
        PrefetchText(id);
    }
    void notes(const Text& rows) { PrefetchText(rows); }
    void media(const Text& rows) { PrefetchText(rows); }
    void change(Row) {}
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

    bool run()
    {
        return walk(t_.CiteRecords, u'B') && walk(t_.EventRecords, u'D') &&
               walk(t_.FamRecords, u'E') && walk(t_.FamcLinkRecords, u'F') &&
               walk(t_.FamsLinkRecords, u'G') && walk(t_.AssoRecords, u'H') &&
               walk(t_.IndiRecords, u'I') && walk(t_.SubmRecords, u'K') &&
               walk(t_.NoteRecords, u'N') && walk(t_.RepoRecords, u'O') &&
               walk(t_.RepoCiteRecords, u'P') && walk(t_.SourceDataRecords, u'R') &&
               walk(t_.SourceRecords, u'T') && walk(t_.MediaRecords, u'U') &&
               walk(t_.NameRecords, u'V') && walk(t_.PlaceDetailRecords, u'W') &&
               walk(t_.ChanRecords, u'X');
    }

    // Only the owner keys of the change records.
    void changeOwners()
    {
        auto owners = [&](auto& table, char16_t letter) {
            for (Row row = 1; row <= table.count(); ++row) {
                Entry e(letter, row);
                Appender(t_, store_, e).change(table[row].ChanRow);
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
    // the lines still cached.
    static constexpr Row ListsAhead = 16;

    // Rows 1 to count, yielding before each; false when the run was cancelled.
    template <class R> bool walk(RecordTable<R>& table, char16_t letter)
    {
        ListPrefetcher lists;
        const Row count = table.count();
        for (Row row = 1; row <= count; ++row) {
            if (!work_.next())
                return false;
            if (row + ListsAhead <= count)
                refer(table[row + ListsAhead], lists);
            Entry e(letter, row);
            Appender appender(t_, store_, e);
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
        // Older files stored an individual's note list without its leading separator.
        if constexpr (S::Writes) {
            if (!r.NoteRows.isEmpty() && r.NoteRows.view().front() != ListSep)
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

// The kind letter and row of an entry; false when the entry has no readable row.
bool ParseEntry(QStringView entry, QChar& letter, Row& row)
{
    if (entry.size() < 2)
        return false;
    letter = entry.front();
    row = ListEntryRow(entry.mid(1));
    return row > 0 || entry.mid(1) == u"0";
}

bool Listed(const Text& list, Row row)
{
    bool found = false;
    const QString wanted = QString::number(row);
    ForEachListEntry(list.view(), [&](QStringView e, int) {
        found = e == wanted;
        return !found;
    });
    return found;
}

// Whether record `row` of `table` passes `test`; a row outside the table refers to nothing.
template <class R, class Test> bool Holds(const RecordTable<R>& table, Row row, Test test)
{
    return table.holds(row) && test(table[row]);
}

// The owner field of the record an entry names, or null for kinds without one.
Text* OwnerField(SlotTables& t, QChar letter, Row row)
{
    auto owner = [row](auto& table) -> Text* {
        return table.holds(row) ? &table[row].Owner : nullptr;
    };
    switch (letter.unicode()) {
    case u'B':
        return owner(t.CiteRecords);
    case u'C':
        return owner(t.CiteTextRecords);
    case u'D':
        return owner(t.EventRecords);
    case u'F':
        return owner(t.FamcLinkRecords);
    case u'G':
        return owner(t.FamsLinkRecords);
    case u'H':
        return owner(t.AssoRecords);
    case u'P':
        return owner(t.RepoCiteRecords);
    case u'Q':
        return owner(t.RepoCallRecords);
    case u'R':
        return owner(t.SourceDataRecords);
    case u'S':
        return owner(t.SourceEventRecords);
    case u'V':
        return owner(t.NameRecords);
    case u'W':
        return owner(t.PlaceDetailRecords);
    case u'X':
        return owner(t.ChanRecords);
    case u'Y':
        return owner(t.SpareRecords);
    default:
        return nullptr;
    }
}

} // namespace

void InsertBackReferences(RecordStore& store)
{
    BackRefWalk(store).run();
}

void CreateChangeBackReferences(RecordStore& store)
{
    BackRefWalk(store).changeOwners();
}

bool CheckRefExists(RecordStore& store, QStringView x, QStringView y)
{
    QChar xk, yk;
    Row xRow = 0, yRow = 0;
    if (!ParseEntry(y, yk, yRow) || !ParseEntry(x, xk, xRow))
        return false;
    const SlotTables& t = store.active();
    auto list = [xRow](const Text& l) { return Listed(l, xRow); };
    const char16_t target = xk.unicode();
    auto notesOnly = [&](const auto& table) {
        return target == u'N' &&
               Holds(table, yRow, [&](const auto& r) { return list(r.NoteRows); });
    };
    auto notesOrCites = [&](const auto& table) {
        return Holds(table, yRow, [&](const auto& r) {
            return (target == u'N' && list(r.NoteRows)) || (target == u'B' && list(r.CiteRows));
        });
    };

    switch (yk.unicode()) {
    case u'B':
        return Holds(t.CiteRecords, yRow, [&](const CiteRecord& r) {
            switch (target) {
            case u'T':
                return store.GetSTableInd(r.SourceId.view()) == xRow;
            case u'N':
                return list(r.NoteRows);
            case u'U':
                return list(r.MediaRows);
            case u'C':
                return list(r.CiteTextRows);
            default:
                return false;
            }
        });
    case u'D':
        return Holds(t.EventRecords, yRow, [&](const EventRecord& r) {
            switch (target) {
            case u'B':
                return list(r.CiteRows);
            case u'N':
                return list(r.NoteRows);
            case u'U':
                return list(r.MediaRows);
            case u'W':
                return r.PlaceRow == xRow;
            case u'E':
                return store.GetFTableInd(r.FamcId.view()) == xRow;
            default:
                return false;
            }
        });
    case u'E':
        return Holds(t.FamRecords, yRow, [&](const FamRecord& r) {
            switch (target) {
            case u'D':
                return list(r.EventRows);
            case u'B':
                return list(r.CiteRows);
            case u'U':
                return list(r.MediaRows);
            case u'N':
                return list(r.NoteRows);
            default:
                return false;
            }
        });
    case u'F':
        return notesOnly(t.FamcLinkRecords);
    case u'G':
        return notesOnly(t.FamsLinkRecords);
    case u'H':
        return notesOrCites(t.AssoRecords);
    case u'I':
        return Holds(t.IndiRecords, yRow, [&](const IndiRecord& r) {
            switch (target) {
            case u'V':
                return list(r.NameRows);
            case u'D':
                return list(r.EventRows);
            case u'F':
                return list(r.FamcRows);
            case u'G':
                return list(r.FamsRows);
            case u'H':
                return list(r.AssoRows);
            case u'B':
                return list(r.CiteRows);
            case u'U':
                return list(r.MediaRows);
            case u'N':
                return list(r.NoteRows);
            default:
                return false;
            }
        });
    case u'K':
        return target == u'U' &&
               Holds(t.SubmRecords, yRow, [&](const auto& r) { return list(r.MediaRows); });
    case u'N':
        return target == u'B' &&
               Holds(t.NoteRecords, yRow, [&](const auto& r) { return list(r.CiteRows); });
    case u'O':
        return notesOnly(t.RepoRecords);
    case u'P':
        return Holds(t.RepoCiteRecords, yRow, [&](const RepoCiteRecord& r) {
            return (target == u'O' && store.GetRTableInd(r.RepoId.view()) == xRow) ||
                   (target == u'N' && list(r.NoteRows));
        });
    case u'R':
        return Holds(t.SourceDataRecords, yRow, [&](const SourceDataRecord& r) {
            return (target == u'N' && list(r.NoteRows)) ||
                   (target == u'S' && list(r.SourceEventRows));
        });
    case u'T':
        return Holds(t.SourceRecords, yRow, [&](const SourceRecord& r) {
            switch (target) {
            case u'R':
                return r.DataRow == xRow;
            case u'N':
                return list(r.NoteRows);
            case u'P':
                return r.RepoCiteRow == xRow;
            case u'U':
                return list(r.MediaRows);
            default:
                return false;
            }
        });
    case u'U':
        return notesOrCites(t.MediaRecords);
    case u'V':
        return notesOrCites(t.NameRecords);
    case u'W':
        return notesOrCites(t.PlaceDetailRecords);
    case u'X':
        return notesOnly(t.ChanRecords);
    default:
        return false;
    }
}

QString ConvertRefToTarget(RecordStore& store, QStringView entry)
{
    QChar k;
    Row r = 0;
    if (!ParseEntry(entry, k, r))
        return {};
    SlotTables& t = store.active();
    const QString number = QString::number(r);

    // The owner's single entry, and whether the owner still refers to this record.
    Text* ownerField = OwnerField(t, k, r);
    const QString owner = ownerField ? ownerField->view().mid(1).toString() : QString();
    auto ownerStillRefers = [&] { return CheckRefExists(store, entry, owner); };
    auto ownerNumber = [&] { return owner.mid(1); };
    auto dropOwner = [&] {
        if (ownerField)
            *ownerField = RemoveFromList(ownerField->view(), owner);
    };
    auto partOfOwner = [&](QChar letter) -> QString {
        if (ownerStillRefers())
            return letter + ownerNumber();
        dropOwner();
        return {};
    };

    QString result;
    switch (k.unicode()) {
    case u'B':
        if (!ownerField) {
            break;
        } else if (!ownerStillRefers()) {
            ownerField->clear();
        } else if (owner.startsWith(u'I') || owner.startsWith(u'F')) {
            result = owner.front() + ownerNumber();
        } else {
            result = ConvertRefToTarget(store, owner);
        }
        break;
    case u'D':
        if (ownerField && ownerStillRefers())
            result = (owner.startsWith(u'I') ? u'E' : u'e') + number;
        break;
    case u'E':
        if (t.FamRecords.holds(r) && t.FamRecords[r].Deleted == 0)
            result = u'F' + number;
        break;
    case u'F':
    case u'G':
    case u'H':
    case u'V':
        if (ownerField)
            result = partOfOwner(u'I');
        break;
    case u'I':
        if (t.IndiRecords.holds(r) && t.IndiRecords[r].Deleted == 0)
            result = entry.toString();
        break;
    case u'K':
        result = u'B' + number;
        break;
    case u'N':
        result = entry.toString();
        break;
    case u'O':
        result = u'R' + number;
        break;
    case u'P':
    case u'R':
        if (ownerField)
            result = partOfOwner(u'S');
        break;
    case u'Q':
        // No record refers to a call number by back reference, so its owner is always stale.
        if (ownerField)
            dropOwner();
        break;
    case u'S':
        if (!ownerField)
            break;
        if (ownerStillRefers())
            result = ConvertRefToTarget(store, owner).toLower();
        else
            dropOwner();
        break;
    case u'T':
        result = u'S' + number;
        break;
    case u'U':
        result = u'M' + number;
        break;
    case u'W':
        result = u'P' + number;
        break;
    default:
        break;
    }
    return result.size() > 1 ? result : QString();
}

qint32 CountReferences(RecordStore& store, QStringView list)
{
    qint32 live = 0;
    ForEachListEntry(list, [&](QStringView entry, int) {
        if (ConvertRefToTarget(store, entry).size() > 1)
            ++live;
        return true;
    });
    return live;
}

} // namespace rw
