/*
 * Translates between a named report format and the number the options keep, where PDF and HTML
 * each own two numbers and the other formats one.
 */
#include "report/options/ReportFormat.h"

#include "report/options/ReportOptions.h"

namespace rw {

constexpr qint16 TextChoice = 6;

void SetOutputChoice(ReportOptions& options, ReportFormat format)
{
    qint16& choice = options.OutputFormat;
    switch (format) {
    case ReportFormat::Text:
        choice = TextChoice;
        break;
    case ReportFormat::Pdf:
        // A stored 1 survives; another number, such as 5, becomes 0.
        choice = choice == 1 ? 1 : 0;
        break;
    case ReportFormat::Html:
        // Coming from 1 gives 4, since frames are kept just from 5.
        choice = choice == 5 ? 5 : 4;
        break;
    case ReportFormat::Docx:
        choice = 2;
        break;
    case ReportFormat::PrinterPdf:
        choice = 3;
        break;
    }
}

bool TextOutput(const ReportOptions& options)
{
    return options.OutputFormat == TextChoice;
}

bool HtmlOutput(const ReportOptions& options)
{
    return options.OutputFormat == 4 || options.OutputFormat == 5;
}

bool PdfWithLinks(const ReportOptions& options)
{
    return options.OutputFormat == 1;
}

bool HtmlWithFrames(const ReportOptions& options)
{
    return options.OutputFormat == 5;
}

} // namespace rw
