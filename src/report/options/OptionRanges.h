// The values each number of the report settings can take, and the check a run makes of them
// before it begins.
//
// A number key's range is the set of values the Preferences can give it: a box's state, a
// list's positions, a font size from its list, a margin the margin boxes take. The settings
// file and the host's can hold any number a key's form can: the run refuses one outside its
// range in one line that names the key, before it touches a file, whatever the target.
#pragma once

#include <QHash>
#include <QString>

#include <span>

namespace rw {

struct ReportOptions;
struct ReportOptionKey;

// The values of a number key: low to high (whole steps for a whole number; any number between
// for a single), or only the values listed.
struct KeyRange {
    double low = 0;
    double high = 1;
    std::span<const int> only = {};
    const char* unit = ""; // of low and high, in words ("points", "inches")

    bool holds(double value) const;
};

// The range of a key; null for a key whose value is no number, a key of older files only, one
// whose reading lets through none but its own values (SCOP, REPO), or a duplex offset (whose
// range is that of the margin it moves).
const KeyRange* RangeOfKey(const ReportOptionKey& key);

// Why the options cannot make a report: the first number outside its key's range, as "The
// report option KEY=value cannot make a report: KEY goes from low to high units" (or "is a,
// b or c"); empty when every number is in range. A key whose 0 stands for its default (RFSZ,
// MTFS, HTFZ) takes 0 too. The duplex offsets, where they apply (TSAD), are refused where they
// would move a top or bottom margin out of the margins' range. An option that its file set under
// a key of older files (DUPX for TSAD; olderKeys: the older key by the key that writes it) is
// named by the key the file holds.
QString OptionsRefusal(const ReportOptions& options, const QHash<QString, QString>& olderKeys = {});

} // namespace rw
