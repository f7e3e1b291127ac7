// The colours of the main window's panels: the controls kit's blend of two colours, the
// individual panel's colour by the individual's sex, and the family-tree frame's parchment.
#pragma once

#include <QtGlobal>

#include <QString>

namespace rw {

using Rgb = quint32; // 0xRRGGBB

inline constexpr Rgb White = 0xFFFFFF;
inline constexpr Rgb Black = 0x000000;
inline constexpr Rgb ParchmentColor = 0xF0EDD0; // RGB 240, 237, 208

// Each channel c1 * (100 - p) / 100 + c2 * p / 100 to the nearest whole number (a half to the
// even one); p is clamped to 0..100.
Rgb BlendColors(Rgb c1, Rgb c2, double percent);

inline constexpr Rgb IndiColorMale = 0xDBFFFE; // RGB 219, 255, 254
Rgb IndiColorFemale();                         // RGB 255, 242, 242
Rgb IndiColorUnknown();                        // RGB 235, 235, 235

// The individual panel's colour: by the sex code ("M", "F", exactly) when bySex, else the
// male colour for everyone.
Rgb IndiFrameColor(const QString& sex, bool bySex);

// The family-tree frame's background.
Rgb TreeFrameColor();

} // namespace rw
