// Datasheets: the six datasheet commands of the editor, each one PDF document. A single sheet of
// the current individual or family, a blank form, or a set: the current person's sheet followed
// by the sheets of the ancestors and then of the descendants, generation by generation, over as
// many generations as the datasheet settings ask (the family set: the families the partners come
// from, then the families the children founded). Every sheet of a relative says in its subtitle
// how it is reached ("Father of" and a name).
//
// A relative reached along two lines gets a sheet each time; a relative who stands already on
// the line that reaches him (a loop in the data: a person recorded as his own ancestor) is not
// walked again, so that every walk ends. A set is planned before anything is drawn: one that
// would hold more sheets than a document of a set holds is refused in words, with nothing drawn
// and the report settings as they were.
#pragma once

#include "datasheets/DatasheetDocument.h"

#include <vector>

namespace rw {

class DisplayContext;

enum class DatasheetCommand {
    Individual,      // "Individual Datasheet"
    IndividualSet,   // "Individual Datasheets (Multi-Generation)"
    BlankIndividual, // "Blank Individual Datasheet"
    Family,          // "Family Datasheet"
    FamilySet,       // "Family Datasheets (Multi-Generation)"
    BlankFamily,     // "Blank Family Datasheet"
};

// One sheet of a set after the first: an individual row, or a family row (negative: the family
// seen from the wife), and its subtitle.
struct DatasheetSetEntry {
    Row row = 0;
    QString subtitle;
    qsizetype origin = -1; // the entry it was reached from; -1 the starting point
};

// The most sheets that one direction of a set (ancestors, descendants) holds.
inline constexpr qsizetype MostSheetsInADirection = 32767;

// The generations a setting asks for: 0 none, 1 to 10, 11 all (9,999).
int DatasheetGenerations(qint16 setting);

// A set that would hold more sheets in one direction than the most.
struct DatasheetSetTooLarge {
    QString message;
};

// The sheets of a set after its first, in drawing order. earlier and later are settings as
// kept (11: all). Throws DatasheetSetTooLarge.
std::vector<DatasheetSetEntry> IndividualSetEntries(DisplayContext& d, Row person, qint16 earlier,
                                                    qint16 later);
std::vector<DatasheetSetEntry> FamilySetEntries(DisplayContext& d, Row family, qint16 earlier,
                                                qint16 later);

// Where the editor puts a project's datasheets: its folder "Datasheets".
QString DatasheetFolder(const QString& projectFolder);

// Runs one command for the current individual or family (rows of the open project, slot 0;
// ignored by the blank forms) into one document, as the editor's Datasheets menu does. The
// report options lend the PDF engine and the orientation for the run's length and are as they
// were afterwards, whatever happened.
DatasheetOutcome MakeDatasheets(DisplayContext& d, ReportOptions& options,
                                const EditorSettings& settings, DatasheetCommand command,
                                Row current, DatasheetOutput output);

} // namespace rw
