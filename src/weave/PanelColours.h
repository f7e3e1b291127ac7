// The colours of the main window's panels: the individual panel's, and the family-tree frame's
// parchment. Colour values as platform/Colours.h keeps them
// (red in the low byte).
#pragma once

#include "platform/Colours.h"

#include <QString>

namespace rw {

inline constexpr ColourValue White = 0xFFFFFF;
inline constexpr ColourValue ParchmentColor = 0xD0EDF0; // RGB 240, 237, 208

inline constexpr ColourValue IndiColorMale = 0xFEFFDB; // RGB 219, 255, 254

// The family-tree frame's background.
ColourValue TreeFrameColor();

} // namespace rw
