/*
 * Copies the report options group by group into a fresh OutputSettings: page, PDF and web site
 * each have a helper, and the general values are set in OutputSettingsFrom itself. Numeric
 * switches become booleans and ranged choices are checked on the way, so readers of the result
 * need not know how the options code them.
 */
#include "report/layout/OutputSettingsFrom.h"

#include "report/options/ReportFormat.h"
#include "report/options/ReportOptions.h"

#include <QFileInfo>

namespace rw {

namespace {

PageSettings PageSettingsFrom(const ReportOptions& o)
{
    PageSettings page;
    page.paperSize = o.PaperSize;
    // Just 1 switches these page flags on; any other number reads as off.
    page.landscape = o.LandscapePages == 1;
    page.mirrorMargins = o.AlternateBinding == 1;
    // mirrorMargins has to be set before these four lines: it picks the binding margins, inner as
    // left and outer as right, or the plain ones.
    page.marginLeft = page.mirrorMargins ? o.BindingInner : o.MarginLeft;
    page.marginRight = page.mirrorMargins ? o.BindingOuter : o.MarginRight;
    page.marginTop = page.mirrorMargins ? o.BindingTop : o.MarginTop;
    page.marginBottom = page.mirrorMargins ? o.BindingBottom : o.MarginBottom;
    page.alternateHeadings = o.AlternateHeadings == 1;
    page.pageHeadings = o.PageHeadings == 1;
    page.pageNumbers = o.PageNumbers == 1;
    page.pageNumbersBySection = o.PageNumbersBySection == 1;
    page.sectionsOnRightPages = o.SectionsOnRightPages == 1;
    page.pageFootnote = o.PageFootnote;
    return page;
}

PdfSettings PdfSettingsOf(const ReportOptions& o)
{
    PdfSettings pdf;
    pdf.engine = o.PDFEngine == 0 ? 0 : 1;
    pdf.compress = o.PDFCompress == 1;
    pdf.protect = o.PDFProtect == 1;
    pdf.embedFonts = o.PDFEmbedFonts == 1;
    // Without "Coloured hyperlinks" a link's text keeps the text's black.
    pdf.linkColour = o.PDFLinkColored == 1 ? o.PDFLinkColor : QStringLiteral("#000000");
    // "Highlight when mouse down with:" a frame (1) or an inversion (2).
    pdf.linkHighlight = o.PDFLinkHighlight == 1 ? 2 : o.PDFLinkHighlight == 2 ? 1 : 0;
    return pdf;
}

SiteSettings SiteSettingsFrom(const ReportOptions& o)
{
    SiteSettings site;
    // A value outside the range takes the default, not the nearest limit: a font size of 9 gives
    // 3, not 7.
    site.encoding = o.HTMLEncoding >= 0 && o.HTMLEncoding <= 2 ? o.HTMLEncoding : 2;
    site.fontSize = o.HTMLFontSize >= 1 && o.HTMLFontSize <= 7 ? o.HTMLFontSize : 3;
    site.fontName = o.HTMLFontName;
    site.backColour = o.HTMLBackColor;
    site.linkColour = o.HTMLLinkColor;
    site.frames = HtmlWithFrames(o);
    site.numberLinks = o.HTMLLinkByNumber != 0;
    site.maleColour = o.MaleBoxColor;
    site.femaleColour = o.FemaleBoxColor;
    site.tintBoxes = o.TintTreeBoxes == 1;
    site.mediaCopies = o.WebMediaCopies == 1;
    return site;
}

} // namespace

OutputSettings OutputSettingsFrom(const ReportOptions& o)
{
    OutputSettings s;
    s.fontName = o.ReportFontName;
    s.fontSize = o.ReportFontSize > 0 ? o.ReportFontSize : 10;
    s.justify = o.BlockJustify == 1;
    s.bracketRefs = o.BracketRefs == 1;
    s.pictureFrame = o.ImageEdgeFrames;
    // The option is tested first, so the disk is not asked about an unwanted watermark. A folder
    // of that name does not count as a file.
    if (o.WatermarkOption != 0 && QFileInfo(o.WatermarkFile).isFile())
        s.watermark = o.WatermarkFile;
    s.page = PageSettingsFrom(o);
    s.pdf = PdfSettingsOf(o);
    s.site = SiteSettingsFrom(o);
    return s;
}

} // namespace rw
