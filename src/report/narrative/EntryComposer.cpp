#include "report/narrative/EntryComposer.h"

#include "core/ErrorReporter.h"
#include "core/ReportMarks.h"
#include "core/RunContext.h"
#include "core/Strings.h"
#include "dates/DateCode.h"
#include "dates/DatePhrasing.h"
#include "report/charts/FamilyTrees.h"
#include "report/citations/CitationLists.h"
#include "report/citations/CitationRun.h"
#include "report/citations/CitationText.h"
#include "report/language/Euphony.h"
#include "report/language/GenderAlternatives.h"
#include "report/language/PhraseTags.h"
#include "report/language/RelativeGrammar.h"
#include "report/language/TitleArticles.h"
#include "report/layout/PageLayout.h"
#include "report/model/ReportModel.h"
#include "report/narrative/Narrative.h"
#include "report/narrative/NarrativeText.h"
#include "report/options/ReportOptions.h"
#include "report/population/FamilyTests.h"
#include "report/population/Membership.h"
#include "report/population/Population.h"
#include "report/text/BirthSentence.h"
#include "report/text/CrossRefs.h"
#include "report/text/EventSentences.h"
#include "report/text/FamilyEvents.h"
#include "report/text/LinkMarks.h"
#include "report/text/MarriageSentence.h"
#include "report/text/PartnerRelation.h"
#include "report/text/PersonNames.h"
#include "report/text/Places.h"
#include "report/text/Pronouns.h"
#include "report/text/RelationshipWords.h"
#include "report/text/TextRoutines.h"

#include <QStringBuilder>

#include <cstdlib>
#include <utility>

