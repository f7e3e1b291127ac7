#include "ui/base/DialogPlacement.h"

#include <QApplication>
#include <QEvent>
#include <QFontMetrics>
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

int TitleBarWidth(const QWidget& window)
{
    QFont bold = window.font();
    bold.setBold(true);
    const QFontMetrics metrics(bold);
    // The icon on the left and minimise, maximise and close on the right, with their margins.
    return metrics.horizontalAdvance(window.windowTitle()) + 6 * metrics.height();
}

namespace {

class TitleWidthKeeper : public QObject {
public:
    using QObject::QObject;

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show || event->type() == QEvent::WindowTitleChange)
            widen(*static_cast<QWidget*>(watched));
        return false;
    }

    // Only the width changes: the window's layout keeps its own minimum size.
    static void widen(QWidget& window)
    {
        if (window.windowTitle().isEmpty())
            return;
        const QScreen* screen =
            window.screen() ? window.screen() : QGuiApplication::primaryScreen();
        const int room = screen ? screen->availableGeometry().width() : 1024;
        const int wanted = qMin(TitleBarWidth(window), qMin(room, window.maximumWidth()));
        if (window.width() < wanted)
            window.resize(wanted, window.height());
    }
};

} // namespace

void KeepWideForTitle(QWidget& window)
{
    TitleWidthKeeper::widen(window);
    window.installEventFilter(new TitleWidthKeeper(&window));
}

} // namespace rw
