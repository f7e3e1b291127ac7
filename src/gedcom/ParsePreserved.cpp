// Preserved and unknown tags: the notes in which this program keeps them in its own GEDCOM files,
// and the lines no other branch handled.
#include "gedcom/Parser.h"

namespace rw {

// True when the line is used up.
bool GedcomParser::readPreservedTagNote()
{
    return false;
}

// Keeps a line that no branch handled, when the import options ask for it.
void GedcomParser::preserveUnhandledLine() {}

} // namespace rw
