// HtmlChartPages: the ancestry and descendant charts of an HTML site, on their section pages
// "paternal.htm", "maternal.htm" and "descendants.htm", laid out from the charts the run
// prepared. The section walk begins each page and the chart writers give it its heading; these
// write the chart's tables below it.
//
// The narrative's references into the charts ("U", "V", "W" and a line number) land on the
// anchors written here; the continuation links of the descendant chart ("Z") join the line that
// is cut and the block that carries it on, both ways.
#pragma once

namespace rw {

struct AncestryChart;
struct DescendantChart;
struct ReportRunState;

void WriteHtmlAncestryChart(ReportRunState& state, const AncestryChart& chart);
void WriteHtmlDescendantChart(ReportRunState& state, const DescendantChart& chart);

} // namespace rw
