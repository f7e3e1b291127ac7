#include "weave/StatusLine.h"

#include "core/TextLookup.h"
#include "weave/Rounding.h"

namespace rw {

std::optional<StatusDrawing> StatusLine::ShowStatus(const QString& text, double done, double total,
                                                    StatusColour colour, bool processActive)
{
    const double percent = total == 0 ? 0 : 100 * done / total;
    StatusDrawing drawing;
    if (text.isEmpty()) {
        if (percent <= percent_)
            return std::nullopt;
        drawing.clear = false;
    } else {
        text_ = text;
    }
    percent_ = RoundEven(percent);
    drawing.text = text_;
    drawing.bar = total > 0;
    drawing.percent = percent;
    drawing.colour = colour;
    drawing.bold = colour == StatusErrorColor || (colour == StatusOkColor && !processActive);
    return drawing;
}

QString StatusReadyText(qint64 liveIndividuals, qint64 liveFamilies, const TextLookup& text)
{
    if (liveIndividuals + liveFamilies == 0)
        return text.GuiStr(QStringLiteral("Ready"));
    // One of either takes the singular: "1 Individual in 2 Families", "3 Individuals in 1 Family".
    const QString individuals =
        CountedText(liveIndividuals, u' ' + text.GuiStr(QStringLiteral("Individual in ")),
                    u' ' + text.GuiStr(QStringLiteral("Individuals in ")));
    const QString families = CountedText(liveFamilies, u' ' + text.GuiStr(QStringLiteral("Family")),
                                         u' ' + text.GuiStr(QStringLiteral("Families")));
    return individuals + families;
}

} // namespace rw
