// The entries of one cache whose images are decoded, most recently used first. It is used under the cache's tile lock.
// An image that leaves the list lives on for as long as a drawing thread holds it.
#pragma once

#include "foundation/Settings.h"
#include "tiles/CacheData.h"

#include <list>

namespace BRV::Map {

class LoadedCache : Noncopyable {
public:
    LoadedCache(std::string root, const Settings& settings) : root(std::move(root)), settings(settings) {}

    // Decodes the entry's file into its image. False when the file is missing, unreadable or no image; true, with
    // nothing loaded, for an entry without file.
    bool Add(const std::shared_ptr<CacheData>& entry);

    // Null when the tile is not in the list; else it moves to the front.
    std::shared_ptr<CacheData> Get(const Tile& tile);

    bool Remove(const Tile& tile);
    void Clear();

private:
    using List = std::list<std::shared_ptr<CacheData>>;

    void Evict(List::iterator at);

    const std::string root;
    const Settings& settings;
    List entries;
};

}  // namespace BRV::Map
