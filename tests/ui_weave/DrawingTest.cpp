// The shared drawing and window routines: transparent drawing, drop-down rows, and enabling
// every window.
#include "ui/weave/base/Drawing.h"

#include <QComboBox>
#include <QPainter>
#include <QWidget>

#include <gtest/gtest.h>

namespace rw {
namespace {

TEST(Drawing, TransparentColourLeavesTheDestinationVisible)
{
    const QColor key(255, 0, 255);
    QImage source(4, 4, QImage::Format_RGB32);
    source.fill(key);
    source.setPixel(1, 1, qRgb(10, 20, 30));
    struct Case {
        QRect block;
        QColor at00, colourAt11;
    };
    const Case cases[] = {
        {QRect(0, 0, 4, 4), Qt::white, QColor(10, 20, 30)}, // only the opaque pixel covers
        {QRect(2, 2, 2, 2), Qt::white, Qt::white},          // all transparent: unchanged
    };
    for (const Case& c : cases) {
        QImage dest(4, 4, QImage::Format_RGB32);
        dest.fill(Qt::white);
        QPainter painter(&dest);
        TransBlt(painter, QPoint(0, 0), source, c.block, key);
        painter.end();
        EXPECT_EQ(dest.pixelColor(0, 0), c.at00);
        EXPECT_EQ(dest.pixelColor(1, 1), c.colourAt11);
    }
    // A block without the transparent colour covers the destination completely.
    QImage solid(2, 2, QImage::Format_RGB32);
    solid.fill(Qt::black);
    QImage dest(2, 2, QImage::Format_RGB32);
    dest.fill(Qt::white);
    QPainter painter(&dest);
    TransBlt(painter, QPoint(0, 0), solid, solid.rect(), key);
    painter.end();
    EXPECT_EQ(dest.pixelColor(1, 1), QColor(Qt::black));
}

TEST(Drawing, DropDownRowsAndAllWindowsEnabled)
{
    QComboBox combo;
    SetDropDownHeight(combo, 8);
    EXPECT_EQ(combo.maxVisibleItems(), 8);
    QWidget a, b;
    AllFormsEnable(false);
    EXPECT_FALSE(a.isEnabled() || b.isEnabled());
    AllFormsEnable(true);
    EXPECT_TRUE(a.isEnabled() && b.isEnabled());
}

} // namespace
} // namespace rw
