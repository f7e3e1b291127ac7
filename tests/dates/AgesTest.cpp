#include "dates/Ages.h"

#include "dates/DatePhrasing.h"

#include "PhraseFixture.h"
#include "PrintQString.h"

#include <gtest/gtest.h>

#include <random>
#include <utility>

using namespace rw;
using rw::test::FixturePhrases;

namespace {

struct AgeSetup {
    QString age(const char* birth, const char* event, bool rangeStart = false,
                double recorded = 0) const
    {
        return DateAge(false, rangeStart, QString::fromLatin1(birth), {},
                       QString::fromLatin1(event), {}, recorded, context());
    }
    AgeContext context() const { return {options, phrases, christening}; }

    FixturePhrases phrases;
    DatePhrasingOptions options;
    bool christening = false;
};

struct Case {
    const char* birth;
    const char* event;
    bool rangeStart;
    const char* phrase;
};

void ExpectAges(const AgeSetup& setup, std::initializer_list<Case> cases)
{
    for (const Case& c : cases)
        EXPECT_EQ(setup.age(c.birth, c.event, c.rangeStart), QString::fromUtf8(c.phrase))
            << c.birth << " to " << c.event << (c.rangeStart ? " from its start" : "");
}

} // namespace

TEST(DateAge, PhrasesFromTwoDates)
{
    AgeSetup english;
    ExpectAges(
        english,
        {
            {"E1253185000N0000000000", "E0754189200N0000000000", false, ", aged 42 years"},
            {"E1253185000N0000000000", "E1053189200N0000000000", false, ", aged 41 years"},
            {"E1253185000N0000000000", "E1253189200N0000000000", false, ", aged 42 years"},
            {"C0000185000N0000000000", "E0754189200N0000000000", false, ", aged about 41 years"},
            {"B0000185000N0000000000", "E0754189200N0000000000", false,
             ", when older than 42 years"},
            {"E1253185000N0000000000", "A0000189200N0000000000", false,
             ", when older than 42 years"},
            // An upper bound tells the next year: born in 1851 or later, the person is at
            // most 41 on 7 May 1892; dead before 1892, at most 41.
            {"A0000185000N0000000000", "E0754189200N0000000000", false,
             ", when younger than 42 years"},
            {"E1253185000N0000000000", "B0000189200N0000000000", false,
             ", when younger than 42 years"},
            {"E2811186200N0000000000", "B2307193000N0000000000", false,
             ", when younger than 68 years"},
            {"E1253185000N0000000000", "E1056185000N0000000000", false, ", as an infant"},
            {"E1253185000N0000000000", "E1001185100N0000000000", false, ", as an infant"},
            {"K0000185000N0000000000", "E0754189200N0000000000", false, ""},
            {"B0000185000N0000000000", "B0000189000N0000000000", false, ""},
            {"A0000185000N0000000000", "A0000189000N0000000000", false, ""},
            // A range is measured at 1 July of its middle year, as an about-date; from its start
            // when the event is a period worded from its beginning.
            {"E1253185000N0000000000", "A0000189000B0000189400", false, ", aged about 42 years"},
            {"E1253185000N0000000000", "A0000189000B0000189400", true,
             ", from about the age of 40 years"},
            {"E1253185000N0000000000", "F0151185000U0151186000", true, ", from infancy"},
            {"E1253185000N0000000000", "E0754189200N0000000000", true, ", aged 42 years"},
            // A span that opens in or before the year of birth has no age at its middle: the
            // event may have come at the birth.
            {"E1253185000N0000000000", "A0000185000B0000189400", false, ""},
            {"E1253185000N0000000000", "A0000184000B0000189400", false, ""},
            {"E1253185000N0000000000", "F0151185000U0151186000", false, ""},
            {"E1253185000N0000000000", "A0000185100B0000189400", false, ", aged about 22 years"},
            // One that closes within the first year tells the infant's age all through.
            {"E3112199700N0000000000", "A3112199700B0101199800", false, ", as an infant"},
            // A start with its day and month is measured on that day: from 3 February, before
            // the birthday in March, at 29; a range's start stays approximate.
            {"E1253185000N0000000000", "F0352188000U0000189000", true,
             ", from the age of 29 years"},
            {"E1253185000N0000000000", "A0352188000B0000189000", true,
             ", from about the age of 29 years"},
            {"E1253185000N0000000000", "F0000188000U0000189000", true,
             ", from about the age of 30 years"},
            // An event known to its month, in the month of the birthday: the birthday may
            // not have come yet.
            {"E0458198100N0000000000", "E0058201300N0000000000", false, ", aged about 32 years"},
            {"E0058198100N0000000000", "E2058201300N0000000000", false, ", aged about 32 years"},
            {"E0458198100N0000000000", "E2058201300N0000000000", false, ", aged 32 years"},
            {"E0458198100N0000000000", "E0059201300N0000000000", false, ", aged 32 years"},
            {"E0458198100N0000000000", "E0057201300N0000000000", false, ", aged 31 years"},
            // Years before Christ have no year zero.
            {"e0000004400N0000000000", "E0000001000N0000000000", false, ", aged about 53 years"},
            // No year, or a birth after the event: no age.
            {"E1253000000N0000000000", "E0754189200N0000000000", false, ""},
            {"E1253185000N0000000000", "E0754000000N0000000000", false, ""},
            {"E1253189200N0000000000", "E0754185000N0000000000", false, ""},
            {"PARSEFAIL", "E0754189200N0000000000", false, ""},
            {"N0000000000N0000000000", "E0754189200N0000000000", false, ""},
        });

    english.christening = true;
    ExpectAges(english,
               {
                   {"E1253185000N0000000000", "E1056185000N0000000000", false, ""},
                   {"E1253185000N0000000000", "F0151185000U0151186000", true, ", from infancy"},
               });

    // In the year-only format every age of two plain dates is approximate.
    AgeSetup yearOnly;
    yearOnly.options.dateFormat = 2;
    ExpectAges(
        yearOnly,
        {
            {"E1253185000N0000000000", "E0754189200N0000000000", false, ", aged about 42 years"},
            {"E1253185000N0000000000", "E1056185000N0000000000", false, ", as an infant"},
        });
}

