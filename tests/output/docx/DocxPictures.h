// A small PNG picture for a Word document under test: w by h pixels of one colour, 72 by 36
// points on the page.
#pragma once

#include "output/docx/DocxDocument.h"

#include <QBuffer>
#include <QColor>
#include <QImage>

namespace rw::test {

inline DocxPicture PngPicture(int w, int h, const QColor& colour = Qt::darkCyan)
{
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(colour);
    DocxPicture picture;
    QBuffer buffer(&picture.data);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    picture.extension = QStringLiteral("png");
    picture.width = 72;
    picture.height = 36;
    return picture;
}

} // namespace rw::test
