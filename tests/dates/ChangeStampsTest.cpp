/*
 * Checks change stamp texts: day unpadded, year padded to four digits, hour unpadded, minutes and
 * seconds padded to two.
 */
#include "dates/ChangeStamps.h"

#include "PrintQString.h"

#include <gtest/gtest.h>

using namespace rw;

TEST(ChangeStamps, GedcomDateAndTime)
{
    EXPECT_EQ(DateOfChange(QDate(2012, 3, 5)), "5 MAR 2012");
    EXPECT_EQ(DateOfChange(QDate(987, 12, 31)), "31 DEC 0987");
    EXPECT_EQ(TimeOfChange(QTime(9, 5, 7)), "9:05:07");
    EXPECT_EQ(TimeOfChange(QTime(14, 30, 0)), "14:30:00");
}