TEST(DateAge, DualYearsCountFromTheYearAfterTheSlash)
{
    // A day or a month of a dual year lies in the year after the slash; a year alone stands for
    // the year before it.
    AgeSetup english;
    ExpectAges(
        english,
        {
            // Born 11 FEB 1731/32, died 1 MAR 1750: 18 years.
            {"E1152173132N0000000000", "E0153175000N0000000000", false, ", aged 18 years"},
            {"E1152173102N0000000000", "E0153175000N0000000000", false, ", aged 18 years"},
            {"E0052173132N0000000000", "E0153175000N0000000000", false, ", aged 18 years"},
            // The event's own dual year: died 20 JAN 1749/50, born 1 MAR 1731.
            {"E0153173100N0000000000", "E2051174950N0000000000", false, ", aged 18 years"},
            // A dual year in the year of birth itself.
            {"E1152173132N0000000000", "E0106173200N0000000000", false, ", as an infant"},
            // A year alone: the middle of the year before the slash.
            {"E0000173132N0000000000", "E0153175000N0000000000", false, ", aged about 18 years"},
            {"E0000173132N0000000000", "E0107175000N0000000000", false, ", aged about 19 years"},
            // Digits after the slash that do not follow on change nothing.
            {"E1152173145N0000000000", "E0153175000N0000000000", false, ", aged 19 years"},
        });
    EXPECT_EQ(DateAgeNumber(QStringLiteral("E1152173132N0000000000"), {},
                            QStringLiteral("E0153175000N0000000000"), {}, english.context()),
              18);
    // The slow road, taken in the year-only format, sees a year alone.
    AgeSetup yearOnly;
    yearOnly.options.dateFormat = 2;
    ExpectAges(yearOnly, {{"E1152173132N0000000000", "E0153175000N0000000000", false,
                           ", aged about 19 years"}});
}

