#include "store/ProjectValueLines.h"

#include "platform/SideBySide.h"
#include "store/TextMemo.h"

#include <QFile>
#include <QStringDecoder>
#include <QStringEncoder>

#include <algorithm>
#include <atomic>
#include <bit>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <fcntl.h>
#include <limits>
#include <mutex>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace rw {

namespace {

constexpr qsizetype WriteChunk = 1 << 20;
constexpr qsizetype ReadChunk = 256 * 1024;

bool isSpecial(char16_t c)
{
    return c == u'\r' || c == u'\n' || c == 0x02 || c == 0x05;
}

bool hasSpecial(QStringView text)
{
    for (QChar c : text) {
        if (c.unicode() < 0x20 && isSpecial(c.unicode()))
            return true;
    }
    return false;
}

// The form of a text in its line: every line break (CR LF, or a lone CR or LF) as Chr(2);
// a literal Chr(2), which would come back as a line break, and the Chr(5) at the end, which
// would make the line a count line, are left out.
void lineForm(QStringView text, QString& out)
{
    out.clear();
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (c == u'\r') {
            if (i + 1 < text.size() && text[i + 1] == u'\n')
                ++i;
            out += LineBreakMark;
        } else if (c == u'\n') {
            out += LineBreakMark;
        } else if (c != 0x02) {
            out += QChar(c);
        }
    }
    while (out.endsWith(EmptyRunMark))
        out.chop(1);
}

// Writes the ASCII digits of value, with a leading "-" when negative, backwards from end (which
// needs room for 20 characters before it); answers where they start.
char* asciiDigits(qint64 value, char* end)
{
    const bool negative = value < 0;
    quint64 v = negative ? quint64(0) - quint64(value) : quint64(value);
    char* p = end;
    do {
        *--p = char('0' + v % 10);
        v /= 10;
    } while (v > 0);
    if (negative)
        *--p = '-';
    return p;
}

// Copies the UTF-16 units of a line into its bytes (UTF-16LE) and checks them on the way: false,
// with the bytes partly written, as soon as a line break or a mark Chr(2) or Chr(5) turns up.
bool copyPlainUnits(const char16_t* units, qsizetype n, char* out)
{
    qsizetype i = 0;
#if defined(__SSE2__) && Q_BYTE_ORDER == Q_LITTLE_ENDIAN
    const __m128i cr = _mm_set1_epi16(u'\r'), lf = _mm_set1_epi16(u'\n');
    const __m128i two = _mm_set1_epi16(0x02), five = _mm_set1_epi16(0x05);
    for (; i + 8 <= n; i += 8) {
        const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(units + i));
        const __m128i special =
            _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi16(block, cr), _mm_cmpeq_epi16(block, lf)),
                         _mm_or_si128(_mm_cmpeq_epi16(block, two), _mm_cmpeq_epi16(block, five)));
        if (_mm_movemask_epi8(special) != 0)
            return false;
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + 2 * i), block);
    }
#endif
    for (; i < n; ++i) {
        const char16_t c = units[i];
        if (c < 0x20 && isSpecial(c))
            return false;
        out[2 * i] = char(c & 0xFF);
        out[2 * i + 1] = char(c >> 8);
    }
    return true;
}

// The number of the digits read, with its sign, when it lies within min and max.
bool acceptNumber(qint64 digits, bool negative, qint64 min, qint64 max, qint64& value)
{
    const qint64 v = negative ? -digits : digits;
    if (v < min || v > max)
        return false;
    value = v;
    return true;
}

// A whole number of decimal digits with an optional sign and blanks around it.
bool parseInteger(QStringView text, qint64 min, qint64 max, qint64& value)
{
    text = text.trimmed();
    bool negative = false;
    if (!text.isEmpty() && (text[0] == u'-' || text[0] == u'+')) {
        negative = text[0] == u'-';
        text = text.mid(1);
    }
    if (text.isEmpty() || text.size() > 18)
        return false;
    qint64 v = 0;
    for (QChar c : text) {
        if (c < u'0' || c > u'9')
            return false;
        v = v * 10 + (c.unicode() - u'0');
    }
    return acceptNumber(v, negative, min, max, value);
}

} // namespace

QString StorableText(QStringView text)
{
    if (!hasSpecial(text))
        return text.toString();
    QString out;
    out.reserve(text.size() + 4);
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (c == u'\r' || c == u'\n') {
            if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n')
                ++i;
            out += QLatin1StringView("\r\n");
        } else if (c != 0x02 && c != 0x05) {
            out += QChar(c);
        }
    }
    return out;
}

TextEncoding ProjectTextEncoding(qint16 encodingCode)
{
    switch (encodingCode) {
    case EncodingUtf8Bom:
        return TextEncoding::Utf8;
    case EncodingUtf16LEBom:
        return TextEncoding::Utf16LE;
    default:
        return TextEncoding::Ansi;
    }
}

// --- LineEncoder ------------------------------------------------------------------------------

LineEncoder::LineEncoder(TextEncoding encoding, const CodePage& ansi)
    : encoding_(encoding), ansi_(ansi)
{
}

LineEncoder::~LineEncoder() = default;

