#include "platform/TextFile.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <QStorageInfo>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace rw {

namespace {

constexpr qint64 ChunkSize = 256 * 1024;

QStringConverter::Encoding unicodeEncoding(TextEncoding encoding)
{
    switch (encoding) {
    case TextEncoding::Utf16LE:
        return QStringConverter::Utf16LE;
    case TextEncoding::Utf16BE:
        return QStringConverter::Utf16BE;
    default:
        return QStringConverter::Utf8;
    }
}

// The length of the longest start of bytes that ends on a whole character.
qsizetype completePrefix(const QByteArray& bytes, TextEncoding encoding)
{
    const qsizetype size = bytes.size();
    if (encoding == TextEncoding::Utf8) {
        for (int back = 1; back <= 3 && size - back >= 0; ++back) {
            const auto c = static_cast<unsigned char>(bytes[size - back]);
            if ((c & 0xC0) != 0x80) {
                const int needed = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 1;
                return back >= needed ? size : size - back;
            }
        }
        return size; // no lead byte close to the end: nothing to wait for
    }
    qsizetype even = size & ~qsizetype(1);
    if (even >= 2) {
        const bool little = encoding == TextEncoding::Utf16LE;
        const auto high = static_cast<unsigned char>(bytes[even - (little ? 1 : 2)]);
        if (high >= 0xD8 && high <= 0xDB) // a high surrogate waits for its partner
            even -= 2;
    }
    return even;
}

} // namespace

qsizetype IndexOfEither(QStringView text, char16_t a, char16_t b, qsizetype from)
{
    const char16_t* data = text.utf16();
    const qsizetype size = text.size();
    qsizetype i = qMax<qsizetype>(from, 0);
#ifdef __SSE2__
    const __m128i first = _mm_set1_epi16(short(a));
    const __m128i second = _mm_set1_epi16(short(b));
    for (; i + 8 <= size; i += 8) {
        const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + i));
        const int mask = _mm_movemask_epi8(
            _mm_or_si128(_mm_cmpeq_epi16(chunk, first), _mm_cmpeq_epi16(chunk, second)));
        if (mask != 0)
            return i + __builtin_ctz(unsigned(mask)) / 2;
    }
#endif
    for (; i < size; ++i) {
        if (data[i] == a || data[i] == b)
            return i;
    }
    return -1;
}

TextEncoding DetectByteOrderMark(const QByteArray& start, int* markLength)
{
    auto found = [&](TextEncoding encoding, int length) {
        if (markLength)
            *markLength = length;
        return encoding;
    };
    if (start.startsWith("\xEF\xBB\xBF"))
        return found(TextEncoding::Utf8, 3);
    if (start.startsWith("\xFF\xFE"))
        return found(TextEncoding::Utf16LE, 2);
    if (start.startsWith("\xFE\xFF"))
        return found(TextEncoding::Utf16BE, 2);
    return found(TextEncoding::Ansi, 0);
}

QByteArray ByteOrderMark(TextEncoding encoding)
{
    switch (encoding) {
    case TextEncoding::Utf8:
        return QByteArray("\xEF\xBB\xBF", 3);
    case TextEncoding::Utf16LE:
        return QByteArray("\xFF\xFE", 2);
    case TextEncoding::Utf16BE:
        return QByteArray("\xFE\xFF", 2);
    case TextEncoding::Ansi:
        break;
    }
    return {};
}

TextFileReader::TextFileReader(CodePage ansi) : ansi_(std::move(ansi)) {}

TextFileReader::~TextFileReader() = default;

bool TextFileReader::open(const QString& path)
{
    return openFile(path, std::nullopt);
}

bool TextFileReader::open(const QString& path, TextEncoding encoding)
{
    return openFile(path, encoding);
}

