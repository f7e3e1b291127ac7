/*
 * Estimates the page count of a report without writing it. CountForSizeEstimate gathers the
 * figures and can hand out which persons are in the report; CountTreesForEstimate needs that list
 * to count the trees. EstimateReportSize turns the figures into pages per part, and
 * SizeEstimateMessage words both as text. The tree count is not set by the first step, so it must
 * be put into the input before the last two, or the trees are left out.
 */
#include "press/SizeEstimate.h"

#include "core/RunContext.h"
#include "report/charts/FamilyTrees.h"
#include "report/citations/CitationWalk.h"
#include "report/model/ReportModel.h"
#include "report/options/ReportOptions.h"
#include "report/population/Membership.h"
#include "report/population/Population.h"
#include "report/text/SentenceContext.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace rw {

namespace {

// Nearest whole number, a half to the even one.
qint64 Round(double x)
{
    return qint64(std::nearbyint(x));
}

} // namespace

// Walks latch by latch and generation by generation through the population's sorted index and
// counts the persons who pass the report's filters. Notes, media and index rows are then measured
// against those persons. `reached`, when given, receives one flag per person number, with slot 0
// unused.
SizeEstimateInput CountForSizeEstimate(const ReportModel& model, const Population& population,
                                       const ReportOptions& options, std::vector<bool>* reached)
{
    SizeEstimateInput in;
    in.fontSize = options.ReportFontSize;
    in.sectionsOnRight = options.SectionsOnRightPages != 0;
    in.twoTreesPerPage = options.TwoTreesPerPage != 0;
    // Only what is cited goes into the Sources section: data that cites nothing has none.
    in.sources = options.IncludeSources == 1 && model.totals.CiteRecordCount > 0;
    in.notes = options.IncludeNotes == 1;
    in.media = options.IncludeMediaSection == 1;
    in.trees = options.IncludeTreeCharts == 1;
    in.occupationIndex = options.IncludeOccupationIndex == 1;
    in.placeIndex = options.IncludePlaceIndex == 1;
    in.dateIndex = options.IncludeDateIndex == 1;
    in.individualsIndex = options.IncludeIndividualsIndex == 1;
    in.latchCount = population.LatchCount();
    in.loadedPersons = model.ReportIndis.count();
    in.loadedSources = model.totals.LoadedSourceCount;
    const bool allBranches = options.IncludeIndirect != 0 || options.IncludeAssociated != 0 ||
                             options.IncludeUnconnected != 0;

    // The generations from the latest to the earliest, the peer generation first when asked.
    std::vector<qint32> generations;
    for (qint32 g = population.counts.MaxGeneration; g >= population.counts.MinGeneration; --g)
        generations.push_back(g);
    if (options.PeerGenerationFirst != 0) {
        const auto zero = std::find(generations.begin(), generations.end(), 0);
        // Moves generation 0 to the front and keeps the rest in order: 2, 1, 0, -1 becomes 0, 2,
        // 1, -1. Among the figures, only the rounded sum of note lengths can depend on this order.
        if (zero != generations.end())
            std::rotate(generations.begin(), zero, zero + 1);
    }
    const Membership membership(model, population, options);
    std::vector<bool> inReport(size_t(model.ReportIndis.count()) + 1, false);
    // The sum is kept in tenths of characters and rounded at each addition, so a tie depends on
    // what is there already: 25 characters added to 0 give 2, added to 1 give 4.
    const auto addTenths = [](qint64 sum, qsizetype characters) {
        return Round(double(sum) + double(characters) / 10.0);
    };
    for (qint32 k = 1; k <= population.LatchCount(); ++k) {
        const qint32 code = population.LatchList[size_t(k)].RootIndi;
        for (const qint32 g : generations) {
            if (!ReportThisGen(options, g))
                continue;
            // The binary search relies on generationRuns being sorted by latch, then generation.
            // lower_bound may stop at a later run, so the check below confirms that this pair
            // really has one.
            const auto run = std::lower_bound(
                population.generationRuns.begin(), population.generationRuns.end(), std::pair(k, g),
                [](const GenerationRun& r, const std::pair<qint32, qint32>& key) {
                    return std::pair(r.Latch, r.Generation) < key;
                });
            if (run == population.generationRuns.end() || run->Latch != k || run->Generation != g)
                continue;
            const GenerationCell cell = run->cell;
            for (qint64 pos = cell.First; pos <= cell.Last; ++pos) {
                // Positions outside the index end the run, while an invalid person number only
                // skips that entry.
                if (pos < 0 || pos >= qint64(population.SortedIndiIndex.size()))
                    break;
                const qint32 person = population.SortedIndiIndex[size_t(pos)];
                if (person <= 0 || person > model.ReportIndis.count())
                    continue;
                const PopulationPerson& p = population[person];
                // A position inside the run is not enough: the person must also carry this latch
                // root and generation and not be suppressed.
                if (p.LatchRoot != code || p.Generation != g || membership.SuppressPerson(person))
                    continue;
                ++in.persons;
                inReport[size_t(person)] = true;
                const ReportIndi& indi = model.ReportIndis[person];
                if (in.media && indi.MediaCount > 0)
                    in.mediaItems += indi.MediaCount;
                if (in.notes && !indi.NoteRefs.view().isEmpty())
                    in.noteMeasure = addTenths(in.noteMeasure, indi.NoteRefs.view().size());
            }
        }
        // Without indirect, associated or unconnected persons only the first latch is counted.
        if (!allBranches)
            break;
    }
    if (in.notes) {
        // The note items are sampled in proportion to the persons reported: 50 of 200 loaded
        // persons and 1000 items give the first 250 rows. qMin keeps the loop inside the table if
        // the share exceeds 1.
        const qint64 rows = Round(ReportedShare(in.persons, in.loadedPersons) *
                                  double(model.ReportNoteItems.count()));
        for (qint64 row = 1; row <= qMin<qint64>(rows, model.ReportNoteItems.count()); ++row)
            in.noteMeasure = addTenths(in.noteMeasure,
                                       model.ReportNoteItems[qint32(row)].NoteText.view().size());
    }
    const auto reported = [&](qint32 person) {
        return person > 0 && size_t(person) < inReport.size() && inReport[size_t(person)];
    };
    for (qint32 row = 1; row <= model.OccupationIndex.count(); ++row)
        in.occupationRows += reported(model.OccupationIndex[row].Person) ? 1 : 0;
    // A row naming two persons counts once if either is in the report; a person number of 0 never
    // matches.
    for (qint32 row = 1; row <= model.PlaceIndex.count(); ++row)
        in.placeRows += reported(model.PlaceIndex[row].FirstPerson) ||
                                reported(model.PlaceIndex[row].SecondPerson)
                            ? 1
                            : 0;
    for (qint32 row = 1; row <= model.DateIndex.count(); ++row)
        in.dateRows += reported(model.DateIndex[row].FirstPerson) ||
                               reported(model.DateIndex[row].SecondPerson)
                           ? 1
                           : 0;
    // Must stay behind the index counts, because `reported` reads inReport by reference and the
    // move empties it.
    if (reached)
        *reached = std::move(inReport);
    return in;
}

