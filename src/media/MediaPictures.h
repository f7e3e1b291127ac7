// The pictures of media items: finding a media file and loading its picture for the editor,
// and the cut-out and thumbnail files kept in the project's picture caches. Cache files are
// named after the picture's full path, size and modification time, so two pictures of one
// name in different folders never share a cache file and a changed picture gets a new one.
#pragma once

#include "core/MediaDisplay.h"
#include "gedcom/MediaPaths.h"
#include "media/PictureWorkspace.h"

#include <QString>

namespace rw {

struct MediaLookup {
    MediaFolders folders;
    // While the report window is open only pictures are shown; other media give the placeholder.
    bool reportWindowOpen = false;
};

// The blank picture the person panel shows for a person without a picture, by the person's sex:
// "man.gif" for "M", "woman.gif" for "F", else "unknown.gif" (shipped data files).
const char* BlankPicName(QStringView sex);

// The picture of a stored media path as a preview box shows it: the file's picture (or the
// placeholder), cut out when cut is given and fits the picture, then fitted into box without
// enlarging. The file is decoded reduced, only as large as the box needs. problem gets the
// reason when the file could not be read. Safe on any thread.
QImage MediaPreviewPicture(const QString& storedPath, const MediaLookup& lookup,
                           const QString& noPicFile, const CropRect* cut, QSize box,
                           QString* problem = nullptr);

// The name of the cache file of a picture in folder: its base name, a stamp of its full path,
// size and modification time, then tail and ".jpg". Empty when the picture is not a file.
QString CacheFileName(const QString& folder, const QString& picturePath, const QString& tail = {});

// The cut-out file of the rectangle of a picture (in pixels of the picture as stored) in the
// cut-out folder, made when missing; empty when the rectangle starts outside the picture or
// the picture cannot be read. A rectangle reaching past the right or bottom edge is shortened
// to end there, in rect as well.
QString MakeCacheCutout(PictureWorkspace& workspace, const QString& cutoutFolder,
                        const QString& picturePath, CropRect& rect);

// The thumbnail file of a picture, or of the part cut of it (in pixels of the picture as stored),
// fitted into 200 x 200 and never enlarged, in the thumbnail folder, made when missing. A whole
// picture that fits the box is its own thumbnail: its path comes back. Empty when the picture
// cannot be read or the part lies outside it.
QString MakeThumbnailFile(PictureWorkspace& workspace, const QString& thumbnailFolder,
                          const QString& picturePath, const CropRect* cut = nullptr);

} // namespace rw
