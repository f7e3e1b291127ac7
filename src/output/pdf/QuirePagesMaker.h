// QuirePagesMaker: pages of a report's PDF laid out on another thread than the document's. The
// maker measures with the writer's width tables as the document's target does (a writer of its
// own, with no document, set up for the same page and fonts), and keeps every call the layout
// makes to draw, in order, with its arguments (output/pdf/PageCalls.h); the document's target
// later makes the same calls itself (QuirePdfTarget::drawMadePages). A line the font shows whole
// is kept in its bytes, as the target would hand them to its writer.
#pragma once

#include "output/pdf/PageCalls.h"
#include "output/pdf/QuirePdfTarget.h"

#include <QString>

namespace rw {

class QuirePagesMaker final : public PagesMaker<QuirePdfTarget> {
public:
    QuirePagesMaker(PdfDocumentSettings settings, QHash<QString, QString> fontFiles);

    float drawText(float x, float y, const QString& text) override;
    float drawPiece(float x, float y, QStringView text, QString& piece) override;
    float drawEncodedPiece(float x, float y, QByteArrayView bytes, double width) override;
};

} // namespace rw
