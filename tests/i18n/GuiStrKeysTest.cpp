// The shipped English string file: it loads without damage, shows every text as written, and
// lists the texts the code passes to GuiStr, so translators have them all. A text the code added
// without an entry fails, named; the fix is
//   scripts/collect-guistr.py --update data/Languages/Interface/English_us.str
// and then its translation in every language (scripts/interface-language.py).
#include "i18n/GuiStrings.h"
#include "support/TestPaths.h"

#include <QProcess>
#include <QStandardPaths>

#include <gtest/gtest.h>

namespace rw {
namespace {

// Top must stay above EnglishFile, which is built from it when the program starts; within one
// source file such constants are initialised in order.
const QString Top = rw::test::ScriptPath("/..");
const QString EnglishFile = Top + "/data/Languages/Interface/English_us.str";

// Loads the shipped file and compares each entry's two sides, which must be identical in the
// English file.
TEST(EnglishStringFile, LoadsWholeAndShowsEveryTextAsWritten)
{
    GuiStrings strings;
    ASSERT_NO_THROW(strings.LoadGUIStringFile(EnglishFile));
    // A missing file loads as an empty table without an error, so without this check the loop
    // would compare nothing and pass.
    ASSERT_GT(strings.GuiTextCount(), 0);
    for (qint32 n = 1; n <= strings.GuiTextCount(); ++n)
        EXPECT_EQ(strings.translation(n), strings.englishText(n)) << n;
}

// Gives the full path of python3 from the search path, or an empty string when there is none, on
// which the callers skip their test.
QString python()
{
    return QStandardPaths::findExecutable(QStringLiteral("python3"));
}

// Runs the collecting script over a small fixture tree and compares its list exactly, so order and
// the absence of repeats count as well as the texts.
TEST(CollectGuiStr, CollectsLiteralArgumentsOnlyOnceEach)
{
    if (python().isEmpty())
        GTEST_SKIP() << "python3 is not installed";
    QProcess scan;
    scan.start(python(), {Top + "/scripts/collect-guistr.py", "--src",
                          rw::test::FixturePath("/i18n/guistr"), "--list"});
    // False when the script did not start or is still running after 60 seconds; the exit code and
    // output would mean nothing then.
    ASSERT_TRUE(scan.waitForFinished(60000));
    EXPECT_EQ(scan.exitCode(), 0);
    EXPECT_EQ(QString::fromUtf8(scan.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts),
              QStringList({"Plain",
                           "Bare literal",
                           "Wide \"quoted\" text",
                           "Latin",
                           "Joined pieces",
                           QString::fromUtf8("Caf\u00e9"),
                           "Through a helper",
                           "Through the other",
                           "Either",
                           "Or",
                           "Paternal",
                           "Maternal",
                           "%1 line",
                           "%1 lines",
                           "%1 lines (few)",
                           "One file",
                           "Files",
                           "Files (few)",
                           "Told later: %1",
                           "Told one way",
                           "Told another"}));
}

TEST(EnglishStringFile, ListsEveryTextTheCodeLooksUp)
{
    if (python().isEmpty())
        GTEST_SKIP() << "python3 is not installed";
    QProcess scan;
    scan.start(python(), {Top + "/scripts/collect-guistr.py", "--src", Top + "/src", "--src",
                          Top + "/apps", "--check", EnglishFile});
    ASSERT_TRUE(scan.waitForFinished(60000)) << scan.errorString().toStdString();
    const QString missing = QString::fromUtf8(scan.readAllStandardOutput()).trimmed();
    // Both 0 and 1 go on to the output, which names the missing texts. Any other code ends the
    // test with the script's error output, so that an empty list from a failed run is not taken
    // for a complete file.
    ASSERT_TRUE(scan.exitCode() == 0 || scan.exitCode() == 1)
        << QString::fromUtf8(scan.readAllStandardError()).toStdString();
    EXPECT_TRUE(missing.isEmpty())
        << "English_us.str lacks these GuiStr texts (run scripts/collect-guistr.py "
           "--update data/Languages/Interface/English_us.str):\n"
        << missing.toStdString();
}

} // namespace
} // namespace rw
