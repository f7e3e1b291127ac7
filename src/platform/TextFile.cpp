/*
 * Reads and writes text in a code page, UTF-8 or UTF-16, either in blocks of lines or whole. In
 * the block reader, readChunk() adds raw bytes to carry_, decode() turns the complete part into
 * text, splitLines() finds the breaks, and read() hands out finished lines while tail_ holds the
 * unfinished one for the next block. TextFileReader walks through these blocks and may pass the
 * block reader to a TextReadAhead, which has to be gone before the block reader is used here
 * again. Writing encodes the whole text first and then replaces the file through QSaveFile.
 */
#include "platform/TextFile.h"

#include "platform/TextReadAhead.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStorageInfo>

#include <algorithm>
#include <cstring>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace rw {

namespace {

// Ansi would fall to UTF-8 here, so callers deal with the code page before they ask.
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
        // Three bytes back are enough, as a cut character has at most three of its four bytes. For
        // an end of E2 82 the lead is found at back 2 but needs 3 bytes, so both wait for the next
        // chunk.
        for (int back = 1; back <= 3 && size - back >= 0; ++back) {
            const auto c = static_cast<unsigned char>(bytes[size - back]);
            if ((c & 0xC0) != 0x80) {
                const int needed = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 1;
                return back >= needed ? size : size - back;
            }
        }
        return size; // no lead byte close to the end: nothing to wait for
    }
    // Clearing the lowest bit leaves an odd last byte for the next chunk: of 5 bytes, 4 are used.
    qsizetype even = size & ~qsizetype(1);
    if (even >= 2) {
        const bool little = encoding == TextEncoding::Utf16LE;
        // The upper byte of the last unit is its second byte in little-endian order and its first
        // in big-endian.
        const auto high = static_cast<unsigned char>(bytes[even - (little ? 1 : 2)]);
        if (high >= 0xD8 && high <= 0xDB) // a high surrogate waits for its partner
            even -= 2;
    }
    return even;
}

} // namespace

// A negative from counts as 0, and one past the end gives -1. The wide loop runs only while eight
// whole units remain, so it never loads beyond the text; the plain loop does the rest.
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
        // The mask has two bits for each 16-bit unit, hence the halving: a match in unit 3 sets
        // bits 6 and 7, the lowest set bit is 6, and 6 / 2 is 3.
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

namespace {

constexpr char16_t Delete = 0x7F;

// Whether text holds a character below limit or DEL, eight at a time where the processor can.
bool HoldsCharBelowOrDelete(QStringView text, char16_t limit)
{
    const char16_t* data = text.utf16();
    const qsizetype size = text.size();
    qsizetype i = 0;
#ifdef __SSE2__
    // A unit at most limit - 1 is the one that a saturating subtraction of limit - 1 brings to 0.
    const __m128i highest = _mm_set1_epi16(short(limit - 1));
    const __m128i zero = _mm_setzero_si128();
    const __m128i del = _mm_set1_epi16(short(Delete));
    for (; i + 8 <= size; i += 8) {
        const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + i));
        // With limit 6 the subtraction takes off 5: 3 and 5 come to 0 and are found, 9 leaves 4
        // and is not. limit must be at least 1, or limit - 1 wraps round and everything matches.
        const __m128i found = _mm_or_si128(_mm_cmpeq_epi16(_mm_subs_epu16(chunk, highest), zero),
                                           _mm_cmpeq_epi16(chunk, del));
        if (_mm_movemask_epi8(found) != 0)
            return true;
    }
#endif
    for (; i < size; ++i) {
        if (data[i] < limit || data[i] == Delete)
            return true;
    }
    return false;
}

// Whether bytes hold one from 0x80 up, eight at a time.
bool HoldsHighByte(const char* bytes, qsizetype size)
{
    qsizetype i = 0;
    for (; i + 8 <= size; i += 8) {
        quint64 word;
        // memcpy allows a read from any address, aligned or not. The mask looks at the top bit of
        // each byte, so the machine's byte order makes no difference.
        std::memcpy(&word, bytes + i, 8);
        if (word & 0x8080808080808080ULL)
            return true;
    }
    for (; i < size; ++i) {
        if (static_cast<unsigned char>(bytes[i]) >= 0x80)
            return true;
    }
    return false;
}

