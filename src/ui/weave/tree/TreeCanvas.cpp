/*
 * Connects a TreeView, which holds the layout and the behaviour, to a Qt widget. The canvas gives
 * the view its size and font measure, the view lays out a scene, and paintEvent paints that scene
 * without computing anything new. A press is sorted once, into scene button or tree, and pressed_
 * and pressedButton_ carry that decision through the moves to the release.
 */
#include "ui/weave/tree/TreeCanvas.h"

#include "tree/TreeView.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>

namespace rw {

TreeCanvas::TreeCanvas(TreeView& view, const QString& fontFamily, QWidget* parent)
    : QWidget(parent), view_(view), fonts_(fontFamily)
{
    setObjectName(QStringLiteral("Canvas"));
    // Without tracking, Qt sends moves only while a button is held, and hover tips would not
    // appear.
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    // Qt no longer clears the background before painting, so paintEvent has to cover the whole
    // widget itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // The view keeps a pointer to fonts_, so the canvas must exist whenever the view measures
    // text.
    view_.drawInput().measure = &fonts_;
}

void TreeCanvas::takeSize()
{
    TreeDrawInput& in = view_.drawInput();
    in.measure = &fonts_;
    in.canvas.width = width();
    in.canvas.height = height();
}

void TreeCanvas::redraw(bool keepScroll)
{
    // The size has to be in the draw input before draw() lays out for it.
    takeSize();
    view_.draw(keepScroll);
}

void TreeCanvas::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const TreeScene& scene = view_.scene();
    // A scene laid out for another size may leave part of the widget uncovered, so the window
    // colour goes underneath first.
    if (scene.width != width() || scene.height != height())
        painter.fillRect(rect(), palette().window());
    PaintTreeScene(painter, scene, fonts_);
}

void TreeCanvas::resizeEvent(QResizeEvent*)
{
    if (!view_.tree().empty())
        redraw(true);
}

void TreeCanvas::mousePressEvent(QMouseEvent* event)
{
    const QPoint p = event->position().toPoint();
    const SceneButton* button = view_.scene().buttonAt(p);
    pressedButton_ = button ? int(button->id) : -1;
    pressed_ = true;
    if (!button)
        view_.mouseDown(p.x(), p.y());
}

void TreeCanvas::mouseReleaseEvent(QMouseEvent* event)
{
    unsetCursor();
    // A double click does not set pressed_, so the release that follows it ends here and does not
    // reach the view as another click.
    if (!pressed_)
        return;
    pressed_ = false;
    const QPoint p = event->position().toPoint();
    if (pressedButton_ >= 0) {
        const SceneButton* button = view_.scene().buttonAt(p);
        const int id = pressedButton_;
        pressedButton_ = -1;
        // A scene button counts as clicked when the left button is released over the same one that
        // was pressed; sliding off it cancels the click.
        if (button && int(button->id) == id && event->button() == Qt::LeftButton)
            view_.buttonClicked(TreeButtonId(id));
        return;
    }
    if (event->button() != Qt::LeftButton && event->button() != Qt::RightButton)
        return;
    view_.mouseUp(event->button() == Qt::RightButton ? TreeMouse::Right : TreeMouse::Left, p.x(),
                  p.y());
}

void TreeCanvas::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || view_.scene().buttonAt(event->position().toPoint()))
        return;
    view_.doubleClick();
}

void TreeCanvas::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint p = event->position().toPoint();
    // With the left button up a move is hovering and may show a tip; with it down it is a drag.
    if (!(event->buttons() & Qt::LeftButton)) {
        const QString tip = view_.hoverTip(p.x(), p.y());
        if (tip.isEmpty())
            QToolTip::hideText();
        else
            QToolTip::showText(event->globalPosition().toPoint(), tip, this);
        return;
    }
    QToolTip::hideText();
    // The view is asked for a drag pointer only if the press began on this canvas and outside the
    // scene buttons.
    if (!pressed_ || pressedButton_ >= 0)
        return;
    switch (view_.dragPointer(p.x(), p.y())) {
    case TreeView::DragPointer::Hand:
        setCursor(Qt::PointingHandCursor);
        break;
    case TreeView::DragPointer::NoDrop:
        setCursor(Qt::ForbiddenCursor);
        break;
    case TreeView::DragPointer::None:
        unsetCursor();
        break;
    }
}

void TreeCanvas::leaveEvent(QEvent*)
{
    QToolTip::hideText();
}

void TreeCanvas::keyReleaseEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Left:
        return view_.keyUp(TreeView::Key::Left);
    case Qt::Key_Right:
        return view_.keyUp(TreeView::Key::Right);
    case Qt::Key_Home:
        return view_.keyUp(TreeView::Key::Home);
    case Qt::Key_End:
        return view_.keyUp(TreeView::Key::End);
    default:
        // Other keys go to the base class, which leaves them for the parent widget to handle.
        QWidget::keyReleaseEvent(event);
    }
}

} // namespace rw
