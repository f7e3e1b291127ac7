// The branches of the parser that later work fills in: media objects and their cut-out areas;
// preserved tags. Until then each takes its lines out of the other branches' way and leaves them
// unhandled, so the rest of a record reads as it should. Whoever builds one of them moves its function into its own file
// (ParseMedia.cpp, ParsePreserved.cpp) and deletes it here.
#include "gedcom/Parser.h"

namespace rw {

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
