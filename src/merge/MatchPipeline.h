// The matching of a merge: every record of the incoming file (slot 1) scored against the
// project's records of its kind (slot 0), leaving one match row per incoming record with its
// best project record, its score and its candidates. The stages run in a fixed order: name
// rows; repository, source, note and submitter candidates; individual candidates; families
// from their spouses and children; a cross-check of individuals with the evidence of their
// families; duplicate claims; spouse families whose spouse is new; and the impact of each match
// on its project record.
//
// The pair loops run on worker threads and every result is the same as one thread's. Only the
// pairs that can matter are scored and kept: an incoming note, source, repository or submitter
// against the project records whose texts share enough of its words (merge/WordCandidates.h),
// an incoming individual against the project individuals that its names, sex and years can
// reach the threshold with (merge/IndividualCandidates.h), an incoming family against the families
// of its members' candidates and those that strangers alone lift to the threshold; a pair scoring
// below the threshold is scored again where a later stage reads it, and the cross-check visits only
// pairs that reach the threshold or have family evidence that can lift them there. An individual
// or a family keeps its hundred best candidates (merge/CandidateMatrix.h).
#pragma once

#include "merge/CandidateMatrix.h"
#include "merge/MergeData.h"
#include "merge/NameScore.h"

#include <memory>

namespace rw {

class RecordStore;
class IndividualCandidates;
class DisplayContext;

struct MatchModes {
    bool rematch = false;          // "Rematch All": tables kept, rows reset
    bool rematchUnaltered = false; // "Rematch Unaltered": rows the user chose are kept
};

class MatchPipeline {
public:
    MatchPipeline(RecordStore& store, MergeData& data, const MergeOptions& options,
                  MatchModes modes, MergeJob& job);
    ~MatchPipeline();

    // True when every stage ran; false when the job was cancelled (the tables are then partly
    // rebuilt: the caller drops the merge or reads the comparison file again).
    bool DoMergeMatches();

    // The stages of DoMergeMatches, for tests that stop between them.
    void prepare();
    bool loadNameRows();
    bool matchRecords(MergeKind kind);
    bool matchIndividuals();
    bool matchFamilies();
    bool crossCheck();
    // The incoming families chosen again after the cross-check moved a member's match.
    bool rechooseMovedFamilies(const std::vector<Row>& firstMatches);
    void UnmatchNewSpouseFams();
    bool alignRecords();
    bool assessImpacts();

    // Every pair of individuals and of families scored, as the reference for the lookups the
    // pair loops use instead.
    void scoreEveryPair(bool on) { everyPair_ = on; }

    const std::vector<MergeNameRow>& incomingNames() const { return in_.names; }
    const std::vector<MergeNameRow>& projectNames() const { return proj_.names; }
    // The pair score of two individuals as stored (0 for a pair not scored).
    qint32 individualScore(Row incoming, Row project) const;
    qint32 familyScore(Row incoming, Row project) const;
    // The scores of family pairs as a stage that chooses families works them out.
    std::vector<qint32> familyScores(const std::vector<std::pair<Row, Row>>& pairs);

private:
    class FamilyLookup;
    class Memberships;
    class IncomingChildren;
    class FamilyScoring;
    struct Family {
        Row husband = 0, wife = 0;
        std::vector<Row> children;
        // A project family's children by row, each with its place among them.
        std::vector<std::pair<Row, quint32>> byRow;
        qint16 marriageYear = 0;
    };
    // An incoming child's best part in a family pair, by its place; only parts above 0 are
    // listed.
    using ChildPart = std::pair<size_t, int>;
    struct Side {
        std::vector<MergeNameRow> names;
        std::vector<qint32> pathIds;
        // The people of the other side that each person's path leads to from the other side's
        // anchor, in row order; empty for a person without a path.
        std::vector<std::vector<Row>> along;
        std::vector<qint32> sexIds; // 0 for no sex given
        std::vector<Family> families;
    };

    bool incomingTakesPart(MergeKind kind, Row row) const;
    bool individualAdmitted(Row incoming) const;
    // The name scores of one incoming individual against the project's names, each worked out
    // once (indexed by name id; -1 not yet).
    struct NameMemo {
        std::vector<qint8> surname, given;
    };
    // With the lookup the name scores of names it knows unrelated are 0 at once.
    double pairScore(Row incoming, Row project, NameMemo* memo = nullptr,
                     const IndividualCandidates* lookup = nullptr) const;
    // The points of the pair's own facts (names, years, sex), 100 when all agree.
    int pairTotal(Row incoming, Row project, NameMemo* memo = nullptr,
                  const IndividualCandidates* lookup = nullptr) const;
    // The pairs of an incoming individual that reach the threshold, in project row order: those
    // of its best candidates and maybe some others.
    void scoreCandidates(Row incoming, const IndividualCandidates& lookup, NameMemo* memo,
                         std::vector<std::pair<Row, double>>& scored) const;
    // How far the level of the candidate lookup falls in one step.
    static constexpr int LevelStep = 5;
    // Both have a path from their anchors, and neither leads to the other in the other tree.
    bool pathsDiffer(Row incoming, Row project) const;
    // The relationship path filter keeps the pair out: the paths differ and so do its facts.
    bool pathFilterSkips(Row incoming, Row project) const;
    // The score of an individual pair that reached the threshold, 0 for any other pair: the
    // family scores count a pair below the threshold as none.
    qint32 memberScore(Row incoming, Row project) const;
    int matchedSpouses(Row incomingFamily, Row projectFamily) const;
    // Chooses the project family of each incoming family of `rows`, then settles the claims.
    bool chooseFamilies(const std::vector<Row>& rows);
    static int StrangersScore(const Family& a, bool husband, bool wife);
    void childParts(Row incomingFamily, Row projectFamily, std::vector<ChildPart>& parts) const;
    void assist(double& score, MergeKind kind, Row incoming, Row project) const;
    bool findAnchors();
    void loadFamilies(const SlotTables& slot, Side& side, bool project);
    std::vector<Row> linkedTo(Row incomingFamily, const Memberships& memberships) const;
    bool goOn() const;
    bool checkClaims(MergeKind kind);

    RecordStore& store_;
    SlotTables& incoming_;
    SlotTables& project_;
    MergeData& data_;
    const MergeOptions& options_;
    MatchModes modes_;
    MergeJob& job_;
    qint16 threshold_ = 25;
    bool everyPair_ = false;
    std::unique_ptr<DisplayContext> display_;
    Side in_, proj_;
    qint32 nameIds_ = 0; // the highest name id of both sides
    CandidateMatrix indiMatrix_, famMatrix_;
    // Project individuals by their first spouse family and first parent family.
    std::vector<std::vector<Row>> bySpouseFamily_, byParentFamily_;
    // The children of the project families with more than an individual keeps as candidates.
    class ChildGroups;
    std::unordered_map<Row, std::unique_ptr<ChildGroups>> childGroups_;
    // The large incoming families while a stage scores family pairs (FamilyScoring).
    std::unordered_map<Row, std::unique_ptr<IncomingChildren>> largeIncoming_;
};

} // namespace rw
