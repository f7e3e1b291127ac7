// rwcli report --format html: the site of every file of the shared test data in each of the
// three encodings, read back as a browser reads it (check_site.py: every page parses without
// an error, names the charset of its bytes, holds each id once, and every href, src and anchor
// resolves in the folder); a file whose names, places and notes hold mark-up gives pages whose
// text is that data and that hold nothing the data brought; and the web folder never reaches
// outside the output folder or over the user's own files.
#include "support/CliReports.h"
#include "support/OutsideFiles.h"
#include "support/TestPaths.h"
#include "support/TestdataFiles.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStorageInfo>
#include <QTemporaryDir>

namespace {

using rw::test::ReadModel;

const QString Checker = rw::test::SourceTreePath("/tests/output/html/check_site.py");

QString Python()
{
    return rw::test::SystemPython();
}

QString WriteFile(const QDir& home, const QString& name, const QString& lines)
{
    return rw::test::WriteOptionsFile(home.path(), name, lines.toLatin1());
}

// The site's folder from the front page that the command prints.
QString SiteOf(const rw::test::Ran& ran)
{
    const QString first = QString::fromUtf8(ran.out).section(u'\n', 0, 0).trimmed();
    return QFileInfo(first).absolutePath();
}

// rwcli report FILE --format html for the subject into DIR/out, from HOME dir, with options.
QStringList SiteArgs(const QDir& dir, const QString& file, const QString& subject,
                     const QString& options)
{
    return {QStringLiteral("report"),    file,
            QStringLiteral("--subject"), subject,
            QStringLiteral("--out"),     dir.filePath(QStringLiteral("out")),
            QStringLiteral("--format"),  QStringLiteral("html"),
            QStringLiteral("--options"), options};
}

rw::test::Ran ReportSite(const QDir& dir, const QString& file, const QString& subject,
                         const QString& options)
{
    return rw::test::Run(rw::test::CliProgramPath(), SiteArgs(dir, file, subject, options),
                         dir.path());
}

QString Check(const QString& site, const QStringList& texts = {})
{
    QStringList args{Checker, site};
    if (!texts.isEmpty())
        args << QStringLiteral("--text") << texts;
    const rw::test::Ran ran = rw::test::Run(Python(), args);
    return ran.status == 0 ? QString() : QString::fromUtf8(ran.out) + ran.err;
}

// One encoding and a quarter of the files per test, so that they run side by side.
constexpr int Quarters = 4;
class ReportHtmlEncoding : public ::testing::TestWithParam<std::tuple<int, int>> {};

TEST_P(ReportHtmlEncoding, EveryTestFile)
{
    RW_NEEDS_TESTDATA();
    const auto [encoding, quarter] = GetParam();
    QTemporaryDir home;
    const QDir dir(home.path());
    const QString options =
        WriteFile(dir, QStringLiteral("html%1.ini").arg(encoding),
                  QStringLiteral("HTME=%1\r\ndoNO=1\r\ndoSR=1\r\ndoIR=1\r\ndoAS=1\r\n"
                                 "doUN=1\r\ndoIN=1\r\ndoPA=1\r\ndoDE=1\r\ndoFT=%4\r\n"
                                 "HTBN=%2\r\nHTFZ=%3\r\n")
                      .arg(encoding)
                      .arg(encoding % 2)
                      .arg(encoding + 2)
                      .arg(encoding == 2 ? 1 : 0)); // the trees once: they are many
    int sites = 0;
    for (const QString& file : rw::test::TestdataGedcomFiles(quarter, Quarters)) {
        const QString subject = ReadModel(file).subject;
        if (subject.isEmpty())
            continue;
        const QString out =
            dir.filePath(QStringLiteral("%1-%2").arg(QFileInfo(file).fileName()).arg(encoding));
        const rw::test::Ran ran =
            rw::test::Run(rw::test::CliProgramPath(),
                          {QStringLiteral("report"), file, QStringLiteral("--subject"), subject,
                           QStringLiteral("--out"), out, QStringLiteral("--format"),
                           QStringLiteral("html"), QStringLiteral("--options"), options},
                          home.path());
        ASSERT_EQ(ran.status, 0) << file.toStdString() << ": " << ran.err.toStdString();
        const QString site = SiteOf(ran);
        EXPECT_TRUE(site.startsWith(out + u'/')) << site.toStdString();
        EXPECT_EQ(Check(site), QString()) << file.toStdString() << " encoding " << encoding;
        ++sites;
    }
    EXPECT_GT(sites, 0);
}

INSTANTIATE_TEST_SUITE_P(ReportHtml, ReportHtmlEncoding,
                         ::testing::Combine(::testing::Values(0, 1, 2),
                                            ::testing::Range(0, Quarters)));

// With frames the site opens on a frameset: the banner's buttons and the content list's links
// all open in the main frame, which shows the front page; every section page is listed.
TEST(ReportHtml, FramesSiteListsEverySectionPage)
{
    RW_NEEDS_TESTDATA();
    QTemporaryDir home;
    const QDir dir(home.path());
    const QString options =
        WriteFile(dir, QStringLiteral("frames.ini"),
                  QStringLiteral("OUTP=5\r\ndoPA=1\r\ndoDE=1\r\ndoFT=1\r\nHTME=0\r\n"));
    const rw::test::Ran ran = ReportSite(dir, rw::test::TestdataPath("/programs/kennedy.ged"),
                                         QStringLiteral("I105"), options);
    ASSERT_EQ(ran.status, 0) << ran.err.toStdString();
    const QString site = SiteOf(ran);
    EXPECT_EQ(Check(site), QString());
    // The page opened for the reader is the frameset, not the front page inside it.
    EXPECT_EQ(QString::fromUtf8(ran.out).section(u'\n', 0, 0).trimmed(),
              QDir(site).filePath(QStringLiteral("index.html")));
    const auto read = [&](const char* name) {
        QFile file(QDir(site).filePath(QLatin1String(name)));
        file.open(QIODevice::ReadOnly);
        return QString::fromLatin1(file.readAll());
    };
    EXPECT_TRUE(
        read("index.html").contains(QStringLiteral("<frame name=\"main\" src=\"frontpage.htm\"")));
    const QString banner = read("banner.htm");
    EXPECT_TRUE(banner.contains(QStringLiteral("<a href=\"tree0.htm\" target=\"main\">")));
    EXPECT_FALSE(banner.contains(QStringLiteral("individuals.htm")));
    const QString list = read("contentlist.htm");
    for (const char* page : {"contents.htm", "paternal.htm", "maternal.htm", "descendants.htm",
                             "direct.htm", "tree0.htm"})
        EXPECT_TRUE(list.contains(
            QStringLiteral("<a href=\"%1\" target=\"main\"").arg(QLatin1String(page))))
            << page;
    // No page of the site carries the buttons that the banner carries.
    EXPECT_FALSE(read("paternal.htm").contains(QStringLiteral("frontbut.gif")));
}

TEST(ReportHtml, DataWithMarkupStaysTextAndNotesLoseTheirHtml)
{
    QTemporaryDir home;
    const QDir dir(home.path());
    const QString options =
        WriteFile(dir, QStringLiteral("notes.ini"), QStringLiteral("doNO=1\r\nHTME=0\r\n"));
    const rw::test::Ran ran =
        ReportSite(dir, rw::test::FixturePath("/html/escaping.ged"), QStringLiteral("I3"), options);
    ASSERT_EQ(ran.status, 0) << ran.err.toStdString();
    const QString site = SiteOf(ran);
    // The subject's surname "../../evil" names no folder outside the output folder.
    EXPECT_TRUE(site.startsWith(dir.filePath(QStringLiteral("out")) + u'/')) << site.toStdString();
    EXPECT_EQ(QDir(dir.filePath(QStringLiteral("out")))
                  .entryList(QDir::Dirs | QDir::NoDotAndDotDot)
                  .size(),
              1);
    EXPECT_EQ(
        Check(site, {QStringLiteral("<b>Bold</b> & 'Quoted' Town"),
                     QStringLiteral("Saint-Ouen & <i>Paris</i>"),
                     QStringLiteral("\"Quoted\" Village"), QStringLiteral("Tom & Smith <Smyth>"),
                     QStringLiteral("married <script>alert(3)< Script> <Unknown>"),
                     QStringLiteral("in <Unknown>."),
                     // A note loses the HTML of the program that wrote it, its words stay.
                     QStringLiteral("A note with alert(\"note\") and inside.")}),
        QString());
    // Only the web addresses of the note are links, none of them to script.
    QFile page(QDir(site).filePath(QStringLiteral("direct.htm")));
    ASSERT_TRUE(page.open(QIODevice::ReadOnly));
    const QByteArray html = page.readAll();
    EXPECT_TRUE(html.contains("<a href=\"mailto:anna@example.com\""));
    EXPECT_TRUE(html.contains("<a href=\"https://example.net/path\""));
    EXPECT_FALSE(html.contains("href=\"javascript"));
    // No tag of the data reaches the page as mark-up.
    for (const char* tag :
         {"<script", "<img src=x", "<b>Bold", "<i>Paris", "<Smyth", "<Unknown", "</Script"})
        EXPECT_FALSE(html.contains(tag)) << tag;
}

// A person with a picture, a picture file that is missing, and a note of 10,000 web addresses.
QString WriteBadInput(const QDir& dir)
{
    QString ged = QStringLiteral("0 HEAD\n1 CHAR UTF-8\n0 @I1@ INDI\n1 NAME Anna /Smith/\n1 SEX F\n"
                                 "1 BIRT\n2 DATE 1900\n1 OBJE\n2 FILE ") +
                  rw::test::TestdataPath("/torture/ImgFile.JPG") +
                  QStringLiteral("\n2 TITL Portrait\n1 OBJE\n2 FILE ") +
                  dir.filePath(QStringLiteral("gone/missing.jpg")) +
                  QStringLiteral("\n2 TITL Lost & found\n1 NOTE Addresses:\n");
    for (int i = 1; i <= 10000; ++i)
        ged += QStringLiteral("2 CONT see https://example.org/p%1, then\n").arg(i);
    ged += QStringLiteral("0 TRLR\n");
    return WriteFile(dir, QStringLiteral("bad.ged"), ged);
}

// The media page shows the picture from its copy in the folder, and the missing one is not
// copied; the note's 10,000 addresses are each a link; a folder that cannot be made stops the
// report with a message and writes nothing.
TEST(ReportHtml, MediaCopiesMissingPicturesAndManyAddresses)
{
    RW_NEEDS_TESTDATA();
    QTemporaryDir home;
    const QDir dir(home.path());
    const QString ged = WriteBadInput(dir);
    const QString options = WriteFile(dir, QStringLiteral("media.ini"),
                                      QStringLiteral("doMS=1\r\nHTMC=1\r\nHTME=1\r\ndoNO=1\r\n"));
    const rw::test::Ran ran = ReportSite(dir, ged, QStringLiteral("I1"), options);
    ASSERT_EQ(ran.status, 0) << ran.err.toStdString();
    // The picture that cannot be found is left out, and the run says so.
    EXPECT_TRUE(ran.err.contains(QStringLiteral("Individual I1.  Media file not found:")))
        << ran.err.toStdString();
    EXPECT_TRUE(ran.err.contains(QStringLiteral("File: missing.jpg"))) << ran.err.toStdString();
    const QString site = SiteOf(ran);
    EXPECT_EQ(Check(site, {QStringLiteral("1. Portrait")}), QString());
    const QDir folder(site);
    EXPECT_TRUE(folder.exists(QStringLiteral("ImgFile.JPG")));
    EXPECT_FALSE(folder.exists(QStringLiteral("missing.jpg")));
    QFile media(folder.filePath(QStringLiteral("media1.htm")));
    ASSERT_TRUE(media.open(QIODevice::ReadOnly));
    const QString page = QString::fromUtf8(media.readAll());
    EXPECT_TRUE(page.contains(QStringLiteral("src=\"ImgFile.JPG\"")));
    EXPECT_TRUE(page.contains(QStringLiteral("id=\"M1\"")));
    qsizetype links = 0;
    for (const QString& name : folder.entryList({QStringLiteral("*.htm")})) {
        QFile file(folder.filePath(name));
        file.open(QIODevice::ReadOnly);
        links += QString::fromUtf8(file.readAll())
                     .count(QStringLiteral("<a href=\"https://example.org/p"));
    }
    EXPECT_EQ(links, 10000);

    // The site's folder is taken by a file: nothing is written, and the message says why.
    QTemporaryDir other;
    const QDir blocked(other.path());
    QFile taken(blocked.filePath(QStringLiteral("out/Anna Smith")));
    QDir().mkpath(blocked.filePath(QStringLiteral("out")));
    ASSERT_TRUE(taken.open(QIODevice::WriteOnly));
    taken.close();
    const rw::test::Ran refused = ReportSite(blocked, ged, QStringLiteral("I1"), options);
    EXPECT_NE(refused.status, 0);
    EXPECT_FALSE(refused.err.trimmed().isEmpty());
    EXPECT_EQ(QDir(blocked.filePath(QStringLiteral("out")))
                  .entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
              QStringList{QStringLiteral("Anna Smith")});
}

// A picture that was there when the file was loaded and is gone by the time of the report (the
// model restored from the cache since): its media page shows the caption alone, and the run
// says so among its notices.
TEST(ReportHtml, APictureGoneSinceTheLoadIsTold)
{
    RW_NEEDS_TESTDATA();
    QTemporaryDir home;
    const QDir dir(home.path());
    const QString picture = dir.filePath(QStringLiteral("portrait.jpg"));
    ASSERT_TRUE(QFile::copy(rw::test::TestdataPath("/torture/ImgFile.JPG"), picture));
    const QString ged = WriteFile(
        dir, QStringLiteral("gone.ged"),
        QStringLiteral("0 HEAD\n1 CHAR UTF-8\n0 @I1@ INDI\n1 NAME Anna /Smith/\n1 OBJE\n2 FILE ") +
            picture + QStringLiteral("\n2 TITL Portrait\n0 TRLR\n"));
    const QString options =
        WriteFile(dir, QStringLiteral("media.ini"), QStringLiteral("doMS=1\r\nSAVR=1\r\n"));
    const rw::test::Ran first = ReportSite(dir, ged, QStringLiteral("I1"), options);
    ASSERT_EQ(first.status, 0) << first.err.toStdString();
    EXPECT_FALSE(first.err.contains(QStringLiteral("cannot be found"))) << first.err.toStdString();
    ASSERT_TRUE(QFile::remove(picture));
    const rw::test::Ran again = ReportSite(dir, ged, QStringLiteral("I1"), options);
    ASSERT_EQ(again.status, 0) << again.err.toStdString();
    EXPECT_TRUE(again.err.contains(QStringLiteral("The picture file ") + picture +
                                   QStringLiteral(" cannot be found; the web page shows its "
                                                  "caption alone.")))
        << again.err.toStdString();
    EXPECT_EQ(Check(SiteOf(again), {QStringLiteral("1. Portrait")}), QString());
}

// Pictures whose names the site gives its own pages and buttons are copied under names of their
// own: the front page, the narrative page and the button stay the report's, and the media page
// shows each picture from its copy.
TEST(ReportHtml, MediaNamedLikeTheSitesOwnFilesAreCopiedUnderOtherNames)
{
    RW_NEEDS_TESTDATA();
    QTemporaryDir home;
    const QDir dir(home.path());
    QFile source(rw::test::TestdataPath("/torture/ImgFile.JPG"));
    ASSERT_TRUE(source.open(QIODevice::ReadOnly));
    const QByteArray picture = source.readAll();
    const QStringList own = {QStringLiteral("index.html"), QStringLiteral("direct.htm"),
                             QStringLiteral("frontbut.gif")};
    QString ged = QStringLiteral("0 HEAD\n1 CHAR UTF-8\n0 @I1@ INDI\n1 NAME Anna /Smith/\n"
                                 "1 SEX F\n1 BIRT\n2 DATE 1900\n");
    ASSERT_TRUE(dir.mkpath(QStringLiteral("pictures")));
    for (const QString& name : own) {
        const QString path = dir.filePath(QStringLiteral("pictures/") + name);
        QFile copy(path);
        ASSERT_TRUE(copy.open(QIODevice::WriteOnly));
        copy.write(picture);
        ged += QStringLiteral("1 OBJE\n2 FILE %1\n2 FORM jpg\n2 TITL Picture %2\n").arg(path, name);
    }
    ged += QStringLiteral("0 TRLR\n");
    const QString options = WriteFile(dir, QStringLiteral("media.ini"),
                                      QStringLiteral("doMS=1\r\nHTMC=1\r\nHTME=1\r\n"));
    const rw::test::Ran ran = ReportSite(dir, WriteFile(dir, QStringLiteral("own.ged"), ged),
                                         QStringLiteral("I1"), options);
    ASSERT_EQ(ran.status, 0) << ran.err.toStdString();
    // (the copies named .html and .htm are pictures, not pages for the site checker to read)
    const QDir folder(SiteOf(ran));
    const auto read = [&](const QString& name) {
        QFile file(folder.filePath(name));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    };
    EXPECT_TRUE(read(QStringLiteral("index.html")).contains("<html"));
    EXPECT_TRUE(read(QStringLiteral("direct.htm")).contains("Anna"));
    EXPECT_TRUE(read(QStringLiteral("frontbut.gif")).startsWith("GIF"));
    QString pages;
    for (const QString& name : folder.entryList({QStringLiteral("*.htm")}))
        pages += QString::fromUtf8(read(name));
    for (const QString& name : own) {
        SCOPED_TRACE(name.toStdString());
        const QStringList copies = folder.entryList({u'*' + name}, QDir::Files);
        QStringList pictures;
        for (const QString& copy : copies)
            if (read(copy) == picture)
                pictures << copy;
        ASSERT_EQ(pictures.size(), 1) << copies.join(u' ').toStdString();
        EXPECT_NE(pictures.front(), name);
        EXPECT_TRUE(pages.contains(u'"' + pictures.front() + u'"'))
            << pictures.front().toStdString();
    }
}

// A picture file of more than 2 GB is copied into the site whole, streamed: the report's memory
// stays far below the file's size.
TEST(ReportHtml, AHugePictureIsCopiedWithoutBeingReadIntoMemory)
{
    RW_NEEDS_TESTDATA();
    QTemporaryDir home;
    const QDir dir(home.path());
    constexpr qint64 Size = (qint64(2) << 30) + 100;
    if (QStorageInfo(home.path()).bytesAvailable() < 4 * Size)
        GTEST_SKIP() << "not enough free space for a copy of 2 GB";
    const QString huge = dir.filePath(QStringLiteral("huge.jpg"));
    ASSERT_TRUE(QFile::copy(rw::test::TestdataPath("/torture/ImgFile.JPG"), huge));
    ASSERT_TRUE(QFile(huge).resize(Size)); // a JPEG head, then a hole
    const QString ged = WriteFile(dir, QStringLiteral("huge.ged"),
                                  QStringLiteral("0 HEAD\n1 CHAR UTF-8\n0 @I1@ INDI\n1 NAME Anna "
                                                 "/Smith/\n1 OBJE\n2 FILE ") +
                                      huge + QStringLiteral("\n2 TITL Huge\n0 TRLR\n"));
    const QString options = WriteFile(dir, QStringLiteral("media.ini"),
                                      QStringLiteral("doMS=1\r\nHTMC=1\r\nHTME=1\r\n"));
    const rw::test::Ran ran = rw::test::RunMeasuringPeak(
        rw::test::CliProgramPath(), SiteArgs(dir, ged, QStringLiteral("I1"), options), dir.path());
    ASSERT_EQ(ran.status, 0) << ran.err.toStdString();
    const QFileInfo copy(QDir(SiteOf(ran)).filePath(QStringLiteral("huge.jpg")));
    EXPECT_EQ(copy.size(), Size);
    EXPECT_LT(ran.peakKilobytes, 400L * 1024) << "kilobytes at the most";
    QFile::remove(copy.filePath());
}

// The buttons are the report language's own pictures, and their alternative texts say what
// the pictures say, whether the language comes from the command line or from the options.
TEST(ReportHtml, TheButtonsSpeakTheReportsLanguage)
{
    const struct {
        const char* language;
        const char* suffix;
        const char* contents;
        const char* index;
    } cases[] = {
        {"English (US)", "", "Contents", "Index"},
        {"Svenska", "_sve", "Inneh\u00E5ll", "Register"},
        {"German", "_deu", "Inhalt", "Register"},
    };
    for (const auto& c : cases) {
        QTemporaryDir home;
        const QDir dir(home.path());
        const QString options =
            WriteFile(dir, QStringLiteral("utf8.ini"), QStringLiteral("HTME=1\r\ndoII=1\r\n"));
        const rw::test::Ran ran =
            rw::test::Run(rw::test::CliProgramPath(),
                          SiteArgs(dir, rw::test::SourceTreePath("/data/samples/sample.ged"),
                                   QStringLiteral("I1"), options) +
                              QStringList{QStringLiteral("--language"), QLatin1String(c.language)},
                          dir.path());
        ASSERT_EQ(ran.status, 0) << c.language << ": " << ran.err.toStdString();
        const QDir site(SiteOf(ran));
        const auto bytes = [](const QString& path) {
            QFile file(path);
            return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
        };
        const QString templates = rw::test::SourceTreePath("/data/HTML Templates/");
        for (const char* stem : {"frontbut", "contentsbut", "indexbut"})
            EXPECT_EQ(bytes(site.filePath(QLatin1String(stem) + QStringLiteral(".gif"))),
                      bytes(templates + QLatin1String(stem) + QLatin1String(c.suffix) +
                            QStringLiteral(".gif")))
                << c.language << " " << stem;
        const QString front = QString::fromUtf8(bytes(site.filePath(QStringLiteral("index.html"))));
        EXPECT_TRUE(front.contains(QStringLiteral("src=\"contentsbut.gif\" width=\"100\" "
                                                  "height=\"20\" alt=\"%1\">")
                                       .arg(QString::fromUtf8(c.contents))))
            << c.language;
        EXPECT_TRUE(front.contains(QStringLiteral("alt=\"%1\">").arg(QLatin1String(c.index))))
            << c.language;
    }
}

TEST(ReportHtml, TheUsersOwnFilesAreNeverTouched)
{
    QTemporaryDir home;
    const QDir dir(home.path());
    const QString out = dir.filePath(QStringLiteral("chosen"));
    QDir().mkpath(out);
    QFile own(QDir(out).filePath(QStringLiteral("index.html")));
    ASSERT_TRUE(own.open(QIODevice::WriteOnly));
    own.write("mine");
    own.close();
    const QString options =
        WriteFile(dir, QStringLiteral("choose.ini"), QStringLiteral("HTMF=1\r\n"));
    const QStringList args{
        QStringLiteral("report"),    rw::test::SourceTreePath("/data/samples/sample.ged"),
        QStringLiteral("--subject"), QStringLiteral("I1"),
        QStringLiteral("--out"),     out,
        QStringLiteral("--format"),  QStringLiteral("html"),
        QStringLiteral("--options"), options};
    const rw::test::Ran refused = rw::test::Run(rw::test::CliProgramPath(), args, home.path());
    EXPECT_NE(refused.status, 0);
    EXPECT_TRUE(refused.err.contains(QStringLiteral("holds files that no web report wrote")))
        << refused.err.toStdString();
    ASSERT_TRUE(own.open(QIODevice::ReadOnly));
    EXPECT_EQ(own.readAll(), QByteArray("mine"));
    own.close();
    EXPECT_EQ(QDir(out).entryList(QDir::Files | QDir::Hidden).size(), 1);

    // The same folder once empty takes the site, and the next report replaces it.
    own.remove();
    ASSERT_EQ(rw::test::Run(rw::test::CliProgramPath(), args, home.path()).status, 0);
    const rw::test::Ran again = rw::test::Run(rw::test::CliProgramPath(), args, home.path());
    EXPECT_EQ(again.status, 0) << again.err.toStdString();
    EXPECT_EQ(Check(out), QString());
}

// A branch heading of one unconnected person names nobody: it leaves the name links as they
// were, so the first name the section after it prints (the first person a source cites) is a
// link like every other.
TEST(ReportHtml, TheNameAfterAHeadingOfOneIsALink)
{
    RW_NEEDS_TESTDATA();
    QTemporaryDir home;
    const QDir dir(home.path());
    const QString options = WriteFile(dir, QStringLiteral("sources.ini"),
                                      QStringLiteral("OUTP=4\r\ndoUN=1\r\ndoSR=1\r\ndoFT=0\r\n"));
    const rw::test::Ran ran = ReportSite(dir, rw::test::TestdataPath("/programs/kennedy.ged"),
                                         QStringLiteral("I1"), options);
    ASSERT_EQ(ran.status, 0) << ran.err.toStdString();
    QFile file(QDir(SiteOf(ran)).filePath(QStringLiteral("sources.htm")));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll().mid(2); // UTF-16 after its byte order mark
    const QString page =
        QString::fromUtf16(reinterpret_cast<const char16_t*>(bytes.constData()), bytes.size() / 2);
    const QString cited = QStringLiteral("Cited by: </i><i>");
    const qsizetype at = page.indexOf(cited);
    ASSERT_GE(at, 0);
    EXPECT_TRUE(page.mid(at + cited.size()).startsWith(QStringLiteral("<a href=\"direct.htm#I1\"")))
        << page.mid(at, 200).toStdString();
}

// A page of the site, from its UTF-16 bytes after the byte order mark.
QString SitePage(const QString& site, const QString& name)
{
    QFile file(QDir(site).filePath(name));
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    const QByteArray bytes = file.readAll().mid(2);
    return QString::fromUtf16(reinterpret_cast<const char16_t*>(bytes.constData()),
                              bytes.size() / 2);
}

// The descriptor files' pictures on the index pages, the maps on the Atlas page and the links
// between the two; a surname's description in a row of its own under its name; and on the
// ancestry chart the lines of ancestors recorded as of neither sex, which the narrative links
// to.
TEST(ReportHtml, IndexPagesShowTheirPicturesAndTheAtlasItsMaps)
{
    RW_NEEDS_TESTDATA();
    QTemporaryDir home;
    const QDir dir(home.path());
    const QString custom = dir.filePath(QStringLiteral("Documents/Rootpress Reports/Custom Files"));
    ASSERT_TRUE(QDir().mkpath(custom));
    const QByteArray picture = rw::test::TestdataPath("/torture/ImgFile.JPG").toUtf8();
    const auto write = [&](const QString& name, const QByteArray& text) {
        QFile file(QDir(custom).filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
    };
    write(QStringLiteral("places.txt"), "[England, London]\nLondon stands on the Thames.\nPIC:" +
                                            picture + "\nMAP:" + picture + "\n");
    write(QStringLiteral("lastnames.txt"), "[Album]\nAn old name.\nPIC:" + picture + "\n");
    write(QStringLiteral("occupations.txt"),
          "[Weaver]\nOne who weaves cloth.\nPIC:" + picture + "\n");
    const QString ged = dir.filePath(QStringLiteral("album.ged"));
    QFile out(ged);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write("0 HEAD\n1 CHAR UTF-8\n1 GEDC\n2 VERS 5.5.1\n2 FORM LINEAGE-LINKED\n"
              "0 @I1@ INDI\n1 NAME Ada /Album/\n1 SEX F\n1 BIRT\n2 DATE 1900\n"
              "2 PLAC London, England\n1 OCCU Weaver\n1 FAMC @F1@\n"
              "0 @I2@ INDI\n1 NAME Bert /Album/\n1 SEX M\n1 FAMS @F1@\n1 FAMC @F2@\n"
              "0 @I3@ INDI\n1 NAME Cora /Brook/\n1 SEX F\n1 FAMS @F1@\n"
              "0 @I4@ INDI\n1 NAME Carl /Album/\n1 SEX U\n1 FAMS @F2@\n"
              "0 @I5@ INDI\n1 NAME Dora /Eve/\n1 SEX X\n1 FAMS @F2@\n"
              "0 @F1@ FAM\n1 HUSB @I2@\n1 WIFE @I3@\n1 CHIL @I1@\n"
              "0 @F2@ FAM\n1 HUSB @I4@\n1 WIFE @I5@\n1 CHIL @I2@\n0 TRLR\n");
    out.close();
    const QString options = WriteFile(
        dir, QStringLiteral("indexes.ini"),
        QStringLiteral("doPA=1\r\ndoIO=1\r\ndoIP=1\r\nILND=1\r\nIPLD=1\r\nIOCD=1\r\nPlaP=1\r\n"
                       "PlaM=1\r\nNamP=1\r\nOccP=1\r\n"));
    const rw::test::Ran ran = ReportSite(dir, ged, QStringLiteral("I1"), options);
    ASSERT_EQ(ran.status, 0) << ran.err.toStdString();
    const QString site = SiteOf(ran);
    EXPECT_EQ(Check(site), QString());

    const QString places = SitePage(site, QStringLiteral("places.htm"));
    EXPECT_TRUE(places.contains(QStringLiteral("<a href=\"maps.htm#Q1\""))) << places.toStdString();
    EXPECT_TRUE(places.contains(QStringLiteral("<img border=\"0\" src=\"")));
    EXPECT_TRUE(places.contains(QStringLiteral("\" width=\"216\"")));
    const QString maps = SitePage(site, QStringLiteral("maps.htm"));
    EXPECT_TRUE(maps.contains(QStringLiteral("<a href=\"places.htm#P1\"")));
    EXPECT_TRUE(maps.contains(QStringLiteral("<img ")));
    const QString names = SitePage(site, QStringLiteral("names.htm"));
    static const QRegularExpression ownRow(
        QStringLiteral("<b>ALBUM</b>\\s*</td></tr>\\s*<tr><td width=\"3%\">&nbsp;</td><td>\\s*"
                       "<img [^>]*>An old name\\."));
    EXPECT_TRUE(ownRow.match(names).hasMatch()) << names.toStdString();
    EXPECT_TRUE(
        SitePage(site, QStringLiteral("occupations.htm")).contains(QStringLiteral("<img ")));
    const QString paternal = SitePage(site, QStringLiteral("paternal.htm"));
    for (const char* name : {"Carl Album", "Dora Eve"})
        EXPECT_TRUE(paternal.contains(QString::fromLatin1(name))) << name;
}

} // namespace
