// The editor's load driver, driven through a recording main window: opening projects (with the
// recovery question, the view of a first bookmark, damaged files and their last good copy),
// project files that hold GEDCOM, imports, and the empty editor after a failure or Cancel.
#include "../store/ProjectTestSupport.h"

#include "gedcom/charset/Blob.h"
#include "store/RecoverySave.h"
#include "support/TestPaths.h"
#include "weave/LoadDriver.h"
#include "weave/ProjectRecognition.h"

#include <QDir>

namespace rw::testing {
namespace {

// Ends without a trailer, so each text built on it adds its own records and the closing 0 TRLR.
const QByteArray Header = "0 HEAD\r\n1 SOUR TEST\r\n1 GEDC\r\n2 VERS 5.5.1\r\n1 CHAR UTF-8\r\n";
const QByteArray People = Header + "0 @I1@ INDI\r\n1 NAME Anna /Berg/\r\n"
                                   "0 @I2@ INDI\r\n1 NAME Lars /Berg/\r\n0 TRLR\r\n";
// Differs from People by one individual, so a count of 3 or 2 tells which of two files a load
// really read.
const QByteArray ThreePeople = Header + "0 @I1@ INDI\r\n1 NAME Anna /Berg/\r\n"
                                        "0 @I2@ INDI\r\n1 NAME Lars /Berg/\r\n"
                                        "0 @I3@ INDI\r\n1 NAME Eva /Berg/\r\n0 TRLR\r\n";
// Well-formed records but no INDI: enough for a project to reopen, too little for an import to be
// accepted.
const QByteArray SourcesOnly =
    Header + "0 @S1@ SOUR\r\n1 TITL Parish book\r\n0 @N1@ NOTE Seen in 1901\r\n0 TRLR\r\n";

// Takes the place of the main window and notes the driver's calls in order, so a test can compare
// the whole sequence, such as lock then loaded. Status texts go to a list of their own and do not
// disturb that sequence.
class RecordingWindow : public LoadWindow {
public:
    void lockForLoad() override { calls << "lock"; }
    void statusError(const QString& text) override { statuses << text; }
    void showLoaded(const LoadedProject& loaded) override
    {
        calls << "loaded";
        // The parameter hides the member of the same name, hence this->. The copy lets a test look
        // at the result after the driver is gone.
        this->loaded = loaded;
    }
    void showEmpty() override { calls << "empty"; }

    QStringList calls;
    QStringList statuses;
    LoadedProject loaded;
};

class LoadDriverTest : public ProjectTest {
protected:
    // The hooks tie the companion files to lists, which is how a load through the fixture fills
    // the bookmark and to-do items. As a member, lists is already constructed when this body runs.
    LoadDriverTest() { ConnectCompanionHooks(hooks, ctx, state, lists); }

