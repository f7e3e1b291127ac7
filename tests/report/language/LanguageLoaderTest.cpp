// Report language files: the grammar of their lines, what a load sets, the fallback to English
// for what a file lacks, and the shipped English files.
#include "LanguageTestSupport.h"

#include "core/ErrorReporter.h"
#include "core/RunContext.h"
#include "i18n/LanguageTable.h"
#include "platform/Registry.h"
#include "report/language/GenderAlternatives.h"
#include "report/language/IntroTemplate.h"
#include "report/language/LanguageLoader.h"
#include "support/TestPaths.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>
#include <QStringDecoder>

#include <algorithm>

using namespace rw;
using namespace rw::test;

namespace {

// GoogleTest builds a new object of this fixture for each test, so the language folder, the
// registry file, the shell's count and the notices all start empty. Within one test they are
// shared by every loader the helpers make. A test must therefore allow for what its earlier loads
// left in them.
class Loading : public ::testing::Test {
protected:
    // Builds a new loader over the fixture's shared registry, shell and context, with the system
    // code page under the test's control instead of the machine's. The notice callback captures
    // this fixture, so a loader must not be used after the test that made it.
    LanguageLoader loader(std::uint32_t codePage = 1252)
    {
        LanguageLoadServices services;
        services.commonFolder = folder.common();
        services.systemCodePage = codePage;
        services.registry = &registry;
        services.shell = &shell;
        services.text = &context.textLookup();
        services.notice = [this](const QString& text) { notices.append(text); };
        return LanguageLoader(context.errorReporter(), services);
    }
    // Runs one whole load with a loader and a phrase table of its own. Nothing a loader remembers
    // passes from one call to the next, but the registry, the shell's count and the notices do.
    // Tests that need a loader or a table to be used twice call loader() and LoadLangTexts
    // themselves.
    ReportPhrases load(const QString& language, std::uint32_t codePage = 1252)
    {
        ReportPhrases phrases;
        phrases.setReportLanguage(language);
        LanguageLoader l = loader(codePage);
        l.LoadLangTexts(phrases);
        return phrases;
    }

    LanguageFolder folder;
    // Must stand before the registry: members are initialised in the order they are declared, and
    // the registry's initialiser asks this folder for its path. The folder and the file in it are
    // deleted when the test ends.
    QTemporaryDir settings;
    Registry registry{settings.path() + QStringLiteral("/registry.ini")};
    RunContext context;
    CountingShell shell;
    // Collects the notices of every load in a test and is not emptied by load(), so an expected
    // size counts all loads so far unless the test clears it.
    QStringList notices;
};

} // namespace

TEST(LanguageFileGrammar, LinesGoWhereTheirTagsSay)
{
    // 1024 * 1024 gives 1,048,576 characters, so a text this long has to come through the parser
    // whole and not be cut at some fixed line length.
    const QString mb(1024 * 1024, u'x');
    const ParsedLanguageFile parsed = ParseLanguageLines({
        QStringLiteral("   "),
        QStringLiteral("! WAS_BORN:a comment"),
        QStringLiteral("  !WAS_DIVORCED:also a comment"),
        QStringLiteral("no colon here"),
        QStringLiteral("  WAS_BORN:was born_  "),
        QStringLiteral("GENERAL_SEE:see: also: this   "),
        QStringLiteral("GENERAL_AND :and"),
        QStringLiteral("was_born:lower case"),
        QStringLiteral("07:seven"),
        QStringLiteral("100:a hundred"),
        QStringLiteral("Ordinal20:Twentieth"),
        QStringLiteral("Ordinal21:Twenty-first"),
        QStringLiteral("ordinal3:third"),
        QStringLiteral("VERB_WAS:first"),
        QStringLiteral("VERB_WAS:second"),
        QStringLiteral("GENERAL_HIS_M:{his/her} own"),
        QStringLiteral("OF_SUBSTITUTIONS:2"),
        QStringLiteral("SUB_OF_FATHER:fader=s *faderns"),
        QStringLiteral("SUB_OF_MOTHER:no equals sign"),
        QStringLiteral("UNKNOWN_TAG:ignored"),
        QStringLiteral("GENERAL_NOTE:") + mb,
    });
    const LanguageTables& t = parsed.tables;
    // The blanks around the line are trimmed and the underscore becomes a space, which is how a
    // text can end in a blank. The same check shows that neither the comment before this line nor
    // the lower-case "was_born" after it set the phrase.
    EXPECT_EQ(t.texts[Phrase::WAS_BORN], QStringLiteral("was born "));
    // The line is split at its first colon; later colons belong to the text. The blanks at the end
    // go, those inside stay.
    EXPECT_EQ(t.texts[Phrase::GENERAL_SEE], QStringLiteral("see: also: this"));
    // The blank before the colon is part of the tag, so "GENERAL_AND " matches nothing. Such a
    // line, like one with an unknown tag or no colon, is passed over without an entry in badLines.
    EXPECT_FALSE(parsed.phrases.test(Phrase::GENERAL_AND));
    // The number tag is read as a number, so "07" fills slot 7 in spite of its leading zero.
    EXPECT_EQ(t.numbers[7], QStringLiteral("seven"));
    EXPECT_EQ(t.ordinals[20], QStringLiteral("Twentieth"));
    // Ordinal tags are case-sensitive: "ordinal3" leaves slot 3 unset, while "Ordinal20" above
    // fills its slot.
    EXPECT_FALSE(parsed.ordinals.test(3));
    EXPECT_EQ(t.texts[Phrase::VERB_WAS], QStringLiteral("second"));
    // The opening brace is stored as GenderOpen, while the closing brace stays as it is. The check
    // of the shipped translations further down counts the two against each other because of this.
    EXPECT_EQ(t.texts[Phrase::GENERAL_HIS_M], GenderOpen + QStringLiteral("his/her} own"));
    EXPECT_EQ(t.texts[Phrase::GENERAL_NOTE].size(), mb.size());
    // The line OF_SUBSTITUTIONS announces 2, but the list holds what could be parsed: the line
    // without an equals sign adds no entry, which leaves 1. This is an ASSERT because the next
    // lines index the list.
    ASSERT_EQ(t.substitutions.size(), 1);
    // "fader=s *faderns" is cut at the equals sign and at the star: the word is "fader", the
    // particle is "s " with its blank kept, and the form is "faderns".
    EXPECT_EQ(t.substitutions[0].word, QStringLiteral("fader"));
    EXPECT_EQ(t.substitutions[0].particle, QStringLiteral("s "));
    EXPECT_EQ(t.substitutions[0].form, QStringLiteral("faderns"));
    // Substitution lines go to their own list, and their tags get no phrase text as well.
    EXPECT_TRUE(t.texts[Phrase::SUB_OF_FATHER].isEmpty());
    EXPECT_TRUE(t.texts[Phrase::OF_SUBSTITUTIONS].isEmpty());
    // The lines that break the grammar are named, by line number; the rest loaded.
    ASSERT_EQ(parsed.badLines.size(), 3) << qPrintable(parsed.badLines.join(u'|'));
    // An entry is the line number, a colon and the line itself. 100 and Ordinal21 have a known
    // form but a number outside their tables, which is why they are reported while "ordinal3" is
    // not.
    EXPECT_TRUE(parsed.badLines[0].startsWith(QStringLiteral("10: 100:")));
    EXPECT_TRUE(parsed.badLines[1].startsWith(QStringLiteral("12: Ordinal21")));
    EXPECT_TRUE(parsed.badLines[2].startsWith(QStringLiteral("19: SUB_OF_MOTHER")));
}

