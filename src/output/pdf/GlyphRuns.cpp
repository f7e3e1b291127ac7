#include "output/pdf/GlyphRuns.h"

#include "pdf/Deflate.h"
#include "pdf/QuirePDF.h"
#include "pdf/RasterImage.h"
#include "platform/Picture.h"

#include <QFile>
#include <QImage>
#include <QPainter>
#include <QTextLayout>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace rw {

namespace {

QString FaceKey(const QRawFont& raw)
{
    return raw.familyName() + u'\n' + raw.styleName() + u'\n' + QString::number(raw.weight()) +
           u'\n' + QString::number(int(raw.style()));
}

// A glyph where the layout put it: the same glyph drawn twice on a line is two of these.
struct PlacedGlyph {
    int face = -1;
    quint32 glyph = 0;
    QPointF at;
    bool operator==(const PlacedGlyph&) const = default;
};

// Control characters (the in-band marks of report text among them) show no letter.
bool IsControl(QChar c)
{
    return c.unicode() < 0x20 || (c.unicode() >= 0x7F && c.unicode() < 0xA0);
}

QString Shown(QString text)
{
    text.removeIf(IsControl);
    return text;
}

// Every letter of the basic plane, but the controls and the halves of surrogate pairs.
const std::vector<QChar>& PlaneLetters()
{
    static const std::vector<QChar> letters = [] {
        std::vector<QChar> all;
        all.reserve(0x10000 - 0x800);
        for (char32_t c = 1; c < 0x10000; ++c)
            if ((c < 0xD800 || c > 0xDFFF) && !IsControl(QChar(char16_t(c))))
                all.push_back(QChar(char16_t(c)));
        return all;
    }();
    return letters;
}

// The first letter of the basic plane the font's character map gives each glyph, 0 for none.
std::vector<char16_t> MappedLetters(const QRawFont& raw, quint32 glyphCount)
{
    const std::vector<QChar>& letters = PlaneLetters();
    std::vector<quint32> glyphs(letters.size());
    int count = int(glyphs.size());
    std::vector<char16_t> mapped(glyphCount, 0);
    if (!raw.glyphIndexesForChars(letters.data(), int(letters.size()), glyphs.data(), &count))
        return mapped;
    for (int i = 0; i < count && size_t(i) < letters.size(); ++i) {
        const quint32 g = glyphs[size_t(i)];
        if (g != 0 && g < glyphCount && mapped[g] == 0)
            mapped[g] = letters[size_t(i)].unicode();
    }
    return mapped;
}

// Lines longer than this are marked with their text as a whole: looking their letters up one by
// one would cost more than the line is worth.
constexpr qsizetype LettersLookedUp = 512;

} // namespace

GlyphRuns::GlyphRuns(pdf::QuirePDF& writer, double unitPoints)
    : writer_(writer), unitPoints_(unitPoints)
{
}

int GlyphRuns::face(const QRawFont& raw)
{
    if (const auto known = byFont_.constFind(raw); known != byFont_.cend())
        return *known;
    const QString key = FaceKey(raw);
    auto made = byFace_.constFind(key);
    if (made == byFace_.cend()) {
        const int font = writer_.AddGlyphFont([&raw](quint32 tag) {
            const char name[5] = {char(tag >> 24), char(tag >> 16 & 0xFF), char(tag >> 8 & 0xFF),
                                  char(tag & 0xFF), '\0'};
            return raw.fontTable(name);
        });
        made = byFace_.insert(key, font);
        if (font >= 0) {
            if (mapped_.size() <= size_t(font))
                mapped_.resize(size_t(font) + 1);
            mapped_[size_t(font)] = MappedLetters(raw, writer_.GlyphFontAt(font).glyphCount());
        }
    }
    byFont_.insert(raw, *made);
    return *made;
}

bool GlyphRuns::noteMapped(int face, quint32 glyph)
{
    if (face < 0)
        return true;
    if (!writer_.GlyphFontAt(face).letters(glyph).isEmpty())
        return true;
    const std::vector<char16_t>& mapped = mapped_[size_t(face)];
    if (glyph >= mapped.size() || mapped[glyph] == 0)
        return false;
    const QChar letter(mapped[glyph]);
    writer_.NoteGlyphLetters(face, glyph, QStringView(&letter, 1));
    return true;
}

GlyphLine GlyphRuns::line(const QList<QGlyphRun>& runs)
{
    GlyphLine made;
    made.lettered = true;
    for (const QGlyphRun& run : runs) {
        const QRawFont raw = run.rawFont();
        const int font = face(raw);
        const double size = raw.pixelSize() * unitPoints_;
        const QList<quint32> glyphs = run.glyphIndexes();
        const QList<QPointF> positions = run.positions();
        const qsizetype count = std::min(glyphs.size(), positions.size());
        for (qsizetype first = 0; first < count;) {
            qsizetype end = first + 1;
            while (end < count && std::abs(positions[end].y() - positions[first].y()) < 0.01)
                ++end;
            GlyphLine::Piece piece{font, size, positions[first], {}, {}, {}};
            piece.glyphs.assign(glyphs.begin() + first, glyphs.begin() + end);
            piece.offsets.reserve(size_t(end - first));
            for (qsizetype i = first; i < end; ++i) {
                piece.offsets.push_back(positions[i].x() - positions[first].x());
                if (!noteMapped(font, glyphs[i]))
                    made.lettered = false;
            }
            made.pieces.push_back(std::move(piece));
            first = end;
        }
    }
    return made;
}

