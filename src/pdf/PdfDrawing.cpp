// Colours, path painting, lines and rectangles.
#include "pdf/PdfFormat.h"
#include "pdf/QuirePDF.h"

#include <cmath>

namespace rw::pdf {

namespace {

struct NamedColor {
    const char* name;
    const char* value;
};
// ParseColor compares with the upper-cased name, so entries must be in capitals. Several names may
// share a value, as AQUA and CYAN do.
constexpr NamedColor ColorNames[] = {
    {"BLACK", "#000000"},     {"GRAY", "#808080"},        {"SILVER", "#C0C0C0"},
    {"WHITE", "#FFFFFF"},     {"MAROON", "#800000"},      {"RED", "#FF0000"},
    {"PURPLE", "#800080"},    {"FUCHSIA", "#FF00FF"},     {"MAGENTA", "#FF00FF"},
    {"GREEN", "#008000"},     {"LIME", "#00FF00"},        {"OLIVE", "#808000"},
    {"YELLOW", "#FFFF00"},    {"NAVY", "#000080"},        {"BLUE", "#0000FF"},
    {"TEAL", "#008080"},      {"AQUA", "#00FFFF"},        {"CYAN", "#00FFFF"},
    {"ORANGE", "#FF7F00"},    {"AZURE", "#F0FFFF"},       {"GOLD", "#FFD700"},
    {"LIGHTBLUE", "#ADD8E6"}, {"LIGHTCYAN", "#E0FFFF"},   {"LIGHTGREEN", "#90EE90"},
    {"LIGHTPINK", "#FFB6C1"}, {"LIGHTYELLOW", "#FFFFE0"}, {"TOMATO", "#FF6347"},
    {"VIOLET", "#EE82EE"},    {"PINK", "#FFC0CB"},        {"IVORY", "#FFFFF0"},
    {"DARKGRAY", "#A9A9A9"},  {"DARKCYAN", "#008B8B"},    {"DARKBLUE", "#00008B"},
    {"BROWN", "#A52A2A"},     {"BEIGE", "#F5F5DC"},
};

// Two capital digits, 10 as "0A"; the mask keeps the text at two characters, on which the
// "#RRGGBB" form depends.
QString Hex2(int v)
{
    return QString::asprintf("%02X", v & 0xFF);
}

} // namespace

// Brings a colour text to "#RRGGBB" or, failing that, to an upper-case name that stands for a
// pattern. Empty input and an "@" form with a wrong count of values give an empty text. A "#" text
// is cut to seven characters without a look at its digits; ColorOperands does that check. The cut
// also drops a ";..." tail, which PopGState relies on.
QString ParseColor(const QString& color)
{
    if (color.isEmpty())
        return {};
    const QChar first = color.front();
    if (first == QLatin1Char('#'))
        return color.left(7);
    if (first == QLatin1Char('%')) {
        // A percentage of black: 25 gives 63.75, rounded down to 63, and 255 - 63 = 192, so
        // "#C0C0C0"; 0 is white and 100 black.
        const double p = LeadingNumber(color.mid(1));
        const int g = 255 - int(std::floor(p * 255 / 100));
        return QLatin1Char('#') + Hex2(g) + Hex2(g) + Hex2(g);
    }
    if (first == QLatin1Char('@')) {
        // Commas are taken as decimal points, so the values themselves are separated by
        // semicolons.
        const QStringList parts =
            color.mid(1).replace(QLatin1Char(','), QLatin1Char('.')).split(QLatin1Char(';'));
        std::vector<double> v;
        for (const QString& part : parts)
            v.push_back(LeadingNumber(part));
        double r, g, b;
        if (v.size() == 4) {
            // Four values are cyan, magenta, yellow and black in percent, with black added to each
            // of the others: "@0;100;100;0" gives 255, 0, 0. Three values, below, are red, green
            // and blue on the scale of 0 to 255.
            r = std::fabs(100 - (v[0] + v[3])) * 2.55;
            g = std::fabs(100 - (v[1] + v[3])) * 2.55;
            b = std::fabs(100 - (v[2] + v[3])) * 2.55;
        } else if (v.size() == 3) {
            r = v[0];
            g = v[1];
            b = v[2];
        } else {
            return {};
        }
        const auto channel = [](double c) { return Hex2(int(std::nearbyint(c))); };
        return QLatin1Char('#') + channel(r) + channel(g) + channel(b);
    }
    const QString name = color.section(QLatin1Char(';'), 0, 0).trimmed().toUpper();
    // The table is searched before the text is taken as a pattern name, so a pattern whose alias
    // is a colour name cannot be reached by it.
    for (const NamedColor& c : ColorNames)
        if (name == QLatin1String(c.name))
            return QString::fromLatin1(c.value);
    return name; // a pattern name
}

// Finds the kept operands of a colour by the text it was given in. The pointer leads into
// colourOperands_ and holds until ColorOperands next adds an entry, so callers use it or copy from
// it at once.
const QByteArray* QuirePDF::KnownOperands(const QString& color) const
{
    for (const auto& [text, operands] : colourOperands_)
        if (SameCopy(text, color))
            return &operands;
    // The second pass compares the characters. On a match the entry takes over the caller's
    // string, so that the next call with it is found by the quicker first pass.
    for (auto& [text, operands] : colourOperands_)
        if (text == color) {
            text = color;
            return &operands;
        }
    return nullptr;
}

QByteArray QuirePDF::ColorOperands(const QString& color, bool* ok) const
{
    // A report sets a handful of colours again and again: their operands are kept.
    if (const QByteArray* known = KnownOperands(color)) {
        if (ok)
            *ok = true;
        return *known;
    }
    const QString normal = ParseColor(color);
    bool hex = normal.startsWith(QLatin1Char('#'));
    // toUInt clears hex when a character is not a hexadecimal digit, and the colour is refused.
    // "#FF8000" splits into 255, 128 and 0, which become 1, about 0.502 and 0.
    const uint v = hex ? normal.mid(1, 6).toUInt(&hex, 16) : 0;
    if (ok)
        *ok = hex;
    if (!hex)
        return {};
    const QByteArray operands = FmtNum(((v >> 16) & 0xFF) / 255.0) + " " +
                                FmtNum(((v >> 8) & 0xFF) / 255.0) + " " +
                                FmtNum((v & 0xFF) / 255.0);
    // Sixteen entries keep the linear search short; the list is then started afresh. This ends the
    // life of pointers from KnownOperands.
    if (colourOperands_.size() >= 16)
        colourOperands_.clear();
    // Kept under the text as given and not its normal form, so "red" is found next time without
    // parsing.
    colourOperands_.emplace_back(color, operands);
    return operands;
}

void QuirePDF::SetLineWidth(double Width)
{
    if (Width < 0)
        return;
    // The width is kept in scaled units, and PopGState divides by the scale before passing it here
    // again. Negative widths are ignored; 0 is let through and means the thinnest line a device
    // can draw.
    lineWidth_ = Width * scale_;
    OutContent(FmtNum(lineWidth_) + " w");
}

void QuirePDF::PaintOp(int options)
{
    const bool fill = options & PathFill, noStroke = options & PathNoStroke,
               close = options & PathClose;
    QByteArrayView op;
    // The starred operators fill by the even-odd rule. "f*" serves with or without PathClose, as
    // filling closes the path by itself. With PathNoStroke alone op stays empty: the path remains
    // open, and DrawLineTo or DrawCurve can continue it.
    if (fill)
        op = noStroke ? "f*" : close ? "b*" : "B*";
    else if (!noStroke)
        op = close ? "h S" : "S";
    else if (close)
        op = "h";
    if (QByteArray* content = ContentBuffer()) {
        RoomWriter out(*content, 8);
        out.put('\r');
        // The clip operator has to stand between the path and the operator that ends it. With the
        // carriage return and the longest operator, "h S", this makes 6 of the 8 bytes reserved.
        if (options & PathClip)
            out.put("W ");
        out.put(op);
    }
}

// "X Y" pairs in user units, each followed by its operator (if any), on a line of the content of
// their own, written in place as FmtUser writes each number: a family tree draws its lines and
// boxes by the thousand.
void QuirePDF::PutUserPath(std::initializer_list<std::pair<double, double>> points,
                           std::initializer_list<QByteArrayView> operators)
{
    QByteArray* content = ContentBuffer();
    if (!content)
        return;
    // Beyond its two numbers a point needs up to three spaces and a two-letter operator, which the
    // 8 covers; the last byte is the carriage return.
    RoomWriter out(*content, qsizetype(points.size()) * (2 * MaxNumChars + 8) + 1);
    out.put('\r');
    // There must be at least as many operators as points, as both are stepped together. An empty
    // one joins its pair to the next: DrawRect passes "" and "re" to get "X Y width height re".
    auto op = operators.begin();
    for (const auto& [x, y] : points) {
        if (op != operators.begin())
            out.put(' ');
        out.num(float(x) * float(scale_));
        out.put(' ');
        out.num(float(y) * float(scale_));
        if (!op->isEmpty()) {
            out.put(' ');
            out.put(*op);
        }
        ++op;
    }
}

void QuirePDF::DrawLine(double X1, double Y1, double X2, double Y2, int Options)
{
    PutUserPath({{X1, Y1}, {X2, Y2}}, {"m", "l"});
    PaintOp(Options);
    SetXY(X2, Y2);
    // The last rectangle is kept in page units with y upwards, hence the scaling and the
    // subtraction from the page height, while SetXY takes user units.
    SetLastRect(X1 * scale_, pageHeight_ - Y1 * scale_, X2 * scale_, pageHeight_ - Y2 * scale_);
}

void QuirePDF::DrawRect(double X, double Y, double XDim, double YDim, int Options, double Ray,
                        int RoundedCorner)
{
    if (Ray <= 0) {
        PutUserPath({{X, Y}, {XDim, YDim}}, {"", "re"});
    } else {
        // No corner may take more than half a side: a box of 100 by 20 with a Ray of 15 gets
        // min(15, 50, 10) = 10.
        Ray = std::min({Ray, XDim / 2, YDim / 2});
        // The bits go round the box from (X, Y): 1 is that corner, 2 the one at X + XDim, 4 the
        // opposite one and 8 the one below (X, Y). A factor of 0 makes the straight edges run
        // right up to a square corner.
        const double r1 = RoundedCorner & 1 ? 1 : 0, r2 = RoundedCorner & 2 ? 1 : 0,
                     r4 = RoundedCorner & 4 ? 1 : 0, r8 = RoundedCorner & 8 ? 1 : 0;
        // The distance from a curve's end to its control point; about 0.55 of the radius makes a
        // Bézier curve follow a quarter circle closely.
        const double k = Ray * 0.55;
        const auto pt = [this](double x, double y) { return FmtUser(x) + " " + FmtUser(y); };
        QByteArray path = pt(X + r1 * Ray, Y) + " m\r" + pt(X + XDim - r2 * Ray, Y) + " l\r";
        if (r2)
            path += pt(X + XDim - Ray + k, Y) + " " + pt(X + XDim, Y + Ray - k) + " " +
                    pt(X + XDim, Y + Ray) + " c\r";
        path += pt(X + XDim, Y + YDim - r4 * Ray) + " l\r";
        if (r4)
            path += pt(X + XDim, Y + YDim - Ray + k) + " " + pt(X + XDim - Ray + k, Y + YDim) +
                    " " + pt(X + XDim - Ray, Y + YDim) + " c\r";
        path += pt(X + r8 * Ray, Y + YDim) + " l\r";
        if (r8)
            path += pt(X + Ray - k, Y + YDim) + " " + pt(X, Y + YDim - Ray + k) + " " +
                    pt(X, Y + YDim - Ray) + " c\r";
        path += pt(X, Y + r1 * Ray) + " l";
        if (r1)
            path +=
                "\r" + pt(X, Y + Ray - k) + " " + pt(X + Ray - k, Y) + " " + pt(X + Ray, Y) + " c";
        OutContent(path);
    }
    PaintOp(Options);
    SetXY(X, Y);
    SetLastRect(X * scale_, pageHeight_ - Y * scale_, (X + XDim) * scale_,
                pageHeight_ - (Y + YDim) * scale_);
}

} // namespace rw::pdf