TEST_F(Loading, EveryFileEncodingLoadsEverySlot)
{
    // The German files written here have just four lines, so the English files must be in place
    // first to supply the rest of the phrases.
    folder.installEnglish();
    const QStringList lines = {QStringLiteral("WAS_BORN:wurde geboren"),
                               QStringLiteral("JANUARY:J\u00E4nner"), QStringLiteral("13:dreizehn"),
                               QStringLiteral("Ordinal2:Zweite")};
    // The lines are joined, not terminated, so the file ends without a line break and
    // "Ordinal2:Zweite" must still be read as a full line.
    const QString text = lines.join(QStringLiteral("\r\n"));
    const struct {
        const char* name;
        QByteArray bytes;
    } files[] = {
        {"UTF-8", QByteArray("\xEF\xBB\xBF") + text.toUtf8()},
        {"UTF-16LE", QByteArray("\xFF\xFE") +
                         QByteArray(reinterpret_cast<const char*>(text.utf16()), text.size() * 2)},
        {"ANSI", text.toLatin1()},
    };
    for (const auto& file : files) {
        // Each round overwrites the same file and load() makes a new loader, so a result cannot
        // come from the round before. The ANSI bytes come from Latin-1, which agrees with the
        // default code page 1252 for the letters used here.
        folder.writeBytes(QStringLiteral("deutsch.txt"), file.bytes);
        const ReportPhrases german = load(QStringLiteral("German"));
        EXPECT_EQ(german.text(Phrase::WAS_BORN), QStringLiteral("wurde geboren")) << file.name;
        EXPECT_EQ(german.text(Phrase::JANUARY), QStringLiteral("J\u00E4nner")) << file.name;
        EXPECT_EQ(german.numberWord(13), QStringLiteral("dreizehn")) << file.name;
        EXPECT_EQ(german.ordinalWord(2), QStringLiteral("Zweite")) << file.name;
        EXPECT_EQ(german.loadedLanguage(), QStringLiteral("German"));
    }
}

TEST_F(Loading, WhatAFileLacksComesFromEnglishWithOneNotice)
{
    folder.installEnglish();
    folder.write(QStringLiteral("deutsch.txt"),
                 {QStringLiteral("WAS_BORN:wurde geboren"), QStringLiteral("100:hundert")});
    // load() uses a loader that is dropped at its end. Its one notice is the first of the two
    // counted at the end of this test.
    ReportPhrases first = load(QStringLiteral("German"));
    EXPECT_EQ(first.text(Phrase::WAS_BORN), QStringLiteral("wurde geboren"));
    EXPECT_EQ(first.text(Phrase::FEBRUARY), QStringLiteral("February"));
    EXPECT_EQ(first.numberWord(13), QStringLiteral("thirteen"));
    // A single notice covers the whole file, although this file lacks nearly all phrases, numbers
    // and ordinals and also has a line that breaks the grammar.
    ASSERT_EQ(notices.size(), 1);
    EXPECT_TRUE(notices[0].contains(QStringLiteral("deutsch.txt")));
    EXPECT_TRUE(notices[0].contains(QStringLiteral("ROOTMERE_REPORT")));
    EXPECT_TRUE(notices[0].contains(QStringLiteral("and 6")));
    // A line that breaks the grammar is quoted in the notice, so the user can find it in the file.
    EXPECT_TRUE(notices[0].contains(QStringLiteral("100:hundert"))) << qPrintable(notices[0]);
    // A language need not have substitutions, so their absence is not reported as something the
    // file lacks.
    EXPECT_FALSE(notices[0].contains(QStringLiteral("SUB_OF_")));
    // A singular the file lacks is no fault, and never English: the plural of the file serves.
    EXPECT_FALSE(notices[0].contains(QStringLiteral("AGE_YEAR_ONLY")));
    EXPECT_EQ(first.text(Phrase::AGE_YEAR_ONLY), QString());
    // This file has no plural line either, so here the plural does come from English; only the
    // singular is left empty.
    EXPECT_EQ(first.text(Phrase::AGE_YEARS_ONLY), QStringLiteral("years"));

    // The same loader tells of a file once in a run.
    LanguageLoader l = loader();
    ReportPhrases phrases;
    phrases.setReportLanguage(QStringLiteral("German"));
    l.LoadLangTexts(phrases);
    l.LoadLangTexts(phrases);
    EXPECT_EQ(notices.size(), 2);
}

// A file damaged by hand: a line lost, a line without its colon, a tag given twice, the file
// saved without its byte-order mark. What is lost comes from English, the later of two lines is
// used, one notice names them all, and the letters of the language survive the encoding.
TEST_F(Loading, AHandDamagedFileKeepsEnglishForWhatItLosesAndSaysSoOnce)
{
    folder.installEnglish();
    QStringList lines;
    // The damage is done to a copy of the shipped file, which is otherwise complete, so the notice
    // has nothing to name but the lines changed here.
    for (const QString& line : ReadTextFileLinesForTest(ShippedLanguageFile("deutsch.txt"))) {
        if (line.startsWith(QStringLiteral("JANUARY:")))
            continue;
        // The line is replaced by one without a colon, which the parser cannot split into tag and
        // text. The phrase therefore counts as missing, just as if the line had been dropped like
        // January's.
        if (line.startsWith(QStringLiteral("FEBRUARY:")))
            lines << QStringLiteral("FEBRUARY Februar");
        else
            lines << line;
        // This looks at the original line after it has been copied, so the second MAY line lands
        // behind the first. The order matters because the later of two lines with the same tag
        // wins.
        if (line.startsWith(QStringLiteral("MAY:")))
            lines << QStringLiteral("MAY:Wonnemonat");
    }
    const QString text = lines.join(QStringLiteral("\r\n"));
    for (const QByteArray& bytes : {text.toUtf8(), QByteArray("\xEF\xBB\xBF") + text.toUtf8()}) {
        // The fixture's list grows over both rounds; without this the check for exactly one notice
        // would fail in the second.
        notices.clear();
        folder.writeBytes(QStringLiteral("deutsch.txt"), bytes);
        const ReportPhrases german = load(QStringLiteral("German"));
        EXPECT_EQ(german.text(Phrase::JANUARY), QStringLiteral("January"));
        EXPECT_EQ(german.text(Phrase::FEBRUARY), QStringLiteral("February"));
        EXPECT_EQ(german.text(Phrase::MAY), QStringLiteral("Wonnemonat"));
        EXPECT_EQ(german.text(Phrase::MARCH), QStringLiteral("M\u00E4rz"));
        EXPECT_EQ(german.text(Phrase::REL_GRANDFATHER), QStringLiteral("Gro\u00DFvater"));
        ASSERT_EQ(notices.size(), 1);
        // MAY has a text and needs nothing from English, but it is named all the same because its
        // tag was given twice.
        for (const char* named : {"JANUARY", "FEBRUARY", "MAY"})
            EXPECT_TRUE(notices[0].contains(QLatin1String(named))) << qPrintable(notices[0]);
        EXPECT_FALSE(notices[0].contains(QStringLiteral("MARCH")));
    }

    // A file of a Central European language saved in its Windows code page without a mark.
    folder.writeBytes(QStringLiteral("cestina.txt"),
                      CodePage(QStringLiteral("windows-1250"))
                          .fromUnicode(QStringLiteral("WAS_BORN:se narodil\r\nREL_SISTER:Sestra "
                                                      "\u0159\u00ED\u010Dn\u00ED \u0161\u017E")));
    // load() states 1252 as the system code page, so the right letters show that the Czech file
    // was read in its language's own page. The r with caron is byte F8 in Windows-1250, which
    // Windows-1252 would read as an o with a stroke.
    const ReportPhrases czech = load(QStringLiteral("Czech"));
    EXPECT_EQ(czech.text(Phrase::REL_SISTER),
              QStringLiteral("Sestra \u0159\u00ED\u010Dn\u00ED \u0161\u017E"));
}

