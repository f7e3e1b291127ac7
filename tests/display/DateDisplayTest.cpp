/*
 * Checks how date text is turned into words for display, and how parsed dates are written back in
 * standard form. PrettyDate works through a DisplayContext, which keeps the parts of the last date
 * read, so several tests run many dates through one context. The language tests give the
 * RunContext a word table or a language file before they ask for a date. Others cover the cached
 * event date, ranges that lack an end, and dual years checked key by key.
 */
#include "display/DateDisplay.h"

#include "DisplayFixture.h"

#include "i18n/GuiStrings.h"
#include "support/TestPaths.h"

using namespace rw;
using namespace rw::testing;

namespace {

// Translations of a few display words, as a language file gives them.
class Words : public TextLookup {
public:
    // A word missing from the table comes back in English, which is why "From" and "to" stay
    // English in the Catalan case below.
    QHash<QString, QString> table;
    QString GuiStr(const QString& english) const override { return table.value(english, english); }
};

class DateDisplay : public DisplayTest {};

TEST_F(DateDisplay, ShownInEnglish)
{
    // The calendar name comes first and the qualifier second, as in "Julian Before 1700". A
    // qualifier inside a range is shown in brackets after its year instead, and text that is no
    // date comes back unchanged.
    const struct {
        const char* date;
        const char* shown;
    } cases[] = {
        {"ABT 5 JAN 1900", "About 5 January 1900"},
        {"@#DJULIAN@ 1700", "Julian 1700"},
        {"@#DJULIAN@ BEF 1700", "Julian Before 1700"},
        {"@#DJULIAN@ ABT 1700", "Julian About 1700"},
        {"BET 1890 AND 1895 B.C.", "Between 1890 and 1895 B.C."},
        {"BET EST 1890 AND 1895", "Between 1890 (estimated) and 1895"},
        {"FROM 1850 TO 1860", "From 1850 to 1860"},
        {"FROM 1850", "From 1850"},
        {"CAL 1850", "Calculated 1850"},
        {"INT 1900 (the year of the flood)", "Interpreted as 1900 (the year of the flood)"},
        {"@#DHEBREW@ 1 TSH 5600", "Hebrew 1 Tishrei 5600"},
        {"@#DFRENCH R@ 3 VEND 2", "French Republican 3 Vendemiaire 2"},
        {"", ""},
        {"a few words", "a few words"},
    };
    // One context serves all cases, so parts left behind by one date would show up in the next.
    for (const auto& c : cases)
        EXPECT_EQ(PrettyDate(d, c.date), c.shown) << c.date;
}

// Asking for either value fills both fields. The first half asks for the shown date and finds the
// year key set, the second asks for the year and finds the shown date set.
TEST_F(DateDisplay, EventCacheHoldsTheShownDateAndTheYearTogether)
{
    const Row p = addIndi("I1");
    const Row dual = addIndiEvent(p, "BIRT", "ABT 1750/51");
    EXPECT_EQ(CachedEventDate(d, t().EventRecords[dual]), "About 1750/51");
    // Of a dual year only the first year becomes the key: 1750/51 gives 1750.
    EXPECT_EQ(t().EventRecords[dual].DateKey, "1750");
    const Row words = addIndiEvent(p, "DEAT", "in the war");
    EXPECT_EQ(CachedEventYear(d, t().EventRecords[words]), "");
    EXPECT_EQ(t().EventRecords[words].DisplayDate, "in the war");
}

TEST_F(DateDisplay, EmptyTextLeavesNoParts)
{
    // A full date is read first, so that Kind and LastDateRead have something to lose when the
    // empty text follows.
    PrettyDate(d, "12 MAR 1850");
    EXPECT_EQ(PrettyDate(d, ""), "");
    EXPECT_EQ(d.ParsedDateParts.Kind, 0);
    EXPECT_FALSE(d.LastDateRead);
}

TEST(DateDisplayLanguage, WordsOfTheInterfaceLanguageAndCatalanElision)
{
    Words words;
    // The table's month words carry their own preposition, so "5" and "de gener" join without any
    // grammar rule. The rule for shortening it comes in only with the language name set further
    // down.
    words.table = {{"January", "de gener"},
                   {"About", "Ungefähr"},
                   {"October", "d'octubre"},
                   {"August", "de Agost"}};
    RunContext ctx;
    ctx.setTextLookup(words);
    RecordStore store{ctx};
    DisplayContext d{store};
    EXPECT_EQ(PrettyDate(d, "ABT 5 JAN 1900"), QString::fromUtf8("Ungefähr 5 de gener 1900"));

    // The same table now gives different text. "Ungefähr" gives way to the built-in Catalan
    // phrase, its "de" becomes "d'" before 1 and 11, and "de Agost" becomes "d'Agost". Before 1860
    // the full "de" stays, and inside a range the phrase starts in lower case.
    d.setGuiLanguage("Catalan");
    EXPECT_EQ(PrettyDate(d, "ABT 1 JAN 1900"), "Al voltant d'1 de gener 1900");
    EXPECT_EQ(PrettyDate(d, "ABT 11 JAN 1900"), "Al voltant d'11 de gener 1900");
    EXPECT_EQ(PrettyDate(d, "5 AUG 1900"), "5 d'Agost 1900");
    EXPECT_EQ(PrettyDate(d, "FROM 1850 TO ABT 1860"), "From 1850 to al voltant de 1860");
}

// A month after a day number takes the form the language gives it there (the genitive of Polish,
// Czech and Slovak, the partitive of Finnish), a month without a day keeps its name; the shipped
// string files say which. English and German have one form.
TEST(DateDisplayLanguage, MonthAfterADayTakesTheLanguagesFormForIt)
{
    const struct {
        const char* file;
        const char* withDay;    // 25 JUL 1915
        const char* withoutDay; // JUL 1915
        const char* julian;     // the end of @#DJULIAN@ BEF 5 JAN 1700
    } cases[] = {
        {"Polski", "25 lipca 1915", "lipiec 1915", "5 stycznia 1700"},
        {"Cestina", "25 července 1915", "červenec 1915", "5 ledna 1700"},
        {"Slovencina", "25 júla 1915", "júl 1915", "5 januára 1700"},
        {"Finnish", "25 heinäkuuta 1915", "heinäkuu 1915", "5 tammikuuta 1700"},
        {"Deutsch", "25 Juli 1915", "Juli 1915", "5 Januar 1700"},
        {"English_us", "25 July 1915", "July 1915", "5 January 1700"},
    };
    for (const auto& c : cases) {
        // Strings, store and context are built anew for each language, so no word of the language
        // before can remain.
        GuiStrings strings;
        strings.LoadGUIStringFile(rw::test::SourceDataPath("/Languages/Interface/") + c.file +
                                  ".str");
        RunContext ctx;
        ctx.setTextLookup(strings);
        RecordStore store{ctx};
        DisplayContext d{store};
        EXPECT_EQ(PrettyDate(d, "25 JUL 1915"), QString::fromUtf8(c.withDay)) << c.file;
        EXPECT_EQ(PrettyDate(d, "JUL 1915"), QString::fromUtf8(c.withoutDay)) << c.file;
        // Only the end is compared, because the words for the calendar and for "before" are
        // translated too.
        EXPECT_TRUE(
            PrettyDate(d, "@#DJULIAN@ BEF 5 JAN 1700").endsWith(QString::fromUtf8(c.julian)))
            << c.file;
        // The Hebrew and French Republican months have one form.
        EXPECT_TRUE(PrettyDate(d, "@#DHEBREW@ 1 TSH 5600")
                        .endsWith(QStringLiteral("1 ") + strings.GuiStr(QStringLiteral("Tishrei")) +
                                  QStringLiteral(" 5600")))
            << c.file;
    }
}

TEST_F(DateDisplay, StandardFormWrittenBack)
{
    // Spelling is made uniform on the way: "800 BC" becomes "800 B.C." and "ABOUT" becomes "ABT".
    // The standard form also drops a qualifier inside a FROM and TO range, so "TO ABT 1860" is
    // written as "TO 1860".
    const struct {
        const char* date;
        const char* standard;
    } cases[] = {
        {"@#DJULIAN@ ABT 5 JAN 1700", "@#DJULIAN@ ABT 5 JAN 1700"},
        {"bet 1900 and 1910", "BET 1900 AND 1910"},
        {"FROM 3 MAR 1850 TO 1860", "FROM 3 MAR 1850 TO 1860"},
        {"FROM 1850", "FROM 1850"},
        {"INT 1900 (the year of the flood)", "INT 1900 (the year of the flood)"},
        {"INT 1900", "INT 1900"},
        {"800 BC", "800 B.C."},
        {"ABOUT 1850", "ABT 1850"},
        {"FROM 1850 TO ABT 1860", "FROM 1850 TO 1860"},
        {"@#DHEBREW@ 1 TSH 5600", "@#DHEBREW@ 1 TSH 5600"},
        {"@#DFRENCH R@ VEND 2", "@#DFRENCH R@ VEND 2"},
    };
    for (const auto& c : cases) {
        // Formatting reads the parts that this call fills, so a failed parse ends the test before
        // parts that don't belong to the text are compared.
        ASSERT_TRUE(ProcessDate(c.date, false, 0, d.ParsedDateParts, d.parser())) << c.date;
        EXPECT_EQ(FormatEncodedDate(d.ParsedDateParts, true), c.standard) << c.date;
    }
    // With false as the second argument the inner ABT is kept, which shows that the parser stored
    // it and the standard form left it out.
    ASSERT_TRUE(ProcessDate("FROM 1850 TO ABT 1860", false, 0, d.ParsedDateParts, d.parser()));
    EXPECT_EQ(FormatEncodedDate(d.ParsedDateParts, false), "FROM 1850 TO ABT 1860");
}

TEST(FormatEncodedDate, RangeWithoutItsSecondPartHasNoStandardForm)
{
    // The parts are filled by hand. Index 1 holds the start of the range and index 2 its end, and
    // until the end is there the result is empty rather than half a range.
    DateParts p;
    p.Kind = DateParts::Between;
    p.Year[1] = "1900";
    EXPECT_EQ(FormatEncodedDate(p, true), "");
    p.Year[2] = "1910";
    EXPECT_EQ(FormatEncodedDate(p, true), "BET 1900 AND 1910");
}

TEST_F(DateDisplay, DualYearWhileTypingAndOnOk)
{
    // The second part must be the last two digits of the following year: 1700 takes 01 and 1699
    // takes 00. When final is false, a beginning that can still grow into the right answer passes.
    // So 1709/1 is accepted on the way to 1709/10, but 1700/1 is refused because 01 starts with 0.
    const struct {
        const char* text;
        bool final;
        bool valid;
    } cases[] = {
        {"1700/01", true, true},  {"1699/00", true, true}, {"1700/1", true, false},
        {"1700/02", true, false}, {"170/71", true, false}, {"1700/", true, false},
        {"1700", true, true},     {"1700/", false, true},  {"1700/0", false, true},
        {"1700/1", false, false}, {"1709/1", false, true}, {"1799/0", false, true},
        {"1709/10", true, true},  {"1799/00", true, true}, {"1700/011", false, false},
        {"1899/9", false, false}, {"1999/0", false, true}, {"1999/1", false, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ValidAltYear(d, c.text, c.final), c.valid) << c.text << " " << c.final;
    // A wrong key is refused, not reported: a second report would end the program.
    EXPECT_EQ(ctx.errorReporter().errorsSeen(), 0u);
}

} // namespace
