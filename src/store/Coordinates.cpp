#include "store/Coordinates.h"

namespace rw {

namespace {

// The number test of the user's locale: an optional sign, digits and at most one decimal
// separator, with at least one digit.
bool IsLocaleNumber(QStringView s, QChar decimalSeparator)
{
    if (!s.isEmpty() && (s.front() == u'-' || s.front() == u'+'))
        s = s.mid(1);
    bool digit = false, separator = false;
    for (QChar c : s) {
        if (c.isDigit() && c.unicode() < 0x80) {
            digit = true;
        } else if (c == decimalSeparator && !separator) {
            separator = true;
        } else {
            return false;
        }
    }
    return digit;
}

// With a decimal comma the points of s are read as commas.
bool PassesNumberTest(const QString& s, bool decimalComma)
{
    if (decimalComma)
        return IsLocaleNumber(QString(s).replace(u'.', u','), u',');
    return IsLocaleNumber(s, u'.');
}

QString ValidCoordinate(QStringView text, bool decimalComma, QChar positive, QChar negative)
{
    QString s = text.toString();
    s.remove(u' ');
    s.replace(u',', u'.');
    if (s.isEmpty())
        return {};
    const QChar first = s.front().toUpper();
    QChar hemisphere;
    QString number;
    if (first == positive || first == negative) {
        hemisphere = first;
        number = s.mid(1);
    } else if (PassesNumberTest(s, decimalComma)) {
        const bool minus = s.startsWith(u'-');
        hemisphere = minus ? negative : positive;
        number = minus ? s.mid(1) : s;
    } else {
        return {};
    }
    if (!PassesNumberTest(number, decimalComma))
        return {};
    return hemisphere + number;
}

} // namespace

QString ValidLati(QStringView text, bool decimalComma)
{
    return ValidCoordinate(text, decimalComma, u'N', u'S');
}

QString ValidLong(QStringView text, bool decimalComma)
{
    return ValidCoordinate(text, decimalComma, u'E', u'W');
}

} // namespace rw
