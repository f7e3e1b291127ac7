// SectionList: the sections of a report in document order, and the section control file that
// holds them ("rtps.sec" beside the report settings, the default set "custom.con" and the sets
// the user saves).
//
// A row is a standard section (SECT a multiple of ten; DEFAULT says which), a custom section
// written from the user's own text file, or a volume break (a custom row whose FILE is the one
// character ListSep). Standard rows keep their SECT values as a set when the sections editor
// moves them past one another; DEFAULT keeps each row's identity.
//
// The file is lines of KEY:value, written in UTF-16LE with a byte-order mark and CR LF, read in
// whatever encoding its mark announces. A file without LOGICVER is of the old format: it is
// replaced by the standard set (completed and written back) and read once more.
#pragma once

#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <functional>
#include <vector>

namespace rw {

// The codes of the standard sections (DEFAULT of a standard row).
enum SectionCode : qint16 {
    FrontPageSection = 100,
    ContentsSection = 200,
    IntroductionSection = 300,
    PaternalAncestrySection = 400,
    MaternalAncestrySection = 450,
    DescendantsChartSection = 500,
    DirectRelationsCode = 600,
    IndirectRelationsCode = 700,
    AssociatedSectionCode = 720,
    AssociatedIndividualsCode = 750,
    UnconnectedSectionCode = 780,
    UnconnectedIndividualsCode = 800,
    FamilyTreesSection = 900,
    PhotographsSection = 1000,
    PlacesOfRestSection = 1030,
    DocumentsSection = 1060,
    NotesSectionCode = 1100,
    SourcesSectionCode = 1200,
    NameDerivationsSection = 1300,
    OccupationIndexSection = 1400,
    PlaceIndexSection = 1500,
    AtlasSection = 1600,
    DateIndexSection = 1700,
    AnniversaryIndexSection = 1800,
    CausesOfDeathSection = 1900,
    RelationshipPathsSection = 2000,
    IndividualIndexSection = 2100,
};

struct StandardSection {
    qint16 code;
    const char* title; // the English title a row is created with
};
// The standard section of a code; null for a code that is none.
const StandardSection* FindStandardSection(qint16 code);

struct SectionEntry {
    QString FILE;     // introductory text (standard), own text (custom), ListSep (volume break)
    QString TITLE;    // the editor's title
    QString NAME;     // replacement heading (standard), person filter (custom), volume title
    QString PLACE;    // front-page subject line (first row), place filter (custom)
    QString OCC;      // occupation filter (custom)
    qint16 INACT = 0; // custom: 0 always, 1 never, 2 / 3 / 4 with the section before / after / both
    qint16 SECT = 0;  // order key
    qint16 DEFAULT = 0; // the code of a standard row
    bool RepeatIntro = false;

    bool isStandard() const { return SECT % 10 == 0; }
    bool isVolumeBreak() const;
    bool isCustom() const { return !isStandard() && !isVolumeBreak(); }
};

// The rows (index 0 is the first row) and the layout values stored with them.
struct SectionList {
    std::vector<SectionEntry> rows;
    qint16 AutoPrefaces = 0;   // AUTOPREF
    qint16 AutoAppendices = 0; // AUTOAPP
    qint16 PlacePicSize = 2;   // PLACEPIC, steps of half an inch
    qint16 NamePicSize = 2;    // NAMEPIC
    qint16 OccPicSize = 2;     // OCCPIC
    qint16 MapsPerPage = 1;    // MAPSPAGE

    qsizetype size() const { return qsizetype(rows.size()); }
};

// Every missing standard section inserted in front of the first kept row whose SECT is above
// its code (or at the end); an empty list becomes the 27 standard sections in code order.
// titleOf translates a created row's English title (the identity when empty).
void CheckAppendComplete(SectionList& list,
                         const std::function<QString(const QString&)>& titleOf = {});

// What reading a section control file came to.
struct SectionFileOutcome {
    bool ok = false;
    QString error;        // why the file could not be read or written; empty when ok
    QStringList warnings; // what the reader mended (an old file that would not stay rewritten)
};

// Reads the working copy at path into list. A missing file is first copied from defaultSet
// when that exists; a missing or old-format file is replaced by the completed standard set and
// read again, once: when the rewritten file still reads as old, the standard set is used with a
// warning. A standard row whose DEFAULT is no section code is refused as an error naming it.
SectionFileOutcome LoadAppendixConfig(const QString& path, SectionList& list,
                                      const QString& defaultSet = QString(),
                                      const std::function<QString(const QString&)>& titleOf = {});

// The lines of the file for list (the layout in which the file is written).
QStringList SectionFileLines(const SectionList& list);
// Writes list to path (UTF-16LE, byte-order mark, CR LF), through a temporary file; false with
// the reason in error on failure, the old file then untouched.
bool SaveAppendixConfig(const QString& path, const SectionList& list, QString* error = nullptr);

} // namespace rw
