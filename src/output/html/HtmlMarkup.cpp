/*
 * Turns names, addresses and colours into pieces of HTML, with no state kept between calls. The
 * Append functions write into the caller's string, and most of the functions that return a string
 * wrap one of them. AppendURLLinks is the longest path: it finds where an address may start, takes
 * it up to a character that ends it, trims it with URLTrimPunc and asks IsSafeWebAddress before it
 * writes a tag. What fails on the way stays in the plain run and goes out through
 * AppendHtmlEscaped.
 */
#include "output/html/HtmlMarkup.h"

#include <QUrl>

#include <cstdlib>
#include <iterator>

namespace rw {

void AppendHtmlEscaped(QString& out, QStringView text)
{
    // Runs of text that need no reference go in whole.
    qsizetype from = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        // ">" has the highest code of the characters handled below, so this one comparison passes
        // letters and everything beyond ASCII.
        if (c > u'>')
            continue;
        QStringView reference;
        switch (c) {
        case u'&':
            reference = u"&amp;";
            break;
        case u'<':
            reference = u"&lt;";
            break;
        case u'>':
            reference = u"&gt;";
            break;
        case u'"':
            reference = u"&quot;";
            break;
        case u'\'':
            reference = u"&#39;";
            break;
        default:
            // A control character is never text a reader can see: it is dropped.
            if (c >= 0x20 || c == u'\r' || c == u'\n' || c == u'\t')
                continue;
        }
        // A dropped control character also comes here, with reference still empty: the run before
        // it is written and nothing takes its place. For "a<b" this writes "a" and "&lt;" at i =
        // 1, sets from to 2, and the line after the loop writes "b".
        out += text.mid(from, i - from);
        out += reference;
        from = i + 1;
    }
    out += text.mid(from);
}

QString HtmlEscaped(QStringView text)
{
    QString out;
    out.reserve(text.size() + text.size() / 8);
    AppendHtmlEscaped(out, text);
    return out;
}

bool IsSafeWebAddress(QStringView address)
{
    for (const QChar c : address)
        if (c.unicode() <= 0x20 || c == u'"' || c == u'<' || c == u'>' || c == u'\\' || c == u'`' ||
            c.unicode() == 0x7F)
            return false;
    const QUrl url(address.toString(), QUrl::StrictMode);
    if (!url.isValid())
        return false;
    const QString scheme = url.scheme();
    if (scheme == u"http" || scheme == u"https")
        return !url.host().isEmpty();
    if (scheme == u"mailto")
        return url.path().contains(u'@') && !url.path().startsWith(u'@');
    return false;
}

QString URLTrimPunc(QString address, QStringView colon, QStringView semicolon)
{
    for (;;) {
        if (address.isEmpty())
            return address;
        const QChar last = address.back();
        const bool sentence = last == u'.' || last == u',' || last == u'!' || last == u'?' ||
                              last == u'-' || last == u')' ||
                              (colon.size() == 1 && last == colon[0]) ||
                              (semicolon.size() == 1 && last == semicolon[0]);
        if (!sentence)
            return address;
        address.chop(1);
    }
}

namespace {

struct AddressStart {
    qsizetype length = 0; // of the prefix matched, 0 when none starts here
    bool www = false;
};

AddressStart AddressAt(QStringView text, qsizetype i)
{
    const QStringView rest = text.mid(i);
    if (rest.startsWith(u"http://") || rest.startsWith(u"https://") || rest.startsWith(u"mailto:"))
        return {rest.indexOf(u':') + 1, false};
    if (rest.startsWith(u"www.")) {
        const QChar before = i > 0 ? text[i - 1] : QChar(u' ');
        if (!before.isLetterOrNumber() && before != u'.' && before != u'/' && before != u'@')
            return {4, true};
    }
    return {};
}

// Whether the text holds "www.": found from its full stops, which are far fewer than its w's.
bool HoldsWww(QStringView text)
{
    // The search starts at index 3, so the three characters before the full stop are always there
    // to compare.
    for (qsizetype dot = text.indexOf(u'.', 3); dot >= 0; dot = text.indexOf(u'.', dot + 1))
        if (text.mid(dot - 3, 3) == u"www")
            return true;
    return false;
}

bool EndsAddress(QChar c)
{
    return c.isSpace() || c == u'<' || c == u'>' || c == u'"' || c.unicode() < 0x20;
}

} // namespace

