/*
 * Turns a finished scene into pixels and supplies the font metrics for the layout. PaintTreeScene
 * walks the scene's lists in a fixed order, so later lists cover earlier ones, and passes
 * rectangles, icons and buttons to the local helpers; positions arrive ready in the scene. The
 * TreeFontMeasure given here should match the one used for the layout, otherwise the stored text
 * widths do not fit the fonts. Antialiasing is on just for icons and button triangles.
 */
#include "tree/TreePainter.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>
#include <QPolygon>

namespace rw {

TreeFontMeasure::TreeFontMeasure(QString family) : family_(std::move(family)) {}

// Fonts are built on first use and kept by pixel size, because the search below takes new metrics
// at each step. The returned reference stays valid while further sizes are added, since std::map
// does not move its elements.
const QFont& TreeFontMeasure::font(int pixelSize) const
{
    auto it = fonts_.find(pixelSize);
    if (it == fonts_.end()) {
        // The size asked for is the font's line height (its cell), as the boxes are laid out
        // in lines of it: the largest em size whose lines are no higher.
        QFont f;
        if (!family_.isEmpty())
            f.setFamily(family_);
        int em = pixelSize;
        f.setPixelSize(em);
        while (em > 6 && QFontMetrics(f).height() > pixelSize)
            f.setPixelSize(--em);
        it = fonts_.emplace(pixelSize, f).first;
    }
    return it->second;
}

int TreeFontMeasure::textWidth(int pixelSize, QStringView text) const
{
    return QFontMetrics(font(pixelSize)).horizontalAdvance(text.toString());
}

int TreeFontMeasure::textHeight(int pixelSize) const
{
    return QFontMetrics(font(pixelSize)).height();
}

namespace {

// Qt counts dash lengths in pen widths, so the pattern is one pixel on and off for width 1 but
// three for width 3. The flat cap matters: a square cap would extend each dash into its gap and
// close it.
QPen LinePen(ColourValue colour, int width, bool dotted)
{
    QPen pen(ColourToQColor(colour));
    pen.setWidth(width);
    pen.setCapStyle(Qt::FlatCap);
    pen.setJoinStyle(Qt::MiterJoin);
    if (dotted)
        pen.setDashPattern({1, 1}); // one pixel on, one off
    return pen;
}

void PaintRect(QPainter& p, const SceneRect& r)
{
    if (r.filled)
        p.fillRect(QRect(r.left, r.top, r.right - r.left, r.bottom - r.top),
                   ColourToQColor(r.fill));
    p.setBrush(Qt::NoBrush);
    // With left 10 and right 110 the outline is centred on 10.5 and 109.5. A pen of 1 covers
    // columns 10 and 109; a pen of 3 covers 9 to 11 and 108 to 110, one pixel beyond the fill.
    p.setPen(LinePen(r.outline, r.penWidth, r.dotted));
    // The pen runs along the inside edge pixels of the rectangle, centred on them for wider
    // pens; a one-pixel outline covers exactly the rectangle's border pixels.
    p.drawRect(QRectF(r.left + 0.5, r.top + 0.5, r.right - r.left - 1, r.bottom - r.top - 1));
}

QColor ArrowColour(const QString& sex)
{
    if (sex == u"M")
        return QColor(70, 110, 220);
    if (sex == u"F")
        return QColor(220, 90, 160);
    return QColor(120, 120, 120);
}

void PaintIcon(QPainter& p, const SceneIcon& icon)
{
    const QRectF r = icon.rect;
    p.setRenderHint(QPainter::Antialiasing, true);
    switch (icon.kind) {
    case TreeIcon::Up:
    case TreeIcon::Down: {
        QPolygonF tri;
        if (icon.kind == TreeIcon::Up)
            tri << QPointF(r.left(), r.bottom()) << QPointF(r.center().x(), r.top())
                << QPointF(r.right(), r.bottom());
        else
            tri << QPointF(r.left(), r.top()) << QPointF(r.center().x(), r.bottom())
                << QPointF(r.right(), r.top());
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(90, 90, 90));
        p.drawPolygon(tri);
        break;
    }
    case TreeIcon::NewPerson:
    case TreeIcon::NewDaughter: {
        // A head and shoulders with a plus sign.
        const QColor c =
            icon.kind == TreeIcon::NewPerson ? QColor(70, 110, 220) : QColor(220, 90, 160);
        p.setPen(Qt::NoPen);
        p.setBrush(c);
        // The figure stands on a grid 16 units wide: a 16-pixel icon has u = 1, an 8-pixel icon u
        // = 0.5, where the pen still keeps one pixel.
        const double u = r.width() / 16.0;
        p.drawEllipse(QRectF(r.left() + 3 * u, r.top() + 1 * u, 6 * u, 6 * u));
        // Angles count in sixteenths of a degree, so this is the upper half of the ellipse.
        p.drawChord(QRectF(r.left() + 1 * u, r.top() + 8 * u, 10 * u, 12 * u), 0, 180 * 16);
        p.setPen(QPen(QColor(40, 140, 40), std::max(1.0, 2 * u)));
        p.drawLine(QPointF(r.left() + 13 * u, r.top() + 5 * u),
                   QPointF(r.left() + 13 * u, r.top() + 11 * u));
        p.drawLine(QPointF(r.left() + 10 * u, r.top() + 8 * u),
                   QPointF(r.left() + 16 * u, r.top() + 8 * u));
        break;
    }
    case TreeIcon::LinkPerson: {
        // Two chain links.
        const double u = r.width() / 16.0;
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(QColor(90, 90, 90), std::max(1.0, 1.6 * u)));
        p.drawRoundedRect(QRectF(r.left() + 1 * u, r.top() + 5 * u, 8 * u, 6 * u), 3 * u, 3 * u);
        p.drawRoundedRect(QRectF(r.left() + 7 * u, r.top() + 5 * u, 8 * u, 6 * u), 3 * u, 3 * u);
        break;
    }
    }
    p.setRenderHint(QPainter::Antialiasing, false);
}

