// ListSep: the character (Chr(7)) that joins the items of a list of identifiers or row numbers
// kept inside one text field. Every list in the suite uses this one separator.
#pragma once

#include <QChar>

namespace rw {

inline constexpr QChar ListSep{0x07};

} // namespace rw
