/*
 * Gives the persons of a report their numbers and walks its notes and sources in one fixed order,
 * so that the numbers set in the numbering pass hold when the text is written. NumberReportPersons
 * has to run first, because the later steps read InReport and EntryNumber. PrepareCitations then
 * flags sources, builds the picture list and runs the numbering pass, while WalkCitations runs
 * either pass on request. Both end in WalkPositions, which cites persons with their families, then
 * pictures, then the two sections. The steps share their state through the CitationContext, which
 * holds the run's current pass and the picture list.
 */
#include "report/citations/CitationWalk.h"

#include "platform/SideBySide.h"
#include "report/citations/CitationFlagging.h"
#include "report/citations/CitationLists.h"
#include "report/citations/CitationRun.h"
#include "report/citations/NotesSection.h"
#include "report/citations/ReportPictures.h"
#include "report/citations/SourcesSection.h"
#include "report/model/ReportModel.h"
#include "report/options/ReportOptions.h"
#include "report/population/Membership.h"
#include "report/population/Population.h"
#include "report/population/ReportOrder.h"
#include "report/text/SentenceContext.h"

#include <algorithm>

namespace rw {

std::vector<qint32> GenerationOrder(const Population& population, const ReportOptions& options,
                                    int order)
{
    const bool subjectFirst = options.PeerGenerationFirst == 1;
    std::vector<qint32> generations;
    // With the subject first, generation 0 goes in as 9999 or -9999, so that either sort brings it
    // to the front, where it is turned back into 0. For generations -2 to 1 and order 1 the list
    // is -2, -1, 9999, 1, sorted 9999, 1, -1, -2, and returned as 0, 1, -1, -2.
    for (qint32 g = population.counts.MinGeneration; g <= population.counts.MaxGeneration; ++g)
        generations.push_back(subjectFirst && g == 0 ? (order == 1 ? 9999 : -9999) : g);
    if (order == 1)
        std::sort(generations.begin(), generations.end(), std::greater<>());
    else
        std::sort(generations.begin(), generations.end());
    if (subjectFirst && !generations.empty())
        generations.front() = 0;
    return generations;
}

// ScopeAll overrides the rest; otherwise the sign of the generation picks the one option that
// decides. With only ScopeEarlier set, -2 and -1 pass while 0 and 1 do not.
bool ReportThisGen(const ReportOptions& options, qint32 generation)
{
    if (options.ScopeAll != 0)
        return true;
    if (generation < 0)
        return options.ScopeEarlier != 0;
    if (generation > 0)
        return options.ScopeLater != 0;
    return options.IncludePeerGeneration != 0;
}

void ForEachReportPosition(const ReportModel& model, const Population& population,
                           const ReportOptions& options, const std::vector<qint32>& generations,
                           const std::function<bool(qint32 person)>& visit)
{
    const bool beyondFirstLatch = options.IncludeIndirect == 1 || options.IncludeAssociated == 1 ||
                                  options.IncludeUnconnected == 1;
    // Latches count from 1, and leading ones without a root person are passed over, so the single
    // latch walked in the narrow case is the first that has a root.
    qint32 first = 1;
    while (first <= population.LatchCount() && population.LatchList[size_t(first)].RootIndi <= 0)
        ++first;
    // Filtering keeps the caller's order of generations, on which the report order rests.
    std::vector<qint32> reported;
    for (const qint32 g : generations)
        if (ReportThisGen(options, g))
            reported.push_back(g);
    // A row beyond ReportIndis answers true without reaching visit: it is skipped, and the walk
    // goes on to the next person.
    ForEachBranchPerson(
        population, first, beyondFirstLatch ? population.LatchCount() : first, reported,
        [&](qint32, qint32, qint32 i) { return i > model.ReportIndis.count() || visit(i); });
}

qint32 NumberReportPersons(ReportModel& model, const Population& population,
                           const Membership& membership, const ReportOptions& options,
                           const std::vector<qint32>& generations)
{
    // Marks of an earlier run are cleared first, since InReport also serves below to tell whether
    // a person has already been numbered.
    for (qint32 i = 1; i <= model.ReportIndis.count(); ++i) {
        model.ReportIndis[i].EntryNumber = 0;
        model.ReportIndis[i].InReport = 0;
    }
    qint32 k = 0;
    ForEachReportPosition(model, population, options, generations, [&](qint32 i) {
        ReportIndi& p = model.ReportIndis[i];
        // A person met at a second position keeps the first number. Positions 5, 3, 5, 8 with 3
        // suppressed give person 5 number 1 and person 8 number 2, and the result is 2: suppressed
        // persons leave no gap.
        if (p.InReport != 0)
            return true;
        const bool suppressed = membership.SuppressPerson(i);
        p.Suppressed = suppressed ? -1 : 0;
        if (suppressed)
            return true;
        p.InReport = -1;
        p.EntryNumber = ++k;
        return true;
    });
    return k;
}

namespace {

// The family's lists are built with its later-narrated partner: the other partner is missing,
// has no report number or has a lower one, or this is the last person of the report.
bool FamilyBuiltWith(const ReportModel& model, qint32 person, qint32 family, qint32 lastNumber)
{
    const ReportFam& f = model.ReportFams[family];
    const qint32 own = model.ReportIndis[person].EntryNumber;
    if (own == lastNumber || f.Husband == 0 || f.Wife == 0)
        return true;
    // A partner outside the report has number 0, which is below any reported person's, so the
    // family falls to the reported one. With husband 4 and wife 9 it is built at 9 and passed over
    // at 4, which keeps its citations from being made twice.
    const auto earlier = [&](qint32 partner) {
        return partner != person && partner <= model.ReportIndis.count() &&
               model.ReportIndis[partner].EntryNumber < own;
    };
    return earlier(f.Husband) || earlier(f.Wife);
}

// Puts the run back into the writing pass on every way out of the walk, an early return or an
// exception included.
struct PassGuard {
    CitationRun& run;
    ~PassGuard() { run.pass = CitationPass::Writing; }
};

} // namespace

// Returns 0 when no person is numbered.
qint32 LastReportNumber(const ReportModel& model)
{
    qint32 last = 0;
    for (qint32 i = 1; i <= model.ReportIndis.count(); ++i)
        last = std::max(last, model.ReportIndis[i].EntryNumber);
    return last;
}

void CitePerson(CitationContext& context, qint32 person, qint32 lastNumber, CitationSink* sink)
{
    const SentenceContext& text = context.text;
    const ReportModel& model = text.model();
    const ReportOptions& o = text.options();
    const Membership& membership = text.membership();
    if (person < 1 || person > model.ReportIndis.count() || model.ReportIndis[person].InReport == 0)
        return;
    const bool notesOn = o.IncludeNotes == 1;
    const bool sourcesOn = o.IncludeSources == 1;
    // Withholding a person's details empties only that person's own two lists. The sink is still
    // called, and the families below are still cited.
    const bool shown = !membership.ExcludeDetails(person) && !membership.ReportAsLivingPer(person);
    // Notes are built before sources because both calls may hand out numbers as they go; swapping
    // them would shift the numbers. In the numbering pass the calls matter for that effect, not
    // for the strings.
    const QString notes = notesOn && shown ? PersonNoteRefStr(context, person) : QString();
    const QString sources = sourcesOn && shown ? PersonSourceRefStr(context, person) : QString();
    if (sink)
        sink->person(person, notes, sources);
    if (membership.SpousesInReport(person) <= 0)
        return;
    const ReportIndi& p = model.ReportIndis[person];
    qint32 node = p.FirstSpouseLink;
    // The links form a chain of rows counted from 1. The limit of SpouseFamCount steps ends the
    // loop even if the chain runs back into itself.
    for (qint32 k = 0; k < p.SpouseFamCount && node > 0 && node <= model.SpouseLinks.count();
         ++k, node = model.SpouseLinks[node].Next) {
        const qint32 f = model.SpouseLinks[node].Family;
        if (f < 1 || f > model.ReportFams.count() || !FamilyBuiltWith(model, person, f, lastNumber))
            continue;
        const QString familyNotes = notesOn ? FamilyNoteRefStr(context, f) : QString();
        const QString familySources = sourcesOn ? FamilySourceRefStr(context, f) : QString();
        if (sink)
            sink->family(f, familyNotes, familySources);
    }
}

void NumberPersonsCitations(CitationContext& context, const std::vector<qint32>& persons,
                            qint32 lastNumber, unsigned threads)
{
    // The reading (the persons', events' and families' rows, spread over the model) is much of
    // the step; what the lists name is then numbered in the persons' order.
    constexpr size_t PersonsASlice = 2048;
    // Rounds up, so that a partly filled last slice counts: 5000 persons make 3 slices, of 2048,
    // 2048 and 904.
    const size_t slices = (persons.size() + PersonsASlice - 1) / PersonsASlice;
    if (slices < 2 || SideBySideThreads(slices, threads) < 2) {
        for (const qint32 person : persons)
            CitePerson(context, person, lastNumber, nullptr);
        return;
    }
    // Sized before the tasks start, so each task can keep a pointer to its own element and no two
    // tasks write to the same list.
    std::vector<std::vector<NotedList>> noted(slices);
    RunAllTasks(slices, threads, [&](size_t k) {
        // Each task works on its own copy of the context, since notedLists must point to a
        // different list in each.
        CitationContext reader = context;
        reader.notedLists = &noted[k];
        const size_t end = std::min(persons.size(), (k + 1) * PersonsASlice);
        for (size_t i = k * PersonsASlice; i < end; ++i)
            CitePerson(reader, persons[i], lastNumber, nullptr);
    });
    // Slices are taken by index, not in the order in which they finished, so the lists are
    // described in the persons' order whatever the timing of the threads.
    for (const std::vector<NotedList>& slice : noted)
        for (const NotedList& list : slice)
            DescribeNoted(context, list);
}

namespace {

// Every person placed in the report, in report order (ForEachReportPosition).
std::vector<qint32> ReportPositions(const CitationContext& context,
                                    const std::vector<qint32>& generations)
{
    const SentenceContext& text = context.text;
    std::vector<qint32> positions;
    ForEachReportPosition(text.model(), text.population(), text.options(), generations,
                          [&](qint32 i) {
                              positions.push_back(i);
                              return true;
                          });
    return positions;
}

// WalkCitations over the report positions.
void WalkPositions(CitationContext& context, const std::vector<qint32>& positions,
                   CitationSink* sink, bool numberingPass)
{
    CitationRun& run = context.run;
    run.pass = numberingPass ? CitationPass::Numbering : CitationPass::Writing;
    PassGuard guard{run};
    SentenceContext& text = context.text;
    const ReportModel& model = text.model();
    const ReportOptions& o = text.options();
    const bool notesOn = o.IncludeNotes == 1;
    const bool sourcesOn = o.IncludeSources == 1;

    const qint32 lastNumber = LastReportNumber(model);
    // A sink has to receive its calls person by person, so the sliced way is taken only when
    // numbering without one.
    if (run.numbering() && !sink)
        NumberPersonsCitations(context, positions, lastNumber, run.flagThreads);
    else
        for (const qint32 i : positions)
            CitePerson(context, i, lastNumber, sink);

    if (context.pictures)
        for (qint32 r = 1; r <= context.pictures->ReportPictureCount(); ++r) {
            const qint32 media = context.pictures->rows[size_t(r)].PictureMediaItem;
            const QString notes = notesOn ? MediaNoteRefStr(context, media) : QString();
            const QString sources = sourcesOn ? MediaSourceRefStr(context, media) : QString();
            if (sink)
                sink->picture(r, notes, sources);
        }

    // When writing, each section is gone through once, notes before sources, the order the
    // numbering loop below also keeps. Without a sink the page is null.
    if (!run.numbering()) {
        CitationPage* page = sink ? sink->sectionPage() : nullptr;
        ReportNotes(context, page);
        ReportSources(context, page);
        return;
    }
    // What only the sections cite: a note listed through a source may cite further sources,
    // and they further notes. Each entry is walked once, so the walk ends, cycles included.
    run.ReportedNoteCount = 0;
    // Repeats until a round finds nothing new. If a note brings in a source that cites a second
    // note, round one handles the first note and the source, round two the second note, and round
    // three returns 0 for both and ends the loop.
    for (bool more = true; more;) {
        const qint32 notes = ReportNotes(context, nullptr);
        const qint32 sources = ReportSources(context, nullptr);
        more = notes + sources > 0;
    }
    // The loop may have listed sources known only through notes, so the title order is settled
    // again once the list is complete.
    if (sourcesOn) {
        run.SourceRepRefsSet = true;
        SetSourceRepRefs(context);
    }
}

} // namespace

// Both passes need the same generations in the same order, or the positions, and with them the
// numbers, would differ.
void WalkCitations(CitationContext& context, const std::vector<qint32>& generations,
                   CitationSink* sink, bool numberingPass)
{
    WalkPositions(context, ReportPositions(context, generations), sink, numberingPass);
}

// The context keeps a pointer to pictures, so the list must outlive every later walk made with
// that context.
void PrepareCitations(ReportModel& model, CitationContext& context, ReportPictureList& pictures,
                      const std::vector<qint32>& generations,
                      const std::function<void()>& numberPlates)
{
    const ReportOptions& o = context.text.options();
    const bool sourcesOn = o.IncludeSources == 1;
    // One walk of the report order for the flagging and the numbering pass.
    const bool cites = sourcesOn || o.IncludeNotes == 1;
    const std::vector<qint32> positions =
        cites ? ReportPositions(context, generations) : std::vector<qint32>();
    if (sourcesOn) {
        std::vector<qint32> reported;
        for (const qint32 i : positions)
            if (model.ReportIndis[i].InReport != 0)
                reported.push_back(i);
        FlagPersonsSources(context, reported, context.run.flagThreads);
        for (qint32 f = 1; f <= model.ReportFams.count(); ++f) {
            const ReportFam& fam = model.ReportFams[f];
            // One numbered partner is enough for a family's sources to be flagged; a partner of 0
            // or beyond the table counts as not numbered.
            const auto numbered = [&](qint32 p) {
                return p > 0 && p <= model.ReportIndis.count() &&
                       model.ReportIndis[p].EntryNumber >= 1;
            };
            if (numbered(fam.Husband) || numbered(fam.Wife))
                FlagFamSources(context, f);
        }
        SetSourceRepRefs(context);
        context.run.SourceRepRefsSet = true;
    }
    BuildReportPictures(model, context.text, context.run, pictures);
    // Has to be set before the walk at the end, which leaves out the pictures while this pointer
    // is null.
    context.pictures = &pictures;
    if (o.IncludeMediaSection == 1 && (sourcesOn || o.IncludeNotes == 1))
        FlagMediaSourcesNotes(context, true);
    // Flagging the media may have added sources, so the numbers are set anew before the source
    // pictures are completed.
    if (sourcesOn)
        SetSourceRepRefs(context);
    CompleteSourcePictures(pictures, context.run);
    // Calling an empty std::function would throw, hence the test; the header lets callers leave it
    // out.
    if (numberPlates)
        numberPlates();
    if (cites)
        WalkPositions(context, positions, nullptr, true);
}

} // namespace rw
