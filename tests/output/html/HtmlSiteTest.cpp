// The page files of the HTML site: encodings and the charset they declare, the conversions of
// HTMLWrite, failures that stop the run, and the web folder that holds the earlier site or the
// new one, whole, and loses nothing a report did not write.
#include "output/html/HtmlSite.h"

#include "support/FaultInjection.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

namespace rw {
namespace {

QByteArray ReadAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QString WritePage(const QString& folder, qint16 encoding, const QString& body, qint16 fontSize = 3,
                  qint16 indent = 0)
{
    HtmlSiteOptions options;
    options.encoding = encoding;
    options.fontSize = fontSize;
    options.subjectName = QStringLiteral("Anna <Ö>");
    HtmlSite site(folder, options);
    site.HTMLOpenFile(QStringLiteral("page.htm"));
    site.HTMLGeneralHeader(QStringLiteral("Title"));
    site.HTMLIndentLevel = indent;
    site.HTMLWrite(body);
    site.HTMLIndentLevel = 0;
    site.HTMLGeneralFooter();
    site.HTMLCloseFile();
    site.finish(true);
    return QDir(folder).filePath(QStringLiteral("page.htm"));
}

TEST(HtmlSite, EachEncodingDeclaresTheCharsetItWrites)
{
    QTemporaryDir dir;
    const QString body = QStringLiteral("Ö \u0141\u00F3d\u017A \U0001F333");
    {
        const QByteArray bytes = ReadAll(WritePage(dir.path(), 2, body));
        ASSERT_TRUE(bytes.startsWith("\xFF\xFE"));
        const QString text = QString::fromUtf16(
            reinterpret_cast<const char16_t*>(bytes.constData() + 2), (bytes.size() - 2) / 2);
        EXPECT_TRUE(text.contains(QStringLiteral("charset=utf-16\">\r\n")));
        EXPECT_TRUE(text.contains(body));
        EXPECT_TRUE(text.contains(QStringLiteral("<title>Anna &lt;Ö&gt; - Title</title>")));
    }
    {
        const QByteArray bytes = ReadAll(WritePage(dir.path(), 1, body));
        ASSERT_TRUE(bytes.startsWith("\xEF\xBB\xBF"));
        EXPECT_TRUE(bytes.contains("charset=utf-8\">"));
        EXPECT_TRUE(QString::fromUtf8(bytes).contains(body));
        // The page's own encoder against Qt's, on every length of sequence and on surrogates
        // that have lost their partner.
        for (const QString& line :
             {QStringLiteral("aé€🌳z"), QString(QChar(0xD800)), QString(QChar(0xDC00)) + u'x',
              QStringLiteral("x") + QChar(0xD83C) + u'y'}) {
            const QByteArray page = ReadAll(WritePage(dir.path(), 1, line));
            EXPECT_TRUE(page.contains("\r\n" + line.toUtf8() + "\r\n")) << page.toStdString();
        }
    }
    {
        // ANSI in windows-1252: what the code page cannot hold is a character reference.
        const QByteArray bytes = ReadAll(WritePage(dir.path(), 0, body));
        EXPECT_TRUE(bytes.startsWith("<!DOCTYPE html>\r\n"));
        EXPECT_TRUE(bytes.contains("charset=windows-1252\">"));
        EXPECT_TRUE(bytes.contains("\xD6 &#321;\xF3"
                                   "d&#378; &#127795;"));
    }
}

TEST(HtmlSite, HTMLWriteLineEndsIndentsAndFontSize)
{
    QTemporaryDir dir;
    auto lines = [&](const QString& body, qint16 size, qint16 indent) {
        const QString text =
            QString::fromUtf8(ReadAll(WritePage(dir.path(), 1, body, size, indent)).mid(3));
        QStringList all = text.split(QStringLiteral("\r\n"));
        const qsizetype from = all.indexOf(QStringLiteral("<body style=\"font-family: Arial\" "
                                                          "bgcolor=\"#FFFFFF\">")) +
                               1;
        return all.mid(from, all.size() - from - 3);
    };
    EXPECT_EQ(lines(QStringLiteral("a\r\n   b"), 3, 0),
              QStringList{QStringLiteral("a<br>&nbsp;&nbsp;b")});
    EXPECT_EQ(lines(QStringLiteral("a\r\nb\u00A0c"), 3, 0),
              QStringList{QStringLiteral("a<br>b&nbsp;c")});
    EXPECT_EQ(lines(QStringLiteral("&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;\u2022 x\r\ny"), 3, 0)
                  .front()
                  .count(QStringLiteral("&nbsp;")),
              16);
    EXPECT_EQ(lines(QStringLiteral("x"), 3, 2),
              (QStringList{QStringLiteral("<DL><DD><DL><DD>"), QStringLiteral("x"),
                           QStringLiteral("</DD></DL></DD></DL>")}));
    EXPECT_EQ(lines(QStringLiteral("<b>x</b> y"), 4, 0),
              QStringList{QStringLiteral("<b><font size=\"4\">x</font></b><font size=\"4\"> "
                                         "y</font>")});
    EXPECT_EQ(lines(QStringLiteral("plain"), 4, 0),
              QStringList{QStringLiteral("<font size=\"4\">plain</font>")});
}

TEST(HtmlSite, APageThatCannotBeWrittenStopsTheRun)
{
    QTemporaryDir dir;
    // The page is created on the writer's thread: the failure stops the next page, or the
    // site's end, which never says complete.
    {
        HtmlSite site(dir.filePath(QStringLiteral("missing")), HtmlSiteOptions{});
        EXPECT_THROW(
            {
                for (int k = 0; k < 1000; ++k) {
                    site.HTMLOpenFile(QStringLiteral("page%1.htm").arg(k));
                    site.HTMLWrite(QStringLiteral("text"));
                }
                site.finish(true);
            },
            OutputLost);
    }
    HtmlSite inside(dir.path(), HtmlSiteOptions{});
    for (const char* name : {"../escape.htm", "a/b.htm", "..", ""})
        EXPECT_THROW(inside.HTMLOpenFile(QLatin1String(name)), OutputLost) << name;
    EXPECT_FALSE(QFileInfo::exists(QDir(dir.path()).filePath(QStringLiteral("../escape.htm"))));

    // A page that opens but whose bytes find no room: the end reports it with its reason, and
    // the pages written before it are taken away again.
    {
        QTemporaryDir full;
        HtmlSite site(full.path(), HtmlSiteOptions{});
        const rw::testing::FileSizeLimit room(4096);
        site.HTMLOpenFile(QStringLiteral("first.htm"));
        site.HTMLWrite(QStringLiteral("text"));
        site.HTMLOpenFile(QStringLiteral("page.htm"));
        site.HTMLWrite(QString(8000, u'x'));
        try {
            site.finish(true);
            ADD_FAILURE() << "a page that could not be written was not reported";
        } catch (const OutputLost& lost) {
            EXPECT_TRUE(lost.description().contains(QStringLiteral("page.htm")))
                << lost.description().toStdString();
        }
        EXPECT_FALSE(QFileInfo::exists(full.filePath(QStringLiteral("first.htm"))));
    }
}

TEST(HtmlSite, AnUnfinishedSiteIsTakenAway)
{
    QTemporaryDir dir;
    {
        HtmlSite site(dir.path(), HtmlSiteOptions{});
        site.HTMLOpenFile(QStringLiteral("index.html"));
        site.HTMLWrite(QStringLiteral("x"));
        site.finish(false);
    }
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).isEmpty());
}

