#include "output/pdf/PdfTarget.h"

#include "output/pdf/PainterPdfTarget.h"
#include "output/pdf/QuirePdfTarget.h"
#include "report/options/ReportOptions.h"

#include <QFileInfo>

namespace rw {

PdfDocumentSettings PdfSettingsFrom(const ReportOptions& options, const QString& file,
                                    const QString& title, bool centralEuropean)
{
    PdfDocumentSettings s;
    s.file = file;
    s.title = title;
    s.letter = options.PaperSize != 2; // the printer's paper is Letter without a printer
    s.landscape = options.LandscapePages == 1;
    s.compress = options.PDFCompress == 1;
    s.protect = options.PDFProtect == 1;
    s.embedFonts = options.PDFEmbedFonts == 1;
    s.centralEuropean = centralEuropean;
    if (options.WatermarkOption != 0 && QFileInfo(options.WatermarkFile).isFile())
        s.watermark = options.WatermarkFile;
    s.linkColour = options.PDFLinkColor;
    return s;
}

void PdfTarget::finishDocument(bool complete)
{
    if (!open_)
        return;
    if (!complete) {
        abandonDocument();
        return;
    }
    open_ = false;
    writeDocument();
}

std::unique_ptr<PdfTarget> MakePdfTarget(int engine, PdfDocumentSettings settings)
{
    switch (engine) {
    case 0:
        return std::make_unique<QuirePdfTarget>(std::move(settings));
    case 1:
        return std::make_unique<PainterPdfTarget>(std::move(settings));
    default:
        return nullptr;
    }
}

} // namespace rw
