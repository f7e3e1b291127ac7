// The XML writer of the Word parts against QXmlStreamWriter, its reference: the same elements,
// attributes and text give the same bytes, and what XML cannot carry is left out rather than
// written.
#include "output/docx/XmlWriter.h"

#include <gtest/gtest.h>

#include <QXmlStreamWriter>

#include <string>
#include <vector>

namespace {

using namespace rw;

// Characters XML 1.0 cannot carry, as QXmlStreamWriter must not be given them.
QString WithoutNonXml(const QString& text)
{
    QString out;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        // A surrogate pair is copied whole and the index moves past its low half, so U+1F600
        // survives as D83D DE00. A half without its partner falls to the next branch, which drops
        // it.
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
    // The attribute after an empty element belongs to that element: w:pos must land in the w:tab
    // tag, so the tag cannot be finished before the next call is known.
    w.writeEmptyElement(QLatin1String("w:tab"));
    w.writeAttribute(QLatin1String("w:pos"), QStringLiteral("720"));
    w.writeStartElement(QLatin1String("w:r"));
    w.writeEndElement();
    w.writeTextElement(QLatin1String("w:t"), value);
    w.writeTextElement(QLatin1String("w:t"), QString());
    w.writeStartElement(QLatin1String("w:r"));
    w.writeCharacters(value);
    // The document ends with this empty element just begun and with w:r and w:p still open;
    // writeEndDocument has to finish all three.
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
        // WriteSample calls both writers by the same names and arguments. The adapter gives Qt's
        // writer a writeStartDocument without arguments, which passes version 1.0 and standalone
        // so that the two declarations can match.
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
        // Qt's writer gets the cleaned text and XmlWriter the raw one, so equal bytes show that
        // XmlWriter does the dropping itself: the lone 0xD800 between two spaces leaves just the
        // two spaces.
        WriteSample(adapter, WithoutNonXml(value));

        EXPECT_EQ(ours, reference) << value.toStdString();
    }
}

