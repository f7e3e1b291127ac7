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

struct SortEntry {
    QString middle; // group, date key and rank, zero-padded
    qint32 row = 0;
};

} // namespace

// The key of an event inside its owner's run: the group, the date's sort number (carried from
// the nearest earlier dated event of the run for an undated one), the rank; events equal in all
// three keep their stored order.
void ModelBuilder::sortEvents()
{
    ReportTable<ReportEvent>& events = model_.ReportEvents;
    const qint32 count = events.count();
    std::vector<SortEntry> entries;
    std::vector<ReportEvent> scratch;
    qint32 start = 1;
    while (start <= count) {
        if (cancelled())
            return;
        qint32 end = start;
        while (end < count && events[end + 1].OwnerSeq == events[start].OwnerSeq &&
               events[end + 1].Owner == events[start].Owner &&
               events[end + 1].PersonEvent == events[start].PersonEvent)
            ++end;
        entries.clear();
        QString carried(12, u'0');
        for (qint32 i = start; i <= end; ++i) {
            const ReportEvent& ev = events[i];
            const GroupRank gr = EventGroupRank(ev.EventCode);
            QString date;
            if (ev.EventCode == 19) {
                date = QStringLiteral("%1").arg(ev.EventText.toString().toLongLong(), 12, 10,
                                                QLatin1Char('0'));
            } else {
                if (!ev.DateText.isEmpty() && ev.EventDateCode != u"PARSEFAIL") {
                    const QString number = ExtractDate(ev.EventDateCode, QString(),
                                                       ev.AltCalendarText, 6, phrasing_, phrases_);
                    carried =
                        QStringLiteral("%1").arg(number.toLongLong(), 12, 10, QLatin1Char('0'));
                }
                date = carried;
            }
            entries.push_back({QStringLiteral("%1").arg(gr.group, 2, 10, QLatin1Char('0')) + date +
                                   QStringLiteral("%1").arg(gr.rank, 2, 10, QLatin1Char('0')),
                               i});
        }
        std::stable_sort(
            entries.begin(), entries.end(),
            [](const SortEntry& a, const SortEntry& b) { return a.middle < b.middle; });
        scratch.clear();
        for (const SortEntry& e : entries)
            scratch.push_back(events[e.row]);
        for (qint32 i = start; i <= end; ++i)
            events[i] = std::move(scratch[size_t(i - start)]);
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