// The length of the line that starts at bytes with its break (one CR or LF), or all of them.
qsizetype ByteLineLength(const char* bytes, qsizetype size)
{
    // CR LF counts as two lines here, the second being a bare LF. That one is plain ASCII and so
    // is never taken for the second encoding.
    for (qsizetype i = 0; i < size; ++i) {
        if (bytes[i] == '\n' || bytes[i] == '\r')
            return i + 1;
    }
    return size;
}

} // namespace

bool IsValidUtf8(QByteArrayView bytes)
{
    const auto* s = reinterpret_cast<const unsigned char*>(bytes.data());
    const qsizetype n = bytes.size();
    qsizetype i = 0;
    // The test against n makes a character cut off by the end of the bytes invalid, so callers
    // must pass whole characters.
    const auto continuation = [&](qsizetype at, unsigned low, unsigned high) {
        return at < n && s[at] >= low && s[at] <= high;
    };
    while (i < n) {
        if (i + 8 <= n) { // ASCII eight bytes at a time
            quint64 word;
            std::memcpy(&word, s + i, 8);
            if ((word & 0x8080808080808080ULL) == 0) {
                i += 8;
                continue;
            }
        }
        const unsigned c = s[i];
        if (c < 0x80) {
            ++i;
            continue;
        }
        // The second byte's range rules out overlong forms, surrogates and values past U+10FFFF.
        unsigned low = 0x80, high = 0xBF;
        int length = 0;
        // C0 and C1 could only start overlong forms, bytes from F5 up lie past U+10FFFF, and 80 to
        // BF cannot start a character; all of these end in the last branch.
        if (c >= 0xC2 && c <= 0xDF) {
            length = 2;
        } else if (c >= 0xE0 && c <= 0xEF) {
            length = 3;
            // E0 A0 80 is U+0800, the first character that needs three bytes; ED A0 80 would be
            // the surrogate U+D800.
            low = c == 0xE0 ? 0xA0 : 0x80;
            high = c == 0xED ? 0x9F : 0xBF;
        } else if (c >= 0xF0 && c <= 0xF4) {
            length = 4;
            // F0 90 80 80 is U+10000, the first that needs four bytes, and F4 8F BF BF is
            // U+10FFFF, the last there is.
            low = c == 0xF0 ? 0x90 : 0x80;
            high = c == 0xF4 ? 0x8F : 0xBF;
        } else {
            return false;
        }
        if (!continuation(i + 1, low, high))
            return false;
        for (int k = 2; k < length; ++k) {
            if (!continuation(i + k, 0x80, 0xBF))
                return false;
        }
        i += length;
    }
    return true;
}

// Ansi with length 0 means only that no mark was found; ReadTextFile() goes on to test such bytes
// for UTF-8. markLength may be null.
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

// Empty for Ansi, so callers can put the mark in front without asking which encoding they have.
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

TextBlockReader::TextBlockReader(CodePage ansi) : ansi_(std::move(ansi)) {}

TextBlockReader::~TextBlockReader() = default;

