#include "report/model/IndexLists.h"

#include "core/ReportMarks.h"

#include "core/RunContext.h"
#include "core/RunControl.h"
#include "dates/DatePhrasing.h"
#include "dates/PhraseProvider.h"
#include "platform/LargeMemory.h"
#include "platform/NaturalOrder.h"
#include "platform/Worker.h"
#include "report/model/EventNames.h"
#include "report/model/LoaderOptions.h"
#include "report/model/ParallelTasks.h"
#include "report/model/ReportBuild.h"
#include "report/model/ReportModel.h"

#include <QHash>
#include <QStringList>

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <cmath>
#include <deque>
#include <functional>
#include <iterator>
#include <limits>
#include <numeric>
#include <optional>
#include <thread>
#include <utility>

namespace rw {

namespace {

const QChar AddrSep(0x08);
const QChar Sep(0x07);

double SortNumber(const Text& code, QStringView alt, const PhraseProvider& phrases)
{
    static const DatePhrasingOptions phrasing;
    return double(ExtractSortNumber(code.view(), alt, phrasing, phrases));
}

class IndexBuilder {
public:
    // Reads model and appends the rows it collects to the lists of out; the sort numbers of the
    // events, by row (Unknown until worked out), may be shared by builders of other persons.
    IndexBuilder(const ReportModel& model, ReportModel& out, std::vector<double>& sortNumbers,
                 const LoaderOptions& options, const PhraseProvider& phrases)
        : model_(model), out_(out), phrases_(phrases), places_(options.on(u"PIOP")),
          dates_(options.on(u"PIOD")), occupations_(options.on(u"PIOO")),
          causes_(options.on(u"PIOC")), sexedBaptisms_(options.on(u"BARS")),
          baptismAsChristening_(options.on(u"BATM")), sortNumbers_(sortNumbers)
    {
    }

    static constexpr double Unknown = std::numeric_limits<double>::quiet_NaN();

    QString eventName(const ReportEvent& ev, qint32 person)
    {
        int code = ev.EventCode;
        if (person > 0 && sexedBaptisms_) {
            const Text& sex = model_.ReportIndis[person].Sex;
            if (sex == u"F" && code == 6)
                code = 7;
            else if (sex == u"M" && code == 7)
                code = 6;
        }
        const bool bat = baptismAsChristening_;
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
            name = codeName(code);
        }
        if (person > 0 && !ev.Cause.isEmpty() && ev.EventCode == 11)
            name += QStringLiteral(", as ") + ev.Cause.toString() + u',';
        return name;
    }

    double personDate(qint32 person, bool death)
    {
        if (person <= 0)
            return 0;
        const qint32 x =
            death ? model_.ReportIndis[person].DeathEvent : model_.ReportIndis[person].BirthEvent;
        if (x <= 0)
            return 0;
        const ReportEvent& ev = model_.ReportEvents[x];
        // The number of the date code alone: without a calendar text the event's own sort
        // number, when worked out already. It is not kept here: the event may be another
        // owner's, whose rows are collected on another thread. Either answer is the same number,
        // so the read needs no order, only to be whole.
        const double known =
            ev.AltCalendarText.isEmpty() ? sortNumberSlot(x).load(Relaxed) : Unknown;
        return std::isnan(known) ? SortNumber(ev.EventDateCode, {}, phrases_) : known;
    }

    // The sort number of an event, worked out once (by the builder of the event's owner).
    double sortNumber(qint32 x)
    {
        const std::atomic_ref<double> slot = sortNumberSlot(x);
        double number = slot.load(Relaxed);
        if (std::isnan(number)) {
            const ReportEvent& ev = model_.ReportEvents[x];
            number = SortNumber(ev.EventDateCode, ev.AltCalendarText.view(), phrases_);
            slot.store(number, Relaxed);
        }
        return number;
    }

    static constexpr std::memory_order Relaxed = std::memory_order_relaxed;
    std::atomic_ref<double> sortNumberSlot(qint32 x) const
    {
        return std::atomic_ref<double>(sortNumbers_[size_t(x)]);
    }

