/*
 * Fills a combo box from a list of printer names and moves the pointer onto a window's default
 * button, each telling its caller whether anything was selected or moved.
 */
#include "ui/SystemWidgets.h"

#include "platform/SystemInfo.h"
#include "ui/Controls.h"

#include <QCursor>

namespace rw {

bool LoadPrinterCombo(ComboBox& list, const QStringList& printers, const QString& reportPrinterName,
                      bool& fillingControls)
{
    list.Clear();
    for (const QString& printer : printers)
        list.AddItem(printer);
    if (reportPrinterName.isEmpty())
        return false;
    // Selecting an entry runs the list's handlers at once, so the flag must be up before it and
    // down after.
    fillingControls = true;
    const int entry = ExactEntryIndex(printers, reportPrinterName);
    if (entry >= 0)
        list.SetListIndex(entry);
    fillingControls = false;
    return entry >= 0;
}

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
