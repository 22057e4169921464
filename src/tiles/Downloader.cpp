#include "tiles/Downloader.h"

#include "tiles/Fetch.h"

namespace BRV::Map {
namespace {

constexpr int kBadRequest = 400;
constexpr int kNotFound = 404;

// A lenient decoder makes a picture of part of a PNG or JPEG, so those must also have their end.
bool IsWholeImage(std::string_view bytes)
{
    if (bytes.starts_with("\x89PNG") && bytes.rfind("IEND") == bytes.npos)
        return false;
    // An end marker after the start of the last scan.
    if (bytes.starts_with("\xFF\xD8") && bytes.find("\xFF\xD9", bytes.rfind("\xFF\xDA")) == bytes.npos)
        return false;
    return DecodeImage(bytes) != nullptr;
}

// What to store: an image, or an empty body where the server has no such tile. Nothing when the download failed.
std::optional<WebResponse> FetchTile(const Settings& settings, const std::wstring& url)
{
    WebResponse response;
    const WebResult result = Fetch(settings, url, kAcceptImage, response);
    if (result.status == kNotFound)
        return WebResponse{{}, settings.notFoundMaxAge};
    if (result.status == kBadRequest)
        return WebResponse{{}, settings.badRequestMaxAge};
    if (result.ok && (response.content.empty() ? response.hasLength : IsWholeImage(response.content)))
        return response;
    return std::nullopt;
}

}  // namespace

bool Downloader::Initialize(TileListener& stateListener)
{
    listener = &stateListener;
    failCount = 0;
    nextProbe = {};
    bool started = quit.Reset() && run.Set() && wake.Reset();
    try {
        for (auto& thread : threads)
            started = started && thread.emplace([this] { DownloadLoop(); }).Start();
    } catch (const std::exception& error) {
        started = Fail("BRV::Map::Downloader::Initialize", error.what());
    }
    if (!started)
        Finalize();
    return started;
}

void Downloader::Finalize()
{
    quit.Set();
    run.Set();
    wake.Set();
    for (auto& thread : threads)
        thread.reset();
    normal.Clear();
    low.Clear();
}

void Downloader::Request(const Tile& tile, const std::string& ownerId, const std::weak_ptr<Cache>& cache, bool force)
{
    normal.Push({tile, ownerId, cache, force});
}

void Downloader::RequestPrefetch(const Tile& tile, const std::string& ownerId, const std::weak_ptr<Cache>& cache)
{
    low.Push({tile, ownerId, cache});
}

bool Downloader::Suspend()
{
    {
        const Lock guard(suspendLock);
        ++suspendCount;
        if (!run.Reset() || !wake.Set())
            return false;
    }
    while (activeCount > 0 && !IsProcessEnding())
        Sleep(1);
    return true;
}

bool Downloader::Resume()
{
    const Lock guard(suspendLock);
    return --suspendCount > 0 || (wake.Reset() && run.Set());
}

bool Downloader::ResetFailCount()
{
    const Lock guard(downloadMutex);
    const bool wasOffline = IsOffline();
    failCount = 0;
    ++resetCount;
    if (IsOffline())
        return false;
    if (wasOffline)
        listener->OnNetworkState(false);
    return true;
}

void Downloader::DownloadLoop()
{
    while (run.Wait(INFINITE) && !quit.IsSet()) {
        // Counted in before the test, while Suspend does the two the other way round: one always sees the other.
        const EntryCounter entry(activeCount);
        if (suspendCount > 0)
            continue;
        try {
            RunPass();
        } catch (const std::exception& error) {
            Log::WriteCaught("BRV::Map::Downloader::DownloadLoop", error);
        }
    }
}

void Downloader::RunPass()
{
    if (IsOffline())
        return RunOfflinePass();

    auto item = normal.Pop();
    const bool isPrefetch = !item;
    if (isPrefetch)
        item = low.Pop();
    if (!item) {
        wake.Wait(settings.waitNoItem);
        return;
    }

    const std::shared_ptr<Cache> cache = item->cache.lock();
    if (!cache || item->tryCount > settings.maxTryCount || !Claim(*item, *cache, isPrefetch))
        return;
    {
        // Claimed first, so that a tile which the other worker stores meanwhile is found here.
        const ScopeExit release([&] { Release(*item, *cache); });
        if (!item->force && (isPrefetch ? cache->HasEntry(item->tile) : cache->IsValid(item->tile)))
            return;
        DownloadLoopSub(*item, *cache, isPrefetch);
    }
    wake.Wait(isPrefetch ? settings.waitLowDownload : settings.waitDownload);
}

std::vector<Downloader::Flight>::iterator Downloader::FindFlight(const Tile& tile, const Cache& cache)
{
    return std::ranges::find_if(flights, [&](const Flight& f) { return f.tile == tile && f.cache == &cache; });
}

bool Downloader::Claim(const DownloadItem& item, const Cache& cache, bool isPrefetch)
{
    const Lock guard(flightLock);
    const auto flight = FindFlight(item.tile, cache);
    if (flight == flights.end()) {
        flights.push_back({item.tile, &cache});
        return true;
    }
    // A map that moves asks again and again, and only the last of its requests is still wanted.
    std::erase_if(flight->waiting, [](const auto& waiting) { return waiting.first.IsWithdrawn(); });
    flight->waiting.emplace_back(item, isPrefetch);
    return false;
}

void Downloader::Release(const DownloadItem& item, const Cache& cache)
{
    std::vector<std::pair<DownloadItem, bool>> waiting;
    {
        const Lock guard(flightLock);
        const auto flight = FindFlight(item.tile, cache);
        waiting = std::move(flight->waiting);
        flights.erase(flight);
    }
    try {
        // Their try did not happen. One that is stored by now is dropped when it is taken again.
        for (auto& [again, isPrefetch] : waiting) {
            --again.tryCount;
            (isPrefetch ? low : normal).Push(again);
        }
    } catch (const std::exception& error) {
        Log::WriteCaught("BRV::Map::Downloader::Release", error);
    }
}

// Both workers together probe once in each interval, also when the probe before brought them online.
void Downloader::RunOfflinePass()
{
    Lock guard(downloadMutex);
    if (!IsOffline())
        return;
    if (const auto left = std::chrono::ceil<std::chrono::milliseconds>(nextProbe - Clock::now()).count(); left > 0) {
        guard.Release();
        // No longer than an idle worker, since the host may end the offline state.
        wake.Wait(static_cast<DWORD>(std::clamp<LONGLONG>(settings.waitNoItem, 1, left)));
        return;
    }
    const std::wstring failedUrl = lastFailedUrl;
    nextProbe = Clock::time_point::max();
    guard.Release();

    bool succeeded = false;
    const ScopeExit conclude([&] {
        const Lock concluding(downloadMutex);
        nextProbe = Clock::now() + std::chrono::milliseconds(settings.waitOnlineCheck);
        if (succeeded)
            failCount = 0;
        listener->OnNetworkState(IsOffline());
    });
    if (settings.forceOfflineMode)
        normal.Clear();
    else
        succeeded = Probe(failedUrl);
}

bool Downloader::Probe(const std::wstring& failedUrl) const
{
    if (settings.onlineCheckUrl.empty())
        return FetchTile(settings, failedUrl).has_value();
    WebResponse unused;
    return Fetch(settings, settings.onlineCheckUrl, kAcceptImage, unused).ok;
}

void Downloader::DownloadLoopSub(const DownloadItem& item, Cache& cache, bool isPrefetch)
{
    const std::wstring url = styles.GetUrl(item.tile.mapUrlId, item.tile);
    const auto response = FetchTile(settings, url);
    {
        const Lock guard(downloadMutex);
        // Every failure tells of the network: also one of a request from before the host's last choice of style, or
        // of one that its map withdrew meanwhile. Otherwise a host that moves its map more often than a download times
        // out would never see an outage.
        if (response) {
            failCount = 0;
        } else {
            lastFailedUrl = url;
            ++failCount;
        }
        // Without a try left it would only keep out a new request for the tile. A withdrawn one is not queued again.
        if (!response && item.tryCount < settings.maxTryCount)
            (isPrefetch ? low : normal).Push(item);
        listener->OnNetworkState(IsOffline());
    }

    if (response)
        cache.Add(item.tile, *response, item.force);
    else
        Log::WriteError("BRV::Map::Downloader::DownloadLoopSub",
                        StrUtl::Format("Download Failed %s", item.tile.ToLogText().c_str()));
}

}  // namespace BRV::Map
