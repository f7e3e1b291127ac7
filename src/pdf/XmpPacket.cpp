/*
 * Builds the XMP metadata packet of a PDF as one byte array. WriteMetadata escapes the text
 * fields, formats the creation time once, sets both into a fixed list of RDF lines and wraps the
 * joined UTF-8 text in the packet header. The header states a length, so it is put together last,
 * when the size of the body is known.
 */
#include "pdf/XmpPacket.h"

#include "pdf/PdfFormat.h"

#include <QStringList>

namespace rw::pdf {

QByteArray WriteMetadata(const DocumentInfo& info)
{
    // Escapes angle brackets, ampersands and double quotes but leaves a single quote as it is: the
    // result may stand between tags, as below, but not inside the single-quoted attributes.
    const auto x = [](const QString& s) { return s.toHtmlEscaped(); };
    const QString producer = x(info.producer), author = x(info.author), creator = x(info.creator),
                  title = x(info.title), subject = x(info.subject), keywords = x(info.keywords);
    // One time serves as creation, modification and metadata date, so the three agree.
    const QString date = IsoDate(info.created);
    const QString pdfNs = QStringLiteral("http://ns.adobe.com/pdf/1.3/");
    const QString xapNs = QStringLiteral("http://ns.adobe.com/xap/1.0/");
    const QString dcNs = QStringLiteral("http://purl.org/dc/elements/1.1/");
    const QStringList lines{
        QStringLiteral("<rdf:RDF xmlns:rdf='http://www.w3.org/1999/02/22-rdf-syntax-ns#' "
                       "xmlns:iX='http://ns.adobe.com/iX/1.0/'>"),
        " <rdf:Description about='' xmlns='" + pdfNs + "' xmlns:pdf='" + pdfNs + "'>",
        "  <pdf:Producer>" + producer + "</pdf:Producer>",
        "  <pdf:Author>" + author + "</pdf:Author>",
        "  <pdf:Creator>" + creator + "</pdf:Creator>",
        "  <pdf:ModDate>" + date + "</pdf:ModDate>",
        "  <pdf:Title>" + title + "</pdf:Title>",
        "  <pdf:CreationDate>" + date + "</pdf:CreationDate>",
        "  <pdf:Subject>" + subject + "</pdf:Subject>",
        "  <pdf:Keywords>" + keywords + "</pdf:Keywords>",
        QStringLiteral(" </rdf:Description>"),
        " <rdf:Description about='' xmlns='" + xapNs + "' xmlns:xap='" + xapNs + "'>",
        "  <xap:Author>" + author + "</xap:Author>",
        "  <xap:ModifyDate>" + date + "</xap:ModifyDate>",
        QStringLiteral("  <xap:Title>"),
        QStringLiteral("   <rdf:Alt>"),
        "  <rdf:li xml:lang='x-default'>" + title + "</rdf:li>",
        QStringLiteral("   </rdf:Alt>"),
        QStringLiteral("  </xap:Title>"),
        "  <xap:CreateDate>" + date + "</xap:CreateDate>",
        QStringLiteral("  <xap:Description>"),
        QStringLiteral("   <rdf:Alt>"),
        "  <rdf:li xml:lang='x-default'>" + subject + "</rdf:li>",
        QStringLiteral("   </rdf:Alt>"),
        QStringLiteral("  </xap:Description>"),
        "  <xap:MetadataDate>" + date + "</xap:MetadataDate>",
        QStringLiteral(" </rdf:Description>"),
        " <rdf:Description about='' xmlns='" + dcNs + "' xmlns:dc='" + dcNs + "'>",
        "  <dc:creator>" + creator + "</dc:creator>",
        "  <dc:title>" + title + "</dc:title>",
        "  <dc:description>" + subject + "</dc:description>",
        QStringLiteral(" </rdf:Description>"),
        QStringLiteral("</rdf:RDF>"),
        QStringLiteral("<?xpacket end='r'?>"),
    };
    const QByteArray body = lines.join(QLatin1Char('\r')).toUtf8();
    // body.size() counts UTF-8 bytes, not characters, and leaves out the header, which the 64
    // adds: 56 bytes before the number, four digits and 4 bytes after it. A body of 2000 bytes
    // gives bytes='2064', the length of the whole packet. Changing the header text changes this
    // sum.
    return "<?xpacket begin='' id='W5M0MpCehiHzreSzNTczkc9d' bytes='" +
           QByteArray::number(body.size() + 64) + "'?>\r" + body;
}

} // namespace rw::pdf
