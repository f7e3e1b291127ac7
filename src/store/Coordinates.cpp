/*
 * Checks, reads and writes coordinates in three forms: the GEDCOM text, the three boxes for
 * degrees, minutes and seconds, and free text pasted by the user. ValidLati and ValidLong tidy a
 * typed coordinate without a range check, while IsStorableCoordinate applies the limits of the
 * axis. SplitCoordinate turns decimal degrees into boxes and MakeCoordinate turns boxes back into
 * the GEDCOM form. ReadCoordinateText cuts pasted text into two halves and reads each into boxes.
 * Nothing is kept between calls; the number tests at the top serve the later functions too.
 */
#include "store/Coordinates.h"

namespace rw {

namespace {

// The number test of the user's locale: an optional sign, digits and at most one decimal
// separator, with at least one digit.
bool IsLocaleNumber(QStringView s, QChar decimalSeparator)
{
    // One sign at most is taken off; a second one fails in the loop.
    if (!s.isEmpty() && (s.front() == u'-' || s.front() == u'+'))
        s = s.mid(1);
    bool digit = false, separator = false;
    for (QChar c : s) {
        // isDigit also accepts the digits of other scripts, hence the ASCII test.
        if (c.isDigit() && c.unicode() < 0x80) {
            digit = true;
        } else if (c == decimalSeparator && !separator) {
            separator = true;
        } else {
            return false;
        }
    }
    // "5." and ".5" pass, but a sign or a separator alone does not.
    return digit;
}

// With a decimal comma the points of s are read as commas.
bool PassesNumberTest(const QString& s, bool decimalComma)
{
    // ValidCoordinate has already turned commas into points, so they are turned back here to suit
    // the separator being tested.
    if (decimalComma)
        return IsLocaleNumber(QString(s).replace(u'.', u','), u',');
    return IsLocaleNumber(s, u'.');
}

QString ValidCoordinate(QStringView text, bool decimalComma, QChar positive, QChar negative)
{
    QString s = text.toString();
    // Blanks go before the first character is examined, so "n 51,5" becomes "n51.5" and then
    // "N51.5".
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
        // The letter takes over the meaning of the minus sign, so the sign is dropped: "-0.12" as
        // a longitude gives "W0.12".
        const bool minus = s.startsWith(u'-');
        hemisphere = minus ? negative : positive;
        number = minus ? s.mid(1) : s;
    } else {
        return {};
    }
    // Needed for the lettered form, whose number has not been tested yet; "N" alone leaves an
    // empty number and is refused.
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

#include <QStringList>

#include <cmath>

namespace rw {

namespace {

QChar PositiveLetter(Axis axis)
{
    return axis == Axis::Latitude ? u'N' : u'E';
}
QChar NegativeLetter(Axis axis)
{
    return axis == Axis::Latitude ? u'S' : u'W';
}
int MaxDegrees(Axis axis)
{
    return axis == Axis::Latitude ? 90 : 180;
}

// A number written with "." (or "," with a decimal comma); false for anything else.
bool ReadNumber(QStringView text, bool decimalComma, double& value)
{
    QString s = text.trimmed().toString();
    // With a decimal comma both separators are accepted; without it "51,5" is refused.
    if (decimalComma)
        s.replace(u',', u'.');
    if (s.isEmpty() || !IsLocaleNumber(s, u'.'))
        return false;
    bool ok = false;
    value = s.toDouble(&ok);
    return ok && std::isfinite(value);
}

bool ReadWhole(QStringView text, qint64& value)
{
    // Twelve digits always fit in a qint64, so the conversion below cannot overflow. Signs and
    // blanks are refused, which means the value is never negative.
    if (text.isEmpty() || text.size() > 12)
        return false;
    for (QChar c : text)
        if (!(c.isDigit() && c.unicode() < 0x80))
            return false;
    value = text.toLongLong();
    return true;
}

} // namespace

bool IsStorableCoordinate(QStringView text, Axis axis, bool decimalComma)
{
    if (text.isEmpty())
        return true;
    const QChar letter = text.front().toUpper();
    if (letter != PositiveLetter(axis) && letter != NegativeLetter(axis))
        return false;
    // The hemisphere letter already gives the direction, so a sign after it is refused here;
    // ReadNumber would accept one.
    const QStringView number = text.sliced(1);
    if (number.isEmpty() || number.front() == u'-' || number.front() == u'+')
        return false;
    double value = 0;
    // ReadNumber trims its text, so the comparison is what refuses a blank, as in "N 51.5".
    if (!ReadNumber(number, decimalComma, value) || number.trimmed() != number)
        return false;
    return value >= 0 && value <= MaxDegrees(axis);
}

QString CoordinateNumberText(double value, int decimals, bool decimalComma)
{
    QString s = QString::number(value, 'f', decimals);
    // Zeros are cut only behind a point: "30.500" becomes "30.5" and "45.000" becomes "45", while
    // "120" written with no decimals keeps its zero.
    if (s.contains(u'.')) {
        while (s.endsWith(u'0'))
            s.chop(1);
        if (s.endsWith(u'.'))
            s.chop(1);
    }
    // A tiny negative value rounds to "-0.000000" and is cut down to "-0".
    if (s == u"-0")
        s = QStringLiteral("0");
    return decimalComma ? s.replace(u'.', u',') : s;
}

DmsCoordinate SplitCoordinate(QStringView text, Axis axis, bool decimalComma)
{
    DmsCoordinate out;
    QString s = text.trimmed().toString();
    // The letter may stand anywhere in the text and in either case; the positive one is looked for
    // first.
    for (QChar letter : {PositiveLetter(axis), PositiveLetter(axis).toLower(), NegativeLetter(axis),
                         NegativeLetter(axis).toLower()}) {
        if (s.contains(letter)) {
            out.negative = letter.toUpper() == NegativeLetter(axis);
            s.remove(letter);
            s = s.trimmed();
            break;
        }
    }
    double v = 0;
    // The second try uses the other separator setting, so a stored "N51.5" and a typed "51,5" are
    // both read in either locale. When both fail, the hemisphere found above is still returned
    // with the empty boxes.
    if (!ReadNumber(s, decimalComma, v) && !ReadNumber(s, !decimalComma, v))
        return {{}, {}, {}, out.negative};
    if (v < 0) { // a signed number: the sign gives the hemisphere
        out.negative = true;
        v = -v;
    }
    // In thousandths of a second, so that what rounds to a whole minute is that minute.
    qint64 rest = qint64(std::llround(std::min(v, 1e6) * 3600000));
    // "N51.5072" gives 185425920 thousandths: 51 degrees leave 1825920, 30 minutes leave 25920,
    // and that is 25.92 seconds. The cap of 1e6 degrees above keeps the product well inside a
    // qint64. No axis limit applies here.
    const qint64 degrees = rest / 3600000;
    rest %= 3600000;
    const qint64 minutes = rest / 60000;
    const double seconds = double(rest % 60000) / 1000;
    out.degrees = QString::number(degrees);
    out.minutes = QString::number(minutes);
    out.seconds = CoordinateNumberText(seconds, 3, decimalComma);
    return out;
}

bool IsValidCoordData(DmsBox box, Axis axis, QStringView text, bool decimalComma)
{
    // Each box is judged alone, so 90 degrees and 30 minutes both pass for a latitude;
    // MakeCoordinate refuses their total.
    qint64 whole = 0;
    switch (box) {
    case DmsBox::Degrees:
        return ReadWhole(text, whole) && whole <= MaxDegrees(axis);
    case DmsBox::Minutes:
        return ReadWhole(text, whole) && whole < 60;
    case DmsBox::Seconds: {
        double v = 0;
        return ReadNumber(text, decimalComma, v) && v >= 0 && v < 60;
    }
    }
    return false;
}

QString MakeCoordinate(const DmsCoordinate& boxes, Axis axis, bool decimalComma)
{
    double parts[3] = {0, 0, 0};
    const QString* texts[3] = {&boxes.degrees, &boxes.minutes, &boxes.seconds};
    // A blank box is skipped and keeps its 0; any other text must be a number.
    for (int i = 0; i < 3; ++i)
        if (!texts[i]->trimmed().isEmpty() && !ReadNumber(*texts[i], decimalComma, parts[i]))
            return {};
    // Only the total is held to the limit. South 33 degrees 52 minutes gives 33.866667, written
    // "S33.866667".
    const double total = parts[0] + parts[1] / 60 + parts[2] / 3600;
    if (total < 0 || total > MaxDegrees(axis))
        return {};
    // The last argument is false whatever the locale, because the GEDCOM form has a point.
    return (boxes.negative ? NegativeLetter(axis) : PositiveLetter(axis)) +
           CoordinateNumberText(total, 6, false);
}

namespace {

// One part of a pasted coordinate ("51:30:26N" after the clean-up) into its boxes.
bool ReadDmsPart(QString part, Axis axis, bool decimalComma, DmsCoordinate& out)
{
    if (part.isEmpty())
        return false;
    // The letter must be an upper-case one of this axis and come last, so "N51.5" fails here.
    const QChar letter = part.back();
    if (letter != PositiveLetter(axis) && letter != NegativeLetter(axis))
        return false;
    out.negative = letter == NegativeLetter(axis);
    part.chop(1);
    // A closing minute or degree sign has become a colon: "33:52:" is cut to "33:52", which would
    // otherwise split into three fields.
    if (part.endsWith(u':'))
        part.chop(1);
    if (part.isEmpty())
        return false;
    const QStringList fields = part.split(u':');
    qint64 degrees = 0, minutes = 0;
    double seconds = 0, number = 0;
    out.degrees = out.minutes = out.seconds = QString();
    // Splits a value into its whole part and the rest in sixtieths, as texts for two neighbouring
    // boxes, and returns the whole part for the range checks below.
    auto fraction = [&](double value, QString& whole, QString& sixtieths) {
        const double trunc = std::trunc(value);
        whole = QString::number(qint64(trunc));
        const double rest = (value - trunc) * 60;
        sixtieths = CoordinateNumberText(rest, 3, decimalComma);
        return trunc;
    };
    switch (fields.size()) {
    case 1:
        if (ReadWhole(fields[0], degrees)) {
            out.degrees = fields[0];
        } else if (ReadNumber(fields[0], decimalComma, number) && number >= 0) {
            // Decimal degrees are split twice: 51.5072 gives 51, then 30.432 minutes, which gives
            // 30 and 25.92 seconds.
            degrees = qint64(std::trunc(number));
            out.degrees = QString::number(degrees);
            const double m = (number - double(degrees)) * 60;
            minutes = qint64(fraction(m, out.minutes, out.seconds));
            seconds = (m - double(minutes)) * 60;
        } else {
            return false;
        }
        break;
    case 2:
        if (!ReadWhole(fields[0], degrees))
            return false;
        out.degrees = fields[0];
        // Whole minutes leave the seconds box empty; decimal ones fill it, so 30.5 becomes 30
        // minutes and 30 seconds.
        if (ReadWhole(fields[1], minutes)) {
            out.minutes = fields[1];
        } else if (ReadNumber(fields[1], decimalComma, number) && number >= 0) {
            minutes = qint64(fraction(number, out.minutes, out.seconds));
            seconds = (number - double(minutes)) * 60;
        } else {
            return false;
        }
        break;
    case 3:
        // With three fields only the seconds may have a fraction.
        if (!ReadWhole(fields[0], degrees) || !ReadWhole(fields[1], minutes) ||
            !ReadNumber(fields[2], decimalComma, seconds) || seconds < 0)
            return false;
        out.degrees = fields[0];
        out.minutes = fields[1];
        out.seconds = fields[2];
        break;
    default:
        return false;
    }
    if (degrees > MaxDegrees(axis) || minutes > 60 || seconds > 60)
        return false;
    // The fields can each be in range while their sum is not: "90:30:00N" comes to 90.5 and is
    // refused.
    return double(degrees) + double(minutes) / 60 + seconds / 3600 <= MaxDegrees(axis);
}

QString CleanDmsPart(QString part)
{
    // Brings the notations to one form: 51°30'26"N becomes "51:30:26N". Dropping commas also
    // removes one left at the start of the longitude when the halves were written with a comma
    // between them.
    part = part.trimmed();
    for (QChar sign : {QChar(0x00B0), QChar(u'd'), QChar(u'\'')})
        part.replace(sign, u':');
    for (QChar dropped : {QChar(u'"'), QChar(u','), QChar(u' ')})
        part.remove(dropped);
    return part;
}

} // namespace

bool ReadCoordinateText(QStringView text, bool decimalComma, DmsCoordinate& latitude,
                        DmsCoordinate& longitude)
{
    QString s = text.toString();
    s.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    s = s.trimmed();
    QString lat, lon;
    // The first "N", or failing that the first "S", ends the latitude; what follows is the
    // longitude.
    qsizetype letter = s.indexOf(u'N');
    if (letter < 0)
        letter = s.indexOf(u'S');
    if (letter >= 0) {
        lat = s.left(letter + 1);
        lon = s.mid(letter + 1);
    } else {
        const qsizetype comma = s.indexOf(u',');
        if (comma < 0)
            return false;
        lat = s.left(comma).trimmed();
        lon = s.mid(comma + 1).trimmed();
        if (lat.isEmpty() || lon.isEmpty())
            return false;
        // The signed pair is rewritten in the letter form so that ReadDmsPart can read both:
        // "51.5072, -0.1276" becomes "51.5072N" and "0.1276W".
        lat = lat.startsWith(u'-') ? lat.mid(1) + u'S' : lat + u'N';
        lon = lon.startsWith(u'-') ? lon.mid(1) + u'W' : lon + u'E';
    }
    // ReadDmsPart may fill some boxes before it fails, so the caller's two values are set only
    // once both halves have been read.
    DmsCoordinate readLat, readLon;
    if (!ReadDmsPart(CleanDmsPart(lat), Axis::Latitude, decimalComma, readLat) ||
        !ReadDmsPart(CleanDmsPart(lon), Axis::Longitude, decimalComma, readLon))
        return false;
    latitude = readLat;
    longitude = readLon;
    return true;
}

} // namespace rw
