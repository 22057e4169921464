// Two threads that fetch the tiles the views ask for, visible ones before prefetched ones. After too many failures in
// a row they count as offline and only probe, until a probe succeeds.
#pragma once

#include "foundation/Thread.h"
#include "tiles/Cache.h"
#include "tiles/MapStyleManager.h"
#include "tiles/TileQueue.h"

#include <array>

namespace BRV::Map {

class Downloader : Noncopyable {
public:
    Downloader(const Settings& settings, const MapStyleManager& styles) : settings(settings), styles(styles) {}
    ~Downloader() { Finalize(); }

    bool Initialize(TileListener& stateListener);

    // Waits for the downloads in progress and drops the other requests.
    void Finalize();

    void Request(const Tile& tile, const std::string& ownerId, const std::weak_ptr<Cache>& cache, bool force);
    void RequestPrefetch(const Tile& tile, const std::string& ownerId, const std::weak_ptr<Cache>& cache);

    // Drops a map's requests, except those for prefetching.
    void Withdraw(const std::string& ownerId) { normal.RemoveByOwner(ownerId); }

    // Waits for the passes in progress; none runs after that until every Suspend has had its Resume.
    bool Suspend();
    bool Resume();

    void ResetFailCount() { failCount = 0; }

private:
    void DownloadLoop();
    void RunPass();
    bool RunOfflinePass();
    void DownloadLoopSub(const DownloadItem& item, Cache& cache, TileQueue& queue);
    bool IsOffline() const { return failCount >= settings.offlineModeThreshold; }

    const Settings& settings;
    const MapStyleManager& styles;
    TileListener* listener = nullptr;

    TileQueue normal;
    TileQueue low;

    ManualEvent quit{false};
    ManualEvent run{true};    // reset while suspended
    ManualEvent wake{false};  // set: every wait inside a pass ends at once

    CriticalSection suspendLock;  // keeps suspendCount, run and wake in step; takes no other lock
    std::atomic<int> suspendCount = 0;
    std::atomic<int> activeCount = 0;  // workers inside a pass
    std::atomic<int> failCount = 0;    // failures in a row

    NonRecursiveMutex downloadMutex;  // guards lastFailedUrl and lets one worker at a time probe
    std::wstring lastFailedUrl;

    std::array<std::optional<Thread>, 2> threads;
};

}  // namespace BRV::Map
