// DateRules: what the dates, ages and month names of a report language do beyond its phrases.
//
// The report languages keep one row of rules per language (report/language/LanguageRules.h);
// the date code sits below them and sees only this value, which the report side fills from that
// row and hands over through PhraseProvider::dateRules(). A Custom report takes the value of its
// base language with the rest of its rules. The default value is that of a language with no
// rules of its own.
#pragma once

#include <QStringView>

#include <cstdint>

namespace rw {

struct DateRules {
    // Where a day's article comes from: none; Catalan resolves the "{¬el}" of its phrases only;
    // Spanish puts "el" after a preposition too ("antes del 8 de julio", "hacia el 23 de
    // abril"); French puts "le" there ("vers le 23 avril") and changes a period's words where no
    // day follows ("de 1997 à 1998", "jusqu'en mars"), with "1er" for the first of a month.
    enum class DayArticle : std::uint8_t { None, ElMarkers, El, Le };
    // Where the weekday of a date goes: after it in brackets ("am 3. Mai 1968 (Freitag)"), before
    // the day after the date's preposition and a comma ("on Friday, 3 May 1968,"), or there
    // without the comma ("le vendredi 3 mai 1968,").
    enum class WeekdayPlace : std::uint8_t { AfterDate, BeforeDayWithComma, BeforeDay };
    // The words an "about" puts before a day: the general rule; "about" and "den" ("um den 3.
    // September"); "about" and the day's own word ("omkring den 3 september"); "about" alone
    // ("omstreeks 3 september").
    enum class AboutBeforeDay : std::uint8_t { General, AboutDen, AboutOn, AboutAlone };
    // Whose forms of the West Slavic cases the month names and the year noun after a
    // preposition take ("v dubnu", "przed marcem", "od roku 1870", "po roce 1897").
    enum class SlavicCases : std::uint8_t { None, Czech, Slovak, Polish };

    // The month may lead the day where the date format asks for it ("June 6, 1968", set off by
    // commas in a sentence).
    bool monthMayLead = false;
    // A qualifier keeps the preposition of its date: "on about 1 May", "in about May".
    bool qualifierKeepsPreposition = false;
    // An estimate's word stands after its date in brackets: "about 1815 (estimated)".
    bool estimateInBrackets = false;
    // An estimate's word is an adverb before its date: "arviolta noin vuonna 1815", "odhadem
    // kolem roku 1901", "schätzungsweise um 1815" (never a participle after it).
    bool estimateBeforeDate = false;
    // A quarter may read as a quarter phrase ("in the 3rd quarter of 1866"), not as the middle
    // month of the quarter.
    bool quarterPhrases = false;
    // 13 takes the ordinal ending of 11 and 12 ("13th", never "13rd").
    bool thirteenLikeTwelve = false;
    // The separators have a no-break space in front: "Naissance : 1850".
    bool spaceBeforeSeparators = false;
    DayArticle dayArticle = DayArticle::None;
    WeekdayPlace weekday = WeekdayPlace::AfterDate;
    AboutBeforeDay aboutBeforeDay = AboutBeforeDay::General;
    // A day keeps its "den" after a preposition: "før den 31. december", "från den 5 april".
    bool dayArticleAfterPreposition = false;
    // "de" joins day, month and year: "3 de mayo de 1850", "3 de maio de 1850".
    bool deBetweenParts = false;
    // Catalan elides "de" and "el" before a vowel and before the numbers 1 and 11 said with one
    // ("d'octubre", "l'1 de maig", "a l'edat d'1 any").
    bool catalanElision = false;
    // An age of one of its units alone is said with the number's word, before which "de" elides:
    // "âgé d'un an", "de moins d'un mois", "d'environ un an" (never "âgé de 1 an").
    bool oneAgeInWords = false;
    SlavicCases slavicCases = SlavicCases::None;
    // The month is declined after its day as well ("po 13. květnu", "před 13. květnem").
    bool monthDeclinedAfterDay = false;
    // The Finnish cases of dates and ages ("15. toukokuuta", "toukokuussa 1876",
    // "30-vuotiaana").
    bool finnishCases = false;
    // Polish "w" takes its vowel before "wrześniu": "we wrześniu".
    bool vowelAfterPrepositionW = false;
    // The German markers of the phrases are settled: "<dem>", "<zum>" by the day that follows,
    // "von dem" as "vom", "<war1>" and "<war2>" of an age by its months and days.
    bool germanMarkers = false;
    // Italian dates take the ordinal first of a month and their elided articles: "il 1°
    // gennaio", "l'8 aprile", "nell'aprile 1541".
    bool italianArticles = false;
    // The first of a month is an ordinal: "1º de janeiro".
    bool firstDayOrdinal = false;
    // A recorded age stands inside the AGED phrase, and a recorded bound takes the phrase of a
    // dated one ("23 år gammal", "yngre än 60 år", never "under 60 år gammal").
    bool recordedAgeInsideAged = false;
    // The start of a period at an age of about so many years joins the number to its unit
    // ("fra omkring 23-årsalderen").
    bool hyphenatedStartAge = false;
    // Month and weekday names keep the capitals their phrases give them.
    bool namesKeepCapitals = false;
    // The event names, which sit below the report languages as the dates do, label a count of
    // children by naming the count where the word after a number is no label (Finnish "kolme
    // lasta": "Lasten määrä: kolme").
    bool childCountNamed = false;

    bool westSlavic() const { return slavicCases != SlavicCases::None; }
    // No article, connector, ending or marker of the rules above touches the words of a date:
    // its common phrases can be written straight from their texts.
    bool plainDates() const
    {
        return dayArticle == DayArticle::None && !deBetweenParts && !catalanElision &&
               !westSlavic() && !finnishCases && !germanMarkers && !italianArticles &&
               !vowelAfterPrepositionW && !firstDayOrdinal;
    }
};

// The rules of English, which the built-in texts of the date code speak.
inline constexpr DateRules EnglishDateRules = [] {
    DateRules rules;
    rules.monthMayLead = true;
    rules.qualifierKeepsPreposition = true;
    rules.estimateInBrackets = true;
    rules.thirteenLikeTwelve = true;
    rules.quarterPhrases = true;
    rules.weekday = DateRules::WeekdayPlace::BeforeDayWithComma;
    rules.namesKeepCapitals = true;
    return rules;
}();

} // namespace rw
