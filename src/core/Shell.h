// Shell: what the engine's services ask of the program's windows, without including a widget.
// The windows layer (ui) implements it over Qt Widgets; headless programs and tests use the
// QuietShell below or a recording fake of their own.
#pragma once

#include <QString>

namespace rw {

// Icons and button sets of modal messages, by the codes the message routines pass.
enum class MessageIcon { None = 0, Stop = 16, Question = 32, Exclamation = 48, Information = 64 };
enum class MessageButtons {
    Ok = 0,
    OkCancel = 1,
    AbortRetryIgnore = 2,
    YesNoCancel = 3,
    YesNo = 4,
    RetryCancel = 5
};
// What the user pressed, by the codes the callers compare against.
enum class MessageResult { Ok = 1, Cancel = 2, Abort = 3, Retry = 4, Ignore = 5, Yes = 6, No = 7 };

// Screen-wide mouse pointer codes.
enum class MousePointer { Default = 0, Hourglass = 11, ArrowHourglass = 13 };

class Shell {
public:
    virtual ~Shell() = default;

    // A modal message; returns the button pressed.
    virtual MessageResult messageBox(const QString& text, const QString& title,
                                     MessageButtons buttons, MessageIcon icon) = 0;
    virtual void setClipboardText(const QString& text) = 0;
    // Unloads every loaded window but the one named keepForm (none kept when empty).
    virtual void unloadAllForms(const QString& keepForm) = 0;
    virtual void setScreenMousePointer(MousePointer pointer) = 0;
    // The pointer set last, so that a window can put it back when it closes.
    virtual MousePointer screenMousePointer() const { return MousePointer::Default; }
};

// The answer to a question nobody is there to answer: the one that changes no file (No to
// "restore?" or "clear this folder?", Cancel, Abort), or OK where that is the only button.
MessageResult UnansweredResult(MessageButtons buttons);

// A shell with no windows: messages go to standard error and take UnansweredResult.
class QuietShell : public Shell {
public:
    MessageResult messageBox(const QString& text, const QString& title, MessageButtons buttons,
                             MessageIcon icon) override;
    void setClipboardText(const QString& text) override;
    void unloadAllForms(const QString& keepForm) override;
    void setScreenMousePointer(MousePointer) override {}

    QString clipboardText() const { return clipboard_; }

private:
    QString clipboard_;
};

} // namespace rw
