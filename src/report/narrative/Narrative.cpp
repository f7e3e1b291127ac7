#include "report/narrative/Narrative.h"

#include "core/ErrorReporter.h"
#include "core/MarkerChars.h"
#include "core/RunContext.h"
#include "core/RunControl.h"
#include "dates/DatePhrasing.h"
#include "output/AttPrimitives.h"
#include "report/charts/FamilyTrees.h"
#include "report/citations/CitationLists.h"
#include "report/citations/CitationText.h"
#include "report/citations/CitationWalk.h"
#include "report/language/GenderAlternatives.h"
#include "report/language/PhraseTags.h"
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

#include <QVarLengthArray>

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
      text_(context, run.errorReporter(), partners),
      picture_(page, context, run, hooks_.inlinePictures)
{
}

void NarrativeWriter::StartReport(qint32 personTotal)
{
    state_.ReportPersonTotal = personTotal;
    for (int i = 0; i < 6; ++i)
        state_.SectionHeadings[size_t(i)] = ctx_.phrase(SectionHeadingTags[i]);
    const Population& pop = ctx_.population();
    if (state_.GenerationOrder.empty())
        state_.GenerationOrder =
            GenerationOrder(pop, ctx_.options(), ctx_.options().ReportAscending != 0 ? 1 : 2);
    const std::vector<char> active =
        ActiveLatches(pop, [&](qint32 p) { return IsInReport(ctx_, p); });
    activeLatch_ = [active](qint32 latch) {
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

void NarrativeWriter::armNameSwitches()
{
    ctx_.names.HTMLNameLinks = 1;
    ctx_.names.PDFNameLinks = 1;
}

QString NarrativeWriter::plainName(qint32 person)
{
    armNameSwitches();
    return FullName(ctx_, false, person);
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

void NarrativeWriter::DoNarrative(int sectionCode)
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
              s.ofText = ctx_.phrases().rules().is(Grammar::Italian)
                             ? ctx_.phrases().separator(LangSeparator::ColonSpace)
                             : u' ' + ctx_.phrase(P::GENERAL_OF_POSSESS) + u' ';
              ctx_.dates.weekdayInForce = ctx_.options().DatesWithWeekday == 1;
              if (bounds.last > 0 && hooks_.progress)
                  hooks_.progress(runContext_.GuiStr(QString::fromLatin1(caption)) +
                                      QStringLiteral("..."),
                                  state_.NarrativeCounter - 1, state_.ReportPersonTotal);
              const ReportOptions& o = ctx_.options();
              const bool onlyFirst =
                  o.IncludeIndirect == 0 && o.IncludeAssociated == 0 && o.IncludeUnconnected == 0;
              qint32 lastLatch = 0;
              bool cancelled = false;
              std::vector<qint32> generations;
              for (qint32 g : state_.GenerationOrder)
                  if (ReportThisGen(o, g))
                      generations.push_back(g);
              ForEachBranchPerson(pop, bounds.first, bounds.first > 0 ? bounds.last : 0,
                                  generations, [&](qint32 latch, qint32, qint32 p) {
                                      if (!inReport(p))
                                          return true;
                                      if (lastLatch != 0 && latch != lastLatch) {
                                          if (onlyFirst)
                                              return false;
                                          page_.PrintEmptyLine();
                                      }
                                      GoDoEvents(runContext_);
                                      if (!active()) {
                                          cancelled = true;
                                          return false;
                                      }
                                      if (pop.LatchList[size_t(latch)].RootIndi != s.prevRoot)
                                          writeLatchHeading(s, latch, p);
                                      lastLatch = latch;
                                      generationStep(s, latch, p);
                                      writeEntry(s, latch, p);
                                      s.sectionOpened = false;
                                      return active();
                                  });
              page_.EndEntries();
              ctx_.dates.weekdayInForce = false;
              (void)cancelled;
          });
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
        const QString name = plainName(root);
        armNameSwitches();
        head = nameUpper(QString::number(sectionNumber()) + QStringLiteral(". ") +
                             upperHeading(s, 7) + u' ' + ctx_.phrase(P::INDIRECT_VIA) + u' ' +
                             plainName(root) + CrossRef(ctx_, numberOf(root)),
                         name);
        if (o.RelationshipDescriptions == 1) {
            if (pop[root].LatchRoot == ctx_.ReportSubject()) {
                ctx_.names.LinkNextFirstName = true;
                ctx_.names.GermanDative = ctx_.phrases().rules().is(Grammar::German);
            }
            sub = names_.DescribeRelation(root, 2, ctx_.phrase(P::LOWERCASE_RELATION) == u"Y");
            if (!sub.isEmpty() && o.NoParenthesizedRelations != 1)
                sub = u'(' + sub + u')';
            ctx_.names.GermanDative = false;
            ctx_.names.LinkNextFirstName = false;
        }
        title = heading(7) + u' ' + ctx_.phrase(P::INDIRECT_VIA) + u' ' + plainName(root);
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
        armNameSwitches();
        if (single) {
            title = heading(slot);
            head = QString::number(sectionNumber()) + QStringLiteral(". ") + upperHeading(s, slot);
        } else {
            const QString name = plainName(root);
            head = nameUpper(QString::number(sectionNumber()) + QStringLiteral(". ") +
                                 upperHeading(s, slot) + s.ofText + plainName(root) +
                                 CrossRef(ctx_, numberOf(root)),
                             name);
            if (!m.ReportIndis[root].AssocRefs.isEmpty() || row.Associated) {
                armNameSwitches();
                sub = AssocDesc(ctx_, names_.words().reporter(), root, 2, false);
            }
            title = heading(slot) + s.ofText + plainName(root);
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
                                   qint32 /*root*/)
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
    if (kind >= 1 && kind <= 5)
        state_.BranchIntroShown[size_t(kind)] = true;
    s.lastKind = kind;
    att.AttSetFontBold(false);
    att.AttSetFontUnderline(false);
    s.prevGen = 9999;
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
        const bool relative =
            (ctx_.phrases().rules().is(Grammar::Italian) && g < -5) || o.GenerationTitles == 1;
        if (relative) {
            const qint32 d = g - pop[root].Generation;
            if (d == 0)
                text = ctx_.phrase(P::PEER_GENERATION);
            else
                text = names_.words().Nth(std::abs(d)) + u' ' + ctx_.phrase(P::GENERATION) + u' ' +
                       ctx_.phrase(P::GENERAL_OF_DESCRIBE) + u' ' +
                       ctx_.phrase(d < 0 ? P::ANCESTORS : P::DESCENDANTS);
            if (ctx_.isFrench()) {
                ReplaceEvery(text, u" de ", u" des ");
                if (!text.startsWith(QStringLiteral("Géné")))
                    text = text.toLower();
            }
        } else if (root == ctx_.ReportSubject() && g == 0) {
            text = ctx_.phrase(P::PEER_GENERATION);
        } else {
            text = DescribeGeneration(names_, g, person);
        }
        if (ContainsText(text, QStringLiteral("<name>")))
            ReplaceEvery(text, QStringLiteral("<name>"), plainName(root));
        page_.PrintCentre(text);
        att.AttSetFontBold(false);
        att.AttSetFontUnderline(false);
    }
    s.prevGen = g;
    page_.PrintEmptyLine();
    s.prevEntry = person;
}