namespace rw {

namespace {

using P = Phrase::Tag;

// Slot 7 heads an indirect branch, slot 10 an unconnected section, among the six headings.
const QString& HeadingOf(const EntrySection& section, int slot)
{
    return (*section.headings)[size_t(slot - 6)];
}

// Which tree shows the family with its children: "This family is shown as Family Tree 4." or,
// when it stands in a larger tree, "... shown within Family Tree 2."; empty when none does.
QString FamilyShownInTree(const SentenceContext& context, const ReportTreeSet& trees, qint32 person,
                          qint32 family)
{
    const ReportModel& m = context.model();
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
        t = trees.FindTree(f.Husband, f.Wife, firstChild, 0);
    if (t == 0)
        return QString();
    const QString phrase =
        context.phrase(t < 0 ? P::THIS_FAMILY_SHOWN_WITHIN_TREE : P::THIS_FAMILY_SHOWN_AS_TREE);
    return WithTreeRef(phrase, FamilyTreeRef(context.phrases(), context.output(), std::abs(t)));
}

// A qualified year alone as a sentence phrases it: the West Slavic noun "rok" in the case of
// the qualifier ("po roce 1966", "před rokem 1461", "po roku 1966"), the Finnish "vuosi" in the
// case of its postposition ("vuoden 1850 jälkeen"). qualifier: the letter of a date code's
// half; yearText: the year as the year form wrote it, "1850" or the dual "1515/16". Empty when
// yearText is no year.
QString QualifiedYearAsInSentence(const SentenceContext& context, char16_t qualifier,
                                  const QString& yearText)
{
    const QStringList parts = yearText.split(u'/');
    bool digits = false, dualDigits = true;
    DateHalfFields start;
    start.qualifier = QChar(qualifier);
    start.year = parts.front().toInt(&digits);
    if (parts.size() == 2)
        start.dualYear = parts.back().toInt(&dualDigits);
    if (!digits || !dualDigits || parts.size() > 2 || start.year <= 0)
        return {};
    const QString yearAlone = DateCode::halfText(start) + DateCode::unknown().text().mid(11);
    return ExtractDate(yearAlone, QString(), QString(), int(DateStyle::Phrase), context.dates,
                       context.phrases())
        .trimmed();
}

} // namespace

void PauseNameLinks(SentenceContext& context)
{
    context.names.HTMLNameLinks = 1;
    context.names.PDFNameLinks = 1;
}

QString PlainName(SentenceContext& context, qint32 person)
{
    PauseNameLinks(context);
    return FullName(context, false, person);
}

EntrySwitches EntrySwitches::of(const SentenceContext& context)
{
    return {context.names, context.sentence, context.dates};
}

void EntrySwitches::applyTo(SentenceContext& context) const
{
    context.names = names;
    context.sentence = sentence;
    context.dates = dates;
}

EntryComposer::EntryComposer(SentenceContext& context, RelationshipNames& names,
                             NarrativeText& text, const NarrativeHooks& hooks,
                             const TextLookup& lookup)
    : ctx_(context), names_(names), text_(text), hooks_(hooks), lookup_(lookup)
{
}

EntryTexts EntryComposer::compose(const EntrySection& section, qint32 latch, qint32 person,
                                  bool logDirectly, bool citationsReadOnly)
{
    EntryTexts e;
    const EntrySwitches before = EntrySwitches::of(ctx_);
    QStringList* const log = ctx_.processLog;
    if (log && !logDirectly)
        ctx_.processLog = &e.log;
    section.switches.applyTo(ctx_);
    // From the heading to the end of the entry the full names carry no nickname: the person is
    // named in the family sentences as the heading names him.
    ctx_.names.NoNicknameInName = true;
    composePerson(section, latch, person, e);
    composeFamilies(person, e);
    ctx_.names.NoNicknameInName = false;
    section.switches.applyTo(ctx_);
    composeLists(person, e, citationsReadOnly);
    before.applyTo(ctx_);
    ctx_.processLog = log;
    return e;
}

void EntryComposer::cite(const EntrySection& section, qint32 person, EntryTexts& e, bool readOnly)
{
    const EntrySwitches before = EntrySwitches::of(ctx_);
    section.switches.applyTo(ctx_);
    composeLists(person, e, readOnly);
    before.applyTo(ctx_);
}

// The person's notes and citations, then each printed family's, in the order they are laid out.
void EntryComposer::composeLists(qint32 person, EntryTexts& e, bool readOnly)
{
    e.unsettled = false;
    // Paragraphs made from lists made before are of those lists.
    e.notesTexts.reset();
    e.sourcesTexts.reset();
    for (FamilyEntryTexts& f : e.families) {
        f.notesTexts.reset();
        f.sourcesTexts.reset();
    }
    if (!hooks_.citations)
        return;
    const ReportOptions& o = ctx_.options();
    const bool notes = o.IncludeNotes == 1;
    const bool sources = o.IncludeSources == 1;
    CitationContext cited{ctx_, *hooks_.citations, hooks_.pictures, readOnly};
    if (notes)
        e.notes = PersonNoteRefStr(cited, person);
    if (sources)
        e.sources = PersonSourceRefStr(cited, person);
    for (FamilyEntryTexts& f : e.families) {
        if (!f.hasText && !f.childrenPrinted)
            continue;
        if (notes)
            f.notes = FamilyNoteRefStr(cited, f.family);
        if (sources)
            f.sources = FamilySourceRefStr(cited, f.family);
    }
    e.unsettled = cited.unsettled;
}

void EntryComposer::composePerson(const EntrySection& section, qint32 latch, qint32 person,
                                  EntryTexts& e)
{
    const Population& pop = ctx_.population();
    const ReportModel& m = ctx_.model();
    const ReportOptions& o = ctx_.options();
    const ReportIndi& p = m.ReportIndis[person];
    const LatchRow& row = pop.LatchList[size_t(latch)];

    PauseNameLinks(ctx_);
    QString name = ctx_.phrases().DataUCase(FullName(ctx_, false, person));

    const QString code = ctx_.membership().GetAhnentafel(person, lookup_);
    const bool describe = o.RelationshipDescriptions == 1 &&
                          (latch <= pop.ConnectedLatchCount || row.MemberCount > 1);
    const QString relation = describe ? names_.DescribeRelationAfterName(person, 3) : QString();
    const bool plainRel = o.NoParenthesizedRelations == 1;
    // The parts in one bracket, as the language separates them ("; ", French " ; ").
    const QString semicolon = ctx_.phrases().separator(LangSeparator::SemicolonSpace);
    QString rel;
    if (code.isEmpty()) {
        if (describe && !relation.isEmpty())
            rel = plainRel ? QStringLiteral(", ") + relation + u','
                           : QStringLiteral(" (") + relation + u')';
    } else if (!describe || relation.isEmpty()) {
        rel = QStringLiteral(" (") + code + u')';
    } else {
        rel = plainRel ? QStringLiteral(", ") + relation + QStringLiteral(", ") + code + u','
                       : QStringLiteral(" (") + relation + semicolon + code + u')';
    }
    if (const QString charts = hooks_.chartLinks ? hooks_.chartLinks(ctx_, person) : QString();
        !charts.isEmpty()) {
        if (rel.isEmpty())
            rel = plainRel ? QStringLiteral(", ") + charts + u','
                           : QStringLiteral(" (") + charts + u')';
        else if (plainRel)
            rel += u' ' + charts + u',';
        else
            rel = rel.chopped(1) + semicolon + charts + u')';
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
        withVerb += u' ' + endVerb; // "als Tochter von X und Y geboren"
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

    e.seeAlso = seeAlso(section, person);

    if (o.ShowIndiCodes == 1)
        name += !p.IndiRin.isEmpty() && o.ShowRinCodes == 1
                    ? QString(QStringLiteral(" {") + p.IndiId.toString() + QStringLiteral("; ") +
                              p.IndiRin.toString() + u'}')
                    : QStringLiteral(" {") + p.IndiId.toString() + u'}';
    else if (!p.IndiRin.isEmpty() && o.ShowRinCodes == 1)
        name += QStringLiteral(" {") + p.IndiRin.toString() + u'}';

    // Where the parents follow as an apposition ("fille de", "hija de", "dotter till") a comma
    // sets them off from the birth or the name before them, unless the other names of the
    // person end with one already.
    const LanguageRules& rules = ctx_.phrases().rules();
    const bool commaBefore = birth.isEmpty() && rel.endsWith(u',');
    const bool nordic =
        rules.is(Grammar::Swedish) || rules.is(Grammar::Danish) || rules.is(Grammar::Norwegian);
    if (nordic && parents.startsWith(u' ') && isBareBirthVerb(birth)) {
        // A birth of no date or place takes the parents as its complement: "föddes som dotter
        // till", "blev født som søn af".
        parents.prepend(QStringLiteral(" som"));
    } else if (parents.startsWith(u' ') && !commaBefore &&
               (ctx_.isFrench() || rules.is(Grammar::Spanish) || rules.is(Grammar::Catalan) ||
                rules.is(Grammar::Italian) || rules.is(Grammar::Portuguese) ||
                rules.is(Grammar::Swedish) || rules.is(Grammar::Danish) ||
                rules.is(Grammar::Norwegian) ||
                // "syntyi 7. marraskuuta 1977, paikassa Santa Fe, USA, Johnin ja Maryn
                // tyttärenä" sets the names off the place; a date takes them straight after
                // ("syntyi vuonna 1980 Luciuksen ja Narcissan poikana"), as a bare "syntyi" does.
                (rules.is(Grammar::Finnish) && endsWithPlace(birth, false)) ||
                (rules.is(Grammar::English) && endsWithPlace(birth, true))))
        parents.prepend(u',');
    QString life = birth + parents;
    if (ctx_.phrases().rules().is(Grammar::Czech)) {
        ReplaceEvery(life, u"se narodila se", u"se narodila");
        ReplaceEvery(life, u"se narodil se", u"se narodil");
    }
    QString paragraph = name + rel + life + u'.' + knownAs + events;
    ReplaceEvery(paragraph, u".,.", u".");
    ReplaceEvery(paragraph, u",.", u".");
    paragraph = CheckDateNamePlacePeriods(
        TitlesInRunningText(ctx_.phrases(), paragraph, TextOpening::Sentence));
    while (paragraph.endsWith(u' '))
        paragraph.chop(1);
    e.paragraph = std::move(paragraph);

    if (o.ReverseAssociations == 1 && !p.AssocRefs.isEmpty()) {
        QString assocs = text_.BackAssocs(0, person);
        if (!assocs.isEmpty() && assocs.front().isLower())
            assocs = FirstName(ctx_, person, true) + u' ' + assocs;
        if (!assocs.isEmpty())
            e.assocs = assocs + u'.';
    }
    if (ctx_.membership().SpousesInReport(person) > 1)
        e.furtherMarriages = text_.ExtraMarriages(person, false);
    if (hooks_.pictureRefs && p.MediaCount > 0 && !p.PlateRefs.isEmpty())
        e.pictureOwner = PlainName(ctx_, person);
}

// A person who heads a branch of its own elsewhere in the report points to it.
QString EntryComposer::seeAlso(const EntrySection& section, qint32 person)
{
    const Population& pop = ctx_.population();
    if (ctx_.options().IncludeIndirect != 1 || pop[person].LatchRoot == person)
        return {};
    const auto headed = section.branchOfRoot->find(person);
    if (headed == section.branchOfRoot->end())
        return {};
    const qint32 k = headed->second;
    const QString target =
        k > pop.ConnectedLatchCount
            ? QString(HeadingOf(section, 10) + section.ofText + PlainName(ctx_, person))
            : HeadingOf(section, 7) + u' ' +
                  ViaPerson(ctx_.phrases(), ctx_.phrase(P::INDIRECT_VIA), PlainName(ctx_, person),
                            ctx_.model().ReportIndis[person].Sex.view());
    // The target is data: a link mark, never mark-up, where the output has links. HTML finds
    // the branch's page by its row, a PDF its heading by its section number.
    const ReportOutputKind& out = ctx_.output();
    const std::vector<qint32>& numbers = *section.branchSectionNumbers;
    const qint32 number = size_t(k) < numbers.size() ? numbers[size_t(k)] : 0;
    const qint32 linkTo = out.OutputToHTML ? k : out.OutputToPDF && out.PDFHyperlinks ? number : 0;
    return u'[' + ctx_.phrase(P::GENERAL_SEE_ALSO) +
           ctx_.phrases().separator(LangSeparator::ColonSpace) +
           (linkTo > 0 ? InBandLink(SectionLinkKind, QString::number(linkTo), target) : target) +
           u']';
}

// The birth clause ends with a place (of several parts, when ofParts) that no comma closes yet:
// "was born in Dallas, Texas, USA" takes one before "to John and Mary", as "in Leeds" needs none.
bool EntryComposer::endsWithPlace(const QString& birth, bool ofParts) const
{
    const QString in = u' ' + ctx_.phrase(P::PLACE_IN) + u' ';
    const qsizetype at = birth.lastIndexOf(in);
    return at >= 0 && !birth.endsWith(u',') &&
           (!ofParts || birth.indexOf(QLatin1String(", "), at) >= 0);
}

// The birth clause is its verb alone: the birth has no date or place to tell.
bool EntryComposer::isBareBirthVerb(const QString& birth) const
{
    const QString phrase = ctx_.phrase(P::WAS_BORN);
    const QString verb = phrase.left(phrase.indexOf(u'<')).trimmed();
    return !verb.isEmpty() && birth.trimmed() == verb;
}

// "was born in 1926 was born to A and B" reads "was born in 1926 to A and B": the parents
// phrase repeats the verb with which the birth clause begins.
void EntryComposer::dropRepeatedBirthVerb(const QString& birth, QString& parents) const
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
QString EntryComposer::knownAsSentence(qint32 person, const QString& knownAs)
{
    NameSwitches& names = ctx_.names;
    const bool noNickname = std::exchange(names.NoNicknameInFirstName, true);
    const QString given = FirstName(ctx_, person, true);
    names.NoNicknameInFirstName = noNickname;
    if (given.trimmed().compare(knownAs.trimmed(), Qt::CaseInsensitive) == 0)
        return {};
    const ReportIndi& p = ctx_.model().ReportIndis[person];
    QString sentence = GenderStringFor(ctx_.phrases().rules(),
                                       ctx_.phrase(P::WAS_GENERALLY_KNOWN_AS), p.Sex.view());
    ReplaceEvery(sentence, QStringLiteral("<name1>"), given);
    // French elides the "de" before the quoted name: "sous le nom d'« Alix »".
    if (const qsizetype at = sentence.indexOf(QLatin1String("<name2>")); at > 0)
        sentence =
            OfBeforeQuotedName(ctx_.phrases(), sentence.left(at), knownAs) + sentence.mid(at);
    ReplaceEvery(sentence, QStringLiteral("<name2>"), knownAs);
    return QStringLiteral("  ") + sentence;
}

// Where the person's parents are shown among the family trees, to follow the parentage:
// ", as shown in Family Tree 3"; empty when the tree that holds the person as a child does not
// show the parents with this child.
QString EntryComposer::parentsTreeRef(qint32 person) const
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
    return ShownInTreeClause(ctx_, t, p.Sex.view());
}

// The families' texts, in the order the writer prints them: first the partners' blood
// relationships (unless the further marriages told them), then each family's block.
void EntryComposer::composeFamilies(qint32 person, EntryTexts& e)
{
    const ReportModel& m = ctx_.model();
    const ReportOptions& o = ctx_.options();
    const Population& pop = ctx_.population();
    const Membership& who = ctx_.membership();
    const ReportIndi& p = m.ReportIndis[person];
    if (p.SpouseFamCount <= 0)
        return;
    for (qint32 node = p.FirstSpouseLink, i = 0; node > 0 && i < p.SpouseFamCount;
         node = m.SpouseLinks[node].Next, ++i) {
        FamilyEntryTexts family;
        family.family = m.SpouseLinks[node].Family;
        e.families.push_back(std::move(family));
    }

    auto firstName = [&] {
        QString who = FirstName(ctx_, person, true);
        if (who.isEmpty())
            who = p.Surname.toString();
        if (who.isEmpty())
            who = UnknownLastName(ctx_, p.Sex.view());
        return who;
    };
    if (e.furtherMarriages.isEmpty()) {
        for (FamilyEntryTexts& family : e.families) {
            const qint32 f = family.family;
            const qint32 partner = who.SpouseOf(person, f);
            if (!IsInReport(ctx_, partner))
                continue;
            if (person != ctx_.ReportSubject() && pop.RelPathLength(person) == 0)
                continue;
            if (partner != ctx_.ReportSubject() && pop.RelPathLength(partner) <= 1)
                continue;
            QString rel = text_.GetMarrRelation(person, f, false);
            ReplaceEvery(rel, u",,", u",");
            if (!rel.isEmpty())
                family.bloodRelation = firstName() + u' ' + rel + u'.';
        }
    }
    const QString noFamily = QString::fromUtf16(NoFamilyTreeMark);
    for (FamilyEntryTexts& family : e.families) {
        const qint32 f = family.family;
        QString familyText;
        family.children = who.ChildrenInReport(f);
        family.spouseInReport = who.SpouseInReport(person, f);
        if (family.spouseInReport) {
            // The entry before a family's sentence is the person's own.
            familyText = text_.MarriedParentage(person, f, person);
            family.childrenPrinted = !familyText.isEmpty() && family.children > 0;
        } else if (family.children > 0) {
            familyText = firstName() + text_.SingleParentage(person, f);
            family.childrenPrinted = true;
        } else {
            familyText =
                MarriageOf(ctx_, person, f, pop[person].LatchRoot, pop[person].Generation, person)
                    .text;
        }
        if (ctx_.phrases().rules().is(Grammar::Italian))
            ReplaceEvery(familyText, u"uno figlio", u"un figlio");
        family.hasText = !familyText.isEmpty();
        if (family.hasText) {
            if (!ctx_.phrases().tables().texts.empty() && !ctx_.isFrench() &&
                ctx_.phrases().rules().is(Grammar::English))
                ReplaceEvery(familyText, u"was not married.  She", u"was not married when she");
            const bool treeless = familyText.startsWith(noFamily);
            RemoveEvery(familyText, noFamily);
            QString shown = CheckDateNamePlacePeriods(
                TitlesInRunningText(ctx_.phrases(), familyText, TextOpening::Sentence));
            // A couple without children in the report points to the tree that shows them.
            if (hooks_.trees && !treeless && !family.childrenPrinted && p.TreeAsPartner != 0)
                shown += QStringLiteral("  ") +
                         UpperCaseFirst(ctx_.phrase(P::GENERAL_SEE), ctx_.phrases()) + u' ' +
                         ctx_.phrases().rules().articleBeforeTree() +
                         FamilyTreeRef(ctx_.phrases(), ctx_.output(), std::abs(p.TreeAsPartner)) +
                         u'.';
            family.text = std::move(shown);
        }
        if (family.childrenPrinted)
            GuardLazily(
                names_.words().reporter(),
                [&] {
                    return ErrorSite(QStringLiteral("RTPSReporting"), QStringLiteral("PrintKids"),
                                     {QString::number(f)});
                },
                [&] { composeKids(f, family); });
        if (family.childrenPrinted && hooks_.trees)
            family.treeRef = FamilyShownInTree(ctx_, *hooks_.trees, person, f);
        if (family.hasText) {
            family.events = EventDetailFamily(ctx_, f);
            if (o.ReverseAssociations == 1 && !m.ReportFams[f].FamAssocRefs.isEmpty()) {
                QString assocs = text_.BackAssocs(1, f);
                if (!assocs.isEmpty() && assocs.front().isLower()) {
                    PauseNameLinks(ctx_);
                    assocs = text_.DescPartners(person, f, false) + u' ' + assocs;
                }
                if (!assocs.isEmpty())
                    family.assocs = assocs + u'.';
            }
        }
        const ReportFam& fam = m.ReportFams[f];
        if ((family.hasText || family.childrenPrinted) && hooks_.pictureRefs &&
            fam.FamMediaCount > 0 && !fam.FamPlateRefs.isEmpty()) {
            PauseNameLinks(ctx_);
            family.pictureOwner = text_.DescPartners(person, f, false);
        }
    }
}

// One line per child of the family in the report: the name with its cross-reference, then
// how the child joined the family or its birth and death.
void EntryComposer::composeKids(qint32 family, FamilyEntryTexts& into)
{
    const ReportModel& m = ctx_.model();
    const ReportOptions& o = ctx_.options();
    const Population& pop = ctx_.population();
    const ReportFam& f = m.ReportFams[family];
    qint32 node = f.FirstChildLink;
    for (int i = 1; i <= f.ChildCount && node > 0; ++i, node = m.ChildLinks[node].Next) {
        const LinkNode& link = m.ChildLinks[node];
        const qint32 child = link.Row;
        const ReportIndi& c = m.ReportIndis[child];
        if (c.Suppressed == -1)
            continue;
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
        ChildLine line;
        line.position = i;
        line.bold = o.BoldDirectAncestors == 1 && cp.MarriageSteps == 0 &&
                    cp.LatchRoot == ctx_.ReportSubject() &&
                    (cp.Generation < 0 || child == ctx_.ReportSubject()) && cp.AncestorLine;
        QString text = FullName(ctx_, false, child) + CrossRef(ctx_, c.EntryNumber);
        text += linkWords.isEmpty() && !excluded ? childLifeText(child) : linkWords;
        line.text = CheckDateNamePlacePeriods(text);
        into.kids.push_back(std::move(line));
    }
}

// The birth and death of a child in the form the options ask for.
QString EntryComposer::childLifeText(qint32 child)
{
    const ReportModel& m = ctx_.model();
    const ReportOptions& o = ctx_.options();
    const ReportIndi& c = m.ReportIndis[child];
    const ReportPhrases& ph = ctx_.phrases();
    const bool french = ctx_.isFrench();
    const QString prefix =
        french ? GenderStringFor(ph.rules(), QString(u"né" + GenderOpen + u"e} "), c.Sex.view())
               : QString();
    auto date = [&](const ReportEvent& ev, int style) {
        QString text =
            ExtractDate(ev.EventDateCode, ev.DateText, ev.AltCalendarText, style, ctx_.dates, ph);
        // The year form of a date without a year ("19 JAN") is its "0": no year to list.
        if (style == 1 && text.endsWith(u'0') &&
            (text.size() == 1 || !text.at(text.size() - 2).isDigit()))
            text.clear();
        return text;
    };
    auto readable = [&](qint32 e) {
        return e > 0 && e <= m.ReportEvents.count() && !m.ReportEvents[e].DateText.isEmpty() &&
               m.ReportEvents[e].EventDateCode != u"PARSEFAIL";
    };
    const bool years = o.ChildBirthYearOnly == 1 || o.ChildLifeYears == 1;
    // The years and the detailed forms are either-or, as the Preferences offer them: a settings
    // file that holds both (an older or hand-edited one) lists the years, as the Preferences
    // show such a file.
    const bool birthDate = !years && o.ChildBirthDate == 1;
    const bool birthPlace = !years && o.ChildBirthPlace == 1;
    const bool deathDate = !years && o.ChildDeathDate == 1;
    const bool deathPlace = !years && o.ChildDeathPlace == 1;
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
                // Each with the letter a date code gives it.
                const struct {
                    P abbreviation, phrase;
                    char16_t letter;
                } qualifiers[] = {{P::DATEABB_ABOUT, P::DATE_ABOUT, u'C'},
                                  {P::DATEABB_BEFORE, P::DATE_BEFORE, u'B'},
                                  {P::DATEABB_ESTIMATED, P::DATE_ESTIMATED, u'K'},
                                  {P::DATEABB_AFTER, P::DATE_AFTER, u'A'}};
                bool qualified = false;
                for (const auto& [abbreviation, phrase, letter] : qualifiers) {
                    QString abb = ctx_.phrase(abbreviation);
                    if (abb.isEmpty() || !b.startsWith(abb))
                        continue;
                    // A whole word ("ennen") stands apart from its year.
                    if (b.size() > abb.size() && b[abb.size()] == u' ')
                        abb += u' ';
                    qualified = true;
                    // Finnish "after" follows its year in the genitive and "before" takes the
                    // partitive: "vuoden 1850 jälkeen", "ennen vuotta 1850".
                    const bool finnishCase =
                        ph.rules().is(Grammar::Finnish) && (letter == u'A' || letter == u'B');
                    const QString inSentence =
                        ph.rules().westSlavic() || finnishCase
                            ? QualifiedYearAsInSentence(ctx_, letter, b.mid(abb.size()).trimmed())
                            : QString();
                    if (!inSentence.isEmpty()) {
                        b = prefix + inSentence;
                    } else if (phrase == P::DATE_AFTER &&
                               ContainsText(after, QStringLiteral(" <date> "))) {
                        const qsizetype at = FindText(after, QStringLiteral("<date>"));
                        b.replace(0, abb.size(), prefix + QualifierBeforeYear(after.left(at)));
                        b += after.mid(at + 6);
                    } else if (const QString word = QualifierBeforeYear(ctx_.phrase(phrase));
                               word.startsWith(u'(')) {
                        // A qualifier written as a note follows its year: "el 1901 (data
                        // estimada)".
                        b = prefix + ctx_.phrase(P::DATE_IN_Y) + u' ' +
                            b.mid(abb.size()).trimmed() + u' ' + word;
                    } else {
                        b.replace(0, abb.size(), prefix + word + u' ');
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
        if (birthDate)
            b = date(ev, 3).trimmed(); // a language with no "on" (Finnish) leads with a blank
        if (birthPlace)
            place = GetPlac(ctx_, ev.EventPlace.toString());
        if ((!b.isEmpty() || !place.isEmpty()) && (birthDate || birthPlace)) {
            b = (u' ' + ctx_.phrase(P::GENERAL_BORN) + u' ' + b);
            while (b.endsWith(u' '))
                b.chop(1);
            if (!place.isEmpty())
                b += u' ' + WordBefore(ph, P::PLACE_IN, place) + u' ' + place;
        }
    }
    if (readable(c.DeathEvent)) {
        const ReportEvent& ev = m.ReportEvents[c.DeathEvent];
        if (o.ChildLifeYears == 1)
            d = date(ev, 1);
        if (deathDate)
            d += date(ev, 3).trimmed();
        if (deathPlace)
            q = GetPlac(ctx_, ev.EventPlace.toString());
        if ((!d.isEmpty() || !q.isEmpty()) && (deathDate || deathPlace)) {
            d = u' ' + ctx_.phrase(P::GENERAL_DIED) + u' ' + d;
            while (d.endsWith(u' '))
                d.chop(1);
            if (!q.isEmpty())
                d += u' ' + WordBefore(ph, P::PLACE_IN, q) + u' ' + q;
        }
    }
    if (b.endsWith(u','))
        b.chop(1);
    if (d.endsWith(u','))
        d.chop(1);
    if ((!b.isEmpty() || !d.isEmpty()) && years) {
        if (!b.startsWith(u' ')) // "born ..." brings its own blank
            b.prepend(u' ');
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
    return GenderStringFor(ph.rules(), b, c.Sex.view()) +
           GenderStringFor(ph.rules(), d, c.Sex.view());
}

// (made for every entry with notes or citations: the references are counted first, so that the
// one reference of most lists is joined to its label in one go, read from the text itself)
ReferenceTexts ReferenceTextsOf(const SentenceContext& context, const QString& refs, bool notes)
{
    const auto references = QStringView(refs).tokenize(EntrySep, Qt::SkipEmptyParts);
    qsizetype count = 0;
    QStringView only = refs;
    for (const QStringView item : references)
        if (count++ == 0)
            only = item;
    const bool one = count <= 1;
    const P label = notes ? (one ? P::GENERAL_NOTE : P::GENERAL_NOTES)
                          : (one ? P::GENERAL_CITATION : P::GENERAL_CITATIONS);
    const QString& phrase = context.phrase(label);
    const QString colon = context.phrases().separator(LangSeparator::Colon);
    ReferenceTexts texts;
    if (!one) {
        texts.first = phrase % colon % NoBreakSpace;
        for (const QStringView item : references)
            texts.items.push_back(item.toString());
    } else if (notes && NamesItsNote(only, context.phrase(P::GENERAL_NOTE))) {
        texts.first = only.size() == refs.size() ? refs : only.toString();
    } else {
        texts.first = phrase % colon % NoBreakSpace % only;
    }
    return texts;
}

namespace {

// The entry's paragraphs formed for the target as the writer will print them, their words
// measured on this thread's measurers.
void FormParagraphs(const SentenceContext& context, const EntrySection& section,
                    AheadMeasurers* measurers, EntryTexts& e)
{
    const PageLayout& layout = *section.forms;
    // The indents the writer prints the entry's paragraphs with (NarrativeWriter::layEntry,
    // layFamilies, PrintKids, printReferences), where its indent is known.
    const auto at = [&section](float first, float left) -> std::optional<ParagraphIndents> {
        if (!section.entryIndent)
            return std::nullopt;
        return ParagraphIndents{first, left, 0};
    };
    const float indent = section.entryIndent.value_or(0);
    const std::optional<ParagraphIndents> entry = at(0, indent);
    const std::optional<ParagraphIndents> family = at(0, 2 * indent);
    const std::optional<ParagraphIndents> child = at(-2 * indent, 5 * indent);
    // (italic, bold: the writer sets the paragraph in italics, in bold)
    const auto formIn = [&](ParagraphFace face, const QString& text, bool tokens,
                            const std::optional<ParagraphIndents>& indents) {
        if (!text.isEmpty())
            e.formed.push_back({text, layout.formParagraph(text, tokens, face, measurers,
                                                           indents ? &*indents : nullptr)});
    };
    const auto form = [&](const QString& text, bool tokens, bool italic = false,
                          const std::optional<ParagraphIndents>& indents = std::nullopt) {
        formIn(italic ? ParagraphFace::Italic : ParagraphFace::Upright, text, tokens, indents);
    };
    const ReportOptions& o = context.options();
    const auto references = [&](const QString& refs, bool notes, bool ofFamily,
                                std::optional<ReferenceTexts>& made) {
        if (refs.isEmpty())
            return;
        const ReferenceTexts& texts = made.emplace(ReferenceTextsOf(context, refs, notes));
        const bool italic = (notes ? o.NoteNonItalic : o.SourceNonItalic) != 1;
        // (in a smaller font than the lines were made ahead in, they would not serve)
        const bool reduced = (notes ? o.NoteFontReduction : o.SourceFontReduction) > 0;
        const float base = ofFamily ? 2 * indent : indent;
        const std::optional<ParagraphIndents> head = reduced ? std::nullopt : at(0, base);
        const std::optional<ParagraphIndents> item =
            reduced ? std::nullopt : at(0, base + indent * 0.3f);
        form(texts.first, true, italic, head);
        // An item as it is where the target draws its bullet (Word), else with the bullet.
        for (const QString& text : texts.items) {
            if (section.bulletsDrawn)
                form(text, true, italic);
            else
                e.formed.push_back(
                    {text,
                     layout.formParagraph(BulletedReference(text), true,
                                          italic ? ParagraphFace::Italic : ParagraphFace::Upright,
                                          measurers, item ? &*item : nullptr),
                     true});
        }
    };
    // (room for an ordinary entry's paragraphs at once; a longer one grows past it)
    e.formed.reserve(8 + 6 * e.families.size());
    const bool tokens = section.styleTokens;
    form(e.paragraph, tokens, false, entry);
    form(e.assocs, tokens, true, entry);
    form(e.furtherMarriages, tokens, false, entry);
    form(e.seeAlso, tokens, true, entry);
    references(e.notes, true, false, e.notesTexts);
    references(e.sources, false, false, e.sourcesTexts);
    for (FamilyEntryTexts& f : e.families) {
        if (f.hasText) {
            form(f.text, tokens, false, family);
            form(f.events, tokens, false, family);
            form(f.assocs, tokens, true, family);
        }
        if (f.childrenPrinted)
            for (const ChildLine& kid : f.kids)
                formIn(kid.bold ? ParagraphFace::Bold : ParagraphFace::Upright, kid.text, tokens,
                       child);
        form(f.treeRef, tokens, true, family);
        if (f.hasText || f.childrenPrinted) {
            references(f.notes, true, true, f.notesTexts);
            references(f.sources, false, true, f.sourcesTexts);
        }
    }
}

} // namespace

// The context over other phrases.
SentenceContext ContextOver(const SentenceContext& context, const ReportPhrases& phrases)
{
    SentenceContext over = context;
    over.readPhrasesFrom(phrases);
    return over;
}

// One helper's composer and everything it reads through, over phrases of its own.
struct EntryComposers::Helper {
    Helper(const EntryComposers& owner)
        : phrases(owner.context_.phrases().unsharedCopy()),
          context(ContextOver(owner.context_, phrases)),
          words(context.phrases(), context.options(), run.errorReporter()),
          names(words, context, owner.nameHooks_),
          partners(owner.partners_
                       ? std::make_unique<PartnerRelations>(*owner.partners_, names, run)
                       : nullptr),
          text(context, run.errorReporter(), partners.get()),
          composer(context, names, text, owner.hooks_, owner.lookup_)
    {
        run.flags().processActive = true;
        run.setTextLookup(owner.lookup_);
        names.setOutput(owner.nameOutput_);
        names.shareTexts(owner.sharedRelations_);
    }

    // The section of the entries it makes, over its own phrases and texts.
    void takeSection(const EntrySection& shared, const ReportPhrases& sharedPhrases, quint64 count)
    {
        if (count == sectionCount)
            return;
        section = shared;
        section.ofText = UnsharedCopy(section.ofText);
        SentenceSwitches& sentence = section.switches.sentence;
        sentence.AgencyWord = UnsharedCopy(sentence.AgencyWord);
        ReadDatesFrom(section.switches.dates, sharedPhrases, phrases);
        sectionCount = count;
    }

    RunContext run;
    ReportPhrases phrases;
    SentenceContext context;
    RelationshipWords words;
    RelationshipNames names;
    std::unique_ptr<PartnerRelations> partners;
    NarrativeText text;
    EntryComposer composer;
    EntrySection section;
    quint64 sectionCount = 0;
};

EntryComposers::EntryComposers(const SentenceContext& context, const RelationshipNames& names,
                               const PartnerRelations* partners, const NarrativeHooks& hooks,
                               const TextLookup& lookup)
    : context_(context), nameHooks_(names.hooks()), nameOutput_(names.output()),
      sharedRelations_(names.sharedTexts()), partners_(partners), hooks_(hooks), lookup_(lookup)
{
    // Each helper remembers the names it makes itself.
    context_.nameMemo = {};
}

EntryComposers::~EntryComposers() = default;

std::unique_ptr<EntryComposers::Helper> EntryComposers::acquire()
{
    {
        std::lock_guard guard(lock_);
        if (!free_.empty()) {
            std::unique_ptr<Helper> helper = std::move(free_.back());
            free_.pop_back();
            return helper;
        }
    }
    return std::make_unique<Helper>(*this);
}

void EntryComposers::release(std::unique_ptr<Helper> helper)
{
    std::lock_guard guard(lock_);
    free_.push_back(std::move(helper));
}

void EntryComposers::beginSection(const EntrySection& section)
{
    section_ = &section;
    ++sectionCount_;
}

EntryTexts EntryComposers::compose(qint32 latch, qint32 person, AheadMeasurers* measurers)
{
    std::unique_ptr<Helper> helper = acquire();
    helper->takeSection(*section_, context_.phrases(), sectionCount_);
    const EntrySection& section = helper->section;
    const quint64 errorsBefore = helper->run.errorReporter().errorsSeen();
    EntryTexts texts;
    try {
        texts = helper->composer.compose(section, latch, person, false, true);
        if (section.forms)
            FormParagraphs(helper->context, section, measurers, texts);
        texts.failed = helper->run.errorReporter().errorsSeen() != errorsBefore;
    } catch (...) {
        texts = {};
        texts.failed = true;
    }
    release(std::move(helper));
    return texts;
}

} // namespace rw
