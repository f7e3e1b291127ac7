/*
 * Sorts packed tag keys into three fixed sets by switch, keeping no state, so the calls can come
 * in any order. The sets overlap, so a match in one does not rule out another.
 */
#include "gedcom/GedcomTags_p.h"

namespace rw {

bool IsIndividualEventTag(TagKey key)
{
    // Tk runs at compile time, so a tag listed twice in one switch fails to compile. Key 0, given
    // to empty, overlong or non-ASCII tags, falls to default.
    switch (key) {
    case Tk("ADOP"):
    case Tk("BAPM"):
    case Tk("BARM"):
    case Tk("BASM"):
    case Tk("BIRT"):
    case Tk("BLES"):
    case Tk("BURI"):
    case Tk("CAST"):
    case Tk("CENS"):
    case Tk("CHR"):
    case Tk("CHRA"):
    case Tk("CONF"):
    case Tk("CREM"):
    case Tk("DEAT"):
    case Tk("EDUC"):
    case Tk("EMIG"):
    case Tk("FCOM"):
    case Tk("GRAD"):
    case Tk("IMMI"):
    case Tk("IDNO"):
    case Tk("NATI"):
    case Tk("NATU"):
    case Tk("NCHI"):
    case Tk("NMR"):
    case Tk("OCCU"):
    case Tk("ORDN"):
    case Tk("PROB"):
    case Tk("DSCR"):
    case Tk("PROP"):
    case Tk("RELI"):
    case Tk("RESI"):
    case Tk("RETI"):
    case Tk("SSN"):
    case Tk("TITL"):
    case Tk("WILL"):
    case Tk("BAPL"):
    case Tk("CONL"):
    case Tk("ENDL"):
    case Tk("SLGC"):
    case Tk("EVEN"):
        return true;
    default:
        return false;
    }
}

bool IsFamilyEventTag(TagKey key)
{
    // CENS, RESI and EVEN are in the individual set too, so the caller must know which record it
    // is in. Keys match whole tags: DIV is 0x444956, DIVF 0x44495646.
    switch (key) {
    case Tk("ANUL"):
    case Tk("CENS"):
    case Tk("DIV"):
    case Tk("DIVF"):
    case Tk("ENGA"):
    case Tk("MARR"):
    case Tk("MARB"):
    case Tk("MARC"):
    case Tk("MARL"):
    case Tk("MARS"):
    case Tk("RESI"):
    case Tk("SLGS"):
    case Tk("EVEN"):
        return true;
    default:
        return false;
    }
}

bool IsOccurrenceTag(TagKey key)
{
    // Draws on both individual and family tags, but leaves out EVEN, RESI and attributes such as
    // OCCU, whose values are therefore not taken as Y or N.
    switch (key) {
    case Tk("ADOP"):
    case Tk("BAPM"):
    case Tk("BARM"):
    case Tk("BASM"):
    case Tk("BIRT"):
    case Tk("BLES"):
    case Tk("BURI"):
    case Tk("CENS"):
    case Tk("CHR"):
    case Tk("CHRA"):
    case Tk("CONF"):
    case Tk("CREM"):
    case Tk("DEAT"):
    case Tk("EMIG"):
    case Tk("FCOM"):
    case Tk("GRAD"):
    case Tk("IMMI"):
    case Tk("NATU"):
    case Tk("ORDN"):
    case Tk("PROB"):
    case Tk("RETI"):
    case Tk("WILL"):
    case Tk("ANUL"):
    case Tk("DIV"):
    case Tk("DIVF"):
    case Tk("ENGA"):
    case Tk("MARR"):
    case Tk("MARB"):
    case Tk("MARC"):
    case Tk("MARL"):
    case Tk("MARS"):
        return true;
    default:
        return false;
    }
}

} // namespace rw