TEST(DateAge, RecordedAgesNumbersAndOtherCalendars)
{
    AgeSetup english;
    const QString birth = QStringLiteral("E1253185000N0000000000");
    const QString death = QStringLiteral("E0754189200N0000000000");
    // A recorded age wins over the dates.
    EXPECT_EQ(DateAge(false, false, birth, {}, death, {}, 2042000000, english.context()),
              QStringLiteral(", aged 42 years"));
    EXPECT_EQ(DateAge(false, false, birth, {}, death, {}, -1, english.context()),
              QStringLiteral(", as a child"));
    EXPECT_EQ(DateAge(true, false, birth, {}, death, {}, 1005006000, english.context()),
              QStringLiteral("less than 5 years and 6 months"));
    // Numbers only.
    EXPECT_EQ(DateAge(true, false, birth, {}, death, {}, 0, english.context()),
              QStringLiteral("42 years"));
    EXPECT_EQ(DateAgeNumber(birth, {}, death, {}, english.context()), 42);
    EXPECT_EQ(
        DateAgeNumber(QStringLiteral("B0000185000N0000000000"), {}, death, {}, english.context()),
        42);
    EXPECT_EQ(
        DateAgeNumber(QStringLiteral("E1253000000N0000000000"), {}, death, {}, english.context()),
        std::nullopt);
    // Dates known only in another calendar are measured by their Gregorian equivalent; a single
    // date of another calendar is no period.
    const QString julianBirth = QStringLiteral("Julian: E0151170000N0000000000");
    EXPECT_EQ(DateAge(false, true, {}, julianBirth, QStringLiteral("E1001175000N0000000000"), {}, 0,
                      english.context()),
              QStringLiteral(", aged 49 years"));
    EXPECT_EQ(DateAge(false, true, QStringLiteral("E0101170000N0000000000"), {}, {},
                      QStringLiteral("Julian: E0151175000N0000000000"), 0, english.context()),
              QStringLiteral(", aged 50 years"));

    english.phrases.setPhrase(QStringLiteral("AGE_YEARS_ONLY"), QString());
    EXPECT_EQ(DateAge(true, false, birth, {}, death, {}, 0, english.context()),
              QStringLiteral("42"));
}

TEST(DateAge, GermanAndDanishForms)
{
    AgeSetup german;
    german.phrases.speak("German", {{"AGE_YEARS_ONLY", "Jahren"},
                                    {"AGED_WHEN_OLDER_THAN", "<war1> mit über <age> <war2>"},
                                    {"AGED_ABOUT", "mit etwa <age>"}});
    ExpectAges(
        german,
        {
            {"B0000185000N0000000000", "E0754189200N0000000000", false, ", mit über 42 Jahre war"},
            {"C0000185000N0000000000", "E0754189200N0000000000", false, ", mit etwa 41 Jahren"},
        });

    AgeSetup danish;
    danish.phrases.speak("Danish", {{"AGE_YEARS_ONLY", "år"},
                                    {"AGED_FROM_AGE_ABOUT", "fra ca.  <age>"},
                                    {"AGED_ABOUT", "ca. <age>"}});
    ExpectAges(danish,
               {
                   {"E1253185000N0000000000", "A0000189000B0000189400", true, ", fra ca. 40-år"},
                   {"C0000185000N0000000000", "E0754189200N0000000000", false, ", ca. 41 år"},
               });
}

// "de" elides before the numbers said with a vowel (un, onze), and only before them.
TEST(DateAge, CatalanOfElidesBeforeOneAndEleven)
{
    AgeSetup catalan;
    catalan.phrases.speak("Catalan", {{"AGED", "a l'edat de <age>"},
                                      {"AGED_ABOUT", "a l'edat d'uns <age>"},
                                      {"AGE_YEAR", "any"},
                                      {"AGE_YEARS", "anys"},
                                      {"AGE_YEAR_ONLY", "any"},
                                      {"AGE_YEARS_ONLY", "anys"},
                                      {"AGE_LESS_THAN", "menys de"}});
    ExpectAges(
        catalan,
        {
            {"E1253185000N0000000000", "E1253185100N0000000000", false, ", a l'edat d'1 any"},
            {"E1253185000N0000000000", "E1253186100N0000000000", false, ", a l'edat d'11 anys"},
            {"E1253185000N0000000000", "E1253186000N0000000000", false, ", a l'edat de 10 anys"},
            {"E1253185000N0000000000", "E1253196100N0000000000", false, ", a l'edat de 111 anys"},
            // The plural "uns" (about) takes no single year.
            {"C0000185000N0000000000", "E0754185200N0000000000", false,
             ", a l'edat d'1 any aproximadament"},
            {"C0000185000N0000000000", "E0754186200N0000000000", false, ", a l'edat d'uns 11 anys"},
            {"C0000185000N0000000000", "E0754185300N0000000000", false, ", a l'edat d'uns 2 anys"},
        });
    EXPECT_EQ(DescribeAge(false, 1001000000, catalan.phrases),
              QStringLiteral("a l'edat de menys d'1 any"));
    EXPECT_EQ(DescribeAge(false, 2018000000, catalan.phrases),
              QStringLiteral("a l'edat de 18 anys"));
}