// Changes the model and the run flags for the length of the count and puts both back before it
// returns. An early return added in between would leave the estimate's marks in the model.
qint64 CountTreesForEstimate(ReportModel& model, const Population& population,
                             const ReportOptions& options, const ReportPhrases& phrases,
                             RunContext& run, const std::vector<bool>& reached)
{
    // The tree selection asks the model who is in the report: the estimate's persons, for the
    // length of the count.
    std::vector<qint32> marks(size_t(model.ReportIndis.count()) + 1, 0);
    for (qint32 p = 1; p <= model.ReportIndis.count(); ++p) {
        marks[size_t(p)] = model.ReportIndis[p].InReport;
        // The old mark is saved first. Persons beyond the end of `reached` count as not in the
        // report.
        model.ReportIndis[p].InReport = size_t(p) < reached.size() && reached[size_t(p)] ? -1 : 0;
    }
    // The partition is made only while a long operation is on.
    const bool active = run.flags().processActive;
    run.flags().processActive = true;
    const SentenceContext context(model, population, options, phrases);
    const FamTreePartition partition = CreateTrees(model, population, run);
    const qint64 count = CountReportTrees(model, context, partition, run).ReportTreeCount();
    run.flags().processActive = active;
    for (qint32 p = 1; p <= model.ReportIndis.count(); ++p)
        model.ReportIndis[p].InReport = marks[size_t(p)];
    return count;
}

double ReportedShare(qint64 persons, qint64 loadedPersons)
{
    // Divides in single precision; with nobody loaded the share is 0 rather than a division by
    // zero.
    return loadedPersons > 0 ? double(float(persons) / float(loadedPersons)) : 0.0;
}

