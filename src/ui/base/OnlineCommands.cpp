#include "ui/base/OnlineCommands.h"

#include "core/UpdateCheck.h"
#include "ui/base/DesktopMessages.h"
#include "ui/base/DesktopServices.h"

#include <QApplication>

namespace rw {

void CheckForUpdatesCommand(RunContext& context, DesktopServices& desktop, QWidget* owner,
                            const OnlineAddresses& addresses)
{
    const DesktopMessages messages(context, desktop, owner);
    QApplication::setOverrideCursor(Qt::BusyCursor);
    CheckForUpdate(context, addresses.updateServers(), [&desktop](const QUrl& page) {
        return desktop.openWebAddress(page.toString());
    });
    QApplication::restoreOverrideCursor();
}

void OpenDiscussionForum(DesktopServices& desktop, QWidget* owner, const OnlineAddresses& addresses,
                         const QString& unableText)
{
    if (addresses.forumPage.isEmpty() || !desktop.openWebAddress(addresses.forumPage))
        desktop.message(owner, unableText, QStringLiteral("Rootpress"), 0, 16);
}

} // namespace rw
