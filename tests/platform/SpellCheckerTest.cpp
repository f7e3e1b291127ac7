// Spelling against the installed Hunspell dictionary: words found in plain text by position,
// suggestions, and the user's added words kept in their own file.
#include "platform/SpellChecker.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace rw {
namespace {

class SpellCheckerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        for (const SpellDictionary& d : InstalledSpellDictionaries())
            if (d.name == u"en_US")
                english = d;
        ASSERT_FALSE(english.dicFile.isEmpty()) << "hunspell-en-us is installed by the deps script";
        ASSERT_TRUE(checker.load(english, dir.filePath("en_US.added")));
    }

    QTemporaryDir dir;
    SpellDictionary english;
    SpellChecker checker;
};

TEST_F(SpellCheckerTest, FindsMisspeltWordsByPositionAndSkipsNumbers)
{
    EXPECT_EQ(english.displayName, "English (United States)");
    const QString text = QStringLiteral("Born 1850 in the parrish of St. Mary's; don't recieve.");
    const WordSpan first = checker.firstMisspelt(text, 0, text.size());
    ASSERT_TRUE(first.found());
    EXPECT_EQ(text.sliced(first.start, first.end - first.start), "parrish");
    const WordSpan second = checker.firstMisspelt(text, first.end, text.size());
    ASSERT_TRUE(second.found());
    EXPECT_EQ(text.sliced(second.start, second.end - second.start), "recieve");
    EXPECT_FALSE(checker.firstMisspelt(text, second.end, text.size()).found());
    // Only the given range is looked at.
    EXPECT_FALSE(checker.firstMisspelt(text, 0, first.start).found());
    EXPECT_TRUE(checker.suggestions(u"recieve").contains("receive"));
    EXPECT_FALSE(checker.firstMisspelt(u"A2B x1y 1850s", 0, 13).found());
}

TEST_F(SpellCheckerTest, AddedWordsAreKnownAndKeptInTheirFile)
{
    EXPECT_FALSE(checker.known(u"Kirchspiel"));
    EXPECT_TRUE(checker.addWord(QStringLiteral("Kirchspiel")));
    EXPECT_TRUE(checker.known(u"Kirchspiel"));
    // A fresh load reads the added words back.
    SpellChecker again;
    ASSERT_TRUE(again.load(english, dir.filePath("en_US.added")));
    EXPECT_TRUE(again.known(u"Kirchspiel"));
    // A dictionary that is not there loads nothing, and everything passes.
    SpellChecker none;
    EXPECT_FALSE(none.load({QStringLiteral("xx_XX"), dir.filePath("xx_XX.dic"), {}}, {}));
    EXPECT_TRUE(none.known(u"qwzrtx"));
}

} // namespace
} // namespace rw
