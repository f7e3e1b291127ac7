/*
 * Builds an alignment table's opening up to its cell, which TableClose ends.
 */
#include "rtf/NoteMarkup.h"

namespace rw {

QString TableOpening(QStringView alignment)
{
    QString opening = QStringLiteral("<table width=100%><tr><td align=\"");
    opening += alignment;
    opening += QStringLiteral("\">");
    return opening;
}

} // namespace rw
