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

#include <vector>

namespace rw {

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

} // namespace rw