// A file written before the language's own words came to the file (the partners' one age, the
// Swedish counted ancestor, the Czech carriers of a name, the lands before a country, the mark
// that groups a count): the notice names each of them, and the report keeps English words
// where English has them and the language's step words where it has none.
TEST_F(Loading, AFileLackingTheLanguagesOwnWordsNamesThemInTheNotice)
{
    folder.installEnglish();
    // The order of this list matters: it is joined below and compared with the last line of the
    // notice, so it must be the order in which the loader names missing tags.
    const QStringList lacking = {"WHEN_AGED_BOTH", "REL_COUNTED_ANCESTOR", "REL_IN_GENERATION",
                                 "NAME_CARRIERS",  "PLACE_REGIONS",        "COUNT_GROUPING_MARK"};
    QStringList lines;
    for (const QString& line : ReadTextFileLinesForTest(ShippedLanguageFile("svenska.txt"))) {
        // The colon is added to the tag so that a longer tag that merely begins with one of these
        // is kept in the file.
        if (std::none_of(lacking.begin(), lacking.end(),
                         [&](const QString& tag) { return line.startsWith(tag + u':'); }))
            lines << line;
    }
    folder.write(QStringLiteral("svenska.txt"), lines);
    const ReportPhrases swedish = load(QStringLiteral("Swedish"));
    ASSERT_EQ(notices.size(), 1);
    // The line break in front of the joined tags makes this an exact check of the notice's last
    // line: a further tag before, between or after these six would fail it.
    EXPECT_TRUE(notices[0].endsWith(u'\n' + lacking.join(QStringLiteral(", "))))
        << qPrintable(notices[0]);
    EXPECT_EQ(swedish.text(Phrase::WHEN_AGED_BOTH), QStringLiteral("both aged <age>"));
    EXPECT_EQ(swedish.text(Phrase::COUNT_GROUPING_MARK), QStringLiteral(","));
    // English has no text for this phrase, so it stays empty even after the fallback. A caller has
    // to be ready for the empty string.
    EXPECT_EQ(swedish.text(Phrase::REL_COUNTED_ANCESTOR), QString());
    // The fallback works phrase by phrase: a phrase the file does have stays Swedish beside the
    // English ones.
    EXPECT_EQ(swedish.text(Phrase::WHEN_AGED_COUPLE_RESP),
              QStringLiteral("<hisage> respektive <herage> gamla"));
}

TEST_F(Loading, NothingOfTheLanguageBeforeSurvivesALoad)
{
    folder.installEnglish();
    folder.write(QStringLiteral("deutsch.txt"),
                 {QStringLiteral("13:dreizehn"), QStringLiteral("Ordinal3:Dritte"),
                  QStringLiteral("WAS_BORN:wurde geboren"),
                  QStringLiteral("QUOTEMARKS:\u201E\u201C")});
    folder.write(QStringLiteral("dansk.txt"), {QStringLiteral("WAS_BORN:blev f\u00F8dt")});
    // Both loads go through this one loader into the one phrase table below. With load() the table
    // would be new each time and could not show anything left over.
    LanguageLoader l = loader();
    ReportPhrases phrases;
    phrases.setReportLanguage(QStringLiteral("German"));
    l.LoadLangTexts(phrases);
    EXPECT_EQ(phrases.numberWord(13), QStringLiteral("dreizehn"));
    EXPECT_EQ(phrases.openQuote(), QStringLiteral("\u201E"));
    phrases.setReportLanguage(QStringLiteral("Danish"));
    l.LoadLangTexts(phrases);
    // The Danish file sets one phrase. The number, the ordinal and the quote marks must therefore
    // be the English ones; "dreizehn", "Dritte" or the low German quote mark here would mean that
    // the load did not reset the table first.
    EXPECT_EQ(phrases.numberWord(13), QStringLiteral("thirteen"));
    EXPECT_EQ(phrases.ordinalWord(3), QStringLiteral("Third"));
    EXPECT_EQ(phrases.openQuote(), QStringLiteral("\u201C"));
}

TEST_F(Loading, ErasQuotesAndSeparators)
{
    folder.installEnglish();
    const QString nbsp(QChar(0x00A0));
    folder.write(QStringLiteral("francais.txt"),
                 {QStringLiteral("ERA_BC:av. J.-C."), QStringLiteral("ERA_AD:apr J-C"),
                  QStringLiteral("QUOTEMARKS:\u00AB\u00BB"),
                  QStringLiteral("WAS_GENERALLY_KNOWN_AS:dit \u00AB <name2> \u00BB")});
    const ReportPhrases french = load(QStringLiteral("French"));
    // The full stop that ends the text is replaced by character 16, while the stops inside stay:
    // "av. J.-C." becomes "av. J.-C" and the marker. ERA_AD below has no final stop and is left
    // unchanged.
    EXPECT_EQ(french.text(Phrase::ERA_BC), QStringLiteral("av. J.-C") + QChar(16));
    EXPECT_EQ(french.text(Phrase::ERA_AD), QStringLiteral("apr J-C"));
    // QUOTEMARKS holds the opening mark and then the closing one. For French a no-break space is
    // added on the inner side of each, so that a line cannot break between a mark and the quoted
    // words.
    EXPECT_EQ(french.openQuote(), QStringLiteral("\u00AB") + nbsp);
    EXPECT_EQ(french.closeQuote(), nbsp + QStringLiteral("\u00BB"));
    // Inside a phrase the ordinary blanks next to the guillemets become no-break spaces as well.
    // The blank between "dit" and the opening mark stays an ordinary one.
    EXPECT_EQ(french.text(Phrase::WAS_GENERALLY_KNOWN_AS), QStringLiteral("dit \u00AB") + nbsp +
                                                               QStringLiteral("<name2>") + nbsp +
                                                               QStringLiteral("\u00BB"));
    EXPECT_EQ(french.separator(LangSeparator::SemicolonSpace), nbsp + QStringLiteral("; "));

    // On an East Asian system the quote marks are plain double quotes, also in French.
    const ReportPhrases eastAsian = load(QStringLiteral("French"), 936);
    EXPECT_EQ(eastAsian.openQuote(), QStringLiteral("\""));
    // The guillemets written inside the phrase are replaced too, and the blanks between them and
    // the name are dropped.
    EXPECT_EQ(eastAsian.text(Phrase::WAS_GENERALLY_KNOWN_AS), QStringLiteral("dit \"<name2>\""));

    // A single character serves as both the opening and the closing mark.
    folder.write(QStringLiteral("deutsch.txt"), {QStringLiteral("QUOTEMARKS:'")});
    const ReportPhrases one = load(QStringLiteral("German"));
    EXPECT_EQ(one.openQuote(), QStringLiteral("'"));
    EXPECT_EQ(one.closeQuote(), QStringLiteral("'"));
    EXPECT_EQ(one.separator(LangSeparator::Colon), QStringLiteral(":"));
    // The line is present with an empty text, and that counts as a value: the language has no
    // quote marks. Had the line been absent, the English marks would have been used.
    folder.write(QStringLiteral("deutsch.txt"), {QStringLiteral("QUOTEMARKS:")});
    EXPECT_TRUE(load(QStringLiteral("German")).openQuote().isEmpty());
}

