// OutputSettingsFrom: the output's settings from the report options, the one place where the
// options become what the output layer and its back ends read (output/OutputSettings.h).
#pragma once

#include "output/OutputSettings.h"

namespace rw {

struct ReportOptions;

// Out-of-range choices read as their defaults; the watermark is named only when it is asked
// for and its file exists.
OutputSettings OutputSettingsFrom(const ReportOptions& options);

} // namespace rw
