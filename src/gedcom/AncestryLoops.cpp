#include "gedcom/AncestryLoops_p.h"

#include "platform/SideBySide.h"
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

// The edges of the individuals in [begin, end), in the order of the individuals.
void addEdges(const RecordStore& store, Row begin, Row end, std::vector<FamilyGraph::Edge>& edges)
{
    const SlotTables& s = store.active();
    std::vector<Row> parents, owns;
    for (Row i = begin; i < end; ++i) {
        const IndiRecord& indi = s.IndiRecords[i];
        if (indi.FamcRows.isEmpty() || indi.FamsRows.isEmpty())
            continue;
        familyRowsOf(store, indi.FamcRows.view(), true, parents);
        if (parents.empty())
            continue;
        familyRowsOf(store, indi.FamsRows.view(), false, owns);
        for (const Row own : owns)
            for (const Row parent : parents)
                edges.push_back({parent, own, i});
    }
}

// The individuals' links are read in slices side by side; the slices' edges are joined in the
// order of the individuals, so the graph is the one a single pass makes.
FamilyGraph buildGraph(const RecordStore& store, const LoopSearchSplit& split)
{
    const SlotTables& s = store.active();
    const Row persons = s.IndiRecords.count();
    const Row perSlice = std::max<Row>(1, split.personsPerSlice);
    const auto slices = size_t((persons + perSlice - 1) / perSlice);
    std::vector<std::vector<FamilyGraph::Edge>> sliceEdges(slices);
    RunAllTasks(slices, split.threads, [&](size_t k) {
        const Row begin = 1 + Row(k) * perSlice;
        addEdges(store, begin, std::min<Row>(begin + perSlice, persons + 1), sliceEdges[k]);
    });
    FamilyGraph graph;
    size_t edges = 0;
    for (const auto& slice : sliceEdges)
        edges += slice.size();
    graph.edges.reserve(edges);
    for (const auto& slice : sliceEdges)
        graph.edges.insert(graph.edges.end(), slice.begin(), slice.end());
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

QStringList FindAncestryLoops(const RecordStore& store, int limit, bool* more,
                              const LoopSearchSplit& split)
{
    if (more)
        *more = false;
    const FamilyGraph graph = buildGraph(store, split);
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
