/*
 * Checks how ExtractDate turns a date code, the text as recorded and a text in another calendar
 * into a phrase, under various modes, options and language rules. The table tests build a
 * PhrasingSetup, change its phrases or options, and compare phrases row by row through
 * ExpectPhrases. A change to a setup lasts for the rows after it, so the order of statements
 * inside a test matters. The last two tests use random input instead: one checks that the output
 * stays bounded, the other that preloaded phrase texts give the same result as reading the phrase
 * table.
 */
#include "dates/DatePhrasing.h"

#include "PhraseFixture.h"
#include "PrintQString.h"

#include <gtest/gtest.h>

#include <functional>
#include <random>

using namespace rw;
using rw::test::FixturePhrases;

namespace {

// Mode 3 gives the full phrase. The last test also draws 13, 23 and 33, and groups modes by their
// last digit.
constexpr int Phrase = 3;
// Mode 4 leaves the year out, so a bare exact year gives empty text, while a bare "about 1850"
// keeps its year.
constexpr int WithoutYear = 4;

// Keeps a phrase table and its options together as one callable. Both members are public so that a
// test can change them between calls.
struct PhrasingSetup {
    // This runs once, against the phrases as first constructed, before a test has called speak or
    // setPhrase.
    PhrasingSetup() { options.eraTexts = MakeEraTexts(0, phrases); }

    // The mode comes second here, unlike in ExtractDate, so that the two texts can be left out by
    // the many rows without them.
    QString operator()(const char* code, int mode = Phrase, const QString& recorded = {},
                       const QString& alt = {}) const
    {
        return ExtractDate(QString::fromLatin1(code), recorded, alt, mode, options, phrases);
    }

    FixturePhrases phrases;
    DatePhrasingOptions options;
};

// The expected phrase stands before the two optional texts. All four are const char*, so a row
// with them in the wrong order still compiles and just compares the wrong things.
struct Case {
    const char* code;
    int mode;
    const char* phrase;
    const char* recorded = "";
    const char* alt = "";
};

// EXPECT_EQ does not stop the test, so the remaining rows still run after a failure. A failure is
// reported at the same source line for all rows, which is why the code, mode and texts are
// streamed: they alone tell which row it was.
void ExpectPhrases(const PhrasingSetup& setup, std::initializer_list<Case> cases)
{
    for (const Case& c : cases)
        EXPECT_EQ(setup(c.code, c.mode, QString::fromUtf8(c.recorded), QString::fromUtf8(c.alt)),
                  QString::fromUtf8(c.phrase))
            << c.code << " mode " << c.mode << " " << c.recorded << c.alt;
}

} // namespace

// A code has two halves of eleven characters: a letter, then two digits of day, two of month, four
// of year and two of dual year. E1253185000 splits into E, 12, 53, 1850 and 00. A month may have
// 50 added, so 03 and 53 are both March here. Zeros mean an absent part, and N opens the second
// half when there is no second date.
TEST(ExtractDate, PhrasesOfSingleDatesAndRanges)
{
    // Comparison is exact, so the space that ends "before 12 March " where the year was left out
    // is part of the expected text.
    PhrasingSetup english;
    // The letters of both halves choose the words together. A alone is "after 1850", but A
    // followed by B is "between 1850 and 1860" and A followed by U is "from 1850 to 1860". Dual
    // digits 51 print as 1850/51 and 06 as 1750/6. A lower-case e marks B.C., and the years 44 and
    // 45 get "A.D." where 100 does not.
    ExpectPhrases(english,
                  {
                      {"E1253185000N0000000000", Phrase, "on 12 March 1850"},
                      {"E1203185000N0000000000", Phrase, "on 12 March 1850"},
                      {"E0053185000N0000000000", Phrase, "in March 1850"},
                      {"E0000185000N0000000000", Phrase, "in 1850"},
                      {"C0000185000N0000000000", Phrase, "about 1850"},
                      {"C1253185000N0000000000", Phrase, "about 12 March 1850"},
                      {"B0356185000N0000000000", Phrase, "before 3 June 1850"},
                      {"A0000185000N0000000000", Phrase, "after 1850"},
                      {"F0000185000N0000000000", Phrase, "from 1850"},
                      {"U0000185000N0000000000", Phrase, "until 1850"},
                      {"K0000185000N0000000000", Phrase, "about 1850 (estimated)"},
                      {"W0000185000N0000000000", Phrase, "about 1850 (WFT estimate)"},
                      {"I0000185000N0000000000", Phrase, "about 1850 (from the census)",
                       "INT 1850 (from the census)"},
                      {"A0000185000B0000186000", Phrase, "between 1850 and 1860"},
                      {"B0000185000B0000186000", Phrase, "between before 1850 and 1860"},
                      {"A0000185000A0000186000", Phrase, "between 1850 and after 1860"},
                      {"A0000185000C0000186000", Phrase, "between 1850 and about 1860"},
                      {"F0151185000U3162186000", Phrase, "from 1 January 1850 to 31 December 1860"},
                      {"A0000185000U0000186000", Phrase, "from 1850 to 1860"},
                      // Dual years, eras and unknown years.
                      {"E0000185051N0000000000", Phrase, "in 1850/51"},
                      {"E0000175006N0000000000", Phrase, "in 1750/6"},
                      {"e0000050000N0000000000", Phrase, "in 500 B.C."},
                      {"E0000004500N0000000000", Phrase, "in 45 A.D."},
                      {"E0000010000N0000000000", Phrase, "in 100"},
                      {"e0000004400N0000000000", Phrase, "in 44 B.C."},
                      {"E1253000000N0000000000", Phrase, "on 12 March (year unknown)"},
                      {"e0000004400e0000001000", Phrase, "between 44 B.C. and 10 B.C."},
                      {"A0000004400A0000004501", Phrase, "between 44 A.D. and after 45/1 A.D."},
                      // Without the year.
                      {"E1253185000N0000000000", WithoutYear, "on 12 March"},
                      {"E0000185000N0000000000", WithoutYear, ""},
                      {"C0000185000N0000000000", WithoutYear, "in about 1850"},
                      {"C0053185000N0000000000", WithoutYear, "in about March "},
                      {"C1253185000N0000000000", WithoutYear, "on about 12 March "},
                      {"B1253185000N0000000000", WithoutYear, "before 12 March "},
                  });
}

