// PlaceCompleter: a place box that completes what is typed from the place library (the
// completed tail selected, so typing on replaces it). Backspace over a completed tail takes the
// tail and the character before it and completes again; Delete takes the tail and offers nothing
// until the next key.
#pragma once

#include <QObject>

#include <functional>

class QLineEdit;

namespace rw {

class DisplayContext;

class PlaceCompleter : public QObject {
    Q_OBJECT
public:
    // edited runs after every change the user made, with whether the text now ends with valid
    // coordinates.
    PlaceCompleter(QLineEdit& box, DisplayContext& display,
                   std::function<void(bool hasCoords)> edited = {});

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void typed(const QString& text);

    QLineEdit& box_;
    DisplayContext& display_;
    std::function<void(bool)> edited_;
    bool deletePressed_ = false;
    bool completing_ = false;
};

} // namespace rw
