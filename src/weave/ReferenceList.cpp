/*
 * Turns a target's back-reference list into rows for display, and finds that list for a target
 * given by kind and identifier. TargetBackRefs fetches the list from the active slot;
 * ReferenceRows walks it and lets RowMaker convert each entry to a key, a letter followed by a row
 * number, and fill kind and name from the record the key leads to. Entries that lead to no live
 * record are dropped, so there can be fewer rows than entries. The caption helpers work on plain
 * strings and take the row count from the caller.
 */
#include "weave/ReferenceList.h"

#include "display/DisplayContext.h"
#include "display/EventDescriptions.h"
#include "display/RecordLabels.h"
#include "store/BackRefs.h"
#include "store/Libraries.h"
#include "store/RecordStore.h"
#include "store/RefLists.h"
#include "weave/RecordTitles.h"

namespace rw {

namespace {

// The letter and row of an owner entry (ListSep, a letter, a row); row 0 when it is none.
std::pair<QChar, Row> OwnerOf(QStringView owner)
{
    // Three characters are the least an owner can have: separator, letter and one digit.
    if (owner.size() < 3 || owner[0] != ListSep)
        return {QChar(), 0};
    return {owner[1], ListEntryRow(owner.mid(2))};
}

// Rows count from 1, so the row 0 that OwnerOf gives for no owner fails here too.
template <class Table> bool Holds(const Table& table, Row row)
{
    return row >= 1 && row <= table.count();
}

// A deleted individual or family keeps its row but refers to nothing any more.
template <class Table> bool Live(const Table& table, Row row)
{
    // The range test must come first, since the table is indexed right after it.
    return Holds(table, row) && !table[row].Deleted;
}

// Makes one row at a time for a fixed target kind. The tables are bound once, from the slot active
// at construction, so a maker is meant for a single pass and not to be kept across a change of
// slot.
class RowMaker {
public:
    RowMaker(DisplayContext& d, qint16 targetKind) : d_(d), t_(d.active()), kind_(targetKind) {}

    // The row of one entry; false when the entry leads to no record.
    bool make(QStringView entry, ReferenceRow& row)
    {
        // A submitter's entries already spell out the use, such as "US12", and go to fill
        // unchanged; those of other kinds are first converted to the key of the record to open.
        const QString key = kind_ == ReferenceTarget::Submitter
                                ? entry.toString()
                                : ConvertRefToTarget(d_.store(), entry);
        if (key.size() < 2)
            return false;
        if (!fill(key, row))
            return false;
        // The entry is tested, not the key, because the key names the record reached and no longer
        // tells that the note hangs on a citation. It has to follow fill, which sets the kind this
        // extends, for example to "Individual (Citation)".
        if (kind_ == ReferenceTarget::Note && entry.startsWith(CiteRecord::Letter))
            row.kind += QStringLiteral(" (") + gui("Citation") + u')';
        return true;
    }

private:
    QString gui(const char* english) const { return d_.GuiStr(QString::fromLatin1(english)); }
    QString indiName(Row row) const { return GetName(d_, row, IdMode::Always); }

    // The owner of event `event` as the name the rows show, with its target letter.
    bool eventOwner(Row event, bool withFamilyId, QString& name, QChar& letter) const
    {
        // Gives false for an event out of range, without a usable owner, or owned by a deleted
        // individual or family; name and letter are then left untouched. withFamilyId matters for
        // families only, as an individual's name is asked for with its id in either case.
        if (!Holds(t_.EventRecords, event))
            return false;
        const auto [ownerLetter, ownerRow] = OwnerOf(t_.EventRecords[event].Owner.view());
        if (ownerLetter == IndiRecord::Letter && Live(t_.IndiRecords, ownerRow)) {
            name = indiName(ownerRow);
            letter = TargetLetter::IndividualEvent;
            return true;
        }
        if (ownerLetter == FamRecord::Letter && Live(t_.FamRecords, ownerRow)) {
            name = GetFamName(d_, ownerRow, withFamilyId ? IdMode::Always : IdMode::Never);
            letter = TargetLetter::FamilyEvent;
            return true;
        }
        return false;
    }