void LineEncoder::append(QStringView text, ByteBuffer& out, bool lineEnd)
{
    const qsizetype n = text.size();
    const char16_t* units = text.utf16();
    switch (encoding_) {
    case TextEncoding::Utf16LE: {
        char* p = out.room(n * 2 + 4);
        if constexpr (Q_BYTE_ORDER == Q_LITTLE_ENDIAN) {
            if (n > 0) // an empty text may have no characters at all to point at
                std::memcpy(p, units, size_t(n) * 2);
            p += n * 2;
        } else {
            for (qsizetype i = 0; i < n; ++i) {
                *p++ = char(units[i] & 0xFF);
                *p++ = char(units[i] >> 8);
            }
        }
        if (lineEnd) {
            std::memcpy(p, "\r\0\n\0", 4);
            p += 4;
        }
        out.moveTo(p);
        return;
    }
    case TextEncoding::Utf8: {
        // Three bytes a unit at most: a surrogate pair of two units takes four.
        char* p = out.room(n * 3 + 2);
        qsizetype i = 0;
        for (; i < n && units[i] < 0x80; ++i)
            p[i] = char(units[i]);
        p += i;
        if (i < n)
            p = utf8_.appendToBuffer(p, text.sliced(i));
        if (lineEnd) {
            *p++ = '\r';
            *p++ = '\n';
        }
        out.moveTo(p);
        return;
    }
    default:
        appendAnsi(text, out);
        if (lineEnd) {
            char* p = out.room(2);
            p[0] = '\r';
            p[1] = '\n';
            out.used += 2;
        }
    }
}

bool LineEncoder::appendPlainLine(QStringView text, ByteBuffer& out)
{
    const qsizetype n = text.size();
    const char16_t* units = text.utf16();
    if (encoding_ == TextEncoding::Utf16LE) {
        char* p = out.room(n * 2 + 4);
        if (!copyPlainUnits(units, n, p))
            return false;
        std::memcpy(p + n * 2, "\r\0\n\0", 4);
        out.moveTo(p + n * 2 + 4);
        return true;
    }
    // The ASCII start straight into the buffer, checked on the way; the rest, from the first
    // other character on, checked and encoded whole.
    char* p = out.room(n + 2);
    qsizetype i = 0;
    for (; i < n && units[i] < 0x80; ++i) {
        if (units[i] < 0x20 && isSpecial(units[i]))
            return false;
        p[i] = char(units[i]);
    }
    if (i < n) {
        if (hasSpecial(text.sliced(i)))
            return false;
        out.moveTo(p + i);
        append(text.sliced(i), out, true);
        return true;
    }
    p[n] = '\r';
    p[n + 1] = '\n';
    out.moveTo(p + n + 2);
    return true;
}

void LineEncoder::appendNumberLine(qint64 value, char mark, ByteBuffer& out)
{
    char line[24];
    char* end = line + sizeof line;
    if (mark != 0)
        *--end = mark;
    const char* start = asciiDigits(value, end);
    const qsizetype size = line + sizeof line - start;
    // Digits, "-" and the marks are ASCII, which every encoding here writes as itself.
    if (encoding_ == TextEncoding::Utf16LE) {
        char* p = out.room(size * 2 + 4);
        for (qsizetype i = 0; i < size; ++i) {
            *p++ = start[i];
            *p++ = 0;
        }
        std::memcpy(p, "\r\0\n\0", 4);
        out.moveTo(p + 4);
        return;
    }
    char* p = out.room(size + 2);
    std::memcpy(p, start, size_t(size));
    p[size] = '\r';
    p[size + 1] = '\n';
    out.moveTo(p + size + 2);
}

void LineEncoder::appendAnsi(QStringView text, ByteBuffer& out)
{
    // ASCII goes straight into the buffer; the rest through the code page, once a character.
    const qsizetype n = text.size();
    const char16_t* units = text.utf16();
    char* p = out.room(n);
    qsizetype i = 0;
    for (; i < n && units[i] < 0x80; ++i)
        p[i] = char(units[i]);
    out.moveTo(p + i);
    for (; i < n; ++i) {
        const char16_t c = units[i];
        if (c < 0x80) {
            *out.room(1) = char(c);
            ++out.used;
            continue;
        }
        char32_t code = c;
        QString one{QChar(c)};
        if (QChar::isHighSurrogate(c) && i + 1 < n && QChar::isLowSurrogate(units[i + 1])) {
            code = QChar::surrogateToUcs4(c, units[i + 1]);
            one += QChar(units[++i]);
        }
        auto it = ansiCache_.find(code);
        if (it == ansiCache_.end()) {
            QByteArray bytes = ansi_.fromUnicode(one);
            // The page's substitute stands in for a character it has no bytes for; the bytes
            // are kept, but the loss is counted, and a writer that lost one fails.
            const bool kept = !bytes.isEmpty() && ansi_.toUnicode(bytes) == one;
            if (bytes.isEmpty())
                bytes = "?";
            it = ansiCache_.emplace(code, AnsiBytes{bytes, kept}).first;
        }
        const AnsiBytes& ansi = it->second;
        if (!ansi.kept)
            ++lost_;
        std::memcpy(out.room(ansi.bytes.size()), ansi.bytes.constData(), size_t(ansi.bytes.size()));
        out.used += ansi.bytes.size();
    }
}

// --- ProjectLineWriter ------------------------------------------------------------------------

