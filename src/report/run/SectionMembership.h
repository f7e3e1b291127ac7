// SectionMembership: which sections of the list a report run writes. A standard section is in
// the report when it will have content (the run knows; it answers through a predicate); a
// custom section by its inclusion rule (INACT) and, for the run, by its filters: the persons,
// places and occupations it is about must occur among the reported persons.
#pragma once

#include "report/options/SectionList.h"

#include <functional>

namespace rw {

class SentenceContext;
struct ReportOptions;

// Whether a standard section (by its code) will have content in this run.
using SectionPresent = std::function<bool(qint16 code)>;

// Whether the custom section in row (index into list.rows) is included: custom sections on,
// then INACT 0 always, 1 never, 2 when the nearest standard section above is present, 3 the
// nearest below, 4 both (a missing neighbour counts as absent).
bool AppInReport(const SectionList& list, qsizetype row, const ReportOptions& options,
                 const SectionPresent& present);

// Evaluates the filters of every row whose INACT is 0, setting INACT 1 on a row whose filters
// are not met by the reported persons: the occupation filter (";"-separated occupations), the
// place filter (places of the persons' events) and the person filter (surnames, full names or
// identifiers). When an occupation or place filter found persons, the person filter is met
// only by one of them. Texts compare upper-cased and trimmed.
void ApplyAppendixFilters(SectionList& list, SentenceContext& context);

// Custom sections just after the front page (SECT 101 to 109) titled as prefaces, and just
// after the Index of Individuals (2101 to 2109) as appendices, when the list asks for it.
struct PrefAppCounts {
    qint32 PrefaceCount = 0;
    qint32 AppendixCount = 0;
};
PrefAppCounts SetPrefAppCounts(const SectionList& list, const ReportOptions& options,
                               const SectionPresent& present);

} // namespace rw