bool TextFileReader::openFile(const QString& path, std::optional<TextEncoding> forced)
{
    close();
    file_.setFileName(path);
    if (!file_.open(QIODevice::ReadOnly)) {
        error_ = file_.errorString();
        return false;
    }
    const QByteArray start = file_.peek(3);
    const TextEncoding marked = DetectByteOrderMark(start, &markLength_);
    encoding_ = forced.value_or(marked);
    file_.seek(markLength_);
    bytesRead_ = markLength_;
    if (encoding_ == TextEncoding::Ansi) {
        ansiDecoder_ = std::make_unique<CodePageDecoder>(ansi_);
        if (!ansiDecoder_->isValid()) {
            error_ = QStringLiteral("Unknown code page: %1").arg(ansi_.name());
            close();
            return false;
        }
    } else {
        unicodeDecoder_ =
            QStringDecoder(unicodeEncoding(encoding_), QStringConverter::Flag::Stateless);
    }
    eof_ = false;
    return true;
}

void TextFileReader::close()
{
    if (file_.isOpen())
        file_.close();
    ansiDecoder_.reset();
    carry_.clear();
    buffer_.clear();
    pos_ = 0;
    bytesRead_ = 0;
    markLength_ = 0;
    lineEnd_ = LineEnd::None;
    error_.clear();
    eof_ = true;
}

void TextFileReader::decode(bool last)
{
    if (ansiDecoder_) {
        ansiDecoder_->decode(carry_.constData(), carry_.size(), last, buffer_);
        carry_.resize(0);
        return;
    }
    // A character cut by the chunk's end waits for the next chunk; at the end of the file an
    // incomplete one decodes to a replacement character rather than vanishing. The text goes
    // straight into the line buffer, which keeps its room from chunk to chunk.
    const qsizetype usable = last ? carry_.size() : completePrefix(carry_, encoding_);
    const qsizetype old = buffer_.size();
    buffer_.resize(old + unicodeDecoder_.requiredSpace(usable));
    const QChar* end =
        unicodeDecoder_.appendToBuffer(buffer_.data() + old, QByteArrayView(carry_).first(usable));
    buffer_.resize(end - buffer_.constData());
    carry_.remove(0, usable);
}

bool TextFileReader::fill()
{
    if (eof_)
        return false;
    buffer_.remove(0, pos_);
    pos_ = 0;
    // The chunk is read behind the bytes the last chunk left undecoded, into the same buffer.
    const qsizetype kept = carry_.size();
    carry_.resize(kept + ChunkSize);
    qint64 got = file_.read(carry_.data() + kept, ChunkSize);
    if (got < 0) {
        error_ = file_.errorString(); // a read error ends the file here
        got = 0;
    }
    carry_.resize(kept + got);
    bytesRead_ += got;
    eof_ = got == 0 || file_.atEnd();
    decode(eof_);
    return got > 0 || !eof_;
}

bool TextFileReader::atEnd()
{
    while (pos_ >= buffer_.size()) {
        if (!fill() && pos_ >= buffer_.size())
            return true;
    }
    return false;
}

void TextFileReader::noteLineEnd(LineEnd end)
{
    if (lineEnd_ == LineEnd::None)
        lineEnd_ = end;
}

bool TextFileReader::readLine(QString& line)
{
    QStringView view;
    const bool read = readLine(view);
    line = view.toString();
    return read;
}

bool TextFileReader::readLine(QStringView& line)
{
    if (!file_.isOpen() || atEnd()) {
        line = QStringView();
        return false;
    }
    qsizetype i = pos_;
    for (;;) {
        const QChar* data = buffer_.constData();
        const qsizetype size = buffer_.size();
        i = IndexOfEither(QStringView(buffer_).first(size), u'\n', u'\r', i);
        if (i < 0)
            i = size;
        if (i < size && data[i] == u'\r' && i + 1 == size && !eof_) {
            // A CR at the end of the buffer: its LF may be in the next chunk.
            const qsizetype offset = i - pos_;
            fill();
            i = pos_ + offset;
            continue;
        }
        if (i < size) {
            line = QStringView(buffer_).mid(pos_, i - pos_);
            if (data[i] == u'\n') {
                noteLineEnd(LineEnd::Lf);
                pos_ = i + 1;
            } else if (i + 1 < size && data[i + 1] == u'\n') {
                noteLineEnd(LineEnd::CrLf);
                pos_ = i + 2;
            } else {
                noteLineEnd(LineEnd::Cr);
                pos_ = i + 1;
            }
            return true;
        }
        if (eof_) {
            line = QStringView(buffer_).mid(pos_);
            pos_ = size;
            return true;
        }
        const qsizetype offset = i - pos_;
        fill();
        i = pos_ + offset;
    }
}