ProjectLineWriter::ProjectLineWriter(qint16 encodingCode, const CodePage& ansi)
    : encoder_(ProjectTextEncoding(encodingCode), ansi), encodingCode_(encodingCode),
      encoding_(ProjectTextEncoding(encodingCode))
{
}

ProjectLineWriter::~ProjectLineWriter()
{
    abandon();
}

inline void ProjectLineWriter::flushWhenFull()
{
    if (!inMemory_ && buffer_.used >= WriteChunk)
        flushBuffer();
}

void ProjectLineWriter::restart(bool inMemory, bool share)
{
    abandon();
    errno_ = 0;
    encoder_.forgetLosses();
    sharesLost_ = 0;
    written_ = 0;
    emptyRun_ = 0;
    leadingRun_ = 0;
    inMemory_ = inMemory;
    share_ = share;
    shareStarted_ = false;
}

bool ProjectLineWriter::open(const QString& path)
{
    restart(false, false);
    owned_ = FileDescriptor(::open(QFile::encodeName(path).constData(),
                                   O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666));
    if (!owned_.isOpen()) {
        errno_ = errno ? errno : EIO;
        return false;
    }
    fd_ = owned_.get();
    startBuffer();
    return true;
}

void ProjectLineWriter::attach(int fd)
{
    restart(false, false);
    errno_ = fd < 0 ? EBADF : 0;
    fd_ = fd;
    startBuffer();
}

void ProjectLineWriter::startBuffer()
{
    if (!inMemory_ && buffer_.storage.size() < WriteChunk + 64 * 1024)
        buffer_.storage = QByteArray(WriteChunk + 64 * 1024, Qt::Uninitialized);
    buffer_.used = 0;
    const QByteArray mark = ByteOrderMark(encoding_);
    std::memcpy(buffer_.room(mark.size()), mark.constData(), size_t(mark.size()));
    buffer_.used += mark.size();
}

void ProjectLineWriter::openInMemory()
{
    restart(true, false);
    buffer_ = ByteBuffer();
    startBuffer();
}

void ProjectLineWriter::openShare()
{
    restart(true, true);
    buffer_.used = 0;
}

void ProjectLineWriter::appendShare(const ProjectLineWriter& share)
{
    sharesLost_ += share.lostCharacters();
    if (!share.shareStarted_) {
        emptyRun_ += share.emptyRun_;
        return;
    }
    emptyRun_ += share.leadingRun_;
    startValue();
    if (failed())
        return;
    const char* bytes = share.buffer_.storage.constData();
    const qsizetype size = share.buffer_.used;
    if (!inMemory_ && size >= WriteChunk / 4) {
        flushBuffer();
        writeBytes(bytes, size);
    } else {
        std::memcpy(buffer_.room(size), bytes, size_t(size));
        buffer_.used += size;
        flushWhenFull();
    }
    emptyRun_ = share.emptyRun_;
}

void ProjectLineWriter::startValue()
{
    if (emptyRun_ > 0) {
        if (share_ && !shareStarted_) {
            leadingRun_ = emptyRun_;
            emptyRun_ = 0;
        } else {
            flushEmptyRun();
        }
    }
    shareStarted_ = true;
}

void ProjectLineWriter::write(QStringView text)
{
    // A text that starts with neither mark makes a line that is not empty, whatever it holds:
    // it is encoded at once, and only a text with a line break or a mark takes its line form.
    if (!text.isEmpty() && text[0] != LineBreakMark && text[0] != EmptyRunMark) {
        startValue();
        if (failed())
            return;
        if (!encoder_.appendPlainLine(text, buffer_)) {
            lineForm(text, scratch_);
            encoder_.append(scratch_, buffer_, true);
        }
        flushWhenFull();
        return;
    }
    if (hasSpecial(text)) {
        lineForm(text, scratch_);
        text = scratch_;
    }
    if (text.isEmpty()) {
        ++emptyRun_;
        return;
    }
    startValue();
    writeLine(text);
}

void ProjectLineWriter::writeNumber(qint64 value)
{
    startValue();
    if (failed())
        return;
    encoder_.appendNumberLine(value, 0, buffer_);
    flushWhenFull();
}

void ProjectLineWriter::write(double value)
{
    if (std::isfinite(value) && value == std::trunc(value) && std::fabs(value) < 1e15) {
        writeNumber(qint64(value));
        return;
    }
    startValue();
    writeLine(QString::number(value, 'g', 17));
}

void ProjectLineWriter::flushEmptyRun()
{
    if (emptyRun_ <= 0)
        return;
    const qint32 run = std::exchange(emptyRun_, 0);
    if (failed())
        return;
    encoder_.appendNumberLine(run, char(EmptyRunMark.unicode()), buffer_);
    flushWhenFull();
}

void ProjectLineWriter::writeLine(QStringView line)
{
    if (failed())
        return;
    encoder_.append(line, buffer_, true);
    flushWhenFull();
}

void ProjectLineWriter::flushBuffer()
{
    if (inMemory_ || fd_ < 0)
        return;
    writeBytes(buffer_.storage.constData(), buffer_.used);
    buffer_.used = 0;
}

void ProjectLineWriter::writeBytes(const char* p, qsizetype left)
{
    while (left > 0 && !failed()) {
        const ssize_t n = ::write(fd_, p, size_t(left));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            errno_ = errno ? errno : EIO;
        } else if (n == 0) {
            errno_ = EIO;
        } else {
            p += n;
            left -= n;
            written_ += n;
        }
    }
    behind_.written(fd_, written_);
}

