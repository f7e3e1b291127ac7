// The Contents section and the entries it gives every numbered section after it.
#include "report/language/LanguageRules.h"
#include "report/language/RelativeGrammar.h"
#include "report/language/ReportPhrases.h"
#include "report/model/ReportModel.h"
#include "report/narrative/BranchPages.h"
#include "report/run/ReportRunState.h"
#include "report/run/ReportSections.h"
#include "report/run/html/HtmlSiteRun.h"
#include "report/text/LinkMarks.h"
#include "report/text/PersonNames.h"
#include "report/text/TextRoutines.h"

#include <algorithm>

namespace rw {

namespace {

using P = Phrase::Tag;

// The heading slot of a narrative branch, as the narrative titles it: 6 the subject's own, 7 an
// indirect relation, 8 / 9 an associated group / single person, 10 / 11 unconnected.
int BranchSlot(const ReportRunState& state, qint32 latch)
{
    // The order of the tests matters: the subject's own branch is picked out by its root before
    // the count of connected branches is looked at, or it could be titled as an indirect relation.
    // With a ConnectedLatchCount of 5, latch 3 under another root gives 7; latch 6, associated and
    // with one member, gives 9.
    const Population& pop = state.population;
    const LatchRow& row = pop.LatchList[size_t(latch)];
    if (row.RootIndi == state.text->ReportSubject())
        return 6;
    if (latch <= pop.ConnectedLatchCount)
        return 7;
    const bool single = row.MemberCount < 2;
    return row.Associated ? (single ? 9 : 8) : (single ? 11 : 10);
}

// The name without a link of its own, since DoContentsSection may wrap the whole entry in a link.
// The two switches are set again before each call of FullName, as the custom sections do for their
// plain names.
QString PlainName(ReportRunState& state, qint32 person)
{
    state.text->names.HTMLNameLinks = 1;
    state.text->names.PDFNameLinks = 1;
    return FullName(*state.text, false, person);
}

// The test keeps a reference to state, so it must not outlive it. Latch 0 and numbers past the end
// of the list count as not active, so callers need no range check before asking.
LatchActive ActiveOf(ReportRunState& state)
{
    FindActiveBranches(state);
    return [&state](qint32 latch) {
        return latch > 0 && size_t(latch) < state.activeLatches.size() &&
               state.activeLatches[size_t(latch)] != 0;
    };
}

// The entries of one narrative section: one per branch that the narrative heads.
const ReportRunState::BranchEntries& NarrativeEntries(ReportRunState& state, qint16 code)
{
    // Each code's entries are built once and then read from the cache, so NarrativeSectionExists,
    // the numbering and the printed contents all work from one list. Changes to the options or the
    // population after the first call do not reach it.
    const auto cached = state.narrativeEntries.constFind(code);
    if (cached != state.narrativeEntries.constEnd())
        return *cached;
    ReportRunState::BranchEntries entries;
    const Population& pop = state.population;
    const LatchActive active = ActiveOf(state);
    const LatchBounds bounds = SetLatchBounds(pop, code, active);
    const NarrativeRun& narrative = state.narrative->run();
    const ReportOptions& o = state.options;
    // With all three kinds of further branches switched off, only latch 1 under the direct
    // relations can give an entry; the other narrative codes then come out empty.
    const bool onlyFirst =
        o.IncludeIndirect == 0 && o.IncludeAssociated == 0 && o.IncludeUnconnected == 0;
    // What joins a group's title to its root person: a colon and space where the language wants
    // it, else the possessive "of" between two spaces.
    const QString ofText = state.text->phrases().rules().branchRootAfterColon()
                               ? state.phrases.separator(LangSeparator::ColonSpace)
                               : u' ' + state.text->phrase(P::GENERAL_OF_POSSESS) + u' ';
    QString upperTitles[6]; // by slot, made when first used: thousands of branches share them
    // A first bound of 0 or less means that the code has no branches, and the loop is not entered.
    for (qint32 latch = bounds.first; bounds.first > 0 && latch <= bounds.last; ++latch) {
        if (!active(latch) || pop.LatchList[size_t(latch)].RootIndi <= 0)
            continue;
        // This leaves the loop rather than skipping the branch: later latches cannot be latch 1,
        // so none of them could qualify.
        if (onlyFirst && !(latch == 1 && code == DirectRelationsCode))
            break;
        const int slot = BranchSlot(state, latch);
        // Suppression concerns only the associated and unconnected branches, slots 8 to 11; the
        // subject's own branch and the indirect relations are not put to this test.
        if (slot >= 8 && LatchHeadingSuppressed(pop, latch, active))
            continue;
        // Slots 6 to 11 map to places 0 to 5, both here and in SectionHeadings. An empty string
        // marks a title not made yet.
        QString& upper = upperTitles[size_t(slot - 6)];
        if (upper.isEmpty())
            upper = state.phrases.RTPSUCase(narrative.SectionHeadings[size_t(slot - 6)]);
        const qint32 root = pop.LatchList[size_t(latch)].RootIndi;
        QString text = upper;
        // Slot 7 names the person through whom the branch is related, with that person's sex for
        // the grammar; the group slots 8 and 10 name their root. Slots 6, 9 and 11 keep the bare
        // title.
        if (slot == 7)
            text +=
                u' ' + ViaPerson(state.text->phrases(), state.text->phrase(P::INDIRECT_VIA),
                                 PlainName(state, root), state.model.ReportIndis[root].Sex.view());
        else if (slot == 8 || slot == 10)
            text += ofText + PlainName(state, root);
        // Titles and latches grow together, so place k in one belongs to place k in the other;
        // RowEntries and NumberBranchSections rely on this.
        entries.titles << text;
        entries.latches.push_back(latch);
        // The direct relations have a single heading, so the first branch listed ends the search.
        if (code == DirectRelationsCode)
            break;
    }
    return *state.narrativeEntries.insert(code, entries);
}

QString CustomEntry(ReportRunState& state, qsizetype row)
{
    // Whole-number division takes SECT 2100 to 2109 as appendices. The count moves on only when
    // there are several: from a sequence of 0, the first of two becomes 1 and the next 2, while a
    // lone appendix has no number. Because state.AppendixSeq changes here, whoever lists entries
    // has to put it back afterwards.
    const SectionEntry& entry = state.sections.rows[size_t(row)];
    if (entry.SECT / 10 == 210 && state.sections.AutoAppendices == 1) {
        QString text = state.text->phrase(P::APPENDIX_SECT);
        if (state.prefApp.AppendixCount > 1)
            text += u' ' + QString::number(++state.AppendixSeq);
        return state.phrases.DataUCase(text + QStringLiteral(" - \"") + entry.TITLE + u'"');
    }
    return state.phrases.DataUCase(entry.TITLE);
}

} // namespace

void FindActiveBranches(ReportRunState& state)
{
    // An empty list stands for "not looked for yet", so the test of persons is made on the first
    // call and its result shared by later ones.
    if (state.activeLatches.empty())
        state.activeLatches = ActiveLatches(
            state.population, [&state](qint32 p) { return IsInReport(*state.text, p); });
}

bool NarrativeSectionExists(ReportRunState& state, qint16 code)
{
    // The narrative is tested first because NarrativeEntries dereferences it.
    return state.narrative && !NarrativeEntries(state, code).titles.isEmpty();
}

namespace {

// The entries that one row of the list gives the contents; latches, when given, gets the branch
// of each entry (0 for an entry that is no narrative branch), pages its HTML page.
QStringList RowEntries(ReportRunState& state, qsizetype i, std::vector<qint32>* latches,
                       QStringList* pages)
{
    const SectionEntry& row = state.sections.rows[size_t(i)];
    QStringList entries;
    if (row.isStandard()) {
        const qint16 code = row.DEFAULT;
        // Rows that give no entry return before latches or pages is touched, which keeps both in
        // step with the entries.
        if (code == FrontPageSection || code == ContentsSection || !state.present(code))
            return {};
        // A narrative row can give many entries, one for each branch, and returns here with its
        // own latches and pages; the single additions further down serve rows with one entry.
        if (code >= DirectRelationsCode && code <= UnconnectedIndividualsCode) {
            const ReportRunState::BranchEntries& branches = NarrativeEntries(state, code);
            if (latches)
                latches->insert(latches->end(), branches.latches.begin(), branches.latches.end());
            if (pages)
                for (const qint32 latch : branches.latches)
                    *pages << BranchPageOf(state, latch);
            return branches.titles;
        }
        // The quotient 10 marks a preface, which stands in the front matter without a number and
        // so is not listed among the custom sections.
        entries << state.phrases.RTPSUCase(state.heading(row));
    } else if (row.isCustom() && row.SECT / 10 != 10 && state.customPresent(i)) {
        entries << CustomEntry(state, i);
    } else {
        return {};
    }
    if (latches)
        latches->push_back(0);
    if (pages)
        *pages << SectionPageName(state, i);
    return entries;
}

// "VOLUME 2: title", the line that stands above the entries of a volume.
QString VolumeLine(ReportRunState& state, qint32 volume, const QString& title)
{
    // Only the word for the volume is put in capitals; the title keeps its own letters, trimmed,
    // and a blank one leaves "VOLUME 2" without the colon.
    QString line =
        state.phrases.RTPSUCase(state.text->phrase(P::VOLUME)) + u' ' + QString::number(volume);
    if (!title.trimmed().isEmpty())
        line += state.phrases.separator(LangSeparator::ColonSpace) + title.trimmed();
    return line;
}

// The paragraphs that explain how distance and removal name a cousin; with the asymmetric
// removal of an English report, from each side of the two.
QStringList CousinParagraphs(const ReportRunState& state)
{
    const ReportOptions& o = state.options;
    // Both conditions are needed: the phrase table's removal mark must be "E" and the option must
    // ask for method 1. Otherwise the symmetric wording is used.
    const bool asymmetric = state.phrases.text(P::REMOVED_COUSINS) == u"E" && o.CousinMethod == 1;
    const bool removed = o.SuppressRemoved != 1;
    QStringList paragraphs{QStringLiteral("Cousin relationships are determined by distance "
                                          "(first, second, third, etc.), and times removed.")};
    const QString thus = QStringLiteral(
        "Thus, if two people of the same generation have a common great-grandparent (three "
        "generations back), they are second cousins.  ");
    // Symmetric, both sides share the lower count: 2 and 3 generations back give 2 - 1, first
    // cousins, and 3 - 2, once removed. Asymmetric, each person counts from their own side, so the
    // same pair are first cousin one way and second cousin the other.
    if (!asymmetric) {
        paragraphs << QStringLiteral("Distance is determined as one less than the lower number "
                                     "of the previous generations traversed back from each of "
                                     "the individuals until the first common ancestor is "
                                     "found.  ") +
                          thus;
        if (removed)
            paragraphs << QStringLiteral(
                "Removal is determined by the number of generations which separate the two "
                "people.  For example, consider your first cousin's children.  Because your "
                "common ancestor with them is your grandfather (two generations back) and "
                "their great-grandfather (three generations back), you are first cousins, once "
                "removed.  ");
        return paragraphs;
    }
    paragraphs << QStringLiteral("Distance is determined from a person's perspective as one less "
                                 "than the number of previous generations traversed back from "
                                 "that person until the first common ancestor with the other "
                                 "person is found.  ") +
                      thus;
    if (removed)
        paragraphs << QStringLiteral("Removal is determined by the number of generations which "
                                     "separate the two people.")
                   << QStringLiteral(
                          "When cousins are of different generations, the distance of each to "
                          "the other is different.  For example, consider your first cousin's "
                          "children.  Because your common ancestor with them is your "
                          "grandfather, they are your first cousins, once removed.  However, "
                          "because their common ancestor with you is their great-grandfather, "
                          "you are their second cousin, once removed.  (Your children would be "
                          "their second cousins.)");
    return paragraphs;
}

// After the entries of an English report without the introduction (whose template explains
// cousins itself) and unless every cousin is called a cousin: how a cousin is named, in the
// lower half of the page, or from near the top of a page of its own when that half is taken.
void CousinExplanation(ReportRunState& state)
{
    const ReportOptions& o = state.options;
    if (!state.phrases.rules().is(Grammar::English) || o.CousinExplanation != 1 ||
        o.IncludeIntroduction != 0 || o.CousinNaming == 2)
        return;
    AttPrimitives& out = *state.out;
    PageLayout& layout = *state.layout;
    const bool pages = out.capabilities().pages;
    const float body = out.AttGetScaleHeight() - state.pageState.PageBottomMargin;
    // A fresh page is taken when fewer than 18 lines are left, or when sections must start on
    // right-hand pages. The text then starts two fifths down the body: at 400 for a body of 1000.
    if (layout.LinesLeftOnPage() < 18 || o.SectionsOnRightPages == 1) {
        layout.DoNewpage();
        if (pages)
            out.AttSetCurrentY(body / 2.5f);
    } else {
        // The pen only ever moves down: after two blank lines it drops to the middle of the body
        // if it is still above it, and stays where it is if the entries already reach further.
        out.AttActionPrintOut(QString());
        out.AttActionPrintOut(QString());
        if (pages && out.AttGetCurrentY() < body / 2)
            out.AttSetCurrentY(body / 2);
    }
    out.AttSetFontBold(true);
    out.AttSetFontUnderline(true);
    layout.PrintCentre(QStringLiteral("COUSIN RELATIONSHIPS"));
    out.AttSetFontUnderline(false);
    out.AttSetFontBold(false);
    // A tenth of the width is kept free on both sides; plain text uses the full width.
    const float indent = out.capabilities().plainText ? 0 : 0.1f * out.AttGetScaleWidth();
    for (const QString& paragraph : CousinParagraphs(state)) {
        out.AttActionPrintOut(QString());
        layout.PrintWrap(0, indent, paragraph, indent);
    }
}

} // namespace

// The entries of the rows from from onward. The lists latches and pages, when given, are appended
// to and not cleared; passed in empty, they match the returned entries place by place.
QStringList ContentsEntries(ReportRunState& state, qsizetype from, std::vector<qint32>* latches,
                            QStringList* pages)
{
    QStringList entries;
    const qint32 appendixSeq = state.AppendixSeq;
    for (qsizetype i = from; i < state.sections.size(); ++i)
        entries << RowEntries(state, i, latches, pages);
    // The appendices count again from 1 in their own headings.
    state.AppendixSeq = appendixSeq;
    return entries;
}

void NumberBranchSections(ReportRunState& state)
{
    if (!state.narrative)
        return;
    // Without a contents row the count starts at the first row of the list.
    qsizetype from = 0;
    for (qsizetype i = 0; i < state.sections.size(); ++i)
        if (state.sections.rows[size_t(i)].isStandard() &&
            state.sections.rows[size_t(i)].DEFAULT == ContentsSection) {
            from = i + 1;
            break;
        }
    // Only the latches are wanted here, and the titles are dropped. Places count from 0 and
    // section numbers from 1: latches of 0, 3, 0 give branch 3 the number 2. A branch without an
    // entry keeps 0. The numbers match the printed contents because both pass through RowEntries
    // from the row after the contents.
    std::vector<qint32> latches;
    ContentsEntries(state, from, &latches);
    std::vector<qint32>& numbers = state.narrative->run().BranchSectionNumbers;
    numbers.assign(state.population.LatchList.size(), 0);
    for (size_t k = 0; k < latches.size(); ++k)
        if (latches[k] > 0 && size_t(latches[k]) < numbers.size())
            numbers[size_t(latches[k])] = qint32(k) + 1;
}

void DoContentsSection(ReportRunState& state, qsizetype row)
{
    AttPrimitives& out = *state.out;
    state.pageState.FrontMatterActive = true;
    state.pageState.ContentsActive = true;
    // The contents pages are numbered i, ii, iii... from their first page.
    state.pageState.SectionStartPage = out.AttGetPrinterPage();
    const QString heading = state.heading(state.sections.rows[size_t(row)]);
    state.layout->AddPDFBookmarkSect(0, heading);
    out.AttSetFontBold(true);
    out.AttSetFontUnderline(true);
    state.layout->PrintCentre(state.phrases.RTPSUCase(heading));
    out.AttSetFontBold(false);
    out.AttSetFontUnderline(false);
    out.AttActionPrintOut(QString());
    // The section's own text is written by this call, and the blank line follows only when it
    // reports that something was written.
    if (SectionIntroOf(state, state.sections.rows[size_t(row)])())
        out.AttActionPrintOut(QString());
    // With volumes, each volume's entries stand under its line; a volume whose sections list no
    // entry has none.
    const bool volumes = state.volumeBreaks && state.volumesInReport > 1;
    qint32 volume = 1;
    QString pendingVolume;
    if (volumes) {
        const auto front = std::find_if(
            state.sections.rows.begin(), state.sections.rows.end(),
            [](const SectionEntry& r) { return r.isStandard() && r.DEFAULT == FrontPageSection; });
        // The first volume has no break row before it, so its title is taken from the FILE field
        // of the front page row; later volumes use the NAME of their break.
        pendingVolume =
            VolumeLine(state, 1, front != state.sections.rows.end() ? front->FILE : QString());
    }
    // Room for a number of four digits, its full stop and a space; it sets the column in which the
    // entries' text begins.
    const float numberWidth = out.AttGetTextWidth(QStringLiteral("9999. "));
    // On a PDF with links each entry jumps to its section's destination, "A." and its number;
    // on the HTML site to its section's page.
    const bool linked = out.state().PDFHyperlinks || state.site;
    const qint32 appendixSeq = state.AppendixSeq;
    qint32 number = 0;
    // A cancelled run leaves the loop, yet still reaches the end of the list and the resetting of
    // the page state below.
    for (qsizetype i = row + 1; i < state.sections.size() && state.active(); ++i) {
        const SectionEntry& entry = state.sections.rows[size_t(i)];
        if (volumes && entry.isVolumeBreak()) {
            // Breaks without content do not advance the volume number. The line is only held here
            // until an entry is printed, so a volume that lists nothing has its line replaced by
            // the next one's.
            if (state.volumeHasContent(i))
                pendingVolume = VolumeLine(state, ++volume, entry.NAME);
            continue;
        }
        // Latches and pages are not needed, since the links carry the entry's number.
        for (const QString& text : RowEntries(state, i, nullptr, nullptr)) {
            // No entry begins at the foot of a page: the next page begins with the heading and
            // CONTINUED. (Word keeps the contents as one list of its own.)
            if (out.capabilities().pages && state.layout->LinesLeftOnPage() < 5) {
                state.layout->DoNewpage();
                out.AttSetFontBold(true);
                out.AttSetFontUnderline(true);
                state.layout->PrintCentre(state.phrases.RTPSUCase(heading) + u' ' +
                                          state.phrases.text(Phrase::CONTINUED));
                out.AttSetFontBold(false);
                out.AttSetFontUnderline(false);
                out.AttActionPrintOut(QString());
                out.AttActionPrintOut(QString());
            }
            // This comes after the page check, so on a new page the volume line stands below the
            // repeated heading and on the same page as its first entry.
            if (!pendingVolume.isEmpty()) {
                // A blank line parts the volume from the entries above, which the very first entry
                // does not have.
                if (number > 0)
                    out.AttActionPrintOut(QString());
                out.AttSetFontUnderline(true);
                state.layout->PrintWrap(0, 0, pendingVolume, 0);
                out.AttSetFontUnderline(false);
                pendingVolume.clear();
            }
            const QString n = QString::number(++number);
            const QString item = linked ? InBandLink(SectionLinkKind, n, text) : text;
            // A target that lays out list items itself is given the number here and only the text
            // below; otherwise the number is written as part of the line.
            if (out.target().beginListItem(ListLayout::Contents, number)) {
                state.layout->PrintWrap(0, 0, item, 0);
                continue;
            }
            const QString lead = n + QStringLiteral(". ");
            // Numbers are aligned on the right: "7. " starts further in than "12. ", and the text
            // of both begins at numberWidth.
            state.layout->PrintWrap(numberWidth - out.AttGetTextWidth(lead), 0, lead + item, 0);
        }
    }
    out.target().endList();
    if (state.active())
        CousinExplanation(state);
    // CustomEntry moved the count on while listing; the appendices' own headings continue from the
    // value saved before the loop.
    state.AppendixSeq = appendixSeq;
    state.pageState.ContentsActive = false;
    state.pageState.FrontMatterActive = false;
    // The last contents page gets its number at the break that ends it.
    state.pageState.RomanFooterPending = true;
    state.pageState.SectionNumber = 1;
}

} // namespace rw
