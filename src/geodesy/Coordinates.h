// The value types for positions, and the spherical Web Mercator projection between them. Each constructor checks its
// ranges and throws std::invalid_argument.
#pragma once

#include "foundation/Namespaces.h"

#include <cstdint>
#include <optional>

namespace BRV::Map {

// Everything inside the library is held in Itrf.
enum class Datum : std::uint32_t { Tokyo, Itrf, Itrf2 };

inline constexpr int kTileSize = 256;
inline constexpr int kMaxZoom = 18;

// The side of the world in pixels.
double WorldSize(int zoom);

// Whether a pair is a place on the globe. NaN is not.
inline bool IsOnGlobe(double lon, double lat)
{
    return lon >= -180 && lon <= 180 && lat >= -90 && lat <= 90;
}

// Degrees in the datum of the context. Both values may reach ±180.
struct LonLat {
    LonLat(double lon, double lat);

    double lon;
    double lat;
};

// Degrees in Itrf.
struct WgsPoint {
    WgsPoint(double lon, double lat);

    double lon;
    double lat;
};

// World pixels at zoom 0. Multiplied by 2^zoom they are, bit for bit, the world pixels at that zoom, so an object is
// projected once and not in every frame.
struct WorldPoint {
    // Nothing beyond the projection's ±85.05 degrees.
    static std::optional<WorldPoint> Project(double lon, double lat);

    double x;
    double y;
};

// World pixels at a zoom, from the north-west corner.
struct PixelPoint {
    PixelPoint(double x, double y, int zoom, bool clamp = false);

    static PixelPoint FromWgsPoint(const WgsPoint& point, int zoom);

    // The same place, exactly, also on the world's edge.
    PixelPoint AtZoom(int newZoom) const;

    double x;
    double y;
    int zoom;
};

// One place in both forms.
struct ZoomPoint {
    static ZoomPoint FromLonLat(double lon, double lat, int zoom);
    static ZoomPoint FromPixel(double x, double y, int zoom);
    static ZoomPoint FromPixel(const PixelPoint& pixel);

    ZoomPoint AtZoom(int zoom) const { return {wgs, pixel.AtZoom(zoom)}; }

    WgsPoint wgs;
    PixelPoint pixel;
};

}  // namespace BRV::Map
