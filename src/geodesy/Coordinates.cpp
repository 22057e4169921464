#include "geodesy/Coordinates.h"

#include "foundation/Log.h"
#include "geodesy/Angles.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace BRV::Map {
namespace {

using std::numbers::pi;

void CheckRanges(const char* method, bool lonIsOutside, bool latIsOutside)
{
    if (lonIsOutside)
        throw std::invalid_argument(Log::MakeErrorText(method, "lon is out of range."));
    if (latIsOutside)
        throw std::invalid_argument(Log::MakeErrorText(method, "lat is out of range."));
}

WorldPoint ProjectUnchecked(double lon, double lat)
{
    const double phi = ToRadians(lat);
    return {(lon + 180) / 360 * kTileSize, (1 - std::log(std::tan(phi) + 1 / std::cos(phi)) / pi) * 0.5 * kTileSize};
}

}  // namespace

double WorldSize(int zoom)
{
    return std::ldexp(kTileSize, zoom);
}

LonLat::LonLat(double lon, double lat) : lon(lon), lat(lat)
{
    CheckRanges("BRV::Map::LonLat::LonLat", !(std::abs(lon) <= 180), !(std::abs(lat) <= 180));
}

WgsPoint::WgsPoint(double lon, double lat) : lon(lon), lat(lat)
{
    CheckRanges("BRV::Map::WgsPoint::WgsPoint", std::abs(lon) > 180, std::abs(lat) > 90);
}

std::optional<WorldPoint> WorldPoint::Project(double lon, double lat)
{
    const WorldPoint point = ProjectUnchecked(lon, lat);
    const bool isInside = point.x >= 0 && point.x <= kTileSize && point.y >= 0 && point.y <= kTileSize;
    return isInside ? std::optional(point) : std::nullopt;
}

PixelPoint::PixelPoint(double x, double y, int zoom, bool clamp) : x(x), y(y), zoom(zoom)
{
    constexpr char kMethod[] = "BRV::Map::PixelPoint::PixelPoint";
    const double size = WorldSize(zoom);
    if (clamp) {
        this->x = std::clamp(x, 0.0, size);
        this->y = std::clamp(y, 0.0, size);
    } else {
        CheckRanges(kMethod, x < 0 || x > size, y < 0 || y > size);
    }
    if (zoom < 0 || zoom > kMaxZoom)
        throw std::invalid_argument(Log::MakeErrorText(kMethod, "zoom is out of range."));
}

PixelPoint PixelPoint::FromWgsPoint(const WgsPoint& point, int zoom)
{
    const WorldPoint world = ProjectUnchecked(point.lon, point.lat);
    // At the south pole, rounding decides whether the logarithm is infinite or has no value.
    const double y = std::isnan(world.y) && !std::isnan(point.lat) ? INFINITY : world.y;
    return {std::ldexp(world.x, zoom), std::ldexp(y, zoom), zoom};
}

PixelPoint PixelPoint::AtZoom(int newZoom) const
{
    return {std::ldexp(x, newZoom - zoom), std::ldexp(y, newZoom - zoom), newZoom};
}

ZoomPoint ZoomPoint::FromLonLat(double lon, double lat, int zoom)
{
    const WgsPoint wgs(lon, lat);
    return {wgs, PixelPoint::FromWgsPoint(wgs, zoom)};
}

ZoomPoint ZoomPoint::FromPixel(double x, double y, int zoom)
{
    return FromPixel(PixelPoint(x, y, zoom));
}

ZoomPoint ZoomPoint::FromPixel(const PixelPoint& pixel)
{
    const double size = WorldSize(pixel.zoom);
    return {{pixel.x / size * 360 - 180, ToDegrees(std::atan(std::sinh(pi * (1 - 2 * pixel.y / size))))}, pixel};
}

}  // namespace BRV::Map
