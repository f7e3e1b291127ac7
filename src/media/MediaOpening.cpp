/*
 * Sorts a path into one of four answers before it goes to the desktop: presence and file type are
 * tested first, the content is read last. A file counts as runnable as soon as one sign says so:
 * execute permission, suffix, leading bytes or MIME type.
 */
#include "media/MediaOpening.h"

#include <QFile>
#include <QFileInfo>
#include <QMimeDatabase>

namespace rw {

namespace {

// Kinds that desktops run, or hand to an interpreter, when asked to open them.
bool IsRunnableKind(const QString& path)
{
    static const char* const Suffixes[] = {
        "desktop", "sh",  "bash", "csh", "ksh", "zsh",    "fish",     "py",  "pl",  "rb",
        "php",     "jar", "exe",  "com", "bat", "cmd",    "msi",      "scr", "pif", "vbs",
        "js",      "jse", "wsf",  "ps1", "run", "bin",    "appimage", "deb", "rpm", "flatpakref",
        "lnk",     "url", "reg",  "hta", "cpl", "action", "command",  "tool"};
    // The last suffix decides, in lower case: "photo.jpg.EXE" is tested as "exe".
    const QString suffix = QFileInfo(path).suffix().toLower();
    for (const char* s : Suffixes)
        if (suffix == QLatin1String(s))
            return true;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    // The ELF literal is split because a hex escape takes in the hex digits that follow it, and E
    // is one.
    const QByteArray head = file.read(4);
    if (head.startsWith("#!") ||
        head == "\x7F"
                "ELF" ||
        head.startsWith("MZ"))
        return true;
    // inherits() also matches types derived from the listed ones.
    const QMimeType type = QMimeDatabase().mimeTypeForFile(path);
    for (const char* runnable :
         {"application/x-executable", "application/x-sharedlib", "application/x-shellscript",
          "application/x-desktop", "application/x-ms-dos-executable", "application/x-msdownload"})
        if (type.inherits(QLatin1String(runnable)))
            return true;
    return false;
}

} // namespace

MediaOpenCheck CheckMediaToOpen(const QString& path)
{
    const QFileInfo file(path);
    if (path.isEmpty() || !file.exists())
        return MediaOpenCheck::Missing;
    if (!file.isFile())
        return MediaOpenCheck::NotAFile;
    // Execute permission alone is enough, so a picture that carries it is refused too.
    if (file.isExecutable() || IsRunnableKind(file.absoluteFilePath()))
        return MediaOpenCheck::Executable;
    return MediaOpenCheck::Document;
}

} // namespace rw