bool ProjectLineWriter::finish()
{
    flushEmptyRun();
    if (inMemory_) {
        buffer_.storage.truncate(buffer_.used);
        return !failed();
    }
    flushBuffer();
    if (fd_ >= 0) {
        // An error the disk gave a stretch on the way is not told again by the final sync.
        if (const int lost = behind_.finish(); lost != 0 && !failed())
            errno_ = lost;
        if (!failed() && ::fsync(fd_) != 0)
            errno_ = errno ? errno : EIO;
        if (!owned_.close() && !failed())
            errno_ = errno ? errno : EIO;
        fd_ = -1;
    }
    return !failed();
}

void ProjectLineWriter::abandon()
{
    behind_.finish();
    owned_.reset();
    fd_ = -1;
    if (!inMemory_)
        buffer_ = ByteBuffer();
}

// --- ProjectLineReader ------------------------------------------------------------------------

namespace {

// Readable bytes after the filled part of the read buffer and writable units after a decoded
// line: the scans below load and store whole blocks of 16 bytes.
constexpr qsizetype ScanPadding = 64;

// The offset of the first line feed in data[from, to), or -1.
Q_ALWAYS_INLINE qsizetype findLineFeed(const char* data, qsizetype from, qsizetype to)
{
#ifdef __SSE2__
    const __m128i lf = _mm_set1_epi8('\n');
    for (qsizetype i = from; i < to; i += 16) {
        const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + i));
        if (const unsigned hits = unsigned(_mm_movemask_epi8(_mm_cmpeq_epi8(block, lf)))) {
            const qsizetype at = i + std::countr_zero(hits);
            return at < to ? at : -1;
        }
    }
    return -1;
#else
    const void* hit = from < to ? std::memchr(data + from, '\n', size_t(to - from)) : nullptr;
    return hit ? static_cast<const char*>(hit) - data : -1;
#endif
}

// The offset of the first UTF-16LE line feed (0A 00) at an even distance from `from` whose two
// bytes lie in data[from, to), or -1.
Q_ALWAYS_INLINE qsizetype findUnitLineFeed(const char* data, qsizetype from, qsizetype to)
{
#ifdef __SSE2__
    const __m128i lf = _mm_set1_epi16(0x000A);
    for (qsizetype i = from; i < to; i += 16) {
        const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + i));
        if (const unsigned hits = unsigned(_mm_movemask_epi8(_mm_cmpeq_epi16(block, lf)))) {
            const qsizetype at = i + std::countr_zero(hits);
            return at + 1 < to ? at : -1;
        }
    }
    return -1;
#else
    for (qsizetype at = from; at + 1 < to; at += 2) {
        if (data[at] == '\n' && data[at + 1] == 0)
            return at;
    }
    return -1;
#endif
}

// Widens the ASCII bytes at the start of bytes[0, size) into out, up to the first byte of 0x80
// or more, and returns how many it widened; mark is set when one of them is Chr(2). Works in
// blocks of 16: bytes must stay readable, and out writable, 16 past size.
Q_ALWAYS_INLINE qsizetype widenAscii(const char* bytes, qsizetype size, char16_t* out, bool& mark)
{
#ifdef __SSE2__
    const __m128i zero = _mm_setzero_si128();
    const __m128i two = _mm_set1_epi8(0x02);
    for (qsizetype i = 0; i < size; i += 16) {
        const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + i));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), _mm_unpacklo_epi8(block, zero));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i + 8), _mm_unpackhi_epi8(block, zero));
        const qsizetype left = size - i;
        const unsigned valid = left >= 16 ? 0xFFFFu : (1u << left) - 1;
        const unsigned high = unsigned(_mm_movemask_epi8(block)) & valid;
        unsigned marks = unsigned(_mm_movemask_epi8(_mm_cmpeq_epi8(block, two))) & valid;
        if (high) {
            const int first = std::countr_zero(high);
            marks &= (1u << first) - 1;
            mark = mark || marks != 0;
            return i + first;
        }
        mark = mark || marks != 0;
    }
    return size;
#else
    qsizetype i = 0;
    for (; i < size && quint8(bytes[i]) < 0x80; ++i) {
        out[i] = char16_t(bytes[i]);
        mark = mark || bytes[i] == 0x02;
    }
    return i;
#endif
}

// Copies the UTF-16LE units of bytes[0, size) (size even) to out; true when one is Chr(2).
// Works in blocks of 16 bytes, as widenAscii does.
Q_ALWAYS_INLINE bool copyUnits(const char* bytes, qsizetype size, char16_t* out)
{
#if defined(__SSE2__) && Q_BYTE_ORDER == Q_LITTLE_ENDIAN
    const __m128i two = _mm_set1_epi16(0x0002);
    unsigned marks = 0;
    for (qsizetype i = 0; i < size; i += 16) {
        const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + i));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(reinterpret_cast<char*>(out) + i), block);
        const qsizetype left = size - i;
        const unsigned valid = left >= 16 ? 0xFFFFu : (1u << left) - 1;
        marks |= unsigned(_mm_movemask_epi8(_mm_cmpeq_epi16(block, two))) & valid;
    }
    return marks != 0;