    // Dispatches on the key's first letter and reads the rest as a row. The result is false when
    // the record is not there, and row may be partly filled by then, so the caller must discard
    // it.
    bool fill(const QString& key, ReferenceRow& row)
    {
        const QChar letter = key[0];
        const Row n = ListEntryRow(QStringView(key).mid(1));
        // The default key; placeRow and submitterUse replace it, because the record to open is not
        // the one their key names.
        row.key = key;
        switch (letter.unicode()) {
        case TargetLetter::Individual:
            row.kind = gui("Individual");
            row.name = indiName(n);
            return Live(t_.IndiRecords, n);
        case TargetLetter::Family:
            row.kind = gui("Family");
            row.name = GetFamName(d_, n, IdMode::Always);
            return Live(t_.FamRecords, n);
        case TargetLetter::Media:
            return titled(MediaRecord::Letter, n, gui("Media"), row);
        case TargetLetter::Source:
            return titled(SourceRecord::Letter, n, gui("Source"), row);
        // Reads the same table as a plain source; the kind's suffix and the key's letter keep the
        // two apart.
        case TargetLetter::RecordedEventSource:
            return titled(SourceRecord::Letter, n,
                          gui("Source") + QStringLiteral(" (") + gui("Events") + u')', row);
        case TargetLetter::Note:
            return titled(NoteRecord::Letter, n, gui("Note"), row);
        case TargetLetter::Repository:
            return titled(RepoRecord::Letter, n, gui("Repository"), row);
        case TargetLetter::Submitter:
            return titled(SubmRecord::Letter, n, gui("Submitter"), row);
        case TargetLetter::IndividualEvent:
        case TargetLetter::FamilyEvent: {
            QChar ownerLetter;
            // The owner's letter is not needed here, since the key already starts with the one for
            // an individual's or a family's event.
            if (!eventOwner(n, true, row.name, ownerLetter))
                return false;
            row.kind = GridEventDesc(d_, n);
            return true;
        }
        case TargetLetter::Place:
            return placeRow(n, row);
        case u'U':
            return submitterUse(key, row);
        default:
            return false;
        }
    }

    // Writes kind and name only once the title is found, which also settles whether the row
    // exists.
    bool titled(char16_t table, Row n, const QString& kind, ReferenceRow& row) const
    {
        const std::optional<QString> title = SharedRecordTitle(t_, table, n);
        if (!title)
            return false;
        row.kind = kind;
        row.name = *title;
        return true;
    }

    // A place detail is shown as the event that holds it.
    bool placeRow(Row detail, ReferenceRow& row)
    {
        if (!Holds(t_.PlaceDetailRecords, detail))
            return false;
        // Two steps up: the detail's owner must be an event, and that event's owner a live
        // individual or family.
        const auto [eventLetter, event] = OwnerOf(t_.PlaceDetailRecords[detail].Owner.view());
        QChar letter;
        QString owner;
        if (eventLetter != EventRecord::Letter || !eventOwner(event, false, owner, letter))
            return false;
        row.kind = GridEventDesc(d_, event) + QStringLiteral(" (") + gui("Place") + u')';
        row.name = owner + QStringLiteral(" - ") + t_.PlaceDetailRecords[detail].Place.toString();
        // With the event's letter and row as key, a detail held by event 7 of an individual opens
        // as "E7".
        row.key = letter + QString::number(event);
        return true;
    }

    // The uses of a submitter: by the submission, or by an individual's SUBM, ANCI or DESI.
    bool submitterUse(const QString& key, ReferenceRow& row)
    {
        if (key.size() < 2)
            return false;
        const QChar use = key[1];
        // The submission's entry, "UP1", is answered before a row is read: it stands for the
        // project and its number is not used.
        if (use == u'P') {
            row.kind = gui("Submission");
            row.name = gui("Project");
            row.key = QStringLiteral("SUBMISSION");
            return true;
        }
        // The row starts after the two letters, so "US12" leads to individual 12 and its key
        // becomes "I12".
        const Row indi = ListEntryRow(QStringView(key).mid(2));
        if (!Live(t_.IndiRecords, indi))
            return false;
        if (use == u'S')
            row.kind = gui("Submitter");
        else if (use == u'A')
            row.kind = gui("Ancestors");
        else if (use == u'D')
            row.kind = gui("Descendants");
        else
            return false;
        row.name = indiName(indi);
        row.key = TargetLetter::Individual + QString::number(indi);
        return true;
    }