bool TextBlockReader::open(const QString& path, std::optional<TextEncoding> forced)
{
    close();
    file_.setFileName(path);
    if (!file_.open(QIODevice::ReadOnly)) {
        error_ = file_.errorString();
        return false;
    }
    size_ = file_.size();
    // Peeking leaves the position alone, and three bytes cover the longest mark.
    const QByteArray start = file_.peek(3);
    const TextEncoding marked = DetectByteOrderMark(start, &markLength_);
    // A forced encoding overrules the mark, yet the mark's bytes are still skipped below and never
    // reach the text.
    encoding_ = forced.value_or(marked);
    file_.seek(markLength_);
    bytesRead_ = markLength_;
    const bool eightBit = encoding_ == TextEncoding::Ansi || encoding_ == TextEncoding::Utf8;
    // With a second encoding asked for, an Ansi file in a single-byte code page may hold UTF-8
    // lines, and a UTF-8 file may hold code page lines. An Ansi file in a multi-byte code page
    // gets no second encoding.
    utf8Second_ = secondEncoding_ && encoding_ == TextEncoding::Ansi && ansi_.isSingleByte();
    if (encoding_ == TextEncoding::Ansi || (secondEncoding_ && eightBit)) {
        ansiDecoder_ = std::make_unique<CodePageDecoder>(ansi_);
        if (!ansiDecoder_->isValid()) {
            const QString why = QStringLiteral("Unknown code page: %1").arg(ansi_.name());
            // close() clears error_, so the message is stored after it.
            close();
            error_ = why;
            return false;
        }
    }
    // A stateless decoder remembers nothing between calls and treats a cut character as an error,
    // so the bytes given to it must end on a whole character, except at the end of the file.
    if (encoding_ != TextEncoding::Ansi || utf8Second_)
        unicodeDecoder_ =
            QStringDecoder(utf8Second_ ? QStringConverter::Utf8 : unicodeEncoding(encoding_),
                           QStringConverter::Flag::Stateless);
    eof_ = false;
    return true;
}

// Leaves eof_ set and tail_ empty, so that read() on a closed reader finds no lines.
// secondEncoding_ is a setting and is left as it is, since open() calls this first.
void TextBlockReader::close()
{
    if (file_.isOpen())
        file_.close();
    ansiDecoder_.reset();
    carry_.clear();
    tail_.clear();
    secondStarts_.clear();
    tailSecondStarts_.clear();
    utf8Second_ = false;
    size_ = 0;
    bytesRead_ = 0;
    markLength_ = 0;
    error_.clear();
    eof_ = true;
}

void TextBlockReader::decode(QString& text, bool last)
{
    if (secondEncoding_ && (encoding_ == TextEncoding::Utf8 || utf8Second_))
        return decodeByLine(text, last);
    // carry_ is emptied whole here: unlike in the Unicode path below nothing waits in it, and last
    // tells the decoder whether more bytes will follow.
    if (ansiDecoder_) {
        ansiDecoder_->decode(carry_.constData(), carry_.size(), last, text);
        carry_.resize(0);
        return;
    }
    // A character cut by the chunk's end waits for the next chunk; at the end of the file an
    // incomplete one decodes to a replacement character rather than vanishing.
    const qsizetype usable = last ? carry_.size() : completePrefix(carry_, encoding_);
    const qsizetype old = text.size();
    // requiredSpace() is an upper bound: the text grows by that much, the decoder writes straight
    // into it, and the text is then cut back to where the decoder stopped.
    text.resize(old + unicodeDecoder_.requiredSpace(usable));
    const QChar* end =
        unicodeDecoder_.appendToBuffer(text.data() + old, QByteArrayView(carry_).first(usable));
    text.resize(end - text.constData());
    carry_.remove(0, usable);
}

void TextBlockReader::decodeUtf8(const char* bytes, qsizetype size, QString& text)
{
    const qsizetype old = text.size();
    text.resize(old + unicodeDecoder_.requiredSpace(size));
    const QChar* end =
        unicodeDecoder_.appendToBuffer(text.data() + old, QByteArrayView(bytes, size));
    text.resize(end - text.constData());
}

void TextBlockReader::decodeAnsi(const char* bytes, qsizetype size, QString& text)
{
    // Never marked as the last piece; decodeByLine() makes one closing call of its own at the end
    // of the file.
    ansiDecoder_->decode(bytes, size, false, text);
}

