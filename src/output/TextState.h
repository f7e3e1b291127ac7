// TextState: what the output layer remembers between primitives during one report run: the
// font attributes as last set, the pen of the targets that have none of their own, the page
// count, and the values the report driver measures at the start of a run. One value per layer;
// the report driver resets it at the start of each report.
#pragma once

#include <QString>

namespace rw {

// Style bits of a page target's font: a combination is the sum.
enum FontStyleBits : qint32 { StyleBold = 1, StyleItalic = 2, StyleUnderline = 4 };

struct TextState {
    // Font attributes, as the callers last gave them, on every target.
    float RecordedFontSize = 0; // the last size given to AttSetFontSize
    QString HTMLFontSizeText;   // "1" to "7" for the last size given on the HTML target
    bool CurrentFontBold = false;
    bool CurrentFontItalic = false;
    bool CurrentFontUnderline = false;

    // The font and pen of a page target (PDF, the recording target), kept here because the
    // back end has no pen of its own. Named for the PDF target, their first user.
    QString PDFFontName;     // the face, or the alias of an embedded font
    float PDFFontSize = 0;   // points
    qint32 PDFFontStyle = 0; // FontStyleBits
    float PDFCurrentX = 0;
    float PDFCurrentY = 0;
    qint32 PDFPageCount = 1;       // the current page; 1 when a document or volume begins
    bool PDFHyperColourOn = false; // link text is being drawn in the link colour

    // Measured or set by the report driver at the start of a run.
    QString ParaIndentText;   // what stands for IndentMark: five blanks with "PARI", else ""
    float MainLineHeight = 0; // the height of one line of main text, target units
    float HalfBlankWidth = 0; // half the width of a blank in the main font
    float PageLeftMargin = 0; // margins of the current page, target units
    float PageRightMargin = 0;
    bool PDFHyperlinks = false; // "PDF File with hyperlinks": link marks become links

    // Set by the chart writers before they draw.
    bool DashedLineNext = false;                       // the next vertical line is dashed
    QString BoxFillColour = QStringLiteral("#FFFFFF"); // fill of the next box
    float TreeBoxWidth = 0;

    // A picture beside the text: the column is narrowed by PictureWrapWidth (from the left when
    // positive, else from the right) until the text has passed PictureBottomY.
    qint32 PendingInlinePic = 0; // report person whose inline picture follows the next line
    float PictureBottomY = 0;
    float PictureWrapWidth = 0;
    bool NarrativePicWrapOn = false;
    bool IndexPicWrapOn = false;

    // Set by the text flow for the line buffer.
    bool LineBufferActive = false;
    qint32 JustifyRightEdge = 0; // X at which a full line must end; 0 leaves it unjustified
    bool PlateCaptionActive = false;

    // The column its full width again once the text has passed the picture beside it.
    void endPictureWrap()
    {
        if (PictureWrapWidth > 0)
            PageLeftMargin -= PictureWrapWidth;
        else
            PageRightMargin += PictureWrapWidth;
        PictureWrapWidth = 0;
        PictureBottomY = 0;
    }
};

} // namespace rw