#else
    bool mark = false;
    for (qsizetype i = 0; i < size / 2; ++i) {
        out[i] = char16_t(quint8(bytes[2 * i]) | (quint8(bytes[2 * i + 1]) << 8));
        mark = mark || out[i] == 0x02;
    }
    return mark;
#endif
}

} // namespace

ProjectLineReader::ProjectLineReader(const CodePage& ansi) : ansi_(ansi) {}

void ProjectLineReader::prepareSingleByteTable()
{
    // A code page of one byte a character decodes through a table; others (the East Asian
    // pages) go through the converter a line at a time. Built at the first ANSI line decoded:
    // the readers that only count or skip lines (the slices of a large load) never need it.
    tableTried_ = true;
    auto table = std::make_unique<char16_t[]>(256);
    for (int b = 0; b < 256; ++b) {
        const char pair[2] = {char(b), 'A'};
        const QString two = ansi_.toUnicode(QByteArray(pair, 2));
        if (two.size() != 2)
            return;
        table[b] = two[0].unicode();
    }
    asciiSelf_ = true;
    for (int b = 0; b < 0x80; ++b)
        asciiSelf_ = asciiSelf_ && table[b] == char16_t(b);
    singleByteTable_ = std::move(table);
}

ProjectLineReader::~ProjectLineReader()
{
    close();
}

void ProjectLineReader::close()
{
    fd_.reset();
    buffer_.reset();
    capacity_ = 0;
    filled_ = 0;
    pos_ = 0;
    bufferStart_ = 0;
    eof_ = true;
}

void ProjectLineReader::allocateBuffer(qsizetype bytes, qsizetype keepFrom, qsizetype keep)
{
    // Value-initialised, so that the padding holds defined bytes for the scans.
    auto grown = std::make_unique<char[]>(size_t(bytes + ScanPadding));
    if (keep > 0)
        std::memcpy(grown.get(), buffer_.get() + keepFrom, size_t(keep));
    buffer_ = std::move(grown);
    capacity_ = bytes;
}

bool ProjectLineReader::open(const QString& path, qint16 encodingCode)
{
    if (!openAt(path, encodingCode, 0, 0))
        return false;
    const QByteArrayView start(buffer_.get(), filled_);
    if (start.startsWith("\xFF\xFE"))
        pos_ = 2;
    else if (start.startsWith("\xEF\xBB\xBF"))
        pos_ = 3;
    return true;
}

bool ProjectLineReader::openAt(const QString& path, qint16 encodingCode, qint64 offset,
                               qint32 emptyRun)
{
    close();
    encoding_ = ProjectTextEncoding(encodingCode);
    emptyRun_ = 0;
    failed_ = false;
    pastEnd_ = false;
    size_ = 0;
    fd_ = FileDescriptor(::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC));
    if (!fd_.isOpen())
        return false;
    struct stat info {};
    if (::fstat(fd_.get(), &info) == 0)
        size_ = info.st_size;
    if (offset > 0 && ::lseek(fd_.get(), off_t(offset), SEEK_SET) != off_t(offset)) {
        fd_.reset();
        return false;
    }
#ifdef POSIX_FADV_SEQUENTIAL
    ::posix_fadvise(fd_.get(), 0, 0, POSIX_FADV_SEQUENTIAL);
#endif
    bufferStart_ = offset;
    emptyRun_ = std::max<qint32>(0, emptyRun);
    eof_ = false;
    fillBuffer();
    return true;
}

void ProjectLineReader::openBytes(const QByteArray& bytes, qint16 encodingCode)
{
    close();
    encoding_ = ProjectTextEncoding(encodingCode);
    emptyRun_ = 0;
    failed_ = false;
    pastEnd_ = false;
    bufferStart_ = 0;
    allocateBuffer(bytes.size(), 0, 0);
    if (!bytes.isEmpty())
        std::memcpy(buffer_.get(), bytes.constData(), size_t(bytes.size()));
    filled_ = bytes.size();
    size_ = bytes.size();
    if (bytes.startsWith("\xFF\xFE"))
        pos_ = 2;
    else if (bytes.startsWith("\xEF\xBB\xBF"))
        pos_ = 3;
}

bool ProjectLineReader::fillBuffer()
{
    if (eof_ || !fd_.isOpen())
        return false;
    // The bytes not yet taken go to the front; a line longer than the buffer doubles it.
    const qsizetype kept = filled_ - pos_;
    const qsizetype want = std::max(ReadChunk, kept);
    if (kept + want > capacity_) {
        allocateBuffer(kept + want, pos_, kept);
    } else if (kept > 0) {
        std::memmove(buffer_.get(), buffer_.get() + pos_, size_t(kept));
    }
    bufferStart_ += pos_;
    pos_ = 0;
    filled_ = kept;
    qsizetype got = 0;
    while (got < want) {
        const ssize_t n = ::read(fd_.get(), buffer_.get() + kept + got, size_t(want - got));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            failed_ = true; // a read error ends the input here
            eof_ = true;
            break;
        }
        if (n == 0) {
            eof_ = true;
            break;
        }
        got += n;
    }
    filled_ = kept + got;
    return got > 0;
}

