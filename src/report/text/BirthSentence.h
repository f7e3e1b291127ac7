// The birth clause of a person's narrative: "was born on 3 May 1850 in Boston" from the phrase
// WAS_BORN with the birth date, place and (by option REvT) the birth event's type. The
// narrative writer puts it after the person's name and parentage phrase.
#pragma once

#include <QString>
#include <QtGlobal>

namespace rw {

class SentenceContext;

// The birth clause of person (a ReportIndis row), beginning with one blank, or empty when there
// is nothing to say: no date, no place, no parentage (only tested for being empty) and no type
// to report. A person whose details are excluded is treated as having no date and no place.
// Sets context.sentence.AgencyWord to GENERAL_VIA (an agency reads "via ...").
QString BirthDetail(SentenceContext& context, qint32 person, const QString& parentage);

} // namespace rw
