// The objects that live for as long as the library is loaded.
#pragma once

#include "map/MapManager.h"

namespace BRV::Map {

// A global that is not destroyed when the process ends. By then the other threads are gone, perhaps with locks held,
// and so may GDI+ be; the system takes everything back anyway.
template <class T> class ProcessWide {
public:
    explicit ProcessWide(auto&... dependencies) : object(dependencies...) {}
    ~ProcessWide()
    {
        if (!IsProcessEnding())
            object.~T();
    }

    T& operator*() { return object; }
    T* operator->() { return &object; }

private:
    union {
        T object;
    };
};

extern ProcessWide<Settings> g_settings;
extern ProcessWide<MapStyleManager> g_mapStyleManager;
extern ProcessWide<CacheManager> g_cacheManager;
extern ProcessWide<Downloader> g_downloader;
extern ProcessWide<MapManager> g_mapManager;

}  // namespace BRV::Map
