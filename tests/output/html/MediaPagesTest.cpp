// The media pages' picture tables: the page of each picture by the page limit, pictures paired
// in two columns with their anchors, and landscape pictures alone in their rows when asked.
#include "output/html/MediaPages.h"
#include "SiteScripts.h"
#include "output/html/HtmlSite.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

namespace rw {
namespace {

TEST(HTMLImagePage, PageOfAPictureByTheLimit)
{
    struct Case {
        qint32 picture;
        qint16 limit;
        qint16 page;
    } cases[] = {{1, 0, 1},   {9999, 0, 1}, {1, 5, 1},   {20, 5, 1},   {21, 5, 2},
                 {41, 5, 3},  {50, 4, 1},   {51, 4, 2},  {100, 3, 1},  {101, 3, 2},
                 {200, 2, 1}, {201, 2, 2},  {500, 1, 1}, {1001, 1, 3}, {5, 6, 0}};
    for (const Case& c : cases)
        EXPECT_EQ(HTMLImagePage(c.picture, c.limit), c.page) << c.picture << " " << c.limit;
}

// The rows of a table as the anchors of their pictures: "M1 M2|M3|..."
QString RowsOf(const QString& html)
{
    QStringList rows;
    static const QRegularExpression row(QStringLiteral("<tr>(.*?)</tr>"),
                                        QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression anchor(QStringLiteral("id=\"(M\\d+)\""));
    for (auto it = row.globalMatch(html); it.hasNext();) {
        QStringList ids;
        for (auto a = anchor.globalMatch(it.next().captured(1)); a.hasNext();)
            ids << a.next().captured(1);
        if (!ids.isEmpty())
            rows << ids.join(u' ');
    }
    return rows.join(u'|');
}

QString Table(const std::vector<HtmlPicture>& pictures, const MediaTableStyle& style,
              qint32 first = 1)
{
    QTemporaryDir dir;
    HtmlSiteOptions options;
    options.encoding = 1;
    {
        HtmlSite site(dir.path(), options);
        site.HTMLOpenFile(QStringLiteral("media1.htm"));
        site.HTMLGeneralHeader(QStringLiteral("Media"));
        HTMLOutputMedia(site, pictures, first, qint32(pictures.size()), style);
        site.HTMLGeneralFooter();
        site.HTMLCloseFile();
        site.finish(true);
    }
    EXPECT_EQ(test::PageFaults(dir.path()), QByteArray());
    QFile file(QDir(dir.path()).filePath(QStringLiteral("media1.htm")));
    file.open(QIODevice::ReadOnly);
    return QString::fromUtf8(file.readAll().mid(3));
}

TEST(HTMLOutputMedia, RowsAnchorsAndLandscapePictures)
{
    const HtmlPicture tall{QStringLiteral("a%20b.jpg"), QStringLiteral("Tall &amp; thin"), 100,
                           200};
    const HtmlPicture wide{QStringLiteral("w.jpg"), QStringLiteral("Wide"), 300, 100};
    MediaTableStyle four;
    four.platesPerPage = 4;
    const QString pairs = Table({tall, tall, tall, tall, tall}, four);
    EXPECT_EQ(RowsOf(pairs), QStringLiteral("M1 M2|M3 M4|M5"));
    EXPECT_TRUE(pairs.contains(QStringLiteral("src=\"a%20b.jpg\" width=\"100\" height=\"200\"")));
    EXPECT_TRUE(pairs.contains(QStringLiteral("Tall &amp; thin<br><br>")));

    // With landscape pictures alone: picture 1 stands alone, the table restarts before the
    // landscape picture 2, and every later picture has a row of its own.
    MediaTableStyle alone = four;
    alone.landscapeAlone = true;
    const QString split = Table({tall, wide, tall, tall}, alone);
    EXPECT_EQ(RowsOf(split), QStringLiteral("M1|M2|M3|M4"));
    EXPECT_EQ(split.count(QStringLiteral("<table")), 2);
    // Documents share their rows whatever their shape; one column with one or two a page.
    alone.documents = true;
    EXPECT_EQ(RowsOf(Table({tall, wide, tall, tall}, alone)), QStringLiteral("M1 M2|M3 M4"));
    MediaTableStyle two;
    two.platesPerPage = 2;
    EXPECT_EQ(RowsOf(Table({tall, tall}, two)), QStringLiteral("M1|M2"));
    // A first picture past the last writes an empty table.
    EXPECT_EQ(RowsOf(Table({tall}, four, 2)), QString());
}

// A picture named as the data file names it: as it stands, beside the data file, or in the
// "media" folder beside it, in that order; none of them, nothing to copy.
TEST(HTMLFindMedia, LooksBesideTheDataFileAndInItsMediaFolder)
{
    QTemporaryDir dir;
    const QDir root(dir.path());
    ASSERT_TRUE(root.mkpath(QStringLiteral("data/media/scans")));
    const auto touch = [&](const QString& name) {
        QFile file(root.filePath(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly)) << name.toStdString();
        return QDir::cleanPath(file.fileName());
    };
    const QString dataFile = touch(QStringLiteral("data/family.ged"));
    const QString beside = touch(QStringLiteral("data/beside.jpg"));
    const QString inMedia = touch(QStringLiteral("data/media/scans/letter.png"));
    const QString both = touch(QStringLiteral("data/both.jpg"));
    touch(QStringLiteral("data/media/both.jpg"));
    const QString absolute = touch(QStringLiteral("elsewhere.jpg"));
    const struct {
        QString reference;
        QString dataFile;
        QString found;
    } cases[] = {
        {absolute, dataFile, absolute},
        {QStringLiteral("beside.jpg"), dataFile, beside},
        {QStringLiteral("scans\\letter.png"), dataFile, inMedia},
        {QStringLiteral("scans/letter.png"), dataFile, inMedia},
        {QStringLiteral("both.jpg"), dataFile, both},
        {QStringLiteral("gone.jpg"), dataFile, QString()},
        {QStringLiteral("beside.jpg"), QString(), QString()},
        {QString(), dataFile, QString()},
        {QStringLiteral("media"), dataFile, QString()}, // a folder is no picture
    };
    for (const auto& c : cases)
        EXPECT_EQ(HTMLFindMedia(c.reference, c.dataFile), c.found) << c.reference.toStdString();
}

} // namespace
} // namespace rw
