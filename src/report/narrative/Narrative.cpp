#include "report/narrative/Narrative.h"

#include "core/ErrorReporter.h"
#include "core/ReportMarks.h"
#include "core/RunContext.h"
#include "core/RunControl.h"
#include "dates/DatePhrasing.h"
#include "output/AttPrimitives.h"
#include "platform/SideBySide.h"
#include "report/charts/FamilyTrees.h"
#include "report/citations/CitationLists.h"
#include "report/citations/CitationText.h"
#include "report/citations/CitationWalk.h"
#include "report/language/GenderAlternatives.h"
#include "report/language/PhraseTags.h"
#include "report/language/RelativeGrammar.h"
#include "report/layout/PageLayout.h"
#include "report/model/ReportModel.h"
#include "report/narrative/BranchPages.h"
#include "report/narrative/NarrativePage.h"
#include "report/options/ReportOptions.h"
#include "report/population/FamilyTests.h"
#include "report/population/Membership.h"
#include "report/population/Population.h"
#include "report/population/ReportOrder.h"
#include "report/text/AssociationText.h"
#include "report/text/BirthSentence.h"
#include "report/text/CrossRefs.h"
#include "report/text/EventSentences.h"
#include "report/text/FamilyEvents.h"
#include "report/text/GenerationHeadings.h"
#include "report/text/LinkMarks.h"
#include "report/text/MarriageSentence.h"
#include "report/text/PersonNames.h"
#include "report/text/Places.h"
#include "report/text/Pronouns.h"
#include "report/text/RelationshipNames.h"
#include "report/text/RelationshipWords.h"
#include "report/text/SentenceContext.h"
#include "report/text/TextRoutines.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <map>
#include <set>
#include <unordered_map>
#include <utility>

