// The cache file: a restore gives the model a fresh load gives, for every file of the outside
// test data; any change to the GEDCOM file, and any damage to the cache, sends the run back to
// the GEDCOM file.
#include "ModelTestSupport.h"

#include "report/model/ReportBuild.h"
#include "report/model/ReportCache.h"
#include "support/OutsideFiles.h"
#include "support/TestdataFiles.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>

#include <gtest/gtest.h>

#include <csignal>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace rw;
using namespace rw::testing;

namespace {

struct Cached {
    RunContext context;
    ReportModel model;
    bool load(const QString& path) { return LoadModelFromGedcom(path, model, {}, context).loaded; }
};

TEST(ReportCache, RestoreEqualsAFreshLoadForEveryTestFile)
{
    RW_NEEDS_TESTDATA();
    QTemporaryDir cache;
    int compared = 0;
    for (const QString& path : rw::test::TestdataGedcomFiles()) {
        SCOPED_TRACE(Str(path));
        Cached fresh;
        if (!fresh.load(path))
            continue;
        const QString file = RecoveryFileName(path, cache.path());
        ASSERT_TRUE(SaveRTPSData(fresh.model, path, file, fresh.context));
        ASSERT_TRUE(CanRecover(path, file));
        RunContext context;
        context.flags().processActive = true;
        ReportModel restored;
        ASSERT_TRUE(RecoverRTPSData(path, file, restored, context));
        const std::vector<std::string> differences =
            CompareModels(fresh.model, restored, NotStored);
        for (size_t k = 0; k < differences.size() && k < 10; ++k)
            ADD_FAILURE() << differences[k];
        ++compared;
    }
    EXPECT_GE(compared, 15);
}

// A file large enough that its tables span many blocks, which a restore reads side by side:
// names in several scripts, two events each, families, notes with line breaks.
TEST(ReportCache, ALargeFileRestoredSideBySideEqualsAFreshLoad)
{
    QTemporaryDir dir;
    QByteArray records;
    const int persons = 40000;
    for (int i = 1; i <= persons; ++i) {
        records +=
            "0 @I" + QByteArray::number(i) + "@ INDI\n1 NAME " +
            (i % 3 ? QByteArray("J\xc3\xbcrgen") : QByteArray("\xd0\x98\xd0\xb2\xd0\xb0\xd0\xbd")) +
            " /Lee" + QByteArray::number(i % 97) + "/\n1 BIRT\n2 DATE " +
            QByteArray::number(1700 + i % 300) + "\n2 PLAC Town " + QByteArray::number(i % 50) +
            "\n1 DEAT\n2 DATE ABT " + QByteArray::number(1760 + i % 300) + "\n";
        if (i % 7 == 0)
            records += "1 NOTE first line\n2 CONT second line\n";
        if (i > 2)
            records += "1 FAMC @F" + QByteArray::number((i - 1) / 2) + "@\n";
        records += "1 FAMS @F" + QByteArray::number((i + 1) / 2) + "@\n";
    }
    for (int f = 1; f <= persons / 2; ++f)
        records += "0 @F" + QByteArray::number(f) + "@ FAM\n1 HUSB @I" +
                   QByteArray::number(2 * f - 1) + "@\n1 WIFE @I" + QByteArray::number(2 * f) +
                   "@\n1 MARR\n2 DATE " + QByteArray::number(1720 + f % 280) + "\n";
    const QString path = WriteTestGedcom(dir, QStringLiteral("large.ged"), records);
    Cached fresh;
    ASSERT_TRUE(fresh.load(path));
    ASSERT_EQ(fresh.model.ReportIndis.count(), persons);
    const QString file = RecoveryFileName(path, dir.path());
    ASSERT_TRUE(SaveRTPSData(fresh.model, path, file, fresh.context));
    // The blocks are compressed: the cache takes less room than the file it was made from.
    EXPECT_LT(QFileInfo(file).size(), QFileInfo(path).size());
    RunContext context;
    context.flags().processActive = true;
    ReportModel restored;
    ASSERT_TRUE(RecoverRTPSData(path, file, restored, context));
    const std::vector<std::string> differences = CompareModels(fresh.model, restored, NotStored);
    for (size_t k = 0; k < differences.size() && k < 10; ++k)
        ADD_FAILURE() << differences[k];
}

// A cache that the disk cannot take is not kept, and the reason given is the full disk, not
// an unknown error.
TEST(ReportCache, AFullDiskIsToldAndLeavesNoCache)
{
    QTemporaryDir dir;
    QByteArray records;
    for (int i = 1; i <= 2000; ++i)
        records += "0 @I" + QByteArray::number(i) + "@ INDI\n1 NAME Ann /Lee" +
                   QByteArray::number(i) + "/\n1 BIRT\n2 DATE 1850\n";
    const QString path = WriteTestGedcom(dir, QStringLiteral("full.ged"), records);
    Cached fresh;
    ASSERT_TRUE(fresh.load(path));
    const QString file = RecoveryFileName(path, dir.filePath(QStringLiteral("cache")));
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The child writes under a file-size limit, as if the disk were full.
        std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit{16 * 1024, 16 * 1024};
        setrlimit(RLIMIT_FSIZE, &limit);
        QString whyNot;
        int fault = 0;
        if (SaveRTPSData(fresh.model, path, file, fresh.context, &whyNot))
            fault |= 1;
        if (!whyNot.endsWith(QStringLiteral(": the disk is full")) ||
            !whyNot.contains(QDir::toNativeSeparators(file)))
            fault |= 2;
        if (QFile::exists(file) || QDir(QFileInfo(file).path()).entryList(QDir::Files).size() > 0)
            fault |= 4;
        _exit(fault);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "1 saved, 2 reason not the full disk, 4 a file left";
}

TEST(ReportCache, TextsWithLineBreaksAndEscapesComeBackAsTheyWere)
{
    QTemporaryDir dir;
    const QString path = WriteTestGedcom(dir, QStringLiteral("a.ged"),
                                         "0 @I1@ INDI\n1 NAME Ann /Lee/\n1 NOTE @N1@\n"
                                         "0 @N1@ NOTE one\n1 CONT two\n");
    Cached fresh;
    ASSERT_TRUE(fresh.load(path));
    // A lone line feed, a carriage return and the escape character itself.
    fresh.model.ReportNoteItems[1].NoteText = QStringLiteral("a\nb\rc\\n\\d\r\n");
    fresh.model.ReportIndis[1].Nickname = QStringLiteral("\\");
    const QString file = RecoveryFileName(path, dir.path());
    ASSERT_TRUE(SaveRTPSData(fresh.model, path, file, fresh.context));
    ReportModel restored;
    RunContext context;
    context.flags().processActive = true;
    ASSERT_TRUE(RecoverRTPSData(path, file, restored, context));
    EXPECT_EQ(restored.ReportNoteItems[1].NoteText.toString(), QStringLiteral("a\nb\rc\\n\\d\r\n"));
    EXPECT_EQ(restored.ReportIndis[1].Nickname.toString(), QStringLiteral("\\"));
    EXPECT_TRUE(CompareModels(fresh.model, restored, NotStored).empty());
}

TEST(ReportCache, AChangedMovedOrCopiedFileMakesTheCacheStale)
{
    QTemporaryDir dir;
    const QByteArray body = "0 @I1@ INDI\n1 NAME Ann /Lee/\n";
    const QString path = WriteTestGedcom(dir, QStringLiteral("a.ged"), body);
    Cached fresh;
    ASSERT_TRUE(fresh.load(path));
    const QString file = RecoveryFileName(path, dir.path());

    // Two files of one name in different folders have different caches.
    QTemporaryDir other;
    const QString twin = WriteTestGedcom(other, QStringLiteral("a.ged"), body);
    EXPECT_NE(RecoveryFileName(twin, dir.path()), file);

    // A copy elsewhere is another file: the cache of the original does not serve it.
    ASSERT_TRUE(SaveRTPSData(fresh.model, path, file, fresh.context));
    EXPECT_FALSE(CanRecover(twin, file));
    EXPECT_FALSE(QFile::exists(file));

    // Touched: a new modification time.
    ASSERT_TRUE(SaveRTPSData(fresh.model, path, file, fresh.context));
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        f.setFileTime(QDateTime::currentDateTimeUtc().addSecs(60),
                      QFileDevice::FileModificationTime);
    }
    EXPECT_FALSE(CanRecover(path, file));

