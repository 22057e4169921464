#include "tiles/LoadedCache.h"

#include "foundation/File.h"
#include "foundation/Log.h"

#include <algorithm>

namespace BRV::Map {

bool LoadedCache::Add(const std::shared_ptr<CacheData>& entry)
{
    constexpr char kMethod[] = "BRV::Map::LoadedCache::Add";
    if (!entries.empty() && std::ssize(entries) >= settings.maxLoadCacheNum)
        Evict(std::prev(entries.end()));
    if (!entry->HasFile())
        return true;

    try {
        const std::string path = entry->GetPath(root);
        if (!Path::Exists(path))
            return false;
        const auto bytes = File(path).Read();
        if (!bytes)
            return Fail(kMethod, StrUtl::Format("LoadedCache::Add File::Read failed(%s).", path.c_str()));
        auto image = DecodeImage(*bytes);
        if (!image)
            return false;

        entries.push_front(entry);
        entry->image = MakeImageLocker(std::move(image));
        return true;
    } catch (const std::exception& error) {
        return Fail(kMethod, error.what());
    }
}

std::shared_ptr<CacheData> LoadedCache::Get(const Tile& tile)
{
    const auto at = std::ranges::find(entries, tile, &CacheData::tile);
    if (at == entries.end())
        return nullptr;
    entries.splice(entries.begin(), entries, at);
    return *at;
}

bool LoadedCache::Remove(const Tile& tile)
{
    const auto at = std::ranges::find(entries, tile, &CacheData::tile);
    if (at == entries.end())
        return false;
    Evict(at);
    return true;
}

void LoadedCache::Clear()
{
    while (!entries.empty())
        Evict(entries.begin());
}

void LoadedCache::Evict(List::iterator at)
{
    (*at)->image.reset();
    entries.erase(at);
}

}  // namespace BRV::Map
