// HtmlMarkup: the small pieces of mark-up that every page of the HTML site is built from, and
// the one place where text from the data becomes HTML. A name, place, note, title or address
// goes through HtmlEscaped where our tags are put around it, and only web addresses that a
// reader's browser may follow (http, https, mailto) become links; anything else the data holds
// stays text.
#pragma once

#include <QString>
#include <QStringView>

namespace rw {

// The text as HTML character data or as an attribute value (between double quotes): "&", "<",
// ">", '"' and "'" become references; control characters other than line ends are dropped.
QString HtmlEscaped(QStringView text);
// The same, appended to out.
void AppendHtmlEscaped(QString& out, QStringView text);

// Whether an address taken from the data may become the target of a link: an absolute http or
// https address with a host, or a mailto address, with no blank or control character in it.
bool IsSafeWebAddress(QStringView address);

// The address without the punctuation that ends the sentence around it: full stops, commas,
// colons, semicolons, "!", "?", "-" and ")". colon and semicolon are the report language's own
// (in French they carry a no-break space and so never equal one last character).
QString URLTrimPunc(QString address, QStringView colon = u":", QStringView semicolon = u";");

// Appends plain text from the data to out as HTML in which the web addresses are links that
// open a new window: "http://", "https://" and "www." addresses (the last with "http://" before
// it in the target) and "mailto:" addresses. The text is escaped; one pass over it, however many
// addresses it holds.
void AppendURLLinks(QString& out, QStringView text, QStringView colon = u":",
                    QStringView semicolon = u";");

// A picture or page named for a src or href attribute: a file in the site's folder (no folder
// in the name) percent-encoded as a relative reference; a path anywhere else as a "file:" URL
// (a Windows path "C:\..." with "/" in place of "\"); a web address as it stands when it is
// safe, else the empty text. Attribute-escaped.
QString HTMLSrcFileEncode(const QString& path);

// The link of the site's own pages: the target (already a reference: "sources.htm#S3"), the
// link text (already HTML) in the link colour, no underline; raised and small when superscript.
QString HtmlLinkFragment(QStringView target, QStringView innerHtml, QStringView colour,
                         bool superscript = false);
// The same link appended to out, its target and colour given as text and escaped here.
void AppendHtmlLink(QString& out, QStringView target, QStringView innerHtml, QStringView colour,
                    bool superscript = false);
// The same link in two halves, for link text appended to out between them.
void AppendHtmlLinkOpening(QString& out, QStringView target, QStringView colour,
                           bool superscript = false);
void AppendHtmlLinkClosing(QString& out, bool superscript = false);

// The attributes of a family-tree table cell, for "<td" + this + ">": alignment ("c", "l",
// "r"; empty none), background colour (empty none), border code ("A" all four sides solid;
// "T", "B", "L", "R" a solid side; "t", "b", "l", "r" a dashed one, which wins over the solid
// letter of its side) and the nominal width, which grows by one for each of the left and right
// sides without a border. The result begins with a blank.
QString HTMLCell(QStringView alignment, QStringView colour, QStringView borders, int width);
// The same attributes appended to out.
void AppendHTMLCell(QString& out, QStringView alignment, QStringView colour, QStringView borders,
                    int width);

// A colour value stored blue-green-red (red in the low byte) as "#RRGGBB".
QString HexColor(qint32 colour);

} // namespace rw
