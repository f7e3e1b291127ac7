#include "store/Coordinates.h"

#include <gtest/gtest.h>

namespace rw {
namespace {

TEST(Coordinates, NormalisedToTheGedcomForm)
{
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
    for (bool comma : {false, true}) {
        for (const Case& c : cases) {
            const QString in = QString::fromUtf8(c.in);
            EXPECT_EQ(ValidLati(in, comma), QString::fromLatin1(c.lati)) << c.in << comma;
            EXPECT_EQ(ValidLong(in, comma), QString::fromLatin1(c.longi)) << c.in << comma;
        }
    }
}

} // namespace
} // namespace rw
