// Opening a document or a web address with the desktop's program for it.
#pragma once

#include <QString>

#include <functional>

class QObject;
class QUrl;

namespace rw {

// Opens a local file (a path) or a link (an address with a scheme) with its associated program.
// True when the desktop accepted it.
bool OpenWithDesktop(const QString& fileOrAddress);
bool OpenWithDesktop(const QUrl& url);

// Opens a local file through xdg-open and watches it to its end: when no program took the file,
// or each one it tried gave up on it (a viewer that is not there, a browser that will not start),
// xdg-open ends with an error and failed runs on this thread, unless context is gone by then. An
// xdg-open that will not start is told the same way: it starts after the call returns. False
// only when the file is not there. Without xdg-open the file is opened as OpenWithDesktop does:
// false when the desktop refused it, and nothing is watched.
bool OpenWithDesktop(const QString& localFile, const QObject* context,
                     std::function<void()> failed);

// Whether the desktop has a program to show a local file. xdg-open hands a file to its program
// in the background and tells of a missing one only on its own error output, so the answer
// comes from the associations it reads itself: the default application for the file's type, or
// else a graphical web browser, which it falls back to. Without xdg-utils there is no way to
// ask, and the answer is yes (the open itself then fails or not).
bool DesktopHasProgramFor(const QString& localFile);

} // namespace rw
