// Paints: plain colours and patterns for filling and stroking, transparency states, gradients
// and tiling patterns. Patterns and states are written as soon as they are complete; their
// resource entries wait for the end of the document.
#include "pdf/PdfFormat.h"
#include "pdf/QuirePDF.h"

namespace rw::pdf {

// Gives the colour that paints an uncoloured pattern: "hatch;red" names the pattern HATCH, and the
// part after the first semicolon becomes "#FF0000". The test looks at the parsed form because an
// "@" colour has semicolons of its own but parses to a "#" value. The result may still be a name,
// so SetPaint checks it for the "#".
QString PatternColor(const QString& color)
{
    const QString normal = ParseColor(color);
    if (normal.isEmpty() || normal.startsWith(QLatin1Char('#')) ||
        !color.contains(QLatin1Char(';')))
        return {};
    const QString second = color.section(QLatin1Char(';'), 1).trimmed().toUpper();
    return second.isEmpty() ? QString() : ParseColor(second);
}

void QuirePDF::resetPaints()
{
    patternResources_.clear();
    extGStateResources_.clear();
    extGStateCount_ = 0;
    tilingOpen_ = colorLocked_ = false;
    tilingName_.clear();
    tilingHead_.clear();
    tilingBuffer_.clear();
    fillPatternColor_.clear();
    linePatternColor_.clear();
}

void QuirePDF::PutPaintOperands(QByteArrayView operands, bool stroke)
{
    if (QByteArray* content = ContentBuffer()) {
        // The four extra bytes are the leading carriage return and the three characters of " rg"
        // or " RG".
        RoomWriter out(*content, operands.size() + 4);
        out.put('\r');
        out.put(operands);
        out.put(stroke ? " RG" : " rg");
    }
}

// Looks the operands up through the caller's one-entry store, which is refilled from the kept
// operands when the colour changes. The entry holds its own QByteArray, so it outlives a clearing
// of colourOperands_; the returned pointer lasts until known is assigned again. Null means the
// caller has to take the full way through SetPaint.
const QByteArray* QuirePDF::PlainOperands(KnownPaint& known, const QString& colour) const
{
    if (!SameCopy(known.colour, colour)) {
        const bool plain = colour.size() == 7 && colour.front() == QLatin1Char('#');
        const QByteArray* operands = plain ? KnownOperands(colour) : nullptr;
        if (!operands)
            return nullptr;
        known = {colour, *operands};
    }
    return known.operands.isEmpty() ? nullptr : &known.operands;
}

// The fill ("rg", "cs", "scn") or stroke ("RG", "CS", "SCN") paint of the following drawing.
void QuirePDF::SetPaint(const QString& Color, bool stroke)
{
    // A tiling of Style 1 is written with PaintType 2, whose cell may not set colours: they come
    // from whoever paints with the pattern. BeginTiling therefore locks both paints until
    // EndTiling.
    if (Color.isEmpty() || colorLocked_)
        return;
    // "#RRGGBB", as the text and fill colours are set again and again, is its own normal form.
    const bool plain = Color.size() == 7 && Color.front() == QLatin1Char('#');
    QString& color = stroke ? lineColor_ : fillColor_;
    QString& patternColor = stroke ? linePatternColor_ : fillPatternColor_;
    // Each line of text sets its colour and the fill after it: a colour whose operands are kept
    // goes to the content at once.
    const QByteArray* known = plain ? KnownOperands(Color) : nullptr;
    if (known) {
        if (!SameCopy(color, Color))
            color = Color;
        patternColor.clear();
        PutPaintOperands(*known, stroke);
        return;
    }
    const QString normal = plain ? Color : ParseColor(Color);
    if (normal.isEmpty())
        return; // an "@" form without three or four values
    if (normal.startsWith(QLatin1Char('#'))) {
        bool ok = false;
        const QByteArray operands = ColorOperands(normal, &ok);
        // A "#" text without hexadecimal digits leaves the present colour and the content as they
        // were.
        if (!ok)
            return;
        color = normal;
        patternColor.clear();
        PutPaintOperands(operands, stroke);
        return;
    }
    color = normal;
    const QString painted = PatternColor(Color);
    // ParseColor has trimmed and upper-cased the name just as AddGradient and BeginTiling treat
    // their alias, so this name finds the entry they put in patternResources_.
    const QByteArray name = "/" + PdfName(normal);
    if (painted.isEmpty()) {
        patternColor.clear();
        OutContent("/Pattern " + QByteArray(stroke ? "CS " : "cs ") + name +
                   (stroke ? " SCN" : " scn"));
        return;
    }
    if (!painted.startsWith(QLatin1Char('#')))
        return;
    patternColor = painted;
    // The operands of the underlying RGB colour come before the pattern's name, as /xxCSxx is a
    // Pattern space over DeviceRGB. EndDoc defines that space beside the patterns.
    OutContent("/xxCSxx " + QByteArray(stroke ? "CS " : "cs ") + ColorOperands(painted, nullptr) +
               " " + name + (stroke ? " SCN" : " scn"));
}

void QuirePDF::SetColorFill(const QString& Color)
{
    SetPaint(Color, false);
}

void QuirePDF::SetColorLine(const QString& Color)
{
    SetPaint(Color, true);
}

// Value is a percentage, held to 0 to 100: 50 gives 0.5 for both filling and stroking. Each call
// writes a graphics state object of its own and numbers its resource name by extGStateCount_.
void QuirePDF::SetAlpha(int Value)
{
    const QByteArray a = Value < 0     ? QByteArray("0")
                         : Value > 100 ? QByteArray("1")
                                       : FmtNum(Value / 100.0);
    const QByteArray k = QByteArray::number(++extGStateCount_);
    const int n = BeginObj();
    OutLine("<</Type /ExtGState /ca " + a + " /CA " + a + " /BM /Normal >>");
    EndObj();
    extGStateResources_ += "/GSTATE_" + k + " " + QByteArray::number(n) + " 0 R ";
    OutContent("/GSTATE_" + k + " gs");
    // Transparency came with PDF 1.4, one minor version above the header that BeginDoc writes.
    RequireVersion(1);
}

bool QuirePDF::AddGradient(const QString& Alias, int Style, const QString& StartColor,
                           const QString& EndColor, double XStart, double YStart, double xEnd,
                           double YEnd, double RStart, double REnd, bool ExtendBefore,
                           bool ExtendAfter)
{
    bool startOk = false, endOk = false;
    const QByteArray c0 = ColorOperands(StartColor, &startOk);
    const QByteArray c1 = ColorOperands(EndColor, &endOk);
    // Checked before an object is begun, so a refused gradient leaves nothing in the file or the
    // resources.
    if (!startOk || !endOk)
        return false;
    const QByteArray name = PdfName(Alias.trimmed().toUpper());
    const auto flag = [](bool b) { return QByteArray(b ? "true" : "false"); };
    // A pattern's matrix starts from the page's default space and not from the matrix PageContent
    // sets, so the gradient needs its own flip: on a page 842 high, y = 0 lands at 842.
    QByteArray text = "<</Type /Pattern /PatternType 2 /Matrix [ 1 0 0 -1 0 " +
                      FmtNum(pageHeight_) + "] /Shading <<\r\n/ColorSpace /DeviceRGB\r";
    if (Style == 1)
        text += "/ShadingType 3 /Coords [" + FmtUser(XStart) + " " + FmtUser(YStart) + " " +
                FmtUser(RStart) + " " + FmtUser(xEnd) + " " + FmtUser(YEnd) + " " + FmtUser(REnd) +
                "]\r";
    else
        text += "/ShadingType 2 /Coords [" + FmtUser(XStart) + " " + FmtUser(YStart) + " " +
                FmtUser(xEnd) + " " + FmtUser(YEnd) + "]\r";
    // One linear function (/N 1) runs from c0 at 0 to c1 at 1, wrapped in a stitching function
    // with no inner bounds; halfway along, each channel is the mean of the two.
    text += "/Extend [" + flag(ExtendBefore) + " " + flag(ExtendAfter) + "] \r/Function \r" +
            "<< /FunctionType 3 /Domain [0.000 1.000] /Bounds [] /Encode [0 1 ] \r" +
            "/Functions [\r" + "<< /FunctionType 2 /Domain [0.000 1.000] /C0 [" + c0 + "] /C1 [" +
            c1 + "] /N 1 >>]\r>>\r>>\r>>";
    const int n = BeginObj();
    OutLine(text);
    EndObj();
    patternResources_ += "/" + name + " " + QByteArray::number(n) + " 0 R \r";
    return true;
}

void QuirePDF::BeginTiling(const QString& Alias, double XMin, double YMin, double XMax, double YMax,
                           double XStep, double YStep, int Style)
{
    colorLocked_ = Style == 1;
    if (tilingOpen_)
        return;
    tilingOpen_ = true;
    tilingName_ = PdfName(Alias.trimmed().toUpper());
    // The dictionary is left open here, for WriteStream completes it in EndTiling. Object 3 is a
    // forward reference: BeginDoc reserves the number and EndDoc writes the object.
    tilingHead_ = "<< /Type /Pattern /PatternType 1 /PaintType " +
                  QByteArray(Style == 0 ? "1" : "2") + "\r/TilingType 1\r/BBox [" + FmtUser(XMin) +
                  " " + FmtUser(YMin) + " " + FmtUser(XMax) + " " + FmtUser(YMax) +
                  "]\r/Resources 3 0 R\r/XStep " + FmtUser(XStep) + " /YStep " + FmtUser(YStep) +
                  "\r/Matrix [1 0 0 1 0 0]";
    // Turns the cell's y axis downwards like the page's: with YMin 0 and YMax 10, y = 0 lies at
    // the cell's top edge, 10.
    tilingBuffer_ = "1 0 0 -1 0 " + FmtUser(YMax - YMin) + " cm";
}

void QuirePDF::EndTiling()
{
    if (!tilingOpen_)
        return;
    tilingOpen_ = colorLocked_ = false;
    const int n = BeginObj();
    OutLine(tilingHead_);
    WriteStream(tilingBuffer_, n, {}, 0);
    EndObj();
    tilingBuffer_.clear();
    // The name is listed once its object stands in the file, so a tiling that is never ended gets
    // no resource entry.
    patternResources_ += "/" + tilingName_ + " " + QByteArray::number(n) + " 0 R \r";
}

} // namespace rw::pdf
