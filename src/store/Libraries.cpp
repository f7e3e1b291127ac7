#include "store/Libraries.h"

#include "core/FileRoutines.h"
#include "core/MediaDisplay.h"
#include "core/RunContext.h"
#include "store/Coordinates.h"
#include "store/LongWork.h"
#include "store/RecordStore.h"
#include "store/RefLists.h"

#include <algorithm>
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
    if (kind.size() == 1)
        list.append(EntryText(kind.front(), row).view());
    else
        list.append(ListSep + Referrer(kind, row));
}

// Takes one referrer out of an entry; false (and nothing changed) when the entry lacks it.
template <class E> bool TakeReferrer(E& entry, QStringView kind, Row row)
{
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
    if (!latitude.isEmpty() || !longitude.isEmpty() || !place.endsWith(u')'))
        return;
    const qsizetype open = place.lastIndexOf(u'(');
    if (open < 0)
        return;
    const qsizetype blank = place.indexOf(u' ', open);
    if (blank < 0 || blank - open - 2 <= 1)
        return;
    const QString lat = ValidLati(QStringView(place).mid(open + 1, blank - open - 2), decimalComma);
    const QString lon =
        ValidLong(QStringView(place).mid(blank + 1, place.size() - blank - 2), decimalComma);
    if (lat.isEmpty() || lon.isEmpty())
        return;
    place.truncate(std::max<qsizetype>(0, open - 1));
    latitude = lat;
    longitude = lon;
}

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
        e.Referrers = ListSep + Referrer(kind, row);
        e.UseCount = 1;
    }
    return e;
}

// The import step of a GEDCOM read: places collect unsorted, found again through PTable.
Row AppendToPlaceLibrary(RecordStore& store, const QString& place, const QString& latitude,
                         const QString& longitude, QStringView kind, Row row, const QString& key)
{
    LibraryTable<PlaceLibEntry>& list = store.active().PlaceImportList;
    const Row known = store.GetPTableInd(key);
    if (known < 1) {
        list.append(NewPlaceEntry(place, latitude, longitude, kind, row, key,
                                  store.context().flags().decimalComma));
        store.AddToPTable(key, list.count());
        return 0;
    }
    PlaceLibEntry& e = list[known];
    AppendReferrer(e.Referrers, kind, row);
    ++e.UseCount;
    return known;
}

} // namespace

QString PlaceKey(const RecordStore& store, QStringView place, QStringView latitude,
                 QStringView longitude)
{
    QString key = store.DataUCase(place);
    key += ListSep;
    key += latitude;
    key += ListSep;
    key += longitude;
    return key;
}

Row ChopPlaceLibFor(const RecordStore& store, QStringView key)
{
    return Chop(
        store.active().PlaceLibrary, key, [](const PlaceLibEntry& e) { return e.PlaceKey.view(); },
        [&](QStringView a, QStringView b) { return ComparePlaceKeys(store, a, b); });
}

Row AddToPlaceLibrary(RecordStore& store, QString place, QString latitude, QString longitude,
                      QStringView kind, Row row)
{
    TakeBracketedCoordinates(place, latitude, longitude, store.context().flags().decimalComma);
    if (store.ActiveSlot() == 1 || (place.isEmpty() && latitude.isEmpty() && longitude.isEmpty()))
        return 0;
    const QString key = PlaceKey(store, place, latitude, longitude);
    if (store.flags().ReadingGedcom)
        return AppendToPlaceLibrary(store, place, latitude, longitude, kind, row, key);

    LibraryTable<PlaceLibEntry>& library = store.active().PlaceLibrary;
    Row c = ChopPlaceLibFor(store, key);
    if (c < 1) {
        c = -c;
        library.insert(c, NewPlaceEntry(place, latitude, longitude, kind, row, key,
                                        store.context().flags().decimalComma));
        return c;
    }
    PlaceLibEntry& e = library[c];
    AppendReferrer(e.Referrers, kind, row);
    ++e.UseCount;
    return c;
}

void RemoveFromPlaceLibrary(RecordStore& store, QStringView key, QStringView kind, Row row)
{
    const Row c = ChopPlaceLibFor(store, store.DataUCase(key));
    if (c < 1)
        return;
    LibraryTable<PlaceLibEntry>& library = store.active().PlaceLibrary;
    if (TakeReferrer(library[c], kind, row) && library[c].UseCount == 0)
        library.remove(c);
}

void SortPlaceLibrary(RecordStore& store)
{
    SlotTables& t = store.active();
    LibraryTable<PlaceLibEntry>& imported = t.PlaceImportList;
    std::vector<Row> order(size_t(imported.count()));
    std::iota(order.begin(), order.end(), Row(1));
    t.PlaceLibrary.clear();
    LongWork work(store.context());
    bool complete = true;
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
                t.PlaceLibrary.clear();
                break;
            }
            t.PlaceLibrary.append(std::move(imported[i]));
        }
    }
    // The import list and its index go together.
    imported.clear();
    t.Indexes[size_t(IndexKind::Place)].clear();
}

