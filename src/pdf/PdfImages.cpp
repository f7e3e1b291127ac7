// Pictures on pages: each picture file is read and written once per document, and placed by
// a short operator sequence wherever it is drawn.
#include "pdf/PdfFormat.h"
#include "pdf/QuirePDF.h"
#include "pdf/RasterImage.h"
#include "pdf/VectorPlayback.h"

#include <QFileInfo>

namespace rw::pdf {

namespace {

// One key per real file: the canonical path where the file exists, else the cleaned absolute
// path, so that two spellings of one file share their image and two files never do.
QString ImageKey(const QString& path, int frame)
{
    // The frame is part of the key after a newline, so frame 2 of a GIF is an image of its own
    // beside frame 1. DrawImage and PlacedImage both build their keys here and so agree on what
    // has been stored.
    const QFileInfo info(path);
    const QString real = info.exists() ? info.canonicalFilePath() : info.absoluteFilePath();
    return real + QLatin1Char('\n') + QString::number(frame);
}

std::optional<Rgb> TransparentColor(const QString& colorMask)
{
    // An empty mask, or one that does not come out of ParseColor as # and hex digits, gives no
    // transparent colour rather than an error.
    if (colorMask.isEmpty())
        return std::nullopt;
    const QString c = ParseColor(colorMask);
    bool ok = false;
    // ok stays false unless six characters or fewer after the # read as hex. "#FF8000" gives v =
    // 0xFF8000, which the shifts below split into 255, 128 and 0.
    const uint v = c.startsWith(QLatin1Char('#')) ? c.mid(1, 6).toUInt(&ok, 16) : 0;
    if (!ok)
        return std::nullopt;
    return Rgb{int(v >> 16 & 0xFF), int(v >> 8 & 0xFF), int(v & 0xFF)};
}

} // namespace

void QuirePDF::resetImages()
{
    // imageIndex_ holds positions in images_, and the resource text holds object numbers of the
    // document being left, so the three are emptied together.
    images_.clear();
    imageIndex_.clear();
    imageResources_.clear();
}

int QuirePDF::WriteImage(const RasterImage& img, const QByteArray& name)
{
    const int m = BeginObj();
    // The dictionary is not closed here: WriteStream gets it still open, as it does for the
    // palette below.
    OutLine("<< /Type /XObject /Subtype /Image /Name " + name + " /Width " +
            QByteArray::number(img.width) + " /Height " + QByteArray::number(img.height));
    if (!img.mask.isEmpty())
        OutLine("/Mask [" + img.mask + "]");
    if (!img.decode.isEmpty())
        OutLine("/Decode [" + img.decode + "]");
    // The palette is named by the number m + 1 before it exists. That holds only while the palette
    // is the very next object begun after this one. The figure after /DeviceRGB is the highest
    // palette index: 4 bits give 15, 8 bits give 255.
    if (img.indexed)
        OutLine("/BitsPerComponent " + QByteArray::number(img.bits) +
                " /ColorSpace [/Indexed /DeviceRGB " + QByteArray::number((1 << img.bits) - 1) +
                " " + QByteArray::number(m + 1) + " 0 R]");
    else
        OutLine("/BitsPerComponent 8 /ColorSpace /" + img.colorSpace);
    // The filter tells how the samples are already encoded. jpeg is tested first, so a picture
    // with both flags set is labelled DCTDecode alone.
    const QByteArray filter = img.jpeg    ? QByteArray("/DCTDecode ")
                              : img.flate ? QByteArray("/FlateDecode ")
                                          : QByteArray();
    WriteStream(img.samples, 0, filter, 0);
    EndObj();
    if (img.indexed) {
        BeginObj();
        OutLine("<<");
        WriteStream(img.palette, 0, {}, 0);
        EndObj();
    }
    return m;
}

int QuirePDF::AddImage(const QString& key, const RasterImage& img)
{
    // Each entry has its own allocation, so a pointer handed out by PlacedImage stays good while
    // images_ grows, until resetImages.
    auto entry = std::make_unique<ImageEntry>();
    // Names count from 1 and are taken before the entry is added: the first picture is /_IMG_1.
    entry->resourceName = "/_IMG_" + QByteArray::number(qsizetype(images_.size()) + 1);
    entry->width = img.width;
    entry->height = img.height;
    entry->bottomUp = img.bottomUp;
    // With no output open the entry still gets its size and its place in the index, but its object
    // stays 0 and no resource is listed for it.
    if (out_) {
        entry->object = WriteImage(img, entry->resourceName);
        imageResources_ += entry->resourceName + " " + QByteArray::number(entry->object) + " 0 R ";
    }
    images_.push_back(std::move(entry));
    const int index = int(images_.size()) - 1;
    imageIndex_.insert(key, index);
    return index;
}

const ImageEntry* QuirePDF::PlacedImage(const QString& Filename, int FrameNumber) const
{
    // A lookup only: it reads no file, and gives nullptr for a picture that has not been drawn in
    // this document.
    const auto found = imageIndex_.constFind(ImageKey(Filename, FrameNumber));
    return found == imageIndex_.constEnd() ? nullptr : images_[size_t(*found)].get();
}

void QuirePDF::PlaceImage(const ImageEntry& e, double DestX, double DestY, double ImgWidth,
                          double ImgHeight)
{
    SetXY(DestX, DestY);
    double w = ImgWidth, h = ImgHeight;
    // A size of 0 means "work it out". With both 0, one pixel becomes one point: at scale_ 72 a
    // picture of 144 by 72 pixels is 2 by 1 units. With one 0, the other side sets it in
    // proportion: 200 by 100 pixels at height 3 gives width 6.
    if (w == 0 && h == 0) {
        w = e.width / scale_;
        h = e.height / scale_;
    } else if (w == 0) {
        w = h * e.width / e.height;
    } else if (h == 0) {
        h = w * e.height / e.width;
    }
    const double X = DestX * scale_, Y = DestY * scale_;
    // The rectangle is in PDF points counted up from the foot of the page, and LinkTo lays its
    // link over the last one. With pageHeight_ 792, scale_ 72, DestY 1 and h 2, the top is 720 and
    // the bottom 576.
    SetLastRect(X, pageHeight_ - Y, X + w * scale_, pageHeight_ - Y - h * scale_);
    // The page runs downward: a picture stored top row first is mapped with a negative height.
    if (e.bottomUp)
        OutContent("q " + FmtUser(w) + " 0 0 " + FmtUser(h) + " " + FmtUser(DestX) + " " +
                   FmtUser(DestY) + " cm " + e.resourceName + " Do Q");
    else
        OutContent("q " + FmtUser(w) + " 0 0 " + FmtUser(-h) + " " + FmtUser(DestX) + " " +
                   FmtUser(DestY + h) + " cm " + e.resourceName + " Do Q");
}

bool QuirePDF::DrawRasterImage(const QString& Key, const std::function<RasterImage()>& Image,
                               double DestX, double DestY, double ImgWidth, double ImgHeight)
{
    int index = 0;
    // Image is called only when Key is new, so a costly picture is made once. A failed one is not
    // stored, and the next call with that key makes it again.
    if (const auto found = imageIndex_.constFind(Key); found != imageIndex_.constEnd()) {
        index = *found;
    } else {
        const RasterImage made = Image();
        if (!made.ok) {
            SetError(QStringLiteral("DrawImage"), 481,
                     QStringLiteral("Invalid picture: ") + made.problem, Key);
            return false;
        }
        index = AddImage(Key, made);
    }
    PlaceImage(*images_[size_t(index)], DestX, DestY, ImgWidth, ImgHeight);
    return true;
}

bool QuirePDF::DrawImage(const QString& Filename, double DestX, double DestY, double ImgWidth,
                         double ImgHeight, int FrameNumber, const QString& ColorMask)
{
    const QString method = QStringLiteral("DrawImage");
    const QString upper = Filename.toUpper();
    // Drawings are told by their ending and leave here before the index is consulted, since they
    // have no image object to share.
    for (const char* drawing : {".EPS", ".AI", ".WMF"})
        if (upper.endsWith(QLatin1String(drawing)))
            return PlayDrawing(Filename, QLatin1String(drawing), DestX, DestY, ImgWidth, ImgHeight);
    const QString key = ImageKey(Filename, FrameNumber);
    auto found = imageIndex_.constFind(key);
    int index = 0;
    if (found != imageIndex_.constEnd()) {
        // On a hit the file is not opened and ColorMask is not looked at: the picture stays as its
        // first use made it.
        index = *found;
    } else {
        // Only the last four characters count, so "photo.jpeg" yields "JPEG" and is refused. This
        // test comes before the one for the file, so an unknown ending reports error 5 even when
        // the file is missing.
        const QString kind = Filename.right(4).toUpper();
        if (kind != QLatin1String(".JPG") && kind != QLatin1String(".BMP") &&
            kind != QLatin1String(".GIF") && kind != QLatin1String(".TGA")) {
            SetError(method, 5, QStringLiteral("Not a kind of picture this writer reads"),
                     Filename);
            return false;
        }
        QFile file(Filename); // the caller's spelling
        // isFile is false for a folder too, which is therefore reported as not found.
        if (!QFileInfo(Filename).isFile()) {
            SetError(method, 53, QStringLiteral("File not found"), Filename);
            return false;
        }
        if (!file.open(QIODevice::ReadOnly)) {
            SetError(method, 75, QStringLiteral("Path/File access error"), Filename);
            return false;
        }
        const QByteArray data = file.readAll();
        RasterImage img;
        if (kind == QLatin1String(".JPG"))
            img = ReadJpeg(data);
        else if (kind == QLatin1String(".BMP"))
            img = ReadBmp(data, TransparentColor(ColorMask));
        else if (kind == QLatin1String(".TGA"))
            img = ReadTga(data);
        else
            img = ReadGif(data, FrameNumber);
        // This check stands before AddImage so that a picture that could not be read never gets an
        // entry, an object or a key.
        if (!img.ok) {
            SetError(method, 481, QStringLiteral("Invalid picture: ") + img.problem, Filename);
            return false;
        }
        index = AddImage(key, img);
    }
    PlaceImage(*images_[size_t(index)], DestX, DestY, ImgWidth, ImgHeight);
    return true;
}

// A vector drawing, read again at every use and translated into the open content.
bool QuirePDF::PlayDrawing(const QString& Filename, const QString& kind, double DestX, double DestY,
                           double ImgWidth, double ImgHeight)
{
    const QString method = QStringLiteral("DrawImage");
    if (!QFileInfo(Filename).isFile()) {
        SetError(method, 53, QStringLiteral("File not found"), Filename);
        return false;
    }
    QFile file(Filename);
    if (!file.open(QIODevice::ReadOnly)) {
        SetError(method, 75, QStringLiteral("Path/File access error"), Filename);
        return false;
    }
    // The sizes are passed on as given, zeros included, along with the scale. No proportions are
    // worked out here.
    const DrawingBox box{DestX, DestY, ImgWidth, ImgHeight, scale_};
    const QByteArray bytes = file.readAll();
    // Everything but .WMF goes to PlayEPS, so .AI files are read as EPS.
    const Playback played =
        kind == QLatin1String(".WMF") ? PlayWMF(bytes, box) : PlayEPS(bytes, box);
    // The lines are put on the page before ok is looked at: whatever was translated is drawn even
    // when the call then reports an error and returns false.
    for (const QByteArray& line : played.lines)
        OutContent(line);
    if (!played.ok)
        SetError(method, 481, QStringLiteral("Invalid drawing: ") + played.problem, Filename);
    return played.ok;
}

} // namespace rw::pdf
