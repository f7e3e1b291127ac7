// The Help menu's two commands that reach the maker's web site, the same in both programs:
// "Check For Updates..." and "Online Discussion Forum". What they show goes through the desktop
// services, so that tests answer and assert in place of the user.
#pragma once

#include <QString>

class QWidget;

namespace rw {

class DesktopServices;
class RunContext;
struct OnlineAddresses;

// Asks the update server for the latest build and tells the user (over owner): the latest
// release, or the newer build with the offer to open the download page in the browser. Without
// a server that none is set; when it cannot be reached, "Unable to access Internet". It is asked on
// a worker thread; a wait with Stop comes up when its answer is slow, and Stop ends the command
// with nothing told.
void CheckForUpdatesCommand(RunContext& context, DesktopServices& desktop, QWidget* owner,
                            const OnlineAddresses& addresses);

// Opens the discussion forum's page in the browser; when the desktop cannot, the message
// unableText titled "Rootpress", and noForumText when no page is set.
void OpenDiscussionForum(DesktopServices& desktop, QWidget* owner, const OnlineAddresses& addresses,
                         const QString& unableText, const QString& noForumText);

} // namespace rw
