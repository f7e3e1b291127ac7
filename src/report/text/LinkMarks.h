// The in-band form of a link in report text: LinkStartMark, the kind letter and the target,
// LinkTextMark, the visible text, LinkEndMark. The kinds written by the sentences are "I" (a
// person's entry, by report number) and "P" (an entry of the Index of Places); the contents and
// the narrative write "A" (the heading of a numbered section or narrative branch, by its section
// number: the PDF destination "A." and that number). The page layer and the back ends turn the
// marks into a PDF link or an HTML anchor, escaping the text.
#pragma once

#include "core/ReportMarks.h"

#include <QString>
#include <QStringView>

namespace rw {

inline constexpr QChar PersonLinkKind{u'I'};
inline constexpr QChar PlaceLinkKind{u'P'};
inline constexpr QChar SectionLinkKind{u'A'};

inline QString InBandLink(QChar kind, QStringView target, QStringView text)
{
    QString out;
    out.reserve(target.size() + text.size() + 4);
    out += LinkStartMark;
    out += kind;
    out += target;
    out += LinkTextMark;
    out += text;
    out += LinkEndMark;
    return out;
}

} // namespace rw
