// Cross-references to persons' entries and the parents phrase.
//
// A cross-reference is CrossRefOpen, the report number, CrossRefClose, put directly after a
// name; the page layer draws it raised or in brackets. The parents phrase names the father and
// mother of a person's first parent family, each with a cross-reference, after the phrase
// BORN_TO (by sex) and with BORN_TO_AND between them; the French elision of "de" before a vowel
// and the German dative "Herrn" are its own.
#pragma once

#include <QString>
#include <QtGlobal>

namespace rw {

class SentenceContext;

// The cross-reference of a report number; empty for 0. In PDF output with hyperlinks the name
// is the link: the number shows only under PDSU (after a blank with BRKR, else marked "*" as
// drawn outside the link colour).
QString CrossRef(const SentenceContext& context, qint32 number);

// The report numbers of a family's partners as one reference ("12/13", or the one number);
// withMarkers adds a blank and the cross-reference marks. Empty when neither has a number.
QString CrossRefFam(const SentenceContext& context, qint32 family, bool withMarkers);

// " was born to John Smith[3] and Mary Jones[4]": the parents of the person's first parent
// family when that link is a birth link, leaving out a withheld parent; empty when no parent
// can be named.
QString ToParents(SentenceContext& context, qint32 person);

} // namespace rw
