// The objects that live for as long as the library is loaded.
#pragma once

#include "map/MapManager.h"

namespace BRV::Map {

// Set when the library is unloaded because the process ends, and not by FreeLibrary.
inline bool g_isProcessEnding = false;

// A global that is not destroyed when the process ends. By then the other threads are gone, perhaps with locks held,
// and so may GDI+ be; the system takes everything back anyway.
template <class T> class ProcessWide {
public:
    explicit ProcessWide(auto&... dependencies) : object(dependencies...) {}
    ~ProcessWide()
    {
        if (!g_isProcessEnding)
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
