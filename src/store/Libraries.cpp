/*
 * Keeps two sorted libraries per slot, one of places and one of media files, where an entry stands
 * for one key and carries the list of records that use it with a use count. Edits find their entry
 * by bisection on the key and insert or remove at that row, so key order must hold after every
 * change. A GEDCOM read instead collects places unsorted in an import list with its own index, and
 * one sort at the end moves them into the library. Rebuilding the place library takes the same
 * path. Renaming or merging places also writes the surviving texts back into the referrers' place
 * details.
 */
#include "store/Libraries.h"

#include "core/FileRoutines.h"
#include "core/MediaDisplay.h"
#include "core/RunContext.h"
#include "core/StrayControls.h"
#include "store/Coordinates.h"
#include "store/LongWork.h"
#include "store/RecordStore.h"
#include "store/RefLists.h"
#include "store/TextMemo.h"

#include <algorithm>
#include <cstring>
#include <numeric>

namespace rw {

namespace {

// One total order per library: the library's order, and where it sees two keys alike, their
// code units, so that "equal" always means the same key.
int ComparePlaceKeys(const RecordStore& store, QStringView a, QStringView b)
{
    const int c = store.naturalOrder().compare(a, b);
    return c ? c : a.compare(b);
}

int CompareMediaKeys(const RecordStore& store, QStringView a, QStringView b)
{
    const int c = store.collator().compare(a, b);
    return c ? c : a.compare(b);
}

// Bisection over rows 1..count: the row whose key equals key, else -(the row it belongs at).
template <class E, class KeyOf, class Compare>
Row Chop(const LibraryTable<E>& table, QStringView key, KeyOf keyOf, Compare compare)
{
    // With keys A, C, E and a search for D, low goes 1, 3 and stays there while high drops to 2,
    // so the answer is -3, the row where D belongs. An empty table answers -1. As low starts at 1,
    // a miss is never 0, and callers tell a hit by a result of at least 1.
    Row low = 1, high = table.count();
    while (low <= high) {
        const Row middle = low + (high - low) / 2;
        const int c = compare(key, keyOf(table[middle]));
        if (c == 0)
            return middle;
        if (c < 0)
            high = middle - 1;
        else
            low = middle + 1;
    }
    return -low;
}

QString Referrer(QStringView kind, Row row)
{
    return kind.toString() + QString::number(row);
}

void AppendReferrer(Text& list, QStringView kind, Row row)
{
    // The text added must have the form that Referrer gives after a ListSep, since TakeReferrer
    // finds an entry again by that text.
    if (kind.size() == 1)
        list.append(EntryText(kind.front(), row).view());
    else
        list.append(ListSep + Referrer(kind, row));
}

// Takes one referrer out of an entry; false (and nothing changed) when the entry lacks it.
template <class E> bool TakeReferrer(E& entry, QStringView kind, Row row)
{
    // An unchanged list is the sign that the referrer was not in it; the count then stays as it
    // is, which keeps UseCount in step with the list.
    const QString shorter = RemoveFromList(entry.Referrers.view(), Referrer(kind, row));
    if (shorter == entry.Referrers)
        return false;
    entry.Referrers = shorter;
    --entry.UseCount;
    return true;
}

// "Oslo (N59.91, E10.75)" carries its coordinates in its text; the bracketed form is the one
// the display text gives.
void TakeBracketedCoordinates(QString& place, QString& latitude, QString& longitude,
                              bool decimalComma)
{
    // Coordinates given on their own win over bracketed ones; the text is then left whole.
    if (!latitude.isEmpty() || !longitude.isEmpty() || !place.endsWith(u')'))
        return;
    const qsizetype open = place.lastIndexOf(u'(');
    if (open < 0)
        return;
    const qsizetype blank = place.indexOf(u' ', open);
    // In "Oslo (N59.91, E10.75)" open is 5 and blank is 13, so 13 - 5 - 2 = 6 is the length of
    // "N59.91" without its comma. A latitude of fewer than two characters is no coordinate.
    if (blank < 0 || blank - open - 2 <= 1)
        return;
    const QString lat = ValidLati(QStringView(place).mid(open + 1, blank - open - 2), decimalComma);
    const QString lon =
        ValidLong(QStringView(place).mid(blank + 1, place.size() - blank - 2), decimalComma);
    // Nothing has been changed up to here, so a bracket that does not hold two valid coordinates
    // stays part of the place name.
    if (lat.isEmpty() || lon.isEmpty())
        return;
    // Cuts the blank before the bracket as well: open is 5 in the example, and 4 characters leave
    // "Oslo". A text that starts with the bracket leaves an empty place.
    place.truncate(std::max<qsizetype>(0, open - 1));
    latitude = lat;
    longitude = lon;
}

// An empty kind makes an entry without referrers, for callers that add the uses afterwards. The
// display text is made from the key, so whoever changes the key must make it again.
PlaceLibEntry NewPlaceEntry(const QString& place, const QString& latitude, const QString& longitude,
                            QStringView kind, Row row, const QString& key, bool decimalComma)
{
    PlaceLibEntry e;
    e.Place = place;
    e.Longitude = longitude;
    e.Latitude = latitude;
    e.PlaceKey = key;
    e.DisplayText = UplacWithCoords(key, decimalComma);
    if (!kind.isEmpty()) {
        // The list starts with a separator, and every referrer brings its own, so two lists can be
        // joined by plain appending.
        e.Referrers = ListSep + Referrer(kind, row);
        e.UseCount = 1;
    }
    return e;
}

void AddReferrer(PlaceLibEntry& e, QStringView kind, Row row)
{
    AppendReferrer(e.Referrers, kind, row);
    ++e.UseCount;
}

// The place as the library enters it, coordinates taken from its brackets; false when there is
// nothing to enter (slot 1, or no place and no coordinates).
bool PreparePlace(RecordStore& store, QString& place, QString& latitude, QString& longitude)
{
    // The brackets are read before the test for emptiness: a text that is nothing but bracketed
    // coordinates ends with an empty place but is still entered. The arguments are changed in
    // place, so callers hand in copies of a record's texts.
    TakeBracketedCoordinates(place, latitude, longitude, store.context().flags().decimalComma);
    return store.ActiveSlot() != 1 &&
           !(place.isEmpty() && latitude.isEmpty() && longitude.isEmpty());
}

// The import step of a GEDCOM read: places collect unsorted, found again through PTable. The row
// of the entry of key, made without referrers when the key is new (isNew set).
Row ImportEntry(RecordStore& store, const QString& place, const QString& latitude,
                const QString& longitude, const QString& key, bool& isNew)
{
    LibraryTable<PlaceLibEntry>& list = store.active().PlaceImportList;
    const Row known = store.GetPTableInd(key);
    isNew = known < 1;
    if (!isNew)
        return known;
    // Entries are appended and never moved during the import, so the row noted in the index stays
    // right until the list is sorted away. The index is filled after the append because the new
    // entry's row is the new count.
    list.append(NewPlaceEntry(place, latitude, longitude, {}, 0, key,
                              store.context().flags().decimalComma));
    store.AddToPTable(key, list.count());
    return list.count();
}

// The places of a whole slot, collected for the import list. The referrers of each entry are
// written in one go at the end, in the order they were met.
class PlaceCollector {
public:
    explicit PlaceCollector(RecordStore& store) : store_(store), t_(store.active())
    {
        uses_.reserve(size_t(t_.EventRecords.count())); // most uses are events'
    }

