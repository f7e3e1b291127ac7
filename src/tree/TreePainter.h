// TreePainter: paints a drawing pass (tree/TreeScene.h) with QPainter, and measures the tree
// font with QFontMetrics for the layout.
#pragma once

#include "tree/TreeScene.h"

#include <QFont>
#include <QString>

#include <map>

class QPainter;

namespace rw {

// The tree font: the interface font's family, its line height the generation's pixel size.
class TreeFontMeasure : public TreeTextMeasure {
public:
    explicit TreeFontMeasure(QString family = {});
    int textWidth(int pixelSize, QStringView text) const override;
    int textHeight(int pixelSize) const override;
    const QFont& font(int pixelSize) const;

private:
    QString family_;
    mutable std::map<int, QFont> fonts_;
};

// Paints the scene: background, boxes, pictures, texts, icons, connectors, buttons.
void PaintTreeScene(QPainter& painter, const TreeScene& scene, const TreeFontMeasure& fonts);

} // namespace rw
