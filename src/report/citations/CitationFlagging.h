// Citation flagging: before any text is written, a report run decides which sources its
// Sources section describes, numbers them in the order of their titles, and records which
// pictures cite which sources and notes. The same walk adds the media of cited sources to the
// picture tallies from which the media sections are sized.
//
// Order in a run: FlagIndSources for each reported person (FlagPersonsSources) and FlagFamSources
// for each family with a reported partner; SetSourceRepRefs when sources are cited; the picture
// list is built (ReportPictures.h); FlagMediaSourcesNotes; SetSourceRepRefs once more, so that
// sources first cited by pictures take their places in title order among the others.
#pragma once

#include <QtGlobal>

#include <vector>

namespace rw {

struct CitationContext;

void FlagIndSources(CitationContext& context, qint32 person);
// FlagIndSources for each of the persons in turn, with the persons' citations read ahead side by
// side on up to `threads` threads (0: as many as the machine gives; 1: each as it is flagged).
// The flags are the same either way.
void FlagPersonsSources(CitationContext& context, const std::vector<qint32>& persons,
                        unsigned threads);
void FlagFamSources(CitationContext& context, qint32 family);
// Labels the pictures of the list (P1, B1, D1, or M1 with one combined media section), flags
// their sources and numbers their notes; recordLabels appends the labels to the referrer lists.
void FlagMediaSourcesNotes(CitationContext& context, bool recordLabels);
// Numbers the sources flagged for the Sources section 1..n in the order of their upper-cased
// titles without font tags (equal titles in row order). Once SourceRepRefsSet is set, every
// numbered source is numbered again, and every numbered source is listed.
void SetSourceRepRefs(CitationContext& context);

} // namespace rw