TEST_F(Loading, PossessiveFormsOfCzechSlovakAndPolish)
{
    folder.installEnglish();
    folder.write(QStringLiteral("cestina.txt"), {QStringLiteral("WAS_BORN:se narodil")});
    // Without the companion file the list is simply empty; the Czech phrases load as usual.
    EXPECT_TRUE(load(QStringLiteral("Czech")).tables().possessives.isEmpty());
    // Four lines give two entries. The number and colon before "otec" are dropped, "matka" shows
    // that they are optional, the empty line is skipped, and "x:no form" has no equals sign and
    // adds nothing.
    folder.write(QStringLiteral("cestina_poss.txt"),
                 {QStringLiteral("1:otec=otcova"), QStringLiteral(""),
                  QStringLiteral("matka=matčina"), QStringLiteral("x:no form")});
    const ReportPhrases czech = load(QStringLiteral("Czech"));
    ASSERT_EQ(czech.tables().possessives.size(), 2);
    // The word is stored with character 8 behind it, so code that compares or replaces markedWord
    // has to reckon with that extra character.
    EXPECT_EQ(czech.tables().possessives[0].markedWord, QStringLiteral("otec") + QChar(8));
    EXPECT_EQ(czech.tables().possessives[1].form, QStringLiteral("matčina"));
    // The code page and character set follow the language of the report, not the system page 1252
    // that load() passes in.
    EXPECT_EQ(czech.tables().codePage, 1250);
    EXPECT_EQ(czech.tables().charSet, 238);
    folder.write(QStringLiteral("deutsch.txt"), {QStringLiteral("WAS_BORN:geboren")});
    // This file is well formed and lies where the Czech one did, but German is not among the
    // languages that take possessive forms from a file, so it is not used.
    folder.write(QStringLiteral("deutsch_poss.txt"), {QStringLiteral("Vater=Vaters")});
    EXPECT_TRUE(load(QStringLiteral("German")).tables().possessives.isEmpty());
}

TEST_F(Loading, BetaNoticeOncePerUser)
{
    folder.installEnglish();
    folder.write(QStringLiteral("cestina.txt"), {QStringLiteral("WAS_BORN:se narodil")});
    folder.write(QStringLiteral("polski.txt"), {QStringLiteral("WAS_BORN:urodzi\u0142 si\u0119")});
    load(QStringLiteral("Czech"));
    ASSERT_EQ(shell.count, 1);
    EXPECT_TRUE(
        shell.lastText.startsWith(QStringLiteral("The translation of reports to Czech is")));
    EXPECT_EQ(shell.lastTitle, QStringLiteral("NOTE: Czech is in \"Beta Test\""));
    // This load has a new loader, so the memory of the first message cannot lie in the loader. It
    // is kept in the registry that the fixture's loaders share, as the value checked for Polish at
    // the end shows.
    load(QStringLiteral("Czech"));
    EXPECT_EQ(shell.count, 1);
    // The language is chosen by its full list name, but the message title and the name of the
    // registry value use "Polish" without the suffix.
    load(QStringLiteral("Polish (Prototype)"));
    ASSERT_EQ(shell.count, 2);
    EXPECT_EQ(shell.lastTitle, QStringLiteral("NOTE: Polish is a prototype"));
    EXPECT_EQ(registry.value(QStringLiteral("Rootpress"), QStringLiteral("RTPS"),
                             QStringLiteral("Proto Warned - Polish")),
              QStringLiteral("YES"));
}

TEST_F(Loading, AMissingFileGivesEnglishWithANoticeNotAnError)
{
    folder.installEnglish();
    // No German file was written, so the whole table comes from English. The language asked for is
    // still reported as German, and the user learns of the missing file through a notice while the
    // error count stays at 0.
    const ReportPhrases phrases = load(QStringLiteral("German"));
    EXPECT_EQ(phrases.text(Phrase::WAS_BORN), QStringLiteral("was born<type> <date><place>"));
    EXPECT_EQ(phrases.reportLanguage(), QStringLiteral("German"));
    EXPECT_EQ(context.errorReporter().errorsSeen(), 0u);
    ASSERT_EQ(notices.size(), 1);
    EXPECT_TRUE(notices[0].contains(QStringLiteral("deutsch.txt")));
    EXPECT_TRUE(notices[0].contains(QStringLiteral("not found")));
}

TEST_F(Loading, AnyOtherNameLoadsEnglishUS)
{
    folder.installEnglish();
    // A name that is not in the language list gives English without any notice. This differs from
    // a listed language whose file is missing, which is reported.
    const ReportPhrases phrases = load(QStringLiteral("Klingon"));
    EXPECT_EQ(phrases.text(Phrase::MAY), QStringLiteral("May"));
    EXPECT_TRUE(notices.isEmpty());
}

// The shipped English files: every tag has its text, with the placeholders that the report
// puts into it, and the two differ where American and British usage do.
// The placeholders the report fills; with the markers that only the grammar of other languages
// uses (the deferred pronoun, the Norwegian place, the German date and age words).
static QStringList KnownPlaceholders(bool otherLanguages)
{
    // The entries are compared with whole matches, angle brackets and letter case included, so
    // "<Date>" or "<date >" in a language file would count as unknown.
    QStringList known = {"<date>",       "<place>",       "<type>",   "<parents>",  "<ana>",
                         "<censusdesc>", "<customevent>", "<age>",    "<heshe>",    "<hershe>",
                         "<he>",         "<her>",         "<person>", "<hisname>",  "<hisage>",
                         "<hername>",    "<herage>",      "<num>",    "<children>", "<n>",
                         "<nth>",        "<int>",         "<ntimes>", "<name>",     "<name1>",
                         "<name2>",      "<tree>"};
    // The check of the English files passes false, so one of these markers in an English file
    // fails there even though a translation may use it.
    if (otherLanguages)
        known << "<heshe?>"
              << "<xplace>"
              << "<dem>"
              << "<zum>"
              << "<war1>"
              << "<war2>"
              << "<null>"
              << "<GENERAL SEE>"
              << "<details>"
              << "<name's>"
              << "<rite>";
    return known;
}

