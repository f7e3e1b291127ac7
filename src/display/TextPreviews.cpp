/*
 * Shortens and tidies record text for display, and tells whether a text or an address is plain
 * enough for simple handling. Preview and IsSimpleText both rely on StripFontCodes for what counts
 * as a font tag. Widths come from the caller's TextMeasure, so the cut follows the font it
 * measures with.
 */
#include "display/TextPreviews.h"

#include "display/DisplaySupport_p.h"
#include "store/RecordStore.h"

namespace rw {

namespace {

constexpr const char* Module = "RTWVGUI";
const QString CrLf = QStringLiteral("\r\n");

QString Preview(const QString& text, int maxWidth, const TextMeasure& measure)
{
    QString s = text;
    s.replace(CrLf, QStringLiteral(" | "));
    s = StripFontCodes(s);
    s.replace(u'\t', QStringLiteral("    "));
    const int limit = maxWidth - measure.textWidth(QStringLiteral("...."));
    for (qsizetype k = 1; k <= s.size(); ++k) {
        QString p = s.left(k);
        // Tested before the width, so a text whose last character alone passes the limit is shown
        // whole, using the room kept for the dots. An empty text skips the loop.
        if (k == s.size())
            return s;
        if (measure.textWidth(p) > limit) {
            const qsizetype space = p.lastIndexOf(u' ');
            if (space >= 0) {
                // Cuts back to the last word boundary. If "New York" passes the limit at "New
                // Yor", the space is at 3: truncate(5) leaves "New Y", the chop below "New ", and
                // the result is "New ...". Without a space only the character that went over is
                // dropped.
                p.truncate(space + 2);
                while (p.endsWith(u' '))
                    p.chop(1);
            }
            p.chop(1);
            return p + QStringLiteral("...");
        }
        if (p.endsWith(CrLf)) {
            p.chop(2);
            return p + QStringLiteral("...");
        }
    }
    return s;
}

// Takes out what may differ between two layouts of the same address; letter case still counts.
QString Squeezed(QString text)
{
    text.remove(CrLf);
    text.remove(u',');
    text.remove(u' ');
    return text;
}

QString WithoutTail(const QString& address, const QString& tail)
{
    const QString a = Squeezed(address);
    const QString t = Squeezed(tail);
    if (!a.endsWith(t))
        return address;
    // For "1 Main St, Paris" and the tail "Paris", the squeezed texts leave "1MainSt".
    const QStringView kept = QStringView(a).left(a.size() - t.size());
    // The whole address was the tail. The loop below needs at least one character to match.
    if (kept.isEmpty())
        return {};
    qsizetype matched = 0;
    for (qsizetype i = 0; i < address.size(); ++i) {
        // Walks the original, passing over the squeezed-out characters, until the last kept one is
        // matched: "1 Main St", without the comma after it.
        if (address.at(i) == kept.at(matched) && ++matched == kept.size())
            return address.left(i + 1);
    }
    return address;
}

bool Complex(DisplayContext& d, Row address)
{
    const AddrRecord& a = d.active().AddrRecords[address];
    if (a.AddrText.view().contains(CrLf))
        return true;
    for (const Text* field : {&a.Adr1, &a.Adr2, &a.City, &a.State, &a.Post, &a.Country, &a.Web,
                              &a.Email, &a.Fax, &a.Phone1, &a.Phone2, &a.Phone3})
        if (!field->isEmpty())
            return true;
    return false;
}

} // namespace

QString StripFontCodes(const QString& text)
{
    if (!text.contains(u'<') || !text.contains(u'>'))
        return text;
    static const char16_t* const Tags[] = {u"<i>",    u"</i>",    u"<b>",    u"</b>",
                                           u"<u>",    u"</u>",    u"<sup>",  u"</sup>",
                                           u"<sens>", u"</sens>", u"<priv>", u"</priv>"};
    QString out = text;
    // The match is exact and case-sensitive, so "<I>" or "<Smith>" stays in the text.
    for (const char16_t* tag : Tags)
        out.remove(QString::fromUtf16(tag));
    return out;
}

QString TruncateText(DisplayContext& d, const QString& text, int maxWidth,
                     const TextMeasure& measure)
{
    return Trap(
        d.reporter(), Module, "TruncateText",
        [&] {
            return QStringList{text, Arg(maxWidth)};
        },
        QString(), [&] { return Preview(text, maxWidth, measure); });
}

QString ExtractAddress(DisplayContext& d, const QString& address, const QString& tail)
{
    return Trap(
        d.reporter(), Module, "ExtractAddress",
        [&] {
            return QStringList{address, tail};
        },
        QString(), [&] { return WithoutTail(address, tail); });
}

bool IsSimpleText(DisplayContext& d, const QString& text)
{
    return Trap(
        d.reporter(), Module, "IsSimpleText", [&] { return QStringList{text}; }, false,
        [&] {
            if (text.isEmpty())
                return true;
            if (text.contains(CrLf))
                return false;
            // Angle brackets that form no known tag leave the text simple.
            return StripFontCodes(text) == text;
        });
}

bool IsComplexAddress(DisplayContext& d, Row address)
{
    return Trap(
        d.reporter(), Module, "IsComplexAddress", [=] { return QStringList{Arg(address)}; }, false,
        [&] { return Complex(d, address); });
}

} // namespace rw
