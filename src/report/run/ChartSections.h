// The chart sections of a report run: the Family Tree Charts (section 900), the paternal and
// maternal ancestry charts (400, 450) and the descendants chart (500). Each writes its heading,
// then its charts on the site's pages of its own or drawn on the page targets.
//
// Outside the site, a section is written over a ChartSection: the run's own parts when the walk
// writes it in its turn, or the copies of a section made beside the walk (SectionsBeside).
#pragma once

#include "report/charts/ChartPage.h"
#include "report/charts/TreeCharts.h"
#include "report/layout/SectionHeadings.h"
#include "report/options/ReportFormat.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

namespace rw {

struct AncestryChart;
struct DescendantChart;
class ReportPhrases;
struct ReportOptions;
class ReportTreeSet;
struct ReportRunState;
struct SectionEntry;

// What a chart section is written with.
struct ChartSection {
    ChartPage page;
    const ReportPhrases& phrases;
    const ReportOptions& options;
    ReportFormat format;
    const ReportTreeSet* trees = nullptr;
    // The section's own introductory text, written on its output; for the trees it stands in
    // for the explanation, the trees passage of the lines of the introduction (none: no
    // explanation).
    SectionIntro ownText{};
    QStringList introduction{};
    // The section's captions ("Adding 12 family trees..."), and its progress.
    std::function<void(const QString& caption)> caption;
    // Where the trees' charts are drawn by several makers, each a run of trees from a page the
    // run before ends: given the section's page breaks, the tree before which this section
    // stops (the others draw the rest). None: this section draws every tree.
    std::function<qint32(const std::vector<TreeCharts::PageBreak>& breaks)> splitTrees{};
};

// The run's own parts; the section's own text that of row, when given.
ChartSection ChartSectionOf(ReportRunState& state, const SectionEntry* row = nullptr);
// The section's own text of row, written on the section's output (the walk's or a helper's).
SectionIntro ChartOwnText(const ReportRunState& state, const SectionEntry& row,
                          const ChartPage& page);
// The introduction whose trees passage explains the trees, read now.
void ReadTreeExplanation(const ReportRunState& state, ChartSection& section);

// The trees section: title, the explanation (or the section's own text), the numbered list of
// the trees, then one chart per tree; on the plain text file each tree as indented lines.
void DoTreeReport(ReportRunState& state, const SectionEntry& row);
void WriteTreeSection(ChartSection& section, const QString& heading);
// The charts of trees from up to (not including) to, from a page that the chart before from
// ended full: a run of the trees section as one of several makers draws it.
void WriteTreeRun(ChartSection& section, qint32 from, qint32 to);
// The charts of the trees from from to the last, in turn, on the run's own output.
void DrawTreesFrom(ReportRunState& state, qint32 from);
void OutputAncestryChart(ReportRunState& state, const AncestryChart& chart,
                         const SectionEntry& row);
void WriteAncestryChart(ChartSection& section, const AncestryChart& chart, const QString& title);
void ReportDescendantChart(ReportRunState& state, DescendantChart& chart, const SectionEntry& row);
void WriteDescendantChart(ChartSection& section, DescendantChart& chart, const QString& title);

} // namespace rw
