// The in-band form of a link in report text: LinkStartMark, the kind letter and the target,
// LinkTextMark, the visible text, LinkEndMark. The kinds written by the sentences are "I" (a
// person's entry, by report number) and "P" (an entry of the Index of Places); the narrative
// writes "A" (the heading of a branch, by its row of the population's LatchList: the PDF anchor
// "A" and that number, in HTML the branch's page of BranchPageNames). The page layer and the
// back ends turn the marks into a PDF link or an HTML anchor, escaping the text.
#pragma once

#include "core/MarkerChars.h"

#include <QString>
#include <QStringView>

namespace rw {

inline constexpr QChar PersonLinkKind{u'I'};
inline constexpr QChar PlaceLinkKind{u'P'};
inline constexpr QChar BranchLinkKind{u'A'};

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
