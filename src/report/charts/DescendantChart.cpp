/*
 * Builds the descendants chart and draws it. A depth-first walk turns the families into a flat
 * list of tree rows; the grouping then takes those rows level by level while they fit the line
 * budget, and persons whose children found no room start groups of their own, worked off in the
 * order they were found. The composed lines are measured if the caller can measure, and then
 * numbered. The narrative's references and the drawing both need these finished lines, and the
 * drawing also writes each group's indent into the chart. Rows and lines count from 1, so 0 can
 * stand for none.
 */
#include "report/charts/DescendantChart.h"

#include "core/ReportMarks.h"
#include "core/RunContext.h"
#include "core/RunControl.h"
#include "output/AttPrimitives.h"
#include "report/charts/ChartPage.h"
#include "report/language/TitleArticles.h"
#include "report/layout/PageLayout.h"
#include "report/model/ReportModel.h"
#include "report/options/ReportOptions.h"
#include "report/population/FamilyTests.h"
#include "report/population/Population.h"
#include "report/text/CrossRefs.h"
#include "report/text/LinkMarks.h"
#include "report/text/PersonNames.h"
#include "report/text/Pronouns.h"
#include "report/text/SentenceContext.h"
#include "report/text/TextRoutines.h"

#include <algorithm>
#include <cmath>

namespace rw {

namespace {

constexpr QChar ContinuationLinkKind{u'Z'};
// AddAncDecLinks makes its links with the same letter and the same line number, so the two must
// change together.
constexpr QChar DescendantLineKind{u'W'};
// Without a page budget the chart is still cut, but only when a group would pass this many lines.
constexpr qint32 UnpagedBudget = 30000;

// The walk has no ChartPage, so it asks the run alone; the drawing uses the other overload, which
// also heeds a helper's stop.
bool Going(RunContext& run)
{
    CheckStop(run);
    return run.flags().processActive;
}

// Tells whether generation g lies beyond the report's limits. With LaterGenLimit 3, generation 3
// is kept and 4 is limited; with EarlierGenLimit 2, -2 is kept and -3 is limited. Generation 0 is
// never limited.
bool GenerationLimited(const ReportOptions& o, qint32 g)
{
    if (o.GenerationLimits == 0)
        return false;
    if (o.LaterGenLimit > 0 && g > 0)
        return g > o.LaterGenLimit;
    if (o.EarlierGenLimit != 0 && g < 0)
        return g < -o.EarlierGenLimit;
    return false;
}

class TreeWalk {
public:
    TreeWalk(SentenceContext& context, DescendantChart& chart, RunContext& run)
        : context_(context), model_(context.model()), chart_(chart), run_(run),
          visits_(size_t(model_.ReportFams.count()) + 1, 0)
    {
    }

