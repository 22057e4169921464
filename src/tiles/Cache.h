// One cache folder: its index, its decoded images and the maps that use it. Any thread may call it. The index is read
// when the cache is made and written when it closes.
#pragma once

#include "foundation/Thread.h"
#include "foundation/WebClient.h"
#include "tiles/CacheGroup.h"
#include "tiles/LoadedCache.h"
#include "tiles/TileListener.h"

namespace BRV::Map {

class Cache : Noncopyable {
public:
    // The groups of `keepList` are never cleared or reduced. Throws when the folder cannot be created.
    Cache(std::string root, std::vector<SourceLevel> keepList, const Settings& settings, TileListener& listener);
    ~Cache();

    // Reduces and saves the index, when no other thread is left to use the cache. It takes no lock, since at process
    // exit the lock's owner may have been killed.
    void Close() noexcept;

    const std::string& GetRoot() const { return root; }

    // Whether there is a fresh entry, or any entry; with or without file.
    bool IsValid(const Tile& tile) const;
    bool HasEntry(const Tile& tile) const;

    // Stores the answer and tells the maps. An empty body records that there is no such tile. Only `force` replaces a
    // fresh entry.
    void Add(const Tile& tile, const WebResponse& response, bool force);

    void Remove(const Tile& tile);

    // From any entry, or only from a fresh one; else null. An entry whose file does not load is removed.
    SharedImage GetImage(const Tile& tile);
    SharedImage GetAvailableImage(const Tile& tile);

    // False when something could not be deleted.
    bool Clear();
    int GetClearCount() const { return clearCount; }

    void AddMapId(const std::string& id);
    void RemoveMapId(const std::string& id);

private:
    void Load();
    void Reduce();
    bool Save() const;
    bool Store(const Tile& tile, const WebResponse& response, bool force);
    void NotifyUpdated();
    CacheGroup& PrepareGroup(const Tile& tile);
    CacheGroup* FindGroup(const Tile& tile) const;
    CacheGroup::Entry FindEntry(const Tile& tile) const;
    SharedImage Decode(const char* method, const CacheGroup::Entry& entry);
    bool IsKept(const CacheGroup& group) const;

    const std::string root;
    const std::vector<SourceLevel> keepList;
    const Settings& settings;
    TileListener& listener;

    mutable CriticalSection tileLock;  // guards groups and loaded; takes no other lock
    std::vector<std::unique_ptr<CacheGroup>> groups;
    LoadedCache loaded;
    std::atomic<int> changesUnderWay = 0;  // to the groups or their entries
    std::atomic<int> clearCount = 0;

    CriticalSection mapIdLock;  // guards mapIds; takes no other lock
    std::vector<std::string> mapIds;
};

}  // namespace BRV::Map
