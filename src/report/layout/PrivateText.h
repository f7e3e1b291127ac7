// Private and sensitive passages of note text: <priv>...</priv> and <sens>...</sens>. A report
// either keeps a passage without its tags or leaves its words out, by the options "IPTX" and
// "ISTX"; the bold, italic, underline and superscript tags of a removed passage stay, so that
// the emphasis around it stays balanced. Text only; nothing is printed here.
//
// A passage opened and never closed is left out to the end of the text: private words never
// reach a page because a closing tag was forgotten.
#pragma once

#include <QString>

namespace rw {

struct ReportOptions;

// The text with both options applied; empty when nothing but line breaks would remain.
QString ProcessPrivSens(const QString& text, const ReportOptions& options);

// The text with the passages between openTag and closeTag removed.
QString RemovePassages(const QString& text, const QString& openTag, const QString& closeTag);

// The format tags of a text (<b>, </i>, «u», «/sup», ...), in their order, and nothing else.
QString FormatTagsOnly(const QString& text);

} // namespace rw
