// The data checks over a large tree: 1,000,000 individuals with a name, a dated birth, death
// and occupation (every fifth with an age), 350,000 families with a dated marriage, partner and
// child links, notes, sources with citations, repositories and submitters, the back references
// built. Reports the seconds of every check's scan (the first reading of the event dates fills
// their display cache: the improbable-dates figure includes it) and the rows it found;
// RW_BENCH_CHECKS="add-ages,names" times only the checks it names.
#include "BenchMain.h"
#include "checks/CheckScans.h"
#include "core/RunContext.h"
#include "store/BackRefs.h"
#include "store/RecordStore.h"
#include "store/RefLists.h"

#include <QCoreApplication>

#include "BenchSupport.h"

#include <benchmark/benchmark.h>

namespace rw {
namespace {

// An unset, unreadable, zero or negative value falls back to the million, since
// qEnvironmentVariableIntValue gives 0 when it has no number.
const Row People = qEnvironmentVariableIntValue("RW_BENCH_PEOPLE") > 0
                       ? qEnvironmentVariableIntValue("RW_BENCH_PEOPLE")
                       : 1'000'000;
// Must stay below People, because it is initialised from it in order of declaration. Couples use
// up two people per family, 700,000 of the million, which leaves the rest to be children.
const Row Families = People * 7 / 20;

const char* const GivenNames[] = {"Anna", "Johan", "Maria", "Erik", "Karin", "Lars", "Ingrid"};
const char* const Surnames[] = {"Berg", "Lindqvist", "Andersson", "Nilsson", "Holm", "Ek"};
const char* const Months[] = {"JAN", "FEB", "MAR", "APR", "MAY", "JUN",
                              "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};

QString Day(Row i, int year)
{
    return QStringLiteral("%1 %2 %3").arg(1 + i % 28).arg(QLatin1String(Months[i % 12])).arg(year);
}

// Mostly full days, some years alone, some qualified, one in a thousand month first.
QString DateOf(Row i, int year)
{
    // The last digit of i picks the form: 0, 1 and 2 take a tenth each and the other seven tenths
    // are full dates. The month-first case sits among those, as 7, 1007 and so on end in 7; i =
    // 1007 in 1750 gives "DEC 28 1750".
    switch (i % 10) {
    case 0:
        return QStringLiteral("ABT %1").arg(year);
    case 1:
        return QString::number(year);
    case 2:
        return QStringLiteral("BET %1 AND %2").arg(year).arg(year + 2);
    default:
        return i % 1000 == 7 ? QStringLiteral("%1 %2 %3")
                                   .arg(QLatin1String(Months[i % 12]))
                                   .arg(1 + i % 28)
                                   .arg(year)
                             : Day(i, year);
    }
}

QString Id(char kind, Row n)
{
    return QLatin1Char(kind) + QString::number(n);
}

Row AddEvent(SlotTables& t, Text& rows, const char* tag, const QString& date, const Text& owner,
             bool family)
{
    const Row e = t.EventRecords.append();
    // The reference holds only while no further event is appended, which is why callers get the
    // row number back and index the table again.
    EventRecord& ev = t.EventRecords[e];
    ev.Tag = QLatin1String(tag);
    ev.Date = date;
    ev.OwnerId = owner;
    ev.IsFamilyEvent = family ? FlagTrue : FlagFalse;
    ev.Asserted = FlagTrue;
    AppendListEntry(rows, e);
    return e;
}

void AddPeople(RecordStore& store, Row sources)
{
    SlotTables& t = store.active();
    for (Row i = 1; i <= People; ++i) {
        const Row r = t.IndiRecords.append();
        // p stays bound while names, events and citations are appended, since those go to other
        // tables; IndiRecords does not grow until the next person.
        IndiRecord& p = t.IndiRecords[r];
        p.Id = Id('I', i);
        // Odd numbers are men and even ones women, which AddFamilies relies on when it pairs 2f -
        // 1 with 2f. One in a thousand has U instead, such as I3, the husband of F2.
        p.Sex = i % 1000 == 3 ? QStringLiteral("U")
                              : (i % 2 ? QStringLiteral("M") : QStringLiteral("F"));
        store.AddToITable(p.Id.view(), r);
        const Row n = t.NameRecords.append();
        NameRecord& name = t.NameRecords[n];
        name.Given = QLatin1String(GivenNames[i % 7]);
        name.Surname = QLatin1String(Surnames[i % 6]);
        if (i % 50 == 0)
            name.Given = name.Given.toString().toLower();
        AppendListEntry(p.NameRows, n);
        // Births span 1600 to 1899, deaths follow 60 to 79 years later and the occupation 30 years
        // later, in line with the age of 30y. Person 50 gets "ABT 1650", "26 JUN 1720" and "28 AUG
        // 1680"; the shifts i + 3 and i + 5 give the events of one person different forms and
        // days.
        const int born = 1600 + int(i % 300);
        const Row birth = AddEvent(t, p.EventRows, "BIRT", DateOf(i, born), p.Id, false);
        AddEvent(t, p.EventRows, "DEAT", DateOf(i + 3, born + 60 + int(i % 20)), p.Id, false);
        const Row work = AddEvent(t, p.EventRows, "OCCU", Day(i + 5, born + 30), p.Id, false);
        if (i % 5 == 0)
            t.EventRecords[work].Rare.edit().Age = QStringLiteral("30y");
        if (i % 10 == 0) {
            const Row c = t.CiteRecords.append();
            // The remainder keeps the number within S1 to S20000: person 10 cites S2 and person
            // 200,000 cites S1. These ids are written before AddSharedRecords creates the sources.
            t.CiteRecords[c].SourceId = Id('S', 1 + (i / 10) % sources);
            AppendListEntry(t.EventRecords[birth].CiteRows, c);
        }
    }
}

void AddFamilies(RecordStore& store)
{
    SlotTables& t = store.active();
    for (Row f = 1; f <= Families; ++f) {
        const Row r = t.FamRecords.append();
        FamRecord& fam = t.FamRecords[r];
        fam.Id = Id('F', f);
        store.AddToFTable(fam.Id.view(), r);
        fam.Married = f % 100 == 0 ? 0 : 1;
        // The numbers serve both as ids and as rows of IndiRecords below, so AddPeople must have
        // filled an empty store first, with I1 in row 1.
        const Row husband = 2 * f - 1, wife = 2 * f;
        fam.HusbandId = Id('I', husband);
        fam.WifeId = Id('I', wife);
        for (const Row partner : {husband, wife}) {
            const Row link = t.FamsLinkRecords.append();
            t.FamsLinkRecords[link].FamilyId = fam.Id;
            AppendListEntry(t.IndiRecords[partner].FamsRows, link);
        }
        // Children come after all the partners: F1 gets I700001 and F300000 gets I1000000. The
        // last 50,000 families would run past People and stay childless.
        const Row child = 2 * Families + f;
        if (child <= People) {
            fam.ChildIds = ListSep + Id('I', child);
            const Row link = t.FamcLinkRecords.append();
            t.FamcLinkRecords[link].FamilyId = fam.Id;
            t.FamcLinkRecords[link].PediCode = f % 100 == 1 ? 0 : 1;
            AppendListEntry(t.IndiRecords[child].FamcRows, link);
        }
        // The husband's birth year uses the same remainder, so he marries 25 years after his
        // birth: I1 is born in 1601 and F1 is dated 1626.
        AddEvent(t, fam.EventRows, "MARR", DateOf(f, 1625 + int(husband % 300)), fam.Id, true);
    }
}

void AddSharedRecords(RecordStore& store, Row sources)
{
    SlotTables& t = store.active();
    // sources has to be at least 10, or repos is 0 and the remainder below divides by zero. With
    // 20,000 sources there are 2000 cited repositories, R1 to R2000.
    const Row repos = sources / 10;
    for (Row s = 1; s <= sources; ++s) {
        const Row r = t.SourceRecords.append();
        t.SourceRecords[r].Id = Id('S', s);
        t.SourceRecords[r].Title = QStringLiteral("Parish register %1").arg(s);
        store.AddToSTable(t.SourceRecords[r].Id.view(), r);
        const Row cite = t.RepoCiteRecords.append();
        t.RepoCiteRecords[cite].RepoId = Id('R', 1 + s % repos);
        t.SourceRecords[r].RepoCiteRow = cite;
    }
    for (Row s = 1; s <= sources / 20; ++s) // uncited ones
        t.SourceRecords[t.SourceRecords.append()].Id = Id('S', sources + s);
    // The 50 extra repositories, R2001 to R2050, lie beyond the range the sources name, so nothing
    // refers to them.
    for (Row r = 1; r <= repos + 50; ++r) {
        const Row row = t.RepoRecords.append();
        t.RepoRecords[row].Id = Id('R', r);
        store.AddToRTable(t.RepoRecords[row].Id.view(), row);
    }
    for (Row n = 1; n <= People / 10; ++n) {
        const Row row = t.NoteRecords.append();
        t.NoteRecords[row].Id = Id('N', n);
        t.NoteRecords[row].Text = QStringLiteral("A note about the family");
        store.AddToNTable(t.NoteRecords[row].Id.view(), row);
        // Even notes hang on person 5n, so note 2 goes to I10 and note 100,000 to I500000; odd
        // notes have no referrer.
        if (n % 2 == 0)
            AppendListEntry(t.IndiRecords[n * 5].NoteRows, row);
    }
    for (Row u = 1; u <= 10; ++u) {
        const Row row = t.SubmRecords.append();
        t.SubmRecords[row].Id = Id('U', u);
        // Only the first five submitters are named by a person; the other five stay unreferenced.
        if (u <= 5)
            t.IndiRecords[u].SubmIds = ListSep + Id('U', u);
    }
}

template <class F> double Seconds(F&& work)
{
    const double t0 = bench::WallSeconds();
    work();
    return bench::WallSeconds() - t0;
}

void BM_EveryCheckOverAMillion(benchmark::State& state)
{
    RunContext ctx;
    RecordStore store(ctx);
    const Row sources = 20'000;
    // The order matters: families write links into rows that AddPeople made, shared records attach
    // notes and submitters to them, and the back references can be built only once those links are
    // in place.
    AddPeople(store, sources);
    AddFamilies(store);
    AddSharedRecords(store, sources);
    InsertBackReferences(store);
    DisplayContext d(store);
    for (auto _ : state) {
        double total = 0;
        std::vector<CheckId> ids = ValidationChecks();
        ids.push_back(CheckId::AddAges);
        const QStringList only =
            qEnvironmentVariable("RW_BENCH_CHECKS").split(u',', Qt::SkipEmptyParts);
        // An unset or empty variable leaves the list whole. A name that matches no check selects
        // nothing, and with no match at all no scan runs and all_s is 0.
        if (!only.isEmpty())
            std::erase_if(ids, [&](CheckId id) { return !only.contains(CheckName(id)); });
        for (const CheckId id : ids) {
            size_t rows = 0;
            // The result list is a temporary, so the time includes freeing it as well as building
            // it.
            const double s = Seconds([&] { rows = RunCheck(d, id).size(); });
            total += s;
            state.counters[(CheckName(id) + QStringLiteral("_s")).toStdString()] = s;
            state.counters[(CheckName(id) + QStringLiteral("_rows")).toStdString()] = double(rows);
        }
        state.counters["all_s"] = total;
    }
    state.counters["peak_rss_MiB"] = bench::PeakResidentMiB();
}
// A single iteration, because a second would find the date cache already filled and overwrite the
// counters with those lower times.
BENCHMARK(BM_EveryCheckOverAMillion)->Iterations(1)->Unit(benchmark::kSecond);

} // namespace
} // namespace rw

int main(int argc, char** argv)
{
    return rw::bench::RunBenchmarks(argc, argv);
}
