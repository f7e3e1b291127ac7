// Identifier equivalence: an incoming pointer (slot 1) and a project pointer (slot 0) name the
// same record exactly when the incoming record is matched to that project record. Answered by
// identifier, by row and by GEDCOM line: two lines are equivalent when they say the same once
// the incoming line's pointers are read through the matches.
//
// A line is read as a pointer line only when its value is exactly one pointer ("@I12@") under a
// tag that points to a matched kind; every other value, a date with a calendar escape or a text
// holding an at sign among them, is compared as exact text, so a differing value is never taken
// for the same. A pointer under another tag (a media link) is the same when it names the same
// identifier once the incoming prefix is removed.
#pragma once

#include "merge/MergeData.h"

#include <optional>
#include <vector>

namespace rw {

struct SlotTables;

class MergeEquivalence {
public:
    MergeEquivalence(const SlotTables& incoming, const SlotTables& project, const MergeData& data,
                     bool aliasMode = false)
        : incoming_(incoming), project_(project), data_(data), aliasMode_(aliasMode)
    {
    }

    // Identifiers as they stand in pointers, at signs allowed.
    bool EquivRef(MergeKind kind, QStringView incomingId, QStringView projectId) const;
    bool EquivRecord(MergeKind kind, Row incomingRow, Row projectRow) const;
    bool EquivMergeRecord(QStringView incomingLine, QStringView projectLine) const;
    // The project record an incoming pointer names once read through the matches (0 for none),
    // and the record a project pointer names: outside alias mode two pointers are equivalent
    // exactly when both give the same row above 0.
    Row MatchedProjectRecord(MergeKind kind, QStringView incomingId) const;
    Row ProjectRecord(MergeKind kind, QStringView projectId) const;
    // For each incoming pointer, the place of the first of the project pointers that EquivRef
    // pairs it with, -1 for none: one look-up each, not a walk of all (a person with thousands of
    // families).
    std::vector<qint32> FirstEquivalents(MergeKind kind,
                                         const std::vector<QStringView>& incomingIds,
                                         const std::vector<QStringView>& projectIds) const;

    const MergeData& data() const { return data_; }
    bool aliasMode() const { return aliasMode_; }

private:
    const SlotTables& incoming_;
    const SlotTables& project_;
    const MergeData& data_;
    bool aliasMode_;
};

// The kind a pointer tag of a record line points to (HUSB: individual, FAMS: family ...).
std::optional<MergeKind> PointerTagKind(QStringView tag);
// A value that is one pointer and nothing else: "@", an identifier without "@", "@".
bool IsPointerValue(QStringView value);
// The tokens of a GEDCOM line split at single blanks: level, tag (or cross-reference), value.
struct LineTokens {
    QStringView level, tag, value, rest;
};
LineTokens SplitLine(QStringView line);

} // namespace rw
