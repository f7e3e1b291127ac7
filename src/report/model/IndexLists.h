// The index lists of a loaded model: every place, occupation, cause of death and date of the
// persons' and families' events, collected once after the load and sorted into printing order.
#pragma once

#include "report/model/ReportBuild.h"

#include <QString>

#include <vector>

namespace rw {

class LoaderOptions;
class NaturalOrder;
class PhraseProvider;
class ReportModel;
class RunContext;

// Whether the options ask for any index list: PIOP, PIOO, PIOC or PIOD.
bool IndexListsWanted(const LoaderOptions& options);

// Collects the lists the options PIOP, PIOO, PIOC and PIOD ask for, then sorts each. False
// when the run was cancelled (the lists are then empty). The rows of many persons are collected
// in slices side by side, as the build makes its persons (threads and personsPerSlice as
// BuildRequest's buildThreads and personsPerPart); the lists are the same either way. The
// collection shows how many of the persons and families are done, of all, and each list's rows
// as they grow. The lists are sorted side by side (one after the other with threads 1); each
// sort is shown in turn in the load's order ("Sorting occupations...", then places, dates and
// causes of death), its caption with 0 of 0 and then its rows, counted twice (as their keys are
// made and as they are put in their places) of twice its rows. A Cancel stops the collection or
// the sorts at their next block of rows. Progress goes to `progress` on this thread.
bool PrepareIndexes(ReportModel& model, const LoaderOptions& options, const PhraseProvider& phrases,
                    RunContext& context, unsigned threads = 0, qint32 personsPerSlice = 0,
                    const LoadProgress& progress = {});

// The part of an address-and-place text after its Chr(8) (the whole text without one), and the
// part before it.
QString PlacePart(const QString& text);
QString AddressPart(const QString& text);
// "London, Middlesex, England" as "England, Middlesex, London".
QString ReversePlace(const QString& place);
// A sort date moved by whole years; its year digits keep their zero-padded width, so dates
// before the common era stay in order.
double IncrementSortDate(double sortDate, int years);

// The keys of a list's rows: each row's key is the text of its head, "/" and the digits of its
// date.
struct NaturalKeys {
    std::vector<QString> heads;
    std::vector<qint32> headOfRow; // for each row, its index in heads
    std::vector<qint64> dateOfRow;
};
// The rows (0-based) in the natural order of their keys, rows of equal keys in their given
// order.
std::vector<qint32> NaturalKeyOrder(const NaturalKeys& keys, const NaturalOrder& natural,
                                    unsigned threads = 1);
// The same by sorting the whole keys: the reference of NaturalKeyOrder.
std::vector<qint32> NaturalKeyOrderBySorting(const NaturalKeys& keys, const NaturalOrder& natural);

} // namespace rw
