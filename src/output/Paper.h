// The paper a report's paper-size code (the "PaperSize" setting, `PageSettings::paperSize`)
// names, decoded in one place for the preferences, the page margins, the watermark and every
// back end.
#pragma once

#include <QSizeF>
#include <QtGlobal>

namespace rw {

// 1 Letter, 2 A4; 0, and any other code, the printer's paper.
enum class Paper { Printers, Letter, A4 };

Paper PaperOfCode(qint16 code);

// A sheet of Letter or A4 in millimetres, upright or on its side; the printer's paper is what
// stands in for it where no printer tells it (Letter).
QSizeF PaperMillimetres(Paper paper, bool landscape);

} // namespace rw
