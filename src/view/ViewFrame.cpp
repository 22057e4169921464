/*
 * Works out, in whole pixels and tile numbers, what a render has to draw. MakeFrame derives the
 * window's top left corner from the centre and cuts the tiles under the window down to the covered
 * ones; SortTiles gives the order for drawing and requesting them. GetPartOfAncestor serves the
 * case where a tile from a lower zoom is stretched over a cell.
 */
#include "view/ViewFrame.h"

namespace BRV::Map {
namespace {

constexpr int kFirstCoveredZoom = 9;

Point ToWholePixels(const PixelPoint& pixel)
{
    return {static_cast<LONG>(pixel.x), static_cast<LONG>(pixel.y)};
}

Point TileAt(Point pixel)
{
    return {pixel.x / kTileSize, pixel.y / kTileSize};
}

TileRange GetCoverage(int zoom)
{
    const auto tileAt = [&](const WgsPoint& corner) {
        return TileAt(ToWholePixels(PixelPoint::FromWgsPoint(corner, zoom)));
    };
    return {tileAt({121.933611, 46.557222}), tileAt({154.986389, 19.425278})};
}

TileRange GetWorld(int zoom)
{
    const int last = (1 << zoom) - 1;
    return {{0, 0}, {last, last}};
}

TileRange Intersect(const TileRange& a, const TileRange& b)
{
    // Ranges that don't meet give a first beyond the last, such as 5 and 3, and List then returns
    // no tiles.
    return {{std::max(a.first.x, b.first.x), std::max(a.first.y, b.first.y)},
            {std::min(a.last.x, b.last.x), std::min(a.last.y, b.last.y)}};
}

}  // namespace

std::vector<Point> TileRange::List() const
{
    std::vector<Point> tiles;
    for (int y = first.y; y <= last.y; ++y) {
        for (int x = first.x; x <= last.x; ++x)
            tiles.emplace_back(x, y);
    }
    return tiles;
}

std::vector<Point> ViewFrame::SortTiles() const
{
    std::vector<Point> sorted = tiles.List();
    std::ranges::stable_sort(sorted, {}, [&](Point tile) {
        return std::abs(tile.x * kTileSize + kTileSize / 2 - centre.x) +
               std::abs(tile.y * kTileSize + kTileSize / 2 - centre.y);
    });
    return sorted;
}

ViewFrame MakeFrame(const Viewport& viewport)
{
    const int zoom = viewport.GetCentre().zoom;
    const Rect& client = viewport.GetClient();
    const Point centre = ToWholePixels(viewport.GetCentre());
    const Point origin = centre - client.Middle();
    const TileRange inWindow = {TileAt(origin), TileAt(origin + Point(client.Width(), client.Height()))};
    return {zoom, centre, origin, Intersect(inWindow, zoom >= kFirstCoveredZoom ? GetCoverage(zoom) : GetWorld(zoom))};
}

TileRange GetPrefetchRange(int zoom)
{
    const TileRange coverage = GetCoverage(zoom);
    return Intersect({coverage.first - Point(1, 1), coverage.last}, GetWorld(zoom));
}

Rect GetPartOfAncestor(Point tile, int levelsUp)
{
    const int across = 1 << levelsUp;
    const int side = std::max(kTileSize / across, 1);
    // With tiles of 256 pixels, column 13 two levels up lies in ancestor 3, which spans columns 12
    // to 15. Its index there is 1, so its part starts at pixel 64 and is 64 wide.
    const auto start = [&](int index) { return index % across * kTileSize / across; };
    return {start(tile.x), start(tile.y), side, side};
}

}  // namespace BRV::Map
