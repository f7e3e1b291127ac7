// Where media files named by the data are found on this computer: the references of an imported
// GEDCOM file, and the stored paths of the project's media when the export reads the files.
// Only existing files are looked for; nothing is created or fetched. A relative stored path is
// relative to the project's folder (or the GEDCOM file's), never to the working folder.
#pragma once

#include <QString>
#include <QStringView>

namespace rw {

struct SlotTables;

// Where stored media files are looked for when they are not at their stored path.
struct MediaFolders {
    QString projectFile; // the project file: its folder and "media/" below it
    QString gedcomFile;  // the GEDCOM file opened last: likewise
};

// The path at which a stored media file is found: the stored path itself, else its file name in
// the folder of the project file, its "media/" folder, the folder of the GEDCOM file and its
// "media/" folder, in that order. Empty when none holds it.
QString GetMediaLocation(const QString& storedPath, const MediaFolders& folders);

// True when the extension names one of the picture kinds (BMP, GIF, JPG, PNG, TIFF, ...).
bool IsImageMedia(QStringView path);

// True when path is a regular file (after links) whose first bytes are those of a picture, a
// sound, a video or a PDF document, whatever its name says. An export embeds nothing else: a
// media path in an imported file may name any file of the computer.
bool HoldsMediaContent(const QString& path);

// A media reference of an imported GEDCOM file as a local path: an existing file named by an
// absolute path as it stands; else the reference relative to the GEDCOM file's folder (never to
// the folder the program was started in), or its file name in mediaFolder (the
// import options' media folder), the GEDCOM file's folder or its "media/" folder, the first that
// exists; else the reference unchanged.
QString AbsoluteMediaPathFile(const QString& reference, const QString& gedcomFile,
                              const QString& mediaFolder);

// True for a media reference to fetch from the web: one beginning "http:" or "ftp:", in any
// letter case.
bool IsWebMediaReference(QStringView reference);

// True when the media library entry names a web or e-mail address (IsWebAddressMedia): its own
// path, or the format of a media record that uses it.
bool IsWebAddressEntry(const SlotTables& tables, qint32 entry);

// The name of a web reference's copy in the folder of downloaded media files: the reference's
// folder part without its scheme, every slash and backslash a "_" and every "." dropped, then its
// file name ("http://example.org/pics/a.jpg" gives "exampleorg_pics_a.jpg"). Always a plain file
// name.
QString WebMediaCacheName(const QString& reference);

} // namespace rw
