#include "textedit/GedFileReader.h"

#include "gedcom/charset/Ansel.h"
#include "platform/CodePage.h"

#include <QFile>
#include <QStringDecoder>

#include <memory>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace rw::textedit {
namespace {

// The longest line shown in a refusal.
constexpr qsizetype ShownLineLimit = 300;

// Where the first CR or LF of data[from, size) lies, or size; sixteen bytes at a time where the
// processor can.
qsizetype NextBreakByte(const uchar* data, qsizetype from, qsizetype size)
{
    qsizetype i = from;
#ifdef __SSE2__
    const __m128i lf = _mm_set1_epi8('\n');
    const __m128i cr = _mm_set1_epi8('\r');
    for (; i + 16 <= size; i += 16) {
        const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + i));
        const int mask =
            _mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(chunk, lf), _mm_cmpeq_epi8(chunk, cr)));
        if (mask != 0)
            return i + __builtin_ctz(unsigned(mask));
    }
#endif
    while (i < size && data[i] != '\n' && data[i] != '\r')
        ++i;
    return i;
}

// The LFs and the CRs of text, counted apart; eight units at a time where the processor can.
struct BreakCounts {
    qsizetype lf = 0;
    qsizetype cr = 0;
};
BreakCounts CountBreaks(QStringView text)
{
    const char16_t* data = text.utf16();
    const qsizetype size = text.size();
    BreakCounts counts;
    qsizetype i = 0;
#ifdef __SSE2__
    const __m128i lf = _mm_set1_epi16('\n');
    const __m128i cr = _mm_set1_epi16('\r');
    for (; i + 8 <= size; i += 8) {
        const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + i));
        // Each unit that matches sets two bits of the mask.
        counts.lf += __builtin_popcount(unsigned(_mm_movemask_epi8(_mm_cmpeq_epi16(chunk, lf))));
        counts.cr += __builtin_popcount(unsigned(_mm_movemask_epi8(_mm_cmpeq_epi16(chunk, cr))));
    }
    counts.lf /= 2;
    counts.cr /= 2;
#endif
    for (; i < size; ++i) {
        counts.lf += data[i] == u'\n';
        counts.cr += data[i] == u'\r';
    }
    return counts;
}

// One line of the file in its bytes: [start, contentEnd) the content, [contentEnd, end) its end.
struct RawLine {
    qsizetype start = 0;
    qsizetype contentEnd = 0;
    qsizetype end = 0;
};

// Splits bytes into lines of code units of one or two bytes. A line ends with CR LF, LF CR, a
// lone LF or a lone CR; the pairs are taken whole, so files written with LF CR read as one line
// per line rather than with an empty line between.
class RawLineSplitter {
public:
    RawLineSplitter(const QByteArray& bytes, qsizetype from, int unit, bool bigEndian)
        : data_(reinterpret_cast<const uchar*>(bytes.constData())), size_(bytes.size()), pos_(from),
          unit_(unit), bigEndian_(bigEndian)
    {
        // A cut-off last code unit of UTF-16 stays with the last line.
    }

    bool next(RawLine& line)
    {
        if (pos_ >= size_)
            return false;
        line.start = pos_;
        qsizetype p = pos_;
        if (unit_ == 1) {
            p = NextBreakByte(data_, p, size_);
        } else {
            while (p + 1 < size_ && !isBreak(unitAt(p)))
                p += 2;
            if (p + 1 >= size_)
                p = size_;
        }
        line.contentEnd = p;
        if (p < size_) {
            const char16_t first = unitAt(p);
            p += unit_;
            if (p + unit_ <= size_) {
                const char16_t second = unitAt(p);
                if (isBreak(second) && second != first)
                    p += unit_;
            }
        }
        line.end = p;
        pos_ = p;
        return true;
    }
    qsizetype position() const { return pos_; }

private:
    static bool isBreak(char16_t c) { return c == u'\n' || c == u'\r'; }
    char16_t unitAt(qsizetype p) const
    {
        if (unit_ == 1)
            return data_[p];
        return bigEndian_ ? char16_t(data_[p] << 8 | data_[p + 1])
                          : char16_t(data_[p + 1] << 8 | data_[p]);
    }

