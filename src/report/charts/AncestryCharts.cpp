#include "report/charts/AncestryCharts.h"

#include "core/ReportMarks.h"
#include "core/RunContext.h"
#include "core/RunControl.h"
#include "output/AttPrimitives.h"
#include "report/charts/ChartPage.h"
#include "report/language/TitleArticles.h"
#include "report/layout/PageLayout.h"
#include "report/model/ReportModel.h"
#include "report/options/ReportOptions.h"
#include "report/population/Population.h"
#include "report/text/CrossRefs.h"
#include "report/text/LinkMarks.h"
#include "report/text/PersonNames.h"
#include "report/text/Pronouns.h"
#include "report/text/SentenceContext.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace rw {

namespace {

constexpr qint32 DeepestGeneration = -180;
constexpr qint32 UnpagedBudget = 30000;

bool Going(RunContext& run)
{
    CheckStop(run);
    return run.flags().processActive;
}

QChar ContinuationKind(QChar letter)
{
    return letter == u'F' ? u'X' : u'Q';
}

QChar LineKind(QChar letter)
{
    return letter == u'F' ? u'U' : u'V';
}

// The rows of each section, in chart order, as row indexes.
using SectionRows = std::vector<std::vector<size_t>>;

// Lays out section j of the chart: how deep it goes, which rows continue in new sections.
void PrepareParentalAncestry(AncestryChart& chart, qint32 j, const AncestryMeasure& measure,
                             SectionRows& members)
{
    qint32 budget =
        measure.paged ? qint32(std::nearbyint(measure.linesPerPage - 8.0)) : UnpagedBudget;
    if (j > 0 && chart.sections[size_t(j - 1)].Rows < budget / 3)
        budget -= chart.sections[size_t(j - 1)].Rows + 12;
    // The deepest generation whose rows, with all shallower ones, fit the budget.
    std::map<qint32, qint32> byGeneration;
    for (size_t i : members[size_t(j)])
        ++byGeneration[chart.rows[i].generation];
    qint32 count = 0, deepest = 0;
    const qint32 start = chart.sections[size_t(j)].StartGen;
    for (auto it = byGeneration.rbegin(); it != byGeneration.rend(); ++it) {
        if (count + it->second > budget && count > 0)
            break;
        if (measure.maxDepth > 0 && std::abs(it->first) - std::abs(start) > measure.maxDepth)
            break;
        count += it->second;
        deepest = it->first;
    }
    AncSectionLayout& layout = chart.sections[size_t(j)];
    layout.DeepestGen = deepest;
    layout.Rows = count;
    layout.ExtraSpacing = 0;
    layout.PageShared = false;
    if (j == 0 && count > 0)
        chart.present = true;

    // Rows deeper than the section go to continuation sections, one per boundary person,
    // rooted at his generation and holding his father's and his mother's lines.
    enum { Idle, Open, Closed } state = Idle;
    AncChartRow* boundary = nullptr;
    const auto newest = [&] { return chart.AncSectionCount(); };
    // Taken out first: the new sections' lists are added while its rows are walked.
    const std::vector<size_t> rows = std::move(members[size_t(j)]);
    std::vector<size_t> own;
    for (size_t i : rows) {
        AncChartRow& r = chart.rows[i];
        if (r.generation < deepest) {
            if (state == Idle) {
                AncSectionLayout next;
                next.StartGen = deepest;
                chart.sections.push_back(next);
                members.emplace_back();
                state = Open;
            }
            r.section = newest();
            members.back().push_back(i);
            continue;
        }
        own.push_back(i);
        if (r.generation == deepest) {
            if (state == Open) {
                r.continuation = newest();
                state = Closed;
            } else {
                state = Idle;
            }
            boundary = &r;
        } else {
            if (state == Open && boundary)
                boundary->continuation = newest();
            state = Idle;
        }
    }
    if (state == Open && boundary)
        boundary->continuation = newest();
    members[size_t(j)] = std::move(own);
}

} // namespace

qint32 AncGen(const QString& code)
{
    const qsizetype i = code.indexOf(u'I');
    return i < 0 ? 1 : 1 - qint32(i + 1);
}