// French says an age of one unit alone in words, and "de" elides before it; a count of more,
// or one unit among others, keeps its digits.
TEST(DateAge, FrenchSaysAnAgeOfOneInWords)
{
    AgeSetup french;
    french.phrases.speak("French",
                         {{"AGED", "\u00E2g\u00E9 de <age>"},
                          {"AGED_ABOUT", "\u00E2g\u00E9 de <age> environ"},
                          {"AGED_WHEN_OLDER_THAN", "\u00E2g\u00E9 de plus de <age>"},
                          {"AGED_FROM_AGE", "\u00E0 partir de l'\u00E2ge de <age>"},
                          {"AGED_FROM_AGE_ABOUT", "\u00E0 partir de l'\u00E2ge d'environ <age>"},
                          {"AGE_YEAR", "<age> an"},
                          {"AGE_YEARS", "<age> ans"},
                          {"AGE_MONTH", "<age> mois"},
                          {"AGE_DAY", "<age> jour"},
                          {"AGE_DAYS", "<age> jours"},
                          {"AGE_YEAR_ONLY", "an"},
                          {"AGE_YEARS_ONLY", "ans"},
                          {"AGE_LESS_THAN", "moins de"},
                          {"GENERAL_AND", "et"}});
    french.phrases.setNumberText(1, QStringLiteral("un"));
    ExpectAges(french, {
                           {"E1253185000N0000000000", "E1253185100N0000000000", false,
                            ", \u00E2g\u00E9 d'un an"},
                           {"C0000185000N0000000000", "E0754185200N0000000000", false,
                            ", \u00E2g\u00E9 d'un an environ"},
                           {"E1253185000N0000000000", "A0000185100N0000000000", false,
                            ", \u00E2g\u00E9 de plus d'un an"},
                           {"E1253185000N0000000000", "E1253186100N0000000000", false,
                            ", \u00E2g\u00E9 de 11 ans"},
                       });
    EXPECT_EQ(DescribeAge(false, 1001000000, french.phrases),
              QStringLiteral("\u00E2g\u00E9 de moins d'un an"));
    EXPECT_EQ(DescribeAge(false, 2000000001, french.phrases),
              QStringLiteral("\u00E2g\u00E9 d'un jour"));
    EXPECT_EQ(DescribeAge(false, 2001001000, french.phrases),
              QStringLiteral("\u00E2g\u00E9 de 1 an et 1 mois"));
    EXPECT_EQ(DateAge(true, false, QStringLiteral("E1253185000N0000000000"), {},
                      QStringLiteral("E1253185100N0000000000"), {}, 0, french.context()),
              QStringLiteral("un an"));
}

