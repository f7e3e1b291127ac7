/*
 * Scans a window's picture buttons for a default one and puts the pointer on its centre, unless
 * either flag rules that out.
 */
#include "ui/base/SystemWidgets.h"

#include "ui/base/Controls.h"

#include <QCursor>

namespace rw {

bool CheckMouseSnap(QWidget* window, bool mouseSnap, bool noMouseSnap)
{
    if (!mouseSnap || noMouseSnap)
        return false;
    for (PictureButton* button : window->findChildren<PictureButton*>()) {
        if (button->isDefault()) {
            QCursor::setPos(button->mapToGlobal(button->rect().center()));
            return true;
        }
    }
    return false;
}

} // namespace rw
