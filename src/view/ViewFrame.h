// Which tiles cover the window, and where each is drawn.
#pragma once

#include "view/Viewport.h"

namespace BRV::Map {

// Columns and rows, both ends included.
struct TileRange {
    Point first;
    Point last;

    // Row by row.
    std::vector<Point> List() const;
};

struct ViewFrame {
    int zoom;
    Point centre;  // in whole world pixels
    Point origin;  // the world pixel at the window's top left corner
    TileRange tiles;

    Point GetCell(Point tile) const { return Point(tile.x * kTileSize, tile.y * kTileSize) - origin; }

    // Nearest to the centre first, so that the middle of the window is asked for and filled first.
    std::vector<Point> SortTiles() const;
};

// From zoom 9 on, only tiles that meet the coverage box around Japan are in a frame.
ViewFrame MakeFrame(const Viewport& viewport);

// The coverage box at a zoom, with one more tile to the north and to the west.
TileRange GetPrefetchRange(int zoom);

// The square of an ancestor, `levelsUp` zooms lower, that covers a tile. It is at least one pixel wide.
Rect GetPartOfAncestor(Point tile, int levelsUp);

}  // namespace BRV::Map
