#include "report/model/ChildBirthOrder.h"

#include "core/ReportMarks.h"
#include "core/RunContext.h"
#include "dates/DatePhrasing.h"
#include "dates/PhraseProvider.h"
#include "report/model/ParallelTasks.h"
#include "report/model/ReportModel.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>
#include <vector>

namespace rw {

namespace {

// One child of the family being sorted: its node's contents and its birth date's sort number.
struct ChildEntry {
    LinkNode node; // every field but Next is carried
    double date = 0;
    bool dated = false; // the child has a birth event with a recorded date
};

ChildEntry EntryOf(const ReportModel& model, const LinkNode& node,
                   const DatePhrasingOptions& phrasing, const PhraseProvider& phrases)
{
    ChildEntry entry{node};
    const qint32 child = node.Row;
    if (child <= 0 || child > model.ReportIndis.count())
        return entry;
    const qint32 birth = model.ReportIndis[child].BirthEvent;
    if (birth <= 0 || birth > model.ReportEvents.count())
        return entry;
    const ReportEvent& ev = model.ReportEvents[birth];
    if (ev.DateText.isEmpty())
        return entry;
    entry.dated = true;
    entry.date = SortKeyValue(ExtractDate(ev.EventDateCode.toString(), ev.DateText.toString(),
                                          ev.AltCalendarText.toString(), 6, phrasing, phrases));
    return entry;
}

// The first of the children not yet placed, after a given one, born before a given date: a
// tree of the least date over ranges of the recorded order, placed and undated children
// counting as never born.
class EarlierChildren {
public:
    explicit EarlierChildren(const std::vector<ChildDate>& dates) : size_(1)
    {
        while (size_ < dates.size())
            size_ *= 2;
        least_.assign(2 * size_, Never);
        for (size_t i = 0; i < dates.size(); ++i)
            least_[size_ + i] =
                dates[i].dated && !std::isnan(dates[i].date) ? dates[i].date : Never;
        for (size_t i = size_; i-- > 1;)
            least_[i] = std::min(least_[2 * i], least_[2 * i + 1]);
    }

    void remove(size_t i)
    {
        i += size_;
        least_[i] = Never;
        for (i /= 2; i >= 1; i /= 2)
            least_[i] = std::min(least_[2 * i], least_[2 * i + 1]);
    }

    // The first index from `from` on whose date is below date; npos for none.
    size_t firstBelow(size_t from, double date) const
    {
        return from >= size_ ? npos : firstBelow(1, 0, size_, from, date);
    }

    static constexpr size_t npos = size_t(-1);

private:
    static constexpr double Never = std::numeric_limits<double>::infinity();

    size_t firstBelow(size_t node, size_t lo, size_t hi, size_t from, double date) const
    {
        if (hi <= from || !(least_[node] < date))
            return npos;
        if (hi - lo == 1)
            return lo;
        const size_t mid = (lo + hi) / 2;
        const size_t left = firstBelow(2 * node, lo, mid, from, date);
        return left != npos ? left : firstBelow(2 * node + 1, mid, hi, from, date);
    }

