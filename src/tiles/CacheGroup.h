// The index of one tile source at one zoom, and its file List.dat. It is used under its cache's tile lock.
#pragma once

#include "foundation/IdentifiedData.h"
#include "tiles/CacheData.h"

#include <functional>

namespace BRV::Map {

class CacheGroup : public IdentifiedData, Noncopyable {
public:
    using Entry = std::shared_ptr<CacheData>;

    // Creates the group's folders from the root down, or throws std::runtime_error.
    CacheGroup(SourceLevel key, std::string root);

    static std::string MakeId(SourceLevel key);

    SourceLevel GetKey() const { return key; }
    const std::string& GetDirectory() const { return dir; }
    const std::vector<Entry>& GetEntries() const { return entries; }

    // False, with nothing read, when `folder` has no index or a corrupt one.
    bool Load(const std::string& folder);

    // The previous index stays until the new one is whole.
    bool Save() const;

    // The index of the tile's entry, or the complement (~) of the index at which it would be inserted.
    int IndexOf(const Tile& tile) const;

    const Entry& GetCacheData(int index) const;
    void Insert(int index, Entry entry);
    void Replace(int index, Entry entry);

    // Both delete the files too.
    bool Remove(const Tile& tile);
    void RemoveIf(const std::function<bool(const CacheData&)>& isDoomed);

private:
    bool CreateSubDirectory() const;
    bool Parse(std::string_view bytes);
    void DeleteTileFile(const CacheData& entry) const;

    const SourceLevel key;
    const std::string root;
    const std::string sourceDir;
    const std::string dir;
    std::vector<Entry> entries;  // in tile order
};

}  // namespace BRV::Map
