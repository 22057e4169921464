// The registry of tile caches: one for each folder, kept until the library stops.
#pragma once

#include "tiles/Cache.h"

namespace BRV::Map {

class CacheManager {
public:
    explicit CacheManager(const Settings& settings) : settings(settings) {}

    // The cache of that folder (case ignored), made on first use with this keep list and listener. Empty, after a log
    // line, when it cannot be made.
    std::weak_ptr<Cache> GetCache(const std::string& root, const std::vector<SourceLevel>& keepList,
                                  TileListener& listener);

    // Lets go of every cache, each of which then writes its index.
    void Clear();

    // Writes the indexes without waiting for any lock and without freeing anything.
    void CloseAtProcessExit() noexcept;

private:
    const Settings& settings;
    CriticalSection lock;  // guards caches; taken before a cache's tile lock
    std::vector<std::shared_ptr<Cache>> caches;
};

}  // namespace BRV::Map
