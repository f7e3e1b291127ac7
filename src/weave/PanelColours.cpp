#include "weave/PanelColours.h"

namespace rw {

ColourValue IndiColorFemale()
{
    return BlendColors(0x0000FF, White, 95);
}

ColourValue IndiColorUnknown()
{
    return BlendColors(0x000000, White, 92);
}

ColourValue IndiFrameColor(const QString& sex, bool bySex)
{
    if (!bySex || sex == u"M")
        return IndiColorMale;
    return sex == u"F" ? IndiColorFemale() : IndiColorUnknown();
}

ColourValue TreeFrameColor()
{
    return BlendColors(ParchmentColor, White, 50);
}

} // namespace rw
