// ReportOrder: the persons of each branch (latch) and generation of a report, in report order.
//
// A person is written in the branch of its latch root. That is not always the branch whose run
// of the sorted person index holds it: a person reached first from one root and then given to
// another sits in the first root's run, and a root that the analysis gave up as a branch heads
// none. The walk therefore takes every placed person by the branch of its root (or, when its
// root heads no branch, by the branch it was reached from), so that nobody placed in the report
// order is left out or written twice.
#pragma once

#include <QtGlobal>

#include <functional>
#include <vector>

namespace rw {

class Population;

class BranchIndex {
public:
    explicit BranchIndex(const Population& population);
    // The branch (LatchList row) a person is written in; 0 when none.
    qint32 of(qint32 person) const;

private:
    const Population& pop_;
    std::vector<qint32> latchOfRoot_; // by root person; 0 where a person heads no branch
};

// Every placed person of the branches first to last (rows whose root is not positive are
// skipped), branch by branch, in the given order of generations, in report order within each;
// visit (latch, generation, person) returns false to stop the walk.
void ForEachBranchPerson(
    const Population& population, qint32 first, qint32 last, const std::vector<qint32>& generations,
    const std::function<bool(qint32 latch, qint32 generation, qint32 person)>& visit);

} // namespace rw
