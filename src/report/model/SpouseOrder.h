// The order of each person's spouse and parent families after a load: families where the
// person is the only partner first, marriages by date within stretches between undated ones
// (with the option LdSS), and a birth family at the front of the parent families.
#pragma once

#include <QtGlobal>

#include <vector>

namespace rw {

// One spouse family of a person as the order sees it.
struct SpouseOrderEntry {
    qint32 node = 0;     // the person's spouse link
    double date = 0;     // the marriage's sort key; 0 undated
    bool single = false; // the person is the family's only partner
};

// The entries in the order of the load: single-partner families first; within each part, a
// dated marriage moves before an earlier one of a later date, never past an undated one. This
// is the outcome of exchanging neighbours until none is out of order, reached in n log n.
void OrderSpouseEntries(std::vector<SpouseOrderEntry>& entries);
// The same by exchanging neighbours: the reference, and the way for the rare list with a date
// below 0 (an undated marriage then moves past later ones dated before it).
void ExchangeSpouseNeighbours(std::vector<SpouseOrderEntry>& entries);

class LoaderOptions;
class PhraseProvider;
class ReportModel;
class RunContext;

// False when the run was cancelled; the persons handled so far stay ordered.
bool SortSpousesAndParents(ReportModel& model, const LoaderOptions& options,
                           const PhraseProvider& phrases, RunContext& context);

} // namespace rw