    const uchar* data_;
    qsizetype size_;
    qsizetype pos_;
    int unit_;
    bool bigEndian_;
};

// Decodes the bytes of one line at a time in a line charset.
class LineDecoder {
public:
    explicit LineDecoder(LineCharset charset) : charset_(charset)
    {
        switch (charset) {
        case LineCharset::Ansi:
            ansi_ = std::make_unique<CodePageDecoder>(CodePage());
            break;
        case LineCharset::Utf8:
            unicode_ = QStringDecoder(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
            break;
        case LineCharset::Utf16LE:
            unicode_ = QStringDecoder(QStringConverter::Utf16LE, QStringConverter::Flag::Stateless);
            break;
        case LineCharset::Utf16BE:
            unicode_ = QStringDecoder(QStringConverter::Utf16BE, QStringConverter::Flag::Stateless);
            break;
        case LineCharset::Ansel:
            break;
        }
    }

    // Appends the text of bytes to out.
    void decode(const char* bytes, qsizetype size, QString& out)
    {
        switch (charset_) {
        case LineCharset::Ansi:
            ansi_->decode(bytes, size, true, out);
            return;
        case LineCharset::Ansel:
            out += DecodeAnsel(QByteArrayView(bytes, size));
            return;
        default: {
            const qsizetype had = out.size();
            out.resize(had + unicode_.requiredSpace(size));
            QChar* end = unicode_.appendToBuffer(out.data() + had, QByteArrayView(bytes, size));
            out.resize(end - out.constData());
            return;
        }
        }
    }

private:
    LineCharset charset_;
    std::unique_ptr<CodePageDecoder> ansi_;
    QStringDecoder unicode_;
};

// Leading blanks are not part of a line's text.
qsizetype LeadingBlanks(QStringView text)
{
    qsizetype i = 0;
    while (i < text.size() && text[i] == u' ')
        ++i;
    return i;
}

// The header's CHAR value decides between ANSI, ANSEL, UTF-8 and UTF-16LE for a file without a
// byte-order mark. The header ends at the first level-0 line after the first line.
void ScanHeader(const QByteArray& bytes, FileEncodingCode& code, LineCharset& charset)
{
    RawLineSplitter splitter(bytes, 0, 1, false);
    RawLine raw;
    bool firstLine = true;
    QString text;
    while (splitter.next(raw)) {
        QByteArrayView line(bytes.constData() + raw.start, raw.contentEnd - raw.start);
        if (line.size() >= 3 && line[0] == '\0' && line[1] == '0' && line[2] == '\0') {
            code = EncodingUtf16LEBom;
            charset = LineCharset::Utf16LE;
            return;
        }
        text = QString::fromLatin1(line);
        const QStringView view = QStringView(text).sliced(LeadingBlanks(text));
        const LineParts parts = DeconstructRec(view);
        const QStringView tag = view.sliced(parts.tagStart, parts.tagLength);
        if (parts.level == 0 && !firstLine && tag.compare(u"HEAD", Qt::CaseInsensitive) != 0)
            return;
        firstLine = false;
        if (parts.level == 1 && tag.compare(u"CHAR", Qt::CaseInsensitive) == 0) {
            const QStringView value = view.sliced(parts.dataStart, parts.dataLength);
            if (value == u"UTF-8") {
                code = EncodingUtf8Bom;
                charset = LineCharset::Utf8;
            } else if (value == u"UNICODE") {
                code = EncodingUtf16LEBom;
                charset = LineCharset::Utf16LE;
            } else if (value.trimmed().compare(u"ANSEL", Qt::CaseInsensitive) == 0) {
                charset = LineCharset::Ansel;
            }
            return;
        }
    }
}

// True when text is exactly what ConstructRec makes of its parts: the level without leading
// zeros, the tag in capitals, single blanks, a value of a level-0 line without blanks around it.
bool IsCanonical(QStringView text, const GedLineRec& rec)
{
    if (rec.tagLength == 0 || (text[0] == u'0' && rec.tagStart != 2))
        return false;
    for (const QChar c : text.sliced(rec.tagStart, rec.tagLength))
        if (c.unicode() >= 0x80 || (c >= u'a' && c <= u'z'))
            return false;
    const qsizetype afterTag = rec.tagStart + rec.tagLength;
    if (afterTag < text.size()) {
        if (afterTag + 1 == text.size())
            return false; // a blank after the tag and nothing else
        if (rec.level == 0 && (text[afterTag + 1] == u' ' || text.back() == u' '))
            return false;
    }
    return true;
}

QStringList RefusalMessage(QStringView line)
{
    QString shown = line.left(ShownLineLimit).toString();
    if (line.size() > ShownLineLimit)
        shown += QStringLiteral("...");
    return {QStringLiteral("INVALID GEDCOM FILE FORMAT:"),
            QStringLiteral("     Line: \"%1\"").arg(shown),
            QStringLiteral("(Probably caused by invalid newlines within data elements of the "
                           "file.  See \"Help\" for further information)")};
}

} // namespace

