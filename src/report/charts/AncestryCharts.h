// AncestryCharts: the paternal ("F") and maternal ("M") ancestry charts, a pedigree lying on
// its side: one line per ancestry code of every ancestor, each person between his father's
// line above and his mother's line below, one indent step per generation.
//
// The layout cuts a chart into page-sized sections: generations deeper than a section's line
// budget continue in numbered sections, each rooted at the person whose ancestry it carries on;
// the boundary line ends in " ...(n)" and the continuation's root line begins "(n)...", the two
// linked to each other. Small sections share a page and spread their lines over it.
//
// AncestryLineNumber is the one numbering of a chart's lines: the PDF destinations "U." or
// "V." and the number, the HTML anchors and the narrative's references (AncChartLinks) all
// take it.
#pragma once

#include <QChar>
#include <QString>
#include <QtGlobal>

#include <array>
#include <functional>
#include <vector>

namespace rw {

class AttPrimitives;
class PageLayout;
class ReportModel;
class RunContext;
class SentenceContext;
struct ChartPage;

// One line of a chart.
struct AncChartRow {
    QString code;            // the ancestry code: 180 letters F, M, I
    qint32 person = 0;       // ReportIndis row
    qint32 generation = 0;   // AncGen of the code
    qint32 section = 0;      // the chart section that shows the line
    qint32 continuation = 0; // the section in which the person's ancestors continue; 0 none
    qint32 lineNumber = 0;   // AncestryLineNumber: 1, 2, ... in printing order
};

struct AncSectionLayout {
    qint32 Rows = 0;
    float ExtraSpacing = 0; // added before every line, page units
    bool PageShared = false;
    float MaxLineWidth = 0;
    float TextWidth = 0;
    qint32 DeepestGen = 0;
    qint32 StartGen = -1; // the generation of the section's root
};

struct AncestryChart {
    QChar letter;                  // "F" paternal, "M" maternal
    std::vector<AncChartRow> rows; // in chart order
    std::vector<AncSectionLayout> sections{1};
    bool present = false; // section 0 holds a line

    qint32 AncSectionCount() const { return qint32(sections.size()) - 1; }
};

// The generation of an ancestry code: 1 minus the position of its first "I".
qint32 AncGen(const QString& code);

// What the layout measures with: the page's line budget and the widths of the lines.
struct AncestryMeasure {
    bool paged = true;   // PDF and printer; the text file and HTML have no page budget
    qint32 maxDepth = 0; // generations a section may span below its root; 0 no limit
    qint32 linesPerPage = 0;
    float mainLineHeight = 0;
    float numberColumnWidth = 0;
    float pageWidth = 0;
    // The widths of texts in the report font, one for each text given: unset, nothing is
    // measured.
    std::function<std::vector<float>(const std::vector<QString>&)> widths;
};

// Both charts of a report: the rows from the population's ancestry codes (the subject left
// out, a code met twice kept once), laid out in sections and grouped onto pages.
std::array<AncestryChart, 2> PrepareAncestryCharts(SentenceContext& context,
                                                   const AncestryMeasure& measure, RunContext& run);

// The line of a chart row as printed: prefix, name, cross-reference, dates and suffix; links
// on the continuation numbers when links is set.
QString AncestryLineText(SentenceContext& context, const AncestryChart& chart,
                         const AncChartRow& row, qint32 section, bool links);

// The narrative's references: every line's item ListSep, letter, section, "/", line number in
// the model's AncChartLinks of its person.
void SetAncestryChartLinks(ReportModel& model, const AncestryChart& chart);

// The pages of one chart (sections 400 and 450) on the text file, PDF and the printer, after
// the section's heading.
void DrawAncestryChart(ChartPage& page, const AncestryChart& chart);

} // namespace rw
