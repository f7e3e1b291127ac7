// The checks of events: improbable years, ages, date forms and events said not to have
// happened.
#include "checks/CheckSupport_p.h"

#include "display/DateDisplay.h"
#include "display/EventDescriptions.h"
#include "display/ExactDates.h"
#include "display/RecordLabels.h"
#include "store/DatedEvents.h"
#include "store/RefLists.h"

#include <QStringBuilder>

#include <atomic>

namespace rw {

using namespace checks;

namespace {

constexpr QStringView AfterBirthTags =
    u" ADOP BAPM BARM BASM BLES BURI CAST CENS CHR CHRA CONF CREM DEAT EDUC EMIG FCOM GRAD IMMI "
    u"IDNO NATI NATU NCHI NMR OCCU ORDN PROB DSCR PROP RELI RESI RETI SSN TITL WILL BAPL CONL "
    u"ENDL SLGC ";
constexpr QStringView BeforeDeathTags =
    u" ADOP BAPM BARM BASM BIRT CAST CENS CHR CHRA CONF EDUC EMIG FCOM GRAD IMMI IDNO NATI NATU "
    u"NCHI NMR OCCU ORDN DSCR RESI RETI SSN TITL BAPL CONL ENDL SLGC ";
constexpr QStringView AfterDeathTags = u" BURI CREM PROB ";
constexpr QStringView BeforeMarriageTags = u" ENGA MARB MARL MARS ";
constexpr QStringView AfterMarriageTags = u" ANUL CENS DIV DIVF ";
// The events that can be said not to have happened.
constexpr QStringView YesEventTags =
    u" ADOP BAPM BARM BASM BIRT BLES BURI CENS CHR CHRA CONF CREM DEAT EMIG FCOM GRAD IMMI NATU "
    u"ORDN PROB RETI WILL ANUL DIV DIVF ENGA MARR MARB MARC MARL MARS ";

const TagSet AfterBirth(AfterBirthTags);
const TagSet BeforeDeath(BeforeDeathTags);
const TagSet AfterDeath(AfterDeathTags);
const TagSet BeforeMarriage(BeforeMarriageTags);
const TagSet AfterMarriage(AfterMarriageTags);
const TagSet YesEvents(YesEventTags);

// An event of a deleted individual or family is left out of the lists: a repair would mark a
// record that is gone.
bool OwnerDeleted(DisplayContext& d, const EventRecord& e)
{
    const Row owner = EventOwnerRow(d, e);
    const SlotTables& t = d.active();
    if (e.IsFamilyEvent)
        return t.FamRecords.holds(owner) && t.FamRecords[owner].Deleted;
    return t.IndiRecords.holds(owner) && t.IndiRecords[owner].Deleted;
}

QString YearText(const std::optional<qint64>& year)
{
    return year ? QString::number(*year) : QString();
}

// The year of every event's date as the display cache gives it (DateKey), read once by the
// shares of the scan, each writing its own rows; the events' caches are read, never written.
class EventYears {
public:
    // A year text: empty, a whole number, or something else.
    struct Year {
        qint64 value = 0;
        bool read = false;  // the text is not empty
        bool whole = false; // the text is a whole number, value
    };

    EventYears(DisplayContext& d, int threads) : years_(size_t(d.active().EventRecords.count()) + 1)
    {
        std::vector<CheckRow> none;
        RunShares(
            d, d.active().EventRecords.count(), threads,
            [this](DisplayContext& c, Row first, Row last, std::vector<CheckRow>&) {
                const SlotTables& t = c.active();
                for (Row e = first; e <= last; ++e)
                    years_[size_t(e)] = YearOf(EventYearOf(c, t.EventRecords[e]));
            },
            none);
    }

    const Year& of(Row event) const { return years_[size_t(event)]; }
    std::optional<qint64> whole(Row event) const
    {
        const Year& y = of(event);
        return y.whole ? std::optional<qint64>(y.value) : std::nullopt;
    }

private:
    static Year YearOf(const QString& text)
    {
        const std::optional<qint64> whole = WholeYear(text);
        return {whole.value_or(0), !text.isEmpty(), whole.has_value()};
    }