// A site of the given pages written into folder the way a report writes one; complete false:
// the run ends before the site is finished.
void WriteSite(const QString& folder, const QStringList& pages, bool complete = true)
{
    HtmlSite site(folder, HtmlSiteOptions{}, HTMLInitFolder(folder));
    for (const QString& page : pages) {
        site.HTMLOpenFile(page);
        site.HTMLWrite(page);
        site.HTMLCloseFile();
    }
    site.finish(complete);
}

QStringList Entries(const QString& folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot,
                                  QDir::Name);
}

// The web folder holds the earlier site or the new one, whole: the new one is made beside it and
// takes its place when finished; an unfinished or refused run leaves the earlier one as it was.
// The user's sub-folders stay; the user's own files make the folder refused, before anything
// changes.
TEST(HTMLInitFolder, TheEarlierSiteStaysUntilTheNewOneIsComplete)
{
    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("site"));
    const QString manifest = QLatin1String(SiteManifestName);
    WriteSite(folder, {QStringLiteral("index.html"), QStringLiteral("old.htm")});
    EXPECT_EQ(Entries(folder),
              (QStringList{manifest, QStringLiteral("index.html"), QStringLiteral("old.htm")}));
    EXPECT_EQ(Entries(dir.path()), QStringList{QStringLiteral("site")}) << "nothing left beside";

    QDir(folder).mkdir(QStringLiteral("photos"));
    QFile own(QDir(folder).filePath(QStringLiteral("photos/mine.jpg")));
    ASSERT_TRUE(own.open(QIODevice::WriteOnly));
    own.close();

    WriteSite(folder, {QStringLiteral("index.html"), QStringLiteral("new.htm")}, false);
    EXPECT_EQ(Entries(folder), (QStringList{manifest, QStringLiteral("index.html"),
                                            QStringLiteral("old.htm"), QStringLiteral("photos")}));

    WriteSite(folder, {QStringLiteral("index.html"), QStringLiteral("new.htm")});
    EXPECT_EQ(Entries(folder), (QStringList{manifest, QStringLiteral("index.html"),
                                            QStringLiteral("new.htm"), QStringLiteral("photos")}));
    EXPECT_TRUE(own.exists());
    EXPECT_EQ(Entries(dir.path()), QStringList{QStringLiteral("site")});

    // The user's own file: refused with its name, and the earlier site kept whole.
    QFile notes(QDir(folder).filePath(QStringLiteral("notes.txt")));
    ASSERT_TRUE(notes.open(QIODevice::WriteOnly));
    notes.close();
    try {
        WriteSite(folder, {QStringLiteral("index.html")});
        ADD_FAILURE() << "a folder with the user's file was not refused";
    } catch (const OutputLost& lost) {
        EXPECT_TRUE(lost.description().contains(QStringLiteral("notes.txt")));
    }
    EXPECT_TRUE(notes.exists());
    EXPECT_TRUE(QFileInfo::exists(QDir(folder).filePath(QStringLiteral("new.htm"))));
    QFile::remove(notes.fileName());

    // A manifest that names something outside the folder deletes nothing there.
    QFile outside(dir.filePath(QStringLiteral("precious.txt")));
    ASSERT_TRUE(outside.open(QIODevice::WriteOnly));
    outside.close();
    QFile list(QDir(folder).filePath(manifest));
    ASSERT_TRUE(list.open(QIODevice::Append));
    list.write("../precious.txt\nphotos\n");
    list.close();
    WriteSite(folder, {QStringLiteral("index.html")});
    EXPECT_TRUE(outside.exists());
    EXPECT_TRUE(own.exists());
}

