#include "view/LabelPlacement.h"

#include <ranges>

namespace BRV::Map {
namespace {

constexpr int kCellShift = 6;
constexpr LONGLONG kMaxCellsPerRectangle = 1024;

// The right and bottom edges count too, so that a rectangle without area is in a cell.
struct CellRange {
    explicit CellRange(const Rect& r)
        : first(r.left >> kCellShift, r.top >> kCellShift), last(r.right >> kCellShift, r.bottom >> kCellShift)
    {
    }

    bool IsOversized() const { return (last.x - first.x + 1LL) * (last.y - first.y + 1LL) > kMaxCellsPerRectangle; }

    // Stops at the first cell for which `visit` gives true.
    bool Any(auto visit) const
    {
        for (LONGLONG y = first.y; y <= last.y; ++y) {
            for (LONGLONG x = first.x; x <= last.x; ++x) {
                if (visit(y * (1LL << 32) + x))
                    return true;
            }
        }
        return false;
    }

    Point first;
    Point last;
};

// What is in the way moves to the front: in a crowd it is likely to be in the way of the next label too.
bool FindOverlap(std::vector<Rect>& candidates, const Rect& rect)
{
    const auto at = std::ranges::find_if(candidates, [&](const Rect& other) { return rect.Overlaps(other); });
    if (at == candidates.end())
        return false;
    std::swap(*at, candidates.front());
    return true;
}

}  // namespace

void RectangleGrid::Add(const Rect& rect)
{
    const CellRange range(rect);
    if (range.IsOversized())
        return oversized.push_back(rect);
    range.Any([&](LONGLONG key) {
        // Markers on one spot would otherwise fill a cell with copies.
        std::vector<Rect>& cell = cells[key];
        if (cell.empty() || cell.back() != rect)
            cell.push_back(rect);
        return false;
    });
}

bool RectangleGrid::Overlaps(const Rect& rect)
{
    if (FindOverlap(oversized, rect))
        return true;
    const CellRange range(rect);
    if (range.IsOversized())
        return std::ranges::any_of(cells | std::views::values, [&](auto& cell) { return FindOverlap(cell, rect); });
    return range.Any([&](LONGLONG key) {
        const auto cell = cells.find(key);
        return cell != cells.end() && FindOverlap(cell->second, rect);
    });
}

// Lower layers first, and in a layer the later ids: that is the order of precedence. The rule works in world pixels, so
// that panning does not change it.
void PlaceLabels(const LayerManager& layers, int zoom)
{
    const double scale = 1 << zoom;
    const auto forEachShownMarker = [&](auto visit) {
        for (const auto& layer : layers.GetLayers() | std::views::reverse) {
            if (!layer->visible)
                continue;
            for (Marker* marker : layer->GetMarkers() | std::views::reverse) {
                if (const auto& world = marker->GetWorldPoint())
                    visit(*layer, *marker,
                          Point(static_cast<LONG>(world->x * scale), static_cast<LONG>(world->y * scale)));
            }
        }
    };

    LabelPlacement placement;
    forEachShownMarker([&](const Layer&, const Marker& marker, Point at) {
        if (marker.iconStyle.type != IconType::None)
            placement.AddIcon(marker.iconRect.Moved(at));
    });
    forEachShownMarker([&](const Layer& layer, Marker& marker, Point at) {
        marker.labelVisible = layer.showLabel && marker.labelStyle.type != LabelType::None &&
                              placement.TryPlace(marker.labelRect.Moved(at));
    });
}

}  // namespace BRV::Map