    std::vector<Year> years_;
};

// The year of the family an individual is a partner in: the first dated event of the last of
// its families that has one; none when no family has.
std::optional<qint64> FamilyYear(DisplayContext& d, const EventYears& years, const IndiRecord& indi)
{
    const SlotTables& t = d.active();
    std::optional<qint64> year;
    ForEachListedRow(indi.FamsRows.view(), t.FamsLinkRecords.count(), [&](Row link) {
        const Row fam = d.store().GetFTableInd(t.FamsLinkRecords[link].FamilyId.view());
        if (!t.FamRecords.holds(fam))
            return;
        bool found = false;
        ForEachListedRow(t.FamRecords[fam].EventRows.view(), t.EventRecords.count(), [&](Row e) {
            if (found)
                return;
            if (const auto y = years.whole(e)) {
                year = *y;
                found = true;
            }
        });
    });
    return year;
}

struct LifeYears {
    std::optional<qint64> birth, death;
    bool empty() const { return !birth && !death; }
};

// The years of the last dated birth and death among the individual's events (a date whose year
// is no whole number gives none).
LifeYears LifeOf(DisplayContext& d, const EventYears& years, Row indi)
{
    const LifeEvents life = LastDatedBirthDeath(d.active(), indi, DamagedEntry::PassedOver);
    const auto yearOf = [&](Row event) {
        return event == 0 ? std::optional<qint64>() : years.whole(event);
    };
    return {yearOf(life.birth), yearOf(life.death)};
}

// The year of a family's last dated marriage: 0 when its year is no whole number; none without
// a dated marriage.
std::optional<qint64> MarriageYear(DisplayContext& d, const EventYears& years, Row fam)
{
    const Row marriage = LastDatedMarriage(d.active(), fam, DamagedEntry::PassedOver);
    if (marriage == 0)
        return std::nullopt;
    return years.whole(marriage).value_or(0);
}

QString RangeText(const CheckRow& row)
{
    if (row.familyOwner && row.rangeTo.isEmpty())
        return row.rangeFrom;
    return row.rangeFrom + u'-' + row.rangeTo;
}

void FinishImprobable(DisplayContext& d, CheckRow& row)
{
    const EventRecord& e = d.active().EventRecords[row.record];
    row.stored = e.Date.toString();
    row.text = JoinCells(
        {GridEventDesc(d, row.record), row.stored, EventOwnerLabel(d, e), RangeText(row)});
}

void ScanIndividualDates(DisplayContext& d, const EventYears& years, Row first, Row last,
                         std::vector<CheckRow>& rows)
{
    const SlotTables& t = d.active();
    for (Row i = first; i <= last; ++i) {
        const IndiRecord& indi = t.IndiRecords[i];
        if (indi.EventRows.isEmpty() || indi.Deleted)
            continue;
        const LifeYears life = LifeOf(d, years, i);
        if (life.empty())
            continue;
        const std::optional<qint64> famYear = FamilyYear(d, years, indi);
        ForEachListedRow(indi.EventRows.view(), t.EventRecords.count(), [&](Row e) {
            const EventRecord& event = t.EventRecords[e];
            if (!years.of(e).read)
                return;
            const std::optional<qint64> y = years.whole(e);
            const QStringView tag = event.Tag.view();
            // The probable years, from and to, and the family year tested against.
            std::optional<std::pair<QString, QString>> range;
            qint32 windowYear = 0;
            if (life.birth && y && AfterBirth.contains(tag) && *y < *life.birth) {
                range = {YearText(life.birth), YearText(life.death)};
            } else if (life.death && y &&
                       ((BeforeDeath.contains(tag) && *y > *life.death) ||
                        (AfterDeath.contains(tag) && *y < *life.death))) {
                range = {YearText(life.birth), YearText(life.death)};
            } else if (famYear && tag == u"BIRT" && life.birth &&
                       ((*life.birth > 0 && *life.birth > *famYear) ||
                        *life.birth + 100 < *famYear)) {
                range = {QString::number(*famYear - 100), QString::number(*famYear)};
                windowYear = qint32(*famYear);
            } else if (famYear && tag == u"DEAT" && life.death && *life.death > 0 &&
                       *life.death < *famYear) {
                range = {QString::number(*famYear), QString::number(*famYear + 100)};
                windowYear = qint32(*famYear);
            }
            if (!range)
                return;
            CheckRow row = EventRow(d, e, {});
            row.rangeFrom = range->first;
            row.rangeTo = range->second;
            row.windowYear = windowYear;
            FinishImprobable(d, row);
            rows.push_back(std::move(row));
        });
    }
}

// Narrows or opens a family event's entry by one partner's life.
void TestPartner(DisplayContext& d, const EventYears& years, Row partner, qint64 y,
                 std::optional<CheckRow>& row, Row e)
{
    const SlotTables& t = d.active();
    if (!t.IndiRecords.holds(partner) || t.IndiRecords[partner].EventRows.isEmpty())
        return;
    const LifeYears life = LifeOf(d, years, partner);
    if (life.empty())
        return;
    if (life.birth && y < *life.birth) {
        if (!row) {
            row = EventRow(d, e, {});
            row->rangeFrom = YearText(life.birth);
            row->rangeTo = YearText(life.death);
        } else if (row->rangeFrom.isEmpty() || row->rangeFrom.toLongLong() < *life.birth) {
            row->rangeFrom = YearText(life.birth);
        }
    }
    if (life.death && y > *life.death) {
        if (!row) {
            row = EventRow(d, e, {});
            row->rangeFrom = YearText(life.birth);
            row->rangeTo = YearText(life.death);
        } else if (row->rangeTo.isEmpty() || row->rangeTo.toLongLong() > *life.death) {
            row->rangeTo = YearText(life.death);
        }
    }
}

void ScanFamilyDates(DisplayContext& d, const EventYears& years, Row first, Row last,
                     std::vector<CheckRow>& rows)
{
    const SlotTables& t = d.active();
    for (Row f = first; f <= last; ++f) {
        const FamRecord& fam = t.FamRecords[f];
        if (fam.EventRows.isEmpty() || fam.Deleted)
            continue;
        const std::optional<qint64> marriage = MarriageYear(d, years, f);
        if (!marriage)
            continue;
        const qint64 m = *marriage;
        const Row husband =
            fam.HusbandId.isEmpty() ? 0 : d.store().GetITableInd(fam.HusbandId.view());
        const Row wife = fam.WifeId.isEmpty() ? 0 : d.store().GetITableInd(fam.WifeId.view());
        ForEachListedRow(fam.EventRows.view(), t.EventRecords.count(), [&](Row e) {
            const std::optional<qint64> y = years.whole(e);
            if (!y)
                return;
            std::optional<CheckRow> row;
            const QStringView tag = t.EventRecords[e].Tag.view();
            if ((BeforeMarriage.contains(tag) && *y > m) ||
                (AfterMarriage.contains(tag) && *y < m)) {
                row = EventRow(d, e, {});
                row->rangeFrom = QString::number(m);
            } else {
                TestPartner(d, years, husband, *y, row, e);
                TestPartner(d, years, wife, *y, row, e);
            }
            if (row) {
                FinishImprobable(d, *row);
                rows.push_back(std::move(*row));
            }
        });
    }
}

// The person whose age an event's age field gives: the owner, or a partner of the family.
Row AgePerson(DisplayContext& d, const EventRecord& e, bool wife)
{
    if (!e.IsFamilyEvent)
        return wife ? 0 : d.store().GetITableInd(e.OwnerId.view());
    const Row fam = d.store().GetFTableInd(e.OwnerId.view());
    if (!d.active().FamRecords.holds(fam))
        return 0;
    const FamRecord& f = d.active().FamRecords[fam];
    const Text& id = wife ? f.WifeId : f.HusbandId;
    return id.isEmpty() ? 0 : d.store().GetITableInd(id.view());
}

// The name cell of an age row: the person, and for a family event the partner and the family.
QString AgeNameCell(DisplayContext& d, const EventRecord& e, bool wife)
{
    if (!e.IsFamilyEvent)
        return GetName(d, AgePerson(d, e, false), IdMode::Always);
    const Row first = AgePerson(d, e, wife);
    const Row second = AgePerson(d, e, !wife);
    return GetName(d, first, IdMode::Never) + QStringLiteral(" (+ ") +
           GetName(d, second, IdMode::Never) + QStringLiteral(") [") + e.OwnerId.toString() + u']';
}

bool NegativeAge(const QString& age)
{
    return age.startsWith(u'-');
}

// The exact birth days of the individuals, each read once however many events ask for it, from
// the threads of all shares: the first share to ask reads it, and any share reading it too
// writes the same value.
class BirthDays {
public:
    explicit BirthDays(Row people) : days_(size_t(people) + 1) {}

