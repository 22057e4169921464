// How the cache and the downloader reach the maps. The calls come on the download threads and must not wait for a
// window.
#pragma once

#include <string>
#include <vector>

namespace BRV::Map {

class TileListener {
public:
    // A tile was stored in the cache that these maps use.
    virtual void OnTileStored(const std::vector<std::string>& mapIds) = 0;

    // Comes after every download and every online check, not only when the state changes.
    virtual void OnNetworkState(bool offline) = 0;

protected:
    ~TileListener() = default;
};

}  // namespace BRV::Map
