// The Custom report language and the report language list.
#include "LanguageTestSupport.h"

#include "core/RunContext.h"
#include "dates/Ages.h"
#include "dates/MonthNames.h"
#include "report/language/CustomLanguage.h"
#include "report/language/LanguageFiles.h"
#include "report/language/LanguageLoader.h"
#include "report/language/ReportLanguageList.h"

#include <gtest/gtest.h>

#include <stdexcept>

using namespace rw;
using namespace rw::test;

namespace {

// A loader of the folder's languages that drops its notices.
LanguageLoader QuietLoader(RunContext& context, const LanguageFolder& folder)
{
    // The loader is given just its folder and its notice callback here. The callback is set to one
    // that does nothing, so a notice raised while loading has somewhere to go and the test stays
    // quiet.
    LanguageLoadServices services;
    services.commonFolder = folder.common();
    services.notice = [](const QString&) {};
    return LanguageLoader(context.errorReporter(), services);
}

} // namespace

TEST(CustomLanguage, BaseLanguageCodes)
{
    // Blanks and quotation marks around a code are ignored, but its case is not: "german" names no
    // language. Whatever is not recognised, an empty code included, falls back to English (US).
    const struct {
        const char* code;
        const char* language;
    } cases[] = {
        {"GERMAN", "German"},
        {"  \"GERMAN\"  ", "German"},
        {"german", "English (US)"},
        {"FRENCH_B", "French (Belgium)"},
        {"PORTUGUESE_B", "Portuguese (Brazil)"},
        {"POLISH", "Polish (Prototype)"},
        {"SLOVAK", "Slovak"},
        {"ENGLISH_UK", "English (UK)"},
        {"KLINGON", "English (US)"},
        {"", "English (US)"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CustomBaseLanguage(QString::fromLatin1(c.code)), QString::fromLatin1(c.language))
            << c.code;
}

TEST(CustomLanguage, TheBaseFileIsReadInItsOwnEncoding)
{
    // The steps use one folder and run in order, each overwriting custombase.txt for the next. The
    // first call runs before the file is written, so it gives the default.
    LanguageFolder folder;
    RunContext context;
    ReportProgramError& reporter = context.errorReporter();
    EXPECT_EQ(GetCustLangRef(reporter, folder.common()), QStringLiteral("English (US)"));
    // Saved by an editor that puts a byte-order mark first: still the language it names.
    folder.write(QStringLiteral("custombase.txt"), {QStringLiteral("DANISH"), QStringLiteral("x")});
    // Only the first line names the base; the "x" on the second has no effect.
    EXPECT_EQ(GetCustLangRef(reporter, folder.common()), QStringLiteral("Danish"));
    // The text is written as UTF-16: the mark FF FE, then two bytes for each code unit, hence
    // size() * 2. utf16() yields the host's byte order, so the mark fits a little-endian machine.
    // The line end is part of the file and must not become part of the code.
    const QString code = QStringLiteral("SWEDISH\r\n");
    folder.writeBytes(QStringLiteral("custombase.txt"),
                      QByteArray("\xFF\xFE") +
                          QByteArray(reinterpret_cast<const char*>(code.utf16()), code.size() * 2));
    EXPECT_EQ(GetCustLangRef(reporter, folder.common()), QStringLiteral("Swedish"));
    // An empty file counts like no file at all. The error count after it covers the whole test:
    // neither the missing nor the empty file is reported as an error.
    folder.writeBytes(QStringLiteral("custombase.txt"), QByteArray());
    EXPECT_EQ(GetCustLangRef(reporter, folder.common()), QStringLiteral("English (US)"));
    EXPECT_EQ(reporter.errorsSeen(), 0u);
}

TEST(CustomLanguage, Replacements)
{
    // Six lines give five pairs, as the line without a tilde is dropped. The split is at the first
    // tilde, so "a~b~c" searches "a" and puts "b~c". Blanks next to the tilde belong to the pair:
    // without the one after "born", the search would also hit longer words.
    const QList<CustomReplacement> pairs = ParseCustomReplacements({
        QStringLiteral("~never"),
        QStringLiteral("no tilde"),
        QStringLiteral("born ~geboren "),
        QStringLiteral("geboren ~b. "),
        QStringLiteral("delete me~"),
        QStringLiteral("a~b~c"),
    });
    ASSERT_EQ(pairs.size(), 5);
    EXPECT_EQ(pairs[1].search, QStringLiteral("born "));
    EXPECT_EQ(pairs[4].replacement, QStringLiteral("b~c"));
    // In file order, each on the result of the ones before.
    EXPECT_EQ(CustomReplace(QStringLiteral("born 1850, delete me, a"), pairs),
              QStringLiteral("b. 1850, , b~c"));
    // The first pair has an empty search text. It must change nothing, as an empty text could
    // otherwise match at every position.
    EXPECT_EQ(CustomReplace(QStringLiteral("never"), pairs), QStringLiteral("never"));

    // Each pair produces the text that the next one looks for: <0> to <1>, <1> to <2>, up to
    // <100>. A limit on the number of pairs, or a pass out of order, would leave a lower number.
    QStringList many;
    for (int i = 0; i < 100; ++i)
        many << QStringLiteral("<%1>~<%2>").arg(i).arg(i + 1);
    EXPECT_EQ(CustomReplace(QStringLiteral("<0>"), ParseCustomReplacements(many)),
              QStringLiteral("<100>"));
}

TEST(CustomLanguage, AReportRunsOnTheBaseRulesAndEndsAsCustom)
{
    // The three files play separate parts: custom.txt holds the words, custombase.txt the language
    // whose rules apply, and customrepl.txt the changes made to finished text.
    LanguageFolder folder;
    folder.installEnglish();
    folder.write(QStringLiteral("custom.txt"), {QStringLiteral("WAS_BORN:nacque")});
    folder.write(QStringLiteral("custombase.txt"), {QStringLiteral("ITALIAN")});
    folder.write(QStringLiteral("customrepl.txt"), {QStringLiteral("nacque~è nato")});
    RunContext context;
    LanguageLoader loader = QuietLoader(context, folder);
    ReportPhrases phrases;
    // The language must be set before loading, because the loader learns from the phrases which
    // language to read.
    phrases.setReportLanguage(QStringLiteral("Custom"));
    try {
        loader.LoadLangTexts(phrases);
        // While this object lives, the phrases answer with the base language's name. It is
        // declared inside the try block so that the exception destroys it before the check that
        // follows.
        ReportLanguageRun run(phrases, context.errorReporter(), folder.common(), {});
        EXPECT_TRUE(run.customLangActive());
        EXPECT_EQ(phrases.reportLanguage(), QStringLiteral("Italian"));
        EXPECT_EQ(phrases.text(Phrase::WAS_BORN), QStringLiteral("nacque"));
        // The phrase itself stays "nacque". The replacements are not worked into the phrase table;
        // they are handed out by the run and take effect where text is passed through
        // CustomReplace.
        EXPECT_EQ(CustomReplace(phrases.text(Phrase::WAS_BORN), run.replacements()),
                  QStringLiteral("è nato"));
        throw std::runtime_error("the report stopped");
    } catch (const std::runtime_error&) {
    }
    EXPECT_EQ(phrases.reportLanguage(), QStringLiteral("Custom"));

    // The same phrases are loaded again with custombase.txt and customrepl.txt still in the
    // folder. The chosen language, not the presence of those files, makes a run a Custom one, and
    // the English wording must displace "nacque".
    phrases.setReportLanguage(QStringLiteral("English (US)"));
    loader.LoadLangTexts(phrases);
    ReportLanguageRun english(phrases, context.errorReporter(), folder.common(), {});
    EXPECT_FALSE(english.customLangActive());
    EXPECT_EQ(phrases.text(Phrase::WAS_BORN), QStringLiteral("was born<type> <date><place>"));
}

// Every rule of the base language holds in a Custom report, the rules of the dates and ages
// below the report languages too; outside a report the Custom words stand as written.
TEST(CustomLanguage, DatesAndAgesFollowTheBaseLanguage)
{
    LanguageFolder folder;
    folder.installEnglish();
    folder.write(QStringLiteral("custom.txt"),
                 {QStringLiteral("MAY:Mayo"), QStringLiteral("AGED:a l'edat de <age>"),
                  QStringLiteral("AGE_YEAR:<age> any"),
                  QStringLiteral("AGE_LESS_THAN:menys de <age>")});
    RunContext context;
    LanguageLoader loader = QuietLoader(context, folder);
    ReportPhrases phrases;
    phrases.setReportLanguage(QStringLiteral("Custom"));
    loader.LoadLangTexts(phrases);
    // The base file is written before the run is built, since the run reads it on construction.
    // The run ends with each call, so the next base starts from plain Custom again. The words are
    // loaded just once, above, and stay the same for every base.
    const auto runOn = [&](const char* base, const auto& check) {
        folder.write(QStringLiteral("custombase.txt"), {QString::fromLatin1(base)});
        ReportLanguageRun run(phrases, context.errorReporter(), folder.common(), {});
        check();
    };
    EXPECT_EQ(CasedLongMonth(CalendarCode::Gregorian, 5, phrases), QStringLiteral("Mayo"));
    // French writes its months in lower case, so the capital that custom.txt gives "Mayo" is taken
    // away.
    runOn("FRENCH", [&] {
        EXPECT_EQ(CasedLongMonth(CalendarCode::Gregorian, 5, phrases), QStringLiteral("mayo"));
    });
    // Three phrases are nested here: AGE_YEAR inside AGE_LESS_THAN inside AGED. The Catalan rule
    // shortens "de" before the 1 to "d'", but leaves the "de" before "menys" alone. The same words
    // on an English base keep "de 1".
    runOn("CATALAN", [&] {
        EXPECT_EQ(DescribeAge(false, 1001000000, phrases),
                  QStringLiteral("a l'edat de menys d'1 any"));
    });
    runOn("ENGLISH_US", [&] {
        EXPECT_EQ(DescribeAge(false, 1001000000, phrases),
                  QStringLiteral("a l'edat de menys de 1 any"));
    });
    // custom.txt has no word for the ninth month, so this form can come only from the Polish base.
    runOn("POLISH", [&] {
        EXPECT_EQ(CasedMonthAlone(CalendarCode::Gregorian, 9, phrases),
                  QString::fromUtf8("wrześniu"));
        EXPECT_EQ(phrases.RTPSUCase(QString(QChar(0x00B9))), QString(QChar(0x00A5)));
    });
    // The same character after the run: the Polish upper-case pair must not outlive it.
    EXPECT_EQ(phrases.RTPSUCase(QString(QChar(0x00B9))), QString(QChar(0x00B9)));
}

TEST(ReportLanguageList, InstalledFilesInTheOrderOfTheirNames)
{
    LanguageFolder folder;
    RunContext context;
    folder.installEnglish();
    // German is asked for but not installed, so the choice falls on the one language present. A
    // single entry is numbered 1 and sits at index 0.
    ReportLanguageChoice only =
        ListReportLanguages(folder.common(), QStringLiteral("German"), context.textLookup());
    ASSERT_EQ(only.languages.size(), 1);
    EXPECT_EQ(only.languages[0].seq, 1);
    EXPECT_EQ(only.selected, 0);
    EXPECT_EQ(only.reportLanguage, QStringLiteral("English (US)"));
    EXPECT_FALSE(only.englishMissing);

    // The list is sorted by language name, not by file name: deutsch.txt comes before
    // english_uk.txt on disk but German follows both kinds of English.
    for (const char* file : {"deutsch.txt", "dansk.txt", "english_uk.txt", "custom.txt"})
        folder.write(QString::fromLatin1(file), {QStringLiteral("WAS_BORN:x")});
    const ReportLanguageChoice four =
        ListReportLanguages(folder.common(), QStringLiteral("German"), context.textLookup());
    QStringList names;
    for (const InstalledLanguage& language : four.languages)
        names << language.name;
    EXPECT_EQ(names, QStringList({"Custom", "Danish", "English (UK)", "English (US)", "German"}));
    EXPECT_EQ(four.languages[four.selected].name, QStringLiteral("German"));
    // The sequence number is not the place in the list. German stands last, at index 4, and still
    // has number 3.
    EXPECT_EQ(four.languages[four.selected].seq, 3);
    EXPECT_EQ(four.languages[0].seq, CustomLanguageSeq); // above 18: no flag
    // A name from an edited settings file that names no language.
    EXPECT_EQ(ListReportLanguages(folder.common(), QStringLiteral("german"), context.textLookup())
                  .reportLanguage,
              QStringLiteral("English (US)"));

    // English (US) is reported missing although English (UK) and others remain. Listing merely
    // sets the flag; the message is shown by a separate call.
    folder.remove(QStringLiteral("english_us.txt"));
    EXPECT_TRUE(ListReportLanguages(folder.common(), QStringLiteral("German"), context.textLookup())
                    .englishMissing);
    CountingShell shell;
    ShowEnglishLanguageMissing(shell, context.textLookup());
    EXPECT_EQ(shell.lastText, QStringLiteral("English (US) language file is missing."));
    EXPECT_EQ(shell.lastTitle, QStringLiteral("Installation error"));
    EXPECT_EQ(shell.lastIcon, MessageIcon::Stop);
}

TEST(ReportLanguageList, SequenceNumbers)
{
    // The ordinary numbers end at 18, so 19 gives an empty name, while 102 lies apart from them.
    // In the other direction 0 means no such language, and the name must match in case.
    EXPECT_EQ(LangFromSeq(17), QStringLiteral("Polish (Prototype)"));
    EXPECT_EQ(SeqFromLang(QStringLiteral("Slovak")), 18);
    EXPECT_TRUE(LangFromSeq(19).isEmpty());
    EXPECT_EQ(SeqFromLang(QStringLiteral("german")), 0);
    EXPECT_EQ(LangFromSeq(102), QStringLiteral("Development"));
}

TEST(ReportLanguageList, ALanguageIsFoundByItsEnglishOrItsOwnName)
{
    // Typed names match without regard to case, accents or outer blanks. A bracketed part may be
    // left out as a whole, as in "Polish", but not cut short, as in "French (Belg". Some literals
    // are split because a hex escape would otherwise swallow a following "e" or "a" as another
    // digit.
    const struct {
        const char* typed;
        const char* language; // nullptr: none
    } cases[] = {
        {"German", "German"},
        {"Deutsch", "German"},
        {"deutsch", "German"},
        {"Polski", "Polish (Prototype)"},
        {"Polish", "Polish (Prototype)"},
        {"Polish (Prototype)", "Polish (Prototype)"},
        {"Suomi", "Finnish"},
        {"\xC4\x8C"
         "e\xC5\xA1tina",
         "Czech"},
        {"Cestina", "Czech"},
        {"Fran\xC3\xA7"
         "ais (Belgique)",
         "French (Belgium)"},
        {"Portugu\xC3\xAAs (Brasil)", "Portuguese (Brazil)"},
        {"Portugues", "Portuguese (Europe)"},
        {" english (uk) ", "English (UK)"},
        {"Custom", "Custom"},
        {"Klingon", nullptr},
        {"", nullptr},
        {"French (Belg", nullptr},
    };
    for (const auto& c : cases) {
        const ReportLanguageSpec* found = FindReportLanguage(QString::fromUtf8(c.typed));
        // EXPECT_STREQ accepts two null pointers as equal, so the rows without a language need no
        // separate check.
        EXPECT_STREQ(found ? found->name : nullptr, c.language) << c.typed;
    }
    // Every language can be named both ways, and the message lists both.
    const QString names = ReportLanguageNamesForUse();
    for (const ReportLanguageSpec* spec : ReportLanguagesInListOrder()) {
        // Pointers are compared, so the search must return the very entry of the list and not
        // merely one with the same name. Two languages sharing an own name would fail here.
        EXPECT_EQ(FindReportLanguage(ReportLanguageOwnName(*spec)), spec) << spec->name;
        EXPECT_TRUE(names.contains(ReportLanguageOwnName(*spec))) << spec->name;
    }
    EXPECT_TRUE(names.contains(QStringLiteral("Slovak or Sloven\u010Dina, ")));
}