TEST(XmlWriter, CarriageReturnsAndAttributeWhitespaceSurviveAReader)
{
    // An XML reader turns a raw carriage return and line feed into one line feed, and raw tabs and
    // line feeds in an attribute into spaces. Hence the line feed stays raw in text, while in an
    // attribute both it and the tab become character references.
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

// A run's text in one pass reads as the text split at its tabs and line ends, each piece
// escaped as a text element of its own where anything of it is left.
TEST(XmlWriter, RunTextIsItsPiecesBetweenTabsAndBreaks)
{
    const auto reference = [](const QString& text) {
        QByteArray out;
        qsizetype from = 0;
        // Writes the text from the last mark up to the given index. Emptiness is tested after
        // escaping, since a piece of nothing but dropped characters, such as the two controls
        // before the tab below, must give no element.
        const auto piece = [&](qsizetype to) {
            QByteArray escaped;
            AppendXmlEscaped(escaped, QStringView(text).mid(from, to - from), false);
            if (!escaped.isEmpty())
                out += "<w:t xml:space=\"preserve\">" + escaped + "</w:t>";
        };
        for (qsizetype i = 0; i < text.size(); ++i) {
            const QChar c = text[i];
            if (c != u'\t' && c != u'\n' && c != u'\r')
                continue;
            piece(i);
            from = i + 1;
            // Of a carriage return and line feed together, the return writes nothing and the feed
            // writes the break, so "line\r\nnext" gets one break. A return before another
            // character or at the end of the text gets its own.
            if (c == u'\t')
                out += "<w:tab/>";
            else if (c == u'\n' || i + 1 >= text.size() || text[i + 1] != u'\n')
                out += "<w:br/>";
        }
        // The last piece has no mark after it to set it off; a text ending in a tab leaves it
        // empty and adds nothing.
        piece(text.size());
        return out;
    };
    const QString texts[] = {
        QString(),
        QStringLiteral("plain"),
        QStringLiteral("a\tb"),
        QStringLiteral("\t\tx\t"),
        QStringLiteral("line\r\nnext\rthird\nfourth\n\n"),
        QStringLiteral("\r"),
        QStringLiteral("<tag> & \"quote\""),
        QStringLiteral("Ødegård – 山田 😀 end"),
        QStringLiteral("\x01\x02\tonly controls before the tab"),
        QString(QChar(0xD800)) + QStringLiteral("\t") + QChar(0xDC00) + QChar(0xFFFE) +
            QStringLiteral("\n") + QChar(0xFFFF),
        QStringLiteral("x") + QChar(0xD83D) + QStringLiteral("y\r\n") + QChar(0xDE00),
    };
    for (const QString& text : texts) {
        QByteArray out = "kept";
        AppendRunText(out, text);
        EXPECT_EQ(out, "kept" + reference(text)) << text.toStdString();
    }
}

// Each '#' of a template takes the next hole, a number or mark-up, while holes are left; a
// template of many holes is filled as one of few is, and a number attribute reads as its text.
TEST(XmlWriter, TemplatesAreFilledHoleByHole)
{
    const auto reference = [](std::string_view xml, const std::vector<XmlHole>& holes) {
        std::string out;
        size_t next = 0;
        for (const char c : xml) {
            // Once the holes are used up a '#' is an ordinary character: two marks with the single
            // hole 7 give x="7" y="#". Holes left over at the end are ignored.
            if (c != '#' || next == holes.size()) {
                out += c;
                continue;
            }
            const XmlHole& hole = holes[next++];
            out += hole.isText ? std::string(hole.text) : std::to_string(hole.number);
        }
        return QByteArray::fromStdString(out);
    };
    constexpr std::string_view unit = "<a x=\"#\"/>";
    std::string many;
    std::vector<XmlHole> manyHoles;
    for (int i = 0; i < 40; ++i) {
        many += unit;
        // Text and negative numbers of differing length are mixed, so that a wrong size or
        // position in a long fill shows: hole 0 is "t", hole 1 is -1000003, hole 2 is -2000006.
        manyHoles.push_back(i % 3 == 0 ? XmlHole("t") : XmlHole(qint64(i) * -1000003));
    }
    // The last case holds a view into 'many', which must stay alive and unchanged while the cases
    // are used. The number -9000000000 does not fit in 32 bits, and the mark-up beside it goes in
    // unescaped.
    struct Case {
        std::string_view xml;
        std::vector<XmlHole> holes;
    } cases[] = {
        {"<a/>", {}},
        {"<a x=\"#\" y=\"#\"/>", {7}},
        {"<a x=\"#\"/>", {7, 8}},
        {"##", {qint64(-9000000000), "<b/>"}},
        {many, manyHoles},
    };
    for (const Case& c : cases) {
        QByteArray out("<p>");
        switch (c.holes.size()) {
        case 0:
            AppendFilled(out, c.xml, {});
            break;
        case 1:
            AppendFilled(out, c.xml, {c.holes[0]});
            break;
        case 2:
            AppendFilled(out, c.xml, {c.holes[0], c.holes[1]});
            break;
        default: {
            // forty holes through the same call
            QByteArray whole("<p>");
            // Two calls of twenty holes each. A unit is ten characters with one mark, so the
            // second call takes characters 200 to 399 and holes 20 to 39. The number of holes must
            // be a multiple of twenty, or h[19] would read past the vector.
            for (size_t i = 0; i < c.holes.size(); i += 20) {
                const std::string_view part = c.xml.substr(i * unit.size(), 20 * unit.size());
                const XmlHole* h = c.holes.data() + i;
                AppendFilled(whole, part, {h[0],  h[1],  h[2],  h[3],  h[4],  h[5],  h[6],
                                           h[7],  h[8],  h[9],  h[10], h[11], h[12], h[13],
                                           h[14], h[15], h[16], h[17], h[18], h[19]});
            }
            out = whole;
        }
        }
        EXPECT_EQ(out, "<p>" + reference(c.xml, c.holes)) << c.xml;
    }

    // The number overload of writeAttribute must give the same bytes as the string, sign included.
    QByteArray number;
    XmlWriter w(number);
    w.writeEmptyElement(QLatin1String("w:ind"));
    w.writeAttribute(QLatin1String("w:left"), qint64(-720));
    w.writeEndDocument();
    QByteArray text;
    XmlWriter t(text);
    t.writeEmptyElement(QLatin1String("w:ind"));
    t.writeAttribute(QLatin1String("w:left"), QStringLiteral("-720"));
    t.writeEndDocument();
    EXPECT_EQ(number, text);
}

} // namespace
