/*
 * Drives the path, file and folder routines against real files in a temporary folder that each
 * fixture test gets anew. The fixture connects a RecordingShell to the RunContext, so message
 * boxes become list entries and yes/no questions get a preset answer, while a RecordingProgress
 * notes what the progress window would show. Tests of the folder-wide routines set the
 * processActive flag first, because sizing a folder with the flag off ends without its message.
 * The tests then compare the recorded texts with what is left on the disk.
 */
#include "core/FileRoutines.h"
#include "core/RunContext.h"

#include "RecordingShell.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using namespace rw;

namespace {

struct RecordingProgress : ProgressDisplay {
    void show(const QString& caption, qint64 done, qint64 total) override
    {
        // Calls without a caption update only the numbers, so the list holds just the captions
        // that carried text.
        if (!caption.isEmpty())
            captions.append(caption);
        lastDone = done;
        lastTotal = total;
    }
    void unload() override { ++unloads; }
    QStringList captions;
    // Both numbers start at -1, so a value of 0 can only come from a call to show.
    qint64 lastDone = -1;
    qint64 lastTotal = -1;
    int unloads = 0;
};

class FileRoutinesTest : public ::testing::Test {
protected:
    // The shell is declared before the context and therefore outlives it when the fixture is
    // destroyed.
    FileRoutinesTest() { context.setShell(shell); }

    QString path(const QString& name) const { return dir.filePath(name); }
    void write(const QString& name, const QByteArray& bytes = "x")
    {
        // The parent folders are made first, so a name such as "store/sub/inner.jpg" needs no
        // preparation in the test.
        QDir().mkpath(QFileInfo(path(name)).absolutePath());
        QFile file(path(name));
        // A failed assertion leaves only this helper; the calling test goes on and fails at its
        // own checks.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
    }
    QByteArray read(const QString& name) const
    {
        QFile file(path(name));
        // The marker text tells a file that cannot be opened from one that is empty.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
    }