    void addPlace(qint32 person, qint32 second, const Text& kind, const QString& name,
                  const ReportEvent& ev, double sortDate, bool afterDeath)
    {
        if (ev.EventPlace == QStringView(&AddrSep, 1))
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
        const PlaceTexts& texts = placeTexts(ev.EventPlace);
        PlaceIndexRow& row = out_.PlaceIndex[out_.PlaceIndex.append()];
        row.FirstPerson = person;
        row.SecondPerson = second;
        row.OwnerKind = kind;
        row.EventName = sharedText(name);
        row.AddressText = texts.address;
        row.PlaceText = texts.place;
        row.PlaceKey = texts.key;
        row.EventDateCode = ev.EventDateCode;
        row.DateText = ev.DateText;
        row.AltCalendarText = ev.AltCalendarText;
        row.SortDate = sortDate;
    }

    void addDate(qint32 person, qint32 second, const Text& kind, const QString& name,
                 const ReportEvent& ev, double sortDate)
    {
        DateIndexRow& row = out_.DateIndex[out_.DateIndex.append()];
        row.FirstPerson = person;
        row.SecondPerson = second;
        row.OwnerKind = kind;
        row.EventName = sharedText(name);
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
        OccupationIndexRow& row = out_.OccupationIndex[out_.OccupationIndex.append()];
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
        DeathCauseIndexRow& row = out_.DeathCauseIndex[out_.DeathCauseIndex.append()];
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
            const double sortDate = sortNumber(x);
            std::optional<QString> name;
            const auto nameOnce = [&]() -> const QString& {
                if (!name)
                    name = eventName(ev, i);
                return *name;
            };
            if (places_ && !ev.EventPlace.isEmpty()) {
                const QStringView tag = ev.EventTag.view();
                const bool afterDeath =
                    tag == u"BURI" || tag == u"CREM" || tag == u"PROB" || tag == u"WILL";
                addPlace(i, 0, personKind_, nameOnce(), ev, sortDate, afterDeath);
            }
            if (dates_ && (!ev.DateText.isEmpty() || !ev.AltCalendarText.isEmpty()))
                addDate(i, 0, personKind_, nameOnce(), ev, sortDate);
            if (ev.EventCode == 11) {
                if (occupations_ && !ev.EventText.isEmpty())
                    addOccupation(i, ev, sortDate);
            } else if (ev.EventCode == 16 && causes_ && !ev.Cause.isEmpty()) {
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
                    each(x, word);
            for (qint32 x = fam.FirstFamEvent; x < fam.FirstFamEvent + fam.FamEventCount; ++x) {
                const ReportEvent& ev = model_.ReportEvents[x];
                if (ev.EventCode < 50 || ev.EventCode > 53)
                    each(x, eventName(ev, 0));
            }
        };
        if (places_)
            run([&](qint32 x, const QString& name) {
                const ReportEvent& ev = model_.ReportEvents[x];
                if (!ev.EventPlace.isEmpty())
                    addPlace(fam.Husband, fam.Wife, familyKind_, name, ev, sortNumber(x), false);
            });
        if (dates_)
            run([&](qint32 x, const QString& name) {
                const ReportEvent& ev = model_.ReportEvents[x];
                if (!ev.DateText.isEmpty() || !ev.AltCalendarText.isEmpty())
                    addDate(fam.Husband, fam.Wife, familyKind_, name, ev, sortNumber(x));
            });
    }

private:
    // The texts a place index row takes from an event's place.
    struct PlaceTexts {
        Text address;
        Text place;
        Text key;
    };

    // Made once for each place; the rows share them.
    const PlaceTexts& placeTexts(const Text& eventPlace)
    {
        auto found = placeTexts_.find(eventPlace.view());
        if (found == placeTexts_.end()) {
            const QString place = eventPlace;
            found = placeTexts_.insert(
                eventPlace.view(),
                {AddressPart(place), PlacePart(place),
                 phrases_.DataUCase(ReversePlace(PlacePart(place))) + QStringLiteral("    ")});
        }
        return *found;
    }

    // The name of an event by its code alone, as every code but 98 and 99 names its events:
    // made once for each code met.
    QString codeName(int code)
    {
        if (code < 0 || size_t(code) >= codeNames_.size())
            return EventCodeDesc(code, {}, baptismAsChristening_, phrases_);
        std::optional<QString>& name = codeNames_[size_t(code)];
        if (!name)
            name = EventCodeDesc(code, {}, baptismAsChristening_, phrases_);
        return *name;
    }

    // One shared text for each event name.
    const Text& sharedText(const QString& text)
    {
        auto found = sharedTexts_.find(text);
        if (found == sharedTexts_.end())
            found = sharedTexts_.insert(text, Text(text));
        return *found;
    }

