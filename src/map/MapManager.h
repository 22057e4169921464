// The registry of open maps. It turns the host's handles into maps, and takes the news of the cache and the downloader
// to the maps' windows.
#pragma once

#include "map/Map.h"

namespace BRV::Map {

class MapManager final : public TileListener, Noncopyable {
public:
    MapManager(const Settings& settings, MapStyleManager& styles, CacheManager& caches, Downloader& downloader)
        : services{settings, styles, caches, downloader, *this}
    {
    }

    // Null when the id is taken, in any case. What the map's constructor throws passes through.
    std::shared_ptr<Map> Add(const std::string& id, const std::string& cacheName, Datum datum,
                             std::unique_ptr<ViewListener> host);

    // Destroys the map's window, during which the map can still be used, and then forgets the map. False for a map
    // that is not registered.
    bool Remove(Map& map);

    // Null unless the handle is that of an open map. No handle is given out twice.
    std::shared_ptr<Map> Get(MapHandle handle) const;

    void OnTileStored(const std::vector<std::string>& mapIds) override;
    void OnNetworkState(bool offline) override;

private:
    const TileServices services;

    // Guards the fields below and takes no other lock. Every export needs it, so it is not held while a map is built,
    // which can wait for the network, or torn down, which calls the host.
    mutable CriticalSection lock;
    std::vector<std::shared_ptr<Map>> maps;  // in id order
    std::set<std::string, IdLess> idsBeingBuilt;
    MapHandle lastHandle = 0x10000000;  // above the small numbers that a stray argument tends to be
};

}  // namespace BRV::Map