namespace rw {

namespace {

using P = Phrase::Tag;

// The heading phrases of the six sections, by slot 6 to 11.
constexpr P SectionHeadingTags[6] = {P::DIRECT_RELATIONS_SECT,    P::INDIRECTLY_RELATED_SECT,
                                     P::ASSOCIATED_SECTION_SECT,  P::ASSOCIATED_INDIVIDUALS_SECT,
                                     P::UNCONNECTED_SECTION_SECT, P::UNCONNECTED_INDIVIDUALS_SECT};

const char* ProgressCaption(int code)
{
    switch (code) {
    case DirectRelationsSection:
        return "Adding narrative (direct relations)";
    case IndirectRelationsSection:
        return "Adding narrative (indirect relations)";
    case AssociatedSectionsSection:
        return "Adding narrative (associated sections)";
    case AssociatedIndividualsSection:
        return "Adding narrative (associated individuals)";
    case UnconnectedSectionsSection:
        return "Adding narrative (unconnected sections)";
    case UnconnectedIndividualsSection:
        return "Adding narrative (unconnected individuals)";
    default:
        return nullptr;
    }
}

QString Bracketed(QString text)
{
    text.replace(CrossRefOpen, u'[');
    text.replace(CrossRefClose, u']');
    return text;
}

} // namespace

std::vector<char> ActiveLatches(const Population& pop,
                                const std::function<bool(qint32 person)>& inReport)
{
    std::vector<char> active(size_t(std::max(pop.LatchCount(), 0)) + 1, 0);
    const BranchIndex branches(pop);
    for (qint32 p : pop.SortedIndiIndex) {
        const qint32 latch = p > 0 && size_t(p) < pop.persons.size() ? branches.of(p) : 0;
        if (latch > 0 && pop.LatchList[size_t(latch)].RootIndi > 0 && inReport(p))
            active[size_t(latch)] = 1;
    }
    return active;
}

LatchBounds SetLatchBounds(const Population& pop, int code, const LatchActive& active)
{
    const qint32 related = pop.ConnectedLatchCount;
    const qint32 associated = pop.LastAssociatedLatch;
    const qint32 all = pop.LatchCount();
    auto firstSingle = [&](qint32 from, qint32 to) {
        for (qint32 k = from; k <= to; ++k)
            if (pop.LatchList[size_t(k)].MemberCount < 2)
                return k;
        return to + 1;
    };
    LatchBounds b;
    switch (code) {
    case DirectRelationsSection:
        b = {1, std::min(1, all)};
        break;
    case IndirectRelationsSection:
        b = {2, related};
        break;
    case AssociatedSectionsSection:
        b = {related + 1, firstSingle(related + 1, associated) - 1};
        break;
    case AssociatedIndividualsSection:
        b = {firstSingle(related + 1, associated), associated};
        break;
    case UnconnectedSectionsSection:
        b = {associated + 1, firstSingle(associated + 1, all) - 1};
        break;
    case UnconnectedIndividualsSection:
        b = {firstSingle(associated + 1, all), all};
        break;
    default:
        return {};
    }
    for (qint32 k = std::max(b.first, 1); k <= b.last; ++k)
        if (active(k))
            return b;
    return {};
}

// The state of one DoNarrative call.
struct NarrativeWriter::Section {
    int code = 0;
    const SectionIntro* intro = nullptr;
    QString ofText;
    qint32 prevRoot = 0;   // root of the previous person written; 0 none
    qint32 prevGen = 9999; // generation of the previous entry of the branch
    qint32 prevEntry = 0;  // person of the previous entry
    bool sectionOpened = false;
    bool headingSuppressed = false;
    bool subPrinted = false;
    int lastKind = 0;
    bool familyTextLast = false;
    bool entryGapDue = false;
    // The headings of slots 6 to 11 as the branch headings print them, upper-cased when first
    // printed: thousands of branches share the six.
    QString upperHeadings[6];
};

NarrativeWriter::NarrativeWriter(SentenceContext& context, RelationshipNames& names,
                                 NarrativePage& page, RunContext& run, NarrativeHooks hooks,
                                 PartnerRelations* partners)
    : ctx_(context), names_(names), page_(page), runContext_(run), hooks_(std::move(hooks)),
      partners_(partners), text_(context, run.errorReporter(), partners),
      composer_(context, names, text_, hooks_, run.textLookup()),
      picture_(page, context, run, hooks_.inlinePictures)
{
}

void NarrativeWriter::StartReport(qint32 personTotal, const std::vector<char>* known)
{
    state_.ReportPersonTotal = personTotal;
    for (int i = 0; i < 6; ++i)
        state_.SectionHeadings[size_t(i)] = ctx_.phrase(SectionHeadingTags[i]);
    const Population& pop = ctx_.population();
    if (state_.GenerationOrder.empty())
        state_.GenerationOrder =
            GenerationOrder(pop, ctx_.options(), ctx_.options().ReportAscending != 0 ? 1 : 2);
    std::vector<char> active =
        known ? *known : ActiveLatches(pop, [&](qint32 p) { return IsInReport(ctx_, p); });
    activeLatch_ = [active = std::move(active)](qint32 latch) {
        return latch > 0 && size_t(latch) < active.size() && active[size_t(latch)] != 0;
    };
    state_.BranchPages = BranchPageNames(pop, activeLatch_);
    branchOfRoot_.clear();
    for (qint32 k = pop.LatchCount(); k >= 2; --k)
        if (pop.LatchList[size_t(k)].RootIndi > 0)
            branchOfRoot_[pop.LatchList[size_t(k)].RootIndi] = k;
}

bool NarrativeWriter::active() const
{
    return runContext_.flags().processActive;
}

qint32 NarrativeWriter::numberOf(qint32 person) const
{
    const ReportModel& m = ctx_.model();
    return person > 0 && person <= m.ReportIndis.count() ? m.ReportIndis[person].EntryNumber : 0;
}

QString NarrativeWriter::heading(int slot) const
{
    return state_.SectionHeadings[size_t(slot - 6)];
}

// Slots 8 and 10 head a group by its root, in the data's case rules; the others in the
// report's own.
const QString& NarrativeWriter::upperHeading(Section& s, int slot) const
{
    QString& upper = s.upperHeadings[size_t(slot - 6)];
    if (upper.isEmpty())
        upper = slot == 8 || slot == 10 ? ctx_.phrases().DataUCase(heading(slot))
                                        : ctx_.phrases().RTPSUCase(heading(slot));
    return upper;
}

void NarrativeWriter::ReduceNarrativeFont(float points)
{
    AttPrimitives& att = page_.att();
    att.AttActionLineSpacer(-1.1f);
    att.AttSetFontSize(att.AttGetFontSize() - points);
    const float base = ctx_.options().ReportFontSize > 0 ? ctx_.options().ReportFontSize : 10;
    NarrativeFontReduction = qint16(std::lround(base - att.AttGetFontSize()));
    att.AttActionLineSpacer(1.1f);
}

void NarrativeWriter::IncreaseNarrativeFont(float points)
{
    AttPrimitives& att = page_.att();
    att.AttActionLineSpacer(-1.1f);
    att.AttSetFontSize(att.AttGetFontSize() + points);
    NarrativeFontReduction = 0;
    att.AttActionLineSpacer(1.1f);
}

void NarrativeWriter::DoNarrative(int sectionCode, const SectionIntro& intro)
{
    Guard(runContext_.errorReporter(),
          ErrorSite(QStringLiteral("RTPSReporting"), QStringLiteral("DoNarrative"),
                    {QString::number(sectionCode)}),
          [&] {
              const char* caption = ProgressCaption(sectionCode);
              if (!caption)
                  return;
              const Population& pop = ctx_.population();
              auto inReport = [&](qint32 p) { return IsInReport(ctx_, p); };
              if (!activeLatch_)
                  StartReport(state_.ReportPersonTotal);
              const LatchBounds bounds = SetLatchBounds(pop, sectionCode, activeLatch_);
              Section s;
              s.code = sectionCode;
              s.intro = &intro;
              s.ofText = ctx_.phrases().rules().branchRootAfterColon()
                             ? ctx_.phrases().separator(LangSeparator::ColonSpace)
                             : u' ' + ctx_.phrase(P::GENERAL_OF_POSSESS) + u' ';
              ctx_.dates.weekdayInForce = ctx_.options().DatesWithWeekday == 1;
              ctx_.dates.inSentences = true;
              if (bounds.last > 0 && hooks_.progress)
                  hooks_.progress(runContext_.GuiStr(QString::fromLatin1(caption)) +
                                      QStringLiteral("..."),
                                  state_.NarrativeCounter - 1, state_.ReportPersonTotal);
              const ReportOptions& o = ctx_.options();
              const bool onlyFirst =
                  o.IncludeIndirect == 0 && o.IncludeAssociated == 0 && o.IncludeUnconnected == 0;
              std::vector<qint32> generations;
              for (qint32 g : state_.GenerationOrder)
                  if (ReportThisGen(o, g))
                      generations.push_back(g);
              // The section's entries in the order they are written: (branch, person).
              std::vector<std::pair<qint32, qint32>> entries;
              ForEachBranchPerson(pop, bounds.first, bounds.first > 0 ? bounds.last : 0,
                                  generations, [&](qint32 latch, qint32, qint32 p) {
                                      if (!inReport(p))
                                          return true;
                                      if (onlyFirst && !entries.empty() &&
                                          latch != entries.back().first)
                                          return false;
                                      entries.emplace_back(latch, p);
                                      return true;
                                  });
              EntrySection section;
              section.switches = EntrySwitches::of(ctx_);
              section.ofText = s.ofText;
              section.headings = &state_.SectionHeadings;
              section.branchSectionNumbers = &state_.BranchSectionNumbers;
              section.branchOfRoot = &branchOfRoot_;
              writeEntries(s, section, entries);
              page_.EndEntries();
              ctx_.dates.weekdayInForce = false;
              ctx_.dates.inSentences = false;
          });
}

// The entries of a section: made ahead on helper threads in batches, when there are enough of
// them and threads to make them, and written here in order; else each made as it is written.
// While helpers make entries the report's citations may not change: an entry whose lists would
// change them stops the helpers, and it and the rest of the section are made here in turn.
void NarrativeWriter::writeEntries(Section& s, const EntrySection& section,
                                   const std::vector<std::pair<qint32, qint32>>& entries)
{
    const size_t batchSize = composerBatch_;
    const size_t fewestForHelpers = 4 * batchSize;
    qint32 lastLatch = 0;
    bool helpersBeside = false;
    // The entry that stopped the helpers, laid out up to its texts, and those texts.
    size_t heldAt = entries.size();
    EntryTexts held;
    const auto lay = [&](qint32 person, const EntryTexts& texts) {
        layEntry(s, person, texts);
        s.sectionOpened = false;
        return active();
    };
    const auto write = [&](size_t k, EntryTexts* made) {
        const auto [latch, person] = entries[k];
        if (lastLatch != 0 && latch != lastLatch)
            page_.PrintEmptyLine();
        CheckStop(runContext_);
        if (!active())
            return false;
        if (ctx_.population().LatchList[size_t(latch)].RootIndi != s.prevRoot)
            writeLatchHeading(s, latch, person);
        lastLatch = latch;
        generationStep(s, latch, person);
        // An entry made ahead is laid out where it stands: its slot's next entry frees it on
        // the helper that makes that one.
        EntryTexts own;
        if (!made || made->failed)
            own = composer_.compose(section, latch, person, true, helpersBeside);
        EntryTexts& texts = made && !made->failed ? *made : own;
        if (texts.unsettled) {
            if (helpersBeside) {
                heldAt = k;
                held = std::move(texts);
                return false;
            }
            composer_.cite(section, person, texts, false);
        }
        return lay(person, texts);
    };
    const auto writeFrom = [&](size_t first) {
        for (size_t k = first; k < entries.size(); ++k)
            if (!write(k, nullptr))
                return;
    };
    const size_t batches = (entries.size() + batchSize - 1) / batchSize;
    const size_t threads = SideBySideThreads(batches, composerThreads_);
    if (threads <= 1 || entries.size() < fewestForHelpers) {
        writeFrom(0);
        return;
    }
    if (!helpers_)
        helpers_ = std::make_unique<EntryComposers>(ctx_, names_, partners_, hooks_,
                                                    runContext_.textLookup());
    // The helpers form the paragraphs for the target too, so that writing them is appending.
    EntrySection ahead = section;
    page_.layout().formsAhead();
    ahead.forms = &page_.layout();
    ahead.styleTokens = page_.layout().page().StyleTokensInText;
    ahead.bulletsDrawn = page_.att().target().capabilities().drawsBullets;
    ahead.entryIndent = page_.EntryIndent();
    // Two batches in hand per thread: each helper starts its next while the writer takes one;
    // and one slot more, for an entry the writer makes again rather than wait for its helper.
    const size_t slots = 2 * threads * batchSize;
    std::vector<EntryTexts> made(slots + 1);
    // Each thread measures on measurers of its own, made and let go of on it; the helpers lay
    // the paragraphs out in lines too (this thread lays out those it makes as it writes them).
    std::vector<AheadMeasurers> measurers(threads);
    for (size_t thread = 1; thread < threads; ++thread)
        page_.layout().layLinesAheadIn(measurers[thread]);
    helpersBeside = true;
    helpers_->beginSection(ahead);
    RunInOrderOnThreads(
        entries.size(), unsigned(threads), slots,
        [&](size_t k, size_t slot, size_t thread) {
            made[slot] = helpers_->compose(entries[k].first, entries[k].second, &measurers[thread]);
        },
        [&](size_t k, size_t slot) { return write(k, &made[slot]); },
        [&](size_t thread) { measurers[thread].clear(); }, batchSize, true);
    helpersBeside = false;
    if (heldAt == entries.size())
        return;
    composer_.cite(section, entries[heldAt].second, held, false);
    if (lay(entries[heldAt].second, held))
        writeFrom(heldAt + 1);
}

// The heading of the branch that person opens. False when nothing was printed.
bool NarrativeWriter::writeLatchHeading(Section& s, qint32 latch, qint32 /*person*/)
{
    const Population& pop = ctx_.population();
    const ReportModel& m = ctx_.model();
    const ReportOptions& o = ctx_.options();
    AttPrimitives& att = page_.att();
    const LatchRow& row = pop.LatchList[size_t(latch)];
    const qint32 root = row.RootIndi;
    const bool html = ctx_.output().OutputToHTML;
    s.prevRoot = root;
    s.prevGen = 9999;
    if (html && size_t(latch) < state_.BranchPages.size())
        att.target().beginSitePage(state_.BranchPages[size_t(latch)], heading(latch == 1 ? 6 : 7));
    s.headingSuppressed = false;
    s.subPrinted = false;
    QString head, sub, title;
    int kind = 0;
    auto nameUpper = [&](QString text, const QString& name) {
        ReplaceEvery(text, name, ctx_.phrases().DataUCase(name));
        return html ? text : Bracketed(text);
    };
    if (root == ctx_.ReportSubject()) {
        title = heading(6);
        head = QString::number(sectionNumber()) + QStringLiteral(". ") + upperHeading(s, 6);
    } else if (latch <= pop.ConnectedLatchCount) {
        if (!active())
            return false;
        kind = 1;
        const QString name = PlainName(ctx_, root);
        PauseNameLinks(ctx_);
        head = nameUpper(QString::number(sectionNumber()) + QStringLiteral(". ") +
                             upperHeading(s, 7) + u' ' +
                             // In capitals before a Polish case ending joins them.
                             ViaPerson(ctx_.phrases(), ctx_.phrase(P::INDIRECT_VIA),
                                       ctx_.phrases().DataUCase(PlainName(ctx_, root)) +
                                           CrossRef(ctx_, numberOf(root)),
                                       ctx_.model().ReportIndis[root].Sex.view()),
                         name);
        if (o.RelationshipDescriptions == 1) {
            if (pop[root].LatchRoot == ctx_.ReportSubject()) {
                ctx_.names.LinkNextFirstName = true;
                ctx_.names.GermanDative = ctx_.phrases().rules().titlesTakeDative();
            }
            sub = names_.DescribeRelation(root, 2, ctx_.phrase(P::LOWERCASE_RELATION) == u"Y");
            if (!sub.isEmpty() && o.NoParenthesizedRelations != 1)
                sub = u'(' + sub + u')';
            ctx_.names.GermanDative = false;
            ctx_.names.LinkNextFirstName = false;
        }
        title = heading(7) + u' ' +
                ViaPerson(ctx_.phrases(), ctx_.phrase(P::INDIRECT_VIA), PlainName(ctx_, root),
                          ctx_.model().ReportIndis[root].Sex.view());
    } else {
        if (LatchHeadingSuppressed(pop, latch, activeLatch_)) {
            s.headingSuppressed = true;
            s.prevGen = 9999;
            return false;
        }
        const bool single = row.MemberCount < 2;
        const int slot = row.Associated ? (single ? 9 : 8) : (single ? 11 : 10);
        kind = row.Associated ? (single ? 3 : 2) : (single ? 5 : 4);
        if (!active())
            return false;
        if (single) {
            title = heading(slot);
            head = QString::number(sectionNumber()) + QStringLiteral(". ") + upperHeading(s, slot);
        } else {
            const QString name = PlainName(ctx_, root);
            head = nameUpper(QString::number(sectionNumber()) + QStringLiteral(". ") +
                                 upperHeading(s, slot) + s.ofText + PlainName(ctx_, root) +
                                 CrossRef(ctx_, numberOf(root)),
                             name);
            if (!m.ReportIndis[root].AssocRefs.isEmpty() || row.Associated) {
                PauseNameLinks(ctx_);
                sub = AssocDesc(ctx_, names_.words().reporter(), root, 2, false);
            }
            title = heading(slot) + s.ofText + PlainName(ctx_, root);
        }
    }
    // The report assembly starts a report section here (a new page); until it does, an empty
    // line parts the section from the entries before it.
    if (state_.NarrativeCounter > 1)
        page_.PrintEmptyLine();
    s.sectionOpened = true;
    state_.CurrentSectionTitle = title;
    page_.layout().AddPDFNarrativeBookmarkSect(qint16(s.code), row.Depth, sectionNumber(), title);
    att.AttSetFontBold(true);
    att.AttSetFontUnderline(true);
    printHeading(s, head, sub, kind, root);
    return true;
}

qint32 NarrativeWriter::sectionNumber()
{
    return page_.layout().page().SectionNumber;
}

void NarrativeWriter::printHeading(Section& s, QString head, const QString& sub, int kind,
                                   qint32 root)
{
    AttPrimitives& att = page_.att();
    const bool html = ctx_.output().OutputToHTML;
    // The section begins on this page: its page numbers within the section count from here.
    PageState& pageState = page_.layout().page();
    pageState.SectionStartPage = att.AttGetPrinterPage();
    ++pageState.SectionNumber;
    // A heading wider than nine tenths of the text width goes on two lines, split at the first
    // blank after about half its length; a link cut by the split is closed and reopened.
    QString tail;
    const float room = 0.9f * (float(att.AttGetScaleWidth()) - att.state().PageLeftMargin -
                               att.state().PageRightMargin);
    if (att.AttGetTextWidth(head) > room) {
        const qsizetype at = head.indexOf(u' ', qsizetype(std::nearbyint(head.size() / 1.95)));
        if (at >= 0) {
            tail = head.mid(at + 1);
            head.truncate(at);
            const qsizetype open = head.indexOf(LinkStartMark);
            const qsizetype text = head.indexOf(LinkTextMark, open);
            if (tail.contains(LinkEndMark) && open >= 0 && text > open) {
                tail.prepend(head.mid(open, text - open + 1));
                head += LinkEndMark;
            }
        }
    }
    if (html)
        page_.PrintCentre(head);
    else
        page_.PrintCentreWithRef(head);
    if (!tail.isEmpty())
        page_.PrintCentreWithRef(tail);
    if (!sub.isEmpty()) {
        att.AttSetFontBold(false);
        att.AttSetFontUnderline(false);
        if (ctx_.options().IncludeRelationPaths == 1 && !html)
            page_.PrintCentreWithRef(Bracketed(sub));
        else
            page_.PrintCentre(sub);
        s.subPrinted = true;
    }
    att.AttSetFontBold(false);
    att.AttSetFontUnderline(false);
    printIntroduction(s, kind, root);
    s.lastKind = kind;
    s.prevGen = 9999;
}

// The section's introductory text under a branch heading: under the subject's always, under
// the other kinds of heading the first time, or every time where the section repeats it.
// "<SECTION_SUBJECT>" names the root of a branch that is a section of its own.
void NarrativeWriter::printIntroduction(Section& s, int kind, qint32 root)
{
    if (kind >= 1 && kind <= 5) {
        const bool shown = std::exchange(state_.BranchIntroShown[size_t(kind)], true);
        if (shown && !(s.intro && s.intro->repeat))
            return;
    }
    if (kind != 3 && kind != 5)
        state_.IntroLatchRoot = root;
    if (!s.intro || !*s.intro)
        return;
    page_.PrintEmptyLine();
    const bool namesSubject =
        s.code == DirectRelationsSection || s.code == IndirectRelationsSection ||
        s.code == AssociatedSectionsSection || s.code == UnconnectedSectionsSection;
    (*s.intro)(namesSubject ? state_.IntroLatchRoot : 0);
}

// The person whose branch heads a person's generation in the section of root. A child of two
// families or a partner with parents roots a latch of her own; where that latch brings in nobody
// she is written in the branch she was reached from, and headed as its people are.
qint32 NarrativeWriter::headedAs(qint32 person, qint32 root) const
{
    const PopulationPerson& x = ctx_.population()[person];
    return x.LatchRoot != root && x.ReachedFromRoot == root ? root : person;
}

// A new generation gets room and a centred heading; within a generation entries are parted by
// an empty line, except partners that follow each other.
void NarrativeWriter::generationStep(Section& s, qint32 latch, qint32 person)
{
    const Population& pop = ctx_.population();
    const ReportOptions& o = ctx_.options();
    AttPrimitives& att = page_.att();
    const qint32 g = pop[person].Generation;
    const qint32 root = pop.LatchList[size_t(latch)].RootIndi;
    const LatchRow& row = pop.LatchList[size_t(latch)];
    const bool html = ctx_.output().OutputToHTML;
    if (g == s.prevGen) {
        if (page_.LinesLeftOnPage() < 6) {
            page_.DoNewpage();
        } else {
            const bool partners =
                s.prevEntry != 0 && WasMarried(ctx_.model(), person, s.prevEntry) != 0;
            if (!partners || o.PartnerBlankLine == 1) {
                if (!(html && s.familyTextLast))
                    page_.PrintEmptyLine();
                s.entryGapDue = true;
            }
        }
        s.prevEntry = person;
        return;
    }
    const bool headed = latch <= pop.ConnectedLatchCount || row.MemberCount > 1;
    if (page_.LinesLeftOnPage() < 15 && o.GenerationNewPage == 0) {
        page_.DoNewpage();
    } else if (!s.headingSuppressed) {
        if (!html && !s.subPrinted)
            page_.PrintEmptyLine();
        if (headed)
            page_.PrintEmptyLine();
    }
    if (headed) {
        att.AttSetFontBold(true);
        att.AttSetFontUnderline(true);
        if (o.GenerationNewPage == 1 && !s.sectionOpened)
            page_.DoNewpage();
        QString text;
        // Italian counts the subject's own ancestors past the quadrisavoli by their generation.
        // A branch headed from its own root names its generations after the root however far
        // above the subject it stands ("Generazione dei genitori di Barbara"): counted there,
        // the root's own generation would read as the subject's ("Stessa generazione").
        const bool countedFar =
            ctx_.phrases().rules().is(Grammar::Italian) && g < -5 && root == ctx_.ReportSubject();
        const bool relative = countedFar || o.GenerationTitles == 1;
        if (relative) {
            text = DescribeRelativeGeneration(names_, g - pop[root].Generation);
        } else if (root == ctx_.ReportSubject() && g == 0) {
            text = ctx_.phrase(P::PEER_GENERATION);
        } else {
            text = DescribeGeneration(names_, g, headedAs(person, root));
        }
        if (ContainsText(text, QStringLiteral("<name>")))
            ReplaceEvery(text, QStringLiteral("<name>"), PlainName(ctx_, root));
        page_.PrintCentre(text);
        att.AttSetFontBold(false);
        att.AttSetFontUnderline(false);
    }
    s.prevGen = g;
    page_.PrintEmptyLine();
    s.prevEntry = person;
}

// An entry laid out from its texts: the number, the paragraph, the associations, further
// marriages and the cross-reference to the person's own branch, where the pictures are shown,
// the notes and citations, then the families.
void NarrativeWriter::layEntry(Section& s, qint32 person, const EntryTexts& e)
{
    const ReportIndi& p = ctx_.model().ReportIndis[person];
    AttPrimitives& att = page_.att();
    const float indent = page_.EntryIndent();
    if (ctx_.processLog)
        ctx_.processLog->append(e.log);
    page_.setFormed(e.formed.empty() ? nullptr : &e.formed);

    ++state_.NarrativeCounter;
    if (hooks_.progress)
        hooks_.progress(QString(), state_.NarrativeCounter - 1, state_.ReportPersonTotal);
    CheckStop(runContext_);
    if (page_.LinesLeftOnPage() < 4)
        page_.DoNewpage();
    picture_.beginEntry(person, s.entryGapDue);

    page_.PrintEntryNumber(p.EntryNumber, indent);
    s.entryGapDue = false;
    picture_.beforeText();
    page_.PrintWrap(0, indent, e.paragraph, 0);

    if (!e.assocs.isEmpty()) {
        att.AttSetFontItalic(true);
        page_.PrintWrap(0, indent, e.assocs, 0);
        att.AttSetFontItalic(false);
    }
    if (!e.furtherMarriages.isEmpty())
        page_.PrintWrap(0, indent, e.furtherMarriages, 0);
    picture_.afterText();
    if (!e.seeAlso.isEmpty()) {
        att.AttSetFontItalic(true);
        page_.PrintWrap(0, indent, e.seeAlso, 0);
        att.AttSetFontItalic(false);
    }
    printPersonPictureRefs(person, e.pictureOwner);
    printReferences(e.notes, e.notesTexts, true, false);
    printReferences(e.sources, e.sourcesTexts, false, false);
    layFamilies(s, e);
    page_.setFormed(nullptr);
    picture_.endEntry();
}

// The block of each spouse family: the partners' relationship, the marriage or parentage
// sentence, the children, the family's events and associations, notes and citations; all
// twice as far in as the entry.
void NarrativeWriter::layFamilies(Section& s, const EntryTexts& e)
{
    const ReportOptions& o = ctx_.options();
    AttPrimitives& att = page_.att();
    const float indent = page_.EntryIndent();
    for (const FamilyEntryTexts& f : e.families)
        if (!f.bloodRelation.isEmpty()) {
            page_.PrintWrap(0, indent, f.bloodRelation, 0);
            s.familyTextLast = true;
        }
    for (const FamilyEntryTexts& f : e.families) {
        if (f.spouseInReport && o.PartnerBlankLine == 0)
            s.familyTextLast = true;
        if (page_.LinesLeftOnPage() < 6)
            page_.DoNewpage();
        if (f.hasText) {
            picture_.beforeList();
            page_.PrintWrap(0, 2 * indent, f.text, 0);
        }
        if (f.childrenPrinted) {
            const qint32 left = page_.LinesLeftOnPage();
            if ((f.children > 4 && left < f.children - f.children / 5) ||
                (f.children <= 4 && left < f.children))
                page_.DoNewpage();
            PrintKids(f);
            s.familyTextLast = false;
        }
        if (f.hasText) {
            if (!f.events.isEmpty()) {
                page_.PrintWrap(0, 2 * indent, f.events, 0);
                s.familyTextLast = true;
            }
            if (!f.assocs.isEmpty()) {
                att.AttSetFontItalic(true);
                page_.PrintWrap(0, 2 * indent, f.assocs, 0);
                att.AttSetFontItalic(false);
            }
        }
        if (!f.treeRef.isEmpty()) {
            att.AttSetFontItalic(true);
            page_.PrintWrap(0, 2 * page_.EntryIndent(), f.treeRef, 0);
            s.familyTextLast = true;
            att.AttSetFontItalic(false);
        }
        if (f.hasText || f.childrenPrinted) {
            printFamilyPictureRefs(s, f);
            printReferences(f.notes, f.notesTexts, true, true);
            printReferences(f.sources, f.sourcesTexts, false, true);
        }
    }
}

// Where the person's pictures are shown: "Two images relate to John Smith.  See: Photographs
// 3 and 4; Document 1.". The picture beside the entry is "this image", or, when the media
// sections leave it out, the others are "another image" or "other images".
void NarrativeWriter::printPersonPictureRefs(qint32 person, const QString& owner)
{
    const ReportIndi& p = ctx_.model().ReportIndis[person];
    if (!hooks_.pictureRefs || p.MediaCount <= 0 || p.PlateRefs.isEmpty())
        return;
    const bool beside = picture_.shows(person);
    const bool others = beside && ctx_.options().ThumbsNotInMediaSection == 1;
    PictureRefsWording wording;
    wording.oneWord = ctx_.phrase(others ? P::ANOTHER_IMAGE : beside ? P::THIS_IMAGE : P::IMAGE);
    if (others)
        wording.othersWord = ctx_.phrase(P::IMAGE_OTHER) + u' ';
    wording.owner = owner;
    wording.kinds = hooks_.mediaSectionKinds;
    wording.plainOnlyWithoutSemicolon = false;
    const QString sentence = hooks_.pictureRefs(p.PlateRefs.toString(), wording);
    if (sentence.isEmpty())
        return;
    AttPrimitives& att = page_.att();
    att.AttSetFontItalic(true);
    page_.PrintWrap(0, page_.EntryIndent(), sentence, 0);
    att.AttSetFontItalic(false);
}

// Where the family's photographs and documents are shown: "Image relating to John Smith and
// Mary Jones is shown as Photograph 5."
void NarrativeWriter::printFamilyPictureRefs(Section& s, const FamilyEntryTexts& family)
{
    const ReportFam& f = ctx_.model().ReportFams[family.family];
    if (!hooks_.pictureRefs || f.FamMediaCount <= 0 || f.FamPlateRefs.isEmpty())
        return;
    CheckStop(runContext_);
    PictureRefsWording wording;
    wording.oneWord = ctx_.phrase(P::IMAGE);
    wording.owner = family.pictureOwner;
    const QString sentence = hooks_.pictureRefs(f.FamPlateRefs.toString(), wording);
    if (sentence.isEmpty())
        return;
    if (page_.LinesLeftOnPage() < 3)
        page_.DoNewpage();
    AttPrimitives& att = page_.att();
    att.AttSetFontItalic(true);
    page_.PrintWrap(0, 2 * page_.EntryIndent(), sentence, 0);
    att.AttSetFontItalic(false);
    s.familyTextLast = true;
}

// One short paragraph per child of the family in the report.
void NarrativeWriter::PrintKids(const FamilyEntryTexts& family)
{
    GuardLazily(
        runContext_.errorReporter(),
        [&] {
            return ErrorSite(QStringLiteral("RTPSReporting"), QStringLiteral("PrintKids"),
                             {QString::number(family.family)});
        },
        [&] {
            AttPrimitives& att = page_.att();
            const float indent = page_.EntryIndent();
            for (const ChildLine& kid : family.kids) {
                if (kid.position == 1 && family.children > 1 && page_.LinesLeftOnPage() < 5)
                    page_.DoNewpage();
                else if (page_.LinesLeftOnPage() < 4)
                    page_.DoNewpage();
                if (kid.bold)
                    att.AttSetFontBold(true);
                page_.PrintWrap(-2 * indent, 5 * indent, kid.text, 0);
                att.AttSetFontBold(false);
            }
        });
}

// A person's or family's notes or citations: the label and the one reference on its line,
// or the label and one bulleted line per reference.
void NarrativeWriter::printReferences(const QString& refs,
                                      const std::optional<ReferenceTexts>& made, bool notes,
                                      bool family)
{
    if (refs.isEmpty())
        return;
    if (!family) // a family's lists follow its text, which passed the picture already
        picture_.beforeList();
    const ReportOptions& o = ctx_.options();
    AttPrimitives& att = page_.att();
    const float indent = page_.EntryIndent();
    const float steps = float(notes ? o.NoteFontReduction : o.SourceFontReduction);
    const bool upright = (notes ? o.NoteNonItalic : o.SourceNonItalic) == 1;
    if (page_.LinesLeftOnPage() < 6)
        page_.DoNewpage();
    if (steps > 0) {
        ReduceNarrativeFont(steps);
        att.AttActionLineSpacer(0.2f);
    }
    std::optional<ReferenceTexts> own;
    const ReferenceTexts& texts = made ? *made : own.emplace(ReferenceTextsOf(ctx_, refs, notes));
    const float base = family ? 2 * indent : indent;
    if (!upright)
        att.AttSetFontItalic(true);
    // Note and source texts carry their emphasis as style tokens.
    PageState& state = page_.layout().page();
    const bool tokens = state.StyleTokensInText;
    state.StyleTokensInText = true;
    page_.PrintWrap(0, base, texts.first, 0);
    bool lineBefore = false;
    for (const QString& item : texts.items) {
        if (lineBefore)
            page_.PrintEmptyLine();
        const float at = base + indent * (family ? 0.3f : 0.3f);
        if (att.target().beginBulletItem(at))
            page_.PrintWrap(0, at, item, 0);
        else
            page_.PrintBulleted(0, at, item, 0);
        lineBefore = o.NoteBlankLineSeparation == 1;
    }
    state.StyleTokensInText = tokens;
    if (steps > 0) {
        att.AttActionLineSpacer(0.2f);
        IncreaseNarrativeFont(steps);
    }
    if (!upright)
        att.AttSetFontItalic(false);
}

} // namespace rw
