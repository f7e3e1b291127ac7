// The Index of Dates and the Index of Anniversaries: the dated events of the report under
// their years, and under their months and days.
#include "report/sections/IndexSections.h"

namespace rw {

void CheckDatesInReport(IndexRun&) {}
void ReportDates(IndexRun&, const QString&) {}
void ReportAnnivs(IndexRun&, const QString&) {}

} // namespace rw
