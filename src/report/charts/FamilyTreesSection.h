// What the Family Tree Charts section writes of its trees: the numbered list of the trees (in
// tree order, or by surname with each couple under both names), the trees as indented lines
// for the plain text file and the explanation passage of an introduction file.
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

} // namespace rw
