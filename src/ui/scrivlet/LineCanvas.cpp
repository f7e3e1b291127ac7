#include "ui/scrivlet/LineCanvas.h"

#include <QApplication>
#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>

namespace rw::scrivlet {
namespace {

using textedit::RowStyle;

QColor StyleColour(RowStyle style, const QPalette& palette)
{
    switch (style) {
    case RowStyle::Inserted:
    case RowStyle::DeletedInserted:
        return QColor(0, 0, 255);
    case RowStyle::InsertedChanged:
        return QColor(0, 128, 0);
    case RowStyle::Deleted:
        return QColor(255, 0, 0);
    case RowStyle::Normal:
        break;
    }
    return palette.color(QPalette::Text);
}

QFont StyleFont(QFont font, RowStyle style)
{
    font.setBold(style != RowStyle::Normal);
    font.setStrikeOut(style == RowStyle::Deleted || style == RowStyle::DeletedInserted);
    return font;
}

} // namespace

LineCanvas::LineCanvas(textedit::LineEditor& editor, QWidget* parent)
    : QWidget(parent), editor_(editor)
{
    setObjectName(QStringLiteral("Picture1"));
    setFocusPolicy(Qt::StrongFocus);
    setMouseTracking(true);
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Base);
    setMinimumSize(320, 160);
    autoScroll_.setInterval(40);
    connect(&autoScroll_, &QTimer::timeout, this, &LineCanvas::autoScrollTick);
}

int LineCanvas::lineHeight() const
{
    return qMax(1, QFontMetrics(font()).lineSpacing());
}

int LineCanvas::visibleRows() const
{
    return qMax(1, height() / lineHeight());
}

int LineCanvas::rowAt(int y) const
{
    return y < 0 ? 0 : y / lineHeight() + 1;
}

LineNo LineCanvas::lineOnRow(int row) const
{
    layoutRows();
    const RowSpan* span = spanOnRow(row);
    return span ? span->line : 0;
}

void LineCanvas::layoutRows() const
{
    rows_ = textedit::VisibleRows(editor_, visibleRows() + 1, sideways_ != 1);
    spans_.clear();
    const QFontMetrics plain(font());
    const int shift = sideways_ == 1 ? 0 : int(qint64(sideways_) * width() / 1000);
    for (const textedit::ViewRow& row : rows_) {
        const QFontMetrics metrics(StyleFont(font(), row.style));
        RowSpan span;
        span.line = row.row;
        int x = 4 - shift + plain.horizontalAdvance(QString(row.indentBlanks, u' '));
        span.leadX = x;
        if (!row.lead.isEmpty())
            x += metrics.horizontalAdvance(row.lead + u' ');
        span.dataX = x;
        if (!row.data.isEmpty()) {
            if (row.pointer)
                span.linkStartX = qMax(1, x);
            x += metrics.horizontalAdvance(row.data);
            if (row.pointer)
                span.linkEndX = x;
        }
        span.textEndX = x;
        spans_.push_back(span);
    }
}

const LineCanvas::RowSpan* LineCanvas::spanOnRow(int row) const
{
    if (row < 1 || row > int(spans_.size()))
        return nullptr;
    return &spans_[size_t(row - 1)];
}

bool LineCanvas::onPointer(int row, int x) const
{
    layoutRows();
    const RowSpan* span = spanOnRow(row);
    return span && span->linkStartX != 0 && x >= span->linkStartX && x <= span->linkEndX;
}

void LineCanvas::setSideways(int value)
{
    sideways_ = value;
    update();
}

void LineCanvas::setMessage(const QStringList& lines)
{
    message_ = lines;
    update();
}