Q_ALWAYS_INLINE bool ProjectLineReader::nextLine(const char*& bytes, qsizetype& size)
{
    // Most lines lie whole in the buffer.
    const char* data = buffer_.get();
    if (encoding_ != TextEncoding::Utf16LE) {
        const qsizetype end = findLineFeed(data, pos_, filled_);
        if (end >= 0) {
            bytes = data + pos_;
            size = end - pos_ - qsizetype(end > pos_ && data[end - 1] == '\r');
            pos_ = end + 1;
            return true;
        }
    } else {
        const qsizetype end = findUnitLineFeed(data, pos_, filled_);
        if (end >= 0) {
            bytes = data + pos_;
            size = end - pos_;
            if (size >= 2 && data[end - 2] == '\r' && data[end - 1] == 0)
                size -= 2;
            pos_ = end + 2;
            return true;
        }
    }
    return findLine(bytes, size);
}

bool ProjectLineReader::findLine(const char*& bytes, qsizetype& size)
{
    const bool wide = encoding_ == TextEncoding::Utf16LE;
    qsizetype scanFrom = pos_;
    for (;;) {
        const char* data = buffer_.get();
        const qsizetype filled = filled_;
        qsizetype end = -1;
        while (scanFrom < filled) {
            const void* hit = std::memchr(data + scanFrom, '\n', size_t(filled - scanFrom));
            if (!hit) {
                scanFrom = filled;
                break;
            }
            const qsizetype at = static_cast<const char*>(hit) - data;
            // In UTF-16 a line feed is the unit 0A 00 at an even distance from the line start.
            if (!wide || ((at - pos_) % 2 == 0 && at + 1 < filled && data[at + 1] == 0)) {
                end = at;
                break;
            }
            if (wide && (at - pos_) % 2 == 0 && at + 1 >= filled) {
                scanFrom = at; // the unit's second byte is still to come
                break;
            }
            scanFrom = at + 1;
        }
        if (end >= 0) {
            qsizetype lineEnd = end;
            if (wide && lineEnd - pos_ >= 2 && data[lineEnd - 2] == '\r' && data[lineEnd - 1] == 0)
                lineEnd -= 2;
            else if (!wide && lineEnd > pos_ && data[lineEnd - 1] == '\r')
                lineEnd -= 1;
            bytes = data + pos_;
            size = lineEnd - pos_;
            pos_ = end + (wide ? 2 : 1);
            return true;
        }
        if (eof_ || !fd_.isOpen()) {
            if (pos_ >= filled)
                return false;
            bytes = data + pos_; // the last line, without a line end
            size = filled - pos_;
            pos_ = filled;
            return true;
        }
        const qsizetype scanned = scanFrom - pos_;
        fillBuffer();
        scanFrom = pos_ + scanned;
    }
}

Q_ALWAYS_INLINE char16_t* ProjectLineReader::unitsFor(qsizetype count, qsizetype keep)
{
    if (count + ScanPadding > unitCapacity_)
        growUnits(count + ScanPadding, keep);
    return units_.get();
}

void ProjectLineReader::growUnits(qsizetype count, qsizetype keep)
{
    unitCapacity_ = std::max(count, 2 * unitCapacity_ + 64);
    auto grown = std::make_unique_for_overwrite<char16_t[]>(size_t(unitCapacity_));
    if (keep > 0)
        std::memcpy(grown.get(), units_.get(), size_t(keep) * 2);
    units_ = std::move(grown);
}

Q_ALWAYS_INLINE void ProjectLineReader::decodeSingleByte(const char* bytes, qsizetype size)
{
    char16_t* out = unitsFor(size);
    bool mark = false;
    // ASCII as it stands where the page keeps it; the rest through the table.
    qsizetype i = asciiSelf_ ? widenAscii(bytes, size, out, mark) : 0;
    for (; i < size; ++i) {
        out[i] = singleByteTable_[quint8(bytes[i])];
        mark = mark || out[i] == 0x02;
    }
    unitCount_ = size;
    lineHasBreak_ = mark;
}

// The bytes of a line lie in the read buffer, so the block scans may read past their end.
void ProjectLineReader::decode(const char* bytes, qsizetype size)
{
    switch (encoding_) {
    case TextEncoding::Utf16LE: {
        const qsizetype units = size / 2;
        char16_t* out = unitsFor(units + 1);
        lineHasBreak_ = copyUnits(bytes, units * 2, out);
        if (size % 2)
            out[units] = QChar::ReplacementCharacter;
        unitCount_ = units + (size % 2);
        return;
    }
    case TextEncoding::Utf8: {
        // ASCII one unit a byte; from the first other byte on, through the converter. No byte
        // of a longer sequence is below 0x80, so the byte Chr(2) is the mark wherever it is.
        char16_t* out = unitsFor(size);
        bool mark = false;
        const qsizetype i = widenAscii(bytes, size, out, mark);
        unitCount_ = i;
        if (i < size) {
            mark = mark || std::memchr(bytes + i, 0x02, size_t(size - i)) != nullptr;
            out = unitsFor(i + utf8_.requiredSpace(size - i), i);
            QChar* start = reinterpret_cast<QChar*>(out);
            QChar* end = utf8_.appendToBuffer(start + i, QByteArrayView(bytes + i, size - i));
            unitCount_ = end - start;
        }
        lineHasBreak_ = mark;
        return;
    }
    default:
        if (!tableTried_)
            prepareSingleByteTable();
        if (!singleByteTable_) {
            const QString text = ansi_.toUnicode(QByteArray(bytes, size));
            std::memcpy(unitsFor(text.size()), text.utf16(), size_t(text.size()) * 2);
            unitCount_ = text.size();
            lineHasBreak_ = text.contains(LineBreakMark);
            return;
        }
        decodeSingleByte(bytes, size);
    }
}

