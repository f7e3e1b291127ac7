/*
 * Checks how interface languages are found and how their layout files are read. The first two
 * tests cover the language table: fixed names, numbers and file names, then the list built from
 * the files present in a folder. The other two cover GuiLayout, first parsing a text held in the
 * test, then loading files in different encodings. Tests that write do so in temporary folders, so
 * they leave the shared fixture as it was.
 */
#include "i18n/GuiLayout.h"
#include "i18n/LanguageTable.h"

#include "core/TextLookup.h"
#include "i18n/GuiStrings.h"
#include "platform/CodePage.h"
#include "support/TestPaths.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace rw {
namespace {

// File names are added straight onto InterfaceLanguageFolder(FixtureCommon), which works because
// that path ends in a separator.
const QString FixtureCommon = rw::test::FixturePath("/i18n");

TEST(LanguageTable, MapsNamesNumbersAndFileNames)
{
    EXPECT_EQ(LangFromSeq(17), QStringLiteral("Polish (Prototype)"));
    EXPECT_EQ(LangFromSeq(19), QString());
    // Case counts in a name: "Slovak" gives 18, while "german" gives 0, the answer for a name not
    // in the table.
    EXPECT_EQ(SeqFromLang("Slovak"), 18);
    EXPECT_EQ(SeqFromLang("german"), 0);
    struct Case {
        QString name;
        QString fileName;
        QString valid;
    };
    // The two lookups fall back differently. "Swiss German" gets the file name English_us, yet its
    // valid language is German; "Development" has a file name of its own, yet its valid language
    // is English (US).
    const Case cases[] = {
        {"English (US)", "English_us", "English (US)"},
        {"English (UK)", "English_uk", "English (UK)"},
        {"French (Belgium)", "FrancaisB", "French (Belgium)"},
        {"Catalan", "Catala", "Catalan"},
        {"Dutch", "Nederlands", "Dutch"},
        {"Polish (Prototype)", "Polski", "Polish (Prototype)"},
        {"Swiss German", "English_us", "German"},
        {"French (Canada)", "English_us", "French"},
        {"Development", "Development", "English (US)"},
        {"Custom", "Custom", "English (US)"},
        {"german", "English_us", "English (US)"},
        {"", "English_us", "English (US)"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(LangFileName(c.name), c.fileName) << c.name.toStdString();
        EXPECT_EQ(ValidGuiLang(c.name), c.valid) << c.name.toStdString();
    }
}

TEST(LanguageTable, OffersOnlyLanguagesWithBothFilesSortedByDisplayedName)
{
    // The fixture holds English (US) and German in full, French without its ".gui" and the
    // development language.
    const TextLookup english;
    QStringList shown;
    for (const InstalledLanguage& language : InstalledInterfaceLanguages(FixtureCommon, english))
        shown << QStringLiteral("%1:%2").arg(language.displayName).arg(language.seq);
    EXPECT_EQ(shown, QStringList({"Development:102", "English (US):1", "German:3"}));

    GuiStrings german;
    german.LoadGUIStringFile(InterfaceLanguageFolder(FixtureCommon) + "Deutsch.str");
    shown.clear();
    for (const InstalledLanguage& language : InstalledInterfaceLanguages(FixtureCommon, german))
        shown << language.displayName;
    // Sorting has to follow translation: "Deutsch" now comes before "Development", as u sorts
    // before v, while "German" came last in English.
    EXPECT_EQ(shown, QStringList({"Deutsch", "Development", "Englisch (US)"}));

    const QTemporaryDir empty;
    EXPECT_TRUE(InstalledInterfaceLanguages(empty.path(), english).isEmpty());
}

TEST(GuiLayout, ReadsCaptionsAndTipsByWindowAndControlName)
{
    // Each line tries one rule: the first of two equal keys wins, "#" cuts the rest of a value and
    // the blanks before it, "[CR]" in either case becomes a line break, and only the first "="
    // splits, so "Label2=a=b" gives "a=b".
    const GuiLayout layout =
        GuiLayout::parse(QStringLiteral("; comment line\r\n"
                                        "Orphan=before any section\r\n"
                                        "[RTWVMain]\r\n"
                                        "RTWVMain=Main window\r\n"
                                        "Command2(0)=First  # a comment\t \r\n"
                                        "Command2(0)=Second entry loses\r\n"
                                        "Command2(0).Tip=Tip with # inside? no: cut\r\n"
                                        "Label1=Two[CR]lines[cr]here\r\n"
                                        "Label2=a=b\r\n"
                                        "=no key\r\n"
                                        "no equals sign\r\n"
                                        "Label3=\r\n"
                                        "[  interface  ]\r\n"
                                        "interface=Language\n"));
    struct Case {
        QString window;
        QString key;
        QString value;
    };
    // An absent key, an absent window and an entry with nothing after "=" all read as an empty
    // text, so value() cannot tell them apart.
    const Case cases[] = {
        {"RTWVMain", "RTWVMain", "Main window"},
        {"rtwvmain", "COMMAND2(0)", "First"},
        {"RTWVMain", "Command2(0).Tip", "Tip with"},
        {"RTWVMain", "Label1", "Two\nlines\nhere"},
        {"RTWVMain", "Label2", "a=b"},
        {"RTWVMain", "Label3", ""},
        {"RTWVMain", "Orphan", ""},
        {"Interface", "Interface", "Language"},
        {"Missing", "Interface", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(layout.value(c.window, c.key), c.value) << c.key.toStdString();
    EXPECT_EQ(layout.toolTip("RTWVMain", "Command2(0)"), QStringLiteral("Tip with"));
}

TEST(GuiLayout, ReadsUnicodeAndAnsiFilesAndGivesNothingForAMissingOne)
{
    const QString folder = InterfaceLanguageFolder(FixtureCommon);
    const CodePage ansi;
    const GuiLayout german = GuiLayout::load(folder + "Deutsch.gui", ansi); // UTF-16LE
    EXPECT_EQ(german.caption("Interface", "ctlUniFrameXP"),
              QStringLiteral("Oberfl\u00e4chensprache ..."));
    EXPECT_EQ(german.toolTip("Interface", "Opts_Command(1)"), QStringLiteral("Abbrechen"));

    QTemporaryDir dir;
    QFile file(dir.filePath("ansi.gui"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The literal is split because a hex escape takes every hex digit that follows: unsplit, the
    // "a" of "ais" would join \xe7 and make a value too large for a char.
    file.write("[Interface]\r\nInterface=Fran\xe7"
               "ais\r\n");
    // Closing flushes the buffered bytes, which load() would otherwise not find on disk.
    file.close();
    EXPECT_EQ(GuiLayout::load(file.fileName(), ansi).caption("Interface", "Interface"),
              QStringLiteral("Fran\u00e7ais"));
    EXPECT_TRUE(GuiLayout::load(dir.filePath("missing.gui"), ansi).isEmpty());
}

} // namespace
} // namespace rw
