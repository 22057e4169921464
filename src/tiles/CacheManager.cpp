#include "tiles/CacheManager.h"

#include "foundation/Log.h"

namespace BRV::Map {

std::weak_ptr<Cache> CacheManager::GetCache(const std::string& root, const std::vector<SourceLevel>& keepList,
                                            TileListener& listener)
{
    try {
        const Lock guard(lock);
        for (const auto& cache : caches) {
            if (StrUtl::EqualNoCase(cache->GetRoot(), root))
                return cache;
        }
        return caches.emplace_back(std::make_shared<Cache>(root, keepList, settings, listener));
    } catch (const std::exception& error) {
        return Fail<std::weak_ptr<Cache>>("BRV::Map::CacheManager::GetCache", error.what());
    }
}

void CacheManager::Clear()
{
    const Lock guard(lock);
    caches.clear();
}

void CacheManager::CloseAtProcessExit() noexcept
{
    try {
        const Lock guard(lock, 0);
        for (const auto& cache : caches)
            cache->Close();
    } catch (const WaitLockException&) {
        // A thread died while it was changing the list.
    }
}

}  // namespace BRV::Map
