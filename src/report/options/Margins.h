// The page margins of a new installation, in inches; the settings reader starts from them too.
#pragma once

namespace rw {

struct ReportOptions;

// The twelve margin and duplex-offset options to their defaults: 0.5 inch all round except the
// bottom (0), binding margins of 1 inch inside and 0.4 outside, no duplex offsets.
void SetDefaultMargins(ReportOptions& options);

} // namespace rw
