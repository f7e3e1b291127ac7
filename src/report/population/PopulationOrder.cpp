// The order of the analysis's results: the sections in tree order, then the report order of
// every person placed, with its index by section and generation.
#include "report/population/PopulationAnalysis.h"

#include "core/RunContext.h"
#include "report/model/ReportModel.h"
#include "report/options/ReportOptions.h"
#include "report/population/FamilyTests.h"
#include "report/population/Membership.h"
#include "report/population/PackedKeys.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <numeric>
#include <tuple>
#include <unordered_map>
#include <unordered_set>

namespace rw {

namespace {

// The order codes of the persons to compare, in a character trie: a code extends its base's
// code, so it is inserted under the base's node. Numbered in depth-first order with the digits
// in order, the nodes give every code its rank among codes of its length, and persons compare
// by rank without a code spelled out.
class CodeTrie {
public:
    explicit CodeTrie(const Population& pop) : pop_(pop), nodeOfPerson_(pop.persons.size(), 0)
    {
        nodes_.push_back({}); // the root: the empty code
        digits_.push_back(0);
    }

    void insert(qint32 person)
    {
        std::vector<qint32>& chain = chain_;
        chain.clear();
        for (qint32 p = person; p != 0 && nodeOf(p) == 0 && chain.size() <= pop_.persons.size();
             p = pop_[p].OrderBase)
            chain.push_back(p);
        for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
            const PopulationPerson& x = pop_[*it];
            const qint32 base = x.OrderBase ? nodeOf(x.OrderBase) : 0;
            qint32 node;
            if (base == lastBase_ && x.OrderSuffixLength == lastLength_ &&
                std::equal(x.OrderSuffix.begin(), x.OrderSuffix.begin() + x.OrderSuffixLength,
                           lastSuffix_.begin())) {
                node = lastNode_; // a sibling of the person before: the same code
            } else {
                node = base;
                for (qint8 i = 0; i < x.OrderSuffixLength; ++i)
                    node = child(node, x.OrderSuffix[size_t(i)]);
                lastBase_ = base;
                lastSuffix_ = x.OrderSuffix;
                lastLength_ = x.OrderSuffixLength;
                lastNode_ = node;
            }
            setNodeOf(*it, node ? node : -1);
        }
    }

    // Depth-first numbers of every node; call once, after the last insert.
    void rank()
    {
        rank_.assign(nodes_.size(), 0);
        std::vector<qint32> stack{0};
        qint32 next = 0;
        while (!stack.empty()) {
            const qint32 node = stack.back();
            stack.pop_back();
            rank_[size_t(node)] = next++;
            // Children go on the stack last digit first, so the first digit comes out first.
            const size_t mark = stack.size();
            for (qint32 c = nodes_[size_t(node)].firstChild; c; c = nodes_[size_t(c)].next)
                stack.push_back(c);
            std::reverse(stack.begin() + qptrdiff(mark), stack.end());
        }
        // From here on only the persons' ranks are read: they take the place of their nodes.
        rankCount_ = next;
        LargeVector<Node>().swap(nodes_);
        LargeVector<char>().swap(digits_);
        for (qint32& node : nodeOfPerson_)
            node = node > 0 ? rank_[size_t(node)] : 0;
        for (auto& [ghost, node] : nodeOfGhost_)
            node = node > 0 ? rank_[size_t(node)] : 0;
        LargeVector<qint32>().swap(rank_);
        std::vector<qint32>().swap(chain_);
    }

    // After rank(): the rank of the person's code among the codes of its length, from 0 (no
    // code) to maxRank().
    qint32 rankOf(qint32 person) const { return nodeOf(person); }
    qint32 maxRank() const { return rankCount_ - 1; }

private:
    struct Node {
        qint32 firstChild = 0;
        qint32 next = 0;
    };

