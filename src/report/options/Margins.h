// The page margins of a new installation, in inches; the settings reader starts from them too.
// And the ranges of the page options within which a report can be made.
#pragma once

#include <QString>

namespace rw {

struct ReportOptions;

// The twelve margin and duplex-offset options to their defaults: 0.5 inch all round except the
// bottom (0), binding margins of 1 inch inside and 0.4 outside, no duplex offsets.
void SetDefaultMargins(ReportOptions& options);

// Why the options cannot make a report: a margin outside 0 to 3 inches (the most a margin box
// of the preferences offers; within it every paper keeps room for text), or a report font size
// outside 1 to 72 points (a stored 0 reads as 10). The key, its value and its range, in words;
// empty when the options can make a report.
QString PageOptionsRefusal(const ReportOptions& options);

} // namespace rw
