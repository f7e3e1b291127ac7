// The address dialog's texts: place texts split into their parts with the post code found where
// it stands, and the multi-line, one-line and place texts built back from the elements.
#include "weave/AddressText.h"

#include <gtest/gtest.h>

namespace rw {
namespace {

const DataUpper Upper = [](QStringView s) { return s.toString().toUpper(); };

TEST(AddressText, PlaceTextsSplitWithTheirPostCode)
{
    struct Case {
        const char* place;
        const char *city, *state, *post, *country;
        int position; // -1: none found
    } cases[] = {
        {"Springfield, IL 62701, USA", "Springfield", "IL", "62701", "USA", 3},
        {"75001 Paris, France", "Paris", "France", "75001", "", 0},
        {"London SW1A 1AA, UK", "London", "UK", "SW1A 1AA", "", 1},
        {"London, SW1A 1AA", "London", "", "SW1A 1AA", "", 3},
        {"Paris, 75001", "Paris", "75001", "", "", -1},
        {"Kensington, London, England, UK", "Kensington, London", "England", "", "UK", -1},
        {"Oslo", "Oslo", "", "", "", -1},
        {"Town, Shire, 1234 Land", "Town", "Shire", "1234", "Land", 4},
        {" Lyon ,  Rhone  , France ", "Lyon", "Rhone", "", "France", -1},
    };
    for (const Case& c : cases) {
        const PlaceTransfer t = TransferPlace(QString::fromUtf8(c.place), Upper);
        EXPECT_EQ(t.elements.city, c.city) << c.place;
        EXPECT_EQ(t.elements.state, c.state) << c.place;
        EXPECT_EQ(t.elements.post, c.post) << c.place;
        EXPECT_EQ(t.elements.country, c.country) << c.place;
        EXPECT_EQ(t.positionFound ? int(t.position) : -1, c.position) << c.place;
    }
    // A word is a piece of a post code when it has two characters or more and is a number or
    // upper-case with a digit.
    EXPECT_EQ(HasPostCode(u"Main 12", Upper), 2);
    EXPECT_EQ(HasPostCode(u"Main 1", Upper), 0);
    EXPECT_EQ(HasPostCode(u"Main a1b", Upper), 0);
    EXPECT_EQ(HasPostCode(u"D-12 Town", Upper), -4);
    EXPECT_EQ(HasPostCode(u"Town", Upper), 0);
}

TEST(AddressText, TextsAreBuiltFromTheElementsWithThePostCodeWhereItStands)
{
    const AddressElements e{"1 Main St", "Flat 2", "Springfield", "IL", "62701", "USA"};
    const char* const multi[] = {
        "1 Main St\r\nFlat 2\r\n62701 Springfield\r\nIL\r\nUSA",
        "1 Main St\r\nFlat 2\r\nSpringfield 62701\r\nIL\r\nUSA",
        "1 Main St\r\nFlat 2\r\nSpringfield\r\n62701 IL\r\nUSA",
        "1 Main St\r\nFlat 2\r\nSpringfield\r\nIL 62701\r\nUSA",
        "1 Main St\r\nFlat 2\r\nSpringfield\r\nIL\r\n62701 USA",
        "1 Main St\r\nFlat 2\r\nSpringfield\r\nIL\r\nUSA 62701",
    };
    for (int p = 0; p < 6; ++p)
        EXPECT_EQ(BuildMultiLine(e, PostCodePosition(p)), multi[p]) << p;
    EXPECT_EQ(MakePlace(e, PostCodePosition::AfterState), "Springfield, IL 62701, USA");
    EXPECT_EQ(MakeAddress(e, "ignored"), "1 Main St, Flat 2");
    EXPECT_EQ(MakeAddress({"", "Flat 2", "", "", "", ""}, "ignored"), "Flat 2");
    EXPECT_EQ(MakeAddress({}, "line one\r\nline two"), "line one\r\nline two");
    // A position naming an empty part puts the post code after the first part filled in: it is
    // never lost.
    const AddressElements noState{"1 Mall", "", "London", "", "SW1A 1AA", "UK"};
    for (int p = 2; p < 4; ++p)
        EXPECT_EQ(BuildMultiLine(noState, PostCodePosition(p)), "1 Mall\r\nLondon SW1A 1AA\r\nUK")
            << p;
    EXPECT_EQ(BuildMultiLine(noState, PostCodePosition::BeforeCountry),
              "1 Mall\r\nLondon\r\nSW1A 1AA UK");
    EXPECT_EQ(MakePlace(noState, PostCodePosition::AfterState), "London SW1A 1AA, UK");
    EXPECT_EQ(MakePlace({"", "", "", "Kent", "CT1", ""}, PostCodePosition::BeforeCity), "Kent CT1");
    EXPECT_EQ(BuildMultiLine({"1 Mall", "", "", "", "SW1A 1AA", ""}, PostCodePosition::AfterState),
              "1 Mall\r\nSW1A 1AA");
    EXPECT_EQ(BuildMultiLine({}, PostCodePosition::AfterState), "");
}

} // namespace
} // namespace rw
