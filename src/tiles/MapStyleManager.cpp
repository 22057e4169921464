/*
 * Keeps the tile sources and map styles behind one lock and hands out shared pointers to them.
 * Initialize and Update both go through Apply, which loads and checks a file before it takes the
 * lock and changes the lists. A changed style enters the list as a new object, so a pointer handed
 * out earlier stays usable. GetStyle may go to the network to complete a style, and holds
 * metaDataLock for that, with lock taken only briefly inside it.
 */
#include "tiles/MapStyleManager.h"

#include "foundation/File.h"
#include "tiles/BingMetaData.h"
#include "tiles/Fetch.h"

#include <algorithm>

namespace BRV::Map {
namespace {

constexpr char kUrlNotFound[] = "MapUrl is not found.";

// Replaces the entry with the same id; false when there is none.
template <class Pointer, class Id> bool Replace(std::vector<Pointer>& list, const Pointer& entry, Id id)
{
    const auto at = std::ranges::find(list, std::invoke(id, entry), id);
    if (at == list.end())
        return false;
    *at = entry;
    return true;
}

}  // namespace

bool MapStyleManager::Initialize(const std::string& path)
{
    return Apply("BRV::Map::MapStyleManager::Initialize", path, [&](Contents& file) { contents = std::move(file); });
}

bool MapStyleManager::Update(const std::string& path)
{
    return Apply("BRV::Map::MapStyleManager::Update", path, [&](const Contents& file) {
        for (const auto& url : file.urls) {
            if (!Replace(contents.urls, url, &MapUrl::urlId))
                contents.urls.push_back(url);
        }
        // A disabled style replaces the entry with its id but is not added as new. A file can thus
        // switch off style 5 by listing it with enabled 0, and RemoveUnusableStyles then drops it.
        for (const auto& style : file.styles) {
            if (!Replace(contents.styles, style, &MapStyle::styleId) && style->enabled == 1)
                contents.styles.push_back(style);
        }
    });
}

// Calls change only for a file that loaded and passed IsValid, so a rejected file leaves the
// contents untouched. Exceptions from parsing, or from GetLevel during the check, end here as a
// log line and false.
bool MapStyleManager::Apply(const char* method, const std::string& path, const std::function<void(Contents&)>& change)
{
    try {
        auto file = LoadMapStyleText(path);
        if (!file || !IsValid(*file))
            return false;

        const Lock guard(lock);
        change(*file);
        // Update appends new styles, so styles 1 and 5 joined by 3 need sorting to keep the id
        // order that GetStyles promises.
        std::ranges::sort(contents.styles, {}, &MapStyle::styleId);
        return true;
    } catch (const std::exception& error) {
        Log::WriteCaught(method, error);
        return false;
    }
}

std::optional<MapStyleManager::Contents> MapStyleManager::LoadMapStyleText(const std::string& path)
{
    using Result = std::optional<Contents>;
    constexpr char kMethod[] = "BRV::Map::MapStyleManager::LoadMapStyleText";

    MapStyleText text;
    if (!text.Load(path))
        return Fail<Result>(kMethod, "MapStyleText::Load failed.");
    int line = text.NextRecordLine(0);
    const int version = text.GetIntRecord(line, L"FileFormatVersion").value_or(0);
    if (!MapStyleText::IsKnownVersion(version))
        return Fail<Result>(kMethod, "FileFormatVersion is wrong.");

    Contents file;
    const auto advance = [&] { line = text.NextRecordLine(line + 1); };
    // Sources come first in the file. The line that ends this loop is not skipped, since the next
    // loop starts on it.
    for (advance(); auto url = MapUrl::FromTabbedText(version, text, line); advance())
        file.urls.push_back(std::move(url));
    for (; auto style = MapStyle::FromTabbedText(version, text, line); advance())
        file.styles.push_back(std::move(style));
    // Both parsers give null for a bad record as well as for a foreign one, so a line left over
    // means that the file was not understood in full.
    if (line != text.kNoLine)
        return Fail<Result>(kMethod, "all lines are not read.");
    return file;
}

// Checks a pair of lists by itself, so an update file must contain the sources that its own styles
// use, even if the registry has them already.
bool MapStyleManager::IsValid(const Contents& lists)
{
    constexpr char kMethod[] = "BRV::Map::MapStyleManager::IsValid";
    const auto countUrls = [&](int urlId) { return std::ranges::count(lists.urls, urlId, &MapUrl::urlId); };
    // A negative id means no source and passes.
    const auto isDangling = [&](int urlId) { return urlId >= 0 && countUrls(urlId) == 0; };

    if (lists.urls.empty() != lists.styles.empty())
        return Fail(kMethod, "Url or style are nothing.");
    if (std::ranges::any_of(lists.urls, [&](const auto& url) { return countUrls(url->urlId) > 1; }))
        return Fail(kMethod, "Same urlId exists.");

    bool hasOfflineStyle = false;
    for (const SharedStyle& style : lists.styles) {
        bool dangles = isDangling(style->metaUrlId);
        // GetLevel throws when a zoom between minZoom and maxZoom has no level, and that too
        // rejects a file that Apply is loading.
        for (int zoom = style->minZoom; zoom <= style->maxZoom && !dangles; ++zoom)
            dangles = isDangling(style->GetLevel(zoom).mapUrlId);
        if (dangles)
            return Fail(kMethod, "UrlId is not found.");
        if (std::ranges::count(lists.styles, style->styleId, &MapStyle::styleId) > 1)
            return Fail(kMethod, "Same styleId exists.");
        // The exchange gives false for the first offline style and true for the second, which
        // fails the check.
        if (style->offline && std::exchange(hasOfflineStyle, true))
            return Fail(kMethod, "Duplicate Offline style exists.");
    }
    return true;
}

// Needed after merging, since files that pass alone can clash together: offline style 3 from one
// and offline style 7 from another make two.
bool MapStyleManager::IsValid() const
{
    const Lock guard(lock);
    return IsValid(contents);
}

void MapStyleManager::RemoveUnusableStyles()
{
    const Lock guard(lock);
    std::erase_if(contents.styles, [](const SharedStyle& style) { return !style->enabled; });
}

void MapStyleManager::Finalize()
{
    // A map that is still open keeps its style, but the logo must go before the host shuts GDI+ down.
    for (const SharedStyle& style : GetStyles()) {
        if (style->logo)
            style->logo->Reset();
    }
    const Lock guard(lock);
    contents = {};
}

std::vector<SharedStyle> MapStyleManager::GetStyles() const
{
    const Lock guard(lock);
    return contents.styles;
}

SharedStyle MapStyleManager::GetOfflineStyle() const
{
    const Lock guard(lock);
    const auto at = std::ranges::find_if(contents.styles, &MapStyle::offline);
    return at == contents.styles.end() ? nullptr : *at;
}

SharedStyle MapStyleManager::GetStyle(int styleId)
{
    // The first look does without metaDataLock, so ordinary styles do not wait behind a download.
    SharedStyle style = FindStyle(styleId);
    if (style && style->NeedsMetaData()) {
        // Looked up again: another thread may have fetched it while this one waited.
        const Lock guard(metaDataLock);
        style = FindStyle(styleId);
        if (style && style->NeedsMetaData())
            return DownloadStyleData(style);
    }
    return style ? style : Fail<SharedStyle>("BRV::Map::MapStyleManager::GetStyle", "style is not found.");
}

std::wstring MapStyleManager::GetUrl(int urlId, const Tile& tile) const
{
    const auto source = FindUrl(urlId);
    return source ? source->GetTileUrl(tile, settings.bingKey)
                  : Fail<std::wstring>("BRV::Map::MapStyleManager::GetUrl", kUrlNotFound);
}

std::shared_ptr<MapUrl> MapStyleManager::FindUrl(int urlId) const
{
    const Lock guard(lock);
    const auto at = std::ranges::find(contents.urls, urlId, &MapUrl::urlId);
    return at == contents.urls.end() ? nullptr : *at;
}

SharedStyle MapStyleManager::FindStyle(int styleId) const
{
    const Lock guard(lock);
    const auto at = std::ranges::find(contents.styles, styleId, &MapStyle::styleId);
    return at == contents.styles.end() ? nullptr : *at;
}

// The caller holds metaDataLock. The fetches and the parsing come before the first change, so when
// one of them fails, the style still needs metadata and the next GetStyle tries again.
SharedStyle MapStyleManager::DownloadStyleData(const SharedStyle& style)
{
    static constexpr char kMethod[] = "BRV::Map::MapStyleManager::DownloadStyleData";
    const auto fail = [](const char* message) { return Fail<SharedStyle>(kMethod, message); };

    const auto source = FindUrl(style->metaUrlId);
    if (!source)
        return fail(kUrlNotFound);
    if (style->kind != MapStyle::kMetaDataKind)
        return nullptr;

    const auto xml = FetchWithRetries(settings, source->GetMetaDataUrl(settings.bingKey), L"text/xml");
    if (!xml)
        return fail("download failed.");
    const FileDeleter xmlFile(File::SaveTempFile(*xml));
    if (xmlFile.GetPath().empty())
        return fail("Bing Maps Imagery Data can't save.");
    const auto metaData = BingMetaData::FromXml(xmlFile.GetPath());
    if (!metaData)
        return fail("metaData is wrong.");

    const auto logoBytes = FetchWithRetries(settings, metaData->brandLogoUri, kAcceptImage);
    if (!logoBytes)
        return fail("Downloading logo failed.");

    // A logo that does not decode, an empty one too, leaves the style without a logo rather than unusable.
    auto logo = DecodeImage(*logoBytes);
    if (!logo)
        Log::WriteError(kMethod, "DrawTool::CreateImage failed.");

    // The source goes first, as other threads can see the new style as soon as it is in the list.
    source->Update(*metaData);
    // A copy, since a view may be drawing with the old one.
    const auto updated = std::make_shared<MapStyle>(*style);
    updated->Update(*metaData, std::move(logo));
    const Lock guard(lock);
    // Replace deduces one pointer type from both arguments, hence the conversion to SharedStyle.
    // If the style has left the list meanwhile, nothing is added.
    Replace(contents.styles, SharedStyle(updated), &MapStyle::styleId);
    return updated;
}

}  // namespace BRV::Map
