/*
 * Derives the tree frame's colour by blending ParchmentColor with White.
 */
#include "weave/PanelColours.h"

namespace rw {

ColourValue TreeFrameColor()
{
    return BlendColors(ParchmentColor, White, 50);
}

} // namespace rw
