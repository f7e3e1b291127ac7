#include "textedit/GedFileSaver.h"

namespace rw::textedit {
namespace {

QByteArray MarkFor(LineCharset charset)
{
    switch (charset) {
    case LineCharset::Utf8:
        return QByteArrayLiteral("\xEF\xBB\xBF");
    case LineCharset::Utf16LE:
        return QByteArrayLiteral("\xFF\xFE");
    case LineCharset::Utf16BE:
        return QByteArrayLiteral("\xFE\xFF");
    default:
        return {};
    }
}

// The row of the header's CHAR line, or 0: a level-1 CHAR line before the second record.
LineNo HeaderCharLine(const GedDocument& doc)
{
    for (LineNo row = doc.next(doc.first()); row; row = doc.next(row)) {
        const GedLineRec& rec = doc.line(row);
        if (rec.Deleted)
            continue;
        if (rec.level == 0)
            return 0;
        if (rec.level == 1 && doc.tagIs(row, u"CHAR"))
            return row;
    }
    return 0;
}

// Edited lines drop NUL characters: no reader keeps them.
QString WithoutNulls(QStringView text)
{
    QString copy = text.toString();
    copy.remove(QChar(0));
    return copy;
}

} // namespace

QString CharValueFor(LineCharset charset)
{
    switch (charset) {
    case LineCharset::Ansi:
        return QStringLiteral("ANSI");
    case LineCharset::Ansel:
        return QStringLiteral("ANSEL");
    case LineCharset::Utf8:
        return QStringLiteral("UTF-8");
    case LineCharset::Utf16LE:
    case LineCharset::Utf16BE:
        return QStringLiteral("UNICODE");
    }
    return {};
}

QByteArray SavedBytes(const GedDocument& doc, FileEncodingCode encoding,
                      std::vector<qint64>* unmappable)
{
    const LineCharset charset = doc.charsetFor(encoding);
    const bool own = charset == doc.readCharset();
    const QByteArray& raw = doc.rawBytes();
    const QByteArray crlf = EncodeLine(u"\r\n", charset);
    const LineNo charLine = own ? 0 : HeaderCharLine(doc);

    QByteArray out;
    out.reserve(raw.size() + 64);
    out += own ? raw.left(doc.prefixLength()) : MarkFor(charset);
    // Runs of unchanged lines that follow each other in the file are copied in one piece.
    qsizetype runStart = -1, runEnd = -1;
    auto flushRun = [&] {
        if (runStart >= 0)
            out.append(raw.constData() + runStart, runEnd - runStart);
        runStart = runEnd = -1;
    };
    LineNo lastLive = 0;
    for (LineNo row = doc.first(); row; row = doc.next(row))
        if (!doc.line(row).Deleted)
            lastLive = row;
    qint64 number = 0;
    for (LineNo row = doc.first(); row; row = doc.next(row)) {
        const GedLineRec& rec = doc.line(row);
        if (rec.Deleted)
            continue;
        ++number;
        const bool last = row == lastLive;
        if (own && !rec.madeByEdit) {
            if (runStart >= 0 && rec.rawStart == runEnd) {
                runEnd += doc.rawLength(row);
            } else {
                flushRun();
                runStart = rec.rawStart;
                runEnd = rec.rawStart + doc.rawLength(row);
            }
            if (rec.endBytes == 0 && !last) {
                flushRun();
                out += doc.fileLineEnd();
            }
            continue;
        }
        flushRun();
        QString text;
        if (row == charLine)
            text = ConstructRec(1, doc.tagView(row), CharValueFor(charset));
        else if (rec.madeByEdit)
            text = WithoutNulls(doc.text(row));
        else
            text = doc.text(row).toString();
        bool fits = true;
        out += EncodeLine(text, charset, &fits);
        if (!fits && unmappable)
            unmappable->push_back(number);
        if (own) {
            // The last line keeps the file's ending without a line break.
            const LineNo source = doc.endSource(row);
            if (!(last && source && doc.line(source).endBytes == 0))
                out += doc.lineEndBytes(row);
        } else
            out += crlf;
    }
    flushRun();
    return out;
}

GedSaveResult SaveGedFile(const GedDocument& doc, const QString& path, FileEncodingCode encoding)
{
    GedSaveResult result;
    const QByteArray bytes = SavedBytes(doc, encoding, &result.unmappableLines);
    if (!result.unmappableLines.empty()) {
        QStringList numbers;
        for (size_t i = 0; i < result.unmappableLines.size() && i < 10; ++i)
            numbers << QString::number(result.unmappableLines[i]);
        if (result.unmappableLines.size() > 10)
            numbers << QStringLiteral("...");
        result.status = GedSaveResult::Unmappable;
        result.message = QStringLiteral("The file was not saved: line %1 holds characters that "
                                        "this encoding cannot hold.  Choose UTF-8 or Unicode.")
                             .arg(numbers.join(QStringLiteral(", ")));
        return result;
    }
    const WriteResult written = WriteFileAtomically(path, bytes);
    if (!written) {
        result.status = written.status == WriteResult::DiskFull ? GedSaveResult::DiskFull
                                                                : GedSaveResult::Failed;
        result.message = QStringLiteral("The file was not saved.  %1").arg(written.message);
    }
    return result;
}

} // namespace rw::textedit
