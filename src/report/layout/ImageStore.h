// ImageStore: the folder of JPEG copies that the report engine makes of the user's pictures
// and keeps between runs ("Image Store/" in the reports folder). A copy is named for its source:
// the file's base name, the picture kind ("p" an index entry, "m" a map, "a" a custom section,
// "f" the front page, "r" a reduced plate picture) and a short hash of the normalised source
// path, so that two pictures of one name in different folders never share a copy. A copy is
// remade only when its source has changed since (its last-write time is the copy's stamp).
#pragma once

#include "platform/ImageHeader.h"

#include <QString>
#include <QtGlobal>

namespace rw {

class Picture;

// What the store needs of a media item of the report data (row 0, the empty item, stands for a
// picture that is none: the front page's, say).
struct MediaItemSize {
    qint32 index = 0;
    qint32 width = 0; // pixels, as measured when the report data was loaded
    qint32 height = 0;
    qint16 kind = 0;        // 2 a document
    bool smallJpeg = false; // a small JPEG with no thumbnail of its own
};

// The options and places the media copies depend on.
struct MediaCopySettings {
    qint16 ImageResolution = 0; // 0 reduce to page size; 1, 2, 3 to 2, 5, 8 megapixels
    qint32 PlatesPerPage = 6;
    QString gedcomFolder; // where a relative picture path is looked for second
    QString noPicFile;    // placed for a picture that cannot be read
};

// The pixel limit of an ImageResolution choice; 0 for the page-size choice.
qint64 MegapixelLimit(qint16 imageResolution);

// Whether a media item's JPEG file is placed as it stands: a ".jpg" within the choice's limit
// (page size: less than twice the target each way), unless it is a landscape picture of a
// one-per-page layout.
bool Skipable(const MediaItemSize& item, const QString& path, qint64 pixels, double targetWidth,
              double targetHeight, const MediaCopySettings& settings);

// Whether a plate picture is placed turned: a landscape document on a one-per-page layout
// outside HTML.
bool RotateDocument(qint16 kind, qint32 platesPerPage, bool html, double width, double height);

class ImageStore {
public:
    // largePicture, when given, is told of each large picture the store reads; it must outlive
    // the store. noPicFile is the missing-picture image that a cut-out of a missing picture is
    // cut from.
    explicit ImageStore(QString folder, const LargePictureHooks* largePicture = nullptr,
                        QString noPicFile = {});

    const QString& folder() const { return folder_; }

    // Whether a picture is used as it stands: only a file ending in ".jpg" (lower case) is.
    static bool isStoreFree(const QString& source);

    // The path of the store's copy of source for kind.
    QString copyPath(const QString& source, const QString& kind) const;

    // Makes the copy, or keeps the one made from this version of the source. A copy is reduced
    // so that its longer side is at most maxSide pixels (0: full size). Returns the copy's path,
    // or an empty text with the reason in whyNot when the source cannot be read, is too large
    // to load, or the copy cannot be written. written tells whether a copy was written now.
    QString useCopy(const QString& source, const QString& kind, int maxSide = 0,
                    QString* whyNot = nullptr, bool* written = nullptr) const;

    // The file to place for a media picture shown at targetWidth x targetHeight (pixels at the
    // page-size choice), turned a quarter when turn is set: the source itself, or a JPEG copy
    // reduced to the choice's limit or the target and turned, made once and reused while the
    // source is unchanged. A picture found nowhere gives ListSep and the path; one that cannot
    // be read (damaged, too large) gives settings.noPicFile, with the reason in whyNot.
    QString UseMediaFile(const MediaItemSize& item, const QString& path, double targetWidth,
                         double targetHeight, bool turn, const MediaCopySettings& settings,
                         QString* whyNot = nullptr) const;

    // The cut-out of a media record's region of source (left, top, width, height in pixels of
    // the picture as stored), made once and reused while the source is unchanged; the region is
    // part of the copy's name, so each region of a picture has a copy of its own. A region that
    // reaches past the right or bottom edge ends there, in width and height as well. When the
    // region does not start inside the picture, is empty, or the picture cannot be read, the
    // answer is source itself: the whole picture is used (the reason in whyNot). A source that
    // is missing gives the region of the missing-picture image, under the source's name, made
    // again at every call.
    QString CreateCutoutFile(const QString& source, qint32 left, qint32 top, qint32& width,
                             qint32& height, QString* whyNot = nullptr) const;

    // The copy of the watermark picture cut from its top-left corner to the page's shape
    // (pageWidth : pageHeight) and reduced to the choice's limit. Empty, with the reason in
    // whyNot, when the picture cannot be read or the copy cannot be written.
    QString CreateWatermarkImage(const QString& watermarkFile, double pageWidth, double pageHeight,
                                 qint16 imageResolution, QString* whyNot = nullptr) const;

private:
    // Whether copy was made from this version of source.
    static bool isFresh(const QString& source, const QString& copy);
    // Writes picture to copy and stamps it with the source's last-write time.
    bool writeCopy(const Picture& picture, const QString& source, const QString& copy,
                   QString* whyNot) const;

    QString folder_;
    const LargePictureHooks* largePicture_;
    QString noPicFile_;
};

} // namespace rw
