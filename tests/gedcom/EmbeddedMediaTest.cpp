// The object data of the embedded-objects export: media files found where the project keeps
// them, pictures scaled to the export's limit and converted to JPEG, others embedded byte for
// byte, in BLOB lines that decode back to the bytes (the JPEGs read by libjpeg itself).
#include "ReaderTestSupport.h"
#include "WriterTestSupport.h"

#include "gedcom/charset/Blob.h"
#include "gedcom/writer/EmbeddedMedia.h"
#include "gedcom/writer/GedcomExport.h"
#include "platform/Picture.h"
#include "store/ProjectFiles.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <cstdio>
#include <sys/stat.h>

#include <jpeglib.h>

namespace rw::test {
namespace {

using namespace Qt::Literals::StringLiterals;

// Width and height of a JPEG as libjpeg reads its header; 0, 0 for anything else.
std::pair<int, int> JpegSize(const QByteArray& bytes)
{
    if (!bytes.startsWith("\xFF\xD8"))
        return {0, 0};
    jpeg_decompress_struct info{};
    jpeg_error_mgr error{};
    info.err = jpeg_std_error(&error);
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, reinterpret_cast<const unsigned char*>(bytes.constData()),
                 static_cast<unsigned long>(bytes.size()));
    jpeg_read_header(&info, TRUE);
    const std::pair<int, int> size{int(info.image_width), int(info.image_height)};
    jpeg_destroy_decompress(&info);
    return size;
}

QByteArray ReadBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// What SaveBlob wrote: the FORM and _FILE values, the decoded BLOB and its line lengths.
struct Embedded {
    QString form, file;
    QByteArray data;
    QList<qsizetype> lineLengths;
    int lines = 0;
};

class EmbeddedMedia : public WriterTest {
protected:
    QTemporaryDir dir;

    QString picture(const QString& name, int width, int height)
    {
        QImage image(width, height, QImage::Format_RGB32);
        image.fill(qRgb(200, 120, 40));
        const QString path = dir.filePath(name);
        const QString png = dir.filePath(name + u".source.png"_s);
        EXPECT_TRUE(image.save(png, "PNG"));
        if (!name.endsWith(u".png"_s)) {
            Picture p;
            EXPECT_TRUE(p.load(png));
            EXPECT_TRUE(p.saveJpeg(path, 80));
        } else {
            QFile::rename(png, path);
        }
        return path;
    }

