// The geocoder over a service on 127.0.0.1: the answer read (and every kind of answer that is
// not one), the place text sent encoded with the program's User-Agent, each place asked once,
// found points kept between runs, a second between two requests, and a failed request asked
// again rather than kept.
#include "../platform/LoopbackHttpServer.h"

#include "media/Geocoder.h"

#include <QElapsedTimer>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace rw {
namespace {

using test::CannedAnswer;
using test::Downloading;
using test::LoopbackHttpServer;
using test::RunEventsUntil;

// The place looked for, as the map window looks for it while its events run.
GeocodeResult Locate(Geocoder& geocoder, const QString& placeText)
{
    GeocodeLookup lookup(geocoder);
    GeocodeResult out;
    bool called = false;
    lookup.start(placeText, [&](const GeocodeResult& result) {
        out = result;
        called = true;
    });
    EXPECT_TRUE(RunEventsUntil(called)) << placeText.toStdString();
    return out;
}

TEST(Geocoder, ReadsTheFirstMatchOfAnAnswer)
{
    struct Case {
        const char* json;
        bool isAnswer, found;
        double lat, lon;
    };
    const Case cases[] = {
        {R"([{"lat":"51.5","lon":"-0.12","display_name":"Oldtown"},{"lat":"1","lon":"2"}])", true,
         true, 51.5, -0.12},
        {R"([{"lat":-33.86,"lon":151.2}])", true, true, -33.86, 151.2},
        {"[]", true, false, 0, 0},
        {R"([{"lat":"95","lon":"0"}])", true, false, 0, 0}, // beyond the pole
        {R"([{"lat":"x","lon":"0"}])", true, false, 0, 0},  // no number
        {R"({"error":"Unable to geocode"})", false, false, 0, 0},
        {"<html>Please log in</html>", false, false, 0, 0},
        {"", false, false, 0, 0},
    };
    for (const Case& c : cases) {
        bool isAnswer = !c.isAnswer;
        const auto where = ReadGeocodeAnswer(c.json, &isAnswer);
        EXPECT_EQ(isAnswer, c.isAnswer) << c.json;
        ASSERT_EQ(where.has_value(), c.found) << c.json;
        if (where) {
            EXPECT_DOUBLE_EQ(where->latitude, c.lat) << c.json;
            EXPECT_DOUBLE_EQ(where->longitude, c.lon) << c.json;
        }
    }
}

struct GeocoderFixture : Downloading {
    void SetUp() override
    {
        Downloading::SetUp();
        service.urlTemplate = places.url("/search").toString() + "?format=jsonv2&q={query}";
        service.userAgent = QStringLiteral("Rootweave/1.0 (test)");
        service.cacheFile = dir.filePath("kept/places found.txt");
        service.minIntervalMs = 300;
        service.limits.timeoutMs = 2000;
    }
    void answer(const QByteArray& query, const QByteArray& json)
    {
        places.answer("/search?format=jsonv2&q=" + query, {"200 OK", json, {}, false});
    }
    LoopbackHttpServer places;
    QTemporaryDir dir;
    GeocodingService service;
};

TEST_F(GeocoderFixture, AsksOncePerPlaceAndKeepsWhatItFound)
{
    answer("St.%20Mary%2C%20Oldtown%20%26%20Kent", R"([{"lat":"51.25","lon":"0.5"}])");
    answer("Nowhere", "[]");
    Geocoder geocoder(service);
    const GeocodeResult found = Locate(geocoder, QStringLiteral("  St. Mary,  Oldtown & Kent"));
    ASSERT_TRUE(found.found) << found.error.toStdString();
    EXPECT_DOUBLE_EQ(found.where.latitude, 51.25);
    EXPECT_DOUBLE_EQ(found.where.longitude, 0.5);
    EXPECT_TRUE(places.lastRequest().contains("User-Agent: Rootweave/1.0 (test)"));

    const GeocodeResult none = Locate(geocoder, QStringLiteral("Nowhere"));
    EXPECT_FALSE(none.found);
    EXPECT_TRUE(none.error.isEmpty()) << none.error.toStdString();
    // Asked again, in another spelling of blanks and case: from what was kept.
    EXPECT_TRUE(Locate(geocoder, QStringLiteral("st. mary, oldtown & kent")).found);
    EXPECT_FALSE(Locate(geocoder, QStringLiteral("NOWHERE")).found);
    EXPECT_EQ(places.requests(), 2);

    // The next run finds the point on disk; a place not found is asked for again.
    Geocoder nextRun(service);
    EXPECT_TRUE(Locate(nextRun, QStringLiteral("St. Mary, Oldtown & Kent")).found);
    EXPECT_EQ(places.requests(), 2);
    EXPECT_FALSE(Locate(nextRun, QStringLiteral("Nowhere")).found);
    EXPECT_EQ(places.requests(), 3);
}

TEST_F(GeocoderFixture, WaitsItsIntervalBetweenTwoRequests)
{
    answer("A", R"([{"lat":"1","lon":"1"}])");
    answer("B", R"([{"lat":"2","lon":"2"}])");
    Geocoder geocoder(service);
    // The interval runs from the first request's sending, so the clock starts before it: a
    // slow first answer must not count against the wait.
    QElapsedTimer clock;
    clock.start();
    ASSERT_TRUE(Locate(geocoder, QStringLiteral("A")).found);
    ASSERT_TRUE(Locate(geocoder, QStringLiteral("B")).found);
    EXPECT_GE(clock.elapsed(), service.minIntervalMs - 20); // a coarse timer may fire early
    EXPECT_EQ(geocoder.requestsSent(), 2);
}

TEST_F(GeocoderFixture, AFailedRequestIsReportedAndAskedAgain)
{
    service.minIntervalMs = 0;
    Geocoder geocoder(service);
    for (const CannedAnswer& bad :
         {CannedAnswer{"503 Service Unavailable", "busy", {}, false},
          CannedAnswer{"200 OK", "<html>Please log in</html>", {}, false}}) {
        places.answer("/search?format=jsonv2&q=Oldtown", bad);
        const GeocodeResult failed = Locate(geocoder, QStringLiteral("Oldtown"));
        EXPECT_FALSE(failed.found);
        EXPECT_FALSE(failed.error.isEmpty()) << bad.status.toStdString();
    }
    answer("Oldtown", R"([{"lat":"52.7461","lon":"-1.4716"}])");
    EXPECT_TRUE(Locate(geocoder, QStringLiteral("Oldtown")).found);
    EXPECT_EQ(places.requests(), 3);

    // No service named: nothing is asked and nothing found.
    Geocoder none{GeocodingService{}};
    EXPECT_FALSE(Locate(none, QStringLiteral("Oldtown")).found);
    EXPECT_EQ(none.requestsSent(), 0);
}

} // namespace
} // namespace rw
