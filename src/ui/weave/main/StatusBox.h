// The main window's status box (Picture3): paints what the status line decided, a bar of the
// given colour under the text, bold or plain. Its text is the box's painted text
// (ui/base/Relabelling.h): a language switch gives it in the new language.
#pragma once

#include "weave/StatusLine.h"

#include <QWidget>

namespace rw {

class StatusBox : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QString paintedText READ paintedText WRITE setPaintedText)
public:
    explicit StatusBox(QWidget* parent = nullptr);

    // Draws one ShowStatus call's answer: a new text clears the box, a progress update only
    // widens the bar under the kept text.
    void draw(const StatusDrawing& drawing);
    const StatusDrawing& drawing() const { return drawing_; }
    QString paintedText() const { return drawing_.text; }
    // The same drawing with another text (the one it shows, in another language).
    void setPaintedText(const QString& text);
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
