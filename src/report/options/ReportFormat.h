// ReportFormat: the targets a report can be written on, named in one place. The settings file
// keeps the choice as its own number ("OUTP"), which also says whether a PDF has links and
// whether a site has frames; SetOutputChoice keeps the two in step.
#pragma once

namespace rw {

struct ReportOptions;

enum class ReportFormat {
    Text,       // the plain text report, UTF-16LE
    PrinterPdf, // the printed report, into a PDF file as a print to file makes it
    Pdf,        // the PDF document, on the back end the options choose
    Html,       // the HTML site: a folder of pages under the output folder
    Docx,       // the Word document (.docx), one per volume file
};

// Sets the options' output choice to the format; a PDF keeps its choice of links ("PDF File
// with hyperlinks"), a site its choice of frames.
void SetOutputChoice(ReportOptions& options, ReportFormat format);

// True when the output choice is the plain text report; the HTML site, with frames or without.
bool TextOutput(const ReportOptions& options);
bool HtmlOutput(const ReportOptions& options);
// What the output choice asks of a PDF and of a site beyond their target.
bool PdfWithLinks(const ReportOptions& options);
bool HtmlWithFrames(const ReportOptions& options);

} // namespace rw
