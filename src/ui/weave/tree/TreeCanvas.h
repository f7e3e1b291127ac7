// TreeCanvas: the widget on which the family view is drawn, in the main window's tree frame or
// the tree window. It paints the view's last drawing pass and hands mouse and key events to
// the view (tree/TreeView.h); a resize lays the tree out again for the new size.
#pragma once

#include "tree/TreePainter.h"

#include <QWidget>

namespace rw {

class TreeView;

class TreeCanvas : public QWidget {
    Q_OBJECT
public:
    TreeCanvas(TreeView& view, const QString& fontFamily, QWidget* parent = nullptr);
    const TreeFontMeasure& fonts() const { return fonts_; }
    // Lays the tree out for the canvas's size and paints it.
    void redraw(bool keepScroll);
    // The view lays out for the canvas's present size from now on.
    void takeSize();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    TreeView& view_;
    TreeFontMeasure fonts_;
    int pressedButton_ = -1; // the scene button under the press, -1 for none
    bool pressed_ = false;
};

} // namespace rw
