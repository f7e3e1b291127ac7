// Drives a modal window from the test: once a modal widget of the wanted type is up, runs the
// given steps on it. The steps run from the modal window's own event loop, so the test reads
// back exactly what the code under test then does with the user's answer. A window the steps
// leave open is closed after a few seconds, so a faulty test fails instead of hanging.
#pragma once

#include "support/Sanitizers.h"

#include <QApplication>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <functional>

inline constexpr int ModalWatchdogMs = 10000;

// Why a test that shows a file dialog is left out under ThreadSanitizer: the dialog reads the
// folder on a thread of Qt's own, built without it, which cannot see how the strings read there
// are handed over and reports races inside Qt.
inline constexpr const char* FileDialogThreadUnseen =
    "Qt's file dialog reads folders on a thread not built with ThreadSanitizer";

template <typename Window> void whenModalShown(std::function<void(Window*)> steps, QObject* context)
{
    auto* poll = new QTimer(context);
    QObject::connect(poll, &QTimer::timeout, poll, [poll, steps] {
        if (auto* window = qobject_cast<Window*>(QApplication::activeModalWidget())) {
            poll->stop();
            poll->deleteLater();
            steps(window);
            QTimer::singleShot(ModalWatchdogMs, [left = QPointer<QWidget>(window)] {
                if (left && left->isVisible())
                    left->hide();
            });
        }
    });
    poll->start(1);
}
