// The record store at the size of a large tree: 1,000,000 individuals, 350,000 families and
// 3,000,000 events generated as the GEDCOM reader would enter them, then the back references and
// both libraries. Reports the time of each step, the peak resident size and the time of one
// identifier lookup.
#include "BenchMain.h"
#include "core/RunContext.h"
#include "store/BackRefs.h"
#include "store/Libraries.h"
#include "store/RecordStore.h"
#include "store/RefLists.h"

#include <QCoreApplication>

#include "BenchSupport.h"

#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <chrono>
#include <random>
#include <time.h>

namespace rw {
namespace {

// Builds a family tree in memory from arithmetic and seeded random draws, then times the work the
// store does on it. Pools prepares the texts before the clock starts, Generator enters the rows,
// and BM_MillionPeople runs the back references, the place library, the media library and the
// lookups in that order on the same store. Row numbers carry the links: individuals are appended
// in ascending order to an empty table and person 2f is later taken as row 2f, so the order of the
// loops matters. Generator keeps references to the store and the pools, and both must outlive it.
constexpr Row People = 1'000'000;
constexpr Row Families = 350'000;
constexpr Row MediaObjects = 100'000;
constexpr int DistinctPlaces = 60'000;
constexpr int DistinctSurnames = 20'000;
constexpr int MediaFiles = 80'000;

const char16_t* const GivenNames[] = {u"Anna",     u"Johan",  u"Maria", u"Erik",   u"Karin",
                                      u"Lars",     u"Ingrid", u"Nils",  u"Elsa",   u"Per",
                                      u"Kristina", u"Olof",   u"Brita", u"Anders", u"Sigrid"};
const char16_t* const Months[] = {u"JAN", u"FEB", u"MAR", u"APR", u"MAY", u"JUN",
                                  u"JUL", u"AUG", u"SEP", u"OCT", u"NOV", u"DEC"};

using bench::CpuSeconds;
using bench::PeakResidentMiB;

// Prefix and number as one text ("I123"), as the reader has it from the file.
Text Numbered(char16_t prefix, Row n)
{
    // The prefix takes one place and leaves eleven for the digits; the largest number used here,
    // 1,000,000, needs seven. The result of WriteDecimal serves as the digit count, so no
    // terminating zero is needed.
    char16_t buf[12];
    buf[0] = prefix;
    return Text(QStringView(buf, 1 + WriteDecimal(buf + 1, n)));
}

// The NAME line of a given name and a surname ("Anna /Berg/"), made in one piece as the reader
// takes it from the file.
Text NameLine(QStringView given, QStringView surname)
{
    char16_t buf[64];
    qsizetype n = 0;
    // Copies as much of s as still fits and advances n, so a line over 64 characters is cut. The
    // longest name from these pools, Kristina with a five-digit surname, comes to 8 + 2 + 12 + 1 =
    // 23.
    auto put = [&](QStringView s) {
        const qsizetype k = std::min<qsizetype>(s.size(), qsizetype(std::size(buf)) - n);
        std::copy_n(s.utf16(), k, buf + n);
        n += k;
    };
    put(given);
    put(u" /");
    put(surname);
    put(u"/");
    return Text(QStringView(buf, n));
}

// The texts the rows draw their values from, formatted before the timed part: the store is
// measured, not QString::arg. Rows share these blocks where a reader gives every row its own
// copy, so the resident figure counts each distinct value once.
struct Pools {
    Pools()
    {
        std::mt19937 rng{4242};
        // The remainder picks the county: 27 gives "Parish 27, County 2, Sweden", and 2,400
        // parishes share each county.
        for (int i = 0; i < DistinctPlaces; ++i)
            places.push_back(QStringLiteral("Parish %1, County %2, Sweden").arg(i).arg(i % 25));
        for (int i = 0; i < DistinctSurnames; ++i)
            surnames.push_back(QStringLiteral("Surname%1").arg(i));
        // Days stop at 28 so that every month drawn gives a real date; the years run from 1700 to
        // 1999.
        for (int i = 0; i < 4000; ++i)
            dates.push_back(QStringLiteral("%1 %2 %3")
                                .arg(rng() % 28 + 1)
                                .arg(QStringView(Months[rng() % 12]))
                                .arg(1700 + rng() % 300));
        for (const char16_t* given : GivenNames)
            givenNames.push_back(Text(given));
        for (int i = 0; i < MediaFiles; ++i)
            mediaFiles.push_back(QStringLiteral("/home/user/Pictures/family/scan%1.jpg").arg(i));
    }
    std::vector<Text> places, surnames, dates, givenNames, mediaFiles;
    const Text birth{u"BIRT"}, death{u"DEAT"}, residence{u"RESI"}, marriage{u"MARR"};
    const Text male{u"M"}, female{u"F"};
};

class Generator {
public:
    Generator(RecordStore& store, const Pools& pools)
        : store_(store), t_(store.active()), pools_(pools)
    {
    }

