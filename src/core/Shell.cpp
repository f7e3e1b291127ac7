#include "core/Shell.h"

#include <QCoreApplication>
#include <QTextStream>

namespace rw {

MessageResult QuietShell::messageBox(const QString& text, const QString& title,
                                     MessageButtons buttons, MessageIcon)
{
    QTextStream(stderr) << title << ": " << text << '\n';
    switch (buttons) {
    case MessageButtons::YesNo:
    case MessageButtons::YesNoCancel:
        return MessageResult::Yes;
    case MessageButtons::RetryCancel:
        return MessageResult::Cancel;
    case MessageButtons::AbortRetryIgnore:
        return MessageResult::Abort;
    default:
        return MessageResult::Ok;
    }
}

void QuietShell::setClipboardText(const QString& text)
{
    clipboard_ = text;
}

void QuietShell::unloadAllForms(const QString&) {}

void QuietShell::runPendingEvents()
{
    QCoreApplication::processEvents();
}

} // namespace rw
