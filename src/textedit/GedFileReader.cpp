#include "textedit/GedFileReader.h"

#include "gedcom/charset/Ansel.h"
#include "platform/CodePage.h"
#include "platform/SideBySide.h"

#include <QFile>
#include <QStringDecoder>

#include <atomic>
#include <memory>
#include <vector>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace rw::textedit {
namespace {

// The most characters of a refused line that its message quotes: the message box stays within
// the screen.
constexpr qsizetype ShownLineLimit = 60;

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
    // Each lane of the two sums counts its matches (a match compares as -1); the lanes are
    // added up before a lane could overflow.
    const __m128i lf = _mm_set1_epi16('\n');
    const __m128i cr = _mm_set1_epi16('\r');
    const __m128i ones = _mm_set1_epi16(1);
    const auto total = [&ones](__m128i lanes) {
        const __m128i pairs = _mm_madd_epi16(lanes, ones);
        alignas(16) qint32 sums[4];
        _mm_store_si128(reinterpret_cast<__m128i*>(sums), pairs);
        return qsizetype(sums[0]) + sums[1] + sums[2] + sums[3];
    };
    while (i + 8 <= size) {
        __m128i lfLanes = _mm_setzero_si128();
        __m128i crLanes = _mm_setzero_si128();
        for (int round = 0; round < 32767 && i + 8 <= size; ++round, i += 8) {
            const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + i));
            lfLanes = _mm_sub_epi16(lfLanes, _mm_cmpeq_epi16(chunk, lf));
            crLanes = _mm_sub_epi16(crLanes, _mm_cmpeq_epi16(chunk, cr));
        }
        counts.lf += total(lfLanes);
        counts.cr += total(crLanes);
    }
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
    // The lines of bytes[from, to); to -1: to the end.
    RawLineSplitter(const QByteArray& bytes, qsizetype from, int unit, bool bigEndian,
                    qsizetype to = -1)
        : data_(reinterpret_cast<const uchar*>(bytes.constData())),
          size_(to < 0 ? bytes.size() : to), pos_(from), unit_(unit), bigEndian_(bigEndian)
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

// Where a piece of the file may start near `from`: just after a line end that no other break
// unit continues, so that the lines of the pieces are the lines of the whole file; -1 when none
// lies before `limit`. A line end is CR LF, LF CR, LF or CR: after an LF that no CR follows, a
// new line always starts.
qsizetype PieceStart(const QByteArray& bytes, qsizetype from, qsizetype limit, int unit,
                     bool bigEndian)
{
    const auto unitAt = [&](qsizetype p) -> char16_t {
        const auto* d = reinterpret_cast<const uchar*>(bytes.constData());
        if (unit == 1)
            return d[p];
        return bigEndian ? char16_t(d[p] << 8 | d[p + 1]) : char16_t(d[p + 1] << 8 | d[p]);
    };
    for (qsizetype p = from; p + 2 * unit <= limit; p += unit)
        if (unitAt(p) == u'\n' && unitAt(p + unit) != u'\r')
            return p + unit;
    return -1;
}

// The length in UTF-16 units that well-formed text of bytes[from, to) decodes to.
qsizetype PromisedLength(const QByteArray& bytes, qsizetype from, qsizetype to, LineCharset charset)
{
    if (charset != LineCharset::Utf8)
        return (to - from + 1) / 2;
    const auto* d = reinterpret_cast<const uchar*>(bytes.constData());
    qsizetype units = 0;
    for (qsizetype i = from; i < to; ++i)
        units += ((d[i] & 0xC0) != 0x80) + (d[i] >= 0xF0); // four bytes: a surrogate pair
    return units;
}

