#include "gedcom/charset/Locale.h"

#include "core/ProgramError.h"

#include <gtest/gtest.h>

namespace rw {
namespace {

SystemLocale systemWith(std::uint32_t locale, std::uint32_t language,
                        const char* ansi = "windows-1252")
{
    return {locale, language, QString::fromLatin1(ansi)};
}

TEST(Locale, GetLocaleKeepsALocaleWhoseCodePageHoldsTheAnsiTestText)
{
    const struct {
        std::uint32_t locale, language;
        const char* ansi;
        const char* expected;
    } cases[] = {
        {1033, 1033, "windows-1252", "1033"},
        {1031, 1031, "windows-1252", "1031"}, // German: also 1252
        {0x1009, 0x1009, "windows-1252", "4105"},
        {1049, 1049, "windows-1251", "1049"}, // Russian with a Cyrillic ANSI code page
        // Russian's 1251 loses the Western test text: the low 12 bits of the language come next
        // (0x1009 gives 9, neutral English), and 1033 when those fail too.
        {1049, 0x1009, "windows-1252", "9"},
        {1049, 1049, "windows-1252", "1033"},
        {0x0439, 0x0439, "windows-1252", "1033"}, // Hindi has no ANSI code page
    };
    for (const auto& c : cases)
        EXPECT_EQ(GetLocale(systemWith(c.locale, c.language, c.ansi)), QLatin1String(c.expected))
            << c.locale << " " << c.ansi;
}

TEST(Locale, GetLocaleReportsWhatItCannotWorkWith)
{
    EXPECT_THROW(GetLocale(systemWith(0, 0)), ProgramError);
    EXPECT_THROW(GetLocale(systemWith(1033, 1033, "no-such-page")), ProgramError);
}

TEST(Locale, CodePageOfALocale)
{
    const struct {
        std::uint32_t locale;
        std::uint32_t codePage;
    } cases[] = {
        {1033, 1252},   {2057, 1252}, {1031, 1252}, {9, 1252},    {1045, 1250}, {0x081A, 1250},
        {0x0C1A, 1251}, {1049, 1251}, {1032, 1253}, {1055, 1254}, {1037, 1255}, {1025, 1256},
        {1061, 1257},   {1066, 1258}, {1054, 874},  {1041, 932},  {2052, 936},  {1042, 949},
        {1028, 950},    {3076, 950},  {0x0439, 0},  {0x7777, 0},  {0, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(GetCodePageForLocale(c.locale), c.codePage) << std::hex << c.locale;
    // Every code page named here opens as an ICU converter.
    for (std::uint32_t page : {874u, 932u, 936u, 949u, 950u, 1250u, 1251u, 1252u, 1253u, 1254u,
                               1255u, 1256u, 1257u, 1258u})
        EXPECT_TRUE(CodePage(CodePageName(page)).isValid()) << page;
}

TEST(Locale, LocaleIdOfAnEnvironmentLocaleName)
{
    EXPECT_EQ(LocaleIdForName(QStringLiteral("de_DE.UTF-8")), 1031u);
    EXPECT_EQ(LocaleIdForName(QStringLiteral("en_GB")), 2057u);
    EXPECT_EQ(LocaleIdForName(QStringLiteral("fr_FR@euro")), 1036u);
    EXPECT_EQ(LocaleIdForName(QStringLiteral("C.UTF-8")), 1033u);
    EXPECT_EQ(LocaleIdForName(QStringLiteral("POSIX")), 1033u);
    EXPECT_EQ(LocaleIdForName(QString()), 1033u);
    EXPECT_EQ(LocaleIdForName(QStringLiteral("xx_YY")), 0u);

    qputenv("LC_ALL", "pl_PL.UTF-8");
    const SystemLocale polish = SystemLocale::fromEnvironment();
    qunsetenv("LC_ALL");
    EXPECT_EQ(polish.defaultLocaleId, 1045u);
    EXPECT_EQ(polish.ansiCodePage, QStringLiteral("windows-1252"));
    // Polish text in a Western ANSI code page does not survive 1250: English is chosen.
    EXPECT_EQ(GetLocale(polish), QStringLiteral("1033"));
}

TEST(Locale, AProgramAdoptsTheCodePageOfTheUsersLocale)
{
    const struct {
        std::uint32_t locale;
        const char* ansi;
        std::uint32_t adoptedLocale;
        const char* shownAs; // what "ANSI" makes of the byte 0xA3
    } cases[] = {
        {1045, "windows-1250", 1045, "\u0141"},   // Polish: Ł
        {1031, "windows-1252", 1031, "\u00A3"},   // German: £
        {1049, "windows-1251", 1049, "\u0408"},   // Russian: Ј
        {0x0439, "windows-1252", 1033, "\u00A3"}, // Hindi has none: the Western one
        {0, "windows-1252", 1033, "\u00A3"},      // no locale named
    };
    for (const auto& c : cases) {
        const AdoptedLocale adopted = AdoptSystemLocale(systemWith(c.locale, c.locale & 0xFFFF));
        EXPECT_EQ(adopted.ansiCodePage, QLatin1String(c.ansi)) << c.locale;
        EXPECT_EQ(adopted.localeId, c.adoptedLocale) << c.locale;
        EXPECT_EQ(SystemLocaleId(), c.adoptedLocale) << c.locale;
        EXPECT_EQ(AnsiCodePageName(), QLatin1String(c.ansi)) << c.locale;
        EXPECT_EQ(CodePage().toUnicode(QByteArray(1, char(0xA3))), QString::fromUtf8(c.shownAs))
            << c.locale;
    }
    SetAnsiCodePageName(QString::fromLatin1(DefaultAnsiCodePage));
    AdoptSystemLocale(systemWith(1033, 1033));
    EXPECT_EQ(CodePage().name(), QLatin1String("windows-1252"));
}

} // namespace
} // namespace rw
