#include "core/Shell.h"

#include <QTextStream>

namespace rw {

MessageResult QuietShell::messageBox(const QString& text, const QString& title,
                                     MessageButtons buttons, MessageIcon)
{
    QTextStream(stderr) << title << ": " << text << '\n';
    return UnansweredResult(buttons);
}

MessageResult UnansweredResult(MessageButtons buttons)
{
    switch (buttons) {
    case MessageButtons::Ok:
        return MessageResult::Ok;
    case MessageButtons::YesNo:
    case MessageButtons::YesNoCancel:
        return MessageResult::No;
    case MessageButtons::AbortRetryIgnore:
        return MessageResult::Abort;
    case MessageButtons::OkCancel:
    case MessageButtons::RetryCancel:
        return MessageResult::Cancel;
    }
    return MessageResult::Cancel;
}

void QuietShell::setClipboardText(const QString& text)
{
    clipboard_ = text;
}

void QuietShell::unloadAllForms(const QString&) {}

} // namespace rw
