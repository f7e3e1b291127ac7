// WidgetShell: the program's windows as the engine's services see them (core's Shell), over
// Qt Widgets: modal message boxes, the clipboard, the screen-wide mouse pointer, the event
// queue and the closing of every loaded form.
#pragma once

#include "core/Shell.h"

#include <QElapsedTimer>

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
    bool inputWaiting() override;
    void runPendingEvents() override;

    // How long the queue may go unserved before inputWaiting() answers true.
    static constexpr int InputLatencyMs = 100;

private:
    FormRegistry& forms_;
    MousePointer pointer_ = MousePointer::Default;
    QElapsedTimer sinceEventsRan_;
};

} // namespace rw