    qint32 nodeOf(qint32 person) const
    {
        if (person > 0)
            return nodeOfPerson_[size_t(person)];
        const auto it = nodeOfGhost_.find(person);
        return it == nodeOfGhost_.end() ? 0 : it->second;
    }
    void setNodeOf(qint32 person, qint32 node)
    {
        if (person > 0)
            nodeOfPerson_[size_t(person)] = node;
        else
            nodeOfGhost_[person] = node;
    }
    // The child of node for digit, made when missing; siblings stay in digit order.
    qint32 child(qint32 node, char digit)
    {
        qint32* link = &nodes_[size_t(node < 0 ? 0 : node)].firstChild;
        while (*link && digits_[size_t(*link)] < digit)
            link = &nodes_[size_t(*link)].next;
        if (*link && digits_[size_t(*link)] == digit)
            return *link;
        const qint32 made = qint32(nodes_.size());
        const qint32 following = *link;
        nodes_.push_back({0, following}); // link may move with the table: set it after
        digits_.push_back(digit);
        link = &nodes_[size_t(node < 0 ? 0 : node)].firstChild;
        while (*link != following)
            link = &nodes_[size_t(*link)].next;
        *link = made;
        return made;
    }

    const Population& pop_;
    LargeVector<Node> nodes_;
    LargeVector<char> digits_;
    LargeVector<qint32> rank_;
    LargeVector<qint32> nodeOfPerson_;
    std::unordered_map<qint32, qint32> nodeOfGhost_;
    qint32 rankCount_ = 0;
    // The code inserted last, by its base's node and suffix: siblings follow one another.
    qint32 lastBase_ = -1, lastNode_ = 0;
    decltype(PopulationPerson::OrderSuffix) lastSuffix_{};
    qint8 lastLength_ = 0;
    std::vector<qint32> chain_; // insert's persons still without a node, kept for its room
};

} // namespace

void PopulationAnalysis::CompleteAnalysis()
{
    if (pop_.LatchCount() >= 3)
        orderSections();
    ancestors_.reset();
    descendants_.reset();
    descSpouses_.reset();
    links_.release(); // the walks are done: room for the report order
    if (!active())
        return;
    if (hooks_.progress)
        hooks_.progress(context_.GuiStr(QStringLiteral("Preparing individuals for sort")) +
                            QStringLiteral("..."),
                        0, 0);
    SortAll();
    if (!active())
        return;
    showProcessed();
    const qint32 connected = pop_.ConnectedLatchCount;
    const qint32 associatedEnd = pop_.LastAssociatedLatch;
    const qint32 latches = pop_.LatchCount();
    // Switched-off kinds of section keep their rows and members, with the root negated.
    auto switchOff = [&](qint32 from, qint32 to, bool include) {
        if (include)
            return;
        for (qint32 i = from; i <= to; ++i)
            pop_.LatchList[size_t(i)].RootIndi = -std::abs(pop_.LatchList[size_t(i)].RootIndi);
    };
    switchOff(2, connected, options_.IncludeIndirect != 0 && pop_.counts.IndirectCount != 0);
    switchOff(connected + 1, associatedEnd,
              options_.IncludeAssociated != 0 && associatedEnd != connected);
    switchOff(associatedEnd + 1, latches,
              options_.IncludeUnconnected != 0 && associatedEnd != latches);
    reportLeftOutPartners(connected);
    pop_.AnalysisDone = true;
}