inline bool ProjectLineReader::isCountLine(const char* bytes, qsizetype size) const
{
    if (encoding_ == TextEncoding::Utf16LE)
        return size >= 2 && bytes[size - 2] == 0x05 && bytes[size - 1] == 0;
    return size >= 1 && bytes[size - 1] == 0x05;
}

Q_ALWAYS_INLINE bool ProjectLineReader::parseLine(const char* bytes, qsizetype size, qint64 min,
                                                  qint64 max, qint64& value)
{
    // The numbers this program writes are plain digits, read straight from the bytes; anything
    // else (blanks, a plus sign, a character of the code page) goes through the decoded text.
    const bool wide = encoding_ == TextEncoding::Utf16LE;
    const int unit = wide ? 2 : 1;
    const qsizetype units = size / unit;
    qsizetype i = 0;
    const bool negative = units > 0 && bytes[0] == '-' && (!wide || bytes[1] == 0);
    if (negative)
        i = 1;
    bool plain = units > i && units - i <= 18 && size % unit == 0;
    qint64 v = 0;
    for (; plain && i < units; ++i) {
        const char c = bytes[i * unit];
        plain = c >= '0' && c <= '9' && (!wide || bytes[i * unit + 1] == 0);
        v = v * 10 + (c - '0');
    }
    if (plain)
        return acceptNumber(v, negative, min, max, value);
    return parseDecoded(bytes, size, min, max, value);
}

bool ProjectLineReader::parseDecoded(const char* bytes, qsizetype size, qint64 min, qint64 max,
                                     qint64& value)
{
    decode(bytes, size);
    return parseInteger(decoded(), min, max, value);
}

Q_ALWAYS_INLINE bool ProjectLineReader::nextValue(const char*& bytes, qsizetype& size)
{
    if (emptyRun_ > 0) {
        --emptyRun_;
        return false;
    }
    if (!nextLine(bytes, size)) {
        pastEnd_ = true;
        failed_ = true;
        return false;
    }
    if (isCountLine(bytes, size)) {
        qint64 count = 0;
        if (!parseLine(bytes, size - (encoding_ == TextEncoding::Utf16LE ? 2 : 1), 0,
                       std::numeric_limits<qint32>::max(), count))
            failed_ = true;
        emptyRun_ = count > 0 ? qint32(count - 1) : 0;
        return false;
    }
    return true;
}

Q_ALWAYS_INLINE bool ProjectLineReader::nextValue(QStringView& line)
{
    const char* bytes = nullptr;
    qsizetype size = 0;
    if (!nextValue(bytes, size))
        return false;
    decode(bytes, size);
    line = decoded();
    return true;
}

template <class Memo> void ProjectLineReader::readText(Text& target, Memo* memo)
{
    QStringView line;
    if (!nextValue(line)) {
        if (!target.isEmpty()) // most targets are fresh rows
            target.clear();
        return;
    }
    if (!lineHasBreak_) {
        target = memo ? memo->take(line) : Text(line);
        return;
    }
    QString restored = line.toString();
    restored.replace(LineBreakMark, QLatin1StringView("\r\n"));
    target = Text(restored);
}

template void ProjectLineReader::readText(Text&, TextMemo*);
template void ProjectLineReader::readText(Text&, EntryMemo*);

void ProjectLineReader::read(QString& target)
{
    Text text;
    read(text);
    target = text.toString();
}

template <class Int> void ProjectLineReader::readInteger(Int& target)
{
    const char* bytes = nullptr;
    qsizetype size = 0;
    qint64 value = 0;
    if (!nextValue(bytes, size) || !parseLine(bytes, size, std::numeric_limits<Int>::min(),
                                              std::numeric_limits<Int>::max(), value)) {
        failed_ = true;
        return;
    }
    target = Int(value);
}

void ProjectLineReader::read(qint16& target)
{
    readInteger(target);
}

void ProjectLineReader::read(qint32& target)
{
    readInteger(target);
}

void ProjectLineReader::read(double& target)
{
    QStringView line;
    if (!nextValue(line)) {
        failed_ = true;
        return;
    }
    bool ok = false;
    double value = line.trimmed().toDouble(&ok);
    if (!ok) // written where the locale has a decimal comma
        value = line.trimmed().toString().replace(u',', u'.').toDouble(&ok);
    if (!ok || !std::isfinite(value)) {
        failed_ = true;
        return;
    }
    target = value;
}

bool ProjectLineReader::skipLine()
{
    emptyRun_ = 0;
    const char* bytes = nullptr;
    qsizetype size = 0;
    return nextLine(bytes, size);
}

qint64 ProjectLineReader::countValuesBefore(qint64 end)
{
    qint64 values = std::exchange(emptyRun_, 0);
    while (offset() < end && offset() < size_) {
        const char* bytes = nullptr;
        qsizetype size = 0;
        nextValue(bytes, size); // a value, or the first of a count line's empty ones
        values += 1 + std::exchange(emptyRun_, 0);
    }
    return values;
}

