#include "map/MapManager.h"

namespace BRV::Map {
namespace {

void Post(Map& map, UINT message, WPARAM wParam = 0, LPARAM lParam = 0)
{
    if (const HWND window = map.View().GetWindow())
        PostMessageA(window, message, wParam, lParam);
}

}  // namespace

std::shared_ptr<Map> MapManager::Add(const std::string& id, const std::string& cacheName, Datum datum,
                                     std::unique_ptr<ViewListener> host)
{
    {
        const Lock guard(lock);
        if (FindById(maps, id) || !idsBeingBuilt.insert(id).second)
            return nullptr;
    }
    const ScopeExit done([&] {
        const Lock guard(lock);
        idsBeingBuilt.erase(id);
    });

    const auto map = std::make_shared<Map>(id, services, cacheName, datum, std::move(host));
    const Lock guard(lock);
    map->handle = ++lastHandle;
    InsertById(maps, map);
    return map;
}

bool MapManager::Remove(Map& map)
{
    // Holds the map, so that it is not destroyed under the lock.
    const std::shared_ptr<Map> registered = Get(map.handle);
    if (!registered)
        return false;
    // The host may release it once more from the notification that its window is being destroyed.
    if (map.released.exchange(true))
        return true;
    // Its threads were killed in the middle of their work, so it is left as it is for the system to take back.
    if (IsProcessEnding()) {
        map.handle = 0;
        return true;
    }

    const ScopeExit forget([&] {
        const Lock guard(lock);
        std::erase(maps, registered);
    });
    map.View().Destroy();
    return true;
}

std::shared_ptr<Map> MapManager::Get(MapHandle handle) const
{
    const Lock guard(lock);
    const auto at = std::ranges::find(maps, handle, &Map::GetHandle);
    return at == maps.end() ? nullptr : *at;
}

void MapManager::OnTileStored(const std::vector<std::string>& mapIds)
{
    const Lock guard(lock);
    for (const std::string& id : mapIds) {
        if (Map* const map = FindById(maps, id))
            Post(*map, WM_TILE_STORED);
    }
}

void MapManager::OnNetworkState(bool offline)
{
    const Lock guard(lock);
    for (const auto& map : maps)
        Post(*map, WM_OFFLINE_STATE, offline, services.downloader.GetResetCount());
}

}  // namespace BRV::Map