    // The name is appended as it stands, so ProjectFolder must end in a slash; a test that changes
    // the folder has to keep to that.
    QString write(const QString& name, const QByteArray& bytes)
    {
        const QString path = state.ProjectFolder + name;
        writeBytes(path, bytes);
        return path;
    }
    // The project file of the GEDCOM text, saved as the editor saves an import.
    void saveProjectOf(const QByteArray& gedcom, const QString& file)
    {
        // A store of its own keeps the imported records out of the one under test, so people()
        // counts what the driver loaded and not what this helper read.
        RecordStore source(ctx);
        GedcomLoad load;
        SetDefaultImportOpts(load.options);
        GedcomReader reader(source, load);
        ASSERT_TRUE(reader.ReadGEDCOMFile(write("source.ged", gedcom)));
        // A recovery save names the project and writes its copy.
        ProjectState saving = state;
        // The target path decides the kind of save. For the recovery copy's path the flag is set
        // and ProjectFile keeps naming the project; for another path, such as the last good
        // copy's, ProjectFile becomes that path. Only the local copy of the state changes.
        saving.RecoverySave = file == RecoveryCopyFile(state);
        if (!saving.RecoverySave)
            saving.ProjectFile = file;
        // Nothing is connected to these hooks, so this save does not reach the fixture's companion
        // lists.
        ProjectHooks none;
        ProjectFiles into{ctx, source, saving, progress, none};
        SaveProject(into);
        // A failed ASSERT returns from this helper alone; the calling test would run on without
        // its file.
        ASSERT_TRUE(QFile::exists(file));
    }
    LoadResult load(const LoadRequest& request = {})
    {
        // The driver is new for each load, while files, lists and window live on in the fixture. A
        // second load in a test therefore meets whatever the first one left there.
        LoadDriver driver(files, lists, window);
        return driver.GetFileData(request);
    }
    Row people() { return store.active().IndiRecords.count(); }
    // At the next check of Stop the test does what it gives, once.
    void onNextEvents(std::function<void()> events)
    {
        // exchange returns the old value of done: false at the first check, so events runs, and
        // true at later ones, so it does not. The lambda is mutable because done is its own state.
        // Each call of this helper installs a fresh one.
        checks.onCheck = [events = std::move(events), done = false](int) mutable {
            if (!std::exchange(done, true))
                events();
        };
    }
    QStringList messageTitles() const
    {
        QStringList titles;
        for (const auto& m : shell.messages)
            titles << m.title;
        return titles;
    }

