// The event order: every owner's run of events sorted by group, date and rank, then the birth,
// death, marriage and end events and the association back references read from the sorted runs.
#include "report/model/ModelBuilder.h"

#include "core/MarkerChars.h"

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
// three keep their stored order.
void ModelBuilder::sortEvents()
{
    ReportTable<ReportEvent>& events = model_.ReportEvents;
    const qint32 count = events.count();
    std::vector<SortEntry> entries;
    std::vector<ReportEvent> scratch;
    qint32 runs = 0;
    qint32 start = 1;
    while (start <= count) {
        if ((++runs & 255) == 0 && cancelled())
            return;
        qint32 end = start;
        while (end < count && events[end + 1].OwnerSeq == events[start].OwnerSeq &&
               events[end + 1].Owner == events[start].Owner &&
               events[end + 1].PersonEvent == events[start].PersonEvent)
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
        start = end + 1;
    }
    personEventPass();
    familyEventPass();
}

// Birth and death events and the year check of every person built in this load; the
// association back references of every person, cleared first so that a rebuild never adds
// them twice.
void ModelBuilder::personEventPass()
{
    for (qint32 v = 1; v <= model_.ReportIndis.count(); ++v)
        model_.ReportIndis[v].AssocRefs.clear();
    for (qint32 k = 1; k <= model_.ReportFams.count(); ++k)
        model_.ReportFams[k].FamAssocRefs.clear();
    const QString sep(ListSep);
    for (qint32 v = 1; v <= model_.ReportIndis.count(); ++v) {
        ReportIndi& p = model_.ReportIndis[v];
        if (p.Withheld != 0 || p.EventCount <= 0)
            continue;
        const bool rebuilt = size_t(v) < builtThisRun_.size() && builtThisRun_[size_t(v)];
        QString birthYear;
        for (qint32 x = p.FirstEvent; x < p.FirstEvent + p.EventCount; ++x) {
            const ReportEvent& ev = model_.ReportEvents[x];
            if (ev.EventCode == 90) {
                const qint32 t = ev.EventText.toString().toInt();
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
            if (!rebuilt)
                continue;
            if (ev.EventCode == 1) {
                model_.ReportIndis[v].BirthEvent = x;
                birthYear = ExtractDate(ev.EventDateCode, ev.DateText, ev.AltCalendarText, 5,
                                        phrasing_, phrases_);
                continue;
            }
            if (ev.EventCode == 16)
                model_.ReportIndis[v].DeathEvent = x;
            checkEventYear(v, ev, birthYear);
        }
    }
}

void ModelBuilder::checkEventYear(qint32 v, const ReportEvent& ev, const QString& birthYear)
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
    log_ << ExceptHead(QStringLiteral("I"), v, model_, context_.textLookup()) + u':'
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
