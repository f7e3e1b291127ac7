// Record rewriting: one stored record rebuilt from GEDCOM text. The record keeps its identifier;
// everything else is emptied and filled again by the tag parser, line by line, as a file read
// would fill it. Written into the project (slot 0), the pointers that name incoming records are
// replaced by the identifiers those records take in the project: the LockRef of their match
// row, else the matched project record's; a pointer to a record that will not be in the project
// (unmatched and not taken up, declined, rejected, or not in the incoming data) is left out with
// its line. A link to an incoming media record is left out too: media records are not merged.
#pragma once

#include "merge/MergeData.h"

#include <memory>

namespace rw {

class RecordStore;
class RecordReplacer;
struct GedcomLoad;

class RecordRewriter {
public:
    RecordRewriter(RecordStore& store, const MergeData& data, bool aliasMode = false);
    ~RecordRewriter();
    // MergeReplaceRecord: rebuilds record `row` of the kind in the slot from text (lines ended
    // by CR LF, CONT and CONC lines allowed). The active slot is kept.
    void MergeReplaceRecord(int slot, MergeKind kind, Row row, const QString& text);
    // The lines the last call left out (pointer lines that name no project record).
    int linesLeftOut() const { return leftOut_; }

private:
    // The value of a pointer line in the project, empty to leave the line out.
    QString translated(QStringView tag, QStringView value) const;

    RecordStore& store_;
    const MergeData& data_;
    bool aliasMode_;
    std::unique_ptr<GedcomLoad> load_;
    std::unique_ptr<RecordReplacer> parser_;
    int leftOut_ = 0;
};

// Folds the CONT and CONC lines of a record text into the lines above them; the pieces of the
// text, the folded ones emptied.
QStringList FoldContinuations(const QString& text);
// The tag and the value of a piece: the tag ends at a blank or at a line break.
void PieceTagValue(QStringView piece, QStringView& level, QStringView& tag, QStringView& value);

} // namespace rw
