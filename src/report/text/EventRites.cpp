// Christening, baptism, blessing and census fill one phrase template each; death, cremation and
// burial build their sentence from the person, the phrase and the details, and a cremation or
// burial may continue the sentence before it ("He died ..., was cremated ..., and was laid to
// rest ...").
#include "core/ReportMarks.h"
#include "dates/DatePhrasing.h"
#include "report/options/ReportOptions.h"
#include "report/text/EventCleanup.h"
#include "report/text/EventWriter_p.h"
#include "report/text/PersonNames.h"
#include "report/text/SentenceContext.h"
#include "report/text/TextRoutines.h"

namespace rw {

namespace {

// Resets the christening flag however the branch ends.
struct ChristeningFlag {
    bool& flag;
    ChristeningFlag(bool& f, bool on) : flag(f) { flag = on; }
    ~ChristeningFlag() { flag = false; }
};

void RemoveDateAndPlaceLeftovers(QString& sentence)
{
    if (!sentence.contains(u'<'))
        return;
    ReplaceEvery(sentence, QStringLiteral(" <date><place> "), QStringLiteral(" "));
    RemoveEvery(sentence, QStringLiteral("<place>"));
    RemoveEvery(sentence, QStringLiteral("<date>"));
}

// Whether the rite's sentence goes on after its date and place, as German and Dutch put the
// participle or the rite's name last ("wurde <date><place> getauft", "ontving <date><place> de
// doop").
bool WordsFollowDateAndPlace(const QString& phrase)
{
    const qsizetype at = phrase.indexOf(QLatin1String("<date><place>"));
    if (at < 0)
        return false;
    const QStringView rest = QStringView(phrase).sliced(at + 13).trimmed();
    return !rest.isEmpty() && rest != u".";
}

} // namespace

void EventWriter::rite(qint32 code)
{
    ChristeningFlag flag(ctx_.sentence.ChristeningSentenceActive, code == 2 || code == 3);
    const bool done = occurred();
    if (code == 20 && !done)
        return;
    Phrase::Tag tag = Phrase::WAS_IN_CENSUS;
    if (code == 2)
        tag = done ? Phrase::WAS_CHRISTENED : Phrase::WAS_NOT_CHRISTENED;
    else if (code == 3)
        tag = done ? Phrase::WAS_BAPTIZED : Phrase::WAS_NOT_BAPTIZED;
    else if (code == 4)
        tag = done ? Phrase::WAS_BLESSED : Phrase::WAS_NOT_BLESSED;
    QString t = phrase(tag);
    const bool wordsFollow = WordsFollowDateAndPlace(t);
    if (code == 3 && done && ev().EventTag == u"BAPL") {
        // The mark follows the words that name the rite: "empfing ... die Taufe (HLT)".
        if (wordsFollow && t.endsWith(u'.'))
            t.insert(t.size() - 1, u' ' + phrase(Phrase::LDS_RITE));
        else
            ReplaceEvery(t, QStringLiteral("<type>"),
                         QString(u' ' + phrase(Phrase::LDS_RITE) + QStringLiteral("<type>")));
    }
    typeStep(t);
    swedishStep(t);
    norwegianStep(t);
    ReplaceEvery(t, QStringLiteral("<heshe>"), pronoun());
    // A date is told only of a rite that took place; a place also of a christening that did not.
    QString date = done ? dateAge() : QString();
    const bool placeTold = done || code == 2;
    const QString bare = datePhrase();
    const bool aged = !date.isEmpty() && date != bare && date.startsWith(bare);
    if (aged && rules().ageFollowsVerb()) {
        // Finnish gives the age to the verb, before the date: "kastettiin noin 1-vuotiaana
        // vuonna 1856 paikassa Salem".
        QString age = date.mid(bare.size());
        while (age.startsWith(u',') || age.startsWith(u' '))
            age.remove(0, 1);
        date = age + u' ' + bare.trimmed();
    } else if (aged && ((placeTold && hasPlaceDetails()) || wordsFollow)) {
        // An age after the date is set off from the place or the words that follow: "in 1856,
        // aged about 1 year, in Salem", "im Jahr 1460, im Alter von etwa 25 Jahren, getauft".
        date += u',';
    }
    if (!date.isEmpty()) {
        ReplaceEvery(t, QStringLiteral("<date>"), date);
    } else {
        RemoveEvery(t, QStringLiteral("<date>, "));
        RemoveEvery(t, QStringLiteral(" <date>"));
        RemoveEvery(t, QStringLiteral("<date>"));
    }
    ReplaceEvery(t, QStringLiteral("<place>"),
                 placeTold && hasPlaceDetails() ? placePhrase() : QString());
    if (code == 20) {
        const QString description = ev().EventText.toString();
        ReplaceEvery(t, QStringLiteral("<censusdesc>"),
                     description.size() > 1 ? description : QString());
        RemoveEvery(t, QStringLiteral(" ()"));
    }
    TrimTrailingSpaces(t);
    if (!t.endsWith(u'.'))
        t += u'.';
    closeSentence(t);
}

// The death sentence names the person again once other sentences of the person's own events
// stand before it, and uses the pronoun right after the birth and the first event or two.
QString EventWriter::deathSubject() const
{
    return event_ - indi_.FirstEvent + 1 > 2 ? firstName() : pronoun();
}

void EventWriter::death()
{
    setAgencyWord(Phrase::GENERAL_VIA);
    const ReportEvent& e = ev();
    const bool recordedAge = e.Age != 0 && agesWanted();
    const bool details = hasDate() || hasPlaceDetails() || !e.Cause.isEmpty() || recordedAge ||
                         (!e.TypeText.isEmpty() && typesWanted());
    if (!details) {
        if (options_.OmitLivingStatus != 0)
            return;
        const bool dead = occurred();
        sentence_ = deathSubject() + u' ' +
                    phrase(dead ? Phrase::IS_NO_LONGER_LIVING : Phrase::IS_STILL_ALIVE) + u'.';
        if (dead)
            disposalMayJoin_ = true;
        closeSentence(sentence_);
        return;
    }
    QString t = phrase(Phrase::DIED);
    typeStep(t);
    swedishStep(t);
    norwegianStep(t);
    sentence_ = deathSubject() + u' ' + t;
    if (!e.Cause.isEmpty())
        sentence_ += QStringLiteral(" (") + e.Cause.toString() + u')';
    if (hasDate() || recordedAge) {
        QString d = datePhrase();
        if (!d.isEmpty()) {
            d = options_.DatesAsRecorded == 1 ? QString(u' ' + d)
                                              : u' ' + LowerCaseFirst(d, ctx_.phrases());
        }
        QString a = agesWanted() ? ageAtEvent(false) : QString();
        if (!a.isEmpty() && ctx_.phrases().rules().ageFollowsVerb()) {
            while (a.startsWith(u',') || a.startsWith(u' '))
                a.remove(0, 1);
            d = u' ' + a + d;
        } else if (!a.isEmpty()) {
            d += a + u',';
        }
        sentence_ += UpperCaseFirst(d, ctx_.phrases());
    }
    if (hasPlaceDetails())
        sentence_ += placePhrase();
    sentence_ += u'.';
    closeSentence(sentence_);
}

void EventWriter::fillDateAndPlace(QString& sentence) const
{
    if (hasDate()) {
        const QString date = datePhrase();
        if (!date.isEmpty())
            ReplaceEvery(sentence, QStringLiteral("<date>"), date);
    }
    if (hasPlaceDetails()) {
        const QString place = placePhrase();
        if (!place.isEmpty())
            ReplaceEvery(sentence, QStringLiteral("<place>"), place);
    }
}

// The sentence before is opened again (its full stop and the separator or paragraph break after
// it taken off, whatever their length) and the joint appended; the clause that follows is part
// of that sentence, so it closes with the break that the sentence had.
void EventWriter::continuePreviousSentence(const QString& joint)
{
    const SentenceEnd end = OpenLastSentence(text_);
    text_ += joint;
    joinedEnd_ = end;
    joining_ = true;
}

void EventWriter::closeJoined(const QString& clause)
{
    text_ += clause;
    joining_ = false;
    if (joinedEnd_ == SentenceEnd::ParagraphBreak)
        text_ += ParagraphBreak;
    else if (event_ < lastEvent_)
        text_ += SentenceSeparator;
}

bool EventWriter::disposalJoins() const
{
    return (disposalMayJoin_ || burialSaid_) && !listOpen_ && !text_.isEmpty();
}

void EventWriter::cremation()
{
    const bool join = disposalMayJoin_ && !listOpen_ && !text_.isEmpty();
    if (join)
        continuePreviousSentence(QStringLiteral(","));
    if (hasDate() || hasPlaceDetails()) {
        QString t = phrase(Phrase::WAS_CREMATED);
        typeStep(t);
        swedishStep(t);
        norwegianStep(t);
        sentence_ = (join ? QString() : pronoun()) + u' ' + t;
        fillDateAndPlace(sentence_);
        RemoveDateAndPlaceLeftovers(sentence_);
        disposalMayJoin_ = true;
    } else {
        sentence_ = join ? QString() : pronoun();
        if (occurred()) {
            sentence_ += u' ' + phrase(Phrase::WAS_CREMATED);
            disposalMayJoin_ = true;
        } else {
            sentence_ += u' ' + phrase(Phrase::WAS_NOT_CREMATED);
        }
        typeStep(sentence_);
        // With neither date nor place, a Swedish template takes its first form.
        swedishStep(sentence_);
        RemoveDateAndPlaceLeftovers(sentence_);
    }
    TrimTrailingSpaces(sentence_);
    sentence_ += u'.';
    join ? closeJoined(sentence_) : closeSentence(sentence_);
}

void EventWriter::burial()
{
    const bool join = options_.EventsAsBullets == 0 && disposalJoins();
    if (join)
        continuePreviousSentence(
            (rules().noCommaBeforeAnd() ? QStringLiteral(" ") : QStringLiteral(", ")) +
            phrase(Phrase::GENERAL_AND));
    const bool laidToRest = disposalMayJoin_;
    if (hasDate() || hasPlaceDetails()) {
        QString t = phrase(laidToRest ? Phrase::WAS_LAID_TO_REST : Phrase::WAS_BURIED);
        typeStep(t);
        swedishStep(t);
        norwegianStep(t);
        sentence_ = (join ? QString() : pronoun()) + u' ' + t;
        fillDateAndPlace(sentence_);
        RemoveDateAndPlaceLeftovers(sentence_);
        burialSaid_ = true;
    } else {
        sentence_ = join ? QString() : pronoun();
        if (occurred())
            sentence_ += u' ' + phrase(laidToRest ? Phrase::WAS_LAID_TO_REST : Phrase::WAS_BURIED);
        else
            sentence_ += u' ' + phrase(Phrase::WAS_NOT_BURIED);
        // With neither date nor place, a Swedish template takes its first form.
        swedishStep(sentence_);
        RemoveDateAndPlaceLeftovers(sentence_);
        disposalMayJoin_ = true;
    }
    TrimTrailingSpaces(sentence_);
    sentence_ += u'.';
    join ? closeJoined(sentence_) : closeSentence(sentence_);
}

} // namespace rw