    CompanionLists lists;
    RecordingWindow window;
};

TEST_F(LoadDriverTest, RecognisesProjectsAndGedcomTextByTheirFirstLine)
{
    // The cases fix the edges of recognition: the version may follow other text but must be on the
    // first line, and 0 HEADER does not pass for 0 HEAD.
    struct Case {
        const char* name;
        QByteArray bytes;
        // Three outcomes: true, false for a file that was read but is no project, and no value for
        // a file that could not be read.
        std::optional<bool> project;
        // The UTF-16 texts hold zero bytes, which would end a plain literal, so their lengths are
        // given: a mark of 2 bytes and 10 characters of 2 bytes make 22, and the 8 unmarked
        // characters of the GEDCOM line make 16.
        bool gedcom;
    } cases[] = {
        {"version line", "0 RTWV_VER 23\r\n5\r\n", true, false},
        {"version after other text", "xx 0 RTWV_VER 23\r\n", true, false},
        {"UTF-8 with mark",
         "\xEF\xBB\xBF"
         "0 RTWV_VER 23\r\n",
         true, false},
        {"UTF-16LE with mark",
         QByteArray("\xFF\xFE"
                    "0\0 \0R\0T\0W\0V\0_\0V\0E\0R\0",
                    22),
         true, false},
        {"UTF-16BE with mark",
         QByteArray("\xFE\xFF\0"
                    "0\0 \0R\0T\0W\0V\0_\0V\0E\0R",
                    22),
         false, false},
        {"empty", "", false, false},
        {"GEDCOM", "0 HEAD\r\n1 CHAR ANSI\r\n", false, true},
        {"GEDCOM after blank lines", "\r\n  0 HEAD\n", false, true},
        {"GEDCOM in UTF-16 without mark", QByteArray("0\0 \0H\0E\0A\0D\0\r\0\n\0", 16), false,
         true},
        {"not a header", "0 HEADER\r\n", false, false},
        {"version on the second line", "0 HEAD\r\n0 RTWV_VER 23\r\n", false, true},
        {"noise", "\x01\x02garbage", false, false},
    };
    for (const Case& c : cases) {
        const QString file = write("probe.rtwv", c.bytes);
        EXPECT_EQ(IsProjectFileFormat(ctx, file), c.project) << c.name;
        EXPECT_EQ(HoldsGedcomText(file), c.gedcom) << c.name;
    }
    // Answering false is no error: none of the cases above, not even the empty file or the noise,
    // may add to the count.
    EXPECT_EQ(ctx.errorReporter().errorsSeen(), 0u);
    EXPECT_FALSE(IsProjectFileFormat(ctx, state.ProjectFolder + "missing.rtwv").has_value());
    EXPECT_EQ(ctx.errorReporter().errorsSeen(), 1u);
}

TEST_F(LoadDriverTest, OpensAProjectOnItsFirstBookmarkedIndividual)
{
    saveProjectOf(People, state.ProjectFile);
    // The number in brackets picks the individual to open on, here row 2, which differs from the
    // default of row 1.
    write("bookmark.txt", "\xEF\xBB\xBF"
                          "Lars Berg [I2]\r\n");
    // The note has a second pair of brackets after the reference; the item must still come back
    // whole.
    write("todo.txt", "\xEF\xBB\xBF"
                      "Anna Berg [I1] - find [her] baptism\r\n");
    ctx.flags().processActive = false;

    EXPECT_EQ(load(), LoadResult::Loaded);
    EXPECT_EQ(people(), 2);
    EXPECT_EQ(window.calls, (QStringList{"lock", "loaded"}));
    EXPECT_TRUE(window.loaded.ProjectFormatLoaded);
    EXPECT_EQ(state.View.CurrentIndi, 2);
    EXPECT_EQ(lists.BookmarkItems, QStringList{"Lars Berg [I2]"});
    EXPECT_EQ(lists.ToDoItems, QStringList{"Anna Berg [I1] - find [her] baptism"});
    EXPECT_FALSE(ctx.flags().processActive);
    EXPECT_FALSE(state.DataChanged);
    EXPECT_FALSE(progress.shown);
    // Must come before the file is looked for: the copy is counted on only once this call has
    // returned.
    FinishLastGoodCopy(state);
    EXPECT_TRUE(QFile::exists(LastGoodCopyFile(state.ProjectFile)));

    // Without bookmarks nor view state, the first individual.
    QFile::remove(state.ProjectFolder + "bookmark.txt");
    // The state still says individual 2 from the load before, so getting 1 shows that the
    // selection is chosen anew.
    EXPECT_EQ(load(), LoadResult::Loaded);
    EXPECT_EQ(state.View.CurrentIndi, 1);
}

TEST_F(LoadDriverTest, OffersTheRecoveryCopyAndRemovesTheSetOnceLoaded)
{
    // Either answer ends in a good load that removes the recovery set, so each round has to build
    // both files again.
    for (const MessageResult answer : {MessageResult::No, MessageResult::Yes}) {
        saveProjectOf(People, state.ProjectFile);
        saveProjectOf(ThreePeople, RecoveryCopyFile(state));
        // The to-do list's part of the recovery set. It reaches the list only after Yes, hence the
        // expected 1 or 0 items below.
        write("todo.txtrec", "\xEF\xBB\xBF"
                             "Eva Berg [I3] - recovered\r\n");
        shell.messages.clear();
        shell.answerYesNo = answer;

        EXPECT_EQ(load(), LoadResult::Loaded);
        ASSERT_EQ(shell.messages.size(), 1u);
        EXPECT_EQ(shell.messages[0].title, "family");
        EXPECT_EQ(shell.messages[0].buttons, MessageButtons::YesNo);
        EXPECT_EQ(shell.messages[0].icon, MessageIcon::Exclamation);
        EXPECT_TRUE(shell.messages[0].text.contains(
            "\r\n\r\nPress \"Yes\" to recover the interrupted session data.\r\nPress \"No\""));
        const bool recovered = answer == MessageResult::Yes;
        EXPECT_EQ(people(), recovered ? 3 : 2);
        EXPECT_EQ(lists.ToDoItems.size(), recovered ? 1 : 0);
        // The set goes after No as well as after Yes.
        for (const QString& file : RecoverySetFiles(state))
            EXPECT_FALSE(QFile::exists(file)) << qPrintable(file);
        // Keeps the rounds independent: a to-do file left from a Yes round would spoil the count
        // of 0 that a No round expects.
        QFile::remove(state.ProjectFolder + "todo.txt");
    }
}

TEST_F(LoadDriverTest, AProjectFileHoldingGedcomIsReadItselfAndSavedAsAProject)
{
    write("family.rtwv", People);
    const QString lastImport = write("other.ged", ThreePeople);
    LoadRequest request;
    request.ImportGedFile = lastImport; // left from an earlier import: never read here

    EXPECT_EQ(load(request), LoadResult::Loaded);
    // Two and not three: the project file itself was read, not the import path left in the
    // request.
    EXPECT_EQ(people(), 2);
    EXPECT_FALSE(window.loaded.ProjectFormatLoaded);
    // The load has already rewritten the file in project format, so nothing is left unsaved and
    // the next load takes the ordinary project path.
    EXPECT_TRUE(fileBytes(state.ProjectFile).startsWith("0 RTWV_VER"));
    EXPECT_FALSE(state.DataChanged);
    EXPECT_EQ(load(), LoadResult::Loaded);
    EXPECT_TRUE(window.loaded.ProjectFormatLoaded);
    EXPECT_EQ(people(), 2);
}

// A GEDCOM file opened as a project keeps every letter: its own UTF-8 or UTF-16LE, else ANSI
// while the code page holds the data, else UTF-16LE; the saved project gives the letters back.
TEST_F(LoadDriverTest, AGedcomFileOpenedAsAProjectTakesAnEncodingThatKeepsItsLetters)
{
    const QByteArray polish = Header + "0 @I1@ INDI\r\n1 NAME Jan /Zieliński/\r\n0 TRLR\r\n";
    const QByteArray french = Header + "0 @I1@ INDI\r\n1 NAME Zoé /Lefèvre/\r\n0 TRLR\r\n";
    // Both texts come without a mark and differ in their letters: ń does not fit the ANSI code
    // page, so the first becomes UTF-16LE, while é and è fit. The third is the Polish text again
    // with a UTF-8 mark, which is then kept.
    struct Case {
        QByteArray file;
        qint16 encoding;
        const char* surname;
    } const cases[] = {
        {polish, EncodingUtf16LEBom, "Zieliński"},
        {french, EncodingAnsiCrLf, "Lefèvre"},
        {"\xEF\xBB\xBF" + polish, EncodingUtf8Bom, "Zieliński"},
    };
    for (const Case& c : cases) {
        LoadRequest open;
        open.ReadingGedcom = true;
        open.EncodingFromData = true;
        open.ImportGedFile = write("opened.ged", c.file);
        state.ProjectEncoding = EncodingAnsiCrLf; // what the last project left
        ASSERT_EQ(load(open), LoadResult::Loaded);
        // The French case ends on the value set beforehand; the two others show that the encoding
        // is really taken from the data.
        EXPECT_EQ(state.ProjectEncoding, c.encoding) << c.surname;
        save(state.ProjectEncoding); // as the window saves the new project
        EXPECT_EQ(GetFileEncoding(state.ProjectFile), c.encoding) << c.surname;
        // This plain request reads the saved project, not the GEDCOM file, so the surname below
        // has been through writing and reading in the chosen encoding.
        ASSERT_EQ(load(), LoadResult::Loaded);
        EXPECT_EQ(store.active().NameRecords[1].Surname.toString(), QString::fromUtf8(c.surname));
    }
}

TEST_F(LoadDriverTest, ADamagedOrEmptyProjectFileIsReportedAndOnlyItsLastGoodCopyReplacesIt)
{
    const QString lastImport = write("other.ged", ThreePeople);
    LoadRequest request;
    request.ImportGedFile = lastImport;
    for (const QByteArray& damaged : {QByteArray(), QByteArray("\x01\x02 not a project")}) {
        // No last good copy (the one of the last good load in place first): told, nothing
        // replaced.
        FinishLastGoodCopy(state);
        // The order matters from the second round on: the round before ended in a good load, and a
        // copy finished after this removal would bring the file back.
        QFile::remove(LastGoodCopyFile(state.ProjectFile));
        write("family.rtwv", damaged);
        shell.messages.clear();
        EXPECT_EQ(load(request), LoadResult::Failed);
        ASSERT_EQ(shell.messages.size(), 1u);
        EXPECT_EQ(shell.messages[0].text, "Project file contained errors.");
        // The damaged file stays byte for byte as it was, since no replacement was agreed to.
        EXPECT_EQ(fileBytes(state.ProjectFile), damaged);
        EXPECT_EQ(people(), 0);
        EXPECT_EQ(window.statuses.last(), "Canceled");
        EXPECT_EQ(window.calls.last(), "empty");

        // A last good copy, declined, then taken.
        saveProjectOf(People, LastGoodCopyFile(state.ProjectFile));
        shell.answerYesNo = MessageResult::No;
        EXPECT_EQ(load(request), LoadResult::Failed);
        EXPECT_EQ(fileBytes(state.ProjectFile), damaged);
        shell.answerYesNo = MessageResult::Yes;
        // A failed load can leave the base name empty, as the next test shows for an import, so it
        // is set again before the load that has to succeed.
        state.ProjectBaseName = "family";
        EXPECT_EQ(load(request), LoadResult::Loaded);
        EXPECT_EQ(people(), 2);
        // Taking the copy does not lose the damaged bytes: they move to a file of their own before
        // the project file holds the good data.
        EXPECT_EQ(fileBytes(DamagedCopyFile(state.ProjectFile)), damaged);
        EXPECT_TRUE(fileBytes(state.ProjectFile).startsWith("0 RTWV_VER"));
    }
}

TEST_F(LoadDriverTest, OnlyAGedcomImportMustBringIndividuals)
{
    // A project of sources and notes reopens.
    saveProjectOf(SourcesOnly, state.ProjectFile);
    EXPECT_EQ(load(), LoadResult::Loaded);
    EXPECT_EQ(store.active().SourceRecords.count(), 1);
    // Row numbers start at 1, so 0 means that no individual is selected.
    EXPECT_EQ(state.View.CurrentIndi, 0);

    // Importing the same text is refused.
    LoadRequest import;
    import.ReadingGedcom = true;
    import.ImportGedFile = write("sources.ged", SourcesOnly);
    EXPECT_EQ(load(import), LoadResult::Failed);
    EXPECT_EQ(window.statuses.last(), "No individuals.  Possibly not a valid GEDCOM file");
    // The sources of the project opened above and those just read are both gone: a refused import
    // leaves an empty store.
    EXPECT_EQ(store.active().SourceRecords.count(), 0);
    EXPECT_TRUE(state.ProjectBaseName.isEmpty());
}

// The import below decodes its embedded objects into "Decoded Object Files" and then fails, for
// it holds no individual.
TEST_F(LoadDriverTest, AFailedImportRemovesOnlyWhatItMadeOfTheNewProjectsFolder)
{
    QFile fixture(rw::test::FixturePath("/gedcom/media-embedded.ged"));
    ASSERT_TRUE(fixture.open(QIODevice::ReadOnly));
    QByteArray objectsOnly = fixture.readAll();
    // Cuts from the first individual up to the media record, leaving the embedded objects but
    // nobody to import. This relies on the fixture having both lines in this order, with no
    // individual after the media record.
    const qsizetype indi = objectsOnly.indexOf("0 @I1@ INDI");
    objectsOnly.remove(indi, objectsOnly.indexOf("0 @M1@ OBJE") - indi);
    // Written while ProjectFolder is still the fixture's own, so the source file lies outside the
    // New folder that the failed import may remove.
    const QString gedcom = write("objects.ged", objectsOnly);
    const QString decoded = QString::fromUtf16(BlobCacheFolderName);
    // What the folder holds before the import: nothing, a file of the user's, or caches that were
    // already there.
    enum Before { Nothing, UserFile, OtherProjectsCache };
    for (const Before before : {Nothing, UserFile, OtherProjectsCache}) {
        SCOPED_TRACE(int(before));
        QDir(dir.path() + "/New").removeRecursively();
        state.ProjectFolder = dir.path() + "/New/";
        state.ProjectFile = state.ProjectFolder + "New.rtwv";
        ASSERT_TRUE(QDir().mkpath(state.ProjectFolder));
        if (before == UserFile)
            writeBytes(state.ProjectFolder + "my notes.txt", "mine");
        if (before == OtherProjectsCache) {
            ASSERT_TRUE(QDir().mkpath(state.ProjectFolder + decoded));
            ASSERT_TRUE(QDir().mkpath(state.ProjectFolder + "Image Cache/Thumbnails"));
            writeBytes(state.ProjectFolder + decoded + "/other.jpg", "jpeg");
            writeBytes(state.ProjectFolder + "Image Cache/Thumbnails/t.jpg", "thumb");
        }
        LoadRequest import;
        import.ReadingGedcom = true;
        import.ImportGedFile = gedcom;
        EXPECT_EQ(load(import), LoadResult::Failed);
        EXPECT_EQ(window.statuses.last(), "No individuals.  Possibly not a valid GEDCOM file");
        // A folder that was empty before the import goes altogether; one that held something
        // stays.
        EXPECT_EQ(QDir(state.ProjectFolder).exists(), before != Nothing);
        if (before == UserFile) {
            EXPECT_EQ(fileBytes(state.ProjectFolder + "my notes.txt"), "mine");
            EXPECT_FALSE(QDir(state.ProjectFolder + decoded).exists());
        }
        if (before == OtherProjectsCache) {
            // The folder was there before, so it stays with its old file, and just the objects
            // this import decoded are taken out.
            EXPECT_EQ(QDir(state.ProjectFolder + decoded).entryList(QDir::Files),
                      QStringList{"other.jpg"});
            EXPECT_EQ(fileBytes(state.ProjectFolder + "Image Cache/Thumbnails/t.jpg"), "thumb");
        }
    }
    EXPECT_TRUE(QFile::exists(gedcom));
}

TEST_F(LoadDriverTest, CancelLeavesTheEditorEmptyAndARebuildSaysNothing)
{
    saveProjectOf(People, state.ProjectFile);
    // Clearing the flag during a check is how these tests press Cancel in the middle of a load.
    onNextEvents([&] { ctx.flags().processActive = false; });
    EXPECT_EQ(load(), LoadResult::Failed);
    EXPECT_EQ(window.statuses, QStringList{"Canceled"});
    EXPECT_EQ(window.calls.last(), "empty");
    EXPECT_EQ(people(), 0);
    EXPECT_EQ(state.View.CurrentIndi, 0);
    EXPECT_FALSE(state.LoadingProject);

    window.statuses.clear();
    // Marks the next load as a rebuild, which must end as Failed without a status text and with
    // this flag cleared again.
    state.RebuildActive = true;
    LoadRequest rebuild;
    rebuild.ReadingGedcom = true;
    rebuild.ImportGedFile = write("family.rtwv.tmp", People);
    // The earlier handler has already fired and would do nothing now, so a new one is installed.
    onNextEvents([&] { ctx.flags().processActive = false; });
    EXPECT_EQ(load(rebuild), LoadResult::Failed);
    EXPECT_TRUE(window.statuses.isEmpty());
    EXPECT_FALSE(state.RebuildActive);
    EXPECT_TRUE(QFile::exists(state.ProjectFile));
}

TEST_F(LoadDriverTest, StopsWithoutRebuildingWhenEveryWindowIsUnloaded)
{
    saveProjectOf(People, state.ProjectFile);
    onNextEvents([&] {
        // This flag makes the difference between Stopped and Failed; processActive alone, as in
        // the test above, gives Failed.
        ctx.flags().formsUnloaded = true;
        ctx.flags().processActive = false;
    });
    EXPECT_EQ(load(), LoadResult::Stopped);
    // Neither loaded nor empty follows the lock: the driver must not ask a window that is already
    // unloaded to show anything.
    EXPECT_EQ(window.calls, QStringList{"lock"});
}

} // namespace
} // namespace rw::testing
