#include "pdf/VectorPlayback.h"

#include "pdf/PdfFormat.h"

#include <cmath>
#include <vector>

namespace rw::pdf {

namespace {

struct Fit {
    double sx = 0, sy = 0;
};

// The scale factors that fit a drawing of size a x b (its own units) into the box.
Fit FitInto(double a, double b, const DrawingBox& box)
{
    double w = box.width, h = box.height;
    const double s = box.scale;
    if (w == 0 && h == 0) {
        w = a * 20 / (72 * s);
        h = b * 20 / (72 * s);
    } else if (w == 0) {
        w = h * a / b;
    } else if (h == 0) {
        h = w * b / a;
    }
    return {w * s / a, h * s / b};
}

QByteArray FmtUser(double value, const DrawingBox& box)
{
    return FmtNum(float(value) * float(box.scale));
}

QByteArray BoxMatrix(const Fit& fit, const DrawingBox& box)
{
    return FmtNum(fit.sx) + " 0 0 " + FmtNum(fit.sy) + " " + FmtUser(box.destX, box) + " " +
           FmtUser(box.destY, box) + " cm";
}

// ---- EPS -----------------------------------------------------------------------------------

bool IsBlank(char c)
{
    return c == ' ' || c == '\t';
}

// The operands of a drawing line: plain numbers, and for a dash ("d") one bracketed list.
bool PlainOperands(const QByteArray& operands, bool dash)
{
    int brackets = 0;
    for (char c : operands) {
        if ((c >= '0' && c <= '9') || c == '.' || c == '-' || c == '+' || IsBlank(c))
            continue;
        if (dash && c == '[' && brackets == 0) {
            brackets = 1;
            continue;
        }
        if (dash && c == ']' && brackets == 1) {
            brackets = 2;
            continue;
        }
        return false;
    }
    return !dash || brackets != 1;
}

class EpsFilter {
public:
    explicit EpsFilter(const DrawingBox& box) : box_(box) {}

    // One piece of a line; false once the drawing has ended.
    bool piece(const QByteArray& raw)
    {
        if (raw.startsWith('%')) {
            comment(raw);
            return !ended_;
        }
        if (raw.startsWith("showpage")) {
            ended_ = started_ || ended_;
            return !started_;
        }
        if (!started_ || ended_)
            return true;
        qsizetype b = 0;
        while (b < raw.size() && IsBlank(raw[b]))
            ++b;
        const QByteArray line = raw.mid(b);
        if (line.trimmed().isEmpty() || line.startsWith('/') || line.startsWith('('))
            return true;
        translate(line);
        return true;
    }

    Playback finish()
    {
        Playback p;
        if (!boxSet_) {
            p.problem = QStringLiteral("the drawing has no usable %%BoundingBox");
            return p;
        }
        lines_.append("Q");
        p.ok = true;
        p.lines = lines_;
        return p;
    }

private:
    void comment(const QByteArray& line)
    {
        if (line.startsWith("%%BoundingBox:")) {
            // The first box of four numbers with a size counts; "(atend)" and later boxes
            // do not.
            if (boxSet_)
                return;
            const QList<QByteArray> parts = line.mid(14).simplified().split(' ');
            double v[4] = {0, 0, 0, 0};
            bool ok = parts.size() >= 4;
            for (int i = 0; ok && i < 4; ++i) {
                v[i] = parts[i].toDouble(&ok);
                ok = ok && std::isfinite(v[i]);
            }
            if (!ok || v[2] - v[0] <= 0 || v[3] - v[1] <= 0)
                return;
            const Fit fit = FitInto(v[2] - v[0], v[3] - v[1], box_);
            if (!std::isfinite(fit.sx) || !std::isfinite(fit.sy))
                return;
            lines_.append("q");
            lines_.append(BoxMatrix(fit, box_));
            lines_.append("1 0 0 -1 " + FmtNum(-v[0]) + " " + FmtNum(v[3]) + " cm");
            boxSet_ = true;
            started_ = true;
        } else if (line.startsWith("%%EndSetup") || line.startsWith("%%EndProlog")) {
            started_ = boxSet_;
        } else if (line.startsWith("%%PageTrailer")) {
            ended_ = started_ || ended_;
        }
    }

    void translate(const QByteArray& line)
    {
        const qsizetype n = line.size();
        if (n == 1 || IsBlank(line[n - 2])) {
            const char op = line[n - 1];
            if (!PlainOperands(line.left(n - 1), op == 'd'))
                return;
            oneLetter(line, op);
        } else if (n > 2 && IsBlank(line[n - 3])) {
            const QByteArray op = line.right(2);
            const QByteArray operands = line.left(n - 2);
            if (!PlainOperands(operands, false))
                return;
            if (op == "Xa")
                lines_.append(operands + "rg");
            else if (op == "XR")
                lines_.append(operands + "G");
        }
    }

