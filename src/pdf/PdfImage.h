// PdfImage: a picture as the writer places it: its image object and its size in pixels.
#pragma once

#include <QByteArray>

namespace rw::pdf {

struct ImageEntry {
    int object = 0; // the image XObject
    int width = 0, height = 0;
    bool bottomUp = false;   // its samples start with the bottom row
    QByteArray resourceName; // "_IMG_" + n
};

} // namespace rw::pdf