    const ReportModel& model_;
    ReportModel& out_;
    const PhraseProvider& phrases_;
    const bool places_;
    const bool dates_;
    const bool occupations_;
    const bool causes_;
    const bool sexedBaptisms_;
    const bool baptismAsChristening_;
    std::vector<double>& sortNumbers_;          // by event row
    QHash<QStringView, PlaceTexts> placeTexts_; // by event place; the events outlive the builder
    QHash<QString, Text> sharedTexts_;
    std::array<std::optional<QString>, 98> codeNames_; // of codeName, by code
    const Text personKind_ = QStringLiteral("I");
    const Text familyKind_ = QStringLiteral("F");
};

// How a list's sort counts its rows, from any of the threads that sort it, and learns that it is
// to stop. The rows are counted twice, as their keys are made and as they are put in their
// places. A sort on the load's own thread also has the load shown and Cancel looked at there
// (`atHome`) as it counts.
class SortSteps {
public:
    SortSteps(std::atomic<qint64>& done, const std::atomic<bool>& stop,
              std::function<void()> atHome)
        : done_(done), stop_(stop), atHome_(std::move(atHome))
    {
    }

    // So many rows more done; false once the sort is to stop.
    bool advance(qint64 rows)
    {
        done_.fetch_add(rows, std::memory_order_relaxed);
        if (atHome_ && std::this_thread::get_id() == home_)
            atHome_();
        return !stopped();
    }
    bool stopped() const { return stop_.load(std::memory_order_relaxed); }

private:
    std::atomic<qint64>& done_;
    const std::atomic<bool>& stop_;
    const std::function<void()> atHome_;
    const std::thread::id home_ = std::this_thread::get_id();
};

// A loop's rows counted into a sort's steps a block at a time.
class RowCount {
public:
    explicit RowCount(SortSteps& steps) : steps_(steps) {}
    ~RowCount() { flush(); }
    RowCount(const RowCount&) = delete;
    RowCount& operator=(const RowCount&) = delete;

