#include "output/pdf/ShapedPagesMaker.h"

namespace rw {

ShapedPagesMaker::ShapedPagesMaker(PdfDocumentSettings settings)
    : PagesMaker(std::move(settings), Measuring{})
{
}

// The pen moves on by the width the line is drawn in, as on the document's target.
float ShapedPagesMaker::drawText(float x, float y, const QString& text)
{
    calls_.text(x, y, text);
    return x + measure(text);
}

// The document's target.

std::unique_ptr<PageTarget> ShapedPdfTarget::pageMaker() const
{
    return std::make_unique<ShapedPagesMaker>(settings_);
}

void ShapedPdfTarget::handOverMaker(PageTarget& maker) const
{
    dynamic_cast<ShapedPdfTarget&>(maker).fonts_.forgetAllButSelection();
}

// The lines are kept for the drawing as they come: no one asks where they end.
void ShapedPdfTarget::drawMadePages(PageTarget& maker,
                                    const std::function<void(qsizetype mark)>& at)
{
    KeptBy(maker).calls().drawOn(
        *this, at, [this](float x, float y, const QString& text) { keepText(x, y, text); });
}

} // namespace rw