    Embedded embed(const QString& stored, int limit, const MediaFolders& folders = {})
    {
        c.embedPixelLimit = limit;
        SaveBlob(c, folders, 1, stored);
        Embedded e;
        for (const QString& line : lines()) {
            ++e.lines;
            if (line.startsWith(u"1 FORM "_s))
                e.form = line.mid(7);
            else if (line.startsWith(u"1 _FILE "_s))
                e.file = line.mid(8);
            else if (line.startsWith(u"2 CONT "_s))
                e.data += BlobDecode(QStringView(line).mid(7)), e.lineLengths << line.size() - 7;
            else
                EXPECT_EQ(line, u"1 BLOB"_s);
        }
        return e;
    }
};

TEST_F(EmbeddedMedia, PicturesAreScaledToTheLimitAndConvertedToJpeg)
{
    struct Case {
        const char* name;
        int width, height, limit;
        std::pair<int, int> embedded; // the JPEG's size; 0, 0: the file's own bytes
        const char* form;
        const char* file;
    } cases[] = {
        {"wide.png", 2000, 1000, 500, {500, 250}, "jpg", "wide.png.jpg"},
        {"tall.png", 300, 1500, 500, {100, 500}, "jpg", "tall.png.jpg"},
        {"small.png", 400, 300, 500, {400, 300}, "jpg", "small.png.jpg"},
        {"photo.jpg", 400, 300, 500, {0, 0}, "jpg", "photo.jpg"},
        {"upper.JPG", 400, 300, 500, {400, 300}, "jpg", "upper.JPG.jpg"},
        {"nolimit.png", 2000, 1000, 0, {2000, 1000}, "jpg", "nolimit.png.jpg"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        const QString path = picture(QString::fromLatin1(k.name), k.width, k.height);
        const Embedded e = embed(path, k.limit);
        EXPECT_EQ(e.form, QLatin1String(k.form));
        EXPECT_EQ(e.file, QLatin1String(k.file));
        if (k.embedded.first == 0)
            EXPECT_EQ(e.data, ReadBytes(path));
        else
            EXPECT_EQ(JpegSize(e.data), k.embedded);
    }
}

TEST_F(EmbeddedMedia, OtherFilesGoInByteForByteInLinesOf64)
{
    // 97 bytes make 130 characters: lines of 64, 64 and 2.
    QByteArray pdf = "%PDF-1.4\n";
    while (pdf.size() < 97)
        pdf += char(pdf.size() * 7);
    const QString path = dir.filePath(u"letter.pdf"_s);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(pdf);
    file.close();
    const Embedded e = embed(path, 500);
    EXPECT_EQ(e.form, u"pdf");
    EXPECT_EQ(e.file, u"letter.pdf");
    EXPECT_EQ(e.data, pdf);
    EXPECT_EQ(e.lineLengths, (QList<qsizetype>{64, 64, 2}));

    // A picture that cannot be read goes in as it is.
    const QString broken = dir.filePath(u"broken.png"_s);
    QFile bad(broken);
    ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
    bad.write("\x89PNG\r\n\x1A\n cut short");
    bad.close();
    const Embedded b = embed(broken, 500);
    EXPECT_EQ(b.form, u"png");
    EXPECT_EQ(b.data, "\x89PNG\r\n\x1A\n cut short");
}

// A media path of an imported file may name any file: only a regular file that is a picture,
// sound, video or PDF by its first bytes goes into the export, and the rest is named.
TEST_F(EmbeddedMedia, OnlyMediaByTheirContentAreEmbedded)
{
    const auto file = [&](const char* name, const QByteArray& bytes) {
        const QString path = dir.filePath(QString::fromLatin1(name));
        QFile out(path);
        EXPECT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(bytes);
        return path;
    };
    const std::pair<QString, bool> cases[] = {
        {file("hostname.jpg", "genealogy-laptop\n"), false},
        {file("secret.pdf", "password=hunter2\n"), false},
        {file("empty.png", ""), false},
        {file("BM.bmp", "BMW owners list\n"), false},
        {file("sound.wav", QByteArray("RIFF\x24\0\0\0WAVEfmt ", 16)), true},
        {file("clip.mov", QByteArray("\0\0\0\x14"
                                     "ftypqt  ",
                                     12)),
         true},
        {file("tree.gif", QByteArray("GIF89a\x01\0\x01\0", 10)), true},
        {file("letter.doc", "%PDF-1.7\n"), true},
        {dir.path(), false},
    };
    for (const auto& [path, embedded] : cases) {
        SCOPED_TRACE(path.toStdString());
        EXPECT_EQ(HoldsMediaContent(path), embedded);
    }
    const QString pipe = dir.filePath(u"pipe.jpg"_s);
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    EXPECT_FALSE(HoldsMediaContent(pipe)); // and never opened, which would wait for a writer

    c.notices.clear();
    EXPECT_EQ(embed(cases[0].first, 0).lines, 0);
    ASSERT_EQ(c.notices.size(), 1);
    EXPECT_TRUE(c.notices[0].contains(cases[0].first)) << qPrintable(c.notices[0]);
    EXPECT_TRUE(c.notices[0].contains(u"was not embedded")) << qPrintable(c.notices[0]);
}

TEST_F(EmbeddedMedia, FilesAreLookedForWhereTheProjectKeepsThem)
{
    ASSERT_TRUE(QDir(dir.path()).mkpath(u"project/media"_s));
    ASSERT_TRUE(QDir(dir.path()).mkpath(u"import"_s));
    const QString inMedia = dir.filePath(u"project/media/a.pdf"_s);
    const QString besideGedcom = dir.filePath(u"import/b.pdf"_s);
    for (const QString& path : {inMedia, besideGedcom}) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("%PDF-" + path.toUtf8());
    }
    const MediaFolders folders{dir.filePath(u"project/tree.rtwv"_s),
                               dir.filePath(u"import/tree.ged"_s)};
    EXPECT_EQ(GetMediaLocation(u"C:\\Old Pictures\\a.pdf"_s, folders), inMedia);
    EXPECT_EQ(GetMediaLocation(u"/gone/b.pdf"_s, folders), besideGedcom);
    EXPECT_EQ(GetMediaLocation(u"/gone/c.pdf"_s, folders), QString());
    EXPECT_EQ(GetMediaLocation(u"/gone/.."_s, folders), QString());
    EXPECT_EQ(GetMediaLocation(u"project"_s, folders), QString()); // a folder is no media file

    // A relative path is taken from the project's folder with its sub-folders, never from the
    // folder the program runs in, and before any file of the same name elsewhere.
    ASSERT_TRUE(QDir(dir.path()).mkpath(u"project/photos/1900"_s));
    ASSERT_TRUE(QDir(dir.path()).mkpath(u"cwd/photos/1900"_s));
    for (const QString& path : {dir.filePath(u"project/photos/1900/a.pdf"_s),
                                dir.filePath(u"cwd/photos/1900/elsewhere.pdf"_s)}) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("%PDF-");
    }
    const QString before = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(dir.filePath(u"cwd"_s)));
    EXPECT_EQ(GetMediaLocation(u"photos\\1900\\a.pdf"_s, folders),
              dir.filePath(u"project/photos/1900/a.pdf"_s));
    EXPECT_EQ(GetMediaLocation(u"photos/1900/elsewhere.pdf"_s, folders), QString());
    QDir::setCurrent(before);
    EXPECT_EQ(embed(u"C:\\Old Pictures\\a.pdf"_s, 0, folders).data, "%PDF-" + inMedia.toUtf8());
    // A file found nowhere gives no lines at all.
    EXPECT_EQ(embed(u"/gone/c.pdf"_s, 0, folders).lines, 0);

    for (const char* kind : {"a.JPEG", "b.tif", "c.Png", "d.xpm", "e.bmp"})
        EXPECT_TRUE(IsImageMedia(QString::fromLatin1(kind))) << kind;
    for (const char* kind : {"a.pdf", "b", "c.peg", "d.jp", "e.mov"})
        EXPECT_FALSE(IsImageMedia(QString::fromLatin1(kind))) << kind;
}

