#include "store/BackRefs.h"

#include "store/RecordStore.h"
#include "store/RefLists.h"
#include "store/References.h"

namespace rw {

namespace {

// The table letter and row of an entry; false when the entry has no readable row.
bool ParseEntry(QStringView entry, QChar& letter, Row& row)
{
    if (entry.size() < 2)
        return false;
    letter = entry.front();
    row = ListEntryRow(entry.mid(1));
    return row > 0 || entry.mid(1) == u"0";
}

// Whether a row list names the row, read as the back-reference walk reads it.
bool Listed(const Text& list, Row row)
{
    bool found = false;
    ForEachListEntry(list.view(), [&](QStringView e, int) {
        found = row >= 1 && ListEntryRow(e) == row;
        return !found;
    });
    return found;
}

// How an entry of a table leads to the record a user would open.
enum class Leads {
    Nowhere,
    Itself,              // the record, as `letter`
    ItselfUnlessDeleted, // the same, unless the record is marked deleted
    ToOwner,             // the owner, as `letter`, while the owner still refers to the part
    ToOwnerEvent,        // the event itself, as an individual's or a family's event
    ThroughOwner,        // where the owner leads (an individual owner: the individual)
    ThroughOwnerLower,   // where the owner leads, in lower case (a recorded event's source)
    DropsOwner,          // nowhere; its owner entry is always stale
};
struct Conversion {
    Leads how = Leads::Nowhere;
    char16_t letter = 0;
};

template <class R> constexpr Conversion ConversionOf{};
template <> constexpr Conversion ConversionOf<CiteRecord>{Leads::ThroughOwner};
template <> constexpr Conversion ConversionOf<EventRecord>{Leads::ToOwnerEvent};
template <>
constexpr Conversion ConversionOf<FamRecord>{Leads::ItselfUnlessDeleted, TargetLetter::Family};
template <>
constexpr Conversion ConversionOf<FamcLinkRecord>{Leads::ToOwner, TargetLetter::Individual};
template <>
constexpr Conversion ConversionOf<FamsLinkRecord>{Leads::ToOwner, TargetLetter::Individual};
template <> constexpr Conversion ConversionOf<AssoRecord>{Leads::ToOwner, TargetLetter::Individual};
template <>
constexpr Conversion ConversionOf<IndiRecord>{Leads::ItselfUnlessDeleted, TargetLetter::Individual};
template <> constexpr Conversion ConversionOf<SubmRecord>{Leads::Itself, TargetLetter::Submitter};
template <> constexpr Conversion ConversionOf<NoteRecord>{Leads::Itself, TargetLetter::Note};
template <> constexpr Conversion ConversionOf<RepoRecord>{Leads::Itself, TargetLetter::Repository};
template <> constexpr Conversion ConversionOf<RepoCiteRecord>{Leads::ToOwner, TargetLetter::Source};
// No record refers to a call number by back reference.
template <> constexpr Conversion ConversionOf<RepoCallRecord>{Leads::DropsOwner};
template <>
constexpr Conversion ConversionOf<SourceDataRecord>{Leads::ToOwner, TargetLetter::Source};
template <> constexpr Conversion ConversionOf<SourceEventRecord>{Leads::ThroughOwnerLower};
template <> constexpr Conversion ConversionOf<SourceRecord>{Leads::Itself, TargetLetter::Source};
template <> constexpr Conversion ConversionOf<MediaRecord>{Leads::Itself, TargetLetter::Media};
template <> constexpr Conversion ConversionOf<NameRecord>{Leads::ToOwner, TargetLetter::Individual};
template <>
constexpr Conversion ConversionOf<PlaceDetailRecord>{Leads::Itself, TargetLetter::Place};

// The owner field of record `row` of the table, or null for a row outside it or a kind without
// one.
template <class R> Text* OwnerField(RecordTable<R>& table, Row row)
{
    constexpr int back = BackFieldOf<R>();
    if constexpr (back >= 0) {
        if constexpr (RefAt<R, back>::form != RefForm::Referrers) {
            if (table.holds(row))
                return &(table[row].*(FieldAt<R, back>().member));
        }
    }
    return nullptr;
}

template <class R> bool Deleted(RecordTable<R>& table, Row row)
{
    if constexpr (requires { table[row].Deleted; })
        return !table.holds(row) || table[row].Deleted != 0;
    else
        return !table.holds(row);
}

} // namespace

bool CheckRefExists(RecordStore& store, QStringView x, QStringView y)
{
    QChar xk, yk;
    Row xRow = 0, yRow = 0;
    if (!ParseEntry(y, yk, yRow) || !ParseEntry(x, xk, xRow))
        return false;
    bool refers = false;
    withLetteredTable(store.active(), yk.unicode(), [&](auto& table) {
        if (!table.holds(yRow))
            return;
        forEachLinkedReference(table[yRow], [&](auto ref, const auto& value) {
            using Ref = decltype(ref);
            using T = typename Ref::target;
            if (refers || xk != LetterOf<T>())
                return;
            if constexpr (Ref::form == RefForm::Rows)
                refers = Listed(value, xRow);
            else if constexpr (Ref::form == RefForm::Row)
                refers = value == xRow;
            else
                refers = store.GetIndexRow(IndexOf<T>(), value.view()) == xRow;
        });
    });
    return refers;
}

QString ConvertRefToTarget(RecordStore& store, QStringView entry)
{
    QChar k;
    Row r = 0;
    if (!ParseEntry(entry, k, r))
        return {};
    const QString number = QString::number(r);
    QString result;
    withLetteredTable(store.active(), k.unicode(), [&](auto& table) {
        using R = typename std::remove_cvref_t<decltype(table)>::Record;
        constexpr Conversion conversion = ConversionOf<R>;

        // The owner's single entry, and whether the owner still refers to this record.
        Text* ownerField = OwnerField(table, r);
        const QString owner = ownerField ? ownerField->view().mid(1).toString() : QString();
        auto ownerStillRefers = [&] { return CheckRefExists(store, entry, owner); };
        auto dropOwner = [&] { *ownerField = RemoveFromList(ownerField->view(), owner); };

        switch (conversion.how) {
        case Leads::Nowhere:
            break;
        case Leads::Itself:
            result = conversion.letter + number;
            break;
        case Leads::ItselfUnlessDeleted:
            if (!Deleted(table, r))
                result = conversion.letter + number;
            break;
        case Leads::ToOwner:
            if (!ownerField)
                break;
            if (ownerStillRefers())
                result = conversion.letter + owner.mid(1);
            else
                dropOwner();
            break;
        case Leads::ToOwnerEvent:
            if (ownerField && ownerStillRefers())
                result = (owner.startsWith(IndiRecord::Letter) ? TargetLetter::IndividualEvent
                                                               : TargetLetter::FamilyEvent) +
                         number;
            break;
        case Leads::ThroughOwner:
            if (!ownerField)
                break;
            if (!ownerStillRefers())
                ownerField->clear();
            else if (owner.startsWith(IndiRecord::Letter))
                result = TargetLetter::Individual + owner.mid(1);
            else
                result = ConvertRefToTarget(store, owner);
            break;
        case Leads::ThroughOwnerLower:
            if (!ownerField)
                break;
            if (ownerStillRefers())
                result = ConvertRefToTarget(store, owner).toLower();
            else
                dropOwner();
            break;
        case Leads::DropsOwner:
            if (ownerField)
                dropOwner();
            break;
        }
    });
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
