#include "store/BackRefs.h"

#include "store/RecordStore.h"
#include "store/RefLists.h"

namespace rw {

namespace {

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
