// What saves and loads do beyond the values: cancel, a full disk, a move that fails, damaged and
// truncated files, the last good copy, repeated ids, references out of range and old versions.
#include "ProjectTestSupport.h"

#include "StoreFixture.h"
#include "store/CodePageFit.h"
#include "store/ProjectValueLines.h"
#include "store/RecoverySave.h"
#include "support/Temporaries.h"

#include <QDir>
#include <QFileInfo>
#include <QLocale>

#include <utility>

#include <csignal>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace rw::testing {
namespace {

class ProjectSaveLoad : public ProjectTest {
protected:
    QByteArray savedProject(unsigned seed, Row rows, qint16 encoding = EncodingAnsiCrLf)
    {
        FillStore(store, seed, rows);
        save(encoding);
        return fileBytes(state.ProjectFile);
    }
    bool temporaryLeft() const { return !TemporariesOf(state.ProjectFile).isEmpty(); }
};

TEST_F(ProjectSaveLoad, CancelKeepsTheOldFileAndTheChangedMark)
{
    const QByteArray old = savedProject(5, 200);
    state.DataChanged = true;
    FillStore(store, 6, 200);
    checks.onCheck = [&](int) { ctx.flags().processActive = false; };
    save();
    EXPECT_EQ(fileBytes(state.ProjectFile), old);
    EXPECT_FALSE(temporaryLeft());
    EXPECT_TRUE(state.DataChanged);
    EXPECT_FALSE(state.SavingProject);
    ASSERT_EQ(shell.messages.size(), 1u);
    EXPECT_EQ(shell.messages[0].text, "Project was not saved.");
    EXPECT_EQ(shell.messages[0].title, "Operation Canceled");

    // A cancelled rebuild says nothing and ends the rebuild.
    state.RebuildActive = true;
    save();
    EXPECT_EQ(shell.messages.size(), 1u);
    EXPECT_FALSE(state.RebuildActive);
}

// The interface language sets the default locale, for the windows' month names and numbers;
// a project file's dates and numbers are written the same in every one.
TEST_F(ProjectSaveLoad, TheFileIsTheSameWhateverTheDefaultLocale)
{
    const QLocale before;
    QLocale::setDefault(QLocale(QStringLiteral("en_US")));
    const QByteArray english = savedProject(11, 300, EncodingUtf8Bom);
    for (const char* locale : {"de", "fi", "pl", "pt_BR"}) {
        QLocale::setDefault(QLocale(QString::fromLatin1(locale)));
        state.DataChanged = true;
        save(EncodingUtf8Bom);
        EXPECT_EQ(fileBytes(state.ProjectFile), english) << locale;
    }
    QLocale::setDefault(before);
}

// A Cancel while the tables are read, one after the other or side by side, ends the load as
// cancelled: no error is told and nothing is offered in place of the file.
TEST_F(ProjectSaveLoad, CancelDuringTheLoadEndsItWithoutAnError)
{
    savedProject(8, 3000);
    for (const qint32 sideBySide : {0, 64}) {
        int asked = 0;
        checks.onCheck = [&](int) {
            if (++asked == 2)
                ctx.flags().processActive = false;
        };
        RecordStore loaded(ctx);
        EXPECT_FALSE(loadInto(loaded, 0, LoadSharing{sideBySide, 500, 4096})) << sideBySide;
        EXPECT_GE(asked, 2);
        EXPECT_FALSE(state.LoadingProject);
        EXPECT_TRUE(shell.messages.empty());
    }
    checks.onCheck = nullptr;
}

TEST_F(ProjectSaveLoad, AFullDiskLeavesTheOldFileWholeAndTheProjectChanged)
{
    const QByteArray old = savedProject(7, 20);
    ASSERT_LT(old.size(), 64 * 1024);
    FillStore(store, 8, 3000); // far more than the limit below
    state.DataChanged = true;
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The child saves under a file-size limit, as if the disk were full.
        std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit{64 * 1024, 64 * 1024};
        setrlimit(RLIMIT_FSIZE, &limit);
        save();
        int fault = 0;
        if (fileBytes(state.ProjectFile) != old)
            fault |= 1;
        if (!state.DataChanged)
            fault |= 2;
        if (shell.messages.size() != 1 || shell.messages[0].title != "No Disk Space" ||
            !shell.messages[0].text.contains("Project was not saved."))
            fault |= 4;
        if (temporaryLeft())
            fault |= 8;
        if (state.SavingProject || ctx.flags().processActive)
            fault |= 16;
        _exit(fault);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "1 old file changed, 2 marked saved, 4 no clear "
                                         "message, 8 temporary left, 16 flags left set";
}

TEST_F(ProjectSaveLoad, AFolderInThePlaceOfTheProjectIsNoSuccess)
{
    // A folder where the project file should be: it is never replaced, and nothing is written
    // beside it.
    ASSERT_TRUE(QDir().mkpath(state.ProjectFile + QStringLiteral("/inside")));
    const QStringList recovery = RecoverySetFiles(state);
    for (const QString& file : recovery)
        writeBytes(file, "x");
    FillStore(store, 9, 10);
    state.DataChanged = true;
    save();
    EXPECT_TRUE(state.DataChanged);
    for (const QString& file : recovery) // still the only copy of the changes
        EXPECT_TRUE(QFile::exists(file)) << qPrintable(file);
    EXPECT_FALSE(temporaryLeft());
    EXPECT_TRUE(QFileInfo(state.ProjectFile + QStringLiteral("/inside")).isDir());
    ASSERT_EQ(shell.messages.size(), 1u);
    EXPECT_EQ(shell.messages[0].title, "Project Save Error");
    EXPECT_FALSE(state.SavingProject);
}

// An error reported while the file is written (here at one of the save's checks of Stop) keeps the
// old file, and the save says so, although no system call failed.
TEST_F(ProjectSaveLoad, AnErrorReportedDuringTheSaveKeepsTheOldFileAndSaysWhy)
{
    const QByteArray old = savedProject(13, 300);
    FillStore(store, 14, 300);
    state.DataChanged = true;
    bool reported = false;
    checks.onCheck = [&](int) {
        if (!std::exchange(reported, true))
            ctx.errorReporter().report(5, QStringLiteral("Invalid procedure call"),
                                       QStringLiteral("Test:Events"), 0);
    };
    save();
    ASSERT_TRUE(reported);
    EXPECT_EQ(fileBytes(state.ProjectFile), old);
    EXPECT_FALSE(temporaryLeft());
    EXPECT_TRUE(state.DataChanged);
    ASSERT_FALSE(shell.messages.empty());
    const auto& last = shell.messages.back();
    EXPECT_EQ(last.title, "Project Save Error");
    EXPECT_TRUE(last.text.startsWith("Project was not saved.\r\n\r\n")) << qPrintable(last.text);
    EXPECT_TRUE(last.text.contains("an error was reported")) << qPrintable(last.text);
}

// A letter the ANSI code page has no byte for is never written as "?": the save is refused,
// naming the records that hold such letters, and the file saved before stays. The recovery copy,
// the program's own, keeps the letters in UTF-16LE instead.
TEST_F(ProjectSaveLoad, ALetterTheCodePageCannotHoldRefusesTheAnsiSaveAndNamesItsRecords)
{
    const QByteArray old = savedProject(15, 20);
    SlotTables& t = store.active();
    const Row name = 5;
    t.NameRecords[name].Surname = QStringLiteral("Зыков");
    t.NameRecords[name].Owner = EntryText(u'I', 3).view().toString();
    t.EventRecords[2].Rare.edit().Descriptor = QStringLiteral("渡辺");
    t.EventRecords[2].Owner = EntryText(u'E', 4).view().toString();
    EXPECT_EQ(RecordsOutsideCodePage(store, CodePage()),
              (QStringList{t.IndiRecords[3].Id.toString(), t.FamRecords[4].Id.toString()}));
    EXPECT_FALSE(SlotFitsCodePage(store, CodePage()));
    state.DataChanged = true;
    shell.messages.clear();
    save();
    EXPECT_EQ(fileBytes(state.ProjectFile), old);
    EXPECT_FALSE(temporaryLeft());
    EXPECT_TRUE(state.DataChanged);
    ASSERT_EQ(shell.messages.size(), 1u);
    const QString& text = shell.messages.front().text;
    EXPECT_TRUE(text.startsWith("Project was not saved.")) << qPrintable(text);
    EXPECT_TRUE(text.contains("windows-1252 cannot hold every letter")) << qPrintable(text);
    EXPECT_TRUE(
        text.contains(t.IndiRecords[3].Id.toString() + ", " + t.FamRecords[4].Id.toString()))
        << qPrintable(text);

    // In UTF-8 and UTF-16LE every letter is kept.
    for (qint16 encoding : {qint16(EncodingUtf8Bom), qint16(EncodingUtf16LEBom)}) {
        save(encoding);
        EXPECT_FALSE(state.DataChanged) << encoding;
        RecordStore loaded(ctx);
        ASSERT_TRUE(loadInto(loaded));
        EXPECT_EQ(loaded.active().NameRecords[name].Surname.toString(), QStringLiteral("Зыков"))
            << encoding;
        state.DataChanged = true;
    }

    // The recovery copy of an ANSI project is written in UTF-16LE and loads with every letter.
    state.ProjectEncoding = EncodingAnsiCrLf;
    state.RecoverySave = true;
    SaveProject(files);
    state.RecoverySave = false;
    const QString projectFile = state.ProjectFile;
    state.ProjectFile = RecoveryCopyFile(state);
    EXPECT_EQ(GetFileEncoding(state.ProjectFile), EncodingUtf16LEBom);
    RecordStore recovered(ctx);
    ASSERT_TRUE(loadInto(recovered));
    EXPECT_EQ(recovered.active().EventRecords[2].Rare->Descriptor.toString(),
              QStringLiteral("渡辺"));
    state.ProjectFile = projectFile;
}

// A date's display form is the interface language's, made again whenever it is shown: one in
// Polish ("około") does not keep a windows-1252 project from being saved.
TEST_F(ProjectSaveLoad, ADisplayedDateInAnotherLanguageDoesNotRefuseTheAnsiSave)
{
    savedProject(16, 20);
    SlotTables& t = store.active();
    t.EventRecords[2].Date = QStringLiteral("ABT 1880");
    t.EventRecords[2].DisplayDate = QStringLiteral("Oko\u0142o 1880");
    t.CiteRecords[1].DisplayDate = QStringLiteral("Oko\u0142o 1881");
    EXPECT_TRUE(SlotFitsCodePage(store, CodePage()));
    EXPECT_TRUE(RecordsOutsideCodePage(store, CodePage()).isEmpty());
    state.DataChanged = true;
    shell.messages.clear();
    save();
    EXPECT_FALSE(state.DataChanged);
    EXPECT_TRUE(shell.messages.empty());
    RecordStore loaded(ctx);
    ASSERT_TRUE(loadInto(loaded));
    EXPECT_EQ(loaded.active().EventRecords[2].Date.toString(), QStringLiteral("ABT 1880"));
    EXPECT_TRUE(loaded.active().EventRecords[2].DisplayDate.isEmpty());
}

// The new file has a name of its own, made exclusively: a link planted under any name a save
// could take is never written through, a killed save's file goes at the next save, and the
// project keeps its permissions.
TEST_F(ProjectSaveLoad, TheNewFileIsNeverALinkAndAKilledSavesFileGoesAtTheNextSave)
{
    const QString victim = dir.filePath(QStringLiteral("victim.txt"));
    writeBytes(victim, "precious");
    const QString fixed = state.ProjectFile + QStringLiteral(".tmp");
    ASSERT_TRUE(QFile::link(victim, fixed));
    ASSERT_TRUE(QFile::link(victim, LastGoodCopyFile(state.ProjectFile) + QStringLiteral(".tmp")));
    // The file of a save killed in a process that has ended, and one of a process that runs.
    const pid_t ended = fork();
    if (ended == 0)
        _exit(0);
    waitpid(ended, nullptr, 0);
    const QString stale = state.ProjectFile + QStringLiteral(".%1-abc123.tmp").arg(ended);
    const QString running = state.ProjectFile + QStringLiteral(".%1-abc123.tmp").arg(getppid());
    writeBytes(stale, QByteArray(5000, 'x'));
    writeBytes(running, "in use");

    savedProject(15, 20);
    ASSERT_TRUE(QFile::setPermissions(state.ProjectFile, QFile::ReadOwner | QFile::WriteOwner));
    FillStore(store, 16, 20);
    state.DataChanged = true;
    save();
    EXPECT_FALSE(state.DataChanged);
    RecordStore loaded(ctx);
    ASSERT_TRUE(loadInto(loaded));
    FinishLastGoodCopy(state);
    EXPECT_EQ(fileBytes(victim), "precious");
    EXPECT_TRUE(QFileInfo(fixed).isSymLink()); // not ours: left alone
    EXPECT_FALSE(QFile::exists(stale));
    EXPECT_TRUE(QFile::exists(running));
    EXPECT_EQ(QFileInfo(state.ProjectFile).permissions() & 0x00FF, 0); // nothing for others
    QStringList left = {QFileInfo(fixed).fileName(), QFileInfo(running).fileName(),
                        QStringLiteral("family.rtwv.lgv.tmp")};
    left.sort();
    EXPECT_EQ(TemporariesOf(state.ProjectFile), left);
    EXPECT_EQ(fileBytes(LastGoodCopyFile(state.ProjectFile)), fileBytes(state.ProjectFile));
}

TEST_F(ProjectSaveLoad, ASaveRemovesTheRecoverySetButARecoverySaveKeepsItAndTheChangedMark)
{
    const QStringList recovery = RecoverySetFiles(state);
    for (const QString& file : recovery)
        writeBytes(file, "x");
    state.RecoverySave = true;
    state.DataChanged = true;
    state.RecoverChanged = true;
    save();
    for (const QString& file : recovery)
        EXPECT_TRUE(QFile::exists(file)) << qPrintable(file);
    EXPECT_TRUE(state.DataChanged);
    EXPECT_FALSE(state.RecoverChanged);
    EXPECT_TRUE(progress.captions.isEmpty());
    EXPECT_EQ(progress.statuses, QStringList{"Performing recovery data backup..."});

    state.RecoverySave = false;
    save();
    for (const QString& file : recovery)
        EXPECT_FALSE(QFile::exists(file)) << qPrintable(file);
    EXPECT_FALSE(state.DataChanged);
    EXPECT_EQ(progress.steps.last(), "Saving project...");
}

TEST_F(ProjectSaveLoad, ProgressMovesOncePerStepAndStopsAtTheFull)
{
    // 150 rows in all: unit 2, step 0, so every row moves the bar.
    store.active().IndiRecords.resize(150);
    save();
    EXPECT_EQ(progress.bars.size(), 150u);
    EXPECT_EQ(progress.bars.back(), 75);
    progress.bars.clear();
    store.active().IndiRecords.resize(149); // unit 1: the bar stops once it would pass 100
    save();
    EXPECT_EQ(progress.bars.size(), 100u);
    EXPECT_EQ(progress.bars.back(), 100);
}

// Both ways of reading the tables: one after the other, and side by side (every table here, in
// pieces, found by slices of the file); and a load of the records alone, which reads past the
// person list, on cut files. A damaged file loads side by side as it does in one pass over it.
TEST_F(ProjectSaveLoad, TruncatedFilesAreRefusedAndCorruptedOnesNeverCrash)
{
    for (const auto& [sideBySide, recordsOnly] :
         {std::pair{0, false}, std::pair{4, false}, std::pair{0, true}, std::pair{4, true}}) {
        const LoadSharing sharing{sideBySide, 8, 2048};
        const LoadSharing onePass{sideBySide, 8, 0};
        state.RecordsOnlyLoad = recordsOnly;
        for (qint16 encoding : {qint16(EncodingAnsiCrLf), qint16(EncodingUtf16LEBom)}) {
            const QByteArray good = savedProject(11, 25, encoding);
            std::mt19937 rng(1234);
            RecordStore loaded(ctx); // one store: a load of the project starts it afresh
            for (int i = 0; i < 100; ++i) {
                // A cut anywhere before the last line end leaves values missing.
                const qsizetype cut = qsizetype(rng() % unsigned(good.size() - 2));
                writeBytes(state.ProjectFile, good.left(cut));
                EXPECT_FALSE(loadInto(loaded, 0, sharing))
                    << "cut at " << cut << " encoding " << encoding << " side by side "
                    << sideBySide << " records only " << recordsOnly;
                EXPECT_FALSE(state.LoadingProject);
            }
            for (int i = 0; i < (recordsOnly ? 0 : 100); ++i) {
                QByteArray bad = good;
                for (int hits = 1 + int(rng() % 3); hits > 0; --hits)
                    bad[qsizetype(rng() % unsigned(bad.size()))] = char(rng());
                writeBytes(state.ProjectFile, bad);
                // Refused or loaded; either way within its tables.
                const bool read = loadInto(loaded, 0, sharing);
                EXPECT_FALSE(state.LoadingProject);
                if (sideBySide > 0) {
                    RecordStore inOnePass(ctx);
                    EXPECT_EQ(loadInto(inOnePass, 0, onePass), read) << "damaged file " << i;
                    if (read) {
                        EXPECT_TRUE(SameStoredFields(inOnePass, loaded)) << "damaged file " << i;
                    }
                }
            }
        }
    }
}

// A value damaged ahead of the tables (the header's rows, the counts) fails the file whether the
// tables' starts are found by slices side by side or in one pass.
TEST_F(ProjectSaveLoad, DamageAheadOfTheTablesFailsTheFileAlsoWhenFoundBySlices)
{
    const QByteArray good = savedProject(11, 25, EncodingAnsiCrLf);
    const QList<QByteArray> lines = good.split('\n');
    ASSERT_GT(good.size(), 4 * 512);
    const LoadSharing bySlices{4, 8, 512};
    const LoadSharing onePass{4, 8, 0};
    for (qsizetype k = 1; k < 80 && k < lines.size(); ++k) {
        QList<QByteArray> bad = lines;
        bad[k] = "1a\r";
        writeBytes(state.ProjectFile, bad.join('\n'));
        RecordStore inOnePass(ctx);
        RecordStore sliced(ctx);
        EXPECT_EQ(loadInto(sliced, 0, bySlices), loadInto(inOnePass, 0, onePass)) << "line " << k;
    }
}

TEST_F(ProjectSaveLoad, CountsBeyondTheFileAreRefusedBeforeAnyTableIsSized)
{
    ProjectLineWriter writer(EncodingAnsiCrLf);
    writer.openInMemory();
    writer.write(QStringLiteral("0 RTWV_VER 23"));
    for (int i = 0; i < 7; ++i)
        writer.write(0.0);
    writer.write(qint32(0));
    writer.write(qint32(2000000000)); // individuals
    for (int i = 0; i < 26; ++i)
        writer.write(qint32(0));
    ASSERT_TRUE(writer.finish());
    writeBytes(state.ProjectFile, writer.bytes());
    RecordStore loaded(ctx);
    EXPECT_FALSE(loadInto(loaded));
    EXPECT_EQ(loaded.active().IndiRecords.count(), 0);
    ASSERT_EQ(shell.messages.size(), 1u);
    EXPECT_EQ(shell.messages[0].text, "Project file contained errors.");
    EXPECT_EQ(shell.messages[0].title, "Project Load Error");
}

TEST_F(ProjectSaveLoad, DamagedFilesTakeTheErrorsPath)
{
    struct Case {
        const char* what;
        std::function<void(SlotTables&)> damage;
    };
    const Case cases[] = {
        {"ids differing in case only",
         [](SlotTables& t) { t.IndiRecords[2].Id = QStringLiteral("i1"); }},
        {"a place row beyond its table", [](SlotTables& t) { t.EventRecords[1].PlaceRow = 99; }},
        {"a row list naming row 0",
         [](SlotTables& t) { t.IndiRecords[1].EventRows = List({"0"}); }},
        {"a note row beyond its table",
         [](SlotTables& t) {
             t.FamRecords[1].NoteRows = List({"1", "12"});
         }},
        {"an owner naming no record", [](SlotTables& t) { t.NameRecords[1].Owner = List({"I9"}); }},
        {"an owner of an unknown kind",
         [](SlotTables& t) { t.NameRecords[1].Owner = List({"J1"}); }},
        {"a place key without separators",
         [](SlotTables& t) { t.PlaceLibrary[1].PlaceKey = QStringLiteral("NOWHERE"); }},
    };
    for (const Case& c : cases) {
        RecordStore source(ctx);
        FillStore(source, 3, 4);
        for (Row r = 1; r <= 4; ++r)
            source.active().IndiRecords[r].Deleted = FlagFalse;
        c.damage(source.active());
        // Written as the save writes, without the save's own checks.
        ProjectFiles saveFiles{ctx, source, state, progress, hooks};
        ProjectLineWriter writer(EncodingAnsiCrLf);
        writer.openInMemory();
        ASSERT_TRUE(WriteProjectValues(saveFiles, writer, [](qint64) { return true; }));
        ASSERT_TRUE(writer.finish());
        writeBytes(state.ProjectFile, writer.bytes());
        shell.messages.clear();
        RecordStore loaded(ctx);
        EXPECT_FALSE(loadInto(loaded)) << c.what;
        ASSERT_EQ(shell.messages.size(), 1u) << c.what;
        EXPECT_EQ(shell.messages[0].text, "Project file contained errors.") << c.what;
    }

    // Files damaged from their first line on are bad input too, not a program error.
    const std::pair<const char*, QByteArray> files[] = {
        {"an empty file", QByteArray()},
        {"a first line without its version", "0 RTWV_VER\r\n0\r\n"},
        {"a first line of another file", "0 HEAD\r\n1 CHAR UTF-8\r\n"},
        {"a version that is no number", "0 RTWV_VER x23\r\n"},
        {"a cut first line", "0 RTW"},
        {"random bytes", QByteArray("\x8f\x00\xff\x13\xfe\x02\x05\r\n\x7f", 11)},
        {"a byte-order mark alone", "\xEF\xBB\xBF"},
    };
    for (const auto& [what, bytes] : files) {
        writeBytes(state.ProjectFile, bytes);
        shell.messages.clear();
        const quint64 errorsBefore = ctx.errorReporter().errorsSeen();
        RecordStore loaded(ctx);
        EXPECT_FALSE(loadInto(loaded)) << what;
        EXPECT_EQ(ctx.errorReporter().errorsSeen(), errorsBefore) << what;
        ASSERT_EQ(shell.messages.size(), 1u) << what;
        EXPECT_EQ(shell.messages[0].text, "Project file contained errors.") << what;
        EXPECT_EQ(fileBytes(state.ProjectFile), bytes) << what;
    }
}

// A store whose file would not load again (two records of one identifier in a kind) is not
// saved over a project that loads.
TEST_F(ProjectSaveLoad, ASaveThatCouldNotBeLoadedAgainKeepsTheOldFile)
{
    const QByteArray old = savedProject(17, 6);
    const std::pair<const char*, std::function<void(SlotTables&)>> repeats[] = {
        {"INDI I2", [](SlotTables& t) { t.IndiRecords[3].Id = QStringLiteral("i2"); }},
        {"FAM F1", [](SlotTables& t) { t.FamRecords[2].Id = QStringLiteral("F1"); }},
        {"SOUR S4", [](SlotTables& t) { t.SourceRecords[1].Id = QStringLiteral("S4"); }},
    };
    for (const auto& [id, damage] : repeats) {
        FillStore(store, 18, 6);
        SlotTables& t = store.active();
        for (Row r = 1; r <= t.IndiRecords.count(); ++r)
            t.IndiRecords[r].Deleted = FlagFalse;
        for (Row r = 1; r <= t.FamRecords.count(); ++r)
            t.FamRecords[r].Deleted = FlagFalse;
        t.IndiRecords[2].Id = QStringLiteral("I2");
        t.FamRecords[1].Id = QStringLiteral("F1");
        t.SourceRecords[4].Id = QStringLiteral("S4");
        damage(t);
        state.DataChanged = true;
        shell.messages.clear();
        save();
        EXPECT_EQ(fileBytes(state.ProjectFile), old) << id;
        EXPECT_TRUE(state.DataChanged) << id;
        EXPECT_FALSE(temporaryLeft()) << id;
        ASSERT_EQ(shell.messages.size(), 1u) << id;
        EXPECT_TRUE(shell.messages[0].text.startsWith("Project was not saved."));
        EXPECT_TRUE(shell.messages[0].text.contains(QLatin1StringView(id), Qt::CaseInsensitive))
            << qPrintable(shell.messages[0].text);
    }
}

TEST_F(ProjectSaveLoad, ADeletedIndividualMayShareItsIdAndEmptyIdsAreNotIndexed)
{
    FillStore(store, 4, 4);
    SlotTables& t = store.active();
    t.IndiRecords[2].Id = QStringLiteral("I1");
    t.IndiRecords[2].Deleted = FlagTrue;
    t.IndiRecords[1].Deleted = FlagFalse;
    t.IndiRecords[3].Id = Text();
    t.IndiRecords[3].Deleted = FlagFalse;
    save();
    RecordStore loaded(ctx);
    ASSERT_TRUE(loadInto(loaded));
    EXPECT_EQ(loaded.GetITableInd(u"I1"), 1);
    EXPECT_EQ(loaded.GetITableInd(u""), 0);
}

// A field that names a record by its identifier comes back as a share of that record's own
// identifier, read in turn or side by side; one that differs from it in letter case, or names a
// deleted record, keeps its own letters.
TEST_F(ProjectSaveLoad, IdentifierReferencesShareTheNamedRecordsIdentifier)
{
    FillStore(store, 9, 8);
    SlotTables& t = store.active();
    for (Row r = 1; r <= 8; ++r) {
        t.IndiRecords[r].Id = QStringLiteral("I%1").arg(r);
        t.IndiRecords[r].Deleted = r == 7 ? FlagTrue : FlagFalse;
        t.FamRecords[r].Id = QStringLiteral("F%1").arg(r);
        t.FamRecords[r].Deleted = FlagFalse;
        t.FamRecords[r].HusbandId = QStringLiteral("I%1").arg(r);
        t.FamRecords[r].WifeId = r == 2 ? QStringLiteral("i3") : QStringLiteral("I%1").arg(9 - r);
        t.EventRecords[r].IsFamilyEvent = r % 2 ? FlagTrue : FlagFalse;
        t.EventRecords[r].OwnerId = QChar(r % 2 ? u'F' : u'I') + QString::number(r);
        t.FamcLinkRecords[r].FamilyId = QStringLiteral("F%1").arg(9 - r);
        t.FamsLinkRecords[r].FamilyId =
            r == 4 ? QStringLiteral("F99") : QStringLiteral("F%1").arg(r);
    }
    save();
    for (const qint32 sideBySide : {0, 1}) {
        SCOPED_TRACE(sideBySide);
        RecordStore loaded(ctx);
        ASSERT_TRUE(loadInto(loaded, 0, LoadSharing{sideBySide}));
        ASSERT_TRUE(SameStoredFields(store, loaded));
        const SlotTables& l = loaded.active();
        const auto shares = [](const Text& a, const Text& b) { return a.block() == b.block(); };
        for (Row r = 1; r <= 8; ++r) {
            SCOPED_TRACE(r);
            const FamRecord& family = l.FamRecords[r];
            EXPECT_EQ(shares(family.HusbandId, l.IndiRecords[r].Id), r != 7);
            EXPECT_EQ(shares(family.WifeId, l.IndiRecords[9 - r].Id), r != 2);
            const EventRecord& event = l.EventRecords[r];
            EXPECT_TRUE(shares(event.OwnerId, r % 2 ? l.FamRecords[r].Id : l.IndiRecords[r].Id));
            EXPECT_TRUE(shares(l.FamcLinkRecords[r].FamilyId, l.FamRecords[9 - r].Id));
            if (r != 4) {
                EXPECT_TRUE(shares(l.FamsLinkRecords[r].FamilyId, l.FamRecords[r].Id));
            }
        }
        EXPECT_EQ(l.FamRecords[2].WifeId, u"i3");
        EXPECT_EQ(l.FamsLinkRecords[4].FamilyId, u"F99");
    }
}

TEST_F(ProjectSaveLoad, AFailedLoadOffersTheLastGoodCopy)
{
    const QByteArray good = savedProject(12, 6);
    RecordStore first(ctx);
    ASSERT_TRUE(loadInto(first));
    FinishLastGoodCopy(state);
    ASSERT_EQ(fileBytes(LastGoodCopyFile(state.ProjectFile)), good);

    const QByteArray damaged = good.left(good.size() / 2);
    for (MessageResult answer : {MessageResult::No, MessageResult::Yes}) {
        writeBytes(state.ProjectFile, damaged);
        shell.messages.clear();
        shell.answerYesNo = answer;
        RecordStore loaded(ctx);
        EXPECT_FALSE(loadInto(loaded));
        ASSERT_EQ(shell.messages.size(), 1u);
        EXPECT_EQ(shell.messages[0].buttons, MessageButtons::YesNo);
        EXPECT_TRUE(shell.messages[0].text.startsWith(
            "Project file contained errors.\r\n\r\nRestore last known successful version ("));
        EXPECT_EQ(state.LastGoodRestored, answer == MessageResult::Yes);
        if (answer == MessageResult::No) {
            EXPECT_EQ(fileBytes(state.ProjectFile), damaged);
            EXPECT_FALSE(QFile::exists(DamagedCopyFile(state.ProjectFile)));
        } else {
            EXPECT_EQ(fileBytes(state.ProjectFile), good);
            EXPECT_EQ(fileBytes(DamagedCopyFile(state.ProjectFile)), damaged);
        }
    }
}

TEST_F(ProjectSaveLoad, AMissingFileGoesToTheErrorReport)
{
    RecordStore loaded(ctx);
    EXPECT_FALSE(loadInto(loaded));
    EXPECT_FALSE(state.LoadingProject);
    EXPECT_FALSE(QFile::exists(LastGoodCopyFile(state.ProjectFile)));
    EXPECT_GE(ctx.errorReporter().errorsSeen(), 1u);
}

TEST_F(ProjectSaveLoad, ReadingRegistersCustomEventsRaisesTheSubmitterCounterAndRepairsPaths)
{
    SlotTables& t = store.active();
    for (const char* tag : {"EVEN", "ATTR", "EVEN"}) {
        Row e = t.EventRecords.append();
        t.EventRecords[e].Tag = QString::fromLatin1(tag);
        t.EventRecords[e].Rare.edit().EventType = QStringLiteral("Baptism");
        t.EventRecords[e].DisplayDate = QStringLiteral("cached");
        t.EventRecords[e].IsFamilyEvent = e == 3 ? FlagTrue : FlagFalse;
    }
    for (const char* id : {"U7", "U12", "UX", "A30"}) {
        Row s = t.SubmRecords.append();
        t.SubmRecords[s].Id = QString::fromLatin1(id);
    }
    Row m = t.MediaRecords.append();
    t.MediaRecords[m].File = QString(ListSep) + ListSep + QStringLiteral("a") + ListSep + "b.jpg";
    t.MediaRecords[m].Date = QStringLiteral("1900");
    t.MediaRecords[m].RefCount = 3;
    save();

    // In turn, and side by side with every table of rows read in pieces of one row.
    for (const LoadSharing sharing : {LoadSharing{0, 0}, LoadSharing{1, 1, 16}}) {
        SCOPED_TRACE(sharing.pieceRows);
        state.CustomEvents = {};
        RecordStore loaded(ctx);
        loaded.active().HighIds[HighIdNums::Submitter] = 5;
        ASSERT_TRUE(loadInto(loaded, 0, sharing));
        SlotTables& l = loaded.active();
        EXPECT_EQ(l.HighIds[HighIdNums::Submitter], 12);
        EXPECT_TRUE(l.EventRecords[1].DisplayDate.isEmpty());
        EXPECT_EQ(l.MediaRecords[1].File, QString(QStringLiteral("a") + ListSep + "b.jpg"));
        EXPECT_EQ(l.MediaRecords[1].Date, "1900");
        EXPECT_EQ(l.MediaRecords[1].RefCount, 0);
        const auto& indi = state.CustomEvents.IndiCustomEvents;
        ASSERT_EQ(indi.size(), 2u);
        EXPECT_FALSE(indi[0].attribute);
        EXPECT_TRUE(indi[1].attribute);
        EXPECT_EQ(state.CustomEvents.FamCustomEvents, std::vector<QString>{"Baptism"});
        RecordStore again(ctx);
        ASSERT_TRUE(loadInto(again, 0, sharing));
        EXPECT_EQ(state.CustomEvents.IndiCustomEvents.size(), 2u);
    }
}

TEST_F(ProjectSaveLoad, ViewStateFollowsItsFileAndTheSetting)
{
    FillStore(store, 13, 5);
    save();
    struct Case {
        QByteArray lines;
        qint32 indi;
        qint32 fam;
        qint16 box;
        bool families;
    };
    const Case cases[] = {{"3\r\n2\r\n4\r\nFamList\r\n", 3, 2, 4, true},
                          {"999\r\n2\r\n\r\nfamlist\r\n", 0, 2, 0, false}};
    for (const Case& c : cases) {
        writeBytes(ViewStateFile(state.ProjectFile), c.lines);
        RecordStore loaded(ctx);
        ASSERT_TRUE(loadInto(loaded));
        EXPECT_EQ(state.View.CurrentIndi, c.indi);
        EXPECT_EQ(state.View.CurrentFam, c.fam);
        EXPECT_EQ(state.View.TreeSelectedBox, c.box);
        EXPECT_EQ(state.View.ListShowsFamilies, c.families);
    }
    state.View = ViewState{};
    state.RestoreViewState = 0;
    RecordStore loaded(ctx);
    ASSERT_TRUE(loadInto(loaded));
    EXPECT_EQ(state.View.CurrentFam, 0);
}

TEST_F(ProjectSaveLoad, AVersionOneFileIsRebuilt)
{
    // Version 1: no id counters, no media appendix, no reference appendix, no media date.
    ProjectLineWriter writer(EncodingAnsiCrLf);
    writer.openInMemory();
    writer.write(QStringLiteral("0 RTWV_VER 1"));
    for (int table = 0; table < 27; ++table)
        writer.write(qint32(table == 1 || table == 21 ? 1 : 0)); // one individual, one media
    writer.write(qint32(0));                                     // person list
    HeadRecord head;
    SubnRecord subn;
    forEachRowField(head, [&](auto& v, unsigned) { writer.write(v); });
    forEachRowField(subn, [&](auto& v, unsigned) { writer.write(v); });
    IndiRecord indi;
    indi.Id = QStringLiteral("I1");
    indi.MediaRows = List({"1"});
    forEachRowField(indi, [&](auto& v, unsigned) { writer.write(v); });
    MediaRecord media;
    media.Id = QStringLiteral("M1");
    media.File = QStringLiteral("photo.jpg");
    forEachRowField(media, [&](auto& v, unsigned) {
        if (static_cast<void*>(&v) != static_cast<void*>(&media.Date))
            writer.write(v);
    });
    ASSERT_TRUE(writer.finish());
    writeBytes(state.ProjectFile, writer.bytes());

    int lists = 0;
    hooks.LoadIndiList = [&] { ++lists; };
    RecordStore loaded(ctx);
    loaded.active().HighIds[HighIdNums::Individual] = 41;
    ASSERT_TRUE(loadInto(loaded));
    SlotTables& l = loaded.active();
    EXPECT_EQ(l.HighIds[HighIdNums::Individual], 41);
    EXPECT_EQ(l.MediaRecords[1].File, "photo.jpg");
    EXPECT_TRUE(l.MediaRecords[1].Date.isEmpty());
    EXPECT_TRUE(l.MediaRecords[1].BackRefs.view().contains(u"I1"));
    EXPECT_EQ(l.MediaLibrary.count(), 1);
    EXPECT_EQ(lists, 1);
    EXPECT_EQ(progress.steps.last(), "Recreating library tables.  Please wait...");
}

TEST_F(ProjectSaveLoad, LaterVersionsReadAsTheCurrentOne)
{
    FillStore(store, 14, 3);
    save();
    QByteArray bytes = fileBytes(state.ProjectFile);
    bytes.replace("0 RTWV_VER 23", "X RTWV_VER 24");
    writeBytes(state.ProjectFile, bytes);
    RecordStore loaded(ctx);
    EXPECT_TRUE(loadInto(loaded));
}

} // namespace
} // namespace rw::testing
