/*
 * Puts each person's spouse and parent families in order by changing the model's linked lists in
 * place. SortSpousesAndParents walks the persons. For spouses, the chain is copied into a vector
 * of entries, the vector is ordered, and the links are rewritten from it. For parents, the chain
 * stays as it is and nodes trade contents instead. In both lists a link of 0 ends the chain.
 */
#include "report/model/SpouseOrder.h"

#include "core/RunContext.h"
#include "core/RunControl.h"
#include "dates/DatePhrasing.h"
#include "report/model/LoaderOptions.h"
#include "report/model/ReportModel.h"

#include <algorithm>
#include <vector>

namespace rw {

namespace {

// Gives 0, the undated key, for a family number out of range or a family with no marriage event;
// the ordering then leaves that entry in its place among the dated ones.
double MarriageKey(const ReportModel& model, qint32 family, const PhraseProvider& phrases)
{
    const qint32 x = family > 0 && family <= model.ReportFams.count()
                         ? model.ReportFams[family].MarriageEvent
                         : 0;
    if (x <= 0)
        return 0;
    static const DatePhrasingOptions phrasing;
    const ReportEvent& ev = model.ReportEvents[x];
    return SortKeyValue(
        ExtractDate(ev.EventDateCode, ev.DateText, ev.AltCalendarText, 6, phrasing, phrases));
}

bool SingleParent(const ReportModel& model, qint32 person, qint32 family)
{
    if (family <= 0 || family > model.ReportFams.count())
        return false;
    const ReportFam& f = model.ReportFams[family];
    return (f.Husband == person && f.Wife == 0) || (f.Wife == person && f.Husband == 0);
}

void OrderSpouses(ReportModel& model, qint32 i, bool byDate, const PhraseProvider& phrases)
{
    ReportIndi& p = model.ReportIndis[i];
    std::vector<SpouseOrderEntry> entries;
    qint32 node = p.FirstSpouseLink;
    // The count and node > 0 both bound the walk, so it ends at whichever comes first.
    for (qint32 k = 0; k < p.SpouseFamCount && node > 0; ++k) {
        const qint32 family = model.SpouseLinks[node].Family;
        // Without byDate each key is 0, so only the single-partner rule can move an entry.
        entries.push_back({node, byDate ? MarriageKey(model, family, phrases) : 0,
                           SingleParent(model, i, family)});
        node = model.SpouseLinks[node].Next;
    }
    OrderSpouseEntries(entries);
    // The nodes keep their families; only the links change.
    p.FirstSpouseLink = entries.empty() ? 0 : entries.front().node;
    // Entries with nodes 5, 2, 9 are linked 5 to 2, 2 to 9, and 9 to 0.
    for (size_t v = 0; v < entries.size(); ++v)
        model.SpouseLinks[entries[v].node].Next = v + 1 < entries.size() ? entries[v + 1].node : 0;
}

// FirstParentLink needs no update, because contents move and nodes do not. Kinds 0, 2, 1 along the
// chain become 1, 2, 0. If the first node is not of kind 1 and several later ones are, the last of
// them ends in front.
void BirthFamilyFirst(ReportModel& model, qint32 i)
{
    const ReportIndi& p = model.ReportIndis[i];
    const qint32 first = p.FirstParentLink;
    if (first <= 0 || model.ParentLinks[first].Kind == 1)
        return;
    qint32 node = first;
    for (qint32 k = 0; k < p.ParentFamCount && node > 0; ++k) {
        const qint32 next = model.ParentLinks[node].Next;
        if (node != first && model.ParentLinks[node].Kind == 1) {
            LinkNode& a = model.ParentLinks[first];
            LinkNode& b = model.ParentLinks[node];
            std::swap(a, b);
            std::swap(a.Next, b.Next); // each keeps its own next link
        }
        node = next;
    }
}

} // namespace

void ExchangeSpouseNeighbours(std::vector<SpouseOrderEntry>& entries)
{
    bool exchanged = true;
    while (exchanged) {
        exchanged = false;
        for (size_t v = 0; v + 1 < entries.size(); ++v) {
            const SpouseOrderEntry& a = entries[v];
            const SpouseOrderEntry& b = entries[v + 1];
            // The strict comparison leaves equal dates alone, so the passes come to an end.
            if ((!a.single && b.single) ||
                (a.single == b.single && b.date != 0 && a.date > b.date)) {
                std::swap(entries[v], entries[v + 1]);
                exchanged = true;
            }
        }
    }
}

void OrderSpouseEntries(std::vector<SpouseOrderEntry>& entries)
{
    // A key below 0 also sorts before the undated 0, so undated entries no longer divide the list
    // into independent stretches.
    if (std::any_of(entries.begin(), entries.end(), [](const auto& e) { return e.date < 0; })) {
        ExchangeSpouseNeighbours(entries);
        return;
    }
    // Neither part passes the other's entries, and an undated entry neither moves nor is
    // passed: each stretch of dated ones between them is sorted, equal dates keeping their order.
    const auto middle = std::stable_partition(entries.begin(), entries.end(),
                                              [](const auto& e) { return e.single; });
    // Keys 30, 0, 20, 10 become 30, 0, 10, 20: the 0 ends the first stretch and the next begins
    // behind it.
    auto sortStretches = [](auto first, auto last) {
        while (first != last) {
            const auto end = std::find_if(first, last, [](const auto& e) { return e.date == 0; });
            std::stable_sort(first, end,
                             [](const auto& a, const auto& b) { return a.date < b.date; });
            first = end == last ? last : end + 1;
        }
    };
    sortStretches(entries.begin(), middle);
    sortStretches(middle, entries.end());
}

bool SortSpousesAndParents(ReportModel& model, const LoaderOptions& options,
                           const PhraseProvider& phrases, RunContext& context)
{
    const bool byDate = options.on(u"LdSS");
    for (qint32 i = 1; i <= model.ReportIndis.count(); ++i) {
        // Checks for a stop at every 256th person, between persons, so no chain is left half
        // linked.
        if ((i & 255) == 0) {
            CheckStop(context);
            if (!context.flags().processActive)
                return false;
        }
        const ReportIndi& p = model.ReportIndis[i];
        if (p.SpouseFamCount > 1)
            OrderSpouses(model, i, byDate, phrases);
        if (p.ParentFamCount > 1)
            BirthFamilyFirst(model, i);
    }
    return true;
}

} // namespace rw
