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
    return QString::number(liveIndividuals) + u' ' +
           text.GuiStr(QStringLiteral("Individuals in ")) + QString::number(liveFamilies) + u' ' +
           text.GuiStr(QStringLiteral("Families"));
}

} // namespace rw
