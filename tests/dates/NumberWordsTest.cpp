/*
 * Checks how TextInteger chooses between number words and digits: words from 1 to 99, digits for 0
 * and from 100 up, and an exception for a negative number.
 */
#include "dates/NumberWords.h"

#include "core/ProgramError.h"
#include "dates/PhraseProvider.h"

#include "PrintQString.h"

#include <gtest/gtest.h>

using namespace rw;

TEST(TextInteger, WordsDigitsAndTheOneWord)
{
    PhraseTable german;
    german.setLanguage(QStringLiteral("German"));
    german.setPhrase(QStringLiteral("ONE_N"), QStringLiteral("ein"));
    // Zero and one have number texts that must not be used: 0 stays a digit, and 1 takes the ONE_N
    // phrase, "ein" and not "eins".
    german.setNumberText(0, QStringLiteral("null"));
    german.setNumberText(1, QStringLiteral("eins"));
    german.setNumberText(2, QStringLiteral("zwei"));
    german.setNumberText(99, QStringLiteral("neunundneunzig"));
    struct Case {
        int number;
        const char* text;
    } cases[] = {
        {0, "0"},     {1, "ein"},       {2, "zwei"}, {99, "neunundneunzig"},
        {100, "100"}, {12345, "12345"}, {3, ""}, // a number word the language file does not give
    };
    for (const Case& c : cases)
        EXPECT_EQ(TextInteger(c.number, german), QString::fromUtf8(c.text)) << c.number;
    EXPECT_THROW(TextInteger(-1, german), ProgramError);
}