    // One use of place detail placeRow by the record at `row` of the table with `letter`.
    void add(Row placeRow, char16_t letter, Row row)
    {
        // The memo answers 0 for a place with nothing to enter, and such a use is dropped.
        const Row entry = texts_.entryOf(store_, t_.PlaceDetailRecords[placeRow]);
        if (entry > 0)
            uses_.push_back({entry, row, letter});
    }

    // Writes the referrers and use counts into the import list. The entries of all lists are
    // first laid out in one buffer, each list's run in the order its referrers were met, so that
    // every list is then made in one piece.
    void enterReferrers()
    {
        // A counting layout: the first pass adds up the length of each entry's run one place
        // further on, and the running sum turns lengths into offsets. If entry 1 gets 7 units and
        // entry 2 gets 4, start goes from 0, 0, 7, 4 to 0, 0, 7, 11: entry 1 begins at 0, entry 2
        // at 7, and 11 is the whole size. Index 0 is unused, as rows count from 1.
        LibraryTable<PlaceLibEntry>& list = t_.PlaceImportList;
        const size_t entries = size_t(list.count()) + 1;
        std::vector<qsizetype> start(entries + 1, 0);
        std::vector<qint32> uses(entries, 0);
        for (const Use& u : uses_) {
            start[size_t(u.entry) + 1] += EntryText(u.letter, u.row).view().size();
            ++uses[size_t(u.entry)];
        }
        for (size_t r = 1; r <= entries; ++r)
            start[r] += start[r - 1];
        std::vector<char16_t> text(size_t(start.back()));
        // The write position of each run, without the total at the end. After the next loop
        // cursor[r] is the end of run r, so its distance from start[r] is the run's length.
        std::vector<qsizetype> cursor(start.begin(), start.end() - 1);
        // This pass must produce the same texts as the measuring pass, or the runs would overlap.
        for (const Use& u : uses_) {
            const EntryText entryText(u.letter, u.row);
            const QStringView entry = entryText.view();
            std::copy_n(entry.utf16(), entry.size(), text.data() + cursor[size_t(u.entry)]);
            cursor[size_t(u.entry)] += entry.size();
        }
        for (Row r = 1; r <= list.count(); ++r) {
            PlaceLibEntry& e = list[r];
            const size_t from = size_t(start[size_t(r)]);
            e.Referrers.append(
                QStringView(text.data() + from, cursor[size_t(r)] - qsizetype(from)));
            e.UseCount += uses[size_t(r)];
        }
    }

private:
    struct Use {
        Row entry;
        Row row;
        char16_t letter;
    };

