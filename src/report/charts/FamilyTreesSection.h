// The Family Tree Charts section: title, the explanation (or the section's own text), the
// numbered list of the trees (in tree order, or by surname with each couple under both
// names), then one chart per tree; on the plain text file each tree as a block of indented
// lines instead.
#pragma once

#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <functional>
#include <vector>

namespace rw {

class AttPrimitives;
class PageLayout;
class ReportTreeSet;
class SentenceContext;
struct ReportRunState;
struct SectionEntry;

// One line of the list of trees: what it shows and the tree it stands for.
struct TreeListEntry {
    QString text;
    qint32 tree = 0;
};

// The list in tree order, or sorted by surname (a couple twice, under each partner's name;
// trees without partners after every surname, named by the report language's phrase).
std::vector<TreeListEntry> TreeListEntries(SentenceContext& context, const ReportTreeSet& trees,
                                           bool sorted);

// The trees as indented lines for the plain text file: heading, underline, the grandparents,
// parents and partners in chart order ("G: ", "    P: ", "        H: ", "        W: "), the
// children ("            C: ") and an empty line.
QStringList TreeTextLines(SentenceContext& context, const ReportTreeSet& trees, qint32 tree);

// The paragraphs of the "{IF}FAMILYTREES" passage of an introduction file's lines.
QStringList TreeExplanationParagraphs(const QStringList& lines);

// Draws one tree chart on a page target; the section starts each page's layout.
using TreeChartDrawer = std::function<void(qint32 tree)>;

// The whole section (code 900) of a report run: the plain text form on the text file, the
// title, opening text, list and charts on the page targets.
void DoTreeReport(ReportRunState& state, const SectionEntry& row);

} // namespace rw
