// CheckEdits: the repairs a check window offers, written into the records at once, with the
// put-back that its Cancel and Stop Cycle run. Each record is copied the first time an edit
// touches it, so undoAll() gives every touched record back exactly as the check found it,
// whatever was repaired since. The owners of the changed records are kept in the order of the
// changes, for the marks that OK sets.
#pragma once

#include "checks/CheckScans.h"
#include "checks/NameRecasing.h"

#include <map>

namespace rw {

class CheckEdits {
public:
    explicit CheckEdits(RecordStore& store) : store_(store) {}

    // The date of an event in its standard form (the recommendation of the date-formats
    // check); the display cache is emptied so that it is read again.
    void setEventDate(Row event, const QString& date);
    // The recommended age of an age row; false, writing nothing, for a row without one or an
    // age that is negative.
    bool acceptAge(const CheckRow& row);
    // The event happened after all.
    void setHappened(Row event);
    // "M" or "F"; any other text is refused.
    bool setSex(Row indi, const QString& sex);
    // 1 married, -1 not married.
    void setMarried(Row fam, qint16 status);
    // Husband and wife change places.
    void swapPartners(Row fam);
    // The recased parts of a name and the NAME value built from them.
    void applyName(Row name, const RecasedName& parts);

    // Every touched record back as it was, and no change left to mark.
    void undoAll();
    // The record's copy is dropped: a record editor confirmed changes to it, which are kept
    // whatever the check window ends with (its own repairs of the record included).
    void keep(CheckTable table, Row row);
    bool empty() const
    {
        return events_.empty() && indis_.empty() && fams_.empty() && names_.empty();
    }
    // ListSep, "I" or "E" and the row of the owner of each change, in order; repeats kept.
    const QStringList& changedOwners() const { return owners_; }

private:
    EventRecord& event(Row row);
    IndiRecord& indi(Row row);
    FamRecord& fam(Row row);
    NameRecord& name(Row row);
    void noteOwner(bool family, Row row);

    RecordStore& store_;
    std::map<Row, EventRecord> events_;
    std::map<Row, IndiRecord> indis_;
    std::map<Row, FamRecord> fams_;
    std::map<Row, NameRecord> names_;
    QStringList owners_;
};

} // namespace rw
