/*
 * Words the closing message of a run, translating each piece through GuiStr and putting the
 * numbers in front.
 */
#include "display/RunSummary.h"

#include "display/DisplayContext.h"

namespace rw {

RunSummary SummariseRun(DisplayContext& d, int reached, int total, const QString& doneWords,
                        const QString& completeTitle, const QString& stoppedTitle)
{
    const QString done = d.GuiStr(doneWords);
    // A run over no items, 0 of 0, counts as complete.
    if (reached >= total)
        return {QString::number(reached) + u' ' + done, d.GuiStr(completeTitle)};
    return {QString::number(reached) + u' ' + d.GuiStr(QStringLiteral("of")) + u' ' +
                QString::number(total) + u' ' + done,
            d.GuiStr(stoppedTitle)};
}

} // namespace rw
