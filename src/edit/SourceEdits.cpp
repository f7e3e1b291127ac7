/*
 * Writes what the source, private source, recorded event and citation dialogs edited into the
 * active tables of the record store. SourceFieldsOf and its siblings copy a record into plain
 * values for a dialog; the save functions write such values back through Rewrite, which moves the
 * back references and answers whether the content differs. That answer decides whether the source
 * is stamped or a change kind is marked. NewSourceRow and NewCitationRow must supply a row before
 * the matching save, whereas SaveSourceData and SaveRecordedEvent append one themselves when
 * needed.
 */
#include "edit/SourceEdits.h"

#include "display/PlaceLabels.h"
#include "edit/BackRefUpkeep.h"
#include "edit/RecordEdits.h"
#include "store/ChangeTests.h"
#include "store/Libraries.h"

namespace rw {

namespace {

// Rewrites the stored record of row: write() changes the record, and the links that changed move
// their entries. Whether any stored field changed (the work row is used for the test and left
// empty).
template <class R, class Write>
bool Rewrite(RecordStore& store, RecordTable<R>& table, Row row, Write&& write)
{
    R& record = table[row];
    // Row 0 keeps the old content, so this copy has to be taken before write() runs; taken
    // afterwards, old and new would be equal and no change would be seen. The whole table shares
    // row 0, so write() must not rewrite another record of the same table.
    table.row0() = record;
    write(record);
    // Needs both versions: the old one for the links to release, the new one for those to enter
    // under row. It has to precede RecordChanged, which empties row 0.
    RewriteReferencesOf(store, table.row0(), record, row);
    return RecordChanged(table, row);
}

// A text of several lines as the store keeps it, its lines joined by CR LF, whatever line ends
// the box that edited it gave.
QString StoredLines(QString text)
{
    // CR LF pairs are folded to LF first; with the lone CRs replaced first, "a\r\nb" would become
    // "a\n\nb" and gain a blank line. Text already in stored form comes out unchanged, so saving
    // it untouched is no change.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(u'\r', u'\n');
    return text.replace(u'\n', QStringLiteral("\r\n"));
}

// A new record's identifier, entered in the source index.
QString GiveSourceId(RecordStore& store, Row row, HighIdNums::Kind kind)
{
    const QString id = store.NewRecordId(kind);
    store.active().SourceRecords[row].Id = id;
    store.AddToSTable(id, row);
    return id;
}

} // namespace

SourceFields SourceFieldsOf(const SourceRecord& source)
{
    return {source.Title.toString(),
            source.Abbreviation.toString(),
            source.Publication.toString(),
            source.Author.toString(),
            source.Text.toString(),
            source.NoteRows.toString(),
            source.MediaRows.toString(),
            source.DataRow,
            source.RepoCiteRow};
}

Row NewSourceRow(RecordStore& store)
{
    return store.active().SourceRecords.append();
}

namespace {

// Writes a source or private source of row; a row without an identifier takes the next one of
// its kind.
template <class Write>
SavedRecord SaveSourceRow(RecordEditing& edits, Row row, HighIdNums::Kind kind, qint32 changeRow,
                          Write&& write)
{
    RecordStore& store = edits.store();
    RecordTable<SourceRecord>& sources = store.active().SourceRecords;
    if (!sources.holds(row))
        return {};
    // Has to be read before GiveSourceId fills the identifier. The identifier is given before
    // Rewrite takes its copy, so it does not show up as a difference; isNew is what makes a new
    // source with blank fields count as changed.
    const bool isNew = sources[row].Id.isEmpty();
    if (isNew)
        GiveSourceId(store, row, kind);
    // Rewrite stands left of the || so that it runs for a new row too; with isNew first, the
    // fields of a new source would never be written.
    const bool changed = Rewrite(store, sources, row, write) || isNew;
    if (changed)
        edits.SetSourceChange(row, changeRow);
    return {row, sources[row].Id.toString(), changed};
}

} // namespace

SavedRecord SaveSource(RecordEditing& edits, Row row, const SourceFields& fields, qint32 changeRow)
{
    return SaveSourceRow(edits, row, HighIdNums::Source, changeRow, [&](SourceRecord& s) {
        s.Title = fields.title;
        s.Abbreviation = fields.abbreviation;
        s.Publication = fields.publication;
        s.Author = fields.author;
        s.Text = StoredLines(fields.text);
        s.NoteRows = fields.noteRows;
        s.MediaRows = fields.mediaRows;
        // A 0, such as SaveSourceData answers for an all-empty part, unlinks the DATA part here.
        s.DataRow = fields.dataRow;
        s.RepoCiteRow = fields.repoCiteRow;
    });
}

SavedRecord SavePrivateSource(RecordEditing& edits, Row row, const PrivateSourceFields& fields)
{
    return SaveSourceRow(edits, row, HighIdNums::PrivateSource, 0, [&](SourceRecord& s) {
        // The description may span several lines, so it is normalised like the text; SaveSource
        // stores a shared source's title as given.
        s.Title = StoredLines(fields.description);
        s.Text = StoredLines(fields.text);
        s.NoteRows = fields.noteRows;
    });
}

SourceDataFields SourceDataFieldsOf(const SourceDataRecord& data)
{
    return {data.Agency.toString(), data.SourceEventRows.toString(), data.NoteRows.toString()};
}

SavedRecord SaveSourceData(RecordEditing& edits, Row source, Row dataRow,
                           const SourceDataFields& fields)
{
    if (fields.agency.isEmpty() && fields.eventRows.isEmpty() && fields.noteRows.isEmpty())
        return {};
    RecordStore& store = edits.store();
    RecordTable<SourceDataRecord>& table = store.active().SourceDataRecords;
    // A dataRow the table does not hold, 0 included, gets a fresh row, so the caller has to take
    // over the row answered.
    const bool isNew = !table.holds(dataRow);
    const Row row = isNew ? table.append() : dataRow;
    const bool changed = Rewrite(store, table, row, [&](SourceDataRecord& data) {
        data.Agency = fields.agency;
        data.SourceEventRows = fields.eventRows;
        data.NoteRows = fields.noteRows;
    });
    // The DATA part is the source's: its change is the source's change.
    if (changed || isNew)
        edits.SetSourceChange(source);
    return {row, {}, changed || isNew};
}

RecordedEventFields RecordedEventFieldsOf(DisplayContext& d, const SourceEventRecord& event)
{
    // address stays unset, which SaveRecordedEvent reads as "nothing typed".
    RecordedEventFields fields;
    fields.eventTypes = event.EventTypes.toString();
    fields.date = event.Date.toString();
    fields.placeLine = event.PlaceRow > 0 ? PlaceRecWithCoords(d, event.PlaceRow) : QString();
    fields.placeRow = event.PlaceRow;
    fields.addrRow = event.AddrRow;
    return fields;
}

SavedRecord SaveRecordedEvent(RecordEditing& edits, DisplayContext& d, Row row,
                              const RecordedEventFields& fields)
{
    RecordStore& store = edits.store();
    SlotTables& t = store.active();
    RecordTable<SourceEventRecord>& events = t.SourceEventRecords;
    const bool isNew = !events.holds(row);
    if (isNew)
        row = events.append();
    const QString kind = QString(SourceEventRecord::Letter);

    // The place: the coordinates in the line's brackets become the place detail's own.
    const std::optional<PlaceLine> parts = PlaceLineParts(d, fields.placeLine);
    // When PlaceLineParts answers nothing, the whole trimmed line becomes the place, without
    // coordinates.
    const PlaceLine place = parts ? *parts : PlaceLine{fields.placeLine.trimmed(), {}, {}};
    // Only an event without a place takes over the detail made for its notes or citations; an
    // event that has one keeps its own row, and fields.placeRow is ignored.
    if (events[row].PlaceRow == 0 && t.PlaceDetailRecords.holds(fields.placeRow))
        events[row].PlaceRow = fields.placeRow;
    const Row oldPlace = events[row].PlaceRow;
    // With no detail linked, before is a blank record, so an empty place line counts as no move
    // and a typed place as one.
    const PlaceDetailRecord before =
        t.PlaceDetailRecords.holds(oldPlace) ? t.PlaceDetailRecords[oldPlace] : PlaceDetailRecord{};
    const bool placeMoved = before.Place.view() != place.place ||
                            before.Latitude.view() != place.latitude ||
                            before.Longitude.view() != place.longitude;
    if (placeMoved && t.PlaceDetailRecords.holds(oldPlace))
        RemoveFromPlaceLibrary(
            store,
            PlaceKey(store, before.Place.view(), before.Latitude.view(), before.Longitude.view()),
            kind, row);

    // Place and address are left out of this rewrite, which is why placeChanged and addressChanged
    // are tracked apart below.
    const bool changed = Rewrite(store, events, row, [&](SourceEventRecord& event) {
        event.EventTypes = fields.eventTypes;
        // The kept display form belongs to the old date and is dropped when the date differs. The
        // comparison must come before the assignment, after which the two would be equal.
        if (event.Date.view() != fields.date)
            event.DisplayDate.clear();
        event.Date = fields.date;
    });
    bool placeChanged = false;
    if (placeMoved) {
        Row placeRow = events[row].PlaceRow;
        // A detail row is made only when there is place text to keep; coordinates without a place
        // create none.
        if (!t.PlaceDetailRecords.holds(placeRow) && !place.place.isEmpty()) {
            placeRow = t.PlaceDetailRecords.append();
            events[row].PlaceRow = placeRow;
        }
        if (t.PlaceDetailRecords.holds(placeRow)) {
            PlaceDetailRecord& detail = t.PlaceDetailRecords[placeRow];
            detail.Place = place.place;
            detail.Latitude = place.latitude;
            detail.Longitude = place.longitude;
            AddToPlaceLibrary(store, place.place, place.latitude, place.longitude, kind, row);
        }
        placeChanged = true;
    }
    const Row addrBefore = events[row].AddrRow;
    const QString addressBefore =
        t.AddrRecords.holds(addrBefore) ? t.AddrRecords[addrBefore].AddrText.toString() : QString();
    events[row].AddrRow =
        StoreAddressLine(t, fields.addrRow ? fields.addrRow : addrBefore, fields.address);
    // A typed address can change the text while the row stays the same, so both are compared. With
    // no address typed, only the row counts.
    const bool addressChanged =
        events[row].AddrRow != addrBefore || (fields.address && fields.address != addressBefore);
    const bool any = changed || placeChanged || addressChanged || isNew;
    if (any)
        edits.MarkChanged(ChangeKind::SourceEvents);
    return {row, {}, any};
}

CitationFields CitationFieldsOf(const CiteRecord& c)
{
    return {
        c.SourceId.toString(),         c.Page.toString(),       c.Quality.toString(),
        c.Rare->EventCited.toString(), c.Rare->Role.toString(), c.Rare->DataDate.toString(),
        c.NoteRows.toString(),         c.MediaRows.toString(),  c.Rare->CiteTextRows.toString()};
}

Row NewCitationRow(RecordStore& store)
{
    return store.active().CiteRecords.append();
}

SavedRecord SaveCitation(RecordEditing& edits, Row row, const CitationFields& fields)
{
    RecordStore& store = edits.store();
    RecordTable<CiteRecord>& cites = store.active().CiteRecords;
    // Never appends a row: a new citation needs one from NewCitationRow first, and a row that is
    // not held answers row 0, unchanged.
    if (!cites.holds(row))
        return {};
    const bool changed = Rewrite(store, cites, row, [&](CiteRecord& c) {
        c.SourceId = fields.sourceId;
        c.Page = fields.page;
        c.Quality = fields.quality;
        c.Rare.set(&CiteRare::EventCited, fields.eventCited);
        c.Rare.set(&CiteRare::Role, fields.role);
        if (c.Rare->DataDate.view() != fields.dataDate)
            c.DisplayDate.clear();
        c.Rare.set(&CiteRare::DataDate, fields.dataDate);
        c.NoteRows = fields.noteRows;
        c.MediaRows = fields.mediaRows;
        c.Rare.set(&CiteRare::CiteTextRows, fields.textRows);
    });
    if (changed)
        edits.MarkChanged(ChangeKind::Citations);
    return {row, {}, changed};
}

Row NewCitationText(RecordStore& store, const QString& text)
{
    RecordTable<CiteTextRecord>& texts = store.active().CiteTextRecords;
    const Row row = texts.append();
    texts[row].Text = text;
    return row;
}

void SetCitationText(RecordStore& store, Row row, const QString& text)
{
    RecordTable<CiteTextRecord>& texts = store.active().CiteTextRecords;
    if (texts.holds(row))
        texts[row].Text = text;
}

int QualityEntryOf(const QString& quality)
{
    // "2" gives entry 3, while "", "4" and "12" fall through to 0. The size test comes first
    // because quality[0] needs a non-empty text.
    if (quality.size() == 1 && quality[0] >= u'0' && quality[0] <= u'3')
        return quality[0].unicode() - u'0' + 1;
    return 0;
}

} // namespace rw