    DisplayContext& d_;
    const SlotTables& t_;
    qint16 kind_;
};

} // namespace

std::vector<ReferenceRow> ReferenceRows(DisplayContext& d, qint16 targetKind, QStringView backRefs)
{
    std::vector<ReferenceRow> rows;
    RowMaker maker(d, targetKind);
    ForEachListEntry(backRefs, [&](QStringView entry, int) {
        // A fresh row for each entry, so that nothing from a dropped one carries over into the
        // next.
        ReferenceRow row;
        if (maker.make(entry, row))
            rows.push_back(std::move(row));
        return true;
    });
    return rows;
}

// Only a count of exactly 1 takes the singular, so an empty list reads "0 references for ...". The
// phrases go through the interface language with their trailing blank; the target's name and id
// are added as they are.
QString ReferencesCaption(DisplayContext& d, std::size_t rows, const QString& targetName,
                          const QString& targetId)
{
    const QString suffix = targetId.isEmpty() ? QString() : QStringLiteral(" [") + targetId + u']';
    if (rows == 1)
        return d.GuiStr(QStringLiteral("1 reference for ")) + targetName + suffix;
    return QString::number(rows) + u' ' + d.GuiStr(QStringLiteral("references for ")) + targetName +
           suffix;
}

QString ReferenceTargetName(qint16 targetKind, const QString& displayName)
{
    // Takes what stands before the first separator; a media object's name, having none, comes back
    // whole.
    if (targetKind == ReferenceTarget::MediaEntry)
        return displayName.section(MediaKeySep, 0, 0);
    return displayName;
}

bool IsMediaLibraryKey(const QString& id)
{
    return id.contains(MediaKeySep);
}

// Nothing means that the target was not found or its kind is not handled here; a target that
// exists but has no references gives an empty string instead. Callers should keep the two cases
// apart.
std::optional<QString> TargetBackRefs(const RecordStore& store, qint16 kind, const QString& id)
{
    const SlotTables& t = store.active();
    // Shared by the record tables; a lookup result of 0 or below counts as not found and never
    // reaches the table.
    const auto listOf = [](const auto& table, Row row) -> std::optional<QString> {
        if (row <= 0 || !table.holds(row))
            return std::nullopt;
        return table[row].BackRefs.toString();
    };
    switch (kind) {
    case ReferenceTarget::Note:
        return listOf(t.NoteRecords, store.GetNTableInd(id));
    case ReferenceTarget::Source:
        return listOf(t.SourceRecords, store.GetSTableInd(id));
    case ReferenceTarget::Repository:
        return listOf(t.RepoRecords, store.GetRTableInd(id));
    case ReferenceTarget::MediaEntry: {
        // A media library entry by its key (file name, MediaKeySep, folder), or a media object.
        if (!IsMediaLibraryKey(id))
            return listOf(t.MediaRecords, store.GetOTableInd(id));
        const Row entry = ChopMediaLibFor(store, id);
        if (entry <= 0)
            return std::nullopt;
        return t.MediaLibrary[entry].Referrers.toString();
    }
    case ReferenceTarget::Place: {
        // A place library entry by its key (upper-cased place, latitude, longitude).
        const Row entry = ChopPlaceLibFor(store, id);
        if (entry <= 0)
            return std::nullopt;
        return t.PlaceLibrary[entry].Referrers.toString();
    }
    // Submitters end here as well: their list is not stored with the record but made by
    // BuildSubmitterRefs.
    default:
        return std::nullopt;
    }
}

} // namespace rw
