// Whether a point of the window lies on an object.
#pragma once

#include "view/Viewport.h"

#include <span>

namespace BRV::Map {

double PointToSegmentDistance(Point p, Point a, Point b);

// True where the outline winds around the point exactly once.
bool IsInsidePolygon(Point p, std::span<const Point> outline);

// Rounded down. In 64 bits, since at a deep zoom an object lies millions of pixels from the window.
int GetWholeDistance(Point a, Point b);

class HitProbe {
public:
    HitProbe(Point point, const Viewport& viewport, int dotsPerInch)
        : point(point), viewport(viewport), dotsPerInch(dotsPerInch)
    {
    }

    bool IsOnMarker(const Marker& marker, bool layerShowsLabels) const
    {
        const auto anchor = viewport.GetVisibleAnchor(marker);
        // A marker without a label has an empty label rectangle.
        return anchor && (marker.iconRect.Moved(*anchor).Contains(point) ||
                          (marker.labelRect.Moved(*anchor).Contains(point) && layerShowsLabels && marker.labelVisible));
    }

    bool IsOnPolyline(const Polyline& polyline) const;

    // Its inside counts even when it is not filled.
    bool IsOnPolygon(const Polygon& polygon) const;

private:
    double GetTolerance(const LineStyle& style) const;
    bool IsNear(const Figure& figure) const;
    bool IsOnOutline(const Figure& figure, bool isClosed) const;

    Point point;
    Viewport viewport;
    int dotsPerInch;
};

}  // namespace BRV::Map