// "was born in 1926 was born to A and B" reads "was born in 1926 to A and B": the parents
// phrase repeats the verb with which the birth clause begins.
void NarrativeWriter::dropRepeatedBirthVerb(const QString& birth, QString& parents) const
{
    if (birth.isEmpty() || parents.isEmpty())
        return;
    QString verb = ctx_.phrase(P::WAS_BORN);
    verb = verb.left(verb.indexOf(u'<')).trimmed();
    if (verb.isEmpty())
        return;
    const QString lead = u' ' + verb + u' ';
    if (birth.startsWith(u' ' + verb) && parents.startsWith(lead))
        parents.remove(1, lead.size() - 1);
}

// "  Robert was generally known as "Bobby".": the person is named by his given name, never by
// the name the sentence explains; nothing when the two are the same.
QString NarrativeWriter::knownAsSentence(qint32 person, const QString& knownAs)
{
    NameSwitches& names = ctx_.names;
    const bool noNickname = std::exchange(names.NoNicknameInFirstName, true);
    const QString given = FirstName(ctx_, person, true);
    names.NoNicknameInFirstName = noNickname;
    if (given.trimmed().compare(knownAs.trimmed(), Qt::CaseInsensitive) == 0)
        return {};
    const ReportIndi& p = ctx_.model().ReportIndis[person];
    QString sentence = GenderString(ctx_.phrase(P::WAS_GENERALLY_KNOWN_AS), p.Sex.view());
    ReplaceEvery(sentence, QStringLiteral("<name1>"), given);
    ReplaceEvery(sentence, QStringLiteral("<name2>"), knownAs);
    return QStringLiteral("  ") + sentence;
}

