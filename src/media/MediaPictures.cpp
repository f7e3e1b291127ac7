#include "media/MediaPictures.h"

#include "platform/ImageHeader.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <cmath>

namespace rw {

const char* BlankPicName(QStringView sex)
{
    if (sex == u"M")
        return "man.gif";
    return sex == u"F" ? "woman.gif" : "unknown.gif";
}

namespace {

// Cuts the rectangle, given in pixels of the picture as stored, out of the loaded picture,
// which may have been read reduced. A rectangle that does not fit leaves the whole picture.
bool CutStoredRect(PictureWorkspace& workspace, const CropRect& cut)
{
    if (workspace.PicFileWidth() <= 0 || workspace.PicFileHeight() <= 0)
        return false;
    const double sx = double(workspace.PicPixWidth()) / workspace.PicFileWidth();
    const double sy = double(workspace.PicPixHeight()) / workspace.PicFileHeight();
    const int x = int(std::nearbyint(sx * cut.CropLeft));
    const int y = int(std::nearbyint(sy * cut.CropTop));
    const int w = int(std::nearbyint(sx * cut.CropWidth));
    const int h = int(std::nearbyint(sy * cut.CropHeight));
    if (x < 0 || y < 0 || w <= 0 || h <= 0 || x + w > workspace.PicPixWidth() ||
        y + h > workspace.PicPixHeight())
        return false;
    return workspace.ExtractStdPic(x, y, w, h);
}

} // namespace

QImage MediaPreviewPicture(const QString& storedPath, const MediaLookup& lookup,
                           const QString& noPicFile, const CropRect* cut, QSize box,
                           QString* problem)
{
    const bool shown = !lookup.reportWindowOpen || IsImageMedia(storedPath);
    const QString found = shown ? GetMediaLocation(storedPath, lookup.folders) : QString();
    const bool cutting = cut && cut->CropWidth > 0 && cut->CropHeight > 0;
    // Four times the box's pixels keeps the scaling smooth; a cut-out needs as much more as
    // the picture is larger than the part cut out.
    double budget = 4.0 * box.width() * box.height();
    if (cutting)
        if (const double megaPix = MegaPix(found); megaPix > 0)
            budget *= megaPix * 1048576 / (double(cut->CropWidth) * cut->CropHeight);
    PictureWorkspace workspace(noPicFile);
    workspace.limits.maxPixels =
        qint64(std::clamp(budget, 1.0, double(PictureWorkspace::LargePixels)));
    const int loaded = workspace.FileToStdPic(found, PictureUse::Report);
    if (loaded != 1 && problem)
        *problem = workspace.lastError();
    if (loaded == 1 && cutting)
        CutStoredRect(workspace, *cut);
    if (workspace.PicPixWidth() <= 0 || workspace.PicPixHeight() <= 0)
        return {};
    const double factor = std::min({1.0, double(box.width()) / workspace.PicPixWidth(),
                                    double(box.height()) / workspace.PicPixHeight()});
    if (factor < 1.0)
        workspace.ResizeStdPic(factor);
    return workspace.picture();
}

QString CacheFileName(const QString& folder, const QString& picturePath, const QString& tail)
{
    const QFileInfo picture(picturePath);
    const FileStamp stamp = StampOfFile(picturePath);
    if (!stamp.isValid() || folder.isEmpty())
        return {};
    QCryptographicHash hash(QCryptographicHash::Sha1);
    hash.addData(picture.absoluteFilePath().toUtf8());
    hash.addData(QByteArray::number(stamp.size) + '/' + QByteArray::number(stamp.modifiedNs));
    const QString name = picture.completeBaseName() + u'_' +
                         QString::fromLatin1(hash.result().toHex().left(12)) + tail +
                         QStringLiteral(".jpg");
    return QDir(folder).filePath(name);
}

namespace {

// The cache file when it is there; else the picture the make step leaves in the workspace,
// written to it.
template <class Make>
QString CachedPicture(PictureWorkspace& workspace, const QString& file, Make make)
{
    if (file.isEmpty())
        return {};
    if (QFileInfo(file).isFile())
        return file;
    if (!make() || !QDir().mkpath(QFileInfo(file).absolutePath()))
        return {};
    return workspace.StdPicToFile(file) ? file : QString();
}

} // namespace

QString MakeCacheCutout(PictureWorkspace& workspace, const QString& cutoutFolder,
                        const QString& picturePath, CropRect& rect)
{
    if (rect.CropWidth <= 0 || rect.CropHeight <= 0 || rect.CropLeft < 0 || rect.CropTop < 0)
        return {};
    // The rectangle is checked against the picture's size as stored before a name is made.
    if (workspace.FileToStdPic(picturePath, PictureUse::Report) != 1)
        return {};
    const int w = workspace.PicFileWidth(), h = workspace.PicFileHeight();
    if (rect.CropLeft >= w || rect.CropTop >= h)
        return {};
    rect.CropWidth = std::min(rect.CropWidth, w - rect.CropLeft);
    rect.CropHeight = std::min(rect.CropHeight, h - rect.CropTop);
    const QString tail = QStringLiteral("_%1_%2_%3_%4")
                             .arg(rect.CropLeft)
                             .arg(rect.CropTop)
                             .arg(rect.CropWidth)
                             .arg(rect.CropHeight);
    return CachedPicture(workspace, CacheFileName(cutoutFolder, picturePath, tail), [&] {
        return workspace.ExtractStdPic(rect.CropLeft, rect.CropTop, rect.CropWidth,
                                       rect.CropHeight);
    });
}

QString MakeThumbnailFile(PictureWorkspace& workspace, const QString& thumbnailFolder,
                          const QString& picturePath, const CropRect* cut)
{
    constexpr int Box = 200;
    const bool cutting = cut && cut->CropWidth > 0 && cut->CropHeight > 0;
    if (!cutting) {
        // A picture that fits the box serves as its own thumbnail.
        const ImageFileInfo header = ReadImageInfoFile(picturePath);
        if (header.ImageType != ImageKind::None && header.Width <= Box && header.Height <= Box)
            return picturePath;
    }
    const QString tail = !cutting ? QString()
                                  : QStringLiteral("_%1_%2_%3_%4")
                                        .arg(cut->CropLeft)
                                        .arg(cut->CropTop)
                                        .arg(cut->CropWidth)
                                        .arg(cut->CropHeight);
    return CachedPicture(workspace, CacheFileName(thumbnailFolder, picturePath, tail), [&] {
        if (cutting) {
            // The part is cut from the picture as read (large ones come reduced), then scaled.
            if (workspace.FileToStdPic(picturePath, PictureUse::Report) != 1 ||
                !CutStoredRect(workspace, *cut))
                return false;
        } else {
            PictureWorkspace reduced; // read at thumbnail size, without the large-picture cache
            reduced.limits.maxPixels = qint64(Box) * Box * 4;
            if (reduced.FileToStdPic(picturePath, PictureUse::Report) != 1)
                return false;
            workspace.CopyToStdPicFrom(reduced.picture());
        }
        const double factor = std::min(
            {1.0, double(Box) / workspace.PicPixWidth(), double(Box) / workspace.PicPixHeight()});
        return factor >= 1.0 || workspace.ResizeStdPic(factor);
    });
}

} // namespace rw
