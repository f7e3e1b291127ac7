/*
 * Lays out numbered pictures with captions as HTML tables, works out which page a picture falls
 * on, and finds and copies the picture files. A reference is first turned into an existing path,
 * then copied into the site's folder under a name that clashes with no other file there. The
 * copies object remembers each source, so pages sharing it also share one copy.
 */
#include "output/html/MediaPages.h"

#include "output/html/HtmlSite.h"

#include <QDir>
#include <QFileInfo>

namespace rw {

namespace {

const QString TableStart =
    QStringLiteral("<table border=\"0\" width=\"100%\" cellspacing=\"0\" cellpadding=\"0\">");

QString Number(float value)
{
    return QString::number(qRound(value));
}

// The anchor cell and the picture cell of picture n.
QString PictureCells(const HtmlPicture& picture, qint32 n, qint16 frame)
{
    // The number and frame are filled in first, while no file name is in the string. The last call
    // fills its three places in one pass, so a "%4" within a file name is not taken for a
    // placeholder.
    return QStringLiteral("<td align=\"right\" valign=\"top\" width=\"12%\">&nbsp;<a id=\"M%1\">"
                          "</a>&nbsp;</td><td align=\"center\" valign=\"bottom\" width=\"32%\">"
                          "<img border=\"%2\" src=\"%3\" width=\"%4\" height=\"%5\" alt=\"\"></td>")
        .arg(n)
        .arg(frame)
        .arg(picture.src, Number(picture.width), Number(picture.height));
}

QString CaptionCells(const HtmlPicture& picture)
{
    return QStringLiteral("<td width=\"12%\">&nbsp;</td><td width=\"32%\" valign=\"top\">") +
           picture.caption + QStringLiteral("<br><br>&nbsp;</td>");
}

} // namespace

qint32 HTMLImagePage(qint32 n, qint16 limit)
{
    // Entry 0 is never used as a divisor, since limit 0 puts everything on page 1. With limit 2,
    // picture 200 gives 199 / 200 + 1 = 1 and picture 201 gives page 2. A limit outside 0 to 5
    // gives 0, no page.
    static constexpr qint32 PerPage[] = {0, 500, 200, 100, 50, 20};
    if (limit < 0 || limit > 5)
        return 0;
    if (limit == 0)
        return 1;
    return (std::max(n, 1) - 1) / PerPage[limit] + 1;
}

void HTMLOutputMedia(HtmlSite& site, const std::vector<HtmlPicture>& pictures, qint32 first,
                     qint32 last, const MediaTableStyle& style)
{
    // Picture numbers count from 1, so first must be at least 1; only last is cut to the list.
    last = std::min<qint32>(last, qint32(pictures.size()));
    qint32 columns = style.platesPerPage > 2 ? 2 : 1;
    bool landscapeMark = false;
    const auto at = [&](qint32 n) -> const HtmlPicture& { return pictures[size_t(n - 1)]; };
    site.HTMLWrite(TableStart);
    site.HTMLWrite(QStringLiteral("<tr>"));
    for (qint32 i = first; i <= last; ++i) {
        if (!style.documents && style.landscapeAlone && (columns == 2 || landscapeMark)) {
            if (at(i).isLandscape()) {
                site.HTMLWrite(QStringLiteral("</tr></table>"));
                site.HTMLWrite(TableStart);
                site.HTMLWrite(QStringLiteral("<tr>"));
                columns = 1;
                landscapeMark = false;
            } else if (i + 1 <= last && at(i + 1).isLandscape()) {
                // The next picture is landscape, so this one gets a row to itself. The mark keeps
                // the test above true for the next turn, although columns is now 1, so that the
                // landscape picture still starts its own table.
                columns = 1;
                landscapeMark = true;
            }
        }
        const bool pair = columns == 2 && i + 1 <= last;
        QString row = PictureCells(at(i), i, style.frame);
        if (pair)
            row += PictureCells(at(i + 1), i + 1, style.frame);
        site.HTMLWrite(
            row + QStringLiteral("<td align=\"center\" valign=\"bottom\" width=\"12%\">&nbsp;</td>"
                                 "</tr>"));
        QString captions = QStringLiteral("<tr>") + CaptionCells(at(i));
        if (pair)
            captions += CaptionCells(at(i + 1));
        // Each caption row leaves a new row open for the next pictures; the table's end, here or
        // before a landscape picture, closes it.
        site.HTMLWrite(captions + QStringLiteral("<td width=\"12%\">&nbsp;</td></tr><tr>"));
        if (pair)
            ++i;
    }
    site.HTMLWrite(QStringLiteral("</tr></table>"));
}

namespace {

QString SiteSafe(QString name)
{
    // A file name can hold a backslash on systems where it is no separator; "a\b.jpg" becomes
    // "a_b.jpg".
    for (QChar& c : name)
        if (c == u'/' || c == u'\\' || c.category() == QChar::Other_Control)
            c = u'_';
    return name;
}

} // namespace

QString MediaCopies::copy(const QString& source, const QString& prefix)
{
    const QFileInfo info(source);
    const QString key = info.absoluteFilePath();
    // Keyed by absolute path, so a source asked for again gets its first name, whatever prefix is
    // given now.
    if (const auto known = names_.constFind(key); known != names_.constEnd())
        return *known;
    if (!info.isFile() || !info.isReadable())
        return QString();
    QString name = info.fileName();
    if (taken_.contains(name) || !IsSiteFileName(name) || IsSiteOwnName(name) ||
        site_.filesWritten().contains(name)) {
        const QString safe = SiteSafe(info.fileName());
        name = prefix + safe;
        // With prefix "p_", a clashing "photo.jpg" becomes "p_photo.jpg", then "p_2_photo.jpg",
        // "p_3_photo.jpg" and so on until a name is free.
        for (int k = 2; taken_.contains(name) || site_.filesWritten().contains(name); ++k)
            name = prefix + QString::number(k) + u'_' + safe;
    }
    site_.copyInto(key, name);
    names_.insert(key, name);
    taken_.insert(name);
    return name;
}

QString HTMLFindMedia(const QString& reference, const QString& dataFile)
{
    if (reference.isEmpty())
        return QString();
    // A relative reference is the data file's, whatever folder the program was started in.
    if (QDir::isAbsolutePath(reference) && QFileInfo(reference).isFile())
        return reference;
    if (dataFile.isEmpty())
        return QString();
    QString relative = reference;
    // With backslashes turned round, "pics\a.jpg" is looked for as pics/a.jpg beside the data
    // file, then as media/pics/a.jpg; the first that is a file wins.
    relative.replace(u'\\', u'/');
    const QDir folder = QFileInfo(dataFile).absoluteDir();
    for (const QString& candidate :
         {folder.filePath(relative), folder.filePath(QStringLiteral("media/") + relative)})
        if (QFileInfo(candidate).isFile())
            return QDir::cleanPath(candidate);
    return QString();
}

} // namespace rw
