#include "report/model/IndexLists.h"

#include "core/MarkerChars.h"

#include "core/RunContext.h"
#include "core/RunControl.h"
#include "dates/DatePhrasing.h"
#include "dates/PhraseProvider.h"
#include "platform/NaturalOrder.h"
#include "report/model/EventNames.h"
#include "report/model/LoaderOptions.h"
#include "report/model/ReportModel.h"

#include <QStringList>

#include <algorithm>

namespace rw {

namespace {

const QChar AddrSep(0x08);
const QChar Sep(0x07);

double SortNumber(const QString& code, const QString& alt, const PhraseProvider& phrases)
{
    static const DatePhrasingOptions phrasing;
    return ExtractDate(code, QString(), alt, 6, phrasing, phrases).toDouble();
}

class IndexBuilder {
public:
    IndexBuilder(ReportModel& model, const LoaderOptions& options, const PhraseProvider& phrases)
        : model_(model), options_(options), phrases_(phrases)
    {
    }

    QString eventName(const ReportEvent& ev, qint32 person) const
    {
        int code = ev.EventCode;
        if (person > 0 && options_.on(u"BARS")) {
            const Text& sex = model_.ReportIndis[person].Sex;
            if (sex == u"F" && code == 6)
                code = 7;
            else if (sex == u"M" && code == 7)
                code = 6;
        }
        const bool bat = options_.on(u"BATM");
        QString name;
        if (code == 98) {
            name = EventCodeDesc(98, ev.ExtraTag.view(), bat, phrases_);
        } else if (code == 99) {
            name =
                EventCodeDesc(99, ev.TypeText.isEmpty() ? ev.EventText.view() : ev.TypeText.view(),
                              bat, phrases_);
            if (!name.isEmpty() && !name.endsWith(Sep))
                name.prepend(AddrSep);
        } else {
            name = EventCodeDesc(code, ev.TypeText.view(), bat, phrases_);
        }
        if (person > 0 && !ev.Cause.isEmpty() && ev.EventCode == 11)
            name += QStringLiteral(", as ") + ev.Cause.toString() + u',';
        return name;
    }

    double personDate(qint32 person, bool death) const
    {
        if (person <= 0)
            return 0;
        const qint32 x =
            death ? model_.ReportIndis[person].DeathEvent : model_.ReportIndis[person].BirthEvent;
        return x > 0 ? SortNumber(model_.ReportEvents[x].EventDateCode, QString(), phrases_) : 0;
    }

    void addPlace(qint32 person, qint32 second, const char* kind, const QString& name,
                  const ReportEvent& ev, double sortDate, bool afterDeath)
    {
        const QString place = ev.EventPlace;
        if (place == QString(AddrSep))
            return;
        const auto complete = [&](qint32 p) {
            if (sortDate == 0 && !afterDeath)
                sortDate = IncrementSortDate(personDate(p, false), 30);
            if (sortDate == 0)
                sortDate =
                    afterDeath ? personDate(p, true) : IncrementSortDate(personDate(p, true), -30);
            if (sortDate == 0 && afterDeath)
                sortDate = IncrementSortDate(personDate(p, false), 65);
        };
        complete(person);
        if (second > 0)
            complete(second);
        PlaceIndexRow& row = model_.PlaceIndex[model_.PlaceIndex.append()];
        row.FirstPerson = person;
        row.SecondPerson = second;
        row.OwnerKind = QString::fromLatin1(kind);
        row.EventName = name;
        row.AddressText = AddressPart(place);
        row.PlaceText = PlacePart(place);
        row.PlaceKey = phrases_.DataUCase(ReversePlace(PlacePart(place))) + QStringLiteral("    ");
        row.EventDateCode = ev.EventDateCode;
        row.DateText = ev.DateText;
        row.AltCalendarText = ev.AltCalendarText;
        row.SortDate = sortDate;
    }

    void addDate(qint32 person, qint32 second, const char* kind, const QString& name,
                 const ReportEvent& ev, double sortDate)
    {
        DateIndexRow& row = model_.DateIndex[model_.DateIndex.append()];
        row.FirstPerson = person;
        row.SecondPerson = second;
        row.OwnerKind = QString::fromLatin1(kind);
        row.EventName = name;
        row.FullPlace = ev.EventPlace;
        row.EventDateCode = ev.EventDateCode;
        row.DateText = ev.DateText;
        row.AltCalendarText = ev.AltCalendarText;
        row.SortDate = sortDate;
    }

    static QString TerminalStop(QString place)
    {
        if (place.endsWith(u'.'))
            place.back() = NameStopMark;
        return place;
    }

