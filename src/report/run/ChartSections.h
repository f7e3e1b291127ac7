// The chart sections of a report run: the Family Tree Charts (section 900), the paternal and
// maternal ancestry charts (400, 450) and the descendants chart (500). Each writes its heading,
// then its charts on the site's pages of its own or drawn on the page targets.
#pragma once

#include <QString>

namespace rw {

struct AncestryChart;
struct DescendantChart;
struct ReportRunState;
struct SectionEntry;

// The trees section: title, the explanation (or the section's own text), the numbered list of
// the trees, then one chart per tree; on the plain text file each tree as indented lines.
void DoTreeReport(ReportRunState& state, const SectionEntry& row);
void OutputAncestryChart(ReportRunState& state, const AncestryChart& chart, const QString& title);
void ReportDescendantChart(ReportRunState& state, DescendantChart& chart, const QString& title);

} // namespace rw
