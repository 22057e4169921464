// A tile source: a URL template with its subdomains and key. The download threads share it.
#pragma once

#include "foundation/Locks.h"
#include "tiles/MapStyleText.h"
#include "tiles/Tile.h"

namespace BRV::Map {

struct BingMetaData;

class MapUrl {
public:
    static constexpr int kQuadkeyType = 3;

    MapUrl(int urlId, int type, std::wstring url, std::vector<std::wstring> subdomains, std::wstring key);

    // Null when the line is no "MapUrl" record or, after a log line, a bad one.
    static std::shared_ptr<MapUrl> FromTabbedText(int version, const MapStyleText& text, int line);

    // The template with the next subdomain in turn.
    std::wstring GetUrl();

    // A configured key that is not empty replaces the source's own in a metadata request and in a quadkey source.
    std::wstring GetMetaDataUrl(const std::wstring& configuredKey);
    std::wstring GetTileUrl(const Tile& tile, const std::wstring& configuredKey);

    // Takes the template and the subdomains from the metadata.
    bool Update(const BingMetaData& metaData);

    const int urlId;

private:
    const int type;
    const std::wstring key;

    CriticalSection lock;  // guards the fields below; takes no other lock
    std::wstring url;
    std::vector<std::wstring> subdomains;
    size_t nextSubdomain = 0;
};

}  // namespace BRV::Map