QStringList RefusalMessage(const GedReadControl& control, qint64 number, QStringView line)
{
    const TextLookup english;
    const TextLookup* text = control.text ? control.text : &english;
    // Of a file that is no text (a picture, say) the message shows no raw bytes: what is no
    // printable character is shown as the replacement character.
    QString shown;
    qsizetype i = 0;
    for (; i < line.size() && shown.size() < ShownLineLimit; ++i) {
        const QChar c = line[i];
        if (c.isHighSurrogate() && i + 1 < line.size() && line[i + 1].isLowSurrogate()) {
            const char32_t point = QChar::surrogateToUcs4(c, line[i + 1]);
            if (QChar::isPrint(point))
                shown.append(QStringView(line).sliced(i, 2));
            else
                shown.append(QChar::ReplacementCharacter);
            ++i;
        } else {
            shown.append(c.isPrint() && !c.isSurrogate() ? c : QChar(QChar::ReplacementCharacter));
        }
    }
    if (i < line.size())
        shown += QStringLiteral("...");
    return {
        text->GuiStr(QStringLiteral("INVALID GEDCOM FILE FORMAT:")),
        text->GuiStr(QStringLiteral("     Line %1: \"%2\"")).arg(QString::number(number), shown),
        text->GuiStr(QStringLiteral("(Probably caused by invalid newlines within data "
                                    "elements of the file.  See \"Help\" for further "
                                    "information)"))};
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
    // The text of [from, to) of an arena decoded already: the lines of a piece of the file.
    LineTexts(QString& arena, qsizetype from, qsizetype to, LineCharset charset)
        : arena_(arena), whole_(true), decoder_(charset),
          unitBytes_(charset == LineCharset::Utf16LE || charset == LineCharset::Utf16BE ? 2 : 1),
          pos_(from), end_(to)
    {
    }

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
        end_ = arena.size();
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
        if (pos_ > end_)
            return false;
        start = pos_;
        qsizetype brk = IndexOfEither(arena_, u'\n', u'\r', pos_);
        if (brk >= end_)
            brk = -1; // beyond the piece: the bytes' break did not decode as one
        end = brk < 0 ? end_ : brk;
        const bool rawEnds = raw.end > raw.contentEnd;
        if (rawEnds != (brk >= 0))
            return false;
        pos_ = end;
        if (brk >= 0) {
            const QChar first = arena_[brk];
            ++pos_;
            if (pos_ < end_ && (arena_[pos_] == u'\n' || arena_[pos_] == u'\r') &&
                arena_[pos_] != first)
                ++pos_;
            if ((pos_ - end) * unitBytes_ != raw.end - raw.contentEnd)
                return false;
        } else {
            pos_ = end_ + 1;
        }
        return true;
    }
    // True when the whole text was used by the lines taken.
    bool finished() const { return !whole_ || pos_ >= end_; }

private:
    QString& arena_;
    bool whole_;
    LineDecoder decoder_;
    int unitBytes_;
    qsizetype pos_ = 0;
    qsizetype end_ = 0; // the end of the text the lines are taken from
};

} // namespace

GedReadResult GedFileReader::Read(const QString& path, GedDocument& out,
                                  const GedReadControl& control)
{
    GedReadResult result;
    const TextLookup english;
    const TextLookup* text = control.text ? control.text : &english;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        result.message = {text->GuiStr(QStringLiteral("Path/File Access Error.")),
                          file.errorString()};
        return result;
    }
    if (file.size() > qint64(0x7FFFFFFF)) {
        result.message = {
            text->GuiStr(QStringLiteral("The file is too large to open.")),
            text->GuiStr(QStringLiteral("Files of more than 2 GB cannot be opened."))};
        return result;
    }
    GedDocument doc;
    doc.fileName_ = path;
    doc.raw_ = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        result.message = {text->GuiStr(QStringLiteral("Path/File Access Error.")),
                          file.errorString()};
        return result;
    }
    file.close();
    DetectEncoding(doc.raw_, doc.encoding_, doc.charset_, doc.prefixLength_);
    doc.readEncoding_ = doc.encoding_;
    doc.readCharset_ = doc.charset_;
    const bool unicode = doc.charset_ == LineCharset::Utf8 ||
                         doc.charset_ == LineCharset::Utf16LE ||
                         doc.charset_ == LineCharset::Utf16BE;
    const auto startAgain = [&doc] {
        doc.lines_.resize(1);
        doc.lines_[0] = GedLineRec();
        doc.text_.clear();
    };
    bool byLine = false;
    for (;;) {
        bool mismatch = false;
        bool declined = true;
        if (!byLine && unicode && control.pieceBytes > 0 && doc.raw_.size() > control.pieceBytes) {
            declined = false;
            result = ReadPieces(doc, control, mismatch, declined);
            if (declined)
                startAgain();
        }
        if (declined)
            result = ReadLines(doc, control, byLine, mismatch);
        if (!mismatch || byLine)
            break;
        // The decoded text did not split as the bytes did: once more, line by line.
        byLine = true;
        startAgain();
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
        result.message = RefusalMessage(control, lineNumber, line);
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
        GedLineRec rec = LineRecord(doc, decoded, start, raw.start, raw.end - raw.contentEnd);
        if (rec.level < 0 || (previous != 0 && rec.level > previousLevel + 1))
            return refuse(decoded.sliced(LeadingBlanks(decoded)));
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
    FinishLines(doc);
    result.status = GedReadResult::Loaded;
    return result;
}

