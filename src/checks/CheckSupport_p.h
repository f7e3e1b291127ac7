// What the scans share: the owner of an event, the labels of rows, and whole-number years.
#pragma once

#include "checks/CheckScans.h"
#include "store/RecordStore.h"

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace rw::checks {

// The cells of a row as one text, each after the first behind CellSep.
inline constexpr QStringView CellSep = u" | ";
QString JoinCells(const QStringList& cells);
// The year of a year text; std::nullopt when it is not a whole number.
std::optional<qint64> WholeYear(QStringView text);
// Whether " TAG " stands in a blank-framed list of tags.
bool TagIn(QStringView tags, QStringView tag);

// A blank-framed list of tags (" BIRT DEAT ") looked up by the million: TagIn without a search
// through the text for the tags of up to four characters.
class TagSet {
public:
    explicit TagSet(QStringView tags);
    bool contains(QStringView tag) const;

private:
    // The code units of a tag of one to four, none of them a blank or 0, in one number.
    static std::optional<quint64> Packed(QStringView tag);

    QStringView tags_;
    std::vector<quint64> packed_; // sorted
};

// The row of an event's owner in its table, and its label with the id ("Karl Berg  [I5]").
Row EventOwnerRow(DisplayContext& d, const EventRecord& event);
QString EventOwnerLabel(DisplayContext& d, const EventRecord& event);
// A row about an event, its owner filled in.
CheckRow EventRow(DisplayContext& d, Row event, const QStringList& cells);

} // namespace rw::checks

namespace rw::checks {

// A display context of its own for another thread, set up as d is.
std::unique_ptr<DisplayContext> ContextLike(DisplayContext& d);

// The number of row shares a scan of count rows is split into: threads when it is above 0,
// otherwise by the count (1 for small slots).
int ShareCount(Row count, int threads);

// Runs scan(context, first, last, rows) for the rows first..last of a table of count rows, on
// several threads when the table is large: each share gets a display context of its own, set
// up as d is, and its rows are appended in row order. A share reads the records and writes only
// what belongs to its own rows.
void RunShares(DisplayContext& d, Row count, int threads,
               const std::function<void(DisplayContext&, Row, Row, std::vector<CheckRow>&)>& scan,
               std::vector<CheckRow>& rows);

} // namespace rw::checks
