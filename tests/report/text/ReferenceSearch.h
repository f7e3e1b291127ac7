// The slow reference of the partner search, written straight from the walk it stands for: a
// breadth-first search upwards from the first partner through every parent family, then
// downwards from the first partner and every ancestor in the order they were reached, each
// person reached once, until the second partner is met. A family with several children and no
// partner gets a stand-in mother when a child of it is reached. It keeps its own tables and
// knows nothing of the fast search's index.
#pragma once

#include "report/model/ReportModel.h"
#include "report/population/FamilyTests.h"

#include <QString>

#include <deque>
#include <map>
#include <vector>

namespace rw::testing {

// Answers whether two persons of a report model are related, and by which generation, lateral
// count and path of letters. The search keeps one row per person, flagged on first arrival, so a
// later route never overwrites an earlier one. The upward pass must finish or hit before the
// downward pass starts, because it fills the queue that pass works through. Each step copies the
// path of the row it came from and adds one letter.
struct ReferenceFinding {
    bool related = false;
    qint32 generation = 0;
    qint32 lateral = 0;
    QString path;
};

// Both numbers index the rows directly, so they must lie between 1 and the person count. Only
// newly reached persons are compared with p2, so equal arguments give an unrelated finding.
inline ReferenceFinding ReferenceSearch(const ReportModel& m, qint32 p1, qint32 p2)
{
    struct Row {
        bool reached = false;
        qint32 generation = 0, lateral = 0;
        QString path;
        qint32 standInFamily = 0;
    };
    std::vector<Row> rows(size_t(m.ReportIndis.count()) + 1);
    std::map<qint32, qint32> standIns;
    auto standIn = [&](qint32 family) {
        auto it = standIns.find(family);
        if (it != standIns.end())
            return it->second;
        rows.push_back({});
        rows.back().standInFamily = family;
        const qint32 node = qint32(rows.size()) - 1;
        standIns[family] = node;
        return node;
    };
    auto done = [&] {
        const Row& r = rows[size_t(p2)];
        return ReferenceFinding{true, r.generation, r.lateral, r.path};
    };
    std::deque<qint32> ancestors{p1}, descendants{p1};
    rows[size_t(p1)].reached = true;
    while (!ancestors.empty()) {
        const qint32 cur = ancestors.front();
        ancestors.pop_front();
        if (cur > m.ReportIndis.count() || m.ReportIndis[cur].Withheld)
            continue;
        const ReportIndi& x = m.ReportIndis[cur];
        qint32 node = x.FirstParentLink;
        for (qint32 i = 0; i < x.ParentFamCount; ++i, node = m.ParentLinks[node].Next) {
            const LinkNode& link = m.ParentLinks[node];
            const ReportFam& fam = m.ReportFams[link.Row];
            const bool foster = link.Kind == 2;
            const bool adopted = link.Kind != 1 && !foster
                                     ? true
                                     : link.Kind == 1 && WasKidAdoptedBy(m, cur, link.Row);
            qint32 h = fam.Husband, w = fam.Wife;
            if (h == 0 && w == 0 && fam.ChildCount > 1)
                w = standIn(link.Row);
            const std::pair<qint32, QChar> parents[] = {{h, foster    ? u'c'
                                                            : adopted ? u'C'
                                                                      : u'A'},
                                                        {w, foster    ? u'd'
                                                            : adopted ? u'D'
                                                                      : u'B'}};
            for (const auto& [parent, letter] : parents) {
                if (parent <= 0 || rows[size_t(parent)].reached)
                    continue;
                Row& r = rows[size_t(parent)];
                r.reached = true;
                r.generation = rows[size_t(cur)].generation - 1;
                r.path = rows[size_t(cur)].path + letter;
                ancestors.push_back(parent);
                descendants.push_back(parent);
                if (parent == p2)
                    return done();
            }
        }
    }
    while (!descendants.empty()) {
        const qint32 cur = descendants.front();
        descendants.pop_front();
        if (cur <= m.ReportIndis.count() && m.ReportIndis[cur].Withheld)
            continue;
        std::vector<qint32> families;
        if (rows[size_t(cur)].standInFamily)
            families.push_back(rows[size_t(cur)].standInFamily);
        else
            ForEachSpouseFamily(m, cur, [&](qint32, qint32 f) {
                families.push_back(f);
                return false;
            });
        for (qint32 f : families) {
            bool found = false;
            ForEachChild(m, f, [&](qint32, const LinkNode& link) {
                Row& c = rows[size_t(link.Row)];
                if (c.reached)
                    return false;
                const Row& parent = rows[size_t(cur)];
                c.reached = true;
                c.generation = parent.generation + 1;
                // Lateral grows on each step down from a parent at generation 0 or above, except
                // from p1. For a first cousin, the grandparent has generation -2 and lateral 0,
                // the uncle -1 and 1, the cousin 0 and 2.
                c.lateral = cur == p1               ? 0
                            : parent.generation > 0 ? parent.lateral
                                                    : parent.lateral + 1;
                const QString sex = m.ReportIndis[link.Row].Sex.toString();
                // Any sex other than M or F takes the third letter, so such a child over a link of
                // kind 2 adds z.
                const int column = sex == u"M" ? 0 : sex == u"F" ? 1 : 2;
                const char* letters = link.Kind == 1 ? "TVW" : link.Kind == 2 ? "xyz" : "XYZ";
                c.path = parent.path + QChar::fromLatin1(letters[column]);
                if (link.Row == p2)
                    return found = true;
                descendants.push_back(link.Row);
                return false;
            });
            if (found)
                return done();
        }
    }
    return {};
}

} // namespace rw::testing
