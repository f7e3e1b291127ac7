/*
 * Turns the live lines of a document into bytes and puts them in a file. WriteSaved walks the rows
 * in order and for each chooses between copying the bytes it was read from and encoding its text;
 * ByteSink gathers the result into large pieces for a callback. SavedBytes collects those pieces
 * in memory, while SaveGedFile sends them to a ReplacementFile and commits it only when the write
 * succeeded and no line was reported as unmappable.
 */
#include "textedit/GedFileSaver.h"

#include "platform/CodePage.h"
#include "platform/FileDescriptor.h"
#include "platform/ReplacementFile.h"

#include <QDir>
#include <QFileInfo>

#include <cerrno>
#include <cstring>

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
    // The walk starts at the second row, because a level-0 first line would end the search at
    // once.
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

namespace {

// Collects the bytes of a save and hands them on in large pieces.
class ByteSink {
public:
    explicit ByteSink(std::function<bool(QByteArrayView)> write) : write_(std::move(write)) {}
    void append(QByteArrayView bytes)
    {
        // A large piece goes straight to write_ without being copied, but what is buffered must go
        // first or the bytes would change order.
        if (bytes.size() >= Piece) {
            flush();
            ok_ = ok_ && write_(bytes);
            return;
        }
        buffer_.append(bytes);
        if (buffer_.size() >= Piece)
            flush();
    }
    // Must be called at the end: up to a megabyte less one byte may still wait in buffer_, and
    // nothing else sends it.
    bool finish()
    {
        flush();
        return ok_;
    }

private:
    static constexpr qsizetype Piece = 1 << 20;
    void flush()
    {
        if (!buffer_.isEmpty())
            ok_ = ok_ && write_(buffer_);
        buffer_.resize(0);
    }
    std::function<bool(QByteArrayView)> write_;
    QByteArray buffer_;
    bool ok_ = true;
};

} // namespace

QByteArray SavedBytes(const GedDocument& doc, FileEncodingCode encoding,
                      std::vector<qint64>* unmappable)
{
    QByteArray out;
    out.reserve(doc.rawBytes().size() + 64);
    WriteSaved(doc, encoding, unmappable, [&](QByteArrayView bytes) {
        out.append(bytes);
        return true;
    });
    return out;
}

bool WriteSaved(const GedDocument& doc, FileEncodingCode encoding, std::vector<qint64>* unmappable,
                const std::function<bool(QByteArrayView)>& write)
{
    ByteSink out(write);
    const LineCharset charset = doc.charsetFor(encoding);
    const bool own = charset == doc.readCharset();
    const QByteArray& raw = doc.rawBytes();
    const QByteArray crlf = EncodeLine(u"\r\n", charset);
    // Row 0 stands for none, and the loop below never has row 0, so in the file's own encoding the
    // CHAR line is treated like the others.
    const LineNo charLine = own ? 0 : HeaderCharLine(doc);

    const CodePage ansi;
    out.append(own ? raw.left(doc.prefixLength()) : MarkFor(charset));
    // Runs of unchanged lines that follow each other in the file are copied in one piece.
    qsizetype runStart = -1, runEnd = -1;
    // Must run before anything else is appended, or the pending run would land after later lines.
    // Resetting both ends makes a second call do nothing.
    auto flushRun = [&] {
        if (runStart >= 0)
            out.append(QByteArrayView(raw.constData() + runStart, runEnd - runStart));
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
            // A row from 0 to 10 followed by one starting at 10 with 12 bytes makes one run, 0 to
            // 22. If the second is deleted, the third starts at 22, not 10, and opens a new run.
            if (runStart >= 0 && rec.rawStart == runEnd) {
                runEnd += doc.rawLength(row);
            } else {
                flushRun();
                runStart = rec.rawStart;
                runEnd = rec.rawStart + doc.rawLength(row);
            }
            // This line had no line break when it was read, but another line now follows; without
            // a break added the two would become one.
            if (rec.endBytes == 0 && !last) {
                flushRun();
                out.append(doc.fileLineEnd());
            }
            continue;
        }
        flushRun();
        QString text;
        // Tested before madeByEdit, so that a CHAR line the user edited also gets the new
        // encoding's name.
        if (row == charLine)
            text = ConstructRec(1, doc.tagView(row), CharValueFor(charset));
        else if (rec.madeByEdit)
            text = WithoutNulls(doc.text(row));
        else
            text = doc.text(row).toString();
        bool fits = true;
        // A line that does not fit is still written and only its number is noted; the caller
        // decides whether the bytes may be used.
        out.append(EncodeLine(text, charset, &fits, &ansi));
        if (!fits && unmappable)
            unmappable->push_back(number);
        if (own) {
            // The last line keeps the file's ending without a line break.
            const LineNo source = doc.endSource(row);
            if (!(last && source && doc.line(source).endBytes == 0))
                out.append(doc.lineEndBytes(row));
        } else {
            out.append(crlf);
        }
    }
    flushRun();
    return out.finish();
}

GedSaveResult SaveGedFile(const GedDocument& doc, const QString& path, FileEncodingCode encoding,
                          const TextLookup* text)
{
    const TextLookup english;
    const TextLookup& texts = text ? *text : english;
    GedSaveResult result;
    // A file opened through a link is saved where the link leads; the link stays.
    const QFileInfo info(path);
    // canonicalFilePath is empty for a link whose target is missing, so such a link is passed on
    // as the path given.
    ReplacementFile file(info.isSymLink() && info.exists() ? info.canonicalFilePath() : path);
    int error = 0;
    bool wrote = file.create();
    if (!wrote)
        error = file.error();
    wrote = wrote && WriteSaved(doc, encoding, &result.unmappableLines, [&](QByteArrayView bytes) {
                if (WriteAll(file.handle(), std::span<const char>(bytes.data(), bytes.size())))
                    return true;
                // errno is read at once, before another call can change it; a zero there becomes
                // EIO, so that a failure has a reason to show.
                error = errno ? errno : EIO;
                return false;
            });
    // Asked before wrote: characters that do not fit are reported even if the write failed as
    // well. With 12 such lines the message lists ten numbers and an ellipsis.
    if (!result.unmappableLines.empty()) {
        file.discard(); // the old file stays
        QStringList numbers;
        for (size_t i = 0; i < result.unmappableLines.size() && i < 10; ++i)
            numbers << QString::number(result.unmappableLines[i]);
        if (result.unmappableLines.size() > 10)
            numbers << QStringLiteral("...");
        result.status = GedSaveResult::Unmappable;
        result.message = texts
                             .GuiStr(QStringLiteral("The file was not saved: line %1 holds "
                                                    "characters that this encoding cannot hold.  "
                                                    "Choose UTF-8 or Unicode."))
                             .arg(numbers.join(QStringLiteral(", ")));
        return result;
    }
    if (wrote && !file.commit()) {
        wrote = false;
        error = file.error();
    }
    if (wrote)
        return result;
    file.discard();
    // The system's own words, and for a full disk the program's too: the old file is whole.
    const bool full = error == ENOSPC || error == EDQUOT;
    result.status = full ? GedSaveResult::DiskFull : GedSaveResult::Failed;
    const QString why = QString::fromLocal8Bit(std::strerror(error ? error : EIO));
    result.message =
        (full ? texts.GuiStr(QStringLiteral("The disk is full.")) + QStringLiteral("  ")
              : QString()) +
        texts.GuiStr(QStringLiteral("The file was not saved.  Cannot write %1: %2"))
            .arg(QDir::toNativeSeparators(path), why);
    return result;
}

} // namespace rw::textedit
