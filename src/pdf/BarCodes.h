// Bar code symbols laid out in inches of the printed result at zoom 1: which bars stand where,
// the quiet zones, and the texts under them. QuirePDF::DrawBarCode scales and draws them; the
// layout knows nothing of the page.
//
// Each symbology follows its published standard for patterns and check characters. A text
// the symbology cannot carry gives a symbol with no bars and the reason in `error`.
#pragma once

#include <QString>

#include <vector>

namespace rw::pdf {

// The BarCodeType values of DrawBarCode.
enum BarCodeType : int {
    SymbolEan13 = 0,
    SymbolCode39 = 1,
    SymbolInterleaved2of5 = 2,
    SymbolPostnet = 3,
    SymbolCode128 = 4,
    SymbolEan8 = 5,
};

struct BarCodeSymbol {
    enum BarHeight { Regular, Guard, PostnetFull, PostnetHalf };
    struct Bar {
        double x = 0, width = 0; // from the left end of the leading quiet zone
        BarHeight height = Regular;
    };
    struct Caption {
        QString text;
        double x = 0;
        int align = 0; // AlignLeft or AlignCenter
    };

    std::vector<Bar> bars;
    std::vector<Caption> captions;
    double width = 0;         // quiet zones included
    double narrow = 0;        // the narrow element or module width
    double defaultHeight = 0; // of the regular bars
    bool textBeforeBars = false;
    QString error; // why the text was refused; empty for a drawable symbol
};

// The check digit of EAN-13 over the first 12 digits and of EAN-8 over the first 7.
int EanCheckDigit(const QString& digits);

BarCodeSymbol BarCodeEAN13(const QString& code);
BarCodeSymbol BarCodeEAN8(const QString& code);
BarCodeSymbol BarCode39(const QString& code, bool addCheck);
BarCodeSymbol BarCode2of5(const QString& code, bool addCheck);
BarCodeSymbol BarCodePostnet(const QString& code);
BarCodeSymbol BarCode128(const QString& code);

// The symbol of one BarCodeType; an unknown type gives an empty symbol with its error.
BarCodeSymbol LayOutBarCode(int type, const QString& code, bool addCheck);

} // namespace rw::pdf
