// ChangeHistory: the list of the most recent changes ("Change History"), made from the change
// records of the open project: those with a readable date, newest first, at most 2000, each with
// the record it belongs to. A change whose owner is gone (deleted, or beyond its table) is not
// listed, so no action of the list can open an emptied record.
#pragma once

#include "store/Records.h"

#include <QString>

#include <vector>

namespace rw {

class DisplayContext;

inline constexpr int ChangeHistoryLimit = 2000;

struct ChangeEntry {
    QString date;     // as stored ("5 MAR 2009")
    QString time;     // as stored ("9:05:03")
    QString ownerKey; // the owner's letter and row ("I25")
    QString sortKey;  // yyyymmdd and the time, hours of one digit with a leading 0
};

// The sort key of a change: "2009030509:05:03" for 5 MAR 2009 at 9:05:03.
QString ChangeSortKey(int year, int month, int day, const QString& time);

// The changes newest first (the first date part of each, index 1 of the parse); `limit` the
// most kept.
std::vector<ChangeEntry> BuildChangeList(DisplayContext& d, int limit = ChangeHistoryLimit);

struct ChangeRow {
    QString date; // as the interface shows dates
    QString time;
    QString record; // "Individual", "Family", "Source", "Repository", "Note", "Submitter"
    QString name;
    QString key; // the owner's letter and row
};

// The grid's rows of the listed changes; changes of other owner kinds, of owners beyond their
// table or of deleted individuals and families give none.
std::vector<ChangeRow> ChangeRows(DisplayContext& d, const std::vector<ChangeEntry>& changes);

// The frame caption: "Most Recent Changes (n)" when the list is full, else "Changes (n)".
QString ChangesCaption(DisplayContext& d, std::size_t listed, std::size_t rowsShown);

} // namespace rw
