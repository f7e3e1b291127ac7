/*
 * Numbers the sources cited in notes or writes the notes' entries, depending on the state of the
 * run. While the run is numbering, ReportNotes hands over to WalkForNumbers and leaves the page
 * alone; otherwise it writes the heading and introduction and gives NoteSources and WriteEntry to
 * WriteSectionEntries as callbacks. Both ways ask CitesSources whether a note shows its sources,
 * so a source numbered through a note is also listed under it.
 */
#include "report/citations/NotesSection.h"

#include "core/ReportMarks.h"
#include "report/citations/CitationLists.h"
#include "report/citations/CitationPage.h"
#include "report/citations/CitationReferrers.h"
#include "report/citations/CitationRun.h"
#include "report/citations/CitationText.h"
#include "report/model/ReportModel.h"
#include "report/options/ReportOptions.h"
#include "report/text/SentenceContext.h"
#include "report/text/TextRoutines.h"

#include <optional>

namespace rw {

namespace {

bool CitesSources(const CitationContext& context, qint32 note)
{
    const ReportOptions& o = context.text.options();
    return !context.text.model().ReportNoteItems[note].NoteSourceRefs.isEmpty() &&
           o.IncludeSources == 1 && o.ExcludeNoteSources == 0;
}

qint32 WalkForNumbers(CitationContext& context)
{
    const qint32 walked = WalkUnwalked(context.run.notes, [&](qint32 n) {
        // The returned list is dropped: the call is made for the numbers and referrers it leaves
        // in the run.
        if (CitesSources(context, n))
            NoteSourceRefStr(context, n);
    });
    // Counted after the walk, from the rows that hold a number by then.
    context.run.ReportedNoteCount = qint32(NumberedRows(context.run.notes).size());
    return walked;
}

// The sources the note cites as its entry lists them; empty when it shows none.
QString NoteSources(CitationContext& context, qint32 note)
{
    return CitesSources(context, note) ? NoteSourceRefStr(context, note) : QString();
}

// The label opens its line: "Applies to: ", "Koskee: ".
QString AppliesToLabel(const SentenceContext& text)
{
    return UpperCaseFirst(text.phrase(Phrase::APPLIES_TO), text.phrases()) +
           text.phrases().separator(LangSeparator::ColonSpace);
}

void WriteEntry(CitationContext& context, CitationPage& page, qint32 note, const QString& list,
                const QString& referrers, const FormedParagraph* formed)
{
    const SentenceContext& text = context.text;
    const float w = page.numberColumn();
    const QString colon = text.phrases().separator(LangSeparator::ColonSpace);
    page.keepLines(8);
    page.emptyLine();
    page.entryNumber(NoteLinkKind, context.run.notes[size_t(note)].number);
    const QString noteText = text.model().ReportNoteItems[note].NoteText.toString();
    page.wrap(0, 1.4f * w, ProcessPrivSens(context, NoteEmphasis(context, noteText)));

    if (!list.isEmpty()) {
        page.keepLines(6);
        page.italic(true);
        // Both labels are passed, for one source and for several. Skipping empty parts keeps a
        // separator at either end of the list from making a blank item.
        page.labelledItems(1.9f * w, 2.4f * w, text.phrase(Phrase::GENERAL_SOURCE) + colon,
                           text.phrase(Phrase::GENERAL_SOURCES) + colon,
                           list.split(EntrySep, Qt::SkipEmptyParts));
        page.italic(false);
    }

    // The indent and label must stay equal to those ReportNotes gives CitingParagraphAfter,
    // because formed stands for this same paragraph made ahead.
    page.citingItems(1.4f * w, AppliesToLabel(text), referrers, formed);
}

} // namespace

qint32 ReportNotes(CitationContext& context, CitationPage* page, CitingItemsAhead* ahead,
                   const SectionIntro& intro)
{
    // Tested before the page, so the numbering pass may come with a null page.
    if (context.run.numbering())
        return WalkForNumbers(context);
    if (!context.run.NotesSectionNeeded || !page)
        return 0;
    const SentenceContext& text = context.text;
    page->heading(text.phrases().RTPSUCase(text.phrase(Phrase::NOTES_SECT)),
                  text.phrase(Phrase::NOTES_SECT));
    if (intro())
        page->emptyLine();
    const std::vector<qint32> notes = NumberedRows(context.run.notes);
    const std::optional<CitingParagraph> paragraph =
        CitingParagraphAfter(*page, 1.4f * page->numberColumn(), AppliesToLabel(text));
    // A false result leaves at once, without the closing sentence below.
    if (!WriteSectionEntries(
            context, notes, NoteLinkKind, NoteSources,
            [&](qint32 n, const QString& list, const QString& referrers,
                const FormedParagraph* formed) {
                WriteEntry(context, *page, n, list, referrers, formed);
            },
            ahead, paragraph ? &*paragraph : nullptr))
        return 0;
    // The section can be needed while no note holds a number; the heading then gets this one
    // sentence in place of entries.
    if (notes.empty()) {
        page->emptyLine();
        page->emptyLine();
        page->italic(true);
        page->centred(text.phrase(Phrase::ALL_NOTES_INCORPORATED));
        page->italic(false);
    }
    return 0;
}

} // namespace rw
