// ShapedPagesMaker: pages of a report's PDF in every script laid out on another thread than the
// document's. The maker shapes and measures each line as the document's target does (fonts and
// shaping of its own, on its own thread: Qt's are not shared between threads) and keeps every
// call the layout makes to draw (output/pdf/PageCalls.h); the document's target makes the same
// calls later (ShapedPdfTarget::drawMadePages), so the glyphs it embeds and the letters it gives
// them come out in the document's order.
#pragma once

#include "output/pdf/PageCalls.h"
#include "output/pdf/ShapedPdfTarget.h"

namespace rw {

class ShapedPagesMaker final : public PagesMaker<ShapedPdfTarget> {
public:
    explicit ShapedPagesMaker(PdfDocumentSettings settings);

    float drawText(float x, float y, const QString& text) override;
    // A piece goes as drawText keeps it.
    float drawPiece(float x, float y, QStringView text, QString& piece) override
    {
        return PageTarget::drawPiece(x, y, text, piece);
    }
    // The pages are laid out: the fonts go on the thread that made them. What was kept stays
    // for the document's target to draw.
    void endDoc(bool) override { forgetFonts(); }
};

} // namespace rw
