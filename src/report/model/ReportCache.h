// The report cache file: the loaded model of a GEDCOM file kept on disk, so that the next run
// on the unchanged file restores it instead of reading and building again.
//
// The file is named by a hash of the GEDCOM file's full path (two files of one name in other
// folders never share a cache) and stores that path, the file's size, its modification time and
// a hash of its content; a restore compares all four, so touching, moving, copying or editing
// the GEDCOM file makes the cache stale. So does a cache written by another revision of the
// build (ReportLoaderRevision, kept in the first header text): it holds what an older loader
// made of the file.
//
// Format. The header is text: UTF-8 with a byte-order mark, one value per CR LF line, first line
// the format's revision "110", then the GEDCOM file's identity, the header texts, the run-wide
// totals and the tables' counts; inside a text the escape character "\" stands before "\", "r"
// (a carriage return) and "n" (a line feed), so no value ever spans two lines, and numbers are
// written in the C locale. The body follows at the next multiple of eight bytes, in binary, in
// the byte order of the machine that wrote it (the cache never leaves it): each table's rows
// in blocks, each field of a row in the order of its record's Fields() (numbers as they are in
// memory, a text as its count of UTF-16 units and those units, or of Latin-1 bytes and those),
// each block compressed by zlib (qCompress) after its compressed size and padded to a multiple
// of eight bytes; the totals that follow the tables and the subject between the last two
// tables; then a directory of where every block of rows
// begins, and a footer with the directory's place and a hash of all that precedes it. The
// directory lets a restore read the blocks on several threads; the hash tells a damaged body
// before a row is read. The writer writes to a temporary name and renames it over the old file
// only when every byte reached the disk.
#pragma once

#include <QByteArray>
#include <QString>

namespace rw {

class RecordStore;
class ReportModel;
class RunContext;

// What identifies the GEDCOM file a cache was made from.
struct CacheSource {
    QString path; // absolute
    qint64 size = -1;
    qint64 modified = 0;    // milliseconds since the epoch, UTC
    QByteArray contentHash; // hex SHA-1 of the bytes

    // The identity of the file as it is now; size -1 when it cannot be read. The content is
    // hashed only when withContent is set.
    static CacheSource of(const QString& gedcomPath, bool withContent);
    bool sameFileAs(const CacheSource& other) const
    {
        return path == other.path && size == other.size && modified == other.modified;
    }
};

// The cache file of a GEDCOM file in the cache folder: the GEDCOM file's base name, "-", the
// first 16 hex digits of the SHA-1 of its absolute path, ".rln". Empty for an empty path.
QString RecoveryFileName(const QString& gedcomPath, const QString& cacheFolder);

// Writes the model of gedcomPath to cacheFile. False, with no file left behind, when the run
// was cancelled or the file could not be written (whyNot then says why).
bool SaveRTPSData(const ReportModel& model, const QString& gedcomPath, const QString& cacheFile,
                  RunContext& context, QString* whyNot = nullptr);

// The most cache files a cache folder keeps, and the most bytes they hold together.
inline constexpr int CacheFolderFiles = 16;
inline constexpr qint64 CacheFolderBytes = qint64(1) << 30;

// Keeps the cache folder bounded: the cache files (".rln") of GEDCOM files that no longer exist
// and those of another revision go; of the rest the most recently written are kept, up to
// maxFiles files and maxBytes bytes, kept (the file just written) always among them. Files that
// do not read as cache files are left alone.
void PruneCacheFolder(const QString& cacheFolder, const QString& kept,
                      int maxFiles = CacheFolderFiles, qint64 maxBytes = CacheFolderBytes);

// True when cacheFile exists, is of this revision and was made from gedcomPath as it is now
// (path, size and time; the content is compared by the restore). A stale or foreign cache file
// is deleted.
bool CanRecover(const QString& gedcomPath, const QString& cacheFile);

// Restores model from cacheFile when it was made from gedcomPath as it is now, its content
// included. A damaged, foreign or stale file is deleted and the answer is false (the caller
// loads the GEDCOM file); a cancel keeps the file. With indexes, the identifier indexes of its
// active slot are filled from the restored rows (rows without an identifier left out).
bool RecoverRTPSData(const QString& gedcomPath, const QString& cacheFile, ReportModel& model,
                     RunContext& context, RecordStore* indexes = nullptr);

} // namespace rw
