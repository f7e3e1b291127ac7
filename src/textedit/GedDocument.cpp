#include "textedit/GedDocument.h"

#include "gedcom/charset/Ansel.h"
#include "platform/CodePage.h"

#include <QStringEncoder>

namespace rw::textedit {

GedDocument::GedDocument() : lines_(1) {}

QStringView GedDocument::text(LineNo row) const
{
    const GedLineRec& rec = line(row);
    const QString& arena = rec.madeByEdit ? editText_ : text_;
    return QStringView(arena).sliced(rec.textStart, rec.textLength);
}

QStringView GedDocument::tagView(LineNo row) const
{
    const LineParts& parts = line(row).parts;
    return text(row).sliced(parts.tagStart, parts.tagLength);
}

bool GedDocument::tagIs(LineNo row, QStringView upperTag) const
{
    return tagView(row).compare(upperTag, Qt::CaseInsensitive) == 0;
}

QStringView GedDocument::data(LineNo row) const
{
    const LineParts& parts = line(row).parts;
    return text(row).sliced(parts.dataStart, parts.dataLength);
}

QString GedDocument::constructRec(LineNo row) const
{
    return ConstructRec(level(row), tag(row), data(row));
}

LineNo GedDocument::appendLine(const QString& text, LineNo endOf)
{
    GedLineRec rec;
    rec.madeByEdit = true;
    rec.textStart = editText_.size();
    rec.textLength = qint32(text.size());
    rec.parts = DeconstructRec(text);
    rec.endOf = endOf;
    editText_ += text;
    lines_.push_back(rec);
    return lineCount();
}

void GedDocument::rewriteLine(LineNo row, const QString& text)
{
    GedLineRec& rec = line(row);
    rec.textStart = editText_.size();
    rec.textLength = qint32(text.size());
    rec.parts = DeconstructRec(text);
    editText_ += text;
}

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
    if (rec.NextLine)
        line(rec.NextLine).PrevLine = rec.PrevLine;
    rec.PrevLine = rec.NextLine = 0;
}

LineCharset GedDocument::charsetFor(FileEncodingCode code) const
{
    switch (code) {
    case EncodingAnsiCrLf:
    case EncodingAnsiLoneEnd:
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

QByteArray EncodeLine(QStringView text, LineCharset charset, bool* ok)
{
    bool fits = true;
    QByteArray bytes;
    switch (charset) {
    case LineCharset::Ansi: {
        const CodePage ansi;
        const QString copy = text.toString();
        fits = ansi.canEncode(copy);
        bytes = ansi.fromUnicode(copy);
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
        source = line(source).endOf;
    return source;
}

QByteArray GedDocument::lineEndBytes(LineNo row) const
{
    const LineNo source = endSource(row);
    const GedLineRec& rec = line(source);
    if (source == 0 || rec.endBytes == 0)
        return fileLineEnd_;
    return raw_.sliced(rec.rawStart + rec.rawLength - rec.endBytes, rec.endBytes);
}

} // namespace rw::textedit
