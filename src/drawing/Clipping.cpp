/*
 * Clips in double precision against the four sides of a rectangle, each treated as a half-plane
 * with a signed depth. ClipPolyline cuts segment by segment and joins neighbouring pieces into
 * runs. ClipPolygon passes the whole outline through one side after another. Points become floats
 * once the cutting is done.
 */
#include "drawing/Clipping.h"

#include <array>

namespace BRV::Map {
namespace {

struct Vertex {
    double x;
    double y;

    static Vertex Of(Point point) { return {static_cast<double>(point.x), static_cast<double>(point.y)}; }

    Vertex Towards(Vertex other, double share) const { return {x + (other.x - x) * share, y + (other.y - y) * share}; }
    // A float holds whole numbers exactly up to 16,777,216, so narrowing before the clipping could
    // shift the vertices of a very long line.
    Gdiplus::PointF ToPointF() const { return {static_cast<float>(x), static_cast<float>(y)}; }
};

// One side of the area.
struct HalfPlane {
    // Picks x or y, so one Depth formula serves all four sides; `inwards` is 1 or -1 and makes the
    // inside positive.
    double Vertex::*axis;
    double edge;
    double inwards;

    // Negative outside.
    double Depth(Vertex vertex) const { return (vertex.*axis - edge) * inwards; }
};

std::array<HalfPlane, 4> SidesOf(const Rect& area)
{
    const Vertex from = Vertex::Of(area.TopLeft());
    const Vertex to = Vertex::Of({area.right, area.bottom});
    return {{{&Vertex::x, from.x, 1}, {&Vertex::x, to.x, -1}, {&Vertex::y, from.y, 1}, {&Vertex::y, to.y, -1}}};
}

// The shares of the way from a to b at which the segment enters and leaves. It misses when they are out of order.
std::pair<double, double> ClipSegment(Vertex a, Vertex b, const std::array<HalfPlane, 4>& sides)
{
    double enters = 0;
    double leaves = 1;
    for (const HalfPlane& side : sides) {
        const double from = side.Depth(a);
        const double to = side.Depth(b);
        // Both ends lie beyond the same side, so nothing can be visible; the reversed pair reports
        // a miss.
        if (from < 0 && to < 0)
            return {1, 0};
        // The depth changes linearly along the segment and is zero at share from / (from - to).
        // From x = -50 to 150 across an area from 0 to 100, the left side gives -50 / -200 = 0.25
        // as the entry and the right side 150 / 200 = 0.75 as the exit.
        if (from < 0)
            enters = std::max(enters, from / (from - to));
        else if (to < 0)
            leaves = std::min(leaves, from / (from - to));
    }
    return {enters, leaves};
}

}  // namespace

std::vector<Run> ClipPolyline(std::span<const Point> points, const Rect& area, double dashPeriod)
{
    const auto sides = SidesOf(area);
    std::vector<Run> runs;
    double travelled = 0;
    for (size_t i = 1; i < points.size(); ++i) {
        const Vertex a = Vertex::Of(points[i - 1]);
        const Vertex b = Vertex::Of(points[i]);
        const double length = std::sqrt((b.x - a.x) * (b.x - a.x) + (b.y - a.y) * (b.y - a.y));

        if (auto [enters, leaves] = ClipSegment(a, b, sides); enters <= leaves) {
            // With an entry at 0 the segment starts inside, where the previous one ended, so it
            // continues the last run. The very first segment has no run to continue.
            if (enters > 0 || runs.empty()) {
                // Backwards along this segment, even beyond its start, is outside the area.
                if (dashPeriod > 0 && enters > 0)
                    enters -= std::fmod(travelled + enters * length, dashPeriod) / length;
                runs.push_back({a.Towards(b, enters).ToPointF()});
            }
            runs.back().push_back(a.Towards(b, leaves).ToPointF());
        }
        // Segments outside the area count too, or the dashes after them would shift.
        travelled += length;
    }
    return runs;
}

Run ClipPolygon(std::span<const Point> points, const Rect& area)
{
    std::vector<Vertex> outline(points.size());
    std::ranges::transform(points, outline.begin(), Vertex::Of);

    // Each pass cuts the result of the one before. A polygon that falls into several pieces stays
    // one outline, joined along the edge of the area.
    for (const HalfPlane& side : SidesOf(area)) {
        std::vector<Vertex> kept;
        for (size_t i = 0; i < outline.size(); ++i) {
            const Vertex a = outline[i];
            // The last vertex pairs with the first, which closes the outline. An empty outline
            // never gets here, so the modulus is not zero.
            const Vertex b = outline[(i + 1) % outline.size()];
            const double from = side.Depth(a);
            const double to = side.Depth(b);
            if (from >= 0)
                kept.push_back(a);
            // One end is inside and the other outside, so the divisor is not zero. Adding the
            // crossing after `a` keeps the vertices in order.
            if ((from < 0) != (to < 0))
                kept.push_back(a.Towards(b, from / (from - to)));
        }
        outline = std::move(kept);
    }

    Run run(outline.size());
    std::ranges::transform(outline, run.begin(), &Vertex::ToPointF);
    return run;
}

}  // namespace BRV::Map
