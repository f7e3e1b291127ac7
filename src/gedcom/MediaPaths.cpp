#include "gedcom/MediaPaths.h"

#include "core/FileRoutines.h"

#include <QDir>
#include <QFileInfo>
#include <QStringList>

#include <algorithm>

namespace rw {

namespace {

// The first of the folders (each ending with "/") that holds a file of that name.
QString FindIn(const QStringList& folders, const QString& name)
{
    if (name.isEmpty() || name == u"." || name == u"..")
        return {};
    for (const QString& folder : folders) {
        if (!folder.isEmpty() && QFileInfo(folder + name).isFile())
            return folder + name;
    }
    return {};
}

QString FolderOf(const QString& file)
{
    return file.isEmpty() ? QString() : QFileInfo(file).absolutePath() + u'/';
}

QString WithSlash(const QString& folder)
{
    if (folder.trimmed().isEmpty())
        return {};
    QString out = QString(folder.trimmed()).replace(u'\\', u'/');
    return out.endsWith(u'/') ? out : out + u'/';
}

} // namespace

QString GetMediaLocation(const QString& storedPath, const MediaFolders& folders)
{
    if (storedPath.isEmpty())
        return {};
    for (const QString& path : {storedPath, QString(storedPath).replace(u'\\', u'/')}) {
        if (QFileInfo(path).isFile())
            return path;
    }
    const QString project = FolderOf(folders.projectFile);
    const QString gedcom = FolderOf(folders.gedcomFile);
    return FindIn({project, project.isEmpty() ? QString() : project + QStringLiteral("media/"),
                   gedcom, gedcom.isEmpty() ? QString() : gedcom + QStringLiteral("media/")},
                  FileFromPath(storedPath));
}

bool IsImageMedia(QStringView path)
{
    static constexpr QStringView Kinds = u"BMP CUT GIF IFF JPG JPEG LBM PBM PCT PICT PCX PGM PNG "
                                         u"PPM PSD RAS RGB SGI TGA TIF TIFF WMF XBM XPM ";
    const qsizetype dot = path.lastIndexOf(u'.');
    if (dot < 0)
        return false;
    const QString kind = path.mid(dot + 1).toString().toUpper() + u' ';
    return Kinds.startsWith(kind) || Kinds.contains(QString(u' ' + kind));
}

QString AbsoluteMediaPathFile(const QString& reference, const QString& gedcomFile,
                              const QString& mediaFolder)
{
    if (reference.isEmpty() || QFileInfo(reference).isFile())
        return reference;
    const QString local = QString(reference).replace(u'\\', u'/');
    const QString gedcom = FolderOf(gedcomFile);
    if (!gedcom.isEmpty() && QDir::isRelativePath(local) && !local.contains(u':') &&
        QFileInfo(gedcom + local).isFile())
        return QDir::cleanPath(gedcom + local);
    const QString found =
        FindIn({WithSlash(mediaFolder), gedcom,
                gedcom.isEmpty() ? QString() : gedcom + QStringLiteral("media/")},
               FileFromPath(reference));
    return found.isEmpty() ? reference : found;
}

} // namespace rw
