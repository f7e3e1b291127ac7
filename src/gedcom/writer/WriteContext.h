// WriteContext: what every GEDCOM record writer reads while it writes one export or one record
// text: the record store (its active slot), the line writer, the export target and settings, the
// flags of the running command and the per-export state. The export driver and the record text
// renderers make one and pass it by reference; nothing of it lives in statics.
#pragma once

#include "gedcom/writer/GedcomWriter.h"
#include "store/IdIndex.h"
#include "store/RecordStore.h"

#include <QDateTime>
#include <QStringList>

#include <functional>
#include <optional>
#include <vector>

namespace rw {

struct DateParserContext;
class ReportProgramError;
struct ProjectProgress;

// Export target codes (the entries of the export menus).
enum ExportTargetCode : qint16 {
    TargetRootweave = 0,
    TargetGedcom55 = 1,
    TargetGedcom55Embedded = 2,
    TargetGedcom55Minimal = 3,
    TargetGedcom551 = 4,
    TargetFamilyHistorian = 5,
    TargetLegacy = 6,
    TargetMasterGenealogist = 7,
    TargetPaf = 8,
    TargetRootsMagic = 9,
    TargetGenbox = 10,
    TargetBrannoch = 11,
    TargetFamilyTreeMaker = 12,
    TargetFamilyTreeGsp = 13,
    TargetDisgen = 14,
};

// The header's DEST value of a target.
QString ExportDestination(int target);

// The export settings of the editor's settings file.
struct ExportSettings {
    ExportCharSet charSet = ExportCharSet::Utf8; // EXEN
    qint16 relativePaths = 0;                    // ExRP
    qint16 unknownTags = 1;                      // EXUT: 0 dropped, 1 as found, 2 as notes
    qint16 sensitiveText = 2;         // EXPS: 0 neither, 1 sensitive, 2 sensitive and private
    qint16 confidential = 2;          // EXRE: 0 no restricted records, 1 confidential, 2 all
    qint16 addrWithPlac = 0;          // EXAP
    qint16 datesAsEntered = 1;        // EDAI
    qint16 unlinkedNotes = 1;         // EULN
    qint16 mergePrivateAsRecords = 0; // MePR, the merge's option for private notes and sources
};

// What the running command is.
struct WriteFlags {
    bool gedExportActive = false;    // a GEDCOM export to a file runs (restrictions apply)
    bool branchExportActive = false; // only the records of the branch are written
    bool rebuildActive = false;      // the project rebuild's own export
    bool mergeAnalysisMode = false;  // renderings for the merge comparison
    bool aliasMergeMode = false;     // renderings for the aliases dialog
    // A merge rendering of a record new to the project, with the lines kept from the program it
    // came from, so that they come into the project with it as an import would keep them.
    bool preservedLines = false;
};

// The records of the branch that a branch export keeps (filled by the branch analysis).
struct BranchMembers {
    IdIndex individuals, families, sources, repositories, notes, submitters;
    // By media row: the objects that the branch's records show (a shared object record is
    // written when one of its rows is here; an unlinked object never is).
    std::vector<char> media;
    bool hasMedia(Row row) const
    {
        return row >= 0 && size_t(row) < media.size() && media[size_t(row)];
    }
};

// Where each sub-record of a rendered record begins, for the merge comparison (line numbers
// count from 1 in the rendered text).
struct LineMapEntry {
    QString id;
    qint64 line = 0;
};
struct EventLineMapEntry {
    QString tag;
    QString identifying; // the descriptor of an attribute, else the event's type
    qint32 year = 0;     // 0 when the date has no year
    qint64 line = 0;
};
struct MediaLineMapEntry {
    QString fileName; // without its folder
    QString title;
    QString date;
    qint64 line = 0;
};
struct MergeLineMaps {
    std::vector<LineMapEntry> famc, fams, chil;
    std::vector<EventLineMapEntry> events;
    std::vector<MediaLineMapEntry> media;
    void clear() { famc.clear(), fams.clear(), chil.clear(), events.clear(), media.clear(); }
};

// What an export could not write for its target: how often, with the first as an example.
struct LeftOutCount {
    qint64 count = 0;
    QString first;
    // example() gives the text of the first; it is not asked again.
    template <class F> void note(F&& example)
    {
        if (count++ == 0)
            first = example();
    }
};

// Pointers an export left out because the project has no record for them.
struct MissingTargets {
    static constexpr int MaxShown = 5;
    qsizetype count = 0;
    QStringList shown; // the first few, as "WIFE @I99@"
    void note(QStringView tag, QStringView id);
};

struct WriteContext {
    WriteContext(RecordStore& store, GedcomWriter& out, ReportProgramError& reporter)
        : store(store), out(out), reporter(reporter)
    {
    }

