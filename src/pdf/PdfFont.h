// PdfFont: one font of a document, as the writer measures it and names it in the file, and
// the byte encodings its text is written in.
#pragma once

#include <QByteArray>
#include <QString>

#include <array>

namespace rw::pdf {

struct FontRecord {
    QString key; // upper-case name SetFont finds it by
    bool trueType = false;
    QByteArray baseFont;           // written after /BaseFont and /FontName
    std::array<int, 256> widths{}; // thousandths of the font size, by byte code
    int height = 0;                // line height, thousandths of the font size
    int descent = 0;               // negative below the baseline
    int encoding = 0;              // 0 WinAnsi, 1 MacRoman, other: Central European
    bool symbolic = false;         // Symbol, ZapfDingbats or a symbol TrueType font: bytes as given
    QByteArray resourceName;       // the name in /Font resources and Tf
    bool written = false;          // its objects are in the open document
};

// The code page whose bytes a font of that encoding shows: windows-1252, macintosh or
// windows-1250.
QString EncodingCodePage(int encoding);

// The built-in typefaces: family "Arial", "TimesNewRoman", "CourierNew", "Symbol" or
// "ZapfDingbats"; style bits 1 bold and 2 italic. Fills widths, height, descent, base font and
// key; false for another family.
bool LoadStandardFont(const QString& family, int style, FontRecord& font);

} // namespace rw::pdf