// The whole lines of carry_ (all of it at the end of the file), each decoded in the encoding it
// is most likely written in; a chunk whose lines all fit the file's encoding is decoded at once.
void TextBlockReader::decodeByLine(QString& text, bool last)
{
    const char* data = carry_.constData();
    qsizetype usable = carry_.size();
    // A line has to be judged as a whole, so bytes behind the last break stay in carry_. A chunk
    // without a break decodes nothing and waits for the next one.
    if (!last) {
        while (usable > 0 && data[usable - 1] != '\n' && data[usable - 1] != '\r')
            --usable;
    }
    const auto inFileEncoding = [this](const char* bytes, qsizetype size, QString& out) {
        utf8Second_ ? decodeAnsi(bytes, size, out) : decodeUtf8(bytes, size, out);
    };
    const auto inSecond = [this](const char* bytes, qsizetype size, QString& out) {
        utf8Second_ ? decodeUtf8(bytes, size, out) : decodeAnsi(bytes, size, out);
    };
    const auto isSecond = [this](const char* bytes, qsizetype size) {
        // In a single-byte code page any bytes may pass for text, so a line counts as UTF-8 only
        // if it has high bytes and they are valid. In an Ansi file 63 61 66 C3 A9 is read as
        // UTF-8; in a UTF-8 file a line of 63 61 66 E9 is invalid and goes to the code page.
        return utf8Second_ ? HoldsHighByte(bytes, size) && IsValidUtf8(QByteArrayView(bytes, size))
                           : !IsValidUtf8(QByteArrayView(bytes, size));
    };
    const bool allFit =
        utf8Second_ ? !HoldsHighByte(data, usable) : IsValidUtf8(QByteArrayView(data, usable));
    if (allFit) {
        inFileEncoding(data, usable, text);
    } else {
        qsizetype run = 0; // where the lines in the file's encoding start
        for (qsizetype at = 0; at < usable;) {
            const qsizetype length = ByteLineLength(data + at, usable - at);
            if (isSecond(data + at, length)) {
                // The lines waiting since run are decoded first. This keeps the text in order and
                // makes text.size() the exact start of the second-encoding line, which is noted
                // before that line is added.
                inFileEncoding(data + run, at - run, text);
                secondStarts_.push_back(text.size());
                inSecond(data + at, length, text);
                run = at + length;
            }
            at += length;
        }
        inFileEncoding(data + run, usable - run, text);
    }
    // No bytes, only the word that the input is over, since the calls above never say so.
    if (last && ansiDecoder_)
        ansiDecoder_->decode(data, 0, true, text);
    carry_.remove(0, usable);
}

void TextBlockReader::readChunk(QString& text)
{
    // The chunk is read behind the bytes the last chunk left undecoded, into the same buffer.
    const qsizetype kept = carry_.size();
    carry_.resize(kept + TextChunkBytes);
    qint64 got = file_.read(carry_.data() + kept, TextChunkBytes);
    if (got < 0) {
        error_ = file_.errorString(); // a read error ends the file here
        got = 0;
    }
    carry_.resize(kept + got);
    bytesRead_ += got;
    // Set before decoding, as decode() must know whether a cut character can still be completed,
    // and splitLines() later asks whether an LF may follow a CR at the end.
    eof_ = got == 0 || file_.atEnd();
    decode(text, eof_);
}

// Adds the lines whose breaks lie in the block's text from scan on; lineStart is where the first
// of them starts and becomes where the unfinished line starts. Returns where the next scan
// begins once more text has come.
qsizetype TextBlockReader::splitLines(TextLineBlock& block, qsizetype& lineStart,
                                      qsizetype scan) const
{
    const QStringView text(block.text);
    const char16_t* data = text.utf16();
    const qsizetype size = text.size();
    for (;;) {
        const qsizetype at = IndexOfEither(text, u'\n', u'\r', scan);
        if (at < 0)
            return size;
        qsizetype next = at + 1;
        if (data[at] == u'\r') {
            // The answer points at the CR itself, so the next scan meets it again. "ab" and CR
            // give 2; once LF and "cd" arrive, the line is {0, 2} and the next one starts at 4.
            if (next == size && !eof_)
                return at; // its LF may come with the next chunk
            if (next < size && data[next] == u'\n')
                ++next;
        }
        // The span leaves the break out, but the break stays in the block's text, where
        // noteLineEnd() looks for it.
        block.lines.push_back({lineStart, at - lineStart});
        lineStart = scan = next;
    }
}

