// Opening a document or a web address with the desktop's program for it.
#pragma once

#include <QString>

class QUrl;

namespace rw {

// Opens a local file (a path) or a link (an address with a scheme) with its associated program.
// True when the desktop accepted it.
bool OpenWithDesktop(const QString& fileOrAddress);
bool OpenWithDesktop(const QUrl& url);

} // namespace rw
