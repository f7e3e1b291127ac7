// The main window's data views and finders: the View menu's GEDCOM views, change history and
// preserved tags, the references of a source for the dialogs that
// list sources, and the finder behind the family view's "Find Individual" / "Find Family".
#pragma once

namespace rw {

class WeaveMainWindow;
struct EditorWindows;

// Registers the openers on the window's commands and hooks; the window outlives them.
void ConnectDataViews(WeaveMainWindow& window, const EditorWindows& windows);

} // namespace rw