    void oneLetter(const QByteArray& line, char op)
    {
        switch (op) {
        case 'm':
        case 'l':
        case 'v':
        case 'y':
        case 'c':
        case 'k':
        case 'K':
        case 'g':
        case 'G':
        case 'J':
        case 'j':
        case 'w':
        case 'M':
        case 'd':
        case 'n':
            lines_.append(line);
            painted_ = false;
            pathOpen_ = true;
            break;
        case 's':
        case 'S':
            if (!painted_)
                lines_.append(line);
            break;
        case 'Y':
        case 'N':
        case 'L':
        case 'C':
        case 'V': {
            QByteArray lower = line;
            lower[lower.size() - 1] = char(op - 'A' + 'a');
            lines_.append(lower);
            pathOpen_ = true;
            break;
        }
        case 'f':
        case 'F':
        case 'b':
        case 'B':
            if (!painted_ && pathOpen_) {
                lines_.append(op == 'f' || op == 'F' ? QByteArray("f*") : QByteArray(1, op) + "*");
                painted_ = true;
                pathOpen_ = false;
            }
            break;
        default:
            break;
        }
    }

    const DrawingBox& box_;
    QList<QByteArray> lines_;
    bool boxSet_ = false, started_ = false, ended_ = false;
    bool painted_ = false, pathOpen_ = false;
};

// ---- WMF -----------------------------------------------------------------------------------

struct WmfObject {
    bool free = false;
    int style = 0;
    char kind = 'D'; // P pen, B brush, D another object
    double penWidth = 0;
    int red = 0, green = 0, blue = 0;
};

// Bounds-checked little-endian reads of one record's parameters.
struct Params {
    const QByteArray& bytes;
    qsizetype begin = 0, size = 0;
    bool has(int words) const { return qsizetype(words) * 2 <= size; }
    int word(int i) const
    {
        const qsizetype at = begin + qsizetype(i) * 2;
        return quint8(bytes[at]) | quint8(bytes[at + 1]) << 8;
    }
    int sword(int i) const { return qint16(quint16(word(i))); }
    int byte(int i) const { return quint8(bytes[begin + i]); }
};

class WmfPlayer {
public:
    explicit WmfPlayer(const DrawingBox& box) : box_(box) {}

    Playback play(const QByteArray& file)
    {
        Playback p;
        lines_.append("q");
        p.ok = records(file, &p.problem);
        lines_.append("Q");
        p.lines = lines_;
        return p;
    }

private:
    bool records(const QByteArray& file, QString* problem)
    {
        if (file.size() < 4) {
            *problem = QStringLiteral("the metafile has no header");
            return false;
        }
        const bool placeable = file.startsWith("\xD7\xCD\xC6\x9A");
        qsizetype pos = placeable ? 22 + 18 : 18;
        while (true) {
            if (pos == file.size())
                return true; // ended without an end record
            if (pos + 6 > file.size()) {
                *problem = QStringLiteral("the metafile ends inside a record");
                return false;
            }
            const quint32 words = quint8(file[pos]) | quint8(file[pos + 1]) << 8 |
                                  quint8(file[pos + 2]) << 16 |
                                  quint32(quint8(file[pos + 3])) << 24;
            const int function = quint8(file[pos + 4]) | quint8(file[pos + 5]) << 8;
            if (function == 0)
                return true;
            if (words < 3 || qint64(words) * 2 > file.size() - pos) {
                *problem = QStringLiteral("a metafile record of a wrong size");
                return false;
            }
            const Params params{file, pos + 6, qsizetype(words) * 2 - 6};
            pos += qsizetype(words) * 2;
            computeTransform();
            if (function == 0x012D || function == 0x0325 || function == 0x0324 ||
                function == 0x0538)
                settleTransform();
            handle(function, params);
        }
    }

    void computeTransform()
    {
        if (settled_ || !originRead_ || !extentRead_)
            return;
        originRead_ = extentRead_ = false;
        if (extentX_ == 0 || extentY_ == 0)
            return;
        const Fit fit = FitInto(extentX_, extentY_, box_);
        if (!std::isfinite(fit.sx) || !std::isfinite(fit.sy))
            return;
        transform_ = {BoxMatrix(fit, box_),
                      "1 0 0 1 " + FmtNum(-originX_) + " " + FmtNum(-originY_) + " cm"};
    }

    void settleTransform()
    {
        if (settled_)
            return;
        lines_.append(transform_);
        settled_ = true;
    }

    int newSlot()
    {
        for (size_t i = 1; i < objects_.size(); ++i)
            if (objects_[i].free)
                return int(i);
        objects_.emplace_back();
        return int(objects_.size()) - 1;
    }