    void addOccupation(qint32 person, const ReportEvent& ev, double sortDate)
    {
        const QString text = ev.EventText;
        if (text == QString(AddrSep))
            return;
        if (sortDate == 0)
            sortDate = IncrementSortDate(personDate(person, false), 30);
        if (sortDate == 0)
            sortDate = IncrementSortDate(personDate(person, true), -30);
        OccupationIndexRow& row = model_.OccupationIndex[model_.OccupationIndex.append()];
        const qsizetype cut = text.indexOf(AddrSep);
        row.Person = person;
        row.Occupation = cut < 0 ? text : text.left(cut);
        row.Employer = cut < 0 ? QString() : text.mid(cut + 1);
        fillPlaceAndDate(row, ev, sortDate);
    }

    void addDeathCause(qint32 person, const ReportEvent& ev, double sortDate)
    {
        if (ev.Cause == QString(AddrSep))
            return;
        if (sortDate == 0)
            sortDate = personDate(person, true);
        if (sortDate == 0)
            sortDate = IncrementSortDate(personDate(person, false), 65);
        DeathCauseIndexRow& row = model_.DeathCauseIndex[model_.DeathCauseIndex.append()];
        row.Person = person;
        row.Cause = ev.Cause;
        fillPlaceAndDate(row, ev, sortDate);
    }

    template <class Row> void fillPlaceAndDate(Row& row, const ReportEvent& ev, double sortDate)
    {
        row.AddressText = AddressPart(ev.EventPlace);
        row.PlaceText = TerminalStop(PlacePart(ev.EventPlace));
        row.EventDateCode = ev.EventDateCode;
        row.DateText = ev.DateText;
        row.AltCalendarText = ev.AltCalendarText;
        row.SortDate = sortDate;
    }

    void person(qint32 i)
    {
        const ReportIndi& p = model_.ReportIndis[i];
        if (p.Withheld != 0)
            return;
        for (qint32 x = p.FirstEvent; x < p.FirstEvent + p.EventCount; ++x) {
            const ReportEvent& ev = model_.ReportEvents[x];
            const double sortDate = SortNumber(ev.EventDateCode, ev.AltCalendarText, phrases_);
            if (options_.on(u"PIOP") && !ev.EventPlace.isEmpty()) {
                const QStringView tag = ev.EventTag.view();
                const bool afterDeath =
                    tag == u"BURI" || tag == u"CREM" || tag == u"PROB" || tag == u"WILL";
                addPlace(i, 0, "I", eventName(ev, i), ev, sortDate, afterDeath);
            }
            if (options_.on(u"PIOD") && (!ev.DateText.isEmpty() || !ev.AltCalendarText.isEmpty()))
                addDate(i, 0, "I", eventName(ev, i), ev, sortDate);
            if (ev.EventCode == 11) {
                if (options_.on(u"PIOO") && !ev.EventText.isEmpty())
                    addOccupation(i, ev, sortDate);
            } else if (ev.EventCode == 16 && options_.on(u"PIOC") && !ev.Cause.isEmpty()) {
                addDeathCause(i, ev, sortDate);
            }
        }
    }

