#include "tiles/Cache.h"

#include "foundation/File.h"
#include "foundation/FileFinder.h"
#include "foundation/Log.h"
#include "foundation/QtxSystem.h"

#include <queue>
#include <unordered_set>

namespace BRV::Map {
namespace {

constexpr char kAdd[] = "BRV::Map::Cache::Add";
constexpr char kCreateDirectoryFailed[] = "File::CreateDirectory failed.";

// In seconds.
std::int64_t GetLifetime(const WebResponse& response, const Settings& settings)
{
    std::int64_t lifetime = settings.defaultMaxAge;
    FILETIME expires;
    if (response.maxAge >= 0)
        lifetime = response.maxAge;
    else if (response.expires.wYear != 0 && SystemTimeToFileTime(&response.expires, &expires))
        lifetime = SecondsBetween(Now(), ToTicks(expires));
    return std::min<std::int64_t>(lifetime, settings.maxAgeLimit);
}

// Calls visit(number, path) for each sub-folder. A stray or broken one is logged and costs the others nothing.
void ForEachNumberedFolder(const std::string& parent, auto visit)
{
    FileFinder finder(Path::ToWide(parent), L"*", FileFinder::kDirectories | FileFinder::kNoDescent);
    while (const auto folder = finder.Next()) {
        try {
            // A name that reads as a number is one bare name in every code page.
            const std::string name = StrUtlW::ToMultiByte(folder->data.cFileName);
            visit(StrUtl::ToInt(name), Path::Combine(parent, name));
        } catch (const std::exception& error) {
            Log::WriteError("BRV::Map::Cache::Load", StrUtl::Format("Cache.Load catch exception(%s).", error.what()));
        }
    }
}

// The `count` oldest. Where entries are equally old, a later one does not displace an earlier one, but an older one
// displaces the earliest.
std::unordered_set<const CacheData*> PickOldest(const std::vector<const CacheData*>& entries, size_t count)
{
    const auto leavesLater = [&](size_t a, size_t b) {
        return std::pair(entries[a]->created, b) < std::pair(entries[b]->created, a);
    };
    std::priority_queue<size_t, std::vector<size_t>, decltype(leavesLater)> candidates(leavesLater);
    for (size_t i = 0; i < entries.size(); ++i) {
        if (candidates.size() == count && entries[i]->created < entries[candidates.top()]->created)
            candidates.pop();
        if (candidates.size() < count)
            candidates.push(i);
    }

    std::unordered_set<const CacheData*> oldest;
    for (; !candidates.empty(); candidates.pop())
        oldest.insert(entries[candidates.top()]);
    return oldest;
}

}  // namespace

Cache::Cache(std::string root, std::vector<SourceLevel> keepList, const Settings& settings, TileListener& listener)
    : root(std::move(root)), keepList(std::move(keepList)), settings(settings), listener(listener),
      loaded(this->root, settings)
{
    if (!File::CreateDirectory(this->root))
        throw std::runtime_error(Log::MakeErrorText("BRV::Map::Cache::Cache", kCreateDirectoryFailed));
    Load();
}

Cache::~Cache()
{
    Close();
}

void Cache::Close() noexcept
{
    // A thread was killed with the index half changed; the files on disk are the better ones.
    if (changesUnderWay > 0)
        return;
    try {
        Reduce();
        Save();
    } catch (const std::exception& error) {
        Log::WriteError("BRV::Map::Cache::Save", StrUtl::Format("Cache.Save catch exception(%s).", error.what()));
    }
}

void Cache::Load()
{
    ForEachNumberedFolder(root, [&](int mapUrlId, const std::string& sourceFolder) {
        ForEachNumberedFolder(sourceFolder, [&](int zoom, const std::string& folder) {
            auto group = std::make_unique<CacheGroup>(SourceLevel{mapUrlId, zoom}, root);
            if (group->Load(folder))
                InsertById(groups, std::move(group));
        });
    });
}

// The decoded images are left alone: they go with the cache, and at process exit GDI+ may be gone already.
void Cache::Reduce()
{
    std::vector<const CacheData*> entries;
    for (const auto& group : groups) {
        if (!IsKept(*group))
            std::ranges::transform(group->GetEntries(), std::back_inserter(entries), &CacheGroup::Entry::get);
    }
    if (std::ssize(entries) <= settings.maxCacheNum)
        return;

    const auto victims = PickOldest(entries, entries.size() - settings.maxCacheNum);
    for (const auto& group : groups)
        group->RemoveIf([&](const CacheData& entry) { return victims.contains(&entry); });
}

bool Cache::Save() const
{
    bool savedAll = true;
    for (const auto& group : groups) {
        // Where somebody has deleted the folder, the index would name tiles that are gone.
        if (QTX_DirectoryExists(group->GetDirectory()))
            savedAll &= group->Save();
    }
    return savedAll;
}

bool Cache::IsValid(const Tile& tile) const
{
    const Lock guard(tileLock);
    const auto entry = FindEntry(tile);
    return entry && !entry->IsExpired();
}

bool Cache::HasEntry(const Tile& tile) const
{
    const Lock guard(tileLock);
    return FindEntry(tile) != nullptr;
}

void Cache::Add(const Tile& tile, const WebResponse& response, bool force)
{
    try {
        if (Store(tile, response, force))
            NotifyUpdated();
    } catch (const std::exception& error) {
        Log::WriteError(kAdd, error.what());
    }
}

bool Cache::Store(const Tile& tile, const WebResponse& response, bool force)
{
    const Lock guard(tileLock);
    CacheGroup& group = PrepareGroup(tile);
    if (!force && IsValid(tile))
        return false;
    loaded.Remove(tile);

    const Ticks now = Now();
    const auto entry = std::make_shared<CacheData>(
        CacheData{tile, StrUtl::Format(g_cacheFileFormat, tile.mapUrlId, tile.zoom, tile.x, tile.y), now,
                  now + GetLifetime(response, settings) * kTicksPerSecond});
    if (!File::CreateDirectory(entry->GetFolder(root)))
        throw std::runtime_error(kCreateDirectoryFailed);

    const std::string path = entry->GetPath(root);
    if (response.content.empty()) {
        DeleteFileA(path.c_str());
        entry->fileName.clear();
    } else if (!File::SaveAtomically(response.content, path)) {
        return Fail(kAdd, StrUtl::Format("File::SaveFile failed %s", path.c_str()));
    }

    const EntryCounter change(changesUnderWay);
    if (const int index = group.IndexOf(tile); index < 0)
        group.Insert(~index, entry);
    else
        group.Replace(index, entry);
    return true;
}

// The tile's group, with its folders in place.
CacheGroup& Cache::PrepareGroup(const Tile& tile)
{
    if (CacheGroup* const group = FindGroup(tile); group && QTX_DirectoryExists(group->GetDirectory()))
        return *group;

    // The entries of a folder that somebody has deleted go with it.
    auto fresh = std::make_unique<CacheGroup>(SourceLevel{tile.mapUrlId, tile.zoom}, root);
    const EntryCounter change(changesUnderWay);
    EraseById(groups, fresh->GetId());
    InsertById(groups, std::move(fresh));
    return *FindGroup(tile);
}

void Cache::Remove(const Tile& tile)
{
    const Lock guard(tileLock);
    const EntryCounter change(changesUnderWay);
    loaded.Remove(tile);
    if (CacheGroup* const group = FindGroup(tile))
        group->Remove(tile);
}

SharedImage Cache::GetImage(const Tile& tile)
{
    const Lock guard(tileLock);
    if (const auto entry = loaded.Get(tile))
        return entry->image;
    const auto entry = FindEntry(tile);
    return entry && entry->HasFile() ? Decode("BRV::Map::Cache::GetImage", entry) : nullptr;
}

SharedImage Cache::GetAvailableImage(const Tile& tile)
{
    const Lock guard(tileLock);
    const auto entry = FindEntry(tile);
    if (!entry || entry->IsExpired())
        return nullptr;
    return entry->image ? entry->image : Decode("BRV::Map::Cache::GetAvailableImage", entry);
}

SharedImage Cache::Decode(const char* method, const CacheGroup::Entry& entry)
{
    if (!loaded.Add(entry)) {
        Remove(entry->tile);
        Log::Write(method, LogLevel::Warning, StrUtl::Format("Remove CacheData(%s)", entry->tile.ToLogText().c_str()));
    }
    return entry->image;
}

bool Cache::Clear()
{
    const Lock guard(tileLock);
    const EntryCounter change(changesUnderWay);
    ++clearCount;
    loaded.Clear();
    bool deletedAll = true;
    std::erase_if(groups, [&](const auto& group) {
        if (IsKept(*group))
            return false;
        deletedAll &= File::DeleteDirectory(group->GetDirectory());
        return true;
    });
    return deletedAll;
}

void Cache::AddMapId(const std::string& id)
{
    const Lock guard(mapIdLock);
    mapIds.push_back(id);
}

void Cache::RemoveMapId(const std::string& id)
{
    const Lock guard(mapIdLock);
    const auto at = std::ranges::find_if(mapIds, [&](const auto& other) { return StrUtl::EqualNoCase(other, id); });
    if (at != mapIds.end())
        mapIds.erase(at);
}

void Cache::NotifyUpdated()
{
    // Copied first: the listener takes locks of its own.
    Lock guard(mapIdLock);
    const std::vector<std::string> ids = mapIds;
    guard.Release();
    listener.OnTileStored(ids);
}

CacheGroup* Cache::FindGroup(const Tile& tile) const
{
    return FindById(groups, CacheGroup::MakeId({tile.mapUrlId, tile.zoom}));
}

CacheGroup::Entry Cache::FindEntry(const Tile& tile) const
{
    const CacheGroup* const group = FindGroup(tile);
    const int index = group ? group->IndexOf(tile) : -1;
    return index >= 0 ? group->GetCacheData(index) : nullptr;
}

bool Cache::IsKept(const CacheGroup& group) const
{
    return std::ranges::find(keepList, group.GetKey()) != keepList.end();
}

}  // namespace BRV::Map
