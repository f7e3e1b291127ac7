// The Atlas: the map of every place of the Index of Places that has one, one or two to a page.
#include "report/sections/IndexSections.h"

namespace rw {

void ReportMaps(IndexRun&, const QString&) {}

} // namespace rw