SizeEstimate EstimateReportSize(const SizeEstimateInput& in)
{
    SizeEstimate out;
    const float fontSize = in.fontSize == 0 ? 10.0f : in.fontSize;
    // Page figures are based on size 10, so size 12 scales them by 1.2; a size of 0 counts as 10.
    const double scale = double(fontSize / 10.0f);
    const double share = ReportedShare(in.persons, in.loadedPersons);
    qint64 pagination = 0;
    // Rounding after adding 0.7 raises the whole number by 1 on each call: 0, 1, 2. It is called
    // once for each optional part that gets pages.
    const auto step = [&pagination] { pagination = Round(double(pagination) + 0.7); };

    out.titlePages = in.sectionsOnRight ? 4 : 2;
    // The inner division is whole: 100 persons give 112 / 11 = 10, and 12 pages at size 12. A very
    // small font can round this to 0, which is raised to 1.
    out.individualPages = Round(scale * double((in.persons + 12) / 11));
    if (out.individualPages == 0)
        out.individualPages = 1;
    if (in.sources) {
        // A share of 0.25 with 400 loaded sources gives 150 entries, and (150 + 20) / 10 makes 17
        // pages.
        out.sourceCount = Round(share * double(in.loadedSources) * 1.5);
        out.sourcePages = qMax<qint64>(1, Round(double(out.sourceCount + 20) / 10.0));
        step();
    }
    if (in.trees && in.treeCount > 0) {
        step();
        const qint64 t = in.treeCount;
        // With three to the page, 50 trees give 46 / 3 = 15, one more for exceeding 45 and the
        // fixed one at the end: 17.
        out.treePages = Round(0.9 * double(t) + 1) / (in.twoTreesPerPage ? 2 : 3);
        if (t > 45)
            out.treePages += (t - 45) / 60 + 1;
        out.treePages += 1;
    }
    if (in.media && in.mediaItems > 0) {
        step();
        // Six items to a page, rounded up: 7 items take 2 pages.
        out.mediaPages = (in.mediaItems + 5) / 6;
    }
    if (in.notes && in.noteMeasure > 0) {
        step();
        // The measure is in tenths of characters, so 300 stands for 3000 characters a page.
        out.notePages = Round(scale * double(Round(double(in.noteMeasure) / 300.0)));
    }
    const auto index = [&](bool ticked, qint64 count, double factor, qint64& pages) {
        if (!ticked)
            return;
        step();
        // An index that is ticked but empty still takes a page at size 10, since 40 / 40 is 1.
        // With a factor of 1.1, 400 rows give 480 / 40 = 12.
        pages = Round(scale * double(Round((factor * double(count) + 40.0) / 40.0)));
    };
    index(in.occupationIndex, in.occupationRows, 1.1, out.occupationPages);
    index(in.placeIndex, in.placeRows, 1.1, out.placePages);
    index(in.dateIndex, in.dateRows, 0.92, out.datePages);
    if (in.individualsIndex) {
        step();
        out.indexPages = Round(scale * double(Round(0.8 * double(in.persons + 50) / 50.0)));
    }
    // Half a page per latch plus the steps above: 3 latches and 4 steps give 5.5, rounded to 6.
    out.sectionPagination =
        in.sectionsOnRight ? Round(double(in.latchCount) / 2.0 + double(pagination)) : 0;
    out.total = out.titlePages + out.individualPages + out.treePages + out.mediaPages +
                out.sourcePages + out.notePages + out.occupationPages + out.placePages +
                out.datePages + out.indexPages + out.sectionPagination;
    return out;
}

// Lists a part under the same conditions by which EstimateReportSize gave it pages, so the lines
// shown add up to the total.
QString SizeEstimateMessage(const SizeEstimateInput& in, const SizeEstimate& e,
                            const std::function<QString(const QString&)>& tr)
{
    const QString crlf = QStringLiteral("\r\n");
    const QString indent(9, u' ');
    const QString pages = u' ' + tr(QStringLiteral("pages")) + u')';
    // The label brings the opening bracket and `pages` the closing one: "100 Individuals (10
    // pages)". Translated labels have to keep that bracket.
    const auto line = [&](qint64 count, const char* label, qint64 figure) {
        return indent + QString::number(count) + u' ' + tr(QLatin1String(label)) +
               QString::number(figure) + pages + crlf;
    };
    const auto plain = [&](const char* label, qint64 figure) {
        return indent + tr(QLatin1String(label)) + QString::number(figure) + pages + crlf;
    };
    const float fontSize = in.fontSize == 0 ? 10.0f : in.fontSize;
    QString text =
        tr(QStringLiteral("This is an approximate estimate of the size of a formatted")) + crlf +
        tr(QStringLiteral("report using font size ")) + QString::number(Round(double(fontSize))) +
        u'.' + crlf + crlf;
    text += plain("Title pages (", e.titlePages);
    text += line(in.persons, "Individuals (", e.individualPages);
    if (in.trees && in.treeCount > 0)
        text += line(in.treeCount, "FamilyTrees (", e.treePages);
    // Dividing the tenths by 10 again gives lines of 100 characters: a measure of 4500 shows as
    // 450 lines.
    if (in.notes && in.noteMeasure > 0)
        text += line(Round(double(in.noteMeasure) / 10.0), "Lines of Notes (", e.notePages);
    if (in.media && in.mediaItems > 0)
        text += line(in.mediaItems, "Media Items (", e.mediaPages);
    if (in.sources)
        text += line(e.sourceCount, "Sources (", e.sourcePages);
    if (in.occupationIndex)
        text += line(in.occupationRows, "Occupation Index Entries (", e.occupationPages);
    if (in.placeIndex)
        text += line(in.placeRows, "Place Index Entries (", e.placePages);
    if (in.dateIndex)
        text += line(in.dateRows, "Date Index Entries (", e.datePages);
    if (in.individualsIndex)
        text += line(in.persons, "Index Entries (", e.indexPages);
    if (in.sectionsOnRight)
        text += plain("Section Pagination (", e.sectionPagination);
    text += crlf + tr(QStringLiteral("Total: ")) + QString::number(e.total) + u' ' +
            tr(QStringLiteral("pages"));
    return text;
}

} // namespace rw