void LineCanvas::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const int height = lineHeight();
    if (!message_.isEmpty()) {
        // A line wider than the canvas goes on below, broken between words.
        painter.setPen(QColor(255, 0, 0));
        QRect room = rect().adjusted(4, 0, -4, 0);
        for (const QString& line : message_) {
            const QRect drawn = painter.boundingRect(room, Qt::TextWordWrap, line);
            painter.drawText(room, Qt::TextWordWrap, line);
            room.setTop(room.top() + qMax(height, drawn.height()));
        }
        return;
    }
    layoutRows();
    const QColor highlight = palette().color(QPalette::Highlight).lighter(170);
    int top = 0;
    for (size_t i = 0; i < rows_.size(); ++i, top += height) {
        const textedit::ViewRow& row = rows_[i];
        const RowSpan& span = spans_[i];
        if (row.selected)
            painter.fillRect(0, top, width(), height, highlight);
        const QFont font = StyleFont(this->font(), row.style);
        painter.setFont(font);
        painter.setPen(StyleColour(row.style, palette()));
        const int baseline = top + QFontMetrics(font).ascent();
        if (!row.lead.isEmpty())
            painter.drawText(span.leadX, baseline, row.lead);
        if (row.pointer && row.style == RowStyle::Normal)
            painter.setPen(QColor(0, 0, 160));
        if (!row.data.isEmpty())
            painter.drawText(span.dataX, baseline, row.data);
    }
}

void LineCanvas::selectRange(LineNo from, LineNo to)
{
    editor_.SetSelect(editor_.SelStart, false);
    editor_.SelStart = from;
    editor_.SelEnd = to;
    editor_.SetSelect(from, true);
}

void LineCanvas::mousePressEvent(QMouseEvent* event)
{
    pressed_ = true;
    linkClickPending_ = false;
    Q_EMIT interacted();
    const int row = rowAt(int(event->position().y()));
    if (row < 1 || row > visibleRows())
        return;
    const LineNo line = lineOnRow(row);
    const int x = int(event->position().x());
    const LineNo first = editor_.document().first();
    bool copyToFind = false;
    if (event->button() == Qt::LeftButton) {
        if (event->modifiers() == Qt::NoModifier) {
            dragAnchor_ = line;
            if (line == 0 || line == first || onPointer(row, x)) {
                linkClickPending_ = true;
            } else {
                editor_.SetSelect(editor_.SelStart, false);
                editor_.SelStart = editor_.SelEnd = line;
                editor_.SetSelect(line, true);
                copyToFind = true;
            }
        } else if (event->modifiers() == Qt::ShiftModifier && line != 0 && line != first) {
            const LineNo start = editor_.SelStart;
            editor_.SetSelect(editor_.SelStart, false);
            editor_.SelStart = start;
            editor_.SelEnd = line;
            editor_.SetSelect(start, true);
            copyToFind = true;
        }
    } else if (event->button() == Qt::RightButton) {
        const bool inSelection =
            line != 0 && (line == editor_.SelStart || editor_.document().line(line).Selected);
        if (!inSelection) {
            editor_.SetSelect(editor_.SelStart, false);
            const RowSpan* span = spanOnRow(row);
            if (line != 0 && span && x < span->textEndX) {
                editor_.SelEnd = 0;
                editor_.SetSelect(line, true);
            }
        }
    }
    Q_EMIT selectionChanged(copyToFind);
}

void LineCanvas::mouseMoveEvent(QMouseEvent* event)
{
    if (linkClickPending_)
        return;
    const int y = int(event->position().y());
    const int row = rowAt(y);
    if (y >= 0 && y < height() && row > visibleRows()) {
        // The partial row at the bottom: the automatic scrolling stops here.
        autoScroll_.stop();
        autoScrolling_ = false;
        return;
    }
    if (event->buttons() == Qt::LeftButton && pressed_) {
        lastDragY_ = y;
        dragPass(y);
        return;
    }
    if (event->buttons() == Qt::NoButton) {
        const int x = int(event->position().x());
        if (row >= 1 && row <= visibleRows() && onPointer(row, x))
            Q_EMIT hoverPointer(lineOnRow(row), event->position().toPoint());
        else
            Q_EMIT hoverPointer(0, {});
    }
}

