// The inline font tags that notes, source texts and the user's text files may carry ("<i>",
// "</i>" or "<-i>", and the same for b, u, s and sup) and the report's own style tokens that
// they become: a guillemet, the code and a closing guillemet ("«i»", "«/i»"), which the text
// writers turn into the target's styles. Upper-case tags and other tags ("<sub>", "<sens>")
// pass unchanged; tags need not be balanced.
#pragma once

#include <QString>

namespace rw {

// The text with the accepted tags turned into style tokens.
QString CheckFontEmbeds(const QString& text);
// The text with the accepted tags deleted, where styles cannot be shown.
QString RemoveFontEmbeds(const QString& text);

} // namespace rw
