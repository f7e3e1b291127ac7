/*
 * Keeps reduced, turned or cut JPEG copies of pictures in one folder and hands back a path to use.
 * A request first works out the copy's name from the source path and the result wanted; if a copy
 * of that name bears the source's modification time, it is returned without decoding anything.
 * Otherwise the picture is loaded, changed, saved and stamped with the time that the next request
 * compares. The folder and the file times are the only record of what has been made, so a copy's
 * name has to tell apart results that differ.
 */
#include "report/layout/ImageStore.h"

#include "core/ReportMarks.h"
#include "output/AttPrimitives.h"
#include "platform/Picture.h"
#include "report/layout/PicturePlates.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cmath>

namespace rw {

namespace {

constexpr int JpegQuality = 90;
// Binary megapixels: a limit of 2 is 2,097,152 pixels.
constexpr qint64 MegapixelPixels = 1024 * 1024;

// Returns an empty string so that a function with a path as its result can fail in one statement.
// With a null whyNot the reason is dropped.
QString Fail(QString* whyNot, const QString& reason)
{
    if (whyNot)
        *whyNot = reason;
    return QString();
}

} // namespace

ImageStore::ImageStore(QString folder, const LargePictureHooks* largePicture, QString noPicFile)
    : folder_(std::move(folder)), largePicture_(largePicture), noPicFile_(std::move(noPicFile))
{
    // copyPath appends the file name directly, so the slash has to be there. An empty folder stays
    // empty, as a lone slash would mean the root.
    if (!folder_.isEmpty() && !folder_.endsWith(u'/'))
        folder_ += u'/';
}

bool ImageStore::isStoreFree(const QString& source)
{
    // The comparison is exact: "a.jpg" passes, while "a.JPG", "a.jpeg" and a name without a dot do
    // not.
    const qsizetype dot = source.lastIndexOf(u'.');
    return dot >= 0 && QStringView(source).mid(dot + 1) == u"jpg";
}

QString ImageStore::copyPath(const QString& source, const QString& kind) const
{
    // The hash covers the whole normalised path, so pictures of the same name in different folders
    // get different copies. The base name in front only keeps the file recognisable, and the kind
    // separates several copies of one source.
    const QString normalised = NormalisedPicturePath(source);
    const QByteArray hash =
        QCryptographicHash::hash(normalised.toUtf8(), QCryptographicHash::Sha1).toHex().left(10);
    const QString base = QFileInfo(normalised).completeBaseName();
    return folder_ + base + u'_' + kind + u'_' + QString::fromLatin1(hash) + QStringLiteral(".jpg");
}

bool ImageStore::isFresh(const QString& source, const QString& copy)
{
    // The times must be equal, not merely in order: a source replaced by an older file also makes
    // its copy stale.
    const QFileInfo existing(copy);
    return existing.exists() && existing.lastModified().toMSecsSinceEpoch() ==
                                    QFileInfo(source).lastModified().toMSecsSinceEpoch();
}

bool ImageStore::writeCopy(const Picture& picture, const QString& source, const QString& copy,
                           QString* whyNot) const
{
    if (!QDir().mkpath(folder_)) {
        Fail(whyNot, QStringLiteral("The image store \"%1\" cannot be made.").arg(folder_));
        return false;
    }
    // Saving comes before stamping, because writing the file sets its time to the present. A copy
    // left unstamped by a failure normally differs from its source in time and is made again at
    // the next request.
    QString reason;
    if (!picture.saveJpeg(copy, JpegQuality, &reason)) {
        Fail(whyNot, reason);
        return false;
    }
    // The copy's last-write time records the source's: Linux keeps no settable creation time.
    QFile file(copy);
    // ReadWrite opens the file without emptying it, which WriteOnly alone would do.
    if (!file.open(QIODevice::ReadWrite) ||
        !file.setFileTime(QFileInfo(source).lastModified(), QFileDevice::FileModificationTime)) {
        Fail(whyNot, QStringLiteral("The copy \"%1\" cannot be stamped.").arg(copy));
        return false;
    }
    return true;
}

namespace {

// Loads a picture that is not too large to load, telling largePicture (when given) of a large
// one meanwhile; the reason when it cannot.
bool LoadPicture(Picture& picture, const QString& source, QString* whyNot,
                 const LargePictureHooks* largePicture)
{
    // The size is probed first, so that a picture too large to load is refused before any
    // decoding.
    int w = 0, h = 0;
    if (!Picture::probeSize(source, w, h)) {
        Fail(whyNot, QStringLiteral("The picture \"%1\" cannot be read.").arg(source));
        return false;
    }
    if (!Picture::canLoad(source, w, h)) {
        Fail(whyNot, QStringLiteral("The picture \"%1\" (%2 x %3 pixels) is too large to be "
                                    "converted.")
                         .arg(source)
                         .arg(w)
                         .arg(h));
        return false;
    }
    // A named object, so that it lives until the function returns and spans the load.
    const LargePictureNotice notice(largePicture, source);
    if (!picture.load(source)) {
        Fail(whyNot, QStringLiteral("The picture \"%1\" cannot be read.").arg(source));
        return false;
    }
    return true;
}

// How much of the file's width the loaded picture has: below 1 for a huge JPEG, which loads
// reduced. Factors computed from the file's size are divided by it.
double LoadedShare(const Picture& picture, int fileWidth)
{
    // A file 20000 pixels wide that loads 5000 wide gives 0.25.
    return fileWidth > 0 && picture.width() < fileWidth ? double(picture.width()) / fileWidth : 1.0;
}

// The reduction factor of a picture of pixels under a megapixel limit (1 within it), in single
// precision as the copy names are computed from it.
float ReductionFor(qint64 pixels, qint64 limit)
{
    // A limit of 0 means no limit. The square root turns a ratio of areas into one of sides: 8
    // megapixels under a limit of 2 give 0.5 for each side.
    if (limit <= 0 || pixels <= limit)
        return 1.0f;
    return float(std::sqrt(double(limit) / double(pixels)));
}

} // namespace

QString ImageStore::useCopy(const QString& source, const QString& kind, int maxSide,
                            QString* whyNot, bool* written) const
{
    if (written)
        *written = false;
    if (!QFileInfo(source).exists())
        return Fail(whyNot, QStringLiteral("The picture \"%1\" does not exist.").arg(source));
    // maxSide is not part of the name, so callers that want different sizes of one source must
    // pass different kinds.
    const QString copy = copyPath(source, kind);
    if (isFresh(source, copy))
        return copy;
    Picture picture;
    if (!LoadPicture(picture, source, whyNot, largePicture_))
        return QString();
    const int longer = std::max(picture.width(), picture.height());
    // A maxSide of 0 keeps the full size. With 1000, a picture of 4000 x 3000 is scaled by 0.25 to
    // 1000 x 750.
    if (maxSide > 0 && longer > maxSide && !picture.scale(double(maxSide) / longer))
        return Fail(whyNot, QStringLiteral("The picture \"%1\" cannot be reduced.").arg(source));
    if (!writeCopy(picture, source, copy, whyNot))
        return QString();
    if (written)
        *written = true;
    return copy;
}

// Falls back to the source path on failure, so whyNot alone tells why no cut was made. The width
// and height are also results: they come back clipped to the picture.
QString ImageStore::CreateCutoutFile(const QString& source, qint32 left, qint32 top, qint32& width,
                                     qint32& height, QString* whyNot) const
{
    int fileWidth = 0, fileHeight = 0;
    if (left < 0 || top < 0 || width <= 0 || height <= 0) {
        Fail(whyNot, QStringLiteral("The cut-out %1, %2, %3 x %4 of \"%5\" is no region.")
                         .arg(left)
                         .arg(top)
                         .arg(width)
                         .arg(height)
                         .arg(source));
        return source;
    }
    // A missing picture is cut from the missing-picture image, which stamps its copy.
    const bool missing = !QFileInfo(source).isFile() && !noPicFile_.isEmpty();
    const QString picturePath = missing ? noPicFile_ : source;
    if (!QFileInfo(picturePath).isFile() ||
        !Picture::probeSize(picturePath, fileWidth, fileHeight)) {
        Fail(whyNot, QStringLiteral("The picture \"%1\" cannot be read.").arg(source));
        return source;
    }
    if (left >= fileWidth || top >= fileHeight) {
        Fail(whyNot,
             QStringLiteral("The cut-out of \"%1\" starts outside the picture.").arg(source));
        return source;
    }
    // Clipping precedes naming, so requests that clip to the same region share a copy. In a
    // picture 1000 wide, left 900 and width 300 leave a width of 100.
    width = std::min(width, fileWidth - left);
    height = std::min(height, fileHeight - top);
    const QString copy =
        copyPath(source, QStringLiteral("c_%1_%2_%3_%4").arg(left).arg(top).arg(width).arg(height));
    // A missing source has no time to compare, so its cut-out is made anew at each call.
    if (!missing && isFresh(source, copy))
        return copy;
    Picture picture;
    if (!LoadPicture(picture, picturePath, whyNot, largePicture_))
        return source;
    // A huge JPEG loads reduced: the region is taken in the loaded picture's pixels.
    const double share = LoadedShare(picture, fileWidth);
    const auto scaled = [share](qint32 v) { return int(std::lround(v * share)); };
    // With a share of 0.25 a region 1 pixel wide would round to 0, hence the minimum of 1.
    if (!picture.crop(scaled(left), scaled(top), std::max(1, scaled(width)),
                      std::max(1, scaled(height)))) {
        Fail(whyNot, QStringLiteral("The cut-out of \"%1\" cannot be made.").arg(source));
        return source;
    }
    return writeCopy(picture, picturePath, copy, whyNot) ? copy : source;
}

qint64 MegapixelLimit(qint16 imageResolution)
{
    switch (imageResolution) {
    case 1:
        return 2 * MegapixelPixels;
    case 2:
        return 5 * MegapixelPixels;
    case 3:
        return 8 * MegapixelPixels;
    default:
        // Other settings, 0 among them, set no limit, which ReductionFor reads as a factor of 1.
        return 0;
    }
}

// Tells whether a picture can be used as it is, without a copy.
bool Skipable(const MediaItemSize& item, const QString& path, qint64 pixels, double targetWidth,
              double targetHeight, const MediaCopySettings& settings)
{
    // Without a positive index UseMediaFile passes 0 pixels, which would pass every megapixel
    // limit below, so such an item is refused first.
    if (item.index <= 0 || QFileInfo(path).suffix().toLower() != u"jpg")
        return false;
    // A wide picture alone on its page is the shape RotateDocument may turn, and turning needs a
    // copy.
    if (settings.PlatesPerPage == 1 && item.width > item.height)
        return false;
    switch (settings.ImageResolution) {
    case 0:
        // Both sides must stay under double the target: for 600 x 800, a picture of 1000 x 1500
        // passes and one 1200 wide does not.
        return item.width < 2 * targetWidth && item.height < 2 * targetHeight;
    case 1:
    case 2:
    case 3:
        return pixels <= MegapixelLimit(settings.ImageResolution);
    default:
        return false;
    }
}

bool RotateDocument(qint16 kind, qint32 platesPerPage, bool html, double width, double height)
{
    return kind == 2 && platesPerPage == 1 && !html && width > height;
}

// The result shows how it went: the source or a copy on success, ListSep and the path when no file
// is found, settings.noPicFile when loading or writing fails, and an empty string when scaling or
// turning fails.
QString ImageStore::UseMediaFile(const MediaItemSize& item, const QString& path, double targetWidth,
                                 double targetHeight, bool turn, const MediaCopySettings& settings,
                                 QString* whyNot) const
{
    QString source = path;
    bool asRecorded = true;
    if (!QFileInfo(path).isFile()) {
        const QString beside = settings.gedcomFolder + u'/' + path;
        if (settings.gedcomFolder.isEmpty() || !QFileInfo(beside).isFile()) {
            Fail(whyNot, QStringLiteral("The picture \"%1\" does not exist.").arg(path));
            return ListSep + path;
        }
        source = beside;
        // A picture found only in the GEDCOM folder is not skipable, so it goes through a copy
        // even when it is small.
        asRecorded = false;
    }

    const qint64 pixels = item.index > 0 ? qint64(item.width) * item.height : 0;
    const bool skipable =
        asRecorded && Skipable(item, source, pixels, targetWidth, targetHeight, settings);
    if (skipable && item.smallJpeg)
        return source;

    // A turned picture at setting 3 is held to the limit of setting 2, 5 megapixels instead of 8.
    const qint16 choice =
        settings.ImageResolution == 3 && turn ? qint16(2) : settings.ImageResolution;
    const float factor = item.index > 0 ? ReductionFor(pixels, MegapixelLimit(choice)) : 1.0f;
    const bool pageSize = settings.ImageResolution == 0;
    // At setting 0 these are the target's sides, otherwise the picture's own after reduction: 4096
    // x 2048 at setting 1 has factor 0.5 and gives 2048 x 1024. Only the width, with "R" for a
    // turned picture, enters the copy's name.
    const qint32 w = factor != 1.0f || !pageSize ? RoundHalfEven(double(factor) * item.width)
                                                 : RoundHalfEven(targetWidth);
    const qint32 h = factor != 1.0f || !pageSize ? RoundHalfEven(double(factor) * item.height)
                                                 : RoundHalfEven(targetHeight);
    const QString copy =
        copyPath(source, QString::number(w) + (turn ? QStringLiteral("R") : QString()));
    if (isFresh(source, copy))
        return copy;

    Picture picture;
    if (!LoadPicture(picture, source, whyNot, largePicture_))
        return settings.noPicFile;
    const double share = LoadedShare(picture, item.width);
    // What the load already reduced is not reduced twice: factor 0.5 with share 0.5 leaves 1.
    double f = factor / share, g = factor / share;
    if (pageSize) {
        if (picture.width() > w)
            f = double(w) / picture.width();
        if (picture.height() > h)
            g = double(h) / picture.height();
    }
    // One factor serves both sides and keeps the proportions; the 1.0 prevents enlarging. A
    // picture of 3000 x 2000 for a target of 1500 x 500 has f 0.5 and g 0.25, and is scaled by
    // 0.25.
    f = std::min({f, g, 1.0});
    if (f == 1.0 && skipable)
        return source;
    // Scaling goes first because w and h were measured against the unturned picture.
    if ((f < 1.0 && !picture.scale(f)) || (turn && !picture.turnQuarterLeft()))
        return Fail(whyNot, QStringLiteral("The picture \"%1\" cannot be reduced.").arg(source));
    if (!writeCopy(picture, source, copy, whyNot))
        return settings.noPicFile;
    return copy;
}

QString ImageStore::CreateWatermarkImage(const QString& watermarkFile, double pageWidth,
                                         double pageHeight, qint16 imageResolution,
                                         QString* whyNot) const
{
    int pw = 0, ph = 0;
    if (!Picture::probeSize(watermarkFile, pw, ph) || pw <= 0 || ph <= 0 || pageWidth <= 0 ||
        pageHeight <= 0)
        return Fail(
            whyNot,
            QStringLiteral("The watermark picture \"%1\" cannot be read.").arg(watermarkFile));
    // Cuts one side at most, to the page's proportions: for a page of 210 x 297, a picture of 1000
    // x 1000 keeps its height and about 707 of its width.
    double w = pw, h = ph;
    if (w / h > pageWidth / pageHeight)
        w = h * pageWidth / pageHeight;
    else if (h / w > pageHeight / pageWidth)
        h = w * pageHeight / pageWidth;
    // The limit applies to the area left after the cut, and the name carries the final size, so
    // pages of another shape can get their own copy.
    const float factor = ReductionFor(qint64(std::llround(w * h)), MegapixelLimit(imageResolution));
    const qint32 e = RoundHalfEven(factor != 1.0f ? double(factor) * w : w);
    const qint32 d = RoundHalfEven(factor != 1.0f ? double(factor) * h : h);
    const QString copy = copyPath(watermarkFile, QString::number(e) + u'x' + QString::number(d));
    if (isFresh(watermarkFile, copy))
        return copy;

    Picture picture;
    if (!LoadPicture(picture, watermarkFile, whyNot, largePicture_))
        return QString();
    const double share = LoadedShare(picture, pw);
    // The cut is made in loaded pixels, then the remaining reduction follows: factor 0.25 with
    // share 0.5 shrinks by 0.5.
    const double shrink = std::min(1.0, double(factor) / share);
    if (!picture.cropTopLeft(RoundHalfEven(w * share), RoundHalfEven(h * share)) ||
        (shrink != 1.0 && !picture.scale(shrink)))
        return Fail(whyNot, QStringLiteral("The watermark picture \"%1\" cannot be cut to the "
                                           "page.")
                                .arg(watermarkFile));
    if (!writeCopy(picture, watermarkFile, copy, whyNot))
        return QString();
    return copy;
}

} // namespace rw
