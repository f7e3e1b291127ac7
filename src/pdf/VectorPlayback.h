// VectorPlayback: vector drawings translated into page content operators, fitted into a box.
//
// The EPS and AI player is a line filter, not a PostScript interpreter: it passes the path,
// colour and state lines of Illustrator-style files (one short operator at the end of each
// line), rewrites a few, and drops everything else. Only lines whose operands are plain
// numbers pass, so a drawing can never add operators of its own to the page. The WMF player
// reads pens, brushes, the fill mode, the window and polylines, polygons and polypolygons.
//
// Both return balanced content (q ... Q) or none; damage stops the playback with a message.
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

namespace rw::pdf {

// The target box in user units with its top-left corner at destX, destY; width or height 0
// takes the drawing's proportions, both 0 a size from the drawing's own. scale: points per
// user unit.
struct DrawingBox {
    double destX = 0, destY = 0, width = 0, height = 0, scale = 1;
};

struct Playback {
    bool ok = false;
    QList<QByteArray> lines;
    QString problem; // why playback stopped or wrote nothing, when ok is false
};

Playback PlayEPS(const QByteArray& file, const DrawingBox& box);
Playback PlayWMF(const QByteArray& file, const DrawingBox& box);

} // namespace rw::pdf