    void fill()
    {
        // Only these two tables are sized ahead; the others grow inside the timed part. The
        // 350,000 marriages and 2,650,000 events of individuals fill the second reservation
        // exactly.
        t_.IndiRecords.reserve(People);
        t_.EventRecords.reserve(3'000'000);
        for (Row f = 1; f <= Families; ++f)
            addFamily(f);
        for (Row p = 1; p <= People; ++p)
            addPerson(p);
        // Linking waits until all families and individuals are entered, because it copies
        // identifiers out of rows of both tables.
        for (Row f = 1; f <= Families; ++f)
            linkFamily(f);
        for (Row m = 1; m <= MediaObjects; ++m)
            addMedia(m);
    }

private:
    // The reference ev stays in use while a place row is appended, which goes into another table.
    // ownerId likewise refers into a family's or an individual's row, and neither of those tables
    // grows here. About seven events in ten get a place row of their own, even when the place text
    // repeats; the others leave PlaceRow as append set it.
    Row addEvent(const Text& tag, const Text& ownerId, bool family)
    {
        const Row e = t_.EventRecords.append();
        EventRecord& ev = t_.EventRecords[e];
        ev.Tag = tag;
        ev.Date = pools_.dates[rng_() % pools_.dates.size()];
        ev.OwnerId = ownerId;
        ev.IsFamilyEvent = family ? FlagTrue : FlagFalse;
        if (rng_() % 10 < 7) {
            const Row p = t_.PlaceDetailRecords.append();
            const int place = int(rng_() % DistinctPlaces);
            t_.PlaceDetailRecords[p].Place = pools_.places[size_t(place)];
            ev.PlaceRow = p;
        }
        return e;
    }

    // Enters the family with its marriage event only; the spouses and children have no rows yet
    // and are filled in by linkFamily.
    void addFamily(Row f)
    {
        const Row row = t_.FamRecords.append();
        FamRecord& fam = t_.FamRecords[row];
        fam.Id = Numbered(u'F', f);
        store_.AddToFTable(fam.Id.view(), row);
        AppendListEntry(fam.EventRows, addEvent(pools_.marriage, fam.Id, true));
    }

    void addPerson(Row p)
    {
        const Row row = t_.IndiRecords.append();
        IndiRecord& person = t_.IndiRecords[row];
        person.Id = Numbered(u'I', p);
        store_.AddToITable(person.Id.view(), row);
        // Odd rows are male because linkFamily makes 2f - 1 the husband and 2f the wife.
        person.Sex = (p % 2) ? pools_.male : pools_.female;

        const Row n = t_.NameRecords.append();
        NameRecord& name = t_.NameRecords[n];
        name.Given = pools_.givenNames[rng_() % pools_.givenNames.size()];
        name.Surname = pools_.surnames[rng_() % DistinctSurnames];
        name.ImportedName = NameLine(name.Given.view(), name.Surname.view());
        AppendListEntry(person.NameRows, n);

        // 2.65 events a person on average, so that with the marriages there are 3,000,000.
        const int events = (p % 20 < 13) ? 3 : 2;
        // Tags are taken from the front, so everyone has a birth and a death, and thirteen people
        // in twenty a residence as well: (13 * 3 + 7 * 2) / 20 = 2.65.
        const Text* const tags[] = {&pools_.birth, &pools_.death, &pools_.residence};
        for (int i = 0; i < events; ++i)
            AppendListEntry(person.EventRows, addEvent(*tags[i], person.Id, false));
    }

    // Husband, wife and about two children each, with the links of both sides.
    void linkFamily(Row f)
    {
        FamRecord& fam = t_.FamRecords[f];
        // Family 1 takes rows 1 and 2, family 350,000 takes rows 699,999 and 700,000, so no one is
        // a spouse in two families.
        const Row husband = 2 * f - 1, wife = 2 * f;
        fam.HusbandId = t_.IndiRecords[husband].Id;
        fam.WifeId = t_.IndiRecords[wife].Id;
        for (Row spouse : {husband, wife}) {
            const Row l = t_.FamsLinkRecords.append();
            t_.FamsLinkRecords[l].FamilyId = fam.Id;
            AppendListEntry(t_.IndiRecords[spouse].FamsRows, l);
        }
        for (int c = 0; c < 2; ++c) {
            // Children start after the last spouse: family 1 gets rows 700,001 and 700,002, family
            // 150,000 gets 999,999 and 1,000,000. From family 150,001 on the row passes People and
            // the loop ends without a child. No one is both a spouse and a child, so the tree is
            // two generations deep.
            const Row child = 2 * Families + 1 + (f - 1) * 2 + c;
            if (child > People)
                break;
            // The separator goes before each identifier, the first one included, so a list that is
            // not empty starts with ListSep.
            fam.ChildIds.append(ListSep + t_.IndiRecords[child].Id.toString());
            const Row l = t_.FamcLinkRecords.append();
            t_.FamcLinkRecords[l].FamilyId = fam.Id;
            t_.FamcLinkRecords[l].PediCode = 1;
            AppendListEntry(t_.IndiRecords[child].FamcRows, l);
        }
    }

