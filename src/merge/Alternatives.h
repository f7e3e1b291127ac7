// The alternatives of one incoming record: every project record the matching listed as a
// candidate for it, with its score, and the replacement of the record's match by one of them.
// A candidate that is already the match of an incoming record is "held"; choosing it takes it
// from that record, which is left without a match.
#pragma once

#include "merge/MergeData.h"

#include <QStringList>

#include <functional>

#include <vector>

namespace rw {

class RecordStore;
class DisplayContext;

struct AlternativeRow {
    Row project = 0;    // the candidate's row in the project
    int score = 0;      // its score as the candidate list holds it
    int shownScore = 0; // a listed 95 is shown as 100 when the two records render alike
    bool held = false;  // the current match of an incoming record (this one's included)
    QStringList cells;  // the kind's text columns, in order
};

struct AlternativeList {
    std::vector<AlternativeRow> rows; // by shown score, highest first; equal scores keep list order
    int current = -1;                 // the row of the incoming record's current match, -1 none
};

// The candidates of incoming row `incoming`. A record an applied step already merged into is
// left out; an empty candidate list offers the current match alone. Families show the wife
// first when wifeFirst is set. The cells by kind:
//   individual: name (surname first), birth year, the parents of the first child link;
//   family: partners, marriage year; note: identifier, text; source: identifier, title;
//   repository: identifier, name; submitter: "name [identifier]".
AlternativeList LoadAlternatives(RecordStore& store, const MergeData& data, MergeKind kind,
                                 Row incoming, bool wifeFirst);

// A record as the merge windows name it: an individual or a family by its display name, the
// others by their text, title or name, each followed by its identifier in square brackets.
QString MergeRecordTitle(RecordStore& store, int slot, MergeKind kind, Row row);

// The question that names the match choosing a candidate of a note, source, repository or
// submitter replaces; empty when the candidate is nobody's match. (Individuals and families show
// their effects instead: ImpactOfAlternative.)
// gui translates the fixed texts and labels.
QString AlternativeQuestion(RecordStore& store, const MergeData& data, MergeKind kind, Row incoming,
                            Row project, const std::function<QString(const QString&)>& gui);

// Makes project row `project` the match of `incoming` with the listed score: the record that
// held the project row loses its match (unmatched, scores and year 0, its confirmation taken
// back), the incoming record's lines are lined up with the new match and its shown score is
// brought up to date. Answers the row that lost its match, 0 for none.
Row ReplaceMatch(RecordStore& store, MergeData& data, MergeKind kind, Row incoming, Row project,
                 qint16 score);

} // namespace rw