void PopulationAnalysis::reportLeftOutPartners(qint32 connected)
{
    std::unordered_set<qint32> leftOut, inReport;
    for (qint32 i = 1; i <= pop_.LatchCount(); ++i) {
        const qint32 root = pop_.LatchList[size_t(i)].RootIndi;
        if (root > 0)
            inReport.insert(root);
        else if (i <= connected && root < 0)
            leftOut.insert(-root);
    }
    if (leftOut.empty())
        return;
    // The root of an indirect section that is not in the report is still the partner, parent
    // or child of the one through whom he was reached: he is reported in that one's section
    // (where that one's section is left out too, in the section that one goes to).
    for (qint32 i = 2; i <= connected; ++i)
        if (const qint32 root = pop_.LatchList[size_t(i)].RootIndi; root < 0) {
            qint32 section = pop_[-root].ReachedFromRoot;
            for (size_t steps = 0; leftOut.contains(section) && steps < leftOut.size(); ++steps)
                section = pop_[section].ReachedFromRoot;
            // A root first reached in his own section waits for a partner to report him.
            if (!leftOut.contains(section))
                pop_[-root].LatchRoot = section;
        }
    // Every partner that a reported person's entry names is reported with him. A person goes
    // with the section of his latch root, or where that heads none, of the root he was reached
    // from (as the report's branches place him).
    const auto sectionOf = [&](qint32 p) {
        const qint32 root = pop_[p].LatchRoot;
        return inReport.contains(root) || leftOut.contains(root) ? root : pop_[p].ReachedFromRoot;
    };
    std::vector<qint32> reported;
    for (qint32 p = 1; p <= realIndiCount_; ++p)
        if (pop_.reached(p) && inReport.contains(sectionOf(p)))
            reported.push_back(p);
    while (!reported.empty()) {
        const qint32 person = reported.back();
        reported.pop_back();
        ForEachSpouseFamily(model_, person, [&](qint32, qint32 family) {
            const ReportFam& fam = model_.ReportFams[family];
            for (const qint32 partner : {fam.Husband, fam.Wife})
                if (partner > 0 && partner <= realIndiCount_ && partner != person &&
                    pop_.reached(partner) && leftOut.contains(sectionOf(partner))) {
                    pop_[partner].LatchRoot = sectionOf(person);
                    reported.push_back(partner);
                }
            return false;
        });
    }
}

// Sections in tree order: the subject's first, every section directly after the one through
// which it was reached; sections with one parent by the length of the root's relation path, the
// root's generation from the highest down, its collateral distance and the earlier row.
void PopulationAnalysis::orderSections()
{
    const qint32 latches = pop_.LatchCount();
    const qint32 connected = pop_.ConnectedLatchCount;
    const qint32 subject = pop_.ReportSubject;
    std::vector<LatchRow>& rows = pop_.LatchList;
    using FirstKey = std::tuple<int, qint32, qint32, int, qint32, qint64, qint32, qint32>;
    std::vector<std::pair<FirstKey, qint32>> first;
    first.reserve(size_t(latches));
    for (qint32 k = 1; k <= latches; ++k) {
        const LatchRow& row = rows[size_t(k)];
        const qint32 r = std::abs(row.RootIndi);
        const PopulationPerson& root = pop_[r];
        if (k == 1)
            first.push_back({FirstKey{0, 0, 0, 0, 0, 0, 0, 0}, k});
        else if (k <= connected)
            first.push_back({FirstKey{1, row.KeyPart, row.PathLength,
                                      root.ReachedFromRoot == subject ? 1 : 2, root.ReachedFromRoot,
                                      10000 - qint64(root.Generation), root.RelDistance, k},
                             k});
        else
            first.push_back(
                {FirstKey{2, row.KeyPart, row.PathLength, row.TopLevel ? 1 : 2, 0, 0, 0, k}, k});
    }
    std::sort(first.begin(), first.end());
    auto rewrite = [&](const std::vector<qint32>& order) {
        std::vector<LatchRow> sorted(1);
        sorted.reserve(rows.size());
        for (qint32 k : order)
            sorted.push_back(rows[size_t(k)]);
        rows.swap(sorted);
    };
    std::vector<qint32> order;
    for (const auto& entry : first)
        order.push_back(entry.second);
    rewrite(order);
    std::unordered_map<qint32, qint32> rowOf;
    for (qint32 i = 1; i <= latches; ++i)
        rowOf[std::abs(rows[size_t(i)].RootIndi)] = i;
    auto mapped = [&](qint32 person) {
        const auto it = rowOf.find(person);
        return it == rowOf.end() ? 0 : it->second;
    };
    // Second stage: the chain of sections above each one, top first.
    std::vector<std::pair<std::vector<qint32>, qint32>> second;
    for (qint32 k = 1; k <= latches; ++k) {
        LatchRow& row = rows[size_t(k)];
        const qint32 r = std::abs(row.RootIndi);
        std::vector<qint32> key{k};
        qint32 steps = 0;
        if (k == 1) {
            key = {0};
        } else if (k <= connected) {
            for (qint32 p = pop_[r].ReachedFromRoot; p != subject && p > 0 && steps < latches;
                 p = pop_[p].ReachedFromRoot, ++steps)
                key.insert(key.begin(), mapped(p));
            key.insert(key.begin(), 1);
        } else {
            for (qint32 p = r; p > 0 && p != pop_[p].ReachedFromRoot && steps < latches;
                 p = pop_[p].ReachedFromRoot, ++steps)
                key.insert(key.begin(), mapped(p));
            key.insert(key.begin(), 2);
        }
        row.Depth = steps;
        second.push_back({std::move(key), k});
    }
    std::sort(second.begin(), second.end());
    order.clear();
    for (const auto& entry : second)
        order.push_back(entry.second);
    rewrite(order);
    rowOf.clear();
    for (qint32 i = 1; i <= latches; ++i) {
        LatchRow& row = rows[size_t(i)];
        const qint32 r = std::abs(row.RootIndi);
        rowOf[r] = i;
        const qint32 from = pop_[r].ReachedFromRoot;
        row.ParentRow = 0;
        if (i <= connected ? from != subject : from != r)
            row.ParentRow = mapped(from);
    }
}

