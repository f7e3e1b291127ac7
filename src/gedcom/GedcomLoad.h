// What one GEDCOM load shares between the read loop and the tag parser: the import options that
// steer both, the flags and values the header sets for the rest of the file, and the notices of
// the processing report. One GedcomLoad lives for one read of one file.
#pragma once

#include "store/Records.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace rw {

// The GEDCOM import options, under their settings keys (the import options file holds them as
// KEY=value lines). A reader reads them and never changes them.
struct GedcomImportOptions {
    qint16 AJPD = 0; // split ")) Occupation: " out of a PLAC below an OCCU with no description
    qint16 ATTR = 0; // _ATTR lines are read as EVEN
    qint16 CVPS = 0; // private sources become shared sources
    qint16 CVSL = 0; // the TEXT and notes of a private source stay with the shared source
    qint16 HTMS = 0; // HTML is cleaned out of values that contain "</"
    qint16 HTKF = 0; // the HTML clean-up keeps the simple mark-up
    qint16 IETC = 0; // sensitive and private text convention, 0 to 5
    qint16 NOCO = 0; // place values get the standard comma form
    QString PSNT;    // tags read as NOTE, blank-separated, a blank before the first and after the last
    qint16 PUNT = 0; // unrecognised tags are kept as preserved tags
    qint16 RPIN = 1; // a child relationship "PRIV" is read as NATU
    qint16 SPCO = 0; // a blank before the value of each CONC line
    qint16 SUNC = 0; // partial unwrap: a CONT after a value ending in ">" joins as CONC
    qint16 UNWC = 0; // full unwrap: every CONT with text joins as CONC
};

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
    GedcomImportOptions options;

    // Set by whoever starts the load.
    bool ReadingGedcom = true;     // a GEDCOM file (not the project file) is read
    bool RebuildActive = false;    // the project is written as GEDCOM and read back
    bool ReplaceRecordMode = false; // the merge feeds single records to replace project rows
    QString MergeIdPrefix;          // prefix of the identifiers of a file read into slot 1

    // Set while the file is read.
    qint16 SourceProgramCode = NoSourceProgram;
    bool AnselInput = false;
    bool BlobGroupsReversed = false;
    bool AutoPreserveTags = false;
    bool UnsupportedVersion = false; // the header's GEDC VERS is 6.0
    bool TrailerSeen = false;
    std::vector<PlaceDefn> PlaceDefns = std::vector<PlaceDefn>(1);    // from entry 1
    std::vector<GenoProLink> GenoProLinks = std::vector<GenoProLink>(1); // from entry 1

    // The processing report: one notice per problem met in the file.
    QStringList notices;
    qint64 lineNumber = 0; // physical line being read, for the notices
};

} // namespace rw
