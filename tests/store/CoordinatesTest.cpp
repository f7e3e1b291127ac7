/*
 * Checks the coordinate functions against tables of texts and expected results, with no store
 * behind them. ValidLati and ValidLong turn free text into the stored form, a hemisphere letter
 * followed by degrees; SplitCoordinate cuts that form into degree, minute and second boxes and
 * MakeCoordinate joins them again. ReadCoordinateText fills two such box sets from one pasted
 * text, while IsValidCoordData and IsStorableCoordinate judge a single box and a stored text.
 */
#include "store/Coordinates.h"

#include <gtest/gtest.h>

namespace rw {
namespace {

TEST(Coordinates, NormalisedToTheGedcomForm)
{
    // The same text is read once as a latitude and once as a longitude. Without a letter it serves
    // both and the sign picks the hemisphere, so "-0.12" gives S0.12 and W0.12; with a letter the
    // other axis gets an empty result. The range is not looked at here: "200" becomes N200.
    struct Case {
        const char* in;
        const char* lati;
        const char* longi;
    } cases[] = {
        {"51,5", "N51.5", "E51.5"},
        {"-0.12", "S0.12", "W0.12"},
        {"- 0.12", "S0.12", "W0.12"},
        {"n 51.50", "N51.50", ""},
        {"N-51.5", "N-51.5", ""},
        {"51.5N", "", ""},
        {"51°30'", "", ""},
        {"", "", ""},
        {"W51.5", "", "W51.5"},
        {"S51.5", "S51.5", ""},
        {"N", "", ""},
        {"200", "N200", "E200"},
        {"e10.75", "", "E10.75"},
        {"N51.5.1", "", ""},
        {"007.50", "N007.50", "E007.50"},
        {"-", "", ""},
    };
    // The results must not depend on the comma setting: "51,5" is read as 51.5 under both.
    for (bool comma : {false, true}) {
        for (const Case& c : cases) {
            const QString in = QString::fromUtf8(c.in);
            EXPECT_EQ(ValidLati(in, comma), QString::fromLatin1(c.lati)) << c.in << comma;
            EXPECT_EQ(ValidLong(in, comma), QString::fromLatin1(c.longi)) << c.in << comma;
        }
    }
}

// The coordinate dialog: boxes from the stored text and the stored text from the boxes.
TEST(CoordinateDialog, SplitsAndJoinsDegreesMinutesSeconds)
{
    // The fraction is multiplied by 60 twice: 0.5072 degrees are 30.432 minutes, and 0.432 minutes
    // are 25.92 seconds. Rounding carries upwards, so 51.99999999 fills the boxes with 52, 0 and
    // 0. A text that is no coordinate leaves them empty.
    struct Case {
        const char* stored;
        Axis axis;
        const char *degrees, *minutes, *seconds;
        bool negative;
    } cases[] = {
        {"N51.5072", Axis::Latitude, "51", "30", "25.92", false},
        {"W0.1276", Axis::Longitude, "0", "7", "39.36", true},
        {"S33.8667", Axis::Latitude, "33", "52", "0.12", true},
        {"N51.99999999", Axis::Latitude, "52", "0", "0", false}, // no 60 seconds
        {"E45", Axis::Longitude, "45", "0", "0", false},
        {"Oldtown", Axis::Latitude, "", "", "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        const DmsCoordinate boxes = SplitCoordinate(QString::fromLatin1(c.stored), c.axis, false);
        EXPECT_EQ(boxes.degrees, QString::fromLatin1(c.degrees));
        EXPECT_EQ(boxes.minutes, QString::fromLatin1(c.minutes));
        EXPECT_EQ(boxes.seconds, QString::fromLatin1(c.seconds));
        EXPECT_EQ(boxes.negative, c.negative);
    }
    EXPECT_EQ(MakeCoordinate({"12", "30", "", true}, Axis::Latitude, false), "S12.5");
    // 7/60 + 30/3600 = 0.125. Zero degrees cannot show a sign, so the hemisphere comes from the
    // separate flag.
    EXPECT_EQ(MakeCoordinate({"0", "7", "30", true}, Axis::Longitude, false), "W0.125");
    EXPECT_EQ(MakeCoordinate({"", "", "", false}, Axis::Latitude, false), "N0");
    EXPECT_EQ(MakeCoordinate({"51", "30", "25,92", false}, Axis::Latitude, true), "N51.5072");
    EXPECT_EQ(
        MakeCoordinate({"51", "30", "25.92", false}, Axis::Latitude, false),
        MakeCoordinate(SplitCoordinate(u"N51.5072", Axis::Latitude, false), Axis::Latitude, false));
    // Totals beyond the pole or the date line are refused, not stored.
    EXPECT_EQ(MakeCoordinate({"90", "30", "", false}, Axis::Latitude, false), "");
    EXPECT_EQ(MakeCoordinate({"180", "0", "1", false}, Axis::Longitude, false), "");
    EXPECT_EQ(MakeCoordinate({"180", "", "", true}, Axis::Longitude, false), "W180");

    EXPECT_TRUE(IsValidCoordData(DmsBox::Degrees, Axis::Latitude, u"90", false));
    EXPECT_FALSE(IsValidCoordData(DmsBox::Degrees, Axis::Latitude, u"95", false));
    EXPECT_TRUE(IsValidCoordData(DmsBox::Degrees, Axis::Longitude, u"180", false));
    EXPECT_FALSE(IsValidCoordData(DmsBox::Minutes, Axis::Latitude, u"60", false));
    // An empty box fails this check, although MakeCoordinate counts an empty box as zero.
    EXPECT_FALSE(IsValidCoordData(DmsBox::Minutes, Axis::Latitude, u"", false));
    EXPECT_TRUE(IsValidCoordData(DmsBox::Seconds, Axis::Latitude, u"59.999", false));
    EXPECT_TRUE(IsValidCoordData(DmsBox::Seconds, Axis::Latitude, u"59,5", true));
    EXPECT_FALSE(IsValidCoordData(DmsBox::Seconds, Axis::Latitude, u"60", false));
    EXPECT_FALSE(IsValidCoordData(DmsBox::Seconds, Axis::Latitude, u"ab", false));
    EXPECT_FALSE(IsValidCoordData(DmsBox::Degrees, Axis::Latitude, u"99999999999999999", false));
}

TEST(CoordinateDialog, ReadsPastedCoordinateNotations)
{
    // Whole parts are handed over as typed: "51:60:00N" keeps 60 and 00, and a part that was not
    // given stays empty. A decimal fraction is worked out, as in 30.5' giving 30 minutes 30
    // seconds. Without letters the latitude comes first, a comma parts the two numbers and a minus
    // means south or west.
    struct Case {
        const char* text;
        const char *latD, *latM, *latS;
        bool south;
        const char *lonD, *lonM, *lonS;
        bool west;
    } readable[] = {
        {"51°30'26\"N 0°7'39\"W", "51", "30", "26", false, "0", "7", "39", true},
        {"51d30'26\"N, 0d7'39\"W", "51", "30", "26", false, "0", "7", "39", true},
        {"51:30:26N 0:7:39W", "51", "30", "26", false, "0", "7", "39", true},
        {"51°30.5'N 0°7.65'W", "51", "30", "30", false, "0", "7", "39", true},
        {"51.5072°N 0.1276°W", "51", "30", "25.92", false, "0", "7", "39.36", true},
        {"51.5072N, 0.1276W", "51", "30", "25.92", false, "0", "7", "39.36", true},
        {"33°52'S 151°12'E", "33", "52", "", true, "151", "12", "", false},
        {"51.5072, -0.1276", "51", "30", "25.92", false, "0", "7", "39.36", true},
        {"48.8566, 2.3522", "48", "51", "23.76", false, "2", "21", "7.92", false},
        {"51, -1", "51", "", "", false, "1", "", "", true},
        {"  51:60:00N\r\n0:0:0E ", "51", "60", "00", false, "0", "0", "0", false},
    };
    for (const Case& c : readable) {
        SCOPED_TRACE(c.text);
        DmsCoordinate lat, lon;
        ASSERT_TRUE(ReadCoordinateText(QString::fromUtf8(c.text), false, lat, lon));
        EXPECT_EQ(lat.degrees, c.latD);
        EXPECT_EQ(lat.minutes, c.latM);
        EXPECT_EQ(lat.seconds, c.latS);
        EXPECT_EQ(lat.negative, c.south);
        EXPECT_EQ(lon.degrees, c.lonD);
        EXPECT_EQ(lon.minutes, c.lonM);
        EXPECT_EQ(lon.seconds, c.lonS);
        EXPECT_EQ(lon.negative, c.west);
    }
    // Refused are, among others, letters before the numbers or in lower case, a decimal comma
    // while that setting is off, a letter on one number only, a missing second coordinate and
    // totals past 90 or 180 degrees.
    for (const char* text :
         {"N51.5072, W0.1276", "91, 0", "51:30:26:1N 0W", "", "51.5n 0.12w", "51.5 -0.12",
          "51′30″N 0′7″W", "51,5N 0,12W", "51.5N 0.12", "90:30N 0E", "0N 180:0:1E", "51N"}) {
        SCOPED_TRACE(text);
        // A refused text must leave the caller's boxes alone; "keep" would be gone if the reader
        // wrote to them before accepting the whole text.
        DmsCoordinate lat{"keep", "", "", false}, lon;
        EXPECT_FALSE(ReadCoordinateText(QString::fromUtf8(text), false, lat, lon));
        EXPECT_EQ(lat.degrees, "keep");
    }
}

// What the place dialog lets stand: a hemisphere letter and unsigned degrees within range.
TEST(Coordinates, StorableTextsAreLetterAndDegreesWithinRange)
{
    // An empty text may be stored. The limits themselves are allowed, so N90 passes and N90.0001
    // does not. The letter may be upper or lower case but must belong to the axis. With the comma
    // setting on, point and comma both pass.
    struct Case {
        const char* text;
        Axis axis;
        bool comma;
        bool storable;
    } cases[] = {
        {"", Axis::Latitude, false, true},         {"N90", Axis::Latitude, false, true},
        {"s0", Axis::Latitude, false, true},       {"N48.8566", Axis::Latitude, false, true},
        {"N91", Axis::Latitude, false, false},     {"N90.0001", Axis::Latitude, false, false},
        {"E180", Axis::Longitude, false, true},    {"E180.5", Axis::Longitude, false, false},
        {"w0.12", Axis::Longitude, false, true},   {"N48.5", Axis::Longitude, false, false},
        {"N-4", Axis::Latitude, false, false},     {"N+4", Axis::Latitude, false, false},
        {"N", Axis::Latitude, false, false},       {"48.5", Axis::Latitude, false, false},
        {"N48,5", Axis::Latitude, false, false},   {"N48,5", Axis::Latitude, true, true},
        {"N48.5", Axis::Latitude, true, true},     {"N 48", Axis::Latitude, false, false},
        {"N48.5.1", Axis::Latitude, false, false}, {"N4e1", Axis::Latitude, false, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsStorableCoordinate(QString::fromUtf8(c.text), c.axis, c.comma), c.storable)
            << c.text << (c.comma ? " (comma)" : "");
}

} // namespace
} // namespace rw