    // Edited in place, with its size and time put back: the content hash tells.
    ASSERT_TRUE(SaveRTPSData(fresh.model, path, file, fresh.context));
    const QDateTime time = QFileInfo(path).lastModified();
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        QByteArray bytes = f.readAll();
        bytes.replace("Ann", "Eve");
        f.seek(0);
        f.write(bytes);
        f.flush();
        f.setFileTime(time, QFileDevice::FileModificationTime);
    }
    ASSERT_TRUE(CanRecover(path, file));
    ReportModel restored;
    RunContext context;
    context.flags().processActive = true;
    EXPECT_FALSE(RecoverRTPSData(path, file, restored, context));
    EXPECT_FALSE(QFile::exists(file));
}

// A small GEDCOM file with its cache written, and the bytes of that cache.
struct SavedCache {
    QTemporaryDir dir;
    QString path, file;
    Cached fresh;
    QByteArray bytes;

    SavedCache()
    {
        path = WriteTestGedcom(dir, QStringLiteral("a.ged"),
                               "0 @I1@ INDI\n1 NAME Ann /Lee/\n1 BIRT\n2 DATE 1850\n");
        file = RecoveryFileName(path, dir.path());
        QFile f(file);
        if (fresh.load(path) && SaveRTPSData(fresh.model, path, file, fresh.context) &&
            f.open(QIODevice::ReadOnly))
            bytes = f.readAll();
    }
    void write(const QByteArray& content) const
    {
        QFile f(file);
        if (f.open(QIODevice::WriteOnly))
            f.write(content);
    }
    bool restore(ReportModel& restored) const
    {
        RunContext context;
        context.flags().processActive = true;
        return RecoverRTPSData(path, file, restored, context);
    }
};

