/*
 * Keeps the last status drawing and the bar's percent and colour as separate state, so a repaint
 * or a changed text leaves the bar as it was.
 */
#include "ui/weave/main/StatusBox.h"

#include <QPainter>

namespace rw {

namespace {

QColor colourOf(StatusColour rgb)
{
    // Red sits in the high byte: 0xFF8000 gives 255, 128, 0.
    return QColor(int(rgb >> 16) & 0xFF, int(rgb >> 8) & 0xFF, int(rgb) & 0xFF);
}

} // namespace

StatusBox::StatusBox(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("Picture3"));
    setAutoFillBackground(true);
    setPalette(QPalette(Qt::white));
}

void StatusBox::draw(const StatusDrawing& drawing)
{
    // Clearing comes first, so a drawing with both flags still ends with its own bar.
    if (drawing.clear)
        barPercent_ = 0;
    if (drawing.bar) {
        barPercent_ = drawing.percent;
        barColour_ = drawing.colour;
    }
    drawing_ = drawing;
    update();
}

void StatusBox::setPaintedText(const QString& text)
{
    drawing_.text = text;
    update();
}

int StatusBox::barWidth() const
{
    // Fractions are cut off: 33.5 percent of 300 pixels gives 100.
    return int(width() * std::clamp(barPercent_, 0.0, 100.0) / 100);
}

void StatusBox::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    if (barPercent_ > 0)
        painter.fillRect(0, 0, barWidth(), height(), colourOf(barColour_));
    QFont font = this->font();
    font.setBold(drawing_.bold);
    painter.setFont(font);
    painter.setPen(palette().color(QPalette::WindowText));
    painter.drawText(rect(), Qt::AlignLeft | Qt::AlignVCenter, u' ' + drawing_.text);
}

} // namespace rw
