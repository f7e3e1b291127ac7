#include "output/pdf/QuirePagesMaker.h"

#include "output/TextState.h"

namespace rw {

QuirePagesMaker::QuirePagesMaker(PdfDocumentSettings settings, QHash<QString, QString> fontFiles)
    : QuirePdfTarget(std::move(settings), std::move(fontFiles))
{
    recordCalls([this](qsizetype size) { return calls_.posted(size); });
}

void QuirePagesMaker::keepRecorded()
{
    handRecorded();
    holdState(calls_);
    forgetWhatTheWriterHas();
}

// A font new to the maker may be new to the document: the document's target selects it where
// the maker did, and so writes it into the document where it would have drawn the pages itself.
void QuirePagesMaker::selectFont(const QString& name, float size, qint32 style)
{
    const bool known = knownFont(name, style);
    QuirePdfTarget::selectFont(name, size, style);
    if (!known)
        keepRecorded();
}

// A line drawn moves the pen by what measure() gives for it, as on the document's target. A
// line the font shows whole is recorded as the target posts it; any other is kept as text, for
// the target to find how to show it.
float QuirePagesMaker::drawText(float x, float y, const QString& text)
{
    double width = 0;
    if (postShownWhole(x, y, text, &width))
        return x + float(width);
    keepRecorded();
    calls_.text(x, y, text);
    return x + measure(text);
}

// The page ends and the next begins when the document's target draws them, so here only the
// layer's page count moves on.
void QuirePagesMaker::newPage()
{
    keepRecorded();
    calls_.page(PageCalls::NewPage);
    ++state().PDFPageCount;
    textColourOfNewPage();
}

void QuirePagesMaker::beginPage()
{
    keepRecorded();
    calls_.page(PageCalls::BeginPage);
    textColourOfNewPage();
}

void QuirePagesMaker::endPage()
{
    keepRecorded();
    calls_.page(PageCalls::EndPage);
}

void QuirePagesMaker::markKept(qsizetype id)
{
    keepRecorded();
    calls_.mark(id);
}

void QuirePagesMaker::forgetKept()
{
    forgetRecorded();
    calls_.forget();
    forgetWhatTheWriterHas();
}

// The document's target.

std::unique_ptr<PageTarget> QuirePdfTarget::pageMaker() const
{
    PdfDocumentSettings settings = settings_;
    settings.pageThreads = 1; // it draws no page
    // The maker registers fonts on its own thread while this target registers more on the
    // walk's: it gets a table of its own rather than one shared until either writes.
    QHash<QString, QString> fontFiles = fontFiles_;
    fontFiles.detach();
    return std::make_unique<QuirePagesMaker>(std::move(settings), std::move(fontFiles));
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

void QuirePdfTarget::holdState(PageCalls& calls) const
{
    const FontChoice* font = chosen_ >= 0 ? &fontChoices_[size_t(chosen_)] : nullptr;
    const bool kept = wantedColour_.kind == TextColour::Kept;
    calls.held(font ? font->name : QString(), float(spacing_.size), font ? font->style : 0,
               wantedColour_.kind, kept ? *wantedColour_.kept : QString());
}

void QuirePdfTarget::takeHeld(PageCalls::Reader& calls)
{
    const QString& font = calls.named();
    const float size = calls.number();
    const qint32 style = calls.whole32();
    const auto colour = TextColour::Kind(calls.whole32());
    const QString& kept = calls.named();
    if (!font.isEmpty())
        selectFont(font, size, style);
    wantedColour_ =
        colour == TextColour::Kept ? TextColour{colour, &keptColour(kept)} : TextColour{colour};
    forgetWhatTheWriterHas();
}

void QuirePdfTarget::drawMadePages(PageTarget& maker, const std::function<void(qsizetype mark)>& at)
{
    KeptBy(maker).calls().drawOn(*this, at, {},
                                 [this](PageCalls::Kind kind, PageCalls::Reader& calls) {
                                     if (kind == PageCalls::Posted)
                                         queue_.postRecorded(calls.bytes());
                                     else
                                         takeHeld(calls);
                                 });
}

} // namespace rw
