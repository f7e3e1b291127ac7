// Pictures that a GEDCOM file names relative to itself ("media/a.jpg"), reported by rootpress
// --report started in the file's own folder (the file named relatively, as in a terminal) and in
// another: every format places every picture, and every picture of a web site opens.
#include "support/CliReports.h"
#include "support/LargePictures.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QSize>
#include <QTemporaryDir>
#include <QUrl>

#include <algorithm>

namespace {

using rw::test::Ran;

QString Rootpress()
{
    return QFileInfo(rw::test::CliProgramPath()).dir().filePath(QStringLiteral("rootpress"));
}

QStringList Lines(QProcess& process)
{
    process.waitForFinished(60000);
    return QString::fromUtf8(process.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
}

// The pixel sizes of the pictures of a PDF, as pdfimages lists them.
QList<QSize> PdfPictureSizes(const QString& pdf)
{
    QProcess images;
    images.start(QStringLiteral("pdfimages"), {QStringLiteral("-list"), pdf});
    QList<QSize> sizes;
    for (const QString& row : Lines(images).mid(2)) {
        const QStringList cells = row.simplified().split(u' ');
        sizes << QSize(cells.value(3).toInt(), cells.value(4).toInt());
    }
    return sizes;
}

// The pixel sizes of the pictures a Word document holds, each part of word/media decoded.
QList<QSize> DocxPictureSizes(const QString& docx)
{
    QProcess list;
    list.start(QStringLiteral("unzip"), {QStringLiteral("-Z1"), docx});
    QList<QSize> sizes;
    for (const QString& part : Lines(list)) {
        if (!part.startsWith(QStringLiteral("word/media/")))
            continue;
        QProcess extract;
        extract.start(QStringLiteral("unzip"), {QStringLiteral("-p"), docx, part});
        extract.waitForFinished(60000);
        sizes << QImage::fromData(extract.readAllStandardOutput()).size();
    }
    return sizes;
}

// The pixel sizes of the pictures the pages of a web site show, the site's own buttons left
// out; a picture whose src names no file that opens is added to broken.
QList<QSize> SitePictureSizes(const QString& site, QStringList& broken)
{
    QList<QSize> sizes;
    const QRegularExpression image(QStringLiteral("<img [^>]*src=\"([^\"]+)\""));
    QDirIterator pages(site, {QStringLiteral("*.htm"), QStringLiteral("*.html")}, QDir::Files);
    while (pages.hasNext()) {
        QFile page(pages.next());
        if (!page.open(QIODevice::ReadOnly))
            continue;
        const QByteArray bytes = page.readAll();
        const QString text =
            bytes.startsWith("\xFF\xFE")
                ? QString::fromUtf16(reinterpret_cast<const char16_t*>(bytes.constData() + 2),
                                     (bytes.size() - 2) / 2)
                : QString::fromUtf8(bytes);
        for (const QRegularExpressionMatch& m : image.globalMatch(text)) {
            const QString src = m.captured(1);
            if (src.endsWith(QStringLiteral("but.gif")))
                continue;
            const QUrl url = QUrl(src);
            const QString file = url.isLocalFile()
                                     ? url.toLocalFile()
                                     : QDir(site).filePath(QUrl::fromPercentEncoding(src.toUtf8()));
            const QImage shown(file);
            if (shown.isNull())
                broken << src;
            else
                sizes << shown.size();
        }
    }
    return sizes;
}

TEST(ReportPictures, PicturesNamedBesideTheFileArePlacedFromAnyFolder)
{
    QTemporaryDir home;
    const QString family = home.filePath(QStringLiteral("family"));
    const QString elsewhere = home.filePath(QStringLiteral("elsewhere"));
    ASSERT_TRUE(QDir().mkpath(family + QStringLiteral("/media")));
    ASSERT_TRUE(QDir().mkpath(elsewhere));
    const QSize a(200, 150), b(120, 160);
    QImage first(a, QImage::Format_RGB32), second(b, QImage::Format_RGB32);
    first.fill(Qt::red);
    second.fill(Qt::blue);
    ASSERT_TRUE(first.save(family + QStringLiteral("/media/a.jpg")));
    ASSERT_TRUE(second.save(family + QStringLiteral("/media/b.png")));
    ASSERT_TRUE(rw::test::WriteGedcomShowing(
        family + QStringLiteral("/family.ged"),
        {QStringLiteral("media/a.jpg"), QStringLiteral("media/b.png")}));
    const struct {
        const char* copies; // HTMC: the web site copies the pictures into its folder
        const char* name;
    } settings[] = {{"0", "linked.ini"}, {"1", "copied.ini"}};
    for (const auto& s : settings) {
        QFile ini(home.filePath(QLatin1String(s.name)));
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        ini.write("doMS=1\r\nHTMC=" + QByteArray(s.copies) + "\r\n");
    }

    // The runs share the home: those from elsewhere reuse the model the first run kept.
    const struct {
        const QString& folder;
        const char* file;
    } starts[] = {{family, "family.ged"}, {elsewhere, "../family/family.ged"}};
    for (const auto& start : starts) {
        for (const char* format : {"html", "pdf", "docx", "printer"}) {
            for (const auto& s : settings) {
                if (QLatin1String(format) != u"html" && s.copies == QByteArrayView("1"))
                    continue;
                SCOPED_TRACE(::testing::Message()
                             << start.folder.toStdString() << " " << format << " " << s.name);
                const QString out = home.filePath(QStringLiteral("out"));
                QDir(out).removeRecursively();
                const Ran ran = rw::test::Run(
                    Rootpress(),
                    {QStringLiteral("--report"), QLatin1String(start.file),
                     QStringLiteral("--subject"), QStringLiteral("I1"), QStringLiteral("--out"),
                     out, QStringLiteral("--format"), QLatin1String(format),
                     QStringLiteral("--options"), home.filePath(QLatin1String(s.name))},
                    home.path(), start.folder);
                ASSERT_EQ(ran.status, 0) << ran.err.toStdString();
                EXPECT_FALSE(ran.err.contains(QStringLiteral("picture"))) << ran.err.toStdString();
                const QString file = QString::fromUtf8(ran.out).trimmed();
                QStringList broken;
                const QList<QSize> sizes =
                    QLatin1String(format) == u"html"
                        ? SitePictureSizes(QFileInfo(file).absolutePath(), broken)
                    : QLatin1String(format) == u"docx" ? DocxPictureSizes(file)
                                                       : PdfPictureSizes(file);
                EXPECT_EQ(broken, QStringList());
                EXPECT_TRUE(sizes.contains(a) && sizes.contains(b))
                    << sizes.size() << " pictures, the first " << sizes.value(0).width() << "x"
                    << sizes.value(0).height();
                if (QLatin1String(format) == u"html") {
                    // Each picture opens from the site's copy, or from the file the GEDCOM
                    // file names, by its whole address.
                    EXPECT_EQ(QDir(QFileInfo(file).absolutePath())
                                  .entryList({QStringLiteral("*.jpg"), QStringLiteral("*.png")})
                                  .size(),
                              s.copies == QByteArrayView("1") ? 2 : 0);
                }
            }
        }
    }
}

} // namespace
