#include "report/text/MarriageSentence.h"

#include "dates/Ages.h"
#include "dates/DatePhrasing.h"
#include "report/language/AgeWords.h"
#include "report/language/Euphony.h"
#include "report/language/GenderAlternatives.h"
#include "report/language/RelativeGrammar.h"
#include "report/model/ReportModel.h"
#include "report/options/ReportOptions.h"
#include "report/population/Population.h"
#include "report/text/CrossRefs.h"
#include "report/text/EventCleanup.h"
#include "report/text/PersonNames.h"
#include "report/text/Places.h"
#include "report/text/SentenceContext.h"
#include "report/text/TextRoutines.h"

#include <QStringList>

#include <cstdlib>
#include <utility>

namespace rw {

namespace {

QString WithoutFinalStop(QString text)
{
    TrimTrailingSpaces(text);
    if (text.endsWith(u'.'))
        text.chop(1);
    return text;
}

QString WithFinalStop(QString text)
{
    TrimTrailingSpaces(text);
    if (!text.endsWith(u'.'))
        text += u'.';
    return text;
}

// The partners' one age at an event, where "respectively" would say it twice ("aged 36 years
// and 36 years respectively"): "both aged 36 years"; empty for a language without the phrase.
// Finnish puts the age in the plural essive, made by the age words: "molemmat 36-vuotiaina".
QString BothAged(const ReportPhrases& phrases, const QString& age)
{
    QString text = phrases.text(Phrase::WHEN_AGED_BOTH);
    if (!text.contains(QLatin1String("<age>")))
        return QString();
    return text.replace(QLatin1String("<age>"), age);
}

class MarriageWriter {
public:
    MarriageWriter(SentenceContext& context, qint32 person, qint32 family)
        : ctx_(context), model_(context.model()), options_(context.options()), person_(person),
          fam_(context.model().ReportFams[family]), family_(family)
    {
    }

    MarriageSentence run(qint32 callerRoot, qint32 callerGeneration, qint32 anchor);

private:
    const QString& phrase(Phrase::Tag tag) const { return ctx_.phrase(tag); }
    const LanguageRules& rules() const { return ctx_.phrases().rules(); }
    qint32 row(qint32 p) const { return p > 0 && p <= model_.ReportIndis.count() ? p : 0; }
    const ReportEvent& event(qint32 e) const
    {
        return model_.ReportEvents[e > 0 && e <= model_.ReportEvents.count() ? e : 0];
    }
    const ReportEvent& birthOf(qint32 p) const
    {
        return event(model_.ReportIndis[row(p)].BirthEvent);
    }
    QString typeSuffix() const;
    QString spouseText(qint32 spouse, qint32 callerRoot, qint32 callerGeneration, qint32 anchor);
    QString datePhrase(const ReportEvent& e) const;
    QString placePhrase(const ReportEvent& e) const;
    QString typeRemark(const ReportEvent& e) const;
    bool agesAsked(const ReportEvent& e) const;
    QString agePhrase(qint32 spouse, const ReportEvent& e, double recorded) const;
    QString bareAge(qint32 spouse, const ReportEvent& e, double recorded) const;
    QString spouseAge(qint32 spouse, const ReportEvent& e, double recorded, bool qualified) const;
    QString wifeAgeAlone(const QString& aged, const ReportEvent& e) const;
    QString engagement(QString& husbandText, QString& wifeText, bool couple);
    QString coupleClause(QString husbandText, QString wifeText, const QString& details,
                         bool engagementTold);
    QString singleClause(const QString& singleText, const QString& details);
    QString endClause(bool couple, const QString& pronoun);
    void languageCleanUp(QString& text) const;