GedReadResult GedFileReader::ReadPieces(GedDocument& doc, const GedReadControl& control,
                                        bool& mismatch, bool& declined)
{
    GedReadResult result;
    const QByteArray& bytes = doc.raw_;
    const LineCharset charset = doc.charset_;
    const int unit = charset == LineCharset::Utf8 ? 1 : 2;
    const bool bigEndian = charset == LineCharset::Utf16BE;

    // The pieces: [edges[k], edges[k + 1]) of the bytes, each a run of whole lines.
    std::vector<qsizetype> edges{doc.prefixLength_};
    const qsizetype step = qMax<qsizetype>(control.pieceBytes, 2 * unit) / unit * unit;
    for (qsizetype at = doc.prefixLength_ + step; at < bytes.size(); at += step) {
        const qsizetype edge =
            PieceStart(bytes, qMax(at, edges.back()), bytes.size(), unit, bigEndian);
        if (edge < 0)
            break;
        if (edge > edges.back() && edge < bytes.size())
            edges.push_back(edge);
        at = edge;
    }
    edges.push_back(bytes.size());
    const size_t count = edges.size() - 1;

    struct Piece {
        qsizetype lines = 0;
        qsizetype textStart = 0;
        qsizetype textLength = 0;
        LineNo firstRow = 0;
        qint16 firstLevel = 0;
        qint16 lastLevel = 0;
        qsizetype refused = -1; // the line of the piece (from 0) that breaks the level rule
        bool mismatch = false;
        bool badLength = false;
        bool cancelled = false;
    };
    std::vector<Piece> parts(count);
    RunAllTasks(count, 0, [&](size_t k) {
        RawLineSplitter splitter(bytes, edges[k], unit, bigEndian, edges[k + 1]);
        RawLine raw;
        while (splitter.next(raw))
            ++parts[k].lines;
        parts[k].textLength = PromisedLength(bytes, edges[k], edges[k + 1], charset);
    });
    qsizetype text = 0;
    LineNo row = 1;
    for (Piece& part : parts) {
        part.textStart = text;
        part.firstRow = row;
        text += part.textLength;
        row += LineNo(part.lines);
    }
    const LineNo total = row - 1;
    if (total == 0) {
        declined = true; // nothing to split: one thread tells the empty file as it does
        return result;
    }
    doc.text_ = QString(text, Qt::Uninitialized);
    doc.lines_.assign(size_t(total) + 1, GedLineRec());

    std::atomic<qint64> bytesRead{0};
    std::atomic<int> percentShown{0};
    std::atomic<bool> stop{false};
    const auto report = [&](qint64 more) {
        const qint64 done = bytesRead += more;
        const int percent = int(qMin<qint64>(100, done * 100 / qMax<qsizetype>(1, bytes.size())));
        int shown = percentShown.load();
        while (percent > shown && !percentShown.compare_exchange_weak(shown, percent)) {
        }
        if (percent > shown && control.progress)
            control.progress(percent);
    };
    RunAllTasks(count, 0, [&](size_t k) {
        Piece& part = parts[k];
        QStringDecoder decoder(charset == LineCharset::Utf8      ? QStringConverter::Utf8
                               : charset == LineCharset::Utf16LE ? QStringConverter::Utf16LE
                                                                 : QStringConverter::Utf16BE,
                               QStringConverter::Flag::Stateless);
        QChar* at = doc.text_.data() + part.textStart;
        const QChar* end = decoder.appendToBuffer(
            at, QByteArrayView(bytes).sliced(edges[k], edges[k + 1] - edges[k]));
        if (end - at != part.textLength) {
            part.badLength = true;
            return;
        }
        RawLineSplitter splitter(bytes, edges[k], unit, bigEndian, edges[k + 1]);
        LineTexts texts(doc.text_, part.textStart, part.textStart + part.textLength, charset);
        RawLine raw;
        qint16 previousLevel = 0;
        qint64 unreported = 0;
        for (qsizetype i = 0; splitter.next(raw); ++i) {
            if ((i & 0xFFF) == 0xFFF) {
                if (stop || (control.cancel && control.cancel->load())) {
                    part.cancelled = true;
                    stop = true;
                    return;
                }
                report(unreported);
                unreported = 0;
            }
            qsizetype start = 0, finish = 0;
            if (!texts.next(bytes, raw, start, finish)) {
                part.mismatch = true;
                return;
            }
            const QStringView decoded = QStringView(doc.text_).sliced(start, finish - start);
            const LineNo line = part.firstRow + LineNo(i);
            GedLineRec& rec = doc.lines_[size_t(line)];
            rec = LineRecord(doc, decoded, start, raw.start, raw.end - raw.contentEnd);
            rec.PrevLine = line - 1;
            rec.NextLine = line + 1;
            if (i == 0)
                part.firstLevel = rec.level;
            if (rec.level < 0 || (i > 0 && rec.level > previousLevel + 1)) {
                part.refused = i;
                return;
            }
            previousLevel = rec.level;
            unreported += raw.end - raw.start;
        }
        if (!texts.finished())
            part.mismatch = true;
        part.lastLevel = previousLevel;
        report(unreported);
    });

    for (const Piece& part : parts)
        if (part.badLength) {
            declined = true;
            return result;
        }
    // The pieces in the file's order: the first fault found is the one a single reading finds.
    for (size_t k = 0; k < count; ++k) {
        const Piece& part = parts[k];
        const bool levelJump = k > 0 && part.lines > 0 && part.firstLevel >= 0 &&
                               part.firstLevel > parts[k - 1].lastLevel + 1;
        if (part.mismatch && !levelJump) {
            mismatch = true;
            return result;
        }
        if (levelJump || part.refused >= 0) {
            const LineNo line = part.firstRow + LineNo(levelJump ? 0 : part.refused);
            result.status = GedReadResult::Refused;
            result.refusedLine = line;
            result.message = RefusalMessage(control, line, doc.text(line));
            return result;
        }
        if (part.cancelled) {
            result.status = GedReadResult::Cancelled;
            return result;
        }
    }
    doc.lines_[0].NextLine = 1;
    doc.lines_[size_t(total)].NextLine = 0;
    // New lines end as the file's first line does.
    doc.fileLineEnd_ = EncodeLine(u"\r\n", doc.charset_);
    for (LineNo line = 1; line <= total; ++line) {
        const GedLineRec& rec = doc.lines_[size_t(line)];
        if (rec.endBytes) {
            const qsizetype next =
                line < total ? doc.lines_[size_t(line) + 1].rawStart : bytes.size();
            doc.fileLineEnd_ = bytes.sliced(next - rec.endBytes, rec.endBytes);
            break;
        }
    }
    FinishLines(doc);
    result.status = GedReadResult::Loaded;
    return result;
}

