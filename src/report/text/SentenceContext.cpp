/*
 * Turns the report options into date phrasing and holds the model, population, options and phrases
 * by reference or pointer, so these must outlive the context. Construction fills the date
 * settings; StartReport then resets the name and sentence switches, and leaves the date settings
 * as they are.
 */
#include "report/text/SentenceContext.h"

#include "report/model/ReportModel.h"
#include "report/options/ReportOptions.h"
#include "report/population/Population.h"

#include <QDate>

namespace rw {

DatePhrasingOptions DatePhrasingOf(const ReportOptions& options, const PhraseProvider& phrases)
{
    DatePhrasingOptions dates;
    dates.dateFormat = options.DateStyle;
    dates.quarterFormat = options.QuarterStyle;
    // Only the value 1 turns one of these switches on; any other number counts as off.
    dates.convertAltCalendars = options.ConvertCalendarDates == 1;
    dates.datesAsRecorded = options.DatesAsRecorded == 1;
    dates.ignoreDateParenthetics = options.IgnoreParentheticDates == 1;
    dates.qualifierSymbols = options.DateQualifierSymbols == 1;
    dates.eraTexts = MakeEraTexts(options.EraStyle, phrases);
    return dates;
}

SentenceContext::SentenceContext(const ReportModel& model, const Population& population,
                                 const ReportOptions& options, const ReportPhrases& phrases,
                                 ReportOutputKind output)
    : model_(model), population_(population), options_(options), phrases_(&phrases),
      membership_(model, population, options), output_(output),
      currentYear_(QDate::currentDate().year())
{
    dates = DatePhrasingOf(options, phrases);
    // Comes after the assignment above, which replaces the whole struct and would wipe these
    // texts.
    dates.phraseTexts = MakeDatePhraseTexts(phrases);
}

bool SentenceContext::isFrench() const
{
    const LanguageRules& rules = phrases_->rules();
    return rules.is(Grammar::French);
}

qint32 SentenceContext::ReportSubject() const
{
    return population_.ReportSubject;
}

qint32 SentenceContext::ReportIndiCount() const
{
    return model_.ReportIndis.count();
}

qint16 SentenceContext::normalHtmlNameLinks() const
{
    // Gives 2 only when both conditions hold: HTML output with HTMLLinkByNumber 1 yields 0.
    return output_.OutputToHTML && options_.HTMLLinkByNumber == 0 ? 2 : 0;
}

qint16 SentenceContext::normalPdfNameLinks() const
{
    return output_.PDFHyperlinks ? 2 : 0;
}

void SentenceContext::readPhrasesFrom(const ReportPhrases& phrases)
{
    // Needs the old and the new phrases together, so it runs before the pointer moves.
    ReadDatesFrom(dates, *phrases_, phrases);
    phrases_ = &phrases;
}

void SentenceContext::StartReport()
{
    // A fresh struct also clears a one-shot switch left pending.
    names = NameSwitches{};
    names.ReportWriting = true;
    sentence = SentenceSwitches{};
    names.HTMLNameLinks = normalHtmlNameLinks();
    names.PDFNameLinks = normalPdfNameLinks();
}

} // namespace rw
