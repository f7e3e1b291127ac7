// OutputSettings: what the output layer and its back ends read of a report's settings, as plain
// values. The report run fills one from the report options (report/layout/OutputSettingsFrom.h),
// the one place that reads them for the output; no back end sees the options themselves. The
// defaults are those of a report with the default options.
#pragma once

#include <QString>
#include <QtGlobal>

namespace rw {

// The page of a report that the target lays out itself (Word); lengths in inches.
struct PageSettings {
    qint16 paperSize = 0; // 0 the printer's (Letter without a printer), 1 Letter, 2 A4
    bool landscape = false;
    bool mirrorMargins = false; // inner and outer margins that alternate for binding
    float marginLeft = 0.5f;    // with mirrored margins the inner one
    float marginRight = 0.5f;   // with mirrored margins the outer one
    float marginTop = 0.5f;
    float marginBottom = 0;
    bool alternateHeadings = false; // the page headings' sides alternate on facing pages
    bool pageHeadings = true;
    bool pageNumbers = true;
    bool pageNumbersBySection = false; // "section-page", restarting in each section
    bool sectionsOnRightPages = false;
    QString pageFootnote; // under every page from the third; empty: none
};

// The PDF document.
struct PdfSettings {
    qint16 engine = 0; // 0 the suite's writer, 1 the painter (every script)
    bool compress = false;
    bool protect = false;
    bool embedFonts = true; // the Liberation files embedded, else the readers' own faces
    QString linkColour = QStringLiteral("#000080");
    qint16 linkHighlight = 0; // a link's area while pressed: 0 as it is, 1 inverted, 2 outlined
};

// The web site.
struct SiteSettings {
    qint16 encoding = 2; // 0 ANSI, 1 UTF-8 with mark, 2 UTF-16LE with mark
    qint16 fontSize = 3; // the base HTML font size, 1 to 7
    QString fontName = QStringLiteral("Arial");
    QString backColour = QStringLiteral("#FFFFFF");
    QString linkColour = QStringLiteral("#3333CC");
    bool frames = false;      // the banner frame carries the buttons
    bool numberLinks = false; // cross-reference numbers are the links, names stay plain
    qint32 maleColour = 16773345;
    qint32 femaleColour = 16771839;
    bool tintBoxes = false;
    bool mediaCopies = false; // pictures shown from copies in the site's folder
};

struct OutputSettings {
    // The report's text on every target.
    QString fontName = QStringLiteral("Times New Roman"); // empty: the target's own face
    float fontSize = 10;                                  // the report font's size in points
    bool justify = false;                                 // running text flush with both margins
    bool bracketRefs = false; // cross-reference numbers in brackets on the line, not raised
    qint16 pictureFrame = 0;  // 1: pictures framed; the web site writes it as the border width
    QString watermark;        // a picture under every page, an existing file; empty: none

    PageSettings page;
    PdfSettings pdf;
    SiteSettings site;
};

} // namespace rw
