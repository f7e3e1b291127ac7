// The candidates of the record kinds without names and dates: notes, sources, repositories and
// submitters, scored by the similarity of their texts (the note text; a source's title, author,
// publication and text, those present on both sides; a repository's or submitter's name). A
// note loses two points for each of its citations whose source is not matched to a source the
// project note cites. The best match is the highest stored score at or above the threshold,
// the lowest project row among equal ones. A pair is scored only when one of its fields can
// reach the threshold (merge/WordCandidates.h: at most a hundred of them, those sharing the most
// words), or every pair as the reference of that lookup. A record with none of these texts has
// nothing to score: it is paired with a project record of the same empty kind that renders the
// same lines, the one with its identifier first.
#pragma once

#include "merge/CandidateMatrix.h"
#include "merge/MergeData.h"
#include "merge/TextSimilarity.h"

namespace rw {

class RecordStore;
struct SlotTables;

class RecordCandidates {
public:
    RecordCandidates(RecordStore& store, MergeData& data, const MergeOptions& options, bool rematch,
                     bool rematchUnaltered, MergeJob& job, bool everyPair = false);
    // Scores the kind's pairs and writes its match rows; false when cancelled. The duplicate
    // claims are the caller's next step.
    bool match(MergeKind kind);
    const CandidateMatrix& matrix() const { return matrix_; }

private:
    bool admitted(MergeKind kind, Row incoming) const;
    bool projectAdmitted(MergeKind kind, Row project) const;
    qint32 rawScore(MergeKind kind, Row incoming, Row project) const;
    void pairEmptyRecords(MergeKind kind);

    RecordStore& store_;
    SlotTables& incoming_;
    SlotTables& project_;
    MergeData& data_;
    const MergeOptions& options_;
    bool rematch_;
    bool rematchUnaltered_;
    MergeJob& job_;
    qint16 threshold_;
    bool everyPair_;
    CandidateMatrix matrix_;
    // The texts compared, copied once per kind (fields of sources in TITL, AUTH, PUBL, TEXT).
    std::vector<std::vector<QString>> incomingTexts_, projectTexts_;
    std::vector<std::vector<PreparedText>> incomingWords_, projectWords_; // over the texts
    // Notes: the sources each note cites, as rows of its slot.
    std::vector<std::vector<Row>> incomingCited_, projectCited_;
};

} // namespace rw