void PopulationAnalysis::SortAll()
{
    if (hooks_.progress)
        hooks_.progress(
            context_.GuiStr(QStringLiteral("Sorting individuals")) + QStringLiteral("..."), 0, 0);
    const qint32 connected = pop_.ConnectedLatchCount;
    const qint32 latches = pop_.LatchCount();
    std::vector<LatchRow>& rows = pop_.LatchList;
    if (options_.SeparateAssociatedUnconnected == 1) {
        for (qint32 i = connected + 1; i <= latches; ++i) {
            const qint32 root = std::abs(rows[size_t(i)].RootIndi);
            const AssociateChoice via = ChooseAssociate(model_, pop_, root, 1);
            if (!via.notANumber.isEmpty())
                ReportAssociateFault(context_.errorReporter(), root, 1);
            rows[size_t(i)].Associated = via.associate != 0;
        }
        if (connected + 1 < latches)
            std::stable_partition(rows.begin() + connected + 1, rows.end(),
                                  [](const LatchRow& row) { return row.Associated; });
    }
    pop_.counts.AssociatedMemberCount = 0;
    pop_.LastAssociatedLatch = connected;
    for (qint32 i = connected + 1; i <= latches; ++i)
        if (rows[size_t(i)].Associated) {
            pop_.LastAssociatedLatch = i;
            pop_.counts.AssociatedMemberCount += rows[size_t(i)].MemberCount;
        }

    // The sort key of a person: latch row, generation, distance, order code (shorter first,
    // then by its digits), sibling order, the linking person's code (shorter first), marriage
    // steps, spouse order, and last the row, which leaves no two keys equal. The codes are
    // compared by their rank in a trie of every code, spelled out nowhere; the keys are packed
    // into a few words each and sorted as numbers.
    const qint32 n = realIndiCount_;
    LargeVector<qint32> latchOf(size_t(n) + 1, 0);
    for (qint32 i = latches; i >= 1; --i) {
        const qint32 root = std::abs(rows[size_t(i)].RootIndi);
        if (root > 0 && root <= n)
            latchOf[size_t(root)] = i;
    }
    auto latchOfPerson = [&](const PopulationPerson& x) {
        return x.ReachedFromRoot > 0 && x.ReachedFromRoot <= n ? latchOf[size_t(x.ReachedFromRoot)]
                                                               : 0;
    };
    auto linkLength = [&](const PopulationPerson& x) {
        return x.LinkOrderZero ? 1 : x.LinkOrderOf ? pop_[x.LinkOrderOf].OrderLength : 0;
    };
    enum Field : size_t {
        LatchField,
        GenerationField,
        DistanceField,
        OrderLengthField,
        OrderRankField,
        SiblingField,
        LinkLengthField,
        LinkRankField,
        StepsField,
        SpouseField,
        RowField,
        FieldCount
    };
    // First pass, in row order: the ranges of the fields, and the codes into the trie (row
    // order reads the rows from memory in order; the ranks depend on the codes alone).
    std::array<qint64, FieldCount> low, high;
    low.fill(std::numeric_limits<qint64>::max());
    high.fill(std::numeric_limits<qint64>::min());
    auto widen = [&](size_t field, qint64 value) {
        low[field] = std::min(low[field], value);
        high[field] = std::max(high[field], value);
    };
    CodeTrie trie(pop_);
    size_t count = 0;
    for (qint32 i = 1; i <= n; ++i) {
        if (i % 4096 == 0 && !yield())
            return;
        const PopulationPerson& x = pop_.persons[size_t(i)];
        if (!x.LatchRoot)
            continue;
        ++count;
        widen(LatchField, latchOfPerson(x));
        widen(GenerationField, x.Generation);
        widen(DistanceField, x.RelDistance);
        widen(OrderLengthField, x.OrderLength);
        widen(SiblingField, x.SiblingOrder);
        widen(LinkLengthField, linkLength(x));
        widen(StepsField, std::abs(x.MarriageSteps));
        widen(SpouseField, x.SpouseOrder);
        trie.insert(i);
        if (x.LinkOrderOf && !x.LinkOrderZero)
            trie.insert(x.LinkOrderOf);
    }
    trie.rank();
    KeyLayout layout;
    for (size_t field = 0; field < FieldCount; ++field) {
        if (field == OrderRankField)
            layout.addField(0, trie.maxRank());
        else if (field == LinkRankField)
            layout.addField(-1, trie.maxRank());
        else if (field == RowField)
            layout.addField(1, std::max(n, 1));
        else if (count == 0)
            layout.addField(0, 0);
        else
            layout.addField(low[field], high[field]);
    }
    // Second pass: the keys, in the same row order.
    qint32 row = 0;
    auto fill = [&](size_t, PackedKey key) {
        const PopulationPerson* x;
        do
            x = &pop_.persons[size_t(++row)];
        while (!x->LatchRoot);
        key.set(LatchField, latchOfPerson(*x));
        key.set(GenerationField, x->Generation);
        key.set(DistanceField, x->RelDistance);
        key.set(OrderLengthField, x->OrderLength);
        key.set(OrderRankField, trie.rankOf(row));
        key.set(SiblingField, x->SiblingOrder);
        key.set(LinkLengthField, linkLength(*x));
        key.set(LinkRankField, x->LinkOrderZero ? -1
                               : x->LinkOrderOf ? trie.rankOf(x->LinkOrderOf)
                                                : 0);
        key.set(StepsField, std::abs(x->MarriageSteps));
        key.set(SpouseField, x->SpouseOrder);
        key.set(RowField, row);
    };
    pop_.SortedIndiIndex.clear();
    pop_.SortedIndiIndex.reserve(count);
    pop_.generationRuns.clear();
    auto place = [&](size_t position, ConstPackedKey key) {
        if (position == 0 && hooks_.progress)
            hooks_.progress(context_.GuiStr(QStringLiteral("Indexing generations")) +
                                QStringLiteral("..."),
                            0, 0);
        pop_.SortedIndiIndex.push_back(qint32(key.get(RowField)));
        const qint32 latch = qint32(key.get(LatchField)),
                     generation = qint32(key.get(GenerationField));
        GenerationRun* last = pop_.generationRuns.empty() ? nullptr : &pop_.generationRuns.back();
        if (last && last->Latch == latch && last->Generation == generation)
            last->cell.Last = qint32(position);
        else
            pop_.generationRuns.push_back(
                {latch, generation, {qint32(position), qint32(position)}});
    };
    SortByPackedKeys(layout, count, fill, place);
    showProcessed();
}

} // namespace rw
