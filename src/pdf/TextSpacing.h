// TextSpacing: the text state a PDF line is measured in, and the one formula that turns a sum
// of character widths into a length. Kept apart from the fonts so that a caller that adds
// widths up itself (the page layout, word by word) ends in the same formula, inline.
#pragma once

#include <QtGlobal>

namespace rw::pdf {

// The text state a line is measured in: the font size and spacings in points, the horizontal
// scaling in percent, and the points of a user unit.
struct TextSpacing {
    double size = 0;
    double charSpacing = 0, wordSpacing = 0;
    double scaling = 100;
    double scale = 1;
};

// Whether text at that spacing has no extra spacing, scaling or unit, as report text has.
inline bool IsPlainSpacing(const TextSpacing& spacing)
{
    return spacing.charSpacing == 0 && spacing.wordSpacing == 0 && spacing.scaling == 100 &&
           spacing.scale == 1;
}

// How long a text is whose widths add up to sum (thousandths of the size), of count characters
// and spaces blanks, at that spacing, in user units: the one formula every measurement ends in.
// plain: IsPlainSpacing(spacing), for a caller that keeps it while the spacing stays.
inline double WidthOfSum(const TextSpacing& spacing, bool plain, float sum, qsizetype count,
                         int spaces)
{
    // Plain spacing gives the same value without the steps that leave it as it is (a product
    // with 1, sums with 0).
    if (plain)
        return float(sum * spacing.size / 1000);
    return float(
        spacing.scaling / 100 *
        (spacing.charSpacing * count + sum * spacing.size / 1000 + spacing.wordSpacing * spaces) /
        spacing.scale);
}

inline double WidthOfSum(const TextSpacing& spacing, float sum, qsizetype count, int spaces)
{
    return WidthOfSum(spacing, IsPlainSpacing(spacing), sum, count, spaces);
}

} // namespace rw::pdf
