#include "pdf/TrueTypeFont.h"

#include "pdf/PdfFont.h"
#include "pdf/PdfFormat.h"
#include "platform/CodePage.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace rw::pdf {

namespace {

// Big-endian reads that fail softly: a read outside the data gives 0 and notes the problem.
class FontReader {
public:
    explicit FontReader(const QByteArray& data) : data_(data) {}

    bool has(qint64 offset, qint64 size) const
    {
        return offset >= 0 && size >= 0 && offset + size <= data_.size();
    }
    uint32_t u16(qint64 offset) { return uint32_t(read(offset, 2)); }
    int32_t s16(qint64 offset) { return int16_t(uint16_t(read(offset, 2))); }
    uint32_t u32(qint64 offset) { return uint32_t(read(offset, 4)); }
    void fail(const QString& why)
    {
        if (problem.isEmpty())
            problem = why;
    }
    QString problem;

private:
    uint64_t read(qint64 offset, int size)
    {
        if (!has(offset, size)) {
            if (problem.isEmpty())
                problem = QStringLiteral("a value at byte %1 lies outside the file").arg(offset);
            return 0;
        }
        const auto* p = reinterpret_cast<const uint8_t*>(data_.constData()) + offset;
        uint64_t v = 0;
        for (int i = 0; i < size; ++i)
            v = (v << 8) | p[i];
        return v;
    }
    const QByteArray& data_;
};

// Rounds half to even, as the scaled font units are.
int Scaled(double value, double scale)
{
    return int(std::nearbyint(value * scale));
}

struct Tables {
    qint64 os2 = 0, head = 0, hhea = 0, hmtx = 0, glyf = 0, loca = 0, post = 0, name = 0, cmap = 0;
};

Tables ReadDirectory(FontReader& r)
{
    Tables t;
    const uint32_t count = r.u16(4);
    for (uint32_t i = 0; i < count; ++i) {
        const qint64 entry = 12 + 16 * qint64(i);
        if (!r.has(entry, 16)) {
            r.fail(QStringLiteral("the table directory is cut off"));
            break;
        }
        const uint32_t tag = r.u32(entry);
        const qint64 offset = r.u32(entry + 8);
        switch (tag) {
        case 0x4F532F32:
            t.os2 = offset;
            break; // OS/2
        case 0x68656164:
            t.head = offset;
            break; // head
        case 0x68686561:
            t.hhea = offset;
            break; // hhea
        case 0x686D7478:
            t.hmtx = offset;
            break; // hmtx
        case 0x676C7966:
            t.glyf = offset;
            break; // glyf
        case 0x6C6F6361:
            t.loca = offset;
            break; // loca
        case 0x706F7374:
            t.post = offset;
            break; // post
        case 0x6E616D65:
            t.name = offset;
            break; // name
        case 0x636D6170:
            t.cmap = offset;
            break; // cmap
        default:
            break;
        }
    }
    return t;
}

// A format-4 character map, read once: its segments, in the order of their end codes.
class Format4Map {
public:
    Format4Map(FontReader& r, qint64 s) : r_(r)
    {
        const uint32_t segCount = r.u16(s + 6) / 2;
        // The four arrays of segCount words each, and the reserved word between them.
        if (!r.has(s + 14, qint64(segCount) * 8 + 2)) {
            r.fail(QStringLiteral("the character map is cut off"));
            return;
        }
        segments_.reserve(segCount);
        for (uint32_t k = 0; k < segCount; ++k) {
            const qint64 rangePos = s + 16 + 6 * qint64(segCount) + 2 * k;
            segments_.push_back({r.u16(s + 14 + 2 * k), r.u16(s + 16 + 2 * segCount + 2 * k),
                                 r.u16(s + 16 + 4 * segCount + 2 * k), r.u16(rangePos), rangePos});
        }
    }