void GedFileReader::DetectEncoding(const QByteArray& bytes, FileEncodingCode& code,
                                   LineCharset& charset, qsizetype& prefixLength)
{
    int mark = 0;
    const TextEncoding byMark = DetectByteOrderMark(bytes.left(4), &mark);
    prefixLength = mark;
    charset = LineCharset::Ansi;
    switch (byMark) {
    case TextEncoding::Utf8:
        code = EncodingUtf8Bom;
        charset = LineCharset::Utf8;
        return;
    case TextEncoding::Utf16LE:
        code = EncodingUtf16LEBom;
        charset = LineCharset::Utf16LE;
        return;
    case TextEncoding::Utf16BE:
        code = EncodingUtf16BEBom;
        charset = LineCharset::Utf16BE;
        return;
    case TextEncoding::Ansi:
        break;
    }
    // UTF-16 without a mark: every other byte of its ASCII start is NUL.
    if (bytes.size() >= 2 && bytes[0] != '\0' && bytes[1] == '\0') {
        code = EncodingUtf16LEBom;
        charset = LineCharset::Utf16LE;
        return;
    }
    if (bytes.size() >= 2 && bytes[0] == '\0' && bytes[1] != '\0') {
        code = EncodingUtf16BEBom;
        charset = LineCharset::Utf16BE;
        return;
    }
    code = EncodingAnsiCrLf;
    const qsizetype end = bytes.indexOf('\n') < 0 ? bytes.indexOf('\r')
                          : bytes.indexOf('\r') < 0
                              ? bytes.indexOf('\n')
                              : qMin(bytes.indexOf('\n'), bytes.indexOf('\r'));
    if (end >= 0 && !(bytes[end] == '\r' && end + 1 < bytes.size() && bytes[end + 1] == '\n'))
        code = EncodingAnsiLoneEnd;
    ScanHeader(bytes, code, charset);
}

