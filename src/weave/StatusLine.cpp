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
    // Each count takes its own form: "1 Individual in 2 Families", "3 Individuals in 1 Family".
    const auto counted = [&text](qint64 count, const char* one, const char* many) {
        return CountedForm(text, count, QString::fromLatin1(one), QString::fromLatin1(many));
    };
    // The family words after a count are entries of their own, for languages whose captions'
    // "Family" and "Families" are not the forms a count wants (Polish "5 rodzin" beside
    // "Rodziny"); tables that give them no other text (English) show the captions' words.
    const QString one = QStringLiteral("Family (after a count)");
    const QString many = QStringLiteral("Families (after a count)");
    QString families = CountedForm(text, liveFamilies, one, many);
    if (families == one || families == many)
        families =
            text.GuiStr(liveFamilies == 1 ? QStringLiteral("Family") : QStringLiteral("Families"));
    return QString::number(liveIndividuals) + u' ' +
           counted(liveIndividuals, "Individual in ", "Individuals in ") +
           QString::number(liveFamilies) + u' ' + families;
}

} // namespace rw
