#include "report/layout/ImageStore.h"

#include "platform/Picture.h"
#include "report/layout/PicturePlates.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

namespace rw {

namespace {

constexpr int JpegQuality = 90;

QString Fail(QString* whyNot, const QString& reason)
{
    if (whyNot)
        *whyNot = reason;
    return QString();
}

} // namespace

ImageStore::ImageStore(QString folder) : folder_(std::move(folder))
{
    if (!folder_.isEmpty() && !folder_.endsWith(u'/'))
        folder_ += u'/';
}

bool ImageStore::isStoreFree(const QString& source)
{
    const qsizetype dot = source.lastIndexOf(u'.');
    return dot >= 0 && QStringView(source).mid(dot + 1) == u"jpg";
}

QString ImageStore::copyPath(const QString& source, const QString& kind) const
{
    const QString normalised = NormalisedPicturePath(source);
    const QByteArray hash =
        QCryptographicHash::hash(normalised.toUtf8(), QCryptographicHash::Sha1).toHex().left(10);
    const QString base = QFileInfo(normalised).completeBaseName();
    return folder_ + base + u'_' + kind + u'_' + QString::fromLatin1(hash) + QStringLiteral(".jpg");
}

QString ImageStore::useCopy(const QString& source, const QString& kind, int maxSide,
                            QString* whyNot, bool* written) const
{
    if (written)
        *written = false;
    const QFileInfo from(source);
    if (!from.exists())
        return Fail(whyNot, QStringLiteral("The picture \"%1\" does not exist.").arg(source));
    const QString copy = copyPath(source, kind);
    const QDateTime stamp = from.lastModified();
    const QFileInfo existing(copy);
    if (existing.exists() &&
        existing.lastModified().toMSecsSinceEpoch() == stamp.toMSecsSinceEpoch())
        return copy;

    int w = 0, h = 0;
    if (!Picture::probeSize(source, w, h))
        return Fail(whyNot, QStringLiteral("The picture \"%1\" cannot be read.").arg(source));
    if (double(w) * double(h) > LargestPicturePixels)
        return Fail(whyNot, QStringLiteral("The picture \"%1\" (%2 x %3 pixels) is too large to "
                                           "be converted.")
                                .arg(source)
                                .arg(w)
                                .arg(h));
    Picture picture;
    if (!picture.load(source))
        return Fail(whyNot, QStringLiteral("The picture \"%1\" cannot be read.").arg(source));
    const int longer = std::max(picture.width(), picture.height());
    if (maxSide > 0 && longer > maxSide && !picture.scale(double(maxSide) / longer))
        return Fail(whyNot, QStringLiteral("The picture \"%1\" cannot be reduced.").arg(source));
    if (!QDir().mkpath(folder_))
        return Fail(whyNot, QStringLiteral("The image store \"%1\" cannot be made.").arg(folder_));
    QFile::remove(copy);
    QString reason;
    if (!picture.saveJpeg(copy, JpegQuality, &reason))
        return Fail(whyNot, reason);
    QFile file(copy);
    if (!file.open(QIODevice::ReadWrite) ||
        !file.setFileTime(stamp, QFileDevice::FileModificationTime))
        return Fail(whyNot, QStringLiteral("The copy \"%1\" cannot be stamped.").arg(copy));
    if (written)
        *written = true;
    return copy;
}

} // namespace rw
