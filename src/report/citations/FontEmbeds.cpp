/*
 * Rewrites the inline font tags of a text as style tokens or as nothing; both public functions run
 * the same replacement and differ in the string they supply for each tag.
 */
#include "report/citations/FontEmbeds.h"

namespace rw {

namespace {

constexpr const char16_t* Codes[] = {u"i", u"b", u"u", u"s", u"sup"};

// Each code the text holds as a tag is replaced in its three forms by make(code, closing).
template <class Make> QString ReplaceTags(const QString& text, Make make)
{
    if (!text.contains(u'<'))
        return text;
    QString out = text;
    for (const char16_t* c : Codes) {
        const QString code = QString::fromUtf16(c);
        // "<sens>" passes this test for s, because it holds "s>", but no replacement below matches
        // it: each needs its opening mark directly before the code.
        if (!out.contains(code + u'>'))
            continue;
        out.replace(u'<' + code + u'>', make(code, false));
        out.replace(QStringLiteral("<-") + code + u'>', make(code, true));
        out.replace(QStringLiteral("</") + code + u'>', make(code, true));
    }
    return out;
}

} // namespace

QString CheckFontEmbeds(const QString& text)
{
    return ReplaceTags(text, [](const QString& code, bool closing) -> QString {
        return QStringLiteral("\u00AB") + (closing ? QStringLiteral("/") : QString()) + code +
               QStringLiteral("\u00BB");
    });
}

QString RemoveFontEmbeds(const QString& text)
{
    return ReplaceTags(text, [](const QString&, bool) { return QString(); });
}

} // namespace rw
