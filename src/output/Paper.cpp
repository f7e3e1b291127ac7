/*
 * Turns a paper-size code into a paper, and a paper into its sheet size.
 */
#include "output/Paper.h"

namespace rw {

Paper PaperOfCode(qint16 code)
{
    switch (code) {
    case 1:
        return Paper::Letter;
    case 2:
        return Paper::A4;
    default:
        return Paper::Printers;
    }
}

QSizeF PaperMillimetres(Paper paper, bool landscape)
{
    const QSizeF upright = paper == Paper::A4 ? QSizeF(210, 297) : QSizeF(215.9, 279.4);
    // A4 on its side comes to 297 by 210.
    return landscape ? upright.transposed() : upright;
}

} // namespace rw