std::optional<TextFileContents> ReadTextFile(const QString& path, const CodePage& ansi,
                                             QString* error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        if (error)
            *error = file.errorString();
        return std::nullopt;
    }
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        if (error)
            *error = file.errorString();
        return std::nullopt;
    }
    TextFileContents contents;
    int markLength = 0;
    contents.encoding = DetectByteOrderMark(bytes, &markLength);
    contents.byteOrderMark = markLength > 0;
    const QByteArray body = bytes.mid(markLength);
    if (contents.encoding == TextEncoding::Ansi) {
        if (!ansi.isValid()) {
            if (error)
                *error = QStringLiteral("Unknown code page: %1").arg(ansi.name());
            return std::nullopt;
        }
        contents.text = ansi.toUnicode(body);
    } else {
        QStringDecoder decoder(unicodeEncoding(contents.encoding),
                               QStringConverter::Flag::Stateless);
        contents.text = decoder.decode(body);
    }
    contents.lineEnd = DetectLineEnd(contents.text);
    return contents;
}

LineEnd DetectLineEnd(const QString& text)
{
    qsizetype i = 0;
    while (i < text.size() && text.at(i) != u'\n' && text.at(i) != u'\r')
        ++i;
    if (i == text.size())
        return LineEnd::None;
    if (text.at(i) == u'\n')
        return LineEnd::Lf;
    return i + 1 < text.size() && text.at(i + 1) == u'\n' ? LineEnd::CrLf : LineEnd::Cr;
}

QStringList SplitLines(const QString& text)
{
    QStringList lines;
    qsizetype start = 0;
    const qsizetype size = text.size();
    for (qsizetype i = 0; i < size; ++i) {
        const QChar c = text.at(i);
        if (c != u'\n' && c != u'\r')
            continue;
        lines.append(text.mid(start, i - start));
        if (c == u'\r' && i + 1 < size && text.at(i + 1) == u'\n')
            ++i;
        start = i + 1;
    }
    if (start < size)
        lines.append(text.mid(start));
    return lines;
}

QByteArray EncodeText(const QString& text, TextEncoding encoding, const CodePage& ansi)
{
    if (encoding == TextEncoding::Ansi)
        return ansi.fromUnicode(text);
    QStringEncoder encoder(unicodeEncoding(encoding));
    return ByteOrderMark(encoding) + QByteArray(encoder.encode(text));
}

WriteResult WriteFileAtomically(const QString& path, const QByteArray& bytes)
{
    QSaveFile file(path);
    auto failed = [&](const QString& why) {
        file.cancelWriting();
        WriteResult result;
        const QStorageInfo storage(QFileInfo(path).absolutePath());
        const bool full = storage.isValid() && storage.bytesAvailable() < bytes.size() + 4096;
        result.status = full ? WriteResult::DiskFull : WriteResult::Failed;
        result.message =
            QStringLiteral("Cannot write %1: %2").arg(QDir::toNativeSeparators(path), why);
        return result;
    };
    if (!file.open(QIODevice::WriteOnly))
        return failed(file.errorString());
    if (file.write(bytes) != bytes.size())
        return failed(file.errorString());
    if (!file.commit())
        return failed(file.errorString());
    return {};
}

WriteResult WriteTextFile(const QString& path, const QString& text, TextEncoding encoding,
                          const CodePage& ansi)
{
    if (encoding == TextEncoding::Ansi && !ansi.isValid())
        return {WriteResult::Failed, QStringLiteral("Unknown code page: %1").arg(ansi.name())};
    return WriteFileAtomically(path, EncodeText(text, encoding, ansi));
}

} // namespace rw
