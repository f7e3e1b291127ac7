/*
 * Reads picture sizes from the headers of four formats. ReadImageInfo offers the bytes to one
 * reader after another until one accepts; MegaPix does this for a file and turns the size into
 * megapixels, which LargePictureNotice compares with the limit before it calls its hooks. Readers
 * with fields at fixed places check the length first, because bytes past the end read as 0 and
 * would pass for real values.
 */
#include "platform/ImageHeader.h"

#include <QFile>
#include <QFileInfo>

#include <cmath>

namespace rw {

namespace {

class HeaderBytes {
public:
    explicit HeaderBytes(QByteArrayView head)
        : head_(head.first(qMin(head.size(), ImageHeaderBytes)))
    {
    }
    qsizetype size() const { return head_.size(); }
    // Bytes past the end read as 0, as in a buffer filled from a short file.
    quint32 at(qsizetype i) const { return i < head_.size() ? quint8(head_[i]) : 0; }
    quint32 big16(qsizetype i) const { return at(i) << 8 | at(i + 1); }
    quint32 big32(qsizetype i) const { return big16(i) << 16 | big16(i + 2); }
    quint32 little16(qsizetype i) const { return at(i) | at(i + 1) << 8; }
    qint32 little32(qsizetype i) const { return qint32(little16(i) | little16(i + 2) << 16); }

private:
    QByteArrayView head_;
};

bool ReadPng(const HeaderBytes& b, ImageFileInfo& info)
{
    if (!(b.at(0) == 137 && b.at(1) == 'P' && b.at(2) == 'N' && b.at(3) == 'G') || b.size() < 26)
        return false;
    // Bits per sample, multiplied below by the samples of a pixel: type 6 with 8 gives 32. A
    // palette picture, type 3, counts as 8 whatever its index size.
    const int d = int(b.at(24));
    switch (b.at(25)) {
    case 0:
        info.Depth = d;
        break;
    case 2:
        info.Depth = 3 * d;
        break;
    case 3:
        info.Depth = 8;
        break;
    case 4:
        info.Depth = 2 * d;
        break;
    case 6:
        info.Depth = 4 * d;
        break;
    default:
        return false;
    }
    info.Width = b.big32(16);
    info.Height = b.big32(20);
    return true;
}

bool ReadGif(const HeaderBytes& b, ImageFileInfo& info)
{
    if (!(b.at(0) == 'G' && b.at(1) == 'I' && b.at(2) == 'F') || b.size() < 11)
        return false;
    info.Width = b.little16(6);
    info.Height = b.little16(8);
    info.Depth = int(b.at(10) & 7) + 1;
    return true;
}

bool ReadBmp(const HeaderBytes& b, ImageFileInfo& info)
{
    if (!(b.at(0) == 'B' && b.at(1) == 'M') || b.size() < 30)
        return false;
    if (b.little32(14) == 12) { // the old core header: 16-bit sizes
        info.Width = b.little16(18);
        info.Height = b.little16(20);
        info.Depth = int(b.at(24));
        return true;
    }
    info.Width = b.little32(18);
    // Widened before qAbs, as -2147483648 has no positive counterpart in 32 bits.
    info.Height = qAbs(qint64(b.little32(22))); // negative: rows stored top down
    info.Depth = int(b.at(28));
    return info.Width >= 0;
}

bool IsStartOfFrame(quint32 code)
{
    // C4, C8 and CC lie in the range but mark no frame: Huffman tables, a reserved code and
    // arithmetic coding settings.
    return code >= 0xC0 && code <= 0xCF && code != 0xC4 && code != 0xC8 && code != 0xCC;
}

bool ReadJpeg(const HeaderBytes& b, ImageFileInfo& info)
{
    constexpr qsizetype Last = ImageHeaderBytes - 12;
    qsizetype p = 0;
    while (p <= Last && !(b.at(p) == 0xFF && b.at(p + 1) == 0xD8 && b.at(p + 2) == 0xFF))
        ++p;
    p += 2;
    while (p <= Last && p < b.size()) {
        if (b.at(p) == 0xFF && b.at(p + 1) != 0xFF) {
            ++p;
            if (IsStartOfFrame(b.at(p))) {
                // A frame header cut off by the end of the data reads 0 components and is refused.
                const int components = int(b.at(p + 8));
                if (components < 1 || components > 4) // a damaged frame header
                    return false;
                info.Height = b.big16(p + 4);
                info.Width = b.big16(p + 6);
                info.Depth = 8 * components;
                return true;
            }
            // The length counts its own two bytes but not the code: with the code at 3 and length
            // 16, the next marker is at 20. The added 1 also moves p on when the length is 0.
            p += b.big16(p + 1) + 1;
        } else {
            ++p;
        }
    }
    return false;
}

} // namespace

ImageFileInfo ReadImageInfo(QByteArrayView head)
{
    const HeaderBytes b(head);
    struct Reader {
        ImageKind kind;
        bool (*read)(const HeaderBytes&, ImageFileInfo&);
    };
    // JPEG comes last because its reader searches for a start marker anywhere in the bytes, which
    // another format's data may contain.
    static constexpr Reader Readers[] = {{ImageKind::Png, ReadPng},
                                         {ImageKind::Gif, ReadGif},
                                         {ImageKind::Bmp, ReadBmp},
                                         {ImageKind::Jpeg, ReadJpeg}};
    for (const Reader& reader : Readers) {
        // Fresh for each reader, as ReadBmp can fill in sizes before it refuses.
        ImageFileInfo info;
        if (reader.read(b, info)) {
            info.ImageType = reader.kind;
            return info;
        }
    }
    return {};
}

ImageFileInfo ReadImageInfoFile(const QString& path)
{
    if (!QFileInfo(path).isFile())
        return {};
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return ReadImageInfo(file.read(ImageHeaderBytes));
}

double MegaPixOf(qint64 width, qint64 height)
{
    const double pixels = double(width) * double(height); // exact below 2^53
    // Counts tenths of a megapixel, then rounds: 1920 x 1080 gives 19.775, so 20 and 2.0.
    return std::nearbyint(pixels / 1024 / 102.4) / 10;
}

LargePictureNotice::LargePictureNotice(const LargePictureHooks* hooks, const QString& path)
    : hooks_(hooks)
{
    if (!hooks_ || !hooks_->starts)
        return;
    const double megaPix = MegaPix(path);
    // The size is already rounded, so 10.04 counts as 10.0 and is not large; the -1 of an
    // unreadable file never is.
    told_ = megaPix > LargePictureMegaPix;
    if (told_)
        hooks_->starts(megaPix);
}

LargePictureNotice::~LargePictureNotice()
{
    if (told_ && hooks_->ends)
        hooks_->ends();
}

double MegaPix(const QString& path)
{
    const ImageFileInfo info = ReadImageInfoFile(path);
    if (info.ImageType == ImageKind::None)
        return -1;
    return MegaPixOf(info.Width, info.Height);
}

} // namespace rw