    RecordStore& store;
    GedcomWriter& out;
    ReportProgramError& reporter;
    int target = TargetRootweave;
    ExportSettings settings;
    WriteFlags flags;
    const BranchMembers* branch = nullptr; // read while flags.branchExportActive
    // The date check of the line writer; without one every date is written as stored.
    const DateParserContext* dates = nullptr;
    // The moment of the export, for the header's DATE and TIME; none: when the header is
    // written. (Reading the clock in local time costs a look at the time zone file, too much for
    // every record a merge renders.)
    QDateTime now;

    // Lines go to an export file (GedToFile -1) rather than into a record's text.
    bool writingFile = false;
    // The export's progress window, which long steps (embedding a picture) name; none: quiet.
    const ProjectProgress* progress = nullptr;

    // Per-export state.
    std::vector<bool> noteRefWritten; // one per note row: a pointer to it went to the file
    // The note rows in the order their first pointers went to the file: the note records follow
    // it, so that a reader that numbers notes as it meets them reads them back in the same order.
    std::vector<Row> notesByFirstRef;
    // The same for the object records of the own dialect and their links.
    std::vector<bool> mediaLinked;
    std::vector<Row> mediaByFirstLink;
    // Preserved-line groups given back during a rendering (an export marks the rows themselves).
    std::vector<bool> renderedTags;
    QString exportBaseFolder; // the output file's folder with "/", for relative media paths
    std::vector<qint32> sharedMediaNumber; // per media row: its shared record (targets 2 and 5)
    std::vector<QString> sharedMediaRows;  // per shared record: ListSep list of its media rows
    // The identifier number each shared record is written with, 0 until its first link (from
    // 1; records numbered in the order of their first links, which is the order a reader meets
    // them), and the shared records by that number.
    std::vector<qint32> sharedMediaIdNumber;
    std::vector<qint32> sharedMediaByIdNumber;
    // The media rows whose structures are being written: a link back to one of them through its
    // own notes and citations is not written again (it would never end).
    std::vector<Row> openMedia;
    int embedPixelLimit = 0; // embedded pictures: the longest side in pixels, 0 for no limit
    // Writes the embedded object of shared record number from file (the embedded-objects
    // target); without one the record carries no object data.
    std::function<void(WriteContext& c, qint32 number, const QString& file)> saveBlob;
    // What the export left out and its caller should hear of (media files not embedded).
    QStringList notices;
    // Media rows whose citations the target's media links could not carry (an entry for each
    // link written).
    std::vector<Row> mediaCitationsLeftOut;
    // Values of standard events that the target has no place for (1 DEAT Whitesides Cemetery
    // goes out as 1 DEAT Y), and kinds of child links it has no word for (a link of unknown
    // kind reads back as a birth link), counted in a file export.
    LeftOutCount eventValuesLeftOut;
    LeftOutCount pedigreesLeftOut;
    // E-mail, fax and web addresses, which GEDCOM 5.5 has no lines for.
    LeftOutCount contactsLeftOut;
    // The submitter identifiers of the slot, for the SUBM, ANCI and DESI pointer tests (built
    // at the first test of an export).
    IdIndex submitterIds;
    bool submitterIdsBuilt = false;
    // Per family row, what SkipFamExport found (0 not asked yet, 1 kept, 2 left out): the
    // branch does not change during an export, and each member's pointer asks again.
    std::vector<qint8> branchFamilySkip;
    // Per place library row: the address prefixes its combined PLAC values had (Legacy and
    // Roots Magic place definitions), each preceded by ListSep.
    std::vector<QString> placeDefnPrefixes;
    MissingTargets missingTargets;
    bool marrLineWritten = false; // the family's events wrote a MARR line
    // While a family's events are written: its marriage status (1 married, -1 not, 0 unknown).
    std::optional<qint16> familyMarried;
    MergeLineMaps* lineMaps = nullptr; // filled while flags.mergeAnalysisMode

    SlotTables& t() { return store.active(); }
    const SlotTables& t() const { return store.active(); }
    bool minimal() const { return target == TargetGedcom55Minimal; }
    // The target writes an event that happened without a value as its tag alone ("1 MARR"),
    // where the others write "1 MARR Y".
    bool plainAsserted() const
    {
        return target == TargetLegacy || target == TargetMasterGenealogist ||
               target == TargetRootsMagic || target == TargetFamilyTreeMaker;
    }
    bool mergeModes() const { return flags.mergeAnalysisMode || flags.aliasMergeMode; }
    // The lines kept from other programs are written: not in the merge's renderings, but for
    // a record the merge brings in.
    bool writesPreserved() const { return !mergeModes() || flags.preservedLines; }
};

} // namespace rw
