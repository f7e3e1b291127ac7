#include "report/layout/PrivateText.h"

#include "report/options/ReportOptions.h"

#include <array>
#include <vector>

namespace rw {

namespace {

const QString LineBreak = QStringLiteral("\r\n");

// One stretch of the text between two tags of a kind: what stands before the first tag, a
// passage (after an opening tag) or ordinary text again (after a closing tag).
struct Stretch {
    enum Kind { Lead, Passage, After } kind;
    QString text;
};

// The text cut at every tag of the kind. The tags go; each stretch knows which tag it follows.
std::vector<Stretch> CutAtTags(const QString& text, const QString& openTag, const QString& closeTag)
{
    std::vector<Stretch> stretches{{Stretch::Lead, {}}};
    qsizetype from = 0;
    for (;;) {
        const qsizetype open = text.indexOf(openTag, from);
        const qsizetype close = text.indexOf(closeTag, from);
        qsizetype at = open < 0 ? close : (close < 0 ? open : std::min(open, close));
        if (at < 0)
            break;
        stretches.back().text += text.mid(from, at - from);
        const bool opening = at == open;
        stretches.push_back({opening ? Stretch::Passage : Stretch::After, {}});
        from = at + (opening ? openTag : closeTag).size();
    }
    stretches.back().text += text.mid(from);
    return stretches;
}

bool EndsWithBreak(const Stretch& s)
{
    return s.text.endsWith(LineBreak);
}

bool IsRecognisedTag(const QString& text, qsizetype at, qsizetype& length)
{
    static const std::array<QString, 8> names{
        QStringLiteral("i"), QStringLiteral("/i"), QStringLiteral("b"),   QStringLiteral("/b"),
        QStringLiteral("u"), QStringLiteral("/u"), QStringLiteral("sup"), QStringLiteral("/sup")};
    const QChar open = text[at];
    const QChar close = open == u'<' ? u'>' : QChar(u'»');
    for (const QString& name : names) {
        const qsizetype end = at + 1 + name.size();
        if (end < text.size() && text[end] == close &&
            QStringView(text).mid(at + 1, name.size()) == name) {
            length = name.size() + 2;
            return true;
        }
    }
    return false;
}

qsizetype NextTagStart(const QString& text, qsizetype from)
{
    const qsizetype angle = text.indexOf(u'<', from);
    const qsizetype guillemet = text.indexOf(u'«', from);
    if (angle < 0)
        return guillemet;
    return guillemet < 0 ? angle : std::min(angle, guillemet);
}

// Whether the text holds nothing but line breaks (or nothing at all).
bool OnlyLineBreaks(QStringView text)
{
    for (qsizetype i = 0; i < text.size(); i += 2) {
        if (text.sliced(i).left(2) != LineBreak)
            return false;
    }
    return true;
}

// Whether the text holds the tag, found by its "<" so that a text with few of them is passed
// over quickly.
bool HoldsTag(const QString& text, QStringView tag)
{
    for (qsizetype at = text.indexOf(u'<'); at >= 0; at = text.indexOf(u'<', at + 1)) {
        if (QStringView(text).sliced(at).startsWith(tag))
            return true;
    }
    return false;
}

} // namespace

QString FormatTagsOnly(const QString& text)
{
    QString tags;
    qsizetype at = NextTagStart(text, 0);
    while (at >= 0) {
        qsizetype length = 0;
        if (IsRecognisedTag(text, at, length)) {
            tags += text.mid(at, length);
            at += length;
        } else if (text[at] == u'«') {
            at = text.indexOf(u'»', at + 1);
            if (at < 0)
                break;
        } else {
            ++at;
        }
        at = NextTagStart(text, at);
    }
    return tags;
}

QString RemovePassages(const QString& text, const QString& openTag, const QString& closeTag)
{
    std::vector<Stretch> parts = CutAtTags(text, openTag, closeTag);
    const size_t n = parts.size() - 1;

    // The line break that ended a removed passage's words now stands before the text after it.
    std::vector<bool> breakMoved(parts.size(), false);
    for (size_t i = 2; i <= n; ++i) {
        if (parts[i].kind == Stretch::After && EndsWithBreak(parts[i - 1]) &&
            !EndsWithBreak(parts[i - 2]))
            breakMoved[i] = true;
    }
    for (size_t i = 1; i <= n; ++i) {
        if (breakMoved[i])
            parts[i].text.prepend(LineBreak);
    }
    // A passage that stood alone between two line breaks leaves no empty line.
    for (size_t i = 1; i <= n; ++i) {
        if (parts[i].kind != Stretch::Passage)
            continue;
        if (i + 1 <= n && EndsWithBreak(parts[i - 1]) && parts[i + 1].kind == Stretch::After &&
            parts[i + 1].text.startsWith(LineBreak))
            parts[i - 1].text.chop(2);
        parts[i].text = FormatTagsOnly(parts[i].text);
    }
    // The full stop that closed a removed last passage goes with it.
    if (n > 0 && parts[n].kind == Stretch::After && parts[n].text == u".")
        parts[n].text.clear();

    QString result;
    for (const Stretch& part : parts)
        result += part.text;
    return result;
}

QString ProcessPrivSens(const QString& text, const ReportOptions& options)
{
    struct Kind {
        QString open, close;
        bool included;
    };
    const std::array<Kind, 2> kinds{
        Kind{QStringLiteral("<sens>"), QStringLiteral("</sens>"),
             options.IncludeSensitiveTexts == 1},
        Kind{QStringLiteral("<priv>"), QStringLiteral("</priv>"), options.IncludePrivateTexts == 1},
    };
    if (!text.contains(u'<')) { // no passage: only the empty-text rule of the end applies
        if (text.contains(u'\r') && OnlyLineBreaks(text))
            return QString();
        return text;
    }
    QString result = text;
    // Where a passage of one kind opens exactly where one of the other closes, the closing tag
    // comes first, so that the passages follow each other instead of overlapping.
    if (HoldsTag(result, u"<priv></sens>"))
        result.replace(QStringLiteral("<priv></sens>"), QStringLiteral("</sens><priv>"));
    if (HoldsTag(result, u"<sens></priv>"))
        result.replace(QStringLiteral("<sens></priv>"), QStringLiteral("</priv><sens>"));

    for (const Kind& kind : kinds) {
        if (!kind.included)
            continue;
        result.remove(kind.open);
        if (result.endsWith(u'.' + kind.close + u'.'))
            result.chop(1);
        result.remove(kind.close);
    }
    for (const Kind& kind : kinds) {
        if (!kind.included && (HoldsTag(result, kind.open) || HoldsTag(result, kind.close)))
            result = RemovePassages(result, kind.open, kind.close);
    }
    if (OnlyLineBreaks(result))
        return QString();
    return result;
}

} // namespace rw