TEST(ReportCache, DamagedOrForeignFilesAreIgnoredAndRemoved)
{
    const SavedCache saved;
    const QByteArray& whole = saved.bytes;
    ASSERT_FALSE(whole.isEmpty());
    // A byte of the first block of rows changed in place (the blocks are compressed, their
    // Deflate data begins 78 01): the hash of the block tells.
    const qsizetype rows = whole.indexOf(QByteArray("\x78\x01", 2));
    ASSERT_GT(rows, 0);
    QByteArray changed = whole;
    changed[rows + 8] = char(changed[rows + 8] ^ 0x20);
    const QList<QByteArray> damages = {
        whole.left(whole.size() / 2), // cut short
        whole + "extra\r\n",          // more than it should hold
        changed,
        QByteArray("109\r\n") + whole.mid(whole.indexOf('\n') + 1), // another revision
        QByteArray("\xEF\xBB\xBF"
                   "not a cache\r\n"),
    };
    for (const QByteArray& damaged : damages) {
        saved.write(damaged);
        ReportModel restored;
        EXPECT_FALSE(saved.restore(restored));
        EXPECT_FALSE(QFile::exists(saved.file));
        EXPECT_EQ(restored.ReportIndis.count(), 0);
    }
}

TEST(ReportCache, ACacheOfAnotherLoaderRevisionIsStaleAndRemoved)
{
    const SavedCache saved;
    const QList<QByteArray> lines = saved.bytes.split('\n');
    // The loader's revision is the first header text, after the format's line and the four
    // lines of the GEDCOM file's identity.
    ASSERT_GT(lines.size(), 6);
    EXPECT_EQ(lines[5], QByteArray(ReportLoaderRevision) + '\r');
    const auto withLoader = [&](const QByteArray& revision) {
        QList<QByteArray> copy = lines;
        copy[5] = revision + '\r';
        saved.write(copy.join('\n'));
    };
    // Written before the revision was kept (an empty line), or by another build.
    for (const QByteArray& other : {QByteArray(), QByteArray(ReportLoaderRevision) + '0'}) {
        SCOPED_TRACE(other.toStdString());
        withLoader(other);
        EXPECT_FALSE(CanRecover(saved.path, saved.file));
        EXPECT_FALSE(QFile::exists(saved.file));
        withLoader(other);
        ReportModel restored;
        EXPECT_FALSE(saved.restore(restored));
        EXPECT_FALSE(QFile::exists(saved.file));
    }
    // This build's own cache restores, and the restored model holds no revision of its own.
    withLoader(ReportLoaderRevision);
    EXPECT_TRUE(CanRecover(saved.path, saved.file));
    ReportModel restored;
    ASSERT_TRUE(saved.restore(restored));
    EXPECT_TRUE(restored.totals.CacheHeaderText1.isEmpty());
    EXPECT_TRUE(CompareModels(saved.fresh.model, restored, NotStored).empty());
}