// For PARSEFAIL the phrase is the recorded text itself. Parentheses around the whole text are
// dropped, a text with an apostrophe comes back in single quotes, and a doubled apostrophe becomes
// one: it''s gives 'it's'.
TEST(ExtractDate, UnreadableUnknownAndAbsentDates)
{
    PhrasingSetup english;
    // Modes 1, 5 and 6 answer "0" where the phrase modes give words or nothing. An empty code is
    // not the same as the N code: mode 1 gives empty text for the first and "0" for the second.
    ExpectPhrases(english,
                  {
                      {"PARSEFAIL", Phrase, "some time in spring", "(some time in spring)"},
                      {"PARSEFAIL", WithoutYear, "'don't know'", "don't know"},
                      {"PARSEFAIL", Phrase, "'it's'", "it''s"},
                      {"PARSEFAIL", 1, "0", "(x)"},
                      {"PARSEFAIL", 5, "0", "x"},
                      {"PARSEFAIL", 6, "0", "x"},
                      {"N0000000000N0000000000", Phrase, ""},
                      {"N0000000000N0000000000", WithoutYear, ""},
                      {"N0000000000N0000000000", 1, "0"},
                      {"N0000000000N0000000000", 5, "0"},
                      {"N0000000000N0000000000", 6, "0"},
                      {"N0000000000N0000000000", 7, "0"},
                      {"", Phrase, ""},
                      {"", 1, ""},
                      {"", 6, "0"},
                      {"E1253185000N0000000000", 8, ""},
                  });
}

TEST(ExtractDate, QuarterDates)
{
    PhrasingSetup english;
    // Q in the second half marks a quarter, held by its middle month: 08 stands for July to
    // September, hence "ending September" and "3rd quarter".
    const char* quarter = "C0008186600Q0000000000";
    // The row index is the quarterFormat. Format 3 passes over the quarter and reads the C and the
    // 08 as a plain "about August".
    const char* expected[][2] = {
        {"in the quarter ending September 1866", "in the quarter ending September"},
        {"in the 3rd quarter of 1866", "in the 3rd quarter"},
        {"in Q3 1866", "in Q3"},
        {"about August 1866", "in about August "},
    };
    for (int format = 0; format < 4; ++format) {
        english.options.quarterFormat = format;
        EXPECT_EQ(english(quarter, Phrase), QString::fromLatin1(expected[format][0]));
        EXPECT_EQ(english(quarter, WithoutYear), QString::fromLatin1(expected[format][1]));
    }
    // The loop left quarterFormat at 3, so it has to be set again before month 02 can read as the
    // 1st quarter.
    english.options.quarterFormat = 1;
    EXPECT_EQ(english("C0002186600Q0000000000"), QStringLiteral("in the 1st quarter of 1866"));
    // In the year-only format a quarter keeps no month to name: it reads as its year.
    english.options.dateFormat = 2;
    EXPECT_EQ(english(quarter), QStringLiteral("about 1866"));

    PhrasingSetup german;
    // With no phrases given to speak, the language changes but the words stay English.
    german.phrases.speak("German");
    EXPECT_EQ(german(quarter), QStringLiteral("about August 1866"));
}

TEST(ExtractDate, DateFormatsAndDayMonthOrder)
{
    PhrasingSetup english;
    english.options.dateFormat = 1;
    ExpectPhrases(english, {
                               {"E1253185000N0000000000", Phrase, "on March 12, 1850"},
                               {"E0053185000N0000000000", Phrase, "in March 1850"},
                               {"F0151185000U3162186000", Phrase,
                                "from January 1, 1850 to December 31, 1860"},
                               // The comma parts the day from a year only where one follows;
                               // in a sentence a comma closes the year too.
                               {"E1253185000N0000000000", WithoutYear, "on March 12"},
                               {"B1253185000N0000000000", WithoutYear, "before March 12 "},
                               {"E1253000000N0000000000", Phrase, "on March 12 (year unknown)"},
                           });
    // The month-first format is still set. The closing comma comes only where a comma already
    // parts day and year, so "in March 1850" and "on March 12" get none.
    english.options.inSentences = true;
    ExpectPhrases(english, {
                               {"E1253185000N0000000000", Phrase, "on March 12, 1850,"},
                               {"A1253185000N0000000000", Phrase, "after March 12, 1850,"},
                               {"E0053185000N0000000000", Phrase, "in March 1850"},
                               {"E1253185000N0000000000", WithoutYear, "on March 12"},
                           });
    english.options.inSentences = false;
    english.options.dateFormat = 2;
    // Day and month go from both ends of a range, but the words chosen by the letters stay:
    // "before", "from" and "to".
    ExpectPhrases(english, {
                               {"E1253185000N0000000000", Phrase, "in 1850"},
                               {"B1253185000N0000000000", Phrase, "before 1850"},
                               {"F0151185000U3162186000", Phrase, "from 1850 to 1860"},
                               // No year to keep: the note alone, no "in" before it.
                               {"E1253000000N0000000000", Phrase, "(year unknown)"},
                           });

    // With both numeric orders in the data a month written as a number stays a number.
    english.options.dateFormat = 0;
    english.options.bothDateTypes = true;
    // Month 06 was written as a number and 56 as a word. Under this option 05 with 06 stays "5 6",
    // because either could be the day, while 05 with 56 is safely "5 June".
    ExpectPhrases(english,
                  {
                      {"E0506185000N0000000000", Phrase, "on 5 6 1850"},
                      {"E0556185000N0000000000", Phrase, "on 5 June 1850"},
                      {"E1306185000N0000000000", Phrase, "on 13 June 1850"}, // 13 cannot be a month
                  });
}

TEST(ExtractDate, DaysOfTheWeek)
{
    PhrasingSetup english;
    english.options.weekdayInForce = true;
    // The weekday is worked out from the year even in the mode that does not print it. It is left
    // out for "about", for a dual year, for the year 45 and for a date without a day. In English
    // it stands first, and a comma closes the phrase.
    ExpectPhrases(english, {
                               {"E0151200000N0000000000", Phrase, "on Saturday, 1 January 2000,"},
                               {"E0151200000N0000000000", WithoutYear, "on Saturday, 1 January,"},
                               {"C0151200000N0000000000", Phrase, "about 1 January 2000"},
                               {"E0151200001N0000000000", Phrase, "on 1 January 2000/1"},
                               {"E0151004500N0000000000", Phrase, "on 1 January 45 A.D."},
                               {"E0051200000N0000000000", Phrase, "in January 2000"},
                           });
    // Mode 23 with this date of 1700 gives the plain phrase, although weekdayInForce is still on.
    EXPECT_EQ(english("E0151170000N0000000000", 23), QStringLiteral("on 1 January 1700"));

    PhrasingSetup german;
    // German puts the weekday in parentheses after the date. The tags not given here keep their
    // English words, hence "on" and "January" in the result.
    german.phrases.speak("German", {{"SATURDAY", "Samstag"}});
    german.options.weekdayInForce = true;
    EXPECT_EQ(german("E0151200000N0000000000"), QStringLiteral("on 1 January 2000 (Samstag)"));

    PhrasingSetup french;
    french.phrases.speak("French", {{"DATE_ON", "le"}, {"SATURDAY", "samedi"}});
    french.options.weekdayInForce = true;
    // The first of the month is "1er" after its weekday too.
    EXPECT_EQ(french("E0151200000N0000000000"), QStringLiteral("le samedi 1er january 2000,"));

    // The other languages write the weekday in lower case, as their months, whatever the
    // capital their files give it.
    PhrasingSetup dutch;
    dutch.phrases.speak("Dutch", {{"SATURDAY", "Zaterdag"}});
    dutch.options.weekdayInForce = true;
    EXPECT_EQ(dutch("E0151200000N0000000000"), QStringLiteral("on 1 january 2000 (zaterdag)"));

    EXPECT_EQ(GetWeekday(1, 1, 2000, english.phrases), QStringLiteral("Saturday"));
    // The Gregorian calendar began on this day, a Friday. The arguments are day, month, year; the
    // call before reads the same with the first two swapped, this one does not.
    EXPECT_EQ(GetWeekday(15, 10, 1582, english.phrases), QStringLiteral("Friday"));
}