    // Depth first from the subject, with a stack of its own: a line of ten thousand
    // generations needs no deep recursion. A family is entered once, so the walk ends even
    // where the data make a person his own descendant.
    void run(qint32 subject)
    {
        // The state of one person between two visits of the loop. family 0 means that the next
        // family is still to be found, otherwise the children of that family are being read. k
        // counts families entered plus children, c the children alone; row is the person's place
        // in chart.nodes, 0 while he has none.
        struct Frame {
            qint32 person, level, row, k = 0, c = 0;
            qint32 spouseNode, spousesLeft, family = 0, childNode = 0, childrenLeft = 0;
        };
        std::vector<Frame> stack;
        // Tests the generation of the person's children, not his own: at the last generation
        // allowed he keeps the row his parent gave him, but no partners or children are added
        // under it.
        const auto push = [&](qint32 p, qint32 level, qint32 row) {
            const ReportIndi& x = model_.ReportIndis[p];
            if (x.Withheld != 0 ||
                GenerationLimited(context_.options(), context_.population()[p].Generation + 1))
                return;
            stack.push_back({p, level, row, 0, 0, x.FirstSpouseLink, x.SpouseFamCount});
        };
        // The subject starts without a row. He gets one with his first family that counts, so a
        // subject with no such family leaves the chart empty.
        push(subject, 0, 0);
        while (!stack.empty()) {
            Frame& fr = stack.back();
            if (fr.family == 0) {
                // The fields go in by reference, so the search picks up after the family it last
                // entered when the walk comes back to this person.
                if (!enterNextFamily(fr.person, fr.level, fr.row, fr.k, fr.spouseNode,
                                     fr.spousesLeft, fr.family, fr.childNode, fr.childrenLeft)) {
                    if (fr.row > 0) {
                        // The counts are known only when the last family is done. The grouping
                        // relies on them to tell whether a person's rows fit and whether he needs
                        // a continuation.
                        chart_.nodes[size_t(fr.row)].DirectCount = fr.k;
                        chart_.nodes[size_t(fr.row)].ChildCount = fr.c;
                    }
                    stack.pop_back();
                    if (!run_.flags().processActive)
                        return;
                }
                continue;
            }
            // Both the count and the link must still hold, so a broken or circular chain of links
            // ends here as well.
            if (fr.childrenLeft <= 0 || fr.childNode <= 0 ||
                fr.childNode > model_.ChildLinks.count()) {
                fr.family = 0;
                continue;
            }
            const LinkNode link = model_.ChildLinks[fr.childNode];
            // The frame moves on before the child is tested; otherwise a child that is passed over
            // would be read again for ever.
            fr.childNode = link.Next;
            --fr.childrenLeft;
            const qint32 child = link.Row;
            if (child <= 0 || child > model_.ReportIndis.count() ||
                model_.ReportIndis[child].Suppressed != 0 || link.Kind != 1 ||
                WasKidAdoptedBy(model_, child, fr.family))
                continue;
            const qint32 row = append(false, fr.level + 1, child);
            ++fr.k;
            ++fr.c;
            ++visits_[size_t(fr.family)];
            chart_.maxLevel = std::max(chart_.maxLevel, fr.level + 1);
            const qint32 level = fr.level + 1;
            push(child, level, row); // fr may move: nothing of it is used after this
        }
    }

private:
    // Adds a row at the end and returns its index. The order of the calls is the tree's order:
    // person, partner, that partner's children each with their own descendants, then the next
    // partner.
    qint32 append(bool partner, qint32 level, qint32 person)
    {
        DescTreeNode n;
        n.IsPartner = partner;
        n.Level = level;
        n.Person = person;
        chart_.nodes.push_back(n);
        return qint32(chart_.nodes.size()) - 1;
    }

    // Moves on to the person's next family that belongs in the chart, adds the partner's row and
    // sets up the reading of the children. Returns false when no family is left or the run has
    // stopped; the caller then drops the frame and looks at the run's flag to tell the two apart.
    bool enterNextFamily(qint32 p, qint32 level, qint32& row, qint32& k, qint32& node, qint32& left,
                         qint32& family, qint32& childNode, qint32& childrenLeft)
    {
        while (left > 0 && node > 0 && node <= model_.SpouseLinks.count()) {
            if (!Going(run_))
                return false;
            const qint32 f = model_.SpouseLinks[node].Family;
            node = model_.SpouseLinks[node].Next;
            --left;
            // A family already entered, through the other partner or another line of descent, is
            // not opened again; the person still keeps his row.
            if (f <= 0 || f > model_.ReportFams.count() || visits_[size_t(f)] != 0)
                continue;
            if (context_.options().AllSpousesInDescendantCharts != 1 &&
                context_.membership().NaturalChildrenInReport(f) <= 0)
                continue;
            if (row == 0) {
                row = append(false, context_.population()[p].Generation, p);
                ++visits_[size_t(f)];
            }
            const ReportFam& fam = model_.ReportFams[f];
            // If the person is neither husband nor wife of the family, it is entered without a
            // partner row.
            const qint32 partner = fam.Husband == p ? fam.Wife : fam.Wife == p ? fam.Husband : 0;
            if (partner > 0 && model_.ReportIndis[partner].Suppressed == 0)
                append(true, level, partner);
            ++k;
            ++visits_[size_t(f)];
            family = f;
            childNode = fam.FirstChildLink;
            childrenLeft = fam.ChildCount;
            return true;
        }
        return false;
    }

