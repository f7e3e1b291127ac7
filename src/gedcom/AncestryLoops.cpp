#include "gedcom/AncestryLoops_p.h"

#include "store/RecordStore.h"
#include "store/RefLists.h"

#include <algorithm>
#include <vector>

namespace rw {

namespace {

// The families as a graph: an edge f -> g for every individual who is a child of f and a
// partner in g, so a loop of families is a loop of ancestry.
struct FamilyGraph {
    struct Edge {
        Row from;
        Row to;
        Row individual;
    };
    std::vector<Edge> edges;      // sorted by `from`
    std::vector<qsizetype> first; // edges of f: [first[f], first[f + 1])
};

// The rows of the families that the links of one individual name, into rows.
void familyRowsOf(const RecordStore& store, QStringView links, bool childLinks,
                  std::vector<Row>& rows)
{
    const SlotTables& s = store.active();
    rows.clear();
    ForEachListedRow(
        links, childLinks ? s.FamcLinkRecords.count() : s.FamsLinkRecords.count(), [&](Row link) {
            const QStringView id = childLinks ? s.FamcLinkRecords[link].FamilyId.view()
                                              : s.FamsLinkRecords[link].FamilyId.view();
            if (const Row family = store.GetFTableInd(id); family != 0)
                rows.push_back(family);
        });
}

FamilyGraph buildGraph(const RecordStore& store)
{
    const SlotTables& s = store.active();
    FamilyGraph graph;
    std::vector<Row> parents, owns;
    for (Row i = 1; i <= s.IndiRecords.count(); ++i) {
        const IndiRecord& indi = s.IndiRecords[i];
        if (indi.FamcRows.isEmpty() || indi.FamsRows.isEmpty())
            continue;
        familyRowsOf(store, indi.FamcRows.view(), true, parents);
        if (parents.empty())
            continue;
        familyRowsOf(store, indi.FamsRows.view(), false, owns);
        for (const Row own : owns)
            for (const Row parent : parents)
                graph.edges.push_back({parent, own, i});
    }
    std::sort(
        graph.edges.begin(), graph.edges.end(),
        [](const FamilyGraph::Edge& a, const FamilyGraph::Edge& b) { return a.from < b.from; });
    const Row families = s.FamRecords.count();
    graph.first.assign(size_t(families) + 2, 0);
    for (const auto& edge : graph.edges)
        ++graph.first[size_t(edge.from) + 1];
    for (size_t f = 1; f < graph.first.size(); ++f)
        graph.first[f] += graph.first[f - 1];
    return graph;
}

} // namespace

QStringList FindAncestryLoops(const RecordStore& store, int limit, bool* more)
{
    if (more)
        *more = false;
    const FamilyGraph graph = buildGraph(store);
    if (graph.edges.empty())
        return {};
    const SlotTables& s = store.active();
    const Row families = s.FamRecords.count();
    enum : char { Unseen, Open, Done };
    std::vector<char> state(size_t(families) + 1, Unseen);
    std::vector<std::pair<Row, qsizetype>> stack; // family and its next edge
    QStringList loops;
    for (Row start = 1; start <= families; ++start) {
        if (state[size_t(start)] != Unseen)
            continue;
        state[size_t(start)] = Open;
        stack.push_back({start, graph.first[size_t(start)]});
        while (!stack.empty()) {
            auto& [family, next] = stack.back();
            if (next == graph.first[size_t(family) + 1]) {
                state[size_t(family)] = Done;
                stack.pop_back();
                continue;
            }
            const FamilyGraph::Edge& edge = graph.edges[size_t(next++)];
            if (state[size_t(edge.to)] == Open) {
                // The individual is a child in `family` and a partner in a family above it.
                if (loops.size() == limit) {
                    if (more)
                        *more = true;
                    return loops;
                }
                loops << s.IndiRecords[edge.individual].Id.toString();
            } else if (state[size_t(edge.to)] == Unseen) {
                state[size_t(edge.to)] = Open;
                stack.push_back({edge.to, graph.first[size_t(edge.to)]});
            }
        }
    }
    return loops;
}

AncestryLoopSearch::AncestryLoopSearch(const RecordStore& store, int limit)
{
    auto search = [this, &store, limit] {
        found_.ids = FindAncestryLoops(store, limit, &found_.more);
    };
    if (!worker_.start(search))
        search(); // no thread to be had: the search runs here and now
}

AncestryLoopsFound AncestryLoopSearch::result()
{
    worker_.join();
    return std::move(found_);
}

} // namespace rw
