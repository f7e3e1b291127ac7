#include "ui/base/SignalCalls.h"

#include <QApplication>
#include <QDialog>
#include <QObject>
#include <QPointer>
#include <QSocketNotifier>

#include <csignal>
#include <sys/socket.h>
#include <unistd.h>

namespace rw {

namespace {

// The one thing a signal handler may touch: the socket's writing end, set before any handler is
// installed.
int SignalSocket[2] = {-1, -1};

void OnSignal(int)
{
    const char byte = 1;
    [[maybe_unused]] const ssize_t written = ::write(SignalSocket[0], &byte, 1);
}

} // namespace

void RunOnSignals(QObject& owner, std::initializer_list<int> signals, std::function<void()> react)
{
    if (SignalSocket[0] < 0 && ::socketpair(AF_UNIX, SOCK_STREAM, 0, SignalSocket) != 0)
        return;
    auto* notifier = new QSocketNotifier(SignalSocket[1], QSocketNotifier::Read, &owner);
    QObject::connect(notifier, &QSocketNotifier::activated, &owner, [react = std::move(react)] {
        char byte = 0;
        [[maybe_unused]] const ssize_t got = ::read(SignalSocket[1], &byte, 1);
        react();
    });
    for (const int signal : signals)
        std::signal(signal, OnSignal);
}

void CloseModalDialogs()
{
    // A dialog's Cancel may close another (or itself go): each is looked at once, if still there.
    QList<QPointer<QDialog>> open;
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* dialog = qobject_cast<QDialog*>(widget);
            dialog && dialog->isVisible() && dialog->isModal())
            open << dialog;
    for (const QPointer<QDialog>& dialog : open)
        if (dialog && dialog->isVisible())
            dialog->reject();
}

} // namespace rw
