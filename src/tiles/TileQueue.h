// Download requests, first in, first out, in which an equal request is queued only once. Any thread may call it.
#pragma once

#include "foundation/Locks.h"
#include "tiles/Tile.h"

#include <atomic>
#include <deque>
#include <optional>
#include <unordered_map>

namespace BRV::Map {

class Cache;

// Items are equal in their tile, force, owner without regard to case, and cache by identity.
struct DownloadItem {
    Tile tile;
    std::string ownerId;
    std::weak_ptr<Cache> cache;
    bool force = false;
    int tryCount = 0;
    // Of an item that a queue handed out: how often its owner's requests had been withdrawn by then, and since.
    int withdrawalsWhenOut = 0;
    std::shared_ptr<const std::atomic<int>> withdrawals = {};

    bool IsWithdrawn() const { return withdrawals && *withdrawals != withdrawalsWhenOut; }
};

class TileQueue {
public:
    // In constant time. An item that has been withdrawn since it was handed out is not queued again.
    void Push(const DownloadItem& item);

    // Counts a try on the item that it hands out.
    std::optional<DownloadItem> Pop();

    // Also marks the owner's items that are out as withdrawn.
    void RemoveByOwner(const std::string& ownerId);
    void Clear();

private:
    // The owner and cache, of which there are few, are stored once and compared by address.
    struct Requester {
        std::string ownerId;
        std::weak_ptr<Cache> cache;
        std::atomic<int> withdrawals = 0;  // raised by each RemoveByOwner of its owner
    };

    struct Key {
        Tile tile;
        bool force;
        std::shared_ptr<Requester> requester;

        bool operator==(const Key&) const = default;
    };

    struct KeyHash {
        size_t operator()(const Key& key) const;
    };

    std::shared_ptr<Requester> Intern(const DownloadItem& item);

    CriticalSection lock;  // guards the fields below; takes no other lock
    std::deque<Key> order;
    std::unordered_map<Key, int, KeyHash> queued;  // the count of tries of each
    std::vector<std::shared_ptr<Requester>> requesters;
};

}  // namespace BRV::Map
