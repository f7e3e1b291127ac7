// Shortcuts: a desktop link file that opens a document or a web address with the user's program
// for it, as a file manager shows and opens it (the Desktop Entry "Link" type).
#pragma once

#include <QString>

namespace rw {

// Writes "<name>.desktop" into folder, which opens target (a local path or an address with a
// scheme); an earlier shortcut of the name is replaced. name is shown as the shortcut's title;
// the file name takes it without path separators and control characters, so the file stays inside
// folder. The folder is made when missing. The path written, or an empty text when it could not be
// written.
QString fCreateShellLink(const QString& folder, const QString& name, const QString& target);

} // namespace rw