// Two reports into one folder at once: the second is refused in words while the first runs.
// What a killed run left beside the folder goes with the next run.
TEST(HTMLInitFolder, ASecondRunAtOnceIsRefusedAndKilledRunsAreCleared)
{
    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("site"));
    {
        HtmlSite first(folder, HtmlSiteOptions{}, HTMLInitFolder(folder));
        try {
            HTMLInitFolder(folder);
            ADD_FAILURE() << "a second run into a folder being written was not refused";
        } catch (const OutputLost& lost) {
            EXPECT_TRUE(lost.description().contains(QStringLiteral("Another report")))
                << lost.description().toStdString();
        }
    }
    // A new folder and an earlier site put aside, as runs killed at those points leave them.
    for (const char* left : {"site.999999999-aaaaaa.tmp", "site.999999998-bbbbbb.tmp"}) {
        const QString path = dir.filePath(QLatin1String(left));
        ASSERT_TRUE(QDir().mkpath(path));
        QFile page(path + QStringLiteral("/index.html"));
        ASSERT_TRUE(page.open(QIODevice::WriteOnly));
        page.close();
        QFile list(path + u'/' + QLatin1String(SiteManifestName));
        ASSERT_TRUE(list.open(QIODevice::WriteOnly));
        list.write("index.html\n");
    }
    WriteSite(folder, {QStringLiteral("index.html")});
    EXPECT_EQ(Entries(dir.path()), QStringList{QStringLiteral("site")});
}

