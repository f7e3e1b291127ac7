// The shipped English string file lists every text the code passes to GuiStr, so translators
// have them all. When a new text is missing, the message names it; the fix is
//   scripts/collect-guistr.py --update data/Languages/Interface/English_us.str
#include <QProcess>
#include <QStandardPaths>

#include <gtest/gtest.h>

namespace {

TEST(GuiStrKeys, TheEnglishStringFileHasEveryTextTheCodeLooksUp)
{
    const QString python = QStandardPaths::findExecutable(QStringLiteral("python3"));
    if (python.isEmpty())
        GTEST_SKIP() << "python3 is not installed";
    const QString top = QStringLiteral(RW_SCRIPTS_DIR "/..");
    QProcess scan;
    scan.start(python,
               {top + "/scripts/collect-guistr.py", "--src", top + "/src", "--src", top + "/apps",
                "--check", top + "/data/Languages/Interface/English_us.str"});
    ASSERT_TRUE(scan.waitForFinished(60000)) << scan.errorString().toStdString();
    const QString missing = QString::fromUtf8(scan.readAllStandardOutput()).trimmed();
    EXPECT_EQ(scan.exitCode(), 0)
        << "English_us.str lacks these GuiStr texts (run scripts/collect-guistr.py --update "
           "data/Languages/Interface/English_us.str):\n"
        << missing.toStdString() << QString::fromUtf8(scan.readAllStandardError()).toStdString();
}

} // namespace