namespace {

// The decoded text of the file's lines in turn. The text of a whole file is decoded at once where
// its line breaks decode to themselves (UTF-8, UTF-16, the ANSI code page), then split as the
// bytes are; ANSEL, whose marks join the letter after them, is decoded line by line.
class LineTexts {
public:
    LineTexts(const QByteArray& bytes, qsizetype prefix, LineCharset charset, bool byLine,
              QString& arena)
        : arena_(arena), whole_(!byLine && charset != LineCharset::Ansel), decoder_(charset),
          unitBytes_(charset == LineCharset::Utf16LE || charset == LineCharset::Utf16BE ? 2 : 1)
    {
        if (!whole_) {
            arena.reserve(bytes.size() + 1);
            return;
        }
        const QByteArrayView body = QByteArrayView(bytes).sliced(prefix);
        switch (charset) {
        case LineCharset::Utf8:
            arena = QString::fromUtf8(body);
            break;
        case LineCharset::Utf16LE:
        case LineCharset::Utf16BE: {
            QStringDecoder decoder(charset == LineCharset::Utf16LE ? QStringConverter::Utf16LE
                                                                   : QStringConverter::Utf16BE,
                                   QStringConverter::Flag::Stateless);
            arena = decoder.decode(body);
            break;
        }
        default:
            arena.reserve(body.size() + 1);
            CodePageDecoder(CodePage()).decode(body.data(), body.size(), true, arena);
            break;
        }
    }

    // An upper bound of the number of lines, for reserving the line table.
    qsizetype lineEstimate(const QByteArray& bytes) const
    {
        if (!whole_)
            return bytes.size() / 24 + 2;
        const BreakCounts breaks = CountBreaks(arena_);
        return qMax(breaks.lf, breaks.cr) + 2;
    }

    // The next line's text for the raw line; false when the decoded text does not split as the
    // bytes did (the reading then starts again line by line).
    bool next(const QByteArray& bytes, const RawLine& raw, qsizetype& start, qsizetype& end)
    {
        if (!whole_) {
            start = arena_.size();
            decoder_.decode(bytes.constData() + raw.start, raw.contentEnd - raw.start, arena_);
            end = arena_.size();
            return true;
        }
        if (pos_ > arena_.size())
            return false;
        start = pos_;
        const qsizetype brk = IndexOfEither(arena_, u'\n', u'\r', pos_);
        end = brk < 0 ? arena_.size() : brk;
        const bool rawEnds = raw.end > raw.contentEnd;
        if (rawEnds != (brk >= 0))
            return false;
        pos_ = end;
        if (brk >= 0) {
            const QChar first = arena_[brk];
            ++pos_;
            if (pos_ < arena_.size() && (arena_[pos_] == u'\n' || arena_[pos_] == u'\r') &&
                arena_[pos_] != first)
                ++pos_;
            if ((pos_ - end) * unitBytes_ != raw.end - raw.contentEnd)
                return false;
        } else {
            pos_ = arena_.size() + 1;
        }
        return true;
    }
    // True when the whole text was used by the lines taken.
    bool finished() const { return !whole_ || pos_ >= arena_.size(); }

private:
    QString& arena_;
    bool whole_;
    LineDecoder decoder_;
    int unitBytes_;
    qsizetype pos_ = 0;
};

} // namespace

GedReadResult GedFileReader::Read(const QString& path, GedDocument& out,
                                  const GedReadControl& control)
{
    GedReadResult result;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        result.message = {QStringLiteral("Path/File Access Error."), file.errorString()};
        return result;
    }
    if (file.size() > qint64(0x7FFFFFFF)) {
        result.message = {QStringLiteral("The file is too large to open."),
                          QStringLiteral("Files of more than 2 GB cannot be opened.")};
        return result;
    }
    GedDocument doc;
    doc.fileName_ = path;
    doc.raw_ = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        result.message = {QStringLiteral("Path/File Access Error."), file.errorString()};
        return result;
    }
    file.close();
    DetectEncoding(doc.raw_, doc.encoding_, doc.charset_, doc.prefixLength_);
    doc.readEncoding_ = doc.encoding_;
    doc.readCharset_ = doc.charset_;
    bool byLine = false;
    for (;;) {
        bool mismatch = false;
        result = ReadLines(doc, control, byLine, mismatch);
        if (!mismatch || byLine)
            break;
        // The decoded text did not split as the bytes did: once more, line by line.
        byLine = true;
        doc.lines_.resize(1);
        doc.lines_[0] = GedLineRec();
        doc.text_.clear();
    }
    if (result)
        out = std::move(doc);
    return result;
}

