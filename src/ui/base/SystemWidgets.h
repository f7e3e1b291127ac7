// The window side of the printer and pointer services: the installed printers and the one the
// reports use, filling a printer list with the remembered printer selected, and moving the
// pointer onto a dialog's default button.
#pragma once

#include <QString>
#include <QStringList>

class QWidget;

namespace rw {

class ComboBox;

// Device names of the installed printers, in the order the print system lists them; empty when
// there are none, which is a normal case.
QStringList InstalledPrinterNames();

// Index of the first entry equal to name (case matters), or -1.
int ExactEntryIndex(const QStringList& entries, const QString& name);

// The program's current printer and what the report's page set-up knows of it.
class CurrentPrinter {
public:
    // The device name of the current printer: the one chosen, else the system's default;
    // empty when there is no printer at all.
    QString deviceName() const;
    // Makes the installed printer of that exact name the current one; false, and nothing
    // changed, when no such printer is installed.
    bool choose(const QString& deviceName);

    // Whether the current printer can be queried (its name and a page of non-zero size).
    void CheckPrinterExists();
    // When the printer is available: its unprintable top edge in inches.
    void GetPrinterMargins();

    bool printerAvailable() const { return printerAvailable_; }
    double printerTopOffset() const { return printerTopOffset_; }

private:
    QString chosen_;
    bool printerAvailable_ = false;
    double printerTopOffset_ = 0.0;
};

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
