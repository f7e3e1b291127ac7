#include "ui/weave/base/Drawing.h"

#include <QApplication>
#include <QBitmap>
#include <QComboBox>
#include <QPainter>
#include <QPixmap>
#include <QWidget>

namespace rw {

void TransBlt(QPainter& painter, const QPoint& at, const QImage& source, const QRect& block,
              const QColor& transparent)
{
    QPixmap piece = QPixmap::fromImage(source.copy(block));
    piece.setMask(QBitmap::fromImage(
        source.copy(block).createMaskFromColor(transparent.rgb(), Qt::MaskInColor)));
    painter.drawPixmap(at, piece);
}

void SetDropDownHeight(QComboBox& combo, int rows)
{
    combo.setMaxVisibleItems(std::max(rows, 1));
}

void AllFormsEnable(bool enabled)
{
    for (QWidget* window : QApplication::topLevelWidgets())
        window->setEnabled(enabled);
}

void WindowsEnabler::AllFormsEnable(bool enabled)
{
    if (!enabled) {
        before_.clear();
        for (QWidget* window : QApplication::topLevelWidgets()) {
            before_.emplace_back(window, window->isEnabled());
            window->setEnabled(false);
        }
        return;
    }
    for (QWidget* window : QApplication::topLevelWidgets()) {
        bool was = true;
        for (const auto& [known, state] : before_)
            if (known == window)
                was = state;
        window->setEnabled(was);
    }
    before_.clear();
}

} // namespace rw
