// The main window's status box (Picture3): paints what the status line decided, a bar of the
// given colour under the text, bold or plain.
#pragma once

#include "weave/StatusLine.h"

#include <QWidget>

namespace rw {

class StatusBox : public QWidget {
    Q_OBJECT
public:
    explicit StatusBox(QWidget* parent = nullptr);

    // Draws one ShowStatus call's answer: a new text clears the box, a progress update only
    // widens the bar under the kept text.
    void draw(const StatusDrawing& drawing);
    const StatusDrawing& drawing() const { return drawing_; }
    // The bar's width in pixels as painted last.
    int barWidth() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    StatusDrawing drawing_;
    double barPercent_ = 0;
    StatusColour barColour_ = 0;
};

} // namespace rw
