// Whether a media file may be handed to the desktop to open ("View / Edit / Execute"). A media
// path can come from an imported GEDCOM file or be found by its name beside the project, so the
// file is opened only when it is a document: never a program, a script or a desktop launcher,
// which the desktop would run rather than show.
#pragma once

#include <QString>

namespace rw {

enum class MediaOpenCheck {
    Document,   // hand it to the desktop's program for its type
    Missing,    // no file there
    NotAFile,   // a folder, a device, a socket
    Executable, // a program, a script or a launcher: refused
};

MediaOpenCheck CheckMediaToOpen(const QString& path);

} // namespace rw
