/*
 * Measures captions with their dots through AddCheckEllipsis and reserves that width for a box.
 */
#include "ui/press/MarkedBoxes.h"

#include "press/ReportContentRules.h"

#include <QCheckBox>
#include <QFontMetrics>

namespace rw {

QString MarkedCaption(const QString& caption, const QFontMetrics& metrics)
{
    return AddCheckEllipsis(caption, metrics.horizontalAdvance(caption) + 48,
                            [&](const QString& t) { return metrics.horizontalAdvance(t); });
}

void FitMarkedBox(QCheckBox& box, const QString& caption)
{
    // sizeHint follows the current text, so the dotted caption is set briefly, measured and then
    // replaced.
    const QString shown = box.text();
    box.setText(MarkedCaption(caption, box.fontMetrics()));
    box.setMinimumWidth(box.sizeHint().width());
    box.setText(shown);
}

} // namespace rw