TEST(ShippedEnglish, EveryTagWithItsPlaceholders)
{
    // The needs of one tag add up over its entries: WAS_IN_CENSUS stands twice and must satisfy
    // both. An entry such as "<n>|<nth>" is met by either placeholder, because the wording may
    // call for "3" or for "3rd".
    const struct {
        Phrase::Tag tag;
        QStringList needs; // each entry: one of the placeholders separated by "|" must be there
    } uses[] = {
        {Phrase::WAS_BORN, {"<date>", "<place>", "<type>"}},
        {Phrase::WAS_CHRISTENED, {"<heshe>", "<type>", "<date>", "<place>"}},
        {Phrase::WAS_BAPTIZED, {"<heshe>", "<type>", "<date>", "<place>"}},
        {Phrase::WAS_BLESSED, {"<heshe>", "<type>", "<date>", "<place>"}},
        {Phrase::WAS_IN_CENSUS, {"<heshe>", "<date>", "<place>"}},
        {Phrase::WAS_CREMATED, {"<date>", "<place>"}},
        {Phrase::WAS_BURIED, {"<date>", "<place>"}},
        {Phrase::WAS_LAID_TO_REST, {"<date>", "<place>"}},
        {Phrase::ALSO_RECORDED_FOR, {"<name>"}},
        {Phrase::WAS_ADOPTED, {"<parents>"}},
        {Phrase::WAS_FOSTERED, {"<parents>"}},
        {Phrase::BECAME_EMPLOYED_AS, {"<ana>"}},
        {Phrase::WAS_EMPLOYED_AS, {"<ana>"}},
        {Phrase::WAS_IN_CENSUS, {"<censusdesc>"}},
        {Phrase::FAMILY_WAS_IN_CENSUS, {"<censusdesc>", "<date>", "<place>"}},
        {Phrase::EVENT_CUSTOM, {"<customevent>", "<date>", "<place>"}},
        {Phrase::EMIGRATED, {"<place>"}},
        {Phrase::IMMIGRATED, {"<place>"}},
        {Phrase::WAS_NATURALIZED, {"<place>"}},
        {Phrase::WAS_EDUCATED, {"<place>"}},
        {Phrase::GRADUATED, {"<place>"}},
        {Phrase::RETIRED, {"<place>"}},
        {Phrase::AGE_DAYS, {"<age>"}},
        {Phrase::AGE_MONTHS, {"<age>"}},
        {Phrase::AGE_YEARS, {"<age>"}},
        {Phrase::AGE_MORE_THAN, {"<age>"}},
        {Phrase::AGE_LESS_THAN, {"<age>"}},
        {Phrase::AGED, {"<age>"}},
        {Phrase::AGED_ABOUT, {"<age>"}},
        {Phrase::AGED_WHEN_OLDER_THAN, {"<age>"}},
        {Phrase::AGED_WHEN_YOUNGER_THAN, {"<age>"}},
        {Phrase::AGED_FROM_AGE, {"<age>"}},
        {Phrase::AGED_FROM_AGE_ABOUT, {"<age>"}},
        {Phrase::HESHE_DIVORCED, {"<heshe>"}},
        {Phrase::HESHE_WAS_DIVORCED, {"<hershe>"}},
        {Phrase::WAS_NOT_MARRIED_TO, {"<he>", "<her>"}},
        {Phrase::THEY_BECAME_ENGAGED, {"<he>", "<her>"}},
        {Phrase::PERSON_BECAME_ENGAGED, {"<person>"}},
        {Phrase::PERSON_WAS_MARRIED, {"<person>"}},
        {Phrase::PERSON_WAS_NOT_MARRIED, {"<person>"}},
        {Phrase::WHEN_AGED_PERSON, {"<person>", "<age>"}},
        {Phrase::WHEN_AGED_COUPLE, {"<hisname>", "<hisage>", "<hername>", "<herage>"}},
        {Phrase::WHEN_AGED_COUPLE_RESP, {"<hisage>", "<herage>"}},
        {Phrase::HAD_PARTNERS_M, {"<num>"}},
        {Phrase::HAD_PARTNERS_F, {"<num>"}},
        {Phrase::HAD_PARTNERSHIPS, {"<num>"}},
        {Phrase::AND_ASSUMED_PARENTHOOD_OF_S_S, {"<num>"}},
        {Phrase::AND_ASSUMED_PARENTHOOD_OF_S_P, {"<num>"}},
        {Phrase::AND_ASSUMED_PARENTHOOD_OF_P_S, {"<num>"}},
        {Phrase::AND_ASSUMED_PARENTHOOD_OF_P_P, {"<num>"}},
        {Phrase::FATHERED_AND, {"<children>"}},
        {Phrase::GAVE_BIRTH_TO_AND, {"<children>"}},
        {Phrase::VIA_X_MARRIAGES, {"<n>"}},
        {Phrase::VIA_X_MARRIAGES_RELATIONSHIPS, {"<n>"}},
        {Phrase::VIA_N_RELATIONSHIPS, {"<n>"}},
        {Phrase::VIA_N_ADOPTIONS, {"<n>"}},
        {Phrase::N_TIMES, {"<n>"}},
        {Phrase::STEPS_REMOVED, {"<n>|<nth>"}},
        {Phrase::N_TIMES_GREAT_UP, {"<n>|<int>|<nth>"}},
        {Phrase::N_TIMES_GREAT_DOWN, {"<n>|<int>|<nth>"}},
        {Phrase::COUSIN_REMOVED_X_TIMES, {"<n>|<int>|<ntimes>"}},
        {Phrase::COUSIN_DISTANCE, {"<nth>"}},
        {Phrase::EXCESS_CHILDREN_2, {"<n>"}},
        {Phrase::REL_PATH_PREAMBLE_1, {"<name>"}},
        {Phrase::PEER_GENERATION_OF, {"<name>"}},
        {Phrase::NO_RECORDED_PARENTS_FAMILY, {"<person>"}},
        {Phrase::WAS_GENERALLY_KNOWN_AS, {"<name1>", "<name2>"}},
        {Phrase::SHOWN_IN_TREE, {"<tree>"}},
        {Phrase::SHOWN_WITHIN_TREE, {"<tree>"}},
        {Phrase::THIS_FAMILY_SHOWN_AS_TREE, {"<tree>"}},
        {Phrase::THIS_FAMILY_SHOWN_WITHIN_TREE, {"<tree>"}},
    };
    for (const char* name : {"english_us.txt", "english_uk.txt"}) {
        const QStringList lines = ReadTextFileLinesForTest(ShippedLanguageFile(name));
        const ParsedLanguageFile parsed = ParseLanguageLines(lines);
        EXPECT_TRUE(parsed.badLines.isEmpty()) << name;
        for (int tag = 0; tag < PhraseTagCount; ++tag) {
            // Reserved tags have no line in the files and are passed over. For the others the bit
            // tells that the line is present; whether its text holds what the report needs is
            // checked with the table above.
            if (!IsReservedPhraseTag(tag)) {
                EXPECT_TRUE(parsed.phrases.test(tag)) << name << " lacks " << PhraseTagName(tag);
            }
        }
        EXPECT_TRUE(parsed.numbers.all()) << name;
        EXPECT_TRUE(parsed.ordinals.all()) << name;
        // Nth5 to Nth10 are walked as numbers, so they must remain consecutive tags. The other six
        // are named one by one below.
        for (int nth = Phrase::Nth5; nth <= Phrase::Nth10; ++nth)
            EXPECT_TRUE(parsed.tables.texts[nth].contains(QStringLiteral("<num>"))) << name;
        for (Phrase::Tag nth :
             {Phrase::Nth1, Phrase::Nth2, Phrase::Nth3, Phrase::Nth4, Phrase::Nth11, Phrase::Nth12})
            EXPECT_TRUE(parsed.tables.texts[nth].contains(QStringLiteral("<num>"))) << name;
        for (const auto& use : uses) {
            const QString& text = parsed.tables.texts[use.tag];
            // Each need is split at "|" and passes as soon as one part occurs in the text; the
            // needs themselves must all pass.
            for (const QString& need : use.needs) {
                bool found = false;
                for (const QString& one : need.split(u'|'))
                    found = found || text.contains(one);
                EXPECT_TRUE(found) << name << " " << PhraseTagName(use.tag) << " lacks "
                                   << qPrintable(need) << ": " << qPrintable(text);
            }
        }
        bool limit = false;
        // The converted number is not looked at, just the flag that the whole text is a number. An
        // empty text sets it to false as well.
        parsed.tables.texts[Phrase::GREAT_GREAT_LIMIT].toInt(&limit);
        EXPECT_TRUE(limit) << name;
        // No placeholder is misspelt: each one is of a form the report fills.
        static const QRegularExpression placeholder(QStringLiteral("<[^>]*>"));
        const QStringList known = KnownPlaceholders(false);
        // This walks every text, not just the tags in the table, so a misspelt placeholder is
        // caught even in a phrase for which no need is listed.
        for (const QString& text : parsed.tables.texts) {
            auto it = placeholder.globalMatch(text);
            while (it.hasNext()) {
                const QString found = it.next().captured();
                EXPECT_TRUE(known.contains(found)) << name << ": " << qPrintable(found);
            }
        }
    }
}

