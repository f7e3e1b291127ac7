// PdfFormat: how numbers and strings are spelled in the file.
#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>

#include <charconv>
#include <cstring>
#include <utility>
#include <vector>

namespace rw::pdf {

// Rounded half away from zero to three decimals, in single precision.
float Round3(float value);

// At most seven significant digits and three decimals, no exponent, "." as decimal point
// whatever the locale: 595.2756 -> "595.276", 12345.678 -> "12345.68", -0.0004 -> "0".
QByteArray FmtNum(double value);
// The same number appended to out, for the content lines written by the million.
void AppendNum(QByteArray& out, double value);
// The most characters WriteNum writes.
constexpr int MaxNumChars = 48;
// The same number written at out; returns the end of what it wrote.
char* WriteNum(char* out, double value);
// A position to a millionth, without trailing zeros (at most MaxNumChars characters): text laid
// out by another program lands where it was placed (a 64th of a point needs six decimals), and
// readers that join words by the gaps between them see the gaps it made.
char* WriteFine(char* out, double value);

// The body of a literal string: "\", "(", ")", CR and LF escaped.
QByteArray EscapeText(const QByteArray& bytes);
void AppendEscaped(QByteArray& out, const QByteArray& bytes);

// Appends bytes at the end of out: QByteArray::append takes the general insertion road, several
// times the copy for the few bytes a writer's call adds; resizing grows out as appending does.
inline void AppendView(QByteArray& out, QByteArrayView bytes)
{
    if (bytes.isEmpty()) // an empty view may hold no pointer, which memcpy must not be given
        return;
    const qsizetype at = out.size();
    out.resize(at + bytes.size());
    std::memcpy(out.data() + at, bytes.data(), size_t(bytes.size()));
}

// Appends the pieces of a line to a byte array through room reserved at its end once, for the
// content lines written by the million: one size check a line instead of one a piece. The room
// must hold all that is written; the array keeps what was written when the writer goes.
class RoomWriter {
public:
    RoomWriter(QByteArray& out, qsizetype room) : out_(out), start_(out.size())
    {
        out_.resize(start_ + room);
        next_ = out_.data() + start_;
        end_ = next_ + room;
    }
    ~RoomWriter() { out_.resize(next_ - out_.constData()); }
    RoomWriter(const RoomWriter&) = delete;
    RoomWriter& operator=(const RoomWriter&) = delete;

    void put(char c)
    {
        Q_ASSERT(next_ < end_);
        *next_++ = c;
    }
    // A string literal, its length known when compiling.
    template <size_t N> void put(const char (&literal)[N])
    {
        static_assert(N > 0);
        Q_ASSERT(literal[N - 1] == '\0' && next_ + (N - 1) <= end_);
        std::memcpy(next_, literal, N - 1);
        next_ += N - 1;
    }
    void put(QByteArrayView bytes)
    {
        Q_ASSERT(next_ + bytes.size() <= end_);
        if (bytes.isEmpty()) // as in AppendView
            return;
        std::memcpy(next_, bytes.data(), size_t(bytes.size()));
        next_ += bytes.size();
    }
    void num(double value)
    {
        Q_ASSERT(next_ + MaxNumChars <= end_);
        next_ = WriteNum(next_, value);
    }
    void fine(double value)
    {
        Q_ASSERT(next_ + MaxNumChars <= end_);
        next_ = WriteFine(next_, value);
    }
    // At most 20 characters.
    void integer(qint64 value)
    {
        Q_ASSERT(next_ + 20 <= end_);
        next_ = std::to_chars(next_, next_ + 20, value).ptr;
    }
    // A byte of a literal string's body, escaped as EscapeText does: at most two characters.
    void escaped(char c)
    {
        Q_ASSERT(next_ + 2 <= end_);
        switch (c) {
        case '\\':
        case '(':
        case ')':
            *next_++ = '\\';
            *next_++ = c;
            break;
        case '\r':
            *next_++ = '\\';
            *next_++ = 'r';
            break;
        case '\n':
            *next_++ = '\\';
            *next_++ = 'n';
            break;
        default:
            *next_++ = c;
        }
    }

private:
    QByteArray& out_;
    qsizetype start_;
    char* next_;
    char* end_;
};

// A ToUnicode map for readers that extract text: each code, of codeBytes bytes, and the letters
// it shows.
QByteArray ToUnicodeMap(int codeBytes, const std::vector<std::pair<quint32, QString>>& codes);

// A PDF name's body: regular characters as they are, every other byte (blanks, delimiters,
// "#", anything outside printable ASCII) as #xx of its UTF-8 bytes.
QByteArray PdfName(const QString& name);
void AppendPdfName(QByteArray& out, QStringView name);
// The same of a name's UTF-8 bytes.
void AppendPdfNameBytes(QByteArray& out, QByteArrayView name);

// The number at the start of a text ("+3x" -> 3, "-2.5" -> -2.5, "abc" -> 0).
double LeadingNumber(const QString& text);

// A colour argument in its normal form: "#RRGGBB" (from "#..", a grey "%p", "@r;g;b",
// "@c;m;y;k" or one of the colour names), a pattern name in upper case, or empty.
QString ParseColor(const QString& color);
// The colour that paints an uncoloured pattern: the normalised part after ";" of a pattern
// name ("GRID;RED" gives "#FF0000"), empty for a plain colour or a name alone.
QString PatternColor(const QString& color);
// Whether two strings are copies of one: the same text, known without a look at its letters.
// A page sets the same few colours hundreds of times, and the writer keeps each as the string
// it was given last, so that the next time it is known at a glance.
inline bool SameCopy(const QString& a, const QString& b)
{
    return a.constData() == b.constData() && a.size() == b.size();
}

// A date as the information dictionary writes it: D:YYYYMMDDHHmmSS with the zone offset
// (+HH'mm', or Z for UTC).

QByteArray PdfDate(const QDateTime& local);
// The same moment in ISO 8601 for the metadata packet: YYYY-MM-DDTHH:mm:SS+HH:mm.
QString IsoDate(const QDateTime& local);

} // namespace rw::pdf
