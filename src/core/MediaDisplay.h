// Small routines that turn stored media and place data into what windows and reports show.
#pragma once

#include <QString>
#include <QtGlobal>

namespace rw {

// The cut-out of a media record, in pixels of its picture, with inclusive corners (x1, y1) and
// (x2, y2): left x1, top y1, width x2 - x1, height y2 - y1. All four 0: no cut-out.
struct CropRect {
    qint32 CropLeft = 0;
    qint32 CropTop = 0;
    qint32 CropWidth = 0;
    qint32 CropHeight = 0;
};

// True when the cut-out covers most of a picture of width x height pixels, so that it stands
// for the whole picture trimmed rather than a detail of it: more than two thirds both ways, or
// more than a third both ways with every margin under 70 % of the cut-out's size. False for no
// cut-out, a picture of no size and a cut-out that does not lie inside the picture. Throws
// ProgramError when the sums leave the 32-bit range.
bool IsCroppedImage(qint32 width, qint32 height, const CropRect& crop);

// A place key (name, Chr(7), latitude, Chr(7), longitude) as shown: the name alone without
// coordinates, else "name (latitude, longitude)", with decimal commas when decimalComma is set.
// A key without both separators gives the empty text and sets *fault when given.
QString UplacWithCoords(const QString& placeKey, bool decimalComma, bool* fault = nullptr);

// True when the thumbnail file that the host program named exists and is a ".jpg" (any case).
bool ValidBNQThumb(const QString& path);

} // namespace rw
