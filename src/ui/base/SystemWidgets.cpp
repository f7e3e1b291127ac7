#include "ui/base/SystemWidgets.h"

#include "ui/base/Controls.h"

#include <QCursor>
#include <QPageLayout>
#include <QPrinter>
#include <QPrinterInfo>

namespace rw {

namespace {

QPrinterInfo installedPrinter(const QString& deviceName)
{
    return deviceName.isEmpty() ? QPrinterInfo::defaultPrinter()
                                : QPrinterInfo::printerInfo(deviceName);
}

} // namespace

QStringList InstalledPrinterNames()
{
    return QPrinterInfo::availablePrinterNames();
}

int ExactEntryIndex(const QStringList& entries, const QString& name)
{
    return static_cast<int>(entries.indexOf(name));
}

QString CurrentPrinter::deviceName() const
{
    return installedPrinter(chosen_).printerName();
}

bool CurrentPrinter::choose(const QString& deviceName)
{
    if (deviceName.isEmpty() || QPrinterInfo::printerInfo(deviceName).isNull())
        return false;
    chosen_ = deviceName;
    return true;
}

void CurrentPrinter::CheckPrinterExists()
{
    printerAvailable_ = false;
    const QPrinterInfo info = installedPrinter(chosen_);
    if (info.isNull() || info.printerName().isEmpty())
        return;
    QPrinter printer(info, QPrinter::HighResolution);
    const QRect page = printer.pageLayout().fullRectPixels(printer.resolution());
    printerAvailable_ = page.width() > 0 && page.height() > 0;
}

void CurrentPrinter::GetPrinterMargins()
{
    if (!printerAvailable_)
        return;
    QPrinter printer(installedPrinter(chosen_), QPrinter::HighResolution);
    QPageLayout layout = printer.pageLayout();
    layout.setUnits(QPageLayout::Inch);
    printerTopOffset_ = layout.minimumMargins().top();
}

bool LoadPrinterCombo(ComboBox& list, const QStringList& printers, const QString& reportPrinterName,
                      bool& fillingControls)
{
    list.Clear();
    for (const QString& printer : printers)
        list.AddItem(printer);
    if (reportPrinterName.isEmpty())
        return false;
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