TEST(ReportCache, ASecondCachedLoadRestoresAndTheOptionOffRemovesTheCache)
{
    QTemporaryDir dir;
    const QString path =
        WriteTestGedcom(dir, QStringLiteral("a.ged"), "0 @I1@ INDI\n1 NAME Ann /Lee/\n");
    const LoaderOptions keep; // SAVR is on by default
    bool restored = true;
    RunContext context;
    ReportModel first;
    ASSERT_TRUE(LoadModelCached(path, dir.path(), first, keep, context, &restored).loaded);
    EXPECT_FALSE(restored);
    ReportModel second;
    ASSERT_TRUE(LoadModelCached(path, dir.path(), second, keep, context, &restored).loaded);
    EXPECT_TRUE(restored);
    EXPECT_TRUE(CompareModels(first, second, NotStored).empty());

    ReportOptions off;
    off.SaveAndResume = 0;
    ReportModel third;
    ASSERT_TRUE(
        LoadModelCached(path, dir.path(), third, LoaderOptions(off), context, &restored).loaded);
    EXPECT_FALSE(restored);
    EXPECT_FALSE(QFile::exists(RecoveryFileName(path, dir.path())));
}

// A picture the data names that was missing when the cache was made and has been put beside
// the file since: the next load reads the file again and finds it; while it stays missing, the
// cache is restored.
TEST(ReportCache, APictureThatHasComeSinceMakesTheCacheStale)
{
    QTemporaryDir dir;
    const QString path =
        WriteTestGedcom(dir, QStringLiteral("a.ged"),
                        "0 @I1@ INDI\n1 NAME Ann /Lee/\n1 OBJE\n2 FILE media/a.png\n2 FORM png\n");
    const LoaderOptions keep;
    RunContext context;
    bool restored = false;
    ReportModel first;
    ASSERT_TRUE(LoadModelCached(path, dir.path(), first, keep, context, &restored).loaded);
    EXPECT_EQ(first.ReportMediaItems.count(), 0);
    ReportModel second;
    ASSERT_TRUE(LoadModelCached(path, dir.path(), second, keep, context, &restored).loaded);
    EXPECT_TRUE(restored) << "nothing has changed";

    ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("media")));
    QImage picture(20, 10, QImage::Format_RGB32);
    picture.fill(Qt::red);
    ASSERT_TRUE(picture.save(dir.filePath(QStringLiteral("media/a.png"))));
    ReportModel third;
    ASSERT_TRUE(LoadModelCached(path, dir.path(), third, keep, context, &restored).loaded);
    EXPECT_FALSE(restored);
    ASSERT_EQ(third.ReportMediaItems.count(), 1);
    EXPECT_EQ(third.ReportMediaItems[1].MediaFile.toString(),
              QFileInfo(dir.filePath(QStringLiteral("media/a.png"))).absoluteFilePath());
}

