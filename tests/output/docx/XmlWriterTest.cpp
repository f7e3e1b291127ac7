// The XML writer of the Word parts against QXmlStreamWriter, its reference: the same elements,
// attributes and text give the same bytes, and what XML cannot carry is left out rather than
// written.
#include "output/docx/XmlWriter.h"

#include <gtest/gtest.h>

#include <QXmlStreamWriter>

namespace {

using namespace rw;

// Characters XML 1.0 cannot carry, as QXmlStreamWriter must not be given them.
QString WithoutNonXml(const QString& text)
{
    QString out;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            out += c;
            out += text[++i];
        } else if (!c.isSurrogate() && (c.unicode() >= 0x20 || c == u'\t' || c == u'\n') &&
                   c.unicode() < 0xFFFE) {
            out += c;
        }
    }
    return out;
}

// One document through either writer: nested, empty and ended-at-once elements, an attribute
// and text, both holding value.
template <typename Writer> void WriteSample(Writer& w, const QString& value)
{
    w.writeStartDocument();
    w.writeStartElement(QLatin1String("w:p"));
    w.writeAttribute(QLatin1String("w:val"), value);
    w.writeEmptyElement(QLatin1String("w:tab"));
    w.writeAttribute(QLatin1String("w:pos"), QStringLiteral("720"));
    w.writeStartElement(QLatin1String("w:r"));
    w.writeEndElement();
    w.writeTextElement(QLatin1String("w:t"), value);
    w.writeTextElement(QLatin1String("w:t"), QString());
    w.writeStartElement(QLatin1String("w:r"));
    w.writeCharacters(value);
    w.writeEmptyElement(QLatin1String("w:br"));
    w.writeEndDocument();
}

TEST(XmlWriter, WritesWhatQtsWriterWrites)
{
    const QString cases[] = {
        QStringLiteral("plain words"),
        QStringLiteral("<b> & \"quoted\" 'single' a>b"),
        QStringLiteral("tab\there, line\nfeed"),
        QStringLiteral("Kraków, Małopolskie; Ελλάδα; 東京"),
        QStringLiteral("astral \U0001F600 and \U00010348"),
        QStringLiteral("bell\a, escape\x1b, null") + QChar(0) + QStringLiteral("end"),
        QStringLiteral("lone ") + QChar(0xD800) + QStringLiteral(" high, ") + QChar(0xDC00) +
            QStringLiteral(" low, end ") + QChar(0xD83D),
        QStringLiteral("non-characters ") + QChar(0xFFFE) + QChar(0xFFFF) + QStringLiteral(" ok"),
        QString(),
    };
    for (const QString& value : cases) {
        QByteArray ours;
        XmlWriter mine(ours);
        WriteSample(mine, value);

        QByteArray reference;
        QXmlStreamWriter qt(&reference);
        struct Adapter {
            QXmlStreamWriter& w;
            void writeStartDocument() { w.writeStartDocument(QStringLiteral("1.0"), true); }
            void writeStartElement(QLatin1String n) { w.writeStartElement(n); }
            void writeEmptyElement(QLatin1String n) { w.writeEmptyElement(n); }
            void writeAttribute(QLatin1String n, const QString& v) { w.writeAttribute(n, v); }
            void writeTextElement(QLatin1String n, const QString& v) { w.writeTextElement(n, v); }
            void writeCharacters(const QString& v) { w.writeCharacters(v); }
            void writeEndElement() { w.writeEndElement(); }
            void writeEndDocument() { w.writeEndDocument(); }
        } adapter{qt};
        WriteSample(adapter, WithoutNonXml(value));

        EXPECT_EQ(ours, reference) << value.toStdString();
    }
}

TEST(XmlWriter, CarriageReturnsAndAttributeWhitespaceSurviveAReader)
{
    struct Case {
        QString text;
        bool attribute;
        QByteArray written;
    } cases[] = {
        {QStringLiteral("a\r\nb"), false, "a&#13;\nb"},
        {QStringLiteral("a\r\nb\tc"), true, "a&#13;&#10;b&#9;c"},
        {QStringLiteral("1 < 2"), true, "1 &lt; 2"},
    };
    for (const Case& c : cases) {
        QByteArray out;
        AppendXmlEscaped(out, c.text, c.attribute);
        EXPECT_EQ(out, c.written) << c.text.toStdString();
    }
}

} // namespace
