/*
 * Builds the editor's colours from constants and then lightens a chosen group of them.
 * SetRTWVColors starts from the base values at each call, so lightening never adds up over
 * repeated calls. A colour absent from the Lightened table keeps its base value at every contrast
 * setting; a new field that should follow the setting must be entered there.
 */
#include "display/ColourScheme.h"

#include <QtGlobal>

namespace rw {

namespace {

constexpr ColourValue RGB(int r, int g, int b)
{
    // Red sits in the lowest byte: (255, 255, 229) becomes 0xE5FFFF. Nothing masks the parts, so
    // each must lie between 0 and 255.
    return ColourValue(r) | ColourValue(g) << 8 | ColourValue(b) << 16;
}

constexpr ColourValue White = RGB(255, 255, 255);

// The colours the contrast setting lightens, in the order they are lightened.
constexpr ColourValue ColourScheme::*Lightened[] = {
    &ColourScheme::IndiColor,         &ColourScheme::FamColor,
    &ColourScheme::BookmarkColor,     &ColourScheme::ToDoColor,
    &ColourScheme::MediaColor,        &ColourScheme::NoteColor,
    &ColourScheme::SourceColor,       &ColourScheme::RepoColor,
    &ColourScheme::PlaceColor,        &ColourScheme::NeutralColor,
    &ColourScheme::StatusOkColor,     &ColourScheme::SensitiveTextColor,
    &ColourScheme::PrivateTextColor,  &ColourScheme::StatusErrorColor,
    &ColourScheme::EmphasisTextColor,
};

} // namespace

ColourScheme SetRTWVColors(int guiContrast)
{
    ColourScheme s;
    s.FormBackColor = RGB(255, 255, 229);
    s.IndiColor = RGB(219, 255, 254);
    s.FamColor = RGB(230, 255, 229);
    s.BookmarkColor = RGB(255, 235, 213);
    s.ToDoColor = RGB(229, 230, 255);
    s.MediaColor = RGB(255, 235, 235);
    s.NoteColor = RGB(206, 217, 206);
    s.SourceColor = RGB(240, 237, 208);
    s.RepoColor = RGB(249, 235, 249);
    s.PlaceColor = RGB(225, 217, 218);
    s.NeutralColor = RGB(242, 242, 242);
    s.StatusOkColor = RGB(150, 250, 150);
    // The last argument is the share of white in per cent, so 95 leaves just a tint of the first
    // colour.
    s.SensitiveTextColor = BlendColors(RGB(246, 196, 234), White, 20);
    s.PrivateTextColor = BlendColors(RGB(255, 0, 0), White, 65);
    s.StatusErrorColor = RGB(250, 150, 150);
    s.GridRedColor = BlendColors(RGB(255, 0, 0), White, 80);
    s.GridCyanColor = BlendColors(RGB(0, 255, 255), White, 80);
    s.GridGreenColor = RGB(230, 255, 229);
    s.EmphasisTextColor = RGB(0, 0, 192);
    s.MaleColor = RGB(219, 255, 254);
    s.FemaleColor = BlendColors(RGB(255, 0, 0), White, 95);
    s.UnknownSexColor = BlendColors(RGB(0, 0, 0), White, 92);
    // A setting of 12 counts as 9 and blends in 90 per cent white, so even the highest setting
    // keeps some colour.
    const int contrast = qBound(0, guiContrast, 9);
    if (contrast > 0)
        for (ColourValue ColourScheme::*c : Lightened)
            s.*c = BlendColors(s.*c, White, contrast * 10);
    return s;
}

ColourValue IndiFrameColor(const ColourScheme& scheme, int colourBySex, QStringView sex)
{
    // The three colours chosen from here are not in Lightened, so this panel looks the same at
    // every contrast setting.
    if (colourBySex != 1 || sex == u"M")
        return scheme.MaleColor;
    return sex == u"F" ? scheme.FemaleColor : scheme.UnknownSexColor;
}

} // namespace rw