    QTemporaryDir dir;
    test::RecordingShell shell;
    RunContext context;
    RecordingProgress progress;
};

TEST(PathParts, FolderNameAndExtension)
{
    // Slash and backslash both count as separators, even mixed in one path. The extension is
    // whatever follows the last dot of the whole path, not of the name: "/home/u.d/report"
    // therefore gives "d/report", while a path without a dot gives an empty extension.
    const struct {
        const char* path;
        const char* withSeparator;
        const char* withoutSeparator;
        const char* name;
        const char* extension;
    } cases[] = {
        {"C:\\Reports\\a.pdf", "C:\\Reports\\", "C:\\Reports", "a.pdf", "pdf"},
        {"a.pdf", "", "", "a.pdf", "pdf"},
        {"C:/x\\y/z.txt", "C:/x\\y/", "C:/x\\y", "z.txt", "txt"},
        {"/home/u/report", "/home/u/", "/home/u", "report", ""},
        {"/home/u.d/report", "/home/u.d/", "/home/u.d", "report", "d/report"},
        {"", "", "", "", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FilePath(c.path, true), c.withSeparator) << c.path;
        EXPECT_EQ(FilePath(c.path, false), c.withoutSeparator) << c.path;
        EXPECT_EQ(FileFromPath(c.path), c.name) << c.path;
        EXPECT_EQ(FileExt(c.path), c.extension) << c.path;
    }
}

// Each test accepts only its own kind: a folder is no existing file, a file is no folder, and an
// empty path is neither.
TEST_F(FileRoutinesTest, ExistenceTestsTellFilesFromFolders)
{
    write("file.txt");
    EXPECT_TRUE(FileExists(path("file.txt")));
    EXPECT_FALSE(FileExists(dir.path()));
    EXPECT_FALSE(FileExists(""));
    EXPECT_TRUE(FolderExists(dir.path()));
    EXPECT_FALSE(FolderExists(path("file.txt")));
    EXPECT_FALSE(FolderExists(""));
}

TEST_F(FileRoutinesTest, FileWriteableSingleAndVolumes)
{
    // The result has three values: 0 when there is no file, 1 when the file exists and can be
    // written, and -1 when it cannot be used. A path of blanks counts as no file.
    EXPECT_EQ(FileWriteable(path("missing.pdf")), 0);
    EXPECT_EQ(FileWriteable("   "), 0);
    write("report.pdf", "old");
    EXPECT_EQ(FileWriteable(path("report.pdf")), 1);
    EXPECT_EQ(read("report.pdf"), "old"); // the probe changes nothing

    // Volumes 1 and 2 of 3 exist; the unnumbered path is not looked at.
    write("book_v1.pdf");
    write("book_v2.pdf");
    EXPECT_EQ(FileWriteable(path("book_v1.pdf"), 3), 1);
    EXPECT_EQ(FileWriteable(path("fresh_v1.pdf"), 3), 0);
    // With more than one volume the name must carry a volume mark such as "_v1"; without one the
    // volume names cannot be formed and the result is -1.
    EXPECT_EQ(FileWriteable(path("novolumemark.pdf"), 3), -1);

    // A document open in an office program carries its lock file beside it.
    write(".~lock.report.pdf#");
    // The same file gave 1 above; only the lock file beside it turns the answer to -1.
    EXPECT_EQ(FileWriteable(path("report.pdf")), -1);
}

// The result tells whether a file was really deleted, so a missing file gives false just as a
// folder does.
TEST_F(FileRoutinesTest, KillFile)
{
    EXPECT_FALSE(KillFile(context, path("missing.txt")));
    write("doomed.txt");
    EXPECT_TRUE(KillFile(context, path("doomed.txt")));
    EXPECT_FALSE(QFile::exists(path("doomed.txt")));
    EXPECT_FALSE(KillFile(context, dir.path())); // a folder is no file
}

TEST_F(FileRoutinesTest, CreatePathMakesOnlyTheLastLevel)
{
    CreatePath(path("one"));
    EXPECT_TRUE(FolderExists(path("one")));
    // The parent "missing" does not exist, so neither level is created.
    CreatePath(path("missing/two"));
    EXPECT_FALSE(FolderExists(path("missing")));
    write("one/f");
    KillFolder(path("one")); // not empty: stays
    EXPECT_TRUE(FolderExists(path("one")));
    QFile::remove(path("one/f"));
    KillFolder(path("one"));
    EXPECT_FALSE(FolderExists(path("one")));
}

TEST_F(FileRoutinesTest, SizeFolderContentsCountsFilesNotSubFolders)
{
    // The three files directly in the folder hold 1000 + 2000 + 1 = 3001 bytes, which rounds to
    // 0MB. The 5 MB file lies in a sub-folder; if it were counted, the message would show it at
    // once.
    write("store/a.jpg", QByteArray(1000, 'a'));
    write("store/b.jpg", QByteArray(2000, 'b'));
    write("store/.hidden", "h");
    write("store/sub/inner.jpg", QByteArray(5 << 20, 'c'));
    context.flags().processActive = true;
    SizeFolderContents(context, progress, path("store"));
    ASSERT_EQ(shell.messages.size(), 1u);
    EXPECT_EQ(shell.messages[0].text, "3 files, 0MB."); // under half a megabyte: 0
    EXPECT_EQ(shell.messages[0].title, "Image Store Contents");
    EXPECT_EQ(progress.captions, QStringList{"Sizing Image Store..."});
    // The total counts the folder's entries, three files and one sub-folder, although the message
    // counts only the files.
    EXPECT_EQ(progress.lastTotal, 4);
    EXPECT_EQ(progress.unloads, 1);

    // The sum is now 3,145,728 + 3,001 bytes, a little over 3 MB of 1,048,576 bytes each, and is
    // shown as 3MB.
    write("store/big.jpg", QByteArray(3 << 20, 'd'));
    SizeFolderContents(context, progress, path("store"));
    EXPECT_EQ(shell.messages.back().text, "4 files, 3MB.");
}

// With the flag off the routine must not report a partial sum, so no message at all is expected.
TEST_F(FileRoutinesTest, SizeFolderContentsStopsOnCancel)
{
    write("store/a.jpg");
    context.flags().processActive = false;
    SizeFolderContents(context, progress, path("store"));
    EXPECT_TRUE(shell.messages.empty());
}

TEST_F(FileRoutinesTest, ClearImageStoreNeverWarnsAndKeepsSubFolders)
{
    QDir().mkpath(path("store"));
    context.flags().processActive = true;
    // The last argument selects the image store. In an empty store the single message is the
    // closing one, so its count of 1 also proves that no question was asked.
    ClearFolderContents(context, progress, path("store"), true);
    ASSERT_EQ(shell.messages.size(), 1u);
    EXPECT_EQ(shell.messages[0].text, "Deleted 0 files, 0MB.");
    EXPECT_EQ(shell.messages[0].title, "Image Store Deletion");

    // The files hold 1 MB and half a MB, so 1.5MB is expected. The text goes through the system
    // locale because the decimal sign depends on it.
    write("store/a.jpg", QByteArray(1 << 20, 'a'));
    write("store/b.jpg", QByteArray(1 << 19, 'b'));
    write("store/sub/keep.jpg");
    ClearFolderContents(context, progress, path("store"), true);
    EXPECT_EQ(shell.messages.back().text,
              QStringLiteral("Deleted 2 files, %1MB.").arg(QLocale::system().toString(1.5)));
    EXPECT_FALSE(QFile::exists(path("store/a.jpg")));
    EXPECT_EQ(read("store/sub/keep.jpg"), "x");
}

// The last argument is false here, which brings the question before files are deleted and drops
// the closing message. The folder with "contentsbut.gif" and "index.html" is cleared unasked,
// while "letters", which holds neither, leads to the question.
TEST_F(FileRoutinesTest, ClearWebFolderWarnsUnlessItHoldsAPreviousReport)
{
    context.flags().processActive = true;
    QDir().mkpath(path("empty"));
    ClearFolderContents(context, progress, path("empty"), false);
    EXPECT_TRUE(shell.messages.empty()); // no warning, no closing message

    write("web/contentsbut.gif");
    write("web/index.html");
    write("web/pictures/p.jpg");
    ClearFolderContents(context, progress, path("web"), false);
    // The shell would have answered No, so an unexpected question would show up here as a message
    // and also leave the files in place.
    EXPECT_TRUE(shell.messages.empty());
    EXPECT_FALSE(QFile::exists(path("web/index.html")));
    EXPECT_TRUE(QFile::exists(path("web/pictures/p.jpg")));
    // The three steps are the two deleted files and the folder "pictures", which itself stays.
    EXPECT_EQ(progress.lastDone, 3); // the sub-folder counts towards the progress

    write("letters/mine.doc", "precious");
    // No has two effects: the files stay, and processActive is switched off so that the operation
    // around it ends as well. The flag must be set again before the next call.
    shell.answerYesNo = MessageResult::No;
    ClearFolderContents(context, progress, path("letters"), false);
    ASSERT_EQ(shell.messages.size(), 1u);
    EXPECT_EQ(shell.messages[0].title, "FOLDER CONTAINS EXISTING FILES");
    EXPECT_TRUE(shell.messages[0].text.startsWith(path("letters") +
                                                  "\r\n\r\nThe selected folder contains"));
    EXPECT_EQ(read("letters/mine.doc"), "precious");
    EXPECT_FALSE(context.flags().processActive);

    context.flags().processActive = true;
    shell.answerYesNo = MessageResult::Yes;
    ClearFolderContents(context, progress, path("letters"), false);
    EXPECT_FALSE(QFile::exists(path("letters/mine.doc")));
}

} // namespace