void RecreatePlaceLibrary(RecordStore& store)
{
    // Collect as an import does, then sort once: the same library as adding one by one.
    SlotTables& t = store.active();
    t.PlaceLibrary.clear();
    t.PlaceImportList.clear();
    t.Indexes[size_t(IndexKind::Place)].clear();
    const bool wasReading = store.flags().ReadingGedcom;
    store.flags().ReadingGedcom = true;
    auto addPlace = [&](Row placeRow, QStringView kind, Row row) {
        if (!t.PlaceDetailRecords.holds(placeRow))
            return;
        const PlaceDetailRecord& p = t.PlaceDetailRecords[placeRow];
        AddToPlaceLibrary(store, p.Place, p.Latitude, p.Longitude, kind, row);
    };
    LongWork work(store.context());
    bool complete = true;
    for (Row i = 1; complete && i <= t.EventRecords.count(); ++i)
        if ((complete = work.next()))
            addPlace(t.EventRecords[i].PlaceRow, u"D", i);
    for (Row i = 1; complete && i <= t.RepoRecords.count(); ++i)
        if ((complete = work.next()))
            addPlace(t.RepoRecords[i].PlaceRow, u"O", i);
    for (Row i = 1; complete && i <= t.SourceRecords.count(); ++i) {
        if (!(complete = work.next()))
            break;
        const Row data = t.SourceRecords[i].DataRow;
        if (!t.SourceDataRecords.holds(data))
            continue;
        ForEachListedRow(t.SourceDataRecords[data].SourceEventRows.view(),
                         t.SourceEventRecords.count(),
                         [&](Row e) { addPlace(t.SourceEventRecords[e].PlaceRow, u"S", e); });
    }
    store.flags().ReadingGedcom = wasReading;
    if (complete) {
        SortPlaceLibrary(store);
    } else {
        t.PlaceImportList.clear();
        t.Indexes[size_t(IndexKind::Place)].clear();
    }
}

// --- Media library ---------------------------------------------------------------------------

QString MediaFileKey(QStringView path)
{
    const QString p = path.toString();
    return FileFromPath(p) + MediaKeySep + FilePath(p, true);
}

Row ChopMediaLibFor(const RecordStore& store, QStringView key)
{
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
    e.FileKey = key;
    e.FileSortKey = key.toUpper();
    e.Referrers = std::move(referrers);
    e.MediaRows = ListEntry(m);
    e.UseCount = uses;
    return e;
}

void MergeInto(MediaLibEntry& e, QStringView referrers, Row m, qint32 uses)
{
    e.Referrers.append(referrers);
    e.MediaRows.append(ListEntry(m));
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
    struct Keyed {
        QString upper;
        QString key;
        Row row;
    };
    std::vector<Keyed> keyed;
    LongWork work(store.context());
    for (Row i = 1; i <= t.MediaRecords.count(); ++i) {
        if (rebuild && !work.next())
            return;
        MediaRecord& m = t.MediaRecords[i];
        TakeParentFile(store, m);
        if (!sortOnce) {
            EnterMedia(store, i, m.BackRefs, m.RefCount);
            continue;
        }
        QString key = MediaFileKey(m.File.view());
        keyed.push_back({key.toUpper(), std::move(key), i});
    }
    std::stable_sort(keyed.begin(), keyed.end(), [&](const Keyed& a, const Keyed& b) {
        return CompareMediaKeys(store, a.upper, b.upper) < 0;
    });
    t.MediaLibrary.reserve(Row(keyed.size()));
    for (const Keyed& k : keyed) {
        const MediaRecord& m = t.MediaRecords[k.row];
        const Row last = t.MediaLibrary.count();
        if (last > 0 && t.MediaLibrary[last].FileSortKey == k.upper)
            MergeInto(t.MediaLibrary[last], m.BackRefs.view(), k.row, m.RefCount);
        else
            t.MediaLibrary.append(NewMediaEntry(k.key, m.BackRefs, k.row, m.RefCount));
    }
}

void AddToMediaLibrary(RecordStore& store, Row m, QStringView kind, Row row)
{
    if (store.ActiveSlot() == 1 || !store.active().MediaRecords.holds(m))
        return;
    EnterMedia(store, m, Text(ListSep + Referrer(kind, row)), 1);
}

void RemoveFromMediaLibrary(RecordStore& store, Row m, QStringView kind, Row row)
{
    SlotTables& t = store.active();
    if (!t.MediaRecords.holds(m))
        return;
    const Row c = ChopMediaLibFor(store, MediaFileKey(t.MediaRecords[m].File.view()));
    if (c < 1)
        return;
    MediaLibEntry& e = t.MediaLibrary[c];
    if (!TakeReferrer(e, kind, row))
        return;
    e.MediaRows = RemoveFromList(e.MediaRows.view(), QString::number(m));
    if (e.UseCount == 0)
        t.MediaLibrary.remove(c);
}

} // namespace rw
