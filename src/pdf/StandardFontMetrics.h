// The width tables of the built-in typefaces (generated; see scripts/gen-pdf-font-metrics.py).
#pragma once

namespace rw::pdf {

extern const short WidthsArialRegular[256], WidthsArialBold[256], WidthsArialItalic[256],
    WidthsArialBoldItalic[256];
extern const short WidthsTimesNewRomanRegular[256], WidthsTimesNewRomanBold[256],
    WidthsTimesNewRomanItalic[256], WidthsTimesNewRomanBoldItalic[256];
extern const short WidthsSymbol[256], WidthsZapfDingbats[256];

} // namespace rw::pdf