TEST(DescribeAge, RecordedAgeCodes)
{
    FixturePhrases english;
    struct Case {
        double code;
        bool numberOnly;
        const char* text;
    } cases[] = {
        {0, false, ""},
        {-1, false, "as a child"},
        {-2, false, "as an infant"},
        {-3, false, "stillborn"},
        {-4, false, ""},
        {12345, false, ""},
        {1005006000, false, "aged less than 5 years and 6 months"},
        {1005006000, true, "less than 5 years and 6 months"},
        {2042003010, false, "aged 42 years, 3 months and 10 days"},
        {3000000010, false, "aged more than 10 days"},
        {2000007000, true, "7 months"},
        {2001001001, false, "aged 1 year, 1 month and 1 day"},
        {1001000000, true, "less than 1 year"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DescribeAge(c.numberOnly, c.code, english), QString::fromUtf8(c.text))
            << qint64(c.code);

    // The languages whose age phrase puts its words after the age.
    const struct {
        const char* language;
        const char* aged;
        const char* text;
    } placed[] = {
        {"Swedish", "<age> gammal", "42 years gammal"},
        {"Danish", "<age> gammel", "42 years gammel"},
    };
    for (const auto& p : placed) {
        FixturePhrases phrases;
        phrases.speak(p.language, {{"AGED", p.aged}});
        EXPECT_EQ(DescribeAge(false, 2042000000, phrases), QString::fromUtf8(p.text)) << p.language;
    }
}

// Finnish ages are adjectives in the case of their sentence; with months or days, genitives.
TEST(FinnishAgeWords, AgesBecomeAdjectivesInTheirCase)
{
    const struct {
        const char* phrases; // as the Finnish phrases write them
        const char* finnish;
    } cases[] = {
        {", 46 vuotta vanhana", ", 46-vuotiaana"},
        {", noin 1 vuoden vanhana paikassa Salem", ", noin 1-vuotiaana paikassa Salem"},
        {", yli 25 vuotta vanhana", ", yli 25-vuotiaana"},
        {", noin 41 vuotta vanhasta alkaen", ", noin 41-vuotiaasta alkaen"},
        {", kun Mary oli 46 vuotta vanha", ", kun Mary oli 46-vuotias"},
        {"kun John oli 30 vuotta vanha ja Mary noin 25 vuotta vanha;",
         "kun John oli 30-vuotias ja Mary noin 25-vuotias;"},
        {"kun John oli 42 vuotta, 6 kuukautta ja 9 p\u00E4iv\u00E4\u00E4 vanha ja Mary lapsena "
         "vanha;",
         "kun John oli 42 vuoden, 6 kuukauden ja 9 p\u00E4iv\u00E4n ik\u00E4inen ja Mary lapsi;"},
        {"vastaavasti noin 45 vuotta ja noin 40 vuotta vanhoina",
         "vastaavasti noin 45- ja noin 40-vuotiaina"},
        {", 2 vuotta ja 3 kuukautta vanhana", ", 2 vuoden ja 3 kuukauden ikäisenä"},
        {", alle 5 päivää vanhana", ", alle 5 päivän ikäisenä"},
        {", vauvana", ", vauvana"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FinnishAgeWords(QString::fromUtf8(c.phrases)), QString::fromUtf8(c.finnish));
}

// One year, month or day takes the singular where the language file has one, and the plural
// where it has none.
TEST(DateAge, OneYearInTheSingular)
{
    AgeSetup setup;
    ExpectAges(setup,
               {{"E1253185000N0000000000", "E1253185100N0000000000", false, ", aged 1 year"},
                {"C0000185000N0000000000", "E0754185200N0000000000", false, ", aged about 1 year"},
                {"E1253185000N0000000000", "E1253185200N0000000000", false, ", aged 2 years"}});
    EXPECT_EQ(DateAge(true, false, QStringLiteral("E1253185000N0000000000"), {},
                      QStringLiteral("E1253185100N0000000000"), {}, 0, setup.context()),
              QStringLiteral("1 year"));
    AgeSetup plainOnly;
    plainOnly.phrases.speak("Dutch",
                            {{"AGE_YEAR_ONLY", ""}, {"AGE_YEAR", ""}, {"AGED", "<age> oud"}});
    EXPECT_EQ(plainOnly.age("E1253185000N0000000000", "E1253185100N0000000000"),
              QStringLiteral(", 1 years oud"));
    EXPECT_EQ(DescribeAge(false, 2001000000, plainOnly.phrases), QStringLiteral("1 years oud"));
}

// Polish years after a participle are a count ("mając 43 lata"), after "w wieku" and after a
// qualifier that governs the genitive they keep it ("w wieku 43 lat", "mając około 33 lat").
TEST(DateAge, PolishYearsAfterAParticipleAreACount)
{
    AgeSetup polish;
    polish.phrases.speak("Polish (Prototype)", {{"AGED", "w wieku <age>"},
                                                {"AGED_FROM_AGE", "mając <age>"},
                                                {"AGED_FROM_AGE_ABOUT", "mając około <age>"},
                                                {"AGE_YEAR_ONLY", "roku"},
                                                {"AGE_YEARS_ONLY", "lat"},
                                                {"AGE_COUNT_LEADS", "mając,liczącą,liczącą ponad"},
                                                {"AGE_YEARS_COUNTED", "rok/lata/lat"}});
    ExpectAges(polish,
               {{"E1253185000N0000000000", "F1253189300U0000190000", true, ", mając 43 lata"},
                {"E1253185000N0000000000", "F1253185100U0000190000", true, ", mając 1 rok"},
                {"E1253185000N0000000000", "F1253186300U0000190000", true, ", mając 13 lat"},
                {"C0000185000N0000000000", "F1253189300U0000190000", true, ", mając około 42 lat"},
                {"E1253185000N0000000000", "E1253189300N0000000000", false, ", w wieku 43 lat"}});
    const struct {
        const char* text;
        const char* counted;
    } counts[] = {
        {"liczącą 22 lat", "liczącą 22 lata"},
        {"liczącą 12 lat", "liczącą 12 lat"},
        {"liczącą 104 lat", "liczącą 104 lata"},
        {"liczącą 25 lat", "liczącą 25 lat"},
        {"liczącą ponad 32 lat", "liczącą ponad 32 lata"},
        {"liczącą poniżej 32 lat", "liczącą poniżej 32 lat"},
        {"w wieku 22 lat", "w wieku 22 lat"},
    };
    for (const auto& c : counts)
        EXPECT_EQ(YearsAsCount(QString::fromUtf8(c.text), polish.phrases),
                  QString::fromUtf8(c.counted));
}

TEST(DescribeDateAge, DateThenAge)
{
    FixturePhrases phrases;
    DatePhrasingOptions options;
    const AgeContext context{options, phrases};
    const EventDates birth{QStringLiteral("E1253185000N0000000000"), {}, {}, 0};
    const EventDates death{QStringLiteral("E0754189200N0000000000"), {}, {}, 0};
    const EventDates noDeath;
    const EventDates marriage{QStringLiteral("E0156187500N0000000000"), {}, {}, 0};
    const EventDates burial{QStringLiteral("E1054189200N0000000000"), {}, {}, 0};
    const EventDates undated;

    EXPECT_EQ(DescribeDateAge(birth, death, marriage, false, true, context),
              QStringLiteral("on 1 June 1875, aged 25 years"));
    EXPECT_EQ(DescribeDateAge(birth, death, marriage, false, false, context),
              QStringLiteral("on 1 June 1875"));
    EXPECT_EQ(DescribeDateAge(birth, death, marriage, true, true, context), QString());
    EXPECT_EQ(DescribeDateAge(birth, death, burial, false, true, context),
              QStringLiteral("on 10 April 1892"));
    EXPECT_EQ(DescribeDateAge(birth, death, death, false, true, context),
              QStringLiteral("on 7 April 1892, aged 42 years"));
    EXPECT_EQ(DescribeDateAge(birth, noDeath, burial, false, true, context),
              QStringLiteral("on 10 April 1892, aged 42 years"));
    EXPECT_EQ(DescribeDateAge(birth, death, undated, false, true, context), QString());

    EXPECT_TRUE(PastLifetimeEvent(birth, death, burial, context));
    EXPECT_FALSE(PastLifetimeEvent(birth, death, death, context));
    EXPECT_FALSE(PastLifetimeEvent(birth, noDeath, burial, context));
    EXPECT_FALSE(PastLifetimeEvent(birth, death, undated, context));
}

// A rite done for the dead long after their time, with no death in the file: no age where the
// person cannot have been alive, counted as a person with no death is counted living.
TEST(DescribeDateAge, NoAgeOverALifetimeWithoutADeath)
{
    FixturePhrases phrases;
    DatePhrasingOptions options;
    const AgeContext context{options, phrases};
    const EventDates birth{QStringLiteral("C0000159300N0000000000"), {}, {}, 0};
    const EventDates noDeath;
    const EventDates undatedDeath{{}, QStringLiteral("Y"), {}, 0};
    const EventDates laterDeath{QStringLiteral("E0000170400N0000000000"), {}, {}, 0};
    const EventDates baptism{QStringLiteral("E1352193700N0000000000"), {}, {}, 0};
    const EventDates atTheLimit{QStringLiteral("E0000170300N0000000000"), {}, {}, 0};
    const EventDates pastTheLimit{QStringLiteral("E0000170400N0000000000"), {}, {}, 0};

    EXPECT_EQ(DescribeDateAge(birth, noDeath, baptism, false, true, context),
              QStringLiteral("on 13 February 1937"));
    EXPECT_EQ(DescribeDateAge(birth, undatedDeath, baptism, false, true, context),
              QStringLiteral("on 13 February 1937"));
    EXPECT_FALSE(PastLifetimeEvent(birth, noDeath, atTheLimit, context));
    EXPECT_TRUE(PastLifetimeEvent(birth, noDeath, pastTheLimit, context));
    // A dated death is the person's own end, however long the life.
    EXPECT_FALSE(PastLifetimeEvent(birth, laterDeath, pastTheLimit, context));
    EXPECT_TRUE(PastLifetimeEvent(birth, laterDeath, baptism, context));
}

// Dates further apart than any human life are a fault of the data (a year typed "187"): they
// give no age, neither in a sentence nor as a number for the averages, while the oldest age on
// record still stands.
TEST(DateAge, NoAgeBeyondTheLongestLife)
{
    AgeSetup english;
    ExpectAges(english,
               {
                   {"E2301018700N0000000000", "E1503190300N0000000000", false, ""},
                   {"E0101178000N0000000000", "E0201190300N0000000000", false, ""},
                   {"E0101178000N0000000000", "E0201190300N0000000000", true, ""},
                   {"E0101178100N0000000000", "E0201190200N0000000000", false, ", aged 121 years"},
               });
    const auto number = [&](const char* birth, const char* event) {
        return DateAgeNumber(QString::fromLatin1(birth), {}, QString::fromLatin1(event), {},
                             english.context());
    };
    EXPECT_EQ(number("E2301018700N0000000000", "E1503190300N0000000000"), std::nullopt);
    EXPECT_EQ(number("E0101178000N0000000000", "E0201190200N0000000000"), 122);
    EXPECT_EQ(number("E0101178000N0000000000", "E0201190300N0000000000"), std::nullopt);
    EXPECT_EQ(number("E1253185000N0000000000", "A0000185000B0000189400"), std::nullopt);
}

// The bare age that goes into a phrase of two ages ("aged <hisage> and <herage> respectively")
// keeps its bound and its about: the words the qualified phrase adds to the plain one, or where
// the qualified phrase is none of the plain one's ("con menos de <age>" beside "a la edad de
// <age>"), the words of a recorded age's bound.
TEST(QualifiedDateAge, BoundsAndAboutsStayWithTheAge)
{
    using Phrases = std::initializer_list<std::pair<const char*, const char*>>;
    const struct {
        const char* language;
        Phrases phrases;
        const char* under;
        const char* over;
        const char* about;
    } languages[] = {
        {"English (UK)",
         {{"AGED", "aged <age>"},
          {"AGED_ABOUT", "aged about <age>"},
          {"AGED_WHEN_OLDER_THAN", "aged over <age>"},
          {"AGED_WHEN_YOUNGER_THAN", "aged under <age>"}},
         "under 11 years",
         "over 11 years",
         "about 9 years"},
        {"Spanish",
         {{"AGED", "a la edad de <age>"},
          {"AGED_ABOUT", "a la edad de aproximadamente <age>"},
          {"AGED_WHEN_OLDER_THAN", "con más de <age>"},
          {"AGED_WHEN_YOUNGER_THAN", "con menos de <age>"},
          {"AGE_LESS_THAN", "menos de <age>"},
          {"AGE_MORE_THAN", "más de <age>"},
          {"AGE_YEARS_ONLY", "años"}},
         "menos de 11 años",
         "más de 11 años",
         "aproximadamente 9 años"},
        {"Catalan",
         {{"AGED", "a l'edat de <age>"},
          {"AGED_ABOUT", "a l'edat d'uns <age>"},
          {"AGED_WHEN_OLDER_THAN", "amb més de <age>"},
          {"AGED_WHEN_YOUNGER_THAN", "amb menys de <age>"},
          {"AGE_LESS_THAN", "menys de <age>"},
          {"AGE_MORE_THAN", "més de <age>"},
          {"AGE_YEARS_ONLY", "anys"}},
         "menys d'11 anys",
         "més d'11 anys",
         "uns 9 anys"},
        {"Italian",
         {{"AGED", "all'età di <age>"},
          {"AGED_ABOUT", "all'età di circa <age>"},
          {"AGED_WHEN_OLDER_THAN", "a più di <age>"},
          {"AGED_WHEN_YOUNGER_THAN", "a meno di <age>"},
          {"AGE_LESS_THAN", "meno di <age>"},
          {"AGE_MORE_THAN", "più di <age>"},
          {"AGE_YEARS_ONLY", "anni"}},
         "meno di 11 anni",
         "più di 11 anni",
         "circa 9 anni"},
        {"German",
         {{"AGED", "im Alter von <age>"},
          {"AGED_ABOUT", "im Alter von etwa <age>"},
          {"AGED_WHEN_OLDER_THAN", "älter als <age>"},
          {"AGED_WHEN_YOUNGER_THAN", "jünger als <age>"},
          {"AGE_LESS_THAN", "unter <age>"},
          {"AGE_MORE_THAN", "über <age>"},
          {"AGE_YEARS_ONLY", "Jahren"}},
         "unter 11 Jahren",
         "über 11 Jahren",
         "etwa 9 Jahren"},
    };
    for (const auto& l : languages) {
        AgeSetup setup;
        setup.phrases.speak(l.language, l.phrases);
        auto age = [&](const char* birth, const char* event) {
            return QualifiedDateAge(QString::fromLatin1(birth), {}, QString::fromLatin1(event), {},
                                    0, setup.context());
        };
        EXPECT_EQ(age("E1253185000N0000000000", "B0000186100N0000000000"),
                  QString::fromUtf8(l.under))
            << l.language;
        EXPECT_EQ(age("E1253185000N0000000000", "A0000186100N0000000000"),
                  QString::fromUtf8(l.over))
            << l.language;
        EXPECT_EQ(age("C0000185000N0000000000", "E0754186000N0000000000"),
                  QString::fromUtf8(l.about))
            << l.language;
    }
}

TEST(DateAge, HeldWordingsAsReadFromThePhrases)
{
    struct Language {
        const char* name;
        std::initializer_list<std::pair<const char*, const char*>> phrases;
    };
    const Language languages[] = {
        {"English (US)", {}},
        {"German",
         {{"AGE_YEARS_ONLY", "Jahren"},
          {"AGED_WHEN_OLDER_THAN", "<war1> mit über <age> <war2>"},
          {"AGED_ABOUT", "mit etwa <age>"}}},
        {"Danish", {{"AGE_YEARS_ONLY", "år"}, {"AGED_FROM_AGE_ABOUT", "fra ca.  <age>"}}},
    };
    const char qualifiers[] = "EBCAabce";
    std::mt19937 random(13);
    const auto code = [&] {
        return QStringLiteral("%1%2%3%4%5")
                   .arg(QChar::fromLatin1(qualifiers[random() % 8]))
                   .arg(int(random() % 29), 2, 10, QLatin1Char('0'))
                   .arg(int(random() % 13), 2, 10, QLatin1Char('0'))
                   .arg(int(1800 + random() % 100), 4, 10, QLatin1Char('0'))
                   .arg(0, 2, 10, QLatin1Char('0')) +
               (random() % 3 == 0 ? QStringLiteral("B0000189500") : QStringLiteral("N0000000000"));
    };
    for (const Language& language : languages) {
        AgeSetup plain;
        plain.phrases.speak(language.name, language.phrases);
        DatePhrasingOptions held = plain.options;
        held.phraseTexts = MakeDatePhraseTexts(plain.phrases);
        for (int round = 0; round < 3000; ++round) {
            const QString birth = code();
            const QString event = code();
            const bool numberOnly = random() % 4 == 0;
            const bool rangeStart = random() % 2 == 0;
            plain.christening = random() % 3 == 0;
            const AgeContext heldContext{held, plain.phrases, plain.christening};
            ASSERT_EQ(DateAge(numberOnly, rangeStart, birth, {}, event, {}, 0, heldContext),
                      DateAge(numberOnly, rangeStart, birth, {}, event, {}, 0, plain.context()))
                << birth.toStdString() << " to " << event.toStdString() << " in " << language.name;
        }
    }
}

// The qualifier letter of either date in both cases (lower case: a year before Christ), and
// months known or not: the years counted and the phrase chosen.
TEST(DateAge, QualifierLettersInEitherCase)
{
    AgeSetup english;
    const struct {
        const char* birth;
        const char* event;
        const char* phrase;
        int years; // -1: none
    } cases[] = {
        {"E1253185000N0000000000", "E0754189200N0000000000", ", aged 42 years", 42},
        {"A1253185000N0000000000", "B0754189200N0000000000", ", when younger than 43 years", 42},
        {"C0000185000N0000000000", "E0000189200N0000000000", ", aged about 42 years", 42},
        {"b0000005000N0000000000", "a0000000200N0000000000", ", when older than 48 years", 48},
        {"e1253005000N0000000000", "E0754001000N0000000000", ", aged 59 years", 59},
        {"e1253005000N0000000000", "e0754000200N0000000000", ", aged 48 years", 48},
        {"c0053005000N0000000000", "E0000002000N0000000000", ", aged about 69 years", 69},
        {"E0000185000N0000000000", "E0700185000N0000000000", ", as an infant", 0},
        {"N0000000000N0000000000", "E0754189200N0000000000", "", -1},
    };
    for (const auto& c : cases) {
        const QString birth = QString::fromLatin1(c.birth), event = QString::fromLatin1(c.event);
        const std::optional<int> years = DateAgeNumber(birth, {}, event, {}, english.context());
        EXPECT_EQ(english.age(c.birth, c.event), QString::fromUtf8(c.phrase)) << c.birth;
        EXPECT_EQ(years.value_or(-1), c.years) << c.birth << " to " << c.event;
    }
}