bool TextBlockReader::read(TextLineBlock& block, const std::atomic<bool>* stop)
{
    block.text.resize(0);
    block.text.append(tail_.constData(), tail_.size());
    block.lines.clear();
    block.secondEncodingLines.clear();
    tail_.resize(0);
    // These starts were stored relative to the tail, which now opens the block at position 0, so
    // they hold without shifting.
    secondStarts_.swap(tailSecondStarts_);
    tailSecondStarts_.clear();
    qsizetype lineStart = 0;
    qsizetype scan = 0;
    // A line longer than a chunk takes as many chunks as it needs.
    while (!eof_ && block.lines.empty()) {
        // Looked at before each chunk. A stopped read leaves the block unfinished with tail_
        // already moved into it, so its false does not mean the end of the file.
        if (stop && stop->load(std::memory_order_relaxed))
            return false;
        readChunk(block.text);
        scan = splitLines(block, lineStart, scan);
    }
    const qsizetype size = block.text.size();
    if (eof_) {
        // Text that ends in a break has lineStart equal to size and adds no empty line: "a\nb\n"
        // gives two lines.
        if (lineStart < size)
            block.lines.push_back({lineStart, size - lineStart}); // the last line, unbroken
    } else {
        // The unfinished line is copied before the text is cut, so the block holds whole lines
        // only.
        tail_.append(block.text.constData() + lineStart, size - lineStart);
        block.text.truncate(lineStart);
    }
    if (!secondStarts_.empty())
        listSecondEncodingLines(block, lineStart);
    // Finds codes 0 to 5 and DEL anywhere in the block. Tested after the cut, so the unfinished
    // line is judged with the block it ends up in.
    block.holdsLowControl = HoldsCharBelowOrDelete(block.text, 6);
    block.bytesRead = bytesRead_;
    return !block.lines.empty();
}

// The lines of the block that the starts of second-encoding lines fall in; starts in the
// unfinished line (from tailStart on) wait for the next block.
void TextBlockReader::listSecondEncodingLines(TextLineBlock& block, qsizetype tailStart)
{
    size_t line = 0;
    for (const qsizetype start : secondStarts_) {
        if (!eof_ && start >= tailStart) {
            tailSecondStarts_.push_back(start - tailStart);
            continue;
        }
        while (line + 1 < block.lines.size() && block.lines[line + 1].start <= start)
            ++line;
        // Keeps the list ascending and without repeats; lineListedSecond() relies on that order
        // for its binary search.
        if (block.secondEncodingLines.empty() || block.secondEncodingLines.back() != line)
            block.secondEncodingLines.push_back(line);
    }
    secondStarts_.clear();
}

TextFileReader::TextFileReader(CodePage ansi) : blocks_(std::move(ansi)) {}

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
    if (!blocks_.open(path, forced)) {
        error_ = blocks_.errorString();
        return false;
    }
    open_ = true;
    size_ = blocks_.size();
    bytesRead_ = blocks_.markLength();
    return true;
}

void TextFileReader::close()
{
    ahead_.reset(); // stops and joins the worker before the file goes
    blocks_.close();
    open_ = false;
    ended_ = false;
    firstBlockTaken_ = false;
    block_.text.clear();
    block_.lines.clear();
    block_.secondEncodingLines.clear();
    block_.holdsLowControl = false;
    next_ = 0;
    size_ = 0;
    bytesRead_ = 0;
    lineEnd_ = LineEnd::None;
    error_.clear();
}

bool TextFileReader::nextBlock()
{
    if (!open_ || ended_)
        return false;
    // The first block is read here, so a caller that stops within it (a header sniff, a small
    // file) never starts a thread.
    if (!ahead_ && readAhead_ && firstBlockTaken_ && !blocks_.atEnd())
        ahead_ = std::make_unique<TextReadAhead>(blocks_);
    firstBlockTaken_ = true;
    next_ = 0;
    if (ahead_ ? ahead_->read(block_) : blocks_.read(block_)) {
        // Taken from the block, as blocks_ itself may already be further on when it is read ahead.
        bytesRead_ = block_.bytesRead;
        return true;
    }
    error_ = ahead_ ? ahead_->errorString() : QString();
    // Its error is fetched before it goes, and it must be gone before blocks_ is asked directly
    // below.
    ahead_.reset();
    if (error_.isEmpty())
        error_ = blocks_.errorString();
    bytesRead_ = blocks_.bytesRead();
    block_.lines.clear();
    block_.secondEncodingLines.clear();
    block_.holdsLowControl = false;
    ended_ = true;
    return false;
}

