#include "ui/base/TextLinesModel.h"

#include <QFontMetrics>

#include <algorithm>

namespace rw {

QSize WidestLine(const QStringList& lines, const QFontMetrics& metrics)
{
    int widest = 0;
    for (const QString& line : lines)
        widest = std::max(widest, metrics.horizontalAdvance(line));
    // The room an item view's row keeps about its text on either side.
    constexpr int Margins = 8;
    return {widest + Margins, metrics.height() + 2};
}

} // namespace rw