TEST(ShippedEnglish, AmericanAndBritishUsage)
{
    const ParsedLanguageFile us =
        ParseLanguageLines(ReadTextFileLinesForTest(ShippedLanguageFile("english_us.txt")));
    const ParsedLanguageFile uk =
        ParseLanguageLines(ReadTextFileLinesForTest(ShippedLanguageFile("english_uk.txt")));
    // One row for each kind of difference: spelling in a sentence, spelling in an event name,
    // licence as a noun, the full stop after an abbreviation, and double against single quote
    // marks.
    const struct {
        Phrase::Tag tag;
        const char* us;
        const char* uk;
    } cases[] = {
        {Phrase::WAS_BAPTIZED, "<heshe> was baptized<type> <date><place>.",
         "<heshe> was baptised<type> <date><place>."},
        {Phrase::EVENT_NATURALIZATION, "Naturalization", "Naturalisation"},
        {Phrase::EVENT_MARL, "Marriage License", "Marriage Licence"},
        {Phrase::UNK_MR, "Mr.", "Mr"},
        {Phrase::QUOTEMARKS, "\u201C\u201D", "\u2018\u2019"},
    };
    for (const auto& c : cases) {
        // The quote marks in the expected texts are outside ASCII, so the strings are decoded as
        // UTF-8 before they are compared.
        EXPECT_EQ(us.tables.texts[c.tag], QString::fromUtf8(c.us)) << PhraseTagName(c.tag);
        EXPECT_EQ(uk.tables.texts[c.tag], QString::fromUtf8(c.uk)) << PhraseTagName(c.tag);
    }
    EXPECT_EQ(us.tables.numbers[42], QStringLiteral("forty-two"));
    EXPECT_EQ(uk.tables.ordinals[12], QStringLiteral("Twelfth"));
}

