#include "ui/base/WidgetShell.h"

#include "ui/base/DialogPlacement.h"
#include "ui/base/Form.h"

#include <QApplication>
#include <QClipboard>
#include <QGridLayout>
#include <QMessageBox>
#include <QSpacerItem>

namespace rw {

namespace {

QMessageBox::Icon iconFor(MessageIcon icon)
{
    switch (icon) {
    case MessageIcon::Stop:
        return QMessageBox::Critical;
    case MessageIcon::Question:
        return QMessageBox::Question;
    case MessageIcon::Exclamation:
        return QMessageBox::Warning;
    case MessageIcon::Information:
        return QMessageBox::Information;
    case MessageIcon::None:
        break;
    }
    return QMessageBox::NoIcon;
}

QMessageBox::StandardButtons buttonsFor(MessageButtons buttons)
{
    switch (buttons) {
    case MessageButtons::Ok:
        break;
    case MessageButtons::OkCancel:
        return QMessageBox::Ok | QMessageBox::Cancel;
    case MessageButtons::AbortRetryIgnore:
        return QMessageBox::Abort | QMessageBox::Retry | QMessageBox::Ignore;
    case MessageButtons::YesNoCancel:
        return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    case MessageButtons::YesNo:
        return QMessageBox::Yes | QMessageBox::No;
    case MessageButtons::RetryCancel:
        return QMessageBox::Retry | QMessageBox::Cancel;
    }
    return QMessageBox::Ok;
}

// The first button of a set is its default, as the callers expect.
QMessageBox::StandardButton defaultButtonFor(MessageButtons buttons)
{
    switch (buttons) {
    case MessageButtons::Ok:
    case MessageButtons::OkCancel:
        return QMessageBox::Ok;
    case MessageButtons::AbortRetryIgnore:
        return QMessageBox::Abort;
    case MessageButtons::YesNoCancel:
    case MessageButtons::YesNo:
        return QMessageBox::Yes;
    case MessageButtons::RetryCancel:
        return QMessageBox::Retry;
    }
    return QMessageBox::Ok;
}

// Closing the box without a button (Escape, the window's close button) counts as its
// cancelling button, or its only one.
MessageResult resultFor(int pressed, MessageButtons buttons)
{
    switch (pressed) {
    case QMessageBox::Ok:
        return MessageResult::Ok;
    case QMessageBox::Cancel:
        return MessageResult::Cancel;
    case QMessageBox::Abort:
        return MessageResult::Abort;
    case QMessageBox::Retry:
        return MessageResult::Retry;
    case QMessageBox::Ignore:
        return MessageResult::Ignore;
    case QMessageBox::Yes:
        return MessageResult::Yes;
    case QMessageBox::No:
        return MessageResult::No;
    default:
        break;
    }
    switch (buttons) {
    case MessageButtons::Ok:
        return MessageResult::Ok;
    case MessageButtons::YesNo:
        return MessageResult::No;
    case MessageButtons::AbortRetryIgnore:
        return MessageResult::Abort;
    default:
        return MessageResult::Cancel;
    }
}

Qt::CursorShape cursorFor(MousePointer pointer)
{
    switch (pointer) {
    case MousePointer::Hourglass:
        return Qt::WaitCursor;
    case MousePointer::ArrowHourglass:
        return Qt::BusyCursor;
    case MousePointer::Default:
        break;
    }
    return Qt::ArrowCursor;
}

// A message box sizes itself to its text and buttons when shown, however it was resized: a row
// as wide as the title bar needs keeps a short message's title from being cut.
void keepWideForTitle(QMessageBox& box)
{
    auto* grid = qobject_cast<QGridLayout*>(box.layout());
    if (!grid || box.windowTitle().isEmpty())
        return;
    grid->addItem(new QSpacerItem(TitleBarWidth(box), 0, QSizePolicy::Minimum, QSizePolicy::Fixed),
                  grid->rowCount(), 0, 1, grid->columnCount());
}

} // namespace

WidgetShell::WidgetShell(FormRegistry& forms) : forms_(forms) {}

MessageResult WidgetShell::messageBox(const QString& text, const QString& title,
                                      MessageButtons buttons, MessageIcon icon)
{
    QMessageBox box(iconFor(icon), title, text, buttonsFor(buttons), QApplication::activeWindow());
    box.setObjectName(QStringLiteral("MessageBox"));
    // Paths and GEDCOM values in a message are text, never mark-up.
    box.setTextFormat(Qt::PlainText);
    box.setDefaultButton(defaultButtonFor(buttons));
    keepWideForTitle(box);
    const int pressed = box.exec();
    return resultFor(pressed, buttons);
}

void WidgetShell::setClipboardText(const QString& text)
{
    QApplication::clipboard()->setText(text);
}

void WidgetShell::unloadAllForms(const QString& keepForm)
{
    forms_.unloadAll(keepForm, QApplication::activeWindow());
}

// One screen-wide pointer, not a stack: each call replaces the one before, and the default
// pointer removes every override.
void WidgetShell::setScreenMousePointer(MousePointer pointer)
{
    pointer_ = pointer;
    if (pointer == MousePointer::Default) {
        while (QApplication::overrideCursor())
            QApplication::restoreOverrideCursor();
        return;
    }
    if (QApplication::overrideCursor())
        QApplication::changeOverrideCursor(QCursor(cursorFor(pointer)));
    else
        QApplication::setOverrideCursor(QCursor(cursorFor(pointer)));
}

} // namespace rw
