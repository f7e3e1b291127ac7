// PartnerRelations: whether the two partners of a marriage are related by blood, and how the
// second is related to the first (a second cousin, a half-brother, a great-aunt), named in the
// report language.
//
// The answer is the relationship that a breadth-first search finds first: upwards from the
// first partner through the parent families, every ancestor reached once with the first path
// that reaches it; then downwards from the first partner and from each ancestor in the order
// they were reached, until the second partner is met. Downwards, the search meets the second
// partner from the ancestor with the fewest steps down to them (the earliest-reached of those
// at equal distance), so the search here walks the second partner's parents upwards instead,
// level by level, and stops at the first level that holds an ancestor of the first partner:
// the same relationship, without a walk over every descendant of every ancestor.
//
// Everything that does not depend on the couple is made once per run, when the object is made:
// the parent lists of every person with the kind of each step, a stand-in mother for each
// family with several children and no recorded parent (so that siblings without known parents
// are found related), which persons a walk may go through (not withheld, within the report's
// generation and distance limits), and the work tables. A search reads the model only: it
// adds no person, changes no link and leaves nothing behind, whatever happens.
#pragma once

#include <QString>
#include <QtGlobal>

#include <functional>
#include <memory>
#include <vector>

namespace rw {

class Population;
class RelationshipNames;
class ReportModel;
class RunContext;

// The report's limits on the walks: empty hooks limit nothing.
struct RelationSearchLimits {
    // GenerationLimited (generation): the generation, relative to the subject, lies beyond the
    // report's ancestor or descendant limit.
    std::function<bool(qint32 generation)> generationLimited;
    // DistanceLimited (person): the report goes no further from that person.
    std::function<bool(qint32 person)> distanceLimited;
};

// What the search found of the second partner.
struct PartnerFinding {
    bool related = false;
    qint32 generation = 0; // relative to the first partner: parents -1, children +1
    qint32 lateral = 0;    // downward steps taken at or above the first partner's generation
    QString path;          // the relationship path from the first partner, in RelPath letters
};

class PartnerRelations {
public:
    PartnerRelations(const ReportModel& model, const Population& population,
                     const RelationshipNames& names, RunContext& context,
                     RelationSearchLimits limits = {});
    // A second searcher over the index of `shared`, for another thread: the same answers, its
    // own work tables, names and run (whose reporter hears its errors).
    PartnerRelations(const PartnerRelations& shared, const RelationshipNames& names,
                     RunContext& context);
    ~PartnerRelations();

    // FindIncestRelationship: the name of person2's blood relationship to person1, or the
    // empty text when they share no ancestry the search can see, or it was cancelled.
    QString FindIncestRelationship(qint32 person1, qint32 person2);

    // Its two steps: the search, and GetIncestRelDesc, the finding named in the report language.
    PartnerFinding Find(qint32 person1, qint32 person2);
    QString GetIncestRelDesc(const PartnerFinding& finding, qint32 person1, qint32 person2) const;

    // The stand-in mothers made for families without partners (for tests and statistics).
    qint32 standInCount() const;

private:
    struct Index;
    struct Work;
    PartnerFinding find(qint32 person1, qint32 person2);
    QString describe(const PartnerFinding& finding, qint32 person1, qint32 person2) const;
    bool active();

    const ReportModel& model_;
    const Population& pop_;
    const RelationshipNames& names_;
    RunContext& context_;
    RelationSearchLimits limits_;
    std::shared_ptr<const Index> index_;
    std::unique_ptr<Work> work_;
};

} // namespace rw
