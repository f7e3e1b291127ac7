// Coded values of GEDCOM lines and of the choice lists that show them.
#pragma once

#include <QString>

namespace rw {

// The current temple code for an old two-letter one ("SL" -> "SLAKE"); any other text unchanged.
QString CheckTemple(const QString& code);
// The code in the last parentheses of a list entry ("Apia, Samoa (APIA)" -> "APIA"): the text
// between the last "(" and the last ")"; the entry itself when there is no such pair.
QString ExtractGEDCode(const QString& entry);

} // namespace rw
