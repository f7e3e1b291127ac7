// The branches of the parser that later work fills in: citations, source records and
// repositories; media objects and their cut-out areas; preserved tags. Until then each takes
// its lines out of the other branches' way and leaves them unhandled, so the rest of a record
// reads as it should. Whoever builds one of them moves its function into its own file
// (ParseSources.cpp, ParseMedia.cpp, ParsePreserved.cpp) and deletes it here.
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

// OBJE at level 1 and deeper, and the lines below a media object.
bool GedcomParser::parseMediaLine()
{
    if (line_.key == Tk("OBJE"))
        return true;
    if (line_.level >= 1 && parent().Context == CtxMedia)
        return true;
    return false;
}

void GedcomParser::parseMediaArea() {}

// The notes in which this program keeps preserved tags in its own GEDCOM files; true when the
// line is used up.
bool GedcomParser::readPreservedTagNote()
{
    return false;
}

// Keeps a line that no branch handled, when the import options ask for it.
void GedcomParser::preserveUnhandledLine() {}

} // namespace rw
