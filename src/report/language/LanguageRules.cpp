/*
 * Maps a report language's name to its grammar switches, and those switches to the rules for
 * writing dates and ages. A caller looks up a row by name, then asks that row for its date rules,
 * which are built afresh on each call from the row's grammar and variant flags. The rows are
 * constants, so a returned reference stays valid and nothing needs to be loaded first.
 */
#include "report/language/LanguageRules.h"

#include <QLatin1String>

#include <array>

namespace rw {

namespace {

struct NamedRules {
    const char* name;
    LanguageRules rules;
};

// The size is written out: a row beyond 19 does not compile, while a removed row leaves an entry
// with a null name that would match an empty language name. Change the number with the rows.
constexpr std::array<NamedRules, 19> Rows{{
    {"English (US)", {Grammar::English}},
    {"English (UK)", {Grammar::English}},
    {"German", {Grammar::German}},
    {"French", {Grammar::French}},
    {"French (Belgium)", {Grammar::French}},
    {"Catalan", {Grammar::Catalan}},
    {"Spanish", {Grammar::Spanish}},
    {"Italian", {Grammar::Italian}},
    {"Portuguese (Europe)", {Grammar::Portuguese}},
    {"Portuguese (Brazil)",
     {.grammar = Grammar::Portuguese,
      .firstOfMonthOrdinal = true,
      .encliticAtSentenceStart = true}},
    {"Dutch", {Grammar::Dutch}},
    {"Swedish", {Grammar::Swedish}},
    {"Finnish", {Grammar::Finnish}},
    {"Danish", {Grammar::Danish}},
    {"Norwegian", {Grammar::Norwegian}},
    {"Czech", {Grammar::Czech}},
    {"Slovak", {Grammar::Slovak}},
    {"Polish (Prototype)", {Grammar::Polish}},
    // Outside a report (during one, the base language's row applies).
    {"Custom", {.grammar = Grammar::Other, .wordsAsWritten = true}},
}};

// Shares its grammar with "Custom" but leaves wordsAsWritten false, so namesKeepCapitals comes out
// false here and true there.
constexpr LanguageRules NoLanguage{Grammar::Other};

} // namespace

DateRules LanguageRules::dateRules() const
{
    using D = DateRules;
    // The assignments before the switch run for English too and replace whatever EnglishDateRules
    // holds in those fields; its other fields pass through unchanged.
    DateRules dates = grammar == Grammar::English ? EnglishDateRules : DateRules{};
    dates.namesKeepCapitals =
        grammar == Grammar::English || grammar == Grammar::German || wordsAsWritten;
    dates.spaceBeforeSeparators = grammar == Grammar::French;
    dates.estimateBeforeDate = westSlavic() || nordic() || grammar == Grammar::German ||
                               grammar == Grammar::Dutch || grammar == Grammar::Finnish;
    dates.dayArticleAfterPreposition = nordic();
    dates.deBetweenParts = grammar == Grammar::Spanish || grammar == Grammar::Catalan ||
                           grammar == Grammar::Portuguese;
    // Comes from the row, not the grammar: "Portuguese (Brazil)" gets true and "Portuguese
    // (Europe)" false, though both take the same case below.
    dates.firstDayOrdinal = firstOfMonthOrdinal;
    dates.recordedAgeInsideAged =
        nordic() || grammar == Grammar::Finnish || grammar == Grammar::Dutch;
    switch (grammar) {
    case Grammar::French:
        dates.dayArticle = D::DayArticle::Le;
        dates.oneAgeInWords = true;
        dates.weekday = D::WeekdayPlace::BeforeDay;
        break;
    case Grammar::Spanish:
        dates.dayArticle = D::DayArticle::El;
        break;
    case Grammar::Catalan:
        dates.dayArticle = D::DayArticle::ElMarkers;
        dates.catalanElision = true;
        break;
    case Grammar::Portuguese:
        break;
    case Grammar::Italian:
        dates.italianArticles = true;
        break;
    case Grammar::German:
        dates.aboutBeforeDay = D::AboutBeforeDay::AboutDen;
        dates.germanMarkers = true;
        break;
    case Grammar::Dutch:
        dates.aboutBeforeDay = D::AboutBeforeDay::AboutAlone;
        break;
    case Grammar::Swedish:
    case Grammar::Norwegian:
        dates.aboutBeforeDay = D::AboutBeforeDay::AboutOn;
        break;
    case Grammar::Danish:
        dates.aboutBeforeDay = D::AboutBeforeDay::AboutOn;
        dates.hyphenatedStartAge = true;
        break;
    case Grammar::Finnish:
        dates.finnishCases = true;
        dates.childCountNamed = true;
        break;
    case Grammar::Czech:
        dates.slavicCases = D::SlavicCases::Czech;
        dates.monthDeclinedAfterDay = true;
        break;
    case Grammar::Slovak:
        dates.slavicCases = D::SlavicCases::Slovak;
        dates.monthDeclinedAfterDay = true;
        break;
    case Grammar::Polish:
        dates.slavicCases = D::SlavicCases::Polish;
        dates.vowelAfterPrepositionW = true;
        break;
    // English and Other end here. A new Grammar value would too, without a compiler warning, and
    // keep the defaults for the fields set by the cases.
    default:
        break;
    }
    return dates;
}

const LanguageRules& LanguageRulesFor(QStringView reportLanguage)
{
    // The whole name must match, case included: "Polish" finds no row, because the row is "Polish
    // (Prototype)".
    for (const NamedRules& row : Rows) {
        if (reportLanguage == QLatin1String(row.name))
            return row.rules;
    }
    return NoLanguage;
}

} // namespace rw
