// What a report load needs to know of a picture file: whether it is a picture at all, its kind
// and its size. Read from the file's first bytes only: a load never decodes a picture that a
// GEDCOM file points at, so a damaged or hostile file cannot hold it up.
#pragma once

#include <QString>

namespace rw {

struct PictureFacts {
    bool readable = false; // the content is a picture of a kind the report can place
    bool jpeg = false;     // the content is a JPEG picture, whatever the file's extension
    int width = 0;         // 0 when the kind's header does not say cheaply
    int height = 0;
};

PictureFacts ReadPictureFacts(const QString& path);

} // namespace rw
