// The phrase that sends the reader from a person's narrative entry to his lines in the
// ancestry and descendants charts: "see Paternal Ancestry(1), Maternal Ancestry and
// Descendants", each title a link to the line where the output has links.
#pragma once

#include <QString>
#include <QtGlobal>

namespace rw {

class SentenceContext;

// Empty for the subject and for a person on no chart line (partners' lines are not named).
QString AddAncDecLinks(const SentenceContext& context, qint32 person);

} // namespace rw