    std::optional<ExactDay> of(DisplayContext& d, Row person)
    {
        std::atomic<qint64>& slot = days_[size_t(person)];
        qint64 packed = slot.load(std::memory_order_relaxed);
        if (packed == Unread) {
            packed = Pack(BirthDayOf(d, person));
            slot.store(packed, std::memory_order_relaxed);
        }
        return Unpack(packed);
    }

private:
    static constexpr qint64 Unread = 0;
    static constexpr qint64 None = 1;
    // Year (within +-9999), month and day in one number above None.
    static qint64 Pack(const std::optional<ExactDay>& day)
    {
        if (!day)
            return None;
        return ((qint64(day->year) + 100'000) * 100 + day->month) * 100 + day->day;
    }
    static std::optional<ExactDay> Unpack(qint64 packed)
    {
        if (packed == None)
            return std::nullopt;
        return ExactDay{int(packed / 10'000 - 100'000), int(packed / 100 % 100), int(packed % 100)};
    }

    std::vector<std::atomic<qint64>> days_;
};

// The grid descriptions of the tags met in one scan: most events have one of a few tags, each
// described once. An EVEN or ATTR is described by its type, every time.
class TagDescriptions {
public:
    QString of(DisplayContext& d, Row e)
    {
        const QStringView tag = d.active().EventRecords[e].Tag.view();
        if (tag == u"EVEN" || tag == u"ATTR")
            return GridEventDesc(d, e);
        for (const auto& [known, text] : known_)
            if (known == tag)
                return text;
        QString text = GridEventDesc(d, e);
        if (known_.size() < MaxKept)
            known_.emplace_back(tag.toString(), text);
        return text;
    }

private:
    static constexpr size_t MaxKept = 64;
    std::vector<std::pair<QString, QString>> known_;
};

void ScanAges(DisplayContext& d, bool validate, BirthDays& births, Row first, Row last,
              std::vector<CheckRow>& rows)
{
    SlotTables& t = d.active();
    TagDescriptions descriptions;
    // Adding ages, most events give a row: room for one each (what is never written is never
    // touched).
    if (!validate)
        rows.reserve(rows.size() + size_t(last - first + 1));
    for (Row e = first; e <= last; ++e) {
        const EventRecord& event = t.EventRecords[e];
        if (event.Tag == u"BIRT" || event.Date.isEmpty())
            continue;
        // Only an event with an age field to fill (or to validate) is worth its date's parse.
        const bool candidate = event.Rare->Age.isEmpty() != validate ||
                               (event.IsFamilyEvent && event.Rare->WifeAge.isEmpty() != validate);
        if (!candidate)
            continue;
        const std::optional<ExactDay> day = ExactDayOf(d, event.Date.toString());
        if (!day)
            continue;
        for (const bool wife : {false, true}) {
            if (wife && !event.IsFamilyEvent)
                break;
            const Text& stored = wife ? event.Rare->WifeAge : event.Rare->Age;
            if (stored.isEmpty() == validate)
                continue;
            const Row person = AgePerson(d, event, wife);
            if (!t.IndiRecords.holds(person) || t.IndiRecords[person].Deleted)
                continue;
            const std::optional<ExactDay> birth = births.of(d, person);
            if (!birth)
                continue;
            // An event before the birth has no age to recommend; the improbable-dates check
            // is the one that lists it.
            const QString age = AgeBetween(*day, *birth);
            if (NegativeAge(age))
                continue;
            if (validate && EquivAge(age, stored.toString()))
                continue;
            // The cells joined as JoinCells joins them, in one piece.
            const QString name = AgeNameCell(d, event, wife);
            const QString description = descriptions.of(d, e);
            CheckRow row = EventRow(d, e, {});
            if (validate)
                row.text = description % CellSep % name % CellSep % stored.view() % CellSep % age;
            else
                row.text = description % CellSep % name % CellSep % age;
            row.wifeAge = wife;
            row.stored = stored.toString();
            row.recommended = age;
            rows.push_back(std::move(row));
        }
    }
}

void ScanFormats(DisplayContext& d, Row first, Row last, std::vector<CheckRow>& rows)
{
    const SlotTables& t = d.active();
    DateParserContext lenient = d.parser();
    lenient.eventDateFormatCheck = true;
    DateParts parts;
    for (Row e = first; e <= last; ++e) {
        const QString date = t.EventRecords[e].Date.toString();
        if (date.isEmpty() || (date.startsWith(u'(') && date.endsWith(u')')))
            continue;
        // The owner is looked up only for the few dates not in the standard form.
        if (!date.startsWith(u'0') && ProcessDate(date, true, 0, parts, d.parser()))
            continue;
        if (OwnerDeleted(d, t.EventRecords[e]))
            continue;
        QString recommended;
        if (ProcessDate(date, false, 0, parts, lenient))
            recommended = FormatEncodedDate(parts, true);
        CheckRow row = EventRow(d, e, {date, recommended, EventOwnerLabel(d, t.EventRecords[e])});
        row.stored = date;
        row.recommended = recommended;
        rows.push_back(std::move(row));
    }
}

} // namespace

std::vector<CheckRow> ScanImprobableDates(DisplayContext& d, int threads)
{
    std::vector<CheckRow> rows;
    const EventYears years(d, threads);
    const auto scan = [&years](auto part) {
        return [&years, part](DisplayContext& c, Row first, Row last, std::vector<CheckRow>& out) {
            part(c, years, first, last, out);
        };
    };
    RunShares(d, d.active().IndiRecords.count(), threads, scan(ScanIndividualDates), rows);
    RunShares(d, d.active().FamRecords.count(), threads, scan(ScanFamilyDates), rows);
    return rows;
}

std::vector<CheckRow> ScanEventAges(DisplayContext& d, bool validate, int threads)
{
    std::vector<CheckRow> rows;
    BirthDays births(d.active().IndiRecords.count());
    RunShares(
        d, d.active().EventRecords.count(), threads,
        [validate, &births](DisplayContext& c, Row first, Row last, std::vector<CheckRow>& out) {
            ScanAges(c, validate, births, first, last, out);
        },
        rows);
    return rows;
}

std::vector<CheckRow> ScanDateFormats(DisplayContext& d, int threads)
{
    std::vector<CheckRow> rows;
    RunShares(d, d.active().EventRecords.count(), threads, ScanFormats, rows);
    return rows;
}

std::vector<CheckRow> ScanNonEvents(DisplayContext& d, int threads)
{
    std::vector<CheckRow> rows;
    RunShares(
        d, d.active().EventRecords.count(), threads,
        [](DisplayContext& c, Row first, Row last, std::vector<CheckRow>& out) {
            const SlotTables& t = c.active();
            for (Row e = first; e <= last; ++e) {
                const EventRecord& event = t.EventRecords[e];
                if (event.Asserted || !YesEvents.contains(event.Tag.view()) ||
                    OwnerDeleted(c, event))
                    continue;
                out.push_back(EventRow(c, e, {GridEventDesc(c, e), EventOwnerLabel(c, event)}));
            }
        },
        rows);
    return rows;
}

} // namespace rw