void NarrativeWriter::writeEntry(Section& s, qint32 latch, qint32 person)
{
    const Population& pop = ctx_.population();
    const ReportModel& m = ctx_.model();
    const ReportOptions& o = ctx_.options();
    const ReportIndi& p = m.ReportIndis[person];
    AttPrimitives& att = page_.att();
    const float indent = page_.EntryIndent();
    const LatchRow& row = pop.LatchList[size_t(latch)];

    ctx_.names.NoNicknameInName = true;
    armNameSwitches();
    QString name = ctx_.phrases().DataUCase(FullName(ctx_, false, person));

    const QString code = ctx_.membership().GetAhnentafel(person, runContext_.textLookup());
    const bool describe = o.RelationshipDescriptions == 1 &&
                          (latch <= pop.ConnectedLatchCount || row.MemberCount > 1);
    const QString relation = describe ? names_.DescribeRelation(person, 3, true) : QString();
    const bool plainRel = o.NoParenthesizedRelations == 1;
    QString rel;
    if (code.isEmpty()) {
        if (describe && !relation.isEmpty())
            rel = plainRel ? QStringLiteral(", ") + relation + u','
                           : QStringLiteral(" (") + relation + u')';
    } else if (!describe || relation.isEmpty()) {
        rel = QStringLiteral(" (") + code + u')';
    } else {
        rel = plainRel ? QStringLiteral(", ") + relation + QStringLiteral(", ") + code + u','
                       : QStringLiteral(" (") + relation + QStringLiteral("; ") + code + u')';
    }
    if (const QString charts = hooks_.chartLinks ? hooks_.chartLinks(person) : QString();
        !charts.isEmpty()) {
        if (rel.isEmpty())
            rel = plainRel ? QStringLiteral(", ") + charts + u','
                           : QStringLiteral(" (") + charts + u')';
        else if (plainRel)
            rel += u' ' + charts + u',';
        else
            rel = rel.chopped(1) + QStringLiteral("; ") + charts + u')';
    }
    rel += text_.DescribeAKA(person);
    if (plainRel)
        ReplaceEvery(rel, u",,", u",");

    QString parents = ToParents(ctx_, person);
    QString birth = BirthDetail(ctx_, person, parents);
    dropRepeatedBirthVerb(birth, parents);
    const QString endVerb = ctx_.phrase(P::WAS_BORN_END_VERB);
    if (!birth.isEmpty() && !endVerb.isEmpty()) {
        QString& withVerb = parents.isEmpty() ? birth : parents;
        withVerb += (parents.isEmpty() ? QStringLiteral(" ") : QStringLiteral(", ")) + endVerb;
        const QString type =
            p.BirthEvent > 0 ? m.ReportEvents[p.BirthEvent].TypeText.toString() : QString();
        ReplaceEvery(withVerb, QStringLiteral(" <type>"),
                     QString(!type.isEmpty() && o.StandardEventTypes == 1
                                 ? QStringLiteral(" (") + type + u')'
                                 : QString()));
    }
    if (!parents.isEmpty())
        parents += parentsTreeRef(person);

    QString knownAs =
        ctx_.membership().ReportAsLivingPer(person) ? QString() : p.Nickname.toString();
    const QString events = EventDetail(ctx_, person);
    if (!knownAs.isEmpty())
        knownAs = knownAsSentence(person, knownAs);

    // A person who heads a branch of its own elsewhere in the report points to it.
    QString seeAlso;
    if (o.IncludeIndirect == 1 && pop[person].LatchRoot != person) {
        const auto headed = branchOfRoot_.find(person);
        if (headed != branchOfRoot_.end()) {
            const qint32 k = headed->second;
            const QString target =
                k > pop.ConnectedLatchCount
                    ? QString(heading(10) + s.ofText + plainName(person))
                    : heading(7) + u' ' + ctx_.phrase(P::INDIRECT_VIA) + u' ' + plainName(person);
            // The target is data: a link mark, never mark-up, where the output has links.
            // HTML finds the branch's page by its row, a PDF its heading by its section number.
            const ReportOutputKind& out = ctx_.output();
            const qint32 section = size_t(k) < state_.BranchSectionNumbers.size()
                                       ? state_.BranchSectionNumbers[size_t(k)]
                                       : 0;
            const qint32 linkTo = out.OutputToHTML                       ? k
                                  : out.OutputToPDF && out.PDFHyperlinks ? section
                                                                         : 0;
            seeAlso = u'[' + ctx_.phrase(P::GENERAL_SEE_ALSO) +
                      ctx_.phrases().separator(LangSeparator::ColonSpace) +
                      (linkTo > 0 ? InBandLink(SectionLinkKind, QString::number(linkTo), target)
                                  : target) +
                      u']';
        }
    }

    ++state_.NarrativeCounter;
    if (hooks_.progress)
        hooks_.progress(QString(), state_.NarrativeCounter - 1, state_.ReportPersonTotal);
    GoDoEvents(runContext_);
    if (page_.LinesLeftOnPage() < 4)
        page_.DoNewpage();
    picture_.beginEntry(person, s.entryGapDue);

    page_.PrintEntryNumber(p.EntryNumber, indent);
    s.entryGapDue = false;

    if (o.ShowIndiCodes == 1)
        name += !p.IndiRin.isEmpty() && o.ShowRinCodes == 1
                    ? QString(QStringLiteral(" {") + p.IndiId.toString() + QStringLiteral("; ") +
                              p.IndiRin.toString() + u'}')
                    : QStringLiteral(" {") + p.IndiId.toString() + u'}';
    else if (!p.IndiRin.isEmpty() && o.ShowRinCodes == 1)
        name += QStringLiteral(" {") + p.IndiRin.toString() + u'}';

    QString life = birth + parents;
    if (ctx_.phrases().rules().is(Grammar::Czech)) {
        ReplaceEvery(life, u"se narodila se", u"se narodila");
        ReplaceEvery(life, u"se narodil se", u"se narodil");
    }
    QString paragraph = name + rel + life + u'.' + knownAs + events;
    ReplaceEvery(paragraph, u".,.", u".");
    ReplaceEvery(paragraph, u",.", u".");
    paragraph = CheckDateNamePlacePeriods(paragraph);
    while (paragraph.endsWith(u' '))
        paragraph.chop(1);
    picture_.beforeText();
    page_.PrintWrap(0, indent, paragraph, 0);

    if (o.ReverseAssociations == 1 && !p.AssocRefs.isEmpty()) {
        QString assocs = text_.BackAssocs(0, person);
        if (!assocs.isEmpty() && assocs.front().isLower())
            assocs = FirstName(ctx_, person, true) + u' ' + assocs;
        if (!assocs.isEmpty()) {
            att.AttSetFontItalic(true);
            page_.PrintWrap(0, indent, assocs + u'.', 0);
            att.AttSetFontItalic(false);
        }
    }
    bool marriagesPrinted = false;
    if (ctx_.membership().SpousesInReport(person) > 1) {
        const QString further = text_.ExtraMarriages(person, false);
        if (!further.isEmpty()) {
            marriagesPrinted = true;
            page_.PrintWrap(0, indent, further, 0);
        }
    }
    picture_.afterText();
    if (!seeAlso.isEmpty()) {
        att.AttSetFontItalic(true);
        page_.PrintWrap(0, indent, seeAlso, 0);
        att.AttSetFontItalic(false);
    }
    printPersonPictureRefs(person);
    if (o.IncludeNotes == 1 && hooks_.personNoteRefs)
        printReferences(hooks_.personNoteRefs(person), true, false);
    if (o.IncludeSources == 1 && hooks_.personSourceRefs)
        printReferences(hooks_.personSourceRefs(person), false, false);
    ctx_.names.NoNicknameInName = false;
    writeFamilies(s, person, marriagesPrinted);
    picture_.endEntry();
}

