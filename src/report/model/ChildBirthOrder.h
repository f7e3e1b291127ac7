// The children of every family in birth order after a load, the sex that all of a family's
// children share, and a processing-log entry for each person who is the birth child of more than
// one family. The order left in the child chains is the order in which the population analysis
// and the narrative meet the children.
#pragma once

#include "report/model/ReportBuild.h"

#include <QString>

#include <vector>

namespace rw {

struct DatePhrasingOptions;
class PhraseProvider;
class ReportModel;
class RunContext;

// Puts the children of each family into birth order: the children with a recorded birth date
// ascend by their date's sort number (an unreadable date counts 0 and comes first; equal dates
// keep the recorded order); a child without a birth date takes part in no comparison and only
// shifts when a dated child moves past it. Only the contents of the child nodes move: every
// chain keeps its nodes and their Next links. Sets each family's ChildrenSex to the sex its
// children share when the family records every child it states, and logs every person linked
// by birth to a second family. False when the run was cancelled: the families up to one of
// them are in order, the others keep their recorded order. The orders are found on up to
// `threads` threads (0: as many as the machine has) and put in place on this one, so the model
// and the log are the same on any number.
bool SortChildren(ReportModel& model, const DatePhrasingOptions& phrasing,
                  const PhraseProvider& phrases, RunContext& context, ProcessLog& log,
                  unsigned threads = 1);

// A child's birth date as the order compares it: its sort number, for a child with a date.
struct ChildDate {
    double date = 0;
    bool dated = false;
};
// The order SortChildren gives children of these dates, as indexes into dates: passes, until
// nobody moves, in which each dated position takes, in turn, every later dated child born
// before the child now at it, the children between moving one place later.
std::vector<size_t> BirthOrderMoves(const std::vector<ChildDate>& dates);

// The label of a family in the processing log: "Husband and Wife", the one partner recorded,
// or "No Recorded Parents".
QString DescribeFamily(const ReportModel& model, qint32 family, const RunContext& context);

} // namespace rw
