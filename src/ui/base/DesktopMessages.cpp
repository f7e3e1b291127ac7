#include "ui/base/DesktopMessages.h"

#include "core/RunContext.h"
#include "ui/base/DesktopServices.h"

#include <QApplication>
#include <QCursor>

namespace rw {

DesktopMessages::DesktopMessages(RunContext& context, DesktopServices& desktop, QWidget* owner)
    : context_(context), kept_(context.shell()), desktop_(desktop), owner_(owner)
{
    context_.setShell(*this);
}

DesktopMessages::~DesktopMessages()
{
    context_.setShell(kept_);
}

MessageResult DesktopMessages::messageBox(const QString& text, const QString& title,
                                          MessageButtons buttons, MessageIcon icon)
{
    // A busy pointer of the work that asks gives way to the usual one while the user answers.
    const QCursor* busy = QApplication::overrideCursor();
    const QCursor kept = busy ? *busy : QCursor();
    if (busy)
        QApplication::restoreOverrideCursor();
    const int answer = desktop_.message(owner_, text, title, int(buttons), int(icon));
    if (busy)
        QApplication::setOverrideCursor(kept);
    return MessageResult(answer);
}

} // namespace rw
