// Latitude and longitude in the GEDCOM form: a hemisphere letter and decimal degrees (N51.5,
// W0.12). The checks accept blanks, a decimal comma, a minus sign for the southern or western
// hemisphere and lower-case letters, and answer the GEDCOM form, or the empty text when the rest
// is not a number. The digits are kept as written and no range applies.
#pragma once

#include <QString>

namespace rw {

// decimalComma: the user's locale writes decimals with a comma (it decides the number test only;
// the answer always has a point).
QString ValidLati(QStringView text, bool decimalComma);
QString ValidLong(QStringView text, bool decimalComma);

} // namespace rw
