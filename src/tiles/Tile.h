// The key of a tile in the cache, the download queues and the view.
#pragma once

#include "foundation/Namespaces.h"
#include "foundation/StrUtl.h"

#include <compare>
#include <tuple>

namespace BRV::Map {

struct Tile {
    int x;
    int y;
    int zoom;
    int mapUrlId;  // the tile source, not a style

    bool operator==(const Tile&) const = default;
    auto operator<=>(const Tile& other) const
    {
        return std::tie(mapUrlId, zoom, x, y) <=> std::tie(other.mapUrlId, other.zoom, other.x, other.y);
    }

    std::string ToLogText() const { return StrUtl::Format("Style=%06d, X=%d, Y=%d, Zoom=%d", mapUrlId, x, y, zoom); }
};

// All the tiles of one source at one zoom.
struct SourceLevel {
    int mapUrlId;
    int level;

    bool operator==(const SourceLevel&) const = default;
};

}  // namespace BRV::Map
