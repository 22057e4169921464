/*
 * Finds the scale bar's label and length by trying the steps in the table from the largest down.
 * The first that fits is taken, so the table must stay in descending order. Distances are measured
 * on the ellipsoid along the centre's row, because a pixel's length on the ground changes with
 * latitude.
 */
#include "view/ScaleBar.h"

#include "geodesy/Distance.h"

#include <algorithm>
#include <ranges>

namespace BRV::Map {
namespace {

constexpr struct {
    double metres;
    const wchar_t* label;
} kSteps[] = {
    {20000e3, L"20000km"},
    {10000e3, L"10000km"},
    {5000e3, L"5000km"},
    {2000e3, L"2000km"},
    {1000e3, L"1000km"},
    {500e3, L"500km"},
    {200e3, L"200km"},
    {100e3, L"100km"},
    {50e3, L"50km"},
    {20e3, L"20km"},
    {10e3, L"10km"},
    {5e3, L"5km"},
    {2e3, L"2km"},
    {1e3, L"1km"},
    {500, L"500m"},
    {200, L"200m"},
    {100, L"100m"},
    {50, L"50m"},
    {20, L"20m"},
    {10, L"10m"},
    {5, L"5m"},
    {1, L"1m"},
};

}  // namespace

std::optional<Scale> CalcScale(const PixelPoint& centre, int maxLength,
                               const std::function<int(const wchar_t*)>& measureLabel)
{
    const WgsPoint start = ZoomPoint::FromPixel(1, centre.y, centre.zoom).wgs;
    const auto distance = [&](int pixels) {
        const WgsPoint end = ZoomPoint::FromPixel(1 + pixels, centre.y, centre.zoom).wgs;
        return GetDistance(Grs80(), start.lon, start.lat, end.lon, end.lat);
    };

    for (const auto& step : kSteps) {
        const int room = maxLength - measureLabel(step.label);
        // Written so that a distance of NaN, as between points that are nearly antipodal, does not fit.
        if (room < 0 || !(distance(room) >= step.metres))
            continue;
        const auto lengths = std::views::iota(1, room + 1);
        // Finds the first length that is too long; its index equals the length before it, as the
        // range starts at 1. If 120 pixels still fit and 121 don't, 121 has index 120, and that is
        // the result.
        const auto tooLong = std::ranges::partition_point(lengths, [&](int n) { return distance(n) <= step.metres; });
        return Scale{step.label, static_cast<int>(tooLong - lengths.begin())};
    }
    return std::nullopt;
}

}  // namespace BRV::Map
