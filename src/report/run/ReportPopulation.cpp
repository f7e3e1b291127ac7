/*
 * Settles who is in the report and under which number, then counts them for the introduction.
 * PrepareReportPopulation numbers the persons, drops those placed by association whose associates
 * are all gone, closes the gaps in the numbers and gathers the statistics last. The steps share
 * the InReport and EntryNumber fields of the model's persons and the branch list of the
 * population. Their order matters, because the statistics count by InReport and build references
 * from EntryNumber.
 */
#include "report/run/ReportPopulation.h"

#include "core/ReportMarks.h"
#include "dates/Ages.h"
#include "platform/SideBySide.h"
#include "report/citations/CitationWalk.h"
#include "report/language/RelativeGrammar.h"
#include "report/model/ReportModel.h"
#include "report/options/ReportOptions.h"
#include "report/population/ReportOrder.h"
#include "report/run/ReportRunState.h"
#include "report/text/CrossRefs.h"
#include "report/text/PersonNames.h"

namespace rw {

namespace {

// The range test lets callers pass 0 or a number that failed to parse; both count as not reported.
bool Reported(const ReportModel& model, qint32 person)
{
    return person > 0 && person <= model.ReportIndis.count() &&
           model.ReportIndis[person].InReport != 0;
}

// One sweep: the reported persons placed by association (in a branch after the connected
// ones) whose associates are all out of the report leave it, with their branches. True when
// anybody left.
bool PruneSweep(ReportModel& model, Population& population)
{
    // Built anew for each sweep, from the branches as the sweep before left them.
    const BranchIndex branches(population);
    bool removed = false;
    for (qint32 person = 1; person <= model.ReportIndis.count(); ++person) {
        ReportIndi& indi = model.ReportIndis[person];
        // Persons without associates and persons in the connected branches are never pruned,
        // whatever becomes of their associates.
        if (indi.InReport == 0 || indi.AssocRefs.isEmpty() ||
            branches.of(person) <= population.ConnectedLatchCount)
            continue;
        bool associateReported = false;
        for (const QString& part : indi.AssocRefs.toString().split(ListSep, Qt::SkipEmptyParts))
            associateReported |= Reported(model, part.toInt());
        if (associateReported)
            continue;
        // Takes effect at once. If person 9 hangs on person 5 alone and 5 leaves, 9 leaves in the
        // same sweep; if 5 hangs on 9, 5 was already passed and needs another sweep.
        indi.InReport = 0;
        indi.EntryNumber = 0;
        removed = true;
        // A negated root marks the branch as dropped and still tells whose it was. The search
        // starts at 2, so the first branch is never touched.
        for (size_t latch = 2; latch < population.LatchList.size(); ++latch)
            if (population.LatchList[latch].RootIndi == person)
                population.LatchList[latch].RootIndi = -person;
    }
    return removed;
}

// The numbers again in report order, over the persons still reported.
qint32 Renumber(ReportRunState& state)
{
    // The walk may meet a person more than once, and the first meeting gives the number: for the
    // order 4, 9, 4, person 4 gets 1 and person 9 gets 2.
    ReportModel& model = state.model;
    qint32 k = 0;
    std::vector<char> numbered(size_t(model.ReportIndis.count()) + 1, 0);
    ForEachReportPosition(model, state.population, state.options, state.generations,
                          [&](qint32 person) {
                              ReportIndi& indi = model.ReportIndis[person];
                              if (indi.InReport == 0 || numbered[size_t(person)])
                                  return true;
                              numbered[size_t(person)] = 1;
                              indi.EntryNumber = ++k;
                              return true;
                          });
    // PruneSweep clears the pruned person alone. Others who are still marked but no longer met by
    // the walk leave here, so the result equals the number of persons left.
    for (qint32 person = 1; person <= model.ReportIndis.count(); ++person)
        if (!numbered[size_t(person)] && model.ReportIndis[person].InReport != 0) {
            model.ReportIndis[person].InReport = 0;
            model.ReportIndis[person].EntryNumber = 0;
        }
    return k;
}

// The name is built without links, and the switches are set again on each call. The reference uses
// EntryNumber, so the numbering must be final. No person gives an empty entry.
IntroPerson Named(ReportRunState& state, qint32 person, int age)
{
    if (person <= 0)
        return {};
    state.text->names.HTMLNameLinks = 1;
    state.text->names.PDFNameLinks = 1;
    const QString name = FullName(*state.text, false, person);
    return {name, CrossRef(*state.text, state.model.ReportIndis[person].EntryNumber), age,
            NameInPossessive(state.text->phrases(), name)};
}

// The oldest person of a group and sex, with the age reached; the first met of equal ages.
struct Oldest {
    qint32 person = 0;
    // Below any age that is counted, so that a person who died at age 0 can still take the place.
    int age = -1;
};

// The persons' counts of the statistics over a run of persons: runs are counted side by side
// and added in person order, as one pass over all of them counts.
struct PersonTally {
    IntroStatistics s;   // its persons' counts
    Oldest oldest[3][2]; // direct, indirect, unconnected; male, female