void PaintButton(QPainter& p, const SceneButton& b)
{
    const QRectF r = b.rect;
    p.setPen(QColor(150, 150, 150));
    p.setBrush(QColor(250, 250, 250));
    // Shrunk by one because the pen adds a column on the right and a row below; the border then
    // stays within the rectangle that buttonAt tests.
    p.drawRect(r.adjusted(0, 0, -1, -1));
    QPolygonF tri;
    const double m = 3;
    switch (b.id) {
    case TreeButtonId::Scrollup1:
    case TreeButtonId::Scrollup2:
    case TreeButtonId::Scrollup3:
        tri << QPointF(r.left() + m, r.bottom() - m) << QPointF(r.center().x(), r.top() + m)
            << QPointF(r.right() - m, r.bottom() - m);
        break;
    case TreeButtonId::Scrolldown1:
    case TreeButtonId::Scrolldown2:
    case TreeButtonId::Scrolldown3:
        tri << QPointF(r.left() + m, r.top() + m) << QPointF(r.center().x(), r.bottom() - m)
            << QPointF(r.right() - m, r.top() + m);
        break;
    case TreeButtonId::ScrollLeft:
        tri << QPointF(r.right() - m, r.top() + m) << QPointF(r.left() + m, r.center().y())
            << QPointF(r.right() - m, r.bottom() - m);
        break;
    case TreeButtonId::ScrollRight:
        tri << QPointF(r.left() + m, r.top() + m) << QPointF(r.right() - m, r.center().y())
            << QPointF(r.left() + m, r.bottom() - m);
        break;
    }
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setPen(Qt::NoPen);
    p.setBrush(ArrowColour(b.sex));
    p.drawPolygon(tri);
    p.setRenderHint(QPainter::Antialiasing, false);
}

} // namespace

void PaintTreeScene(QPainter& p, const TreeScene& scene, const TreeFontMeasure& fonts)
{
    p.save();
    p.fillRect(QRect(0, 0, scene.width, scene.height), ColourToQColor(scene.background));
    for (const SceneRect& r : scene.rects)
        PaintRect(p, r);
    for (const ScenePicture& pic : scene.pictures)
        p.drawImage(pic.rect.topLeft(), pic.image);
    p.setPen(Qt::black);
    for (const SceneText& t : scene.texts) {
        p.setFont(fonts.font(t.pixelSize));
        p.drawText(QRect(t.x, t.y, t.width + 1, t.height),
                   Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, t.text);
    }
    for (const SceneIcon& icon : scene.icons)
        PaintIcon(p, icon);
    for (const SceneLine& l : scene.lines) {
        p.setPen(LinePen(0, 1, l.dotted));
        // The half-pixel shift runs the line through pixel centres, as for the box outlines.
        p.drawLine(QPointF(l.from) + QPointF(0.5, 0.5), QPointF(l.to) + QPointF(0.5, 0.5));
    }
    for (const SceneButton& b : scene.buttons)
        PaintButton(p, b);
    p.restore();
}

} // namespace rw
