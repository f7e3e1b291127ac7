// Drives a modal window from the test: once a modal widget of the wanted type is up, runs the
// given steps on it. The steps run from the modal window's own event loop, so the test reads
// back exactly what the code under test then does with the user's answer.
#pragma once

#include <QApplication>
#include <QTimer>
#include <QWidget>

#include <functional>

template <typename Window>
void whenModalShown(std::function<void(Window*)> steps, QObject* context)
{
    auto* poll = new QTimer(context);
    QObject::connect(poll, &QTimer::timeout, poll, [poll, steps] {
        if (auto* window = qobject_cast<Window*>(QApplication::activeModalWidget())) {
            poll->stop();
            poll->deleteLater();
            steps(window);
        }
    });
    poll->start(1);
}
