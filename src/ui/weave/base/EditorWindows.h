// What every window of the editor is given: the editor's state, the run's loaded forms, the
// desktop's services, the openers of the record dialogs that record dialogs open, what the
// run's map windows share and the services of the main window.
#pragma once

class QString;

namespace rw {

class DesktopServices;
class EditorContext;
class FormRegistry;
struct MainWindowServices;
struct MapSession;
struct RecordDialogOpeners;

struct EditorWindows {
    EditorContext& editor;
    FormRegistry& forms;
    DesktopServices& desktop;
    RecordDialogOpeners* dialogs = nullptr;   // none: those child dialogs are not available
    MapSession* maps = nullptr;               // none: each map window keeps its own
    MainWindowServices* mainWindow = nullptr; // none: no main window beneath the dialogs
};

// A text of the editor's windows in the interface language of the moment.
QString EditorGui(const EditorWindows& windows, const char* english);

} // namespace rw