bool TextFileReader::lineListedSecond() const
{
    const std::vector<size_t>& lines = block_.secondEncodingLines;
    // next_ - 1 stands for the line last handed out, so next_ must be at least 1 here.
    return std::binary_search(lines.begin(), lines.end(), next_ - 1);
}

void TextFileReader::noteLineEnd(const LineSpan& line)
{
    const QStringView text(block_.text);
    const qsizetype at = line.start + line.length;
    if (at >= text.size())
        return; // the last line, without a break
    // The LF of a CR LF is in the same block, because splitLines() holds back a CR that ends a
    // chunk.
    if (text[at] == u'\n')
        lineEnd_ = LineEnd::Lf;
    else
        lineEnd_ = at + 1 < text.size() && text[at + 1] == u'\n' ? LineEnd::CrLf : LineEnd::Cr;
}

bool TextFileReader::readLine(QString& line)
{
    QStringView view;
    const bool read = readLine(view);
    line = view.toString();
    return read;
}

// Pure ASCII answers false, so such a file goes on counting as Ansi. text is written only when the
// answer is true.
bool ReadsAsUtf8(const QByteArray& bytes, QString* text)
{
    if (!HoldsHighByte(bytes.constData(), bytes.size()) || !IsValidUtf8(bytes))
        return false;
    if (text)
        *text = QString::fromUtf8(bytes);
    return true;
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
    // readAll() returns what it got even after an error, so only this test tells a cut read from a
    // whole one.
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
    // UTF-8 is tried before the code page, and the code page is checked only when it is needed; a
    // marked or UTF-8 file is read even with an unknown one.
    if (contents.encoding == TextEncoding::Ansi && ReadsAsUtf8(body, &contents.text)) {
        contents.encoding = TextEncoding::Utf8;
    } else if (contents.encoding == TextEncoding::Ansi) {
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

// The first break decides for the whole text, even where later ones differ.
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

// Empty lines inside the text are kept, but a final break adds none: "a\n\nb\n" gives "a", "" and
// "b".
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

// All but Ansi get their byte-order mark in front, UTF-8 too; a caller that adds to existing text
// has to take it off again.
QByteArray EncodeText(const QString& text, TextEncoding encoding, const CodePage& ansi)
{
    if (encoding == TextEncoding::Ansi)
        return ansi.fromUnicode(text);
    QStringEncoder encoder(unicodeEncoding(encoding));
    return ByteOrderMark(encoding) + QByteArray(encoder.encode(text));
}

// The bytes go to a temporary file that takes the old one's place at commit, so any failure before
// that leaves the old file as it was.
WriteResult WriteFileAtomically(const QString& path, const QByteArray& bytes)
{
    QSaveFile file(path);
    auto failed = [&](const QString& why) {
        file.cancelWriting();
        WriteResult result;
        // The folder is asked, as the file itself may not exist yet.
        const QStorageInfo storage(QFileInfo(path).absolutePath());
        // Judged by the room left now, not by the error: for 10000 bytes, less than 14096 free
        // counts as a full disk.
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
    if (!CommitSaveFile(file))
        return failed(file.errorString());
    return {};
}

bool CommitSaveFile(QSaveFile& file)
{
    // write() may have left bytes in the buffer and still reported success. Flushing shows a
    // failure while the old file is in place.
    if (!file.flush()) {
        file.cancelWriting();
        file.commit(); // drops the new file
        return false;
    }
    return file.commit();
}

WriteResult WriteTextFile(const QString& path, const QString& text, TextEncoding encoding,
                          const CodePage& ansi)
{
    // Checked before the file is touched, so an unknown code page costs no existing text.
    if (encoding == TextEncoding::Ansi && !ansi.isValid())
        return {WriteResult::Failed, QStringLiteral("Unknown code page: %1").arg(ansi.name())};
    return WriteFileAtomically(path, EncodeText(text, encoding, ansi));
}

TextFileLines ReadTextFileLines(const QString& path, bool dropEmptyLines, const CodePage& ansi)
{
    TextFileLines result;
    result.encoding = GetFileEncoding(path);
    std::optional<TextFileContents> contents = ReadTextFile(path, ansi, &result.error);
    if (!contents)
        return result;
    result.read = true;
    result.lines = SplitLines(contents->text);
    // Drops only lines of length 0; a line of blanks stays.
    if (dropEmptyLines)
        result.lines.removeIf([](const QString& line) { return line.isEmpty(); });
    return result;
}

TextEncoding ReadingEncoding(FileEncodingCode code)
{
    switch (code) {
    case EncodingUtf8Bom:
        return TextEncoding::Utf8;
    case EncodingUtf16LEBom:
        return TextEncoding::Utf16LE;
    case EncodingUtf16BEBom:
        return TextEncoding::Utf16BE;
    default:
        return TextEncoding::Ansi;
    }
}

namespace {

// True when bytes (after a byte-order mark of markLength) hold text whose last character is
// not a line break.
bool endsInsideLine(const QByteArray& bytes, int markLength, TextEncoding encoding)
{
    const bool wide = encoding == TextEncoding::Utf16LE || encoding == TextEncoding::Utf16BE;
    const qsizetype size = bytes.size();
    // Nothing behind the mark means no line to finish, so no break is put in front of the added
    // text.
    if (size - markLength < (wide ? 2 : 1))
        return false;
    char last = bytes.at(size - 1);
    if (wide) {
        const char high =
            encoding == TextEncoding::Utf16LE ? bytes.at(size - 1) : bytes.at(size - 2);
        const char low =
            encoding == TextEncoding::Utf16LE ? bytes.at(size - 2) : bytes.at(size - 1);
        // A 16-bit unit is a break only when its upper byte is 0: U+010A has the low byte 0A but
        // is a letter, and gives 0 here.
        last = high == 0 ? low : 0;
    }
    return last != '\n' && last != '\r';
}

} // namespace

WriteResult AppendTextFileLines(const QString& path, const QStringList& lines, const CodePage& ansi)
{
    TextEncoding encoding = ReadingEncoding(GetFileEncoding(path));
    QByteArray bytes;
    QFile file(path);
    if (file.exists()) {
        if (!file.open(QIODevice::ReadOnly))
            return {WriteResult::Failed,
                    QStringLiteral("Cannot read %1: %2")
                        .arg(QDir::toNativeSeparators(path), file.errorString())};
        bytes = file.readAll();
        file.close();
    }
    int markLength = 0;
    DetectByteOrderMark(bytes, &markLength);
    // A file in UTF-8 without a mark, as Linux editors write them, stays in UTF-8.
    if (encoding == TextEncoding::Ansi && ReadsAsUtf8(bytes))
        encoding = TextEncoding::Utf8;
    if (encoding == TextEncoding::Ansi && !ansi.isValid())
        return {WriteResult::Failed, QStringLiteral("Unknown code page: %1").arg(ansi.name())};
    QString added;
    // Ends an unfinished last line first, or the first added line would run on from it.
    if (endsInsideLine(bytes, markLength, encoding))
        added += QStringLiteral("\r\n");
    for (const QString& line : lines)
        added += line + QStringLiteral("\r\n");
    QByteArray encoded = EncodeText(added, encoding, ansi);
    // EncodeText() put a mark in front, which would land in the middle of the file.
    if (encoding != TextEncoding::Ansi)
        encoded.remove(0, ByteOrderMark(encoding).size());
    // A new or empty file does need the mark; for Ansi there is none and nothing is added.
    if (bytes.isEmpty())
        encoded.prepend(ByteOrderMark(encoding));
    // The old bytes are written back untouched, so only the added lines pass through the encoder.
    return WriteFileAtomically(path, bytes + encoded);
}

} // namespace rw
