// Re-casing of names and the surname prefixes, over tables of names as GEDCOM files write
// them; a suffix behind a comma is no prefix and stays where it is.
#include "report/model/SurnamePrefixes.h"

#include "dates/PhraseProvider.h"

#include <gtest/gtest.h>

using namespace rw;

namespace {

// Mode 1 rows are given names and mode 2 rows surnames. Both modes re-case words and keep a
// trailing Roman numeral, but only mode 2 puts prefixes in small letters: "LIV DI MIX" in mode 1
// gives "Liv Di Mix", while "VAN DER BERG" in mode 2 gives "van der Berg".
TEST(SurnamePrefixes, ReCaseGivenNamesAndSurnames)
{
    const PhraseTable phrases = PhraseTable::englishUS();
    struct Case {
        const char* text;
        int mode;
        // Matters in mode 2: "BERG, VAN" ends in "van" with it and in "Van" without it.
        bool prefixOption;
        const char* expected;
    };
    // Near pairs mark the limits. "XI" in front is a name, "XIV" behind one a numeral; "MCDONALD"
    // gets its inner capital, the short "MCDO" does not; "VAN" alone is the surname itself and
    // keeps its capital. Mixed case such as "LeRoy" or "van der BERG" stays as typed, and so do
    // double blanks.
    const Case cases[] = {
        {"JEAN-PAUL O'NEIL", 1, true, "Jean-Paul O'Neil"},
        {"john henry", 1, true, "John Henry"},
        {"ANNA,MARIA", 1, true, "Anna,maria"},
        {"HENRY VIII", 1, true, "Henry VIII"},
        {"LOUIS XIV", 1, true, "Louis XIV"},
        {"HENRY XXIV", 1, true, "Henry XXIV"},
        {"CHARLES (II)", 1, true, "Charles (II)"},
        {"charles (viii) xiii", 1, true, "Charles (VIII) XIII"},
        {"XI JINPING", 1, true, "Xi Jinping"},
        {"LIV DI MIX", 1, true, "Liv Di Mix"},
        {"Mary of", 1, true, "Mary of"},
        {"ERIK XIV", 2, true, "Erik XIV"},
        {"JOHN  PAUL", 1, true, "John  Paul"},
        {"VAN DER BERG", 2, true, "van der Berg"},
        {"VANDERBILT", 2, true, "Vanderbilt"},
        {"VAN", 2, true, "Van"},
        {"BERG, VAN", 2, true, "Berg, van"},
        {"BERG, VAN", 2, false, "Berg, Van"},
        {"SMITH, JR.", 2, true, "Smith, Jr."},
        {"MCDONALD", 2, true, "McDonald"},
        {"MCDO", 2, true, "Mcdo"},
        {"DE LA FONTAINE", 2, true, "de la Fontaine"},
        {"ÉCOLE", 2, true, "École"},
        {"SMITH-JONES", 2, true, "Smith-Jones"},
        {"////", 2, true, "////"},
        {"Lyle LeRoy", 1, true, "Lyle LeRoy"},
        {"JOHN henry", 1, true, "John Henry"},
        {"MacMurrough", 2, true, "MacMurrough"},
        {"van der BERG", 2, true, "van der BERG"},
        {"", 2, true, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ReCase(QString::fromUtf8(c.text), c.mode, c.prefixOption, phrases),
                  QString::fromUtf8(c.expected))
            << c.text << " mode " << c.mode;

    // X is also a Roman digit, so a run taken for a numeral would stay in capitals.
    const QString longName = QString(500, u'X');
    EXPECT_EQ(ReCase(longName, 2, true, phrases), u'X' + QString(499, u'x'));
}

TEST(SurnamePrefixes, PrefixListAndPositions)
{
    // The number is how many leading characters must form the prefix: the first 6 of "van de berg"
    // are "van de".
    EXPECT_TRUE(IsNamePrefix(u"van de berg", 6));
    EXPECT_TRUE(IsNamePrefix(u"d'", 2));
    EXPECT_TRUE(IsNamePrefix(u"in 't", 5));
    EXPECT_FALSE(IsNamePrefix(u"vandenbergh", 7));
    EXPECT_FALSE(IsNamePrefix(u"d", 1));
    EXPECT_FALSE(IsNamePrefix(u"va", 3)); // shorter than asked

    const PhraseTable phrases = PhraseTable::englishUS();
    // Positions count from 1, so 6 is the "v" of "van". The flag lets a prefix count even when
    // nothing follows it, as the two calls on "van" show.
    EXPECT_TRUE(nameprefix(QStringLiteral("Berg van der"), 6, false, phrases));
    EXPECT_FALSE(nameprefix(QStringLiteral("van"), 1, false, phrases));
    EXPECT_TRUE(nameprefix(QStringLiteral("van"), 1, true, phrases));
    EXPECT_FALSE(nameprefix(QStringLiteral("x"), 9, true, phrases)); // past the end

    struct Case {
        const char* surname;
        // Length of the leading prefixes with their blanks: "van der " is 8. The last word always
        // stays as the name, so "van der" alone gives 4.
        int expected;
    };
    const Case cases[] = {{"van Berg", 4},
                          {"van der Berg", 8},
                          {"de la Fontaine", 6},
                          {"van de Berg", 7},
                          {"da Silva Santos", 3},
                          {"Vanderbilt", 0},
                          {"Berg", 0},
                          {"VAN DER BERG", 8},
                          {"Maria de Souza", 0},
                          {"van der", 4},
                          {"", 0}};
    for (const Case& c : cases)
        EXPECT_EQ(LastNamePrefixLeads(QString::fromUtf8(c.surname), phrases), c.expected)
            << c.surname;
}

TEST(SurnamePrefixes, TrailingPrefixesMoveOnlyWhenKnown)
{
    const PhraseTable phrases = PhraseTable::englishUS();
    struct Case {
        const char* surname;
        bool moved;
        const char* newSurname;
        const char* index;
    };
    // Every word behind the comma must be a known prefix, so "van Jr." stays put, and a name must
    // stand before the comma. Case is kept, while spare blanks go from both results.
    const Case cases[] = {
        {"Berg, van", true, "van Berg", "Berg, van"},
        {"Berg, van der", true, "van der Berg", "Berg, van der"},
        {"Veld,  in 't ", true, "in 't Veld", "Veld, in 't"},
        {"Fontaine, De La", true, "De La Fontaine", "Fontaine, De La"},
        {"Smith, Jr.", false, "Smith, Jr.", "Smith, Jr."},
        {"Smith, van Jr.", false, "Smith, van Jr.", "Smith, van Jr."},
        {"Berg,", false, "Berg,", "Berg,"},
        {", van", false, ", van", ", van"},
        {"Berg", false, "Berg", "Berg"},
    };
    for (const Case& c : cases) {
        QString surname = QString::fromUtf8(c.surname);
        // A separate copy, since the call rewrites both strings: the surname gets its prefix in
        // front, the index keeps the comma form.
        QString index = surname;
        EXPECT_EQ(TrailingNamePrefix(surname, index, phrases), c.moved) << c.surname;
        EXPECT_EQ(surname, QString::fromUtf8(c.newSurname));
        EXPECT_EQ(index, QString::fromUtf8(c.index));
    }
}

} // namespace
