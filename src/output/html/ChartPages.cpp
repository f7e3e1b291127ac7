/*
 * Lays both kinds of chart out as tables in which narrow connector columns stand left of each
 * person's cell. A flag per column remembers whether a vertical line passes through it and carries
 * that from one row to the next. AncestryPage switches its flags as father and mother write their
 * rows, while HTMLDescendants looks ahead in its lines to learn whether a sibling follows. People
 * joined by a corner take two table rows, so that the line meets the middle of their cell. Part 0
 * of an ancestry chart has to come first, because it resets the anchor count that later parts
 * carry on.
 */
#include "output/html/ChartPages.h"

#include "output/html/HtmlMarkup.h"
#include "output/html/HtmlSite.h"

namespace rw {

namespace {

// Two connector columns make one generation. In part 0 a person at offset 2 has four of them (8
// percent) before a cell of 92 percent that spans the other 46 of 50 columns.
const QString Plain = QStringLiteral("<td width=\"2%\">&nbsp;</td>");
const QString Line = QStringLiteral(
    "<td width=\"2%\" style=\"border-left: 1px solid #000000; border-right-width: 1px; "
    "border-top-width: 1px; border-bottom-width: 1px\">&nbsp;</td>");
// Used in the lower of a father's two rows: the top border meets the middle of his cell and the
// left border runs down towards the child.
const QString FatherCorner = QStringLiteral(
    "<td width=\"2%\" style=\"border-left: 1px solid #000000; border-right-width: 1px; "
    "border-top: 1px solid #000000; border-bottom-width: 1px\">&nbsp;</td>");
// Used in the upper of two rows: the left border comes down from above and the bottom border turns
// to the middle of the cell. Descendants hang from a line above them too, so their chart uses the
// same corner.
const QString MotherCorner = QStringLiteral(
    "<td width=\"2%\" style=\"border-left: 1px solid #000000; border-right-width: 1px; "
    "border-top-width: 1px; border-bottom: 1px solid #000000\">&nbsp;</td>");

QString TableStart()
{
    return QStringLiteral(
        "<table border=\"0\" width=\"100%\" cellspacing=\"0\" cellpadding=\"0\">");
}

} // namespace

// The site and the grid are held by reference and must outlive this object.
AncestryPage::AncestryPage(HtmlSite& site, QChar side, const std::vector<AncestryPageRow>& grid,
                           ChartPersonOf person, ChartPageStyle style)
    : site_(site), side_(side), grid_(grid), person_(std::move(person)), style_(std::move(style))
{
}

// Sets the rows of a later part in from its root, which stands at offset 0 and gets no such cell.
// In part 0 indent_ is 0 and nothing is written.
void AncestryPage::spacer(qint32 offset)
{
    if (offset > 0 && indent_ > 0)
        site_.HTMLWrite(QStringLiteral("<td width=\"%1%\">&nbsp;</td>").arg(indent_));
}

// Both ends are clamped to the 61 flags, and a range whose start lies beyond its end clears
// nothing, so computed bounds need no check first.
void AncestryPage::clearFlags(qint32 from, qint32 to)
{
    for (qint32 k = std::max(from, 0); k <= std::min(to, 60); ++k)
        lines_[size_t(k)] = false;
}

// The connector columns 1 to `to` of a row: a line where one passes; the last column a line
// only when lastIsLine, or a corner.
void AncestryPage::connectors(qint32 to, bool lastIsLine, bool lastCorner, bool fatherCorner)
{
    for (qint32 k = 1; k <= to; ++k) {
        // A corner replaces the last column whatever its flag and lastIsLine say. Columns beyond
        // 60 have no flag and come out blank.
        const bool on = k <= 60 && lines_[size_t(k)];
        if (k == to && lastCorner)
            site_.HTMLWrite(fatherCorner ? FatherCorner : MotherCorner);
        else
            site_.HTMLWrite(on && (k < to || lastIsLine) ? Line : Plain);
    }
}

// Above the father nothing is joined to him, so the last connector of the upper row is blank; the
// corner follows in the lower row, and the flag stays set for the rows down to the child.
void AncestryPage::father(size_t i, qint32 offset, const QString& cell)
{
    site_.HTMLWrite(QStringLiteral("<tr>"));
    spacer(offset);
    // p is the depth of the row written before, and previous_ is 0 when there is none. A jump
    // outwards of two or more generations would show old flags in the columns between: after p =
    // 1, a father at offset 3 gives 5 < 6 and columns 5 and 6 are cleared, while at offset 2 the
    // test 5 < 4 fails.
    const qint32 p = previous_ > 0 ? std::abs(grid_[previous_].generation) - std::abs(rootGen_) : 0;
    if (p > 0 && offset > 0 && 3 + 2 * p < 2 * offset)
        clearFlags(3 + 2 * p, 2 * offset);
    if (offset > 0)
        connectors(2 * offset, false, false, true);
    site_.HTMLWrite(cell);
    previous_ = i;
    site_.HTMLWrite(QStringLiteral("</tr>"));
    site_.HTMLWrite(QStringLiteral("<tr>"));
    spacer(offset);
    if (offset > 0) {
        connectors(2 * offset, true, true, true);
        lines_[size_t(std::min(2 * offset, 60))] = true; // his line runs down to his child
    }
    site_.HTMLWrite(QStringLiteral("</tr>"));
    // Generations count downwards, so a row at -3 after one at -2 lies a step further out, and the
    // columns right of this father's own start blank for it.
    if (i + 1 < grid_.size() && grid_[i + 1].generation == grid_[i].generation - 1)
        clearFlags(2 * offset + 1, 50);
}

// Mirrors father: the corner comes in the upper row and the last connector of the lower row is
// blank, because the line from above ends at her.
void AncestryPage::mother(size_t i, qint32 offset, const QString& cell)
{
    site_.HTMLWrite(QStringLiteral("<tr>"));
    spacer(offset);
    if (offset > 0) {
        connectors(2 * offset, true, true, false);
        lines_[size_t(std::min(2 * offset, 60))] = true;
    }
    site_.HTMLWrite(cell);
    previous_ = i;
    site_.HTMLWrite(QStringLiteral("</tr>"));
    site_.HTMLWrite(QStringLiteral("<tr>"));
    spacer(offset);
    if (offset > 0)
        connectors(2 * offset, false, false, false);
    site_.HTMLWrite(QStringLiteral("</tr>"));
    // Rows further down must not show her line. At offset 0 this clears flag 0, which connectors
    // never reads, as it starts at column 1.
    lines_[size_t(std::min(2 * offset, 60))] = false;
}

// Each part has a table of its own, so the flags and previous_ start afresh, while anchors_ runs
// on from part to part.
void AncestryPage::writePart(qint32 part, qint32 rootGeneration)
{
    rootGen_ = rootGeneration;
    std::fill(lines_.begin(), lines_.end(), false);
    previous_ = 0;
    if (part == 0) {
        indent_ = 0;
        anchors_ = 0;
        site_.HTMLClosePara();
        site_.HTMLWrite(QStringLiteral("<p align=\"left\"></p>"));
    } else {
        site_.HTMLWrite(QStringLiteral("<br>"));
        site_.HTMLWrite(QStringLiteral("<hr>"));
        site_.HTMLWrite(QStringLiteral("<br>"));
        indent_ = 4;
    }
    site_.HTMLWrite(QStringLiteral("<div align=\"center\">"));
    site_.HTMLWrite(TableStart());
    const QString colour = HtmlEscaped(style_.linkColour);
    const QString font = QString::number(style_.fontSize);
    for (size_t i = 1; i < grid_.size(); ++i) {
        const AncestryPageRow& row = grid_[i];
        // A person whose line continues elsewhere is written twice: a row with part 0 and
        // continuation 2 appears in part 0 and again in part 2. The test part > 0 keeps a
        // continuation of 0, meaning none, from matching part 0.
        if (row.person <= 0 || !(row.part == part || (part > 0 && row.continuation == part)))
            continue;
        const qint32 gen = row.generation;
        // The cap keeps 2 * offset within the last flag, 60. The rows of a part must lie at
        // rootGeneration or further out, since the offset also serves as an index.
        const qint32 offset = std::min(std::abs(gen) - std::abs(rootGeneration), 30);
        const qint32 n = row.continuation;
        const bool heads = gen == rootGeneration || gen == -1;
        const QString number = QString::number(n);
        // The two ends of a continuation link to each other. For number 2, the row where the line
        // breaks off gets the id T2 and a link to #C2 after the name; the row heading part 2 gets
        // the id C2 and a link back to #T2 before it.
        const QString leadIn =
            heads && n != 0 ? QStringLiteral("<a id=\"C%1\"></a>(").arg(number) +
                                  HtmlLinkFragment(QStringLiteral("#T") + number, number, colour) +
                                  QStringLiteral(")...")
                            : QString();
        QString tail = !heads && n != 0
                           ? QStringLiteral("<a id=\"T%1\"></a>...(").arg(number) +
                                 HtmlLinkFragment(QStringLiteral("#C") + number, number, colour) +
                                 u')'
                           : QString();
        const ChartPerson person = person_(row.person);
        tail.prepend(person.lifeSpan);
        QString anchor;
        // A person repeated at the head of a continuation gets no second number, so the count does
        // not shift for the rows after it.
        if (row.part == part)
            anchor = QStringLiteral("<a id=\"%1%2\"></a>")
                         .arg(QChar(side_ == u'F' ? u'U' : u'V'))
                         .arg(++anchors_);
        // A person of neither sex stands where the chart puts them, so that their line and
        // its anchor are there for the links to it.
        const bool isFather = person.sex == u"M" || (person.sex != u"F" && row.fathersPlace);
        const qint32 width = 100 - 4 * offset - (isFather ? 0 : indent_);
        const qint32 span = 50 - 2 * offset - (isFather ? indent_ : 0);
        // A root with a link back to an earlier part stays in plain type.
        const bool bold = offset == 0 && leadIn.isEmpty();
        // Away from the root the cell goes out in the first of two table rows and must span both.
        // At offset 0 there are no connectors beside it and the second row stays empty, so a fixed
        // height serves instead.
        const QString cell =
            QStringLiteral("<td width=\"%1%\" colspan=\"%2\"").arg(width).arg(span) +
            (offset != 0 ? QStringLiteral(" rowspan=\"2\"") : QStringLiteral(" height=\"36\"")) +
            QStringLiteral("><font size=\"") + font + QStringLiteral("\">") +
            (bold ? QStringLiteral("<b>") : QString()) + QStringLiteral("&nbsp;") + leadIn +
            anchor + person.name + (bold ? QStringLiteral("</b>") : QString()) + person.numberRef +
            tail + QStringLiteral("</font></td>");
        if (isFather)
            father(i, offset, cell);
        else
            mother(i, offset, cell);
    }
    site_.HTMLWrite(QStringLiteral("</table>"));
    site_.HTMLWrite(QStringLiteral("</div>"));
}

void HTMLDescendants(HtmlSite& site, const std::vector<DescendantPageLine>& lines,
                     const ChartPageStyle& style, const std::function<bool()>& keepGoing)
{
    const bool twice = std::any_of(lines.begin(), lines.end(),
                                   [](const DescendantPageLine& l) { return l.kind == 2; });
    site.HTMLClosePara();
    if (twice)
        site.HTMLWrite(QStringLiteral("<p align=\"center\">(&quot;#&quot; denotes sibling parental "
                                      "partnership.  The individual will be shown twice.)</p>"));
    site.HTMLWrite(QStringLiteral("<p align=\"left\"></p>"));
    site.HTMLWrite(QStringLiteral("<div align=\"center\">"));
    site.HTMLWrite(TableStart());
    const QString font = QString::number(style.fontSize > 2 ? 2 : style.fontSize);
    std::vector<bool> flags(61, false);
    auto column = [&](qint32 k) { return k <= 60 && flags[size_t(k)] ? Line : Plain; };
    qint32 labelWidth = 0;
    QString label;
    bool started = false;
    for (size_t i = 0; i < lines.size(); ++i) {
        if (keepGoing && !keepGoing())
            break;
        const DescendantPageLine& line = lines[i];
        QString text;
        for (const QString& anchor : line.anchors)
            text += QStringLiteral("<a id=\"") + HtmlEscaped(anchor) + QStringLiteral("\"></a>");
        text += line.text;
        // A label writes no row. It waits for the next line, which shows it in its left cell and
        // then clears it.
        if (line.level < 0) {
            label = text;
            continue;
        }
        // At level 24 the text cell still spans 50 - 48 = 2 columns.
        const qint32 L = std::min<qint32>(line.level, 24);
        // The first root uses the table opened above. Each later one closes the table, draws a
        // rule and opens another with a label column of 4 percent.
        if (L == 0 && line.kind == 0) {
            if (started) {
                for (const char* piece :
                     {"</table>", "</div>", "<br>", "<hr>", "<br>", "<div align=\"center\">"})
                    site.HTMLWrite(QLatin1String(piece));
                site.HTMLWrite(TableStart());
                labelWidth = 4;
                std::fill(flags.begin(), flags.end(), false);
            }
            started = true;
        }
        site.HTMLWrite(QStringLiteral("<tr>"));
        if (labelWidth > 0)
            site.HTMLWrite(
                label.isEmpty()
                    ? QStringLiteral("<td width=\"%1%\">&nbsp;</td>").arg(labelWidth)
                    : QStringLiteral("<td width=\"%1%\" align=\"right\">").arg(labelWidth) + label +
                          QStringLiteral("</td>"));
        const bool descendant = L > 0 && line.kind == 0;
        if (L > 0) {
            for (qint32 k = 1; k <= 2 * L - 1; ++k)
                site.HTMLWrite(column(k));
            // A partner has no corner of its own; the column only lets a line pass that the rows
            // before left set for a later sibling.
            site.HTMLWrite(line.kind == 0 ? MotherCorner : column(2 * L));
        }
        site.HTMLWrite(QStringLiteral("<td width=\"%1%\" colspan=\"%2\"")
                           .arg(100 - 4 * L - labelWidth)
                           .arg(50 - 2 * L) +
                       (descendant ? QStringLiteral(" rowspan=\"2\"") : QString()) +
                       QStringLiteral("><font size=\"") + font + QStringLiteral("\">&nbsp;") +
                       text + QStringLiteral("</font></td>"));
        site.HTMLWrite(QStringLiteral("</tr>"));
        // The line under a descendant runs on while a later sibling at its level follows.
        flags[size_t(2 * L)] = false;
        // Deeper rows and partners at this level are passed over; a label or a row nearer the root
        // ends the search. With descendants at levels 1, 2, 1 the first finds the third and sets
        // flag 2, so the line runs on beside the level 2 row. The third finds none and its flag
        // stays off.
        for (size_t j = i + 1; j < lines.size(); ++j) {
            const DescendantPageLine& next = lines[j];
            if (next.level < 0)
                break;
            if (next.kind == 0 && next.level < L)
                break;
            if (next.kind == 0 && next.level == L) {
                flags[size_t(2 * L)] = true;
                break;
            }
            if (next.kind != 0 && next.level < L)
                break;
        }
        // This row must come after the flags are renewed: the corner brought the line as far as
        // the person, and below that it goes on only if a sibling follows.
        if (descendant) {
            site.HTMLWrite(QStringLiteral("<tr>"));
            if (labelWidth > 0)
                site.HTMLWrite(QStringLiteral("<td width=\"%1%\">&nbsp;</td>").arg(labelWidth));
            for (qint32 k = 1; k <= 2 * L; ++k)
                site.HTMLWrite(column(k));
            site.HTMLWrite(QStringLiteral("</tr>"));
        }
        label.clear();
    }
    site.HTMLWrite(QStringLiteral("</table>"));
    site.HTMLWrite(QStringLiteral("</div>"));
}

} // namespace rw