    // Calls visit(code, glyph) for each code of the map from `from` to 0xFFFD with a glyph,
    // in order and each once (a damaged map's overlapping segments are not read twice).
    template <typename Visit> void forEachGlyph(uint32_t from, Visit&& visit) const
    {
        uint32_t next = from;
        for (const Segment& seg : segments_) {
            const uint32_t last = std::min<uint32_t>(seg.end, 0xFFFD);
            for (uint32_t code = std::max(seg.start, next); code <= last; ++code) {
                if (const uint32_t g = glyphIn(seg, code))
                    visit(code, g);
            }
            next = std::max(next, last + 1);
        }
    }

    // The glyph of a character code, 0 when none.
    uint32_t glyph(uint32_t code) const
    {
        for (const Segment& seg : segments_) {
            if (seg.end < code)
                continue;
            if (seg.start > code)
                return 0;
            return glyphIn(seg, code);
        }
        return 0;
    }

private:
    struct Segment {
        uint32_t end, start, delta, rangeOffset;
        qint64 rangePos;
    };
    uint32_t glyphIn(const Segment& seg, uint32_t code) const
    {
        if (seg.rangeOffset == 0)
            return (code + seg.delta) & 0xFFFF;
        const uint32_t g = r_.u16(seg.rangePos + seg.rangeOffset + 2 * (code - seg.start));
        return g == 0 ? 0 : (g + seg.delta) & 0xFFFF;
    }
    FontReader& r_;
    std::vector<Segment> segments_;
};

} // namespace

QByteArray TrueTypeMetrics::descriptorText() const
{
    const auto n = [](int v) { return QByteArray::number(v); };
    return "/Flags " + n(flags()) + " /FontBBox [" + n(xMin) + " " + n(yMin) + " " + n(xMax) + " " +
           n(yMax) + "] /MissingWidth " + n(missingWidth) + " /StemV " +
           n(weight <= 500 ? 70 : 120) + " /ItalicAngle " + FmtNum(italicAngle) + " /CapHeight " +
           n(ascent) + " /XHeight " + n(ascent / 2) + " /Ascent " + n(ascent) + " /Descent " +
           n(descent) + " /MaxWidth " + n(maxWidth) + " /AvgWidth " + n(avgWidth);
}

