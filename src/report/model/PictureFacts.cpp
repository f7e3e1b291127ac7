/*
 * Recognises a picture by its leading bytes and takes the size of JPEG, PNG, GIF and BMP straight
 * from their headers. Whatever matches none of these goes to FreeImage, which judges the kind
 * only, so width and height stay 0.
 */
#include "report/model/PictureFacts.h"

#include <QFile>

#include <FreeImage.h>

namespace rw {

namespace {

quint32 Big16(const uchar* p)
{
    return quint32(p[0]) << 8 | p[1];
}
quint32 Big32(const uchar* p)
{
    return Big16(p) << 16 | Big16(p + 2);
}
quint32 Little16(const uchar* p)
{
    return quint32(p[1]) << 8 | p[0];
}
qint32 Little32(const uchar* p)
{
    // Signed, because a BMP height may be negative.
    return qint32(Little16(p + 2) << 16 | Little16(p));
}

// The size in the first start-of-frame segment of a JPEG stream.
bool JpegSize(QFile& file, int& width, int& height)
{
    // A frame header beyond these 256 KB counts as not found.
    const QByteArray head = file.read(256 * 1024);
    const auto* b = reinterpret_cast<const uchar*>(head.constData());
    qsizetype i = 2;
    while (i + 9 < head.size()) {
        if (b[i] != 0xFF)
            return false;
        const uchar marker = b[i + 1];
        // Extra FF bytes may pad the space before a marker, so step one byte and look again.
        if (marker == 0xFF) {
            ++i;
            continue;
        }
        const quint32 length = Big16(b + i + 2);
        const bool frame =
            marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (frame) {
            // Marker, length and a precision byte take five bytes; height comes before width.
            height = int(Big16(b + i + 5));
            width = int(Big16(b + i + 7));
            return width > 0 && height > 0;
        }
        if (length < 2)
            return false;
        // The length counts its own two bytes but not the marker: a segment at 2 with length 16
        // leads to 20.
        i += 2 + length;
    }
    return false;
}

} // namespace

PictureFacts ReadPictureFacts(const QString& path)
{
    PictureFacts facts;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return facts;
    const QByteArray head = file.read(32);
    const auto* b = reinterpret_cast<const uchar*>(head.constData());
    const qsizetype n = head.size();
    if (n >= 3 && b[0] == 0xFF && b[1] == 0xD8 && b[2] == 0xFF) {
        facts.jpeg = true;
        // The signature read moved the position on, and JpegSize expects the start of the stream.
        file.seek(0);
        facts.readable = JpegSize(file, facts.width, facts.height);
        return facts;
    }
    if (n >= 24 && head.startsWith("\x89PNG\r\n\x1a\n")) {
        // Eight signature bytes, then the first chunk's length and type, put the width at 16.
        facts = {true, false, int(Big32(b + 16)), int(Big32(b + 20))};
        return facts;
    }
    if (n >= 10 && (head.startsWith("GIF87a") || head.startsWith("GIF89a"))) {
        facts = {true, false, int(Little16(b + 6)), int(Little16(b + 8))};
        return facts;
    }
    if (n >= 26 && head.startsWith("BM")) {
        // A negative height marks rows stored top down: -600 means 600 rows.
        facts = {true, false, Little32(b + 18), qAbs(Little32(b + 22))};
        return facts;
    }
    // Other kinds by their signature alone (TIFF, PCX, Photoshop, Targa, ...), not decoded.
    file.close();
    const QByteArray name = QFile::encodeName(path);
    const FREE_IMAGE_FORMAT format = FreeImage_GetFileType(name.constData(), 0);
    facts.readable = format != FIF_UNKNOWN && FreeImage_FIFSupportsReading(format);
    return facts;
}

} // namespace rw