    // Must be called with the runs in ascending order, as a tie keeps the person already held. A
    // new count in TallyPerson has to be added here too, or large reports lose it in all runs but
    // the first.
    void add(const PersonTally& later)
    {
        const IntroStatistics& l = later.s;
        s.persons += l.persons;
        s.males += l.males;
        s.females += l.females;
        s.agedMales += l.agedMales;
        s.agedFemales += l.agedFemales;
        s.ageSumMales += l.ageSumMales;
        s.ageSumFemales += l.ageSumFemales;
        s.indirectPersons += l.indirectPersons;
        s.unconnectedPersons += l.unconnectedPersons;
        for (int g = 0; g < 3; ++g)
            for (int x = 0; x < 2; ++x)
                if (later.oldest[g][x].age > oldest[g][x].age)
                    oldest[g][x] = later.oldest[g][x];
    }
};

void TallyPerson(const ReportModel& model, const Population& population,
                 const BranchIndex& branches, const AgeContext& ages, qint32 person, PersonTally& t)
{
    const ReportIndi& indi = model.ReportIndis[person];
    if (indi.InReport == 0)
        return;
    ++t.s.persons;
    // A person of any other sex counts among the persons but in neither sum, so males and females
    // may add up to less than the total.
    const bool male = indi.Sex.view() == u"M";
    const bool female = indi.Sex.view() == u"F";
    t.s.males += male;
    t.s.females += female;
    const qint32 latch = branches.of(person);
    // With a ConnectedLatchCount of 4, branches 0 and 1 are direct, 2 to 4 indirect, and 5 onwards
    // unconnected.
    const int group = latch <= 1 ? 0 : (latch <= population.ConnectedLatchCount ? 1 : 2);
    t.s.indirectPersons += group == 1;
    t.s.unconnectedPersons += group == 2;
    if (indi.BirthEvent <= 0 || indi.DeathEvent <= 0 || (!male && !female))
        return;
    const ReportEvent& birth = model.ReportEvents[indi.BirthEvent];
    const ReportEvent& death = model.ReportEvents[indi.DeathEvent];
    const std::optional<int> age =
        DateAgeNumber(birth.EventDateCode.toString(), birth.AltCalendarText.toString(),
                      death.EventDateCode.toString(), death.AltCalendarText.toString(), ages);
    // An unknown or negative age is left out of both the sum and the number of aged persons, so an
    // average made from them stays consistent.
    if (!age || *age < 0)
        return;
    (male ? t.s.agedMales : t.s.agedFemales) += 1;
    (male ? t.s.ageSumMales : t.s.ageSumFemales) += *age;
    Oldest& o = t.oldest[group][female ? 1 : 0];
    if (*age > o.age)
        o = {person, *age};
}

// The persons' counts, in runs side by side on a large report.
PersonTally TallyPersons(const ReportRunState& state, unsigned threads)
{
    const ReportModel& model = state.model;
    const BranchIndex branches(state.population);
    const AgeContext ages{state.text->dates, state.phrases};
    const qint32 count = model.ReportIndis.count();
    // Below 16384 persons one run does it all. Above that the division into 32 does not depend on
    // the thread count.
    const size_t runs = count < (1 << 14) ? 1 : 32;
    std::vector<PersonTally> tallies(runs);
    RunAllTasks(runs, runs == 1 ? 1 : threads, [&](size_t k) {
        // With 20000 persons the runs hold 625 each: 1 to 625, then 626 to 1250. One run ends just
        // before the next begins, and the 64-bit product cannot overflow. Each task writes to its
        // own tally alone, so no lock is needed.
        const qint32 from = qint32(qint64(count) * qint64(k) / qint64(runs)) + 1;
        const qint32 to = qint32(qint64(count) * qint64(k + 1) / qint64(runs));
        for (qint32 person = from; person <= to; ++person)
            TallyPerson(model, state.population, branches, ages, person, tallies[k]);
    });
    for (size_t k = 1; k < runs; ++k)
        tallies[0].add(tallies[k]);
    return tallies[0];
}

void GatherStatistics(ReportRunState& state)
{
    const ReportModel& model = state.model;
    const PersonTally t = TallyPersons(state, state.request.preparationThreads);
    IntroStatistics& s = state.statistics;
    // Replaces the whole record, so the family counts and names must be filled in after it.
    s = t.s;
    const auto& oldest = t.oldest;
    for (qint32 family = 1; family <= model.ReportFams.count(); ++family) {
        const ReportFam& f = model.ReportFams[family];
        // One reported partner is enough for the family to count.
        if (!Reported(model, f.Husband) && !Reported(model, f.Wife))
            continue;
        ++s.families;
        qint32 children = 0;
        // Follows the chain of child links until a link of 0. Of three children with one reported,
        // the family adds 1 to childTotal and counts as a family with children.
        for (qint32 link = f.FirstChildLink; link > 0; link = model.ChildLinks[link].Next)
            children += Reported(model, model.ChildLinks[link].Row);
        s.familiesWithChildren += children > 0;
        s.childTotal += children;
    }
    s.subject = Named(state, state.text->ReportSubject(), 0);
    // The rows and columns must match the group and sex indexes that TallyPerson uses. A slot for
    // which nobody was found stays empty.
    IntroPerson* slots[3][2] = {{&s.oldestMaleDirect, &s.oldestFemaleDirect},
                                {&s.oldestMaleIndirect, &s.oldestFemaleIndirect},
                                {&s.oldestMaleUnconnected, &s.oldestFemaleUnconnected}};
    for (int g = 0; g < 3; ++g)
        for (int x = 0; x < 2; ++x)
            if (oldest[g][x].person > 0)
                *slots[g][x] = Named(state, oldest[g][x].person, oldest[g][x].age);
}

} // namespace

qint32 PrepareReportPopulation(ReportRunState& state)
{
    state.progress(state.run.GuiStr(QStringLiteral("Structuring report (sequencing individuals)")) +
                   QStringLiteral("..."));
    qint32 total = NumberReportPersons(state.model, state.population, state.text->membership(),
                                       state.options, state.generations);
    // Different counts mean that there are branches placed by association; otherwise nobody can be
    // pruned. The loop ends because a sweep that returns true has taken at least one person out.
    if (state.population.LastAssociatedLatch != state.population.ConnectedLatchCount) {
        bool pruned = false;
        while (PruneSweep(state.model, state.population))
            pruned = true;
        if (pruned)
            total = Renumber(state);
    }
    GatherStatistics(state);
    return total;
}

} // namespace rw
