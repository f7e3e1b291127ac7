// FamilyTrees: the family trees of a report, the unit of the Family Tree Charts.
//
// A family tree shows a central couple, the couple's four parents and eight grandparents above
// it and the couple's children below it. Three steps lead to the trees a report shows:
//
//   CreateTrees          after an analysis, which families get a tree of their own and who
//                        stands in each box (the partition, FamTreePartition);
//   PrepareReportTrees   for one report run, the trees with at least two reported persons,
//                        suppressed persons left out, small trees merged into larger ones that
//                        show all of their persons, in the order of their couples' report
//                        numbers, and every person's tree references in the model
//                        (TreeAsPartner, TreeAsChild, TreeOther, TreeIndexMark);
//   the lookups          of ReportTreeSet: which tree shows a family, a person's other
//                        marriages, whether a child is adopted, where a narrative's parents
//                        stand.
//
// The charts, the plain-text trees, the HTML tree pages and the index read the same records;
// TreeDestination names the place a reference to a tree jumps to on every target.
#pragma once

#include <QHash>
#include <QString>
#include <QtGlobal>

#include <array>
#include <functional>
#include <span>
#include <vector>

namespace rw {

class Population;
class ReportModel;
class ReportPhrases;
class RunContext;
class SentenceContext;
struct ReportOptions;
struct ReportOutputKind;

// One family tree. The partition fills the persons, the child run and the counts; a report
// tree also carries where it came from, its chart height, sort key and the families it shows.
struct FamTreeRecord {
    qint32 CentralFamily = 0; // the tree's own family
    qint32 Husband = 0;
    qint32 Wife = 0;
    // [1] husband's father, [2] husband's mother, [3] wife's father, [4] wife's mother.
    std::array<qint32, 5> Parents{};
    // [1],[2] parents of Parents[1]; [3],[4] of Parents[2]; [5],[6] of [3]; [7],[8] of [4].
    std::array<qint32, 9> Grandparents{};
    qint32 FirstChild = 0; // position of the first child in the member list
    qint32 ChildCount = 0;
    qint32 PersonCount = 0;
    qint32 AbsorbedInto = 0;     // while report trees are merged: the family that took it
    qint32 SourceTree = 0;       // report trees: the row of the partition
    qint32 GenerationRows = 2;   // 2 couple and children, 3 with parents, 4 with grandparents
    qint16 ChartHeight = 0;      // report trees: the chart height in page units
    QString TreeSortKey;         // report trees: the couple's report numbers, "0000100007"
    QString FamilyList;          // report trees: EntrySep before each family shown, own first
    qint16 AdoptedChildFlag = 0; // report trees: -1 when a child is shown here by adoption
};

// Progress and Cancel of the tree steps: the caption (empty keeps the shown one), done, total.
using TreeProgress = std::function<void(const QString& caption, qint64 done, qint64 total)>;

// The partition of one analysis: rows 1 to FamTreeCount, children in one run per tree.
struct FamTreePartition {
    std::vector<FamTreeRecord> FamTrees = std::vector<FamTreeRecord>(1);
    std::vector<qint32> FamTreeMembers = std::vector<qint32>(1); // positions from 1

    qint32 FamTreeCount() const { return qint32(FamTrees.size()) - 1; }
};

// The partition of every family of the model, as the analysis left the population. Cancel
// (the run flag cleared during the loop) gives the empty partition.
FamTreePartition CreateTrees(const ReportModel& model, const Population& population,
                             RunContext& run, const TreeProgress& progress = {});

// The family gets a tree of its own: a reached partner with a partner or a child, or, with no
// partner at all, two or more children of whom one was reached or has a relationship path.
bool FamilyGetsTree(const ReportModel& model, const Population& population, qint32 family);

// The trees of one report run, in report order, with their lookups.
class ReportTreeSet {
public:
    std::vector<FamTreeRecord> ReportTrees = std::vector<FamTreeRecord>(1); // rows from 1
    std::vector<qint32> ReportTreeMembers; // the partition's positions
    bool TreesMultipleMarriages = false;
    bool TreesAdoptions = false;