// A copied picture never takes a name the site gives its own pages and pictures.
TEST(IsSiteOwnName, PagesButtonsLettersAndHiddenFiles)
{
    for (const char* own : {"index.html", "direct.htm", "Tree3.HTM", "frontbut.gif",
                            "contentsbut_deu.gif", "a.gif", "Z.GIF", ".rootpress-site"})
        EXPECT_TRUE(IsSiteOwnName(QLatin1String(own))) << own;
    for (const char* other : {"photo.jpg", "ab.gif", "index.jpg", "family.png"})
        EXPECT_FALSE(IsSiteOwnName(QLatin1String(other))) << other;
}

TEST(HTMLInitFolder, AReadOnlyFolderIsRefused)
{
    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("ro"));
    QDir().mkpath(folder);
    QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    if (QFileInfo(folder).isWritable())
        GTEST_SKIP() << "running as a user who writes everywhere";
    EXPECT_THROW(HTMLInitFolder(folder), OutputLost);
}

TEST(WebFolderFor, StaysUnderItsRoot)
{
    const struct {
        const char* name;
        const char* folder;
    } cases[] = {
        {"J. R. Smith", "/r/J R Smith"}, {"../../etc", "/r/etc"},     {"a/b\\c", "/r/abc"},
        {"..", "/r/Genealogy Report"},   {"", "/r/Genealogy Report"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(WebFolderFor(QStringLiteral("/r"), QLatin1String(c.name)),
                  QLatin1String(c.folder))
            << c.name;
}

// A name longer than a file system takes is cut by its bytes at a whole character, and keeps
// the subject's identifier at its end.
TEST(WebFolderFor, ALongNameIsCutByBytesAndKeepsTheIdentifier)
{
    const QString cjk(200, QChar(0x5F20)); // three bytes each in UTF-8
    for (const QString& name : {cjk, QString(400, u'a'), QString(100, u'a') + cjk}) {
        const QString folder =
            QFileInfo(WebFolderFor(QStringLiteral("/r"), name, QStringLiteral("I123"))).fileName();
        EXPECT_LE(folder.toUtf8().size(), WebFolderNameBytes);
        EXPECT_TRUE(folder.endsWith(QStringLiteral(" I123"))) << folder.toStdString();
        EXPECT_TRUE(name.startsWith(folder.chopped(5))) << "cut at a whole character";
    }
    EXPECT_EQ(WebFolderFor(QStringLiteral("/r"), QStringLiteral("Short"), QStringLiteral("I1")),
              QStringLiteral("/r/Short"));
}

TEST(ButtonSuffix, LanguagesShareTheirSets)
{
    EXPECT_EQ(ButtonSuffix(QStringLiteral("German")), QStringLiteral("_deu"));
    // Brazil names its front page otherwise than Portugal, and its pictures say so.
    EXPECT_EQ(ButtonSuffix(QStringLiteral("Portuguese (Brazil)")), QStringLiteral("_porb"));
    EXPECT_EQ(ButtonSuffix(QStringLiteral("Portuguese (Europe)")), QStringLiteral("_por"));
    EXPECT_EQ(ButtonSuffix(QStringLiteral("French (Belgium)")), QStringLiteral("_fra"));
    EXPECT_EQ(ButtonSuffix(QStringLiteral("English (UK)")), QString());
    EXPECT_EQ(ButtonSuffix(QStringLiteral("Klingon")), QString());
}

} // namespace
} // namespace rw
