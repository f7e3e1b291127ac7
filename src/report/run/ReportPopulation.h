// ReportPopulation: who a report run reports and under which numbers, and the statistics its
// Introduction prints. Works on the run's own copy of the population: an associated person
// none of whose associates is reported is taken out with the branches rooted at it, and that
// pruning stays with the run; the model keeps only the run's marks (report numbers, flags).
#pragma once

#include <QtGlobal>

namespace rw {

struct ReportRunState;

// Marks and numbers the persons of the report in report order, prunes the associated persons
// left without a reported associate (sweep after sweep, since one removal can strand another),
// and gathers the Introduction's statistics. Returns the count of reported persons.
qint32 PrepareReportPopulation(ReportRunState& state);

} // namespace rw