    SentenceContext& ctx_;
    const ReportModel& model_;
    const ReportOptions& options_;
    const qint32 person_;
    const ReportFam& fam_;
    const qint32 family_;
    qint32 children_ = 0;
    bool treeMarkDue_ = false;
    bool engagementLeads_ = false; // the engagement opens the marriage's sentence
    MarriageSentence told_;
};

QString MarriageWriter::typeSuffix() const
{
    const QString type = fam_.MarriageType.toString();
    if (options_.ReportedMarriageTypes.isEmpty() || type.isEmpty())
        return {};
    const QString wanted = ctx_.phrases().DataUCase(type.trimmed());
    for (const QString& entry : options_.ReportedMarriageTypes.split(u',')) {
        const QString listed = ctx_.phrases().DataUCase(entry.trimmed());
        if (listed == u"*" || listed == wanted)
            return QStringLiteral(" (") + type + u')';
    }
    return {};
}

QString MarriageWriter::spouseText(qint32 spouse, qint32 callerRoot, qint32 callerGeneration,
                                   qint32 anchor)
{
    const ReportIndi& s = model_.ReportIndis[spouse];
    bool withRef = true;
    if (spouse == person_) {
        const Population& pop = ctx_.population();
        const bool placed = size_t(spouse) < pop.persons.size();
        const qint32 generation = placed ? pop.persons[size_t(spouse)].Generation : 0;
        const qint32 root = placed ? pop.persons[size_t(spouse)].ReachedFromRoot : 0;
        const qint32 his = model_.ReportIndis[row(fam_.Husband)].EntryNumber;
        const qint32 hers = model_.ReportIndis[row(fam_.Wife)].EntryNumber;
        const qint32 bound = model_.ReportIndis[row(anchor)].EntryNumber;
        if (s.EntryNumber != 0 && (generation != callerGeneration || root != callerRoot)) {
            withRef = true;
        } else if (std::abs(his - hers) > 1 && s.EntryNumber > 0 && s.EntryNumber < bound) {
            withRef = true;
        } else {
            withRef = false;
            ctx_.names.HTMLNameLinks = 1;
            ctx_.names.PDFNameLinks = 1;
        }
    }
    if (ctx_.output().PDFHyperlinks && options_.PDFShowRefNumbers == 0)
        withRef = false;
    QString text = FullName(ctx_, false, spouse);
    if (withRef)
        text += CrossRef(ctx_, s.EntryNumber);
    return text;
}

QString MarriageWriter::datePhrase(const ReportEvent& e) const
{
    if (e.DateText.isEmpty())
        return {};
    const QString date = ExtractDate(e.EventDateCode, e.DateText, e.AltCalendarText,
                                     int(DateStyle::Phrase), ctx_.dates, ctx_.phrases());
    return date.isEmpty() ? QString() : u' ' + date;
}

QString MarriageWriter::placePhrase(const ReportEvent& e) const
{
    if (e.EventPlace.isEmpty() && e.AddressExtra.isEmpty())
        return {};
    return DescribeAddrPlac(ctx_, PlaceKind::Other, e.Agency, e.EventPlace, e.AddressExtra,
                            QString());
}

QString MarriageWriter::typeRemark(const ReportEvent& e) const
{
    if (e.TypeText.size() <= 1 || options_.StandardEventTypes != 1)
        return {};
    return QStringLiteral(" (") + e.TypeText.toString() + u')';
}

bool MarriageWriter::agesAsked(const ReportEvent& e) const
{
    return options_.EventAges == 1 && (!e.DateText.isEmpty() || e.Age != 0 || e.SecondAge != 0);
}

// ", aged 25" of a spouse at a family event, from the spouse's birth and the event.
QString MarriageWriter::agePhrase(qint32 spouse, const ReportEvent& e, double recorded) const
{
    return spouseAge(spouse, e, recorded, false);
}

// The age alone with its bound or "about", as a phrase around it takes it: "about 47 years".
QString MarriageWriter::bareAge(qint32 spouse, const ReportEvent& e, double recorded) const
{
    return spouseAge(spouse, e, recorded, true);
}

// The spouse's age at the event as a phrase or, qualified, alone; none past the lifetime.
QString MarriageWriter::spouseAge(qint32 spouse, const ReportEvent& e, double recorded,
                                  bool qualified) const
{
    const AgeContext ages{ctx_.dates, ctx_.phrases(), false};
    if (EventPastLifetime(model_, spouse, e, ages))
        return {};
    const ReportEvent& birth = birthOf(spouse);
    if (qualified)
        return QualifiedDateAge(birth.EventDateCode, birth.AltCalendarText, e.EventDateCode,
                                e.AltCalendarText, recorded, ages);
    return DateAge(false, false, birth.EventDateCode, birth.AltCalendarText, e.EventDateCode,
                   e.AltCalendarText, recorded, ages);
}

// The wife's age after her name where the husband's is not told, in the words the language
// gives it there: Italian "che aveva 39 anni", as its "all'età di" would be read as his.
QString MarriageWriter::wifeAgeAlone(const QString& aged, const ReportEvent& e) const
{
    QString text = phrase(Phrase::PARTNER_AGE_ALONE);
    const QString age = bareAge(fam_.Wife, e, e.SecondAge);
    // A stage of life ("in tenera età") is no age for the clause to tell.
    auto stage = [&](Phrase::Tag tag) {
        return !phrase(tag).isEmpty() && aged.endsWith(phrase(tag));
    };
    if (aged.isEmpty() || age.isEmpty() || stage(Phrase::AGE_AS_AN_INFANT) ||
        stage(Phrase::AGE_AS_A_CHILD) || !text.contains(QLatin1String("<age>")))
        return aged;
    ReplaceEvery(text, QStringLiteral("<age>"), AgeWithMarriageUnit(ctx_.phrases(), age));
    return QStringLiteral(", ") + text;
}

QString MarriageWriter::engagement(QString& husbandText, QString& wifeText, bool couple)
{
    told_.engagementMentioned = true;
    const ReportEvent& e = event(fam_.EngagementEvent);
    const QString details = datePhrase(e) + placePhrase(e) + typeRemark(e);
    const qint32 married = fam_.FamStatus;
    if ((married != 0 && married != -1) || (married == -1 && options_.UnmarriedAsNotMarried == 1)) {
        QString lead = phrase(Phrase::HAVING_BECOME_ENGAGED) + details;
        engagementLeads_ = true;
        // A verb-second language and Finnish go on without a comma, unless a place of several
        // parts needs its closing one ("Nach der Verlobung 1870 heiratete", "Kihlauksen jälkeen
        // vuonna 1942 Hugh meni", "... in Salem, Massachusetts, heiratete"); Czech, Slovak and
        // Polish set none after a phrase that opens the sentence.
        if (!lead.endsWith(u',') && !rules().westSlavic() &&
            (!rules().noCommaAfterOpening() || lead.contains(u',')))
            lead += u',';
        return lead;
    }
    if (agesAsked(e)) {
        if (fam_.Husband > 0) {
            const QString a = agePhrase(fam_.Husband, e, e.Age);
            if (!a.isEmpty())
                husbandText += a + u',';
        }
        if (fam_.Wife > 0) {
            const QString a = agePhrase(fam_.Wife, e, e.SecondAge);
            if (!a.isEmpty())
                wifeText += a + u',';
        }
    }
    QString sentence;
    if (couple && !husbandText.isEmpty() && !wifeText.isEmpty()) {
        sentence = phrase(Phrase::THEY_BECAME_ENGAGED) + details;
        ReplaceEvery(sentence, QStringLiteral("<he>"), husbandText);
        ReplaceEvery(sentence, QStringLiteral("<her>"), wifeText);
    } else {
        sentence = phrase(Phrase::PERSON_BECAME_ENGAGED) + details;
        ReplaceEvery(sentence, QStringLiteral("<person>"),
                     !husbandText.isEmpty() ? husbandText : wifeText);
    }
    if (children_ == 0)
        sentence = WithFinalStop(sentence);
    return sentence;
}

QString MarriageWriter::singleClause(const QString& singleText, const QString& details)
{
    QString text;
    if (NotMarried(model_, family_) && details.isEmpty()) {
        text = phrase(Phrase::PERSON_WAS_NOT_MARRIED);
        told_.marriageMentioned = true;
    } else if (details.isEmpty()) {
        text = phrase(Phrase::PERSON_WAS_MARRIED);
        if (children_ == 0) {
            text = WithFinalStop(text);
            treeMarkDue_ = true;
        }
        told_.marriageMentioned = true;
    } else if (children_ == 0) {
        // A dated or placed marriage is an event the person took part in ("married in 1905"),
        // never the state that the bare phrase says ("was married").
        text = QStringLiteral("<person> ") + phrase(Phrase::WAS_MARRIED) + details;
        told_.marriageMentioned = true;
        treeMarkDue_ = true;
    } else {
        return singleText + details;
    }
    ReplaceEvery(text, QStringLiteral("<person>"), singleText);
    return text;
}

QString MarriageWriter::coupleClause(QString husbandText, QString wifeText, const QString& details,
                                     bool engagementTold)
{
    const ReportEvent& m = event(fam_.MarriageEvent);
    const bool husbandOut = ctx_.membership().ExcludeDetails(fam_.Husband);
    const bool wifeOut = ctx_.membership().ExcludeDetails(fam_.Wife);
    QString afterVerbAge, insideVerbAge, wifeAge;
    // Danish after an engagement that leads the sentence puts the reflexive straight after the
    // husband, before his age: "giftede John sig, 26 år gammel, med Mary".
    const bool danishLead = rules().is(Grammar::Danish) && told_.engagementMentioned;
    bool reflexiveWithHusband = false;
    // With either partner's details withheld the marriage goes undated, and so does an age at
    // it: the other partner's age and birth would give the year away.
    if (agesAsked(m) && !husbandOut && !wifeOut) {
        auto localise = [&](const QString& a, qint32 spouse, bool wifeRole) {
            return AgeOfPartner(ctx_.phrases(), a, model_.ReportIndis[spouse].Sex.view(), wifeRole);
        };
        const QString a = localise(agePhrase(fam_.Husband, m, m.Age), fam_.Husband, false);
        if (!a.isEmpty()) {
            if (phrase(Phrase::AGE_AFTER_VERB) == u"Y")
                afterVerbAge = a + u',';
            else if (rules().marriageAgeInsideVerb())
                insideVerbAge = a.mid(1);
            else if (danishLead) {
                husbandText += QStringLiteral(" sig,") + a.mid(1) + u',';
                reflexiveWithHusband = true;
            } else
                husbandText += a + u',';
        }
        wifeAge = localise(agePhrase(fam_.Wife, m, m.SecondAge), fam_.Wife, true);
        if (a.isEmpty())
            wifeAge = wifeAgeAlone(wifeAge, m);
    }
    // The wife as the object of "married", her age with her.
    const QString marriedWife = PartnerAsObject(ctx_.phrases(), wifeText, wifeAge,
                                                model_.ReportIndis[fam_.Wife].Sex.view());
    // Czech and Slovak name a wife whose name keeps its form without their "s osobou".
    QString married =
        LeadBeforeName(ctx_.phrases(), phrase(Phrase::MARRIED), wifeText,
                       fam_.Wife > 0 && model_.ReportIndis[fam_.Wife].Sex.view() == u"F");
    if (const qsizetype blank = married.indexOf(u' '); !insideVerbAge.isEmpty() && blank > 0)
        married.insert(blank, insideVerbAge);
    else if (!insideVerbAge.isEmpty())
        married += insideVerbAge;
    if (!wifeAge.isEmpty())
        wifeText += wifeAge + u',';
    // The date and the place between the verb and its "met"; a place of several parts closes
    // with its comma ("trouwde op 19 juli 1986 in Centerville, MA, USA, met Caroline").
    QString afterPartner = details;
    if (const qsizetype blank = married.indexOf(u' ');
        rules().marriageDetailsBeforePartner() && !details.isEmpty() && blank > 0) {
        married.insert(blank, details.contains(u',') ? details + u',' : details);
        afterPartner.clear();
    }
    // After the engagement phrase a verb-second language puts the verb before the subject:
    // "Nach der Verlobung ... heiratete John Carter Mary Ellis".
    // Czech and Slovak do so after the engagement that opens the sentence: "Po zasnoubení roku
    // 1870 uzavřel John Carter sňatek s Lucy Grant".
    const bool verbFirst =
        engagementTold &&
        (phrase(Phrase::MOVE_HESHE_AFTER_DATE) == u"Y" ||
         (engagementLeads_ && (rules().is(Grammar::Czech) || rules().is(Grammar::Slovak))));
    auto marriedClause = [&]() -> QString {
        if (!verbFirst)
            return husbandText + u' ' + married + afterVerbAge + u' ' + marriedWife;
        qsizetype blank = married.indexOf(u' ');
        if (blank > 0 && rules().reflexiveStaysWithVerb() &&
            QStringView(married).mid(blank).startsWith(u" sig "))
            blank = married.indexOf(u' ', blank + 1);
        QString rest = blank < 0 ? QString() : married.mid(blank);
        if (reflexiveWithHusband && rest.startsWith(QStringLiteral(" sig ")))
            rest.remove(0, 4);
        return married.left(blank) + u' ' + husbandText + afterVerbAge + rest + u' ' + marriedWife;
    };
    QString clause;
    if (!details.isEmpty()) {
        if (danishLead)
            clause = QString(married).replace(QStringLiteral(" sig med"), QStringLiteral(" ")) +
                     husbandText + (reflexiveWithHusband ? QString() : QStringLiteral(" sig")) +
                     afterVerbAge + QStringLiteral(" med ") + wifeText + details;
        else
            clause = marriedClause() + afterPartner;
    } else if (fam_.FamStatus == 1) {
        clause = marriedClause();
    } else if (!engagementTold) {
        if (options_.UnmarriedAsNotMarried == 1 && fam_.FamStatus == -1) {
            clause = phrase(Phrase::WAS_NOT_MARRIED_TO);
            ReplaceEvery(clause, QStringLiteral("<he>"), husbandText);
            ReplaceEvery(clause, QStringLiteral("<her>"), wifeText);
        } else {
            told_.partnersMentioned = true;
            clause = JoinedWithAnd(ctx_.phrases(), husbandText, wifeText);
            if (children_ == 0)
                clause += u' ' + phrase(Phrase::BECAME_PARTNERS);
        }
    } else if (options_.UnmarriedAsNotMarried == 1 && fam_.FamStatus == -1) {
        clause = JoinedWithAnd(ctx_.phrases(), husbandText, wifeText) + u' ' +
                 phrase(Phrase::WERE_NOT_MARRIED);
    }
    told_.marriageMentioned = true;
    // An end of the marriage told after it continues the sentence ("... a rozvedli se roku
    // 1901"): the stop comes after that.
    if (details.isEmpty() && children_ == 0 && !clause.isEmpty() && fam_.EndKind.isEmpty())
        clause = WithFinalStop(clause);
    return clause;
}

QString MarriageWriter::endClause(bool couple, const QString& pronoun)
{
    const ReportEvent& e = event(fam_.EndEvent);
    const bool divorce = fam_.EndKind == u"D";
    const bool placeAndDate = !e.EventPlace.isEmpty() && !e.DateText.isEmpty();
    const QString stop = QStringLiteral(".  ");
    // Czech, Slovak and Polish set no comma before "and": "dne 26. dubna 1923 a rozvedli se".
    const QString andWord = (rules().westSlavic() ? QStringLiteral(" ") : QStringLiteral(", ")) +
                            phrase(Phrase::GENERAL_AND) + u' ';
    // Only the first letter: German nouns keep their capitals ("die Ehe wurde").
    const auto& lower = [&](const QString& t) { return LowerCaseFirst(t, ctx_.phrases()); };
    QString clause;
    if (placeAndDate || !told_.marriageMentioned) {
        if (!divorce)
            clause = stop + phrase(Phrase::MARRIAGE_WAS_ANNULLED);
        else if (!placeAndDate)
            clause = u' ' + phrase(couple ? Phrase::WERE_DIVORCED : Phrase::WAS_DIVORCED);
        else if (couple)
            clause = stop + phrase(Phrase::THEY_DIVORCED);
        else
            clause =
                stop +
                QString(phrase(Phrase::HESHE_DIVORCED)).replace(QStringLiteral("<heshe>"), pronoun);
    } else if (!divorce) {
        clause = andWord + lower(phrase(Phrase::MARRIAGE_WAS_ANNULLED));
    } else if (couple) {
        // The couple's verb after a clause of one subject may want a stop of its own: "poślubił
        // Annę w roku 1916; później się rozwiedli".
        const QString& join = phrase(Phrase::THEY_WERE_DIVORCED_JOIN);
        clause =
            (join.isEmpty() ? andWord : join + u' ') + lower(phrase(Phrase::THEY_WERE_DIVORCED));
    } else {
        clause = andWord + QString(phrase(Phrase::HESHE_WAS_DIVORCED))
                               .replace(QStringLiteral("<hershe>"), lower(pronoun));
    }
    (divorce ? told_.divorceMentioned : told_.annulmentMentioned) = true;
    // A clause that closes the sentence before it begins a sentence of its own.
    if (clause.startsWith(stop))
        clause = stop + UpperCaseFirst(clause.mid(stop.size()), ctx_.phrases());

    // The date, the ages and the place; a language whose verb closes the clause marks their
    // place before it ("sie wurden<details> geschieden": "sie wurden im Jahr 1938, etwa 47 bzw.
    // 30 Jahre alt, geschieden"), every other takes them after the clause.
    const bool inside = clause.contains(QStringLiteral("<details>"));
    QString details;
    bool aged = false;
    if (!e.DateText.isEmpty()) {
        const QString date = ExtractDate(e.EventDateCode, e.DateText, e.AltCalendarText,
                                         int(DateStyle::Phrase), ctx_.dates, ctx_.phrases());
        if (!date.isEmpty())
            details += u' ' + date;
    }
    if (agesAsked(e)) {
        // "about" for an age from a year-only date, as the marriage clause says it.
        const QString his = bareAge(fam_.Husband, e, e.Age);
        const QString hers = bareAge(fam_.Wife, e, e.SecondAge);
        aged = !his.isEmpty() || !hers.isEmpty();
        if (aged && (inside || !e.DateText.isEmpty() || !e.EventPlace.isEmpty()))
            details += u',';
        const QString oneAge = his == hers ? BothAged(ctx_.phrases(), his) : QString();
        if (!his.isEmpty() && !oneAge.isEmpty()) {
            // The unit follows the phrase: "entrambi all'età di 24 anni".
            const QString unit = AgeWithMarriageUnit(ctx_.phrases(), his).mid(his.size());
            details += AgesInPhrase(ctx_.phrases(), u' ' + oneAge + unit);
        } else if (!his.isEmpty() && !hers.isEmpty()) {
            QString both = u' ' + phrase(Phrase::WHEN_AGED_COUPLE_RESP);
            ReplaceEvery(both, QStringLiteral("<hisage>"), his);
            ReplaceEvery(both, QStringLiteral("<herage>"),
                         AgeWithMarriageUnit(ctx_.phrases(), hers));
            details += AgesInPhrase(ctx_.phrases(), both);
        } else if (!his.isEmpty() || !hers.isEmpty()) {
            const bool wife = his.isEmpty();
            const QString age = AgeWithMarriageUnit(ctx_.phrases(), wife ? hers : his);
            const QString when =
                u' ' + WhenPersonAged(ctx_.phrases(),
                                      FirstName(ctx_, wife ? fam_.Wife : fam_.Husband, true), age);
            details += AgesInPhrase(ctx_.phrases(), GenderString(when, wife ? u"F" : u"M"));
        }
        if (aged && (inside || !e.EventPlace.isEmpty()))
            details += u',';
    }
    details += placePhrase(e);
    if (inside)
        ReplaceEvery(clause, QStringLiteral("<details>"), details);
    else
        clause += details;
    clause += typeRemark(e);
    return clause;
}

void MarriageWriter::languageCleanUp(QString& text) const
{
    // A sentence whose pronoun the language leaves out opens with its verb.
    CapitaliseAfterStops(text, ctx_.phrases());
    ResolveDeferredBrackets(text);
    if (rules().is(Grammar::Dutch))
        ReplaceEvery(text, QStringLiteral(", zij waren "), QStringLiteral(", waren zij "));
    SweepPlaceholders(text);
    ReplaceEvery(text, QStringLiteral(",,"), QStringLiteral(","));
    ReplaceEvery(text, QStringLiteral(",."), QStringLiteral("."));
    ReplaceEvery(text, QStringLiteral(" ,"), QStringLiteral(","));
    CollapseSpacesKeepingStops(text);
    if (text.endsWith(u','))
        text.chop(1);
}

MarriageSentence MarriageWriter::run(qint32 callerRoot, qint32 callerGeneration, qint32 anchor)
{
    const QString suffix = typeSuffix();
    const qint32 husband = row(fam_.Husband);
    const qint32 wife = row(fam_.Wife);
    if (husband == 0 && wife == 0)
        return {};
    const bool couple = husband != 0 && wife != 0;
    const Membership& m = ctx_.membership();
    const bool husbandOut = husband != 0 && m.ExcludeDetails(husband);
    const bool wifeOut = wife != 0 && m.ExcludeDetails(wife);
    const bool excluded = husbandOut || wifeOut;
    const QString pronoun = phrase(husband != 0 ? Phrase::GENERAL_HE : Phrase::GENERAL_SHE);
    children_ = m.ChildrenInReport(family_);

    QString husbandText =
        husband ? spouseText(husband, callerRoot, callerGeneration, anchor) : QString();
    QString wifeText = wife ? spouseText(wife, callerRoot, callerGeneration, anchor) : QString();
    const QString singleText = couple ? QString() : (husband ? husbandText : wifeText);
    ctx_.sentence.AgencyWord = EventAgencyWord(ctx_.phrases(), Phrase::GENERAL_BY);

    QString engagementText;
    if (!excluded && fam_.Engaged != 0)
        engagementText = engagement(husbandText, wifeText, couple);
    const ReportEvent& marriage = event(fam_.MarriageEvent);
    QString details;
    if (!excluded)
        details = datePhrase(marriage) + placePhrase(marriage);
    details += typeRemark(marriage);

    QString text = couple ? coupleClause(husbandText, wifeText, details, !engagementText.isEmpty())
                          : singleClause(singleText, details);
    if (couple && !suffix.isEmpty()) {
        text = WithoutFinalStop(text) + suffix;
    }
    ReplaceEvery(text, QStringLiteral(",."), QStringLiteral("."));
    if (!engagementText.isEmpty())
        text = text.isEmpty() ? engagementText : engagementText + u' ' + text;

    ctx_.names.HTMLNameLinks = 1;
    ctx_.names.PDFNameLinks = 1;
    const QString personName = FullName(ctx_, false, person_);
    if (text == personName + u'.') {
        text = QString(phrase(Phrase::PERSON_WAS_MARRIED))
                   .replace(QStringLiteral("<person>"), personName);
        told_.marriageMentioned = true;
        treeMarkDue_ = true;
    }
    const QString mark = QString::fromUtf16(NoFamilyTreeMark);
    if (treeMarkDue_) {
        text = text.isEmpty() ? QString(mark + WithFinalStop(phrase(Phrase::PERSON_WAS_MARRIED)) +
                                        u' ' + phrase(Phrase::NO_RECORDED_FAMILY_DETAILS))
                              : QString(mark + text);
        ctx_.names.HTMLNameLinks = 1;
        ctx_.names.PDFNameLinks = 1;
        told_.marriageMentioned = true;
        if (ContainsText(text, u"<person>"))
            ReplaceEvery(text, QStringLiteral("<person>"), FullName(ctx_, false, person_));
    } else if ((wife && model_.ReportIndis[wife].EntryNumber == 0) ||
               (husband && model_.ReportIndis[husband].EntryNumber == 0)) {
        text = mark + text;
    }
    if (!fam_.EndKind.isEmpty() && !excluded) {
        const QString end = endClause(couple, pronoun);
        if (text.endsWith(u'.') && (end.startsWith(u',') || end.startsWith(u';')))
            text.chop(1);
        text += end;
    }
    if (!text.endsWith(u'.') && children_ == 0)
        text += u'.';
    // The verbs agree with the partner who leads the sentence, as the family's place gives it;
    // where that partner's sex is not recorded, a language that tells the sex in its verbs
    // gives both forms ("uzavřel(a)").
    const QStringView leadSex = model_.ReportIndis[husband ? husband : wife].Sex.view();
    if (leadSex != u"M" && leadSex != u"F" && rules().bothFormsForUnknownSex())
        text = GenderStringFor(rules(), text, u"U");
    else
        text = GenderString(text, !husband && wife ? u"F" : u"M");
    languageCleanUp(text);
    told_.text = text;
    return told_;
}

} // namespace

MarriageSentence MarriageOf(SentenceContext& context, qint32 person, qint32 family,
                            qint32 callerRoot, qint32 callerGeneration, qint32 anchor)
{
    if (family <= 0 || family > context.model().ReportFams.count())
        return {};
    return MarriageWriter(context, person, family).run(callerRoot, callerGeneration, anchor);
}

} // namespace rw
