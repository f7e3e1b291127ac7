/*
 * Prepares PDF output and ends it: the run's options become a PdfDocumentSettings, the engine
 * number picks the back end that takes them over, and finishDocument() either has that back end
 * write the document or abandons it.
 */
#include "output/pdf/PdfTarget.h"

#include "output/OutputSettings.h"
#include "output/Paper.h"
#include "output/pdf/QuirePdfTarget.h"
#include "output/pdf/ShapedPdfTarget.h"

namespace rw {

PdfDocumentSettings PdfSettingsFrom(const OutputSettings& settings, const QString& file,
                                    const QString& title, bool centralEuropean)
{
    // Fields not set below, such as author, hostMode and pageThreads, keep the defaults of the
    // struct.
    PdfDocumentSettings s;
    s.file = file;
    s.title = title;
    // The printer's paper is Letter here: the document is made without a printer.
    s.letter = PaperOfCode(settings.page.paperSize) != Paper::A4;
    s.landscape = settings.page.landscape;
    s.compress = settings.pdf.compress;
    s.protect = settings.pdf.protect;
    s.embedFonts = settings.pdf.embedFonts;
    s.centralEuropean = centralEuropean;
    s.watermark = settings.watermark;
    s.linkColour = settings.pdf.linkColour;
    s.linkHighlight = settings.pdf.linkHighlight;
    return s;
}

void PdfTarget::finishDocument(bool complete)
{
    // A document never begun, or already finished, is left alone, so a repeated call does no harm.
    if (!open_)
        return;
    if (!complete) {
        abandonDocument();
        return;
    }
    // Cleared before the writing, which may throw: a later finishDocument() then neither writes
    // nor abandons the document again.
    open_ = false;
    writeDocument();
}

std::unique_ptr<PdfTarget> MakePdfTarget(int engine, PdfDocumentSettings settings)
{
    switch (engine) {
    case 0:
        return std::make_unique<QuirePdfTarget>(std::move(settings));
    case 1:
        return std::make_unique<ShapedPdfTarget>(std::move(settings));
    default:
        return nullptr;
    }
}

} // namespace rw
