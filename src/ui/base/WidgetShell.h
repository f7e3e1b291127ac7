// WidgetShell: the program's windows as the engine's services see them (core's Shell), over
// Qt Widgets: modal message boxes, the clipboard, the screen-wide mouse pointer and the closing
// of every loaded form.
//
// The engine's yields serve no window event here: long work runs on a job runner
// (ui/base/JobRunner.h), whose shell carries its questions to this thread and turns its yields
// into a look at Stop, and the runner alone serves the window's events while it waits. What
// still runs on the window's thread is short (a file removed, a small check), or the last save
// before an error ends the program, which must not run the window's events either.
#pragma once

#include "core/Shell.h"

namespace rw {

class FormRegistry;

class WidgetShell : public Shell {
public:
    explicit WidgetShell(FormRegistry& forms);

    MessageResult messageBox(const QString& text, const QString& title, MessageButtons buttons,
                             MessageIcon icon) override;
    void setClipboardText(const QString& text) override;
    void unloadAllForms(const QString& keepForm) override;
    void setScreenMousePointer(MousePointer pointer) override;
    MousePointer screenMousePointer() const override { return pointer_; }

private:
    FormRegistry& forms_;
    MousePointer pointer_ = MousePointer::Default;
};

} // namespace rw
