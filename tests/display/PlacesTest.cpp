/*
 * Checks place names shown with their coordinates, the way back from such a line to a stored
 * place, the search in the place library, and web addresses found in text. A label has the form
 * "Paris (N48.85, E2.35)", and PlaceRecApply must take apart what PlaceRecWithCoords put together.
 * The search tests compare row numbers, first on a small library filled by hand and then on one
 * filled through the store. Links are opened through a callback, so no browser starts.
 */
#include "display/PlaceLabels.h"
#include "display/WebLinks.h"

#include "DisplayFixture.h"
#include "store/Libraries.h"

using namespace rw;
using namespace rw::testing;

namespace {

class Places : public DisplayTest {
protected:
    Row place(const QString& name, const QString& latitude = {}, const QString& longitude = {})
    {
        const Row r = t().PlaceDetailRecords.append();
        t().PlaceDetailRecords[r].Place = name;
        t().PlaceDetailRecords[r].Latitude = latitude;
        t().PlaceDetailRecords[r].Longitude = longitude;
        return r;
    }
    // Rows are appended in the order given and not sorted, so a test that searches must list the
    // names in key order. A latitude brings a fixed longitude with it, and the key is made from
    // the same three values as the entry.
    void library(std::initializer_list<std::pair<QString, QString>> rows)
    {
        for (const auto& [name, latitude] : rows) {
            PlaceLibEntry e;
            e.Place = name;
            e.Latitude = latitude;
            e.Longitude = latitude.isEmpty() ? QString() : QStringLiteral("E2.35");
            e.PlaceKey = PlaceKey(store, name, latitude, e.Longitude.view());
            t().PlaceLibrary.append(e);
        }
    }
    struct Stored {
        QString place, latitude, longitude;
    };
    Stored applied(const QString& line)
    {
        // The record starts with coordinates of its own, so a line without any must clear them,
        // not just leave them alone.
        const Row r = place("old", "N1", "E1");
        PlaceRecApply(d, r, line);
        const PlaceDetailRecord& p = t().PlaceDetailRecords[r];
        return {p.Place, p.Latitude, p.Longitude};
    }
};

TEST_F(Places, LabelsWithCoordinates)
{
    EXPECT_EQ(PlaceRecWithCoords(d, place("Paris")), "Paris");
    EXPECT_EQ(PlaceRecWithCoords(d, place("Paris", "N48.85", "E2.35")), "Paris (N48.85, E2.35)");
    // With one coordinate the comma and the empty place after it remain, which lets the line be
    // split again later.
    EXPECT_EQ(PlaceRecWithCoords(d, place("Paris", "N48.85")), "Paris (N48.85, )");
    library({{"Leeds", ""}, {"Paris", "N48.85"}});
    EXPECT_EQ(PlaceLibWithCoords(d, 1), "Leeds");
    EXPECT_EQ(PlaceLibWithCoords(d, 2), "Paris (N48.85, E2.35)");
}

TEST_F(Places, LinesThatCarryCoordinates)
{
    // The last brackets must close the line and hold two coordinates parted by a comma and a
    // space. "(48.85,2.35)" fails for want of the space, and "(5, 10)" doesn't count either.
    // Earlier brackets, as in "Rue (du Bac)", belong to the name.
    const struct {
        const char* line;
        bool carries;
    } cases[] = {
        {"Paris (48.85, 2.35)", true},    {"Paris (N48.85, E2.35)", true},
        {"Paris(N48.85, E2.35)", true},   {"Paris (48.85,2.35)", false},
        {"Paris (5, 10)", false},         {"Paris (48.85, 2.35)x", false},
        {"Paris (abc, 2.35)", false},     {"Paris", false},
        {"St. Mary (Old Church)", false}, {"Rue (du Bac) (N48.85, E2.32)", true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IncludesLatLong(d, c.line), c.carries) << c.line;
}

TEST_F(Places, LinesStoredBack)
{
    const struct {
        const char* line;
        const char* place;
        const char* latitude;
        const char* longitude;
    } cases[] = {
        {"Paris (48.85, 2.35)", "Paris", "48.85", "2.35"},
        {"Paris(N48.85, E2.35)", "Paris", "N48.85", "E2.35"},
        {"Paris", "Paris", "", ""},
        {"St. Mary (Old Church)", "St. Mary (Old Church)", "", ""},
        {"Rue (du Bac) (N48.85, E2.32)", "Rue (du Bac)", "N48.85", "E2.32"},
        // The label of a place with one coordinate comes back as it was shown.
        {"Paris (N48.85, )", "Paris", "N48.85", ""},
    };
    for (const auto& c : cases) {
        const Stored s = applied(c.line);
        EXPECT_EQ(s.place, c.place) << c.line;
        EXPECT_EQ(s.latitude, c.latitude) << c.line;
        EXPECT_EQ(s.longitude, c.longitude) << c.line;
    }
    // With a decimal comma the line has three commas, and only the one followed by a space parts
    // the numbers. They are stored with a point: "48,85" becomes "48.85".
    d.options.DecimalComma = true;
    const Stored comma = applied("Paris (48,85, 2,35)");
    EXPECT_EQ(comma.place, "Paris");
    EXPECT_EQ(comma.latitude, "48.85");
    EXPECT_EQ(comma.longitude, "2.35");
}

TEST_F(Places, PlaceLibraryLookUp)
{
    EXPECT_EQ(GetFirstPlaceMatch(d, "Paris"), 0);
    library({{"Berlin", ""}, {"London", ""}, {"Paris", "N48.85"}});
    // A match gives its row, whatever the case of the letters. Without a match, a name before the
    // first entry gives 1, one past the last gives 0, and one in between gives the negative row of
    // the next entry: "Oslo" falls before Paris in row 3 and gives -3.
    EXPECT_EQ(GetFirstPlaceMatch(d, "Aachen"), 1);
    EXPECT_EQ(GetFirstPlaceMatch(d, "Zurich"), 0);
    EXPECT_EQ(GetFirstPlaceMatch(d, "london"), 2);
    EXPECT_EQ(GetFirstPlaceMatch(d, "paris (N48.85, E2.35)"), 3);
    EXPECT_EQ(GetFirstPlaceMatch(d, "Lon"), -2);
    EXPECT_EQ(GetFirstPlaceMatch(d, "Oslo"), -3);
    // The stored Paris has coordinates, so the bare name is no match and sorts just before it.
    EXPECT_EQ(GetFirstPlaceMatch(d, "Paris"), -3);
}

TEST_F(Places, LookUpAgreesWithTheLibraryAsTheStoreKeepsIt)
{
    // Names that differ only in punctuation and coordinates, entered as the editor enters them.
    const char* const names[] = {"St. Louis",       "St Louis",    "Paris, France",
                                 "Paris",           "Paris-Plage", "Paris (N48.85, E2.35)",
                                 "paris (old town)"};
    Row owner = 0;
    for (const char* name : names)
        AddToPlaceLibrary(store, name, {}, {}, u"D", ++owner);
    const Row count = t().PlaceLibrary.count();
    // Seven rows mean that no two names were merged, not even "St. Louis" and "St Louis".
    ASSERT_EQ(count, 7);
    // Each label must lead back to its own row. That holds only while the search compares keys in
    // the order in which the store keeps them.
    for (Row r = 1; r <= count; ++r)
        EXPECT_EQ(GetFirstPlaceMatch(d, PlaceLibWithCoords(d, r)), r) << r;
}

TEST_F(Places, WebAddressesInText)
{
    const struct {
        const char* text;
        const char* link;
    } cases[] = {
        {"see (http://example.org/a), then", "http://example.org/a"},
        {"www.", ""},
        {"www.first.org and http://second.org", "http://second.org"},
        {"at www.example.org/x", "www.example.org/x"},
        {"ends here http://example.org.", "http://example.org"},
        {"HTTP://EXAMPLE.ORG", ""},
        {"no address", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(WebLinkInString(d, c.text), c.link) << c.text;
}

TEST_F(Places, OnlyWebAndMailAddressesAreOpened)
{
    QList<QUrl> opened;
    // Records each address it is handed and reports success, so the test can see what would have
    // been opened.
    const auto open = [&](const QUrl& url) {
        opened.append(url);
        return true;
    };
    EXPECT_TRUE(BrowseWebLink(d, "www.example.org/a", open));
    EXPECT_TRUE(BrowseWebLink(d, "https://example.org/", open));
    EXPECT_TRUE(BrowseWebLink(d, "mailto:anna@example.org", open));
    for (const char* refused : {"file:///etc/passwd", "/usr/bin/xterm", "javascript:alert(1)",
                                "http://", "calc.exe", "ftp://example.org", ""})
        EXPECT_FALSE(BrowseWebLink(d, refused, open)) << refused;
    // Still three after the refused addresses, so none of them reached the callback.
    ASSERT_EQ(opened.size(), 3);
    // The address was given without a scheme and http was put in front.
    EXPECT_EQ(opened[0].scheme(), "http");
    EXPECT_EQ(opened[0].host(), "www.example.org");
    // The address is acceptable here, so the false comes from the callback and is passed on.
    EXPECT_FALSE(BrowseWebLink(d, "http://example.org", [](const QUrl&) { return false; }));
}

} // namespace