    void addMedia(Row m)
    {
        const Row row = t_.MediaRecords.append();
        MediaRecord& media = t_.MediaRecords[row];
        media.Id = Numbered(u'M', m);
        // With 100,000 objects over 80,000 files, object 80,001 gets the same path as object 1,
        // and 20,000 paths are used twice.
        media.File = pools_.mediaFiles[size_t(m % MediaFiles)];
        store_.AddToOTable(media.Id.view(), row);
        // The draw starts at 0 and rows at 1, hence the added one. A person may own several
        // objects or none.
        AppendListEntry(t_.IndiRecords[Row(rng_() % People) + 1].MediaRows, row);
    }

    RecordStore& store_;
    SlotTables& t_;
    const Pools& pools_;
    std::mt19937 rng_{4242};
};

void BM_MillionPeople(benchmark::State& state)
{
    using Clock = std::chrono::steady_clock;
    auto seconds = [](Clock::time_point a, Clock::time_point b) {
        return std::chrono::duration<double>(b - a).count();
    };
    for (auto _ : state) {
        RunContext ctx;
        ctx.flags().processActive = true;
        auto store = std::make_unique<RecordStore>(ctx);
        // Stays set through the fill, the back references and both libraries, and is cleared
        // before the lookups.
        store->flags().ReadingGedcom = true;

        const Pools pools;
        const double cpu0 = CpuSeconds();
        const auto t0 = Clock::now();
        Generator(*store, pools).fill();
        const auto t1 = Clock::now();
        InsertBackReferences(*store);
        const auto t2 = Clock::now();
        RecreatePlaceLibrary(*store);
        // Splits the library time: libraries_s covers both libraries, media_library_s the second
        // alone, and their difference is the place library.
        const auto t2m = Clock::now();
        CreateMediaLibrary(*store, false);
        const auto t3 = Clock::now();
        const double cpu3 = CpuSeconds();
        store->flags().ReadingGedcom = false;

        // Identifier lookups of present and absent identifiers, in random order.
        std::mt19937 rng(7);
        std::vector<QString> ids;
        // Numbers run up to 1,100,000, so about one lookup in eleven asks for an individual that
        // was not entered. The texts are made before t4 to keep their formatting out of the lookup
        // time, and they carry a small i where the rows were entered with a capital one.
        for (int i = 0; i < 200'000; ++i)
            ids.push_back(QStringLiteral("i%1").arg(rng() % (People + People / 10) + 1));
        const auto t4 = Clock::now();
        Row sum = 0;
        for (const QString& id : ids)
            sum += store->GetITableInd(id);
        const auto t5 = Clock::now();
        benchmark::DoNotOptimize(sum);

        state.counters["fill_s"] = seconds(t0, t1);
        state.counters["backrefs_s"] = seconds(t1, t2);
        state.counters["libraries_s"] = seconds(t2, t3);
        state.counters["media_library_s"] = seconds(t2m, t3);
        state.counters["build_total_s"] = seconds(t0, t3);
        // Processor time over the same span as build_total_s; a value above that total means that
        // several threads worked at once.
        state.counters["build_cpu_s"] = cpu3 - cpu0;
        state.counters["lookup_ns"] = seconds(t4, t5) * 1e9 / double(ids.size());
        state.counters["peak_rss_MiB"] = PeakResidentMiB();
        state.counters["places"] = double(store->active().PlaceLibrary.count());
        state.counters["media_files"] = double(store->active().MediaLibrary.count());
        state.counters["events"] = double(store->active().EventRecords.count());
    }
}
// One iteration, since each would build the whole tree again and overwrite the counters of the one
// before.
BENCHMARK(BM_MillionPeople)->Iterations(1)->Unit(benchmark::kSecond);

} // namespace
} // namespace rw

int main(int argc, char** argv)
{
    return rw::bench::RunBenchmarks(argc, argv);
}
