// The fonts of PDF reports: the report's faces stand for the metric-compatible Liberation
// families (Arial as Liberation Sans, Times New Roman as Liberation Serif, Courier New as
// Liberation Mono), found through fontconfig.
#pragma once

#include <QString>

namespace rw {

// The Liberation family that stands for a face: "Liberation Sans", "Liberation Serif" or
// "Liberation Mono". The embedded fonts' aliases "MyArialFont..." and "MyTimesFont..." map too.
QString LiberationFamily(const QString& face);

// The font file of that family in that style, as fontconfig finds it; empty when the family is
// not installed (fontconfig's nearest match of another family does not count).
QString FontFileOf(const QString& family, bool bold, bool italic);

// The alias under which the writer knows an embedded font in a style: "Normal" in the alias
// replaced by "Bold", "Italic" or "BoldItal" (style bits 1 bold, 2 italic).
QString StyledAlias(const QString& alias, int style);

} // namespace rw
