// The project commands without their windows, in a temporary projects root: the files each
// leaves, the change flags after a good and a failed save, backups with their names and list
// order, restore, save as a copy, the new project's contents, the export's DEST per target and
// the rebuild; and the menu state table.
#include "../core/RecordingShell.h"
#include "../store/ProjectTestSupport.h"
#include "support/FaultInjection.h"

#include "core/RunContext.h"
#include "gedcom/GedcomReadLoop.h"
#include "gedcom/writer/GedcomExport.h"
#include "platform/Registry.h"
#include "store/RecoverySave.h"
#include "weave/EditorContext.h"
#include "weave/LoadDriver.h"
#include "weave/MenuState.h"
#include "weave/ProjectCommands.h"
#include "weave/RecordList.h"
#include "weave/StartUp.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <unistd.h>

namespace rw {
namespace {

const QDateTime Noon(QDate(2013, 5, 17), QTime(14, 5, 9));

class ProjectCommandsTest : public ::testing::Test {
protected:
    ProjectCommandsTest()
    {
        run.setShell(shell);
        editor = std::make_unique<EditorContext>(run, registry);
        RunEditorStartUp(*editor, dir.path(), {});
        editor->folders.ProjectsRoot = dir.filePath("projects");
        QDir().mkpath(editor->folders.ProjectsRoot);
    }
    QString root() const { return editor->folders.ProjectsRoot; }
    // A new project "Harbour" with one change made after its first save.
    void newProject(const QString& name = QStringLiteral("Harbour"))
    {
        ASSERT_TRUE(CreateNewProject(*editor, progress, name, 3, Noon).ok);
    }
    void change()
    {
        editor->store.active().IndiRecords[1].Sex = QStringLiteral("F");
        editor->project.DataChanged = true;
        editor->project.RecoverChanged = true;
    }
    static QString writeFile(const QString& path, const QByteArray& bytes = "x")
    {
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }
    static QByteArray read(const QString& path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    // The project as its file holds it, read back into a store of its own.
    Row sexFemaleOnDisk(const QString& file)
    {
        RecordStore store(run);
        ProjectState state;
        state.ProjectFile = file;
        ProjectHooks hooks;
        ProjectFiles files{run, store, state, progress, hooks};
        run.flags().processActive = true;
        LoadProject(files);
        run.flags().processActive = false;
        return store.active().IndiRecords.count() > 0 &&
               store.active().IndiRecords[1].Sex == QStringView(u"F");
    }

    QTemporaryDir dir;
    RunContext run;
    rw::test::RecordingShell shell;
    Registry registry{dir.filePath("registry.ini")};
    std::unique_ptr<EditorContext> editor;
    testing::RecordingProgress progress;
};

TEST_F(ProjectCommandsTest, NewProjectIsWrittenAtOnceWithOnePersonOneFamilyAndTheHeader)
{
    // A project of the same name with merge state: the new one replaces it and its merge files.
    const QString file = ProjectFileFor(root(), "Harbour");
    QDir().mkpath(QFileInfo(file).path());
    for (const QString& merge : {MergeDatasetFile(file), MergeComparisonFile(file)}) {
        QFile f(merge);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    newProject();
    EXPECT_EQ(editor->project.ProjectFile, file);
    EXPECT_TRUE(QFile::exists(file));
    EXPECT_FALSE(QFile::exists(MergeDatasetFile(file)));
    EXPECT_FALSE(QFile::exists(MergeComparisonFile(file)));
    EXPECT_FALSE(editor->project.DataChanged);
    const SlotTables& slot = editor->store.active();
    EXPECT_EQ(slot.IndiRecords.count(), 1);
    EXPECT_EQ(slot.FamRecords.count(), 1);
    EXPECT_EQ(slot.DelIndiCount, 0);
    EXPECT_EQ(slot.Head.SourceSystem, u"RTWV");
    EXPECT_EQ(slot.Head.SourceVersion, u"2012.120929");
    EXPECT_EQ(slot.Head.SourceName, u"Rootweave");
    EXPECT_EQ(slot.Head.HeadDate, u"17 MAY 2013");
    EXPECT_EQ(slot.Head.HeadTime, u"14:05:09");
    EXPECT_EQ(slot.Head.CharSet, u"UTF-8");
    EXPECT_EQ(slot.AddrRecords[slot.Head.CorpAddrRow].Country, u"UK");
    EXPECT_EQ(editor->project.View.CurrentIndi, 1);
    EXPECT_EQ(editor->project.View.CurrentFam, 1);
    // The lists hold the new project's two records only, also after another project.
    ASSERT_TRUE(CreateNewProject(*editor, progress, "Second", 3, Noon).ok);
    EXPECT_EQ(editor->store.IndLisRows.size(), 2u);
    EXPECT_EQ(editor->store.FamLisRows.size(), 2u);
    EXPECT_EQ(editor->store.GetIndLisTableInd(u"I1"), 1);
}

// The project file keeps no family list: the load leaves it to the editor, which makes it from
// the records once the project is shown, and again not when it is there. It is the list the
// records give, partners, marriage years, order and lookups, as a build after the load makes it.
TEST_F(ProjectCommandsTest, AnOpenedProjectsFamilyListIsTheOneItsRecordsGive)
{
    QByteArray gedcom = "0 HEAD\r\n1 SOUR TEST\r\n1 GEDC\r\n2 VERS 5.5.1\r\n1 CHAR UTF-8\r\n";
    const char* const surnames[] = {"Berg", "adler", "Zorn", "Berg", "\xc3\x85s"};
    for (int i = 1; i <= 40; ++i)
        gedcom += "0 @I" + QByteArray::number(i) + "@ INDI\r\n1 NAME Kim" +
                  QByteArray::number(i % 7) + " /" + surnames[i % 5] + "/\r\n1 SEX " +
                  (i % 2 ? "M" : "F") + "\r\n";
    for (int f = 1; f <= 20; ++f) {
        gedcom += "0 @F" + QByteArray::number(f) + "@ FAM\r\n";
        if (f % 6 != 0)
            gedcom += "1 HUSB @I" + QByteArray::number(2 * f - 1) + "@\r\n";
        gedcom += "1 WIFE @I" + QByteArray::number(2 * f) + "@\r\n";
        if (f % 3 != 0)
            gedcom += "1 MARR\r\n2 DATE " + QByteArray::number(1900 - f % 4) + "\r\n";
    }
    gedcom += "0 TRLR\r\n";
    const QString ged = writeFile(dir.filePath("families.ged"), gedcom);
    const QString file = dir.filePath("families.rtwv");
    {
        RecordStore source(run);
        GedcomLoad load;
        SetDefaultImportOpts(load.options);
        GedcomReader reader(source, load);
        ASSERT_TRUE(reader.ReadGEDCOMFile(ged));
        source.active().FamRecords[7].Deleted = FlagTrue;
        ProjectState saving;
        saving.ProjectFile = file;
        ProjectHooks none;
        ProjectFiles into{run, source, saving, progress, none};
        SaveProject(into);
    }
    editor->project.ProjectFile = file;
    ProjectFiles files = editor->projectFiles(progress);
    run.flags().processActive = true;
    LoadProject(files);
    ASSERT_TRUE(run.flags().processActive);
    run.flags().processActive = false;
    FinishLastGoodCopy(editor->project);
    EXPECT_EQ(editor->store.FamLisRows.size(), 1u);
    editor->completeFamilyList();
    const Text first = editor->store.FamLisRows.at(1).IndiId;
    editor->completeFamilyList();
    EXPECT_EQ(editor->store.FamLisRows.at(1).IndiId.block(), first.block());

    const std::vector<IndLisRow> opened = editor->store.FamLisRows;
    ASSERT_EQ(opened.size(), 20u); // nineteen live families and the empty line 0
    ASSERT_TRUE(LoadFamList(editor->display, editor->recordList));
    const std::vector<IndLisRow>& built = editor->store.FamLisRows;
    ASSERT_EQ(opened.size(), built.size());
    for (size_t r = 1; r < built.size(); ++r) {
        SCOPED_TRACE(r);
        EXPECT_EQ(opened[r].IndiId, built[r].IndiId);
        EXPECT_EQ(opened[r].GivenText, built[r].GivenText);
        EXPECT_EQ(opened[r].SurnameText, built[r].SurnameText);
        EXPECT_EQ(opened[r].BirthYear, built[r].BirthYear);
        EXPECT_EQ(editor->store.GetFamLisTableInd(built[r].IndiId.view()), Row(r));
    }
    EXPECT_EQ(editor->store.GetFamLisTableInd(u"F7"), 0);
}

TEST_F(ProjectCommandsTest, ProjectNamesThatCannotBeFoldersAreRefused)
{
    const QString invalid = QStringLiteral("Invalid characters in project name.");
    const QString dots = QStringLiteral("A project name cannot begin or end with a dot.");
    const struct {
        QString name;
        QString problem;
    } cases[] = {
        {"a/b", invalid},
        {"x:y", invalid},
        {"what?", invalid},
        {"a|b", invalid},
        {"q\"", invalid},
        {"<x>", invalid},
        {"st*r", invalid},
        {"b\\c", invalid},
        {QStringLiteral("nul") + QChar(0) + "x", invalid},
        {"tab\there", invalid},
        {"..", dots},
        {".", dots},
        {"...", dots},
        {".hidden", dots},
        {"ends.", dots},
        {"../out", invalid},
        {QString(201, u'a'), "Project name is too long."},
        {QString(100, QChar(0x00D8)) + "x", "Project name is too long."}, // 201 bytes
        {"Harbour", {}},
        {"Berg family 1900", {}},
        {QString::fromUtf8("Ølstykke"), {}},
        {"a.b", {}},
        {QString(200, u'a'), {}},
        {"  padded  ", {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ProjectNameProblem(c.name), c.problem) << c.name.toStdString();
    for (const char* name : {"..", "...", "a/../b"}) {
        EXPECT_FALSE(CreateNewProject(*editor, progress, name, 3, Noon).ok) << name;
        EXPECT_FALSE(SaveProjectCopy(*editor, progress, name).ok) << name;
    }
    EXPECT_TRUE(QDir(root()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).isEmpty());
    EXPECT_FALSE(QFileInfo::exists(QDir(root()).filePath("../..rtwv")));
}

TEST_F(ProjectCommandsTest, RemovingAProjectSparesTheOpenOneAndWhatLiesOutside)
{
    newProject("Harbour");
    newProject("Old");
    // The open project, a bad name and a name leading out are refused.
    EXPECT_FALSE(RemoveProject(root(), "Old", "Old").ok);
    EXPECT_FALSE(RemoveProject(root(), "..", "Old").ok);
    EXPECT_FALSE(RemoveProject(root(), "../projects", "Old").ok);
    EXPECT_TRUE(QFileInfo::exists(ProjectFileFor(root(), "Old")));
    // Another letter case is another project.
    EXPECT_TRUE(RemoveProject(root(), "harbour", "Old").ok);
    EXPECT_TRUE(QFileInfo::exists(ProjectFileFor(root(), "Harbour")));
    // Not while another editor has it open.
    ProjectLock other;
    ASSERT_TRUE(other.acquire(ProjectFileFor(root(), "Harbour")));
    const CommandOutcome held = RemoveProject(root(), "Harbour", "Old");
    EXPECT_FALSE(held.ok);
    EXPECT_TRUE(held.message.contains("open in another")) << held.message.toStdString();
    EXPECT_TRUE(QFileInfo::exists(ProjectFileFor(root(), "Harbour")));
    other.release();
    EXPECT_TRUE(RemoveProject(root(), "Harbour", "Old").ok);
    EXPECT_FALSE(QFileInfo::exists(QDir(root()).filePath("Harbour")));
    // A link named like a project goes alone; the folder it points to stays.
    const QString outside = dir.filePath("elsewhere");
    ASSERT_TRUE(QDir().mkpath(outside));
    writeFile(outside + "/keep.txt");
    ASSERT_TRUE(QFile::link(outside, QDir(root()).filePath("Linked")));
    EXPECT_TRUE(RemoveProject(root(), "Linked", "Old").ok);
    EXPECT_FALSE(QFileInfo(QDir(root()).filePath("Linked")).isSymLink());
    EXPECT_TRUE(QFileInfo::exists(outside + "/keep.txt"));
    // A folder that cannot be emptied is reported, not taken as removed.
    newProject("Locked");
    newProject("Old");
    QFile::setPermissions(QDir(root()).filePath("Locked"), QFile::ReadOwner | QFile::ExeOwner);
    const CommandOutcome locked = RemoveProject(root(), "Locked", "Old");
    QFile::setPermissions(QDir(root()).filePath("Locked"),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    if (::geteuid() != 0) { // root may delete anyway
        EXPECT_FALSE(locked.ok);
        EXPECT_TRUE(locked.message.contains("Locked"));
    }
}

TEST(BackupSizes, KilobytesRoundUpAndGroup)
{
    const struct {
        qint64 bytes;
        const char* text;
        const char* commaText;
    } cases[] = {{0, " KB", " KB"},
                 {1, "1 KB", "1 KB"},
                 {1536, "2 KB", "2 KB"},
                 {2048, "2 KB", "2 KB"},
                 {2049, "3 KB", "3 KB"},
                 {1024 * 1234, "1,234 KB", "1.234 KB"},
                 {qint64(1024) * 1234567, "1,234,567 KB", "1.234.567 KB"}};
    for (const auto& c : cases) {
        EXPECT_EQ(BackupSizeText(c.bytes, false), c.text) << c.bytes;
        EXPECT_EQ(BackupSizeText(c.bytes, true), c.commaText) << c.bytes;
    }
}

TEST_F(ProjectCommandsTest, BackupsAreRemovedOnlyFromTheirFolder)
{
    newProject();
    const QString file = editor->project.ProjectFile;
    QString made;
    ASSERT_TRUE(WriteBackup(file, BackupLetter::Manual, Noon, &made).ok);
    const QString stranger = writeFile(dir.filePath("stranger.rtwvakm"));
    const CommandOutcome removed = RemoveBackups(file, {made, stranger});
    EXPECT_FALSE(removed.ok);
    EXPECT_TRUE(removed.message.contains("stranger"));
    EXPECT_FALSE(QFileInfo::exists(made));
    EXPECT_TRUE(QFileInfo::exists(stranger));
}

TEST_F(ProjectCommandsTest, ATakenNameIsAskedOfTheDiskNotOfTheListReadAtStart)
{
    EXPECT_FALSE(ProjectNameTaken(root(), "Harbour"));
    // Made in this run, after the project list was read.
    ASSERT_TRUE(CreateNewProject(*editor, progress, "Harbour", 3, Noon).ok);
    EXPECT_TRUE(ProjectNameTaken(root(), "Harbour"));
    EXPECT_TRUE(ProjectNameTaken(root(), " Harbour "));
    // A folder without its project file is taken as well: the import would write into it.
    ASSERT_TRUE(QDir(root()).mkdir("Empty"));
    EXPECT_TRUE(ProjectNameTaken(root(), "Empty"));
    // Another letter case is another folder here.
    EXPECT_FALSE(ProjectNameTaken(root(), "harbour"));
}

TEST_F(ProjectCommandsTest, SaveWritesTheFileThenTheAfterSaveCopy)
{
    newProject();
    change();
    const CommandOutcome saved = SaveOpenProject(*editor, progress, Noon);
    EXPECT_TRUE(saved.ok) << saved.message.toStdString();
    EXPECT_FALSE(editor->project.DataChanged);
    EXPECT_FALSE(editor->project.RecoverChanged);
    const QString copy = BackupFolder(editor->project.ProjectFile) + "20130517_140509.rtwvaks";
    EXPECT_EQ(read(copy), read(editor->project.ProjectFile));
    EXPECT_TRUE(sexFemaleOnDisk(editor->project.ProjectFile));

    // Without the setting no copy is written.
    editor->settings.BackupAfterSave = 0;
    change();
    ASSERT_TRUE(SaveOpenProject(*editor, progress, Noon.addSecs(1)).ok);
    EXPECT_EQ(ListBackups(editor->project.ProjectFile).size(), 1u);
}

TEST_F(ProjectCommandsTest, AFailedSaveKeepsTheChangeFlagsAndTheFileOnDisk)
{
    newProject();
    const QByteArray before = read(editor->project.ProjectFile);
    change();
    {
        // The disk is full: the writes fail past a few bytes.
        testing::FileSizeLimit full(64);
        const CommandOutcome saved = SaveOpenProject(*editor, progress, Noon);
        EXPECT_FALSE(saved.ok);
        EXPECT_TRUE(saved.message.contains("Project was not saved."))
            << saved.message.toStdString();
    }
    EXPECT_TRUE(editor->project.DataChanged);
    EXPECT_TRUE(editor->project.RecoverChanged);
    EXPECT_EQ(read(editor->project.ProjectFile), before);
    EXPECT_TRUE(ListBackups(editor->project.ProjectFile).empty());
    // With room again the same edits are saved.
    EXPECT_TRUE(SaveOpenProject(*editor, progress, Noon).ok);
    EXPECT_TRUE(sexFemaleOnDisk(editor->project.ProjectFile));
}

TEST_F(ProjectCommandsTest, BackupsAreNamedByTimeAndKindAndListedNewestFirst)
{
    newProject();
    const QString file = editor->project.ProjectFile;
    QString written;
    ASSERT_TRUE(WriteBackup(file, BackupLetter::Manual, Noon, &written).ok);
    EXPECT_EQ(written, BackupFolder(file) + "20130517_140509.rtwvakm");
    // The same second again replaces the copy.
    ASSERT_TRUE(WriteBackup(file, BackupLetter::Manual, Noon).ok);
    ASSERT_TRUE(WriteBackup(file, BackupLetter::BeforeRebuild, Noon.addSecs(60)).ok);
    QFile other(BackupFolder(file) + "20120101_000000.rtwvake");
    ASSERT_TRUE(other.open(QIODevice::WriteOnly));
    other.close();
    // Neither another file nor an extension in capitals is a backup.
    for (const char* name : {"notes.txt", "20140101_000000.RTWVAKM", "20140101_000000.rtwvakx"}) {
        QFile stranger(BackupFolder(file) + name);
        ASSERT_TRUE(stranger.open(QIODevice::WriteOnly));
    }
    const std::vector<BackupCopy> list = ListBackups(file);
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[0].method(), u"Automatic (Before Rebuild Project)");
    EXPECT_EQ(list[0].at, Noon.addSecs(60));
    EXPECT_EQ(list[1].method(), u"Manual");
    EXPECT_EQ(list[2].method(), u"Manual"); // the "e" copy
    EXPECT_EQ(list[1].bytes, QFileInfo(file).size());
}

// The date and time cells read the time stamp a backup's name begins with; a name that is no
// time stamp shows its own characters there, a month that is not 1 to 12 its two digits.
TEST(BackupCells, DateAndTimeAreReadFromTheName)
{
    struct Case {
        const char* name;
        const char* date;
        const char* time;
    };
    const Case cases[] = {
        {"20090305_140309.rtwvakm", "05 March 2009", "14:03:09"},
        {"20091231_235959.rtwvaks", "31 December 2009", "23:59:59"},
        {"20090005_101500.rtwvakm", "05 00 2009", "10:15:00"},
        {"20091305_101500.rtwvakm", "05 13 2009", "10:15:00"},
        {"old copy.rtwvakm", "py co old ", "::"},
        {"x.rtwvake", "  x", "::"},
    };
    const TextLookup english;
    for (const Case& c : cases) {
        BackupCopy copy;
        copy.path = QStringLiteral("/p/Backup/") + QString::fromUtf8(c.name);
        EXPECT_EQ(BackupDateText(copy, english), QString::fromUtf8(c.date)) << c.name;
        EXPECT_EQ(BackupTimeText(copy), QString::fromUtf8(c.time)) << c.name;
    }
}

TEST_F(ProjectCommandsTest, ABackupThatCannotBeWrittenSaysSo)
{
    newProject();
    // A file where the backup folder should be.
    QFile blocker(QFileInfo(editor->project.ProjectFile).path() + "/Backup");
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    const CommandOutcome copy =
        WriteBackup(editor->project.ProjectFile, BackupLetter::Manual, Noon);
    EXPECT_FALSE(copy.ok);
    EXPECT_TRUE(copy.message.contains("Backup")) << copy.message.toStdString();
    // After a save the copy's failure is told, but the save stands.
    change();
    const CommandOutcome saved = SaveOpenProject(*editor, progress, Noon);
    EXPECT_TRUE(saved.ok);
    EXPECT_FALSE(saved.message.isEmpty());
    EXPECT_FALSE(editor->project.DataChanged);
}

TEST_F(ProjectCommandsTest, RestorePutsTheCopyBackAfterItsOwnCopyOfTheFile)
{
    newProject();
    const QString file = editor->project.ProjectFile;
    const QByteArray first = read(file);
    QString saved;
    ASSERT_TRUE(WriteBackup(file, BackupLetter::Manual, Noon, &saved).ok);
    change();
    editor->settings.BackupAfterSave = 0;
    ASSERT_TRUE(SaveOpenProject(*editor, progress, Noon).ok);
    const QByteArray second = read(file);
    ASSERT_NE(first, second);
    ASSERT_TRUE(RestoreBackup(*editor, saved, Noon.addSecs(5)).ok);
    EXPECT_EQ(read(file), first);
    EXPECT_EQ(read(BackupFolder(file) + "20130517_140514.rtwvakr"), second);
    EXPECT_FALSE(RestoreBackup(*editor, saved + "x", Noon).ok);
    EXPECT_EQ(read(file), first);
}

TEST_F(ProjectCommandsTest, SaveAsWritesACopyAndStaysOnTheOpenProject)
{
    newProject();
    change();
    const ProjectState before = editor->project;
    const CommandOutcome copy = SaveProjectCopy(*editor, progress, "Harbour copy");
    ASSERT_TRUE(copy.ok) << copy.message.toStdString();
    const QString target = ProjectFileFor(root(), "Harbour copy");
    EXPECT_TRUE(sexFemaleOnDisk(target));
    EXPECT_EQ(editor->project.ProjectFile, before.ProjectFile);
    EXPECT_EQ(editor->project.ProjectBaseName, u"Harbour");
    EXPECT_TRUE(editor->project.DataChanged); // the open project's edits are still unsaved
    EXPECT_FALSE(sexFemaleOnDisk(before.ProjectFile));
    EXPECT_FALSE(SaveProjectCopy(*editor, progress, "Harbour").ok);
    EXPECT_FALSE(SaveProjectCopy(*editor, progress, "../out").ok);
}

// Neither Save As nor an export writes over the open project's file, by its own name or
// through a link under another name.
TEST_F(ProjectCommandsTest, SaveAsAndExportNeverWriteOverTheOpenProject)
{
    newProject();
    change();
    const QString open = editor->project.ProjectFile;
    const QByteArray bytes = read(open);
    const QString linked = ProjectFileFor(root(), "Harbour link");
    ASSERT_TRUE(QDir().mkpath(QFileInfo(linked).absolutePath()));
    ASSERT_TRUE(QFile::link(open, linked));
    const CommandOutcome copy = SaveProjectCopy(*editor, progress, "Harbour link");
    EXPECT_FALSE(copy.ok);
    EXPECT_TRUE(copy.message.contains(u"being read")) << copy.message.toStdString();
    EXPECT_EQ(editor->project.ProjectFile, open);
    for (const QString& target : {open, linked}) {
        const CommandOutcome exported = ExportOpenProject(*editor, &progress, 0, target);
        EXPECT_FALSE(exported.ok) << target.toStdString();
        EXPECT_TRUE(exported.message.contains(u"being read")) << exported.message.toStdString();
    }
    EXPECT_EQ(read(open), bytes);
    EXPECT_TRUE(QFileInfo(linked).isSymLink());
}

TEST_F(ProjectCommandsTest, EachExportTargetNamesItselfInTheHeader)
{
    newProject();
    const struct {
        int target;
        const char* dest;
    } cases[] = {{0, "RTWV"},      {1, "GEDCOM55"},         {2, "GEDCOM55"}, {3, "GEDCOM55"},
                 {4, "GEDCOM551"}, {5, "FAMILY_HISTORIAN"}, {6, "Legacy"},   {7, "TMG"},
                 {8, "PAF"},       {9, "RootsMagic"},       {10, "GENBOX"},  {11, "VELMORA"},
                 {12, "GEDCOM55"}, {13, "GEDCOM55"},        {14, "GEDCOM55"}};
    for (const auto& c : cases) {
        const QString out = dir.filePath(QStringLiteral("out%1.ged").arg(c.target));
        const CommandOutcome done = ExportOpenProject(*editor, &progress, c.target, out);
        ASSERT_TRUE(done.ok) << c.target << done.message.toStdString();
        QString text = QString::fromUtf8(read(out));
        if (text.isEmpty() || !text.contains("HEAD"))
            text = QString::fromUtf16(reinterpret_cast<const char16_t*>(read(out).constData()));
        EXPECT_TRUE(text.contains(QStringLiteral("1 DEST %1\r\n").arg(c.dest)) ||
                    text.contains(QStringLiteral("1 DEST %1\n").arg(c.dest)))
            << c.target;
    }
}

// The links to records that are not in the project, which an export leaves out, are told once:
// by the export as it ends, not again in the command's own message.
TEST_F(ProjectCommandsTest, AnExportTellsTheLinksItLeftOutOnce)
{
    newProject();
    editor->store.active().FamRecords[1].WifeId = QStringLiteral("I99");
    const CommandOutcome done =
        ExportOpenProject(*editor, &progress, TargetGedcom551, dir.filePath("out.ged"));
    ASSERT_TRUE(done.ok) << done.message.toStdString();
    EXPECT_EQ(done.message, QString());
    int told = 0;
    for (const auto& shown : shell.messages)
        told += shown.text.contains(u"1 link to a record that is not in the project was left "
                                    u"out: WIFE @I99@");
    EXPECT_EQ(told, 1);
}

TEST_F(ProjectCommandsTest, RebuildSavesTheEditsFirstAndLeavesNoTemporaryFile)
{
    newProject();
    change();
    const CommandOutcome rebuilt = RebuildOpenProject(*editor, progress, Noon);
    ASSERT_TRUE(rebuilt.ok) << rebuilt.message.toStdString();
    const QString file = editor->project.ProjectFile;
    EXPECT_TRUE(sexFemaleOnDisk(file));
    EXPECT_FALSE(editor->project.DataChanged);
    EXPECT_TRUE(QFile::exists(BackupFolder(file) + "20130517_140509.rtwvakb"));
    const QStringList left = QDir(QFileInfo(file).path()).entryList({"*.tmp"}, QDir::Files);
    EXPECT_TRUE(left.isEmpty()) << left.join(' ').toStdString();
    // The header names the project's file, not the one the rebuild read.
    EXPECT_EQ(editor->store.active().Head.FileName.toString(), QFileInfo(file).fileName());
}

// A rebuild that cannot begin (the project's folder moved away) leaves the open project as it
// was, and says so under "Operation Canceled".
TEST_F(ProjectCommandsTest, ARebuildThatCannotBeginLeavesTheProjectOpen)
{
    newProject();
    editor->settings.BackupBeforeRebuild = 0;
    const QString folder = QFileInfo(editor->project.ProjectFile).path();
    // A mark in memory that a read of the project would not bring back.
    editor->store.active().IndiRecords[1].Sex = QStringLiteral("F");
    ASSERT_TRUE(QDir().rename(folder, folder + QStringLiteral(" moved")));
    shell.messages.clear();
    const RebuildOutcome rebuilt = RebuildOpenProject(*editor, progress, Noon);
    EXPECT_FALSE(rebuilt.ok);
    EXPECT_FALSE(rebuilt.readAgain);
    EXPECT_EQ(editor->store.active().IndiRecords.count(), 1);
    EXPECT_EQ(editor->store.active().IndiRecords[1].Sex, u"F");
    ASSERT_EQ(shell.messages.size(), 1u);
    EXPECT_EQ(shell.messages[0].title, QStringLiteral("Operation Canceled"));
    EXPECT_TRUE(shell.messages[0].text.startsWith(QStringLiteral("Project was not rebuilt.")))
        << shell.messages[0].text.toStdString();
    EXPECT_FALSE(QDir(folder).exists());
}

TEST_F(ProjectCommandsTest, ARebuildWhoseSaveFailsKeepsTheEdits)
{
    newProject();
    const QByteArray before = read(editor->project.ProjectFile);
    change();
    {
        testing::FileSizeLimit full(64);
        const CommandOutcome rebuilt = RebuildOpenProject(*editor, progress, Noon);
        EXPECT_FALSE(rebuilt.ok);
        EXPECT_TRUE(rebuilt.message.contains("Project was not rebuilt."));
    }
    EXPECT_TRUE(editor->project.DataChanged);
    EXPECT_EQ(editor->store.active().IndiRecords[1].Sex, u"F");
    EXPECT_EQ(read(editor->project.ProjectFile), before);
}

TEST_F(ProjectCommandsTest, RecoveryCompanionsGoOnlyForALoadedProject)
{
    newProject();
    const QStringList set = RecoverySetFiles(editor->project);
    for (const QString& file : set) {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    // Named at start but never opened: its interrupted run's copy stays.
    DeleteRecoveryCompanions(*editor, false);
    for (const QString& file : set)
        EXPECT_TRUE(QFile::exists(file)) << file.toStdString();
    DeleteRecoveryCompanions(*editor, true);
    for (const QString& file : set)
        EXPECT_FALSE(QFile::exists(file)) << file.toStdString();
}

TEST_F(ProjectCommandsTest, AProjectHeldByAnotherEditorCannotBeTakenUntilItIsLetGo)
{
    newProject();
    ProjectLock mine, theirs;
    ASSERT_TRUE(mine.acquire(editor->project.ProjectFile));
    EXPECT_TRUE(mine.acquire(editor->project.ProjectFile)); // held already
    EXPECT_FALSE(theirs.acquire(editor->project.ProjectFile));
    mine.release();
    EXPECT_TRUE(theirs.acquire(editor->project.ProjectFile));

    // A project whose folder takes no lock file (read-only) stops nobody, and the one held
    // before is let go all the same.
    theirs.release();
    ASSERT_TRUE(mine.acquire(editor->project.ProjectFile));
    const QString unlockable = editor->project.ProjectFolder + "missing/family.rtwv";
    EXPECT_TRUE(mine.acquire(unlockable));
    EXPECT_EQ(mine.file(), unlockable);
    EXPECT_TRUE(theirs.acquire(editor->project.ProjectFile));
}

TEST(MenuState, TheProjectCommandsNeedAProjectAndNothingButHelpRunsWhileBusy)
{
    using C = EditorCommand;
    using S = EditorState;
    const struct {
        C command;
        bool none, project, changed, busy;
    } cases[] = {
        {C::NewProject, true, true, true, false},
        {C::OpenProject, true, true, true, false},
        {C::ImportGedcom, true, true, true, false},
        {C::SaveProject, false, true, true, false},
        {C::SaveProjectAs, false, true, true, false},
        {C::ExportMenu, false, true, true, false},
        {C::ValidateMenu, false, true, true, false},
        {C::ReportMenu, false, true, true, false},
        {C::RebuildProject, false, true, true, false},
        {C::ImportOptions, true, true, true, false},
        {C::Exit, true, true, true, false},
        {C::HelpContents, true, true, true, true},
    };
    for (const auto& c : cases) {
        const auto name = CommandRules()[size_t(c.command)].name;
        EXPECT_EQ(CommandEnabled(c.command, S::NoProject), c.none) << name;
        EXPECT_EQ(CommandEnabled(c.command, S::Project), c.project) << name;
        EXPECT_EQ(CommandEnabled(c.command, S::Changed), c.changed) << name;
        EXPECT_EQ(CommandEnabled(c.command, S::Busy), c.busy) << name;
    }
    EXPECT_EQ(StateOf(false, false, false), S::NoProject);
    EXPECT_EQ(StateOf(true, false, false), S::Project);
    EXPECT_EQ(StateOf(true, true, false), S::Changed);
    EXPECT_EQ(StateOf(true, true, true), S::Busy);
    EXPECT_EQ(StateOf(false, false, true), S::Busy);
}

TEST(MenuState, TheBranchesMenuOffersANewAnalysisAndTheReviewOfTheLastOne)
{
    const struct {
        qint32 current, root;
        bool analyze, review, separator;
        qint32 analyzeFor, reviewFor;
    } cases[] = {
        {5, 0, true, false, false, 5, 0},  // no analysis
        {5, 5, false, true, false, 0, 5},  // the current one is the root
        {5, -5, false, true, false, 0, 5}, // ... also when stale
        {5, 9, true, true, true, 5, 9},    // another root
        {5, -9, true, true, true, 5, 9},
    };
    for (const auto& c : cases) {
        const BranchesMenuState m = CheckBranchesMenu(c.current, c.root, {});
        EXPECT_TRUE(m.menusEnabled);
        EXPECT_EQ(m.analyzeShown, c.analyze) << c.root;
        EXPECT_EQ(m.reviewShown, c.review) << c.root;
        EXPECT_EQ(m.separatorShown, c.separator) << c.root;
        EXPECT_EQ(m.analyzeTool, c.analyze) << c.root;
        EXPECT_EQ(m.reviewTool, c.review) << c.root;
        if (c.analyze) {
            EXPECT_EQ(m.analyzeFor, c.analyzeFor);
        }
        if (c.review) {
            EXPECT_EQ(m.reviewFor, c.reviewFor);
        }
    }
    // No current individual: the menus and both buttons are off, the entries as they were.
    const BranchesMenuState before = CheckBranchesMenu(5, 9, {});
    const BranchesMenuState none = CheckBranchesMenu(0, 9, before);
    EXPECT_FALSE(none.menusEnabled);
    EXPECT_FALSE(none.analyzeTool);
    EXPECT_FALSE(none.reviewTool);
    EXPECT_TRUE(none.analyzeShown);
    EXPECT_EQ(none.reviewFor, 9);
}

} // namespace
} // namespace rw