    void family(qint32 f)
    {
        const ReportFam& fam = model_.ReportFams[f];
        if (fam.FamWithheld != 0)
            return;
        const std::pair<qint32, QString> named[] = {
            {fam.MarriageEvent, QStringLiteral("Marriage")},
            {fam.EngagementEvent, QStringLiteral("Engagement")},
            {fam.EndEvent,
             fam.EndKind == u"D" ? QStringLiteral("Divorce") : QStringLiteral("Annulment")}};
        const auto run = [&](auto&& each) {
            for (const auto& [x, word] : named)
                if (x > 0)
                    each(model_.ReportEvents[x], word);
            for (qint32 x = fam.FirstFamEvent; x < fam.FirstFamEvent + fam.FamEventCount; ++x) {
                const ReportEvent& ev = model_.ReportEvents[x];
                if (ev.EventCode < 50 || ev.EventCode > 53)
                    each(ev, eventName(ev, 0));
            }
        };
        if (options_.on(u"PIOP"))
            run([&](const ReportEvent& ev, const QString& name) {
                if (!ev.EventPlace.isEmpty())
                    addPlace(fam.Husband, fam.Wife, "F", name, ev,
                             SortNumber(ev.EventDateCode, ev.AltCalendarText, phrases_), false);
            });
        if (options_.on(u"PIOD"))
            run([&](const ReportEvent& ev, const QString& name) {
                if (!ev.DateText.isEmpty() || !ev.AltCalendarText.isEmpty())
                    addDate(fam.Husband, fam.Wife, "F", name, ev,
                            SortNumber(ev.EventDateCode, ev.AltCalendarText, phrases_));
            });
    }

private:
    ReportModel& model_;
    const LoaderOptions& options_;
    const PhraseProvider& phrases_;
};

QString SortDateText(double d)
{
    return QString::number(qint64(d));
}

// Sorts the rows of a list by their keys, rows of equal keys in collected order.
template <class R, class KeyOf, class Less>
void SortList(ReportTable<R>& table, KeyOf keyOf, Less less)
{
    struct Entry {
        QString key;
        qint32 row;
    };
    std::vector<Entry> entries;
    entries.reserve(size_t(table.count()));
    for (qint32 i = 1; i <= table.count(); ++i)
        entries.push_back({keyOf(table[i]), i});
    std::stable_sort(entries.begin(), entries.end(),
                     [&](const Entry& a, const Entry& b) { return less(a.key, b.key); });
    ReportTable<R> sorted;
    sorted.reserve(table.count());
    for (const Entry& e : entries)
        sorted[sorted.append()] = std::move(table[e.row]);
    table = std::move(sorted);
}

// The place key as it sorts: a coordinates suffix, which the reversal leaves behind the largest
// unit, moved to the end.
QString PlaceSortKey(const PlaceIndexRow& row, const PhraseProvider& phrases)
{
    QString key = phrases.DataUCase(row.PlaceKey.toString()).trimmed();
    const qsizetype sep = key.indexOf(Sep);
    if (sep >= 0) {
        const qsizetype comma = key.indexOf(u',', sep);
        if (comma > sep) {
            const QString suffix = key.mid(sep, comma - sep);
            key = key.left(sep) + key.mid(comma) + suffix;
        }
    }
    return phrases.DataUCase(key) + u'/' + SortDateText(row.SortDate);
}

} // namespace

QString PlacePart(const QString& text)
{
    if (text.isEmpty())
        return {};
    const qsizetype p = text.indexOf(AddrSep);
    return p < 0 ? text : text.mid(p + 1);
}

QString AddressPart(const QString& text)
{
    const qsizetype p = text.indexOf(AddrSep);
    return p <= 0 ? QString() : text.left(p);
}

QString ReversePlace(const QString& place)
{
    QStringList parts;
    const QStringList pieces = place.split(u',');
    for (auto it = pieces.crbegin(); it != pieces.crend(); ++it)
        if (!it->trimmed().isEmpty())
            parts << it->trimmed();
    return parts.join(QStringLiteral(", "));
}

double IncrementSortDate(double sortDate, int years)
{
    if (sortDate == 0)
        return 0;
    const QString digits = QString::number(qint64(sortDate));
    if (digits.size() < 12)
        return sortDate;
    const qint64 year = digits.mid(1, 6).toLongLong() + years;
    // Six digits always: a year before the common era (below 100000) keeps its leading zero.
    const QString moved =
        digits.left(1) + QStringLiteral("%1").arg(year, 6, 10, QLatin1Char('0')) + digits.right(5);
    return moved.toDouble();
}

bool PrepareIndexes(ReportModel& model, const LoaderOptions& options, const PhraseProvider& phrases,
                    RunContext& context)
{
    model.PlaceIndex.reset(0);
    model.DateIndex.reset(0);
    model.OccupationIndex.reset(0);
    model.DeathCauseIndex.reset(0);
    if (!options.on(u"PIOP") && !options.on(u"PIOO") && !options.on(u"PIOC") &&
        !options.on(u"PIOD"))
        return true;
    IndexBuilder builder(model, options, phrases);
    const auto cancelled = [&] {
        GoDoEvents(context);
        if (context.flags().processActive)
            return false;
        model.PlaceIndex.reset(0);
        model.DateIndex.reset(0);
        model.OccupationIndex.reset(0);
        model.DeathCauseIndex.reset(0);
        return true;
    };
    for (qint32 i = 1; i <= model.ReportIndis.count(); ++i) {
        if ((i & 255) == 0 && cancelled())
            return false;
        builder.person(i);
    }
    for (qint32 f = 1; f <= model.ReportFams.count(); ++f) {
        if ((f & 255) == 0 && cancelled())
            return false;
        builder.family(f);
    }
    const NaturalOrder natural;
    const auto naturalLess = [&](const QString& a, const QString& b) {
        return natural.compare(a, b) < 0;
    };
    SortList(
        model.PlaceIndex, [&](const PlaceIndexRow& r) { return PlaceSortKey(r, phrases); },
        naturalLess);
    SortList(
        model.OccupationIndex,
        [&](const OccupationIndexRow& r) {
            return phrases.DataUCase(r.Occupation.toString()) + u'/' + SortDateText(r.SortDate);
        },
        naturalLess);
    SortList(
        model.DeathCauseIndex,
        [&](const DeathCauseIndexRow& r) {
            return phrases.DataUCase(r.Cause.toString()) + u'/' + SortDateText(r.SortDate);
        },
        naturalLess);
    // Dates by time alone: the sort dates are whole numbers, compared as numbers.
    if (model.DateIndex.count() > 1)
        std::stable_sort(
            &model.DateIndex[1], &model.DateIndex[1] + model.DateIndex.count(),
            [](const DateIndexRow& a, const DateIndexRow& b) { return a.SortDate < b.SortDate; });
    return !cancelled();
}

} // namespace rw