QString AncestryLineText(SentenceContext& context, const AncestryChart& chart,
                         const AncChartRow& row, qint32 section, bool links)
{
    const QChar kind = ContinuationKind(chart.letter);
    const auto mark = [&](qint32 number, qint32 target) {
        return links ? InBandLink(kind, QString::number(target), QString::number(number))
                     : QString::number(number);
    };
    // The root line of a continuation begins with its number, the line it continues ends with
    // it; the two are linked to each other.
    QString prefix, suffix;
    if (row.section != section && row.continuation == section)
        prefix = u'(' + mark(row.continuation, 2 * row.continuation) + QStringLiteral(")...");
    else if (row.continuation != 0)
        suffix = QStringLiteral(" ...(") + mark(row.continuation, 2 * row.continuation - 1) + u')';
    const ReportModel& model = context.model();
    const QString dates =
        context.options().ChartLifeYears == 1 ? BornDied(context, row.person, true) : QString();
    context.names.HTMLNameLinks = context.names.PDFNameLinks = 1;
    return prefix +
           CheckDateNamePlacePeriods(WithoutTitleMarks(FullName(context, false, row.person))) +
           CrossRef(context, model.ReportIndis[row.person].EntryNumber) + dates + suffix;
}

std::array<AncestryChart, 2> PrepareAncestryCharts(SentenceContext& context,
                                                   const AncestryMeasure& measure, RunContext& run)
{
    std::array<AncestryChart, 2> charts;
    charts[0].letter = u'F';
    charts[1].letter = u'M';
    const Population& pop = context.population();
    const ReportModel& model = context.model();
    std::vector<AncChartRow> rows;
    for (qint32 p = 1; p <= model.ReportIndis.count() && size_t(p) < pop.persons.size(); ++p) {
        if (p == pop.ReportSubject)
            continue;
        const auto add = [&](const QString& code) {
            if (!code.isEmpty() && code.at(0) != u'I')
                rows.push_back({code, p, AncGen(code)});
        };
        add(pop.AncTreeSeq(p));
        for (const QString& more : pop.AncTreeSeqMore(p).split(ListSep, Qt::SkipEmptyParts))
            add(more);
    }
    // "F" sorts before "I" and "I" before "M": the order of the codes is the printing order.
    std::sort(rows.begin(), rows.end(),
              [](const AncChartRow& a, const AncChartRow& b) { return a.code < b.code; });
    rows.erase(
        std::unique(rows.begin(), rows.end(),
                    [](const AncChartRow& a, const AncChartRow& b) { return a.code == b.code; }),
        rows.end());
    for (const AncChartRow& r : rows)
        charts[r.code.at(0) == u'F' ? 0 : 1].rows.push_back(r);
    for (AncestryChart& chart : charts) {
        SectionRows members(1);
        for (size_t i = 0; i < chart.rows.size(); ++i)
            members[0].push_back(i);
        for (qint32 j = 0; j <= chart.AncSectionCount(); ++j) {
            PrepareParentalAncestry(chart, j, measure, members);
            if (!Going(run))
                return charts;
        }
        // The one numbering of the chart's lines, section by section in printing order.
        qint32 n = 0;
        for (const std::vector<size_t>& section : members)
            for (size_t i : section)
                chart.rows[i].lineNumber = ++n;
        // The widest line of each section, and the page groups. The lines are measured all at
        // once (a line, then its continuation mark), which the target may share out over
        // threads.
        std::vector<QString> texts;
        for (qint32 j = 0; j <= chart.AncSectionCount() && measure.widths; ++j)
            for (size_t i : members[size_t(j)]) {
                const AncChartRow& r = chart.rows[i];
                texts.push_back(AncestryLineText(context, chart, r, j, false));
                if (r.section > 0)
                    texts.push_back(u'(' + QString::number(r.section) + QStringLiteral(")..."));
            }
        const std::vector<float> widths =
            measure.widths ? measure.widths(texts) : std::vector<float>();
        size_t next = 0;
        for (qint32 j = 0; j <= chart.AncSectionCount() && measure.widths; ++j) {
            AncSectionLayout& layout = chart.sections[size_t(j)];
            for (size_t i : members[size_t(j)]) {
                const AncChartRow& r = chart.rows[i];
                const float line = widths[next++];
                const float offset = r.section > 0 ? widths[next++] : 0;
                float width = offset + 1.5f * measure.numberColumnWidth + line;
                if (width > layout.MaxLineWidth) {
                    width = std::min(width, 0.93f * measure.pageWidth);
                    layout.MaxLineWidth = width;
                    layout.TextWidth = width - (offset + 1.5f * measure.numberColumnWidth);
                }
            }
        }
        const qint32 budget =
            measure.paged ? qint32(std::nearbyint(measure.linesPerPage - 10.0)) : UnpagedBudget;
        for (qint32 i = 0; i <= chart.AncSectionCount();) {
            qint32 used = chart.sections[size_t(i)].Rows + 3, m = 0;
            for (qint32 k = i + 1; k <= chart.AncSectionCount(); ++k) {
                if (chart.sections[size_t(k)].Rows + 4 + used >= budget)
                    break;
                used += chart.sections[size_t(k)].Rows + 4;
                ++m;
            }
            float extra = 0;
            if (measure.paged && used > 0 && used < budget) {
                const float h = measure.mainLineHeight;
                extra = std::min(h * budget / used - h, 2 * h);
            }
            extra = std::nearbyint(extra - 0.5f);
            qint32 widest = i;
            for (qint32 k = i; k <= i + m; ++k) {
                chart.sections[size_t(k)].ExtraSpacing = extra;
                chart.sections[size_t(k)].PageShared = k < i + m;
                if (chart.sections[size_t(k)].MaxLineWidth >
                    chart.sections[size_t(widest)].MaxLineWidth)
                    widest = k;
            }
            for (qint32 k = i; k <= i + m; ++k) {
                chart.sections[size_t(k)].MaxLineWidth =
                    chart.sections[size_t(widest)].MaxLineWidth;
                chart.sections[size_t(k)].TextWidth = chart.sections[size_t(widest)].TextWidth;
            }
            i += m + 1;
        }
    }
    return charts;
}

