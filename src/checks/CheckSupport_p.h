// What the scans share: the owner of an event, the labels of rows, and whole-number years.
#pragma once

#include "checks/CheckScans.h"
#include "store/RecordStore.h"

namespace rw::checks {

// The cells of a row as one text.
QString JoinCells(const QStringList& cells);
// The year of a year text; std::nullopt when it is not a whole number.
std::optional<qint64> WholeYear(QStringView text);
// Whether " TAG " stands in a blank-framed list of tags.
bool TagIn(QStringView tags, QStringView tag);

// The row of an event's owner in its table, and its label with the id ("Karl Berg  [I5]").
Row EventOwnerRow(DisplayContext& d, const EventRecord& event);
QString EventOwnerLabel(DisplayContext& d, const EventRecord& event);
// A row about an event, its owner filled in.
CheckRow EventRow(DisplayContext& d, Row event, const QStringList& cells);

} // namespace rw::checks
