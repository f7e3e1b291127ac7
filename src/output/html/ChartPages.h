// ChartPages: the HTML forms of the report's ancestry and descendant charts, "paternal.htm",
// "maternal.htm" and "descendants.htm": one person a row of a full-width table, generations
// indented by narrow connector columns whose cell borders draw the lines between a person and
// the parents or children next to it.
//
// The charts subsystem prepares the rows (the ancestry grid with its parts and continuations,
// the descendant chart lines with their blocks); these writers only lay them out. Every text
// they are given is HTML already (the caller escapes the data in it).
#pragma once

#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <functional>
#include <vector>

namespace rw {

class HtmlSite;

// One row of one side's ancestry grid, in chart order (fathers above, mothers below their
// child): the generation (-1 the subject's parents, -2 grandparents ...), the person, the chart
// part that shows the row, and the part that continues the person's line (0 none).
struct AncestryPageRow {
    qint32 generation = 0;
    qint32 person = 0;
    qint32 part = 0;
    qint32 continuation = 0;
    bool fathersPlace = false; // the person stands where the child's father does
};

// What a chart row shows of a person, as HTML.
struct ChartPerson {
    QString sex;       // "M", "F" or other
    QString name;      // the name, a link to the entry when names are links
    QString numberRef; // " [12]" linking to the entry when the numbers are the links, else empty
    QString lifeSpan;  // " (1900-1980)" when the chart shows dates, else empty
};
using ChartPersonOf = std::function<ChartPerson(qint32 person)>;

struct ChartPageStyle {
    qint16 fontSize = 3; // the site's base font size
    QString linkColour = QStringLiteral("#3333CC");
};

// The chart of one side ("F" paternal, "M" maternal) on the page open in the site, below its
// heading: one call per chart part in part order. Every row that a part shows as its own gets
// the anchor "U" (paternal) or "V" (maternal) and its place in that order, from 1.
class AncestryPage {
public:
    AncestryPage(HtmlSite& site, QChar side, const std::vector<AncestryPageRow>& grid,
                 ChartPersonOf person, ChartPageStyle style);
    void writePart(qint32 part, qint32 rootGeneration);

private:
    void father(size_t i, qint32 offset, const QString& cell);
    void mother(size_t i, qint32 offset, const QString& cell);
    void connectors(qint32 to, bool lastIsLine, bool lastCorner, bool fatherCorner);
    void spacer(qint32 offset);
    void clearFlags(qint32 from, qint32 to);

    HtmlSite& site_;
    QChar side_;
    const std::vector<AncestryPageRow>& grid_; // rows from 1; row 0 empty
    ChartPersonOf person_;
    ChartPageStyle style_;
    qint32 indent_ = 0;
    qint32 rootGen_ = -1;
    qint32 anchors_ = 0;
    size_t previous_ = 0;
    std::vector<bool> lines_ = std::vector<bool>(61, false);
};

// One line of the descendant chart: its level within its block (0 the block's root, -1 the
// continuation label of the block that follows), its kind (0 descendant, 1 partner, 2 partner
// shown twice) and its text.
struct DescendantPageLine {
    qint16 level = 0;
    qint16 kind = 0;
    QString text;
    QStringList anchors; // the anchors the line carries ("W12", "Z3"), before its text
};

// The descendant chart on the page open in the site ("descendants.htm"), below its heading: the
// note on partners shown twice when there are any, then the blocks. keepGoing is asked before
// each line; when it says no, the tables are closed where they stand.
void HTMLDescendants(HtmlSite& site, const std::vector<DescendantPageLine>& lines,
                     const ChartPageStyle& style, const std::function<bool()>& keepGoing = {});

} // namespace rw
