// BranchPages: the HTML page that holds each branch (latch) of a narrative, and whether a
// branch heading is left out because the branch continues the "individuals" section before it.
//
// The one place where branch page names are made: the narrative opens its pages by these
// names, the report assembly links to them and the contents list them, so the three agree.
// Pages are numbered over the whole report, not per section: "direct.htm" for the subject's
// branch, "indirect1.htm", "indirect2.htm" ... for the indirect relations, and one run of
// "unconnected1.htm", "unconnected2.htm" ... shared by the associated and unconnected branches.
#pragma once

#include <QString>
#include <QtGlobal>

#include <functional>
#include <vector>

namespace rw {

class Population;

// Which branches take part: the branch holds a person of the report and its kind of section is
// switched on.
using LatchActive = std::function<bool(qint32 latch)>;

// The nearest earlier branch that takes part; 0 when none.
qint32 PrevActiveLatch(const Population& population, qint32 latch, const LatchActive& active);

// A branch of a single associated or unconnected person that directly follows another such
// branch of the same kind gets no heading of its own.
bool LatchHeadingSuppressed(const Population& population, qint32 latch, const LatchActive& active);

// The page of every branch, indexed like Population::LatchList (entry 0 empty); a branch that
// does not take part gets the empty name, a branch without a heading its predecessor's page.
std::vector<QString> BranchPageNames(const Population& population, const LatchActive& active);

} // namespace rw
