// What the map windows of one run of the editor share: the map pictures fetched, the finder's
// last view and the geocoder, whose interval between requests and answers hold for the run.
#pragma once

#include "media/Geocoder.h"
#include "media/StaticMap.h"

#include <optional>

namespace rw {

struct MapSession {
    MapCache cache;
    MapCoordinates finderLastView;
    std::optional<Geocoder> geocoder; // made for the first place looked for by its text

    // The session's geocoder for the service; a new one when the service was changed.
    Geocoder& geocoderFor(const GeocodingService& service)
    {
        if (!geocoder || geocoder->service().urlTemplate != service.urlTemplate ||
            geocoder->service().cacheFile != service.cacheFile)
            geocoder.emplace(service);
        return *geocoder;
    }
};

} // namespace rw
