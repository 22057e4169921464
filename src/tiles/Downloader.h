// Two threads that fetch the tiles the views ask for, visible ones before prefetched ones. After too many failures in
// a row they count as offline and only probe, until a probe succeeds or the host chooses a style.
#pragma once

#include "foundation/Thread.h"
#include "tiles/Cache.h"
#include "tiles/MapStyleManager.h"
#include "tiles/TileQueue.h"

#include <array>
#include <chrono>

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

    // Drops a map's requests, except those for prefetching. One that is being downloaded is not tried again, though
    // its failure counts.
    void Withdraw(const std::string& ownerId) { normal.RemoveByOwner(ownerId); }

    // Waits for the passes in progress; none runs after that until every Suspend has had its Resume.
    bool Suspend();
    bool Resume();

    // The host has chosen a style, whose server may answer. This ends the offline state until failures in a row reach
    // the threshold again; news of the network sent before it is out of date. False when the state is forced and stays.
    bool ResetFailCount();
    int GetResetCount() const { return resetCount; }

private:
    using Clock = std::chrono::steady_clock;

    void DownloadLoop();
    void RunPass();
    void RunOfflinePass();
    void DownloadLoopSub(const DownloadItem& item, Cache& cache, bool isPrefetch);
    bool Probe(const std::wstring& failedUrl) const;

    // False while the other worker downloads the same tile: the request then waits for that download's outcome.
    bool Claim(const DownloadItem& item, const Cache& cache, bool isPrefetch);
    // Queues the requests that waited again, as they were. It never throws, since it also runs as a pass unwinds.
    void Release(const DownloadItem& item, const Cache& cache);
    bool IsOffline() const { return settings.forceOfflineMode || failCount >= settings.offlineModeThreshold; }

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

    // The network state changes and is announced under this lock, so the windows hear of the changes in their order.
    // It is never held while waiting, and is taken before a queue's lock or the registry's.
    NonRecursiveMutex downloadMutex;
    std::atomic<int> failCount = 0;   // failures in a row
    std::atomic<int> resetCount = 0;  // calls of ResetFailCount
    std::wstring lastFailedUrl;
    Clock::time_point nextProbe;  // never, while one is in flight

    // The tiles that the workers are downloading, from their claim until the outcome is stored.
    struct Flight {
        Tile tile;
        const Cache* cache;
        std::vector<std::pair<DownloadItem, bool>> waiting = {};  // each with whether it is a prefetch
    };
    CriticalSection flightLock;  // guards flights; takes no other lock
    std::vector<Flight> flights;
    std::vector<Flight>::iterator FindFlight(const Tile& tile, const Cache& cache);  // under flightLock

    std::array<std::optional<Thread>, 2> threads;
};

}  // namespace BRV::Map
