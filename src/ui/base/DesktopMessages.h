// DesktopMessages: for as long as it lives, the messages that the engine's services of a run
// show go through the desktop services over a window; the rest of the run's shell stays the
// program's own. For commands of a window whose run has no windows of its own to show them
// (the report session's), and so that tests see them where they see the window's own.
#pragma once

#include "core/Shell.h"

class QWidget;

namespace rw {

class DesktopServices;
class RunContext;

class DesktopMessages : public Shell {
public:
    DesktopMessages(RunContext& context, DesktopServices& desktop, QWidget* owner);
    ~DesktopMessages() override;
    DesktopMessages(const DesktopMessages&) = delete;
    DesktopMessages& operator=(const DesktopMessages&) = delete;

    MessageResult messageBox(const QString& text, const QString& title, MessageButtons buttons,
                             MessageIcon icon) override;
    void setClipboardText(const QString& text) override { kept_.setClipboardText(text); }
    void unloadAllForms(const QString& keepForm) override { kept_.unloadAllForms(keepForm); }
    void setScreenMousePointer(MousePointer pointer) override
    {
        kept_.setScreenMousePointer(pointer);
    }
    MousePointer screenMousePointer() const override { return kept_.screenMousePointer(); }

private:
    RunContext& context_;
    Shell& kept_;
    DesktopServices& desktop_;
    QWidget* owner_;
};

} // namespace rw
