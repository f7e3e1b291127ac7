// The index lists of a loaded model: every place, occupation, cause of death and date of the
// persons' and families' events, collected once after the load and sorted into printing order.
#pragma once

#include <QString>

#include <functional>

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
// BuildRequest's buildThreads and personsPerPart); the lists are the same either way. The lists
// are sorted side by side too; showStep is told, on this thread, the caption of each list asked
// for while it waits for that list ("Sorting occupations...", then places, dates and causes of
// death), and a run cancelled meanwhile ends at the next.
bool PrepareIndexes(ReportModel& model, const LoaderOptions& options, const PhraseProvider& phrases,
                    RunContext& context, unsigned threads = 0, qint32 personsPerSlice = 0,
                    const std::function<void(const QString& caption)>& showStep = {});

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