TrueTypeMetrics ReadTrueTypeMetrics(const QByteArray& file, int encoding)
{
    TrueTypeMetrics m;
    FontReader r(file);
    const Tables t = ReadDirectory(r);
    const uint32_t unitsPerEm = r.u16(t.head + 18);
    if (unitsPerEm == 0) {
        r.fail(QStringLiteral("the font gives 0 units per em"));
        m.problem = r.problem;
        return m;
    }
    const double scale = 1000.0 / unitsPerEm;
    const bool shortLoca = r.s16(t.head + 50) == 0;
    m.avgWidth = Scaled(r.s16(t.os2 + 2), scale);
    m.ascent = Scaled(r.u16(t.os2 + 74), scale);
    m.descent = Scaled(-double(r.u16(t.os2 + 76)), scale);
    m.weight = int(r.u16(t.os2 + 4));
    m.maxWidth = Scaled(r.u16(t.hhea + 10), scale);
    const uint32_t longMetrics = r.u16(t.hhea + 34);
    m.missingWidth = Scaled(r.u16(t.hmtx), scale);
    m.italicAngle = std::round((r.s16(t.post + 4) + r.u16(t.post + 6) / 65536.0) * 100) / 100;
    m.fixedPitch = r.u32(t.post + 12) != 0;

    // The Windows format-4 subtable.
    qint64 sub = -1;
    const uint32_t cmapCount = r.u16(t.cmap + 2);
    for (uint32_t j = 0; j < cmapCount && r.has(t.cmap + 4 + 8 * qint64(j), 8); ++j) {
        const qint64 rec = t.cmap + 4 + 8 * qint64(j);
        if (r.u16(rec) != 3)
            continue;
        const bool symbolic = r.u16(rec + 2) == 0;
        const qint64 s = t.cmap + r.u32(rec + 4);
        if (r.u16(s) == 4) {
            m.symbolic = symbolic;
            sub = s;
            break;
        }
    }

    // Byte codes to Unicode through the font's encoding.
    const CodePage codePage(EncodingCodePage(encoding));
    QByteArray all(256, '\0');
    for (int c = 0; c < 256; ++c)
        all[c] = char(c);
    const QString unicode = codePage.toUnicode(all);

    // Glyphs past the long metrics share the last advance.
    const auto advance = [&](uint32_t g) {
        const uint32_t metric = longMetrics == 0 ? 0 : std::min(g, longMetrics - 1);
        return Scaled(r.u16(t.hmtx + 4 * qint64(metric)), scale);
    };
    std::array<uint32_t, 256> glyphs{};
    if (sub >= 0) {
        const Format4Map map(r, sub);
        if (!m.symbolic) {
            map.forEachGlyph(0x20, [&](uint32_t code, uint32_t g) {
                m.unicodeWidths.emplace_back(char16_t(code), advance(g));
            });
        }
        for (int c = 0; c < 256; ++c) {
            const uint32_t code = m.symbolic           ? 0xF000 + uint32_t(c)
                                  : c < unicode.size() ? unicode.at(c).unicode()
                                                       : 0;
            glyphs[c] = map.glyph(code);
            if (m.symbolic && glyphs[c] == 0)
                glyphs[c] = map.glyph(uint32_t(c));
        }
    }

    int xMin = 0, yMin = 0, xMax = 0, yMax = 0;
    for (int c = 0; c < 256; ++c) {
        const uint32_t g = glyphs[c];
        m.widths[c] = advance(g);
        const qint64 offset = shortLoca ? 2 * qint64(r.u16(t.loca + 2 * qint64(g)))
                                        : qint64(r.u32(t.loca + 4 * qint64(g)));
        if (t.glyf == 0 || !r.has(t.glyf + offset, 10))
            continue;
        if (r.s16(t.glyf + offset) < 0)
            continue; // composite
        xMin = std::min(xMin, r.s16(t.glyf + offset + 2));
        yMin = std::min(yMin, r.s16(t.glyf + offset + 4));
        xMax = std::max(xMax, r.s16(t.glyf + offset + 6));
        yMax = std::max(yMax, r.s16(t.glyf + offset + 8));
    }
    m.xMin = Scaled(xMin, scale);
    m.yMin = Scaled(yMin, scale);
    m.xMax = Scaled(xMax, scale);
    m.yMax = Scaled(yMax, scale);

    // The full name (name ID 4) of the Windows records, English preferred.
    const uint32_t count = r.u16(t.name + 2);
    const uint32_t storage = r.u16(t.name + 4);
    bool first = true;
    for (uint32_t j = 0; j < count; ++j) {
        const qint64 rec = t.name + 6 + 12 * qint64(j);
        if (!r.has(rec, 12))
            break;
        if (r.u16(rec) != 3 || r.u16(rec + 2) != (m.symbolic ? 0u : 1u) || r.u16(rec + 6) != 4)
            continue;
        const uint32_t lang = r.u16(rec + 4);
        const bool english = lang == 1033 || lang == 2057 || lang == 3081 || lang == 4105 ||
                             lang == 5129 || lang == 6153;
        if (!first && !english)
            continue;
        const uint32_t length = r.u16(rec + 8);
        const qint64 at = t.name + storage + r.u16(rec + 10);
        if (r.has(at, length)) {
            QString name;
            for (uint32_t k = 0; k + 1 < length; k += 2) {
                const QChar ch(char16_t(r.u16(at + k)));
                if (!ch.isSpace())
                    name.append(ch);
            }
            m.fullName = name;
        } else {
            r.fail(QStringLiteral("the font's name lies outside the file"));
        }
        if (!first)
            break;
        first = false;
    }
    m.problem = r.problem;
    return m;
}

} // namespace rw::pdf