    // One row more; false once the sort is to stop.
    bool next() { return ++pending_ < Block || flush(); }
    bool flush() { return steps_.advance(std::exchange(pending_, 0)); }

private:
    static constexpr qint64 Block = 4096;
    SortSteps& steps_;
    qint64 pending_ = 0;
};

// The rows of one list as the slices collected them, one after the other: row i, 0-based, of
// the whole.
template <class R> class CollectedRows {
public:
    explicit CollectedRows(std::vector<ReportTable<R>*> tables) : tables_(std::move(tables))
    {
        starts_.reserve(tables_.size());
        for (ReportTable<R>* table : tables_) {
            starts_.push_back(count_);
            count_ += table->count();
        }
    }

    qint32 count() const { return count_; }
    size_t slices() const { return tables_.size(); }
    const ReportTable<R>& slice(size_t k) const { return *tables_[k]; }
    // The row of the whole that slice k starts at.
    qint32 start(size_t k) const { return starts_[k]; }

    R& operator[](qint32 i) const
    {
        const size_t k =
            size_t(std::upper_bound(starts_.begin(), starts_.end(), i) - starts_.begin()) - 1;
        return (*tables_[k])[i - starts_[k] + 1];
    }

    // Gives the slices' room back once their rows are taken.
    void letGo() const
    {
        for (ReportTable<R>* table : tables_)
            *table = ReportTable<R>();
    }

private:
    std::vector<ReportTable<R>*> tables_;
    std::vector<qint32> starts_; // the row of the whole each table starts at
    qint32 count_ = 0;
};

// Fills `table` with the collected rows in the order `order` gives (the rows of the whole),
// counting them, and lets the slices' room go. False when the sort was stopped.
template <class R>
bool TakeInOrder(ReportTable<R>& table, const CollectedRows<R>& rows,
                 const std::vector<qint32>& order, unsigned threads, SortSteps& steps)
{
    const bool whole = FillRowsFrom(
        table, rows.count(), [&](qint32 i) -> R& { return rows[order[size_t(i)]]; }, threads,
        [&steps](qint32 moved) { return steps.advance(moved); });
    rows.letGo();
    return whole;
}

// The keys of the collected rows: the head a row's source text gives, then its sort date. Each
// slice finds its distinct sources side by side, counting its rows; a head is then made once for
// each distinct source of all, numbered in the order the sources first come. Nothing when the
// sort was stopped.
template <class R, class SourceOf, class HeadOf>
std::optional<NaturalKeys> KeysOf(const CollectedRows<R>& rows, SourceOf sourceOf, HeadOf headOf,
                                  unsigned threads, SortSteps& steps)
{
    NaturalKeys keys;
    keys.headOfRow.resize(size_t(rows.count()));
    keys.dateOfRow.resize(size_t(rows.count()));
    // For each slice, a row of each distinct source; the rows' keys first name these.
    std::vector<std::vector<const R*>> sourceRows(rows.slices());
    RunAllTasks(rows.slices(), threads, [&](size_t k) {
        QHash<QStringView, qint32> numberOf;
        const ReportTable<R>& slice = rows.slice(k);
        RowCount counted(steps);
        for (qint32 r = 1; r <= slice.count() && counted.next(); ++r) {
            auto found = numberOf.find(sourceOf(slice[r]));
            if (found == numberOf.end()) {
                found = numberOf.insert(sourceOf(slice[r]), qint32(sourceRows[k].size()));
                sourceRows[k].push_back(&slice[r]);
            }
            const size_t i = size_t(rows.start(k) + r - 1);
            keys.headOfRow[i] = *found;
            keys.dateOfRow[i] = qint64(slice[r].SortDate);
        }
    });
    if (steps.stopped())
        return std::nullopt;
    std::vector<std::vector<qint32>> headOfNumber(rows.slices());
    QHash<QStringView, qint32> headOfSource;
    for (size_t k = 0; k < rows.slices(); ++k)
        for (const R* row : sourceRows[k]) {
            auto found = headOfSource.find(sourceOf(*row));
            if (found == headOfSource.end()) {
                found = headOfSource.insert(sourceOf(*row), qint32(keys.heads.size()));
                keys.heads.push_back(headOf(*row));
            }
            headOfNumber[k].push_back(*found);
        }
    RunAllTasks(rows.slices(), threads, [&](size_t k) {
        const qint32 first = rows.start(k);
        for (qint32 i = first; i < first + rows.slice(k).count(); ++i)
            keys.headOfRow[size_t(i)] = headOfNumber[k][size_t(keys.headOfRow[size_t(i)])];
    });
    return keys;
}

// Fills `table` with the collected rows in the order of their keys (NaturalKeyOrder). False when
// the sort was stopped.
template <class R, class SourceOf, class HeadOf>
bool SortList(ReportTable<R>& table, const CollectedRows<R>& rows, SourceOf sourceOf, HeadOf headOf,
              const NaturalOrder& natural, unsigned threads, SortSteps& steps)
{
    const std::optional<NaturalKeys> keys = KeysOf(rows, sourceOf, headOf, threads, steps);
    if (!keys) {
        rows.letGo();
        return false;
    }
    return TakeInOrder(table, rows, NaturalKeyOrder(*keys, natural, threads), threads, steps);
}

// The place key as it sorts: a coordinates suffix, which the reversal leaves behind the largest
// unit, moved to the end.
QString PlaceSortHead(const PlaceIndexRow& row, const PhraseProvider& phrases)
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
    return phrases.DataUCase(key);
}