    SentenceContext& context_;
    const ReportModel& model_;
    DescendantChart& chart_;
    RunContext& run_;
    // Indexed by family row, with place 0 unused. Only zero or not zero is ever asked; the size of
    // the count has no effect.
    std::vector<qint32> visits_;
};

// The number shown is the group's, while the target is a separate number, as the two ends of a
// continuation need different ones.
QString Link(bool links, qint32 target, qint32 shown)
{
    return links ? InBandLink(ContinuationLinkKind, QString::number(target), QString::number(shown))
                 : QString::number(shown);
}

// Composes the chart's lines and, when they are to be measured, the text of each as it is
// measured: the cross-reference as its bracketed number, with room after it.
class Composer {
public:
    Composer(SentenceContext& context, DescendantChart& chart, bool links, bool measured)
        : context_(context), chart_(chart), links_(links), measured_(measured)
    {
    }

    // The texts to measure, one a line in the chart's order.
    std::vector<QString>& shown() { return shown_; }

    // Writes the line of row x into group g, whose first person stands at level b. It must run
    // once for each row taken and in the tree's order, because it also opens the continuation
    // groups and so settles their numbers.
    void compose(qint32 g, qint32 x, qint32 b)
    {
        DescTreeNode& n = chart_.nodes[size_t(x)];
        // Only the first person of a later group meets this test. His ContGroup was set when his
        // row was written in the earlier group, so the header can already show it.
        if (n.Level == b && b > 0 && !n.IsPartner)
            add(g, -1, 0, n.Person,
                u'(' + Link(links_, 2 * n.ContGroup, n.ContGroup) + QStringLiteral(")... "));
        QString mark;
        if (!n.Expanded && n.ChildCount > 0 && !n.IsPartner) {
            DescGroup next;
            next.FirstNode = x;
            chart_.groups.push_back(next);
            // The group just added is the last one, so the count is also its index. For group 3
            // the mark here uses target 5 and the header uses 6, which keeps the targets of all
            // groups apart.
            n.ContGroup = chart_.DescGroupCount();
            mark = QStringLiteral(" ...(") + Link(links_, 2 * n.ContGroup - 1, n.ContGroup) + u')';
        }
        const ReportModel& model = context_.model();
        const QString dates =
            context_.options().ChartLifeYears == 1 ? BornDied(context_, n.Person, true) : QString();
        // On the site the name links to the person's entry; the PDF chart's lines link by
        // their numbers.
        context_.names.HTMLNameLinks = context_.normalHtmlNameLinks();
        context_.names.PDFNameLinks = 1;
        const QString name =
            CheckDateNamePlacePeriods(WithoutTitleMarks(FullName(context_, false, n.Person)));
        const QString reference = CrossRef(context_, model.ReportIndis[n.Person].EntryNumber);
        qint16 kind = 0;
        QString marker = QStringLiteral(" ");
        if (n.IsPartner) {
            kind = 1;
            marker = QStringLiteral("+");
            const qint32 before = x > 1 ? chart_.nodes[size_t(x - 1)].Person : 0;
            const qint32 own = FirstParentFamily(model, n.Person);
            // Without the test for a known parent family, two people whose parents are both
            // unknown would be taken for siblings.
            if (own > 0 && before > 0 && before != context_.population().ReportSubject &&
                own == FirstParentFamily(model, before)) {
                kind = 2;
                marker = QStringLiteral("#");
            }
        }
        // Levels are stored relative to the group: a person of level 5 in a group that starts at
        // level 3 gets level 2, so each group begins at the left again.
        add(g, n.Level - b, kind, n.Person, marker + name + reference + dates + mark);
        if (!mark.isEmpty())
            chart_.lines.back().ContGroup = n.ContGroup;
    }

private:
    void add(qint32 g, qint32 level, qint16 kind, qint32 person, const QString& text)
    {
        DescChartLine line;
        line.Group = g;
        line.Level = level;
        line.Kind = kind;
        line.Person = person;
        line.Text = text;
        if (measured_) {
            // One text is kept for every line added, headers too; the widths are later matched to
            // the lines by position alone.
            QString shown = text;
            if (shown.contains(CrossRefOpen))
                shown = shown.replace(CrossRefOpen, QStringLiteral("[\u200E"))
                            .replace(CrossRefClose, u']') +
                        QStringLiteral("    ");
            else
                shown += u' ';
            shown_.push_back(std::move(shown));
        }
        chart_.lines.push_back(line);
    }