GedLineRec GedFileReader::LineRecord(GedDocument& doc, QStringView decoded, qsizetype start,
                                     qsizetype rawStart, qsizetype endBytes)
{
    const qsizetype blanks = LeadingBlanks(decoded);
    const QStringView text = decoded.sliced(blanks);
    GedLineRec rec;
    rec.textStart = qint32(start + blanks);
    rec.textLength = qint32(text.size());
    rec.rawStart = qint32(rawStart);
    rec.endBytes = quint8(endBytes);
    doc.setParts(rec, text);
    if (rec.level >= 0)
        rec.canonical = IsCanonical(text, rec);
    return rec;
}

void GedFileReader::FinishLines(GedDocument& doc)
{
    doc.fileLines_ = LineNo(doc.lines_.size() - 1);
    // Letters whose capital is a plain Latin letter (dotless i, long s) hide from a search of
    // the file's text without regard to case: their lines are searched one by one.
    const QStringView all = doc.text_;
    for (qsizetype at = IndexOfEither(all, u'\u0131', u'\u017F'); at >= 0;
         at = IndexOfEither(all, u'\u0131', u'\u017F', at + 1))
        if (const LineNo row = doc.fileRowAt(at))
            doc.lines_[size_t(row)].canonical = false;
}

} // namespace rw::textedit
