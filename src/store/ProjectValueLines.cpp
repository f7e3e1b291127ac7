#include "store/ProjectValueLines.h"

#include <QFile>
#include <QStringDecoder>
#include <QStringEncoder>

#include <cerrno>
#include <cmath>
#include <cstring>
#include <fcntl.h>
#include <limits>
#include <sys/stat.h>
#include <unistd.h>

namespace rw {

namespace {

constexpr qsizetype WriteChunk = 1 << 20;
constexpr qsizetype ReadChunk = 1 << 20;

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

int appendDigits(qint64 value, char16_t* buf)
{
    char16_t digits[24];
    int n = 0;
    const bool negative = value < 0;
    quint64 v = negative ? quint64(0) - quint64(value) : quint64(value);
    do {
        digits[n++] = char16_t(u'0' + v % 10);
        v /= 10;
    } while (v > 0);
    int size = 0;
    if (negative)
        buf[size++] = u'-';
    while (n > 0)
        buf[size++] = digits[--n];
    return size;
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
    if (encoding_ == TextEncoding::Utf16LE) {
        if (hasSpecial(text))
            return false;
        append(text, out, true);
        return true;
    }
    // The ASCII start straight into the buffer, checked on the way; the rest, from the first
    // other character on, checked and encoded whole.
    const qsizetype n = text.size();
    const char16_t* units = text.utf16();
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
            if (bytes.isEmpty())
                bytes = "?";
            it = ansiCache_.emplace(code, bytes).first;
        }
        const QByteArray& bytes = it->second;
        std::memcpy(out.room(bytes.size()), bytes.constData(), size_t(bytes.size()));
        out.used += bytes.size();
    }
}

// --- ProjectLineWriter ------------------------------------------------------------------------

ProjectLineWriter::ProjectLineWriter(qint16 encodingCode, const CodePage& ansi)
    : encoder_(ProjectTextEncoding(encodingCode), ansi),
      encoding_(ProjectTextEncoding(encodingCode))
{
}

ProjectLineWriter::~ProjectLineWriter()
{
    abandon();
}

bool ProjectLineWriter::open(const QString& path)
{
    abandon();
    errno_ = 0;
    written_ = 0;
    emptyRun_ = 0;
    inMemory_ = false;
    fd_ =
        ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd_ < 0) {
        errno_ = errno ? errno : EIO;
        return false;
    }
    startBuffer();
    return true;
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
    abandon();
    errno_ = 0;
    written_ = 0;
    emptyRun_ = 0;
    inMemory_ = true;
    buffer_ = ByteBuffer();
    startBuffer();
}

void ProjectLineWriter::startValue()
{
    if (emptyRun_ > 0)
        flushEmptyRun();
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
        if (!inMemory_ && buffer_.used >= WriteChunk)
            flushBuffer();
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
    char16_t buf[24];
    writeLine(QStringView(buf, appendDigits(value, buf)));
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
    char16_t buf[24];
    int size = appendDigits(emptyRun_, buf);
    buf[size++] = EmptyRunMark.unicode();
    emptyRun_ = 0;
    writeLine(QStringView(buf, size));
}

void ProjectLineWriter::writeLine(QStringView line)
{
    if (failed())
        return;
    encoder_.append(line, buffer_, true);
    if (!inMemory_ && buffer_.used >= WriteChunk)
        flushBuffer();
}

void ProjectLineWriter::flushBuffer()
{
    if (inMemory_ || fd_ < 0)
        return;
    const char* p = buffer_.storage.constData();
    qsizetype left = buffer_.used;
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
    buffer_.used = 0;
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
        if (!failed() && ::fsync(fd_) != 0)
            errno_ = errno ? errno : EIO;
        if (::close(fd_) != 0 && !failed())
            errno_ = errno ? errno : EIO;
        fd_ = -1;
    }
    return !failed();
}

void ProjectLineWriter::abandon()
{
    if (fd_ >= 0)
        ::close(fd_);
    fd_ = -1;
    if (!inMemory_)
        buffer_ = ByteBuffer();
}

// --- ProjectLineReader ------------------------------------------------------------------------

ProjectLineReader::ProjectLineReader(const CodePage& ansi) : ansi_(ansi)
{
    // A code page of one byte a character decodes through a table; others (the East Asian
    // pages) go through the converter a line at a time.
    auto table = std::make_unique<char16_t[]>(256);
    for (int b = 0; b < 256; ++b) {
        const char pair[2] = {char(b), 'A'};
        const QString two = ansi_.toUnicode(QByteArray(pair, 2));
        if (two.size() != 2)
            return;
        table[b] = two[0].unicode();
    }
    singleByteTable_ = std::move(table);
}

ProjectLineReader::~ProjectLineReader()
{
    close();
}

void ProjectLineReader::close()
{
    if (fd_ >= 0)
        ::close(fd_);
    fd_ = -1;
    buffer_.clear();
    pos_ = 0;
    eof_ = true;
}

bool ProjectLineReader::open(const QString& path, qint16 encodingCode)
{
    close();
    encoding_ = ProjectTextEncoding(encodingCode);
    emptyRun_ = 0;
    failed_ = false;
    pastEnd_ = false;
    size_ = 0;
    fd_ = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd_ < 0)
        return false;
    struct stat info {};
    if (::fstat(fd_, &info) == 0)
        size_ = info.st_size;
    eof_ = false;
    buffer_.reserve(ReadChunk);
    fillBuffer();
    if (buffer_.startsWith("\xFF\xFE"))
        pos_ = 2;
    else if (buffer_.startsWith("\xEF\xBB\xBF"))
        pos_ = 3;
    return true;
}

