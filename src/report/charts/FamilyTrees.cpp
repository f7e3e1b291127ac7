/*
 * Builds the family tree charts of a report as fixed-size records: a couple, its children, four
 * parents and eight grandparents. CreateTrees makes the candidates; PrepareReportTrees drops those
 * with fewer than two hits in the report, folds small trees into larger ones that show the same
 * couple, then sorts and numbers the rest from 1. The numbers are written back to the model's
 * people and into lookup maps, so they hold only for the sorted list. A negative number means the
 * family is shown inside that tree without being its central family. The lookups and phrase
 * helpers at the end turn these numbers into references.
 */
#include "report/charts/FamilyTrees.h"

#include "core/ReportMarks.h"
#include "core/RunContext.h"
#include "core/RunControl.h"
#include "core/Strings.h"
#include "report/citations/CitationWalk.h"
#include "report/language/GenderAlternatives.h"
#include "report/language/ReportPhrases.h"
#include "report/model/ReportModel.h"
#include "report/options/ReportOptions.h"
#include "report/population/FamilyTests.h"
#include "report/population/Population.h"
#include "report/text/LinkMarks.h"
#include "report/text/PersonNames.h"
#include "report/text/SentenceContext.h"

#include <QHash>
#include <QStringBuilder>

#include <algorithm>
#include <cmath>

