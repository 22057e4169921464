// How the cache and the downloader reach the maps. The calls come on any thread and must not wait for a window.
#pragma once

#include <string>
#include <vector>

namespace BRV::Map {

class TileListener {
public:
    // A tile was stored in the cache that these maps use.
    virtual void OnTileStored(const std::vector<std::string>& mapIds) = 0;

    // Comes with every change of the state, and also after every download and every online check.
    virtual void OnNetworkState(bool offline) = 0;

protected:
    ~TileListener() = default;
};

}  // namespace BRV::Map
