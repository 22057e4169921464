/*
 * Tests in pixels whether a point hits a line or a polygon. A cheap check against the figure's
 * bounds comes first, then the outline is measured segment by segment, and for a polygon the
 * inside is tested last. IsNear has to pass before the other tests, since they use the projection
 * without checking that there is one.
 */
#include "view/HitGeometry.h"

#include "geodesy/Angles.h"

#include <limits>

namespace BRV::Map {
namespace {

struct Vector {
    // Converted before subtracting, since the difference of two distant integer coordinates could
    // overflow.
    Vector(Point from, Point to) : x(static_cast<double>(to.x) - from.x), y(static_cast<double>(to.y) - from.y) {}

    double Dot(const Vector& other) const { return x * other.x + y * other.y; }
    double Cross(const Vector& other) const { return x * other.y - y * other.x; }
    double Length() const { return std::sqrt(Dot(*this)); }

    double x;
    double y;
};

int ToMargin(double tolerance)
{
    // Goes past the tolerance to the next whole pixel: 3.0 and 3.5 both give 4.
    return static_cast<int>(tolerance) + 1;
}

}  // namespace

double PointToSegmentDistance(Point p, Point a, Point b)
{
    constexpr double kEpsilon = std::numeric_limits<double>::epsilon();
    const Vector ap(a, p), ab(a, b), bp(b, p);
    // Here the nearest point is `a`. This also catches a segment of no length, so the division
    // below never meets a zero. With a = (0,0) and b = (10,0), p = (-3,4) gives 5 here, while p =
    // (4,3) reaches the last line and gives 30 / 10 = 3.
    if (ap.Dot(ab) < kEpsilon)
        return ap.Length();
    if (-bp.Dot(ab) < kEpsilon)
        return bp.Length();
    return std::abs(ap.Cross(ab)) / ab.Length();
}

bool IsInsidePolygon(Point p, std::span<const Point> outline)
{
    double angle = 0;
    // Starting from the last corner closes the outline. The outline must not be empty.
    Vector from(p, outline.back());
    for (const Point corner : outline) {
        const Vector to(p, corner);
        // The signed angle under which this edge is seen from the point. The angles add up to a
        // full turn inside and to 0 outside, and the direction of the outline does not matter.
        angle += std::atan2(from.Cross(to), from.Dot(to));
        from = to;
    }
    return std::abs(std::abs(angle) - ToRadians(360)) <= ToRadians(1e-5);
}

int GetWholeDistance(Point a, Point b)
{
    return static_cast<int>(Vector(a, b).Length());
}

bool HitProbe::IsOnPolyline(const Polyline& polyline) const
{
    return IsNear(polyline) && IsOnOutline(polyline, false);
}

bool HitProbe::IsOnPolygon(const Polygon& polygon) const
{
    return IsNear(polygon) &&
           (IsOnOutline(polygon, true) || IsInsidePolygon(point, viewport.ToClientPoints(*polygon.GetProjection())));
}

double HitProbe::GetTolerance(const LineStyle& style) const
{
    // Half the line's width, but at least 3 pixels so that thin lines can be hit: 10 pixels wide
    // gives 5, 2 pixels wide gives 3.
    return std::max(3.0, PointsToPixels(dotsPerInch, style.width) * 0.5);
}

bool HitProbe::IsNear(const Figure& figure) const
{
    const auto& projection = figure.GetProjection();
    return projection && figure.IsDrawn() &&
           viewport.GetBounds(*projection, ToMargin(GetTolerance(figure.lineStyle))).Contains(point);
}

bool HitProbe::IsOnOutline(const Figure& figure, bool isClosed) const
{
    if (figure.lineStyle.type == LineType::None)
        return false;

    const double tolerance = GetTolerance(figure.lineStyle);
    // Most segments lie wholly to one side of the point, which shows without converting them to pixels.
    const int margin = ToMargin(tolerance) + 1;
    const WorldPoint least = viewport.FromClient(point - Point(margin, margin));
    const WorldPoint most = viewport.FromClient(point + Point(margin, margin));
    const auto getSides = [&](WorldPoint p) {
        // One bit for each side of the square around the point. Ends with 1 and 5 share the bit
        // for a smaller x, so the segment is skipped; ends with 1 and 2 share none, so it is
        // measured.
        return (p.x < least.x) | (p.x > most.x) << 1 | (p.y < least.y) << 2 | (p.y > most.y) << 3;
    };

    const std::vector<WorldPoint>& points = figure.GetProjection()->points;
    // A closed outline begins with the edge from the last point to the first. An open one begins
    // with its first point paired with itself, which adds nothing to the line.
    WorldPoint from = isClosed ? points.back() : points.front();
    int fromSides = getSides(from);
    for (const WorldPoint to : points) {
        const int toSides = getSides(to);
        if (!(fromSides & toSides) &&
            PointToSegmentDistance(point, viewport.ToClient(from), viewport.ToClient(to)) < tolerance)
            return true;
        from = to;
        fromSides = toSides;
    }
    return false;
}

}  // namespace BRV::Map