namespace rw {
namespace {

// The shipped report languages other than English, by file name.
QStringList ShippedTranslations()
{
    // Files are taken from the language list and kept if they exist in the shipped data, so a
    // listed language without a file is passed over. The custom language is left out as well. An
    // empty result would let a loop over it pass without a check.
    QStringList files;
    for (const ReportLanguageSpec* spec : ReportLanguagesInListOrder()) {
        const QString file = QLatin1String(spec->fileName);
        if (!file.startsWith(QLatin1String("english")) && spec->name != CustomLanguage &&
            QFileInfo::exists(ShippedLanguageFile(spec->fileName)))
            files << file;
    }
    return files;
}

// The tags of a file in the order of its lines, the substitution lines left out.
QStringList TagsInOrder(const QStringList& lines)
{
    QStringList tags;
    for (const QString& line : lines) {
        const QString trimmed = line.trimmed();
        const qsizetype colon = trimmed.indexOf(u':');
        if (trimmed.startsWith(u'!') || colon < 0)
            continue;
        // The cut is at the first colon, as in the parser. A blank before the colon stays in the
        // tag and makes it differ from the English one.
        const QString tag = trimmed.left(colon);
        if (!tag.startsWith(QLatin1String("SUB_OF_")) && tag != u"OF_SUBSTITUTIONS")
            tags << tag;
    }
    return tags;
}

TEST(ShippedLanguages, EveryFileHasEveryTagInTheOrderOfEnglishWithKnownPlaceholders)
{
    const QStringList english =
        TagsInOrder(ReadTextFileLinesForTest(ShippedLanguageFile("english_us.txt")));
    static const QRegularExpression placeholder(QStringLiteral("<[^>]*>"));
    const QStringList known = KnownPlaceholders(true);
    const QStringList files = ShippedTranslations();
    // Without this the loop below would pass with no file to look at.
    EXPECT_FALSE(files.isEmpty());
    for (const QString& file : files) {
        SCOPED_TRACE(file.toStdString());
        const QStringList lines = ReadTextFileLinesForTest(ShippedLanguageFile(qPrintable(file)));
        // Comparing the whole lists covers a missing, an added, a repeated and a misplaced line at
        // once.
        EXPECT_EQ(TagsInOrder(lines), english);
        const ParsedLanguageFile parsed = ParseLanguageLines(lines);
        EXPECT_TRUE(parsed.badLines.isEmpty()) << qPrintable(parsed.badLines.join(u'\n'));
        EXPECT_TRUE(parsed.repeated.isEmpty()) << qPrintable(parsed.repeated.join(u' '));
        EXPECT_TRUE(parsed.numbers.all());
        EXPECT_TRUE(parsed.ordinals.all());
        for (const QString& text : parsed.tables.texts) {
            for (auto it = placeholder.globalMatch(text); it.hasNext();) {
                const QString found = it.next().captured();
                EXPECT_TRUE(known.contains(found)) << qPrintable(found);
            }
            // The parser has turned each opening brace into GenderOpen, so this checks that the
            // braces of the gender alternatives pair up: "{his/her} own" counts one of each.
            EXPECT_EQ(text.count(GenderOpen), text.count(u'}')) << qPrintable(text);
        }
        bool limit = false;
        parsed.tables.texts[Phrase::GREAT_GREAT_LIMIT].toInt(&limit);
        EXPECT_TRUE(limit);
    }
}

// Per language, the phrases whose text is the English one, each with the reason it is right
// so. Style codes, switches and phrases left empty in both are not phrases of this kind.
TEST(ShippedLanguages, PhrasesEqualToEnglishAreNamesOrTermsTheLanguageUses)
{
    // The table is checked in both directions: a phrase equal to English must be listed for that
    // file, and a listed phrase must still equal the English one. A language can take tags from
    // several rows; dansk.txt gets DECEMBER from its own row and APRIL from the one it shares with
    // norsk.txt.
    const struct {
        const char* files; // separated by blanks
        QStringList tags;
        const char* reason;
    } kept[] = {
        {"deutsch.txt", {"APRIL", "AUGUST", "SEPTEMBER", "NOVEMBER"}, "German month names"},
        {"deutsch.txt",
         {"EVENT_ADOPTION", "EVENT_ORDN", "TITLE_NAME", "EVENT_NAME", "GENERATION", "ADDR_FAX",
          "LIVING_PERSON_LAST", "REL_COUSIN_M"},
         "German words spelt as the English ones"},
        {"deutsch.txt", {"GENERAL_IN", "PLACE_IN", "EVENT_IN_PLACE"}, "the preposition \"in\""},
        {"deutsch.txt", {"NAME_POSSESSIVE_PREF_ALT"}, "the apostrophe after a name in s"},
        {"francais.txt francaisb.txt",
         {"INTRODUCTION_SECT",
          "NOTES_SECT",
          "SOURCES_SECT",
          "DOCUMENTS_SECT",
          "INDEX_SECT",
          "GENERAL_NOTE",
          "GENERAL_NOTES",
          "GENERAL_SOURCE",
          "GENERAL_SOURCES",
          "IMAGE",
          "IMAGES",
          "DOCUMENT_SINGULAR",
          "EVENT_ADOPTION",
          "EVENT_IMMIGRATION",
          "EVENT_DIVORCE",
          "EVENT_CONF",
          "EVENT_ORDN",
          "GEN_PARENTS",
          "REL_COUSIN_M",
          "REL_PARENT",
          "ATTR_CAST",
          "ATTR_RELI",
          "DSCR_DESC",
          "GENERAL_CITATION",
          "GENERAL_CITATIONS",
          "DESCENDANTS",
          "GENERAL_PAGE",
          "SOURCE_PAGE"},
         "French words spelt as the English ones"},
        {"espanol.txt", {"TITLE_REF", "ADDR_FAX"}, "Spanish words spelt as the English ones"},
        {"francais.txt francaisb.txt espanol.txt catala.txt portugues.txt portuguesb.txt",
         {"DATEABB_ESTIMATED"},
         "\"est.\" for estimated, as English abbreviates it"},
        {"svenska.txt", {"APRIL", "SEPTEMBER", "NOVEMBER", "DECEMBER"}, "Swedish month names"},
        {"svenska.txt",
         {"MEDIA_SECT", "BIRTH_SON", "REL_SON", "GENERATION", "EVENT_ADOPTION", "ATTR_RELI",
          "ADDR_FAX"},
         "Swedish words spelt as the English ones"},
        {"svenska.txt", {"NAME_POSSESSIVE_PREF_ALT"}, "the apostrophe after a name in s"},
        {"polski.txt", {"ADDR_EMAIL"}, "Polish writes e-mail as English does"},
        {"cestina.txt slovencina.txt",
         {"ADDR_FAX", "ADDR_EMAIL"},
         "Czech and Slovak write fax and e-mail as English does"},
        {"catala.txt",
         {"DOCUMENTS_SECT", "NOTES_SECT", "GENERAL_NOTES", "TITLE_REF", "DOCUMENT_SINGULAR",
          "ADDR_FAX"},
         "Catalan words spelt as the English ones"},
        {"italiano.txt", {"VOLUME", "ADDR_FAX"}, "Italian words spelt as the English ones"},
        {"italiano.txt", {"GENERAL_IN"}, "the preposition \"in\""},
        {"portugues.txt portuguesb.txt",
         {"VOLUME", "ADDR_FAX"},
         "Portuguese words spelt as the English ones"},
        {"portuguesb.txt", {"TITLE_REF"}, "the Brazilian abbreviation of referência"},
        {"portuguesb.txt", {"QUOTEMARKS"}, "Brazil quotes with the marks American English uses"},
        {"nederlands.txt", {"APRIL", "SEPTEMBER", "NOVEMBER", "DECEMBER"}, "Dutch month names"},
        {"nederlands.txt",
         {"EVENT_IN_PLACE", "EVENT_IN_MONTHYEAR", "DATE_IN_M", "DATE_IN_Y", "PLACE_IN",
          "GENERAL_IN", "INDIRECT_VIA", "GENERAL_VIA", "VERB_WAS"},
         "the Dutch prepositions in and via and the verb was"},
        {"nederlands.txt",
         {"MEDIA_SECT", "HAD_PARTNERS_M", "HAD_PARTNERS_F", "REL_PARTNER", "QX_PARTNERS",
          "DOCUMENT_SINGULAR", "ADDR_FAX", "ADDR_EMAIL"},
         "Dutch words and phrases spelt as the English ones"},
        {"nederlands.txt", {"NAME_POSSESSIVE_PREF_ALT"}, "the apostrophe after a name in s"},
        {"dansk.txt", {"DECEMBER"}, "the Danish month name"},
        {"dansk.txt norsk.txt",
         {"APRIL", "AUGUST", "SEPTEMBER", "NOVEMBER"},
         "Danish and Norwegian month names"},
        {"dansk.txt",
         {"REL_NIECE", "GENERAL_NOTE", "GENERATION", "EVENT_ADOPTION", "ATTR_RELI", "ADDR_FAX",
          "ADDR_EMAIL"},
         "Danish words spelt as the English ones"},
        {"dansk.txt norsk.txt", {"NAME_POSSESSIVE_PREF_ALT"}, "the apostrophe after a name in s"},
        {"norsk.txt", {"GENERAL_NOTE", "ATTR_RELI"}, "Norwegian words spelt as the English ones"},
    };
    // The first group holds switches and limits, the second lists used to recognise place names.
    // Equality with English says nothing about the translation of either. A tag listed here must
    // not stand in the table above, since it never reaches the list of equal phrases and would
    // fail the second check.
    const QStringList skipped = {
        "LOWERCASE_RELATION", "GREAT_GREAT_LIMIT", "REMOVED_COUSINS", "MOVE_HESHE_AFTER_DATE",
        "REVERSE_POSSESSIVE", "POSSESSIVE_NAME_FIRST", "AGE_AFTER_VERB", "NAME_LAST_FIRST",
        // The places as place names write them, whatever the report's language.
        "PLACE_REGIONS", "PLACE_COUNTRIES", "PLACE_STATES", "PLACE_BUILDINGS", "PLACE_COUNTIES",
        "PLACE_ISLAND_NAMES", "PLACE_SQUARE_NAMES"};
    const ParsedLanguageFile english =
        ParseLanguageLines(ReadTextFileLinesForTest(ShippedLanguageFile("english_us.txt")));
    for (const QString& file : ShippedTranslations()) {
        SCOPED_TRACE(file.toStdString());
        QStringList allowed;
        for (const auto& k : kept) {
            if (QString::fromLatin1(k.files).split(u' ').contains(file))
                allowed << k.tags;
        }
        const ParsedLanguageFile parsed =
            ParseLanguageLines(ReadTextFileLinesForTest(ShippedLanguageFile(qPrintable(file))));
        QStringList equal;
        for (int tag = 0; tag < PhraseTagCount; ++tag) {
            const QString name = QLatin1String(PhraseTagName(tag));
            const QString& text = parsed.tables.texts[tag];
            // True for an empty text too. "<date><place>" leaves nothing once the placeholders are
            // removed, so it has no words that could be translated. The text is copied first
            // because remove() changes the string it is called on.
            const bool placeholdersOnly = QString(text)
                                              .remove(QRegularExpression(QStringLiteral("<[^>]*>")))
                                              .trimmed()
                                              .isEmpty();
            if (!IsReservedPhraseTag(tag) && !skipped.contains(name) && !placeholdersOnly &&
                text == english.tables.texts[tag])
                equal << name;
        }
        // Finds phrases that were left untranslated: the text is the English one and no row of the
        // table accounts for it.
        for (const QString& name : equal)
            EXPECT_TRUE(allowed.contains(name))
                << name.toStdString() << " is the English \""
                << english.tables.texts[FindPhraseTag(name)].toStdString() << "\"";
        // Keeps the table current: when a translation is changed so that it no longer equals
        // English, its entry has to be removed. This also catches a misspelt tag in the table.
        for (const QString& name : allowed)
            EXPECT_TRUE(equal.contains(name)) << name.toStdString() << " is listed but differs";
    }
}

} // namespace
} // namespace rw

