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
constexpr NamedColor ColorNames[] = {
    {"BLACK", "#000000"},     {"GRAY", "#808080"},      {"SILVER", "#C0C0C0"},
    {"WHITE", "#FFFFFF"},     {"MAROON", "#800000"},    {"RED", "#FF0000"},
    {"PURPLE", "#800080"},    {"FUCHSIA", "#FF00FF"},   {"MAGENTA", "#FF00FF"},
    {"GREEN", "#008000"},     {"LIME", "#00FF00"},      {"OLIVE", "#808000"},
    {"YELLOW", "#FFFF00"},    {"NAVY", "#000080"},      {"BLUE", "#0000FF"},
    {"TEAL", "#008080"},      {"AQUA", "#00FFFF"},      {"CYAN", "#00FFFF"},
    {"ORANGE", "#FF7F00"},    {"AZURE", "#F0FFFF"},     {"GOLD", "#FFD700"},
    {"LIGHTBLUE", "#ADD8E6"}, {"LIGHTCYAN", "#E0FFFF"}, {"LIGHTGREEN", "#90EE90"},
    {"LIGHTPINK", "#FFB6C1"}, {"LIGHTYELLOW", "#FFFFE0"}, {"TOMATO", "#FF6347"},
    {"VIOLET", "#EE82EE"},    {"PINK", "#FFC0CB"},      {"IVORY", "#FFFFF0"},
    {"DARKGRAY", "#A9A9A9"},  {"DARKCYAN", "#008B8B"},  {"DARKBLUE", "#00008B"},
    {"BROWN", "#A52A2A"},     {"BEIGE", "#F5F5DC"},
};

QString Hex2(int v) { return QString::asprintf("%02X", v & 0xFF); }

} // namespace

QString ParseColor(const QString& color)
{
    if (color.isEmpty())
        return {};
    const QChar first = color.front();
    if (first == QLatin1Char('#'))
        return color.left(7);
    if (first == QLatin1Char('%')) {
        const double p = LeadingNumber(color.mid(1));
        const int g = 255 - int(std::floor(p * 255 / 100));
        return QLatin1Char('#') + Hex2(g) + Hex2(g) + Hex2(g);
    }
    if (first == QLatin1Char('@')) {
        const QStringList parts = color.mid(1).replace(QLatin1Char(','), QLatin1Char('.')).split(QLatin1Char(';'));
        std::vector<double> v;
        for (const QString& part : parts)
            v.push_back(LeadingNumber(part));
        double r, g, b;
        if (v.size() == 4) {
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
    for (const NamedColor& c : ColorNames)
        if (name == QLatin1String(c.name))
            return QString::fromLatin1(c.value);
    return name; // a pattern name
}

QByteArray QuirePDF::ColorOperands(const QString& color, bool* ok) const
{
    const QString normal = ParseColor(color);
    bool hex = normal.startsWith(QLatin1Char('#'));
    const uint v = hex ? normal.mid(1, 6).toUInt(&hex, 16) : 0;
    if (ok)
        *ok = hex;
    if (!hex)
        return {};
    return FmtNum(((v >> 16) & 0xFF) / 255.0) + " " + FmtNum(((v >> 8) & 0xFF) / 255.0) + " " +
           FmtNum((v & 0xFF) / 255.0);
}

void QuirePDF::SetColorFill(const QString& Color)
{
    bool ok = false;
    const QByteArray operands = ColorOperands(Color, &ok);
    if (!ok)
        return;
    fillColor_ = ParseColor(Color);
    OutContent(operands + " rg");
}

void QuirePDF::SetColorLine(const QString& Color)
{
    bool ok = false;
    const QByteArray operands = ColorOperands(Color, &ok);
    if (!ok)
        return;
    lineColor_ = ParseColor(Color);
    OutContent(operands + " RG");
}

void QuirePDF::SetLineWidth(double Width)
{
    if (Width < 0)
        return;
    lineWidth_ = Width * scale_;
    OutContent(FmtNum(lineWidth_) + " w");
}

void QuirePDF::PaintOp(int options)
{
    const bool fill = options & PathFill, noStroke = options & PathNoStroke,
               close = options & PathClose;
    QByteArray op;
    if (fill)
        op = noStroke ? "f*" : close ? "b*" : "B*";
    else if (!noStroke)
        op = close ? "h S" : "S";
    else if (close)
        op = "h";
    if (options & PathClip)
        op.prepend("W ");
    OutContent(op);
}

void QuirePDF::DrawLine(double X1, double Y1, double X2, double Y2, int Options)
{
    OutContent(FmtUser(X1) + " " + FmtUser(Y1) + " m " + FmtUser(X2) + " " + FmtUser(Y2) + " l");
    PaintOp(Options);
    SetXY(X2, Y2);
    SetLastRect(X1 * scale_, pageHeight_ - Y1 * scale_, X2 * scale_, pageHeight_ - Y2 * scale_);
}

void QuirePDF::DrawRect(double X, double Y, double XDim, double YDim, int Options, double Ray,
                        int RoundedCorner)
{
    if (Ray <= 0) {
        OutContent(FmtUser(X) + " " + FmtUser(Y) + " " + FmtUser(XDim) + " " + FmtUser(YDim) + " re");
    } else {
        Ray = std::min({Ray, XDim / 2, YDim / 2});
        const double r1 = RoundedCorner & 1 ? 1 : 0, r2 = RoundedCorner & 2 ? 1 : 0,
                     r4 = RoundedCorner & 4 ? 1 : 0, r8 = RoundedCorner & 8 ? 1 : 0;
        const double k = Ray * 0.55;
        const auto pt = [this](double x, double y) { return FmtUser(x) + " " + FmtUser(y); };
        QByteArray path = pt(X + r1 * Ray, Y) + " m\r" + pt(X + XDim - r2 * Ray, Y) + " l\r";
        if (r2)
            path += pt(X + XDim - Ray + k, Y) + " " + pt(X + XDim, Y + Ray - k) + " " +
                    pt(X + XDim, Y + Ray) + " c\r";
        path += pt(X + XDim, Y + YDim - r4 * Ray) + " l\r";
        if (r4)
            path += pt(X + XDim, Y + YDim - Ray + k) + " " + pt(X + XDim - Ray + k, Y + YDim) + " " +
                    pt(X + XDim - Ray, Y + YDim) + " c\r";
        path += pt(X + r8 * Ray, Y + YDim) + " l\r";
        if (r8)
            path += pt(X + Ray - k, Y + YDim) + " " + pt(X, Y + YDim - Ray + k) + " " +
                    pt(X, Y + YDim - Ray) + " c\r";
        path += pt(X, Y + r1 * Ray) + " l";
        if (r1)
            path += "\r" + pt(X, Y + Ray - k) + " " + pt(X + Ray - k, Y) + " " + pt(X + Ray, Y) + " c";
        OutContent(path);
    }
    PaintOp(Options);
    SetXY(X, Y);
    SetLastRect(X * scale_, pageHeight_ - Y * scale_, (X + XDim) * scale_,
                pageHeight_ - (Y + YDim) * scale_);
}

} // namespace rw::pdf
