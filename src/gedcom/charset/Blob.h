// Blob: objects embedded in GEDCOM 5.5 files (the BLOB form: three bytes as four characters of
// a 64-character alphabet ".", "/", 0-9, A-Z, a-z, with no padding), and the project's cache
// folders for decoded objects and for pictures fetched from the internet.
//
// The import collects an object's BLOB text, picks its cache file with DecodedObjectNames,
// decodes it with BlobDecode and writes it with CacheBlobFile; the export encodes a media file
// with BlobEncode.
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QHash>
#include <QSet>
#include <QString>
#include <QStringView>

#include <array>
#include <cstdint>

namespace rw {

// The names of the two cache folders inside a project folder.
inline constexpr char16_t BlobCacheFolderName[] = u"Decoded Object Files";
inline constexpr char16_t InternetCacheFolderName[] = u"Internet Files";

// Six-bit values (0-63) and bytes of one group. With blobReverseOrder, as files of Family
// Historian before version 4 have it, the four values of a full group stand least significant
// first; the shorter last groups are never reversed.
std::array<std::uint8_t, 4> Convert3To4(std::uint8_t b1, std::uint8_t b2, std::uint8_t b3);
std::array<std::uint8_t, 3> Convert2To3(std::uint8_t b1, std::uint8_t b2);
std::array<std::uint8_t, 2> Convert1To2(std::uint8_t b1);
std::array<std::uint8_t, 3> Convert4To3(const std::array<std::uint8_t, 4>& values,
                                        bool blobReverseOrder = false);
std::array<std::uint8_t, 2> Convert3To2(std::uint8_t c1, std::uint8_t c2, std::uint8_t c3);
std::uint8_t Convert2To1(std::uint8_t c1, std::uint8_t c2);

// The bytes of a BLOB text. A character outside the alphabet below U+0081 (a space, a line
// break) counts as the value 0; a last group of one character is ignored. Throws ProgramError
// for a character above U+0080, which no BLOB holds: the object is damaged.
QByteArray BlobDecode(QStringView blobText, bool blobReverseOrder = false);
// The length of the part of a BLOB text that BlobDecode takes: up to the first character above
// U+0080, or the whole text.
qsizetype BlobSoundLength(QStringView blobText);
// The BLOB text of data, one line; the GEDCOM writer cuts it into lines of its own.
QString BlobEncode(QByteArrayView data);

// Writes exactly data to path (replacing a longer file through a temporary one). Throws
// ProgramError 61 when the disk is full, 70 when the file cannot be written.
void CacheBlobFile(QByteArrayView data, const QString& path);

// "<projectFolder>/Decoded Object Files/", created when missing; a project folder written with "\"
// is accepted. Throws ProgramError 76 when the folder cannot be created.
QString SetBlobCachePath(const QString& projectFolder);

// The cache files of the objects of one import. A name comes from the file: the object's file
// name, or its identifier and form. It is cut to a plain file name (no folders, no "..", no
// control characters) and made unique with a counter against the names already given, so that
// two objects of one import never share a file and none is written outside the cache folder.
//
// Files already in the folder are kept as they are: KeepExisting passes their names over, so
// that no earlier file is overwritten. ReuseSame, for a folder that the same files are read into
// again and again (the report program's image store), lets an object take the file of its name
// that already holds its bytes: placeDecoded then writes nothing, and a file of other bytes
// makes the object go on to the next name of its counter.
class DecodedObjectNames {
public:
    enum class ExistingFiles { KeepExisting, ReuseSame };

    explicit DecodedObjectNames(const QString& cacheFolder,
                                ExistingFiles existing = ExistingFiles::KeepExisting);

    // The path for a file name (only its last piece counts). Throws ProgramError when the
    // path would leave the folder.
    QString pathFor(const QString& wantedName);
    // The path for an object of this identifier and form ("M1" and "jpg" give "M1.jpg"); any
    // folder signs in either are taken as part of the name.
    QString pathForObject(QStringView id, QStringView form);

    // Where the decoded bytes of the object given path go: path itself, or with ReuseSame the
    // first name of its counter that is free or already holds exactly these bytes. write tells
    // whether the file is still to be written.
    struct Placement {
        QString path;
        bool write = true;
    };
    Placement placeDecoded(const QString& path, QByteArrayView data);

private:
    struct NameParts {
        QString stem;
        QString extension;
    };
    // A name of the counter is given when it is not taken by this import, and not passed over
    // in the folder: a link or a folder always is, an ordinary file unless existing files are
    // reused.
    bool usable(const QString& candidate) const;
    QString claim(const QString& candidate, const NameParts& parts, const QString& wantedName);
    static QString numbered(const NameParts& parts, int n);

    QString folder_;
    ExistingFiles existing_;
    QSet<QString> taken_;             // lower case: file systems that ignore case count too
    QHash<QString, NameParts> parts_; // the stem and extension of each name given
};

} // namespace rw
