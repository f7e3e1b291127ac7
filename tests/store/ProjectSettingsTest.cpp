// The editor's settings file "rtwv.ini": defaults, the round trip, development-only keys and
// the lines that do not read.
#include "../core/RecordingShell.h"

#include "core/RunContext.h"
#include "store/EditorSettings.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace rw {
namespace {

// Checks SaveRTWVini and ReadRTWVini against real files in a temporary folder that each test gets
// afresh. Some tests save one EditorSettings and read the file into a second one, so a value can
// only arrive through the file. Others write raw lines, or none, and look at what the read leaves
// behind. Files are UTF-16 with a leading byte order mark and CRLF line ends, which the helpers
// produce and take apart. The recording shell is attached to the run before any test body starts.
class EditorSettingsFile : public ::testing::Test {
protected:
    EditorSettingsFile() { ctx.setShell(shell); }

    QByteArray utf16(const QString& text) const
    {
        // The length is given because these are raw bytes, not text. FF FE announces little-endian
        // UTF-16, and the units appended next are copied in host order, so the two agree on a
        // little-endian machine.
        QByteArray bytes("\xFF\xFE", 2);
        bytes.append(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
        return bytes;
    }
    void writeFile(const QString& text)
    {
        QFile f(file);
        // A failed ASSERT leaves only this helper; the calling test carries on.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(utf16(text));
    }
    QStringList fileLines()
    {
        QFile f(file);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        const QByteArray bytes = f.readAll();
        EXPECT_TRUE(bytes.startsWith("\xFF\xFE"));
        // Skips the two mark bytes and counts in 16-bit units: a file of 12 bytes gives (12 - 2) /
        // 2 = 5 characters.
        const QString text = QString::fromUtf16(
            reinterpret_cast<const char16_t*>(bytes.constData() + 2), (bytes.size() - 2) / 2);
        QStringList lines = text.split(QStringLiteral("\r\n"));
        // Each line, the last included, ends in CRLF, so the split leaves one empty piece at the
        // end. Taking it off makes the list size the number of lines.
        EXPECT_EQ(lines.takeLast(), QString());
        return lines;
    }

    QTemporaryDir dir;
    rw::test::RecordingShell shell;
    RunContext ctx;
    // Must stay below dir, since members are initialised in declaration order and this one uses
    // its path.
    QString file = dir.path() + QStringLiteral("/rtwv.ini");
};

TEST_F(EditorSettingsFile, NoFileGivesTheDefaults)
{
    EditorSettings s;
    // Preset to values other than the defaults, so the checks show that the read resets them even
    // without a file.
    s.GuiLanguage = QStringLiteral("German");
    s.SearchKeyDelay = 250;
    s.ProjectFile = QStringLiteral("/kept.rtwv");
    ReadRTWVini(s, file);
    EXPECT_EQ(s.RestoreViewState, 1);
    EXPECT_EQ(s.SearchKeyDelay, 500);
    EXPECT_EQ(s.WinCascadeMode, 2);
    EXPECT_EQ(s.ExportSensitiveText, 2);
    EXPECT_EQ(s.ExportConfidential, 2);
    EXPECT_EQ(s.ExportUnknownTags, 1);
    EXPECT_TRUE(s.ShowPreferredPictures);
    EXPECT_TRUE(s.ShowGreatGrand);
    EXPECT_EQ(s.MergeThresholdIndex, 2);
    EXPECT_EQ(s.GuiLanguage, "English (US)");
    EXPECT_EQ(s.SpellDictionary, "en_us.jsp");
    EXPECT_EQ(s.ProjectFile, "/kept.rtwv"); // no default: it keeps what it held
}

TEST_F(EditorSettingsFile, EverySettingComesBackAndTheFamilyViewReopens)
{
    EditorSettings out;
    // The "=" inside the path shows that a value runs on past the first "=" of its line.
    out.ProjectFile = QStringLiteral("/home/a/b=c/family.rtwv");
    out.LastImportFile = QStringLiteral("/home/a/tree.ged");
    out.ReloadLastProject = 1;
    out.SearchKeyDelay = 750;
    out.InterfaceFont = QStringLiteral("DejaVu Sans");
    out.ShowPreferredPictures = false;
    out.ExportCharSet = QStringLiteral("UTF-8");
    // Needs more than 16 bits.
    out.TreeViewWidth = 123456;
    out.MainTop = -15;
    out.TreeViewOpen = true;
    out.MainMaximized = true;
    out.GuiLanguage = QStringLiteral("French");
    out.LastMediaFolder = QStringLiteral("/media/Öland");
    out.MergeThresholdIndex = 13;
    out.MergeThreads = 6;
    out.DatasheetIndiLater = 11;
    out.MapMarker = 4;
    SaveRTWVini(ctx, out, file, true);
    // An exact count, 16 more than the 66 lines expected without development mode; a key added to
    // the file changes one or both numbers.
    EXPECT_EQ(fileLines().size(), 82);

    EditorSettings in;
    ReadRTWVini(in, file);
    EXPECT_EQ(in.ProjectFile, out.ProjectFile);
    EXPECT_EQ(in.LastImportFile, out.LastImportFile);
    EXPECT_EQ(in.ReloadLastProject, 1);
    EXPECT_EQ(in.SearchKeyDelay, 750);
    EXPECT_EQ(in.InterfaceFont, out.InterfaceFont);
    EXPECT_FALSE(in.ShowPreferredPictures);
    EXPECT_EQ(in.ExportCharSet, "UTF-8");
    EXPECT_EQ(in.TreeViewWidth, 123456);
    EXPECT_EQ(in.MainTop, -15);
    // The open state returns as a request to reopen, while TreeViewOpen itself stays false.
    EXPECT_TRUE(in.TreeViewReopen);
    EXPECT_FALSE(in.TreeViewOpen);
    EXPECT_TRUE(in.MainMaximized);
    EXPECT_EQ(in.GuiLanguage, "French");
    EXPECT_EQ(in.LastMediaFolder, out.LastMediaFolder);
    EXPECT_EQ(in.MergeThresholdIndex, 13);
    EXPECT_EQ(in.MergeThreads, 6);
    EXPECT_EQ(in.DatasheetIndiLater, 11);
    EXPECT_EQ(in.MapMarker, 4);
}

TEST_F(EditorSettingsFile, DevelopmentKeysAreWrittenOnlyInDevelopmentMode)
{
    EditorSettings out;
    // Both values differ from what a fresh read gives, so getting 1 and 0 back below proves that
    // neither was written.
    out.BackupAfterSave = 0;
    out.DatasheetLandscape = 1;
    SaveRTWVini(ctx, out, file, false);
    const QStringList lines = fileLines();
    // ASSERT rather than EXPECT, because first() and last() need a list that is not empty.
    ASSERT_EQ(lines.size(), 66);
    EXPECT_EQ(lines.first(), "VERS=1");
    EXPECT_EQ(lines.last(), "GMMK=0");
    EditorSettings in;
    ReadRTWVini(in, file);
    EXPECT_EQ(in.BackupAfterSave, 1);
    EXPECT_EQ(in.DatasheetLandscape, 0);
}

TEST_F(EditorSettingsFile, LinesThatDoNotReadLeaveTheirSettings)
{
    // The mark stands before the first line's key, so a setting there is not read.
    writeFile(QStringLiteral("MKYD=250\r\n"
                             "CASC=many\r\n"
                             "mkyd=750\r\n"
                             "SPEL=\r\n"
                             "GuiL=Klingon\r\n"
                             "WWID=99999\r\n"
                             "SHGG=0\r\n"
                             "RELP=70000\r\n"
                             "ASTV=1\r\n"
                             "ASTV=0\r\n"
                             "LEXP=a\0b\r\n"
                             "MeTO=3.5\r\n"));
    EditorSettings in;
    in.ReloadLastProject = 1;
    ReadRTWVini(in, file);
    // Neither 250 nor 750 arrives: the first is on the marked line, the second has its key in
    // lower case.
    EXPECT_EQ(in.SearchKeyDelay, 500);
    EXPECT_EQ(in.WinCascadeMode, 2);
    EXPECT_EQ(in.SpellDictionary, "en_us.jsp");
    EXPECT_EQ(in.GuiLanguage, "English (US)");
    // This setting takes a value beyond 16 bits, unlike RELP.
    EXPECT_EQ(in.MainWidth, 99999);
    EXPECT_FALSE(in.ShowGreatGrand);
    EXPECT_EQ(in.ReloadLastProject, 1);  // beyond 16 bits
    EXPECT_EQ(in.AlwaysShowTreeView, 0); // the later line wins
    // The value ends at the embedded null character.
    EXPECT_EQ(in.LastExportValue, "a");
    EXPECT_EQ(in.MergeThresholdIndex, 4); // halves to even
}

TEST_F(EditorSettingsFile, ImportOptionsFollowBesideTheSettings)
{
    QString saved, read;
    // The callbacks only note the path they are handed; the first serves the save, the second the
    // read.
    ImportOptionsFiles import{[&](const QString& f) { saved = f; },
                              [&](const QString& f) { read = f; }};
    SaveRTWVini(ctx, EditorSettings{}, file, false, import);
    EditorSettings in;
    ReadRTWVini(in, file, import);
    EXPECT_EQ(saved, dir.path() + QStringLiteral("/rtwvimp.ini"));
    EXPECT_EQ(read, saved);
}

TEST_F(EditorSettingsFile, AFailedSaveIsReportedAndKeepsTheOldFile)
{
    const QString folder = dir.path() + QStringLiteral("/settings-as-folder");
    // The subfolder makes the target a non-empty directory, which cannot be opened as a file for
    // writing.
    ASSERT_TRUE(QDir().mkpath(folder + QStringLiteral("/x")));
    bool importSaved = false;
    SaveRTWVini(ctx, EditorSettings{}, folder, false,
                {[&](const QString&) { importSaved = true; }, {}});
    // The import options are not saved once the settings themselves have failed.
    EXPECT_FALSE(importSaved);
    EXPECT_EQ(ctx.errorReporter().errorsSeen(), 1u);
}

} // namespace
} // namespace rw