void SetAncestryChartLinks(ReportModel& model, const AncestryChart& chart)
{
    for (const AncChartRow& r : chart.rows) {
        ReportIndi& p = model.ReportIndis[r.person];
        p.AncChartLinks = p.AncChartLinks.toString() + ListSep + chart.letter +
                          QString::number(r.section) + u'/' + QString::number(r.lineNumber);
    }
}

namespace {

// The rows a section shows: its own, and the repeated root line of a continuation.
bool ShownIn(const AncChartRow& r, qint32 j)
{
    return r.section == j || (j > 0 && r.continuation == j);
}

// How many rows down (a father's) or up (a mother's, negative) the child of the row's person
// stands; 0 when the child is not shown or the person's sex is not known.
qint32 RowsToChild(const ReportModel& model, const std::vector<const AncChartRow*>& shown, size_t k)
{
    const QString sex = model.ReportIndis[shown[k]->person].Sex.toString();
    const int step = sex == u"M" ? 1 : sex == u"F" ? -1 : 0;
    if (step == 0)
        return 0;
    const qint32 g = shown[k]->generation;
    qint32 n = 0;
    for (qint64 m = qint64(k) + step; m >= 0 && m < qint64(shown.size()); m += step) {
        n += step;
        if (shown[size_t(m)]->generation == g + 1)
            return n;
    }
    return 0;
}

// The upright connectors of a chart whose rows a target lays out itself, each cut where it
// passes a row: a row draws the pieces that pass it, so that a connector follows its rows over
// a page break. Positions are points down from the top of the chart's first row.
class ConnectorPieces {
public:
    void add(float x, float from, float to)
    {
        bars_.push_back({x, std::min(from, to), std::max(from, to)});
    }
    // The pieces within the row from top, height points high, at the pen's row top penY.
    void drawRow(AttPrimitives& out, float top, float height, float penY) const
    {
        const float SH = out.AttGetScaleHeight();
        for (const Bar& bar : bars_) {
            const float from = std::max(bar.from, top), to = std::min(bar.to, top + height);
            if (from < to)
                out.AttActionDrawVertLine(bar.x, SH - penY - (from - top), SH - penY - (to - top));
        }
    }

private:
    struct Bar {
        float x, from, to;
    };
    std::vector<Bar> bars_;
};

void ReportParentalAncestry(ChartPage& page, const AncestryChart& chart, qint32 j)
{
    AttPrimitives& out = page.out;
    PageLayout& layout = page.layout;
    const bool textFile = page.textFile;
    const bool links = out.state().PDFHyperlinks;
    const AncSectionLayout& section = chart.sections[size_t(j)];
    const qint32 s = section.StartGen;
    const float L = out.state().PageLeftMargin, R = out.state().PageRightMargin;
    const float column = out.AttGetTextWidth(QStringLiteral("9999. "));
    const float mlh = out.state().MainLineHeight > 0 ? out.state().MainLineHeight
                                                     : out.AttGetTextHeight(QStringLiteral("H"));
    float t = 1.5f * column;
    if (s != section.DeepestGen) {
        t = (0.93f * out.AttGetScaleWidth() - L - R - section.TextWidth) /
            (1.5f * float(std::abs(section.DeepestGen) - std::abs(s)));
        t = std::clamp(t, 0.2f * column, 1.5f * column);
    }
    out.AttActionPrintOut(QString());
    out.AttSetCurrentX(L);
    const float e = section.ExtraSpacing;
    std::vector<const AncChartRow*> shown;
    for (const AncChartRow& r : chart.rows)
        if (ShownIn(r, j))
            shown.push_back(&r);
    const float sp = out.AttGetTextWidth(QStringLiteral(" "));
    // Where a row's line begins: in line with its root's "(n)..." in a continuation.
    const auto lineOffset = [&](const AncChartRow& r) {
        return r.section == j && r.section > 0
                   ? out.AttGetTextWidth(u'(' + QString::number(r.section) + QStringLiteral(")..."))
                   : 0;
    };
    // Rows laid out by the target are each one line and the spacing high.
    const bool ownRows = !textFile && out.target().capabilities().ownFlow;
    const float rowHeight = mlh + e;
    ConnectorPieces pieces;
    for (size_t k = 0; ownRows && k < shown.size(); ++k) {
        const qint32 n = RowsToChild(page.model, shown, k);
        if (n == 0)
            continue;
        const AncChartRow& r = *shown[k];
        const float tick = float(k) * rowHeight + e + 0.5f * mlh;
        const float x = L + lineOffset(r) + 1.5f * float(std::abs(r.generation) - std::abs(s)) * t;
        const float reach = float(std::abs(n)) * rowHeight - 0.65f * mlh;
        pieces.add(x - sp - t / 2, tick, n > 0 ? tick + reach : tick - reach);
    }
    for (size_t k = 0; k < shown.size(); ++k) {
        const AncChartRow& r = *shown[k];
        if (!Going(page))
            return;
        const qint32 g = r.generation;
        const qint32 depth = std::abs(g) - std::abs(s);
        const QString text = AncestryLineText(page.text, chart, r, j, links);
        if (textFile) {
            out.AttActionPrintOut(QString(std::max(0, 3 * std::abs(g) - std::abs(s)), u' ') + text);
            continue;
        }
        const float indent = float(depth) * t;
        // The row and its connectors are one: a target that lays out its own lines keeps them
        // beside the row.
        const float rowTop = out.AttGetCurrentY();
        out.target().beginChartRow(rowHeight);
        out.AttSetCurrentY(out.AttGetCurrentY() + e);
        const float offset = lineOffset(r);
        if (links && r.section == j)
            out.AddPDFLinkBookmark(LineKind(chart.letter), r.lineNumber, mlh);
        if (j == 0 && g == -1)
            out.AttSetFontBold(true); // the chart's first person

        layout.PrintWrap(0, offset + 1.5f * indent, text, 0);
        const float after = out.AttGetCurrentY();
        out.AttSetFontBold(false);
        // The connector from a father down (a mother up) to the child's line.
        if (ownRows)
            pieces.drawRow(out, float(k) * rowHeight, rowHeight, rowTop);
        const qint32 n = RowsToChild(page.model, shown, k);
        if (n != 0) {
            const bool pdf = page.pdfDocument;
            const float y = std::round(out.AttGetScaleHeight()) - after + (pdf ? 1.3f : 0.5f) * mlh;
            const float x = L + offset + 1.5f * indent - sp;
            out.AttActionDrawHorLine(x, y, x - t / 2);
            if (!ownRows)
                out.AttActionDrawVertLine(x - t / 2, y,
                                          n > 0 ? y - n * (mlh + e) + 0.65f * mlh
                                                : y - n * (mlh + e) - 0.65f * mlh);
        }
        out.AttSetCurrentY(after);
        out.target().endChartRow();
    }
    if (j < chart.AncSectionCount()) {
        if (section.PageShared)
            for (int k = 0; k < 3; ++k)
                out.AttActionPrintOut(QString());
        else
            layout.DoNewpage();
    }
}

} // namespace

void DrawAncestryChart(ChartPage& page, const AncestryChart& chart)
{
    for (qint32 j = 0; j <= chart.AncSectionCount(); ++j) {
        if (page.progress)
            page.progress(j, chart.AncSectionCount());
        ReportParentalAncestry(page, chart, j);
        if (!Going(page))
            return;
    }
}

} // namespace rw