namespace rw {
namespace {

// The statistics tags and condition keywords of an introduction template, each once; a name's
// possessive form counts as its tag ("<SUBJECT'S>" as "<SUBJECT>").
QSet<QString> TemplateWords(const QString& path)
{
    // Three forms are matched: a tag in angle brackets with an optional 'S, a keyword right after
    // {IF}, and a word between two # signs. All are in capitals, so lower-case text in brackets is
    // not taken for a tag.
    static const QRegularExpression word(QStringLiteral("<[A-Z]+(?:'S)?>|\\{IF\\}[A-Z]+|#[A-Z]+#"));
    QSet<QString> words;
    for (const QString& line : ReadTextFileLinesForTest(path)) {
        if (line.startsWith(u'!'))
            continue;
        for (auto it = word.globalMatch(line); it.hasNext();)
            words.insert(it.next().captured().remove(QStringLiteral("'S")));
    }
    return words;
}

// A template may tell an age at death known for one person apart from several, and the
// children of one family apart from many, where its language says one in the singular ("känd
// för en person, Emil Stone[3], som dog 47 år gammal", "In questa famiglia compaiono figli").
QSet<QString> WithoutCountSplits(QSet<QString> words)
{
    for (const char* split : {"{IF}ONEAGED", "{IF}MANYAGED", "{IF}ONEFAMILY", "{IF}MANYFAMILIES"})
        words.remove(QLatin1String(split));
    return words;
}

TEST(ShippedLanguages, EveryIntroductionTemplateHasTheConditionsAndTagsOfEnglish)
{
    const QSet<QString> english =
        WithoutCountSplits(TemplateWords(ShippedLanguageFile("introduction_eng.txt")));
    // Guards the comparison below: if the English template were read as empty, an equally empty
    // translation would match it.
    ASSERT_GT(english.size(), 20);
    int templates = 0;
    for (const ReportLanguageSpec* spec : ReportLanguagesInListOrder()) {
        // The custom language and languages without a shipped phrase file are passed over. For the
        // rest the introduction template is required, and its absence ends the test.
        const QString name = QLatin1String(spec->name);
        if (name == CustomLanguage || !QFileInfo::exists(ShippedLanguageFile(spec->fileName)))
            continue;
        const QString path = ShippedLanguageFile(qPrintable(GetIntroFilename(name, false)));
        ASSERT_TRUE(QFileInfo::exists(path)) << path.toStdString();
        EXPECT_EQ(WithoutCountSplits(TemplateWords(path)), english) << path.toStdString();
        ++templates;
    }
    // Makes sure that the loop did not skip nearly every language and pass for that reason.
    EXPECT_GE(templates, 3);
}

} // namespace
} // namespace rw

namespace rw {
namespace {

// The language lists draw a flag of 18 by 11 pixels beside each of the eighteen languages.
TEST(ShippedLanguages, EveryListedLanguageHasItsFlag)
{
    // Runs over the language numbers, both ends included, so adding a flagged language means
    // adding its picture under the name that LangFileName gives.
    for (int seq = FirstLanguageSeq; seq <= LastFlaggedLanguageSeq; ++seq) {
        const QString path = InterfaceLanguageFolder(rw::test::SourceDataPath()) +
                             LangFileName(LangFromSeq(seq)) + QStringLiteral(".png");
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
        // A PNG file starts with an 8-byte signature, then 4 bytes of length and the 4 letters
        // IHDR, then the width at byte 16 and the height at byte 20. 24 bytes reach exactly to the
        // end of the height.
        const QByteArray head = file.read(24);
        ASSERT_TRUE(head.startsWith("\x89PNG\r\n\x1a\n")) << path.toStdString();
        // PNG stores numbers with the highest byte first: 00 00 00 12 gives 18. Each byte is cast
        // to quint8 before it is widened, because a plain char may be signed and a value from 80
        // upwards would fill the upper bits with ones.
        const auto be32 = [&](int at) {
            return (quint32(quint8(head[at])) << 24) | (quint32(quint8(head[at + 1])) << 16) |
                   (quint32(quint8(head[at + 2])) << 8) | quint32(quint8(head[at + 3]));
        };
        EXPECT_EQ(be32(16), 18u) << path.toStdString();
        EXPECT_EQ(be32(20), 11u) << path.toStdString();
    }
}

} // namespace
} // namespace rw

namespace rw {
namespace {

// Every shipped file of the report languages is UTF-8 with a byte-order mark, so that it reads
// the same on every system: the introduction templates are read in the system's ANSI code page
// when they have no mark, which would garble a Windows-1250 template on a Windows-1252 system.
// The reader must give exactly the text the bytes hold, in the language's own code page too.
TEST(ShippedLanguages, EveryFileIsReadInTheEncodingItIsIn)
{
    const QDir folder(ShippedDataFolder() + QStringLiteral("/Languages/Reports"));
    // Takes the files from the folder and not from the language list, so introduction templates
    // and possessive files are covered along with the phrase files.
    const QStringList files = folder.entryList({QStringLiteral("*.txt")}, QDir::Files);
    ASSERT_GE(files.size(), 38);
    for (const QString& name : files) {
        SCOPED_TRACE(name.toStdString());
        QFile file(folder.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        ASSERT_TRUE(bytes.startsWith("\xEF\xBB\xBF"));
        // Stateless makes a character cut off at the end of the data count as an error instead of
        // being held back for a next call.
        QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        // The three bytes of the mark are skipped. decode() returns a result that is worked out
        // when it is converted, so storing it as a QString here runs the decoding and lets
        // hasError() below report on it.
        const QString text = utf8.decode(bytes.mid(3));
        ASSERT_FALSE(utf8.hasError());
        // The prefixes also cover companion files such as the possessive forms; the introduction
        // templates have names of another pattern and are listed singly.
        const bool centralEurope =
            name.startsWith(QLatin1String("polski")) || name.startsWith(QLatin1String("cestina")) ||
            name.startsWith(QLatin1String("slovencina")) || name == u"introduction_pol.txt" ||
            name == u"introduction_ces.txt" || name == u"introduction_slo.txt";
        // The code page is what the reader would use for a file without a mark. Since these files
        // have one, the result must be the same for either page. Files of the other languages are
        // tried with 1252 alone.
        for (const char* codePage : {"windows-1252", "windows-1250"}) {
            if (!centralEurope && QByteArrayView(codePage) == "windows-1250")
                continue;
            const TextFileLines read =
                ReadTextFileLines(file.fileName(), false, CodePage(QString::fromLatin1(codePage)));
            EXPECT_EQ(read.encoding, EncodingUtf8Bom);
            // The expected lines come from the bytes decoded independently above, so a letter the
            // reader changed or a line it lost shows up here.
            EXPECT_EQ(read.lines, SplitLines(text)) << codePage;
        }
    }
}

} // namespace
} // namespace rw
