/*
 * Works out codes on their decimal text; the two functions share no state and answer input they
 * cannot read with an empty text.
 */
#include "report/population/NumberingArithmetic.h"

namespace rw {

namespace {

bool AllDigits(std::string_view text)
{
    for (char c : text)
        if (c < '0' || c > '9')
            return false;
    return !text.empty();
}

} // namespace

std::string ParentalAhnentafel(std::string_view code, int offset)
{
    if (!AllDigits(code) || offset < 0 || offset > 1)
        return {};
    if (code.size() <= 5) {
        long value = 0;
        for (char c : code)
            value = value * 10 + (c - '0');
        return std::to_string(value * 2 + offset);
    }
    std::string digits(code);
    int carry = offset;
    // From the last digit to the first; the carry is at most 1, as 2 x 9 + 1 = 19, so one leading
    // "1" is enough at the end.
    for (auto it = digits.rbegin(); it != digits.rend(); ++it) {
        const int v = 2 * (*it - '0') + carry;
        *it = char('0' + v % 10);
        carry = v / 10;
    }
    return carry ? "1" + digits : digits;
}

std::string IncrementAncOrder(std::string_view code)
{
    if (code.empty() || code.back() < '0' || code.back() > '9')
        return {};
    std::string result(code.substr(0, code.size() - 1));
    result += std::to_string(code.back() - '0' + 1);
    return result;
}

} // namespace rw
