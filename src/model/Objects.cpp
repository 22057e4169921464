/*
 * Keeps the projected form of markers and figures in step with their longitudes and latitudes, and
 * converts them between datums. Every change here goes through SetPosition or SetPoints, which
 * store the coordinates and project them anew. The datum conversions work out and check the new
 * values first, so an exception leaves the object as it was.
 */
#include "model/Objects.h"

#include "foundation/Log.h"

namespace BRV::Map {
namespace {

Position CheckOnGlobe(Position position)
{
    if (IsOnGlobe(position.lon, position.lat))
        return position;
    // Testing the longitude with latitude 0 shows which of the two is at fault: for lon 10, lat 95
    // it passes, so lat is named. If both are bad, lon is named.
    const char* const message = IsOnGlobe(position.lon, 0) ? "lat is out of range." : "lon is out of range.";
    throw std::invalid_argument(Log::MakeErrorText("BRV::Map::Object::ConvertDatum", message));
}

// Checked beforehand too, because the conversion would fold a bad position back onto the globe.
Position Convert(Datum from, Position position, Datum to)
{
    CheckOnGlobe(position);
    return from == to ? position : CheckOnGlobe(ConvertDatum(from, position, to));
}

std::optional<Figure::Projection> Project(const std::vector<LonLat>& points)
{
    // The corners start at the opposite ends, so the first point replaces both. Points at (10, 40)
    // and (30, 20) give a north-west corner of (10, 20) and a south-east one of (30, 40), as y
    // grows southwards.
    Figure::Projection projection = {{}, {kTileSize, kTileSize}, {0, 0}};
    auto& [projected, northWest, southEast] = projection;
    projected.reserve(points.size());
    for (const LonLat& point : points) {
        const auto world = WorldPoint::Project(point.lon, point.lat);
        // One point that cannot be projected leaves the whole figure without a projection.
        if (!world)
            return std::nullopt;
        projected.push_back(*world);
        northWest = {std::min(northWest.x, world->x), std::min(northWest.y, world->y)};
        southEast = {std::max(southEast.x, world->x), std::max(southEast.y, world->y)};
    }
    return projection;
}

}  // namespace

Marker::Marker(std::string id, std::string layerId, Position position, std::string text, LabelStyle labelStyle,
               IconStyle iconStyle)
    : Object(std::move(id), std::move(layerId)), labelStyle(std::move(labelStyle)), iconStyle(std::move(iconStyle)),
      text(std::move(text))
{
    SetPosition(position);
}

void Marker::SetPosition(Position newPosition)
{
    position = newPosition;
    world = WorldPoint::Project(position.lon, position.lat);
}

void Marker::ConvertDatum(Datum from, Datum to)
{
    SetPosition(Convert(from, position, to));
}

Figure::Figure(std::string id, std::string layerId, LineStyle lineStyle)
    : Object(std::move(id), std::move(layerId)), lineStyle(lineStyle)
{
}

void Figure::SetPoints(std::vector<LonLat> newPoints)
{
    // Projected before the move below empties newPoints. Too few points are still stored, but
    // without a projection.
    projection = newPoints.size() >= kMinPoints ? Project(newPoints) : std::nullopt;
    points = std::move(newPoints);
}

void Figure::ConvertDatum(Datum from, Datum to)
{
    // Nothing needs converting or projecting again, yet bad points throw just as they do between
    // different datums.
    if (from == to) {
        for (const LonLat& point : points)
            CheckOnGlobe({point.lon, point.lat});
        return;
    }

    std::vector<LonLat> converted;
    converted.reserve(points.size());
    for (const LonLat& point : points) {
        const auto [lon, lat] = Convert(from, {point.lon, point.lat}, to);
        converted.emplace_back(lon, lat);
    }
    SetPoints(std::move(converted));
}

Polygon::Polygon(std::string id, std::string layerId, LineStyle lineStyle, FillStyle fillStyle)
    : Figure(std::move(id), std::move(layerId), lineStyle), fillStyle(fillStyle)
{
}

}  // namespace BRV::Map
