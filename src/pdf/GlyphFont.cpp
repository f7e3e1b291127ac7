#include "pdf/GlyphFont.h"

#include "pdf/PdfFormat.h"

#include <hb-subset.h>
#include <hb.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>

namespace rw::pdf {

namespace {

// Big-endian numbers of a table, 0 past its end: a short table reads as zeros, never outside.
quint32 U16(const QByteArray& t, qsizetype at)
{
    if (at < 0 || at + 2 > t.size())
        return 0;
    return quint32(quint8(t[at])) << 8 | quint8(t[at + 1]);
}

int S16(const QByteArray& t, qsizetype at)
{
    return int(qint16(quint16(U16(t, at))));
}

quint32 U32(const QByteArray& t, qsizetype at)
{
    return U16(t, at) << 16 | U16(t, at + 2);
}

// The tables a PDF reader uses of an embedded font; layout tables are the caller's business.
constexpr std::array<quint32, 15> EmbeddedTables{
    TableTag("CFF "), TableTag("OS/2"), TableTag("cmap"), TableTag("cvt "), TableTag("fpgm"),
    TableTag("gasp"), TableTag("glyf"), TableTag("head"), TableTag("hhea"), TableTag("hmtx"),
    TableTag("loca"), TableTag("maxp"), TableTag("name"), TableTag("post"), TableTag("prep")};

void PutU16(QByteArray& out, quint32 v)
{
    out += char(v >> 8 & 0xFF);
    out += char(v & 0xFF);
}

void PutU32(QByteArray& out, quint32 v)
{
    PutU16(out, v >> 16);
    PutU16(out, v & 0xFFFF);
}

quint32 TableChecksum(const QByteArray& t)
{
    quint32 sum = 0;
    for (qsizetype at = 0; at < t.size(); at += 4)
        sum += U32(t, at); // a short last word reads as zeros
    return sum;
}

// The tables as one font file: the directory sorted by tag, each table on four bytes.
QByteArray AssembleSfnt(const std::vector<std::pair<quint32, QByteArray>>& tables, bool cff)
{
    const quint32 count = quint32(tables.size());
    quint32 power = 1, log2 = 0;
    while (power * 2 <= count) {
        power *= 2;
        ++log2;
    }
    QByteArray out;
    PutU32(out, cff ? TableTag("OTTO") : 0x00010000u);
    PutU16(out, count);
    PutU16(out, power * 16);
    PutU16(out, log2);
    PutU16(out, count * 16 - power * 16);
    quint32 offset = 12 + 16 * count;
    for (const auto& [tag, data] : tables) {
        PutU32(out, tag);
        PutU32(out, TableChecksum(data));
        PutU32(out, offset);
        PutU32(out, quint32(data.size()));
        offset += (quint32(data.size()) + 3) & ~3u;
    }
    for (const auto& table : tables) {
        out += table.second;
        out.append((4 - table.second.size() % 4) % 4, '\0');
    }
    return out;
}

// The PostScript name (name 6), Macintosh Roman or Windows Unicode, reduced to the letters a
// PDF name keeps unescaped.
QByteArray PostScriptName(const QByteArray& name)
{
    const quint32 count = U16(name, 2), strings = U16(name, 4);
    for (quint32 i = 0; i < count; ++i) {
        const qsizetype r = 6 + 12 * qsizetype(i);
        const quint32 platform = U16(name, r), id = U16(name, r + 6);
        const quint32 length = U16(name, r + 8), offset = U16(name, r + 10);
        if (id != 6 || (platform != 1 && platform != 3))
            continue;
        const qsizetype start = qsizetype(strings) + offset;
        if (start + length > name.size())
            continue;
        QByteArray kept;
        const int step = platform == 3 ? 2 : 1;
        for (qsizetype at = start + step - 1; at < start + length; at += step) {
            const char c = name[at];
            if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                c == '-' || c == '_')
                kept += c;
        }
        if (!kept.isEmpty())
            return kept.left(63);
    }
    return "Font";
}

hb_blob_t* BlobOf(const QByteArray& bytes)
{
    return hb_blob_create(bytes.constData(), unsigned(bytes.size()), HB_MEMORY_MODE_READONLY,
                          nullptr, nullptr);
}

} // namespace

