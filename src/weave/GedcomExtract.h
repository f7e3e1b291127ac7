// GedcomExtract: one record of the open project as the GEDCOM text the export writes for it,
// laid out for the record view: one line per GEDCOM line, indented five blanks per level, and
// the pointer lines (a FAMC, HUSB, SOUR, NOTE ... line whose value is the id of a record of the
// project) marked with the record they lead to and its name.
#pragma once

#include "store/Records.h"

#include <QString>

#include <vector>

namespace rw {

class DisplayContext;
struct EditorSettings;

// The record kinds a view shows, by the dialog protocol's codes.
namespace ExtractKind {
inline constexpr qint16 Individual = 0;
inline constexpr qint16 Family = 1;
inline constexpr qint16 Note = 6;
inline constexpr qint16 Source = 7;
inline constexpr qint16 Repository = 21;
inline constexpr qint16 Submitter = 24;
} // namespace ExtractKind

// "Individual", "Family", "Note", "Source", "Repository", "Submitter"; empty for another code.
QString ExtractViewWord(qint16 kind);

// The record's text as the export writes it for a file (lines ended by CR LF), with the export
// settings of the editor's settings.
QString RenderRecordText(DisplayContext& d, const EditorSettings& settings, qint16 kind, Row row);

struct ExtractLine {
    QString text;      // indented
    Row targetRow = 0; // the record a pointer line leads to, 0 for none
    qint16 targetKind = -1;
    QString name; // " = " and the name of that record
    bool followable() const { return targetRow > 0; }
};

// The lines of a record text; the first line (the record's own) is never a pointer line.
std::vector<ExtractLine> ExtractLines(DisplayContext& d, const QString& recordText);

} // namespace rw
