// The event order: every owner's run of events sorted by group, date and rank, then the birth,
// death, marriage and end events and the association back references read from the sorted runs.
#include "report/model/ModelBuilder.h"
#include "report/model/ParallelTasks.h"

#include "core/ReportMarks.h"

#include <algorithm>

namespace rw {

namespace {

struct GroupRank {
    int group = 0;
    int rank = 0;
};

GroupRank EventGroupRank(int code)
{
    switch (code) {
    case 19:
        return {1, 1};
    case 1:
        return {2, 1};
    case 2:
        return {3, 1};
    case 3:
        return {3, 2};
    case 4:
        return {3, 3};
    case 5:
        return {3, 4};
    case 6:
        return {4, 1};
    case 7:
        return {4, 2};
    case 8:
        return {5, 1};
    case 9:
        return {5, 2};
    case 11:
        return {5, 3};
    case 12:
        return {5, 4};
    case 13:
        return {5, 5};
    case 14:
        return {5, 6};
    case 15:
        return {5, 7};
    case 10:
        return {5, 8};
    case 20:
        return {5, 9};
    case 16:
        return {6, 1};
    case 17:
        return {7, 1};
    case 18:
        return {8, 1};
    case 90:
        return {9, 1};
    case 98:
        return {9, 2};
    case 99:
        return {9, 3};
    default:
        return {0, 0};
    }
}

// One event of a run being sorted: its key as a number when every key of the run has one,
// otherwise as text.
struct SortEntry {
    GroupRank gr;
    qint64 date = 0;
    qint64 number = 0;
    QString text;
    qint32 row = 0;
};

// False when the run is in order already, as most runs of a handful of events are.
template <class Less> bool SortRun(std::vector<SortEntry>& entries, Less less)
{
    if (std::is_sorted(entries.begin(), entries.end(), less))
        return false;
    std::stable_sort(entries.begin(), entries.end(), less);
    return true;
}

} // namespace

QString EventOrderText(int group, qint64 date, int rank)
{
    return QStringLiteral("%1").arg(group, 2, 10, QLatin1Char('0')) +
           QStringLiteral("%1").arg(date, 12, 10, QLatin1Char('0')) +
           QStringLiteral("%1").arg(rank, 2, 10, QLatin1Char('0'));
}

std::optional<qint64> EventOrderNumber(int group, qint64 date, int rank)
{
    constexpr qint64 twelveDigits = 1000000000000;
    if (date < 0 || date >= twelveDigits || group < 0 || group > 99 || rank < 0 || rank > 99)
        return std::nullopt;
    return (qint64(group) * twelveDigits + date) * 100 + rank;
}

// The key of an event inside its owner's run: the group, the date's sort number (carried from
// the nearest earlier dated event of the run for an undated one), the rank; events equal in all
// three keep their stored order. A build in parts sorts slices of the table side by side (each
// run whole in one slice), each slice reading the births and deaths of the persons whose runs it
// sorts as it goes: such a build holds each person's events as one run, the persons' runs in the
// persons' order, so the log lines of the slices follow one another in the persons' order.
void ModelBuilder::sortEvents()
{
    const qint32 count = model_.ReportEvents.count();
    if (!inParts()) {
        if (!sortRuns(1, count, true))
            return;
        birthsAndDeaths(1, model_.ReportIndis.count(), log_);
    } else {
        constexpr qint32 Slices = 64;
        std::vector<qint32> starts;
        for (qint32 k = 0; k <= Slices; ++k) {
            qint32 at = qint32(1 + qint64(count) * k / Slices);
            while (at > 1 && at <= count && sameRun(at - 1, at))
                ++at;
            starts.push_back(std::max(at, starts.empty() ? 1 : starts.back()));
        }
        std::vector<ProcessLog> logs(Slices);
        if (!RunTasks(Slices, request_.buildThreads, 0, context_, [&](size_t k) {
                return sortRuns(starts[k], starts[k + 1] - 1, false, &logs[k]);
            }))
            return;
        for (const ProcessLog& log : logs)
            log_ << log;
    }
    associationRefs();
    familyEventPass();
}

bool ModelBuilder::sameRun(qint32 a, qint32 b) const
{
    const ReportEvent& x = model_.ReportEvents[a];
    const ReportEvent& y = model_.ReportEvents[b];
    return x.OwnerSeq == y.OwnerSeq && x.Owner == y.Owner && x.PersonEvent == y.PersonEvent;
}

bool ModelBuilder::sortRuns(qint32 first, qint32 last, bool yield, ProcessLog* births)
{
    ReportTable<ReportEvent>& events = model_.ReportEvents;
    std::vector<SortEntry> entries;
    std::vector<ReportEvent> scratch;
    qint32 runs = 0;
    qint32 start = first;
    while (start <= last) {
        if (yield && (++runs & 255) == 0 && cancelled())
            return false;
        qint32 end = start;
        while (end < last && sameRun(start, end + 1))
            ++end;
        entries.clear();
        bool numbered = true;
        qint64 carried = 0;
        for (qint32 i = start; i <= end; ++i) {
            const ReportEvent& ev = events[i];
            SortEntry entry;
            entry.row = i;
            entry.gr = EventGroupRank(ev.EventCode);
            entry.date = carried;
            if (ev.EventCode == 19) {
                entry.date = ev.EventText.view().toLongLong();
            } else if (!ev.DateText.isEmpty() && ev.EventDateCode != u"PARSEFAIL") {
                carried = ExtractSortNumber(ev.EventDateCode.view(), ev.AltCalendarText.view(),
                                            phrasing_, phrases_);
                entry.date = carried;
            }
            const auto number = EventOrderNumber(entry.gr.group, entry.date, entry.gr.rank);
            numbered = numbered && number.has_value();
            entry.number = number.value_or(0);
            entries.push_back(std::move(entry));
        }
        bool moved = false;
        if (numbered) {
            moved = SortRun(entries, [](const SortEntry& a, const SortEntry& b) {
                return a.number < b.number;
            });
        } else {
            for (SortEntry& e : entries)
                e.text = EventOrderText(e.gr.group, e.date, e.gr.rank);
            moved = SortRun(entries,
                            [](const SortEntry& a, const SortEntry& b) { return a.text < b.text; });
        }
        if (moved) {
            scratch.clear();
            for (const SortEntry& e : entries)
                scratch.push_back(std::move(events[e.row]));
            for (qint32 i = start; i <= end; ++i)
                events[i] = std::move(scratch[size_t(i - start)]);
        }
        if (births && events[start].PersonEvent != 0)
            birthsAndDeaths(events[start].Owner, events[start].Owner, *births);
        start = end + 1;
    }
    return true;
}

// Birth and death events and the year check of every person built in this load.
void ModelBuilder::birthsAndDeaths(qint32 first, qint32 last, ProcessLog& log)
{
    for (qint32 v = first; v <= last; ++v) {
        ReportIndi& p = model_.ReportIndis[v];
        if (p.Withheld != 0 || p.EventCount <= 0 || size_t(v) >= builtThisRun_.size() ||
            !builtThisRun_[size_t(v)])
            continue;
        QString birthYear;
        for (qint32 x = p.FirstEvent; x < p.FirstEvent + p.EventCount; ++x) {
            const ReportEvent& ev = model_.ReportEvents[x];
            if (ev.EventCode == 1) {
                p.BirthEvent = x;
                birthYear = ExtractDate(ev.EventDateCode, ev.DateText, ev.AltCalendarText, 5,
                                        phrasing_, phrases_);
                continue;
            }
            if (ev.EventCode == 16)
                p.DeathEvent = x;
            checkEventYear(v, ev, birthYear, log);
        }
    }
}

// The association events of the persons first to last, in their order: (person, event row).
std::vector<std::pair<qint32, qint32>> ModelBuilder::associationEvents(qint32 first,
                                                                       qint32 last) const
{
    std::vector<std::pair<qint32, qint32>> found;
    for (qint32 v = first; v <= last; ++v) {
        const ReportIndi& p = model_.ReportIndis[v];
        if (p.Withheld != 0 || p.EventCount <= 0)
            continue;
        for (qint32 x = p.FirstEvent; x < p.FirstEvent + p.EventCount; ++x)
            if (model_.ReportEvents[x].EventCode == 90)
                found.emplace_back(v, x);
    }
    return found;
}

// The association back references of every person, cleared first so that a rebuild never adds
// them twice. The association events are few among many: a build in parts clears the lists and
// finds the events in slices side by side; they are linked in the persons' order.
void ModelBuilder::associationRefs()
{
    const size_t slices = inParts() ? 64 : 1;
    const auto slice = [&](qint32 rows, size_t k) {
        return std::pair{qint32(1 + qint64(rows) * qint64(k) / qint64(slices)),
                         qint32(qint64(rows) * qint64(k + 1) / qint64(slices))};
    };
    std::vector<std::vector<std::pair<qint32, qint32>>> found(slices);
    RunAllTasks(slices, request_.buildThreads, [&](size_t k) {
        const auto [firstFamily, lastFamily] = slice(model_.ReportFams.count(), k);
        for (qint32 f = firstFamily; f <= lastFamily; ++f)
            model_.ReportFams[f].FamAssocRefs.clear();
        const auto [first, last] = slice(model_.ReportIndis.count(), k);
        for (qint32 v = first; v <= last; ++v)
            model_.ReportIndis[v].AssocRefs.clear();
        found[k] = associationEvents(first, last);
    });
    const QString sep(ListSep);
    for (const auto& events : found) {
        for (const auto& [v, x] : events) {
            const ReportEvent& ev = model_.ReportEvents[x];
            const qint32 t = ev.EventText.view().toInt();
            if (ev.TypeText == u"FAM" && t >= 1 && t <= model_.ReportFams.count()) {
                ReportFam& fam = model_.ReportFams[t];
                fam.FamAssocRefs.append(sep + QString::number(v));
                for (qint32 partner : {fam.Husband, fam.Wife})
                    if (partner > 0)
                        model_.ReportIndis[partner].AssocRefs.append(sep + QString::number(v));
            } else if (ev.TypeText == u"INDI" && t >= 1 && t <= model_.ReportIndis.count()) {
                model_.ReportIndis[t].AssocRefs.append(sep + QString::number(v));
            }
            model_.totals.AssocListsBuilt = FlagTrue;
        }
    }
}

void ModelBuilder::checkEventYear(qint32 v, const ReportEvent& ev, const QString& birthYear,
                                  ProcessLog& log) const
{
    if (birthYear.isEmpty() || !IsInteger(birthYear) || birthYear.toInt() == 0)
        return;
    const QString year =
        ExtractDate(ev.EventDateCode, ev.DateText, ev.AltCalendarText, 5, phrasing_, phrases_);
    if (year.isEmpty() || !IsInteger(year) || year.toInt() == 0 ||
        year.toInt() >= birthYear.toInt())
        return;
    const QString shown =
        year.toInt() < 0 ? QString::number(-year.toInt()) + QStringLiteral(" BC") : year;
    log << ExceptHead(QStringLiteral("I"), v, model_, context_.textLookup()) + u':'
        << QStringLiteral("      ") + ev.EventTag.toString() + u' ' + guiStr("event year (") +
               shown + guiStr(") is earlier than birth year (") + birthYear + u')';
}

void ModelBuilder::familyEventPass()
{
    for (qint32 k = 1; k <= model_.ReportFams.count(); ++k) {
        ReportFam& fam = model_.ReportFams[k];
        for (qint32 x = fam.FirstFamEvent; x < fam.FirstFamEvent + fam.FamEventCount; ++x) {
            switch (model_.ReportEvents[x].EventCode) {
            case 50:
                fam.Engaged = FlagTrue;
                fam.EngagementEvent = x;
                break;
            case 51:
                fam.MarriageEvent = x;
                break;
            case 52:
            case 53:
                fam.EndEvent = x;
                fam.EndKind = model_.ReportEvents[x].EventCode == 52 ? QStringLiteral("D")
                                                                     : QStringLiteral("A");
                fam.FamStatus = 1;
                break;
            }
        }
    }
}

} // namespace rw
