// Picture: one picture loaded for conversion, the working picture of the export's embedded
// objects. Any format FreeImage reads is loaded; scaling goes through FreeImage and JPEG
// writing through libjpeg-turbo.
#pragma once

#include <QByteArray>
#include <QString>

struct FIBITMAP;

namespace rw {

// Pictures of more pixels than this are not decoded at full size. A JPEG is decoded reduced
// (by a half, a quarter or an eighth) below it; others are refused with a message.
inline constexpr double LargestLoadablePixels = 100.0 * 1000 * 1000;

class Picture {
public:
    Picture() = default;
    ~Picture();
    Picture(const Picture&) = delete;
    Picture& operator=(const Picture&) = delete;
    Picture(Picture&& other) noexcept;
    Picture& operator=(Picture&& other) noexcept;

    // Loads the file, replacing the picture held; false (and no picture) when the file is
    // missing or no picture of a format that can be read. A JPEG larger than
    // LargestLoadablePixels is loaded reduced below it; callers refuse other formats of that
    // size beforehand, with canLoad.
    bool load(const QString& path);
    // Whether load can take the picture of the file, width x height pixels as probeSize gave:
    // within LargestLoadablePixels, or a JPEG that loads reduced below it.
    static bool canLoad(const QString& path, int width, int height);
    // The size in pixels of a picture file, read from its header where the format allows, so
    // that a huge picture can be refused before it is loaded. False when it cannot be read.
    static bool probeSize(const QString& path, int& width, int& height);
    bool isNull() const { return bitmap_ == nullptr; }
    // In pixels; 0 without a picture.
    int width() const;
    int height() const;

    // Scales the picture by factor (a shrink below 1), keeping at least one pixel each way.
    // False when it cannot be scaled; the picture is then as it was.
    bool scale(double factor);
    // Turns the picture a quarter anticlockwise: its top edge becomes its left edge.
    bool turnQuarterLeft();
    // Keeps the width x height pixels from the top-left corner (clipped to the picture).
    bool cropTopLeft(int width, int height) { return crop(0, 0, width, height); }
    // Keeps the width x height pixels from (left, top), clipped to the picture; false when the
    // corner lies outside it.
    bool crop(int left, int top, int width, int height);

    // The picture as the bytes of a JPEG file of the quality (1-100). False, with the reason in
    // whyNot, when there is no picture or it cannot be encoded.
    bool toJpeg(QByteArray& jpeg, int quality, QString* whyNot = nullptr) const;
    // Writes the picture to path as a JPEG of the quality, through a temporary file. False, with
    // the reason in whyNot, when there is no picture or the file cannot be written.
    bool saveJpeg(const QString& path, int quality, QString* whyNot = nullptr) const;

    // The picture library the programs load pictures with, as their about boxes acknowledge
    // it: its version ("3.18.0") and its own copyright message, in its own (English) words.
    static QString libraryVersion();
    static QString libraryCopyright();

private:
    void reset(FIBITMAP* bitmap);

    FIBITMAP* bitmap_ = nullptr;
};

} // namespace rw