void AppendURLLinks(QString& out, QStringView text, QStringView colon, QStringView semicolon)
{
    // Every address holds a colon ("http://", "https://", "mailto:") or begins "www.".
    if (!text.contains(u':') && !HoldsWww(text)) {
        AppendHtmlEscaped(out, text);
        return;
    }
    // Text before plainFrom is already in out; text from plainFrom to i is read but not yet
    // written.
    qsizetype plainFrom = 0;
    qsizetype i = 0;
    while (i < text.size()) {
        const QChar c = text[i];
        if (c != u'h' && c != u'w' && c != u'm') {
            ++i;
            continue;
        }
        const AddressStart start = AddressAt(text, i);
        if (start.length == 0) {
            ++i;
            continue;
        }
        const bool bracketed = i > 0 && text[i - 1] == u'(';
        qsizetype end = i + start.length;
        while (end < text.size() && !EndsAddress(text[end]) && !(bracketed && text[end] == u')'))
            ++end;
        const QString address = URLTrimPunc(text.mid(i, end - i).toString(), colon, semicolon);
        const QString target = (start.www ? QStringLiteral("http://") : QString()) + address;
        if (address.size() <= start.length || !IsSafeWebAddress(target)) {
            i += start.length;
            continue;
        }
        AppendHtmlEscaped(out, text.mid(plainFrom, i - plainFrom));
        out += QLatin1String("<a href=\"");
        AppendHtmlEscaped(out, target);
        out += QLatin1String("\" target=\"_blank\" rel=\"noopener\">");
        AppendHtmlEscaped(out, address);
        out += QLatin1String("</a>");
        i += address.size();
        plainFrom = i;
    }
    AppendHtmlEscaped(out, text.mid(plainFrom));
}

QString HTMLSrcFileEncode(const QString& path)
{
    if (path.startsWith(u"http://") || path.startsWith(u"https://"))
        return IsSafeWebAddress(path) ? HtmlEscaped(path) : QString();
    const bool windows = path.size() >= 3 && path[0].isLetter() && path[1] == u':' &&
                         (path[2] == u'\\' || path[2] == u'/');
    if (windows || path.contains(u'\\')) {
        QString local = path;
        local.replace(u'\\', u'/');
        QUrl url;
        url.setScheme(QStringLiteral("file"));
        url.setPath(windows ? u'/' + local : local);
        return HtmlEscaped(url.toString(QUrl::FullyEncoded));
    }
    if (path.startsWith(u'/'))
        return HtmlEscaped(QUrl::fromLocalFile(path).toString(QUrl::FullyEncoded));
    // The parts are encoded one by one so that the "/" between them stays a separator: "my
    // pic.jpg" becomes "my%20pic.jpg".
    QString encoded;
    const QStringList parts = path.split(u'/');
    for (qsizetype k = 0; k < parts.size(); ++k) {
        if (k > 0)
            encoded += u'/';
        encoded += QString::fromLatin1(QUrl::toPercentEncoding(parts[k]));
    }
    return HtmlEscaped(encoded);
}

namespace {

// The opening tags of a link with its target and colour escaped by escape (or taken as they are).
template <typename Escape>
void AppendLinkOpening(QString& out, QStringView target, QStringView colour, bool superscript,
                       Escape escape)
{
    if (superscript)
        out += QLatin1String("<small><sup>");
    out += QLatin1String("<a href=\"");
    escape(out, target);
    out += QLatin1String("\" style=\"text-decoration: none\"><font color=\"");
    escape(out, colour);
    out += QLatin1String("\">");
}

} // namespace

// superscript must be the value the opening was given, or the raised tags do not pair.
void AppendHtmlLinkClosing(QString& out, bool superscript)
{
    out += QLatin1String("</font></a>");
    if (superscript)
        out += QLatin1String("</sup></small>");
}

QString HtmlLinkFragment(QStringView target, QStringView innerHtml, QStringView colour,
                         bool superscript)
{
    QString out;
    // Target and colour go in unchanged here, so they must already be fit for a quoted attribute.
    AppendLinkOpening(out, target, colour, superscript,
                      [](QString& to, QStringView text) { to += text; });
    out += innerHtml;
    AppendHtmlLinkClosing(out, superscript);
    return out;
}

