/*
 * Makes the output target that fits the format of an order. The text, Word and printer targets are
 * made directly, while a PDF goes through BegunPdf, which opens its document first. The caller
 * learns of a failure from the text left in error.
 */
#include "press/FileTargets.h"

#include "output/docx/DocxTarget.h"
#include "output/pdf/OutputDocumentOpening.h"
#include "output/text/TextFileTarget.h"

namespace rw {

namespace {

std::unique_ptr<OutputTarget> BegunPdf(RunContext& run, const OutputSettings& settings,
                                       const TargetOrder& order, QString& error)
{
    // The path is the run's, as a host names it: no question, no save dialog.
    OutputDocumentState document;
    document.hostMode = true;
    document.OutputDocFile = order.path;
    document.VolumeNumber = order.volume;
    document.VolumesActive = order.volumesActive;
    document.SeparateVolumeFiles = order.separateVolumeFiles;
    document.centralEuropean = order.centralEuropean;
    document.subjectName = order.title;
    std::unique_ptr<PdfTarget> pdf;
    // Whatever the opening left in pdf is returned in either case; error is what marks a failed
    // one.
    if (InitPDF_Word(run, settings, document, pdf) != OutputDocumentOpened)
        error = QStringLiteral("Cannot begin the PDF file %1").arg(order.path);
    return pdf;
}

} // namespace

std::unique_ptr<OutputTarget> FileTargets::make(RunContext& run, const OutputSettings& settings,
                                                const TargetOrder& order, QString& error)
{
    switch (order.format) {
    case ReportFormat::Text:
        return std::make_unique<TextFileTarget>();
    case ReportFormat::Pdf:
        return BegunPdf(run, settings, order, error);
    case ReportFormat::Docx: {
        // The Word document is written when it ends.
        DocxPageSetup page = DocxPageSetupFrom(settings);
        // The title comes from the order, not from the settings, and must be set before page is
        // moved into the target.
        page.title = order.title;
        return std::make_unique<DocxTarget>(order.path, std::move(page), settings);
    }
    case ReportFormat::PrinterPdf:
        // An empty maker tests false, as when FileTargets was built without one; calling it would
        // throw std::bad_function_call.
        if (printer_)
            return printer_(order.path);
        error = QStringLiteral("No printer is available to this run");
        return nullptr;
    case ReportFormat::Html:
        // Leaves the switch for the error below, so a web site ends with a null target.
        break;
    }
    error = QStringLiteral("A web site is not made as a file target");
    return nullptr;
}

} // namespace rw
