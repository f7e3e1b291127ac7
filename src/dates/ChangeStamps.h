// The date and time of a change record, as GEDCOM writes them: "5 MAR 2012" (the day without a
// leading zero, the month code, four digits of the year) and "9:05:07" (the hour without one).
#pragma once

#include <QDate>
#include <QString>
#include <QTime>

namespace rw {

QString DateOfChange(const QDate& date);
QString TimeOfChange(const QTime& time);

} // namespace rw
