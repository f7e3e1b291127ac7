// One series of primitives that every target of the tests receives: a heading, a line with a
// cross-reference, an underlined line, an indented paragraph, a right-aligned text, a box with
// its connector, a dashed line, two tree labels and a second page. unit is one point in the
// target's units (1 on page targets, 20 twips on the printer).
#pragma once

#include "core/ReportMarks.h"
#include "output/AttPrimitives.h"

namespace rw::test {

inline constexpr float SeriesLeft = 72;    // points from the left edge
inline constexpr float SeriesBoxTop = 300; // points from the top
inline constexpr float SeriesBoxBottom = 340;
inline constexpr float SeriesBoxRight = 252;
inline constexpr float SeriesConnectorEnd = 324;
inline constexpr float SeriesDashEnd = 420;
inline const QString SeriesBoxFill = QStringLiteral("#FFC0C0");

inline void RunScriptedSeries(AttPrimitives& out, float unit)
{
    out.state().ParaIndentText = QStringLiteral("     ");
    out.AttSetFont(QStringLiteral("DejaVu Sans"));
    out.AttSetFontSize(12);
    out.AttSetCurrentX(SeriesLeft * unit);
    out.AttSetCurrentY(72 * unit);
    out.AttActionPrintOut(QStringLiteral("Rootweave Family Report"));

    out.AttSetFontSize(10);
    out.AttSetCurrentX(SeriesLeft * unit);
    out.AttActionPrintOutNoLF(QStringLiteral("Anna Berg "));
    out.AttActionPrintOut(CrossRefOpen + QStringLiteral("12") + CrossRefClose);

    out.AttSetFontUnderline(true);
    out.AttSetCurrentX(SeriesLeft * unit);
    out.AttActionPrintOut(QStringLiteral("Children"));
    out.AttSetFontUnderline(false);

    out.AttSetCurrentX(SeriesLeft * unit);
    out.AttActionPrintOut(IndentMark.toString() + QStringLiteral("Indented paragraph"));
    out.AttActionPrintRJust(QStringLiteral("Page 1"), 400 * unit);
    out.AttActionPrintOut(QString());

    // A chart: Y is measured upwards from the bottom of the page.
    const float h = out.AttGetScaleHeight();
    out.state().BoxFillColour = SeriesBoxFill;
    out.AttActionDrawBox(SeriesLeft * unit, h - SeriesBoxBottom * unit, SeriesBoxRight * unit,
                         h - SeriesBoxTop * unit);
    const float middle = (SeriesBoxTop + SeriesBoxBottom) / 2;
    out.AttActionDrawHorLine(SeriesBoxRight * unit, h - middle * unit, SeriesConnectorEnd * unit);
    out.state().DashedLineNext = true;
    out.AttActionDrawVertLine(SeriesConnectorEnd * unit, h - middle * unit,
                              h - SeriesDashEnd * unit);
    out.AttActionDrawHorRef(SeriesConnectorEnd * unit, h - middle * unit, 400 * unit,
                            QStringLiteral("7"));
    out.AttActionDrawVertRefDown(SeriesConnectorEnd * unit, h - SeriesDashEnd * unit, 0,
                                 QStringLiteral("8"));

    out.AttActionNewpage();
    out.AttSetCurrentX(SeriesLeft * unit);
    out.AttSetCurrentY(72 * unit);
    out.AttActionPrintOut(QStringLiteral("Second page"));
    out.AttActionEndDoc();
}

} // namespace rw::test
