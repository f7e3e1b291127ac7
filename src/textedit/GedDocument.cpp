/*
 * Keeps lines as records that hold offsets into two text arenas, one for the text read and one for
 * the text edits make, and chains them by row numbers. Text only gets appended to the edit arena
 * and rows only get appended to the table, so row numbers and offsets stay good while the chain
 * changes. Tag and value are cut from the arenas on demand by the spans stored in each record. For
 * writing, the code encodes text and traces an edited line back to the file line whose line end it
 * takes over.
 */
#include "textedit/GedDocument.h"

#include "gedcom/charset/Ansel.h"
#include "platform/CodePage.h"

#include <QStringEncoder>

#include <algorithm>

namespace rw::textedit {

// Row 0, the chain's head, exists from the start, so that even the first line has a predecessor
// record.
GedDocument::GedDocument() : lines_(1) {}

// The view points into an arena and owns nothing. One into the edit arena must not be kept across
// appendLine or rewriteLine, which may move that arena's memory.
QStringView GedDocument::text(LineNo row) const
{
    const GedLineRec& rec = line(row);
    const QString& arena = rec.madeByEdit ? editText_ : text_;
    return QStringView(arena).sliced(rec.textStart, rec.textLength);
}

LineParts GedDocument::parts(LineNo row) const
{
    const GedLineRec& rec = line(row);
    LineParts parts;
    parts.level = rec.level;
    // A line without a level has no tag; its whole text counts as the value.
    if (rec.level < 0) {
        parts.dataLength = rec.textLength;
        return parts;
    }
    parts.tagStart = rec.tagStart;
    parts.tagLength = rec.tagLength;
    // One separator follows the tag. "1 BIRT" has its tag at 2 with length 4, so start would be 7
    // in a text of 6 and is drawn back to 6, which gives an empty value.
    qint32 start = rec.tagStart + rec.tagLength + 1;
    qint32 end = rec.textLength;
    if (start > end) {
        start = end;
    } else if (rec.tagStart == 2 && rec.level == 0 && text(row).front() == u'0') {
        // Blanks around the value are dropped at level 0 only; on deeper levels they belong to the
        // value. In "0 HEAD  x " the value shrinks to "x".
        const QStringView all = text(row);
        while (start < end && all[start] == u' ')
            ++start;
        while (end > start && all[end - 1] == u' ')
            --end;
    }
    parts.dataStart = start;
    parts.dataLength = end - start;
    return parts;
}

void GedDocument::setParts(GedLineRec& rec, QStringView text)
{
    const LineParts parts = DeconstructRec(text);
    rec.level = parts.level;
    rec.tagStart = quint8(parts.level < 0 ? 0 : parts.tagStart);
    rec.tagLength = parts.level < 0 ? 0 : parts.tagLength;
}

QStringView GedDocument::tagView(LineNo row) const
{
    const GedLineRec& rec = line(row);
    return text(row).sliced(rec.tagStart, rec.tagLength);
}

// upperTag must be in capitals already: only the line's own tag is folded, and only its ASCII
// letters.
bool GedDocument::tagIs(LineNo row, QStringView upperTag) const
{
    // Tags are ASCII words; this runs once per line in every check.
    const QStringView tag = tagView(row);
    if (tag.size() != upperTag.size())
        return false;
    for (qsizetype i = 0; i < tag.size(); ++i) {
        char16_t c = tag[i].unicode();
        if (c >= u'a' && c <= u'z')
            c -= 32;
        if (c != upperTag[i].unicode())
            return false;
    }
    return true;
}

QStringView GedDocument::data(LineNo row) const
{
    const LineParts p = parts(row);
    return text(row).sliced(p.dataStart, p.dataLength);
}

QString GedDocument::constructRec(LineNo row) const
{
    return ConstructRec(level(row), tag(row), data(row));
}

// The new row is in the table but not in the chain until linkBefore puts it there. textStart has
// to be taken before the text is appended.
LineNo GedDocument::appendLine(const QString& text, LineNo endOf)
{
    GedLineRec rec;
    rec.madeByEdit = true;
    rec.textStart = qint32(editText_.size());
    rec.textLength = qint32(text.size());
    setParts(rec, text);
    // Stored as a negative number that endSource turns back: 0 gives -1, row 7 gives -8.
    rec.rawStart = -1 - endOf;
    editText_ += text;
    lines_.push_back(rec);
    return lineCount();
}

// Only for rows with madeByEdit set, because the new offset counts in the edit arena. The old text
// stays there unused, and rawStart is kept, so the line end does not change.
void GedDocument::rewriteLine(LineNo row, const QString& text)
{
    GedLineRec& rec = line(row);
    rec.textStart = qint32(editText_.size());
    rec.textLength = qint32(text.size());
    setParts(rec, text);
    editText_ += text;
}

// before must be a line in the chain, not 0. Its old predecessor is read first, since the last
// step overwrites it.
void GedDocument::linkBefore(LineNo row, LineNo before)
{
    const LineNo after = line(before).PrevLine;
    line(row).PrevLine = after;
    line(row).NextLine = before;
    line(after).NextLine = row;
    line(before).PrevLine = row;
}

void GedDocument::unlink(LineNo row)
{
    GedLineRec& rec = line(row);
    line(rec.PrevLine).NextLine = rec.NextLine;
    // The last line has no successor; without the test the head's PrevLine would be overwritten.
    if (rec.NextLine)
        line(rec.NextLine).PrevLine = rec.PrevLine;
    rec.PrevLine = rec.NextLine = 0;
}

LineCharset GedDocument::charsetFor(FileEncodingCode code) const
{
    switch (code) {
    case EncodingAnsiCrLf:
    case EncodingAnsiLoneEnd:
        // Asks for the charset the file was read in, not the current one, so ANSEL comes back even
        // after another encoding was chosen in between.
        return readCharset_ == LineCharset::Ansel ? LineCharset::Ansel : LineCharset::Ansi;
    case EncodingUtf8Bom:
        return LineCharset::Utf8;
    case EncodingUtf16LEBom:
        return LineCharset::Utf16LE;
    case EncodingUtf16BEBom:
        return LineCharset::Utf16BE;
    }
    return LineCharset::Ansi;
}

// The bytes are returned even when ok turns false; the caller has to look at ok before using them.
QByteArray EncodeLine(QStringView text, LineCharset charset, bool* ok, const CodePage* ansi)
{
    bool fits = true;
    QByteArray bytes;
    switch (charset) {
    case LineCharset::Ansi: {
        const CodePage own;
        const CodePage& page = ansi ? *ansi : own;
        const QString copy = text.toString();
        fits = page.canEncode(copy);
        bytes = page.fromUnicode(copy);
        break;
    }
    case LineCharset::Ansel: {
        AnselWriteStats stats;
        bytes = EncodeAnsel(text, &stats);
        fits = stats.replaced == 0;
        break;
    }
    case LineCharset::Utf8:
    case LineCharset::Utf16LE:
    case LineCharset::Utf16BE: {
        const auto encoding = charset == LineCharset::Utf8      ? QStringConverter::Utf8
                              : charset == LineCharset::Utf16LE ? QStringConverter::Utf16LE
                                                                : QStringConverter::Utf16BE;
        QStringEncoder encoder(encoding);
        bytes = encoder.encode(text);
        fits = !encoder.hasError();
        break;
    }
    }
    if (ok)
        *ok = fits;
    return bytes;
}

LineNo GedDocument::endSource(LineNo row) const
{
    LineNo source = row;
    while (source && line(source).madeByEdit)
        source = -1 - line(source).rawStart;
    return source;
}

QByteArray GedDocument::lineEndBytes(LineNo row) const
{
    const LineNo source = endSource(row);
    const GedLineRec& rec = line(source);
    // A new line has no source, and the file's last line may have no line end; both take the
    // file's first one.
    if (source == 0 || rec.endBytes == 0)
        return fileLineEnd_;
    // The line end is the tail of the line's bytes: a line at 100 with 20 bytes and a 2-byte end
    // gives bytes 118 and 119.
    return raw_.sliced(rec.rawStart + rawLength(source) - rec.endBytes, rec.endBytes);
}

LineNo GedDocument::fileRowAt(qsizetype position) const
{
    // Only the file's own rows are searched: their textStart values ascend, while those of edited
    // rows count in the other arena.
    const auto begin = lines_.begin() + 1, end = lines_.begin() + 1 + fileLines_;
    auto after = std::upper_bound(
        begin, end, position, [](qsizetype p, const GedLineRec& rec) { return p < rec.textStart; });
    if (after == begin)
        return 0;
    const LineNo row = LineNo(after - lines_.begin()) - 1;
    const GedLineRec& rec = line(row);
    // A position on a line break or in dropped leading blanks lies in no line's text and gives 0.
    return position < rec.textStart + rec.textLength ? row : 0;
}

qint32 GedDocument::rawLength(LineNo row) const
{
    // A line reaches up to where the next file line starts, the last one to the end of the file.
    // row must be from 1 to fileLines_, as other rows have no bytes of their own.
    const qsizetype end = row < fileLines_ ? line(row + 1).rawStart : raw_.size();
    return qint32(end - line(row).rawStart);
}

} // namespace rw::textedit