// Dates by time alone: the sort dates are whole numbers, compared as numbers; equal dates keep
// their collected order. False when the sort was stopped.
bool SortDateIndex(ReportTable<DateIndexRow>& table, const CollectedRows<DateIndexRow>& rows,
                   unsigned threads, SortSteps& steps)
{
    std::vector<std::pair<double, qint32>> dates(size_t(rows.count()));
    RunAllTasks(rows.slices(), threads, [&](size_t k) {
        const ReportTable<DateIndexRow>& slice = rows.slice(k);
        RowCount counted(steps);
        for (qint32 r = 1; r <= slice.count() && counted.next(); ++r) {
            const qint32 i = rows.start(k) + r - 1;
            dates[size_t(i)] = {slice[r].SortDate, i};
        }
    });
    if (steps.stopped()) {
        rows.letGo();
        return false;
    }
    SortSideBySide(dates, std::less<>(), threads);
    std::vector<qint32> byDate;
    byDate.reserve(dates.size());
    for (const auto& [date, row] : dates)
        byDate.push_back(row);
    return TakeInOrder(table, rows, byDate, threads, steps);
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

namespace {

QString KeyText(const NaturalKeys& keys, qint32 row)
{
    return keys.heads[size_t(keys.headOfRow[size_t(row)])] + u'/' +
           QString::number(keys.dateOfRow[size_t(row)]);
}

} // namespace

std::vector<qint32> NaturalKeyOrderBySorting(const NaturalKeys& keys, const NaturalOrder& natural)
{
    struct Entry {
        QString key;
        qint32 row;
    };
    std::vector<Entry> entries;
    entries.reserve(keys.headOfRow.size());
    for (qint32 i = 0; i < qint32(keys.headOfRow.size()); ++i)
        entries.push_back({KeyText(keys, i), i});
    std::stable_sort(entries.begin(), entries.end(), [&](const Entry& a, const Entry& b) {
        return natural.compare(a.key, b.key) < 0;
    });
    std::vector<qint32> order;
    order.reserve(entries.size());
    for (const Entry& e : entries)
        order.push_back(e.row);
    return order;
}

// The heads are put in order once; the rows are then sorted by the rank of their head, their
// date and their position. Rows of one head are in the order of their whole keys, since two keys
// that differ only in a date's digits compare as the two numbers. Where two heads meet, their
// whole keys are compared to confirm it: a head that ends where another goes on with digits
// after a "/" can order apart from its rank, and then the whole keys are sorted.
std::vector<qint32> NaturalKeyOrder(const NaturalKeys& keys, const NaturalOrder& natural,
                                    unsigned threads)
{
    const qint32 rows = qint32(keys.headOfRow.size());
    if (std::any_of(keys.dateOfRow.begin(), keys.dateOfRow.end(), [](qint64 d) { return d < 0; }))
        return NaturalKeyOrderBySorting(keys, natural);
    std::vector<QString> slashed;
    slashed.reserve(keys.heads.size());
    for (const QString& head : keys.heads)
        slashed.push_back(head + u'/');
    std::vector<qint32> heads(keys.heads.size());
    std::iota(heads.begin(), heads.end(), 0);
    std::stable_sort(heads.begin(), heads.end(), [&](qint32 a, qint32 b) {
        return natural.compare(slashed[size_t(a)], slashed[size_t(b)]) < 0;
    });
    std::vector<qint32> rank(heads.size());
    for (size_t k = 0; k < heads.size(); ++k)
        rank[size_t(heads[k])] =
            k > 0 && natural.compare(slashed[size_t(heads[k - 1])], slashed[size_t(heads[k])]) == 0
                ? rank[size_t(heads[k - 1])]
                : qint32(k);
    // Sorted as one array of the three keys, not through the rows.
    struct Place {
        qint32 rank;
        qint32 row;
        qint64 date;
    };
    std::vector<Place> places(static_cast<size_t>(rows));
    for (qint32 i = 0; i < rows; ++i)
        places[size_t(i)] = {rank[size_t(keys.headOfRow[size_t(i)])], i, keys.dateOfRow[size_t(i)]};
    SortSideBySide(
        places,
        [](const Place& a, const Place& b) {
            if (a.rank != b.rank)
                return a.rank < b.rank;
            return a.date != b.date ? a.date < b.date : a.row < b.row;
        },
        threads);
    std::vector<qint32> order;
    order.reserve(places.size());
    for (const Place& p : places)
        order.push_back(p.row);
    for (qint32 k = 1; k < rows; ++k) {
        const qint32 a = order[size_t(k - 1)];
        const qint32 b = order[size_t(k)];
        if (keys.headOfRow[size_t(a)] == keys.headOfRow[size_t(b)])
            continue;
        const int c = natural.compare(KeyText(keys, a), KeyText(keys, b));
        if (c > 0 || (c == 0 && a > b))
            return NaturalKeyOrderBySorting(keys, natural);
    }
    return order;
}

double IncrementSortDate(double sortDate, int years)
{
    if (sortDate == 0)
        return 0;
    // A key of twelve digits (the first, six of the year, five more) moves by arithmetic while
    // its year stays within six digits; the digits' road below gives the same number.
    const qint64 key = qint64(sortDate);
    constexpr qint64 YearUnit = 100000;
    constexpr qint64 LeadUnit = 1000000 * YearUnit;
    if (key >= LeadUnit && key < 10 * LeadUnit) {
        const qint64 year = key / YearUnit % 1000000 + years;
        if (year >= 0 && year < 1000000)
            return double(key / LeadUnit * LeadUnit + year * YearUnit + key % YearUnit);
    }
    const QString digits = QString::number(qint64(sortDate));
    if (digits.size() < 12)
        return sortDate;
    const qint64 year = digits.mid(1, 6).toLongLong() + years;
    // Six digits always: a year before the common era (below 100000) keeps its leading zero.
    const QString moved =
        digits.left(1) + QStringLiteral("%1").arg(year, 6, 10, QLatin1Char('0')) + digits.right(5);
    return SortKeyValue(moved);
}

namespace {

// The persons and families of each slice of the lists' collection.
struct SliceSizes {
    qint32 persons;
    qint32 families;
};

// Slices sized as the build sizes its parts (a size asked for is used as it stands). A family's
// rows take a fraction of a person's work: the families' slices, taken last, fill the round the
// persons' slices leave.
SliceSizes SizeSlices(const ReportModel& model, unsigned threads, qint32 asked)
{
    if (asked > 0)
        return {asked, asked};
    return {EvenPartSize(model.ReportIndis.count(), MostRowsPerPart, threads),
            EvenPartSize(model.ReportFams.count(), MostRowsPerPart, threads)};
}

// The rows of each list, by IndexList.
using ListRows = std::array<qint32, 4>;

ListRows RowsOf(const ReportModel& lists)
{
    return {lists.PlaceIndex.count(), lists.OccupationIndex.count(), lists.DeathCauseIndex.count(),
            lists.DateIndex.count()};
}

void AddRows(ListRows& sum, const ListRows& more)
{
    for (size_t k = 0; k < sum.size(); ++k)
        sum[k] += more[k];
}

// What the collection of the lists shows as it goes, on the load's thread: how many of the
// persons and families are done, of all, and each list's rows so far as they change.
class CollectionShown {
public:
    CollectionShown(const LoadProgress& progress, qint64 total) : progress_(progress), total_(total)
    {
    }

    void tell(qint64 done, const ListRows& rows)
    {
        ShowLoadCount(progress_, done, total_);
        if (!progress_.listRows)
            return;
        for (size_t k = 0; k < rows.size(); ++k)
            if (rows[k] != std::exchange(told_[k], rows[k]))
                progress_.listRows(IndexList(k), rows[k]);
    }

private:
    const LoadProgress& progress_;
    const qint64 total_;
    ListRows told_{};
};

// The rows of the persons first to last, then of the families, collected into `lists` by
// builders of their own in slices side by side: the slices' lists in that order hold the rows in
// the order one builder collects them, and are counted in that order as they are done. A
// family's slice may run before its partners' persons are done: where a partner's sort number is
// not worked out yet, it works out the same number itself. False when the run was cancelled.
bool CollectInSlices(const ReportModel& model, std::vector<ReportModel>& lists,
                     std::vector<double>& sortNumbers, const LoaderOptions& options,
                     const PhraseProvider& phrases, RunContext& context, unsigned threads,
                     const SliceSizes& sizes, CollectionShown& shown)
{
    const qint32 persons = model.ReportIndis.count();
    const qint32 families = model.ReportFams.count();
    const size_t personSlices = size_t((persons + sizes.persons - 1) / sizes.persons);
    const size_t familySlices = size_t((families + sizes.families - 1) / sizes.families);
    lists.resize(personSlices + familySlices);
    const auto rangeOf = [&](size_t k) {
        const bool person = k < personSlices;
        const qint32 size = person ? sizes.persons : sizes.families;
        const qint32 first = qint32(person ? k : k - personSlices) * size + 1;
        return std::pair{first, std::min(person ? persons : families, first + size - 1)};
    };
    const auto collect = [&](size_t k) {
        IndexBuilder builder(model, lists[k], sortNumbers, options, phrases);
        const auto [first, last] = rangeOf(k);
        for (qint32 i = first; i <= last; ++i) {
            if (k < personSlices)
                builder.person(i);
            else
                builder.family(i);
        }
    };
    qint64 done = 0;
    ListRows rows{};
    const auto count = [&](size_t k) {
        const auto [first, last] = rangeOf(k);
        done += last - first + 1;
        AddRows(rows, RowsOf(lists[k]));
        shown.tell(done, rows);
    };
    return RunTasksInOrder(lists.size(), threads, 0, context, collect, count);
}

// The same rows collected into `rows` by one builder on this thread, shown every 256 persons or
// families. False when the run was cancelled.
bool CollectInOne(const ReportModel& model, ReportModel& rows, std::vector<double>& sortNumbers,
                  const LoaderOptions& options, const PhraseProvider& phrases, RunContext& context,
                  CollectionShown& shown)
{
    const qint32 persons = model.ReportIndis.count();
    const qint32 families = model.ReportFams.count();
    IndexBuilder builder(model, rows, sortNumbers, options, phrases);
    const auto between = [&](qint64 done) {
        if ((done & 255) != 0)
            return true;
        shown.tell(done, RowsOf(rows));
        CheckStop(context);
        return context.flags().processActive;
    };
    for (qint32 i = 1; i <= persons; ++i) {
        if (!between(i))
            return false;
        builder.person(i);
    }
    for (qint32 f = 1; f <= families; ++f) {
        if (!between(qint64(persons) + f))
            return false;
        builder.family(f);
    }
    shown.tell(qint64(persons) + families, RowsOf(rows));
    return true;
}

// One list's rows as the slices collected them.
template <class R>
CollectedRows<R> Collected(std::vector<ReportModel>& lists, ReportTable<R> ReportModel::*list)
{
    std::vector<ReportTable<R>*> tables;
    for (ReportModel& slice : lists)
        tables.push_back(&(slice.*list));
    return CollectedRows<R>(std::move(tables));
}

// One list's sort as the load runs it, shared by the threads that sort the list and the load's
// thread, which shows it.
struct ListSort {
    ListSort(QString caption, qint64 total, std::function<bool(SortSteps&)> run)
        : caption(std::move(caption)), total(total), run(std::move(run))
    {
    }
    const QString caption; // in the interface language
    const qint64 total;    // twice the list's rows
    const std::function<bool(SortSteps&)> run;
    std::atomic<qint64> done{0}; // of total
    std::atomic<bool> ended{false};
};

// The sorts as the load shows them, in turn, on the load's thread: the caption of the first sort
// not yet shown to its end, with 0 of 0, then how far it has come of twice its rows. A Cancel of
// the run asks every sort to stop.
class SortsShown {
public:
    SortsShown(std::deque<ListSort>& sorts, RunContext& context, const LoadProgress& progress)
        : sorts_(sorts), context_(context), progress_(progress)
    {
    }

    const std::atomic<bool>& stop() const { return stop_; }
    void stopAll() { stop_.store(true, std::memory_order_relaxed); }

    // Passes a Cancel asked for on to the sorts and shows what they have done since.
    void poll()
    {
        cancelled();
        for (; shown_ < sorts_.size(); ++shown_, captioned_ = false, told_ = 0) {
            const ListSort& sort = sorts_[shown_];
            if (!captioned_) {
                // A Cancel may come from what was just shown: no sort is shown after it.
                if (cancelled())
                    return;
                ShowLoadStep(progress_, sort.caption);
                captioned_ = true;
            }
            const bool ended = sort.ended.load(std::memory_order_acquire);
            const qint64 done = sort.done.load(std::memory_order_relaxed);
            if (done != told_)
                ShowLoadCount(progress_, done, sort.total);
            told_ = done;
            if (!ended || stop_.load(std::memory_order_relaxed))
                return;
        }
    }

private:
    bool cancelled()
    {
        CheckStop(context_);
        if (!context_.flags().processActive)
            stopAll();
        return stop_.load(std::memory_order_relaxed);
    }

    std::deque<ListSort>& sorts_;
    RunContext& context_;
    const LoadProgress& progress_;
    std::atomic<bool> stop_{false};
    size_t shown_ = 0;
    bool captioned_ = false;
    qint64 told_ = 0;
};

// Runs the sorts side by side, each on a thread of its own (one after the other on this thread
// when threads is 1, or when no thread can be started for it), while this thread shows them.
// False when a sort was stopped: the run was cancelled.
bool RunSorts(std::deque<ListSort>& sorts, unsigned threads, RunContext& context,
              const LoadProgress& progress)
{
    SortsShown shown(sorts, context, progress);
    std::atomic<bool> whole{true};
    const auto sort = [&](ListSort& list, std::function<void()> atHome) {
        SortSteps steps(list.done, shown.stop(), std::move(atHome));
        if (steps.stopped() || !list.run(steps))
            whole = false;
        list.ended.store(true, std::memory_order_release);
    };
    shown.poll();
    std::deque<Worker> helpers;
    std::vector<ListSort*> here;
    for (ListSort& list : sorts)
        if (threads == 1 || !helpers.emplace_back().start([&sort, at = &list] { sort(*at, {}); }))
            here.push_back(&list);
    try {
        for (ListSort* list : here)
            sort(*list, [&shown] { shown.poll(); });
        for (Worker& helper : helpers) {
            while (!helper.waitFor(std::chrono::milliseconds(50)))
                shown.poll();
            helper.join();
            shown.poll();
        }
    } catch (...) {
        shown.stopAll(); // the other sorts end at their next block, as the helpers go
        throw;
    }
    shown.poll();
    return whole;
}

// The lists sorted into the model, each list's sort as the options ask, in the order the load
// names them. False when the run was cancelled.
bool SortLists(ReportModel& model, std::vector<ReportModel>& lists, const LoaderOptions& options,
               const PhraseProvider& phrases, RunContext& context, unsigned threads,
               const LoadProgress& progress)
{
    const NaturalOrder natural;
    const auto occupations = [&](SortSteps& steps) {
        return SortList(
            model.OccupationIndex, Collected(lists, &ReportModel::OccupationIndex),
            [](const OccupationIndexRow& r) { return r.Occupation.view(); },
            [&](const OccupationIndexRow& r) { return phrases.DataUCase(r.Occupation.toString()); },
            natural, threads, steps);
    };
    const auto places = [&](SortSteps& steps) {
        return SortList(
            model.PlaceIndex, Collected(lists, &ReportModel::PlaceIndex),
            [](const PlaceIndexRow& r) { return r.PlaceKey.view(); },
            [&](const PlaceIndexRow& r) { return PlaceSortHead(r, phrases); }, natural, threads,
            steps);
    };
    const auto dates = [&](SortSteps& steps) {
        return SortDateIndex(model.DateIndex, Collected(lists, &ReportModel::DateIndex), threads,
                             steps);
    };
    const auto causes = [&](SortSteps& steps) {
        return SortList(
            model.DeathCauseIndex, Collected(lists, &ReportModel::DeathCauseIndex),
            [](const DeathCauseIndexRow& r) { return r.Cause.view(); },
            [&](const DeathCauseIndexRow& r) { return phrases.DataUCase(r.Cause.toString()); },
            natural, threads, steps);
    };
    const struct {
        const char16_t* option;
        const char* caption;
        IndexList list;
        std::function<bool(SortSteps&)> run;
    } all[] = {
        {u"PIOO", "Sorting occupations", IndexList::Occupations, occupations},
        {u"PIOP", "Sorting places", IndexList::Places, places},
        {u"PIOD", "Sorting dates", IndexList::Dates, dates},
        {u"PIOC", "Sorting causes of death", IndexList::DeathCauses, causes},
    };
    ListRows rows{};
    for (const ReportModel& slice : lists)
        AddRows(rows, RowsOf(slice));
    std::deque<ListSort> sorts;
    for (const auto& sort : all)
        if (options.on(sort.option))
            sorts.emplace_back(context.GuiStr(QLatin1String(sort.caption)),
                               2 * qint64(rows[size_t(sort.list)]), sort.run);
    return RunSorts(sorts, threads, context, progress);
}

// All four lists empty, their counts 0.
void EmptyLists(ReportModel& model)
{
    model.PlaceIndex.reset(0);
    model.DateIndex.reset(0);
    model.OccupationIndex.reset(0);
    model.DeathCauseIndex.reset(0);
}

} // namespace

bool IndexListsWanted(const LoaderOptions& options)
{
    return options.on(u"PIOP") || options.on(u"PIOO") || options.on(u"PIOC") || options.on(u"PIOD");
}

bool PrepareIndexes(ReportModel& model, const LoaderOptions& options, const PhraseProvider& phrases,
                    RunContext& context, unsigned threads, qint32 personsPerSlice,
                    const LoadProgress& progress)
{
    EmptyLists(model);
    if (!IndexListsWanted(options))
        return true;
    const TokenStopScope stop(context, progress.cancel);
    std::vector<double> sortNumbers(size_t(model.ReportEvents.count()) + 1, IndexBuilder::Unknown);
    CollectionShown collecting(progress,
                               qint64(model.ReportIndis.count()) + model.ReportFams.count());
    const bool inSlices = threads != 1 && (personsPerSlice > 0 ||
                                           model.ReportIndis.count() >= 2 * DefaultPersonsPerPart);
    // The slices' lists, sorted into the model's (one slice where one builder collects the rows).
    std::vector<ReportModel> lists;
    const bool collected =
        inSlices ? CollectInSlices(model, lists, sortNumbers, options, phrases, context, threads,
                                   SizeSlices(model, threads, personsPerSlice), collecting)
                 : CollectInOne(model, lists.emplace_back(), sortNumbers, options, phrases, context,
                                collecting);
    const bool whole =
        collected && SortLists(model, lists, options, phrases, context, threads, progress);
    CheckStop(context);
    if (whole && context.flags().processActive)
        return true;
    EmptyLists(model);
    return false;
}

} // namespace rw