    qint32 ReportTreeCount() const { return qint32(ReportTrees.size()) - 1; }
    const FamTreeRecord& tree(qint32 n) const { return ReportTrees.at(size_t(n)); }
    // The children of tree n in the order of their family's child list.
    std::span<const qint32> children(qint32 n) const;

    // The tree whose own family this is; else the first showing its couple as parents; else as
    // grandparents; 0 none.
    qint32 WhichTree(qint32 family, const ReportModel& model) const;
    // The nearest tree before (after) tree t in which person is a partner; 0 none.
    qint32 PrevMarriageTree(qint32 t, qint32 person) const;
    qint32 NextMarriageTree(qint32 t, qint32 person) const;
    // The person is a child in some report tree.
    bool ChildInTree(qint32 person) const;
    // Tree n (0: every tree) shows husband h and wife w with child c: as its central couple
    // (n positive), as parents or grandparents right above c (n negated); 0 none.
    qint32 FindTree(qint32 h, qint32 w, qint32 c, qint32 n) const;

private:
    friend class ReportTreeBuilder;
    // WhichTree's three passes: the first tree of each central family, and of each couple
    // shown as parents and as grandparents.
    std::vector<qint32> ownTree_;
    QHash<quint64, qint32> parentsTree_;
    QHash<quint64, qint32> grandparentsTree_;
};

// The child's link to the family of husband and wife (0 matches 0) is not a birth link; false
// when the child is not in such a family.
bool IsAdopted(const ReportModel& model, qint32 husband, qint32 wife, qint32 child);

// Chart sizing: the height in page units that tree n's chart takes, or nothing when charts are
// not packed (the trees are then not measured).
using TreeSizer = std::function<float(const ReportTreeSet& trees, qint32 n)>;

// The report's trees for this run. Writes the model's tree references of every person; with a
// cancel the set is left incomplete and the run is ending.
ReportTreeSet PrepareReportTrees(ReportModel& model, const SentenceContext& context,
                                 const FamTreePartition& partition, RunContext& run,
                                 const TreeProgress& progress = {}, const TreeSizer& size = {});

// The report window's estimate: the trees that would be selected, unmerged and unsorted.
ReportTreeSet CountReportTrees(ReportModel& model, const SentenceContext& context,
                               const FamTreePartition& partition, RunContext& run);

// Counts of the selection: persons of partition row t that count for the report; the callers
// only ask whether it is more than 1.
qint32 TreeHitsInReport(const SentenceContext& context, const FamTreePartition& partition,
                        qint32 t);
bool PersonInTree(const SentenceContext& context, qint32 person);
// Small tree s is wholly shown inside tree l.
bool WithinTree(const FamTreeRecord& s, const FamTreeRecord& l);

// The link kind and destination of a family tree: the PDF destination "ref:T." and the number,
// the HTML page "tree" and the number, the narrative's link. One function for all of them.
inline constexpr QChar TreeLinkKind{u'T'};
QString TreeDestination(qint32 tree);

// The tree named in running text: the phrase FAMILY_TREE, a no-break space and the number;
// a link to the tree where the output has links.
QString FamilyTreeRef(const ReportPhrases& phrases, const ReportOutputKind& output, qint32 tree);

// A phrase with the place holder "<tree>" naming a tree: " <tree>" becomes a no-break space and
// the reference, or, where the phrase has no blank before it, "<tree>" becomes the reference.
QString WithTreeRef(QString phrase, const QString& reference);

// The clause that follows a person's parents where a tree shows them with him: ", as shown in
// Family Tree 3" for tree 3 (a positive number), ", as shown within Family Tree 3" for -3. The
// participle agrees with the person the clause follows ("comme représentée" for a daughter).
QString ShownInTreeClause(const SentenceContext& context, qint32 tree, QStringView sex);

// The name of tree n when it shows no partner: the report language's phrase
// NO_RECORDED_PARENTS_FAMILY with the surname of its first child.
QString NoRecordedParents(const SentenceContext& context, const ReportTreeSet& trees, qint32 n);

} // namespace rw
