// What every window of the editor is given: the editor's state, the run's loaded forms and the
// desktop's services.
#pragma once

namespace rw {

class DesktopServices;
class EditorContext;
class FormRegistry;

struct EditorWindows {
    EditorContext& editor;
    FormRegistry& forms;
    DesktopServices& desktop;
};

} // namespace rw