TEST(ExtractDate, RemaindersAndAfterTemplates)
{
    PhrasingSetup english;
    english.options.ignoreDateParenthetics = false;
    ExpectPhrases(
        english, {
                     {"E1253185000N0000000000", Phrase, "on 12 March 1850 (from the register)",
                      "12 MAR 1850 (from the register)"},
                     {"E1253185000N0000000000", WithoutYear, "on 12 March",
                      "12 MAR 1850 (from the register)"},
                     {"E1253185000N0000000000", Phrase, "on 12 March 1850", "(12 MAR 1850)"},
                     {"I0000185000N0000000000", Phrase, "about 1850 (census)", "INT 1850 (census)"},
                 });

    // The after-phrase may carry the date inside it.
    english.phrases.setPhrase(QStringLiteral("DATE_AFTER"),
                              QStringLiteral("later than <date> or so"));
    // The date takes the place of the marker, so words can stand on both sides of it. The second
    // date of a range uses the same template.
    ExpectPhrases(english,
                  {
                      {"A0000185000N0000000000", Phrase, "later than 1850 or so"},
                      {"A0000185000A0000186000", Phrase, "between 1850 and later than 1860 or so"},
                  });
}

TEST(ExtractDate, AsRecorded)
{
    PhrasingSetup english;
    english.options.datesAsRecorded = true;
    EXPECT_EQ(english("E1253185000N0000000000", Phrase, QStringLiteral("12 Mar 1850")),
              QStringLiteral("12 Mar 1850"));
    // A K code adds its note even behind a text shown as recorded.
    EXPECT_EQ(english("K0000185000N0000000000", Phrase, QStringLiteral("EST 1850")),
              QStringLiteral("EST 1850 (estimated)"));
    // The nested phrase of the other calendar has no recorded text: only the name is shown.
    EXPECT_EQ(english("E1109199900N0000000000", Phrase, QStringLiteral("1 TSH 5760"),
                      QStringLiteral("Hebrew: E0151576000N0000000000")),
              QStringLiteral("1 TSH 5760 (Hebrew calendar)"));
    // This option overrides datesAsRecorded, which is still true: the phrase is built from the
    // code again.
    english.options.reportDataLoading = true;
    EXPECT_EQ(english("E1253185000N0000000000", Phrase, QStringLiteral("12 Mar 1850")),
              QStringLiteral("on 12 March 1850"));
}

// With an empty code the date comes from the calendar text: a label, a colon and a code of the
// usual shape whose months count in that calendar. Hebrew E0151576000 is day 1 of month 1,
// Tishrei, in 5760. French Republican month 52 is Brumaire, and its year 8 prints as VIII.
TEST(ExtractDate, OtherCalendars)
{
    // Hebrew months 56 and 57 are Adar Rishon and Adar Sheni, so in the leap year 5760 the codes
    // 2456 and 0157 lie seven days apart: 1 and 8 March 2000. A bare Julian year turns from exact
    // into "about" when converted, as the years of the two calendars do not begin on the same day.
    PhrasingSetup english;
    ExpectPhrases(
        english,
        {
            // Converted to Gregorian, the date in its own calendar follows without preposition.
            {"", Phrase, "on 11 September 1999 (Hebrew calendar: 1 Tishrei 5760)", "",
             "Hebrew: E0151576000N0000000000"},
            {"", Phrase, "on 9 November 1799 (French Republican calendar: 18 Brumaire VIII)", "",
             "French Republican: E1852000800N0000000000"},
            {"", Phrase, "about 1700 (Julian calendar: 1700)", "",
             "Julian: E0000170000N0000000000"},
            {"", WithoutYear, "on 11 September (Hebrew calendar: 1 Tishrei)", "",
             "Hebrew: E0151576000N0000000000"},
            // A Gregorian code with a calendar text beside it.
            {"E1109199900N0000000000", Phrase,
             "on 11 September 1999 (Hebrew calendar: 1 Tishrei 5760)", "",
             "Hebrew: E0151576000N0000000000"},
            // No start year: nothing to convert.
            {"", Phrase, "on 1 Tishrei (year unknown) (Hebrew calendar)", "",
             "Hebrew: E0151000000N0000000000"},
            // Leap-year Adar.
            {"", Phrase, "on 1 March 2000 (Hebrew calendar: 24 Adar Rishon 5760)", "",
             "Hebrew: E2456576000N0000000000"},
            {"", Phrase, "on 8 March 2000 (Hebrew calendar: 1 Adar Sheni 5760)", "",
             "Hebrew: E0157576000N0000000000"},
            {"", Phrase, "on 1 March 2023 (Hebrew calendar: 8 Adar Sheni 5783)", "",
             "Hebrew: E0857578300N0000000000"},
            // A text without a calendar label is shown as it is.
            {"", Phrase, "Roman: 'ides of March'", "", "Roman: 'ides of March'"},
            {"E1553185000N0000000000", Phrase, "on 15 March 1850 (Roman: 'ides of March')", "",
             "Roman: 'ides of March'"},
            // A date beyond the Hebrew calendar's range stays in its own calendar.
            {"", Phrase, "on 1 Tishrei 9760 (Hebrew calendar)", "",
             "Hebrew: E0151976000N0000000000"},
        });

    // Without conversion the calendar's own date is the phrase and the calendar's name the note.
    // In the mode without the year, such a date gives no text at all.
    english.options.convertAltCalendars = false;
    ExpectPhrases(english, {
                               {"", Phrase, "on 1 Tishrei 5760 (Hebrew calendar)", "",
                                "Hebrew: E0151576000N0000000000"},
                               {"", Phrase, "on 18 Brumaire VIII (French Republican calendar)", "",
                                "French Republican: E1852000800N0000000000"},
                               {"", WithoutYear, "", "", "Hebrew: E0151576000N0000000000"},
                           });
    // The year-only format shows no day of a date known only in another calendar: the converted
    // date by its year, the calendar's own by its year too.
    english.options.convertAltCalendars = true;
    english.options.dateFormat = 2;
    // The year shown is that of the converted date. 11 February 1731/32 Julian is 22 February 1732
    // Gregorian, so the phrase says 1732 while the note keeps 1731/32.
    ExpectPhrases(english, {
                               {"", Phrase, "in 1999 (Hebrew calendar: 5760)", "",
                                "Hebrew: E0151576000N0000000000"},
                               {"", Phrase, "in 1732 (Julian calendar: 1731/32)", "11 FEB 1731/32",
                                "Julian: E1152173132N0000000000"},
                           });
    english.options.convertAltCalendars = false;
    EXPECT_EQ(english("", Phrase, {}, QStringLiteral("Julian: E1152173132N0000000000")),
              QStringLiteral("in 1731/32 (Julian calendar)"));
}

