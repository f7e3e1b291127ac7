/*
 * Formats a change record's stamps from Qt values; the year is padded with zeros, so 812 gives
 * "0812".
 */
#include "dates/ChangeStamps.h"

#include "dates/MonthNames.h"

namespace rw {

QString DateOfChange(const QDate& date)
{
    return QStringLiteral("%1 %2 %3")
        .arg(date.day())
        .arg(ShortMonth(Gregorian, date.month()))
        .arg(date.year(), 4, 10, QChar(u'0'));
}

QString TimeOfChange(const QTime& time)
{
    return time.toString(QStringLiteral("H:mm:ss"));
}

} // namespace rw
