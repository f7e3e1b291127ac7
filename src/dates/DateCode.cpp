/*
 * Writes and reads the fixed-width halves of a date code. appendHalf puts the fields down in the
 * order and widths that the header's readers expect, and fields reads them back through number and
 * qualifier. The readers answer unreadable text with 0 or a null QChar and give no error, so
 * isWellFormed is the separate check of shape.
 */
#include "dates/DateCode.h"

namespace rw {

namespace {

int halfStart(DateHalf half)
{
    return half == DateHalf::Start ? 0 : DateCode::HalfLength;
}

void appendDigits(QString& out, int value, int width)
{
    // Keep the last `width` digits, as the fields do; negative values never reach here.
    int modulus = 1;
    for (int i = 0; i < width; ++i)
        modulus *= 10;
    // 1732 in two digits becomes 32, which keeps the half at 11 characters whatever the value.
    value = value < 0 ? 0 : value % modulus;
    for (int i = width - 1; i >= 0; --i) {
        int divisor = 1;
        for (int k = 0; k < i; ++k)
            divisor *= 10;
        out.append(QLatin1Char(char('0' + (value / divisor) % 10)));
    }
}

} // namespace

QString DateCode::halfText(const DateHalfFields& half)
{
    QString out;
    out.reserve(HalfLength);
    appendHalf(out, half);
    return out;
}

void DateCode::appendHalf(QString& out, const DateHalfFields& half)
{
    out.append(half.qualifier);
    appendDigits(out, half.day, 2);
    appendDigits(out, half.monthField, 2);
    appendDigits(out, half.year, 4);
    appendDigits(out, half.dualYear, 2);
}

bool DateCode::isWellFormed() const
{
    // Only length and characters count: a month of 99 passes, while "PARSEFAIL" fails on its
    // length.
    if (text_.size() != Length)
        return false;
    for (QChar c : text_) {
        const char16_t u = c.unicode();
        const bool ok = (u >= '0' && u <= '9') || (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z');
        if (!ok)
            return false;
    }
    return true;
}

QChar DateCode::qualifier(DateHalf half) const
{
    const int at = halfStart(half);
    return at < text_.size() ? text_.at(at) : QChar();
}

int DateCode::number(DateHalf half, int offset, int width) const
{
    const int at = halfStart(half) + offset;
    if (at + width > text_.size())
        return 0;
    int value = 0;
    for (int i = 0; i < width; ++i) {
        const char16_t u = text_.at(at + i).unicode();
        // One non-digit voids the whole field: "PARSEFAIL" has "FAIL" where the year stands and so
        // reads as year 0.
        if (u < '0' || u > '9')
            return 0;
        value = value * 10 + (u - '0');
    }
    return value;
}

DateHalfFields DateCode::fields(DateHalf half) const
{
    DateHalfFields f;
    f.qualifier = qualifier(half);
    f.day = day(half);
    f.monthField = monthField(half);
    f.year = year(half);
    f.dualYear = dualYear(half);
    return f;
}

} // namespace rw
