// RecordLabels: the short texts by which the windows show individuals and families, the years
// that lists show beside a name, and the record id read back from a label.
//
// Every routine reads the active slot. An individual without personal names gives the empty
// text; an id, when shown, stands last between square brackets (IDPart finds it again);
// partners stand in a fixed order with " + " and the left-to-right mark between them. A routine
// that meets a damaged record reports it and gives the empty text (0 for the row routines).
#pragma once

#include "display/DisplayContext.h"

namespace rw {

// Given names first: "Dr Karl Berg Jr". With the id: "Dr Karl Berg Jr  [I5]".
QString GetName(DisplayContext& d, Row indi, IdMode mode);
// Surname first: "Berg Jr, Dr Karl".
QString GetNameRev(DisplayContext& d, Row indi, IdMode mode);
// Surname first and upper-cased, the mark after the comma: "BERG JR, <LRM>Dr Karl".
QString GetNameRevCap(DisplayContext& d, Row indi, IdMode mode);

// Husband + wife, each as GetName; GetFamName of row 0 or less is the empty text.
QString GetFamName(DisplayContext& d, Row fam, IdMode mode);
// Wife + husband.
QString GetHerFamName(DisplayContext& d, Row fam, IdMode mode);
// Husband + wife, each as GetNameRev.
QString GetFamNameRev(DisplayContext& d, Row fam, IdMode mode);
// Wife + husband, each as GetNameRev.
QString GetHerFamNameRev(DisplayContext& d, Row fam, IdMode mode);

// The row of the partner's first personal name, 0 when there is no partner or no name.
Row GetHusbandNameRec(DisplayContext& d, Row fam);
Row GetWifeNameRec(DisplayContext& d, Row fam);

// The double surname of a new child: the first word of the father's SURN and of the mother's.
QString LatinName(DisplayContext& d, Row fatherName, Row motherName);

// The id inside the last square brackets of a label; empty when there is none.
QString IDPart(const QString& label);

// Sets d.BirthYearText and d.DeathYearText from the individual's dated BIRT and DEAT events
// (the last of each in the list wins): a whole number, negative before the common era, or
// empty. Fills the display cache of the events it takes the years from.
void GetBirtDeatYears(DisplayContext& d, Row indi);
// The same years, read without filling any event's display cache, so that several threads may
// read them at once; a damaged event list throws its ProgramError to the caller.
void ReadBirthDeathYears(DisplayContext& d, Row indi, QString& birth, QString& death);
// The year of the family's last dated MARR event; "0" when that date has no year; empty when
// the family has no dated marriage.
QString GetMarriageYear(DisplayContext& d, Row fam);

} // namespace rw