void AppendHtmlLinkOpening(QString& out, QStringView target, QStringView colour, bool superscript)
{
    AppendLinkOpening(out, target, colour, superscript, AppendHtmlEscaped);
}

void AppendHtmlLink(QString& out, QStringView target, QStringView innerHtml, QStringView colour,
                    bool superscript)
{
    AppendHtmlLinkOpening(out, target, colour, superscript);
    out += innerHtml;
    AppendHtmlLinkClosing(out, superscript);
}

namespace {

enum class Side { None, Solid, Dashed };

} // namespace

void AppendHTMLCell(QString& out, QStringView alignment, QStringView colour, QStringView borders,
                    int width)
{
    Side sides[4] = {Side::None, Side::None, Side::None, Side::None}; // top bottom left right
    if (borders == u"A") {
        for (Side& s : sides)
            s = Side::Solid;
    } else {
        static constexpr char16_t Solid[] = u"TBLR";
        static constexpr char16_t Dashed[] = u"tblr";
        // The order of the letters does not matter: a dashed letter overwrites, a solid one fills
        // just a side that has none. "Tt" and "tT" both give a dashed top.
        for (const QChar c : borders) {
            for (int k = 0; k < 4; ++k) {
                if (c == QChar(Dashed[k]))
                    sides[k] = Side::Dashed;
                else if (c == QChar(Solid[k]) && sides[k] == Side::None)
                    sides[k] = Side::Solid;
            }
        }
    }
    if (!alignment.isEmpty())
        out += alignment == u"c"   ? QStringView(u" align=\"center\"")
               : alignment == u"r" ? QStringView(u" align=\"right\"")
                                   : QStringView(u" align=\"left\"");
    if (!colour.isEmpty()) {
        out += u" bgcolor=\"";
        out += HtmlEscaped(colour);
        out += u'"';
    }
    // With width 10 and borders "L" the right side has no border, so 11 is written.
    const int written = width + (sides[2] == Side::None ? 1 : 0) + (sides[3] == Side::None ? 1 : 0);
    out += u" width=\"";
    // Twelve places hold the ten digits of the largest int and a sign. They are filled from the
    // back, and the test for first == end makes 0 give one digit.
    char16_t digits[12];
    char16_t* const end = std::end(digits);
    char16_t* first = end;
    for (unsigned v = unsigned(std::abs(written)); first == end || v > 0; v /= 10)
        *--first = char16_t(u'0' + v % 10);
    if (written < 0)
        *--first = u'-';
    out += QStringView(first, end);
    out += u'"';
    if (sides[0] == Side::Solid && sides[1] == Side::Solid && sides[2] == Side::Solid &&
        sides[3] == Side::Solid) {
        out += u" style=\"border-style: solid; border-width: 1px\"";
        return;
    }
    static constexpr QStringView Names[] = {u"top", u"bottom", u"left", u"right"};
    bool styled = false;
    for (int k = 0; k < 4; ++k) {
        if (sides[k] == Side::None)
            continue;
        const QStringView kind = sides[k] == Side::Solid ? QStringView(u"solid") : u"dashed";
        // The first side with a border opens the attribute and later ones follow after a
        // semicolon; styled also tells whether a closing quote is due.
        out += styled ? QStringView(u"; border-") : u" style=\" border-";
        styled = true;
        out += Names[k];
        out += u"-style: ";
        out += kind;
        out += u"; border-";
        out += Names[k];
        out += u"-width: 1px";
    }
    if (styled)
        out += u'"';
}

QString HTMLCell(QStringView alignment, QStringView colour, QStringView borders, int width)
{
    QString out;
    out.reserve(160);
    AppendHTMLCell(out, alignment, colour, borders, width);
    return out;
}

QString HexColor(qint32 colour)
{
    // Made unsigned so that the shifts bring in no sign bits. 0x000000FF, red alone, gives
    // "#FF0000".
    const quint32 v = quint32(colour);
    return QStringLiteral("#%1%2%3")
        .arg(v & 0xFF, 2, 16, QChar(u'0'))
        .arg((v >> 8) & 0xFF, 2, 16, QChar(u'0'))
        .arg((v >> 16) & 0xFF, 2, 16, QChar(u'0'))
        .toUpper();
}

} // namespace rw
