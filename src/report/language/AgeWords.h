// AgeWords: an age phrase after the ages of its people went into it, in the forms the
// language gives the ages there.
#pragma once

#include <QString>

namespace rw {

class ReportPhrases;

// "<hisage> bzw. <herage> alt", "when <person> was <age> old" once the ages stand in them:
// German takes its units in the nominative ("30 Jahre bzw. 28 Jahre alt" of the dative "Jahren"
// the bare ages carry), Finnish its age adjectives ("kun Mary oli 46-vuotias", "vastaavasti 30- ja
// 28-vuotiaina"). Every other language's text comes back as it is.
QString AgesInPhrase(const ReportPhrases& phrases, QString text);

} // namespace rw
