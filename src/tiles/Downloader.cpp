#include "tiles/Downloader.h"

#include "tiles/Fetch.h"

namespace BRV::Map {
namespace {

constexpr int kBadRequest = 400;
constexpr int kNotFound = 404;

}  // namespace

bool Downloader::Initialize(TileListener& stateListener)
{
    listener = &stateListener;
    failCount = 0;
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
    while (activeCount > 0)
        Sleep(1);
    return true;
}

bool Downloader::Resume()
{
    const Lock guard(suspendLock);
    return --suspendCount > 0 || (wake.Reset() && run.Set());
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
    if (RunOfflinePass())
        return;

    auto item = normal.Pop();
    const bool isPrefetch = !item;
    if (isPrefetch)
        item = low.Pop();
    if (!item) {
        wake.Wait(settings.waitNoItem);
        return;
    }

    const std::shared_ptr<Cache> cache = item->cache.lock();
    if (!cache || item->tryCount > settings.maxTryCount)
        return;
    if (!item->force && (isPrefetch ? cache->HasEntry(item->tile) : cache->IsValid(item->tile)))
        return;

    DownloadLoopSub(*item, *cache, isPrefetch ? low : normal);
    listener->OnNetworkState(IsOffline());
    wake.Wait(isPrefetch ? settings.waitLowDownload : settings.waitDownload);
}

// False when the downloader is online. The mutex is held through the wait, so that both workers together probe only
// once in each interval.
bool Downloader::RunOfflinePass()
{
    const Lock guard(downloadMutex);
    if (!settings.forceOfflineMode && !IsOffline())
        return false;
    // Whoever is waiting for the workers has waited for the other one's probe already.
    if (wake.IsSet())
        return true;

    bool isOnline = false;
    if (settings.forceOfflineMode) {
        normal.Clear();
    } else {
        WebResponse unused;
        const std::wstring& url = settings.onlineCheckUrl.empty() ? lastFailedUrl : settings.onlineCheckUrl;
        isOnline = Fetch(settings, url, kAcceptImage, unused).ok;
    }

    if (isOnline)
        failCount = 0;
    listener->OnNetworkState(!isOnline);
    if (!isOnline)
        wake.Wait(settings.waitOnlineCheck);
    return true;
}

void Downloader::DownloadLoopSub(const DownloadItem& item, Cache& cache, TileQueue& queue)
{
    const std::wstring url = styles.GetUrl(item.tile.mapUrlId, item.tile);
    WebResponse response;
    const WebResult result = Fetch(settings, url, kAcceptImage, response);

    if (result.status == kNotFound) {
        response.maxAge = settings.notFoundMaxAge;
    } else if (result.status == kBadRequest) {
        response.maxAge = settings.badRequestMaxAge;
    } else if (!result.ok) {
        const Lock guard(downloadMutex);
        lastFailedUrl = url;
        ++failCount;
        queue.Push(item);
        Log::WriteError("BRV::Map::Downloader::DownloadLoopSub",
                        StrUtl::Format("Download Failed %s", item.tile.ToLogText().c_str()));
        return;
    }
    failCount = 0;
    cache.Add(item.tile, response, item.force);
}

}  // namespace BRV::Map
