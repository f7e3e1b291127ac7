#include "rtf/NoteMarkup.h"

#include <array>

namespace rw {

namespace {

struct QuoteMask {
    char16_t quote;
    QStringView word;
};

// In the order of replacement. No word contains another, so the order cannot corrupt a
// neighbour; all share the prefix QuoteMaskPrefix.
constexpr std::array<QuoteMask, 4> QuoteMaskMarkers{{
    {u'\u201C', u"rtwvxdlquote"},
    {u'\u201D', u"rtwvxdrquote"},
    {u'\u2018', u"rtwvxlquote"},
    {u'\u2019', u"rtwvxrquote"},
}};
constexpr QStringView QuoteMaskPrefix{u"rtwvx"};

} // namespace

QString TableOpening(QStringView alignment)
{
    QString opening = QStringLiteral("<table width=100%><tr><td align=\"");
    opening += alignment;
    opening += QStringLiteral("\">");
    return opening;
}

QString MaskQuotes(const QString& text)
{
    bool any = false;
    for (const QuoteMask& mask : QuoteMaskMarkers)
        any = any || text.contains(QChar(mask.quote));
    if (!any)
        return text;
    QString masked = text;
    for (const QuoteMask& mask : QuoteMaskMarkers)
        masked.replace(QChar(mask.quote), mask.word.toString());
    return masked;
}

QString UnMaskQuotes(const QString& text)
{
    if (!text.contains(QuoteMaskPrefix))
        return text;
    QString plain = text;
    for (const QuoteMask& mask : QuoteMaskMarkers)
        plain.replace(mask.word.toString(), QString(QChar(mask.quote)));
    return plain;
}

} // namespace rw
