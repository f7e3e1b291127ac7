// The shipped interface languages: each language whose files are in data/Languages/Interface
// translates every text and control of English (US), keeps placeholders and line breaks, and
// lists the texts it leaves in English with their reasons in
// tests/data/interface-languages/<Base>.same.txt. A failure names the language, the text and
// what is wrong. A translator runs just these with
//   build/tests/i18n/rw_i18n_tests --gtest_filter='*InterfaceLanguage*'
#include "LanguageFileChecks.h"

#include "i18n/LanguageTable.h"
#include "support/TestPaths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace rw {
namespace {

const QString Top = rw::test::ScriptPath("/..");
// The folder holding the .str and .gui files of each language. It and SameLists are built from
// Top, so Top must be declared first.
const QString LanguageFolder = Top + "/data/Languages/Interface";
const QString SameLists = Top + "/tests/data/interface-languages";

QString joined(const QStringList& lines)
{
    return lines.join(u'\n');
}

// The parameter is a language's sequence number; LangFromSeq and LangFileName turn it into the
// base name of its files.
class ShippedLanguage : public ::testing::TestWithParam<int> {};

TEST_P(ShippedLanguage, TranslatesEveryTextAndControlOfEnglish)
{
    const QString base = LangFileName(LangFromSeq(GetParam()));
    const bool hasStrings = QFileInfo::exists(LanguageFolder + "/" + base + ".str");
    const bool hasLayout = QFileInfo::exists(LanguageFolder + "/" + base + ".gui");
    // Skips only when both files are absent. With just one of them the test goes on, and
    // LanguageFileProblems reports the pair as incomplete.
    if (!hasStrings && !hasLayout)
        GTEST_SKIP() << base.toStdString() << " is not installed";
    const LanguageFileReport report =
        LanguageFileProblems(LanguageFolder, base, SameLists + "/" + base + ".same.txt");
    // EXPECT and not ASSERT, so that a language with faults still has its gaps shown in the same
    // run.
    EXPECT_TRUE(report.faults.isEmpty()) << "Interface language " << base.toStdString() << ":\n"
                                         << joined(report.faults).toStdString();
    // English grows as the windows do; a translation that has not caught up shows English there,
    // which a release (RW_LANGUAGES_COMPLETE=1) does not accept but a day's work does.
    if (!report.gaps.isEmpty()) {
        const std::string gaps = joined(report.gaps).toStdString();
        // Only whether the variable is set counts, not its value: RW_LANGUAGES_COMPLETE=0 also
        // turns gaps into failures.
        if (qEnvironmentVariableIsSet("RW_LANGUAGES_COMPLETE"))
            ADD_FAILURE() << "Interface language " << base.toStdString() << ":\n" << gaps;
        else
            GTEST_SKIP() << "Interface language " << base.toStdString()
                         << " has not caught up with English:\n"
                         << gaps;
    }
}

// Range leaves out its end, so the + 1 on the second bound brings LastFlaggedLanguageSeq in, while
// the + 1 on the first leaves FirstLanguageSeq out.
INSTANTIATE_TEST_SUITE_P(InterfaceLanguage, ShippedLanguage,
                         ::testing::Range(FirstLanguageSeq + 1, LastFlaggedLanguageSeq + 1),
                         [](const ::testing::TestParamInfo<int>& info) {
                             // The file name becomes the end of the test's name, so one language
                             // can be picked with a filter. GoogleTest wants these names unique
                             // and made of letters, digits and underscores.
                             return LangFileName(LangFromSeq(info.param)).toStdString();
                         });

TEST(InterfaceLanguage, EveryListOfTextsKeptInEnglishBelongsToAShippedLanguage)
{
    for (const QFileInfo& list : QDir(SameLists).entryInfoList({"*.same.txt"}, QDir::Files)) {
        // Cuts the whole double extension, so "Deutsch.same.txt" gives "Deutsch"; dropping only
        // the last part would leave "Deutsch.same".
        const QString base = list.fileName().chopped(int(qstrlen(".same.txt")));
        EXPECT_TRUE(QFileInfo::exists(LanguageFolder + "/" + base + ".str"))
            << list.fileName().toStdString() << " lists texts of a language that is not shipped";
    }
}

// ---- the checks themselves, on small files ----

QByteArray utf16(const QString& text, bool mark = true)
{
    // Without the mark the same bytes serve as a file in the wrong encoding.
    QByteArray bytes = mark ? QByteArray("\xFF\xFE", 2) : QByteArray();
    bytes.append(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
    return bytes;
}

// \a is the bell character, the separator of a string file. Quotes inside either text must come in
// already doubled.
QString entry(const QString& english, const QString& translation)
{
    return "\"" + english + "\"\a\"" + translation + "\"\r\n";
}

// Gives each test a new folder with a small English pair in it. A test writes a Deutsch pair and
// its list beside that, then looks at the report.
class LanguageChecks : public ::testing::Test {
protected:
    LanguageChecks()
    {
        // The entries give each string check something to work on: a plain text, two placeholders,
        // a line break, doubled quotes, a text without letters and a name that stays the same in
        // translation.
        write("English_us.str", utf16("Rootweave strings\r\n" + entry("Open", "Open") +
                                      entry("Saved %1 of %2", "Saved %1 of %2") +
                                      entry("First[CR]Second", "First[CR]Second") +
                                      entry("Say \"\"yes\"\"", "Say \"\"yes\"\"") +
                                      entry("%1:", "%1:") + entry("Rootweave", "Rootweave")));
        write("English_us.gui", utf16("; layout\r\n[Main]\r\nMain=Main window\r\n"
                                      "Command(0)=Close\r\nCommand(0).Tip=Close it\r\n"));
    }

    // Must return void, because ASSERT_TRUE leaves the function with a plain return. A failure
    // here ends only this helper, not the calling test.
    void write(const QString& name, const QByteArray& bytes)
    {
        QFile file(dir.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    // Overwrites the three Deutsch files, so a test can call it for case after case in one folder.
    QString problems(const QString& strings, const QString& layout, const QString& same)
    {
        write("Deutsch.str", utf16(strings));
        write("Deutsch.gui", utf16(layout));
        write("Deutsch.same.txt", same.toUtf8());
        return joined(report());
    }
    // The faults, a dividing line, the gaps.
    QStringList report()
    {
        // The dividing line is there even with nothing to report, so an empty report is exactly
        // "--- gaps" and a split on it gives two parts.
        const LanguageFileReport found =
            LanguageFileProblems(dir.path(), "Deutsch", dir.filePath("Deutsch.same.txt"));
        return found.faults + QStringList{"--- gaps"} + found.gaps;
    }

    QTemporaryDir dir;
    // Complete but not word for word: "%2: %1 gespeichert" swaps the placeholders, which is
    // allowed. "%1:" stays equal and needs no reason as it has no letters, while "Rootweave" needs
    // the one in goodSame.
    const QString goodStrings =
        entry("Open", "\u00d6ffnen") + entry("Saved %1 of %2", "%2: %1 gespeichert") +
        entry("First[CR]Second", "Erste[CR]Zweite") + entry("Say \"\"yes\"\"", "Sag \"\"ja\"\"") +
        entry("%1:", "%1:") + entry("Rootweave", "Rootweave");
    // Window and key names differ from the English file in letter case, which must not matter.
    const QString goodLayout = "[main]\r\nmain=Hauptfenster\r\ncommand(0)=Schlie\u00dfen\r\n"
                               "Command(0).Tip=Schlie\u00dfen  # comment\r\n";
    const QString goodSame = "# kept\nRootweave\tthe product's name\n";
};

TEST_F(LanguageChecks, AcceptsACompleteTranslation)
{
    EXPECT_EQ(problems(goodStrings, goodLayout, goodSame), QStringLiteral("--- gaps"));
}

// Each case damages the good files in a few ways and names pieces of the report that must appear;
// other lines in the report do not fail it.
TEST_F(LanguageChecks, NameTheLanguageTextAndFault)
{
    struct Case {
        const char* what;
        QString strings;
        QString layout;
        QString same;
        QStringList expected; // each must be in the report
    };
    // Leaves out "%1:", so the first case misses exactly one text and its heading ends in "(1):".
    const QString rest = entry("First[CR]Second", "Erste[CR]Zweite") +
                         entry("Say \"\"yes\"\"", "Sag \"\"ja\"\"") +
                         entry("Rootweave", "Rootweave");
    const Case cases[] = {
        {"missing text",
         entry("Open", "\u00d6ffnen") + entry("Saved %1 of %2", "%1 von %2") + rest,
         goodLayout,
         goodSame,
         {"gap:Deutsch.str: texts of English_us.str missing (1):", "gap:    \"%1:\""}},
        {"lost placeholder and line break",
         entry("Open", "\u00d6ffnen") + entry("Saved %1 of %2", "%1 gespeichert") +
             entry("First[CR]Second", "Erste Zweite") + entry("Say \"\"yes\"\"", "") +
             entry("%1:", "%1:") + entry("Rootweave", "Rootweave"),
         goodLayout,
         goodSame,
         {"placeholders not kept", "\"Saved %1 of %2\" -> \"%1 gespeichert\"",
          "\"[CR]\" line breaks not kept", "\"First[CR]Second\" -> \"Erste Zweite\"",
          "empty translations"}},
        {"duplicate, unknown and empty entries",
         goodStrings + entry("Open", "Auf") + entry("Opne", "Offen") + entry("%1:", ""),
         goodLayout,
         goodSame,
         {"texts entered twice (the first wins) (2):", "\"Open\" -> \"Auf\"",
          "gap:texts that English_us.str does not have", "gap:\"Opne\""}},
        {"malformed line",
         entry("Open", "\u00d6ffnen") + "\a\"broken\"\r\n" + goodStrings,
         goodLayout,
         goodSame,
         {"Deutsch.str damaged", "line 2"}},
        {"layout faults",
         goodStrings,
         "[Main]\r\nMain=Hauptfenster\r\nMain=Zweimal\r\nCommand(1)=Neu\r\n"
         "Command(0).Tip=\r\n[Other]\r\nOther=Anderes\r\n",
         goodSame,
         {"keys entered twice in a window", "line 3: [Main] Main",
          "gap:controls that English_us.gui does not have", "gap:line 4: [Main] Command(1)",
          "gap:windows that English_us.gui does not have", "gap:[Other] Other", "empty captions",
          "[Main] Command(0).Tip", "gap:controls of English_us.gui missing",
          "gap:[Main] Command(0)=\"Close\""}},
        {"equal to English without a reason, and stale listing",
         QString(goodStrings).replace("\u00d6ffnen", "Open"),
         "[Main]\r\nMain=Main window\r\nCommand(0)=Schlie\u00dfen\r\nCommand(0).Tip=Zu\r\n",
         "Rootweave\tthe product's name\nSay \"yes\"\tno longer equal\nReasonless\n",
         {"texts left equal to the English without a reason in Deutsch.same.txt", "\"Open\"",
          "\"Main window\"", "no longer equal to the English", "\"Say \"yes\"\"",
          "without a reason", "Deutsch.same.txt line 3"}},
    };
    for (const Case& c : cases) {
        // "gap:" marks a line that must stand among the gaps, the others among the faults.
        const QStringList found = problems(c.strings, c.layout, c.same).split("--- gaps");
        // Taken by value, since the "gap:" marker is cut from the copy before the search.
        for (QString expected : c.expected) {
            const bool gap = expected.startsWith("gap:");
            expected.remove(0, gap ? 4 : 0);
            const QString& report = found[gap ? 1 : 0];
            EXPECT_TRUE(report.contains(expected))
                << c.what << ": " << expected.toStdString() << " not in\n"
                << report.toStdString();
        }
    }
}

TEST_F(LanguageChecks, NameFilesMissingOrInTheWrongEncoding)
{
    // Strings without a mark and no layout at all: the missing file is reported first and ends the
    // check, so the mark is not yet looked at.
    write("Deutsch.str", utf16(goodStrings, false));
    EXPECT_TRUE(joined(report()).contains("Deutsch needs both Deutsch.str and Deutsch.gui"));
    // Now both files exist and both lack the UTF-16LE mark, hence the count of 2.
    write("Deutsch.gui", goodLayout.toUtf8());
    const QString found = joined(report());
    EXPECT_TRUE(found.contains("not in UTF-16LE with a byte-order mark (2):"))
        << found.toStdString();
}

} // namespace
} // namespace rw