// The cache folder stays bounded: a cache of a GEDCOM file that is gone goes, then the oldest
// past the limit; the one just written stays whatever its age, and other files are left alone.
TEST(ReportCache, TheCacheFolderKeepsTheMostRecentOfFilesThatExist)
{
    QTemporaryDir dir;
    const QString cache = dir.filePath(QStringLiteral("cache"));
    QDir().mkpath(cache);
    RunContext context;
    QStringList files;
    for (int k = 0; k < 4; ++k) {
        const QString name = QStringLiteral("f%1.ged").arg(k);
        const QString path = WriteTestGedcom(dir, name, "0 @I1@ INDI\n1 NAME Ann /Lee/\n");
        ReportModel model;
        ASSERT_TRUE(LoadModelFromGedcom(path, model, LoaderOptions(), context).loaded);
        files << RecoveryFileName(path, cache);
        ASSERT_TRUE(SaveRTPSData(model, path, files.back(), context));
        // Written one after another, newest last.
        QFile touched(files.back());
        touched.open(QIODevice::ReadWrite);
        touched.setFileTime(QDateTime::currentDateTime().addSecs(k - 10),
                            QFileDevice::FileModificationTime);
    }
    QFile::remove(dir.filePath(QStringLiteral("f2.ged")));
    QFile other(QDir(cache).filePath(QStringLiteral("notes.rln")));
    ASSERT_TRUE(other.open(QIODevice::WriteOnly));
    other.write("not a cache");
    other.close();

    PruneCacheFolder(cache, files[0], 2);
    EXPECT_TRUE(QFile::exists(files[0])) << "the file just written stays";
    EXPECT_FALSE(QFile::exists(files[1])) << "the oldest past the limit goes";
    EXPECT_FALSE(QFile::exists(files[2])) << "its GEDCOM file is gone";
    EXPECT_TRUE(QFile::exists(files[3]));
    EXPECT_TRUE(other.exists());
}

// Withheld rows have no identifier: a restore that fills the identifier indexes leaves them out
// instead of entering one empty key twice.
TEST(ReportCache, RowsWithoutIdentifiersStayOutOfTheRestoredIndexes)
{
    QTemporaryDir dir;
    const QString path = WriteTestGedcom(dir, QStringLiteral("a.ged"),
                                         "0 @I1@ INDI\n1 NAME Ann /Lee/\n1 RESN private\n"
                                         "0 @I2@ INDI\n1 NAME Bo /Lee/\n1 RESN private\n"
                                         "0 @I3@ INDI\n1 NAME Cy /Lee/\n");
    ReportOptions withholding;
    withholding.IgnorePrivateData = 1;
    RunContext context;
    ReportModel model;
    ASSERT_TRUE(LoadModelFromGedcom(path, model, LoaderOptions(withholding), context).loaded);
    const QString file = RecoveryFileName(path, dir.path());
    ASSERT_TRUE(SaveRTPSData(model, path, file, context));
    RecordStore indexes(context);
    context.flags().processActive = true;
    indexes.flags().ProjectLoadActive = true; // a duplicate key would mark the load failed
    ReportModel restored;
    ASSERT_TRUE(RecoverRTPSData(path, file, restored, context, &indexes));
    EXPECT_FALSE(indexes.flags().ProjectLoadFailed);
    EXPECT_EQ(indexes.GetITableInd(u"I3"), 3);
    EXPECT_EQ(restored.totals.WithheldIndiCount, 2);
}

} // namespace