    void handle(int function, const Params& p)
    {
        switch (function) {
        case 0x0106:
            if (p.has(1))
                fillMode_ = p.word(0);
            break;
        case 0x012D:
            if (p.has(1))
                select(p.word(0));
            break;
        case 0x01F0:
            if (p.has(1) && size_t(p.word(0)) + 1 < objects_.size())
                objects_[size_t(p.word(0)) + 1].free = true;
            break;
        case 0x020B:
            if (p.has(2) && !settled_) {
                originY_ = p.sword(0);
                originX_ = p.sword(1);
                originRead_ = true;
            }
            break;
        case 0x020C:
            if (p.has(2) && !settled_) {
                extentY_ = p.sword(0);
                extentX_ = p.sword(1);
                extentRead_ = true;
            }
            break;
        case 0x02FA:
            if (p.has(5)) {
                WmfObject& o = objects_[size_t(newSlot())];
                o = {false,     p.word(0), 'P',      p.word(1) * 72.0 / (box_.scale * 20),
                     p.byte(6), p.byte(7), p.byte(8)};
            }
            break;
        case 0x02FC:
            if (p.has(3)) {
                WmfObject& o = objects_[size_t(newSlot())];
                o = {false, p.word(0), 'B', 0, p.byte(2), p.byte(3), p.byte(4)};
            }
            break;
        case 0x0325:
            if (polygon(p, 0))
                lines_.append("S");
            break;
        case 0x0324:
            if (polygon(p, 0))
                lines_.append(paintOperator());
            break;
        case 0x0538:
            polyPolygon(p);
            break;
        case 0x00F7:
        case 0x00F8:
        case 0x0142:
        case 0x01F9:
        case 0x02FB:
        case 0x02FD:
        case 0x06FE:
        case 0x06FF:
            objects_[size_t(newSlot())] = {false, 0, 'D', 0, 0, 0, 0};
            break;
        default:
            break;
        }
    }

    QByteArray colour(const WmfObject& o) const
    {
        return FmtNum(o.red / 255.0) + " " + FmtNum(o.green / 255.0) + " " + FmtNum(o.blue / 255.0);
    }

    void select(int index)
    {
        if (size_t(index) + 1 >= objects_.size())
            return;
        const WmfObject& o = objects_[size_t(index) + 1];
        if (o.kind == 'B') {
            nullBrush_ = o.style == 1;
            if (!nullBrush_)
                lines_.append(colour(o) + " rg");
        } else if (o.kind == 'P') {
            static const char* const dashes[] = {"[ ] 0 d", "[3 1] 0 d", "[0.5 0.5] 0 d",
                                                 "[2 1 0.5 1] 0 d", "[2 1 0.5 1 0.5 1] 0 d"};
            nullPen_ = o.style == 5;
            if (o.style >= 0 && o.style <= 4)
                lines_.append(dashes[o.style]);
            if (!nullPen_) {
                lines_.append(colour(o) + " RG");
                lines_.append(FmtNum(o.penWidth) + " w");
            }
        }
    }

    // The path of `count` points from word `first` on, last point first. False when the
    // record is too short for them.
    bool path(const Params& p, int first, int count)
    {
        if (count < 1 || !p.has(first + 2 * count))
            return false;
        for (int i = count - 1; i >= 0; --i)
            lines_.append(FmtNum(p.sword(first + 2 * i)) + " " +
                          FmtNum(p.sword(first + 2 * i + 1)) + (i == count - 1 ? " m" : " l"));
        return true;
    }

    bool polygon(const Params& p, int) { return p.has(1) && path(p, 1, p.word(0)); }

    void polyPolygon(const Params& p)
    {
        if (!p.has(1))
            return;
        const int polygons = p.word(0);
        if (!p.has(1 + polygons))
            return;
        int first = 1 + polygons;
        bool any = false;
        for (int k = 0; k < polygons; ++k) {
            const int count = p.word(1 + k);
            if (!path(p, first, count))
                break;
            first += 2 * count;
            any = true;
        }
        if (any)
            lines_.append(paintOperator());
    }

    QByteArray paintOperator() const
    {
        const QByteArray star = fillMode_ == 1 ? "*" : "";
        if (!nullPen_ && !nullBrush_)
            return "b" + star;
        if (!nullPen_)
            return "s";
        if (!nullBrush_)
            return "f" + star;
        return "n";
    }

    const DrawingBox& box_;
    QList<QByteArray> lines_;
    std::vector<WmfObject> objects_{WmfObject{}}; // slot 0 is never used
    int fillMode_ = 0;
    bool nullPen_ = false, nullBrush_ = false;
    int originX_ = 0, originY_ = 0, extentX_ = 0, extentY_ = 0;
    bool originRead_ = false, extentRead_ = false, settled_ = false;
    QList<QByteArray> transform_;
};

} // namespace

Playback PlayEPS(const QByteArray& file, const DrawingBox& box)
{
    EpsFilter filter(box);
    qsizetype pos = 0;
    while (pos < file.size()) {
        qsizetype end = pos;
        while (end < file.size() && file[end] != '\r' && file[end] != '\n')
            ++end;
        if (!filter.piece(file.mid(pos, end - pos)))
            break;
        pos = end + 1;
        if (end < file.size() && file[end] == '\r' && pos < file.size() && file[pos] == '\n')
            ++pos;
    }
    return filter.finish();
}

Playback PlayWMF(const QByteArray& file, const DrawingBox& box)
{
    return WmfPlayer(box).play(file);
}

} // namespace rw::pdf
