/*
 * Appends XML as UTF-8 bytes to the end of a byte array. Run text, attribute strings and element
 * text all pass through EscapeXml(), while AppendFilled() sets ready pieces into a template.
 * XmlWriter leaves a tag without its closing bracket until a later call shows whether attributes,
 * content or an end follow; tag_ remembers that state and open_ the names still to be ended.
 */
#include "output/docx/XmlWriter.h"

#include <charconv>

namespace rw {

namespace {

// The bytes of a character that needs no entity and is allowed in XML, below U+0080.
bool IsPlainAscii(char16_t c)
{
    return c >= 0x20 && c < 0x80 && c != u'<' && c != u'>' && c != u'&' && c != u'"';
}

// For U+0080 and above only, as a lower code would also get two bytes. U+00E9 gives C3 A9; the
// last six bits are written alike for every length.
void AppendUtf8(QByteArray& out, char32_t c)
{
    char bytes[4];
    qsizetype n = 0;
    if (c < 0x800) {
        bytes[n++] = char(0xC0 | (c >> 6));
    } else if (c < 0x10000) {
        bytes[n++] = char(0xE0 | (c >> 12));
        bytes[n++] = char(0x80 | ((c >> 6) & 0x3F));
    } else {
        bytes[n++] = char(0xF0 | (c >> 18));
        bytes[n++] = char(0x80 | ((c >> 12) & 0x3F));
        bytes[n++] = char(0x80 | ((c >> 6) & 0x3F));
    }
    bytes[n++] = char(0x80 | (c & 0x3F));
    AppendBytes(out, bytes, n);
}

// Escapes the text from p up to its end or, in a run, up to its next tab or line end, and
// answers where it stopped.
template <bool InRun>
const char16_t* EscapeXml(QByteArray& out, const char16_t* p, const char16_t* const end,
                          bool attribute)
{
    while (p < end) {
        // Most report text is plain ASCII: copy it a stretch at a time.
        const char16_t* plain = p;
        while (p < end && IsPlainAscii(*p))
            ++p;
        if (p > plain) {
            const qsizetype n = p - plain;
            const qsizetype at = out.size();
            // Grown once for the whole stretch; the pointer is taken afterwards, since resizing
            // may move the bytes.
            out.resize(at + n);
            char* d = out.data() + at;
            for (qsizetype i = 0; i < n; ++i)
                d[i] = char(plain[i]);
        }
        if (p == end)
            break;
        const char16_t c = *p;
        // The separator is left unread for AppendRunText(), which makes an element of it.
        if (InRun && (c == u'\t' || c == u'\n' || c == u'\r'))
            return p;
        ++p;
        switch (c) {
        case u'<':
            AppendBytes(out, "&lt;");
            break;
        case u'>':
            AppendBytes(out, "&gt;");
            break;
        case u'&':
            AppendBytes(out, "&amp;");
            break;
        case u'"':
            AppendBytes(out, "&quot;");
            break;
        case u'\t':
            // An XML parser turns a bare tab or line feed in an attribute into a space, so there
            // they are written as references.
            AppendBytes(out, attribute ? std::string_view("&#9;") : std::string_view("\t"));
            break;
        case u'\n':
            AppendBytes(out, attribute ? std::string_view("&#10;") : std::string_view("\n"));
            break;
        case u'\r':
            AppendBytes(out, "&#13;"); // a bare CR in text would be read as a line feed
            break;
        default:
            if (c < 0x20 || c == 0xFFFE || c == 0xFFFF)
                break; // not an XML character
            if (QChar::isHighSurrogate(c)) {
                // The second half is consumed only when it fits; otherwise it is read next as a
                // character of its own. D83D DE00 becomes U+1F600.
                if (p < end && QChar::isLowSurrogate(*p))
                    AppendUtf8(out, QChar::surrogateToUcs4(c, *p++));
                break; // a lone surrogate is left out
            }
            if (QChar::isLowSurrogate(c))
                break;
            AppendUtf8(out, c);
        }
    }
    return end;
}

} // namespace

void AppendXmlEscaped(QByteArray& out, QStringView text, bool attribute)
{
    EscapeXml<false>(out, text.utf16(), text.utf16() + text.size(), attribute);
}

void AppendRunText(QByteArray& out, QStringView text)
{
    const char16_t* p = text.utf16();
    const char16_t* const end = p + text.size();
    // "b", CR, LF, "c" gives text, break, text: the CR writes nothing because an LF follows, the
    // empty piece between them is cut off again, and the LF makes the break.
    for (;;) {
        const qsizetype at = out.size();
        AppendBytes(out, "<w:t xml:space=\"preserve\">");
        const qsizetype opened = out.size();
        p = EscapeXml<true>(out, p, end, false);
        if (out.size() == opened)
            out.truncate(at); // nothing in it that XML can carry
        else
            AppendBytes(out, "</w:t>");
        if (p == end)
            return;
        const char16_t c = *p++;
        if (c == u'\t')
            AppendBytes(out, "<w:tab/>");
        else if (c == u'\n' || p == end || *p != u'\n')
            AppendBytes(out, "<w:br/>"); // CR LF is one break
    }
}

namespace {

// The decimal digits of a number, held in place.
class Digits {
public:
    Digits() = default;
    explicit Digits(qint64 value)
        : size_(size_t(std::to_chars(digits_, digits_ + sizeof digits_, value).ptr - digits_))
    {
    }
    std::string_view view() const { return {digits_, size_}; }

private:
    // The longest qint64 has 19 digits and a sign, so it fits. view() points in here and holds
    // only as long as the object.
    char digits_[24];
    size_t size_ = 0;
};

} // namespace

// Each '#' takes the next hole in order; those left when the holes run out stay as they are. Hole
// texts go in unescaped, so they must be XML already.
void AppendFilled(QByteArray& out, std::string_view xml, std::initializer_list<XmlHole> holes)
{
    auto hole = holes.begin();
    for (;;) {
        const size_t at = xml.find('#');
        if (at == std::string_view::npos || hole == holes.end()) {
            AppendBytes(out, xml);
            return;
        }
        const Digits number = hole->isText ? Digits() : Digits(hole->number);
        AppendPieces(out, {xml.substr(0, at), hole->isText ? hole->text : number.view()});
        ++hole;
        xml.remove_prefix(at + 1);
    }
}

void XmlWriter::writeStartDocument()
{
    AppendBytes(out_, "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>");
}

void XmlWriter::closeTag()
{
    if (tag_ == Tag::Start)
        AppendByte(out_, '>');
    else if (tag_ == Tag::Empty)
        AppendBytes(out_, "/>");
    tag_ = Tag::None;
}

void XmlWriter::writeStartElement(QLatin1String name)
{
    closeTag();
    AppendPieces(out_, {"<", {name.data(), size_t(name.size())}});
    // The name is kept as a view: its characters must live until the element is ended.
    open_.push_back(name);
    tag_ = Tag::Start;
}

// Not put on open_, so it takes no writeEndElement(); that call would end the element around it.
void XmlWriter::writeEmptyElement(QLatin1String name)
{
    closeTag();
    AppendPieces(out_, {"<", {name.data(), size_t(name.size())}});
    tag_ = Tag::Empty;
}

// Must come while the tag is still unclosed, as it writes straight to the end of the output.
void XmlWriter::writeAttribute(QLatin1String name, QStringView value)
{
    AppendPieces(out_, {" ", {name.data(), size_t(name.size())}, "=\""});
    AppendXmlEscaped(out_, value, true);
    AppendByte(out_, '"');
}

void XmlWriter::writeAttribute(QLatin1String name, qint64 value)
{
    AppendPieces(out_,
                 {" ", {name.data(), size_t(name.size())}, "=\"", Digits(value).view(), "\""});
}

void XmlWriter::writeCharacters(QStringView text)
{
    // Done even for empty text, so writeTextElement() then gives a start and an end tag, not the
    // short form.
    closeTag();
    AppendXmlEscaped(out_, text, false);
}

void XmlWriter::writeTextElement(QLatin1String name, QStringView text)
{
    writeStartElement(name);
    writeCharacters(text);
    writeEndElement();
}

void XmlWriter::writeEndElement()
{
    if (open_.empty())
        return;
    const QLatin1String name = open_.back();
    open_.pop_back();
    if (tag_ == Tag::Start) {
        AppendBytes(out_, "/>");
        tag_ = Tag::None;
        return;
    }
    closeTag();
    AppendPieces(out_, {"</", {name.data(), size_t(name.size())}, ">"});
}

void XmlWriter::writeEndDocument()
{
    while (!open_.empty())
        writeEndElement();
    // Needed when an empty element was written last with nothing open around it: the loop does not
    // reach it.
    closeTag();
    AppendByte(out_, '\n');
}

} // namespace rw
