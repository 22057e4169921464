// The index entry of one stored tile, and where its file lies: root\source\zoom\x\source_zoom_x_y.
#pragma once

#include "foundation/Clock.h"
#include "foundation/Locker.h"
#include "foundation/Path.h"
#include "tiles/Tile.h"

namespace BRV::Map {

inline constexpr char g_cacheSourceFormat[] = "%06d";
inline constexpr char g_cacheZoomFormat[] = "%02d";
inline constexpr char g_cacheDirFormat[] = "%06d\\%02d\\%06d";
inline constexpr char g_cacheFileFormat[] = "%06d_%02d_%06d_%06d";

struct CacheData {
    Tile tile = {};
    std::string fileName;  // empty: the server has no such tile
    Ticks created = 0;
    Ticks expires = 0;
    SharedImage image = {};  // set while the entry is in the LoadedCache

    bool HasFile() const { return !fileName.empty(); }
    bool IsExpired() const { return expires <= Now(); }

    std::string GetFolder(const std::string& root) const
    {
        return Path::Combine(root, StrUtl::Format(g_cacheDirFormat, tile.mapUrlId, tile.zoom, tile.x));
    }

    // Empty when it is too long; never a path outside the root.
    std::string GetPath(const std::string& root) const
    {
        const std::string folder = GetFolder(root);
        return folder.empty() ? folder : Path::Combine(folder, fileName);
    }
};

}  // namespace BRV::Map