// The block of each spouse family: the partners' relationship, the marriage or parentage
// sentence, the children, the family's events and associations, notes and citations; all
// twice as far in as the entry.
void NarrativeWriter::writeFamilies(Section& s, qint32 person, bool marriagesPrinted)
{
    const ReportModel& m = ctx_.model();
    const ReportOptions& o = ctx_.options();
    const Population& pop = ctx_.population();
    const Membership& who = ctx_.membership();
    const ReportIndi& p = m.ReportIndis[person];
    AttPrimitives& att = page_.att();
    const float indent = page_.EntryIndent();
    if (p.SpouseFamCount <= 0)
        return;
    std::vector<qint32> families;
    for (qint32 node = p.FirstSpouseLink, i = 0; node > 0 && i < p.SpouseFamCount;
         node = m.SpouseLinks[node].Next, ++i)
        families.push_back(m.SpouseLinks[node].Family);

    auto firstName = [&] {
        QString who = FirstName(ctx_, person, true);
        if (who.isEmpty())
            who = p.Surname.toString();
        if (who.isEmpty())
            who = UnknownLastName(ctx_);
        return who;
    };
    if (!marriagesPrinted) {
        for (qint32 f : families) {
            const qint32 partner = who.SpouseOf(person, f);
            if (!IsInReport(ctx_, partner))
                continue;
            if (person != ctx_.ReportSubject() && pop.RelPath(person).isEmpty())
                continue;
            if (partner != ctx_.ReportSubject() && pop.RelPathLength(partner) <= 1)
                continue;
            QString rel = text_.GetMarrRelation(person, f, false);
            ReplaceEvery(rel, u",,", u",");
            if (!rel.isEmpty()) {
                page_.PrintWrap(0, indent, firstName() + u' ' + rel + u'.', 0);
                s.familyTextLast = true;
            }
        }
    }
    const QString noFamily = QString::fromUtf16(NoFamilyTreeMark);
    for (qint32 f : families) {
        QString familyText;
        bool childrenPrinted = false;
        const qint32 children = who.ChildrenInReport(f);
        if (who.SpouseInReport(person, f)) {
            if (o.PartnerBlankLine == 0)
                s.familyTextLast = true;
            familyText = text_.MarriedParentage(person, f, s.prevEntry);
            childrenPrinted = !familyText.isEmpty() && children > 0;
        } else if (children > 0) {
            familyText = firstName() + text_.SingleParentage(person, f);
            childrenPrinted = true;
        } else {
            familyText = MarriageOf(ctx_, person, f, pop[person].LatchRoot, pop[person].Generation,
                                    s.prevEntry)
                             .text;
        }
        if (page_.LinesLeftOnPage() < 6)
            page_.DoNewpage();
        if (ctx_.phrases().rules().is(Grammar::Italian))
            ReplaceEvery(familyText, u"uno figlio", u"un figlio");
        if (!familyText.isEmpty()) {
            if (!ctx_.phrases().tables().texts.empty() && !text_.context().isFrench() &&
                ctx_.phrases().rules().is(Grammar::English))
                ReplaceEvery(familyText, u"was not married.  She", u"was not married when she");
            const bool treeless = familyText.startsWith(noFamily);
            RemoveEvery(familyText, noFamily);
            QString shown = CheckDateNamePlacePeriods(familyText);
            // A couple without children in the report points to the tree that shows them.
            if (hooks_.trees && !treeless && !childrenPrinted && p.TreeAsPartner != 0)
                shown += QStringLiteral("  ") +
                         UpperCaseFirst(ctx_.phrase(P::GENERAL_SEE), ctx_.phrases()) + u' ' +
                         treeRef(p.TreeAsPartner) + u'.';
            page_.PrintWrap(0, 2 * indent, shown, 0);
        }
        if (childrenPrinted) {
            const qint32 left = page_.LinesLeftOnPage();
            if ((children > 4 && left < children - children / 5) ||
                (children <= 4 && left < children))
                page_.DoNewpage();
            PrintKids(f);
            s.familyTextLast = false;
        }
        if (!familyText.isEmpty()) {
            const QString events = EventDetailFamily(ctx_, f);
            if (!events.isEmpty()) {
                page_.PrintWrap(0, 2 * indent, events, 0);
                s.familyTextLast = true;
            }
            if (o.ReverseAssociations == 1 && !m.ReportFams[f].FamAssocRefs.isEmpty()) {
                QString assocs = text_.BackAssocs(1, f);
                if (!assocs.isEmpty() && assocs.front().isLower()) {
                    armNameSwitches();
                    assocs = text_.DescPartners(person, f, false) + u' ' + assocs;
                }
                if (!assocs.isEmpty()) {
                    att.AttSetFontItalic(true);
                    page_.PrintWrap(0, 2 * indent, assocs + u'.', 0);
                    att.AttSetFontItalic(false);
                }
            }
        }
        if (childrenPrinted)
            printFamilyTreeRef(s, person, f);
        if (!familyText.isEmpty() || childrenPrinted)
            printFamilyPictureRefs(s, person, f);
        if (!familyText.isEmpty() || childrenPrinted) {
            if (o.IncludeNotes == 1 && hooks_.familyNoteRefs)
                printReferences(hooks_.familyNoteRefs(f), true, true);
            if (o.IncludeSources == 1 && hooks_.familySourceRefs)
                printReferences(hooks_.familySourceRefs(f), false, true);
        }
    }
}

