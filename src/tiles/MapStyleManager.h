// The registry of tile sources and map styles. A style file is taken whole or not at all.
#pragma once

#include "foundation/Settings.h"
#include "tiles/MapStyle.h"
#include "tiles/MapUrl.h"

#include <functional>

namespace BRV::Map {

class MapStyleManager {
public:
    explicit MapStyleManager(const Settings& settings) : settings(settings) {}

    // Replaces the contents by the file's.
    bool Initialize(const std::string& path);

    // Merges the file in: it replaces by id, and adds sources and enabled styles.
    bool Update(const std::string& path);

    void RemoveUnusableStyles();

    // Whether the merged contents are consistent; logs why not.
    bool IsValid() const;

    void Finalize();

    // In ascending id order.
    std::vector<SharedStyle> GetStyles() const;

    // Null when no style is marked for offline use.
    SharedStyle GetOfflineStyle() const;

    // Null after a log line. The first call for a metadata style waits for the network, so hold no map's lock.
    SharedStyle GetStyle(int styleId);

    // Empty, after a log line, for an unknown source.
    std::wstring GetUrl(int urlId, const Tile& tile) const;

private:
    struct Contents {
        std::vector<std::shared_ptr<MapUrl>> urls;
        std::vector<SharedStyle> styles;
    };

    static std::optional<Contents> LoadMapStyleText(const std::string& path);
    static bool IsValid(const Contents& lists);

    bool Apply(const char* method, const std::string& path, const std::function<void(Contents&)>& change);
    std::shared_ptr<MapUrl> FindUrl(int urlId) const;
    SharedStyle FindStyle(int styleId) const;
    SharedStyle DownloadStyleData(const SharedStyle& style);

    const Settings& settings;
    CriticalSection metaDataLock;  // lets one thread at a time fetch metadata; taken before lock
    mutable CriticalSection lock;  // guards contents
    Contents contents;
};

}  // namespace BRV::Map
