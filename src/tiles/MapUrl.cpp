/*
 * Parses tile source records and turns their URL templates into request URLs. GetMetaDataUrl and
 * GetTileUrl both start from GetUrl, which picks the subdomain under the lock and returns a copy,
 * so the other placeholders are filled without the lock. Update swaps in another template under
 * the same lock while other threads go on asking for URLs.
 */
#include "tiles/MapUrl.h"

#include "tiles/BingMetaData.h"

namespace BRV::Map {
namespace {

// Each digit joins one bit of y, worth 2, and one of x, highest bit first. For x 5 (101), y 3
// (011) and zoom 3 the digits are 1, 2 and 3, giving "123"; zoom 0 gives an empty string.
std::wstring ToQuadkey(const Tile& tile)
{
    std::wstring digits;
    for (int bit = tile.zoom - 1; bit >= 0; --bit)
        digits += static_cast<wchar_t>(L'0' + 2 * (tile.y >> bit & 1) + (tile.x >> bit & 1));
    return digits;
}

}  // namespace

MapUrl::MapUrl(int urlId, int type, std::wstring url, std::vector<std::wstring> subdomains, std::wstring key)
    : urlId(urlId), type(type), key(std::move(key)), url(std::move(url)), subdomains(std::move(subdomains))
{
}

std::shared_ptr<MapUrl> MapUrl::FromTabbedText(int version, const MapStyleText& text, int line)
{
    using Result = std::shared_ptr<MapUrl>;
    constexpr char kMethod[] = "BRV::Map::MapUrl::FromTabbedText";
    MapStyleText::CheckVersion(kMethod, version);

    line = text.FindRecord(line, L"MapUrl", 0);
    if (line == text.kNoLine)
        return nullptr;
    const auto& row = text[line];
    if (row.size() < 6)
        return Fail<Result>(kMethod, "MapUrl fields are short.");

    const int urlId = StrUtlW::ToInt(row[1]);
    const int type = StrUtlW::ToInt(row[2]);
    // A negative id is refused because it would read as no source in a style.
    if (urlId < 0 || type < 0 || type > kQuadkeyType || row[3].empty())
        return Fail<Result>(kMethod, "MapUrl fields are wrong.");
    return std::make_shared<MapUrl>(urlId, type, row[3], StrUtlW::SplitComma(row[4]), row[5]);
}

std::wstring MapUrl::GetUrl()
{
    const Lock guard(lock);
    if (subdomains.empty())
        return url;
    // Wrapped before use: with three subdomains the counter runs 0, 1, 2, and then 3 becomes 0.
    nextSubdomain %= subdomains.size();
    return StrUtlW::ReplaceAll(url, L"{subdomain}", subdomains[nextSubdomain++]);
}

std::wstring MapUrl::GetMetaDataUrl(const std::wstring& configuredKey)
{
    return StrUtlW::ReplaceAll(GetUrl(), L"{key}", configuredKey.empty() ? key : configuredKey);
}

std::wstring MapUrl::GetTileUrl(const Tile& tile, const std::wstring& configuredKey)
{
    std::wstring result = GetUrl();
    const auto fill = [&](std::wstring_view placeholder, const std::wstring& value) {
        result = StrUtlW::ReplaceAll(std::move(result), placeholder, value);
    };

    fill(L"{key}", type == kQuadkeyType && !configuredKey.empty() ? configuredKey : key);
    fill(L"{z}", std::to_wstring(tile.zoom));
    if (type == kQuadkeyType) {
        fill(L"{quadkey}", ToQuadkey(tile));
        fill(L"{culture}", L"ja-JP");
    } else {
        fill(L"{x}", std::to_wstring(tile.x));
        fill(L"{y}", std::to_wstring(tile.y));
    }
    return result;
}

bool MapUrl::Update(const BingMetaData& metaData)
{
    if (metaData.imageUrl.empty())
        return Fail("BRV::Map::MapUrl::Update", "url is nothing.");

    // One lock spans all the changes, so no thread pairs the new template with an old subdomain.
    const Lock guard(lock);
    url = metaData.imageUrl;
    subdomains = metaData.imageUrlSubdomains;
    std::erase(subdomains, L"");
    nextSubdomain = 0;
    return true;
}

}  // namespace BRV::Map
