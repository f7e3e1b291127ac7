// The mark-up of note texts in an export: sensitive and private spans kept or dropped by the
// settings, and the emphasis tags turned into what each target shows, or removed. GEDCOM itself
// has no mark-up, so no tag of ours ever reaches a file of another program raw.
#include "gedcom/writer/WriteSupport_p.h"

namespace rw {

namespace {

// Cuts every span from open through its closing tag; an unclosed span runs to the end.
void RemoveSpans(QString& text, QStringView open, QStringView close)
{
    for (qsizetype at = text.indexOf(open); at >= 0; at = text.indexOf(open, at)) {
        const qsizetype end = text.indexOf(close, at + open.size());
        if (end < 0) {
            text.truncate(at);
            return;
        }
        text.remove(at, end + close.size() - at);
    }
}

// PAF marks each line of a sensitive span with a leading "~", the span on lines of its own.
QString TildeForm(const QString& text)
{
    QString out;
    qsizetype start = 0;
    for (;;) {
        const qsizetype open = text.indexOf(u"<sens>", start);
        if (open < 0)
            break;
        qsizetype close = text.indexOf(u"</sens>", open + 6);
        const qsizetype innerEnd = close < 0 ? text.size() : close;
        out += QStringView(text).mid(start, open - start);
        QString inner = text.mid(open + 6, innerEnd - open - 6);
        inner.replace(QStringLiteral("\r\n"), QStringLiteral("\r\n~"));
        if (out.size() > 1 && !out.endsWith(QStringLiteral("\r\n")))
            out += QStringLiteral("\r\n");
        out += u'~' + inner;
        start = close < 0 ? text.size() : close + 7;
        if (text.size() - start > 3 && QStringView(text).mid(start, 2) != u"\r\n")
            out += QStringLiteral("\r\n");
    }
    out += QStringView(text).mid(start);
    return out;
}

constexpr QStringView EmphasisTags[] = {u"<i>", u"</i>", u"<b>",   u"</b>",
                                        u"<u>", u"</u>", u"<sup>", u"</sup>"};

} // namespace

QString CheckFontCodes(QStringView input, int target, int sensitiveText)
{
    QString text = input.toString();
    if (target == TargetRootweave)
        return text;
    if (sensitiveText == 0)
        RemoveSpans(text, u"<sens>", u"</sens>");
    if (sensitiveText <= 1)
        RemoveSpans(text, u"<priv>", u"</priv>");
    if (!text.contains(u'<') || !text.contains(u'>'))
        return text;
    text.replace(QStringLiteral("<priv>"), QStringLiteral("<sens>"));
    text.replace(QStringLiteral("</priv>"), QStringLiteral("</sens>"));
    text.remove(QStringLiteral("</sens><sens>"));
    if (target == TargetLegacy) {
        for (QStringView tag : EmphasisTags)
            text.replace(tag.toString(), u'«' + tag.mid(1, tag.size() - 2).toString() + u'»');
        text.replace(QStringLiteral("<sens>"), QStringLiteral("[["));
        text.replace(QStringLiteral("</sens>"), QStringLiteral("]]"));
        text.replace(QStringLiteral("\t"), QStringLiteral("«tab»"));
        return text;
    }
    for (QStringView tag : EmphasisTags)
        text.remove(tag.toString());
    switch (target) {
    case TargetMasterGenealogist:
    case TargetRootsMagic:
    case TargetGenbox:
        text.replace(QStringLiteral("<sens>"), QStringLiteral("{"));
        text.replace(QStringLiteral("</sens>"), QStringLiteral("}"));
        return text;
    case TargetPaf:
        return TildeForm(text);
    default:
        text.remove(QStringLiteral("<sens>"));
        text.remove(QStringLiteral("</sens>"));
        return text;
    }
}

} // namespace rw
