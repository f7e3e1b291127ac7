// The window side of the printer and pointer services: filling a printer list with the
// remembered printer selected, and moving the pointer onto a dialog's default button.
#pragma once

#include <QString>
#include <QStringList>

class QWidget;

namespace rw {

class ComboBox;

// Refills list with the printers' device names in their order and, when reportPrinterName is
// one of them exactly (case matters), selects it with fillingControls set, so the list's own
// choice handler stays quiet. True when it was selected: the caller then applies the choice as
// a choice from the list would. Otherwise nothing is selected and the current printer stays.
bool LoadPrinterCombo(ComboBox& list, const QStringList& printers, const QString& reportPrinterName,
                      bool& fillingControls);

// When the desktop snaps the pointer to default buttons (mouseSnap) and the user has not
// switched that off (noMouseSnap), moves the pointer to the middle of the window's first
// default picture button. True when the pointer was moved.
bool CheckMouseSnap(QWidget* window, bool mouseSnap, bool noMouseSnap);

} // namespace rw