    SentenceContext& context_;
    DescendantChart& chart_;
    bool links_;
    bool measured_;
    std::vector<QString> shown_;
};

// Cuts the tree into groups of at most budget lines and composes their lines.
void Group(SentenceContext& context, DescendantChart& chart, qint32 budget, bool links,
           const DescendantChartWidths& widths)
{
    auto& nodes = chart.nodes;
    const qint32 last = qint32(nodes.size()) - 1;
    if (last < 1)
        return;
    const bool allSpouses = context.options().AllSpousesInDescendantCharts == 1;
    Composer composer(context, chart, links, bool(widths));
    qint32 g = 0, s = 1, b = 0;
    chart.groups[0].FirstNode = 1;
    // State is 0 for a free row, 1 for one taken into the present group and 2 for one written. u
    // counts the group's lines, its header left out.
    const auto take = [&](DescTreeNode& n, qint32& u) {
        n.State = 1;
        if (n.ChildCount == 0 && !allSpouses)
            n.Expanded = true;
        ++u;
    };
    for (;;) {
        qint32 u = 0;
        // Marked before anything is composed, so the first person gets no second continuation mark
        // and no further group is opened for him.
        nodes[size_t(s)].Expanded = true;
        const qint32 sLevel = nodes[size_t(s)].Level;
        // The first pass: the group's first person, his partners and his children, all of
        // them even when they are more than a page: such a group runs over pages.
        for (qint32 x = s; x <= last; ++x) {
            // Descendants follow their ancestor directly in the list, so the group's part of the
            // tree ends at a row already written or at the next person of the same level.
            DescTreeNode& n = nodes[size_t(x)];
            if (n.State == 2 || (g > 0 && x > s && n.Level == sLevel && !n.IsPartner))
                break;
            // Partners of the children are left out here; they come in together with the
            // children's own children.
            if (n.Level <= b + 1 && n.State == 0 && (n.Level == b || !n.IsPartner))
                take(n, u);
        }
        if (u > budget)
            chart.notices << QStringLiteral("Descendants chart: the group (%1) of %2 lines is "
                                            "longer than a page and runs over pages.")
                                 .arg(g)
                                 .arg(u);
        // The level passes: a person's rows are taken while they fit.
        bool lastPass = false;
        for (qint32 L = b + 1; L <= chart.maxLevel && !lastPass; ++L) {
            for (qint32 x = s; x <= last; ++x) {
                DescTreeNode& n = nodes[size_t(x)];
                if (n.State == 2)
                    break;
                if (g > 0 && x > s && n.Level == sLevel && !n.IsPartner) {
                    lastPass = true;
                    break;
                }
                if (n.Level != L - 1 || n.State != 1 || n.Expanded)
                    continue;
                // With a budget of 40 and 35 lines taken, a person with 6 rows is passed over, but
                // a later one of the same level with 5 still fits.
                if (n.DirectCount + u > budget)
                    continue; // continues in a group of its own
                qint32 taken = 0;
                // Picks the person's partners, on his own level, and his children, one level
                // deeper. Deeper rows and the children's partners stay free for later passes.
                for (qint32 y = x + 1; y <= last && taken < n.DirectCount; ++y) {
                    DescTreeNode& m = nodes[size_t(y)];
                    if (m.Level <= n.Level + 1 && m.State == 0 &&
                        (m.Level == n.Level || !m.IsPartner)) {
                        take(m, u);
                        ++taken;
                    }
                }
                n.Expanded = true;
            }
        }
        // The group's rows follow its first person in the tree's order.
        qint32 written = 0;
        // The rows were taken level by level but are written in one run through the tree, which
        // puts children under their parents again.
        for (qint32 x = s; x <= last && written < u; ++x)
            if (nodes[size_t(x)].State == 1) {
                composer.compose(g, x, b);
                nodes[size_t(x)].State = 2;
                ++written;
            }
        chart.groups[size_t(g)].Lines = u;
        // Composing may just have added groups, so the count is asked only now.
        if (g == chart.DescGroupCount())
            break;
        ++g;
        s = chart.groups[size_t(g)].FirstNode;
        b = nodes[size_t(s)].Level;
        // The first person was written as the boundary line of an earlier group. Freeing his row
        // lets him be taken and printed once more under the header.
        nodes[size_t(s)].State = 0;
    }
    // Measured all at once, which the target may share out over threads.
    if (widths) {
        const std::vector<float> measured = widths(composer.shown());
        for (size_t i = 0; i < measured.size() && i + 1 < chart.lines.size(); ++i)
            chart.lines[i + 1].Width = measured[i];
    }
}

} // namespace

DescendantChart PrepareDescendantChart(SentenceContext& context, qint32 linesPerPage, bool links,
                                       RunContext& run, const DescendantChartWidths& widths)
{
    DescendantChart chart;
    const qint32 subject = context.population().ReportSubject;
    if (subject <= 0 || subject > context.model().ReportIndis.count())
        return chart;
    TreeWalk(context, chart, run).run(subject);
    if (!run.flags().processActive)
        return chart;
    // A page of 54 lines gives a budget of 47. A very short page could give zero or less, so the
    // call below raises it to at least 1.
    const qint32 budget =
        linesPerPage > 0 ? qint32(std::nearbyint(linesPerPage - 7.0)) : UnpagedBudget;
    Group(context, chart, std::max(budget, 1), links, widths);
    // The one numbering of the lines: a group's header and the person repeated under it are
    // not numbered.
    qint32 n = 0;
    for (qint32 i = 1; i <= chart.DescChartLineCount(); ++i) {
        DescChartLine& line = chart.lines[size_t(i)];
        if (line.Level == -1) {
            ++i;
            continue;
        }
        line.LineNumber = ++n;
    }
    for (const QString& notice : chart.notices)
        RTPSProcRepAddItem(context, notice);
    return chart;
}

// Appends to what each person already has, so it should run once for a chart, after the numbering.
// Someone with several lines gets an item for each.
void SetDescendantChartLinks(ReportModel& model, const DescendantChart& chart)
{
    for (qint32 i = 1; i <= chart.DescChartLineCount(); ++i) {
        const DescChartLine& line = chart.lines[size_t(i)];
        if (line.LineNumber == 0)
            continue;
        ReportIndi& p = model.ReportIndis[line.Person];
        // A line numbered 31 in group 2 becomes "2/31" for a descendant and "2/-31" for a partner;
        // AddAncDecLinks passes over numbers that are not positive.
        const qint32 number = line.Kind == 0 ? line.LineNumber : -line.LineNumber;
        p.DescChartLinks = p.DescChartLinks.toString() + ListSep + QString::number(line.Group) +
                           u'/' + QString::number(number);
    }
}

namespace {

// The step of each group: shrunk in twentieths of a number column until its widest line fits,
// never to a fifth of a column. A line of the first level stands where it stands whatever the
// step: when it is too wide (a name of hundreds of letters), a smaller step would squeeze the
// whole group and still not fit it, so such a line is left to the page to wrap.
void FitIndents(DescendantChart& chart, float column, float usable)
{
    // The lines of each group, in the chart's order, gathered in one pass.
    std::vector<std::vector<qint32>> groupLines(chart.groups.size());
    for (qint32 i = 1; i <= chart.DescChartLineCount(); ++i) {
        const qint32 g = chart.lines[size_t(i)].Group;
        if (g >= 0 && g <= chart.DescGroupCount())
            groupLines[size_t(g)].push_back(i);
    }
    float headerIndent = 0;
    for (qint32 g = 0; g <= chart.DescGroupCount(); ++g) {
        float indent = column * 1.5f;
        bool restart = true;
        while (restart) {
            restart = false;
            for (const qint32 i : groupLines[size_t(g)]) {
                const DescChartLine& line = chart.lines[size_t(i)];
                if (line.Level == -1) {
                    // A group's header comes before its other lines, so its width is known when
                    // they are tested. It shifts the whole group to the right.
                    headerIndent = std::nearbyint(line.Width);
                    continue;
                }
                if (line.Level > 1 &&
                    (line.Level - 1) * indent + column + line.Width + headerIndent > usable) {
                    // With a column of 40 and 500 usable, a line of level 4 and width 300 without
                    // a header needs 3 * 60 + 40 + 300 = 520. Four steps of 2 bring the indent to
                    // 52 and the need to 496.
                    indent -= column * 0.05f;
                    if (column * 0.2f < indent) {
                        restart = true;
                        break;
                    }
                    // The step that went too low is taken back and no new pass is asked for, so
                    // the loop ends even though the line is still too wide.
                    indent += column * 0.05f;
                }
            }
        }
        chart.groups[size_t(g)].Indent = indent;
    }
}

} // namespace

void DrawDescendantChart(ChartPage& page, DescendantChart& chart)
{
    AttPrimitives& out = page.out;
    PageLayout& layout = page.layout;
    const bool textFile = page.textFile;
    const bool pdf = page.pdfDocument;
    const bool links = out.state().PDFHyperlinks;
    const float L = out.state().PageLeftMargin;
    const float column = out.AttGetTextWidth(QStringLiteral("9999. "));
    const float usable = (out.AttGetScaleWidth() - L - out.state().PageRightMargin) * 0.99f;
    const float H = out.state().MainLineHeight > 0 ? out.state().MainLineHeight
                                                   : out.AttGetTextHeight(QStringLiteral("H"));
    if (!textFile)
        FitIndents(chart, column, usable);
    const bool siblings = std::any_of(chart.lines.begin(), chart.lines.end(),
                                      [](const DescChartLine& l) { return l.Kind == 2; });
    if (siblings) {
        out.AttActionLineSpacer(0.3f);
        layout.PrintCentre(QStringLiteral(
            "(\"#\" denotes sibling partnership.  The individual will be shown twice.)"));
    } else {
        out.AttActionPrintOut(QString());
    }
    out.AttActionPrintOut(QString());
    float headerIndent = 0;
    float indent = chart.groups.empty() ? column * 1.5f : chart.groups[0].Indent;
    qint32 previousGroup = 0;
    bool newPageDone = false;
    const qint32 count = chart.DescChartLineCount();
    const float lift = pdf ? 0.8f * H : 0;
    // The bars still open, by level: the line that ends each.
    std::vector<qint32> barEnds;
    for (qint32 i = 1; i <= count; ++i) {
        if (page.progress)
            page.progress(i, count);
        if (!Going(page))
            break;
        const DescChartLine& line = chart.lines[size_t(i)];
        if (line.Group != previousGroup) {
            const DescGroup& group = chart.groups[size_t(line.Group)];
            // With 20 lines left, a group of 18 goes to a new page and one of 17 does not. The
            // flag keeps the header below from starting another page.
            newPageDone = !textFile && group.Lines > layout.LinesLeftOnPage() - 3;
            if (newPageDone)
                layout.DoNewpage();
            indent = group.Indent;
            previousGroup = line.Group;
            barEnds.clear();
        }
        if (line.Level == -1) {
            qint32 m = 0;
            for (qint32 k = i + 1; k <= count && chart.lines[size_t(k)].Level != -1; ++k)
                ++m;
            if (!newPageDone) {
                // The header asks for more room than the test above: with 20 lines left, 15 lines
                // after it still bring a new page, while 14 only get a blank line before them.
                if (!textFile && m > layout.LinesLeftOnPage() - 6)
                    layout.DoNewpage();
                else
                    out.AttActionPrintOut(QString());
            }
            newPageDone = false;
            out.AttSetCurrentX(L);
            // No line feed, so the group's first person is printed beside the header, to the right
            // of its width.
            out.AttActionPrintOutNoLF(line.Text);
            headerIndent = std::nearbyint(out.AttGetTextWidth(line.Text));
            continue;
        }
        if (textFile) {
            out.AttActionPrintOut(QString(3 * line.Level, u' ') + line.Text.trimmed());
            continue;
        }
        if (layout.LinesLeftOnPage() < 1)
            layout.DoNewpage();
        // Taken after any page change, as the connectors are placed from this height.
        const float y0 = out.AttGetCurrentY();
        if (links && line.LineNumber > 0)
            out.AddPDFLinkBookmark(DescendantLineKind, line.LineNumber, H);
        // The row and its connectors are one: a target that lays out its own lines keeps them
        // beside the row.
        out.target().beginChartRow(H);
        layout.PrintWrap(0, line.Level * indent + headerIndent, line.Text.trimmed(), 0);
        float y1 = out.AttGetCurrentY();
        // The starting height belongs to the page before, so no connectors can be drawn from it;
        // the row must still be closed.
        if (y1 < y0) { // the line went to a new page
            out.target().endChartRow();
            continue;
        }
        const float SH = out.AttGetScaleHeight();
        // The bars of the parents above run through this line; each stops at the tick of its
        // last child. Drawn line by line, a bar never crosses a page break.
        for (qint32 l = 0; l < qint32(barEnds.size()); ++l) {
            if (barEnds[size_t(l)] < i)
                continue;
            const float x = L + (l + 0.5f) * indent + headerIndent;
            // On its last child a bar stops at half height, where the tick begins. On other lines
            // it runs to where the text ended, so it also spans wrapped lines.
            const float bottom = barEnds[size_t(l)] == i ? y0 + 0.5f * H : y1;
            out.AttActionDrawVertLine(x, SH - y0 + lift, SH - bottom + lift);
        }
        // The tick of a descendant.
        if (line.Kind == 0 && line.Level > 0) {
            const float m = SH - y0 + lift;
            // The same place as the bar of the level above, so the tick starts on the parent's bar
            // and ends just before the text.
            const float x1 = L + (line.Level - 0.5f) * indent + headerIndent;
            out.AttActionDrawHorLine(x1, m - H * 0.5f,
                                     x1 + indent * 0.5f -
                                         out.AttGetTextWidth(QStringLiteral("K")) / 4);
        }
        out.target().endChartRow();
        // A bar opens under a line whose children follow.
        if (i < count && chart.lines[size_t(i + 1)].Level == line.Level + 1 &&
            chart.lines[size_t(i + 1)].Group == line.Group) {
            qint32 end = 0;
            for (qint32 k = i + 1; k <= count; ++k) {
                const DescChartLine& next = chart.lines[size_t(k)];
                // The next line of the same or a higher level ends the family, such as the second
                // partner or the parent's next child.
                if (next.Group != line.Group || next.Level <= line.Level)
                    break;
                if (next.Level == line.Level + 1 && next.Kind == 0)
                    end = k;
            }
            if (end > 0) {
                // New places are filled with 0, which is below any line number and so counts as a
                // closed bar.
                if (qint32(barEnds.size()) <= line.Level)
                    barEnds.resize(size_t(line.Level) + 1, 0);
                barEnds[size_t(line.Level)] = end;
            }
        }
    }
}

} // namespace rw