namespace rw::pdf {

namespace {

constexpr double DegreesToRadians = 3.14159265358979323846 / 180.0;

} // namespace

// Needs a current point, so the call before must have left the path open, for instance DrawLine
// with PathNoStroke and without painting.
void QuirePDF::DrawLineTo(double X, double Y, int Options)
{
    OutContent(FmtUser(X) + " " + FmtUser(Y) + " l");
    PaintOp(Options);
    SetXY(X, Y);
}

void QuirePDF::DrawCircle(double X, double Y, double Ray, int Options)
{
    DrawEllipse(X, Y, Ray, Ray, Options);
}

void QuirePDF::DrawEllipse(double X, double Y, double XRay, double YRay, int Options)
{
    // About 0.5523, the control point distance at which a Bézier curve passes exactly through the
    // middle of a quarter circle. The four curves start at the right, go through Y - YRay and the
    // left side, and return.
    const double K = 4.0 / 3.0 * (std::sqrt(2.0) - 1);
    const double kx = K * XRay, ky = K * YRay;
    const auto pt = [this](double x, double y) { return FmtUser(x) + " " + FmtUser(y); };
    OutContent(pt(X + XRay, Y) + " m\r" + pt(X + XRay, Y - ky) + " " + pt(X + kx, Y - YRay) + " " +
               pt(X, Y - YRay) + " c\r" + pt(X - kx, Y - YRay) + " " + pt(X - XRay, Y - ky) + " " +
               pt(X - XRay, Y) + " c\r" + pt(X - XRay, Y + ky) + " " + pt(X - kx, Y + YRay) + " " +
               pt(X, Y + YRay) + " c\r" + pt(X + kx, Y + YRay) + " " + pt(X + XRay, Y + ky) + " " +
               pt(X + XRay, Y) + " c");
    PaintOp(Options);
    SetXY(X, Y);
    SetLastRect((X - XRay) * scale_, pageHeight_ - (Y - YRay) * scale_, (X + XRay) * scale_,
                pageHeight_ - (Y + YRay) * scale_);
}

// Draws the arc as straight segments, one for every Quality degrees: 0 to 90 by 30 sets points at
// 0, 30, 60 and 90. A negative Quality steps downwards. If its sign leads away from EndAngle the
// loop sets no point. As y runs downwards, growing angles turn clockwise on the page.
bool QuirePDF::DrawArc(double X, double Y, double Ray, double StartAngle, double EndAngle,
                       double Ratio, bool Pie, double Quality, int Options)
{
    if (Quality == 0)
        return false; // no stepping
    const auto pt = [this](double x, double y) { return FmtUser(x) + " " + FmtUser(y); };
    OutContent(pt(X, Y) + " m");
    // A filled arc is drawn as a sector through the centre, even if the caller did not ask for
    // one.
    if (Options & PathFill)
        Pie = true;
    bool first = true;
    for (float a = float(StartAngle); Quality > 0 ? a <= float(EndAngle) : a >= float(EndAngle);
         a += float(Quality)) {
        const double px = X + Ray * std::cos(a * DegreesToRadians);
        const double py = Y + Ratio * Ray * std::sin(a * DegreesToRadians);
        // An open arc must not be joined to the centre, so a second "m" replaces the starting
        // point set above.
        if (first && !Pie)
            OutContent(pt(px, py) + " m");
        first = false;
        OutContent(pt(px, py) + " l");
    }
    if (Pie)
        OutContent(pt(X, Y) + " l");
    PaintOp(Options);
    SetLastRect((X - Ray) * scale_, pageHeight_ - (Y - Ray) * scale_, (X + Ray) * scale_,
                pageHeight_ - (Y + Ray) * scale_);
    SetXY(X, Y);
    return true;
}

// Continues the path from the current point. Type 1 has two control points and an end; type 2 uses
// the current point as first control point, type 3 the end as second, and both end at (X2, Y2) and
// ignore the third pair. Another type adds no curve and just applies Options.
void QuirePDF::DrawCurve(int CurveType, double X1, double Y1, double X2, double Y2, double X3,
                         double Y3, int Options)
{
    const auto pt = [this](double x, double y) { return FmtUser(x) + " " + FmtUser(y); };
    if (CurveType == 1) {
        OutContent(pt(X1, Y1) + " " + pt(X2, Y2) + " " + pt(X3, Y3) + " c");
        SetXY(X3, Y3);
    } else if (CurveType == 2 || CurveType == 3) {
        OutContent(pt(X1, Y1) + " " + pt(X2, Y2) + (CurveType == 2 ? " v" : " y"));
        SetXY(X2, Y2);
    }
    PaintOp(Options);
}

bool QuirePDF::DrawPolygon(double X, double Y, double Ray, int sides, int Options)
{
    if (sides == 0)
        return false;
    Ray = std::fabs(Ray);
    // Six sides give steps of 60 degrees: the path moves to angle 0 and draws lines to 60 up to
    // 300. The last side is left to PathClose, added below whatever the caller passed. A negative
    // count turns step and g negative, which puts the first corner on the left.
    const float step = 360.0f / float(sides);
    const double g = step < 0 ? -1 : 1;
    const auto pt = [this](double x, double y) { return FmtUser(x) + " " + FmtUser(y); };
    QByteArray block = pt(X + g * Ray, Y) + " m";
    for (float a = step; std::fabs(a) < 360.0f; a += step)
        block += "\r" +
                 pt(X + g * Ray * std::cos(a * DegreesToRadians),
                    Y + Ray * std::sin(a * DegreesToRadians)) +
                 " l";
    OutContent(block);
    PaintOp(Options | PathClose);
    SetLastRect((X - Ray) * scale_, pageHeight_ - (Y - Ray) * scale_, (X + Ray) * scale_,
                pageHeight_ - (Y + Ray) * scale_);
    SetXY(X, Y);
    return true;
}

bool QuirePDF::DrawPolyline(const std::vector<double>& Points, int Options)
{
    // Points holds x and y by turns, so an odd count or no full pair is refused before anything is
    // written.
    if (Points.size() < 2 || Points.size() % 2 != 0)
        return false;
    QByteArray block;
    Rect box;
    for (size_t i = 0; i < Points.size(); i += 2) {
        // The scaled value is narrowed to float once and used for both the path and the box, so
        // the two agree.
        const double x = float(Points[i] * scale_), y = float(Points[i + 1] * scale_);
        block += FmtNum(x) + " " + FmtNum(y) + (i == 0 ? " m\r" : " l\r");
        const double yy = pageHeight_ - y;
        if (i == 0) {
            box = {x, yy, x, yy};
        } else {
            box.x1 = std::min(box.x1, x);
            box.x2 = std::max(box.x2, x);
            box.y1 = std::min(box.y1, yy);
            box.y2 = std::max(box.y2, yy);
        }
    }
    lastRect_ = box;
    OutContent(block);
    PaintOp(Options);
    // A closed path ends where it began. An open one leaves the pen at the last pair: with 6
    // values that is index 4 and 5.
    const size_t last = (Options & PathClose) ? 0 : Points.size() - 2;
    SetXY(Points[last], Points[last + 1]);
    return true;
}

void QuirePDF::AxisRotation(double Angle)
{
    // The angle is rounded for this test alone; one that comes to a whole turn, such as 0 or 360,
    // writes no matrix.
    if (std::fmod(std::nearbyint(Angle), 360.0) == 0)
        return;
    const double c = std::cos(Angle * DegreesToRadians), s = std::sin(Angle * DegreesToRadians);
    // As y runs downwards, these signs turn the axes anticlockwise on the page for a positive
    // angle.
    OutContent(FmtNum(c) + " " + FmtNum(-s) + " " + FmtNum(s) + " " + FmtNum(c) + " 0 0 cm");
}

void QuirePDF::AxisScaling(double ScaleX, double ScaleY)
{
    OutContent(FmtNum(ScaleX) + " 0 0 " + FmtNum(ScaleY) + " 0 0 cm");
}

void QuirePDF::AxisSkewing(double AngleX, double AngleY)
{
    OutContent("1 " + FmtNum(std::tan(AngleX * DegreesToRadians)) + " " +
               FmtNum(std::tan(AngleY * DegreesToRadians)) + " 1 0 0 cm");
}

void QuirePDF::AxisTranslation(double TranslateX, double TranslateY)
{
    OutContent("1 0 0 1 " + FmtUser(TranslateX) + " " + FmtUser(TranslateY) + " cm");
    // The pen is measured from the origin, which has just moved, so it starts again there.
    curX_ = curY_ = 0;
}

void QuirePDF::SetDash(const QString& Pattern, double Phase)
{
    const QString p = Pattern.trimmed().toUpper();
    static const struct {
        const char* name;
        std::vector<double> dashes;
    } named[] = {
        {"DASH", {0.1}},
        {"DOT", {0.05}},
        {"DASHDOT", {0.1, 0.05, 0.05, 0.05}},
        {"DASHDOTDOT", {0.1, 0.05, 0.05, 0.05, 0.05, 0.05}},
    };
    if (p.isEmpty() || p == QLatin1String("SOLID")) {
        OutContent("[ ] 0 d");
        return;
    }
    // The named patterns are in user units and go through FmtUser like the caller's own values, so
    // they follow the scale.
    for (const auto& n : named) {
        if (p == QLatin1String(n.name)) {
            QByteArray line = "[";
            for (double d : n.dashes)
                line += FmtUser(d) + " ";
            OutContent(line + "] " + FmtUser(Phase) + " d");
            return;
        }
    }
    QByteArray line = "[";
    bool any = false;
    // Any other text is a list of lengths separated by semicolons: "2;1" is a dash of 2 and a gap
    // of 1 user units.
    for (const QString& item : p.split(QLatin1Char(';'))) {
        const double v = LeadingNumber(item);
        any = any || v != 0;
        line += " " + FmtUser(v);
    }
    // A dash array of zeros only is refused by viewers: it stands for a solid line.
    OutContent(any ? line + " ] " + FmtUser(Phase) + " d" : QByteArray("[ ] 0 d"));
}

void QuirePDF::SetLineStyle(int Style, double MiterLimit)
{
    // The cap is one of the bits 16, 32 and 64, which the division turns into 0, 1 and 2; the join
    // is 1, 2 or 4 and becomes 0, 1 or 2 in the same way. Style 34 is 32 + 2 and gives a round cap
    // and a round join.
    OutContent(QByteArray::number((Style & 112) / 32) + " J");
    OutContent(QByteArray::number((Style & 7) / 2) + " j");
    // PDF allows no miter limit below 1, so a smaller value leaves the present one in force.
    if (MiterLimit >= 1)
        OutContent(FmtNum(MiterLimit) + " M");
}

void QuirePDF::PushGState()
{
    // Saves members of this object and writes nothing to the content; PopGState brings the values
    // back by setting them again. The list is matched to GState by position, so both have to
    // change together.
    gstates_.push_back({scale_, curX_, curY_, fillColor_, lineColor_, textColor_, fontFamily_,
                        fillPatternColor_, linePatternColor_, fontStyle_, fontSize_, lineWidth_});
}

void QuirePDF::PopGState()
{
    if (gstates_.empty())
        return;
    // A copy, because the entry is removed before its values are used.
    const GState g = gstates_.back();
    gstates_.pop_back();
    curX_ = g.x;
    curY_ = g.y;
    scale_ = g.scale;
    // Colour and pattern colour are joined in the form SetPaint reads: "HATCH;#FF0000" restores
    // the pattern with its paint, and from "#FF0000;" ParseColor keeps the first seven characters.
    SetColorLine(g.lineColor + QLatin1Char(';') + g.linePatternColor);
    SetColorFill(g.fillColor + QLatin1Char(';') + g.fillPatternColor);
    SetColorText(g.textColor);
    // scale_ is already restored, so dividing by the same scale cancels out: a saved width of 2 at
    // scale 2 is passed as 1 and becomes 2 again.
    SetLineWidth(g.lineWidth / g.scale);
    // The family is empty if no font had been chosen when the state was saved; the present font
    // then stays.
    if (!g.fontFamily.isEmpty())
        SetFont(g.fontFamily, g.fontSize, g.fontStyle, 0);
}

} // namespace rw::pdf
