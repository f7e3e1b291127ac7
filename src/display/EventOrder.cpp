#include "display/EventOrder.h"

#include "core/RunContext.h"
#include "dates/DatePhrasing.h"
#include "dates/NormDate.h"
#include "dates/QuarterDates.h"
#include "display/DisplaySupport_p.h"
#include "store/RecordStore.h"

#include <QDate>

#include <vector>

namespace rw {

namespace {

// On one day: birth and engagement first, then other events, death, cremation and divorce
// filing, and last burial, divorce and annulment.
QChar RankOf(QStringView tag)
{
    if (tag == u"BIRT" || tag == u"ENGA")
        return u'1';
    if (tag == u"DEAT")
        return u'7';
    if (tag == u"CREM" || tag == u"DIVF")
        return u'8';
    if (tag == u"BURI" || tag == u"DIV" || tag == u"ANUL")
        return u'9';
    return u'5';
}

struct Keyed {
    QString key;
    QString entry;
};

QString Sorted(DisplayContext& d, const QString& eventList)
{
    std::vector<Keyed> rows;
    ForEachListEntry(eventList, [&](QStringView entry, int) {
        rows.push_back({QString(), entry.toString()});
        return true;
    });
    if (rows.empty())
        return {};

    // The normaliser reads quietly: a sort writes no notices and gathers no day/month evidence.
    DateReadOptions reading;
    reading.quietDateParsing = true;
    const NormDateServices services;
    DateOrderEvidence evidence;
    NormDateContext context(reading, d.phrases(), d.store().context().textLookup(), d.letters(),
                            services, evidence, QDate::currentDate().year());
    const DatePhrasingOptions phrasing;
    const RecordTable<EventRecord>& events = d.store().slot(0).EventRecords;

    QString dateKey(12, u'0');
    for (Keyed& row : rows) {
        const EventRecord& e = events[RowOfEntry(row.entry)];
        if (!e.Date.isEmpty()) {
            const DateCode code = NormDate(0, QString(), 0, e.Date, context).code;
            if (!code.isEmpty() && !code.isUnknown() && !code.isParseFail())
                dateKey = ExtractDate(code.text(), QString(), e.Date, 6, phrasing, d.phrases())
                              .rightJustified(12, u'0');
        }
        row.key = dateKey + RankOf(e.Tag.view());
    }

    // Exchanges of neighbours until a pass makes none: events of one key keep their order.
    for (bool exchanged = true; exchanged;) {
        exchanged = false;
        for (size_t j = 0; j + 1 < rows.size(); ++j)
            if (rows[j + 1].key < rows[j].key) {
                std::swap(rows[j], rows[j + 1]);
                exchanged = true;
            }
    }
    QString out;
    out.reserve(eventList.size());
    for (const Keyed& row : rows)
        out += ListSep + row.entry;
    return out;
}

} // namespace

QString SortRTWVEvents(DisplayContext& d, const QString& eventList)
{
    return Trap(
        d.reporter(), "RTWVGUI", "SortRTWVEvents", [&] { return QStringList{eventList}; },
        eventList, [&] { return Sorted(d, eventList); });
}

} // namespace rw