bool ProjectLineReader::skipValues(qint64 count)
{
    while (count > 0) {
        if (emptyRun_ > 0) {
            const qint32 owed = qint32(std::min<qint64>(emptyRun_, count));
            emptyRun_ -= owed;
            count -= owed;
            continue;
        }
        const char* bytes = nullptr;
        qsizetype size = 0;
        if (!nextValue(bytes, size) && pastEnd_)
            return false;
        --count; // a value, or the first of a count line's empty ones
    }
    return true;
}

namespace {

// The slices a pass over a file's values is cut into, for each thread that passes over them: a
// pass stops soon after the last value it looks for, wherever in the file that is.
constexpr size_t SlicesPerThread = 8;

// Where the slices of a pass over values begin: at the first line start each slice's bytes show,
// from `first` on. A slice whose bytes show no line start of their own (they lie inside a line
// begun before them, one longer than a slice) is no slice: its bytes go to the slice before.
// The last entry is the file's end. Empty when the file cannot be read.
std::vector<qint64> SliceStarts(const QString& path, qint16 encoding, const CodePage& ansi,
                                qint64 size, qint64 first, size_t slices)
{
    const qint64 unit = ProjectTextEncoding(encoding) == TextEncoding::Utf16LE ? 2 : 1;
    const qint64 step = (size - first) / qint64(slices) / unit * unit;
    std::vector<qint64> lineStarts(slices, size);
    std::atomic<bool> unreadable = false;
    RunAllTasks(slices - 1, 0, [&](size_t k) {
        ProjectLineReader r(ansi);
        if (!r.openAt(path, encoding, first + qint64(k + 1) * step - unit, 0))
            unreadable = true;
        else if (r.skipLine())
            lineStarts[k + 1] = r.offset();
    });
    if (unreadable)
        return {};
    std::vector<qint64> starts{first};
    for (size_t k = 1; k < slices; ++k)
        if (lineStarts[k] > starts.back() && lineStarts[k] < size)
            starts.push_back(lineStarts[k]);
    starts.push_back(size);
    return starts;
}

} // namespace

bool FindValuePlaces(const QString& path, qint16 encoding, const CodePage& ansi, qint64 size,
                     qint64 leastSlice, ValuePlace from, const std::vector<qint64>& at,
                     std::vector<ValuePlace>& places)
{
    const qint64 bytes = size - from.offset;
    const size_t most = at.empty() || leastSlice <= 0 ? 0 : size_t(bytes / leastSlice);
    const size_t threads = SideBySideThreads(std::max<size_t>(1, most), 0);
    if (threads < 2)
        return false;
    const std::vector<qint64> starts = SliceStarts(path, encoding, ansi, size, from.offset,
                                                   std::min(most, threads * SlicesPerThread));
    if (starts.size() < 3)
        return false;
    const size_t slices = starts.size() - 1;
    const auto reader = [&](size_t k) {
        auto r = std::make_unique<ProjectLineReader>(ansi);
        return r->openAt(path, encoding, starts[k], k == 0 ? from.emptyRun : 0) ? std::move(r)
                                                                                : nullptr;
    };
    // The values of each slice (-1: not read to the next one's start); the slices from `needed`
    // on lie past the last value looked for, once the slices before it are counted.
    std::vector<qint64> counts(slices, -1);
    std::mutex lock;
    size_t counted = 0;       // under lock: the slices counted in a row from the first
    qint64 countedValues = 0; // the values they hold
    std::atomic<size_t> needed = slices;
    RunAllTasks(slices, 0, [&](size_t k) {
        if (k >= needed.load())
            return;
        const auto r = reader(k);
        const qint64 values = r ? r->countValuesBefore(starts[k + 1]) : 0;
        if (!r || r->failed() || r->offset() != starts[k + 1])
            return;
        const std::lock_guard hold(lock);
        counts[k] = values;
        for (; counted < slices && counts[counted] >= 0 && countedValues < at.back(); ++counted)
            countedValues += counts[counted];
        if (countedValues >= at.back())
            needed = std::min(needed.load(), counted);
    });
    // The slices the places lie in: the last one begins at or before the last place.
    std::vector<qint64> firsts{0}; // the number of each slice's first value
    for (size_t k = 0; firsts.back() < at.back(); ++k) {
        if (k == slices || counts[k] < 0)
            return false; // the file ends first, or a slice's lines do not meet the next one's
        firsts.push_back(firsts.back() + counts[k]);
    }
    if (firsts.back() > at.back())
        firsts.pop_back();
    const size_t used = firsts.size();
    places.assign(at.size(), ValuePlace{});
    std::vector<char> found(used, true);
    RunAllTasks(used, 0, [&](size_t k) {
        const auto first = std::lower_bound(at.begin(), at.end(), firsts[k]);
        const auto end =
            k + 1 == used ? at.end() : std::lower_bound(first, at.end(), firsts[k + 1]);
        if (first == end)
            return;
        const auto r = reader(k);
        qint64 done = firsts[k];
        for (auto i = first; r && i != end; ++i) {
            if (!r->skipValues(*i - done))
                break;
            done = *i;
            places[size_t(i - at.begin())] = {r->offset(), r->emptyRunCount()};
            if (i + 1 == end)
                return;
        }
        found[k] = false;
    });
    return std::all_of(found.begin(), found.end(), [](char f) { return f != 0; });
}

} // namespace rw
