#include "output/pdf/PlainShaping.h"

#include <QByteArray>
#include <QChar>
#include <QImage>
#include <QPointF>

#include <hb.h>

#include <cmath>

namespace rw {

namespace {

// Kerning on, as in Qt's shaping.
const hb_feature_t Kerning{HB_TAG('k', 'e', 'r', 'n'), 1, 0, unsigned(-1)};

struct Plan {
    hb_shape_plan_t* plan = nullptr;
    hb_segment_properties_t properties = HB_SEGMENT_PROPERTIES_DEFAULT;
};

} // namespace

struct PlainShaper::Plans {
    std::array<Plan, 2> byScript;
};

// How the advances callback reaches the shaper's table.
struct PlainShaperAccess {
    static hb_position_t advance(void* shaper, quint32 glyph)
    {
        return static_cast<PlainShaper*>(shaper)->advanceOf(glyph);
    }
};

namespace {

// The face's tables as harfbuzz reads them (each once: the face keeps what it read).
hb_blob_t* FaceTable(hb_face_t*, hb_tag_t tag, void* data)
{
    const char name[5] = {char(tag >> 24), char(tag >> 16 & 0xFF), char(tag >> 8 & 0xFF),
                          char(tag & 0xFF), '\0'};
    auto* table = new QByteArray(static_cast<const QRawFont*>(data)->fontTable(name));
    if (table->isEmpty()) {
        delete table;
        return hb_blob_get_empty();
    }
    return hb_blob_create(table->constData(), unsigned(table->size()), HB_MEMORY_MODE_READONLY,
                          table, [](void* held) { delete static_cast<QByteArray*>(held); });
}

// Qt's advances, as its own shaping takes them: the face's design advances at the size, in
// 1/64 units.
void QtAdvances(hb_font_t*, void* shaper, unsigned count, const hb_codepoint_t* glyphs,
                unsigned glyphStride, hb_position_t* advances, unsigned advanceStride, void*)
{
    for (unsigned i = 0; i < count; ++i) {
        *advances = PlainShaperAccess::advance(shaper, *glyphs);
        glyphs = reinterpret_cast<const hb_codepoint_t*>(reinterpret_cast<const char*>(glyphs) +
                                                         glyphStride);
        advances =
            reinterpret_cast<hb_position_t*>(reinterpret_cast<char*>(advances) + advanceStride);
    }
}

// Letters the plain road takes: Latin and common ones (digits, punctuation, the space), none
// that is a mark, a control, a format character or a space other than the plain one. Any text
// of these is one left-to-right run, in the Latin script if it has a Latin letter.
bool PlainLetter(char16_t letter)
{
    if (letter == u' ' || letter == u'\u00A0')
        return true;
    const QChar c(letter);
    if (c.script() != QChar::Script_Latin && c.script() != QChar::Script_Common)
        return false;
    switch (c.category()) {
    case QChar::Mark_NonSpacing:
    case QChar::Mark_SpacingCombining:
    case QChar::Mark_Enclosing:
    case QChar::Separator_Space:
    case QChar::Separator_Line:
    case QChar::Separator_Paragraph:
    case QChar::Other_Control:
    case QChar::Other_Format:
    case QChar::Other_Surrogate:
    case QChar::Other_PrivateUse:
    case QChar::Other_NotAssigned:
        return false;
    default:
        break;
    }
    const QChar::Direction direction = c.direction();
    return direction == QChar::DirL || direction == QChar::DirEN || direction == QChar::DirES ||
           direction == QChar::DirET || direction == QChar::DirCS || direction == QChar::DirON;
}

} // namespace

const QPaintDevice* PointDevice()
{
    static const QImage device = [] {
        QImage image(1, 1, QImage::Format_Mono);
        image.setDotsPerMeterX(2835); // 72.009 dots an inch
        image.setDotsPerMeterY(2835);
        return image;
    }();
    return &device;
}

std::unique_ptr<QTextLayout> LayOutLine(const QString& text, const QFont& font)
{
    auto layout = std::make_unique<QTextLayout>(text, font, PointDevice());
    QTextOption option;
    option.setWrapMode(QTextOption::NoWrap);
    option.setTextDirection(Qt::LeftToRight);
    layout->setTextOption(option);
    layout->beginLayout();
    QTextLine line = layout->createLine();
    if (line.isValid())
        line.setLineWidth(1e6);
    layout->endLayout();
    return layout;
}

// The face is the one Qt lays a Latin letter out in, and the font's own first face (not one
// the font falls back to).
PlainShaper::PlainShaper(const QFont& font) : qtFont_(font)
{
    const std::unique_ptr<QTextLayout> probe = LayOutLine(QStringLiteral("H"), font);
    const QList<QGlyphRun> runs =
        probe->lineCount() == 1 ? probe->lineAt(0).glyphRuns() : QList<QGlyphRun>();
    if (runs.size() != 1 || runs[0].rawFont() != QRawFont::fromFont(QFont(font, PointDevice())))
        return;
    face_ = runs[0].rawFont();
    if (!face_.isValid())
        return;
    hb_face_t* hbFace = hb_face_create_for_tables(FaceTable, &face_, nullptr);
    hb_face_set_upem(hbFace, unsigned(face_.unitsPerEm()));
    // Harfbuzz reads the face's own tables (character map, kerning) as in Qt's shaping; the
    // advances it takes are Qt's (QtAdvances), set on a font of their own over the face's.
    hb_font_t* parent = hb_font_create(hbFace);
    hb_face_destroy(hbFace);
    const qreal pixels = face_.pixelSize();
    const int scale = int(std::lround(pixels * 64));
    hb_font_set_scale(parent, scale, -scale);
    hb_font_set_ppem(parent, unsigned(pixels), unsigned(pixels));
    hb_font_set_ptem(parent, float(pixels));
    font_ = hb_font_create_sub_font(parent);
    hb_font_destroy(parent);
    hb_font_funcs_t* funcs = hb_font_funcs_create();
    hb_font_funcs_set_glyph_h_advances_func(funcs, QtAdvances, nullptr, nullptr);
    hb_font_funcs_make_immutable(funcs);
    hb_font_set_funcs(font_, funcs, this, nullptr);
    hb_font_funcs_destroy(funcs);
    buffer_ = hb_buffer_create();
    plans_ = std::make_unique<Plans>();
    glyphs_ = std::make_unique<std::array<quint32, PlainLetterEnd>>();
    glyphs_->fill(~0u);
}

PlainShaper::~PlainShaper()
{
    if (plans_)
        for (Plan& plan : plans_->byScript)
            hb_shape_plan_destroy(plan.plan);
    hb_buffer_destroy(buffer_);
    hb_font_destroy(font_);
}

quint32 PlainShaper::glyphOf(char16_t letter)
{
    if (letter >= PlainLetterEnd)
        return 0;
    quint32& glyph = (*glyphs_)[letter];
    if (glyph == ~0u) {
        glyph = 0;
        if (PlainLetter(letter)) {
            const QChar c(letter);
            int count = 1;
            quint32 index = 0;
            if (face_.glyphIndexesForChars(&c, 1, &index, &count) && count == 1)
                glyph = index;
        }
    }
    return glyph;
}

qint32 PlainShaper::advanceOf(quint32 glyph)
{
    if (glyph >= advances_.size())
        advances_.resize(size_t(glyph) + 1, -1);
    qint32& advance = advances_[glyph];
    if (advance < 0) {
        QPointF point;
        advance = face_.advancesForGlyphIndexes(&glyph, &point, 1)
                      ? qint32(std::lround(point.x() * 64))
                      : 0;
    }
    return advance;
}

// Qt widens a line by what its last letter's glyph reaches past its advance, in whole pixels of
// the glyph's box; a line of the one letter shows how much.
qint32 PlainShaper::overhangOf(quint32 glyph, QChar letter)
{
    if (glyph >= overhangs_.size())
        overhangs_.resize(size_t(glyph) + 1, -1);
    qint32& overhang = overhangs_[glyph];
    if (overhang < 0) {
        const std::unique_ptr<QTextLayout> alone = LayOutLine(QString(letter), qtFont_);
        const qint64 width = std::llround(alone->lineAt(0).naturalTextWidth() * 64);
        overhang = qint32(std::max<qint64>(0, width - advanceOf(glyph)));
    }
    return overhang;
}

// The plan a text of the buffer's properties is shaped by, as harfbuzz's own shaping finds it
// for them, made once for each script a plain text can have (the properties are the same each
// time, but where they are not, the plan is made anew).
hb_shape_plan_t* PlainShaper::planFor(int script)
{
    hb_segment_properties_t properties;
    hb_buffer_get_segment_properties(buffer_, &properties);
    Plan& plan = plans_->byScript[size_t(script)];
    if (!plan.plan || !hb_segment_properties_equal(&plan.properties, &properties)) {
        hb_shape_plan_destroy(plan.plan);
        plan.plan = hb_shape_plan_create_cached2(hb_font_get_face(font_), &properties, &Kerning, 1,
                                                 nullptr, 0, nullptr);
        plan.properties = properties;
    }
    return plan.plan;
}

// Shapes text into the buffer and adds its advances up (pen, in 1/64 units, the line's width);
// false when the text is not plain.
bool PlainShaper::shape(QStringView text, qint64& pen)
{
    if (!font_ || text.isEmpty() || text.size() > 4096)
        return false;
    bool latin = false;
    for (const QChar c : text) {
        if (glyphOf(c.unicode()) == 0)
            return false;
        latin = latin || c.script() == QChar::Script_Latin;
    }
    hb_buffer_clear_contents(buffer_);
    hb_buffer_add_utf16(buffer_, reinterpret_cast<const uint16_t*>(text.utf16()), int(text.size()),
                        0, int(text.size()));
    hb_buffer_set_direction(buffer_, HB_DIRECTION_LTR);
    hb_buffer_set_script(buffer_, latin ? HB_SCRIPT_LATIN : HB_SCRIPT_COMMON);
    hb_buffer_guess_segment_properties(buffer_);
    hb_shape_plan_execute(planFor(latin ? 0 : 1), font_, buffer_, &Kerning, 1);

    // One glyph a letter, each the character map's, none moved up or down: else the face's
    // rules did more than kern, and Qt lays the line out.
    unsigned count = 0;
    const hb_glyph_info_t* infos = hb_buffer_get_glyph_infos(buffer_, &count);
    const hb_glyph_position_t* shifts = hb_buffer_get_glyph_positions(buffer_, nullptr);
    if (count != unsigned(text.size()))
        return false;
    pen = 0;
    for (unsigned i = 0; i < count; ++i) {
        if (infos[i].cluster != i || infos[i].codepoint != glyphOf(text[i].unicode()) ||
            shifts[i].y_offset != 0)
            return false;
        pen += shifts[i].x_advance;
    }
    // Spaces at the end count; a letter there adds what its glyph reaches past the pen.
    if (text.back() != u' ')
        pen += overhangOf(infos[count - 1].codepoint, text.back());
    return true;
}

bool PlainShaper::width(QStringView text, qreal& width)
{
    qint64 pen = 0;
    if (!shape(text, pen))
        return false;
    width = qreal(pen) / 64;
    return true;
}

bool PlainShaper::glyphs(QStringView text, qint64& width, quint16* glyphs, qint32* pens)
{
    if (!shape(text, width))
        return false;
    unsigned count = 0;
    const hb_glyph_info_t* infos = hb_buffer_get_glyph_infos(buffer_, &count);
    const hb_glyph_position_t* shifts = hb_buffer_get_glyph_positions(buffer_, nullptr);
    qint64 pen = 0;
    for (unsigned i = 0; i < count; ++i) {
        glyphs[i] = quint16(infos[i].codepoint);
        pens[i] = qint32(pen + shifts[i].x_offset);
        pen += shifts[i].x_advance;
    }
    return true;
}

bool PlainShaper::layOut(QStringView text, PlainLine& line)
{
    std::vector<quint16>& glyphs = laidGlyphs_;
    std::vector<qint32>& pens = laidPens_;
    glyphs.resize(size_t(text.size()));
    pens.resize(size_t(text.size()));
    qint64 width = 0;
    if (!this->glyphs(text, width, glyphs.data(), pens.data()))
        return false;
    const qsizetype count = text.size();
    QList<quint32> indexes(count);
    QList<QPointF> positions(count);
    const qreal ascent = face_.ascent();
    for (qsizetype i = 0; i < count; ++i) {
        indexes[i] = glyphs[size_t(i)];
        positions[i] = QPointF(qreal(pens[size_t(i)]) / 64, ascent);
    }
    line.width = qreal(width) / 64;
    line.ascent = ascent;
    line.descent = face_.descent();
    line.leading = face_.leading();
    line.run = QGlyphRun();
    line.run.setRawFont(face_);
    line.run.setGlyphIndexes(indexes);
    line.run.setPositions(positions);
    return true;
}

} // namespace rw
