#include "ui/base/DialogPlacement.h"

#include <QApplication>
#include <QScreen>
#include <QWidget>

namespace rw {

namespace {

std::optional<QRect> ShownWindowFrame(const QString& name, const QWidget& except)
{
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window != &except && window->objectName() == name && window->isVisible())
            return window->frameGeometry();
    return std::nullopt;
}

} // namespace

void PlaceSharedDialog(QWidget& dialog, SharedDialog which, bool prefsFromEditor)
{
    PlacementWindows windows;
    windows.report = ShownWindowFrame(QStringLiteral("RTPSForm"), dialog);
    windows.editor = ShownWindowFrame(QStringLiteral("RTWVMain"), dialog);
    windows.prefsFromEditor = prefsFromEditor;
    if (const QWidget* parent = dialog.parentWidget(); parent && parent->window()->isVisible())
        windows.owner = parent->window()->frameGeometry();
    const QScreen* screen = dialog.screen() ? dialog.screen() : QGuiApplication::primaryScreen();
    const QRect area = screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
    const QSize own = dialog.isVisible() ? dialog.frameGeometry().size() : dialog.size();
    dialog.move(SharedDialogPlace(which, windows, area, own));
}

} // namespace rw
