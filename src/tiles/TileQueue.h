// Download requests, first in, first out, in which an equal request is queued only once. Any thread may call it.
#pragma once

#include "foundation/Locks.h"
#include "tiles/Tile.h"

#include <deque>
#include <optional>
#include <unordered_map>

namespace BRV::Map {

class Cache;

// Items are equal when all but the count of tries is: the owner without regard to case, the cache by identity.
struct DownloadItem {
    Tile tile;
    std::string ownerId;
    std::weak_ptr<Cache> cache;
    bool force = false;
    int tryCount = 0;
};

class TileQueue {
public:
    // In constant time.
    void Push(const DownloadItem& item);

    // Counts a try on the item that it hands out.
    std::optional<DownloadItem> Pop();

    void RemoveByOwner(const std::string& ownerId);
    void Clear();

private:
    // The owner and cache, of which there are few, are stored once and compared by address.
    struct Requester {
        std::string ownerId;
        std::weak_ptr<Cache> cache;
    };

    struct Key {
        Tile tile;
        bool force;
        std::shared_ptr<const Requester> requester;

        bool operator==(const Key&) const = default;
    };

    struct KeyHash {
        size_t operator()(const Key& key) const;
    };

    std::shared_ptr<const Requester> Intern(const DownloadItem& item);

    CriticalSection lock;  // guards the fields below; takes no other lock
    std::deque<Key> order;
    std::unordered_map<Key, int, KeyHash> queued;  // the count of tries of each
    std::vector<std::shared_ptr<const Requester>> requesters;
};

}  // namespace BRV::Map
