/*
 * Supplies the sentence writers with wording and clean-up steps, as free functions that keep no
 * state of their own. One group reads the options, phrases and tables reached through a
 * SentenceContext or ReportModel; person, family and event numbers start at 1 there, and a number
 * outside its table gets a fixed answer instead of an access. The other group edits text: it drops
 * tags, translates codes and changes letter case, the last through the PhraseProvider because the
 * rules depend on locale or language.
 */
#include "report/text/TextRoutines.h"

#include "core/ReportMarks.h"
#include "dates/Ages.h"
#include "dates/PhraseProvider.h"
#include "report/language/GenderAlternatives.h"
#include "report/model/ReportModel.h"
#include "report/options/ReportOptions.h"
#include "report/text/SentenceContext.h"

namespace rw {

QString UnknownLastName(const SentenceContext& context, QStringView sex)
{
    const ReportOptions& options = context.options();
    if (options.UnknownNameAsQuery == 1)
        return QStringLiteral("?");
    if (options.UnknownNameSubstitute == 1)
        return options.UnknownNameText;
    return GenderString(context.phrase(Phrase::UNK_UNKNOWN), sex);
}

QStringView SexOf(const SentenceContext& context, qint32 person)
{
    if (person <= 0 || person > context.ReportIndiCount())
        return {};
    // The view owns no characters, so it must not outlive the person's entry in the model.
    return context.model().ReportIndis[person].Sex.view();
}

bool EventPastLifetime(const ReportModel& model, qint32 person, const ReportEvent& event,
                       const AgeContext& ages)
{
    if (person <= 0 || person > model.ReportIndis.count())
        return false;
    const ReportIndi& x = model.ReportIndis[person];
    auto datesOf = [&](qint32 row) {
        // A person without a recorded birth or death has no valid row here; blank dates then stand
        // in for that event, so the test still runs on whatever else is known.
        if (row <= 0 || row > model.ReportEvents.count())
            return EventDates{};
        const ReportEvent& e = model.ReportEvents[row];
        return EventDates{e.EventDateCode.toString(), {}, e.AltCalendarText.toString(), 0};
    };
    return PastLifetimeEvent(
        datesOf(x.BirthEvent), datesOf(x.DeathEvent),
        EventDates{event.EventDateCode.toString(), {}, event.AltCalendarText.toString(), 0}, ages);
}

bool NotMarried(const ReportModel& model, qint32 family)
{
    // A family outside the table counts as not married, so callers need no check of their own.
    if (family <= 0 || family > model.ReportFams.count())
        return true;
    return model.ReportFams[family].FamStatus != 1;
}

void RTPSProcRepAddItem(const SentenceContext& context, const QString& line)
{
    if (context.processLog)
        context.processLog->append(line);
}

namespace {

// No casing of any locale changes an ASCII character that is no letter, lower-casing none of
// the small ASCII letters and upper-casing none of the capitals: such a first character is
// left as it is without casing it.
bool CasedAlready(QChar first, bool upper)
{
    const char16_t c = first.unicode();
    // A character such as "é" depends on the locale, so it is left to the phrase provider.
    if (c >= 0x80)
        return false;
    return upper ? !(c >= u'a' && c <= u'z') : !(c >= u'A' && c <= u'Z');
}

} // namespace

QString UpperCaseFirst(const QString& text, const PhraseProvider& phrases)
{
    if (text.isEmpty() || CasedAlready(text[0], true))
        return text;
    return phrases.DataUCase(text.left(1)) + text.mid(1);
}

void CapitaliseAfterStops(QString& text, const PhraseProvider& phrases)
{
    constexpr QStringView Stop = u".  ";
    // The third blank has to go first: in ".   divorció" the character after the stop would
    // otherwise be a blank, and the verb would keep its small letter.
    ReplaceEvery(text, QStringLiteral(".   "), Stop.toString());
    // With the stop at 0 the letter is at 3, and the next search starts at 3 too, so a replacement
    // of another length cannot upset the positions still to come.
    for (qsizetype at = text.indexOf(Stop); at >= 0; at = text.indexOf(Stop, at + Stop.size())) {
        const qsizetype i = at + Stop.size();
        if (i < text.size() && text[i].isLower())
            text.replace(i, 1, phrases.DataUCase(QString(text[i])));
    }
}

QString LowerCaseFirst(const QString& text, const PhraseProvider& phrases)
{
    if (text.isEmpty() || CasedAlready(text[0], false))
        return text;
    return phrases.RTPSLCase(text.left(1)) + text.mid(1);
}

QString LowerFirstVisibleLetter(QString text, const PhraseProvider& phrases)
{
    bool inTarget = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        // Letters between LinkStartMark and LinkTextMark belong to the link's target; lower-casing
        // one would change where the link points.
        if (c == LinkStartMark || c == LinkTextMark) {
            inTarget = c == LinkStartMark;
            continue;
        }
        if (inTarget || !c.isLetter())
            continue;
        text.replace(i, 1, phrases.RTPSLCase(QString(c)));
        break;
    }
    return text;
}

QString RemoveLeadingHTML(const QString& text)
{
    qsizetype start = 0;
    while (start < text.size() && text.at(start) == u'<') {
        const qsizetype close = text.indexOf(u'>', start);
        // Tags passed before an unclosed "<" stay removed: "<b><i" gives "<i".
        if (close < 0)
            break;
        start = close + 1;
    }
    return start == 0 ? text : text.mid(start);
}

QString TranslateBNQDescParts(const QString& text, const SentenceContext& context)
{
    struct Code {
        const char16_t* letters;
        Phrase::Tag phrase;
    };
    static constexpr Code Codes[] = {{u"HAI", Phrase::DSCR_HAIR},    {u"EYE", Phrase::DSCR_EYES},
                                     {u"HEI", Phrase::DSCR_HEIGHT},  {u"WEI", Phrase::DSCR_WEIGHT},
                                     {u"DES", Phrase::DSCR_DESC},    {u"MED", Phrase::DSCR_MEDICAL},
                                     {u"PHY", Phrase::DSCR_PHYSICAL}};
    QString out = text;
    // Texts without the mark skip the seven replacements.
    if (!out.contains(DescPartMark))
        return out;
    for (const Code& code : Codes)
        ReplaceEvery(out, QString(QString(DescPartMark) + QString::fromUtf16(code.letters)),
                     context.phrase(code.phrase));
    return out;
}

} // namespace rw
