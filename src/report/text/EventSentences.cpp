/*
 * Turns one person's recorded events into running report text. EventDetail checks the person and
 * starts an EventWriter, whose run() walks the person's consecutive entries in the event table and
 * passes each code to the method that writes its sentence. Those methods fill a phrase template
 * through the type, Swedish and Norwegian steps, then add date and place and append the result to
 * text_. Flags in ctx_.sentence and the members for the current event carry state between these
 * calls, so run() sets them before each event. FinishEventText works on the whole text once the
 * walk is over.
 */
#include "report/text/EventSentences.h"

#include "core/ReportMarks.h"
#include "dates/Ages.h"
#include "dates/DatePhrasing.h"
#include "report/language/GenderAlternatives.h"
#include "report/language/NordicRelations.h"
#include "report/language/RelativeGrammar.h"
#include "report/options/ReportOptions.h"
#include "report/text/EventCleanup.h"
#include "report/text/EventWriter_p.h"
#include "report/text/PersonNames.h"
#include "report/text/Places.h"
#include "report/text/Pronouns.h"
#include "report/text/SentenceContext.h"
#include "report/text/TextRoutines.h"

namespace rw {

namespace {

// Counts only sentences closed through closeAppended. A cremation or burial clause joined to the
// sentence before it ends in closeJoined and leaves the count alone.
constexpr int SentencesPerParagraph = 3;

// Clears the flag of the event sentences however the walk ends.
struct ActiveFlag {
    bool& flag;
    explicit ActiveFlag(bool& f) : flag(f) { flag = true; }
    ~ActiveFlag() { flag = false; }
};

} // namespace

// Person numbers start at 1, so 0, negatives and numbers past the table give an empty string, as
// does a person whose details are excluded. The christening flag is cleared ahead of these checks
// and is therefore false on every return path.
QString EventDetail(SentenceContext& context, qint32 person)
{
    context.sentence.ChristeningSentenceActive = false;
    const ReportModel& model = context.model();
    if (person <= 0 || person > model.ReportIndis.count())
        return {};
    if (context.membership().ExcludeDetails(person))
        return {};
    return EventWriter(context, person).run();
}

// Members are initialized in the order the class declares them, and rules_ is built from
// language_, so language_ has to be declared first.
EventWriter::EventWriter(SentenceContext& context, qint32 person)
    : ctx_(context), model_(context.model()), options_(context.options()), person_(person),
      indi_(context.model().ReportIndis[person]), language_(context.reportLanguage()),
      rules_(LanguageRulesFor(language_))
{
}

QString EventWriter::run()
{
    pronounAfterDate_ = phrase(Phrase::MOVE_HESHE_AFTER_DATE) == u"Y";
    ActiveFlag active(ctx_.sentence.EventSentenceActive);
    if (indi_.EventCount < 1 || indi_.FirstEvent < 1)
        return {};
    // A run that reaches past the table (a damaged cache) is read as far as the table goes.
    lastEvent_ =
        qMin(qint64(indi_.FirstEvent) + indi_.EventCount - 1, qint64(model_.ReportEvents.count()));
    // With FirstEvent 10 and EventCount 4 the last entry is 13, or 12 if the table holds only 12.
    // The loop variable is a member because the writing methods and closeAppended read the current
    // position from it.
    for (event_ = indi_.FirstEvent; event_ <= lastEvent_; ++event_) {
        qint32 code = ev().EventCode;
        // Only the local code changes, and the table entry keeps its own. A person whose sex is
        // neither M nor F keeps the recorded code.
        if (options_.AdjustBarMitzvahBySex == 1) {
            if (indi_.Sex == u"F" && code == 6)
                code = 7;
            else if (indi_.Sex == u"M" && code == 7)
                code = 6;
        }
        if (isSwedishOrFinnish()) {
            swedishHasDate_ = hasDate();
            swedishHasPlace_ = hasPlaceDetails();
        }
        // norwegianStep may have set this for the previous event, and death() changes the agency
        // word, so both go back to their defaults before each event.
        ctx_.sentence.NoPlacePreposition = false;
        setAgencyWord(Phrase::GENERAL_BY);
        writeEvent(code);
        EventTail(text_);
        paragraphBreakUndone_ = false;
    }
    event_ = 0;
    listEmptyResidences();

    EventTextEnd end;
    end.listOpen = listOpen_;
    end.bullets = options_.EventsAsBullets == 1;
    end.paragraphs = options_.EventParagraphs != 0;
    end.html = ctx_.output().OutputToHTML;
    end.language = language_;
    end.semicolon = ctx_.phrases().separator(LangSeparator::Semicolon);
    const bool knownSex = indi_.Sex == u"M" || indi_.Sex == u"F";
    // A name stands for a person of unknown sex, as it is written.
    if (ContainsText(text_, u"<heshe?>") || (rules().westSlavic() && knownSex))
        end.heSheLower =
            knownSex ? ctx_.phrases().DataLCase(heShe(false, false)) : heShe(false, false);
    end.sex = indi_.Sex.toString();
    end.genderString = [&rules = rules()](QStringView text, QStringView sex) {
        return GenderStringFor(rules, text, sex);
    };
    return FinishEventText(text_, end);
}

void EventWriter::writeEvent(qint32 code)
{
    switch (code) {
    case 2:
    case 3:
    case 4:
    case 20:
        rite(code);
        break;
    case 16:
        death();
        break;
    case 17:
        cremation();
        break;
    case 18:
        burial();
        break;
    case 90:
        association();
        break;
    case 98:
        religiousEvent();
        break;
    case 99:
        attribute();
        break;
    default:
        // The range includes 6 and 7, so a code swapped in run() still ends up here.
        if (code >= 5 && code <= 15)
            dateLed(code);
        // Births (told by the birth sentence), names, family events and unknown codes: none.
        break;
    }
}

const QString& EventWriter::phrase(Phrase::Tag tag) const
{
    return ctx_.phrase(tag);
}

// An agency or extra address alone is enough, so such an event takes the branch with place wording
// even when EventPlace is empty.
bool EventWriter::hasPlaceDetails() const
{
    return !ev().Agency.isEmpty() || !ev().EventPlace.isEmpty() || !ev().AddressExtra.isEmpty();
}

bool EventWriter::agesWanted() const
{
    return options_.EventAges == 1;
}

bool EventWriter::typesWanted() const
{
    return options_.StandardEventTypes == 1;
}

bool EventWriter::isSwedishOrFinnish() const
{
    return rules_.eventAlternatives();
}

// The bracket merge covers the whole text passed in. death() therefore adds the cause of death,
// which has brackets of its own, after this step, and type and cause stay in separate brackets.
void EventWriter::typeStep(QString& text) const
{
    typeStep(text, eventType());
}

void EventWriter::typeStep(QString& text, const QString& typeText) const
{
    // A type text of a single character counts as none, and the placeholder is removed.
    if (typeText.size() > 1 && typesWanted()) {
        ReplaceEvery(text, QStringLiteral("<type>"),
                     QString(QStringLiteral(" (") + typeText + u')'));
        // A type right after a bracketed part of the phrase ("(LDS)") shares its brackets.
        ReplaceEvery(text, QStringLiteral(") ("),
                     ctx_.phrases().separator(LangSeparator::SemicolonSpace));
    } else {
        RemoveEvery(text, QStringLiteral("<type>"));
    }
}

void EventWriter::swedishStep(QString& text) const
{
    if (isSwedishOrFinnish() && text.contains(u'\u00A6'))
        text = CheckSwedishAlt(text, swedishHasDate_, swedishHasPlace_);
}

// Has to run before the place is filled in, since the callers look only for <place> and would
// leave <xplace> standing.
void EventWriter::norwegianStep(QString& text)
{
    if (rules().is(Grammar::Norwegian) && ContainsText(text, u"<xplace>")) {
        ReplaceEvery(text, QStringLiteral("<xplace>"), QStringLiteral("<place>"));
        ctx_.sentence.NoPlacePreposition = true;
    }
}

QString EventWriter::heShe(bool lowerCase, bool firstNameAllowed) const
{
    return HeShe(ctx_, person_, lowerCase, firstNameAllowed);
}

// The name is allowed only while nameNext_ is set, which closeAppended does after a paragraph
// break.
QString EventWriter::pronoun() const
{
    return heShe(false, nameNext_);
}

QString EventWriter::firstName() const
{
    return FirstName(ctx_, person_, false);
}

// Index 0 or one out of range reads entry 0, which lies outside the entries that run() walks.
EventDates EventWriter::datesOf(qint32 event) const
{
    if (event < 0 || event > model_.ReportEvents.count())
        event = 0;
    const ReportEvent& e = model_.ReportEvents[event];
    return EventDates{e.EventDateCode.toString(), e.DateText.toString(),
                      e.AltCalendarText.toString(), e.Age};
}

// The christening flag is read at the moment of the call, so rite() sets it first.
QString EventWriter::dateAge() const
{
    const AgeContext ages{ctx_.dates, ctx_.phrases(), ctx_.sentence.ChristeningSentenceActive};
    return DescribeDateAge(datesOf(indi_.BirthEvent), datesOf(indi_.DeathEvent), datesOf(event_),
                           false, agesWanted(), ages);
}

// rite() finds the age by checking that dateAge() begins with this phrase: "in 1856" against "in
// 1856, aged about 1 year". If the two worded the date differently, the age would not be
// recognized.
QString EventWriter::datePhrase() const
{
    return ExtractDate(ev().EventDateCode, ev().DateText, ev().AltCalendarText,
                       int(DateStyle::Phrase), ctx_.dates, ctx_.phrases());
}

QString EventWriter::ageAtEvent(bool rangeStart) const
{
    const AgeContext ages{ctx_.dates, ctx_.phrases(), ctx_.sentence.ChristeningSentenceActive};
    // Nobody has an age after his death: a residence recorded later, or a rite done for him
    // long after his time, is told without one.
    if (EventPastLifetime(model_, person_, ev(), ages))
        return {};
    const EventDates birth = datesOf(indi_.BirthEvent);
    return DateAge(false, rangeStart, birth.dateCode, birth.calendarText, ev().EventDateCode,
                   ev().AltCalendarText, ev().Age, ages);
}

QString EventWriter::placePhrase(int kind, const QString& note) const
{
    return DescribeAddrPlac(ctx_, PlaceKind(kind), ev().Agency, ev().EventPlace, ev().AddressExtra,
                            note);
}

void EventWriter::setAgencyWord(Phrase::Tag tag)
{
    ctx_.sentence.AgencyWord = EventAgencyWord(ctx_.phrases(), tag);
}

void EventWriter::closeSentence(const QString& sentence)
{
    text_ += sentence;
    closeAppended();
}

// Sentences one and two are followed by a separator, unless the event is the last. The third gets
// a paragraph break even at the last event, and the count restarts at 0.
void EventWriter::closeAppended()
{
    ++paragraphCount_;
    nameNext_ = false;
    if (paragraphCount_ < SentencesPerParagraph) {
        if (event_ < lastEvent_)
            text_ += SentenceSeparator;
        return;
    }
    paragraphCount_ = 0;
    // Lets the first sentence of the new paragraph use the name again. The next closeAppended
    // clears it, so it holds for one sentence.
    if (options_.SuppressNameRepetition == 0)
        nameNext_ = true;
    text_ += ParagraphBreak;
}

} // namespace rw