GlyphFont::GlyphFont(const FontTables& tables)
{
    std::vector<std::pair<quint32, QByteArray>> found;
    for (const quint32 tag : EmbeddedTables) {
        QByteArray data = tables(tag);
        if (!data.isEmpty())
            found.emplace_back(tag, std::move(data));
    }
    const auto table = [&found](quint32 tag) {
        const auto at = std::find_if(found.begin(), found.end(),
                                     [tag](const auto& t) { return t.first == tag; });
        return at == found.end() ? QByteArray() : at->second;
    };
    const QByteArray head = table(TableTag("head")), hhea = table(TableTag("hhea"));
    const QByteArray hmtx = table(TableTag("hmtx")), maxp = table(TableTag("maxp"));
    cff_ = !table(TableTag("CFF ")).isEmpty();
    if (head.size() < 54 || hhea.size() < 36 || maxp.size() < 6 ||
        (!cff_ && table(TableTag("glyf")).isEmpty())) {
        problem_ = QStringLiteral("The font has no outlines a PDF file can carry");
        return;
    }
    unitsPerEm_ = int(U16(head, 18));
    if (unitsPerEm_ < 16) {
        problem_ = QStringLiteral("The font's units per em are not valid");
        return;
    }
    const double scale = 1000.0 / unitsPerEm_;
    xMin_ = int(S16(head, 36) * scale);
    yMin_ = int(S16(head, 38) * scale);
    xMax_ = int(S16(head, 40) * scale);
    yMax_ = int(S16(head, 42) * scale);
    ascent_ = int(S16(hhea, 4) * scale);
    descent_ = int(S16(hhea, 6) * scale);
    const QByteArray os2 = table(TableTag("OS/2"));
    weight_ = os2.size() >= 6 ? int(U16(os2, 4)) : 400;
    capHeight_ = os2.size() >= 90 && U16(os2, 0) >= 2 ? int(S16(os2, 88) * scale) : ascent_;
    const QByteArray post = table(TableTag("post"));
    italicAngle_ = qint32(U32(post, 4)) / 65536.0;
    fixedPitch_ = U32(post, 12) != 0;
    postScriptName_ = PostScriptName(table(TableTag("name")));

    const quint32 glyphs = U16(maxp, 4);
    const quint32 metrics = std::min<quint32>(U16(hhea, 34), quint32(hmtx.size() / 4));
    advances_.resize(glyphs);
    used_.assign(glyphs, false);
    letters_.resize(glyphs);
    // Kept as the widths array writes them, to the thousandth: the writer moves its pen as
    // readers do, so a glyph placed where the pen is needs no adjustment.
    double last = 0;
    for (quint32 g = 0; g < glyphs; ++g) {
        if (g < metrics)
            last = std::round(U16(hmtx, 4 * qsizetype(g)) * scale * 1000) / 1000;
        advances_[g] = last;
    }
    sfnt_ = AssembleSfnt(found, cff_);
}

void GlyphFont::note(quint32 glyph, QStringView letters)
{
    if (!used_[glyph]) {
        used_[glyph] = true;
        ++usedCount_;
    }
    if (letters_[glyph].isEmpty())
        letters_[glyph] = letters.toString();
}

QByteArray GlyphFont::baseFont() const
{
    // The tag names the subset: the same glyphs give the same tag, run after run.
    quint32 hash = 2166136261u;
    forUsed([&hash](quint32 g) { hash = (hash ^ g) * 16777619u; });
    QByteArray tag;
    for (int i = 0; i < 6; ++i) {
        tag += char('A' + hash % 26);
        hash /= 26;
    }
    return tag + "+" + postScriptName_;
}

QByteArray GlyphFont::descriptorText() const
{
    // Symbolic: the glyphs are reached by number, not through a standard encoding.
    const int flags = 4 | (fixedPitch_ ? 1 : 0) | (italicAngle_ != 0 ? 64 : 0);
    const int stemV = 50 + weight_ * weight_ / 5000; // the usual guess from the weight
    return "/Flags " + QByteArray::number(flags) + " /FontBBox [" + QByteArray::number(xMin_) +
           " " + QByteArray::number(yMin_) + " " + QByteArray::number(xMax_) + " " +
           QByteArray::number(yMax_) + "] /ItalicAngle " + FmtNum(italicAngle_) + " /Ascent " +
           QByteArray::number(ascent_) + " /Descent " + QByteArray::number(descent_) +
           " /CapHeight " + QByteArray::number(capHeight_) + " /StemV " + QByteArray::number(stemV);
}

QByteArray GlyphFont::widthsArray() const
{
    // Runs of consecutive glyphs share one list: "first [w w w]".
    QByteArray out = "[";
    quint32 next = 0;
    bool open = false;
    int onLine = 0;
    forUsed([&](quint32 g) {
        if (!open || g != next) {
            if (open)
                out += "]";
            out += "\r" + QByteArray::number(g) + " [";
            open = true;
            onLine = 0;
        } else if (++onLine % 16 == 0) {
            out += "\r";
        } else {
            out += " ";
        }
        out += FmtNum(width(g));
        next = g + 1;
    });
    if (open)
        out += "]";
    return out + "]";
}

QByteArray GlyphFont::toUnicode() const
{
    std::vector<std::pair<quint32, QString>> shown;
    forUsed([&](quint32 g) {
        if (!letters_[g].isEmpty())
            shown.emplace_back(g, letters_[g]);
    });
    return ToUnicodeMap(2, shown);
}

QByteArray GlyphFont::embeddedFile() const
{
    const auto freeBlob = [](hb_blob_t* b) { hb_blob_destroy(b); };
    const auto freeFace = [](hb_face_t* f) { hb_face_destroy(f); };
    std::unique_ptr<hb_blob_t, decltype(freeBlob)> blob(BlobOf(sfnt_), freeBlob);
    std::unique_ptr<hb_face_t, decltype(freeFace)> face(hb_face_create(blob.get(), 0), freeFace);
    hb_subset_input_t* input = hb_subset_input_create_or_fail();
    if (!input)
        return sfnt_;
    hb_set_t* glyphs = hb_subset_input_glyph_set(input);
    forUsed([glyphs](quint32 g) { hb_set_add(glyphs, g); });
    // The glyphs keep their numbers, which the page contents use as codes.
    hb_subset_input_set_flags(input, HB_SUBSET_FLAGS_RETAIN_GIDS);
    hb_face_t* subset = hb_subset_or_fail(face.get(), input);
    hb_subset_input_destroy(input);
    if (!subset)
        return sfnt_;
    hb_blob_t* made = hb_face_reference_blob(subset);
    unsigned length = 0;
    const char* data = hb_blob_get_data(made, &length);
    QByteArray file(data, qsizetype(length));
    hb_blob_destroy(made);
    hb_face_destroy(subset);
    return file.isEmpty() ? sfnt_ : file;
}

} // namespace rw::pdf
