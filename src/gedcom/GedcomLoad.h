// What one GEDCOM load shares between the read loop and the tag parser: the import options that
// steer both, the flags and values the header sets for the rest of the file, and the notices of
// the processing report. One GedcomLoad lives for one read of one file.
#pragma once

#include "core/Notice.h"
#include "gedcom/ImportOptions.h"
#include "store/Records.h"

#include <QString>
#include <QStringList>

#include <utility>
#include <vector>

namespace rw {

// The unrecognised lines a load left out, because it keeps none or because nothing above them
// could keep them, counted by tag.
struct DroppedLines {
    qint64 total = 0;
    std::vector<std::pair<QString, qint64>> byTag; // the most frequent first, equal counts by tag
    bool preserving = false; // unrecognised lines were kept: these had nothing to keep them
};

// The unrecognised lines a load kept as they stood, for the export to write back, counted by
// tag: the editor shows them only in the record's GEDCOM text and the preserved tags.
struct KeptLines {
    qint64 total = 0;
    std::vector<std::pair<QString, qint64>> byTag; // the most frequent first, equal counts by tag
};

// The processing report's notice on a file that ends without its trailer line, which the
// commands that only look at a file give as well.
Notice MissingTrailerNotice();

// The programs whose files the reader adapts to, as the header's SOUR names them.
enum SourceProgram : qint16 {
    NoSourceProgram = -999,
    ProgramFTM = 1,
    ProgramReunion = 2,
    ProgramGeneatique = 3,
    ProgramVelmora = 4,
    ProgramLegacy = 5,
    ProgramDisgen = 6,
    ProgramMinSlakt = 7,
    ProgramFamilyHistorian = 8,
    ProgramTMG = 9,
    ProgramGenbox = 10,
    ProgramRootsMagic = 11,
    ProgramPAF = 12,
};

// A level-0 _PLAC or _PLAC_DEFN record: a place with its coordinates.
struct PlaceDefn {
    QString Place;
    QString Latitude;
    QString Longitude;
};

// The link lines of a GenoPro _INDI record, turned into child and spouse links after the file.
struct GenoProLink {
    QString IndiId;
    QString FamsId;
    QString FamcId;
};

struct GedcomLoad {
    ImportOptions options; // read, never changed, by the reader

    // Set by whoever starts the load.
    bool ReadingGedcom = true;      // a GEDCOM file (not the project file) is read
    bool RebuildActive = false;     // the project is written as GEDCOM and read back
    bool ReplaceRecordMode = false; // the merge feeds single records to replace project rows
    QString MergeIdPrefix;          // prefix of the identifiers of a file read into slot 1
    // The folder that holds the load's cache folders (embedded objects are decoded into its
    // "Decoded Object Files"): the project's folder. Empty: embedded objects stay undecoded.
    QString CacheFolder;
    // An object whose file is in the cache folder already, with the same bytes, takes that file
    // and writes nothing: for a folder that the same files are read into at every load (the
    // report program's image store). Off: the files there are left alone and passed over.
    bool ReuseDecodedObjects = false;
    QString GedcomFile; // the file being read; its folder is searched for the media it names
    // False: the store is read for a report model alone and let go once the model is built, so
    // no back references are made (the model tells the sources cited from notes and places from
    // the citations themselves).
    bool MakeBackReferences = true;
    // True: the texts and rows of the persons' names, events and the places of those events
    // are kept apart from the rest (TextPool's Passing lane), for a build that gives them back
    // as it passes them (the report's read, whose store goes once the model is built).
    bool PlacePassingRecords = false;
    // Whose import options dialog the processing report's advice names.
    ImportOptionsOwner OptionsOwner = ImportOptionsOwner::Editor;

    // Set while the file is read.
    qint16 SourceProgramCode = NoSourceProgram;
    bool AnselInput = false;
    bool BlobGroupsReversed = false;
    bool AutoPreserveTags = false;
    bool UnsupportedVersion = false; // the header's GEDC VERS is 6.0
    bool TrailerSeen = false;
    std::vector<PlaceDefn> PlaceDefns = std::vector<PlaceDefn>(1);       // from entry 1
    std::vector<GenoProLink> GenoProLinks = std::vector<GenoProLink>(1); // from entry 1

    // The processing report: one notice per problem met in the file, put into the interface
    // language where it is shown.
    Notices notices;
    DroppedLines dropped;  // also named in the notices
    KeptLines kept;        // also named in the notices
    qint64 lineNumber = 0; // physical line being read, for the notices
    // The tag and value of the line read after the one being parsed, valid while that line is
    // parsed; empty at the end of the file and when lines are fed one by one.
    QStringView NextTag;
    QStringView NextValue;
};

} // namespace rw
