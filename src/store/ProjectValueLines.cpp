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
    if (negative)
        v = -v;
    if (v < min || v > max)
        return false;
    value = v;
    return true;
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
    lineEnd_ = encoding == TextEncoding::Utf16LE ? QByteArray("\r\0\n\0", 4) : QByteArray("\r\n");
}

LineEncoder::~LineEncoder() = default;

void LineEncoder::append(QStringView text, QByteArray& out)
{
    switch (encoding_) {
    case TextEncoding::Utf16LE: {
        const qsizetype start = out.size();
        out.resize(start + text.size() * 2);
        char* p = out.data() + start;
        if constexpr (Q_BYTE_ORDER == Q_LITTLE_ENDIAN) {
            std::memcpy(p, text.utf16(), size_t(text.size()) * 2);
            return;
        }
        for (QChar c : text) {
            *p++ = char(c.unicode() & 0xFF);
            *p++ = char(c.unicode() >> 8);
        }
        return;
    }
    case TextEncoding::Utf8: {
        const qsizetype start = out.size();
        out.resize(start + utf8_.requiredSpace(text.size()));
        char* end = utf8_.appendToBuffer(out.data() + start, text);
        out.truncate(end - out.constData());
        return;
    }
    default:
        appendAnsi(text, out);
    }
}

void LineEncoder::appendAnsi(QStringView text, QByteArray& out)
{
    // ASCII goes straight into the buffer; the rest through the code page, once a character.
    const qsizetype start = out.size();
    out.resize(start + text.size());
    char* p = out.data() + start;
    qsizetype i = 0;
    for (; i < text.size() && text[i].unicode() < 0x80; ++i)
        *p++ = char(text[i].unicode());
    if (i == text.size())
        return;
    out.truncate(start + i);
    for (; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (c < 0x80) {
            out += char(c);
            continue;
        }
        char32_t code = c;
        QString one{QChar(c)};
        if (QChar::isHighSurrogate(c) && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            code = QChar::surrogateToUcs4(c, text[i + 1].unicode());
            one += text[++i];
        }
        auto it = ansiCache_.find(code);
        if (it == ansiCache_.end()) {
            QByteArray bytes = ansi_.fromUnicode(one);
            if (bytes.isEmpty())
                bytes = "?";
            it = ansiCache_.emplace(code, bytes).first;
        }
        out += it->second;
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
    buffer_ = ByteOrderMark(encoding_);
    buffer_.reserve(WriteChunk + 64 * 1024);
    return true;
}

void ProjectLineWriter::openInMemory()
{
    abandon();
    errno_ = 0;
    written_ = 0;
    emptyRun_ = 0;
    inMemory_ = true;
    buffer_ = ByteOrderMark(encoding_);
}

void ProjectLineWriter::startValue()
{
    if (emptyRun_ > 0)
        flushEmptyRun();
}

void ProjectLineWriter::write(QStringView text)
{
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
    encoder_.append(line, buffer_);
    const QByteArray& end = encoder_.lineEnd();
    const qsizetype at = buffer_.size();
    buffer_.resize(at + end.size());
    std::memcpy(buffer_.data() + at, end.constData(), size_t(end.size()));
    if (!inMemory_ && buffer_.size() >= WriteChunk)
        flushBuffer();
}

void ProjectLineWriter::flushBuffer()
{
    if (inMemory_ || fd_ < 0)
        return;
    const char* p = buffer_.constData();
    qsizetype left = buffer_.size();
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
    buffer_.clear();
}

bool ProjectLineWriter::finish()
{
    flushEmptyRun();
    if (inMemory_)
        return !failed();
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
        buffer_.clear();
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

bool ProjectLineReader::nextLine(QStringView& line)
{
    const bool wide = encoding_ == TextEncoding::Utf16LE;
    qsizetype scanFrom = pos_;
    for (;;) {
        const char* data = buffer_.constData();
        const qsizetype size = buffer_.size();
        qsizetype end = -1;
        if (wide) {
            for (qsizetype i = scanFrom; i + 1 < size; i += 2) {
                if (data[i] == '\n' && data[i + 1] == 0) {
                    end = i;
                    break;
                }
            }
        } else if (scanFrom < size) {
            const void* hit = std::memchr(data + scanFrom, '\n', size_t(size - scanFrom));
            if (hit)
                end = static_cast<const char*>(hit) - data;
        }
        if (end >= 0) {
            qsizetype lineEnd = end;
            if (wide && lineEnd - pos_ >= 2 && data[lineEnd - 2] == '\r' && data[lineEnd - 1] == 0)
                lineEnd -= 2;
            else if (!wide && lineEnd > pos_ && data[lineEnd - 1] == '\r')
                lineEnd -= 1;
            decode(data + pos_, lineEnd - pos_);
            pos_ = end + (wide ? 2 : 1);
            line = scratch_;
            return true;
        }
        if (eof_ || fd_ < 0) {
            if (pos_ >= size)
                return false;
            decode(data + pos_, size - pos_); // the last line, without a line end
            pos_ = size;
            line = scratch_;
            return true;
        }
        const qsizetype scanned = size - pos_;
        fillBuffer();
        scanFrom = pos_ + (wide ? scanned & ~qsizetype(1) : scanned);
    }
}

void ProjectLineReader::decode(const char* bytes, qsizetype size)
{
    switch (encoding_) {
    case TextEncoding::Utf16LE: {
        const qsizetype units = size / 2;
        scratch_.resize(units + (size % 2));
        char16_t* out = reinterpret_cast<char16_t*>(scratch_.data());
        if constexpr (Q_BYTE_ORDER == Q_LITTLE_ENDIAN) {
            std::memcpy(out, bytes, size_t(units) * 2);
        } else {
            for (qsizetype i = 0; i < units; ++i)
                out[i] = char16_t(quint8(bytes[2 * i]) | (quint8(bytes[2 * i + 1]) << 8));
        }
        if (size % 2)
            out[units] = QChar::ReplacementCharacter;
        return;
    }
    case TextEncoding::Utf8: {
        scratch_.resize(utf8_.requiredSpace(size));
        QChar* end = utf8_.appendToBuffer(scratch_.data(), QByteArrayView(bytes, size));
        scratch_.truncate(end - scratch_.constData());
        return;
    }
    default:
        if (!singleByteTable_) {
            scratch_ = ansi_.toUnicode(QByteArray(bytes, size));
            return;
        }
        scratch_.resize(size);
        char16_t* out = reinterpret_cast<char16_t*>(scratch_.data());
        for (qsizetype i = 0; i < size; ++i)
            out[i] = singleByteTable_[quint8(bytes[i])];
    }
}

bool ProjectLineReader::nextValue(QStringView& line)
{
    if (emptyRun_ > 0) {
        --emptyRun_;
        return false;
    }
    if (!nextLine(line)) {
        pastEnd_ = true;
        failed_ = true;
        return false;
    }
    if (!line.isEmpty() && line.back() == EmptyRunMark) {
        qint64 count = 0;
        if (!parseInteger(line.chopped(1), 0, std::numeric_limits<qint32>::max(), count))
            failed_ = true;
        emptyRun_ = count > 0 ? qint32(count - 1) : 0;
        return false;
    }
    return true;
}

void ProjectLineReader::read(Text& target)
{
    QStringView line;
    if (!nextValue(line)) {
        target.clear();
        return;
    }
    if (!line.contains(LineBreakMark)) {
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
    QStringView line;
    qint64 value = 0;
    if (!nextValue(line) || !parseInteger(line, std::numeric_limits<Int>::min(),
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
