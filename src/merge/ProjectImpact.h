// The impact of a match on its project record, shown as the match's percentage: a top match
// (score 95) becomes 100 when its records render the same once the incoming pointers are read
// through the matches, 97 when every line facing a project line in the aligned comparison says
// the same (the incoming record only adds lines), and stays 95 otherwise. Other scores are shown
// as they are.
#pragma once

#include "merge/RecordComparison.h"

namespace rw {

class ImpactAssessor {
public:
    ImpactAssessor(RecordStore& store, const MergeData& data);
    ~ImpactAssessor();
    void SetProjectImpact(MergeKind kind, Row incomingRow, Row projectRow);
    // The ShownScore for a score of 95 between two records.
    qint16 impactOf(MergeKind kind, Row incomingRow, Row projectRow);
    // Whether the two records render the same once the incoming pointers are read through the
    // matches.
    bool sameData(MergeKind kind, Row incomingRow, Row projectRow);

private:
    RecordStore& store_;
    MergeData& data_;
    std::unique_ptr<DisplayContext> display_;
    MergeRenderer renderer_;
    MergeEquivalence equivalence_;
    RecordComparison comparison_;
};

} // namespace rw
