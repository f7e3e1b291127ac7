/*
 * Turns the media references stored in a project or read from a GEDCOM file into paths of files
 * that exist here, and judges from a name, a prefix or leading bytes what a reference stands for.
 * Both path lookups try the reference itself first and then fall back on its bare file name in a
 * fixed list of folders, where the first hit wins. An empty string stands for "no such folder"
 * throughout, so callers need not test which folders are set. Nothing is cached: each lookup asks
 * the disk again.
 */
#include "gedcom/MediaPaths.h"

#include "core/FileRoutines.h"
#include "store/RecordStore.h"
#include "store/RefLists.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include <algorithm>
#include <iterator>
#include <string_view>

#include <sys/stat.h>

namespace rw {

namespace {

// The first of the folders (each ending with "/") that holds a file of that name.
QString FindIn(const QStringList& folders, const QString& name)
{
    if (name.isEmpty() || name == u"." || name == u"..")
        return {};
    // Empty folders must be skipped: the bare name alone would be looked up in the folder the
    // program runs in.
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
    // For example " C:\media " becomes "C:/media/", ready to have a file name put straight after
    // it.
    QString out = QString(folder.trimmed()).replace(u'\\', u'/');
    return out.endsWith(u'/') ? out : out + u'/';
}

} // namespace

namespace {

// A stored path written on Windows with a drive or a share ("C:\...", "\\server\...") names no
// folder of this computer; only its file name can still be looked for.
bool IsForeignAbsolute(const QString& path)
{
    // Expects backslashes already turned into slashes, as a share is recognised by "//" alone. A
    // drive letter counts even without a slash after the colon.
    return (path.size() >= 2 && path[1] == u':' && path[0].isLetter()) || path.startsWith(u"//");
}

} // namespace

QString GetMediaLocation(const QString& storedPath, const MediaFolders& folders)
{
    if (storedPath.isEmpty())
        return {};
    const QString path = QString(storedPath).replace(u'\\', u'/');
    const QString project = FolderOf(folders.projectFile);
    const QString gedcom = FolderOf(folders.gedcomFile);
    // Qt on Unix takes "//server/a.jpg" for absolute and "C:/a.jpg" for relative, so both branches
    // rule foreign paths out. Those go straight to the search by file name, as does a path whose
    // file is not found.
    if (QDir::isAbsolutePath(path) && !IsForeignAbsolute(path)) {
        if (QFileInfo(path).isFile())
            return path;
    } else if (!IsForeignAbsolute(path)) {
        // A relative path is relative to the project's folder (or the GEDCOM file's), never to
        // the folder the program happens to run in; its sub-folders count.
        for (const QString& folder : {project, gedcom}) {
            if (!folder.isEmpty() && QFileInfo(folder + path).isFile())
                return QDir::cleanPath(folder + path);
        }
    }
    // The project's folders come before the GEDCOM file's, so of two files with the same name the
    // project's is taken. The result is empty when none holds it.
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
    // The blank closes the word, so "JP" does not pass as "JPG". The first kind in the list has no
    // blank before it, hence the separate test at the start.
    const QString kind = path.mid(dot + 1).toString().toUpper() + u' ';
    return Kinds.startsWith(kind) || Kinds.contains(QString(u' ' + kind));
}

namespace {

// A file kind by the bytes at its start: at offset, these bytes ('?' matches any byte).
struct MediaSignature {
    int offset;
    std::string_view bytes;
};

// Order does not matter, since a match with any entry is enough. A signature that contains a zero
// byte needs its length given, as the plain conversion from a literal would stop at that byte.
constexpr MediaSignature MediaSignatures[] = {
    // pictures
    {0, "\xFF\xD8\xFF"},
    {0, "\x89PNG\r\n\x1A\n"},
    {0, "GIF87a"},
    {0, "GIF89a"},
    {0, std::string_view("BM????\0\0\0\0", 10)},
    {0, std::string_view("II*\0", 4)},
    {0, std::string_view("MM\0*", 4)},
    {0, std::string_view("8BPS\0\x01", 6)},
    {0, "RIFF????WEBP"},
    {0, std::string_view("\0\0\0\x0CjP  ", 8)},
    {0, "\xFF\x4F\xFF\x51"},
    {0, "\xD7\xCD\xC6\x9A"},
    {0, "\x59\xA6\x6A\x95"},
    {0, "FORM????ILBM"},
    {4, "ftypheic"},
    {4, "ftypavif"},
    // documents
    {0, "%PDF-"},
    // sound
    {0, "RIFF????WAVE"},
    {0, "ID3\x02"},
    {0, "ID3\x03"},
    {0, "ID3\x04"},
    {0, "\xFF\xFB"},
    {0, "\xFF\xF3"},
    {0, "\xFF\xF2"},
    {0, "\xFF\xF1"},
    {0, "\xFF\xF9"},
    {0, "OggS"},
    {0, "fLaC"},
    {0, std::string_view("MThd\0\0\0\x06", 8)},
    {0, "FORM????AIFF"},
    {0, "FORM????AIFC"},
    {0, "#!AMR"},
    {0, ".snd"},
    // video (and the MPEG-4 family of sound)
    {4, "ftyp"},
    {4, "moov"},
    {4, "mdat"},
    {0, "RIFF????AVI "},
    {0, "\x1A\x45\xDF\xA3"},
    {0, std::string_view("\0\0\x01\xBA", 4)},
    {0, std::string_view("\0\0\x01\xB3", 4)},
    {0, "\x30\x26\xB2\x75\x8E\x66\xCF\x11"},
    {0, "FLV\x01"},
};

bool startsWithSignature(const QByteArray& head, const MediaSignature& s)
{
    // A head shorter than offset plus signature cannot match, and the test keeps the index below
    // within it: "ftyp" at offset 4 needs 8 bytes.
    if (head.size() < s.offset + qsizetype(s.bytes.size()))
        return false;
    for (size_t i = 0; i < s.bytes.size(); ++i)
        if (s.bytes[i] != '?' && head[s.offset + qsizetype(i)] != s.bytes[i])
            return false;
    return true;
}

} // namespace

bool HoldsMediaContent(const QString& path)
{
    // Not a device, a pipe or a folder: those are never opened.
    struct stat info {};
    if (::stat(QFile::encodeName(path).constData(), &info) != 0 || !S_ISREG(info.st_mode))
        return false;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray head = file.read(16);
    return std::any_of(std::begin(MediaSignatures), std::end(MediaSignatures),
                       [&](const MediaSignature& s) { return startsWithSignature(head, s); });
}

// Unlike GetMediaLocation, this hands the reference back unchanged when no file is found, so a
// result is no proof that the file exists.
QString AbsoluteMediaPathFile(const QString& reference, const QString& gedcomFile,
                              const QString& mediaFolder)
{
    if (reference.isEmpty() || (QDir::isAbsolutePath(reference) && QFileInfo(reference).isFile()))
        return reference;
    const QString local = QString(reference).replace(u'\\', u'/');
    const QString gedcom = FolderOf(gedcomFile);
    // The colon test keeps out drive paths such as "C:/a.jpg", which count as relative on Unix.
    if (!gedcom.isEmpty() && QDir::isRelativePath(local) && !local.contains(u':') &&
        QFileInfo(gedcom + local).isFile())
        return QDir::cleanPath(gedcom + local);
    const QString found = FindIn({WithSlash(mediaFolder), gedcom,
                                  gedcom.isEmpty() ? QString() : gedcom + QStringLiteral("media/")},
                                 FileFromPath(reference));
    return found.isEmpty() ? reference : found;
}

bool IsWebMediaReference(QStringView reference)
{
    return reference.startsWith(u"http:", Qt::CaseInsensitive) ||
           reference.startsWith(u"ftp:", Qt::CaseInsensitive);
}

bool IsWebAddressEntry(const SlotTables& tables, qint32 entry)
{
    const MediaLibEntry& e = tables.MediaLibrary[entry];
    const QStringView key = e.FileKey.view();
    const qsizetype sep = key.indexOf(MediaKeySep);
    // The key holds the file name first and the folder after the separator; they are put back in
    // path order so that the start of an address is at the front again.
    const QString path =
        sep < 0 ? key.toString() : key.mid(sep + 1).toString() + key.left(sep).toString();
    if (IsWebAddressMedia(path))
        return true;
    bool url = false;
    // The entry also counts as a web address when just one of its media records has a format that
    // says so.
    ForEachListedRow(e.MediaRows.view(), tables.MediaRecords.count(), [&](Row m) {
        url = url || IsWebAddressMedia({}, tables.MediaRecords[m].Format.view());
    });
    return url;
}

QString WebMediaCacheName(const QString& reference)
{
    const qsizetype cut = std::max(reference.lastIndexOf(u'/'), reference.lastIndexOf(u'\\'));
    QString folder = reference.left(cut + 1);
    QString name = reference.mid(cut + 1);
    folder.replace(u'/', u'_').replace(u'\\', u'_');
    const qsizetype colon = folder.indexOf(u':');
    // Slashes were replaced one for one, so the colon and the two underscores after it are the
    // three characters to skip: "http:__a.b_c_" leaves "a.b_c_", and without dots "ab_c_".
    folder = folder.mid(colon + 3);
    folder.remove(u'.');
    // What is left of the name must stay a name: no hidden file, nothing empty.
    if (name.isEmpty() || name.startsWith(u'.'))
        name.prepend(u"file");
    return folder + name;
}

} // namespace rw
