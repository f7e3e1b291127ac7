#include "report/citations/CitationFlagging.h"

#include "core/FieldParts.h"
#include "core/Sorting.h"
#include "report/citations/CitationLists.h"
#include "report/citations/CitationRun.h"
#include "report/citations/FontEmbeds.h"
#include "report/citations/ReportPictures.h"
#include "report/model/ReportModel.h"
#include "report/options/ReportOptions.h"
#include "report/text/ReportMarks.h"
#include "report/text/SentenceContext.h"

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

// Flags one cited source for the Sources section; with the tally, its media count for the
// media sections (per citation, not per source).
void CiteSource(CitationContext& context, QStringView entry, bool tally)
{
    const qint32 s = SetSourceLocation(context, entry);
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

void CiteSources(CitationContext& context, const Text& list, bool tally)
{
    ForEachEntry(list, [&](QStringView entry) { CiteSource(context, entry, tally); });
}

// The sources cited inside the entries of a note list: every part beginning with "S".
void CiteNoteSources(CitationContext& context, const Text& list, bool tally)
{
    ForEachEntry(list, [&](QStringView entry) {
        for (const QStringView part : FieldParts(entry, ListSep))
            if (part.startsWith(u'S'))
                CiteSource(context, part.mid(1), tally);
    });
}

bool KeepGoing(const CitationContext& context)
{
    return !context.run.keepGoing || context.run.keepGoing();
}

} // namespace

void FlagIndSources(CitationContext& context, qint32 person)
{
    const ReportModel& model = context.text.model();
    if (person < 1 || person > model.ReportIndis.count() ||
        ExcludePersonDetail(context.text, person))
        return;
    const ReportOptions& o = context.text.options();
    const ReportIndi& p = model.ReportIndis[person];
    const bool notes = o.IncludeNotes == 1 && o.ExcludeNoteSources == 0;
    CiteSources(context, p.SourceRefs, true);
    if (notes)
        CiteNoteSources(context, p.NoteRefs, true);
    if (o.AllSources == 0)
        return;
    for (qint32 e = p.FirstEvent; e < p.FirstEvent + p.EventCount; ++e) {
        const ReportEvent& ev = model.ReportEvents[e];
        CiteSources(context, ev.EventSourceRefs, o.IncludeMediaSection == 1);
        if (notes)
            CiteNoteSources(context, ev.EventNoteRefs, true);
    }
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
    TempSort rows(size_t(count) + 1);
    for (qint32 i = 1; i <= count; ++i) {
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

void FlagSourceRepRefs(CitationContext& context)
{
    CitationRun& run = context.run;
    for (size_t s = 1; s < run.sources.size(); ++s)
        if (run.sources[s].number == -1)
            run.sources[s].number = ++run.sources[0].number;
}

} // namespace rw