// The whole way: a project exported with its pictures embedded and imported into another project
// gives the same picture file in the new project's cache; the import's step line tells of the
// decoding while it lasts.
TEST_F(EmbeddedMedia, ExportedObjectsImportAgainByteForByte)
{
    const QString jpg = picture(u"farm.jpg"_s, 40, 30);
    const Row indi = addIndi(u"I1"_s, u"Ann"_s, u"Lee"_s);
    const Row m = t().MediaRecords.append();
    t().MediaRecords[m].File = jpg;
    t().MediaRecords[m].Title = QStringLiteral("Farm");
    t().IndiRecords[indi].MediaRows = RowList({m});

    QStringList steps;
    ProjectProgress log;
    log.progress = [&steps](const QString& text, qint64, qint64 total) {
        if (total == 0)
            steps << text;
    };
    ExportJob job(store);
    job.target = TargetGedcom55Embedded;
    job.flags.gedExportActive = true;
    job.progress = &log;
    const QString ged = dir.filePath(u"embedded.ged"_s);
    ASSERT_EQ(SaveGed(job, ged).status, ExportStatus::Written);
    EXPECT_TRUE(steps.contains(u"Encoding media object 1 of 1 (jpg)"_s))
        << steps.join(u'|').toStdString();

    ReaderRun again;
    again.load.CacheFolder = dir.filePath(u"second project"_s);
    steps.clear();
    ASSERT_TRUE(again.read(ged, nullptr, &log));
    EXPECT_EQ(steps, (QStringList{u"Decoding embedded image..."_s, u"Importing GEDCOM file..."_s}));
    ASSERT_EQ(again.slot().MediaRecords.count(), 1);
    const MediaRecord& back = again.slot().MediaRecords[1];
    EXPECT_EQ(back.Title, u"Farm");
    EXPECT_EQ(back.File, again.load.CacheFolder + u"/Decoded Object Files/farm.jpg"_s);
    EXPECT_EQ(ReadBytes(back.File), ReadBytes(jpg));
    EXPECT_EQ(again.slot().IndiRecords[1].MediaRows, RowList({1}));
}

} // namespace
} // namespace rw::test
