// Citations, private sources written in place, source records and repositories.
#include "gedcom/Parser.h"

namespace rw {

// SOUR below a record or structure: a citation, or a private source written in place.
bool GedcomParser::parseSourceLine()
{
    return true;
}

// Level-1 lines of a source record (AUTH, TITL, DATA, REPO ...).
void GedcomParser::parseSourceRecordLine() {}

// Level-1 lines of a repository record (NAME, ADDR ...).
void GedcomParser::parseRepositoryLine() {}

// Steps of the sub-structure dispatch that belong to citations, source data and call numbers;
// step is the step's number in that dispatch (2 to 7, 15 and 16).
bool GedcomParser::parseSourceDetail(int /*step*/)
{
    return false;
}

} // namespace rw