GedReadResult GedFileReader::ReadLines(GedDocument& doc, const GedReadControl& control, bool byLine,
                                       bool& mismatch)
{
    GedReadResult result;
    const QByteArray& bytes = doc.raw_;
    const bool wide = doc.charset_ == LineCharset::Utf16LE || doc.charset_ == LineCharset::Utf16BE;
    RawLineSplitter splitter(bytes, doc.prefixLength_, wide ? 2 : 1,
                             doc.charset_ == LineCharset::Utf16BE);
    LineTexts texts(bytes, doc.prefixLength_, doc.charset_, byLine, doc.text_);
    doc.lines_.reserve(size_t(texts.lineEstimate(bytes)));
    const qint64 percentStep = qMax<qint64>(1, bytes.size() / 100);
    qint64 nextProgress = percentStep;
    int percent = 0;
    RawLine raw;
    LineNo previous = 0;
    qint16 previousLevel = 0;
    qint64 lineNumber = 0;
    bool firstEnd = true;
    auto refuse = [&](QStringView line) {
        result.status = GedReadResult::Refused;
        result.refusedLine = lineNumber;
        result.message = RefusalMessage(line);
        return result;
    };
    while (splitter.next(raw)) {
        ++lineNumber;
        if ((lineNumber & 0xFFF) == 0 && control.cancel && control.cancel->load()) {
            result.status = GedReadResult::Cancelled;
            return result;
        }
        qsizetype start = 0, end = 0;
        if (!texts.next(bytes, raw, start, end)) {
            mismatch = true;
            return result;
        }
        const QStringView decoded = QStringView(doc.text_).sliced(start, end - start);
        const qsizetype blanks = LeadingBlanks(decoded);
        GedLineRec rec;
        rec.textStart = qint32(start + blanks);
        rec.textLength = qint32(decoded.size() - blanks);
        rec.rawStart = qint32(raw.start);
        rec.endBytes = quint8(raw.end - raw.contentEnd);
        doc.setParts(rec, decoded.sliced(blanks));
        if (rec.level < 0 || (previous != 0 && rec.level > previousLevel + 1))
            return refuse(decoded.sliced(blanks));
        rec.canonical = IsCanonical(decoded.sliced(blanks), rec);
        if (firstEnd && rec.endBytes) {
            doc.fileLineEnd_ = bytes.sliced(raw.contentEnd, rec.endBytes);
            firstEnd = false;
        }
        rec.PrevLine = previous;
        doc.lines_.push_back(rec);
        const LineNo row = LineNo(doc.lines_.size() - 1);
        doc.lines_[size_t(previous)].NextLine = row;
        previous = row;
        previousLevel = rec.level;
        if (control.progress && raw.end >= nextProgress) {
            while (raw.end >= nextProgress && percent < 100) {
                ++percent;
                nextProgress += percentStep;
            }
            control.progress(percent);
        }
    }
    if (!texts.finished()) {
        mismatch = true;
        return result;
    }
    if (lineNumber == 0) {
        lineNumber = 1;
        return refuse(u"");
    }
    if (firstEnd)
        doc.fileLineEnd_ = EncodeLine(u"\r\n", doc.charset_);
    doc.fileLines_ = LineNo(doc.lines_.size() - 1);
    // Letters whose capital is a plain Latin letter (dotless i, long s) hide from a search of
    // the file's text without regard to case: their lines are searched one by one.
    const QStringView all = doc.text_;
    for (qsizetype at = IndexOfEither(all, u'\u0131', u'\u017F'); at >= 0;
         at = IndexOfEither(all, u'\u0131', u'\u017F', at + 1))
        if (const LineNo row = doc.fileRowAt(at))
            doc.lines_[size_t(row)].canonical = false;
    result.status = GedReadResult::Loaded;
    return result;
}

} // namespace rw::textedit