namespace rw {

namespace {

// CheckStop runs before the flag is read, so a stop it picks up ends the calling loop in the same
// round. Callers treat false as "give up now" and return early.
bool Going(RunContext& run)
{
    CheckStop(run);
    return run.flags().processActive;
}

void Tell(const TreeProgress& progress, const QString& caption, qint64 done, qint64 total)
{
    if (progress)
        progress(caption, done, total);
}

// Rows count from 1, so a row equal to count() is still valid, and 0 stands for no person.
bool ValidPerson(const ReportModel& model, qint32 p)
{
    return p > 0 && p <= model.ReportIndis.count();
}

bool ValidFamily(const ReportModel& model, qint32 f)
{
    return f > 0 && f <= model.ReportFams.count();
}

bool HasParentFamily(const ReportModel& model, qint32 p)
{
    return ValidPerson(model, p) && model.ReportIndis[p].ParentFamCount > 0;
}

// The couple of the person's first parent family, whatever its link kind.
std::pair<qint32, qint32> FirstParents(const ReportModel& model, qint32 p)
{
    // Covers 0 as well, so CreateTrees can ask for the parents of a father or mother who is not
    // recorded and simply gets {0, 0}.
    if (!HasParentFamily(model, p))
        return {0, 0};
    const qint32 f = FirstParentFamily(model, p);
    if (!ValidFamily(model, f))
        return {0, 0};
    return {model.ReportFams[f].Husband, model.ReportFams[f].Wife};
}

// Packs the pair into one hash key, the husband in the high 32 bits and the wife in the low 32:
// (1, 2) gives 4294967298. The order matters, so (2, 1) is another key. The casts through quint32
// keep a sign from spreading into the husband's half.
quint64 Couple(qint32 h, qint32 w)
{
    return (quint64(quint32(h)) << 32) | quint32(w);
}

bool Reached(const Population& population, qint32 p)
{
    return population.reached(p);
}

} // namespace

// With a reached partner, the family needs either both partners or at least one child. With
// partners but none reached it gets no tree. With no partners at all, it needs two or more
// children and the score below decides.
bool FamilyGetsTree(const ReportModel& model, const Population& population, qint32 family)
{
    const ReportFam& f = model.ReportFams[family];
    const qint32 h = f.Husband, w = f.Wife, k = f.ChildCount;
    if ((h > 0 && Reached(population, h)) || (w > 0 && Reached(population, w)))
        if ((h > 0 && w > 0) || k > 0)
            return true;
    if (h > 0 || w > 0)
        return false;
    if (k <= 1)
        return false;
    // A child adds 1, one more if reached, and loses 1 if the row is invalid or the path length is
    // 0. Two unreached children with path length 0 score 0 and give no tree; if one of them is
    // reached, the score is 1 and the family gets one.
    qint32 score = 0;
    ForEachChild(model, family, [&](qint32, const LinkNode& link) {
        ++score;
        if (Reached(population, link.Row))
            ++score;
        if (!ValidPerson(model, link.Row) || population.RelPathLength(link.Row) == 0)
            --score;
        // In this walk false goes on to the next child and true would end it.
        return false;
    });
    return score >= 1;
}

// Each family that passes FamilyGetsTree becomes one record. The children of all records lie in
// one shared list, FamTreeMembers, where a record owns ChildCount entries from FirstChild on.
FamTreePartition CreateTrees(const ReportModel& model, const Population& population,
                             RunContext& run, const TreeProgress& progress)
{
    FamTreePartition out;
    const qint32 families = model.ReportFams.count();
    out.FamTrees.reserve(size_t(families) + 1);
    out.FamTreeMembers.reserve(size_t(families) * 3 + 1);
    for (qint32 f = 1; f <= families; ++f) {
        Tell(progress, QString(), f, families);
        // A stopped run yields an empty partition, not a half-filled one.
        if (!Going(run))
            return FamTreePartition();
        if (!FamilyGetsTree(model, population, f))
            continue;
        const ReportFam& fam = model.ReportFams[f];
        FamTreeRecord& t = out.FamTrees.emplace_back();
        t.CentralFamily = f;
        t.Husband = fam.Husband;
        t.Wife = fam.Wife;
        // Fills one partner's half of the record; first is 1 for the husband and 3 for the wife,
        // the father's slot in Parents.
        const auto side = [&](qint32 partner, int first) {
            if (partner <= 0)
                return;
            ++t.PersonCount;
            const auto [father, mother] = FirstParents(model, partner);
            t.Parents[size_t(first)] = father;
            t.Parents[size_t(first + 1)] = mother;
            // Maps 1 to 1 and 3 to 5, so the husband's grandparents take slots 1 to 4 and the
            // wife's 5 to 8. In general the parents of Parents[i] stand at Grandparents[2i - 1]
            // and [2i], which WithinTree and FindTree rely on.
            const int g = (first - 1) * 2 + 1;
            std::tie(t.Grandparents[size_t(g)], t.Grandparents[size_t(g + 1)]) =
                FirstParents(model, father);
            std::tie(t.Grandparents[size_t(g + 2)], t.Grandparents[size_t(g + 3)]) =
                FirstParents(model, mother);
        };
        side(t.Husband, 1);
        side(t.Wife, 3);
        ForEachChild(model, f, [&](qint32 n, const LinkNode& link) {
            out.FamTreeMembers.push_back(link.Row);
            if (n == 1)
                t.FirstChild = qint32(out.FamTreeMembers.size()) - 1;
            ++t.ChildCount;
            ++t.PersonCount;
            return false;
        });
        // PersonCount counts filled slots, not different people: when both partners have the same
        // parents, these count twice.
        for (int i = 1; i <= 4; ++i)
            if (t.Parents[size_t(i)] != 0) {
                ++t.PersonCount;
                t.GenerationRows = 3;
            }
        // Runs after the parents so that 4 rows win over 3 when both are present.
        for (int i = 1; i <= 8; ++i)
            if (t.Grandparents[size_t(i)] != 0) {
                ++t.PersonCount;
                t.GenerationRows = 4;
            }
    }
    return out;
}

// With TreeChartsDirectOnly set, being in the report is not enough: the person must also have no
// marriage steps and have the report's subject as LatchRoot.
bool PersonInTree(const SentenceContext& context, qint32 person)
{
    if (!IsInReport(context, person))
        return false;
    if (context.options().TreeChartsDirectOnly == 0)
        return true;
    const PopulationPerson& p = context.population()[person];
    return p.MarriageSteps == 0 && p.LatchRoot == context.population().ReportSubject;
}

namespace {

bool Suppressed(const ReportModel& model, qint32 p)
{
    return ValidPerson(model, p) && model.ReportIndis[p].Suppressed != 0;
}

bool Hit(const SentenceContext& context, qint32 p)
{
    return p > 0 && PersonInTree(context, p) && !Suppressed(context.model(), p);
}

// A negative row turns into a huge size_t and so fails the range test like any row past the end;
// both give generation 0.
qint32 GenerationOf(const SentenceContext& context, qint32 p)
{
    return size_t(p) < context.population().persons.size() ? context.population()[p].Generation : 0;
}

} // namespace

// The result is a threshold test, not a full count: further people are added only while fewer than
// two are found. Callers may rely on "more than one" and on nothing finer. A row outside the
// partition throws, through at().
qint32 TreeHitsInReport(const SentenceContext& context, const FamTreePartition& partition,
                        qint32 row)
{
    const FamTreeRecord& t = partition.FamTrees.at(size_t(row));
    if (t.PersonCount == 0)
        return 0;
    // The husband's generation decides for the whole tree, and the wife's only when there is no
    // husband. A tree without partners skips this test.
    const qint32 gate = t.Husband > 0 ? t.Husband : t.Wife;
    if (gate > 0 && !ReportThisGen(context.options(), GenerationOf(context, gate)))
        return 0;
    qint32 hits = qint32(Hit(context, t.Husband)) + qint32(Hit(context, t.Wife));
    if (hits < 2)
        for (qint32 k = 0; k < t.ChildCount; ++k)
            hits += Hit(context, partition.FamTreeMembers[size_t(t.FirstChild + k)]);
    // With direct-only charts, parents and grandparents cannot bring a tree over the threshold; it
    // needs two hits among the couple and its children.
    if (hits < 2 && context.options().TreeChartsDirectOnly == 0) {
        for (int i = 1; i <= 4; ++i)
            hits += Hit(context, t.Parents[size_t(i)]);
        if (hits <= 1)
            for (int i = 1; i <= 8; ++i)
                hits += Hit(context, t.Grandparents[size_t(i)]);
    }
    return hits;
}

// Tells whether tree l already shows what small tree s shows. A tree with grandparents or with
// more than one child does not fit inside another, as l has no room for the extra generation or
// for siblings of its partners and parents.
bool WithinTree(const FamTreeRecord& s, const FamTreeRecord& l)
{
    if (s.GenerationRows == 4 || s.ChildCount > 1)
        return false;
    // Compares the four parents of s with the four grandparents on one side of l, from slot 1 for
    // the husband's side and 5 for the wife's. One differing slot means that l would not show the
    // same ancestors.
    const auto parentsEqual = [&](int from) {
        for (int i = 1; i <= 4; ++i)
            if (s.Parents[size_t(i)] != l.Grandparents[size_t(from + i - 1)])
                return false;
        return true;
    };
    if (s.Husband == l.Parents[1] && s.Wife == l.Parents[2])
        return parentsEqual(1);
    if (s.Husband == l.Parents[3] && s.Wife == l.Parents[4])
        return parentsEqual(5);
    // In the grandparents row s may stand only if its FamilyList still holds just its own family.
    // After optimize has folded another family into s, the list is longer and this test fails, so
    // that the folded family is not carried along to a tree that has no row for it.
    if (s.FamilyList != EntrySep + QString::number(s.CentralFamily))
        return false;
    for (int i = 1; i <= 7; i += 2)
        if (s.Husband == l.Grandparents[size_t(i)] && s.Wife == l.Grandparents[size_t(i + 1)])
            return true;
    return false;
}

// Looks through the child's parent families for the first one with exactly this couple and reports
// whether the child's link there has a Kind other than 1. An invalid child, or no such family,
// gives false.
bool IsAdopted(const ReportModel& model, qint32 husband, qint32 wife, qint32 child)
{
    if (!ValidPerson(model, child))
        return false;
    const ReportIndi& c = model.ReportIndis[child];
    qint32 node = c.FirstParentLink;
    // The walk is bounded by ParentFamCount as well as by the row range, so a chain that runs on
    // too long still ends.
    for (qint32 j = 1; j <= c.ParentFamCount && node > 0 && node <= model.ParentLinks.count();
         ++j, node = model.ParentLinks[node].Next) {
        const qint32 f = model.ParentLinks[node].Row;
        if (!ValidFamily(model, f) || model.ReportFams[f].Husband != husband ||
            model.ReportFams[f].Wife != wife)
            continue;
        bool adopted = false;
        ForEachChild(model, f, [&](qint32, const LinkNode& link) {
            if (link.Row != child)
                return false;
            adopted = link.Kind != 1;
            return true;
        });
        return adopted;
    }
    return false;
}

// The steps of PrepareReportTrees, over one set.
class ReportTreeBuilder {
public:
    ReportTreeBuilder(ReportModel& model, const SentenceContext& context,
                      const FamTreePartition& partition, RunContext& run,
                      const TreeProgress& progress)
        : model_(model), context_(context), partition_(partition), run_(run), progress_(progress)
    {
    }

