#include "report/narrative/NarrativeText.h"

#include "core/ErrorReporter.h"
#include "core/ReportMarks.h"
#include "dates/NumberWords.h"
#include "report/language/Euphony.h"
#include "report/language/GenderAlternatives.h"
#include "report/language/PhraseTags.h"
#include "report/language/RelativeGrammar.h"
#include "report/language/TitleArticles.h"
#include "report/model/ReportModel.h"
#include "report/options/ReportOptions.h"
#include "report/population/FamilyTests.h"
#include "report/population/Population.h"
#include "report/text/AssociationText.h"
#include "report/text/CrossRefs.h"
#include "report/text/EventCleanup.h"
#include "report/text/MarriageSentence.h"
#include "report/text/PartnerRelation.h"
#include "report/text/PathShape.h"
#include "report/text/PersonNames.h"
#include "report/text/Possessives.h"
#include "report/text/Pronouns.h"
#include "report/text/RelationshipWords.h"
#include "report/text/SentenceContext.h"
#include "report/text/TextRoutines.h"

#include <QStringList>

#include <algorithm>
#include <set>

namespace rw {

namespace {

using P = Phrase::Tag;

void ReplaceAll(QString& text, const char* from, const char* to)
{
    ReplaceEvery(text, QString::fromUtf8(from), QString::fromUtf8(to));
}

// Two blanks become one in one pass from the left, " ," becomes ",".
void TidySpaces(QString& text)
{
    ReplaceEvery(text, QStringLiteral("  "), QStringLiteral(" "));
    ReplaceEvery(text, QStringLiteral(" ,"), QStringLiteral(","));
}

// Items joined by ", ", the last two by lastJoin; without one, by the language's "and" in the
// form the last item asks ("Ernest Simpson ed Edward Windsor").
QString JoinList(const ReportPhrases& phrases, const QStringList& items,
                 const QString& lastJoin = {})
{
    QString out;
    for (qsizetype i = 0; i < items.size(); ++i) {
        if (i > 0 && i < items.size() - 1)
            out += QStringLiteral(", ");
        else if (i > 0)
            out += u' ' +
                   (lastJoin.isEmpty() ? WordBefore(phrases, P::GENERAL_AND, items[i]) : lastJoin) +
                   u' ';
        out += items[i];
    }
    return out;
}

// A cousin's removal, which the relationship sets off by a comma ("kuzyn 3. stopnia, różnica
// jednego pokolenia"), in brackets where the relative ends the sentence.
QString RemovalInBrackets(const QString& relative)
{
    const qsizetype comma = relative.indexOf(QStringLiteral(", "));
    if (comma < 0)
        return relative;
    return relative.left(comma) + QStringLiteral(" (") + relative.mid(comma + 2) + u')';
}

} // namespace

QString Dots(const std::function<float(const QString&)>& measure, float width)
{
    QString row;
    if (!(width > 0))
        return row;
    float last = -1;
    for (;;) {
        const float now = measure(row);
        if (now > width || (!row.isEmpty() && !(now > last)))
            break;
        last = now;
        row += u'.';
    }
    row.chop(std::min<qsizetype>(2, row.size()));
    return row;
}

struct NarrativeText::Counts {
    qint32 natural = 0; // N
    qint32 other = 0;   // A
    bool onlyDaughter = false;
    QString sexN, sexA;
    QString lead;
    QString including; // SingleParentage's including tail
    QString wordN, wordA;
};

NarrativeText::NarrativeText(SentenceContext& context, ReportProgramError& reporter,
                             PartnerRelations* partners)
    : ctx_(context), reporter_(reporter), partners_(partners),
      words_(std::make_unique<RelationshipWords>(context.phrases(), context.options(), reporter))
{
}

NarrativeText::~NarrativeText() = default;

// The routines run for every person and family of the report: their error site's arguments are
// turned into text only when an error is reported.
template <typename Arguments, typename Work>
QString NarrativeText::guarded(const char* routine, Arguments&& arguments, Work&& work)
{
    return GuardLazily(
        reporter_,
        [&] {
            return ErrorSite(QStringLiteral("RTPSReporting"), QString::fromLatin1(routine),
                             arguments());
        },
        QString(), std::forward<Work>(work));
}

const LanguageRules& NarrativeText::rules() const
{
    return ctx_.phrases().rules();
}

QString NarrativeText::sexOf(qint32 person) const
{
    const ReportModel& m = ctx_.model();
    return person > 0 && person <= m.ReportIndis.count() ? m.ReportIndis[person].Sex.toString()
                                                         : QString();
}

qint32 NarrativeText::numberOf(qint32 person) const
{
    const ReportModel& m = ctx_.model();
    return person > 0 && person <= m.ReportIndis.count() ? m.ReportIndis[person].EntryNumber : 0;
}

QString NarrativeText::nameWithRef(qint32 person)
{
    return FullName(ctx_, false, person) + CrossRef(ctx_, numberOf(person));
}

QString NarrativeText::DescribeAKA(qint32 person)
{
    return guarded(
        "DescribeAKA", [&] { return QStringList{QString::number(person)}; },
        [&]() -> QString {
            const ReportModel& m = ctx_.model();
            if (person <= 0 || person > m.ReportIndis.count() ||
                ctx_.membership().ReportAsLivingPer(person))
                return QString();
            const ReportIndi& p = m.ReportIndis[person];
            // A further name written as the entry's name or as an earlier one says nothing new
            // (a given-names-only copy of the name, the same name kept under two types), nor
            // does an empty one ("1 NAME //", which several programs write).
            QStringList names; // most persons have none
            for (qint32 e = p.FirstEvent; e > 0 && e < p.FirstEvent + p.EventCount; ++e) {
                const ReportEvent& ev = m.ReportEvents[e];
                if (ev.EventCode == 19 && ev.EventText != u"1" &&
                    !ev.Cause.view().trimmed().isEmpty() && !names.contains(ev.Cause.view()))
                    names << ev.Cause.toString();
            }
            if (!names.isEmpty()) {
                // The entry may show a mark for an unknown surname the further name lacks.
                QString shown = WithoutTitleMarks(FullName(ctx_, false, person));
                shown.replace(NameStopMark, u'.');
                names.removeAll(shown);
                names.removeAll(RecordedName(ctx_, person));
            }
            if (names.isEmpty())
                return QString();
            // The names keep their own "and" ("Smith and Sons"): only the last two are joined.
            const QString list = JoinList(ctx_.phrases(), names);
            // French and Catalan elide a "de" that ends the phrase: "sous le nom d'Anna".
            const QString lead = QStringLiteral(", ") + ctx_.phrase(P::ALSO_RECORDED_AS) + u' ';
            return GenderString(QString(OfBeforeName(ctx_.phrases(), lead, list) + list + u','),
                                p.Sex.view());
        });
}

// One walk over a family's child list: the children in the report, natural (birth link) or
// other, with their sexes.
QString NarrativeText::sexOfChildren(qint32 family, bool natural)
{
    const ReportModel& m = ctx_.model();
    int other = 0, men = 0, women = 0;
    const ReportFam& f = m.ReportFams[family];
    qint32 node = f.FirstChildLink;
    for (int i = 0; i < f.ChildCount && node > 0; ++i, node = m.ChildLinks[node].Next) {
        const LinkNode& link = m.ChildLinks[node];
        const ReportIndi& c = m.ReportIndis[link.Row];
        if (c.Suppressed == -1 || (link.Kind == 1) != natural)
            continue;
        if (c.Sex == u"M")
            ++men;
        else if (c.Sex == u"F")
            ++women;
        else
            ++other;
    }
    if (other == 0 && men > 0 && women == 0)
        return QStringLiteral("M");
    if (other == 0 && men == 0)
        return QStringLiteral("F");
    return QStringLiteral("X");
}

qint32 NarrativeText::NaturalChildren(qint32 family)
{
    const ReportModel& m = ctx_.model();
    if (family <= 0 || family > m.ReportFams.count())
        return 0;
    const ReportFam& f = m.ReportFams[family];
    qint32 count = 0;
    QString sex;
    qint32 node = f.FirstChildLink;
    for (int i = 0; i < f.ChildCount && node > 0; ++i, node = m.ChildLinks[node].Next) {
        const LinkNode& link = m.ChildLinks[node];
        if (link.Kind != 1 || m.ReportIndis[link.Row].Suppressed == -1)
            continue;
        ++count;
        sex = m.ReportIndis[link.Row].Sex.toString();
    }
    if (count != 1)
        return count;
    return sex == u"F" ? -1 : sex == u"M" ? 1 : -2;
}

QString NarrativeText::SexNatural(qint32 family)
{
    return sexOfChildren(family, true);
}

QString NarrativeText::SexAdopt(qint32 family)
{
    return sexOfChildren(family, false);
}

namespace {

// A number of children from two on in the language's own word for it by their sexes, where it
// has one: the Polish collective numeral of a mixed or unknown set ("troje dzieci"), the
// masculine personal form of sons ("trzech synów"), "dwie córki"; the Slovak animate "dvoch
// synov". Otherwise the cardinal.
QString ChildNumber(const ReportPhrases& phrases, qint32 count, QStringView sex,
                    const QString& cardinal)
{
    const QStringList groups = phrases.text(Phrase::CHILD_COUNT_WORDS).split(u'|');
    const QString words = groups.value(sex == u"M" ? 1 : sex == u"F" ? 2 : 0);
    const QString word = words.isEmpty() ? QString() : words.split(u'/').value(count - 2);
    return word.isEmpty() ? cardinal : word;
}

// Two to four, and the compounds that end in them past the teens: the West Slavic numbers after
// which a noun stands in the nominative plural ("tři dcery", "dwadzieścia dwie córki").
bool WestSlavicFew(qint32 count)
{
    return count % 10 >= 2 && count % 10 <= 4 && (count % 100 < 12 || count % 100 > 14);
}

// A number of sons in Czech and Slovak: "dva syny" (the masculine two), "dvoch synov", "troch
// synov" (the animate accusative, the language file's words).
QString SonsNumber(const ReportPhrases& phrases, qint32 count, const QString& cardinal)
{
    if (phrases.rules().is(Grammar::Czech) && count % 10 == 2 && count % 100 != 12 &&
        cardinal.endsWith(u"dvě"))
        return cardinal.chopped(1) + u'a';
    return ChildNumber(phrases, count, u"M", cardinal);
}

} // namespace

// The common steps of both parentage forms: counts, sexes, lead and number words.
NarrativeText::Counts NarrativeText::countChildren(qint32 family, bool married)
{
    const ReportModel& m = ctx_.model();
    const ReportFam& f = m.ReportFams[family];
    const ReportPhrases& ph = ctx_.phrases();
    Counts c;
    const qint32 n = NaturalChildren(family);
    c.natural = (n == -1 || n == -2) ? 1 : n;
    c.onlyDaughter = n == -1;
    const qint32 inReport = ctx_.membership().ChildrenInReport(family);
    c.other = inReport - c.natural;
    if (c.other >= 1)
        c.sexA = SexAdopt(family);
    if (c.natural >= 1)
        c.sexN = SexNatural(family);
    const QString colon = ph.separator(LangSeparator::Colon);
    if (c.natural + c.other < f.ChildTotal) {
        c.natural = f.ChildTotal - c.other;
        if (!married || inReport > 0)
            c.lead = QStringLiteral(", ") + ctx_.phrase(P::GENERAL_INCLUDING) + colon;
        else
            c.lead = QStringLiteral(".");
        c.including = QStringLiteral(", ") + ctx_.phrase(P::GENERAL_INCLUDING);
    } else if (rules().is(Grammar::Catalan) && c.other == 1 && c.natural >= 1) {
        const bool otherF = c.sexA == u"F";
        if (c.natural == 1)
            c.lead = c.sexN == u"F"
                         ? (otherF ? QStringLiteral(" altra:") : QStringLiteral(" fill:"))
                         : (otherF ? QStringLiteral(" filla:") : QStringLiteral(" altre:"));
        else
            c.lead = otherF ? QStringLiteral(" altra:") : QStringLiteral(" altre:");
    } else {
        c.lead = colon;
    }
    if (c.natural == 1) {
        c.wordN = ph.RTPSLCase(ctx_.phrase(c.sexN == u"F"   ? P::ONE_F
                                           : c.sexN == u"X" ? P::ONE_N
                                                            : P::ONE_M));
    } else if (c.natural >= 2) {
        c.wordN = ph.RTPSLCase(TextInteger(c.natural, ph));
        if (rules().is(Grammar::Polish))
            c.wordN = ChildNumber(ph, c.natural, c.sexN, c.wordN);
        c.wordN = CountAgreesWithNoun(ph, c.wordN, f.ChildrenSex == u"F");
    }
    if (c.other == 1) {
        c.wordA = ph.RTPSLCase(ctx_.phrase(c.sexA == u"M"   ? P::ONE_M
                                           : c.sexA == u"F" ? P::ONE_F
                                                            : P::ONE_N));
    } else if (c.other >= 2) {
        c.wordA = ph.RTPSLCase(TextInteger(c.other, ph));
        if (rules().is(Grammar::Polish))
            c.wordA = ChildNumber(ph, c.other, c.sexA, c.wordA);
        // The other children are counted as "children" whatever their sexes.
        c.wordA = CountAgreesWithNoun(ph, c.wordA, false);
    }
    return c;
}

namespace {

// Czech and Slovak count two to four children in the nominative plural ("tři děti") and five
// and more in the genitive plural ("pět dětí"), the form the children's generation is named in;
// a compound number ends the count as its last word does ("dvacet dvě děti"). Sons and
// daughters follow the same rule in all three languages: the language files hold the genitive
// ("pięć córek", "pět synů"), two to four take the nominative ("trzy córki", "tři syny",
// "dve dcéry"); Polish and Slovak sons stay in the genitive ("dwóch synów", "dvoch synov").
bool CountsChildrenInGenitive(const LanguageRules& rules, qint32 count)
{
    if (!rules.is(Grammar::Czech) && !rules.is(Grammar::Slovak))
        return false;
    return count >= 5 && !WestSlavicFew(count);
}

QString FewSonsOrDaughters(const LanguageRules& rules, bool sons)
{
    if (rules.is(Grammar::Czech))
        return sons ? QStringLiteral("syny") : QStringLiteral("dcery");
    if (sons)
        return QString();
    if (rules.is(Grammar::Slovak))
        return QStringLiteral("dc\u00E9ry");
    if (rules.is(Grammar::Polish))
        return QStringLiteral("c\u00F3rki");
    return QString();
}

// The noun after a number of two or more children, all sons, all daughters or mixed.
QString PluralBySex(const SentenceContext& ctx, qint32 count, const QString& childrenSex)
{
    const LanguageRules& rules = ctx.phrases().rules();
    if (childrenSex == u"M" || childrenSex == u"F") {
        const bool sons = childrenSex == u"M";
        if (rules.westSlavic() && WestSlavicFew(count)) {
            if (const QString few = FewSonsOrDaughters(rules, sons); !few.isEmpty())
                return few;
        }
        return ctx.phrase(sons ? P::BIRTH_SONS : P::BIRTH_DAUGHTERS);
    }
    if (CountsChildrenInGenitive(rules, count))
        return ctx.phrase(P::GEN_CHILDREN);
    return ctx.phrase(P::BIRTH_CHILDREN);
}

// A number of two or more children and its noun; Czech and Slovak count sons in the masculine.
QString CountedChildren(const SentenceContext& ctx, qint32 count, const QString& number,
                        const QString& childrenSex)
{
    const LanguageRules& rules = ctx.phrases().rules();
    const QString counted = childrenSex == u"M" && rules.sonsCountedInMasculine()
                                ? SonsNumber(ctx.phrases(), count, number)
                                : number;
    return counted + u' ' + PluralBySex(ctx, count, childrenSex);
}

// The count in a couple's clause of their other children. A phrase that ends at the count
// (English "a further <num>", Czech and Slovak "(<num>)") takes the noun after it; the others
// name their own ("altri <num> figli").
QString OtherChildrenCount(const SentenceContext& ctx, QStringView phrase, qint32 count,
                           const QString& number)
{
    if (!phrase.endsWith(u"<num>") && !phrase.endsWith(u"<num>)"))
        return number;
    return number + u' ' + PluralBySex(ctx, count, QString());
}

// The noun after a number of natural children: "son", "daughters", "children".
QString NaturalChildOrChildren(const SentenceContext& ctx, qint32 count, const QString& sex)
{
    if (count == 1)
        return ctx.phrase(sex == u"M"   ? P::BIRTH_SON
                          : sex == u"F" ? P::BIRTH_DAUGHTER
                                        : P::BIRTH_CHILD);
    return PluralBySex(ctx, count, sex);
}

} // namespace

QString NarrativeText::MarriedParentage(qint32 person, qint32 family, qint32 prevEntry)
{
    return guarded(
        "MarriedParentage",
        [&] {
            return QStringList{QString::number(person), QString::number(family),
                               QString::number(prevEntry)};
        },
        [&] {
            const ReportModel& m = ctx_.model();
            const ReportFam& f = m.ReportFams[family];
            const ReportPhrases& ph = ctx_.phrases();
            Counts c = countChildren(family, true);
            const bool catalan = rules().is(Grammar::Catalan);
            QString otherClause, assuming, having = ctx_.phrase(P::BIRTH_HAD_COUPLE);
            if (c.natural != 0 && c.other > 0) {
                const QString phrase = ctx_.phrase(c.other == 1 ? P::AND_ASSUMED_PARENTHOOD_OF_P_S
                                                                : P::AND_ASSUMED_PARENTHOOD_OF_P_P);
                otherClause = u' ' + phrase + c.lead;
                ReplaceEvery(otherClause, QStringLiteral("<num>"),
                             c.other == 1 ? c.wordA
                                          : OtherChildrenCount(ctx_, phrase, c.other, c.wordA));
                if (catalan)
                    otherClause = ph.CheckCatalanOf(otherClause);
            }
            if (c.natural == 0)
                assuming = ctx_.phrase(P::ASSUMED_PARENTHOOD_OF_P);
            const qint32 own = numberOf(person);
            const bool lower =
                (f.Husband > 0 && f.Husband != person && numberOf(f.Husband) < own) ||
                (f.Wife > 0 && f.Wife != person && numberOf(f.Wife) < own);
            if (!lower)
                return QString();
            const PopulationPerson& pp = ctx_.population()[person];
            const MarriageSentence told =
                MarriageOf(ctx_, person, family, pp.LatchRoot, pp.Generation, prevEntry);
            QString r;
            if (!told.marriageMentioned && !told.divorceMentioned && !told.annulmentMentioned) {
                r = SingleParentage(person, family);
            } else {
                QString mtext = told.text;
                const qint32 total = f.ChildTotal;
                const bool namesOnly = told.partnersMentioned;
                // Czech, Slovak and Polish leave the pronoun out: the verb carries it ("Mieli
                // dwie córki").
                const QString they =
                    rules().westSlavic() ? QString() : QString(ctx_.phrase(P::GENERAL_THEY));
                if (total > 0) {
                    if (!namesOnly && they.isEmpty()) {
                        mtext += QStringLiteral(". ");
                        having = UpperCaseFirst(having, ph);
                        assuming = UpperCaseFirst(assuming, ph);
                    } else if (!namesOnly) {
                        mtext += QStringLiteral(".  ") + UpperCaseFirst(they, ph);
                    } else if (they.isEmpty()) {
                        having = ph.RTPSLCase(having);
                        assuming = ph.RTPSLCase(assuming);
                    }
                }
                qint32 firstChild = f.FirstChildLink > 0 ? m.ChildLinks[f.FirstChildLink].Row : 0;
                const QString first = firstChild > 0 ? SonDaughter(ctx_, firstChild) : QString();
                auto assumingPart = [&] {
                    QString part = assuming + u' ' + c.wordA;
                    return catalan ? ph.CheckCatalanOf(part) : part;
                };
                if (total == 1 && c.natural == 1)
                    r = mtext + u' ' + having + u' ' + c.wordN + u' ' + first + c.lead;
                else if (total == 1)
                    r = mtext + u' ' + assumingPart() + u' ' + first + c.lead;
                else if (total > 1 && c.other != 0 && c.natural != 0)
                    r = mtext + u' ' + having + u' ' + c.wordN + u' ' +
                        NaturalChildOrChildren(ctx_, c.natural, c.sexN) + otherClause;
                else if (total > 1 && c.other != 0)
                    r = mtext + u' ' + assumingPart() + u' ' +
                        PluralBySex(ctx_, c.other, f.ChildrenSex) + c.lead;
                else if (total > 1)
                    r = mtext + u' ' + having + u' ' +
                        CountedChildren(ctx_, c.natural, c.wordN, f.ChildrenSex.toString()) +
                        c.lead;
                else
                    r = mtext;
                if (ctx_.isFrench()) {
                    RemoveEvery(r, QString(GenderOpen + QStringLiteral("e}")));
                    ReplaceAll(r, " de un", " d'un");
                    ReplaceAll(r, "enfants autres", "autres enfants");
                    ReplaceAll(r, "enfant autre", "autre enfant");
                } else if (words_->flags().gendered) {
                    r = GenderString(r, c.onlyDaughter && c.natural == 1 ? u"F" : u"M");
                }
            }
            // A name or place that ends with its own stop meets the sentence's; an ellipsis
            // ("married ... Leslie", a name not known) stays.
            MergeDoubledStops(r);
            TidySpaces(r);
            return r;
        });
}

QString NarrativeText::SingleParentage(qint32 person, qint32 family)
{
    return guarded(
        "SingleParentage",
        [&] {
            return QStringList{QString::number(person), QString::number(family)};
        },
        [&] {
            const ReportModel& m = ctx_.model();
            const ReportFam& f = m.ReportFams[family];
            const ReportPhrases& ph = ctx_.phrases();
            Counts c = countChildren(family, false);
            const QString colon = ph.separator(LangSeparator::Colon);
            const QString sex = sexOf(person);
            QString otherClause, assuming, birthVerb;
            if (c.natural != 0 && c.other > 0) {
                otherClause = u' ' +
                              ctx_.phrase(c.other == 1 ? P::AND_ASSUMED_PARENTHOOD_OF_S_S
                                                       : P::AND_ASSUMED_PARENTHOOD_OF_S_P) +
                              c.lead;
                if (rules().is(Grammar::Italian))
                    otherClause = GenderString(otherClause, f.Husband > 0 ? u"M" : u"F");
                ReplaceEvery(otherClause, QStringLiteral("<num>"), c.wordA);
                if (rules().is(Grammar::Catalan))
                    otherClause = ph.CheckCatalanOf(otherClause);
            }
            if (c.natural == 0)
                assuming = ctx_.phrase(f.Husband > 0 ? P::ASSUMED_PARENTHOOD_OF_M
                                                     : P::ASSUMED_PARENTHOOD_OF_F);
            if (c.natural >= 1) {
                if (c.other != 0) {
                    birthVerb = ctx_.phrase(sex == u"F" ? P::GAVE_BIRTH_TO_AND : P::FATHERED_AND);
                    const QString children =
                        c.wordN + u' ' + NaturalChildOrChildren(ctx_, c.natural, c.sexN);
                    if (const qsizetype at = birthVerb.indexOf(u"<children>"); at >= 0)
                        birthVerb = OfBeforeName(ph, birthVerb.left(at), children) + children +
                                    birthVerb.mid(at + 10);
                } else if (sex != u"F") {
                    birthVerb = ctx_.phrase(P::FATHERED);
                } else {
                    birthVerb = ctx_.phrase(P::GAVE_BIRTH_TO);
                    c.including = u' ' + ctx_.phrase(P::GAVE_BIRTH_TO_END) + c.including;
                    while (c.including.endsWith(u' '))
                        c.including.chop(1);
                }
            }
            const qint32 total =
                std::max<qint32>(ctx_.membership().ChildrenInReport(family), f.ChildTotal);
            const qint32 firstChild = f.FirstChildLink > 0 ? m.ChildLinks[f.FirstChildLink].Row : 0;
            const QString first = firstChild > 0 ? SonDaughter(ctx_, firstChild) : QString();
            QString r;
            // "va ser pare d'un fill", "d'onze fills": Catalan elides the "de" of the verb
            // before the count.
            const QString verbBeforeCount = OfBeforeName(ph, u' ' + birthVerb + u' ', c.wordN);
            if (total == 1 && c.other == 1)
                r = u' ' + assuming + u' ' + c.wordA + u' ' + first + colon;
            else if (total == 1)
                r = verbBeforeCount + c.wordN + u' ' + first + c.including + colon;
            else if (total > 1 && c.other != 0 && c.natural != 0)
                r = u' ' + birthVerb + otherClause;
            else if (total > 1 && c.other != 0)
                r = u' ' + assuming + u' ' + c.wordA + u' ' +
                    PluralBySex(ctx_, c.other, f.ChildrenSex) + colon;
            else if (total > 1)
                r = verbBeforeCount +
                    CountedChildren(ctx_, c.natural, c.wordN, f.ChildrenSex.toString()) +
                    c.including + colon;
            r = GenderStringFor(rules(), r, sex);
            if (ctx_.isFrench()) {
                ReplaceAll(r, " de un", " d'un");
                ReplaceAll(r, "un autre", "un autre enfant");
                ReplaceAll(r, "enfants autres", "autres enfants");
                ReplaceAll(r, "enfant autre", "autre enfant");
            }
            TidySpaces(r);
            return r;
        });
}

QString NarrativeText::DescKidAdoptedBy(qint32 child, qint32 family)
{
    return guarded(
        "DescKidAdoptedBy",
        [&] {
            return QStringList{QString::number(child), QString::number(family)};
        },
        [&]() -> QString {
            const ReportModel& m = ctx_.model();
            const ReportIndi& c = m.ReportIndis[child];
            const ReportFam& f = m.ReportFams[family];
            for (qint32 e = c.FirstEvent; e > 0 && e < c.FirstEvent + c.EventCount; ++e) {
                const ReportEvent& ev = m.ReportEvents[e];
                if (ev.EventCode != 5)
                    continue;
                const QString ref = ev.ExtraTag.toString();
                const qsizetype k = ref.indexOf(ListSep);
                if (k < 1 || ref.mid(k + 1) != f.FamId.view())
                    continue;
                const QString adopter = ref.left(k);
                qint32 who = 0;
                if (adopter == u"HUSB" && f.Husband > 0)
                    who = f.Husband;
                else if (adopter == u"WIFE" && f.Wife > 0)
                    who = f.Wife;
                if (who == 0)
                    continue;
                const QString name = FullName(ctx_, false, who);
                if (!name.isEmpty())
                    return AdoptedByOnePartner(ctx_.phrases(), name, sexOf(who), sexOf(child));
            }
            return QString();
        });
}

QString NarrativeText::GetMarrRelation(qint32 person, qint32 family, bool brief)
{
    return guarded(
        "GetMarrRelation",
        [&] {
            return QStringList{QString::number(person), QString::number(family),
                               brief ? QStringLiteral("True") : QStringLiteral("False")};
        },
        [&]() -> QString {
            const Membership& who = ctx_.membership();
            const Population& pop = ctx_.population();
            const qint32 partner = who.SpouseOf(person, family);
            const qint32 subject = ctx_.ReportSubject();
            if (!IsInReport(ctx_, partner) || numberOf(partner) == 0)
                return QString();
            // The paths as their runs: a line of many generations is compared by its turns.
            const StepRuns mine = StepRuns::fromRuns(pop.RelPathRuns(person));
            const StepRuns theirs = StepRuns::fromRuns(pop.RelPathRuns(partner));
            if (person != subject && mine.isEmpty())
                return QString();
            if (partner != subject && theirs.isEmpty())
                return QString();
            static const QString partnerSteps = QStringLiteral("IJKLMNOPQR");
            const auto chopped = [](StepRuns path) {
                path.chopLast();
                return path;
            };
            auto onlyAsPartner = [&](const StepRuns& a, const StepRuns& b) {
                return b.size() == a.size() + 1 && partnerSteps.contains(b.back()) &&
                       chopped(b) == a;
            };
            if (onlyAsPartner(mine, theirs) || onlyAsPartner(theirs, mine))
                return QString();
            // Whether a father or a mother, the same steps.
            const auto fatherAsMother = [](const StepRuns& path) {
                StepRuns same;
                for (const StepRun& r : path.runs())
                    same.append(r.letter == u'A' ? QChar(u'B') : r.letter, r.count);
                return same;
            };
            if (fatherAsMother(chopped(mine)) == fatherAsMother(chopped(theirs)))
                return QString();
            narrativeIndent = 1;
            QString rel =
                partners_ ? partners_->FindIncestRelationship(person, partner) : QString();
            const bool indirect = rel.isEmpty();
            const QString personSex = sexOf(person), partnerSex = sexOf(partner);
            // The word agrees with the partner it names: "la sua parente indiretta", "sa
            // parente indirecte".
            if (indirect)
                rel = GenderString(ctx_.phrase(P::REL_INDIRECT), partnerSex);
            const bool he = personSex == u"M";
            const ReportFam& f = ctx_.model().ReportFams[family];
            // The partner is the object of "married" and stands after the "of" of a partnership;
            // in the brief form the relationship stands alone in brackets, still inside the
            // sentence of the person it belongs to ("Han var gift med Helen (sin syssling)"),
            // where German gives it the case of the name it follows, the dative of
            // "verheiratet mit" ("mit Henry Stuart (ihrem Cousin)"), and Polish the instrumental
            // of "w związku małżeńskim z" ("z Margaret (swoją kuzynką)").
            const WordCase briefCase = rules().is(Grammar::German) ? WordCase::Dative
                                       : rules().is(Grammar::Polish) && f.FamStatus == 1
                                           ? WordCase::Instrumental
                                           : WordCase::Nominative;
            const PossessedRelative how{
                he, partnerSex != u"M", true,
                brief ? briefCase : (f.FamStatus == 1 ? WordCase::Accusative : WordCase::Dative)};
            QString possessed;
            if (rules().is(Grammar::Italian) && indirect) {
                possessed = (partnerSex == u"M"
                                 ? ctx_.phrase(P::ONE_N).toLower() + u' ' +
                                       ctx_.phrase(he ? P::GENERAL_HIS_M : P::GENERAL_HER_M)
                                 : ctx_.phrase(P::ONE_F).toLower() + u' ' +
                                       ctx_.phrase(he ? P::GENERAL_HIS_F : P::GENERAL_HER_F)) +
                            u' ' + rel;
            } else if (rules().is(Grammar::Catalan) && indirect) {
                possessed = ctx_.phrase(partnerSex == u"F" ? P::GENERAL_HER_F : P::GENERAL_HER_M) +
                            u' ' + rel;
            } else {
                possessed = PossessiveWithRelative(ctx_.phrases(), rel, how);
            }
            if (brief)
                return possessed;
            QString verb = f.FamStatus == 1 ? ctx_.phrase(P::MARRIED)
                                            : ctx_.phrase(personSex == u"F" ? P::WAS_PARTNER_OF_F
                                                                            : P::WAS_PARTNER_OF_M);
            // The verb agrees with the person who married (Polish, Czech and Slovak past
            // tenses as well as French participles), except in the gendered languages' rule.
            if (words_->flags().gendered)
                verb = rules().is(Grammar::Italian)
                           ? GenderString(verb, personSex == u"F" ? u"M" : u"F")
                           : GenderString(verb, personSex == u"F" ? u"F" : u"M");
            else
                verb = GenderStringFor(rules(), verb, personSex);
            // "partnerem", "partnerkou" govern the genitive, of the name and of the relative
            // after it alike.
            if (f.FamStatus != 1 && rules().westSlavic())
                return WestSlavicPartnerOfRelative(ctx_.phrases(), verb, nameWithRef(partner), rel,
                                                   partnerSex);
            // Czech and Slovak keep the name in its own form after the verb's "s osobou"; the
            // relative follows it in the same case ("uzavřela sňatek s osobou Frederick
            // Hanover, svým bratrancem 3. stupně"), never a name in the nominative set beside
            // an instrumental.
            if (f.FamStatus == 1 && rules().relativeAfterPartnerName()) {
                QString relative = possessed.mid(possessed.indexOf(u' ') + 1);
                if (relative.endsWith(u','))
                    relative.chop(1);
                return verb + u' ' + nameWithRef(partner) + QStringLiteral(", ") + relative;
            }
            // Polish names the spouse first, the object of "poślubiła", and the relative after
            // it in the same case, its removal in brackets: "poślubiła Fredericka Hanovera,
            // swojego kuzyna 3. stopnia (różnica jednego pokolenia)".
            if (f.FamStatus == 1 && rules().is(Grammar::Polish)) {
                const QString named =
                    PartnerAsObject(ctx_.phrases(), nameWithRef(partner), {}, partnerSex);
                return verb + u' ' + named + QStringLiteral(", ") + RemovalInBrackets(possessed);
            }
            if (f.FamStatus == 1)
                verb = MarriageVerbBeforeRelative(ctx_.phrases(), verb);
            // "foi companheiro da sua prima": the verb's "of" joins the relative's article.
            return JoinedAfterPreposition(
                ctx_.phrases(), verb,
                RelativeThenPartner(ctx_.phrases(), possessed, nameWithRef(partner)));
        });
}

// "married twice": the times word follows the phrase, or stands at its "<ntimes>" where the
// language puts it inside ("war zweimal verheiratet").
QString NarrativeText::MarriedTimes(qint32 count) const
{
    QString phrase = ctx_.phrase(P::MARRIED_TIMES);
    const QString times = words_->DescribeTimes(count);
    if (!ContainsText(phrase, u"<ntimes>"))
        return phrase + u' ' + times;
    ReplaceEvery(phrase, QStringLiteral("<ntimes>"), times);
    return phrase;
}

QString NarrativeText::ExtraMarriages(qint32 person, bool single)
{
    return guarded(
        "ExtraMarriages",
        [&] {
            return QStringList{QString::number(person),
                               single ? QStringLiteral("True") : QStringLiteral("False")};
        },
        [&] {
            const ReportModel& m = ctx_.model();
            const ReportIndi& p = m.ReportIndis[person];
            const ReportPhrases& ph = ctx_.phrases();
            const QString sex = p.Sex.toString();
            QStringList marriages, partnerships;
            // Whether each spouse named is a woman, for the Czech and Slovak carrier before her.
            QList<bool> marriedWomen, partnerWomen;
            qint32 marriageCount = 0, partnershipCount = 0;
            bool notAdjacent = false, missingPartner = false;
            // Whether every partner without marriage is named in a case of its own.
            bool partnersDeclined = rules().is(Grammar::Polish);
            QStringList partnerGenitives;
            qint32 node = p.FirstSpouseLink;
            for (qint32 i = 0; i < p.SpouseFamCount && node > 0; ++i) {
                const qint32 f = m.SpouseLinks[node].Family;
                node = m.SpouseLinks[node].Next;
                const qint32 s = ctx_.membership().SpouseOf(person, f);
                if (s > 0 && m.ReportIndis[s].Suppressed == -1)
                    continue;
                if (single && std::abs(numberOf(s) - p.EntryNumber) > 1)
                    notAdjacent = true;
                const QString rel = GetMarrRelation(person, f, true);
                const bool partnership = NotMarried(m, f);
                (partnership ? partnershipCount : marriageCount) += 1;
                if (s < 1) {
                    missingPartner = true;
                    continue;
                }
                // Polish "w związku małżeńskim z" governs the instrumental; German "mit", "von"
                // the dative ("verheiratet mit Herrn Olson").
                // Polish "partnerem", "partnerką" the genitive ("partnerką Petera Holta").
                const bool polish = rules().is(Grammar::Polish);
                const QStringView partnerSex = m.ReportIndis[s].Sex.view();
                const bool sexKnown = partnerSex == u"M" || partnerSex == u"F";
                if (partnership && !sexKnown)
                    partnersDeclined = false;
                QString item = polish && sexKnown && !partnership
                                   ? PolishNameInCase(ph, nameWithRef(s), partnerSex == u"F",
                                                      PolishCase::Instrumental)
                                   : NameAfterPreposition(ph, PartnerAsObject(ph, nameWithRef(s)));
                QString genitive = polish && sexKnown && partnership
                                       ? PolishNameInCase(ph, nameWithRef(s), partnerSex == u"F",
                                                          PolishCase::Genitive)
                                       : item;
                // The comma that sets a removal off before a name does not close a bracket.
                if (!rel.isEmpty()) {
                    const QString bracket =
                        QStringLiteral(" (") +
                        (rel.endsWith(u',') ? QStringView(rel).chopped(1) : QStringView(rel)) +
                        u')';
                    item += bracket;
                    genitive += bracket;
                }
                if (partnership)
                    partnerGenitives << genitive;
                (partnership ? partnerships : marriages) << item;
                (partnership ? partnerWomen : marriedWomen) << (partnerSex == u"F");
            }
            const qint32 total = marriageCount + partnershipCount;
            const QString first = FirstName(ctx_, person, true);
            QString opening, subject;
            if (total < 2) {
                subject = first;
            } else {
                if (partnershipCount == 0)
                    opening = first + u' ' + MarriedTimes(marriageCount);
                else if (marriageCount == 0)
                    opening = first + u' ' +
                              ctx_.phrase(sex == u"M" ? P::HAD_PARTNERS_F : P::HAD_PARTNERS_M);
                else
                    opening = first + u' ' + ctx_.phrase(P::HAD_PARTNERSHIPS);
                if (missingPartner && marriages.size() + partnerships.size() == 0) {
                    opening += u'.'; // nobody to name: the count is the whole sentence
                } else if (missingPartner) {
                    // The named partners continue the list the count began.
                    const PartnerCount counted = partnershipCount == 0 ? PartnerCount::Marriages
                                                 : marriageCount == 0  ? PartnerCount::Partners
                                                                       : PartnerCount::Partnerships;
                    const QString one = marriages.size() + partnerships.size() == 1
                                            ? OneNamedPartnerLead(ph, counted, sex == u"M")
                                            : QString();
                    // Spouses alone take the marriage's own "including" (Polish "w tym z").
                    const bool spousesOnly = partnerships.isEmpty();
                    const P including = spousesOnly ? P::INCLUDING_SPOUSES : P::GENERAL_INCLUDING;
                    QString lead = one.isEmpty() ? ctx_.phrase(including) : one;
                    // Czech and Slovak give each spouse its own "s osobou" ("mimo jiné s osobou
                    // A a s osobou B"), or "s", "se" before a name that stands undeclined.
                    if (spousesOnly && one.isEmpty() && rules().carrierBeforeEachSpouse() &&
                        !marriages.isEmpty()) {
                        const QString with = lead.section(u' ', -2);
                        for (qsizetype i = 1; i < marriages.size(); ++i)
                            marriages[i].prepend(
                                LeadBeforeName(ph, with, marriages[i], marriedWomen[i]) + u' ');
                        lead = LeadBeforeName(ph, lead, marriages[0], marriedWomen[0]);
                    }
                    opening += QStringLiteral(", ") + lead + u' ';
                } else {
                    opening += QStringLiteral(".  ");
                }
                if (partnershipCount > 0) {
                    const qint32 n = marriageCount == 0 ? partnershipCount : total;
                    // The partners' noun: a union, a woman, or (Catalan) a "parella" for
                    // either, all feminine; a man partner is masculine.
                    const bool feminine =
                        marriageCount > 0 || sex == u"M" || rules().partnersFeminine();
                    ReplaceEvery(
                        opening, QStringLiteral("<num>"),
                        CountAgreesWithNoun(ph, ph.RTPSLCase(TextInteger(n, ph)), feminine));
                }
                // Czech, Slovak and Polish leave the pronoun to the verb's ending.
                if (!rules().westSlavic())
                    subject = HeShe(ctx_, person, false, false);
            }
            if (!((!single && total > 1) || (total == 1 && notAdjacent)))
                return QString();
            QString text;
            if (missingPartner && marriages.isEmpty() && partnerships.isEmpty()) {
                text = opening;
            } else if (missingPartner) {
                marriages += partnerships;
                text = opening + JoinList(ph, marriages) + u'.';
            } else {
                const bool catalan = rules().is(Grammar::Catalan);
                // The lead before the first (or last) name of a list, as its name asks.
                auto leadBefore = [&](P lead, const QStringList& names, const QList<bool>& women,
                                      bool last = false) {
                    if (names.isEmpty())
                        return ctx_.phrase(lead);
                    const qsizetype i = last ? names.size() - 1 : 0;
                    return LeadBeforeName(ph, ctx_.phrase(lead), names[i], women[i]);
                };
                // Partners named in the genitive need no carrier before them; the lead's
                // closing "de" is elided before the first name where French asks it: "a aussi
                // été la compagne d'Ivo Sand".
                if (partnersDeclined)
                    partnerships = partnerGenitives;
                auto partnersLead = [&](P female, P male) {
                    QString text =
                        leadBefore(sex == u"F" ? female : male, partnerships, partnerWomen);
                    const QString carrier = u' ' + NameCarrier(ph, CarrierCase::Genitive);
                    if (partnersDeclined && carrier.size() > 1 && text.endsWith(carrier))
                        text.chop(carrier.size());
                    return OfBeforeName(ph, text + u' ', partnerships.value(0));
                };
                QString body;
                if (!marriages.isEmpty()) {
                    // Two spouses: the second joins with "and was also married to"; the names
                    // keep their own "and" ("Baron Beauchamp and Earl of Hertford"). Three or more
                    // make one list joined by "and", each after the first with the verb's own
                    // preposition in the form its name takes ("married to A, to B and to C",
                    // "se casó con A, con B y con C", "s osobou A, s osobou B a se Sarah Bloom"),
                    // never "A, B and was also married to C". A verb that takes its spouse as its
                    // object repeats nothing ("a épousé A, B et C", "sposò A, B e C"), nor does
                    // one whose postposition each name carries ("A:n kanssa, B:n kanssa ja C:n
                    // kanssa").
                    const QString marriedTo =
                        leadBefore(P::WAS_MARRIED_TO, marriages, marriedWomen);
                    const QString andTo =
                        leadBefore(P::WAS_MARRIED_AND_TO, marriages, marriedWomen, true);
                    QString lastJoin = andTo;
                    QStringList spouses = marriages;
                    if (spouses.size() > 2) {
                        lastJoin.clear();
                        const bool objectOfVerb = rules().spouseIsObjectOfVerb();
                        const bool carrier = rules().carrierBeforeEachSpouse();
                        const QString with =
                            ctx_.phrase(P::WAS_MARRIED_TO).section(u' ', carrier ? -2 : -1);
                        for (qsizetype i = 1; !objectOfVerb && i < spouses.size(); ++i)
                            spouses[i].prepend(
                                LeadBeforeName(ph, with, marriages[i], marriedWomen[i]) + u' ');
                    }
                    body = subject + u' ' + marriedTo + u' ' + JoinList(ph, spouses, lastJoin);
                    if (!ctx_.phrase(P::WAS_MARRIED_END_VERB).isEmpty())
                        body += u' ' + ctx_.phrase(P::WAS_MARRIED_END_VERB);
                    if (!partnerships.isEmpty()) {
                        QString tail =
                            QStringLiteral(".  ") + subject + u' ' +
                            partnersLead(P::WAS_ALSO_PARTNER_OF_F, P::WAS_ALSO_PARTNER_OF_M) +
                            JoinList(ph, partnerships);
                        body += catalan ? ph.CheckCatalanOf(tail) : tail;
                    }
                    if (catalan)
                        body = GenderString(body, sex);
                } else {
                    // Some languages repeat their "of" before the last partner.
                    const QString list =
                        JoinList(ph, partnerships, ctx_.phrase(P::PARTNER_LIST_LAST_JOIN));
                    QString tail =
                        u' ' + partnersLead(P::WAS_PARTNER_OF_F, P::WAS_PARTNER_OF_M) + list;
                    body = subject + (catalan ? ph.CheckCatalanOf(tail) : tail);
                }
                for (qsizetype i = 0; i < body.size(); ++i) {
                    if (body[i] == u' ')
                        continue;
                    const QString upper = ph.DataUCase(QString(body[i]));
                    if (upper != QString(body[i]))
                        body.replace(i, 1, upper);
                    break;
                }
                text = GenderStringFor(rules(), QString(opening + body + u'.'), sex);
                // A sentence whose pronoun the language leaves out opens with its verb.
                CapitaliseAfterStops(text, ph);
            }
            if (text.contains(u'{'))
                text = GenderStringFor(rules(), text, sex);
            return text;
        });
}

QString NarrativeText::DescPartners(qint32 person, qint32 family, bool withRefs)
{
    return guarded(
        "DescPartners",
        [&] {
            return QStringList{QString::number(person), QString::number(family),
                               withRefs ? QStringLiteral("True") : QStringLiteral("False")};
        },
        [&]() -> QString {
            const ReportFam& f = ctx_.model().ReportFams[family];
            const qint16 links = ctx_.names.HTMLNameLinks;
            qint32 chosen = person;
            if (chosen == 0) {
                if (f.Husband > 0 && f.Wife > 0)
                    chosen = numberOf(f.Wife) >= numberOf(f.Husband) ? f.Wife : f.Husband;
                else
                    chosen = f.Husband > 0 ? f.Husband : f.Wife;
            }
            auto name = [&](qint32 x) {
                ctx_.names.HTMLNameLinks = links;
                QString text = FullName(ctx_, false, x);
                if (withRefs)
                    text += CrossRef(ctx_, numberOf(x));
                return text;
            };
            const QString andWord = u' ' + ctx_.phrase(P::GENERAL_AND) + u' ';
            if (chosen == f.Husband && f.Wife > 0)
                return name(f.Wife) + andWord + name(chosen);
            if (chosen == f.Wife && f.Husband > 0)
                return name(f.Husband) + andWord + name(chosen);
            return chosen > 0 ? name(chosen) : QString();
        });
}

QString
NarrativeText::associatesInRole(qint32 person,
                                const std::vector<std::pair<QStringList, QString>>& entries) const
{
    const QString sex = sexOf(person);
    const std::optional<Phrase::Tag> role = AssociationRolePhrase(entries.front().second, sex);
    if (!role || std::any_of(entries.begin(), entries.end(), [&](const auto& entry) {
            return AssociationRolePhrase(entry.second, sex) != role;
        }))
        return QString();
    QStringList holders;
    for (const auto& entry : entries)
        holders += entry.first;
    const QString names = JoinList(ctx_.phrases(), holders);
    const QString phrase = GenderStringFor(rules(), ctx_.phrase(*role), sex);
    if (phrase.contains(QLatin1String("<name>")))
        return WithNameInPhrase(ctx_.phrases(), phrase, names);
    return OfBeforeName(ctx_.phrases(), phrase + u' ', names) + names;
}

QString NarrativeText::BackAssocs(int kind, qint32 index)
{
    return guarded(
        "BackAssocs",
        [&] {
            return QStringList{QString::number(kind), QString::number(index)};
        },
        [&] {
            const ReportModel& m = ctx_.model();
            const QString list = kind == 0 ? m.ReportIndis[index].AssocRefs.toString()
                                           : m.ReportFams[index].FamAssocRefs.toString();
            QStringList items = list.split(ListSep);
            const QString wanted = kind == 0 ? QStringLiteral("INDI") : QStringLiteral("FAM");
            const bool couples = ctx_.options().CombineAssociates == 1;
            auto eventsOf = [&](qint32 holder, auto&& each) {
                const ReportIndi& h = m.ReportIndis[holder];
                for (qint32 e = h.FirstEvent; e > 0 && e < h.FirstEvent + h.EventCount; ++e)
                    if (m.ReportEvents[e].EventCode == 90)
                        each(m.ReportEvents[e]);
            };
            auto holderOf = [&](const QString& item) {
                bool ok = false;
                const qint32 h = item.toInt(&ok);
                return ok && h > 0 && h <= m.ReportIndis.count() && IsInReport(ctx_, h) ? h : 0;
            };
            // Each matching association: the holder (with a partner who holds the same one) and
            // the relation text.
            std::vector<std::pair<QStringList, QString>> entries;
            // A holder listed twice (an association to the person and one to the person's family)
            // is walked once: each of its matching associations is named once.
            std::set<qint32> walked;
            for (qsizetype i = 1; i < items.size(); ++i) {
                const qint32 holder = holderOf(items[i]);
                if (holder == 0 || !walked.insert(holder).second)
                    continue;
                eventsOf(holder, [&](const ReportEvent& k) {
                    if (k.EventText.view().toInt() != index || k.TypeText != wanted)
                        return;
                    QStringList holders{nameWithRef(holder)};
                    if (couples) {
                        for (qsizetype l = 1; l < items.size(); ++l) {
                            const qint32 other = l == i ? 0 : holderOf(items[l]);
                            if (other == 0 || WasMarried(m, holder, other) == 0)
                                continue;
                            bool same = false;
                            eventsOf(other, [&](const ReportEvent& mm) {
                                same = same || (mm.EventText == k.EventText && mm.Cause == k.Cause);
                            });
                            if (!same)
                                continue;
                            holders << nameWithRef(other);
                            items[l].clear();
                        }
                    }
                    entries.emplace_back(holders, k.Cause.toString());
                });
            }
            if (entries.empty())
                return QString();
            if (kind == 0)
                if (const QString told = associatesInRole(index, entries); !told.isEmpty())
                    return told;
            QString text;
            for (const auto& [holders, relation] : entries) {
                if (!text.isEmpty())
                    text += ctx_.phrases().separator(LangSeparator::SemicolonSpace);
                text += holders.front();
                for (qsizetype h = 1; h < holders.size(); ++h)
                    text = JoinedWithAnd(ctx_.phrases(), text, holders[h]);
                if (!relation.isEmpty())
                    text += QStringLiteral(" (") + ctx_.phrase(P::ASSOCIATED_AS) + u' ' + relation +
                            u')';
            }
            text = ctx_.phrase(P::ASSOCIATED_WITH) +
                   (entries.size() > 1 ? QStringLiteral(": ") : QStringLiteral(" ")) + text;
            if (ContainsText(text, GenderOpen)) {
                if (kind == 0 && sexOf(index) == u"F") {
                    text = GenderString(text, u"F");
                } else {
                    ReplaceEvery(text, QString(GenderOpen + QStringLiteral("o/a}")),
                                 QStringLiteral("o"));
                    ReplaceEvery(text,
                                 QString(QStringLiteral("é") + GenderOpen + QStringLiteral("e}")),
                                 QStringLiteral("é"));
                    if (kind == 0) {
                        ReplaceEvery(text, QString(GenderOpen + QStringLiteral("t/da}")),
                                     QStringLiteral("t"));
                    } else {
                        const ReportFam& f = m.ReportFams[index];
                        const bool women = sexOf(f.Husband) == u"F" && sexOf(f.Wife) == u"F";
                        ReplaceEvery(text,
                                     QString(QStringLiteral("à relaciona") + GenderOpen +
                                             QStringLiteral("t/da}")),
                                     women ? QStringLiteral("an relacionades")
                                           : QStringLiteral("an relacionats"));
                    }
                }
            }
            return text;
        });
}

} // namespace rw
