// The arithmetic of the population's codes, on decimal digit texts of any length: a parent's
// Ahnentafel number from its child's, and the order code of a wife from her husband's.
#pragma once

#include <string>
#include <string_view>

namespace rw {

// 2 x code + offset (offset 0 for the father, 1 for the mother) as decimal text. Codes of up to
// five characters are computed as numbers, longer ones digit by digit with a carry, so the
// number grows past any machine integer. A code that is empty or holds a character other than a
// digit gives the empty text.
std::string ParentalAhnentafel(std::string_view code, int offset);

// The code without its last character, followed by that character read as a number plus one
// ("1011" gives "1012", "1019" gives "10110"). Empty for an empty code or one whose last
// character is not a digit.
std::string IncrementAncOrder(std::string_view code);

} // namespace rw