    // The memo enters places through the store's active slot, while the tables are bound to the
    // slot active at construction, so the active slot must not change during the collector's life.
    RecordStore& store_;
    SlotTables& t_;
    PlaceTextMemo texts_;
    std::vector<Use> uses_;
};

// The hash only narrows the search, as entryOf compares all three texts on a match. A place
// without coordinates, the cheaper case, hashes its name alone.
quint32 HashOf(const PlaceDetailRecord& p)
{
    quint64 h = HashUnits(p.Place.view(), 0);
    if (!p.Latitude.isEmpty() || !p.Longitude.isEmpty())
        h = HashUnits(p.Longitude.view(), HashUnits(p.Latitude.view(), h));
    return quint32(h);
}

} // namespace

void PlaceTextMemo::clear()
{
    // The groups remember rows of the import list, so a memo must not outlive the list's contents:
    // once the list is emptied, the remembered rows mean nothing.
    groups_.clear();
    slots_.clear();
}

// Maps the raw texts of a place detail to its import row, so that the key of a repeated place is
// built once. Open addressing with linear probing; a slot holds the hash and an index into
// groups_, negative when it is free.
Row PlaceTextMemo::entryOf(RecordStore& store, const PlaceDetailRecord& p)
{
    const quint32 hash = HashOf(p);
    // Keeps the table at most half full, so the probe below always ends at a free slot. It also
    // makes the first table: with no slots, 2 > 0 holds, and the mask is never taken from a size
    // of 0.
    if ((groups_.size() + 1) * 2 > slots_.size())
        grow();
    const size_t mask = slots_.size() - 1;
    size_t i = hash & mask;
    for (; slots_[i].group >= 0; i = (i + 1) & mask) {
        if (slots_[i].hash != hash)
            continue;
        const Group& g = groups_[size_t(slots_[i].group)];
        if (g.place == p.Place && g.latitude == p.Latitude && g.longitude == p.Longitude)
            return g.entry;
    }
    // The probe stopped at a free slot, which is where the new group belongs. An answer of 0 is
    // remembered too, so a place with nothing to enter is worked out just once.
    slots_[i] = {hash, qint32(groups_.size())};
    groups_.push_back({p.Place, p.Latitude, p.Longitude, enter(store, p)});
    return groups_.back().entry;
}

Row PlaceTextMemo::enter(RecordStore& store, const PlaceDetailRecord& p)
{
    // Works on copies, because taking coordinates out of the brackets changes the texts while the
    // record must keep its own. Two groups may therefore lead to the same entry.
    QString place = p.Place, latitude = p.Latitude, longitude = p.Longitude;
    if (!PreparePlace(store, place, latitude, longitude))
        return 0;
    bool isNew = false;
    return ImportEntry(store, place, latitude, longitude,
                       PlaceKey(store, place, latitude, longitude), isNew);
}

void PlaceTextMemo::grow()
{
    // Doubling from 1024 keeps the size a power of two, which the mask needs.
    std::vector<Slot> slots(std::max<size_t>(1024, slots_.size() * 2));
    const size_t mask = slots.size() - 1;
    for (const Slot& s : slots_) {
        if (s.group < 0)
            continue;
        // The groups are distinct already, so the stored hash is enough to find a slot and no text
        // is compared.
        size_t i = s.hash & mask;
        while (slots[i].group >= 0)
            i = (i + 1) & mask;
        slots[i] = s;
    }
    slots_ = std::move(slots);
}

void AddImportedPlace(RecordStore& store, PlaceTextMemo& memo, const PlaceDetailRecord& place,
                      QStringView kind, Row row)
{
    // Outside a GEDCOM read there is no import list to collect in; the place goes straight into
    // the sorted library and the memo is not used.
    if (!store.flags().ReadingGedcom) {
        AddToPlaceLibrary(store, place.Place, place.Latitude, place.Longitude, kind, row);
        return;
    }
    const Row entry = memo.entryOf(store, place);
    if (entry > 0)
        AddReferrer(store.active().PlaceImportList[entry], kind, row);
}

QString PlaceKey(const RecordStore& store, QStringView place, QStringView latitude,
                 QStringView longitude)
{
    // Only the place goes through DataUCase; the coordinates enter as they are. Both separators
    // are there even when the coordinates are empty, since CleanPlaceKey finds the end of the
    // place by the last two.
    QString key = store.DataUCase(place);
    key += ListSep;
    key += latitude;
    key += ListSep;
    key += longitude;
    return key;
}

Row ChopPlaceLibFor(const RecordStore& store, QStringView key)
{
    // The key must have been through DataUCase already, as in PlaceKey; nothing is folded here.
    return Chop(
        store.active().PlaceLibrary, key, [](const PlaceLibEntry& e) { return e.PlaceKey.view(); },
        [&](QStringView a, QStringView b) { return ComparePlaceKeys(store, a, b); });
}

Row AddToPlaceLibrary(RecordStore& store, QString place, QString latitude, QString longitude,
                      QStringView kind, Row row)
{
    // Answers 0 when there is nothing to enter. During a GEDCOM read the answer is a row of the
    // import list, and 0 if the entry is new; otherwise it is the library row, new or known.
    if (!PreparePlace(store, place, latitude, longitude))
        return 0;
    const QString key = PlaceKey(store, place, latitude, longitude);
    if (store.flags().ReadingGedcom) {
        bool isNew = false;
        const Row entry = ImportEntry(store, place, latitude, longitude, key, isNew);
        AddReferrer(store.active().PlaceImportList[entry], kind, row);
        return isNew ? 0 : entry;
    }

    LibraryTable<PlaceLibEntry>& library = store.active().PlaceLibrary;
    Row c = ChopPlaceLibFor(store, key);
    if (c < 1) {
        // The negated miss is the row that keeps the library in key order. Entries from there on
        // move up by one, so library rows noted earlier no longer hold.
        c = -c;
        library.insert(c, NewPlaceEntry(place, latitude, longitude, kind, row, key,
                                        store.context().flags().decimalComma));
        return c;
    }
    AddReferrer(library[c], kind, row);
    return c;
}

void RemoveFromPlaceLibrary(RecordStore& store, QStringView key, QStringView kind, Row row)
{
    // Takes a whole key, place and coordinates with their separators, in any letter case of the
    // place.
    const Row c = ChopPlaceLibFor(store, store.DataUCase(key));
    if (c < 1)
        return;
    LibraryTable<PlaceLibEntry>& library = store.active().PlaceLibrary;
    // The entry goes with its last use. The count is looked at only if this referrer was really
    // taken out, so a call for a foreign referrer never removes an entry.
    if (TakeReferrer(library[c], kind, row) && library[c].UseCount == 0)
        library.remove(c);
}

namespace {

// The place detail row of a referrer ("D12", "O3", "S7") and the kind of data it belongs to.
Row ReferrerPlaceRow(const SlotTables& t, QStringView referrer, ChangeKind& kind)
{
    if (referrer.size() < 2)
        return 0;
    // A text that is no number gives row 0. The kind is set before the row is looked up, so it
    // means something only together with a non-zero answer.
    const Row row = referrer.sliced(1).toInt();
    switch (referrer[0].unicode()) {
    case EventRecord::Letter:
        kind = ChangeKind::Events;
        return t.EventRecords.holds(row) ? t.EventRecords[row].PlaceRow : 0;
    case RepoRecord::Letter:
        kind = ChangeKind::Repositories;
        return t.RepoRecords.holds(row) ? t.RepoRecords[row].PlaceRow : 0;
    case SourceEventRecord::Letter:
        kind = ChangeKind::SourceEvents;
        return t.SourceEventRecords.holds(row) ? t.SourceEventRecords[row].PlaceRow : 0;
    default:
        return 0;
    }
}

// Marks the record whose place changed for the report engine: the kind's reload flag, and a
// repository in its changed-records list (the edit's notice names the individuals and families
// of changed events).
void MarkPlaceOwner(RecordStore& store, QStringView referrer, ChangeKind kind)
{
    ChangeTracking& changes = store.changes();
    changes.flag(kind) = true;
    // The list takes the bare row: "O3" is noted as "3".
    if (kind == ChangeKind::Repositories)
        changes.RepoChangeList =
            AddIfAbsent(changes.RepoChangeList.view(), referrer.sliced(1).toString());
}

// Gives every referrer in the list the entry's texts; the rows rewritten, each referrer named in
// rewritten.
Row RepointReferrers(RecordStore& store, QStringView referrers, const PlaceLibEntry& to,
                     std::vector<QString>& rewritten)
{
    // The referrer list must not belong to an entry that changes meanwhile, so both callers pass
    // the list of a copy they made beforehand.
    SlotTables& t = store.active();
    Row changed = 0;
    ForEachListEntry(referrers, [&](QStringView referrer, int) {
        ChangeKind kind = ChangeKind::Events;
        const Row detail = ReferrerPlaceRow(t, referrer, kind);
        if (!t.PlaceDetailRecords.holds(detail))
            return true;
        PlaceDetailRecord& p = t.PlaceDetailRecords[detail];
        // A detail that has these texts already is neither marked as changed nor counted, so the
        // report engine is not told of edits that changed nothing.
        if (p.Place.view() == to.Place.view() && p.Latitude.view() == to.Latitude.view() &&
            p.Longitude.view() == to.Longitude.view())
            return true;
        p.Place = to.Place;
        p.Latitude = to.Latitude;
        p.Longitude = to.Longitude;
        MarkPlaceOwner(store, referrer, kind);
        rewritten.push_back(referrer.toString());
        ++changed;
        return true;
    });
    return changed;
}

// The survivor takes the other entry's uses.
void JoinUses(PlaceLibEntry& survivor, const PlaceLibEntry& other)
{
    // Count and list are both simply added up, so they keep agreeing without a look at the single
    // referrers.
    survivor.UseCount += other.UseCount;
    survivor.Referrers.append(other.Referrers.view());
}

} // namespace

PlaceEntryChange RenamePlaceEntry(RecordStore& store, Row entry, const QString& place,
                                  const QString& latitude, const QString& longitude)
{
    LibraryTable<PlaceLibEntry>& library = store.active().PlaceLibrary;
    PlaceEntryChange change;
    if (entry < 1 || entry > library.count() ||
        (place.isEmpty() && latitude.isEmpty() && longitude.isEmpty()))
        return change;
    // A copy, because the entry is removed or overwritten below while its referrers are still
    // needed at the end.
    const PlaceLibEntry old = library[entry];
    const QString key = PlaceKey(store, place, latitude, longitude);
    // The same key means that the place differs at most in what DataUCase evens out, such as
    // letter case. Position, key and display text stay valid, and only the three texts are
    // replaced.
    if (key == old.PlaceKey.view()) {
        library[entry].Place = place;
        library[entry].Latitude = latitude;
        library[entry].Longitude = longitude;
        change.survivor = entry;
    } else {
        // Removed before the search, so that the row found counts in the shortened library.
        // Renaming A to D among A, B, C leaves B, C; the search answers -3, and D goes in at row
        // 3. It also keeps the entry from being in the way of its own new key.
        library.remove(entry);
        const Row found = ChopPlaceLibFor(store, key);
        if (found >= 1) {
            JoinUses(library[found], old);
            change.survivor = found;
            change.merged = true;
        } else {
            // Starts without uses; JoinUses brings over all those of the old entry.
            PlaceLibEntry renamed = NewPlaceEntry(place, latitude, longitude, {}, 0, key,
                                                  store.context().flags().decimalComma);
            JoinUses(renamed, old);
            change.survivor = -found;
            library.insert(change.survivor, std::move(renamed));
        }
    }
    change.detailsChanged =
        RepointReferrers(store, old.Referrers.view(), library[change.survivor], change.rewritten);
    return change;
}

PlaceEntryChange MergePlaceEntries(RecordStore& store, Row from, Row into)
{
    LibraryTable<PlaceLibEntry>& library = store.active().PlaceLibrary;
    PlaceEntryChange change;
    // Only neighbours in the library can be merged; any other pair of rows gives back an unchanged
    // result.
    if (from < 1 || into < 1 || from > library.count() || into > library.count() ||
        std::abs(from - into) != 1)
        return change;
    // Copied first, since its referrers are read after the row is gone.
    const PlaceLibEntry removed = library[from];
    JoinUses(library[into], removed);
    // Row 0 lies outside the rows 1 to count that the searches go through; here it keeps a copy of
    // the entry taken out.
    library[0] = removed;
    library.remove(from);
    // Removing a row moves the later ones down: merging 2 into 3 leaves the survivor at 2, merging
    // 2 into 1 leaves it at 1.
    change.survivor = into > from ? into - 1 : into;
    change.merged = true;
    change.detailsChanged = RepointReferrers(store, removed.Referrers.view(),
                                             library[change.survivor], change.rewritten);
    return change;
}

void SortPlaceLibrary(RecordStore& store)
{
    SlotTables& t = store.active();
    LibraryTable<PlaceLibEntry>& imported = t.PlaceImportList;
    // Row numbers are sorted instead of entries, so each entry is moved just once, when it goes
    // into the library.
    std::vector<Row> order(size_t(imported.count()));
    std::iota(order.begin(), order.end(), Row(1));
    t.PlaceLibrary.clear();
    LongWork work(store.context());
    bool complete = true;
    // Gives LongWork one step per entry ahead of the sort, which itself cannot be stopped; a false
    // answer skips the sorting.
    for (Row i = 1; i <= imported.count() && complete; ++i)
        complete = work.next();
    if (complete) {
        std::stable_sort(order.begin(), order.end(), [&](Row a, Row b) {
            return ComparePlaceKeys(store, imported[a].PlaceKey.view(),
                                    imported[b].PlaceKey.view()) < 0;
        });
        t.PlaceLibrary.reserve(imported.count());
        for (Row i : order) {
            if (!work.next()) {
                // A stop halfway leaves an empty library, not one that lacks part of its places.
                // The import list is emptied in either case, so the places must then be collected
                // anew.
                t.PlaceLibrary.clear();
                break;
            }
            t.PlaceLibrary.append(std::move(imported[i]));
        }
    }
    // The import list and its index go together.
    imported.clear();
    // The index holds rows of the import list and would lead the next import to entries that are
    // gone.
    t.Indexes[size_t(IndexKind::Place)].clear();
}

void RecreatePlaceLibrary(RecordStore& store)
{
    // Collect as an import does, then sort once: the same library as adding one by one.
    SlotTables& t = store.active();
    // All three are emptied before collecting, because the collector's rows refer to a fresh
    // import list and a left-over index would answer with old rows.
    t.PlaceLibrary.clear();
    t.PlaceImportList.clear();
    t.Indexes[size_t(IndexKind::Place)].clear();
    PlaceCollector places(store);
    auto addPlace = [&](Row placeRow, char16_t letter, Row row) {
        if (t.PlaceDetailRecords.holds(placeRow))
            places.add(placeRow, letter, row);
    };
    LongWork work(store.context());
    bool complete = true;
    // The assignment in the condition is meant: once next() answers false, complete also keeps the
    // later loops from starting.
    for (Row i = 1; complete && i <= t.EventRecords.count(); ++i)
        if ((complete = work.next()))
            addPlace(t.EventRecords[i].PlaceRow, EventRecord::Letter, i);
    for (Row i = 1; complete && i <= t.RepoRecords.count(); ++i)
        if ((complete = work.next()))
            addPlace(t.RepoRecords[i].PlaceRow, RepoRecord::Letter, i);
    for (Row i = 1; complete && i <= t.SourceRecords.count(); ++i) {
        if (!(complete = work.next()))
            break;
        // Source events are reached through their source's data, not by their own table, so one
        // that no source lists adds no use.
        const Row data = t.SourceRecords[i].DataRow;
        if (!t.SourceDataRecords.holds(data))
            continue;
        ForEachListedRow(t.SourceDataRecords[data].SourceEventRows.view(),
                         t.SourceEventRecords.count(), [&](Row e) {
                             addPlace(t.SourceEventRecords[e].PlaceRow, SourceEventRecord::Letter,
                                      e);
                         });
    }
    if (complete) {
        // The referrers must be written before the sort, as the collected uses name rows of the
        // import list, which SortPlaceLibrary empties.
        places.enterReferrers();
        SortPlaceLibrary(store);
    } else {
        t.PlaceImportList.clear();
        // A stopped run leaves the library empty and drops what was collected, so no later import
        // finds remains of it.
        t.Indexes[size_t(IndexKind::Place)].clear();
    }
}

namespace {

// The key without stray controls in its place part: the place is what comes before the last two
// ListSeps (latitude and longitude never hold one). A key without them is left as it stands.
bool CleanPlaceKey(Text& key)
{
    const QStringView whole = key.view();
    const qsizetype longitude = whole.lastIndexOf(ListSep);
    // The search runs from the back because the place itself may hold a ListSep. A separator at
    // position 0 is excluded: the start position would be -1, which Qt takes as the last
    // character, and the same separator would be found again.
    const qsizetype latitude = longitude > 0 ? whole.lastIndexOf(ListSep, longitude - 1) : -1;
    if (latitude < 0 || !HoldsStrayControl(whole.left(latitude)))
        return false;
    QString clean = WithoutStrayControls(whole.left(latitude));
    clean += whole.mid(latitude);
    // Assigned last, since whole is a view into the key's own text.
    key = clean;
    return true;
}

bool CleanPlaceEntry(PlaceLibEntry& e, bool decimalComma)
{
    bool cleaned = false;
    if (HoldsStrayControl(e.Place.view())) {
        e.Place = WithoutStrayControls(e.Place.view());
        cleaned = true;
    }
    if (CleanPlaceKey(e.PlaceKey)) {
        // The display text is derived from the key and has to follow it.
        e.DisplayText = UplacWithCoords(e.PlaceKey, decimalComma);
        cleaned = true;
    }
    return cleaned;
}

// The library in key order again after its keys changed in place, alike keys joined: the first
// entry whose texts were not cleaned stands for the place, else the first.
void ResortCleanedPlaceLibrary(RecordStore& store, const std::vector<bool>& cleaned)
{
    LibraryTable<PlaceLibEntry>& library = store.active().PlaceLibrary;
    std::vector<Row> order(size_t(library.count()));
    std::iota(order.begin(), order.end(), Row(1));
    // Alike keys end up next to each other, uncleaned entries first, and the stable sort keeps row
    // order among the rest. If row 1 was cleaned and row 2 has the same key untouched, row 2 comes
    // first and becomes the survivor.
    std::stable_sort(order.begin(), order.end(), [&](Row a, Row b) {
        const int c =
            ComparePlaceKeys(store, library[a].PlaceKey.view(), library[b].PlaceKey.view());
        return c != 0 ? c < 0 : !cleaned[size_t(a)] && cleaned[size_t(b)];
    });
    LibraryTable<PlaceLibEntry> sorted;
    sorted.reserve(library.count());
    for (Row i : order) {
        PlaceLibEntry& e = library[i];
        // Comparing with the last entry is enough, because the order sees only identical keys as
        // equal.
        if (sorted.count() > 0 && sorted[sorted.count()].PlaceKey.view() == e.PlaceKey.view())
            JoinUses(sorted[sorted.count()], e);
        else
            sorted.append(std::move(e));
    }
    library = std::move(sorted);
}

} // namespace

Row CleanPlaceLibraryTexts(RecordStore& store)
{
    LibraryTable<PlaceLibEntry>& library = store.active().PlaceLibrary;
    const bool decimalComma = store.context().flags().decimalComma;
    // Indexed by library row, hence one element more than there are entries.
    std::vector<bool> cleaned(size_t(library.count()) + 1, false);
    Row count = 0;
    for (Row i = 1; i <= library.count(); ++i) {
        if (CleanPlaceEntry(library[i], decimalComma)) {
            cleaned[size_t(i)] = true;
            ++count;
        }
    }
    // Taking characters out of keys can change their order or make two alike, and the bisection
    // would then miss entries. Rows noted before do not hold after this. The answer counts cleaned
    // entries, not those lost by joining.
    if (count > 0)
        ResortCleanedPlaceLibrary(store, cleaned);
    return count;
}

// --- Media library ---------------------------------------------------------------------------

QString MediaFileKey(QStringView path)
{
    const QString p = path.toString();
    // The file name comes before the folder, so the library sorts by name first, and files of one
    // name in different folders stay separate entries.
    return FileFromPath(p) + MediaKeySep + FilePath(p, true);
}

Row ChopMediaLibFor(const RecordStore& store, QStringView key)
{
    // Folds the key itself, so callers pass it as it is. It is compared with FileSortKey, which is
    // made by the same toUpper; paths that differ only in letter case thus share an entry.
    const QString upper = key.toString().toUpper();
    return Chop(
        store.active().MediaLibrary, upper,
        [](const MediaLibEntry& e) { return e.FileSortKey.view(); },
        [&](QStringView a, QStringView b) { return CompareMediaKeys(store, a, b); });
}

namespace {

MediaLibEntry NewMediaEntry(const QString& key, Text referrers, Row m, qint32 uses)
{
    MediaLibEntry e;
    // Keeps the spelling of the first record entered; records merged later do not change it.
    e.FileKey = key;
    e.FileSortKey = key.toUpper();
    e.Referrers = std::move(referrers);
    AppendListEntry(e.MediaRows, m);
    e.UseCount = uses;
    return e;
}

void MergeInto(MediaLibEntry& e, QStringView referrers, Row m, qint32 uses)
{
    e.Referrers.append(referrers);
    AppendListEntry(e.MediaRows, m);
    e.UseCount += uses;
}

// Enters media record m with its referrers and uses, one bisection per record.
void EnterMedia(RecordStore& store, Row m, const Text& referrers, qint32 uses)
{
    LibraryTable<MediaLibEntry>& library = store.active().MediaLibrary;
    const QString key = MediaFileKey(store.active().MediaRecords[m].File.view());
    const Row c = ChopMediaLibFor(store, key);
    if (c < 1)
        library.insert(-c, NewMediaEntry(key, referrers, m, uses));
    else
        MergeInto(library[c], referrers.view(), m, uses);
}

// A cut-out saved without a file ("M2@5") shows the file of its parent object M2.
void TakeParentFile(RecordStore& store, MediaRecord& cut)
{
    // The file is written into the record itself, so the cut-out keeps it from then on.
    if (!cut.File.isEmpty())
        return;
    const qsizetype at = cut.Id.view().indexOf(u'@');
    if (at < 0)
        return;
    const Row parent = store.GetOTableInd(cut.Id.view().left(at));
    if (parent > 0 && store.active().MediaRecords.holds(parent)) {
        const MediaRecord& p = store.active().MediaRecords[parent];
        cut.File = p.File;
        cut.Format = p.Format;
    }
}

} // namespace

void CreateMediaLibrary(RecordStore& store, bool rebuild)
{
    SlotTables& t = store.active();
    if (rebuild)
        t.MediaLibrary.clear();
    // Into an empty library the records are sorted once; otherwise each is inserted in turn.
    const bool sortOnce = t.MediaLibrary.isEmpty();
    // Holds both forms of the key, so that sorting does not fold the text again at each
    // comparison. The upper form must stay the first member, because the entry below is filled in
    // this order.
    struct Keyed {
        QString upper;
        QString key;
        Row row;
    };
    std::vector<Keyed> keyed;
    LongWork work(store.context());
    for (Row i = 1; i <= t.MediaRecords.count(); ++i) {
        // Only a rebuild can be stopped. The library was emptied above and is filled after this
        // loop, so a stop leaves it empty.
        if (rebuild && !work.next())
            return;
        MediaRecord& m = t.MediaRecords[i];
        // Has to come before the key is made, or a cut-out would be entered under an empty file.
        TakeParentFile(store, m);
        if (!sortOnce) {
            EnterMedia(store, i, m.BackRefs, m.RefCount);
            continue;
        }
        QString key = MediaFileKey(m.File.view());
        // Braces evaluate from left to right, so the upper form is taken before the key is moved
        // away.
        keyed.push_back({key.toUpper(), std::move(key), i});
    }
    // The stable sort keeps records of one file in row order, so their referrers are joined in the
    // same order as when entered one by one.
    std::stable_sort(keyed.begin(), keyed.end(), [&](const Keyed& a, const Keyed& b) {
        return CompareMediaKeys(store, a.upper, b.upper) < 0;
    });
    t.MediaLibrary.reserve(Row(keyed.size()));
    for (const Keyed& k : keyed) {
        const MediaRecord& m = t.MediaRecords[k.row];
        const Row last = t.MediaLibrary.count();
        // Records of the same file are neighbours after the sort, so a look at the last entry is
        // enough.
        if (last > 0 && t.MediaLibrary[last].FileSortKey == k.upper)
            MergeInto(t.MediaLibrary[last], m.BackRefs.view(), k.row, m.RefCount);
        else
            t.MediaLibrary.append(NewMediaEntry(k.key, m.BackRefs, k.row, m.RefCount));
    }
}

void AddToMediaLibrary(RecordStore& store, Row m, QStringView kind, Row row)
{
    // As with places, slot 1 gets no library entries.
    if (store.ActiveSlot() == 1 || !store.active().MediaRecords.holds(m))
        return;
    EnterMedia(store, m, Text(ListSep + Referrer(kind, row)), 1);
}

void RemoveFromMediaLibrary(RecordStore& store, Row m, QStringView kind, Row row)
{
    SlotTables& t = store.active();
    if (!t.MediaRecords.holds(m))
        return;
    // The entry is found by the record's present file, so the use has to be taken out before the
    // record gets another file.
    const Row c = ChopMediaLibFor(store, MediaFileKey(t.MediaRecords[m].File.view()));
    if (c < 1)
        return;
    MediaLibEntry& e = t.MediaLibrary[c];
    // If the entry lacks this referrer, its media rows and its count are left untouched.
    if (!TakeReferrer(e, kind, row))
        return;
    e.MediaRows = RemoveFromList(e.MediaRows.view(), QString::number(m));
    if (e.UseCount == 0)
        t.MediaLibrary.remove(c);
}

} // namespace rw
