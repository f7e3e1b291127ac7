// DatedEvents: the events that date a person or a family beside its name, in the lists and the
// checks alike. Of each kind it is the last event in the owner's event list that has a date;
// where its year comes from (the display cache, a parsed date) is the caller's.
#pragma once

#include "store/Records.h"

namespace rw {

struct SlotTables;

// How a walk takes an entry of an event list that names no event: as the damage it is (a
// ProgramError the caller reports, as every display routine reports a damaged record) or passed
// over (the data checks report such entries themselves).
enum class DamagedEntry { Fails, PassedOver };

struct LifeEvents {
    Row birth = 0; // the last dated BIRT, 0 for none
    Row death = 0; // the last dated DEAT, 0 for none
};

// The individual's last dated birth and death events.
LifeEvents LastDatedBirthDeath(const SlotTables& t, Row indi, DamagedEntry damaged);
// The family's last dated marriage event, 0 for none.
Row LastDatedMarriage(const SlotTables& t, Row fam, DamagedEntry damaged);

} // namespace rw
