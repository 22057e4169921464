// Where the window lies on the world: the conversions between world and client pixels.
#pragma once

#include "model/Objects.h"

namespace BRV::Map {

class Viewport {
public:
    Viewport(const PixelPoint& centre, const Rect& client)
        : centre(centre), client(client), half(client.Width() / 2, client.Height() / 2), scale(1 << centre.zoom)
    {
    }

    const PixelPoint& GetCentre() const { return centre; }
    const Rect& GetClient() const { return client; }

    Point ToClient(WorldPoint point) const
    {
        return {static_cast<LONG>(point.x * scale - centre.x + half.x),
                static_cast<LONG>(point.y * scale - centre.y + half.y)};
    }

    WorldPoint FromClient(Point point) const
    {
        return {(centre.x + point.x - half.x) / scale, (centre.y + point.y - half.y) / scale};
    }

    std::vector<Point> ToClientPoints(const Figure::Projection& projection) const
    {
        std::vector<Point> points(projection.points.size());
        std::ranges::transform(projection.points, points.begin(), [this](WorldPoint p) { return ToClient(p); });
        return points;
    }

    // The pixels of all the figure's points, and `margin` more on every side.
    Rect GetBounds(const Figure::Projection& projection, int margin) const
    {
        return Rect(ToClient(projection.northWest), ToClient(projection.southEast) + Point(1, 1)).Inflated(margin);
    }

    // Nothing unless the marker's point lies in the window: any other marker is neither drawn nor hit.
    std::optional<Point> GetVisibleAnchor(const Marker& marker) const
    {
        if (!marker.GetWorldPoint())
            return std::nullopt;
        const Point anchor = ToClient(*marker.GetWorldPoint());
        return client.Contains(anchor) ? std::optional(anchor) : std::nullopt;
    }

    // Throws for a point beyond the world's edge.
    PixelPoint ToWorld(Point point) const { return Locate(point, false); }
    PixelPoint ToWorldClamped(Point point) const { return Locate(point, true); }

    // The centre moved by so many pixels, but not beyond the world's edge.
    PixelPoint MoveCentre(double dx, double dy) const { return {centre.x + dx, centre.y + dy, centre.zoom, true}; }

private:
    PixelPoint Locate(Point point, bool clamp) const
    {
        const auto along = [](double at, int middle, double origin) { return at - middle + origin; };
        return {along(point.x, half.x, centre.x), along(point.y, half.y, centre.y), centre.zoom, clamp};
    }

    PixelPoint centre;
    Rect client;
    Point half;
    double scale;
};

}  // namespace BRV::Map
