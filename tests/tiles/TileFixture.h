// A cache in the test's folder, with a listener that counts.
#pragma once

#include "support/Test.h"
#include "tiles/Cache.h"

#include <atomic>

using namespace BRV::Map;

class TileFixture : public testing::Test, public TileListener {
protected:
    void OnTileStored(const std::vector<std::string>&) override { ++stored; }
    void OnNetworkState(bool isOffline) override { offline = isOffline; }

    // Closes the cache, as a stop does, and opens it again.
    void Reopen(const std::vector<SourceLevel>& keepList = {})
    {
        cache.reset();
        cache = std::make_shared<Cache>(PathOf("cache"), keepList, settings, *this);
    }

    std::atomic<int> stored = 0;
    std::atomic<bool> offline = false;
    Settings settings;
    std::shared_ptr<Cache> cache =
        std::make_shared<Cache>(PathOf("cache"), std::vector<SourceLevel>(), settings, *this);
};
