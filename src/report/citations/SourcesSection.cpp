/*
 * Numbers the notes attached to sources or writes the sources' entries, depending on the state of
 * the run. While the run is numbering, ReportSources just calls WalkForNumbers; otherwise it
 * writes the heading, the introduction and, if chosen, a contents list, then gives SourceNotes and
 * WriteEntry to WriteSectionEntries as callbacks. Both ways ask ShowsNotes, so the notes numbered
 * through a source are those its entry shows. The sentence about pictures reads the plate
 * references kept in the model, which must be filled in before the entries are written.
 */
#include "report/citations/SourcesSection.h"

#include "core/ReportMarks.h"
#include "output/AttPrimitives.h"
#include "report/citations/CitationLists.h"
#include "report/citations/CitationPage.h"
#include "report/citations/CitationReferrers.h"
#include "report/citations/CitationRun.h"
#include "report/citations/CitationText.h"
#include "report/citations/FontEmbeds.h"
#include "report/citations/ReportPictures.h"
#include "report/layout/PageLayout.h"
#include "report/model/ReportModel.h"
#include "report/options/ReportOptions.h"
#include "report/text/SentenceContext.h"

#include <optional>

namespace rw {

namespace {

bool ShowsNotes(const CitationContext& context, qint32 source)
{
    const ReportOptions& o = context.text.options();
    return !context.text.model().ReportSourceItems[source].SourceNoteRefs.isEmpty() &&
           o.IncludeNotes == 1 && o.ExcludeSourceNotes == 0;
}

qint32 WalkForNumbers(CitationContext& context)
{
    // The list of notes is dropped here, since the call is made for what it records in the run.
    // The result is the number of sources walked.
    return WalkUnwalked(context.run.sources, [&](qint32 s) {
        if (ShowsNotes(context, s))
            SourceNoteRefStr(context, s);
    });
}

// A source's line in the contents list: its title, or for a source without one the first line
// of its description, which opens its entry ("by The vicar", "(undetermined)").
QString ContentsTitle(const CitationContext& context, qint32 source)
{
    QString title = context.text.model().ReportSourceItems[source].SourceTitle.toString();
    if (title.trimmed().isEmpty()) {
        // The description has its lines parted by "\r\n"; the first is taken and loses one closing
        // full stop, so "(undetermined)." is listed as "(undetermined)".
        title = CreateSourceString(context, source).section(QStringLiteral("\r\n"), 0, 0);
        if (title.endsWith(u'.'))
            title.chop(1);
    }
    // Tags are deleted rather than turned into tokens, because the title becomes the text of a
    // link.
    return RemoveFontEmbeds(title);
}

void WriteContentsList(CitationContext& context, CitationPage& page,
                       const std::vector<qint32>& sources)
{
    const float w = page.numberColumn();
    for (const qint32 s : sources) {
        const qint32 k = context.run.sources[size_t(s)].number;
        const QString title = ContentsTitle(context, s);
        const QString number = QString::number(k) + QStringLiteral(". ");
        page.keepLines(4);
        // The negative offset is the width of the number itself, so the titles after "9. " and
        // "10. " start at the same place.
        page.wrap(-page.textWidth(number), 3 * w,
                  number + ReferenceLink(context, SourceLinkKind, k, title));
    }
    // The entries begin on a fresh page after the list.
    page.layout().DoNewpage();
}

// "Two images relate to this source.  See: Photographs 3 and 4; Document 1."
QString PicturesSentence(const CitationContext& context, qint32 source)
{
    // The wording speaks of "this source" because the sentence stands inside the source's own
    // entry. The caller prints nothing when the result is empty.
    const SentenceContext& text = context.text;
    PictureRefsWording wording;
    wording.oneWord = text.phrase(Phrase::IMAGE);
    wording.owner = text.phrase(Phrase::THIS_SOURCE);
    return PictureRefsSentence(
        context, text.model().ReportSourceItems[source].SourcePlateRefs.toString(), wording);
}

// The source's notes as its entry lists them; empty when it shows none.
QString SourceNotes(CitationContext& context, qint32 source)
{
    return ShowsNotes(context, source) ? SourceNoteRefStr(context, source) : QString();
}

// The label before the people and families that cite a source ("Cited by:"): its own word,
// not the one that heads a person's own references ("Citations:"), which named the people as
// if they were the citations.
QString CitationsLabel(const SentenceContext& text)
{
    return text.phrase(Phrase::CITED_BY) + text.phrases().separator(LangSeparator::ColonSpace);
}

void WriteEntry(CitationContext& context, CitationPage& page, qint32 source, const QString& notes,
                const QString& referrers, const FormedParagraph* formed)
{
    const SentenceContext& text = context.text;
    const ReportOptions& o = text.options();
    const float w = page.numberColumn();
    const QString colon = text.phrases().separator(LangSeparator::ColonSpace);
    const CitationMark& mark = context.run.sources[size_t(source)];
    page.keepLines(8);
    page.emptyLine();
    page.entryNumber(SourceLinkKind, mark.number);
    page.wrap(0, 1.4f * w, CreateSourceString(context, source));

    if (!notes.isEmpty()) {
        page.keepLines(6);
        page.italic(true);
        QStringList items;
        // The list is split first and the private and sensitive marks are then handled note by
        // note, so each item is complete in itself.
        for (const QString& note : notes.split(EntrySep, Qt::SkipEmptyParts))
            items << ProcessPrivSens(context, note);
        const QString note = text.phrase(Phrase::GENERAL_NOTE);
        // A lone note that already names itself as a note gets an empty label, which avoids a
        // doubled "Note: Note". With two or more notes this is false and the usual labels are
        // passed.
        const bool named = items.size() == 1 && NamesItsNote(items.front(), note);
        page.labelledItems(1.9f * w, 2.4f * w, named ? QString() : note + colon,
                           text.phrase(Phrase::GENERAL_NOTES) + colon, items);
        page.italic(false);
    }

    // The sentence points to plates in the media section, so it is left out when that section is
    // off, when no cited source has media or when this source has none.
    if (o.IncludeMediaSection == 1 && context.run.tallies.CitedSourceMediaTotal > 0 &&
        text.model().ReportSourceItems[source].SourceMediaCount > 0) {
        const QString sentence = PicturesSentence(context, source);
        if (!sentence.isEmpty()) {
            page.italic(true);
            page.wrap(0, 1.4f * w, sentence);
            page.italic(false);
        }
    }

    // The indent and label must match those given to CitingParagraphAfter in ReportSources,
    // because formed is this paragraph made ahead.
    page.citingItems(1.4f * w, CitationsLabel(text), referrers, formed);
}

} // namespace

qint32 ReportSources(CitationContext& context, CitationPage* page, CitingItemsAhead* ahead,
                     const SectionIntro& intro)
{
    // Comes before the page test, so the numbering pass works without a page.
    if (context.run.numbering())
        return WalkForNumbers(context);
    if (!context.run.SourcesSectionNeeded || !page)
        return 0;
    const SentenceContext& text = context.text;
    page->heading(text.phrases().RTPSUCase(text.phrase(Phrase::SOURCES_SECT)),
                  text.phrase(Phrase::SOURCES_SECT));
    if (intro())
        page->emptyLine();
    const std::vector<qint32> sources = NumberedRows(context.run.sources);
    // An empty list is skipped, which also avoids the page break that ends it.
    if (!sources.empty() && text.options().SourcesContentsList == 1)
        WriteContentsList(context, *page, sources);
    // Made after the contents list, so that it starts from the page as the entries will find it.
    const std::optional<CitingParagraph> paragraph =
        CitingParagraphAfter(*page, 1.4f * page->numberColumn(), CitationsLabel(text));
    // The result is not needed, as nothing follows the entries.
    WriteSectionEntries(
        context, sources, SourceLinkKind, SourceNotes,
        [&](qint32 s, const QString& notes, const QString& referrers,
            const FormedParagraph* formed) {
            WriteEntry(context, *page, s, notes, referrers, formed);
        },
        ahead, paragraph ? &*paragraph : nullptr);
    return 0;
}

} // namespace rw
