// The sentences that may open with their date: adoption and fostering, bar and bat mitzvah,
// education, graduation, retirement, occupation, residence, emigration, immigration and
// naturalisation. They share one shape: the dated clause ("In 1850, "), the person, the phrase,
// then place, details and the full stop; unlike the other branches they write straight into
// the event text.
#include "core/ReportMarks.h"
#include "dates/DatePhrasing.h"
#include "report/language/RelativeGrammar.h"
#include "report/options/ReportOptions.h"
#include "report/text/CrossRefs.h"
#include "report/text/EventCleanup.h"
#include "report/text/EventWriter_p.h"
#include "report/text/PersonNames.h"
#include "report/text/Pronouns.h"
#include "report/text/SentenceContext.h"
#include "report/text/TextRoutines.h"

#include <utility>

namespace rw {

namespace {

// The value of an event recorded only as not having taken place.
bool RecordedAsNot(const ReportEvent& e)
{
    return e.DateText.isEmpty() && e.EventPlace.isEmpty() && e.EventText == u"N";
}

} // namespace

void EventWriter::dateLed(qint32 code)
{
    switch (code) {
    case 5:
        adoption();
        break;
    case 6:
    case 7:
        barMitzvah(code);
        break;
    case 8:
    case 9:
    case 10:
        education(code);
        break;
    case 11:
        occupation();
        break;
    case 12:
        residence();
        break;
    default:
        migration(code);
        break;
    }
}

bool EventWriter::datedClause(bool ageFlag)
{
    ageAfterVerb_.clear();
    QString d = datePhrase();
    if (d.isEmpty() && !(ev().Age != 0 && agesWanted()))
        return false;
    QString a;
    if (agesWanted())
        a = ageAtEvent(ageFlag);
    // Finnish gives the age to the verb, as an adverb of it, and sets nothing off after the
    // opening date: "Vuonna 1872 hän valmistui noin 22-vuotiaana paikasta ...".
    if (!a.isEmpty() && !d.isEmpty() && rules().ageFollowsVerb()) {
        ageAfterVerb_ = a.startsWith(QStringLiteral(", ")) ? a.mid(2) : a;
        a.clear();
    }
    bool commaAfter = !a.isEmpty();
    if (!a.isEmpty()) {
        // Without a date the age alone opens the sentence ("Aged 20, he ...", "Im Alter von
        // 20 Jahren wurde er ...").
        if (d.isEmpty()) {
            d = a.startsWith(QStringLiteral(", ")) ? a.mid(2) : a;
            // Finnish, Czech, Slovak and Polish set off no such short opening either
            // ("23-vuotiaana hän ryhtyi", "Ve věku 23 let začal", "W wieku 23 lat zaczął").
            commaAfter = !rules().noCommaAfterOpening();
        } else {
            d += a;
        }
        if (commaAfter)
            d += u',';
    }
    // A language with no word before a day (Finnish) leaves the date's own blank in front:
    // the sentence opens with the date itself.
    while (d.startsWith(u' '))
        d.remove(0, 1);
    if (d.isEmpty())
        return false;
    text_ += UpperCaseFirst(d, ctx_.phrases());
    text_ += commaAfter ? QStringLiteral(", ") : QStringLiteral(" ");
    dateFirst_ = true;
    return true;
}

void EventWriter::subject()
{
    deferredSubject_.clear();
    const bool knownSex = indi_.Sex == u"M" || indi_.Sex == u"F";
    const QString openList = QStringLiteral(", ") + phrase(Phrase::GENERAL_AND) + u' ';
    if (text_.isEmpty() || !knownSex) {
        const QString name = firstName();
        if (pronounAfterDate_ && dateFirst_)
            deferredSubject_ = name;
        else
            text_ += name;
    } else if (dateFirst_) {
        const QString who = heShe(true, nameNext_);
        if (pronounAfterDate_) {
            deferredSubject_ = who;
        } else {
            // Only a name stays: the pronoun is dropped later, the clitic with it in place.
            if (who == firstName()) {
                namedSubjectAt_ = text_.size();
                namedSubjectSize_ = who.size();
            }
            text_ += who;
        }
    } else if (text_.endsWith(openList)) {
        TrimTrailingSpaces(text_);
    } else {
        text_ += pronoun();
    }
}

void EventWriter::fillDeferredSubject()
{
    // A Czech or Slovak clitic keeps the second place of its clause: after an opening date it
    // goes before the name ("Roku 1997 se Joe vystěhoval", never "Roku 1997 Joe se").
    if (namedSubjectAt_ >= 0 && (rules().is(Grammar::Czech) || rules().is(Grammar::Slovak))) {
        const qsizetype end = namedSubjectAt_ + namedSubjectSize_;
        for (const QStringView clitic : {u" se ", u" si ", u" sa "}) {
            if (namedSubjectSize_ == 0 || !QStringView(text_).sliced(end).startsWith(clitic))
                continue;
            text_ = text_.left(namedSubjectAt_) + clitic.sliced(1) +
                    text_.mid(namedSubjectAt_, namedSubjectSize_) + u' ' +
                    text_.mid(end + clitic.size());
            break;
        }
    }
    namedSubjectAt_ = -1;
    if (!deferredSubject_.isEmpty())
        ReplaceEvery(text_, QStringLiteral("<heshe?>"), deferredSubject_);
    else if (pronounAfterDate_)
        RemoveEvery(text_, QStringLiteral(" <heshe?>"));
}

// The event's verb and what follows it after the subject; an age kept for the verb stands
// after the verb's first word ("valmistui noin 22-vuotiaana paikasta", "ryhtyi 23-vuotiaana
// toimimaan").
void EventWriter::appendVerbPhrase(const QString& phraseText)
{
    const qsizetype verbAt = text_.size() + 1;
    text_ += u' ' + phraseText;
    if (ageAfterVerb_.isEmpty())
        return;
    const qsizetype blank = text_.indexOf(u' ', verbAt);
    const QString age = u' ' + std::exchange(ageAfterVerb_, QString());
    if (blank < 0)
        text_ += age;
    else
        text_.insert(blank, age);
}

// "<place>" of the text filled with the place phrase of the kind, or taken out with the blank
// before it when the event has no place, agency or contact details.
void EventWriter::fillPlace(const QString& phraseText, int kind)
{
    appendVerbPhrase(phraseText);
    fillDeferredSubject();
    const QString place = hasPlaceDetails() ? placePhrase(kind) : QString();
    if (!place.isEmpty()) {
        ReplaceEvery(text_, QStringLiteral("<place>"), place);
    } else {
        RemoveEvery(text_, QStringLiteral(" <place>"));
        RemoveEvery(text_, QStringLiteral("<place>"));
    }
}

// The place phrase where the text carries "<place>" (a language whose verb closes the clause:
// "wurde er in Ulm adoptiert", "wurde er in Ulm Bar Mizwa", "war er in Ulm berufstätig"), else
// after the text.
void EventWriter::placeInOrAfterText()
{
    const QString place = hasPlaceDetails() ? placePhrase() : QString();
    if (!text_.contains(QStringLiteral("<place>"))) {
        text_ += place;
    } else if (!place.isEmpty()) {
        ReplaceEvery(text_, QStringLiteral("<place>"), place);
    } else {
        RemoveEvery(text_, QStringLiteral(" <place>"));
        RemoveEvery(text_, QStringLiteral("<place>"));
    }
}

void EventWriter::occupation()
{
    setAgencyWord(Phrase::EMPLOYED_WITH);
    dateFirst_ = false;
    if (occurred())
        datedClause(true);
    subject();
    const QString description = ev().EventText.toString();
    QString p;
    if (description.isEmpty())
        p = phrase(Phrase::WAS_EMPLOYED);
    else if (hasDate() || ctx_.membership().IsDead(person_, ctx_.currentYear()))
        p = phrase(Phrase::WAS_EMPLOYED_AS);
    else
        p = phrase(Phrase::BECAME_EMPLOYED_AS);
    swedishStep(p);
    norwegianStep(p);
    appendVerbPhrase(p);
    if (!description.isEmpty())
        text_ = PrepAorAn(text_, description, indi_.Sex.toString(), ctx_);
    fillDeferredSubject();
    placeInOrAfterText();
    if (eventType().size() > 1 && typesWanted())
        text_ += QStringLiteral(" (") + eventType() + u')';
    text_ += u'.';
    closeAppended();
}

void EventWriter::adoption()
{
    dateFirst_ = false;
    if (occurred())
        datedClause(true);
    subject();
    const bool fostering = eventType().startsWith(u'2');
    QString p = phrase(fostering ? Phrase::WAS_FOSTERED : Phrase::WAS_ADOPTED);
    typeStep(p, eventType().mid(4));
    swedishStep(p);
    norwegianStep(p);
    appendVerbPhrase(p);
    fillDeferredSubject();

    const QString adoptedBy = ev().ExtraTag.toString();
    if (adoptedBy.contains(ListSep)) {
        qint32 father = 0;
        qint32 mother = 0;
        const QString parents = adoptionParents(
            phrase(fostering ? Phrase::FOSTERED_BY : Phrase::ADOPTED_BY),
            phrase(fostering ? Phrase::FOSTERED_AND_BY : Phrase::ADOPTED_AND_BY), father, mother);
        if (!parents.isEmpty())
            ReplaceEvery(text_, QStringLiteral("<parents>"), parents);
        placeInOrAfterText();
        if (ctx_.adoptionTree)
            text_ += ctx_.adoptionTree(father, mother, person_);
    }
    RemoveEvery(text_, QStringLiteral(" <parents>"));
    RemoveEvery(text_, QStringLiteral("<parents>"));
    RemoveEvery(text_, QStringLiteral("<place>"));
    text_ += u'.';
    closeAppended();
}

// The adopting parents named after byPhrase: the family's husband unless only the wife
// adopted, its wife unless only the husband did. The family is found by its identifier, first
// among the person's own parent families.
QString EventWriter::adoptionParents(const QString& byPhrase, const QString& andPhrase,
                                     qint32& father, qint32& mother) const
{
    const QString adoptedBy = ev().ExtraTag.toString();
    const qsizetype cut = adoptedBy.indexOf(ListSep);
    const QString role = adoptedBy.left(cut);
    const QString familyId = adoptedBy.mid(cut + 1);
    qint32 family = 0;
    for (qint32 node = indi_.FirstParentLink, n = 0;
         node > 0 && node <= model_.ParentLinks.count() && n < indi_.ParentFamCount;
         node = model_.ParentLinks[node].Next, ++n) {
        const qint32 f = model_.ParentLinks[node].Row;
        if (f > 0 && f <= model_.ReportFams.count() && model_.ReportFams[f].FamId == familyId)
            family = f;
    }
    for (qint32 f = 1; family == 0 && !familyId.isEmpty() && f <= model_.ReportFams.count(); ++f)
        if (model_.ReportFams[f].FamId == familyId)
            family = f;
    if (family == 0)
        return {};
    const ReportFam& fam = model_.ReportFams[family];
    if (role != u"WIFE")
        father = fam.Husband;
    if (role != u"HUSB")
        mother = fam.Wife;
    if (father == 0 && mother == 0)
        return {};
    auto named = [&](qint32 p) -> QString {
        const QString name =
            FullName(ctx_, false, p) + CrossRef(ctx_, model_.ReportIndis[p].EntryNumber);
        // Polish "przez" governs the accusative: "adoptowana przez Johna Cartera".
        const QStringView sex = model_.ReportIndis[p].Sex.view();
        if (rules().is(Grammar::Polish) && (sex == u"M" || sex == u"F"))
            return PolishNameInCase(ctx_.phrases(), name, sex == u"F", PolishCase::Accusative);
        // Finnish names the adopters in the genitive before the noun they govern, with no word
        // of its own: "tuli Eric Smithin ja Darcy Hornen ottolapseksi".
        if (rules().is(Grammar::Finnish))
            return FinnishNameGenitive(name);
        return name;
    };
    // Czech and Slovak name one adopter after the carrier in the singular, or none.
    if ((father == 0 || mother == 0) && !rules().is(Grammar::Finnish)) {
        const qint32 parent = father == 0 ? mother : father;
        const QString name = named(parent);
        const QString by = LeadBeforeName(ctx_.phrases(), SingularCarrier(ctx_.phrases(), byPhrase),
                                          name, model_.ReportIndis[parent].Sex.view() == u"F");
        return (by.isEmpty() ? QString(u' ') : u' ' + by + u' ') + name;
    }
    QString parents = rules().is(Grammar::Finnish) ? QString(u' ') : u' ' + byPhrase + u' ';
    if (father == 0)
        return parents + named(mother);
    parents += named(father);
    if (mother != 0)
        parents += u' ' + andPhrase + u' ' + named(mother);
    return parents;
}

void EventWriter::barMitzvah(qint32 code)
{
    dateFirst_ = false;
    if (occurred())
        datedClause(false);
    subject();
    QString p =
        phrase(RecordedAsNot(ev()) ? Phrase::DID_NOT_BECOME_B_MITZVAH : Phrase::BECAME_B_MITZVAH);
    swedishStep(p);
    norwegianStep(p);
    Phrase::Tag word = Phrase::EVENT_BAR_MITZVAH;
    if (code == 7)
        word =
            options_.BasmAsBatMitzvah == 1 ? Phrase::EVENT_BAT_MITZVAH : Phrase::EVENT_BAS_MITZVAH;
    const QString rite =
        rules().riteInSmallLetters() ? ctx_.phrases().RTPSLCase(phrase(word)) : phrase(word);
    // A phrase that takes the rite into a case of its own holds it at "<rite>" ("vietti
    // <rite>nsa": "vietti bar mitsvansa"); the others have it after them.
    const QString RiteSlot = QStringLiteral("<rite>");
    if (p.contains(RiteSlot)) {
        ReplaceEvery(p, RiteSlot, rite);
        appendVerbPhrase(p);
    } else {
        appendVerbPhrase(p);
        text_ += u' ' + rite;
    }
    if (eventType().size() > 1 && typesWanted())
        text_ += QStringLiteral(" (") + eventType() + u')';
    fillDeferredSubject();
    placeInOrAfterText();
    text_ += u'.';
    closeAppended();
}

void EventWriter::education(qint32 code)
{
    dateFirst_ = false;
    if (occurred())
        datedClause(code != 9);
    subject();
    const bool negative = RecordedAsNot(ev());
    Phrase::Tag p = Phrase::WAS_EDUCATED;
    // Czech, Slovak and Polish name a school with their plain "in" ("studoval v Harvard
    // College"): their words for an address or a place would call it one.
    Phrase::Tag agency = rules().westSlavic() ? Phrase::GENERAL_IN : Phrase::PLACE_AT;
    if (code == 9) {
        p = negative ? Phrase::DID_NOT_GRADUATE : Phrase::GRADUATED;
        // A school named as the place one graduated in keeps the word of "at" (Spanish "en",
        // Catalan "a"); the West Slavic one keeps its "in" only where one did graduate.
        const bool westSlavic = rules().westSlavic();
        if (rules().graduatesInPlace() ? westSlavic && negative
                                       : negative || !rules().is(Grammar::Italian))
            agency = Phrase::PLACE_FROM;
    } else if (code == 10) {
        p = negative ? Phrase::DID_NOT_RETIRE : Phrase::RETIRED;
        agency = Phrase::PLACE_FROM;
    } else if (negative) {
        p = Phrase::WAS_NOT_EDUCATED;
    }
    setAgencyWord(agency);
    QString text = phrase(p);
    swedishStep(text);
    norwegianStep(text);
    const QString description = ev().EventText.toString();
    if (!negative && code != 10 && !description.isEmpty() && description != u"Y" &&
        description != u"N")
        text += QStringLiteral(" (") + description + u')';
    fillPlace(text, code == 8 ? 3 : code == 9 ? 4 : 0);
    typeStep(text_);
    text_ += u'.';
    closeAppended();
}

void EventWriter::migration(qint32 code)
{
    dateFirst_ = false;
    setAgencyWord(code == 15 ? Phrase::GENERAL_BY : Phrase::GENERAL_VIA);
    if (occurred())
        datedClause(false);
    subject();
    Phrase::Tag p = code == 13 ? Phrase::EMIGRATED : Phrase::IMMIGRATED;
    if (code == 15)
        p = RecordedAsNot(ev()) ? Phrase::WAS_NOT_NATURALIZED : Phrase::WAS_NATURALIZED;
    QString text = phrase(p);
    typeStep(text);
    swedishStep(text);
    norwegianStep(text);
    const qsizetype verbAt = text_.size();
    fillPlace(text, code == 13 ? 1 : code == 14 ? 2 : 0);
    // German keeps the particle of emigrating with no place to stand after: "wanderte aus".
    if (code == 13 && rules().emigrationParticleAfterPlace()) {
        const QString particle = u' ' + phrase(Phrase::EMIGRATED_FROM);
        if (!QStringView(text_).mid(verbAt).contains(particle))
            text_ += particle;
    }
    text_ += u'.';
    closeAppended();
}

// A residence that names no place and has nothing to say of it but its type or a bare "Y": its
// verb would stand alone ("Erika resided.", "In 1914, aged 43, he resided.").
bool EventWriter::residenceHasNoPlace() const
{
    const ReportEvent& e = ev();
    const QString text = e.EventText.toString();
    return !hasPlaceDetails() &&
           (text.isEmpty() || text == u"Y" || text == e.EventTag.toString() + ListSep);
}

void EventWriter::residence()
{
    if (IsNullEvent(ev(), false)) {
        emptyResidences_.push_back(event_);
        return;
    }
    if (residenceHasNoPlace()) {
        // Listed after the walk with the other facts, as "Residence in 1914"; one with no date,
        // source, note, age or type to tell says no more than an empty residence.
        const ReportEvent& e = ev();
        if (occurred() && (hasDate() || !e.EventSourceRefs.isEmpty() ||
                           !e.EventNoteRefs.isEmpty() || e.Age != 0 || e.TypeText.size() > 1))
            placelessResidences_.push_back(event_);
        return;
    }
    if (!occurred())
        return;
    dateFirst_ = false;
    bool joined = false;
    if (hasDate()) {
        const qint32 before = event_ - 1;
        const auto year = [&](const ReportEvent& e, const QString& alt) {
            return ExtractDate(e.EventDateCode, e.DateText, alt, int(DateStyle::YearNumber),
                               ctx_.dates, ctx_.phrases());
        };
        const QString thisYear = year(ev(), QString());
        if (event_ > indi_.FirstEvent && options_.EventsAsBullets == 0 &&
            model_.ReportEvents[before].EventCode == 11 && thisYear != u"0" &&
            year(model_.ReportEvents[before], model_.ReportEvents[before].AltCalendarText) ==
                thisYear &&
            !text_.isEmpty()) {
            // The residence continues the occupation sentence of the same year.
            if (OpenLastSentence(text_) == SentenceEnd::ParagraphBreak)
                paragraphBreakUndone_ = true;
            text_ += QStringLiteral(", ") + phrase(Phrase::GENERAL_AND) + u' ';
            joined = true;
        } else {
            datedClause(true);
        }
    }
    deferredSubject_.clear();
    QString subjectText;
    const bool knownSex = indi_.Sex == u"M" || indi_.Sex == u"F";
    const QString openList = QStringLiteral(", ") + phrase(Phrase::GENERAL_AND) + u' ';
    if (text_.isEmpty() || !knownSex) {
        (pronounAfterDate_ && dateFirst_ ? deferredSubject_ : subjectText) = firstName();
    } else if (dateFirst_) {
        (pronounAfterDate_ ? deferredSubject_ : subjectText) = heShe(true, nameNext_);
    } else if (text_.endsWith(openList)) {
        subjectText = heShe(true, false);
    } else {
        subjectText = pronoun();
    }
    QString text;
    if (rules().is(Grammar::Dutch) &&
        (text_.endsWith(QStringLiteral(", ")) || text_.endsWith(openList))) {
        text = phrase(Phrase::RESIDED) + u' ' + subjectText;
    } else {
        text_ += subjectText;
        text = phrase(Phrase::RESIDED);
    }
    typeStep(text);
    setAgencyWord(Phrase::EMPLOYED_WITH);
    swedishStep(text);
    norwegianStep(text);
    appendVerbPhrase(text);
    fillDeferredSubject();
    if (rules().is(Grammar::Dutch))
        RemoveEvery(text_, QStringLiteral(" <heshe?>"));
    if (hasPlaceDetails() || !ev().EventText.isEmpty())
        text_ += placePhrase(0, ev().EventText.toString());
    text_ += u'.';
    if (!joined) {
        closeAppended();
    } else if (paragraphBreakUndone_) {
        text_ += ParagraphBreak;
    } else if (event_ < lastEvent_) {
        text_ += SentenceSeparator;
    }
}

} // namespace rw
