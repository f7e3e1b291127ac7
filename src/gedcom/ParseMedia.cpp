// Media objects at every level and their cut-out areas.
// For now each branch takes its lines out of the other branches' way and leaves them unhandled,
// so the rest of a record reads as it should.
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

} // namespace rw
