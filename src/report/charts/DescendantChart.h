// DescendantChart: the Descendants chart, the subject and every descendant one line each,
// indented by generation, each descendant's partners on lines of their own ("+", or "#" for a
// partner who is also the descendant's sibling), family by family.
//
// Paged targets get the chart cut into groups: a person whose children do not fit in the group
// that shows him ends his line with " ...(n)", and group n begins with "(n)... " and that
// person again. A group that is larger than a page on its own runs over pages (the processing
// report says so) instead of ending the chart; its connector bars are drawn line by line, so a
// bar that meets a page break stops at the page's last line and goes on below the heading of
// the next.
//
// DescendantLineNumber is the one numbering of the chart's lines: the PDF destinations "W."
// and the number, the HTML anchors and the narrative's references (DescChartLinks).
#pragma once

#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <functional>
#include <vector>

namespace rw {

class ReportModel;
class RunContext;
class SentenceContext;
struct ChartPage;

struct DescTreeNode {
    qint32 Level = 0;
    bool IsPartner = false;
    qint16 State = 0; // 0 not placed, 1 taken into the group being laid out, 2 written
    qint32 Person = 0;
    qint32 ContGroup = 0;
    qint32 DirectCount = 0;
    qint32 ChildCount = 0;
    bool Expanded = false;
};

struct DescGroup {
    qint32 FirstNode = 0;
    qint32 Lines = 0;
    float Indent = 0;
};

struct DescChartLine {
    qint32 Group = 0;
    qint32 Level = 0; // -1 the group's header line
    qint32 Person = 0;
    qint16 Kind = 0; // 0 descendant, 1 partner "+", 2 partner who is a sibling "#"
    QString Text;
    float Width = 0;
    qint32 LineNumber = 0; // DescendantLineNumber; 0 for a header and the line after it
    qint32 ContGroup = 0;  // the group that carries on this line's descendants; 0 none
};

struct DescendantChart {
    std::vector<DescTreeNode> nodes{1};  // rows from 1
    std::vector<DescGroup> groups{1};    // group 0 the chart from the subject
    std::vector<DescChartLine> lines{1}; // rows from 1
    qint32 maxLevel = 0;
    QStringList notices; // the groups that run over pages, one line each for the run's report

    qint32 DescChartLineCount() const { return qint32(lines.size()) - 1; }
    qint32 DescGroupCount() const { return qint32(groups.size()) - 1; }
};

// The widths of texts in the report font, one for each text given.
using DescendantChartWidths = std::function<std::vector<float>(const std::vector<QString>&)>;

// The tree, its groups for a page of linesPerPage lines (0: no pages) and the chart's lines,
// measured when widths are given.
DescendantChart PrepareDescendantChart(SentenceContext& context, qint32 linesPerPage, bool links,
                                       RunContext& run, const DescendantChartWidths& widths = {});

// The narrative's references: ListSep, group, "/", line number (negated for a partner) in the
// model's DescChartLinks of every person on a numbered line.
void SetDescendantChartLinks(ReportModel& model, const DescendantChart& chart);

// The pages of the chart (section 500) on the text file, PDF and the printer, after the
// section's heading.
void DrawDescendantChart(ChartPage& page, DescendantChart& chart);

} // namespace rw