void LineCanvas::dragPass(int y)
{
    int row = rowAt(y);
    const textedit::GedDocument& doc = editor_.document();
    const int rows = visibleRows();
    bool moved = false;
    if (y >= height()) {
        if (LineNo next = doc.next(editor_.CurrentLine)) {
            editor_.CurrentLine = next;
            autoScrolling_ = moved = true;
        } else {
            autoScrolling_ = false;
        }
        row = rows;
    } else if (y < 0) {
        if (LineNo prev = doc.prev(editor_.CurrentLine)) {
            editor_.CurrentLine = prev;
            autoScrolling_ = moved = true;
        } else {
            autoScrolling_ = false;
        }
        row = 1;
    } else {
        autoScrolling_ = false;
    }
    if (autoScrolling_ && !autoScroll_.isActive())
        autoScroll_.start();
    if (!autoScrolling_)
        autoScroll_.stop();
    if (moved) {
        // The rows moved under the pointer: the line on the edge row is read after a repaint.
        repaint();
        Q_EMIT topLineMoved();
    }
    const LineNo line = lineOnRow(qBound(1, row, rows));
    if (line != dragAnchor_ && line != 0 && line != doc.first())
        selectRange(dragAnchor_, line);
    Q_EMIT selectionChanged(false);
}

void LineCanvas::autoScrollTick()
{
    if (!pressed_ || !autoScrolling_) {
        autoScroll_.stop();
        return;
    }
    dragPass(lastDragY_);
}

void LineCanvas::mouseReleaseEvent(QMouseEvent* event)
{
    if (!pressed_)
        return;
    linkClickPending_ = false;
    if (event->button() == Qt::LeftButton) {
        autoScroll_.stop();
        autoScrolling_ = false;
    }
    const int row = rowAt(int(event->position().y()));
    bool popup = false;
    if (row >= 1 && row <= visibleRows()) {
        const LineNo line = lineOnRow(row);
        const int x = int(event->position().x());
        bool copyToFind = false;
        if (event->button() == Qt::LeftButton) {
            if (onPointer(row, x)) {
                pressed_ = false;
                Q_EMIT hoverPointer(0, {});
                Q_EMIT pointerClicked(line);
                Q_EMIT released(false, {});
                return;
            }
            if (line == dragAnchor_) {
                copyToFind = true;
            } else if (line != 0 && line != editor_.document().first()) {
                selectRange(dragAnchor_, line);
                copyToFind = true;
            }
        } else if (event->button() == Qt::RightButton) {
            if (line != 0 && (line == editor_.SelStart || editor_.document().line(line).Selected))
                popup = true;
            else
                editor_.SetSelect(editor_.SelStart, false);
        }
        Q_EMIT selectionChanged(copyToFind);
    }
    pressed_ = false;
    Q_EMIT released(popup, event->globalPosition().toPoint());
}

void LineCanvas::keyPressEvent(QKeyEvent* event)
{
    Q_EMIT interacted();
    switch (event->key()) {
    case Qt::Key_Down:
    case Qt::Key_Up:
    case Qt::Key_PageDown:
    case Qt::Key_PageUp:
    case Qt::Key_Home:
    case Qt::Key_End:
        Q_EMIT scrollKey(event->key());
        return;
    case Qt::Key_Delete:
    case Qt::Key_Insert:
    case Qt::Key_Escape:
        keyDown_ = event->key();
        return;
    default:
        QWidget::keyPressEvent(event);
    }
}

void LineCanvas::keyReleaseEvent(QKeyEvent* event)
{
    if (event->isAutoRepeat())
        return;
    switch (event->key()) {
    case Qt::Key_Delete:
    case Qt::Key_Insert:
    case Qt::Key_Escape:
        // The release of a key pressed in another window (Escape that closed a dialog) is none
        // of the canvas's.
        if (keyDown_ == event->key())
            Q_EMIT editKey(event->key());
        keyDown_ = 0;
        return;
    default:
        QWidget::keyReleaseEvent(event);
    }
}

// A notch of the wheel (120 eighths of a degree) scrolls the desktop's wheel lines; a touchpad's
// small turns add up to a notch first.
void LineCanvas::wheelEvent(QWheelEvent* event)
{
    wheelTurned_ += event->angleDelta().y();
    const int notches = wheelTurned_ / 120;
    event->accept();
    if (notches == 0)
        return;
    wheelTurned_ -= notches * 120;
    Q_EMIT wheelRows(-notches * QApplication::wheelScrollLines());
}

} // namespace rw::scrivlet
