#include "tiles/CacheGroup.h"

#include "foundation/File.h"
#include "foundation/Log.h"
#include "foundation/ReadBuffer.h"

namespace BRV::Map {
namespace {

constexpr char g_cacheGroupIdFormat[] = "%06d%02d";
constexpr char g_cacheListFileName[] = "List.dat";

bool ReadEntry(ReadBuffer& buffer, CacheData& entry)
{
    Tile& tile = entry.tile;
    std::uint32_t nameLength = 0;  // counts a terminator that is not stored
    if (!buffer.Read(tile.x, tile.y, tile.zoom, tile.mapUrlId, entry.created, entry.expires, nameLength))
        return false;

    const size_t size = nameLength > 0 ? nameLength - 1 : 0;
    const std::string_view name = buffer.Take(size);
    entry.fileName = name.substr(0, name.find('\0'));
    return name.size() == size && (!entry.HasFile() || Path::IsBareName(Path::ToWide(entry.fileName)));
}

void CheckIndex(const char* method, int index, size_t limit)
{
    if (static_cast<size_t>(index) >= limit)
        throw std::out_of_range(Log::MakeErrorText(method, "index is out of range."));
}

}  // namespace

CacheGroup::CacheGroup(SourceLevel key, std::string root)
    : IdentifiedData(MakeId(key)), key(key), root(std::move(root)),
      sourceDir(Path::Combine(this->root, StrUtl::Format(g_cacheSourceFormat, key.mapUrlId))),
      dir(Path::Combine(sourceDir, StrUtl::Format(g_cacheZoomFormat, key.level)))
{
    if (!CreateSubDirectory())
        throw std::runtime_error(
            Log::MakeErrorText("BRV::Map::CacheGroup::CacheGroup", "CacheGroup::CreateSubDirectory failed."));
}

std::string CacheGroup::MakeId(SourceLevel key)
{
    return StrUtl::Format(g_cacheGroupIdFormat, key.mapUrlId, key.level);
}

bool CacheGroup::CreateSubDirectory() const
{
    return File::CreateDirectory(root) && File::CreateDirectory(sourceDir) && File::CreateDirectory(dir);
}

bool CacheGroup::Load(const std::string& folder)
{
    try {
        const std::string path = Path::Combine(folder, g_cacheListFileName);
        const auto bytes = Path::Exists(path) ? File(path).Read() : std::nullopt;
        return bytes && Parse(*bytes);
    } catch (const std::exception& error) {
        return Fail("BRV::Map::CacheGroup::Load", StrUtl::Format("CacheGroup.Load catch exception(%s).", error.what()));
    }
}

bool CacheGroup::Parse(std::string_view bytes)
{
    ReadBuffer buffer(bytes);
    std::int32_t count = 0;
    if (!buffer.Read(count))
        return false;

    std::vector<Entry> read;
    for (int i = 0; i < count; ++i) {
        auto entry = std::make_shared<CacheData>();
        const Tile& tile = entry->tile;
        if (!ReadEntry(buffer, *entry) || SourceLevel{tile.mapUrlId, tile.zoom} != key ||
            (!read.empty() && read.back()->tile >= tile))
            return false;
        read.push_back(std::move(entry));
    }
    entries = std::move(read);
    return true;
}

bool CacheGroup::Save() const
{
    try {
        std::string bytes;
        AppendBinary(bytes, static_cast<std::uint32_t>(entries.size()));
        for (const Entry& entry : entries) {
            const Tile& tile = entry->tile;
            AppendBinary(bytes, tile.x, tile.y, tile.zoom, tile.mapUrlId, entry->created, entry->expires,
                         static_cast<std::uint32_t>(entry->fileName.size() + 1));
            bytes += entry->fileName;
        }

        const std::string path = Path::Combine(dir, g_cacheListFileName);
        if (!File::SaveAtomically(bytes, path))
            throw std::runtime_error(File::MakeOpenErrorText(path));
        return true;
    } catch (const std::exception& error) {
        return Fail("BRV::Map::CacheGroup::Save", StrUtl::Format("CacheGroup.Save catch exception(%s).", error.what()));
    }
}

int CacheGroup::IndexOf(const Tile& tile) const
{
    const auto at = std::ranges::lower_bound(entries, tile, {}, &CacheData::tile);
    const int index = static_cast<int>(at - entries.begin());
    return at != entries.end() && (*at)->tile == tile ? index : ~index;
}

const CacheGroup::Entry& CacheGroup::GetCacheData(int index) const
{
    if (static_cast<size_t>(index) >= entries.size())
        throw std::out_of_range("CacheGroup::GetCacheData index is out of range.");
    return entries[index];
}

void CacheGroup::Insert(int index, Entry entry)
{
    CheckIndex("BRV::Map::CacheGroup::Insert", index, entries.size() + 1);
    entries.insert(entries.begin() + index, std::move(entry));
}

void CacheGroup::Replace(int index, Entry entry)
{
    CheckIndex("BRV::Map::CacheGroup::Replace", index, entries.size());
    entries[index] = std::move(entry);
}

bool CacheGroup::Remove(const Tile& tile)
{
    const int index = IndexOf(tile);
    if (index < 0)
        return false;
    DeleteTileFile(*entries[index]);
    entries.erase(entries.begin() + index);
    return true;
}

void CacheGroup::RemoveIf(const std::function<bool(const CacheData&)>& isDoomed)
{
    std::erase_if(entries, [&](const Entry& entry) {
        if (!isDoomed(*entry))
            return false;
        DeleteTileFile(*entry);
        return true;
    });
}

void CacheGroup::DeleteTileFile(const CacheData& entry) const
{
    const std::string path = entry.GetPath(root);
    if (entry.HasFile() && !File::Delete(path)) {
        const int error = GetLastError();
        Log::WriteError("BRV::Map::CacheGroup::Remove",
                        StrUtl::Format("DeleteFile is Failed(%d, %s).", error, path.c_str()));
    }
}

}  // namespace BRV::Map