// Covers both outcomes of reading: a file with a byte order mark and an empty line, and a missing
// file, which gives an empty list and is counted and reported through the context's error reporter
// instead of being thrown to the caller.
TEST_F(FileRoutinesTest, ReadFromFileReportsAFileItCannotRead)
{
    write("lines.txt", "\xEF\xBB\xBF"
                       "one\r\n\r\ntwo");
    ReportProgramError& reporter = context.errorReporter();
    // Starts with a value the file does not have, so the later check proves that the call wrote
    // the detected encoding.
    FileEncodingCode encoding = EncodingAnsiCrLf;
    // With the third argument true the empty line between "one" and "two" is dropped; with false
    // it is kept as an empty entry. The mark at the start is not part of the first line in either
    // case.
    EXPECT_EQ(ReadFromFile(reporter, path("lines.txt"), true, &encoding),
              QStringList({"one", "two"}));
    EXPECT_EQ(encoding, EncodingUtf8Bom);
    EXPECT_EQ(ReadFromFile(reporter, path("lines.txt"), false), QStringList({"one", "", "two"}));
    EXPECT_EQ(reporter.errorsSeen(), 0u);

    EXPECT_TRUE(ReadFromFile(reporter, path("missing.txt"), false).isEmpty());
    EXPECT_EQ(reporter.errorsSeen(), 1u);
    ASSERT_FALSE(shell.messages.empty());
    EXPECT_TRUE(shell.clipboard.contains("Rtpsinternat:ReadFromFile ("))
        << qPrintable(shell.clipboard);
}
