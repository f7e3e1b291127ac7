/*
 * Mixes two packed colours channel by channel and makes the panel tints by mixing a base colour
 * with white.
 */
#include "editor/PanelColours.h"

#include "editor/Rounding.h"

#include <algorithm>

namespace rw {

Rgb BlendColors(Rgb c1, Rgb c2, double percent)
{
    const float p = float(std::clamp(percent, 0.0, 100.0));
    Rgb out = 0;
    for (int shift : {16, 8, 0}) {
        const float a = float((c1 >> shift) & 0xFF), b = float((c2 >> shift) & 0xFF);
        const float channel = a * (100 - p) / 100 + b * p / 100;
        out |= Rgb(std::clamp(RoundEven(channel), 0, 255)) << shift;
    }
    return out;
}

Rgb IndiColorFemale()
{
    return BlendColors(0xFF0000, White, 95);
}

Rgb IndiColorUnknown()
{
    return BlendColors(Black, White, 92);
}

Rgb IndiFrameColor(const QString& sex, bool bySex)
{
    if (!bySex || sex == u"M")
        return IndiColorMale;
    return sex == u"F" ? IndiColorFemale() : IndiColorUnknown();
}

Rgb TreeFrameColor()
{
    // Halfway to white, 240, 237, 208 become 247.5, 246 and 231.5, which round to 248, 246 and
    // 232.
    return BlendColors(ParchmentColor, White, 50);
}

} // namespace rw
