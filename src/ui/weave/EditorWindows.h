// What every window of the editor is given: the editor's state, the run's loaded forms, the
// desktop's services and the openers of the record dialogs that record dialogs open.
#pragma once

namespace rw {

class DesktopServices;
class EditorContext;
class FormRegistry;
struct RecordDialogOpeners;

struct EditorWindows {
    EditorContext& editor;
    FormRegistry& forms;
    DesktopServices& desktop;
    RecordDialogOpeners* dialogs = nullptr; // none: those child dialogs are not available
};

} // namespace rw