TEST(ExtractDate, LanguageRules)
{
    PhrasingSetup german;
    // A word in angle brackets is an article used before a day only: "bis zum 10. Januar" but "bis
    // 1860". It may merge with the word before it, so "von" gives "vom 5. Januar" but "von 1850".
    // DATE_ON_SUFF supplies the period after the day.
    german.phrases.speak("German", {{"DATE_ON_SUFF", "."},
                                    {"DATE_FROM", "von <dem>"},
                                    {"DATE_FROM_ALONE", "ab <dem>"},
                                    {"DATE_TO", "bis <zum>"},
                                    {"DATE_ABOUT", "um"},
                                    {"DATE_ESTIMATED", "schätzungsweise"},
                                    {"JANUARY", "Januar"}});
    // A period with no end starts with the language's word for a start alone, "ab", never a
    // lone "vom"; an estimate's adverb comes first.
    ExpectPhrases(german, {
                              {"F0551185000U1051185000", Phrase,
                               "vom 5. Januar 1850 bis zum 10. Januar 1850"},
                              {"F0000185000U0000186000", Phrase, "von 1850 bis 1860"},
                              {"F0051185000U0051186000", Phrase, "von Januar 1850 bis Januar 1860"},
                              {"F0551185000N0000000000", Phrase, "ab dem 5. Januar 1850"},
                              {"F0000185000N0000000000", Phrase, "ab 1850"},
                              {"K0000185000N0000000000", Phrase, "schätzungsweise um 1850"},
                          });
    PhrasingSetup dutchPeriods;
    // DATE_FROM, "van", needs an end to follow it; DATE_FROM_ALONE, "vanaf", serves a period
    // without one.
    dutchPeriods.phrases.speak("Dutch", {{"DATE_FROM", "van"},
                                         {"DATE_FROM_ALONE", "vanaf"},
                                         {"DATE_TO", "tot"},
                                         {"DATE_ABOUT", "omstreeks"},
                                         {"DATE_ESTIMATED", "naar schatting"},
                                         {"JANUARY", "januari"}});
    ExpectPhrases(dutchPeriods,
                  {
                      {"F0551185000U1051185000", Phrase, "van 5 januari 1850 tot 10 januari 1850"},
                      {"F0551185000N0000000000", Phrase, "vanaf 5 januari 1850"},
                      {"K0000185000N0000000000", Phrase, "naar schatting omstreeks 1850"},
                  });

    PhrasingSetup french;
    // The part in braces appears before a day only, giving "vers le 2 janvier" but "vers 1850".
    // The month is given with a capital and comes out in lower case, as French writes it.
    french.phrases.speak(
        "French", {{"DATE_ON", "le"}, {"DATE_ABOUT", "vers {\u00ACle}"}, {"JANUARY", "Janvier"}});
    ExpectPhrases(french, {
                              {"E0151185000N0000000000", Phrase, "le 1er janvier 1850"},
                              {"E0251185000N0000000000", Phrase, "le 2 janvier 1850"},
                              {"C0251185000N0000000000", Phrase, "vers le 2 janvier 1850"},
                              {"C0000185000N0000000000", Phrase, "vers 1850"},
                          });
    french.options.datesAsRecorded = true;
    // A leading "le" in front of "vers" is dropped even from a text shown as recorded.
    EXPECT_EQ(french("E0251185000N0000000000", Phrase, QStringLiteral("le vers le 2 mai")),
              QStringLiteral("vers le 2 mai"));

    // Spanish names a day after a preposition with its article, a year without.
    PhrasingSetup spanish;
    // DATE_ON is the bare article, and the rules reuse it after other prepositions: "hacia" gives
    // "hacia el 23", and "antes de" contracts to "antes del 8". DATE_IN_M is not given, so "in
    // abril" keeps the English word.
    spanish.phrases.speak("Spanish", {{"DATE_ON", "el"},
                                      {"DATE_YEAR_UNKNOWN", "a\u00F1o desconocido"},
                                      {"DATE_BEFORE", "antes de"},
                                      {"DATE_ABOUT", "hacia"},
                                      {"DATE_BETWEEN", "entre"},
                                      {"DATE_AND", "y"},
                                      {"DATE_FROM", "desde"},
                                      {"DATE_TO", "hasta"},
                                      {"APRIL", "Abril"}});
    // Each end of a range chooses its article for itself, as in "entre 1850 y el 2 de abril de
    // 1851". In the mode without the year, the range from 1727 to 1728 keeps its years; both ends
    // would otherwise read "30 de abril".
    ExpectPhrases(spanish,
                  {
                      {"E0154185000N0000000000", Phrase, "el 1 de abril de 1850"},
                      {"E0154000000N0000000000", Phrase, "el 1 de abril (a\u00F1o desconocido)"},
                      {"E0054185000N0000000000", Phrase, "in abril de 1850"},
                      {"E0154185000E0000185100", Phrase, "entre el 1 de abril de 1850 y 1851"},
                      {"E0154185000E0054000000", Phrase,
                       "entre el 1 de abril de 1850 y abril (a\u00F1o desconocido)"},
                      {"B0854185000N0000000000", Phrase, "antes del 8 de abril de 1850"},
                      {"B0000185000N0000000000", Phrase, "antes de 1850"},
                      {"C2354185000N0000000000", Phrase, "hacia el 23 de abril de 1850"},
                      {"F0154185000U1154185000", Phrase,
                       "desde el 1 de abril de 1850 hasta el 11 de abril de 1850"},
                      {"E0000185000E0254185100", Phrase, "entre 1850 y el 2 de abril de 1851"},
                      // Without its year (the index of dates): "about" stands alone, and a range
                      // over two years keeps the "de" before each.
                      {"C2354185000N0000000000", WithoutYear, "hacia el 23 de abril "},
                      {"E3054172700E3054172800", WithoutYear,
                       "entre el 30 de abril de 1727 y el 30 de abril de 1728"},
                  });

    // French: the day's article after a preposition that has none of its own.
    PhrasingSetup plainFrench;
    plainFrench.phrases.speak("French (Belgium)", {{"DATE_ON", "le"},
                                                   {"DATE_BEFORE", "avant"},
                                                   {"DATE_ABOUT", "vers"},
                                                   {"DATE_BETWEEN", "entre"},
                                                   {"DATE_AND", "et"},
                                                   {"DATE_FROM", "du"},
                                                   {"DATE_FROM_ALONE", "\u00E0 partir du"},
                                                   {"DATE_TO", "au"},
                                                   {"DATE_UNTIL", "jusqu'au"},
                                                   {"APRIL", "Avril"},
                                                   {"MAY", "Mai"}});
    // "du" and "au" already hold the article and get no second one, while "avant", "vers", "entre"
    // and "et" take "le" before a day.
    ExpectPhrases(
        plainFrench,
        {
            {"B0854185000N0000000000", Phrase, "avant le 8 avril 1850"},
            {"B0000185000N0000000000", Phrase, "avant 1850"},
            {"C2354185000N0000000000", WithoutYear, "vers le 23 avril "},
            {"E0254185000E0554185000", Phrase, "entre le 2 avril 1850 et le 5 avril 1850"},
            {"F0254185000U0554185000", Phrase, "du 2 avril 1850 au 5 avril 1850"},
            // A period's words take their article before a day only; one with no end starts
            // "à partir de".
            {"F0000185000U0000186000", Phrase, "de 1850 \u00E0 1860"},
            {"F0054185000U0055186000", Phrase, "d'avril 1850 \u00E0 mai 1860"},
            {"U0000185000N0000000000", Phrase, "jusqu'en 1850"},
            {"U0255185000N0000000000", Phrase, "jusqu'au 2 mai 1850"},
            {"F0254185000N0000000000", Phrase, "\u00E0 partir du 2 avril 1850"},
            {"F0000185000N0000000000", Phrase, "\u00E0 partir de 1850"},
            {"F0054185000N0000000000", Phrase, "\u00E0 partir d'avril 1850"},
            // The first of a month is "1er" after any word that stands before its day.
            {"E0154185000N0000000000", Phrase, "le 1er avril 1850"},
            {"F0154185000U0555185000", Phrase, "du 1er avril 1850 au 5 mai 1850"},
            {"U0155185000N0000000000", Phrase, "jusqu'au 1er mai 1850"},
        });

    PhrasingSetup catalan;
    // The article elides before a vowel sound, in numbers as in months: "l'1", "l'11" and
    // "l'abril", but "el 2" and "el maig". A preposition merged with the article has to come apart
    // first, so "abans del" becomes "abans de l'abril" and "fins al" becomes "fins a l'abril". The
    // "de" before a month elides in the same way.
    catalan.phrases.speak("Catalan", {{"DATE_ON", "el"},
                                      {"DATE_IN_M", "el"},
                                      {"DATE_BEFORE", "abans del"},
                                      {"DATE_UNTIL", "fins al"},
                                      {"APRIL", "Abril"},
                                      {"MAY", "Maig"}});
    ExpectPhrases(catalan, {
                               {"E0154185000N0000000000", Phrase, "l'1 d'abril de 1850"},
                               {"E1155185000N0000000000", Phrase, "l'11 de maig de 1850"},
                               {"E0255185000N0000000000", Phrase, "el 2 de maig de 1850"},
                               {"E0054185000N0000000000", Phrase, "l'abril de 1850"},
                               {"B0054185000N0000000000", Phrase, "abans de l'abril de 1850"},
                               {"B0155185000N0000000000", Phrase, "abans de l'1 de maig de 1850"},
                               {"U0055185000N0000000000", Phrase, "fins al maig de 1850"},
                               {"U0054185000N0000000000", Phrase, "fins a l'abril de 1850"},
                           });

    // Italian elides its article before a number spoken with a vowel first, and writes the
    // first of a month as an ordinal; Brazil writes that first as an ordinal too.
    PhrasingSetup italian;
    // Elision goes by the spoken number: 879 starts with "ottocento" and gives "nell'879", while
    // 1100 starts with "mille" and keeps "nel". It reaches merged prepositions too, as in "prima
    // dell'8" and "all'11". The first of the month is no vowel case, because it is read "primo".
    italian.phrases.speak("Italian", {{"DATE_ON", "il"},
                                      {"DATE_IN_Y", "nel"},
                                      {"DATE_IN_M", "nel"},
                                      {"DATE_BEFORE", "prima del"},
                                      {"DATE_FROM", "dal"},
                                      {"DATE_TO", "al"},
                                      {"APRIL", "Aprile"}});
    ExpectPhrases(italian, {
                               {"E0854185000N0000000000", Phrase, "l'8 aprile 1850"},
                               {"E1154185000N0000000000", Phrase, "l'11 aprile 1850"},
                               {"E0154185000N0000000000", Phrase, "il 1\u00B0 aprile 1850"},
                               {"E1254185000N0000000000", Phrase, "il 12 aprile 1850"},
                               {"E0000087900N0000000000", Phrase, "nell'879"},
                               {"E0000110000N0000000000", Phrase, "nel 1100"},
                               {"B0854185000N0000000000", Phrase, "prima dell'8 aprile 1850"},
                               {"E0054185000N0000000000", Phrase, "nell'aprile 1850"},
                               {"F0154185000U1154185000", Phrase,
                                "dal 1\u00B0 aprile 1850 all'11 aprile 1850"},
                           });
    PhrasingSetup brazil;
    brazil.phrases.speak("Portuguese (Brazil)", {{"DATE_ON", "em"}, {"APRIL", "Abril"}});
    ExpectPhrases(brazil, {
                              {"E0154185000N0000000000", Phrase, "em 1\u00BA de abril de 1850"},
                              {"E1154185000N0000000000", Phrase, "em 11 de abril de 1850"},
                          });

    // Finnish "from", "until" and "after" follow the date, in the case each governs.
    PhrasingSetup finnish;
    // DATE_ON and DATE_IN_M are empty, yet the space after them stays, so those phrases begin with
    // one. The month is given in its base form "Huhtikuu" and the rules add the ending:
    // "huhtikuussa" for in, "huhtikuusta" for from, "huhtikuuhun" for until.
    finnish.phrases.speak("Finnish", {{"DATE_ON", ""},
                                      {"DATE_ON_SUFF", "."},
                                      {"DATE_IN_M", ""},
                                      {"DATE_IN_Y", "vuonna"},
                                      {"DATE_ABOUT", "noin"},
                                      {"DATE_BEFORE", "ennen"},
                                      {"DATE_AFTER", "j\u00E4lkeen"},
                                      {"DATE_FROM", "alkaen"},
                                      {"DATE_UNTIL", "asti"},
                                      {"DATE_TO", "\u2013"},
                                      {"APRIL", "Huhtikuu"},
                                      {"MAY", "Toukokuu"}});
    // A bare year is declined through its noun, as "vuotta", "vuoden", "vuodesta" or "vuoteen".
    // Where both ends of a period can be declined, the endings say from and to, and no other word
    // is needed. A start with a day falls back on the dash, with the end in its base form,
    // "toukokuu 1860".
    ExpectPhrases(finnish,
                  {
                      {"E0154185000N0000000000", Phrase, " 1. huhtikuuta 1850"},
                      {"E0054185000N0000000000", Phrase, " huhtikuussa 1850"},
                      {"C0000185000N0000000000", Phrase, "noin vuonna 1850"},
                      {"B0054185000N0000000000", Phrase, "ennen huhtikuuta 1850"},
                      {"B0000185000N0000000000", Phrase, "ennen vuotta 1850"},
                      // "After" follows the genitive: "at the earliest" is no "after".
                      {"A0000185000N0000000000", Phrase, "vuoden 1850 j\u00E4lkeen"},
                      {"A0054185000N0000000000", Phrase, "huhtikuun 1850 j\u00E4lkeen"},
                      {"A0354185000N0000000000", Phrase, "3. huhtikuuta 1850 j\u00E4lkeen"},
                      {"F0054185000N0000000000", Phrase, "huhtikuusta 1850 alkaen"},
                      {"F0000185000N0000000000", Phrase, "vuodesta 1850 alkaen"},
                      {"F0354185000N0000000000", Phrase, "3. huhtikuuta 1850 alkaen"},
                      {"U0054185000N0000000000", Phrase, "huhtikuuhun 1850 asti"},
                      {"U0000185000N0000000000", Phrase, "vuoteen 1850 asti"},
                      {"F0000185000U0000186000", Phrase, "vuodesta 1850 vuoteen 1860"},
                      {"F0054185000U0055186000", Phrase, "huhtikuusta 1850 toukokuuhun 1860"},
                      {"F0354185000U0055186000", Phrase, "3. huhtikuuta 1850 \u2013 toukokuu 1860"},
                      {"F0354185000N0000000000", WithoutYear, "3. huhtikuuta alkaen"},
                      {"E0054185000N0000000000", WithoutYear, "huhtikuussa"},
                  });

    // A bare year after a West Slavic preposition is named by "rok" in the case it governs.
    PhrasingSetup westSlavic[3];
    const char* names[] = {"Polish (Prototype)", "Czech", "Slovak"};
    const char* yearNouns[] = {"roku/rokiem/roku/rokiem", "roku/rokem/roce/lety",
                               "roku/rokom/roku/rokmi"};
    // All three languages get the same Polish prepositions and month, so their results differ only
    // through the language name and the noun forms.
    for (int i = 0; i < 3; ++i)
        westSlavic[i].phrases.speak(names[i], {{"DATE_YEAR_NOUN", yearNouns[i]},
                                               {"DATE_FROM", "od"},
                                               {"DATE_TO", "do"},
                                               {"DATE_UNTIL", "do"},
                                               {"DATE_BEFORE", "przed"},
                                               {"DATE_AFTER", "po"},
                                               {"DATE_ABOUT", "oko\u0142o"},
                                               {"DATE_BETWEEN", "mi\u0119dzy"},
                                               {"DATE_AND", "a"},
                                               {"DATE_ESTIMATED", "szacunkowo"},
                                               {"MARCH", "Marca"}});
    ExpectPhrases(westSlavic[0],
                  {
                      {"F0000187000U0000188000", Phrase, "od roku 1870 do roku 1880"},
                      {"F0053187000U0000188000", Phrase, "od marca 1870 do roku 1880"},
                      {"F0000187000N0000000000", Phrase, "od roku 1870"},
                      {"U0000187000N0000000000", Phrase, "do roku 1870"},
                      {"B0000187000N0000000000", Phrase, "przed rokiem 1870"},
                      {"A0000187000N0000000000", Phrase, "po roku 1870"},
                      {"C0000187000N0000000000", Phrase, "oko\u0142o roku 1870"},
                      {"E0000187000E0000188000", Phrase, "mi\u0119dzy rokiem 1870 a 1880"},
                      {"B0053187000N0000000000", Phrase, "przed marcem 1870"},
                      {"A0053187000N0000000000", Phrase, "po marcu 1870"},
                      {"E0053187000E0053188000", Phrase, "mi\u0119dzy marcem 1870 a marcem 1880"},
                      // A bare year that ends a range of a day or a month names its noun.
                      {"E0353187000E0000188000", Phrase, "mi\u0119dzy 3 marca 1870 a rokiem 1880"},
                      {"E0053187000E0000188000", Phrase, "mi\u0119dzy marcem 1870 a rokiem 1880"},
                      // "About" governs the month's genitive with or without its year; an
                      // estimate's adverb stands first.
                      {"C0053187000N0000000000", WithoutYear, "oko\u0142o marca "},
                      {"K0000187000N0000000000", Phrase, "szacunkowo oko\u0142o roku 1870"},
                      {"K0053187000N0000000000", WithoutYear, "szacunkowo oko\u0142o marca"},
                  });
    // Between two bare years Czech and Slovak count years in the plural.
    ExpectPhrases(westSlavic[1],
                  {{"B0000187000N0000000000", Phrase, "przed rokem 1870"},
                   {"A0000187000N0000000000", Phrase, "po roce 1870"},
                   {"E0000187000E0000188000", Phrase, "mi\u0119dzy lety 1870 a 1880"}});
    ExpectPhrases(westSlavic[2],
                  {{"B0000187000N0000000000", Phrase, "przed rokom 1870"},
                   {"E0000187000E0000188000", Phrase, "mi\u0119dzy rokmi 1870 a 1880"}});

    // Czech and Slovak decline a month after its day too, in the case of the word before the
    // day; Polish keeps the genitive after a day.
    PhrasingSetup czechDays;
    czechDays.phrases.speak("Czech", {{"DATE_BEFORE", "p\u0159ed"},
                                      {"DATE_AFTER", "po"},
                                      {"DATE_BETWEEN", "mezi"},
                                      {"DATE_AND", "a"},
                                      {"DATE_ON_SUFF", "."},
                                      {"MARCH", "B\u0159ezna"}});
    ExpectPhrases(czechDays, {{"B0353187000N0000000000", Phrase, "p\u0159ed 3. b\u0159eznem 1870"},
                              {"A0353187000N0000000000", Phrase, "po 3. b\u0159eznu 1870"},
                              {"E0353187000E0353188000", Phrase,
                               "mezi 3. b\u0159eznem 1870 a 3. b\u0159eznem 1880"}});
    ExpectPhrases(westSlavic[0], {{"B0353187000N0000000000", Phrase, "przed 3 marca 1870"}});

    // A month without a day after "in": the West Slavic locative.
    PhrasingSetup czech;
    czech.phrases.speak("Czech", {{"DATE_IN_M", "v"}, {"FEBRUARY", "\u00DAnora"}});
    ExpectPhrases(czech, {{"E0052185000N0000000000", Phrase, "v \u00FAnoru 1850"},
                          {"E0052185000N0000000000", WithoutYear, "v \u00FAnoru "}});
    // Without its year (the index of dates) a month keeps the "in" of a month, and "about" a
    // year stands alone: "im Jahr" belongs to a year.
    PhrasingSetup germanIndex;
    germanIndex.phrases.speak(
        "German",
        {{"DATE_IN_M", "im"}, {"DATE_IN_Y", "im Jahr"}, {"DATE_ABOUT", "um"}, {"APRIL", "April"}});
    ExpectPhrases(germanIndex, {{"E0054185000N0000000000", WithoutYear, "im April "},
                                {"C0000185000N0000000000", WithoutYear, "um 1850"}});
    PhrasingSetup swedishIndex;
    swedishIndex.phrases.speak("Swedish", {{"DATE_IN_M", "i"},
                                           {"DATE_IN_Y", "\u00E5r"},
                                           {"DATE_ABOUT", "omkring"},
                                           {"APRIL", "April"}});
    ExpectPhrases(swedishIndex, {{"E0054185000N0000000000", WithoutYear, "i april "},
                                 {"C0000185000N0000000000", WithoutYear, "omkring 1850"}});
    // "About" a day keeps the day's article after it: "um den 3. April", "omkring den 3
    // april", Dutch "omstreeks 3 april" (never "am um", "den omkring", "op omstreeks").
    germanIndex.phrases.speak("German", {{"DATE_IN_Y", "im Jahr"},
                                         {"DATE_ABOUT", "um"},
                                         {"DATE_ON", "am"},
                                         {"DATE_ON_SUFF", "."},
                                         {"APRIL", "April"}});
    // The rules supply "den" themselves, since DATE_ON is "am" here. In Swedish, below, "den" is
    // the DATE_ON word and moves behind "omkring"; Dutch drops its "op".
    ExpectPhrases(germanIndex, {{"C0354185000N0000000000", Phrase, "um den 3. April 1850"},
                                {"C0354185000N0000000000", WithoutYear, "um den 3. April "}});
    swedishIndex.phrases.speak("Swedish",
                               {{"DATE_ON", "den"}, {"DATE_ABOUT", "omkring"}, {"APRIL", "April"}});
    ExpectPhrases(swedishIndex, {{"C0354185000N0000000000", Phrase, "omkring den 3 april 1850"},
                                 {"C0354185000N0000000000", WithoutYear, "omkring den 3 april "}});
    PhrasingSetup dutch;
    dutch.phrases.speak("Dutch",
                        {{"DATE_ON", "op"}, {"DATE_ABOUT", "omstreeks"}, {"APRIL", "April"}});
    ExpectPhrases(dutch, {{"C0354185000N0000000000", Phrase, "omstreeks 3 april 1850"},
                          {"C0354185000N0000000000", WithoutYear, "omstreeks 3 april "}});
    PhrasingSetup polish;
    polish.phrases.speak("Polish (Prototype)",
                         {{"DATE_IN_M", "w"}, {"SEPTEMBER", "Wrze\u015Bnia"}});
    ExpectPhrases(polish, {{"E0059185000N0000000000", Phrase, "we wrze\u015Bniu 1850"},
                           {"E1559185000N0000000000", Phrase, "on 15 wrze\u015Bnia 1850"}});
}

