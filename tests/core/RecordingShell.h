// A Shell that records what the services asked of the windows, for tests.
#pragma once

#include "core/Shell.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

namespace rw::test {

struct ShownMessage {
    QString text;
    QString title;
    MessageButtons buttons;
    MessageIcon icon;
};

// Stands in for the windows: each call is stored for the test to read, and no call waits for a
// user. The two hooks let a test act, or throw, in the middle of a call.
class RecordingShell : public Shell {
public:
    MessageResult messageBox(const QString& text, const QString& title, MessageButtons buttons,
                             MessageIcon icon) override
    {
        // Stored before the hook runs, so the message is on record even if the hook throws.
        messages.push_back({text, title, buttons, icon});
        if (onMessage)
            onMessage();
        // Only a yes/no question gets the preset answer, which is No unless a test changes it.
        return buttons == MessageButtons::YesNo ? answerYesNo : MessageResult::Ok;
    }
    void setClipboardText(const QString& text) override { clipboard = text; }
    void unloadAllForms(const QString& keepForm) override
    {
        unloads.append(keepForm);
        if (onUnload)
            onUnload();
    }
    void setScreenMousePointer(MousePointer pointer) override { pointers.push_back(pointer); }

    std::vector<ShownMessage> messages;
    QString clipboard;
    QStringList unloads;
    std::vector<MousePointer> pointers;
    MessageResult answerYesNo = MessageResult::No;
    std::function<void()> onMessage;
    std::function<void()> onUnload;
};

} // namespace rw::test
