// PdfTarget: a report as a PDF file, on one of two back ends that draw the same pages:
//   0  QuirePdfTarget, the suite's own writer (single-byte text: Western or Central European);
//   1  ShapedPdfTarget, text shaped by Qt in every script and right-to-left, drawn by glyph
//      through the same writer.
// The report run picks one with MakePdfTarget from the report's options.
//
// The file is written beside its final name and moved over it only when the document is
// complete: a run that fails or is cancelled leaves the user's earlier file as it was, and
// nothing that looks like a finished report.
#pragma once

#include "output/PageTarget.h"

#include <QString>

#include <memory>

namespace rw {

struct OutputSettings;

struct PdfDocumentSettings {
    QString file;                                 // the final name of the PDF file
    QString title;                                // also the subject
    QString author = QStringLiteral("Rootpress"); // and the creator: the program's display name
    bool letter = false;                          // else A4
    bool landscape = false;
    bool compress = true;
    bool protect = false;         // a viewer restriction: printing the only permission
    bool embedFonts = true;       // Liberation fonts embedded, else the readers' own faces
    bool centralEuropean = false; // single-byte text in the Central European code page
    QString watermark;            // a page-sized picture under every page, when not empty
    QString linkColour = QStringLiteral("#000080"); // of link text drawn in colour
    int linkHighlight = 0; // a link's area while pressed: 0 as it is, 1 inverted, 2 outlined
    bool hostMode = false; // a run for the host program: the producer text ends in one blank
    // The helpers that draw the pages of the built-in writer (0: as many as suit the machine;
    // 1: none). The file is the same whatever the number.
    int pageThreads = 0;
};

// The settings of a report's PDF from its options; the file, the title and the code page come
// from the run.
PdfDocumentSettings PdfSettingsFrom(const OutputSettings& settings, const QString& file,
                                    const QString& title, bool centralEuropean);

class PdfTarget : public PageTarget {
public:
    // Opens the document; throws OutputLost when its file cannot be created.
    virtual void beginDocument() = 0;
    // A complete document is written and takes its name; any other is abandoned.
    void finishDocument(bool complete) final;

protected:
    // Writes the document of an open target and gives it its final name; throws OutputLost
    // when that fails.
    virtual void writeDocument() = 0;
    bool open_ = false; // begun and neither finished nor abandoned
};

// 0 the suite's writer, 1 text shaped by Qt; any other engine gives no target.
std::unique_ptr<PdfTarget> MakePdfTarget(int engine, PdfDocumentSettings settings);

} // namespace rw
