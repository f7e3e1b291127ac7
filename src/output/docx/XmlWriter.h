// XmlWriter: UTF-8 XML appended straight to a byte array, for the parts of a Word document.
// It reads like QXmlStreamWriter (a start tag stays open for its attributes; an element ended
// with nothing in it closes as "<a/>") but writes into the array with one escaping routine and
// no device between, which matters for a body of millions of small runs and paragraphs.
//
// Element and attribute names are our own literals and are written as they stand; the writer
// keeps a view of each open element's name, so a name must outlive its element. Text and
// attribute values are escaped, and characters that XML 1.0 cannot carry are left out.
#pragma once

#include <QByteArray>
#include <QLatin1String>
#include <QStringView>

#include <cstring>
#include <initializer_list>
#include <string_view>
#include <vector>

namespace rw {

// Appends bytes at the end of out. QByteArray::append takes its general insertion road, which
// costs several times the copy for the few bytes of a tag; resizing grows the array as appending
// does (geometrically), so the body of a large document is still copied only a few times.
inline void AppendBytes(QByteArray& out, const char* data, qsizetype size)
{
    const qsizetype at = out.size();
    out.resize(at + size);
    std::memcpy(out.data() + at, data, size_t(size));
}

inline void AppendBytes(QByteArray& out, std::string_view bytes)
{
    AppendBytes(out, bytes.data(), qsizetype(bytes.size()));
}

// Appends the pieces in turn with one resizing of out: a tag or an attribute is several.
inline void AppendPieces(QByteArray& out, std::initializer_list<std::string_view> pieces)
{
    size_t total = 0;
    for (const std::string_view piece : pieces)
        total += piece.size();
    const qsizetype at = out.size();
    out.resize(at + qsizetype(total));
    char* to = out.data() + at;
    for (const std::string_view piece : pieces) {
        if (!piece.empty())
            std::memcpy(to, piece.data(), piece.size());
        to += piece.size();
    }
}

// A literal of our own mark-up.
template <size_t N> inline void AppendBytes(QByteArray& out, const char (&literal)[N])
{
    AppendBytes(out, literal, qsizetype(N - 1));
}

inline void AppendBytes(QByteArray& out, const QByteArray& bytes)
{
    AppendBytes(out, bytes.constData(), bytes.size());
}

inline void AppendByte(QByteArray& out, char c)
{
    const qsizetype at = out.size();
    out.resize(at + 1);
    out.data()[at] = c;
}

class XmlWriter {
public:
    explicit XmlWriter(QByteArray& out) : out_(out) {}

    // The declaration of a standalone UTF-8 document.
    void writeStartDocument();
    void writeStartElement(QLatin1String name);
    void writeEmptyElement(QLatin1String name);
    // An attribute of the start or empty tag just written.
    void writeAttribute(QLatin1String name, QStringView value);
    void writeAttribute(QLatin1String name, qint64 value);
    void writeCharacters(QStringView text);
    void writeTextElement(QLatin1String name, QStringView text);
    void writeEndElement();
    // Ends every element still open.
    void writeEndDocument();

    // The array, for mark-up the caller writes itself (well-formed and balanced): a start tag
    // still open for attributes is closed first.
    QByteArray& markup()
    {
        closeTag();
        return out_;
    }

    // The bytes written so far, a start tag still open for attributes as it stands.
    qsizetype size() const { return out_.size(); }
    // Goes on where other ended, its elements open and its tag as it left them: mark-up that
    // other wrote continues in this writer's array.
    void continueFrom(const XmlWriter& other)
    {
        open_ = other.open_;
        tag_ = other.tag_;
    }
    // Whether an element or a tag is open.
    bool idle() const { return open_.empty() && tag_ == Tag::None; }

private:
    void closeTag();

    QByteArray& out_;
    std::vector<QLatin1String> open_;
    enum class Tag : quint8 { None, Start, Empty } tag_ = Tag::None;
};

// Appends text as UTF-8 XML: "<", ">", "&" and '"' as entities (and in an attribute tabs and
// line ends as character references, so they survive attribute normalisation), the characters
// XML cannot carry left out.
void AppendXmlEscaped(QByteArray& out, QStringView text, bool attribute);

// Appends the content of a Word run: the text between tabs and line ends as text elements
// (escaped, left out where nothing in it is left), each tab as its element and each line end
// as a break (CR LF as one).
void AppendRunText(QByteArray& out, QStringView text);

// A hole of an XML template: a number, or a piece of mark-up of our own.
struct XmlHole {
    XmlHole(qint64 n) : number(n) {}
    XmlHole(int n) : number(n) {}
    XmlHole(std::string_view markup) : text(markup), isText(true) {}
    XmlHole(const char* markup) : text(markup), isText(true) {}
    qint64 number = 0;
    std::string_view text;
    bool isText = false;
};

// Appends the template xml with each '#' in it filled in by the next hole, in turn: mark-up
// that is the same every time but for a few numbers, written without building it each time.
void AppendFilled(QByteArray& out, std::string_view xml, std::initializer_list<XmlHole> holes);

} // namespace rw