void ProjectLineReader::openBytes(const QByteArray& bytes, qint16 encodingCode)
{
    close();
    encoding_ = ProjectTextEncoding(encodingCode);
    emptyRun_ = 0;
    failed_ = false;
    pastEnd_ = false;
    buffer_ = bytes;
    size_ = bytes.size();
    if (buffer_.startsWith("\xFF\xFE"))
        pos_ = 2;
    else if (buffer_.startsWith("\xEF\xBB\xBF"))
        pos_ = 3;
}

bool ProjectLineReader::fillBuffer()
{
    if (eof_ || fd_ < 0)
        return false;
    buffer_.remove(0, pos_);
    pos_ = 0;
    const qsizetype kept = buffer_.size();
    const qsizetype want = std::max(ReadChunk, kept);
    buffer_.resize(kept + want);
    qsizetype got = 0;
    while (got < want) {
        const ssize_t n = ::read(fd_, buffer_.data() + kept + got, size_t(want - got));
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
    buffer_.truncate(kept + got);
    return got > 0;
}

Q_ALWAYS_INLINE bool ProjectLineReader::nextLine(const char*& bytes, qsizetype& size)
{
    // Most lines lie whole in the buffer.
    if (encoding_ != TextEncoding::Utf16LE && pos_ < buffer_.size()) {
        const char* data = buffer_.constData();
        if (const void* hit = std::memchr(data + pos_, '\n', size_t(buffer_.size() - pos_))) {
            const qsizetype end = static_cast<const char*>(hit) - data;
            bytes = data + pos_;
            size = end - pos_ - qsizetype(end > pos_ && data[end - 1] == '\r');
            pos_ = end + 1;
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
        const char* data = buffer_.constData();
        const qsizetype filled = buffer_.size();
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
        if (eof_ || fd_ < 0) {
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

char16_t* ProjectLineReader::unitsFor(qsizetype count, qsizetype keep)
{
    if (count > unitCapacity_) {
        unitCapacity_ = std::max(count, 2 * unitCapacity_ + 64);
        auto grown = std::make_unique_for_overwrite<char16_t[]>(size_t(unitCapacity_));
        if (keep > 0)
            std::memcpy(grown.get(), units_.get(), size_t(keep) * 2);
        units_ = std::move(grown);
    }
    return units_.get();
}

void ProjectLineReader::decode(const char* bytes, qsizetype size)
{
    switch (encoding_) {
    case TextEncoding::Utf16LE: {
        const qsizetype units = size / 2;
        char16_t* out = unitsFor(units + 1);
        if constexpr (Q_BYTE_ORDER == Q_LITTLE_ENDIAN) {
            std::memcpy(out, bytes, size_t(units) * 2);
        } else {
            for (qsizetype i = 0; i < units; ++i)
                out[i] = char16_t(quint8(bytes[2 * i]) | (quint8(bytes[2 * i + 1]) << 8));
        }
        if (size % 2)
            out[units] = QChar::ReplacementCharacter;
        unitCount_ = units + (size % 2);
        lineHasBreak_ = decoded().contains(LineBreakMark);
        return;
    }
    case TextEncoding::Utf8: {
        // ASCII one unit a byte; from the first other byte on, through the converter. No byte
        // of a longer sequence is below 0x80, so the byte Chr(2) is the mark wherever it is.
        char16_t* out = unitsFor(size);
        bool mark = false;
        qsizetype i = 0;
        for (; i < size && quint8(bytes[i]) < 0x80; ++i) {
            out[i] = char16_t(bytes[i]);
            mark |= bytes[i] == 0x02;
        }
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
        if (!singleByteTable_) {
            const QString text = ansi_.toUnicode(QByteArray(bytes, size));
            std::memcpy(unitsFor(text.size()), text.utf16(), size_t(text.size()) * 2);
            unitCount_ = text.size();
            lineHasBreak_ = text.contains(LineBreakMark);
            return;
        }
        char16_t* out = unitsFor(size);
        bool mark = false;
        for (qsizetype i = 0; i < size; ++i) {
            out[i] = singleByteTable_[quint8(bytes[i])];
            mark |= out[i] == 0x02;
        }
        unitCount_ = size;
        lineHasBreak_ = mark;
    }
}

inline bool ProjectLineReader::isCountLine(const char* bytes, qsizetype size) const
{
    if (encoding_ == TextEncoding::Utf16LE)
        return size >= 2 && bytes[size - 2] == 0x05 && bytes[size - 1] == 0;
    return size >= 1 && bytes[size - 1] == 0x05;
}

bool ProjectLineReader::parseLine(const char* bytes, qsizetype size, qint64 min, qint64 max,
                                  qint64& value)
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

void ProjectLineReader::read(Text& target)
{
    QStringView line;
    if (!nextValue(line)) {
        target.clear();
        return;
    }
    if (!lineHasBreak_) {
        target = Text(line);
        return;
    }
    QString restored = line.toString();
    restored.replace(LineBreakMark, QLatin1StringView("\r\n"));
    target = Text(restored);
}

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

void ProjectLineReader::skip()
{
    QStringView line;
    nextValue(line);
}

} // namespace rw