// Codes, recorded texts and calendar texts of any shape give some text, never a failure.
TEST(ExtractDate, AnyInputGivesAResult)
{
    PhrasingSetup english;
    english.options.bothDateTypes = true;
    english.options.ignoreDateParenthetics = false;
    english.options.weekdayInForce = true;
    // The fixed seed lets a failure come back with the same input in the same build. One more draw
    // anywhere shifts all the draws after it.
    std::mt19937 random(7);
    // Digits and code letters are mixed with characters that carry meaning in texts, such as
    // parentheses, the apostrophe and the colon, and with two control characters.
    const QString alphabet = QStringLiteral("0123456789ENCKWIABFUQeabcq:()' \u00AC\x01\x10");
    auto text = [&](int length) {
        QString out;
        for (int i = 0; i < length; ++i)
            out += alphabet.at(random() % alphabet.size());
        return out;
    };
    const QString labels[] = {QString(), QStringLiteral("Hebrew/yn: "), QStringLiteral("Julian: "),
                              QStringLiteral("French Republican: ")};
    for (int round = 0; round < 20000; ++round) {
        // About half the codes have the full 22 characters; the others have 0 to 29, so cut and
        // overlong codes occur too.
        const QString code = text(random() % 2 ? 22 : random() % 30);
        const QString alt = labels[random() % 4] + text(random() % 25);
        const int mode = random() % 40;
        english.options.dateFormat = random() % 3;
        english.options.quarterFormat = random() % 4;
        const QString phrase =
            ExtractDate(code, text(random() % 20), alt, mode, english.options, english.phrases);
        // The inputs are short, at most 29 characters of code, 19 of recorded text and 24 behind
        // the label, so a phrase of 1000 would mean runaway growth. The wording is not judged.
        EXPECT_LT(phrase.size(), 1000) << code.toStdString();
    }
    // Numbers this long fit no integer type. The limit of 30000 lies just under the combined
    // length of the three inputs, 30008 with the label, so a phrase holding all of them in full
    // would fail. The format options are those the last random round left.
    const QString huge(10000, QLatin1Char('9'));
    for (int mode = 0; mode < 40; ++mode)
        EXPECT_LT(ExtractDate(huge, huge, QStringLiteral("Hebrew: ") + huge, mode, english.options,
                              english.phrases)
                      .size(),
                  30000);
}

