#include "tiles/MapStyle.h"

#include "tiles/BingMetaData.h"
#include "tiles/LinkMarkup.h"

#include <algorithm>
#include <cwctype>

namespace BRV::Map {
namespace {

constexpr char kReader[] = "BRV::Map::MapStyle::FromTabbedText";
constexpr size_t kMaxNameLength = 255;

bool IsZoom(int value)
{
    return value >= 0 && value <= kMaxZoom;
}

bool ReadHeader(int version, const MapStyleText::Row& row, MapStyle& style)
{
    const bool hasEnabled = version >= 2;
    if (row.size() < (hasEnabled ? 11 : 10))
        return Fail(kReader, "MapStyle fields are short.");

    auto field = row.begin() + 1;
    const auto nextInt = [&] { return StrUtlW::ToInt(*field++); };
    style.kind = nextInt();
    style.styleId = nextInt();
    const std::wstring& name = *field++;
    style.name = StrUtlW::ToMultiByte(name);
    style.metaUrlId = nextInt();
    style.minZoom = nextInt();
    style.maxZoom = nextInt();
    style.enabled = hasEnabled ? nextInt() : 1;
    style.offline = nextInt();
    style.printable = nextInt();
    style.attributionText = *field;

    if (style.kind < 0 || style.kind > MapStyle::kMetaDataKind || style.styleId < 0 || name.empty() ||
        name.size() > kMaxNameLength || !IsZoom(style.minZoom) || !IsZoom(style.maxZoom) ||
        style.minZoom > style.maxZoom)
        return Fail(kReader, "MapStyle fields are wrong.");
    return true;
}

bool ReadLevel(const MapStyleText::Row& row, std::vector<MapLevel>& levels)
{
    if (row.size() < 7)
        return Fail(kReader, "Zoom fields are short.");

    const MapLevel level = {StrUtlW::ToInt(row[2]),
                            StrUtlW::ToInt(row[3]),
                            StrUtlW::ToDouble(row[4]),
                            StrUtlW::ToInt(row[5]) != 0,
                            {Attribution{row[6]}}};
    if (!IsZoom(level.level) || (level.offlineSource && !level.HasSource()) ||
        !(level.opacity >= 0 && level.opacity <= 1))
        return Fail(kReader, "Zoom fields are wrong.");
    levels.push_back(level);
    return true;
}

// Gaps between the levels are the registry's to find.
bool CheckLevels(const MapStyle& style)
{
    const std::vector<MapLevel>& levels = style.levels;
    if (levels.empty())
        return Fail(kReader, "levels is nothing.");
    for (size_t i = 1; i < levels.size(); ++i) {
        if (levels[i].level == levels[i - 1].level)
            return Fail(kReader, "zoom levels are duplicate.");
        if (levels[i].level < style.minZoom || levels[i].level > style.maxZoom)
            return Fail(kReader, "zoom level is out of range.");
    }
    if (!levels.front().HasSource())
        return Fail(kReader, "top mapUrlId is invalid.");
    if (levels.front().level != style.minZoom || levels.back().level != style.maxZoom)
        return Fail(kReader, "zoom level is not enough.");
    return true;
}

// The service's own credit is the one that carries the link.
bool NamesTheService(const std::wstring& credit)
{
    const auto same = [](wchar_t a, wchar_t b) { return std::towlower(a) == std::towlower(b); };
    return !HasLineBreak(credit) &&
           !std::ranges::search(credit, std::wstring_view(L"Microsoft Corporation"), same).empty();
}

}  // namespace

std::wstring MapLevel::GetAttribution(const LonLat& topLeft, const LonLat& bottomRight) const
{
    std::wstring joined;
    for (const Attribution& a : attributions) {
        const bool isInView = std::max(a.east, a.west) >= topLeft.lon && std::min(a.east, a.west) <= bottomRight.lon &&
                              std::max(a.north, a.south) >= bottomRight.lat &&
                              std::min(a.north, a.south) <= topLeft.lat;
        if (isInView && !a.text.empty())
            joined.append(joined.empty() ? L"" : L", ").append(a.text);
    }
    return joined;
}

std::shared_ptr<MapStyle> MapStyle::FromTabbedText(int version, const MapStyleText& text, int& line)
{
    MapStyleText::CheckVersion(kReader, version);
    int last = text.FindRecord(line, L"MapStyle", 0);
    auto style = std::make_shared<MapStyle>();
    if (line + 1 >= text.GetRowCount() || last == text.kNoLine || !ReadHeader(version, text[last], *style))
        return nullptr;

    for (int next; (next = text.FindRecord(last + 1, L"Zoom", 1)) != text.kNoLine; last = next) {
        if (!ReadLevel(text[next], style->levels))
            return nullptr;
    }
    std::ranges::sort(style->levels, {}, &MapLevel::level);
    if (!CheckLevels(*style))
        return nullptr;
    line = last;
    return style;
}

const MapLevel& MapStyle::GetLevel(int level) const
{
    const auto at = std::ranges::find(levels, level, &MapLevel::level);
    if (at == levels.end())
        throw std::runtime_error(Log::MakeErrorText("BRV::Map::MapStyle::GetLevel", "zoom level is not found."));
    return *at;
}

std::vector<SourceLevel> MapStyle::GetOfflineSourceLevels() const
{
    std::vector<SourceLevel> sources;
    for (const MapLevel& level : levels) {
        if (level.offlineSource)
            sources.push_back({level.mapUrlId, level.level});
    }
    return sources;
}

void MapStyle::Update(const BingMetaData& metaData, std::unique_ptr<Gdiplus::Image> logoImage)
{
    if (metaData.imageryProviders.empty()) {
        Log::WriteError("BRV::Map::MapStyle::Update", "imageryProviders is nothing.");
        return;
    }

    attributionLink = FindLastLinkAddress(attributionText);
    for (MapLevel& level : levels)
        level.attributions.clear();
    for (const auto& [credit, areas] : metaData.imageryProviders) {
        const bool isLinked = !attributionLink.empty() && NamesTheService(credit);
        const std::wstring text = isLinked ? MakeLink(attributionLink, credit) : credit;
        for (const CoverageArea& area : areas) {
            for (MapLevel& level : levels) {
                if (area.zoomMin <= level.level && level.level <= area.zoomMax)
                    level.attributions.push_back(
                        {text, area.eastLongitude, area.westLongitude, area.northLatitude, area.southLatitude});
            }
        }
    }
    attributionText.clear();
    logo = MakeImageLocker(std::move(logoImage));
    metaUrlId = -1;
}

}  // namespace BRV::Map
