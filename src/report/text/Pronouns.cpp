/*
 * Supplies the words that depend on a person's sex or dates, and settles the full stops that names
 * and places carry as NameStopMark. The word choices compare the recorded sex with "M" and "F" and
 * fall back to another wording for any other value. BornDied fetches both events through EventRow
 * and formats each side with SpanDate. The two full stop routines work on composed text and share
 * the mark: the merge over hidden references needs it still in place, and
 * CheckDateNamePlacePeriods leaves none behind.
 */
#include "report/text/Pronouns.h"

#include "core/ReportMarks.h"
#include "core/Strings.h"
#include "report/language/EnglishWords.h"
#include "report/language/ReportPhrases.h"
#include "report/model/ReportModel.h"
#include "report/options/ReportOptions.h"
#include "report/text/PersonNames.h"
#include "report/text/Possessives.h"
#include "report/text/SentenceContext.h"
#include "report/text/TextRoutines.h"

namespace rw {

namespace {

// Events count from 1. A number of 0, below 0 or past the count reads row 0, so with 5 events both
// -1 and 6 give row 0 and the index stays in range.
const ReportEvent& EventRow(const SentenceContext& context, qint32 event)
{
    const auto& events = context.model().ReportEvents;
    return events[event > 0 && event <= events.count() ? event : 0];
}

// One side of a life span: the compact date, or a blank when there is none to show.
QString SpanDate(const SentenceContext& context, const ReportEvent& e, bool blankWhenEmpty)
{
    if (e.EventDateCode.isEmpty() && e.AltCalendarText.isEmpty())
        return QStringLiteral(" ");
    const QString date =
        ExtractDate(e.EventDateCode, e.DateText, e.AltCalendarText,
                    int(DateStyle::CompactQualifiedYear), context.dates, context.phrases());
    // A result of "0" counts as no date on either side. An empty one becomes a blank only on
    // request, as for the death: "1801- ".
    if (date == u"0" || (blankWhenEmpty && date.isEmpty()))
        return QStringLiteral(" ");
    return date;
}

} // namespace

QString HeShe(SentenceContext& context, qint32 person, bool lowerCase, bool firstNameAllowed)
{
    if (context.options().EventsAsBullets != 1 && firstNameAllowed)
        return FirstName(context, person, false);
    const QStringView sex = SexOf(context, person);
    QString word;
    if (sex == u"M")
        word = context.phrase(Phrase::GENERAL_HE);
    else if (sex == u"F")
        word = context.phrase(Phrase::GENERAL_SHE);
    else // no pronoun says a person of unknown sex: the name does
        return FirstName(context, person, true);
    // Only a pronoun gets this far, so lowerCase leaves names as they are.
    return lowerCase ? context.phrases().RTPSLCase(word) : word;
}

QString SonDaughter(const SentenceContext& context, qint32 person)
{
    const QStringView sex = SexOf(context, person);
    if (sex == u"M")
        return context.phrase(Phrase::BIRTH_SON);
    if (sex == u"F")
        return context.phrase(Phrase::BIRTH_DAUGHTER);
    return context.phrase(Phrase::BIRTH_CHILD);
}

QString PrepAorAn(const QString& phraseTemplate, const QString& word, const QString& sex,
                  const SentenceContext& context)
{
    const QString Placeholder = QStringLiteral("<ana>");
    if (!ContainsText(phraseTemplate, Placeholder))
        return phraseTemplate + u' ' + word;
    QString out = phraseTemplate;
    if (!word.isEmpty() && word.at(0) >= u'0' && word.at(0) <= u'9') {
        RemoveEvery(out, Placeholder);
        // The blank before the placeholder is still there, so none is added: "as <ana>" with "2nd
        // clerk" gives "as 2nd clerk".
        return out + word;
    }
    const bool female = sex == u"F";
    // English decides on the word without its leading HTML, the other languages on the first
    // character in upper case. An empty word counts as no vowel there.
    const bool vowel = context.phrases().rules().is(Grammar::English)
                           ? EnglishTakesAn(RemoveLeadingHTML(word))
                           : IsVowel(context.phrases().DataUCase(word.left(1)));
    const Phrase::Tag article = vowel ? (female ? Phrase::INDEFINITE_AN_F : Phrase::INDEFINITE_AN_M)
                                      : (female ? Phrase::INDEFINITE_A_F : Phrase::INDEFINITE_A_M);
    ReplaceEvery(out, Placeholder, context.phrase(article));
    return out + u' ' + word;
}

QString BornDied(const SentenceContext& context, qint32 person, bool inBrackets)
{
    // The range is tested first because the number indexes ReportIndis below.
    if (person <= 0 || person > context.ReportIndiCount() ||
        context.membership().ExcludeDetails(person))
        return {};
    const ReportIndi& p = context.model().ReportIndis[person];
    const ReportEvent& birth = EventRow(context, p.BirthEvent);
    const ReportEvent& death = EventRow(context, p.DeathEvent);
    if (birth.DateText.isEmpty() && birth.AltCalendarText.isEmpty() && death.DateText.isEmpty() &&
        death.AltCalendarText.isEmpty())
        return {};
    QString span = inBrackets ? QStringLiteral(" (") : QString();
    span += SpanDate(context, birth, false);
    span += u'-';
    span += SpanDate(context, death, true);
    if (inBrackets)
        span += u')';
    // The test above reads DateText but SpanDate wants a date code or alternative calendar text,
    // so both sides can still be blank here.
    if (span == u" - " || span == u" ( - )")
        return {};
    return span;
}

QString CheckDateNamePlacePeriods(const QString& text)
{
    if (!ContainsText(text, QStringView(&NameStopMark, 1)))
        return text;
    const QString stop(NameStopMark);
    QString out = text;
    ReplaceEvery(out, QString(stop + LinkEndMark + u'.'),
                 QString(QStringLiteral(".") + LinkEndMark));
    // Must precede the plain replacement below, which would turn the mark and the sentence's full
    // stop into "..".
    ReplaceEvery(out, QString(stop + u'.'), QStringLiteral("."));
    out.replace(NameStopMark, u'.');
    return out;
}

QString MergeNameStopsOverHiddenRefs(const QString& text)
{
    if (!ContainsText(text, QStringView(&NameStopMark, 1)))
        return text;
    const QStringView all(text);
    QString out;
    qsizetype copied = 0;
    for (qsizetype i = all.indexOf(NameStopMark); i >= 0; i = all.indexOf(NameStopMark, i + 1)) {
        qsizetype j = i + 1;
        if (j < all.size() && all[j] == LinkEndMark)
            ++j;
        if (j >= all.size() || all[j] != CrossRefOpen)
            continue;
        const qsizetype close = all.indexOf(CrossRefClose, j + 1);
        // Several references keep their separators on the page: the full stop stays.
        if (close < 0 || all.mid(j + 1, close - j - 1).contains(u';') || close + 1 >= all.size() ||
            all[close + 1] != u'.')
            continue;
        // Copies through the closing mark and skips the full stop: with the closing mark at 9 and
        // the stop at 10, copying resumes at 11. The NameStopMark itself is kept.
        out += all.mid(copied, close + 1 - copied);
        copied = close + 2;
    }
    if (copied == 0)
        return text;
    out += all.mid(copied);
    return out;
}

} // namespace rw