// Each letter's glyphs are asked of the layout; neighbouring letters shown by the same glyphs
// form a cluster. A cluster of one glyph without letters gives it its letters (a ligature all of
// them); a cluster of several glyphs, one of them without letters (a letter drawn in parts),
// cannot be told glyph by glyph: the line carries its text. Controls and letters no font has
// show none.
void GlyphRuns::giveLetters(GlyphLine& line, const QTextLayout& layout, const QString& text)
{
    line.lettered = true;
    if (text.size() > LettersLookedUp) {
        line.wholeText = Shown(text);
        return;
    }
    std::vector<qsizetype> starts;
    std::vector<std::vector<PlacedGlyph>> shown;
    for (qsizetype i = 0; i < text.size();) {
        const qsizetype length = text[i].isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        std::vector<PlacedGlyph> glyphs;
        for (const QGlyphRun& run : layout.glyphRuns(int(i), int(length))) {
            const int font = face(run.rawFont());
            const QList<quint32> indexes = run.glyphIndexes();
            const QList<QPointF> positions = run.positions();
            for (qsizetype g = 0; g < indexes.size() && g < positions.size(); ++g)
                glyphs.push_back({font, indexes[g], positions[g]});
        }
        starts.push_back(i);
        shown.push_back(std::move(glyphs));
        i += length;
    }
    starts.push_back(text.size());
    bool whole = false;
    for (size_t first = 0; first < shown.size();) {
        size_t end = first + 1;
        while (end < shown.size() && shown[end] == shown[first])
            ++end;
        const std::vector<PlacedGlyph>& glyphs = shown[first];
        const QStringView letters =
            QStringView(text).sliced(starts[first], starts[end] - starts[first]);
        // The glyph of a letter no font has (0, the font's box) shows none.
        const auto unlettered = [this](const PlacedGlyph& g) {
            return g.face >= 0 && g.glyph != 0 &&
                   writer_.GlyphFontAt(g.face).letters(g.glyph).isEmpty();
        };
        // A control's glyph shows nothing.
        const bool control = std::all_of(letters.begin(), letters.end(), IsControl);
        if (!control && glyphs.size() == 1 && unlettered(glyphs[0]))
            writer_.NoteGlyphLetters(glyphs[0].face, glyphs[0].glyph, letters);
        else if (!control && glyphs.size() > 1 &&
                 std::any_of(glyphs.begin(), glyphs.end(), unlettered))
            whole = true;
        first = end;
    }
    if (whole)
        line.wholeText = Shown(text);
}

void GlyphRuns::draw(GlyphLine& line, double x, double y)
{
    if (!line.wholeText.isEmpty())
        writer_.BeginActualText(line.wholeText);
    for (GlyphLine::Piece& piece : line.pieces) {
        if (piece.shown.isEmpty())
            piece.shown =
                writer_.ShowGlyphs(piece.face, piece.size, piece.glyphs, piece.offsets, {});
        writer_.DrawShownGlyphs(piece.face, piece.size, x + piece.pen.x(), y + piece.pen.y(),
                                piece.shown);
    }
    if (!line.wholeText.isEmpty())
        writer_.EndActualText();
}

QByteArray GlyphRuns::shown(Face face, std::span<const quint32> glyphs,
                            std::span<const double> offsets)
{
    for (const quint32 glyph : glyphs)
        noteMapped(face.font, glyph);
    return writer_.ShowGlyphs(face.font, face.size, glyphs, offsets, {});
}

void GlyphRuns::forget()
{
    byFont_.clear();
    byFace_.clear();
    mapped_.clear();
}

namespace {

// The longest side of a picture drawn from a reduced load: far more than a page shows.
constexpr int LargestReducedSide = 4096;

pdf::RasterImage NotAPicture()
{
    pdf::RasterImage none;
    none.problem = QStringLiteral("not a picture this program reads");
    return none;
}

pdf::RasterImage ReducedPicture(const QString& file, int width, int height)
{
    Picture reduced;
    QByteArray jpeg;
    if (!Picture::canLoad(file, width, height) || !reduced.load(file))
        return NotAPicture();
    const int side = std::max(reduced.width(), reduced.height());
    if (side > LargestReducedSide && !reduced.scale(double(LargestReducedSide) / side))
        return NotAPicture();
    if (!reduced.toJpeg(jpeg, 90))
        return NotAPicture();
    return pdf::ReadJpeg(jpeg);
}

} // namespace

pdf::RasterImage PictureSamples(const QString& file)
{
    int width = 0, height = 0;
    if (Picture::probeSize(file, width, height) && double(width) * height > LargestLoadablePixels)
        return ReducedPicture(file, width, height);
    QFile in(file);
    if (in.open(QIODevice::ReadOnly) && in.peek(2) == QByteArray("\xFF\xD8", 2)) {
        pdf::RasterImage jpeg = pdf::ReadJpeg(in.readAll());
        if (jpeg.ok)
            return jpeg;
    }
    const QImage picture(file);
    if (picture.isNull() || qint64(picture.width()) * picture.height() > pdf::MaxImagePixels)
        return NotAPicture();
    QImage paper(picture.size(), QImage::Format_RGB888);
    paper.fill(Qt::white);
    QPainter painter(&paper);
    painter.drawImage(0, 0, picture);
    painter.end();
    const qsizetype row = qsizetype(paper.width()) * 3;
    QByteArray rows(row * paper.height(), Qt::Uninitialized);
    for (int line = 0; line < paper.height(); ++line)
        std::memcpy(rows.data() + row * line, paper.constScanLine(line), size_t(row));
    pdf::RasterImage samples;
    samples.ok = true;
    samples.width = paper.width();
    samples.height = paper.height();
    samples.colorSpace = "DeviceRGB";
    samples.samples = pdf::zzToFlateDecode(rows, 3);
    samples.flate = true;
    return samples;
}

} // namespace rw