namespace {

// The fixture phrases, counting how often a phrase is read from the table.
class CountingPhrases : public FixturePhrases {
public:
    QString phrase(QStringView tag) const override
    {
        ++reads;
        return FixturePhrases::phrase(tag);
    }
    // Mutable because phrase is const. A test sets it to 0 before a call; if it is still 0
    // afterwards, the call did not look up a phrase through this method.
    mutable int reads = 0;
};

} // namespace

// With the texts of the common phrases read ahead, the commonest dates are written straight from
// the code; every date of every language, style and option comes out as the full steps write it.
TEST(ExtractDate, CommonDatesWrittenStraightMatchTheFullSteps)
{
    struct Language {
        const char* name;
        // The lists stay valid as long as the array because Language is an aggregate. With a
        // constructor taking the list, they would dangle once the array is initialised.
        std::initializer_list<std::pair<const char*, const char*>> phrases;
    };
    // The entries cover shapes that change how words join: a suffix after the day, prepositions of
    // several words, articles in angle brackets or braces, and Catalan "Octubre" with its opening
    // vowel.
    const Language languages[] = {
        {"English (US)", {}},
        {"English (UK)",
         {{"DATE_ON_SUFF", "th"},
          {"DATE_IN_M", "in the month"},
          {"DATE_IN_Y", "in the year"},
          {"DATE_ABOUT", "circa"},
          {"DATE_BEFORE", "ere"},
          {"ERA_AD", "AD"}}},
        {"Dutch", {{"DATE_ON", "op"}, {"DATE_IN_M", "in de maand"}, {"MAY", "Mei"}}},
        {"Italian", {{"DATE_ON", "il"}, {"DATE_ABOUT", "circa"}, {"MAY", "Maggio"}}},
        {"Swedish", {{"DATE_IN_Y", "\u00E5r"}, {"DATE_BEFORE", "f\u00F6re"}}},
        {"Custom", {{"DATE_ON", "ON"}, {"MAY", "MAYDAY"}}},
        {"German", {{"DATE_ON", "am <dem>"}, {"DATE_ON_SUFF", "."}, {"MAY", "Mai"}}},
        {"French", {{"DATE_ON", "le"}, {"DATE_ABOUT", "vers {\u00ACle}"}, {"MAY", "Mai"}}},
        {"French (Belgium)", {{"DATE_ON", "le"}}},
        {"Spanish", {{"DATE_ON", "el {\u00ACel}"}, {"MAY", "Mayo"}}},
        {"Catalan", {{"DATE_ON", "el"}, {"OCTOBER", "Octubre"}}},
        {"Portuguese (Europe)", {{"DATE_ON", "em"}}},
        {"Portuguese (Brazil)", {{"DATE_ON", "em"}}},
        {"Finnish", {{"MAY", "Toukokuu"}}},
    };
    // Repeats weight the draw: E takes 4 of the 16 places, B and C 2 each. The 16 is written out
    // where the letter is drawn and must change with this text; pick would also count the closing
    // zero byte.
    const char qualifiers[] = "EEEEBBCCANKWIFUe";
    const int days[] = {0, 1, 2, 9, 11, 12, 13, 31};
    // Both ways of writing a month are here, 5 and 55 for May, along with values that name no
    // month: 0, 13, 50 and 63.
    const int months[] = {0, 1, 3, 5, 10, 12, 13, 50, 51, 53, 55, 60, 62, 63};
    const int years[] = {0, 1, 5, 99, 100, 999, 1066, 1850, 2024, 9999};
    // N stands twice, so about half the codes hold a single date; the others are a range up to
    // 1860 or a quarter.
    const char* ends[] = {"N0000000000", "N0000000000", "E0000186000", "Q0000000000"};
    const int modes[] = {3, 3, 4, 4, 1, 2, 5, 6, 7, 13, 23, 33};
    const QString recorded[] = {QString(), QStringLiteral("1 MAY 1850 (church book)"),
                                QStringLiteral("(as told)")};
    const QString alt[] = {QString(), QString(), QStringLiteral("Julian: E0155185000N0000000000")};

    std::mt19937 random(29);
    // The array must come in by reference, as sizeof on a pointer or a container would give a
    // wrong count.
    auto pick = [&random](const auto& list) {
        return list[random() % (sizeof(list) / sizeof(list[0]))];
    };
    int straight = 0;
    for (const Language& language : languages) {
        CountingPhrases phrases;
        phrases.speak(language.name, language.phrases);
        DatePhrasingOptions full;
        // Made after speak, so that the era words belong to this language, such as "AD" in the UK
        // entry.
        full.eraTexts = MakeEraTexts(0, phrases);
        for (int round = 0; round < 4000; ++round) {
            full.dateFormat = random() % 3;
            full.bothDateTypes = random() % 4 == 0;
            full.weekdayInForce = random() % 4 == 0;
            full.ignoreDateParenthetics = random() % 2 == 0;
            full.datesAsRecorded = random() % 8 == 0;
            full.reportDataLoading = random() % 2 == 0;
            // Copied after all the options are drawn, so the two sets differ only in phraseTexts
            // and a mismatch can come from nothing else.
            DatePhrasingOptions common = full;
            common.phraseTexts = MakeDatePhraseTexts(phrases);

            // Builds the 22 characters from zero-padded fields of 2, 2, 4 and 2 digits, so the
            // year 5 becomes 0005, followed by a second half of eleven. About a third of the codes
            // get the dual year 51, whatever their year.
            QString code = QStringLiteral("%1%2%3%4%5")
                               .arg(QChar::fromLatin1(qualifiers[random() % 16]))
                               .arg(pick(days), 2, 10, QLatin1Char('0'))
                               .arg(pick(months), 2, 10, QLatin1Char('0'))
                               .arg(pick(years), 4, 10, QLatin1Char('0'))
                               .arg(random() % 3 == 0 ? 51 : 0, 2, 10, QLatin1Char('0')) +
                           QLatin1String(pick(ends));
            // One code in twenty gets an x. The index runs from 1 to 21, so the first letter is
            // spared, but the letter of the second half can be hit.
            if (random() % 20 == 0)
                code[1 + random() % 21] = QLatin1Char('x');
            const int mode = pick(modes);
            const QString said = pick(recorded);
            const QString other = pick(alt);

            // The expected text comes from the same function without preloaded texts, so this test
            // judges agreement; the wording is left to the tables above.
            const QString expected = ExtractDate(code, said, other, mode, full, phrases);
            // The call just made may have read the table, so the count starts again right before
            // the one being measured.
            phrases.reads = 0;
            EXPECT_EQ(ExtractDate(code, said, other, mode, common, phrases), expected)
                << language.name << " " << code.toStdString() << " mode " << mode << " format "
                << full.dateFormat << (full.bothDateTypes ? " both orders" : "")
                << (full.weekdayInForce ? " weekday" : "") << " recorded " << said.toStdString();
            // Counts the calls that gave text without reading a phrase. Only modes ending in 3 or
            // 4 qualify, and empty results are left out, since those could need no phrase in the
            // first place.
            straight +=
                phrases.reads == 0 && mode % 10 >= 3 && mode % 10 <= 4 && !expected.isEmpty();
        }
    }
    // The 14 languages make 56000 calls, so 500 is a low bar. If the preloaded texts stopped being
    // used, the comparisons above would still pass and only this line would fail.
    EXPECT_GT(straight, 500); // the straight way is taken, not only checked

    // Texts read from other phrases are not used.
    CountingPhrases english;
    CountingPhrases dutch;
    dutch.speak("English (US)", {{"DATE_ON", "op"}});
    DatePhrasingOptions options;
    // The texts come from one table while the call below gets another, which bears the name
    // "English (US)" but says "op" for DATE_ON. The language name is thus not enough to accept
    // preloaded texts: the phrase has to follow the table passed in.
    options.phraseTexts = MakeDatePhraseTexts(english);
    EXPECT_EQ(ExtractDate(QStringLiteral("E0155185000N0000000000"), {}, {}, 3, options, dutch),
              QStringLiteral("op 1 May 1850"));
}