    size_t size_;
    std::vector<double> least_;
};

// One pass of the moves, as indexes into order: each dated position takes, in turn, every
// later dated child born before the child now at it, the children between moving one place
// later. At a position the children taken are a chain, each born before the one before it,
// the last the earliest; they end at the position in the reverse order of taking, before the
// others in their order. So the list from the position on is always a stack of children taken
// and passed over (each born after the one above it) followed by the children not yet placed
// in their order, and a pass costs its children times the depth of the tree, not their square.
bool BirthOrderPass(std::vector<size_t>& order, const std::vector<ChildDate>& dates)
{
    std::vector<ChildDate> inOrder;
    inOrder.reserve(order.size());
    for (size_t i : order)
        inOrder.push_back(dates[i]);
    EarlierChildren earlier(inOrder);
    std::vector<size_t> placed; // into order, the pass's result
    placed.reserve(order.size());
    std::vector<size_t> stack; // the children taken and passed over; the top one is next
    size_t rest = 0;           // the first child not yet placed nor taken, in order
    std::vector<char> gone(order.size(), 0);
    const auto skipGone = [&] {
        while (rest < order.size() && gone[rest])
            ++rest;
    };
    bool moved = false;
    std::vector<size_t> chain;
    while (placed.size() < order.size()) {
        skipGone();
        size_t head;
        size_t from;
        if (!stack.empty()) {
            head = stack.back();
            stack.pop_back();
            from = 0; // every child not yet placed comes after the stack
        } else {
            head = rest;
            gone[head] = 1;
            earlier.remove(head);
            from = head + 1;
            if (!inOrder[head].dated) {
                placed.push_back(head);
                continue;
            }
        }
        chain.assign(1, head);
        for (size_t next = earlier.firstBelow(from, inOrder[head].date);
             next != EarlierChildren::npos;
             next = earlier.firstBelow(next + 1, inOrder[next].date)) {
            gone[next] = 1;
            earlier.remove(next);
            chain.push_back(next);
        }
        moved = moved || chain.size() > 1;
        placed.push_back(chain.back());
        // The others of the chain lie above the stack, the one taken last on top.
        for (size_t k = 0; k + 1 < chain.size(); ++k)
            stack.push_back(chain[k]);
    }
    std::vector<size_t> result;
    result.reserve(order.size());
    for (size_t k : placed)
        result.push_back(order[k]);
    order = std::move(result);
    return moved;
}

// The family's child nodes in chain order (at most ChildCount of them).
std::vector<qint32> ChildNodes(const ReportModel& model, const ReportFam& fam)
{
    std::vector<qint32> nodes;
    nodes.reserve(size_t(std::max<qint32>(fam.ChildCount, 0)));
    qint32 node = fam.FirstChildLink;
    for (qint32 k = 0; k < fam.ChildCount && node > 0 && node <= model.ChildLinks.count(); ++k) {
        nodes.push_back(node);
        node = model.ChildLinks[node].Next;
    }
    return nodes;
}

// The contents of one family's child nodes in birth order; empty when they keep their order.
// Reads the model only, so families are ordered side by side.
std::vector<LinkNode> BirthOrder(const ReportModel& model, const std::vector<qint32>& nodes,
                                 const DatePhrasingOptions& phrasing, const PhraseProvider& phrases)
{
    std::vector<ChildEntry> list;
    list.reserve(nodes.size());
    std::vector<ChildDate> dates;
    dates.reserve(nodes.size());
    for (qint32 node : nodes) {
        list.push_back(EntryOf(model, model.ChildLinks[node], phrasing, phrases));
        dates.push_back({list.back().date, list.back().dated});
    }
    std::vector<size_t> moves = BirthOrderMoves(dates);
    std::vector<LinkNode> order;
    for (size_t k = 0; k < moves.size(); ++k)
        if (moves[k] != k) {
            for (size_t i : moves)
                order.push_back(list[i].node);
            break;
        }
    return order;
}

// The node contents put in their new order; every node keeps its Next link.
void Reorder(ReportModel& model, const std::vector<qint32>& nodes, const LinkNode* order)
{
    for (size_t k = 0; k < nodes.size(); ++k) {
        LinkNode& target = model.ChildLinks[nodes[k]];
        const qint32 next = target.Next;
        target = order[k];
        target.Next = next;
    }
}

// The families whose children change their order in one run of families, with the nodes'
// contents of each in their new order, one family after the other.
struct FamilyOrders {
    std::vector<qint32> families;
    std::vector<LinkNode> nodes;
    std::vector<qint32> sharedSex; // per family of the run: SharedSexChild
};

// Enough tasks for the threads to share the work evenly, and for this thread to put the first
// families' orders in place while the later ones are found.
constexpr qint32 FamiliesPerTask = 1024;

// The child whose sex all children share, when the family records every child it states and
// they do; else 0 (and 0 too when none of them is a row of the model: they share no sex).
qint32 SharedSexChild(const ReportModel& model, const ReportFam& fam,
                      const std::vector<qint32>& nodes)
{
    if (nodes.empty() || fam.ChildTotal != fam.ChildCount)
        return 0;
    const auto rowOf = [&](qint32 node) {
        const qint32 child = model.ChildLinks[node].Row;
        return child > 0 && child <= model.ReportIndis.count() ? child : 0;
    };
    const auto sexOf = [&](qint32 row) {
        return row > 0 ? model.ReportIndis[row].Sex.view() : QStringView();
    };
    const qint32 first = rowOf(nodes.front());
    for (qint32 node : nodes)
        if (sexOf(rowOf(node)) != sexOf(first))
            return 0;
    return first;
}

void LogSecondBirthFamily(const ReportModel& model, qint32 child, qint32 firstFamily, qint32 family,
                          const PhraseProvider& phrases, const RunContext& context, ProcessLog& log)
{
    const auto familyText = [&](qint32 f) {
        QString label = DescribeFamily(model, f, context);
        label.replace(NameStopMark, u'.');
        return model.ReportFams[f].FamId.toString() + QStringLiteral(" (") + label +
               QStringLiteral(").");
    };
    const QString indent = QStringLiteral("    ");
    log << context.GuiStr(QStringLiteral("Individual ")) +
               model.ReportIndis[child].IndiId.toString() + QStringLiteral(" (") +
               model.displayName(child) + QStringLiteral(") ") +
               context.GuiStr(QStringLiteral("has multiple birth families")) +
               phrases.separator(LangSeparator::Colon)
        << indent + context.GuiStr(QStringLiteral("First family was ")) + familyText(firstFamily)
        << indent + context.GuiStr(QStringLiteral("Additional birth family is ")) +
               familyText(family);
}

} // namespace

bool SortChildren(ReportModel& model, const DatePhrasingOptions& phrasing,
                  const PhraseProvider& phrases, RunContext& context, ProcessLog& log,
                  unsigned threads)
{
    const qint32 families = model.ReportFams.count();
    const size_t tasks = size_t((families + FamiliesPerTask - 1) / FamiliesPerTask);
    std::vector<FamilyOrders> orders(tasks);
    const auto firstOf = [](size_t task) { return qint32(task) * FamiliesPerTask + 1; };
    const auto endOf = [&](size_t task) { return std::min(firstOf(task + 1), families + 1); };
    // The first family of which each person is a birth child, by person row.
    std::vector<qint32> birthFamily(size_t(model.ReportIndis.count()) + 1, 0);
    const auto build = [&](size_t task) {
        FamilyOrders& made = orders[task];
        made.sharedSex.reserve(size_t(endOf(task) - firstOf(task)));
        for (qint32 f = firstOf(task); f < endOf(task); ++f) {
            const std::vector<qint32> nodes = ChildNodes(model, model.ReportFams[f]);
            made.sharedSex.push_back(SharedSexChild(model, model.ReportFams[f], nodes));
            if (nodes.size() < 2)
                continue;
            const std::vector<LinkNode> order = BirthOrder(model, nodes, phrasing, phrases);
            if (order.empty())
                continue;
            made.families.push_back(f);
            made.nodes.insert(made.nodes.end(), order.begin(), order.end());
        }
    };
    const auto take = [&](size_t task) {
        const FamilyOrders made = std::move(orders[task]);
        size_t changed = 0;
        const LinkNode* order = made.nodes.data();
        for (qint32 f = firstOf(task); f < endOf(task); ++f) {
            const std::vector<qint32> nodes = ChildNodes(model, model.ReportFams[f]);
            if (changed < made.families.size() && made.families[changed] == f) {
                Reorder(model, nodes, order);
                order += nodes.size();
                ++changed;
            }
            const qint32 shared = made.sharedSex[size_t(f - firstOf(task))];
            model.ReportFams[f].ChildrenSex = shared > 0 ? model.ReportIndis[shared].Sex : Text();
            for (qint32 node : nodes) {
                const LinkNode& link = model.ChildLinks[node];
                const qint32 child = link.Row;
                if (link.Kind != 1 || child <= 0 || child > model.ReportIndis.count())
                    continue;
                // A withheld person's row is blank: there is nothing to name in the log.
                if (birthFamily[size_t(child)] == 0)
                    birthFamily[size_t(child)] = f;
                else if (model.ReportIndis[child].Withheld == 0)
                    LogSecondBirthFamily(model, child, birthFamily[size_t(child)], f, phrases,
                                         context, log);
            }
        }
    };
    return RunTasksInOrder(tasks, threads, 0, context, build, take);
}

std::vector<size_t> BirthOrderMoves(const std::vector<ChildDate>& dates)
{
    std::vector<size_t> order(dates.size());
    std::iota(order.begin(), order.end(), 0);
    while (BirthOrderPass(order, dates)) {
    }
    return order;
}

QString DescribeFamily(const ReportModel& model, qint32 family, const RunContext& context)
{
    if (family <= 0 || family > model.ReportFams.count())
        return context.GuiStr(QStringLiteral("No Recorded Parents"));
    const ReportFam& fam = model.ReportFams[family];
    const QString husband = model.displayName(fam.Husband);
    const QString wife = model.displayName(fam.Wife);
    if (!husband.isEmpty() && !wife.isEmpty())
        return husband + QStringLiteral(" and ") + wife;
    if (!husband.isEmpty() || !wife.isEmpty())
        return husband + wife;
    return context.GuiStr(QStringLiteral("No Recorded Parents"));
}

} // namespace rw
