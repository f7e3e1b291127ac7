#include "output/pdf/QuirePagesMaker.h"

namespace rw {

QuirePagesMaker::QuirePagesMaker(PdfDocumentSettings settings, QHash<QString, QString> fontFiles)
    : PagesMaker(std::move(settings), std::move(fontFiles))
{
}

// A line drawn moves the pen by what measure() gives for it, as on the document's target. A
// line the font shows whole is kept as the bytes the target would give its writer; any other
// as text, for the target to find how to show it.
float QuirePagesMaker::drawText(float x, float y, const QString& text)
{
    char* bytes = calls_.encoded(x, y, text.size());
    double width = 0;
    if (encodesWhole(text, bytes, &width))
        return x + float(width);
    calls_.dropEncoded(text.size());
    calls_.text(x, y, text);
    return x + measure(text);
}

// A piece the font shows whole is kept from the caller's text; any other as drawText keeps it.
float QuirePagesMaker::drawPiece(float x, float y, QStringView text, QString& piece)
{
    double width = 0;
    if (encodesWhole(text, calls_.encoded(x, y, text.size()), &width))
        return x + float(width);
    calls_.dropEncoded(text.size());
    return PageTarget::drawPiece(x, y, text, piece);
}

float QuirePagesMaker::drawEncodedPiece(float x, float y, QByteArrayView bytes, double width)
{
    std::copy_n(bytes.data(), bytes.size(), calls_.encoded(x, y, bytes.size()));
    return x + float(width);
}

// The document's target.

std::unique_ptr<PageTarget> QuirePdfTarget::pageMaker() const
{
    PdfDocumentSettings settings = settings_;
    settings.pageThreads = 1; // it draws no page
    return std::make_unique<QuirePagesMaker>(std::move(settings), fontFiles_);
}

float QuirePdfTarget::drawEncodedPiece(float x, float y, QByteArrayView bytes, double width)
{
    drawEncoded(x, y, bytes);
    return x + float(width);
}

void QuirePdfTarget::drawEncoded(float x, float y, QByteArrayView bytes)
{
    postChosenFont();
    postTextColour();
    std::copy_n(bytes.data(), bytes.size(), queue_.textRoom(bytes.size()));
    queue_.postText(x, y, bytes.size());
}

void QuirePdfTarget::drawMadePages(PageTarget& maker, const std::function<void(qsizetype mark)>& at)
{
    KeptBy(maker).calls().drawOn(
        *this, at, [this](float x, float y, QByteArrayView bytes) { drawEncoded(x, y, bytes); });
}

} // namespace rw
