// The descriptor files of the custom-files folder, in which users describe the entries of the
// index sections: "places.txt" (descriptions, pictures and maps of places, and the folder of
// automatic maps), "lastnames.txt" (surnames), "occupations.txt", "death.txt" and "years.txt".
// Each is read once per report run into a table of DescRecord rows; the lookups find the first
// entry of a key.
//
// The files are plain text that users write with any editor, so nothing in them is an error:
// a line that is no comment, heading or key line is description text. What cannot be used (an
// empty file, one that is not text in ANSI, UTF-8 or UTF-16, a line of more than
// MaxDescriptorLine characters, a picture or map that does not exist) is left out with a line
// in the run's notices. Paths may be written as on Windows ("C:\Maps\x.jpg", "maps\x.jpg"):
// ResolveDescriptorPath reads them, relative paths from the custom-files folder.
#pragma once

#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <vector>

namespace rw {

class PhraseProvider;
struct ReportOptions;

// One descriptor entry; the place table uses all five texts, the others Key, Description and
// (occupations and surnames) Picture.
struct DescRecord {
    QString Key;         // the heading upper-cased; a place's coordinates moved to the end
    QString MatchKey;    // places: the heading without its coordinates
    QString Description; // the description lines joined by CR LF
    QString Picture;     // the picture's path as written (a folder of PICPATH in front)
    QString Map;         // places: the map's path, from MAP or the automatic maps
};

// Rows from 1 to count(); row 0 collects what stands before the first heading and is never
// returned by a lookup.
struct DescTable {
    std::vector<DescRecord> rows = std::vector<DescRecord>(1);
    qint32 count() const { return qint32(rows.size()) - 1; }
    const DescRecord& operator[](qint32 row) const { return rows.at(size_t(row)); }
    void clear() { rows.assign(1, DescRecord{}); }
};

// Longer lines of a descriptor file are left out.
inline constexpr qsizetype MaxDescriptorLine = 32 * 1024;

// What a reader needs besides the file: the folder, the case rules and where notices go.
struct DescriptorSource {
    QString folder; // the custom-files folder
    const PhraseProvider* phrases = nullptr;
    QStringList* notices = nullptr; // may be null
};

// The lines of a descriptor file (empty lines kept); none, without a notice, when the file does
// not exist; none, with a notice, when it is empty or not a text file.
QStringList ReadDescriptorFile(const DescriptorSource& source, const QString& name);

// A path as a descriptor file writes it, made usable here: backslashes read as "/", a relative
// path taken from the custom-files folder.
QString ResolveDescriptorPath(const QString& path, const QString& folder);

// The automatic maps of a folder: picture files named after their place ("London, Middlesex,
// England_N51.5_W0.1275.jpg" or "Paris.jpg"), matched without regard to case.
struct AutoMapList {
    QStringList files; // the names as the folder holds them
    QStringList keys;  // the place part of each, upper-cased
    QStringList upper; // each name upper-cased, without its extension
};
AutoMapList LoadAutoMapFiles(const QString& folder, const PhraseProvider& phrases);
// The path of the first map of the place (a Key of the place table), or empty.
QString SeekAutoMapFile(const AutoMapList& maps, const QString& folder, const QString& place,
                        const PhraseProvider& phrases);

// "places.txt": which keys count depends on the place picture and map options.
struct PlaceDescriptors {
    DescTable descs;
    bool MapsAvailable = false; // a MAP line was read, or an automatic map folder held maps
};
PlaceDescriptors LoadPlaceDescs(const DescriptorSource& source, bool pictures, bool maps);
// The entry of a place given as an index key (upper-cased, largest unit first, its
// coordinates behind the first unit, possibly padded with blanks); 0 when none.
qint32 GetPlace(const DescTable& descs, const QString& place);

// "lastnames.txt".
DescTable LoadNameDescs(const DescriptorSource& source, bool pictures);
// The entry of a surname in any letter case; GetNameDescRec compares the key unchanged.
qint32 GetNameDesc(const DescTable& descs, const QString& surname, const PhraseProvider& phrases);
qint32 GetNameDescRec(const DescTable& descs, const QString& key);

// "occupations.txt", "death.txt", "years.txt".
DescTable LoadOccDescs(const DescriptorSource& source, bool pictures);
DescTable LoadDeathDescs(const DescriptorSource& source);
DescTable LoadYearDescs(const DescriptorSource& source);
// The description of a key asked in any letter case, trimmed (occupations, causes of death).
QString GetOccDesc(const DescTable& descs, const QString& key, const PhraseProvider& phrases);
// The entry of an occupation, for its picture; 0 when none.
qint32 GetOcc(const DescTable& descs, const QString& key, const PhraseProvider& phrases);
// The description of a year asked exactly as the year heading writes it.
QString GetYearDesc(const DescTable& descs, const QString& key);

// Which descriptor files hold usable content: the report window offers the description,
// picture and map choices of the index sections only where they do.
struct DescPresence {
    bool PlaceDescsExist = false;
    bool PlacePicsExist = false;
    bool PlaceMapsExist = false;
    bool OccDescsExist = false;
    bool OccPicsExist = false;
    bool YearDescsExist = false;
    bool DeathDescsExist = false;
    bool NameDescsExist = false;
    bool NamePicsExist = false;
};
DescPresence CheckDescsExist(const QString& folder);
// Switches off the description, picture and map choices that the files cannot serve.
void ApplyDescPresence(const DescPresence& has, ReportOptions& options);

} // namespace rw