// Where the person's pictures are shown: "Two images relate to John Smith.  See: Photographs
// 3 and 4; Document 1.". The picture beside the entry is "this image", or, when the media
// sections leave it out, the others are "another image" or "other images".
void NarrativeWriter::printPersonPictureRefs(qint32 person)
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
    wording.owner = plainName(person);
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
void NarrativeWriter::printFamilyPictureRefs(Section& s, qint32 person, qint32 family)
{
    const ReportFam& f = ctx_.model().ReportFams[family];
    if (!hooks_.pictureRefs || f.FamMediaCount <= 0 || f.FamPlateRefs.isEmpty())
        return;
    GoDoEvents(runContext_);
    PictureRefsWording wording;
    wording.oneWord = ctx_.phrase(P::IMAGE);
    armNameSwitches();
    wording.owner = text_.DescPartners(person, family, false);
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

// The family tree by its number, either sign, as running text names it.
QString NarrativeWriter::treeRef(qint32 tree) const
{
    return FamilyTreeRef(ctx_.phrases(), ctx_.output(), std::abs(tree));
}

// Where the person's parents are shown among the family trees, to follow the parentage:
// ", as shown in Family Tree 3"; empty when the tree that holds the person as a child does not
// show the parents with this child.
QString NarrativeWriter::parentsTreeRef(qint32 person) const
{
    const ReportModel& m = ctx_.model();
    const ReportIndi& p = m.ReportIndis[person];
    if (!hooks_.trees || p.TreeAsChild == 0 || p.FirstParentLink <= 0 ||
        p.FirstParentLink > m.ParentLinks.count())
        return QString();
    const qint32 family = m.ParentLinks[p.FirstParentLink].Row;
    if (family <= 0 || family > m.ReportFams.count())
        return QString();
    const qint32 n = std::abs(p.TreeAsChild);
    const ReportFam& f = m.ReportFams[family];
    const qint32 t = hooks_.trees->FindTree(f.Husband, f.Wife, person, n);
    if (std::abs(t) != n)
        return QString();
    return ShownInTreeClause(ctx_, t);
}

// Which tree shows the family with its children: "This family is shown as Family Tree 4."
// or, when it stands in a larger tree, "... shown within Family Tree 2.".
void NarrativeWriter::printFamilyTreeRef(Section& s, qint32 person, qint32 family)
{
    if (!hooks_.trees)
        return;
    const ReportModel& m = ctx_.model();
    const ReportFam& f = m.ReportFams[family];
    const auto treeOf = [&m](qint32 q, qint32 ReportIndi::*number) {
        return q > 0 && q <= m.ReportIndis.count() ? m.ReportIndis[q].*number : 0;
    };
    const qint32 firstChild = f.FirstChildLink > 0 && f.FirstChildLink <= m.ChildLinks.count()
                                  ? m.ChildLinks[f.FirstChildLink].Row
                                  : 0;
    qint32 t = treeOf(firstChild, &ReportIndi::TreeAsChild);
    if (t == 0)
        t = treeOf(f.Husband, &ReportIndi::TreeAsPartner);
    if (t == 0)
        t = treeOf(f.Wife, &ReportIndi::TreeAsPartner);
    if (std::abs(t) != std::abs(m.ReportIndis[person].TreeAsPartner))
        t = hooks_.trees->FindTree(f.Husband, f.Wife, firstChild, 0);
    if (t == 0)
        return;
    const QString phrase =
        ctx_.phrase(t < 0 ? P::THIS_FAMILY_SHOWN_WITHIN_TREE : P::THIS_FAMILY_SHOWN_AS_TREE);
    AttPrimitives& att = page_.att();
    att.AttSetFontItalic(true);
    page_.PrintWrap(0, 2 * page_.EntryIndent(), WithTreeRef(phrase, treeRef(t)), 0);
    s.familyTextLast = true;
    att.AttSetFontItalic(false);
}

// One short paragraph per child of the family in the report: the name with its
// cross-reference, then how the child joined the family or its birth and death.
void NarrativeWriter::PrintKids(qint32 family)
{
    GuardLazily(
        runContext_.errorReporter(),
        [&] {
            return ErrorSite(QStringLiteral("RTPSReporting"), QStringLiteral("PrintKids"),
                             {QString::number(family)});
        },
        [&] {
            const ReportModel& m = ctx_.model();
            const ReportOptions& o = ctx_.options();
            const Population& pop = ctx_.population();
            const ReportFam& f = m.ReportFams[family];
            AttPrimitives& att = page_.att();
            const float indent = page_.EntryIndent();
            const qint32 inReport = ctx_.membership().ChildrenInReport(family);
            qint32 node = f.FirstChildLink;
            for (int i = 1; i <= f.ChildCount && node > 0; ++i, node = m.ChildLinks[node].Next) {
                const LinkNode& link = m.ChildLinks[node];
                const qint32 child = link.Row;
                const ReportIndi& c = m.ReportIndis[child];
                if (c.Suppressed == -1)
                    continue;
                if (i == 1 && inReport > 1 && page_.LinesLeftOnPage() < 5)
                    page_.DoNewpage();
                else if (page_.LinesLeftOnPage() < 4)
                    page_.DoNewpage();
                const bool excluded = ctx_.membership().ExcludeDetails(child);
                QString linkWords;
                if (!excluded) {
                    if (link.Kind == 0) {
                        const QString by = text_.DescKidAdoptedBy(child, family);
                        linkWords = u' ' + (by.isEmpty() ? ctx_.phrase(P::BY_ADOPTION) : by);
                    } else if (link.Kind == 2) {
                        linkWords = u' ' + ctx_.phrase(P::BY_FOSTERING);
                    } else if (link.Kind == 3) {
                        linkWords = u' ' + ctx_.phrase(P::BY_SEALED_ADOPTION);
                    }
                }
                const PopulationPerson& cp = pop[child];
                if (o.BoldDirectAncestors == 1 && cp.MarriageSteps == 0 &&
                    cp.LatchRoot == ctx_.ReportSubject() &&
                    (cp.Generation < 0 || child == ctx_.ReportSubject()) && cp.AncestorLine)
                    att.AttSetFontBold(true);
                QString line = FullName(ctx_, false, child) + CrossRef(ctx_, c.EntryNumber);
                line += linkWords.isEmpty() && !excluded ? childLifeText(child) : linkWords;
                page_.PrintWrap(-2 * indent, 5 * indent, CheckDateNamePlacePeriods(line), 0);
                att.AttSetFontBold(false);
            }
        });
}

// The birth and death of a child in the form the options ask for.
QString NarrativeWriter::childLifeText(qint32 child)
{
    const ReportModel& m = ctx_.model();
    const ReportOptions& o = ctx_.options();
    const ReportIndi& c = m.ReportIndis[child];
    const ReportPhrases& ph = ctx_.phrases();
    const bool french = ctx_.isFrench();
    const QString prefix =
        french ? (c.Sex == u"F" ? QStringLiteral("née ") : QStringLiteral("né ")) : QString();
    auto date = [&](const ReportEvent& ev, int style) {
        return ExtractDate(ev.EventDateCode, ev.DateText, ev.AltCalendarText, style, ctx_.dates,
                           ph);
    };
    auto readable = [&](qint32 e) {
        return e > 0 && e <= m.ReportEvents.count() && !m.ReportEvents[e].DateText.isEmpty() &&
               m.ReportEvents[e].EventDateCode != u"PARSEFAIL";
    };
    const bool years = o.ChildBirthYearOnly == 1 || o.ChildLifeYears == 1;
    QString b, place, d, q;
    if (readable(c.BirthEvent)) {
        const ReportEvent& ev = m.ReportEvents[c.BirthEvent];
        if (years) {
            b = date(ev, 1);
            if (o.ChildLifeYears == 0 && !b.isEmpty()) {
                // The year form starts with the language's abbreviation of its qualifier;
                // it is told by the whole abbreviation, since two of them can share their
                // first letter (English "abt." and "aft.").
                const QString after = ctx_.phrase(P::DATE_AFTER);
                const std::pair<P, P> qualifiers[] = {{P::DATEABB_ABOUT, P::DATE_ABOUT},
                                                      {P::DATEABB_BEFORE, P::DATE_BEFORE},
                                                      {P::DATEABB_ESTIMATED, P::DATE_ESTIMATED},
                                                      {P::DATEABB_AFTER, P::DATE_AFTER}};
                bool qualified = false;
                for (const auto& [abbreviation, phrase] : qualifiers) {
                    const QString abb = ctx_.phrase(abbreviation);
                    if (abb.isEmpty() || !b.startsWith(abb))
                        continue;
                    qualified = true;
                    if (phrase == P::DATE_AFTER &&
                        ContainsText(after, QStringLiteral(" <date> "))) {
                        const qsizetype at = FindText(after, QStringLiteral("<date>"));
                        b.replace(0, abb.size(), prefix + after.left(at));
                        b += after.mid(at + 6);
                    } else {
                        b.replace(0, abb.size(), prefix + ctx_.phrase(phrase) + u' ');
                    }
                    break;
                }
                if (!qualified)
                    b = prefix + ctx_.phrase(P::DATE_IN_Y) + u' ' + b;
                if (french)
                    RemoveEvery(b,
                                QString(QStringLiteral(" ") + GenderOpen + QStringLiteral("le}")));
            }
        }
        if (o.ChildBirthDate == 1)
            b = date(ev, 3);
        if (o.ChildBirthPlace == 1)
            place = GetPlac(ctx_, ev.EventPlace.toString());
        if ((!b.isEmpty() || !place.isEmpty()) &&
            (o.ChildBirthDate == 1 || o.ChildBirthPlace == 1)) {
            b = (u' ' + ctx_.phrase(P::GENERAL_BORN) + u' ' + b);
            while (b.endsWith(u' '))
                b.chop(1);
            if (!place.isEmpty())
                b += u' ' + ctx_.phrase(P::PLACE_IN) + u' ' + place;
        }
    }
    if (readable(c.DeathEvent)) {
        const ReportEvent& ev = m.ReportEvents[c.DeathEvent];
        if (o.ChildLifeYears == 1)
            d = date(ev, 1);
        if (o.ChildDeathDate == 1)
            d += date(ev, 3);
        if (o.ChildDeathPlace == 1)
            q = GetPlac(ctx_, ev.EventPlace.toString());
        if ((!d.isEmpty() || !q.isEmpty()) && (o.ChildDeathDate == 1 || o.ChildDeathPlace == 1)) {
            d = u' ' + ctx_.phrase(P::GENERAL_DIED) + u' ' + d;
            while (d.endsWith(u' '))
                d.chop(1);
            if (!q.isEmpty())
                d += u' ' + ctx_.phrase(P::PLACE_IN) + u' ' + q;
        }
    }
    if (b.endsWith(u','))
        b.chop(1);
    if (d.endsWith(u','))
        d.chop(1);
    if ((!b.isEmpty() || !d.isEmpty()) && years) {
        b = u' ' + b;
        if (!d.isEmpty())
            d = (b == u" " && o.ChildLifeYears == 1 ? QStringLiteral("?-") : QStringLiteral("-")) +
                d;
    } else if (!b.isEmpty() && !d.isEmpty()) {
        b += ph.separator(LangSeparator::Semicolon);
    }
    if (ctx_.phrases().rules().is(Grammar::Catalan)) {
        b = ph.CheckCatalanOf(b);
        d = ph.CheckCatalanOf(d);
    }
    return GenderString(b, c.Sex.view()) + GenderString(d, c.Sex.view());
}

// A person's or family's notes or citations: the label and the one reference on its line,
// or the label and one bulleted line per reference.
void NarrativeWriter::printReferences(const QString& refs, bool notes, bool family)
{
    if (refs.isEmpty())
        return;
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
    QVarLengthArray<QStringView, 8> items;
    for (const QStringView item : QStringView(refs).tokenize(EntrySep, Qt::SkipEmptyParts))
        items.push_back(item);
    if (items.isEmpty())
        items.push_back(refs);
    const bool one = items.size() == 1;
    const P label = notes ? (one ? P::GENERAL_NOTE : P::GENERAL_NOTES)
                          : (one ? P::GENERAL_CITATION : P::GENERAL_CITATIONS);
    const QString labelText =
        ctx_.phrase(label) + ctx_.phrases().separator(LangSeparator::Colon) + NoBreakSpace;
    const float base = family ? 2 * indent : indent;
    if (!upright)
        att.AttSetFontItalic(true);
    // Note and source texts carry their emphasis as style tokens.
    PageState& state = page_.layout().page();
    const bool tokens = state.StyleTokensInText;
    state.StyleTokensInText = true;
    if (one && notes && NamesItsNote(items.front(), ctx_.phrase(P::GENERAL_NOTE))) {
        page_.PrintWrap(0, base, items.front().toString(), 0);
    } else if (one) {
        page_.PrintWrap(0, base, labelText + items.front(), 0);
    } else {
        page_.PrintWrap(0, base, labelText, 0);
        bool lineBefore = false;
        for (const QStringView item : items) {
            if (lineBefore)
                page_.PrintEmptyLine();
            const float at = base + indent * (family ? 0.3f : 0.3f);
            const bool drawn = att.target().beginBulletItem(at);
            page_.PrintWrap(0, at, (drawn ? QString() : QStringLiteral("\u2022 ")) + item, 0);
            lineBefore = o.NoteBlankLineSeparation == 1;
        }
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
