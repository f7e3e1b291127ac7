/*
 * Writes repairs straight into the active slot's record tables and keeps what is needed to reverse
 * or report them. The public edits reach a record through event(), indi(), fam() or name(), which
 * save a copy on the first touch, and then note the owner for the change marks. undoAll() writes
 * the copies back, while keep() forgets one so that its record stays as it is. Copies are held by
 * row alone, so the slot that was active for the edits must still be active for undoAll().
 */
#include "checks/CheckEdits.h"

#include "gedcom/writer/WriteRecords.h"
#include "store/RecordStore.h"

namespace rw {

namespace {

template <class R> R& Touch(RecordTable<R>& table, std::map<Row, R>& saved, Row row)
{
    R& record = table[row];
    // try_emplace leaves an existing copy alone: a date changed from A to B and then to C is still
    // saved as A. The copy has to be taken before the caller writes through the returned
    // reference.
    saved.try_emplace(row, record);
    return record;
}

template <class R> void PutBack(RecordTable<R>& table, std::map<Row, R>& saved)
{
    for (auto& [row, record] : saved)
        table[row] = record;
    saved.clear();
}

} // namespace

EventRecord& CheckEdits::event(Row row)
{
    return Touch(store_.active().EventRecords, events_, row);
}
IndiRecord& CheckEdits::indi(Row row)
{
    return Touch(store_.active().IndiRecords, indis_, row);
}
FamRecord& CheckEdits::fam(Row row)
{
    return Touch(store_.active().FamRecords, fams_, row);
}
NameRecord& CheckEdits::name(Row row)
{
    return Touch(store_.active().NameRecords, names_, row);
}

void CheckEdits::noteOwner(bool family, Row row)
{
    // Family 12 is noted as the separator, 'E' and "12"; CheckSession::commit() reads the letter
    // at position 1 and the row from position 2. A row of 0 or less names no record and is left
    // out.
    if (row > 0)
        owners_ << QString(ListSep) + QChar(family ? u'E' : u'I') + QString::number(row);
}

void CheckEdits::setEventDate(Row row, const QString& date)
{
    EventRecord& e = event(row);
    e.Date = date;
    e.DisplayDate = Text();
    e.DateKey = Text();
    const Row owner = e.IsFamilyEvent ? store_.GetFTableInd(e.OwnerId.view())
                                      : store_.GetITableInd(e.OwnerId.view());
    noteOwner(e.IsFamilyEvent, owner);
}

bool CheckEdits::acceptAge(const CheckRow& row)
{
    // Refused before event() is called, so that a refused row leaves no copy behind.
    if (row.table != CheckTable::Event || row.recommended.isEmpty() ||
        row.recommended.startsWith(u'-'))
        return false;
    EventRecord& e = event(row.record);
    e.Rare.set(row.wifeAge ? &EventRare::WifeAge : &EventRare::Age, row.recommended);
    noteOwner(row.familyOwner, row.owner);
    return true;
}

void CheckEdits::setHappened(Row row)
{
    EventRecord& e = event(row);
    e.Asserted = FlagTrue;
    // Tested after Asserted is set: the descriptor is emptied only if the event still counts as
    // denied.
    if (IsDeniedEvent(e))
        e.Rare.set(&EventRare::Descriptor, Text());
    const Row owner = e.IsFamilyEvent ? store_.GetFTableInd(e.OwnerId.view())
                                      : store_.GetITableInd(e.OwnerId.view());
    noteOwner(e.IsFamilyEvent, owner);
}

bool CheckEdits::setSex(Row row, const QString& sex)
{
    if (sex != u"M" && sex != u"F")
        return false;
    indi(row).Sex = sex;
    noteOwner(false, row);
    return true;
}

void CheckEdits::setMarried(Row row, qint16 status)
{
    fam(row).Married = status;
    noteOwner(true, row);
}

void CheckEdits::swapPartners(Row row)
{
    FamRecord& f = fam(row);
    std::swap(f.HusbandId, f.WifeId);
    noteOwner(true, row);
}

void CheckEdits::applyName(Row row, const RecasedName& parts)
{
    NameRecord& n = name(row);
    // EditedNameValue() takes the name before and after the change, so the old record is copied
    // before its parts are overwritten.
    const NameRecord before = n;
    n.Rare.set(&NameRare::Prefix, parts.prefix);
    n.Given = parts.given;
    n.Rare.set(&NameRare::SurnamePrefix, parts.surnamePrefix);
    n.Surname = parts.surname;
    n.Rare.set(&NameRare::Suffix, parts.suffix);
    n.Rare.set(&NameRare::NameValue, EditedNameValue(before, n));
    const QStringView owner = n.Owner.view();
    if (owner.size() > 2 && owner[1] == u'I')
        noteOwner(false, owner.mid(2).toInt());
}

void CheckEdits::keep(CheckTable table, Row row)
{
    // The owner of an earlier repair stays noted. A repair made after this call takes a new copy,
    // which then includes the kept changes.
    switch (table) {
    case CheckTable::Event:
        events_.erase(row);
        break;
    case CheckTable::Individual:
        indis_.erase(row);
        break;
    case CheckTable::Family:
        fams_.erase(row);
        break;
    case CheckTable::Name:
        names_.erase(row);
        break;
    default:
        break;
    }
}

void CheckEdits::undoAll()
{
    SlotTables& t = store_.active();
    PutBack(t.EventRecords, events_);
    PutBack(t.IndiRecords, indis_);
    PutBack(t.FamRecords, fams_);
    PutBack(t.NameRecords, names_);
    owners_.clear();
}

} // namespace rw
