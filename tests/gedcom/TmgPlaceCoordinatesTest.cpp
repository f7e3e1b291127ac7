/*
 * Runs CheckTMGLatLong on place rows and checks both of its outcomes. When the place text ends in
 * a well-formed 15-character code, the call returns true, takes the code off Place and fills
 * Latitude and Longitude; otherwise it returns false and those three fields keep their values.
 * Each case builds a fresh row, so no state passes between them.
 */
#include "gedcom/TmgPlaceCoordinates_p.h"

#include "store/Records.h"

#include <gtest/gtest.h>

using namespace rw;

namespace {

TEST(TmgPlaceCoordinates, CodeMovesIntoLatitudeAndLongitude)
{
    // Degrees, minutes and seconds are added up: 513000N is 51 + 30/60 = N51.5, and 1234559W is
    // 123 + 45/60 + 59/3600 = W123.766389. Fields above 59 carry over, so 017500N gives 1 + 75/60
    // = N2.25. Whole degrees keep the point, as in "N51.".
    const struct {
        const char* text;
        const char* place;
        const char* latitude;
        const char* longitude;
    } cases[] = {
        {"Springfield, 513000N0001500W", "Springfield", "N51.5", "W0.25"},
        {"Springfield 513000N0001500W", "Springfield", "N51.5", "W0.25"},
        {"  Springfield,  513000N0001500W  ", "Springfield", "N51.5", "W0.25"},
        {"Ely, Cambs, England, 522400n0001600e", "Ely, Cambs, England", "N52.4", "E0.266667"},
        {"Quito 001300S0783000W", "Quito", "S0.216667", "W78.5"},
        {"North 510000N0000000E", "North", "N51.", "E0."},
        {"513000N0001500W", "", "N51.5", "W0.25"},
        {"Odd 017500N1790060E", "Odd", "N2.25", "E179.016667"},
        {"Far 893900N1234559W", "Far", "N89.65", "W123.766389"},
    };
    for (const auto& c : cases) {
        PlaceDetailRecord row;
        row.Place = QString::fromLatin1(c.text);
        row.PlaceExtra = QStringLiteral("kept");
        ASSERT_TRUE(CheckTMGLatLong(row)) << c.text;
        EXPECT_EQ(row.Place, QString::fromLatin1(c.place)) << c.text;
        EXPECT_EQ(row.Latitude, QString::fromLatin1(c.latitude)) << c.text;
        EXPECT_EQ(row.Longitude, QString::fromLatin1(c.longitude)) << c.text;
        EXPECT_EQ(row.PlaceExtra, QStringLiteral("kept"));
    }
}

TEST(TmgPlaceCoordinates, TextWithoutAWellFormedCodeIsLeftAlone)
{
    const char* cases[] = {
        "Springfield, 5130O0N0001500W", // the letter O in a number field
        "Springfield, 513000X0001500W", // no hemisphere letter
        "Springfield, 513000N0001500N",
        "Springfield, 513000N000150W",   // 14 characters
        "Springfield, 513000N00015000W", // 16 characters
        "Springfield, 5130 0N0001500W",  "Springfield", "",
    };
    for (const char* text : cases) {
        PlaceDetailRecord row;
        row.Place = QString::fromLatin1(text);
        // Values already in the row show whether a refused text clears or overwrites them.
        row.Latitude = QStringLiteral("N1.");
        row.Longitude = QStringLiteral("E2.");
        EXPECT_FALSE(CheckTMGLatLong(row)) << text;
        EXPECT_EQ(row.Place, QString::fromLatin1(text));
        EXPECT_EQ(row.Latitude, QStringLiteral("N1."));
        EXPECT_EQ(row.Longitude, QStringLiteral("E2."));
    }
}

} // namespace
