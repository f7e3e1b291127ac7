#include "report/citations/CitationFlagging.h"

#include "core/FieldParts.h"
#include "core/ReportMarks.h"
#include "core/Sorting.h"
#include "platform/SideBySide.h"
#include "report/citations/CitationLists.h"
#include "report/citations/CitationRun.h"
#include "report/citations/FontEmbeds.h"
#include "report/citations/ReportPictures.h"
#include "report/model/ReportModel.h"
#include "report/options/ReportOptions.h"
#include "report/text/SentenceContext.h"

#include <algorithm>
#include <utility>

namespace rw {

namespace {

// Calls cite for the text of every entry of an EntrySep list, a view into the list.
template <class Cite> void ForEachEntry(const Text& list, Cite cite)
{
    bool lead = true; // the text before the first EntrySep is no entry
    for (const QStringView entry : FieldParts(list.view(), EntrySep))
        if (!std::exchange(lead, false))
            cite(entry);
}

// Flags one cited source (a row of the sources) for the Sources section; with the tally, its
// media count for the media sections (per citation, not per source).
void CiteSource(CitationContext& context, qint32 row, bool tally)
{
    const qint32 s = SetSourceRowLocation(context, row);
    if (s == 0)
        return;
    CitationMark& mark = context.run.sources[size_t(s)];
    if (mark.inSection && mark.number == 0)
        mark.number = -1;
    const ReportModel& model = context.text.model();
    const ReportSourceItem& source = model.ReportSourceItems[s];
    if (!tally || source.SourceMediaCount <= 0 || context.text.options().ExcludeSourceMedia != 0)
        return;
    CitationTallies& t = context.run.tallies;
    t.CitedSourceMediaTotal += source.SourceMediaCount;
    t.MediaTotal += source.SourceMediaCount;
    for (qint32 m = source.FirstSourceMedia;
         m < source.FirstSourceMedia + source.SourceMediaCount &&
         m <= model.ReportMediaItems.count();
         ++m)
        if (m > 0 && model.ReportMediaItems[m].MediaKind == 2)
            ++t.DocumentPictureCount;
}

void CiteSource(CitationContext& context, QStringView entry, bool tally)
{
    CiteSource(context, EntryIndex(entry), tally);
}

// Calls cite(entry, tally) for each citation of an EntrySep list of citations.
template <class Cite> void ForEachSource(const Text& list, bool tally, Cite cite)
{
    ForEachEntry(list, [&](QStringView entry) { cite(entry, tally); });
}

// The same for the sources cited inside the entries of a note list: every part beginning with
// "S".
template <class Cite> void ForEachNoteSource(const Text& list, bool tally, Cite cite)
{
    ForEachEntry(list, [&](QStringView entry) {
        for (const QStringView part : FieldParts(entry, ListSep))
            if (part.startsWith(u'S'))
                cite(part.mid(1), tally);
    });
}

void CiteSources(CitationContext& context, const Text& list, bool tally)
{
    ForEachSource(list, tally,
                  [&](QStringView entry, bool tallied) { CiteSource(context, entry, tallied); });
}

void CiteNoteSources(CitationContext& context, const Text& list, bool tally)
{
    ForEachNoteSource(
        list, tally, [&](QStringView entry, bool tallied) { CiteSource(context, entry, tallied); });
}

// Calls cite(entry, tally) for every source citation of the person that the flagging meets, in
// its order: the person's own, those in the person's notes, then each event's; none for a person
// whose details are withheld. It reads the model and the options only.
template <class Cite> void ForEachIndCitation(const SentenceContext& text, qint32 person, Cite cite)
{
    const ReportModel& model = text.model();
    if (person < 1 || person > model.ReportIndis.count() || ExcludePersonDetail(text, person))
        return;
    const ReportOptions& o = text.options();
    const ReportIndi& p = model.ReportIndis[person];
    const bool notes = o.IncludeNotes == 1 && o.ExcludeNoteSources == 0;
    ForEachSource(p.SourceRefs, true, cite);
    if (notes)
        ForEachNoteSource(p.NoteRefs, true, cite);
    if (o.AllSources == 0)
        return;
    for (qint32 e = p.FirstEvent; e < p.FirstEvent + p.EventCount; ++e) {
        const ReportEvent& ev = model.ReportEvents[e];
        ForEachSource(ev.EventSourceRefs, o.IncludeMediaSection == 1, cite);
        if (notes)
            ForEachNoteSource(ev.EventNoteRefs, true, cite);
    }
}

// A citation the flagging meets, as read ahead: the cited source's row and whether its media
// count in the tallies.
struct ReadCitation {
    qint32 source;
    bool tally;
};

bool KeepGoing(const CitationContext& context)
{
    return !context.run.keepGoing || context.run.keepGoing();
}

} // namespace

void FlagIndSources(CitationContext& context, qint32 person)
{
    ForEachIndCitation(context.text, person,
                       [&](QStringView entry, bool tally) { CiteSource(context, entry, tally); });
}

void FlagPersonsSources(CitationContext& context, const std::vector<qint32>& persons,
                        unsigned threads)
{
    // Slices of persons read side by side: the reading (the persons', events' and lists' rows,
    // spread over the model) is most of the work; the flags then follow in the persons' order,
    // which decides placement and tallies.
    constexpr size_t PersonsASlice = 2048;
    const size_t slices = (persons.size() + PersonsASlice - 1) / PersonsASlice;
    if (slices < 2 || SideBySideThreads(slices, threads) < 2) {
        for (const qint32 person : persons)
            FlagIndSources(context, person);
        return;
    }
    const qint32 sourceCount = context.text.model().ReportSourceItems.count();
    std::vector<std::vector<ReadCitation>> read(slices);
    RunAllTasks(slices, threads, [&](size_t k) {
        const size_t end = std::min(persons.size(), (k + 1) * PersonsASlice);
        for (size_t i = k * PersonsASlice; i < end; ++i)
            ForEachIndCitation(context.text, persons[i], [&](QStringView entry, bool tally) {
                const qint32 s = EntryIndex(entry);
                if (s > 0 && s <= sourceCount) // what names no source flags nothing
                    read[k].push_back({s, tally});
            });
    });
    for (const std::vector<ReadCitation>& slice : read)
        for (const ReadCitation& c : slice)
            CiteSource(context, c.source, c.tally);
}

void FlagFamSources(CitationContext& context, qint32 family)
{
    const ReportModel& model = context.text.model();
    if (family < 1 || family > model.ReportFams.count() ||
        ExcludeFamilyDetail(context.text, family) ||
        context.text.membership().FamilyHasLivingPerson(family))
        return;
    const ReportFam& f = model.ReportFams[family];
    CiteSources(context, f.FamSourceRefs, true);
    CiteNoteSources(context, f.FamNoteRefs, true);
    if (context.text.options().AllSources == 0)
        return;
    const auto citeEvent = [&](qint32 e) {
        if (e <= 0 || e > model.ReportEvents.count())
            return;
        CiteSources(context, model.ReportEvents[e].EventSourceRefs, true);
        CiteNoteSources(context, model.ReportEvents[e].EventNoteRefs, true);
    };
    citeEvent(f.EngagementEvent);
    citeEvent(f.MarriageEvent);
    citeEvent(f.EndEvent);
    for (qint32 e = f.FirstFamEvent; e < f.FirstFamEvent + f.FamEventCount; ++e)
        citeEvent(e);
}

void FlagMediaSourcesNotes(CitationContext& context, bool recordLabels)
{
    if (!context.pictures)
        return;
    const ReportModel& model = context.text.model();
    const ReportOptions& o = context.text.options();
    const bool combined =
        model.totals.DocumentTotal + model.totals.RestingPlaceTotal <= 0; // one media section
    qint32 photographs = 0;
    qint32 restingPlaces = 0;
    qint32 documents = 0;
    for (qint32 r = 1; r <= context.pictures->ReportPictureCount(); ++r) {
        const qint32 m = context.pictures->rows[size_t(r)].PictureMediaItem;
        if (m < 1 || m > model.ReportMediaItems.count())
            continue;
        const ReportMediaItem& item = model.ReportMediaItems[m];
        QString label;
        if (combined)
            label = u'M' + QString::number(++photographs);
        else if (item.MediaKind == 2)
            label = u'D' + QString::number(++documents);
        else if (item.MediaKind == 1)
            label = u'B' + QString::number(++restingPlaces);
        else
            label = u'P' + QString::number(++photographs);

        if (o.IncludeSources == 1)
            ForEachEntry(item.MediaSourceRefs, [&](QStringView entry) {
                const qint32 s = SetSourceLocation(context, entry);
                if (s == 0)
                    return;
                CitationMark& mark = context.run.sources[size_t(s)];
                if (recordLabels)
                    mark.referrers += EntrySep + label;
                if (mark.inSection && mark.number == 0)
                    mark.number = -1;
            });
        if (o.IncludeNotes == 1)
            ForEachEntry(item.MediaNoteRefs, [&](QStringView entry) {
                for (const QStringView part : FieldParts(entry, ListSep)) {
                    if (part.startsWith(u'S')) {
                        const qint32 s = SetSourceLocation(context, QStringView(part).mid(1));
                        CitationMark& mark = context.run.sources[size_t(s)];
                        if (s > 0 && mark.inSection && mark.number == 0)
                            mark.number = -1;
                        continue;
                    }
                    const qint32 n = GetNoteRef(context, part);
                    if (n <= 0)
                        continue;
                    context.run.notes[size_t(n)].inSection = true;
                    context.run.NotesSectionNeeded = true;
                    if (recordLabels)
                        context.run.notes[size_t(n)].referrers += EntrySep + label;
                }
            });
    }
}

void SetSourceRepRefs(CitationContext& context)
{
    const ReportModel& model = context.text.model();
    CitationRun& run = context.run;
    const qint32 count = model.ReportSourceItems.count();
    const auto show = [&run](const char* caption, qint64 done, qint64 total) {
        if (run.progress)
            run.progress(caption, done, total);
    };
    show("Sorting source titles", 0, 0);
    TempSort rows(size_t(count) + 1);
    for (qint32 i = 1; i <= count; ++i) {
        if ((i & 255) == 0)
            show(nullptr, i, 2 * qint64(count));
        rows[size_t(i)].SortKeyText = context.text.phrases().DataUCase(RemoveFontEmbeds(
                                          model.ReportSourceItems[i].SourceTitle.toString())) +
                                      QStringLiteral("%1").arg(i, 8, 10, QChar(u'0'));
        rows[size_t(i)].SortRef = QString::number(i);
    }
    QuickSortTempLogical(rows, 1, count, TextOrder());
    qint32 counter = 0;
    for (qint32 i = 1; i <= count; ++i) {
        if (!KeepGoing(context))
            break;
        if ((i & 255) == 0 || i == count)
            show(nullptr, count + qint64(i), 2 * qint64(count));
        const qint32 s = rows[size_t(i)].SortRef.toInt();
        CitationMark& mark = run.sources[size_t(s)];
        if (run.SourceRepRefsSet && mark.number > 0) {
            mark.number = -1;
            mark.inSection = true; // a numbered source is cited by its number
        }
        if (mark.number == -1)
            mark.number = ++counter;
    }
    if (counter > 0) {
        run.sources[0].number = counter;
        run.SourcesSectionNeeded = true;
    }
}

} // namespace rw