    // The steps are declared in the order they run. Each works on what the one before left in set,
    // and a false result means the run was stopped.
    bool clearReferences();
    bool multipleMarriages(bool estimate);
    bool select(bool copyWhole);
    bool optimize();
    bool sort(const TreeSizer& size);
    void crossReference();
    void indexOwnTrees();

    ReportTreeSet set;

private:
    ReportModel& model_;
    const SentenceContext& context_;
    const FamTreePartition& partition_;
    RunContext& run_;
    const TreeProgress& progress_;
};

// The zeros matter to crossReference, which fills TreeAsPartner only where it is still 0; a number
// left from an earlier run would otherwise stay.
bool ReportTreeBuilder::clearReferences()
{
    for (qint32 p = 1; p <= model_.ReportIndis.count(); ++p) {
        ReportIndi& indi = model_.ReportIndis[p];
        indi.TreeAsPartner = indi.TreeAsChild = indi.TreeOther = indi.TreeIndexMark = 0;
    }
    return true;
}

bool ReportTreeBuilder::multipleMarriages(bool estimate)
{
    set.TreesMultipleMarriages = false;
    const ReportOptions& options = context_.options();
    const std::vector<qint32> generations = GenerationOrder(context_.population(), options, 2);
    bool going = true;
    ForEachReportPosition(model_, context_.population(), options, generations, [&](qint32 p) {
        if (!Going(run_)) {
            going = false;
            return false;
        }
        // The estimate asks the membership directly, while the real run uses IsInReport.
        const bool reported =
            estimate ? !context_.membership().SuppressPerson(p) : IsInReport(context_, p);
        if (reported && model_.ReportIndis[p].SpouseFamCount > 1)
            set.TreesMultipleMarriages = true;
        // Here true goes on and false ends the walk, the reverse of the ForEachChild callbacks.
        return true;
    });
    return going;
}

// Copies the candidates with more than one hit into the set. SourceTree keeps the partition's row,
// since optimize and sort change a tree's position.
bool ReportTreeBuilder::select(bool copyWhole)
{
    // As long as the partition's list, so that each copied record can keep its FirstChild
    // unchanged; the ranges of dropped trees stay 0.
    set.ReportTreeMembers.assign(partition_.FamTreeMembers.size(), 0);
    for (qint32 i = 1; i <= partition_.FamTreeCount(); ++i) {
        if (!Going(run_))
            return false;
        if (TreeHitsInReport(context_, partition_, i) <= 1)
            continue;
        const FamTreeRecord& from = partition_.FamTrees[size_t(i)];
        FamTreeRecord& t = set.ReportTrees.emplace_back(from);
        t.SourceTree = i;
        // The whole copy serves CountReportTrees: suppressed people stay in, and no TreeSortKey is
        // made because those trees are not sorted.
        if (copyWhole) {
            std::copy_n(partition_.FamTreeMembers.begin() + from.FirstChild, from.ChildCount,
                        set.ReportTreeMembers.begin() + from.FirstChild);
            continue;
        }
        // Blanks a suppressed person's slot in the copy and takes him off the count; the partition
        // itself stays as it was.
        const auto keep = [&](qint32& p) {
            if (p > 0 && Suppressed(model_, p)) {
                p = 0;
                --t.PersonCount;
            }
        };
        keep(t.Husband);
        keep(t.Wife);
        // Recounted from 2, because blanking the last parent or grandparent can take a whole row
        // out of the tree.
        t.GenerationRows = 2;
        for (int k = 1; k <= 4; ++k) {
            keep(t.Parents[size_t(k)]);
            if (t.Parents[size_t(k)] > 0)
                t.GenerationRows = 3;
        }
        for (int k = 1; k <= 8; ++k) {
            keep(t.Grandparents[size_t(k)]);
            if (t.Grandparents[size_t(k)] > 0)
                t.GenerationRows = 4;
        }
        // Closes the gaps left by suppressed children. With FirstChild 10 and three children, the
        // second suppressed, the others go to 10 and 11, ChildCount becomes 2 and entry 12 stays
        // 0.
        qint32 at = from.FirstChild;
        for (qint32 k = 0; k < from.ChildCount; ++k) {
            const qint32 child = partition_.FamTreeMembers[size_t(from.FirstChild + k)];
            if (Suppressed(model_, child)) {
                --t.PersonCount;
                --t.ChildCount;
            } else {
                set.ReportTreeMembers[size_t(at++)] = child;
            }
        }
        // The key is the lower entry number, then the higher, each padded to five digits so that
        // comparing text orders them as numbers. Entries 12 and 7 give "0000700012"; entry 7 with
        // no numbered partner gives "0000799999" and so follows the numbered couples of 7.
        const auto number = [&](qint32 p) {
            const qint32 n = p > 0 ? model_.ReportIndis[p].EntryNumber : 0;
            return n > 0 ? n : 99999;
        };
        const qint32 a = number(t.Husband), b = number(t.Wife);
        t.TreeSortKey = QStringLiteral("%1%2")
                            .arg(std::min(a, b), 5, 10, QLatin1Char('0'))
                            .arg(std::max(a, b), 5, 10, QLatin1Char('0'));
    }
    return true;
}

namespace {

using CoupleKey = quint64;

// Where each couple stands in the candidate trees (as parents or grandparents), in list order:
// WithinTree can only hold for a small tree whose couple is one of them.
QHash<CoupleKey, std::vector<qint32>> CouplesShown(const std::vector<FamTreeRecord>& trees,
                                                   const std::vector<qint32>& list)
{
    QHash<CoupleKey, std::vector<qint32>> at;
    for (size_t k = 0; k < list.size(); ++k) {
        const FamTreeRecord& t = trees[size_t(list[k])];
        // Six at most: two couples of parents and four of grandparents. The list keeps a tree from
        // being entered twice under one couple, for example when both partners have the same
        // parents.
        CoupleKey seen[6];
        int n = 0;
        const auto add = [&](qint32 h, qint32 w) {
            const CoupleKey key = Couple(h, w);
            if (std::find(seen, seen + n, key) != seen + n)
                return;
            seen[n++] = key;
            at[key].push_back(qint32(k));
        };
        add(t.Parents[1], t.Parents[2]);
        add(t.Parents[3], t.Parents[4]);
        for (int i = 1; i <= 7; i += 2)
            add(t.Grandparents[size_t(i)], t.Grandparents[size_t(i + 1)]);
    }
    return at;
}

// The first tree of list (its position there) that wholly shows small tree s; -1 none.
qint32 FirstTaker(const std::vector<FamTreeRecord>& trees, const std::vector<qint32>& list,
                  const QHash<CoupleKey, std::vector<qint32>>& shown, const FamTreeRecord& s)
{
    const auto it = shown.constFind(Couple(s.Husband, s.Wife));
    if (it == shown.constEnd())
        return -1;
    // The positions are in ascending order, so the first match is the earliest tree. The hash only
    // narrows the search; WithinTree still compares the ancestors and the folded families.
    for (const qint32 k : *it)
        if (WithinTree(s, trees[size_t(list[size_t(k)])]))
            return k;
    return -1;
}

} // namespace

// Splits the trees into small ones that may be folded away and kept ones that only take others,
// folds in two rounds, and rebuilds the list without the folded trees. Tree positions held from
// before are invalid afterwards.
bool ReportTreeBuilder::optimize()
{
    std::vector<FamTreeRecord>& trees = set.ReportTrees;
    const qint32 count = set.ReportTreeCount();
    std::vector<qint32> kept, coupleOnly, withParents;
    for (qint32 k = 1; k <= count; ++k) {
        Tell(progress_, QString(), k / 3, count);
        if (!Going(run_))
            return false;
        FamTreeRecord& t = trees[size_t(k)];
        // Starts with the tree's own family; folded families are appended behind it.
        // crossReference depends on the own family being first.
        t.FamilyList = EntrySep + QString::number(t.CentralFamily);
        // An only child linked by a Kind other than 1 keeps the tree from counting as small, so it
        // stays a tree of its own.
        const bool small =
            t.ChildCount == 0 ||
            (t.ChildCount == 1 &&
             !IsAdopted(model_, t.Husband, t.Wife, set.ReportTreeMembers[size_t(t.FirstChild)]));
        if (small && t.GenerationRows == 2)
            coupleOnly.push_back(k);
        else if (small && t.GenerationRows == 3)
            withParents.push_back(k);
        else
            kept.push_back(k);
    }
    // Couple-only trees into trees with a parents row.
    const auto shownInParents = CouplesShown(trees, withParents);
    for (const qint32 c : coupleOnly) {
        const qint32 p = FirstTaker(trees, withParents, shownInParents, trees[size_t(c)]);
        if (p < 0)
            continue;
        FamTreeRecord& taker = trees[size_t(withParents[size_t(p)])];
        // Names the taker by its central family, not by its position, which the rebuild below and
        // the sort change.
        trees[size_t(c)].AbsorbedInto = taker.CentralFamily;
        taker.FamilyList += trees[size_t(c)].FamilyList;
    }
    // The small trees left into the kept trees: each into the first that takes it, the trees
    // with parents before the couple-only trees.
    const auto shownInKept = CouplesShown(trees, kept);
    // Indexed like kept, not by tree number: taken[a] holds the small trees that go into kept[a].
    std::vector<std::vector<qint32>> taken(kept.size());
    for (const auto* list : {&withParents, &coupleOnly})
        for (const qint32 s : *list) {
            if (trees[size_t(s)].AbsorbedInto != 0)
                continue;
            const qint32 a = FirstTaker(trees, kept, shownInKept, trees[size_t(s)]);
            if (a >= 0)
                taken[size_t(a)].push_back(s);
        }
    for (size_t a = 0; a < kept.size(); ++a) {
        Tell(progress_, QString(), (qint64(a) + count) / 3, count);
        if (!Going(run_))
            return false;
        FamTreeRecord& taker = trees[size_t(kept[a])];
        for (const qint32 s : taken[a]) {
            trees[size_t(s)].AbsorbedInto = taker.CentralFamily;
            taker.FamilyList += trees[size_t(s)].FamilyList;
        }
    }
    std::vector<FamTreeRecord> result(1);
    result.reserve(trees.size());
    // Only the small lists need the AbsorbedInto test, as a kept tree is never folded. Equal sort
    // keys later keep this order of the three lists.
    for (const auto* list : {&kept, &coupleOnly, &withParents})
        for (const qint32 k : *list)
            if (list == &kept || trees[size_t(k)].AbsorbedInto == 0)
                result.push_back(std::move(trees[size_t(k)]));
    trees = std::move(result);
    return true;
}

// Gives the trees their final numbers, which are their positions after sorting, and then
// everything that depends on those numbers.
bool ReportTreeBuilder::sort(const TreeSizer& size)
{
    const qint32 count = set.ReportTreeCount();
    // The total for the progress display: moving the trees, the cross-references and, with a
    // sizer, the measuring. The middle pass reports nothing, so the display jumps from count to 2
    // * count + 1.
    const qint32 passes = size ? 3 : 2;
    std::vector<qint32> order(static_cast<size_t>(count));
    for (qint32 i = 0; i < count; ++i)
        order[size_t(i)] = i + 1;
    std::stable_sort(order.begin(), order.end(), [&](qint32 a, qint32 b) {
        return set.ReportTrees[size_t(a)].TreeSortKey < set.ReportTrees[size_t(b)].TreeSortKey;
    });
    std::vector<FamTreeRecord> sorted(1);
    sorted.reserve(size_t(count) + 1);
    for (qint32 i = 0; i < count; ++i) {
        Tell(progress_, QString(), i + 1, qint64(passes) * count);
        if (!Going(run_))
            return false;
        sorted.push_back(std::move(set.ReportTrees[size_t(order[size_t(i)])]));
    }
    set.ReportTrees = std::move(sorted);
    // Both steps store positions in ReportTrees, so they must follow the sort. They come before
    // measuring, so the sizer receives a set whose references and indexes are in place.
    crossReference();
    indexOwnTrees();
    if (size)
        for (qint32 i = 1; i <= count; ++i) {
            Tell(progress_, QString(), qint64(2) * count + i, qint64(passes) * count);
            if (!Going(run_))
                return false;
            const float h = size(set, i);
            // Rounded and then clamped, because converting a larger value to qint16 would not keep
            // it: a height of 40000 is stored as 32767.
            set.ReportTrees[size_t(i)].ChartHeight =
                qint16(std::clamp(std::nearbyint(h), -32768.f, 32767.f));
        }
    return true;
}

// Writes tree numbers into the people of each family a tree shows, folded families included.
void ReportTreeBuilder::crossReference()
{
    set.TreesAdoptions = false;
    for (qint32 i = 1; i <= set.ReportTreeCount(); ++i) {
        FamTreeRecord& t = set.ReportTrees[size_t(i)];
        const QStringList families = t.FamilyList.split(EntrySep, Qt::SkipEmptyParts);
        for (qsizetype k = 0; k < families.size(); ++k) {
            // The first family is the tree's own and gives a positive number; folded ones give a
            // negative. If tree 4 lists families 12 and 30, the people of 12 get 4 and those of 30
            // get -4.
            const qint32 v = k == 0 ? i : -i;
            const qint32 f = families[k].toInt();
            if (!ValidFamily(model_, f))
                continue;
            // The first tree in order wins for a partner with several marriages.
            for (const qint32 partner : {model_.ReportFams[f].Husband, model_.ReportFams[f].Wife})
                if (ValidPerson(model_, partner) && model_.ReportIndis[partner].TreeAsPartner == 0)
                    model_.ReportIndis[partner].TreeAsPartner = v;
            ForEachChild(model_, f, [&](qint32, const LinkNode& link) {
                if (!ValidPerson(model_, link.Row))
                    return false;
                ReportIndi& child = model_.ReportIndis[link.Row];
                if (link.Kind == 1) {
                    // No test for 0 here, so the last tree wins: a child with Kind 1 links in
                    // trees 4 and 9 ends with 9.
                    child.TreeAsChild = v;
                    return false;
                }
                set.TreesAdoptions = true;
                child.TreeOther = v;
                // Flags the tree when a child linked here by another Kind has a Kind 1 link as the
                // first parent link.
                const qint32 first = child.FirstParentLink;
                if (first > 0 && first <= model_.ParentLinks.count() &&
                    model_.ParentLinks[first].Kind == 1)
                    t.AdoptedChildFlag = -1;
                return false;
            });
        }
    }
}

// Builds the maps that WhichTree reads. They hold positions, so they must be built again whenever
// ReportTrees changes order or length.
void ReportTreeBuilder::indexOwnTrees()
{
    set.ownTree_.assign(size_t(model_.ReportFams.count()) + 1, 0);
    set.parentsTree_.clear();
    set.grandparentsTree_.clear();
    // Backwards, so that the lowest-numbered tree of each kind is the one kept.
    for (qint32 i = set.ReportTreeCount(); i >= 1; --i) {
        const FamTreeRecord& t = set.ReportTrees[size_t(i)];
        if (t.CentralFamily > 0 && size_t(t.CentralFamily) < set.ownTree_.size())
            set.ownTree_[size_t(t.CentralFamily)] = i;
        set.parentsTree_[Couple(t.Parents[3], t.Parents[4])] = i;
        set.parentsTree_[Couple(t.Parents[1], t.Parents[2])] = i;
        for (int k = 7; k >= 1; k -= 2)
            set.grandparentsTree_[Couple(t.Grandparents[size_t(k)],
                                         t.Grandparents[size_t(k + 1)])] = i;
    }
}

// Runs the steps in their fixed order. After a stop the set is returned as far as it got, so the
// caller has to look at the run's state before using it.
ReportTreeSet PrepareReportTrees(ReportModel& model, const SentenceContext& context,
                                 const FamTreePartition& partition, RunContext& run,
                                 const TreeProgress& progress, const TreeSizer& size)
{
    ReportTreeBuilder b(model, context, partition, run, progress);
    b.clearReferences();
    if (!b.multipleMarriages(false) || !b.select(false) || !b.optimize())
        return std::move(b.set);
    Tell(progress, run.GuiStr(QStringLiteral("Sorting trees")) + QStringLiteral("..."), 0, 0);
    if (!b.sort(size))
        return std::move(b.set);
    Tell(progress, run.GuiStr(QStringLiteral("Cross-referencing trees")) + QStringLiteral("..."), 0,
         0);
    // One number per person for the index: the tree as child first, then as child by another link,
    // then as partner. It is set after sort, so a sizer still sees TreeIndexMark as 0.
    for (qint32 p = 1; p <= model.ReportIndis.count(); ++p) {
        ReportIndi& indi = model.ReportIndis[p];
        indi.TreeIndexMark = indi.TreeAsChild != 0 ? indi.TreeAsChild
                             : indi.TreeOther != 0 ? indi.TreeOther
                                                   : indi.TreeAsPartner;
    }
    // b.set is a member, not a local variable, so without std::move it would be copied.
    return std::move(b.set);
}

// An estimate without folding or sorting: trees that PrepareReportTrees would fold away are still
// counted, and their numbers follow the partition's order. It also clears the tree references in
// the model and leaves them at 0.
ReportTreeSet CountReportTrees(ReportModel& model, const SentenceContext& context,
                               const FamTreePartition& partition, RunContext& run)
{
    ReportTreeBuilder b(model, context, partition, run, {});
    b.clearReferences();
    if (b.multipleMarriages(true))
        b.select(true);
    b.indexOwnTrees();
    return std::move(b.set);
}

// A view into ReportTreeMembers, valid only while the set exists and that list is not changed.
std::span<const qint32> ReportTreeSet::children(qint32 n) const
{
    const FamTreeRecord& t = tree(n);
    if (t.ChildCount <= 0)
        return {};
    return std::span<const qint32>(ReportTreeMembers)
        .subspan(size_t(t.FirstChild), size_t(t.ChildCount));
}

// Prefers the family's own tree, then a tree showing the couple as parents, then as grandparents,
// each time the lowest number. The result carries no sign; 0 means not found, which is also what
// the hash returns for a missing key.
qint32 ReportTreeSet::WhichTree(qint32 family, const ReportModel& model) const
{
    if (family <= 0 || family > model.ReportFams.count())
        return 0;
    if (size_t(family) < ownTree_.size() && ownTree_[size_t(family)] != 0)
        return ownTree_[size_t(family)];
    const quint64 couple = Couple(model.ReportFams[family].Husband, model.ReportFams[family].Wife);
    if (const qint32 t = parentsTree_.value(couple))
        return t;
    return grandparentsTree_.value(couple);
}

// Searches strictly before t. The limit lets a t past the end start at the last tree: with 5
// trees, t = 9 starts at 5.
qint32 ReportTreeSet::PrevMarriageTree(qint32 t, qint32 person) const
{
    for (qint32 i = std::min(t, ReportTreeCount() + 1) - 1; i >= 1; --i)
        if (ReportTrees[size_t(i)].Husband == person || ReportTrees[size_t(i)].Wife == person)
            return i;
    return 0;
}

qint32 ReportTreeSet::NextMarriageTree(qint32 t, qint32 person) const
{
    // A negative t is taken as 0, so the search starts at tree 1.
    for (qint32 i = std::max(t, 0) + 1; i <= ReportTreeCount(); ++i)
        if (ReportTrees[size_t(i)].Husband == person || ReportTrees[size_t(i)].Wife == person)
            return i;
    return 0;
}

bool ReportTreeSet::ChildInTree(qint32 person) const
{
    for (qint32 i = 1; i <= ReportTreeCount(); ++i)
        for (const qint32 c : children(i))
            if (c == person)
                return true;
    return false;
}

// Finds the tree that shows child c with parents h and w, in tree n or, for n = 0, in all. The
// result is positive where they are the central family and negative where they stand among the
// ancestors. Each kind is searched through all trees before the next, so a central family in tree
// 9 comes before a parents row in tree 2.
qint32 ReportTreeSet::FindTree(qint32 h, qint32 w, qint32 c, qint32 n) const
{
    if (n > ReportTreeCount() || n < 0)
        return 0;
    const qint32 first = n == 0 ? 1 : n, last = n == 0 ? ReportTreeCount() : n;
    for (qint32 t = first; t <= last; ++t) {
        const FamTreeRecord& r = ReportTrees[size_t(t)];
        if (r.Husband == h && r.Wife == w) {
            const auto kids = children(t);
            if (std::find(kids.begin(), kids.end(), c) != kids.end())
                return t;
        }
    }
    for (qint32 t = first; t <= last; ++t) {
        const FamTreeRecord& r = ReportTrees[size_t(t)];
        if (r.Parents[1] == h) {
            if (r.Parents[2] == w && c == r.Husband)
                return -t;
        } else if (r.Parents[3] == h && r.Parents[4] == w && c == r.Wife) {
            return -t;
        }
    }
    for (qint32 t = first; t <= last; ++t) {
        const FamTreeRecord& r = ReportTrees[size_t(t)];
        for (int k = 1; k <= 7; k += 2)
            if (r.Grandparents[size_t(k)] == h) {
                // (k + 1) / 2 is the slot of the parent whose own parents stand at k and k + 1: k
                // = 5 gives Parents[3], the wife's father.
                if (r.Grandparents[size_t(k + 1)] == w && c == r.Parents[size_t((k + 1) / 2)])
                    return -t;
                break;
            }
    }
    return 0;
}

QString TreeDestination(qint32 tree)
{
    return QStringLiteral("T.") + QString::number(tree);
}

// Makes an in-band link only for output that can follow one, PDF with hyperlinks or HTML;
// otherwise plain text.
QString FamilyTreeRef(const ReportPhrases& phrases, const ReportOutputKind& output, qint32 tree)
{
    const QString number = QString::number(tree);
    QString word = phrases.text(Phrase::FAMILY_TREE);
    if (phrases.rules().treeNamedInLowerCase())
        word = phrases.RTPSLCase(word);
    const QString shown = word % NoBreakSpace % number;
    if (output.PDFHyperlinks || output.OutputToHTML)
        return InBandLink(TreeLinkKind, number, shown);
    return shown;
}

// (asked for nearly every narrative entry: the replacements are the narrow ones of core)
QString WithTreeRef(QString phrase, const QString& reference)
{
    constexpr QStringView spaced = u" <tree>";
    // A space before the mark is replaced along with it by a no-break space, which keeps the
    // reference on the same line as the word before it.
    if (ContainsText(phrase, spaced))
        ReplaceEvery(phrase, spaced, QString(NoBreakSpace % reference));
    else
        ReplaceEvery(phrase, u"<tree>", reference);
    return phrase;
}

// Takes the signed number: -4 selects the "within" wording and still refers to tree 4. The caller
// must have ruled out 0, which would be worded as a reference to tree 0.
QString ShownInTreeClause(const SentenceContext& context, qint32 tree, QStringView sex)
{
    const QString shown = GenderString(
        context.phrase(tree < 0 ? Phrase::SHOWN_WITHIN_TREE : Phrase::SHOWN_IN_TREE), sex);
    return u", " % context.phrase(Phrase::GENERAL_AS) % u' ' %
           WithTreeRef(shown, FamilyTreeRef(context.phrases(), context.output(), std::abs(tree)));
}

// The family is named by its first child's surname, or by the phrase for living people where that
// child is named as living. Without children the mark is replaced by nothing.
QString NoRecordedParents(const SentenceContext& context, const ReportTreeSet& trees, qint32 n)
{
    const auto kids = trees.children(n);
    const qint32 kid = kids.empty() ? 0 : kids[0];
    const QString surname = kid == 0 ? QString()
                            : NamedAsLiving(context, kid)
                                ? context.phrase(Phrase::LIVING_PERSON_LAST)
                                : context.model().ReportIndis[kid].Surname.toString();
    return QString(context.phrase(Phrase::NO_RECORDED_PARENTS_FAMILY))
        .replace(QStringLiteral("<person>"), surname);
}

} // namespace rw
