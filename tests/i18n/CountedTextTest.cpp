// Counted texts in the shipped interface languages: each count takes the form its language's
// plural rules (Unicode CLDR, through ICU) give it, from the language's own string file.
#include "core/TextLookup.h"
#include "i18n/GuiStrings.h"
#include "support/TestPaths.h"

#include <QDir>

#include <memory>

#include <gtest/gtest.h>

namespace rw {
namespace {

std::unique_ptr<GuiStrings> Shipped(const char* base)
{
    auto strings = std::make_unique<GuiStrings>();
    strings->LoadGUIStringFile(rw::test::SourceDataPath("/Languages/Interface/") +
                               QString::fromLatin1(base) + QStringLiteral(".str"));
    return strings;
}

TEST(CountedText, EachCountTakesTheFormOfItsLanguage)
{
    struct Case {
        const char* language;
        qint64 count;
        const char* expected;
    };
    const Case cases[] = {
        {"English_us", 0, "0 records deleted."},
        {"English_us", 1, "1 record deleted."},
        {"English_us", 2, "2 records deleted."},
        // Polish: 1, then 2-4 and 22-24 ..., then 5-21, 25-31 ... and 0.
        {"Polski", 1, "1 rekord usunięto."},
        {"Polski", 2, "2 rekordy usunięto."},
        {"Polski", 4, "4 rekordy usunięto."},
        {"Polski", 5, "5 rekordów usunięto."},
        {"Polski", 12, "12 rekordów usunięto."},
        {"Polski", 22, "22 rekordy usunięto."},
        {"Polski", 0, "0 rekordów usunięto."},
        // Czech and Slovak: 2-4 only.
        {"Cestina", 3, "3 záznamy odstraněny."},
        {"Cestina", 22, "22 záznamů odstraněno."},
        {"Slovencina", 2, "2 záznamy odstránené."},
        {"Slovencina", 5, "5 záznamov odstránených."},
        // French counts 0 with 1; German has no form for 2-4.
        {"Francais", 0, "0 enregistrement supprimé."},
        {"Francais", 2, "2 enregistrements supprimés."},
        {"Deutsch", 3, "3 Datensätze gelöscht."},
    };
    for (const Case& c : cases) {
        const auto strings = Shipped(c.language);
        EXPECT_EQ(CountedText(*strings, c.count, QStringLiteral(" record deleted."),
                              QStringLiteral(" records deleted.")),
                  QString::fromUtf8(c.expected))
            << c.language << " " << c.count;
    }
}

// A locale ICU does not know is not an error there: it answers by the root rules, which count
// 1 as "other", so a misspelt locale in a string file would word "1 records" without a word
// said. Every shipped language counts 1 with its singular.
TEST(CountedText, EveryShippedLanguageCountsOneWithItsSingular)
{
    const QDir languages(rw::test::SourceDataPath("/Languages/Interface"));
    const QStringList files = languages.entryList({QStringLiteral("*.str")});
    ASSERT_GT(files.size(), 10);
    for (const QString& file : files) {
        GuiStrings strings;
        strings.LoadGUIStringFile(languages.filePath(file));
        EXPECT_EQ(CountFormOf(strings, 1), CountForm::One)
            << file.toStdString() << " names "
            << strings.GuiStr(QString::fromLatin1(CountRulesKey)).toStdString();
    }
}

TEST(CountedText, APlaceholderTakesTheCountAndMissingFormsFallBackToThePlural)
{
    const auto polish = Shipped("Polski");
    EXPECT_EQ(CountedText(*polish, 3,
                          QStringLiteral("%1 line held NUL characters; it was left out."),
                          QStringLiteral("%1 lines held NUL characters; they were left out.")),
              QString::fromUtf8("3 wiersze zawierały znaki NUL; zostały pominięte."));
    // A text whose tables hold no form for 2-4 takes its plural; one they do not hold at all
    // stays English.
    EXPECT_EQ(CountedText(*polish, 3, QStringLiteral("Family"), QStringLiteral("Families")),
              QString::fromUtf8("3Rodziny"));
    EXPECT_EQ(CountedText(*polish, 3, QStringLiteral(" apple"), QStringLiteral(" apples")),
              QStringLiteral("3 apples"));
    // Tables that name no rules count as English does.
    const TextLookup english;
    EXPECT_EQ(CountFormOf(english, 1), CountForm::One);
    EXPECT_EQ(CountFormOf(english, 3), CountForm::Other);
}

} // namespace
} // namespace rw
